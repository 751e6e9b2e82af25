#include "game/data/LevelCheck.h"

#include <sstream>

namespace {

bool within(float v, float low, float high) {
    // Written so that NaN fails too.
    return v >= low && v <= high;
}

// Messages count from 1 while the lists count from 0, so index 0 of the enemies reads "enemy 1".
std::string numbered(const std::string& what, size_t i) {
    return what + " " + std::to_string(i + 1);
}

std::string tooMany(const std::string& what, size_t count, size_t limit) {
    return std::to_string(count) + " " + what + " (at most " + std::to_string(limit) + ")";
}

}  // namespace

// Both bounds are allowed values. The parameters are long long, so an int passed in keeps its
// value. An enemy with blood 0 fails the lower bound of 1 and is reported as "enemy 1 blood 0 is
// outside 1..", followed by the upper limit.
std::string LevelCheck::countProblem(long long value, long long low, long long high,
                                     const std::string& what) {
    if (value >= low && value <= high) {
        return {};
    }
    return what + " " + std::to_string(value) + " is outside " + std::to_string(low) + ".." +
           std::to_string(high);
}

// The margin applies on all four sides, and the top edge gets kLift in addition, so a point may
// lie further above the map than below it. A NaN coordinate is reported as outside.
std::string LevelCheck::pointProblem(const ax::Vec2& p, const std::string& what) {
    if (within(p.x, -kMapMargin, kMapWidth + kMapMargin) &&
        within(p.y, -kMapMargin, kMapHeight + kMapMargin + kLift)) {
        return {};
    }
    std::ostringstream out;
    out << what << " at (" << p.x << ", " << p.y << ") is outside the map";
    return out.str();
}

std::string LevelCheck::platformProblem(const std::vector<ax::Vec2>& positions,
                                        const std::vector<int>& angles) {
    if (positions.size() > kMaxPoints) {
        return tooMany("platforms", positions.size(), kMaxPoints);
    }
    for (size_t i = 0; i < positions.size(); ++i) {
        std::string what = numbered("platform", i);
        std::string problem = pointProblem(positions[i], what);
        // The angle list may be shorter than the position list: with 3 positions and 2 angles, the
        // third platform is tested for its position alone. The index test is what prevents a read
        // past the end.
        if (problem.empty() && i < angles.size()) {
            problem = countProblem(angles[i], -kMaxAngle, kMaxAngle, what + " angle");
        }
        if (!problem.empty()) {
            return problem;
        }
    }
    return {};
}

std::string LevelCheck::standingProblem(const ax::Vec2& p, const std::string& what) {
    // A combatant outside the picture has no ground under it and falls out of the world.
    if (within(p.x, 0, kMapWidth) && within(p.y, 0, kMapHeight + kLift)) {
        return {};
    }
    std::ostringstream out;
    out << what << " at (" << p.x << ", " << p.y << ") stands outside the map";
    return out.str();
}

std::string LevelCheck::enemyProblem(const EnemyData& e, const std::string& what) {
    std::string problem = standingProblem(ax::Vec2(e.posX, e.posY), what);
    if (problem.empty()) {
        problem = countProblem(e.blood, 1, kMaxAttribute, what + " blood");
    }
    if (problem.empty()) {
        problem = countProblem(e.attack, 0, kMaxAttribute, what + " attack");
    }
    if (problem.empty()) {
        problem = countProblem(e.defense, 0, kMaxAttribute, what + " defense");
    }
    if (problem.empty()) {
        problem = countProblem(e.speed, 0, kMaxAttribute, what + " speed");
    }
    if (problem.empty()) {
        problem = countProblem(e.weapon, 0, kMaxWeapon, what + " weapon");
    }
    if (problem.empty() && e.actions.size() > kMaxActions) {
        problem = what + ": " + tooMany("actions", e.actions.size(), kMaxActions);
    }
    for (size_t i = 0; problem.empty() && i < e.actions.size(); ++i) {
        const PlayerAction& a = e.actions[i];
        std::string step = what + " " + numbered("action", i);
        problem = countProblem(a.huiHe, 0, kMaxRound, step + " round");
        if (problem.empty()) {
            problem = pointProblem(ax::Vec2(a.tarX, a.tarY), step + " target");
        }
    }
    return problem;
}

