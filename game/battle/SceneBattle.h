#pragma once

#include "game/battle/GameManagerBattle.h"

// A battle scene's turn manager as its combatants and projectiles see it, with the scene's HUD
// showing their used skills while the scene lives.
class SceneBattle : public GameManagerBattle {
public:
    explicit SceneBattle(GameManager* manager) : GameManagerBattle(manager) {}

    void addUsedSkills(ax::Sprite* icon) override;
    void clearUsedSkills() override;
};
