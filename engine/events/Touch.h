/*
 * Tracks where a finger began, where it was before the latest move and where it is now; all three
 * start equal.
 */
#pragma once

#include "base/Ref.h"
#include "base/Vec2.h"

namespace ax {

// One finger, in design points (y up).
class Touch : public Ref {
public:
    Touch(int id, const Vec2& location)
        : id_(id), start_(location), prev_(location), cur_(location) {}

    int getId() const { return id_; }
    Vec2 getLocation() const { return cur_; }
    Vec2 getPreviousLocation() const { return prev_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return cur_ - prev_; }
    // A touch that starts at x 10 and moves to 14, then 15, has a delta of 1, not 5.
    void moveTo(const Vec2& location) {
        prev_ = cur_;
        cur_ = location;
    }

private:
    int id_;
    Vec2 start_, prev_, cur_;
};

}  // namespace ax
