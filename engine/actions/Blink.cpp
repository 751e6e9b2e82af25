/*
 * Derives visibility from progress: each of times_ equal slices is hidden in its first half and
 * shown in its second.
 */
#include "actions/Blink.h"

#include <cmath>

#include "scene/Node.h"

namespace ax {

Blink* Blink::create(float duration, int times) {
    auto* action = new Blink();
    action->initWithDuration(duration);
    action->times_ = times < 1 ? 1 : times;
    action->autorelease();
    return action;
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::update(float t) {
    // On the last step isDone is already true, and the visibility is left for stop to restore.
    if (!target_ || isDone()) {
        return;
    }
    // With two blinks a slice is 0.5, so t = 0.3 is past 0.25 and the node shows.
    float slice = 1.0f / times_;
    float m = std::fmod(t, slice);
    target_->setVisible(m > slice / 2);
}

void Blink::stop() {
    if (target_) {
        target_->setVisible(originalVisible_);
    }
    ActionInterval::stop();
}

}  // namespace ax
