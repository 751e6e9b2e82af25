/*
 * Interpolates a node's opacity from its value at start to an end value fixed at creation.
 */
#include "actions/FadeTo.h"

#include <cmath>

#include "scene/Node.h"

namespace ax {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* action = new FadeTo();
    action->initFade(duration, opacity);
    action->autorelease();
    return action;
}

bool FadeTo::initFade(float duration, uint8_t opacity) {
    to_ = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) {
        // Going from 255 to 0, t = 0.25 gives 191.25, which is stored as 191.
        float value = from_ + (static_cast<float>(to_) - from_) * t;
        // Rounds to the nearest step, where a bare cast would drop the fraction.
        target_->setOpacity(static_cast<uint8_t>(std::lround(value)));
    }
}

}  // namespace ax
