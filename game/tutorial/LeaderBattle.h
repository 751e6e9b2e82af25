#pragma once

#include "game/battle/GameManagerBattle.h"

// What combatants and projectiles ask of the battle while the tutorial runs: its turn manager
// and its used-skill icons, looked up on every call so that nothing outlives the tutorial.
class LeaderBattle : public GameManagerBattle {
public:
    // Makes CombatBattle::current() answer the tutorial while the global state says it runs and
    // its scene lives; a battle scene installs its own source when it starts.
    static void install();
    // The tutorial's battle, or null outside the tutorial.
    static CombatBattle* running();

    GameManager* manager() override;
    void addUsedSkills(ax::Sprite* icon) override;
    void clearUsedSkills() override;
};
