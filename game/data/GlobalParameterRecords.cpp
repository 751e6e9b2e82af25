// The two records exchanged with the account service: the player data form the game uploads and
// the user record the server returns.
#include <string>
#include <utility>
#include <vector>

#include "data/FormEncoding.h"
#include "data/GlobalParameter.h"
#include "data/JsonRead.h"
#include "data/SavedKeys.h"
#include "platform/UserDefault.h"

namespace {

// Record field names of the four strengthening counts; the records number roles from 1.
const char* const kQiangHuaFields[] = {"blood", "damage", "defense", "speed"};

std::string qiangHuaField(int attribute, int role) {
    return std::string("qiangHuaPlayer_") + kQiangHuaFields[attribute] + "_" +
           std::to_string(role + 1);
}

std::string qiangHuaKey(int attribute, int role) {
    switch (attribute) {
        case 0:
            return GameRole::bloodKey(role);
        case 1:
            return GameRole::damageKey(role);
        case 2:
            return GameRole::defenseKey(role);
        default:
            return GameRole::speedKey(role);
    }
}

// The record is meant to carry decimal text; a plain JSON number is taken at its value.
bool readQiangHua(const rapidjson::Value& v, int& out) {
    if (v.IsString()) {
        out = FormEncoding::leadingInt(std::string(v.GetString(), v.GetStringLength()));
        return true;
    }
    if (v.IsNumber()) {
        out = JsonRead::toInt(v, 0);
        return true;
    }
    return false;
}

}  // namespace

std::string GlobalParameter::getPlayerDataJsonString() const {
    auto* store = ax::UserDefault::getInstance();
    std::vector<std::pair<std::string, std::string>> fields = {
        {"id", playerID_},
        {"mima", playerMiMa_},
        {"gold", std::to_string(goldNum_)},
        {"zhanDouLi", std::to_string(getZhanDouLi())},
        {"jifen", std::to_string(store->getIntegerForKey(SavedKeys::luanDouJiFen))},
        {"haveRoles", std::to_string(store->getIntegerForKey(SavedKeys::playerGouMai))},
        {"haveWeapons", std::to_string(store->getIntegerForKey(SavedKeys::weaponGouMai))},
    };
    for (int role = 0; role < 4; ++role) {
        for (int attribute = 0; attribute < 4; ++attribute) {
            fields.emplace_back(
                qiangHuaField(attribute, role),
                std::to_string(store->getIntegerForKey(qiangHuaKey(attribute, role))));
        }
    }
    return FormEncoding::join(fields);
}

void GlobalParameter::parsePlayerJsonString(const std::string& text) {
    rapidjson::Document doc;
    if (!JsonRead::parse(doc, text) || !doc.IsObject()) {
        return;
    }
    auto* store = ax::UserDefault::getInstance();
    // Members of another type than the record defines are skipped like absent ones.
    auto intMember = [&doc](const char* key, int& out) {
        const rapidjson::Value* v = JsonRead::member(doc, key);
        if (!v || !v->IsNumber()) {
            return false;
        }
        out = JsonRead::toInt(*v, 0);
        return true;
    };
    int n = 0;
    if (intMember("id", n)) {
        serverUserID_ = n;
    }
    if (const rapidjson::Value* v = JsonRead::member(doc, "nickname"); v && v->IsString()) {
        setName(std::string(v->GetString(), v->GetStringLength()));
    }
    if (intMember("gold", n)) {
        // Memory only: the next setGoldNum writes the store.
        goldNum_ = n < 0 ? 0 : n;
    }
    if (intMember("haveRoles", n)) {
        store->setIntegerForKey(SavedKeys::playerGouMai, n);
    }
    if (intMember("jifen", n)) {
        setLuanDouJiFen(n);
    }
    if (intMember("haveWeapons", n)) {
        store->setIntegerForKey(SavedKeys::weaponGouMai, n);
    }
    for (int role = 0; role < 4; ++role) {
        for (int attribute = 0; attribute < 4; ++attribute) {
            const rapidjson::Value* v =
                JsonRead::member(doc, qiangHuaField(attribute, role).c_str());
            if (v && readQiangHua(*v, n)) {
                store->setIntegerForKey(qiangHuaKey(attribute, role), n);
            }
        }
    }
    resetRoleDataByServer();
}
