#pragma once

// Names of the custom events combatants and projectiles send (without payload). They live here,
// below the battle that listens for them, so both sides name them through one constant.
namespace CombatEvents {

// A projectile has finished: exploded, landed or left the map.
inline constexpr const char* kPlayerAttackOver = "playerAttackOver";
// The human player's combatant lost or regained hit points.
inline constexpr const char* kMainPlayerBloodChanged = "mainPlayerBloodChanged";

}  // namespace CombatEvents
