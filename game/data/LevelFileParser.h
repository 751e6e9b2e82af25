#pragma once

#include <rapidjson/document.h>

#include <string>

#include "game/data/LevelRecords.h"

// Level file text to records, with no file access: what the loader uses and the fuzz target
// drives. A field the format knows, present with another type than it has (a count given as
// text, a list that is not a list), refuses the whole file: read as 0 it would make another
// level than the one written.
class LevelFileParser {
public:
    static LevelData parseLevelJson(const rapidjson::Value& map, int n);
    static LuanDouLevelData parseLuanDouLevelJson(const rapidjson::Value& mapdata, int n);
    static EnemyData parseEnemyData(const rapidjson::Value& value);

    // False when the text is not a level of that kind ("map", and "map"."mapdata"), or when a
    // field has the wrong type; then `problem` (when given) names the field.
    static bool levelFromText(const std::string& text, int n, LevelData& out,
                              std::string* problem = nullptr);
    static bool luanDouFromText(const std::string& text, int n, LuanDouLevelData& out,
                                std::string* problem = nullptr);

    // The first field of the wrong type in a level object (or a free-for-all map object), as
    // "enemy 2 posX is text, not a number"; empty when every known field has its type.
    static std::string typeProblem(const rapidjson::Value& map, bool luanDou);
};
