/*
 * Updates the turn state in place: advanceAttacker steps through the order and, on wrapping, calls
 * closeRound, which also switches sudden death on from siDouRound onwards.
 */
#include "game/battle/BattleState.h"

void closeRound(BattleState& state) {
    ++state.round;
    state.roundChanged = true;
    if (state.round >= state.siDouRound) {
        state.siDou = true;
    }
}

bool advanceAttacker(BattleState& state, size_t orderSize) {
    ++state.attackIndex;
    // With three fighters, index 2 becomes 3, wraps to 0 and closes the round.
    if (state.attackIndex < static_cast<int>(orderSize)) {
        return false;
    }
    state.attackIndex = 0;
    closeRound(state);
    return true;
}

BattleResult battleResult(const std::vector<BattleFighter>& order, bool story) {
    bool playerAlive = false;
    bool enemyAlive = false;
    for (const BattleFighter& fighter : order) {
        if (!fighter.alive) {
            continue;
        }
        if (fighter.side == GameObjectType::PlayerSide) {
            playerAlive = true;
        } else if (fighter.side == GameObjectType::EnemySide) {
            enemyAlive = true;
        }
    }
    if (playerAlive) {
        return enemyAlive ? BattleResult::Undecided : BattleResult::Won;
    }
    // No player-side fighter lives here, so only an empty story order escapes being lost.
    if (enemyAlive || !story || !order.empty()) {
        return BattleResult::Lost;
    }
    return BattleResult::Undecided;
}
