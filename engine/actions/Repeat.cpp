/*
 * Plays one action several times within a span of its duration times the count. Each update turns
 * progress into elapsed time, closes the iterations that time has passed, then advances the one in
 * progress. completed_ carries the position from one update to the next, so a long step can finish
 * several iterations at once.
 */
#include "actions/Repeat.h"

namespace ax {

namespace {
constexpr float kEpsilon = 1e-6f;
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    auto* repeat = new Repeat();
    // Balanced by the release in the destructor.
    action->retain();
    repeat->inner_ = action;
    repeat->times_ = times;
    repeat->initWithDuration(action->getDuration() * static_cast<float>(times));
    repeat->autorelease();
    return repeat;
}

Repeat::~Repeat() {
    if (inner_) {
        inner_->release();
    }
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    if (times_ > 0) {
        inner_->startWithTarget(target);
    }
}

void Repeat::update(float t) {
    float innerDuration = inner_->getDuration();
    float now = t * getDuration();
    while (completed_ < times_) {
        float iterationEnd = static_cast<float>(completed_ + 1) * innerDuration;
        // With an inner duration of 2 and 3 times, t = 0.5 gives now = 3: the first iteration
        // closes at 2 and the second gets progress 0.5. A zero inner duration always ends here, so
        // the division below never sees it.
        if (t >= 1 || now >= iterationEnd - kEpsilon) {
            inner_->update(1);
            inner_->stop();
            if (++completed_ < times_) {
                inner_->startWithTarget(target_);
            }
            continue;
        }
        inner_->update((now - static_cast<float>(completed_) * innerDuration) / innerDuration);
        break;
    }
}

void Repeat::stop() {
    // After the last iteration the inner action has already been stopped, and with a count of 0 it
    // was never started.
    if (completed_ < times_) {
        inner_->stop();
    }
    ActionInterval::stop();
}

}  // namespace ax
