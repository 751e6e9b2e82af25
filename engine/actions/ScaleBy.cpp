/*
 * Treats the end values as factors of the starting scale.
 */
#include "actions/ScaleBy.h"

#include "scene/Node.h"

namespace ax {

ScaleBy* ScaleBy::create(float duration, float sx, float sy) {
    auto* action = new ScaleBy();
    action->initScale(duration, sx, sy);
    action->autorelease();
    return action;
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Replaces the deltas the base call has just set: start 2 with factor 3 gives 4, so the scale
    // ends at 6.
    deltaX_ = startX_ * endX_ - startX_;
    deltaY_ = startY_ * endY_ - startY_;
}

}  // namespace ax
