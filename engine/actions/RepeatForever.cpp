#include "actions/RepeatForever.h"

namespace ax {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    auto* repeat = new RepeatForever();
    action->retain();
    repeat->inner_ = action;
    repeat->autorelease();
    return repeat;
}

RepeatForever::~RepeatForever() {
    if (inner_) {
        inner_->release();
    }
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    if (inner_->isDone()) {
        // Carry the time past the end into the next round so the loop keeps the clock's pace.
        float overshoot = inner_->getElapsed() - inner_->getDuration();
        inner_->stop();
        inner_->startWithTarget(target_);
        if (overshoot > 0 && inner_->getDuration() > 0) {
            inner_->step(overshoot);
        }
    }
}

void RepeatForever::stop() {
    inner_->stop();
    ActionInterval::stop();
}

}  // namespace ax
