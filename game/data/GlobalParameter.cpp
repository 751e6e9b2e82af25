#include "game/data/GlobalParameter.h"

#include <new>

#include "game/data/PasswordVault.h"
#include "game/data/SavedKeys.h"
#include "platform/UserDefault.h"

namespace {

GlobalParameter* g_instance = nullptr;

ax::UserDefault* store() {
    return ax::UserDefault::getInstance();
}

}  // namespace

GlobalParameter* GlobalParameter::getInstance() {
    if (!g_instance) {
        // Nothing reached from the set-up asks for the instance: the parts it builds are handed
        // what they use.
        g_instance = new (std::nothrow) GlobalParameter(PasswordVault::platform());
    }
    return g_instance;
}

GlobalParameter::GlobalParameter(PasswordVault& vault) : vault_(vault) {
    init();
}

// Defined here, where SkeletonFactory is a complete type, because the header only declares it and
// unique_ptr needs the full type to delete it.
GlobalParameter::~GlobalParameter() = default;

void GlobalParameter::init() {
    // The names are filtered by the words, so the words come first.
    loadPingBiCi();
    loadNames();
    isFirstLoad_ = false;
    mainSceneWaitShowLayerIndex_ = 0;
    serverUserID_ = -1;
    profile_.setUploadSink([this] { uploadPlayerData(); });
    profile_.setRefusedHook([this] { resetRoleDataByServer(); });
    if (store()->getIntegerForKey(SavedKeys::firstLoad) == 0) {
        grantFirstLaunch();
    }
    selectedGameMode_ = guanKa;
    selectedLevel_ = 1;
    selectedPlayer_ = Role0;
    selectedWeaponType_ = TieLingDang;
    profile_.load();
    catalogue_.build();
}

void GlobalParameter::grantFirstLaunch() {
    isFirstLoad_ = true;
    // "firstLoad" alone would mark the grant as given: a crash before the gold left 0 gold and
    // nothing owned for good.
    book([this] {
        store()->setIntegerForKey(SavedKeys::firstLoad, 1);
        store()->setIntegerForKey(SavedKeys::weaponGouMai, 1);
        store()->setIntegerForKey(SavedKeys::playerGouMai, 1);
        // Never uploaded (nobody is logged in yet), so it does not mark the record dirty: a
        // new device logging in to an account takes the account's gold.
        setGoldNum(50, false);
    });
}

void GlobalParameter::setPlayerDataUploader(std::function<void(const std::string&)> uploader) {
    uploader_ = std::move(uploader);
}

void GlobalParameter::uploadPlayerData() {
    if (isDengLuChengGong_ && uploader_ && !awaitingPlayerRecord_) {
        uploader_(getPlayerDataJsonString());
    }
}

void GlobalParameter::resendDirtyPlayerData() {
    if (profile_.isUploadDirty()) {
        uploadPlayerData();
    }
}

void GlobalParameter::resetNewPlayerData() {
    book([this] {
        store()->setIntegerForKey(SavedKeys::weaponGouMai, 1);
        store()->setIntegerForKey(SavedKeys::playerGouMai, 1);
        for (int n = 0; n < 4; ++n) {
            store()->deleteValueForKey(GameRole::bloodKey(n));
            store()->deleteValueForKey(GameRole::damageKey(n));
            store()->deleteValueForKey(GameRole::defenseKey(n));
            store()->deleteValueForKey(GameRole::speedKey(n));
        }
        // Must come after the deletions: it copies the store into the role objects, which would
        // otherwise keep the old levels in memory.
        resetRoleDataByServer();
        // Passes false so that the reset asks for no upload.
        setGoldNum(50, false);
        setLuanDouJiFen(0);
    });
}
