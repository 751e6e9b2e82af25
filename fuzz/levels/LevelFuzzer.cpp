// Level files are resources, but a damaged or hand-edited one must never take the game down: the
// reader either gives a record or says no, every list it builds stays consistent, and the check
// that decides whether a record can be played answers for any record.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/data/LevelCheck.h"
#include "game/data/LevelFileParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    LevelData level;
    if (LevelFileParser::levelFromText(text, 3, level)) {
        size_t actions = 0;
        for (const EnemyData& e : level.enemyDatas) {
            actions += e.actions.size();
        }
        for (const WaitCreateEnemyData& w : level.waitCreateEnemyDatas) {
            actions += w.enemyDatas.size();
        }
        if (level.pingTaiPositions.size() != level.pingTaiAngles.size() || actions == size_t(-1)) {
            __builtin_trap();
        }
        // Every position a playable record keeps lies near the map (NaN fails the comparison).
        if (LevelCheck::valueProblem(level).empty() && LevelCheck::battleProblem(level).empty()) {
            for (const EnemyData& e : level.enemyDatas) {
                if (!(std::fabs(e.posX) <= 1e4f) || !(std::fabs(e.posY) <= 1e4f)) {
                    __builtin_trap();
                }
            }
        }
    }
    LuanDouLevelData map;
    if (LevelFileParser::luanDouFromText(text, 2, map)) {
        if (map.pingTaiPositions.size() != map.pingTaiAngles.size()) {
            __builtin_trap();
        }
        LevelCheck::valueProblem(map);
        LevelCheck::battleProblem(map);
    }
    return 0;
}
