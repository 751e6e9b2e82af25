#include "combat/CombatBattle.h"

namespace {
CombatBattle* testBattle = nullptr;
}  // namespace

void CombatBattle::setCurrentForTesting(CombatBattle* battle) {
    testBattle = battle;
}

CombatBattle* CombatBattle::current() {
    return testBattle;
}
