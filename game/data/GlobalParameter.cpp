#include "game/data/GlobalParameter.h"

#include <new>

#include "game/data/SavedKeys.h"
#include "platform/UserDefault.h"
#include "skeleton/SkeletonFactory.h"

namespace {

GlobalParameter* g_instance = nullptr;

ax::UserDefault* store() {
    return ax::UserDefault::getInstance();
}

}  // namespace

GlobalParameter* GlobalParameter::getInstance() {
    if (!g_instance) {
        // Published before init so that code reached from init gets this same object.
        g_instance = new (std::nothrow) GlobalParameter();
        if (g_instance) {
            g_instance->init();
        }
    }
    return g_instance;
}

void GlobalParameter::destroyInstanceForTesting() {
    delete g_instance;
    g_instance = nullptr;
}

GlobalParameter::GlobalParameter() : skeletalFactory_(std::make_unique<ax::SkeletonFactory>()) {}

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
    for (int n = 0; n < 4; ++n) {
        if (GameRole* role = GameRole::create(static_cast<PlayerType>(n))) {
            roles_.pushBack(role);
        }
    }
    for (int n = 0; n < 10; ++n) {
        if (GameWeapon* weapon = GameWeapon::create(static_cast<WeaponType>(n))) {
            weapons_.pushBack(weapon);
        }
    }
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

GameRole* GlobalParameter::getRole(PlayerType type) const {
    for (GameRole* role : roles_) {
        if (role->getPlayerType() == type) {
            return role;
        }
    }
    return nullptr;
}

GameWeapon* GlobalParameter::getWeapon(WeaponType type) const {
    for (GameWeapon* weapon : weapons_) {
        if (weapon->getWeaponType() == type) {
            return weapon;
        }
    }
    return nullptr;
}

void GlobalParameter::activeRoleStandAniInMainScene() {
    for (GameRole* role : roles_) {
        role->activeArmature();
    }
    for (GameWeapon* weapon : weapons_) {
        weapon->activeArmature();
    }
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

int GlobalParameter::getZhanDouLi() const {
    int64_t sum = 0;
    for (GameRole* r : roles_) {
        if (isHavePlayer(r->getPlayerType())) {
            sum += int64_t(r->getBloodNum()) + r->getQiangHuaBlood() + r->getBaseDamage() +
                   r->getQiangHuaDamage() + r->getAttackSpeed() + r->getQiangHuaAttackSpeed() +
                   r->getDefense() + r->getQiangHuaDefense();
        }
    }
    for (GameWeapon* w : weapons_) {
        if (isHaveWeapon(w->getWeaponType())) {
            sum += int64_t(w->getBlood()) + w->getDamage() + w->getAttackSpeed() + w->getDefense();
        }
    }
    return sum > INT32_MAX ? INT32_MAX : static_cast<int>(sum);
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
        resetRoleDataByServer();
        setGoldNum(50, false);
        setLuanDouJiFen(0);
    });
}

void GlobalParameter::resetRoleDataByServer() {
    for (int n = 0; n < 4; ++n) {
        GameRole* role = getRole(static_cast<PlayerType>(n));
        if (!role) {
            continue;
        }
        role->setQiangHuaBloodTimes(store()->getIntegerForKey(GameRole::bloodKey(n)));
        role->setQiangHuaDamageTimes(store()->getIntegerForKey(GameRole::damageKey(n)));
        role->setQiangHuaDefenseTimes(store()->getIntegerForKey(GameRole::defenseKey(n)));
        role->setQiangHuaAttackSpeedTimes(store()->getIntegerForKey(GameRole::speedKey(n)));
    }
}

void GlobalParameter::clearMapsCache() {
    maps_.clear();
    mapRefs_.clear();
}
