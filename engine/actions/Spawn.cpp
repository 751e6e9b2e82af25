/*
 * Runs several actions side by side, each at its own pace, for as long as the longest lasts.
 * update converts shared progress into elapsed time and then into each child's own progress.
 * finished_ marks the children that have ended, so they are neither updated nor stopped again.
 */
#include "actions/Spawn.h"

#include <algorithm>

namespace ax {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    auto* spawn = new Spawn();
    float longest = 0;
    for (FiniteTimeAction* a : actions) {
        if (a) {
            spawn->actions_.pushBack(a);
            longest = std::max(longest, a->getDuration());
        }
    }
    spawn->initWithDuration(longest);
    spawn->autorelease();
    return spawn;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Clears the marks of an earlier run so that every child plays again.
    finished_.assign(actions_.size(), false);
    for (FiniteTimeAction* a : actions_) {
        a->startWithTarget(target);
    }
}

void Spawn::update(float t) {
    float now = t * getDuration();
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) {
            continue;
        }
        FiniteTimeAction* a = actions_.at(i);
        // With durations 1 and 4, t = 0.5 gives now = 2: the first child is capped at 1 and ends,
        // the second gets 0.5.
        float local = a->getDuration() > 0 ? std::min(1.0f, now / a->getDuration()) : 1.0f;
        // Rounding could leave the longest child just short of 1 on the last update.
        if (t >= 1) {
            local = 1;
        }
        a->update(local);
        if (local >= 1) {
            a->stop();
            finished_[i] = true;
        }
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        // The size check covers a stop before any start, when finished_ is still empty.
        if (i < finished_.size() && !finished_[i]) {
            actions_.at(i)->stop();
        }
    }
    ActionInterval::stop();
}

}  // namespace ax
