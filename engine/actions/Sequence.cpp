/*
 * Plays a list of actions back to back on one timeline. Creation records when each child begins;
 * update turns progress into a time, closes the children whose end has passed and advances the
 * current one. current_ and currentStarted_ carry the position between updates, and
 * startWithTarget rewinds them.
 */
#include "actions/Sequence.h"

namespace ax {

namespace {
constexpr float kEpsilon = 1e-6f;
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    Vector<FiniteTimeAction*> list;
    // Null entries are skipped, so a caller can leave out an optional step.
    for (FiniteTimeAction* a : actions) {
        if (a) {
            list.pushBack(a);
        }
    }
    return create(list);
}

Sequence* Sequence::create(const Vector<FiniteTimeAction*>& actions) {
    auto* seq = new Sequence();
    seq->initWithActions(actions);
    seq->autorelease();
    return seq;
}

bool Sequence::initWithActions(const Vector<FiniteTimeAction*>& actions) {
    actions_ = actions;
    float total = 0;
    for (FiniteTimeAction* a : actions_) {
        // Durations 1, 2 and 3 give starts 0, 1 and 3 and a total of 6.
        starts_.push_back(total);
        total += a->getDuration();
    }
    return initWithDuration(total);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::update(float t) {
    float now = t * getDuration();
    while (current_ < actions_.size()) {
        FiniteTimeAction* child = actions_.at(current_);
        // A child starts only when its turn comes, so it reads the node as earlier children left
        // it.
        if (!currentStarted_) {
            child->startWithTarget(target_);
            currentStarted_ = true;
        }
        float start = starts_[current_];
        float end = start + child->getDuration();
        // The slack absorbs rounding in now, and t >= 1 finishes the remaining children
        // regardless. One long step can close several, each still getting its start, update(1) and
        // stop in order.
        if (t >= 1 || now >= end - kEpsilon) {
            child->update(1);
            child->stop();
            ++current_;
            currentStarted_ = false;
            continue;
        }
        child->update(child->getDuration() > 0 ? (now - start) / child->getDuration() : 1);
        break;
    }
}

void Sequence::stop() {
    // Finished children were stopped in update and later ones never started, so at most one needs
    // stopping.
    if (current_ < actions_.size() && currentStarted_) {
        actions_.at(current_)->stop();
    }
    ActionInterval::stop();
}

}  // namespace ax
