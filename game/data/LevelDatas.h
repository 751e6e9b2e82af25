#pragma once

#include <rapidjson/document.h>

#include <map>
#include <string>
#include <vector>

#include "game/data/LevelFileParser.h"
#include "game/data/LevelRecords.h"

// Reads level files on first request and keeps every valid record for the rest of the run, so the
// loading screen and the battle share one parse. A record is kept with the file it came from: when
// the search paths lead to another file of that name (a folder laid over the resources), that one
// is read. A file that gives no valid record (missing,
// empty, not a level, or with a value no battle can hold) gives an empty record and is not
// remembered, so a later request tries again. Whether a level can be played at all, and why
// not, is asked separately before a battle starts.
class LevelDatas {
public:
    static constexpr int kLevelCount = 20;
    static constexpr int kLuanDouMapCount = 8;

    static LevelDatas* getInstance();

    // Copies; n is clamped to 1..20 (story) and 1..8 (free-for-all).
    LevelData getLevelData(int n);
    LuanDouLevelData getLuanDouLevelData(int n);

    // Reads, parses, checks and caches one file; false when the file gave no playable record.
    bool loadLevelJsonData(int n);
    bool loadLuanDouLevelJsonData(int n);

    // Empty when level n (clamped as above) has a valid record that gives a fight, which also
    // caches it; otherwise what is wrong with its file, in words for the log.
    std::string getLevelProblem(int n);
    std::string getLuanDouLevelProblem(int n);

    // Records from already parsed values (the "map" object, and the "mapdata" object).
    static LevelData parseLevelJson(const rapidjson::Value& map, int n) {
        return LevelFileParser::parseLevelJson(map, n);
    }
    static LuanDouLevelData parseLuanDouLevelJson(const rapidjson::Value& mapdata, int n) {
        return LevelFileParser::parseLuanDouLevelJson(mapdata, n);
    }
    static EnemyData parseEnemyData(const rapidjson::Value& value) {
        return LevelFileParser::parseEnemyData(value);
    }

private:
    LevelDatas() = default;
    const LevelData* findLevel(int n) const;
    const LuanDouLevelData* findLuanDou(int n) const;

    // A record and the full path of the file it was read from.
    template <class Record>
    struct Kept {
        std::string path;
        Record record;
    };

    // Reads, parses, checks and keeps the file of record n; false when it gave none.
    template <class Record, class Parse>
    bool load(std::vector<Kept<Record>>& kept, const std::string& file, int n, Parse parse);

    std::vector<Kept<LevelData>> levels_;
    std::vector<Kept<LuanDouLevelData>> luanDouLevels_;
    // The last refusal of each file name, until it loads.
    std::map<std::string, std::string> problems_;
};
