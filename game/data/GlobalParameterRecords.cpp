// The two records exchanged with the account service: the player data form the game uploads and
// the user record the server returns.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/data/FormEncoding.h"
#include "game/data/GlobalParameter.h"
#include "game/data/PlayerDataForm.h"
#include "game/data/PlayerRecord.h"
#include "game/data/SavedKeys.h"
#include "platform/UserDefault.h"

namespace {

// Attribute numbers are 0 blood, 1 damage, 2 defense and 3 speed. Upload and download both go
// through this mapping, so it must stay in step with the numbering in PlayerRecord, or a count
// would be filed under another attribute. Note the argument order: attribute first, whereas the
// record's table is indexed by role first.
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
    fields.emplace_back(PlayerDataForm::kChange, std::to_string(profile_.getChangeCount()));
    return FormEncoding::join(fields);
}

void GlobalParameter::acknowledgePlayerData(const std::string& form) {
    // The count the form carried: a booking made while it was on its way keeps the record dirty.
    const std::string key = std::string("&") + PlayerDataForm::kChange + "=";
    size_t at = form.rfind(key);
    if (at == std::string::npos) {
        return;
    }
    profile_.acknowledgeUpload(FormEncoding::leadingInt(form.substr(at + key.size())));
}

void GlobalParameter::parsePlayerJsonString(const std::string& text) {
    std::optional<PlayerRecord> record = PlayerRecord::parse(text);
    // A reply without the user's id is an answer code, not a record: merging it would take the
    // record as the server's and drop the upload mark.
    if (!record || !record->id) {
        return;
    }
    // One booking: a crash half way never leaves half of a server record. The merged record
    // goes up once, after it.
    bool awaiting = std::exchange(awaitingPlayerRecord_, true);
    bool merged = book([&] { applyPlayerRecord(*record); });
    awaitingPlayerRecord_ = merged ? false : awaiting;
    if (merged) {
        resendDirtyPlayerData();
    }
}

void GlobalParameter::applyPlayerRecord(const PlayerRecord& record) {
    // The server's record is merged into the local one, never written over it: ownership is the
    // union, strengthening the higher level, and gold and points follow the newer record by its
    // change counter (on a tie the server's, unless the local record has changes not yet sent).
    auto* store = ax::UserDefault::getInstance();
    bool localDirty = profile_.isUploadDirty();
    int localChange = profile_.getChangeCount();
    int serverChange = record.change.value_or(0);
    bool serverNewer = serverChange > localChange || (serverChange == localChange && !localDirty);
    // Whether the server's record lacks something of the merged one.
    bool serverBehind = false;
    auto takeNewer = [&](const std::optional<int>& server, int local, auto&& set) {
        if (!server) {
            return;
        }
        if (serverNewer) {
            set(*server);
        } else {
            serverBehind = serverBehind || *server != local;
        }
    };
    auto unite = [&](const std::optional<int>& server, const char* key) {
        if (!server) {
            return;
        }
        int merged = store->getIntegerForKey(key) | *server;
        store->setIntegerForKey(key, merged);
        serverBehind = serverBehind || merged != *server;
    };
    if (record.id) {
        serverUserID_ = *record.id;
    }
    if (record.nickname) {
        setName(*record.nickname);
    }
    takeNewer(record.gold, profile_.getGoldNum(), [&](int gold) { setGoldNum(gold, false); });
    unite(record.haveRoles, SavedKeys::playerGouMai);
    takeNewer(record.jifen, getLuanDouJiFen(), [&](int points) { setLuanDouJiFen(points); });
    unite(record.haveWeapons, SavedKeys::weaponGouMai);
    for (int role = 0; role < 4; ++role) {
        for (int attribute = 0; attribute < 4; ++attribute) {
            if (const std::optional<int>& n = record.qiangHua[role][attribute]) {
                std::string key = qiangHuaKey(attribute, role);
                int merged = std::max(store->getIntegerForKey(key), *n);
                store->setIntegerForKey(key, merged);
                serverBehind = serverBehind || merged != *n;
            }
        }
    }
    profile_.setUploadState(false, std::max(localChange, serverChange));
    if (serverBehind) {
        // The merged record goes up: marked dirty with one more change, sent after the commit.
        profile_.requestUpload();
    }
    resetRoleDataByServer();
}
