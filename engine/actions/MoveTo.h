/*
 * Stores the destination apart from delta_, so the offset can be worked out afresh at each start.
 */
#pragma once

#include "actions/MoveBy.h"

namespace ax {

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;

protected:
    bool init(float duration, const Vec2& position);
    Vec2 end_;
};

}  // namespace ax
