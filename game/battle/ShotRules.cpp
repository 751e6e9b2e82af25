/*
 * Pure arithmetic on a shot's velocity and damage, with screen distances converted to map pixels
 * before they are compared or added.
 */
#include "game/battle/ShotRules.h"

#include <cmath>

#include "game/combat/MapPixels.h"

namespace {

constexpr float kReducedDamage = 0.7f;

}  // namespace

namespace ShotRules {

ax::Vec2 nudge(const ax::Vec2& velocity) {
    const float threshold = MapPixels::fromScreen(30);
    const float push = MapPixels::fromScreen(20);
    ax::Vec2 v = velocity;
    // Strictly above: a speed exactly at the threshold is left alone, and the vertical speed never
    // changes.
    if (std::fabs(v.x) > threshold) {
        v.x += v.x > 0 ? push : -push;
    }
    return v;
}

int reducedDamage(int damage) {
    // The cast drops the fraction: 25 gives about 17.5, so 17.
    return static_cast<int>(static_cast<float>(damage) * kReducedDamage);
}

int shotDamage(int damage, bool oneOfSeveral) {
    return oneOfSeveral ? reducedDamage(damage) : damage;
}

std::vector<ax::Vec2> humanVolley(const AimedShots& shots, bool split, bool flying) {
    std::vector<ax::Vec2> volley{shots.main};
    if (!flying && split) {
        volley.push_back(shots.split2);
        volley.push_back(shots.split3);
    }
    return volley;
}

}  // namespace ShotRules
