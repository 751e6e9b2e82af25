#pragma once

#include "actions/ActionInterval.h"

namespace ax {

// Rotates by a number of degrees (clockwise positive).
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaAngle);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    bool initRotate(float duration, float angle);
    float angle_ = 0;
    float start_ = 0;
};

}  // namespace ax