// Looks only at whether the lists are empty; the numbers inside them are left to valueProblem.
std::string LevelCheck::battleProblem(const LevelData& level) {
    if (level.playerBornPonits.empty()) {
        return "no born point for the player";
    }
    // Waves come in later rounds; without a first enemy the battle would be won before it began.
    if (level.enemyDatas.empty()) {
        return "no enemy to fight";
    }
    return {};
}

std::string LevelCheck::battleProblem(const LuanDouLevelData& map) {
    // The player and at least one rival each take a born point of their own.
    if (map.playerBornPonits.size() < 2) {
        return std::to_string(map.playerBornPonits.size()) +
               " born points (the player and a rival need 2)";
    }
    return {};
}

std::string LevelCheck::valueProblem(const LevelData& level) {
    if (level.playerBornPonits.size() > kMaxPoints) {
        return tooMany("born points", level.playerBornPonits.size(), kMaxPoints);
    }
    if (level.enemyDatas.size() > kMaxEnemies) {
        return tooMany("enemies", level.enemyDatas.size(), kMaxEnemies);
    }
    if (level.waitCreateEnemyDatas.size() > kMaxEnemies) {
        return tooMany("waves", level.waitCreateEnemyDatas.size(), kMaxEnemies);
    }
    std::string problem = countProblem(level.star1, 0, kMaxShots, "star1");
    if (problem.empty()) {
        problem = countProblem(level.star2, 0, kMaxShots, "star2");
    }
    if (problem.empty()) {
        problem = countProblem(level.siDouHuiHe, 0, kMaxRound, "siDouHuiHe");
    }
    for (size_t i = 0; problem.empty() && i < level.playerBornPonits.size(); ++i) {
        problem = standingProblem(level.playerBornPonits[i], numbered("born point", i));
    }
    if (problem.empty()) {
        problem = platformProblem(level.pingTaiPositions, level.pingTaiAngles);
    }
    for (size_t i = 0; problem.empty() && i < level.enemyDatas.size(); ++i) {
        problem = enemyProblem(level.enemyDatas[i], numbered("enemy", i));
    }
    for (size_t w = 0; problem.empty() && w < level.waitCreateEnemyDatas.size(); ++w) {
        const WaitCreateEnemyData& wave = level.waitCreateEnemyDatas[w];
        std::string what = numbered("wave", w);
        problem = countProblem(wave.huiHe, 0, kMaxRound, what + " round");
        if (problem.empty() && wave.enemyDatas.size() > kMaxEnemies) {
            problem = what + ": " + tooMany("enemies", wave.enemyDatas.size(), kMaxEnemies);
        }
        for (size_t i = 0; problem.empty() && i < wave.enemyDatas.size(); ++i) {
            problem = enemyProblem(wave.enemyDatas[i], what + " " + numbered("enemy", i));
        }
    }
    return problem;
}

std::string LevelCheck::valueProblem(const LuanDouLevelData& map) {
    if (map.playerBornPonits.size() > kMaxPoints) {
        return tooMany("born points", map.playerBornPonits.size(), kMaxPoints);
    }
    for (size_t i = 0; i < map.playerBornPonits.size(); ++i) {
        std::string problem = standingProblem(map.playerBornPonits[i], numbered("born point", i));
        if (!problem.empty()) {
            return problem;
        }
    }
    std::string problem =
        countProblem(map.rivalBlood, kMinRivalPercent, kMaxRivalPercent, "rivalBlood");
    if (problem.empty()) {
        problem = countProblem(map.rivalAttack, kMinRivalPercent, kMaxRivalPercent, "rivalAttack");
    }
    return problem.empty() ? platformProblem(map.pingTaiPositions, map.pingTaiAngles) : problem;
}
