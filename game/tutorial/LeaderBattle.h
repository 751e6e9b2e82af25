#pragma once

#include "game/battle/GameManagerBattle.h"
#include "game/tutorial/GameManagerLeader.h"

// The tutorial's turn manager as its combatants and projectiles see it, with the tutorial scene
// showing their used skills while it lives.
class LeaderBattle : public GameManagerBattle {
public:
    explicit LeaderBattle(GameManagerLeader* manager)
        : GameManagerBattle(manager), leader_(manager) {}

    void addUsedSkills(ax::Sprite* icon) override;
    void clearUsedSkills() override;

private:
    GameManagerLeader* leader_;
};
