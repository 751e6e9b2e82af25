/*
 * Places a node at a fresh random offset on each update, measured from the position saved at the
 * start, so offsets do not add up and the node can be put back exactly.
 */
#include "actions/Shake.h"

#include "base/Random.h"
#include "scene/Node.h"

namespace ax {

Shake* Shake::create(float duration, float strengthX, float strengthY) {
    auto* action = new Shake();
    action->initWithDuration(duration);
    action->strengthX_ = strengthX;
    action->strengthY_ = strengthY;
    action->autorelease();
    return action;
}

void Shake::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void Shake::update(float t) {
    if (!target_) {
        return;
    }
    if (t >= 1) {
        target_->setPosition(start_);
        return;
    }
    float dx = Random::randomReal(-strengthX_, strengthX_);
    float dy = Random::randomReal(-strengthY_, strengthY_);
    // With a strength of 10 and t = 0.5, the offset on that axis stays within 5.
    target_->setPosition(start_ + Vec2(dx, dy) * t);
}

void Shake::stop() {
    if (target_) {
        target_->setPosition(start_);
    }
    ActionInterval::stop();
}

}  // namespace ax
