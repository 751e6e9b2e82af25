/*
 * Turns one finger's drag into shot velocities: begin sets the anchor, each aim reads the pull
 * from it and may replace the shots, and release answers from the flag those readings left.
 */
#include "game/battle/AimGesture.h"

namespace {

// The split skill's outer shots leave at these shares of the plain shot's speed.
constexpr float kSplitSlower = 0.9f;
constexpr float kSplitFaster = 1.1f;

}  // namespace

void AimGesture::begin(const void* finger, const ax::Vec2& location) {
    finger_ = finger;
    anchor_ = location;
    last_ = location;
    valid_ = false;
    shots_ = AimedShots();
}

AimGesture::Reading AimGesture::aim(const ax::Vec2& finger, int tilt, float minElevation,
                                    float maxElevation, bool split) {
    Reading reading;
    reading.aim = SlingshotAim::read(anchor_, finger, tilt, minElevation, maxElevation);
    const SlingshotAim& aim = reading.aim;
    // Flag and shots both stay as they were, so lifting the finger here still shoots if the
    // previous aim was valid.
    if (!aim.below) {
        return reading;
    }
    if (aim.length < SlingshotAim::kMinPull) {
        valid_ = false;
        reading.step = Step::Cleared;
        return reading;
    }
    // After a cleared drag this length stays invalid; only a longer pull sets the flag again.
    if (aim.length == SlingshotAim::kMinPull) {
        reading.step = Step::Kept;
        return reading;
    }
    valid_ = true;
    reading.step = Step::Aimed;
    shots_.main = aim.velocity();
    if (split) {
        shots_.split2 = aim.velocity(SlingshotAim::kSpeedPerPull * kSplitSlower);
        shots_.split3 = aim.velocity(SlingshotAim::kSpeedPerPull * kSplitFaster);
    }
    return reading;
}

bool AimGesture::release() {
    // Copied first because forget resets the flag; the shots themselves survive until the next
    // begin.
    bool shoots = valid_;
    forget();
    return shoots;
}

void AimGesture::forget() {
    finger_ = nullptr;
    valid_ = false;
}
