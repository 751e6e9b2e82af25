#pragma once

#include <rapidjson/document.h>

#include <string>

#include "game/data/LevelRecords.h"

// Level file text to records, with no file access: what the loader uses and the fuzz target
// drives. Values of the wrong type read as absent.
class LevelFileParser {
public:
    static LevelData parseLevelJson(const rapidjson::Value& map, int n);
    static LuanDouLevelData parseLuanDouLevelJson(const rapidjson::Value& mapdata, int n);
    static EnemyData parseEnemyData(const rapidjson::Value& value);

    // False when the text is not a level of that kind ("map", and "map"."mapdata").
    static bool levelFromText(const std::string& text, int n, LevelData& out);
    static bool luanDouFromText(const std::string& text, int n, LuanDouLevelData& out);
};
