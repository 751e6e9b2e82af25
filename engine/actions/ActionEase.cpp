/*
 * Forwards start, progress and stop to a retained inner action, bending progress through ease on
 * the way. The inner action's step is never called, so its own elapsed time stays at zero.
 */
#include "actions/ActionEase.h"

namespace ax {

ActionEase::~ActionEase() {
    if (inner_) {
        inner_->release();
    }
}

bool ActionEase::initWithAction(ActionInterval* action) {
    action->retain();
    inner_ = action;
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::update(float t) {
    inner_->update(ease(t));
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

}  // namespace ax
