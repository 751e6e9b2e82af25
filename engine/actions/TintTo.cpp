/*
 * Blends a node's colour, channel by channel, from its value at start to a target colour given at
 * creation.
 */
#include "actions/TintTo.h"

#include <cmath>

#include "scene/Node.h"

namespace ax {

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    auto* action = new TintTo();
    action->initWithDuration(duration);
    action->to_ = Color3B(r, g, b);
    action->autorelease();
    return action;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) {
        return;
    }
    auto mix = [t](uint8_t a, uint8_t b) {
        // Going from 200 to 100 at t = 0.25 gives 175. The difference is taken as a float, so
        // falling channels work too, and the result is rounded, not cut off.
        return static_cast<uint8_t>(std::lround(a + (static_cast<float>(b) - a) * t));
    };
    target_->setColor(Color3B(mix(from_.r, to_.r), mix(from_.g, to_.g), mix(from_.b, to_.b)));
}

}  // namespace ax
