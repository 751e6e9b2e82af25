#pragma once

#include "battle/GameManagerBattle.h"

// What combatants and projectiles ask of the battle while the tutorial runs: its turn manager
// and its used-skill icons, looked up on every call so that nothing outlives the tutorial.
class LeaderBattle : public GameManagerBattle {
public:
    GameManager* manager() override;
    void addUsedSkills(ax::Sprite* icon) override;
    void clearUsedSkills() override;
};
