/*
 * Turns frame times into progress. step and isDone apply the same tolerance to the same elapsed
 * time, so the step that sends 1 is also the one that finishes. Starting again resets that state,
 * which lets an action be reused.
 */
#include "actions/ActionInterval.h"

#include <algorithm>

namespace ax {

namespace {
// Fixed steps such as 10 x 0.1 must finish on the tenth step despite float rounding.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

bool ActionInterval::initWithDuration(float duration) {
    duration_ = std::max(duration, 0.0f);
    elapsed_ = 0;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    float t = 1;
    // A zero duration skips the division and goes straight to 1; the max keeps a negative elapsed
    // time from giving negative progress.
    if (duration_ > 0 && elapsed_ < duration_ - kTimeEpsilon) {
        t = static_cast<float>(std::max(0.0, elapsed_ / duration_));
    }
    update(t);
}

bool ActionInterval::isDone() const {
    return elapsed_ >= duration_ - kTimeEpsilon;
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    done_ = true;
    update(1);
}

}  // namespace ax
