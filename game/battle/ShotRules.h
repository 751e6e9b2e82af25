#pragma once

#include <array>
#include <vector>

#include "base/Vec2.h"
#include "game/battle/AimGesture.h"

// What a shot is, as the rules have it: the nudge it leaves with, the damage its projectiles
// carry, the shots a skill adds and when they leave.
namespace ShotRules {

// The extra-shot skill's two projectiles leave this many seconds after the first.
inline constexpr std::array<float, 2> kExtraShotDelays = {1.0f, 2.0f};
// The camera lets the flying skill's rider take off before it follows him.
inline constexpr float kFlyFollowDelay = 2.0f;

// The launch nudge: a horizontal speed above 30 (on the screen at the human's zoom) gets 20
// more in its own direction.
ax::Vec2 nudge(const ax::Vec2& velocity);
// The damage of a projectile that is one of several (the split or the extra-shot skill).
int reducedDamage(int damage);
// A shot's damage: the shooter's whole damage, shared out when a skill makes it one of several.
int shotDamage(int damage, bool oneOfSeveral);
// The velocities the human's release fires, in order: the aimed shot, then with the split skill
// (not while flying) its two outer shots.
std::vector<ax::Vec2> humanVolley(const AimedShots& shots, bool split, bool flying);

}  // namespace ShotRules
