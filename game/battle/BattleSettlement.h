#pragma once

#include "game/data/GameEnums.h"

// What a battle's end pays, worked out from the battle's facts alone the moment it is decided,
// so it can be booked before any animation plays.
struct BattleFacts {
    GameMode mode = guanKa;
    bool win = false;
    // Story.
    int level = 1;
    int shots = 0;                 // shots the player released
    int star1 = 0;                 // most shots that still earn three stars
    int star2 = 0;                 // most shots that still earn two
    bool luanDouUnlocked = false;  // the free-for-all mode was opened before
    bool level4Unlocked = false;
    // Free-for-all.
    int streak = 0;  // wins of the running series before this battle
    int kills = 0;   // kills of the whole series, this battle's included
    int storedPoints = 0;
};

struct BattleRewards {
    int stars = 0;
    int gold = 0;
    int unlockLevel = 0;        // the story level this result unlocks; 0 for none
    bool opensLuanDou = false;  // the result opens the free-for-all mode (shown once)
    int streak = 0;             // free-for-all series after this battle
    bool seriesOver = false;    // a free-for-all defeat pays the whole series out
    int points = 0;             // points the series earns (may be negative)
    int storedPoints = 0;       // the player's points after it, never below 0
};

namespace BattleSettlement {

BattleRewards settle(const BattleFacts& facts);

int levelGold(int level, int stars);
// Stars of a won story level from the shots the player released.
int starsForShots(int shots, int star1, int star2);
// Points of the k-th win of a series, and of a whole series of `streak` wins.
int scoreByLianShengDian(int place);
int scoreByWinNum(int streak);

}  // namespace BattleSettlement
