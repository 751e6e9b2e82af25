/*
 * Moves a node along a straight offset from where it stood at start.
 */
#include "actions/MoveBy.h"

#include "scene/Node.h"

namespace ax {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return createAutoreleased<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (target_) {
        // Worked out from start_ instead of the current position, so rounding errors do not add up
        // over many updates.
        target_->setPosition(start_ + delta_ * t);
    }
}

}  // namespace ax
