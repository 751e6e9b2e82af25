/*
 * Keeps end, start and delta for each axis, with update depending on start and delta alone.
 */
#pragma once

#include "actions/ActionInterval.h"

namespace ax {

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    bool initScale(float duration, float sx, float sy);
    // Final scales here, but ScaleBy keeps its factors in the same fields.
    float endX_ = 1, endY_ = 1;
    float startX_ = 1, startY_ = 1;
    float deltaX_ = 0, deltaY_ = 0;
};

}  // namespace ax
