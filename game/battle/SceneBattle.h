#pragma once

#include "game/battle/GameManagerBattle.h"

// The running battle scene as combatants and projectiles see it: its turn manager, looked up on
// every call so that nothing here outlives a battle, and its HUD's used-skill badges.
class SceneBattle : public GameManagerBattle {
public:
    // Makes CombatBattle::current() answer the battle scene while one with a turn manager lives.
    static void install();
    // The scene's battle, or null while no battle scene with a turn manager exists.
    static CombatBattle* running();

    GameManager* manager() override;
    void addUsedSkills(ax::Sprite* icon) override;
    void clearUsedSkills() override;
};
