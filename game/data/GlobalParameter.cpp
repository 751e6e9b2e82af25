/*
 * Holds the state shared by all scenes behind one lazily created object. Ownership, level
 * progress, points and the player's name are read from the user-defaults store on each call, while
 * gold and the role and weapon objects are also held in memory. Changes to gold, ownership and
 * strengthening ask for an upload through sendPlayerDataToServer, which holds the request back
 * while a booking is open. init fills the catalogue, and both the first-launch grant and the reset
 * write their facts as one booking.
 */
#include "game/data/GlobalParameter.h"

#include <new>

#include "base/Random.h"
#include "events/EventDispatcher.h"
#include "game/data/SavedKeys.h"
#include "platform/UserDefault.h"
#include "scene/Director.h"
#include "skeleton/SkeletonFactory.h"

namespace {

GlobalParameter* g_instance = nullptr;

ax::UserDefault* store() {
    return ax::UserDefault::getInstance();
}

// The range test comes first because a shift by a negative count or by 32 and more is undefined.
// With bits 5, numbers 0 and 2 are set and 1 is not.
bool bitIsSet(int bits, int n) {
    return n >= 0 && n < 32 && (static_cast<uint32_t>(bits) >> n) & 1u;
}

// The caller must have checked that n is in 0..31.
int withBit(int bits, int n) {
    return static_cast<int>(static_cast<uint32_t>(bits) | (1u << n));
}

}  // namespace

GlobalParameter* GlobalParameter::getInstance() {
    if (!g_instance) {
        // Published before init so that code reached from init gets this same object.
        g_instance = new (std::nothrow) GlobalParameter();
        // A failed allocation gives null here instead of an exception; the caller then gets null
        // and the next call tries again.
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
    // Must follow the reset of isFirstLoad_, which the grant turns on, and precede the read of
    // gold below, which then picks up the granted amount.
    if (store()->getIntegerForKey(SavedKeys::firstLoad) == 0) {
        grantFirstLaunch();
    }
    selectedGameMode_ = guanKa;
    selectedLevel_ = 1;
    selectedPlayer_ = Role0;
    selectedWeaponType_ = TieLingDang;
    goldNum_ = store()->getIntegerForKey(SavedKeys::goldNum);
    // Roles come before weapons: creating a role loads the "juese" skeleton that the weapon
    // figures are built from. The roles' buildDisplays also calls getInstance while this loop is
    // running.
    for (int n = 0; n < 4; ++n) {
        if (GameRole* role = GameRole::create(static_cast<PlayerType>(n))) {
            roles_.pushBack(role);
        }
    }
    // Weapon number 10 has stats but is not listed, so getWeapon returns null for it.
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
        // These are bit sets, not counts: the value 1 sets bit 0, so weapon 0 and role 0 are
        // owned.
        store()->setIntegerForKey(SavedKeys::weaponGouMai, 1);
        store()->setIntegerForKey(SavedKeys::playerGouMai, 1);
        setGoldNum(50, true);
    });
}

// Searches by type rather than by position, since a role that could not be created leaves no gap
// in the list.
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

void GlobalParameter::setGoldNum(int gold, bool upload) {
    // The clamped value is stored before the event goes out, so listeners read the final balance.
    goldNum_ = gold < 0 ? 0 : gold;
    store()->setIntegerForKey(SavedKeys::goldNum, goldNum_);
    ax::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("glodNumChanged");
    if (upload) {
        sendGoldNumToServer();
    }
}

void GlobalParameter::addGoldNum(int delta) {
    // Computed wide so a large reward cannot wrap into a negative balance.
    int64_t sum = int64_t(goldNum_) + delta;
    // With 2147483000 gold, a reward of 1000 stops at 2147483647. With 30 gold, a delta of -50
    // gives -20, which setGoldNum turns into 0.
    setGoldNum(sum > INT32_MAX ? INT32_MAX : static_cast<int>(sum), true);
}

void GlobalParameter::sendGoldNumToServer() {
    sendPlayerDataToServer();
}

void GlobalParameter::sendPlayerDataToServer() {
    if (bookingDepth_ > 0) {
        // The form goes out once the whole group is stored, not half way through it.
        uploadPending_ = true;
        return;
    }
    // Without a login or an uploader the request is dropped, not queued; a later request sends the
    // whole form anyway.
    if (isDengLuChengGong_ && uploader_) {
        uploader_(getPlayerDataJsonString());
    }
}

void GlobalParameter::setPlayerDataUploader(std::function<void(const std::string&)> uploader) {
    uploader_ = std::move(uploader);
}

