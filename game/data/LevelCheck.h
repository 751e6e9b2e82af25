#pragma once

#include <string>

#include "game/data/LevelRecords.h"

// Whether a level record can be played. Its values: every position, angle and count within what
// a battle on the 1920 x 1080 map can hold (a record with one value outside is refused as a
// whole). Its battle: the combatants a fight needs. Each answer says what failed, for the log.
class LevelCheck {
public:
    // The battle map is the picture of the design area; platforms and walk targets may lie a
    // little outside it, as far as the map's own range reaches; combatants stand inside it.
    static constexpr float kMapWidth = 1920;
    static constexpr float kMapHeight = 1080;
    static constexpr float kMapMargin = 50;
    // Born points and enemies stand 20 above the point the file gives.
    static constexpr float kLift = 20;
    static constexpr int kMaxAngle = 180;
    static constexpr int kMaxRound = 10000;
    static constexpr int kMaxShots = 10000;
    static constexpr int kMaxAttribute = 1000000;
    // Each platform is a map built on the loading screen, each enemy a combatant.
    static constexpr size_t kMaxPoints = 16;
    static constexpr size_t kMaxEnemies = 32;
    static constexpr size_t kMaxActions = 64;
    static constexpr int kMaxWeapon = 10;
    // A free-for-all map's rival figures, in percent.
    static constexpr int kMinRivalPercent = 10;
    static constexpr int kMaxRivalPercent = 1000;

    // Empty when every value is within bounds; otherwise the first one that is not.
    static std::string valueProblem(const LevelData& level);
    static std::string valueProblem(const LuanDouLevelData& map);
    // Empty when the record gives a fight; otherwise who is missing.
    static std::string battleProblem(const LevelData& level);
    static std::string battleProblem(const LuanDouLevelData& map);

private:
    static std::string pointProblem(const ax::Vec2& p, const std::string& what);
    // Combatants stand inside the picture itself, not in the margin around it.
    static std::string standingProblem(const ax::Vec2& p, const std::string& what);
    static std::string platformProblem(const std::vector<ax::Vec2>& positions,
                                       const std::vector<int>& angles);
    static std::string enemyProblem(const EnemyData& e, const std::string& what);
    static std::string countProblem(long long value, long long low, long long high,
                                    const std::string& what);
};
