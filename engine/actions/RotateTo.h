#pragma once

#include "actions/RotateBy.h"

namespace ax {

// Rotates to an angle along the shorter way round.
class RotateTo : public RotateBy {
public:
    static RotateTo* create(float duration, float angle);
    void startWithTarget(Node* target) override;

private:
    float end_ = 0;
};

}  // namespace ax