bool GlobalParameter::isHavePlayer(PlayerType type) const {
    return bitIsSet(store()->getIntegerForKey(SavedKeys::playerGouMai), type);
}

bool GlobalParameter::isHaveWeapon(WeaponType type) const {
    return bitIsSet(store()->getIntegerForKey(SavedKeys::weaponGouMai), type);
}

void GlobalParameter::saveGouMaiPlayer(PlayerType type) {
    // A bit outside the set cannot be stored; shifting by it would be undefined.
    if (type < 0 || type >= 32) {
        return;
    }
    // Reads the set and adds one bit, so earlier purchases survive and repeating one changes
    // nothing in it. Gold is not touched here; the caller books that.
    int bits = store()->getIntegerForKey(SavedKeys::playerGouMai);
    store()->setIntegerForKey(SavedKeys::playerGouMai, withBit(bits, type));
    sendPlayerDataToServer();
}

void GlobalParameter::saveGouMaiWeapon(WeaponType type) {
    if (type < 0 || type >= 32) {
        return;
    }
    int bits = store()->getIntegerForKey(SavedKeys::weaponGouMai);
    // Adding weapon 3 to bits 1 stores 9.
    store()->setIntegerForKey(SavedKeys::weaponGouMai, withBit(bits, type));
    sendPlayerDataToServer();
}

bool GlobalParameter::getIsLevelUnlock(int level) const {
    // Level 1 is open without a store entry; the others need a stored 1.
    return level == 1 || store()->getIntegerForKey(SavedKeys::levelUnlock(level)) == 1;
}

void GlobalParameter::setLevelUnlock(int level) {
    store()->setIntegerForKey(SavedKeys::levelUnlock(level), 1);
}

int GlobalParameter::getLevelStar(int level) const {
    return store()->getIntegerForKey(SavedKeys::levelStar(level));
}

void GlobalParameter::setLevelStar(int level, int stars) {
    // Keeps the best result: after 3 stars, a replay with 2 writes nothing.
    if (stars > getLevelStar(level)) {
        store()->setIntegerForKey(SavedKeys::levelStar(level), stars);
    }
}

// Adds up owned roles with their strengthening bonuses and owned weapons; baoJi is left out. Role
// 0 brings 168 + 10 + 10 + 12 = 200 before bonuses and weapon 0 brings 25 + 15 + 5 + 3 = 48, so a
// new player starts from 248.
int GlobalParameter::getZhanDouLi() const {
    int64_t sum = 0;
    for (GameRole* r : roles_) {
        if (isHavePlayer(r->getPlayerType())) {
            // The first cast makes the whole sum 64-bit, since huge strengthening levels could
            // overflow int before the cap at the end.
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

int GlobalParameter::getLuanDouJiFen() const {
    return store()->getIntegerForKey(SavedKeys::luanDouJiFen);
}

void GlobalParameter::setLuanDouJiFen(int points) {
    store()->setIntegerForKey(SavedKeys::luanDouJiFen, points);
}

std::string GlobalParameter::getName() const {
    return store()->getStringForKey(SavedKeys::playerName);
}

void GlobalParameter::setName(const std::string& name) {
    store()->setStringForKey(SavedKeys::playerName, name);
}

int GlobalParameter::getPlayerTouXiangIndex() {
    int index = store()->getIntegerForKey(SavedKeys::playerTouXiang);
    // 0 stands for no picture chosen yet. The drawn index is stored at once, so later calls return
    // the same one.
    if (index != 0) {
        return index;
    }
    index = ax::Random::randomInt(1, 7);
    setPlayerTouXiangIndex(index);
    return index;
}

void GlobalParameter::setPlayerTouXiangIndex(int index) {
    store()->setIntegerForKey(SavedKeys::playerTouXiang, index);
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

void GlobalParameter::resetRoleDataByServer() {
    for (int n = 0; n < 4; ++n) {
        GameRole* role = getRole(static_cast<PlayerType>(n));
        if (!role) {
            continue;
        }
        // Uses the plain setters because addLevels would add to the old count, write the store
        // again and request an upload for each value.
        role->setQiangHuaBloodTimes(store()->getIntegerForKey(GameRole::bloodKey(n)));
        role->setQiangHuaDamageTimes(store()->getIntegerForKey(GameRole::damageKey(n)));
        role->setQiangHuaDefenseTimes(store()->getIntegerForKey(GameRole::defenseKey(n)));
        role->setQiangHuaAttackSpeedTimes(store()->getIntegerForKey(GameRole::speedKey(n)));
    }
}

void GlobalParameter::clearMapsCache() {
    // The plain pointers go first, so the list never holds a map whose reference has already been
    // dropped.
    maps_.clear();
    mapRefs_.clear();
}
