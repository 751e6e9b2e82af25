/*
 * Turns the JSON text of a level file into level records. Each of the two text entry points parses
 * the document, finds its map object, runs the type check over it and only then builds the record,
 * so the output is assigned only after every earlier step has passed. The type check and the
 * record builders walk the same lists separately: the check stops at the first wrong field and
 * words it for a person, while the builders report nothing and fall back to defaults. A builder
 * called directly therefore skips the check.
 */
#include "game/data/LevelFileParser.h"

#include "base/JsonRead.h"

#include <initializer_list>

namespace {

// Born points stand 20 above the point the file gives; platforms sit exactly on theirs.
constexpr float kBornPointLift = 20;

// Folds "absent" and "not a list" into one null, so callers need a single test and leave their
// vector empty in both cases.
const rapidjson::Value* arrayMember(const rapidjson::Value& obj, const char* key) {
    const rapidjson::Value* v = ax::JsonRead::member(obj, key);
    return v && v->IsArray() ? v : nullptr;
}

// A point lacking "x" or "y" is kept at (0, 0) so that list positions still match the file.
ax::Vec2 pointOf(const rapidjson::Value& v, float lift) {
    if (!ax::JsonRead::has(v, "x") || !ax::JsonRead::has(v, "y")) {
        return ax::Vec2();
    }
    return ax::Vec2(ax::JsonRead::floatOf(v, "x", 0), ax::JsonRead::floatOf(v, "y", 0) + lift);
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

// The two vectors grow together, one entry each per platform, so index i in both describes the
// same platform. A missing angle still pushes 0 for that reason.
void platforms(const rapidjson::Value& map, std::vector<ax::Vec2>& positions,
               std::vector<int>& angles) {
    if (const rapidjson::Value* arr = arrayMember(map, "pingTai")) {
        for (const auto& p : arr->GetArray()) {
            positions.push_back(pointOf(p, 0));
            angles.push_back(ax::JsonRead::intOf(p, "angle", 0));
        }
    }
}

PlayerAction actionOf(const rapidjson::Value& v) {
    PlayerAction a;
    a.huiHe = ax::JsonRead::intOf(v, "huiHe", 0);
    a.tarX = ax::JsonRead::floatOf(v, "tarX", 0);
    a.tarY = ax::JsonRead::floatOf(v, "tarY", 0);
    a.action = ax::JsonRead::stringOf(v, "action");
    return a;
}

// Wave enemies go through the same parser as the enemies present from the start, so they get the
// same lift and the same defaults.
WaitCreateEnemyData waveOf(const rapidjson::Value& v) {
    WaitCreateEnemyData wave;
    wave.huiHe = ax::JsonRead::intOf(v, "huiHe", 0);
    if (const rapidjson::Value* arr = arrayMember(v, "enemyDatas")) {
        for (const auto& e : arr->GetArray()) {
            wave.enemyDatas.push_back(LevelFileParser::parseEnemyData(e));
        }
    }
    return wave;
}

const char* typeName(const rapidjson::Value& v) {
    // RapidJSON has separate types for false and true, hence the shared case. The number type is
    // the only one left for the default.
    switch (v.GetType()) {
        case rapidjson::kNullType:
            return "null";
        case rapidjson::kFalseType:
        case rapidjson::kTrueType:
            return "true or false";
        case rapidjson::kObjectType:
            return "an object";
        case rapidjson::kArrayType:
            return "a list";
        case rapidjson::kStringType:
            return "text";
        default:
            return "a number";
    }
}

// Checks of the fields one object may hold; the first wrong one is kept.
class FieldTypes {
public:
    // Keeps a reference, so the string must outlive this object. It must also start empty, because
    // emptiness is what stands for "no problem so far".
    explicit FieldTypes(std::string& problem) : problem_(problem) {}

    void numbers(const rapidjson::Value& obj, const std::string& what,
                 std::initializer_list<const char*> keys) {
        for (const char* key : keys) {
            const rapidjson::Value* v = ax::JsonRead::member(obj, key);
            // An absent member passes, since the parser has a default for it; only a present one
            // of another type is refused.
            if (v && !v->IsNumber()) {
                fail(what, key, *v, "a number");
            }
        }
    }
    void text(const rapidjson::Value& obj, const std::string& what, const char* key) {
        const rapidjson::Value* v = ax::JsonRead::member(obj, key);
        if (v && !v->IsString()) {
            fail(what, key, *v, "text");
        }
    }
    // The list's elements, when the member is a list of objects; null when absent or wrong.
    const rapidjson::Value* objects(const rapidjson::Value& obj, const std::string& what,
                                    const char* key) {
        const rapidjson::Value* v = ax::JsonRead::member(obj, key);
        if (!v) {
            return nullptr;
        }
        if (!v->IsArray()) {
            fail(what, key, *v, "a list");
            return nullptr;
        }
        for (rapidjson::SizeType i = 0; i < v->Size(); ++i) {
            if (!(*v)[i].IsObject()) {
                // Elements are counted from 1 in messages: a string in second place gives
                // "enemyDatas 2 is text, not an object".
                fail(what, std::string(key) + " " + std::to_string(i + 1), (*v)[i], "an object");
                return nullptr;
            }
        }
        // An empty list comes back non-null, and the callers' loops then run zero times.
        return v;
    }
    bool ok() const { return problem_.empty(); }

private:
    void fail(const std::string& what, const std::string& key, const rapidjson::Value& v,
              const char* wanted) {
        // Later failures must not overwrite the first. With an empty `what`, as for fields of the
        // map itself, the message starts at the key: "mapType is a list, not a number".
        if (problem_.empty()) {
            problem_ =
                (what.empty() ? "" : what + " ") + key + " is " + typeName(v) + ", not " + wanted;
        }
    }
    std::string& problem_;
};

// `what` labels only the list itself; its elements are named after the key, as in "pingTai 3 angle
// is text, not a number". `angle` is set for platforms alone, because no angle is read for born
// points.
void pointTypes(FieldTypes& t, const rapidjson::Value& obj, const std::string& what,
                const char* key, bool angle) {
    if (const rapidjson::Value* list = t.objects(obj, what, key)) {
        // Stops once a problem is recorded, since nothing found later would be kept.
        for (rapidjson::SizeType i = 0; i < list->Size() && t.ok(); ++i) {
            std::string item = std::string(key) + " " + std::to_string(i + 1);
            t.numbers((*list)[i], item, {"x", "y"});
            if (angle) {
                t.numbers((*list)[i], item, {"angle"});
            }
        }
    }
}

void enemyTypes(FieldTypes& t, const rapidjson::Value& e, const std::string& what) {
    t.numbers(
        e, what,
        {"posX", "posY", "type", "blood", "attack", "defense", "speed", "weapon", "enableMove"});
    if (const rapidjson::Value* actions = t.objects(e, what, "actions")) {
        for (rapidjson::SizeType i = 0; i < actions->Size() && t.ok(); ++i) {
            // Labels build up from the outside in: the third action of the first enemy in the
            // second wave is "wave 2 enemy 1 action 3".
            std::string step = what + " action " + std::to_string(i + 1);
            t.numbers((*actions)[i], step, {"huiHe", "tarX", "tarY"});
            t.text((*actions)[i], step, "action");
        }
    }
}

void enemiesTypes(FieldTypes& t, const rapidjson::Value& obj, const std::string& what) {
    if (const rapidjson::Value* list = t.objects(obj, what, "enemyDatas")) {
        for (rapidjson::SizeType i = 0; i < list->Size() && t.ok(); ++i) {
            // Enemies listed directly in the map have no prefix and read "enemy 1"; those of a
            // wave read "wave 2 enemy 1".
            std::string prefix = what.empty() ? "" : what + " ";
            enemyTypes(t, (*list)[i], prefix + "enemy " + std::to_string(i + 1));
        }
    }
}

}  // namespace

// The order of the checks decides which problem is reported when a file has several. A field newly
// read by a builder needs its check here too, or a wrong type in it goes unreported.
std::string LevelFileParser::typeProblem(const rapidjson::Value& map, bool luanDou) {
    std::string problem;
    FieldTypes t(problem);
    t.numbers(map, "", {"mapType"});
    pointTypes(t, map, "", "playerBornPonits", false);
    pointTypes(t, map, "", "pingTai", true);
    // The free-for-all builder reads none of the fields checked below, so their types do not
    // matter there.
    if (luanDou) {
        return problem;
    }
    t.numbers(map, "", {"star1", "star2", "siDouHuiHe"});
    enemiesTypes(t, map, "");
    if (const rapidjson::Value* waves = t.objects(map, "", "waitCreateEnemyDatas")) {
        for (rapidjson::SizeType w = 0; w < waves->Size() && t.ok(); ++w) {
            std::string wave = "wave " + std::to_string(w + 1);
            t.numbers((*waves)[w], wave, {"huiHe"});
            enemiesTypes(t, (*waves)[w], wave);
        }
    }
    return problem;
}

EnemyData LevelFileParser::parseEnemyData(const rapidjson::Value& value) {
    EnemyData e;
    // The position is taken only when both coordinates are present. With one missing, the enemy
    // keeps (0, 0), without the lift.
    if (ax::JsonRead::has(value, "posX") && ax::JsonRead::has(value, "posY")) {
        e.posX = ax::JsonRead::floatOf(value, "posX", 0);
        e.posY = ax::JsonRead::floatOf(value, "posY", 0) + kBornPointLift;
    }
    int type = ax::JsonRead::intOf(value, "type", 0);
    // File types 1, 2 and 3 become the enum values 4, 5 and 6. Anything else, including a missing
    // type, keeps the record's default, Monster.
    if (type >= 1 && type <= 3) {
        e.playerType = static_cast<PlayerType>(type + 3);
    }
    // Each default comes from the record itself, so an enemy without "blood" keeps 100, and
    // changing a default in the struct is enough.
    e.blood = ax::JsonRead::intOf(value, "blood", e.blood);
    e.attack = ax::JsonRead::intOf(value, "attack", e.attack);
    e.defense = ax::JsonRead::intOf(value, "defense", e.defense);
    e.speed = ax::JsonRead::intOf(value, "speed", e.speed);
    e.weapon = ax::JsonRead::intOf(value, "weapon", e.weapon);
    if (ax::JsonRead::has(value, "enableMove")) {
        // Any nonzero number switches movement on.
        e.enableMove = ax::JsonRead::intOf(value, "enableMove", 0) != 0;
    }
    if (const rapidjson::Value* arr = arrayMember(value, "actions")) {
        for (const auto& a : arr->GetArray()) {
            e.actions.push_back(actionOf(a));
        }
    }
    return e;
}

// `n` is the caller's level number; it is stored as given and not compared with anything in the
// file.
LevelData LevelFileParser::parseLevelJson(const rapidjson::Value& map, int n) {
    LevelData d;
    d.level = n;
    d.star1 = ax::JsonRead::intOf(map, "star1", 0);
    d.star2 = ax::JsonRead::intOf(map, "star2", 0);
    d.mapType = ax::JsonRead::intOf(map, "mapType", 0);
    d.siDouHuiHe = ax::JsonRead::intOf(map, "siDouHuiHe", d.siDouHuiHe);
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
    d.mapType = ax::JsonRead::intOf(mapdata, "mapType", d.mapType);
    d.playerBornPonits = bornPoints(mapdata);
    platforms(mapdata, d.pingTaiPositions, d.pingTaiAngles);
    // Percentages, so a map without these two fields leaves the rivals at 100, their unchanged
    // strength.
    d.rivalBlood = ax::JsonRead::intOf(mapdata, "rivalBlood", d.rivalBlood);
    d.rivalAttack = ax::JsonRead::intOf(mapdata, "rivalAttack", d.rivalAttack);
    return d;
}

bool LevelFileParser::levelFromText(const std::string& text, int n, LevelData& out,
                                    std::string* problem) {
    rapidjson::Document doc;
    if (!ax::JsonRead::parse(doc, text)) {
        // `problem` is not written here or when the map object is missing, so a caller should pass
        // an empty string to tell these failures from a wrong field.
        return false;
    }
    const rapidjson::Value* map = ax::JsonRead::member(doc, "map");
    if (!map || !map->IsObject()) {
        return false;
    }
    // Must come before the builder, which would silently turn a mistyped list into an empty one.
    if (std::string wrong = typeProblem(*map, false); !wrong.empty()) {
        if (problem) {
            *problem = wrong;
        }
        return false;
    }
    out = parseLevelJson(*map, n);
    return true;
}

bool LevelFileParser::luanDouFromText(const std::string& text, int n, LuanDouLevelData& out,
                                      std::string* problem) {
    rapidjson::Document doc;
    if (!ax::JsonRead::parse(doc, text)) {
        return false;
    }
    const rapidjson::Value* map = ax::JsonRead::member(doc, "map");
    // The map object sits one level deeper than in a story level, and the outer member may be
    // absent.
    const rapidjson::Value* mapdata = map ? ax::JsonRead::member(*map, "mapdata") : nullptr;
    if (!mapdata || !mapdata->IsObject()) {
        return false;
    }
    if (std::string wrong = typeProblem(*mapdata, true); !wrong.empty()) {
        if (problem) {
            *problem = wrong;
        }
        return false;
    }
    out = parseLuanDouLevelJson(*mapdata, n);
    return true;
}
