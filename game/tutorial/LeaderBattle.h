#pragma once

#include "game/battle/GameManagerBattle.h"

// The tutorial's turn manager as its combatants and projectiles see it, with the tutorial scene
// showing their used skills while it lives.
class LeaderBattle : public GameManagerBattle {
public:
    explicit LeaderBattle(GameManager* manager) : GameManagerBattle(manager) {}

    void addUsedSkills(ax::Sprite* icon) override;
    void clearUsedSkills() override;
};
