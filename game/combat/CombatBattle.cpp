/*
 * Finds the running battle through two pointers: a set override wins, otherwise the installed
 * source is asked again on each call and nothing is cached.
 */
#include "game/combat/CombatBattle.h"

namespace {

CombatBattle* overrideBattle = nullptr;
CombatBattle::Source runningSource = nullptr;

}  // namespace

void CombatBattle::setCurrentOverride(CombatBattle* battle) {
    overrideBattle = battle;
}

void CombatBattle::setRunningBattleSource(Source source) {
    runningSource = source;
}

CombatBattle* CombatBattle::current() {
    if (overrideBattle) {
        return overrideBattle;
    }
    return runningSource ? runningSource() : nullptr;
}
