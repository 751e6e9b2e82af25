/*
 * Turns level JSON into plain records in two layers: the text functions parse a document and find
 * the object that holds the level, and the value functions fill a record from that object. Both
 * kinds of level share the helpers for born points and platforms, and waves build their enemies
 * with the same function as the opening list. Absent members fall back to defaults rather than
 * failing, and no ranges are checked here; the loader does that on the finished record.
 */
#include "game/data/LevelFileParser.h"

#include "game/data/JsonRead.h"

namespace {

// Born points stand 20 above the point the file gives; platforms sit exactly on theirs.
constexpr float kBornPointLift = 20;

// A missing member and one that is not an array both give null, so callers skip their loop and
// leave the list empty.
const rapidjson::Value* arrayMember(const rapidjson::Value& obj, const char* key) {
    const rapidjson::Value* v = JsonRead::member(obj, key);
    return v && v->IsArray() ? v : nullptr;
}

// A point lacking "x" or "y" is kept at (0, 0) so that list positions still match the file.
ax::Vec2 pointOf(const rapidjson::Value& v, float lift) {
    if (!JsonRead::has(v, "x") || !JsonRead::has(v, "y")) {
        return ax::Vec2();
    }
    // The lift is added only to a complete point: a born point with y 300 is stored at 320, while
    // an incomplete one stays at 0 without it.
    return ax::Vec2(JsonRead::floatOf(v, "x", 0), JsonRead::floatOf(v, "y", 0) + lift);
}

std::vector<ax::Vec2> bornPoints(const rapidjson::Value& map) {
    std::vector<ax::Vec2> points;
    if (const rapidjson::Value* arr = arrayMember(map, "playerBornPonits")) {
        for (const auto& p : arr->GetArray()) {
            points.push_back(pointOf(p, kBornPointLift));
        }
    }
    return points;
}

// Both lists grow by one per entry, so angle i always belongs to position i. An entry without an
// angle still adds 0 to keep them aligned.
void platforms(const rapidjson::Value& map, std::vector<ax::Vec2>& positions,
               std::vector<int>& angles) {
    if (const rapidjson::Value* arr = arrayMember(map, "pingTai")) {
        for (const auto& p : arr->GetArray()) {
            positions.push_back(pointOf(p, 0));
            angles.push_back(JsonRead::intOf(p, "angle", 0));
        }
    }
}

PlayerAction actionOf(const rapidjson::Value& v) {
    PlayerAction a;
    a.huiHe = JsonRead::intOf(v, "huiHe", 0);
    a.tarX = JsonRead::floatOf(v, "tarX", 0);
    a.tarY = JsonRead::floatOf(v, "tarY", 0);
    a.action = JsonRead::stringOf(v, "action");
    return a;
}

WaitCreateEnemyData waveOf(const rapidjson::Value& v) {
    WaitCreateEnemyData wave;
    wave.huiHe = JsonRead::intOf(v, "huiHe", 0);
    if (const rapidjson::Value* arr = arrayMember(v, "enemyDatas")) {
        for (const auto& e : arr->GetArray()) {
            wave.enemyDatas.push_back(LevelFileParser::parseEnemyData(e));
        }
    }
    return wave;
}

}  // namespace

EnemyData LevelFileParser::parseEnemyData(const rapidjson::Value& value) {
    EnemyData e;
    // Both coordinates are needed; with only one, the enemy keeps the default (0, 0) and gets no
    // lift.
    if (JsonRead::has(value, "posX") && JsonRead::has(value, "posY")) {
        e.posX = JsonRead::floatOf(value, "posX", 0);
        e.posY = JsonRead::floatOf(value, "posY", 0) + kBornPointLift;
    }
    int type = JsonRead::intOf(value, "type", 0);
    // File types 1 to 3 become enum values 4 to 6, so type 2 is stored as 5. The range test keeps
    // other numbers from being cast, leaving the default Monster.
    if (type >= 1 && type <= 3) {
        e.playerType = static_cast<PlayerType>(type + 3);
    }
    // Passing the current member as the fallback keeps the defaults in EnemyData alone; an enemy
    // without "blood" stays at 100.
    e.blood = JsonRead::intOf(value, "blood", e.blood);
    e.attack = JsonRead::intOf(value, "attack", e.attack);
    e.defense = JsonRead::intOf(value, "defense", e.defense);
    e.speed = JsonRead::intOf(value, "speed", e.speed);
    e.weapon = JsonRead::intOf(value, "weapon", e.weapon);
    if (JsonRead::has(value, "enableMove")) {
        e.enableMove = JsonRead::intOf(value, "enableMove", 0) != 0;
    }
    if (const rapidjson::Value* arr = arrayMember(value, "actions")) {
        for (const auto& a : arr->GetArray()) {
            e.actions.push_back(actionOf(a));
        }
    }
    return e;
}

LevelData LevelFileParser::parseLevelJson(const rapidjson::Value& map, int n) {
    LevelData d;
    // The number comes from the caller, not the file, and the cache later finds the record by it.
    d.level = n;
    d.star1 = JsonRead::intOf(map, "star1", 0);
    d.star2 = JsonRead::intOf(map, "star2", 0);
    d.mapType = JsonRead::intOf(map, "mapType", 0);
    d.siDouHuiHe = JsonRead::intOf(map, "siDouHuiHe", d.siDouHuiHe);
    d.playerBornPonits = bornPoints(map);
    if (const rapidjson::Value* arr = arrayMember(map, "enemyDatas")) {
        for (const auto& e : arr->GetArray()) {
            d.enemyDatas.push_back(parseEnemyData(e));
        }
    }
    if (const rapidjson::Value* arr = arrayMember(map, "waitCreateEnemyDatas")) {
        for (const auto& w : arr->GetArray()) {
            d.waitCreateEnemyDatas.push_back(waveOf(w));
        }
    }
    platforms(map, d.pingTaiPositions, d.pingTaiAngles);
    return d;
}

LuanDouLevelData LevelFileParser::parseLuanDouLevelJson(const rapidjson::Value& mapdata, int n) {
    LuanDouLevelData d;
    d.index = n;
    d.mapType = JsonRead::intOf(mapdata, "mapType", d.mapType);
    d.playerBornPonits = bornPoints(mapdata);
    platforms(mapdata, d.pingTaiPositions, d.pingTaiAngles);
    return d;
}

bool LevelFileParser::levelFromText(const std::string& text, int n, LevelData& out) {
    rapidjson::Document doc;
    // On every false return `out` is untouched, so the caller's record keeps its previous
    // contents.
    if (!JsonRead::parse(doc, text)) {
        return false;
    }
    const rapidjson::Value* map = JsonRead::member(doc, "map");
    if (!map || !map->IsObject()) {
        return false;
    }
    // The record holds its own strings and lists, so it outlives the document, which is destroyed
    // on return.
    out = parseLevelJson(*map, n);
    return true;
}

bool LevelFileParser::luanDouFromText(const std::string& text, int n, LuanDouLevelData& out) {
    rapidjson::Document doc;
    if (!JsonRead::parse(doc, text)) {
        return false;
    }
    const rapidjson::Value* map = JsonRead::member(doc, "map");
    // The free-for-all object sits one level deeper than the story one, so a missing "map" must
    // stop the search before its member is read.
    const rapidjson::Value* mapdata = map ? JsonRead::member(*map, "mapdata") : nullptr;
    if (!mapdata || !mapdata->IsObject()) {
        return false;
    }
    out = parseLuanDouLevelJson(*mapdata, n);
    return true;
}
