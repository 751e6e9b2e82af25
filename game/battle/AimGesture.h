#pragma once

#include "base/Vec2.h"
#include "game/battle/SlingshotAim.h"
#include "game/combat/MapPixels.h"

// The shots a human's aim sets up: the plain one and the split skill's outer two, in map pixels
// per second; a new aim starts from the resting ones.
struct AimedShots {
    ax::Vec2 main = ax::Vec2(30, 30) * MapPixels::fromScreen(1);
    ax::Vec2 split2 = ax::Vec2(20, 20) * MapPixels::fromScreen(1);
    ax::Vec2 split3 = ax::Vec2(40, 40) * MapPixels::fromScreen(1);
};

// The human's slingshot gesture as plain state: which finger aims and from where, whether its
// drag is long enough to shoot, and the shots the drag sets up. Fingers are opaque handles,
// compared and never followed.
class AimGesture {
public:
    // The reach around the range circle a finger may go down in, at the starting zoom.
    static constexpr float kReach = 500;
    // Finger travel a move must exceed to aim again.
    static constexpr float kMoveThreshold = 5;

    // The reach on the screen at the map layer's zoom `scale` (a fixed one when so set).
    float reach(float scale) const { return reachFollowsZoom_ ? scale * kReach / 1.5f : kReach; }
    // Whether a finger going down at `location` takes the aim of a range circle at `circle`
    // (both on the screen), with the map layer at zoom `scale`.
    bool reaches(const ax::Vec2& location, const ax::Vec2& circle, float scale) const {
        return !isAiming() && location.distance(circle) <= reach(scale);
    }

    // `finger` takes the aim, down at `location`: nothing is aimed yet and the shots start from
    // their resting values.
    void begin(const void* finger, const ax::Vec2& location);
    bool isAiming() const { return finger_ != nullptr; }
    bool isAimedBy(const void* finger) const { return finger && finger == finger_; }
    const ax::Vec2& anchor() const { return anchor_; }
    // Whether the aiming finger, now at `location`, has gone far enough to aim again.
    bool movedEnough(const ax::Vec2& location) const {
        return reaimOnEveryMove_ || location.distance(last_) > kMoveThreshold;
    }
    void moved(const ax::Vec2& location) { last_ = location; }

    enum class Step {
        Ignored,  // the finger is not below the anchor: nothing changes
        Cleared,  // too short a drag: it aims nothing any more
        Kept,     // exactly the shortest drag: the last aim stands
        Aimed,    // a drag that shoots: the shots follow it
    };
    struct Reading {
        Step step = Step::Ignored;
        SlingshotAim aim;
    };
    // Reads the finger at `finger` as a pull for a body tilted by `tilt` with the weapon's
    // elevation limits; with `split` the split skill's outer shots follow it too.
    Reading aim(const ax::Vec2& finger, int tilt, float minElevation, float maxElevation,
                bool split);
    // The aiming finger is lifted: true when its drag shoots. The aim is over either way.
    bool release();
    // The aim is dropped without a shot.
    void forget();

    bool isValid() const { return valid_; }
    const AimedShots& shots() const { return shots_; }
    AimedShots& shots() { return shots_; }

    // Settings of a slower, guided aim: a fixed reach whatever the zoom, and an aim that
    // follows every move of the finger.
    void setReachFollowsZoom(bool on) { reachFollowsZoom_ = on; }
    void setReaimOnEveryMove(bool on) { reaimOnEveryMove_ = on; }

private:
    const void* finger_ = nullptr;
    ax::Vec2 anchor_;
    ax::Vec2 last_;
    bool valid_ = false;
    AimedShots shots_;
    bool reachFollowsZoom_ = true;
    bool reaimOnEveryMove_ = false;
};
