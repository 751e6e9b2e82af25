// The two records exchanged with the account service: the player data form the game uploads and
// the user record the server returns.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/data/FormEncoding.h"
#include "game/data/GlobalParameter.h"
#include "game/data/LeaderboardParser.h"
#include "game/data/PlayerDataForm.h"
#include "game/data/PlayerRecord.h"
#include "game/data/SavedKeys.h"
#include "platform/UserDefault.h"

namespace {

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

}  // namespace

std::string GlobalParameter::getPlayerDataJsonString() const {
    auto* store = ax::UserDefault::getInstance();
    std::vector<std::pair<std::string, std::string>> fields = {
        {PlayerDataForm::kId, playerID_},
        {PlayerDataForm::kPassword, playerMiMa_},
        {PlayerDataForm::kGold, std::to_string(profile_.getGoldNum())},
        {PlayerDataForm::kFight, std::to_string(getZhanDouLi())},
        {PlayerDataForm::kJiFen, std::to_string(store->getIntegerForKey(SavedKeys::luanDouJiFen))},
        {PlayerDataForm::kHaveRoles,
         std::to_string(store->getIntegerForKey(SavedKeys::playerGouMai))},
        {PlayerDataForm::kHaveWeapons,
         std::to_string(store->getIntegerForKey(SavedKeys::weaponGouMai))},
    };
    for (int role = 0; role < 4; ++role) {
        for (int attribute = 0; attribute < 4; ++attribute) {
            fields.emplace_back(
                PlayerRecord::qiangHuaField(attribute, role),
                std::to_string(store->getIntegerForKey(qiangHuaKey(attribute, role))));
        }
    }
    return FormEncoding::join(fields);
}

void GlobalParameter::parsePlayerJsonString(const std::string& text) {
    std::optional<PlayerRecord> record = PlayerRecord::parse(text);
    if (!record) {
        return;
    }
    // One booking: a crash half way never leaves half of a server record.
    book([&] { applyPlayerRecord(*record); });
}

void GlobalParameter::applyPlayerRecord(const PlayerRecord& record) {
    auto* store = ax::UserDefault::getInstance();
    // Applied in the record's order.
    if (record.id) {
        serverUserID_ = *record.id;
    }
    if (record.nickname) {
        setName(*record.nickname);
    }
    if (record.gold) {
        // Memory only: the next setGoldNum writes the store.
        profile_.setGoldInMemory(*record.gold);
    }
    if (record.haveRoles) {
        store->setIntegerForKey(SavedKeys::playerGouMai, *record.haveRoles);
    }
    if (record.jifen) {
        setLuanDouJiFen(*record.jifen);
    }
    if (record.haveWeapons) {
        store->setIntegerForKey(SavedKeys::weaponGouMai, *record.haveWeapons);
    }
    for (int role = 0; role < 4; ++role) {
        for (int attribute = 0; attribute < 4; ++attribute) {
            if (const std::optional<int>& n = record.qiangHua[role][attribute]) {
                store->setIntegerForKey(qiangHuaKey(attribute, role), *n);
            }
        }
    }
    resetRoleDataByServer();
}

void GlobalParameter::parseZhanDouLiPaiMingString(const std::string& text) {
    LeaderboardParser::parseBoard(text, "fight", zhanDouLiPaiMing_);
}

void GlobalParameter::parseJiFenPaiMingString(const std::string& text) {
    LeaderboardParser::parseBoard(text, "jifen", jiFenPaiMing_);
}

void GlobalParameter::parseMyZhanDouPaiMing(const std::string& text) {
    LeaderboardParser::parseRank(text, myZhanDouLiPaiMing_);
}

void GlobalParameter::parseMyJiFenPaiMing(const std::string& text) {
    LeaderboardParser::parseRank(text, myJiFenPaiMing_);
}
