#pragma once

#include <string>
#include <vector>

#include "base/Vec2.h"
#include "game/data/PlayerType.h"

// One scripted step of an enemy: in round `huiHe`, "move" towards tarX or "fly" to (tarX, tarY).
struct PlayerAction {
    int huiHe = 0;
    // A step without a name stays empty, which the automatic behaviour ignores.
    std::string action;
    float tarX = 0;
    float tarY = 0;
};

// One enemy of a level file. The defaults of the members level files are expected to give are the
// plain wolf enemy that stands still with modest attributes, so a sloppy file still plays.
struct EnemyData {
    PlayerType playerType = Monster;
    float posX = 0;
    float posY = 0;
    bool enableMove = false;
    int blood = 100;
    int attack = 10;
    int defense = 5;
    int speed = 3;
    int weapon = 0;
    std::vector<PlayerAction> actions;
};

// A group of enemies that enters in round `huiHe`.
struct WaitCreateEnemyData {
    int huiHe = 0;
    std::vector<EnemyData> enemyDatas;
};

// One story level ("mapData/level%d.json").
struct LevelData {
    int level = 0;
    int mapType = 0;
    int siDouHuiHe = 100;
    int star1 = 0;
    int star2 = 0;
    std::vector<ax::Vec2> playerBornPonits;
    std::vector<EnemyData> enemyDatas;
    std::vector<WaitCreateEnemyData> waitCreateEnemyDatas;
    std::vector<ax::Vec2> pingTaiPositions;
    std::vector<int> pingTaiAngles;
};

// One free-for-all map ("mapData/luanDou%d.json").
struct LuanDouLevelData {
    // Without "mapType" the map uses the default art family.
    int mapType = 0;
    int index = 0;
    std::vector<ax::Vec2> playerBornPonits;
    std::vector<ax::Vec2> pingTaiPositions;
    std::vector<int> pingTaiAngles;
    // The rivals' hit points and damage ("rivalBlood", "rivalAttack"), in percent of the figures
    // a rival is generated with from the player's role, its strengthening and its weapon.
    int rivalBlood = 100;
    int rivalAttack = 100;
};
