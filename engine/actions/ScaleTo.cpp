/*
 * Interpolates the two scale axes separately, from the node's values at start to the end values.
 */
#include "actions/ScaleTo.h"

#include "scene/Node.h"

namespace ax {

ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
    auto* action = new ScaleTo();
    action->initScale(duration, sx, sy);
    action->autorelease();
    return action;
}

bool ScaleTo::initScale(float duration, float sx, float sy) {
    endX_ = sx;
    endY_ = sy;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    // Fixed at start and not in update, so ScaleBy can put its own deltas here and share update.
    // From 1 to 3 the delta is 2, and t = 0.5 gives scale 2.
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

void ScaleTo::update(float t) {
    if (target_) {
        target_->setScale(startX_ + deltaX_ * t, startY_ + deltaY_ * t);
    }
}

}  // namespace ax
