#include "game/data/PlayerRecord.h"

#include "game/data/FormEncoding.h"
#include "game/data/JsonRead.h"

namespace {

const char* const kQiangHuaFields[] = {"blood", "damage", "defense", "speed"};

std::optional<int> intMember(const rapidjson::Value& obj, const char* key) {
    const rapidjson::Value* v = JsonRead::member(obj, key);
    if (!v || !v->IsNumber()) {
        return std::nullopt;
    }
    return JsonRead::toInt(*v, 0);
}

// Meant to carry decimal text; a plain JSON number is taken at its value.
std::optional<int> countMember(const rapidjson::Value& obj, const std::string& key) {
    const rapidjson::Value* v = JsonRead::member(obj, key.c_str());
    if (v && v->IsString()) {
        return FormEncoding::leadingInt(std::string(v->GetString(), v->GetStringLength()));
    }
    if (v && v->IsNumber()) {
        return JsonRead::toInt(*v, 0);
    }
    return std::nullopt;
}

}  // namespace

std::string PlayerRecord::qiangHuaField(int attribute, int role) {
    return std::string("qiangHuaPlayer_") + kQiangHuaFields[attribute] + "_" +
           std::to_string(role + 1);
}

std::optional<PlayerRecord> PlayerRecord::parse(const std::string& text) {
    rapidjson::Document doc;
    if (!JsonRead::parse(doc, text) || !doc.IsObject()) {
        return std::nullopt;
    }
    PlayerRecord r;
    r.id = intMember(doc, "id");
    if (const rapidjson::Value* v = JsonRead::member(doc, "nickname"); v && v->IsString()) {
        r.nickname = std::string(v->GetString(), v->GetStringLength());
    }
    r.gold = intMember(doc, "gold");
    r.haveRoles = intMember(doc, "haveRoles");
    r.jifen = intMember(doc, "jifen");
    r.haveWeapons = intMember(doc, "haveWeapons");
    for (int role = 0; role < 4; ++role) {
        for (int attribute = 0; attribute < 4; ++attribute) {
            r.qiangHua[role][attribute] = countMember(doc, qiangHuaField(attribute, role));
        }
    }
    return r;
}
