/*
 * Keeps the start point and the offset that update scales by progress; a subclass can replace
 * delta_ once the start is known.
 */
#pragma once

#include "actions/ActionInterval.h"
#include "base/Vec2.h"

namespace ax {

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

    bool init(float duration, const Vec2& delta);

protected:
    Vec2 delta_;
    Vec2 start_;
};

}  // namespace ax
