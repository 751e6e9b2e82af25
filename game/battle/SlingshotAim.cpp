#include "game/battle/SlingshotAim.h"

#include <algorithm>
#include <cmath>

#include "base/Angles.h"

SlingshotAim SlingshotAim::read(const ax::Vec2& anchor, const ax::Vec2& finger, int tilt,
                                float minElevation, float maxElevation) {
    SlingshotAim aim;
    aim.below = finger.y < anchor.y;
    aim.length = finger.distance(anchor);
    aim.power = std::min(aim.length, kMaxPull);
    aim.facingRight = finger.x <= anchor.x;
    // A body's rotation may come as 322 as well as -38: the same tilt, taken as the smaller
    // turn, or the weapon's limits would be measured from the wrong side.
    aim.tilt = tilt % 360;
    if (aim.tilt > 180) {
        aim.tilt -= 360;
    } else if (aim.tilt <= -180) {
        aim.tilt += 360;
    }
    // The pull's own elevation, from its whole direction: clamping each leg of the pull before
    // taking the angle would bend every long pull towards 45 degrees.
    float pull =
        std::fabs(std::atan2(anchor.y - finger.y, std::fabs(anchor.x - finger.x)) * ax::kRadToDeg);
    // A body tilted clockwise points a right-facing weapon lower and a left-facing one higher;
    // the weapon's limits are relative to the body.
    auto t = static_cast<float>(aim.tilt);
    float relative = aim.facingRight ? pull + t : pull - t;
    aim.elevation = std::clamp(relative, minElevation, maxElevation);
    return aim;
}

float SlingshotAim::launchElevation() const {
    auto t = static_cast<float>(tilt);
    return facingRight ? elevation - t : elevation + t;
}

ax::Vec2 SlingshotAim::velocity(float speedPerPull) const {
    // Written as the battle always turned an elevation into a shot: the body-relative angle
    // carried round by the tilt, mirrored for a shot to the left.
    auto t = static_cast<float>(360 - tilt);
    float angle = (facingRight ? elevation + t : elevation - t) * ax::kDegToRad;
    float side = facingRight ? 1.0f : -1.0f;
    return {power * std::cos(angle) * speedPerPull * side, power * std::sin(angle) * speedPerPull};
}
