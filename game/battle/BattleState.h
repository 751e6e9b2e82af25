#pragma once

#include <cstddef>
#include <vector>

#include "game/terrain/GameObjectType.h"

// One fighter of the turn order as the battle rules see it.
struct BattleFighter {
    GameObjectType side = GameObjectType::PlayerSide;
    bool alive = true;
};

// -1 while the battle runs, else what the scene is told: 0 lost, 1 won.
enum class BattleResult : int { Undecided = -1, Lost = 0, Won = 1 };

// The turn rules of one battle as plain values: where the turn order stands, the round (HuiHe)
// and sudden death (SiDou), and the outcome once one is decided. The turn manager keeps one and
// draws it; the free functions below are the rules.
struct BattleState {
    // Position in the turn order of the next fighter to act.
    int attackIndex = 0;
    int round = 1;
    // First round of sudden death; story levels take it from their file.
    int siDouRound = 100;
    // Sudden death is on; once on it stays on.
    bool siDou = false;
    // A round began and its "nextHuiHe" has not been sent yet.
    bool roundChanged = false;
    BattleResult outcome = BattleResult::Undecided;
};

// Closes a round: the count goes up, its event is due and sudden death may begin.
void closeRound(BattleState& state);

// Moves the turn past the fighter at attackIndex in an order of `orderSize` fighters. Passing the
// end starts the order again and closes a round; answers whether it did.
bool advanceAttacker(BattleState& state, size_t orderSize);

// Who has won once the fighters stand as in `order`: the human's side (PlayerSide) wins when no
// enemy is left alive and loses when it has no one left. In a story battle both sides wiped out
// by one blast counts as lost rather than leaving the battle without a further turn; an empty
// order decides nothing in a story battle.
BattleResult battleResult(const std::vector<BattleFighter>& order, bool story);
