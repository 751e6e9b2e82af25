#include "game/data/PlayerRecord.h"

#include "game/data/FormEncoding.h"
#include "game/data/JsonRead.h"
#include "game/data/PlayerDataForm.h"

namespace {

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
    return PlayerDataForm::qiangHuaField(attribute, role);
}

std::optional<PlayerRecord> PlayerRecord::parse(const std::string& text) {
    rapidjson::Document doc;
    if (!JsonRead::parse(doc, text) || !doc.IsObject()) {
        return std::nullopt;
    }
    PlayerRecord r;
    r.id = intMember(doc, PlayerDataForm::kId);
    if (const rapidjson::Value* v = JsonRead::member(doc, PlayerDataForm::kNickname);
        v && v->IsString()) {
        r.nickname = std::string(v->GetString(), v->GetStringLength());
    }
    r.gold = intMember(doc, PlayerDataForm::kGold);
    r.haveRoles = intMember(doc, PlayerDataForm::kHaveRoles);
    r.jifen = intMember(doc, PlayerDataForm::kJiFen);
    r.haveWeapons = intMember(doc, PlayerDataForm::kHaveWeapons);
    r.change = intMember(doc, PlayerDataForm::kChange);
    for (int role = 0; role < 4; ++role) {
        for (int attribute = 0; attribute < 4; ++attribute) {
            r.qiangHua[role][attribute] = countMember(doc, qiangHuaField(attribute, role));
        }
    }
    return r;
}
