#pragma once

#include "game/combat/CombatEvents.h"

// Names of the custom events the battle pieces exchange (all sent without payload), and the draw
// orders and tags other battle code relies on when it layers or looks up nodes.
namespace GameBattleEvents {

inline constexpr const char* kTouchAttackBegin = "touchAttackBegin";
inline constexpr const char* kTouchAttackEnd = "touchAttackEnd";
inline constexpr const char* kNextHuiHe = "nextHuiHe";
inline constexpr const char* kPlayerAttackOver = CombatEvents::kPlayerAttackOver;
inline constexpr const char* kMainPlayerBloodChanged = CombatEvents::kMainPlayerBloodChanged;

}  // namespace GameBattleEvents

namespace GameBattleZ {

// Children of the turn manager layer.
inline constexpr int kMapLayer = 0;
inline constexpr int kUiLayer = 1;
inline constexpr int kHeadIcons = 5;
inline constexpr int kMoveButtons = 100;

// Children of the map layer.
inline constexpr int kBackground = 0;
inline constexpr int kMaps = 1;
inline constexpr int kBullets = 3;
inline constexpr int kPlayers = 4;
inline constexpr int kAimDisplays = 5;

// Tag of the simulation layer in its off-screen scene; tags of the move buttons are their
// walking direction (1 left, 2 right).
inline constexpr int kSimulationLayerTag = 0;

}  // namespace GameBattleZ
