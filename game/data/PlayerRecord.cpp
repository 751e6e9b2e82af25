/*
 * Turns the service's JSON text into a PlayerRecord, with member names taken from PlayerDataForm.
 * Only text that is no JSON object fails the whole parse; after that each member is read
 * independently, so a bad one leaves its own optional empty and the others still arrive.
 */
#include "game/data/PlayerRecord.h"

#include "base/JsonRead.h"
#include "game/data/PlayerDataForm.h"

namespace {

std::optional<int> intMember(const rapidjson::Value& obj, const char* key) {
    const rapidjson::Value* v = ax::JsonRead::member(obj, key);
    if (!v || !v->IsNumber()) {
        return std::nullopt;
    }
    return ax::JsonRead::toInt(*v, 0);
}

// Meant to carry decimal text; a plain JSON number is taken at its value.
std::optional<int> countMember(const rapidjson::Value& obj, const std::string& key) {
    const rapidjson::Value* v = ax::JsonRead::member(obj, key.c_str());
    if (v && (v->IsString() || v->IsNumber())) {
        // Text counts as present whatever it holds, so an empty optional means the member was
        // missing or neither text nor number.
        return ax::JsonRead::toInt(*v, 0, ax::JsonRead::Text::LeadingDigits);
    }
    return std::nullopt;
}

}  // namespace

std::string PlayerRecord::qiangHuaField(int attribute, int role) {
    return PlayerDataForm::qiangHuaField(attribute, role);
}

std::optional<PlayerRecord> PlayerRecord::parse(const std::string& text) {
    rapidjson::Document doc;
    if (!ax::JsonRead::parse(doc, text) || !doc.IsObject()) {
        return std::nullopt;
    }
    PlayerRecord r;
    r.id = intMember(doc, PlayerDataForm::kId);
    if (const rapidjson::Value* v = ax::JsonRead::member(doc, PlayerDataForm::kNickname);
        v && v->IsString()) {
        // The explicit length keeps a nickname with an embedded NUL whole.
        r.nickname = std::string(v->GetString(), v->GetStringLength());
    }
    r.gold = intMember(doc, PlayerDataForm::kGold);
    r.haveRoles = intMember(doc, PlayerDataForm::kHaveRoles);
    r.jifen = intMember(doc, PlayerDataForm::kJiFen);
    r.haveWeapons = intMember(doc, PlayerDataForm::kHaveWeapons);
    r.change = intMember(doc, PlayerDataForm::kChange);
    for (int role = 0; role < 4; ++role) {
        for (int attribute = 0; attribute < 4; ++attribute) {
            // The array takes the role first, the name helper the attribute first: role 2,
            // attribute 1 fills qiangHua[2][1] from "qiangHuaPlayer_damage_3".
            r.qiangHua[role][attribute] = countMember(doc, qiangHuaField(attribute, role));
        }
    }
    return r;
}
