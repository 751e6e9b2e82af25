// Groups of stored facts booked together, and the shop's purchases and strengthening steps
// built on them.
#include "events/EventDispatcher.h"
#include "game/data/GlobalParameter.h"
#include "game/data/SavedKeys.h"
#include "platform/UserDefault.h"
#include "scene/Director.h"

// Bookings can nest, so the depth counter tells an inner call from the outermost one. With one
// booking inside another, the inner call comes back to depth 1 and merely returns its batch
// result; the outer one reaches 0 and alone decides between reload and upload. At most one upload
// therefore follows a whole group.
bool GlobalParameter::book(const std::function<void()>& writes) {
    ++bookingDepth_;
    bool stored = ax::UserDefault::getInstance()->batch(writes);
    --bookingDepth_;
    if (bookingDepth_ > 0) {
        return stored;
    }
    if (!stored) {
        uploadPending_ = false;
        reloadBookedFacts();
        return false;
    }
    // Cleared before sending, so a request raised during the send is not wiped out afterwards.
    if (uploadPending_) {
        uploadPending_ = false;
        sendPlayerDataToServer();
    }
    return true;
}

// The writes may already have changed the gold in memory when the batch fails, so it is read back
// from the store. Events go out last, when listeners can see the restored values.
void GlobalParameter::reloadBookedFacts() {
    goldNum_ = ax::UserDefault::getInstance()->getIntegerForKey(SavedKeys::goldNum);
    resetRoleDataByServer();
    ax::EventDispatcher* events = ax::Director::getInstance()->getEventDispatcher();
    events->dispatchCustomEvent("glodNumChanged");
    events->dispatchCustomEvent("selectdRoleDataChanged");
}

// A price equal to the gold is accepted: 100 gold buys a role for 100 and leaves 0.
bool GlobalParameter::gouMaiPlayer(PlayerType type) {
    GameRole* role = getRole(type);
    if (!role || isHavePlayer(type) || goldNum_ < role->getPrice()) {
        return false;
    }
    int price = role->getPrice();
    return book([&] {
        saveGouMaiPlayer(type);
        addGoldNum(-price);
    });
}

bool GlobalParameter::gouMaiWeapon(WeaponType type) {
    GameWeapon* weapon = getWeapon(type);
    if (!weapon || isHaveWeapon(type) || goldNum_ < weapon->getPrice()) {
        return false;
    }
    int price = weapon->getPrice();
    return book([&] {
        saveGouMaiWeapon(type);
        addGoldNum(-price);
    });
}

bool GlobalParameter::qiangHuaRole(PlayerType type, QiangHuaAttribute attribute) {
    GameRole* role = getRole(type);
    if (!role || !isHavePlayer(type)) {
        return false;
    }
    // The switch picks the cost and the matching counter method together. An unknown attribute
    // leaves before anything is booked, so `add` is never null below.
    int cost = 0;
    void (GameRole::*add)(int) = nullptr;
    switch (attribute) {
        case QiangHuaBlood:
            cost = role->getQiangHuaBloodNeedGold();
            add = &GameRole::addQiangHuaBloodTimes;
            break;
        case QiangHuaDamage:
            cost = role->getQiangHuaDamageNeedGold();
            add = &GameRole::addQiangHuaDamageTimes;
            break;
        case QiangHuaDefense:
            cost = role->getQiangHuaDefenseNeedGold();
            add = &GameRole::addQiangHuaDefenseTimes;
            break;
        case QiangHuaAttackSpeed:
            cost = role->getQiangHuaAttackSpeedNeedGold();
            add = &GameRole::addQiangHuaAttackSpeedTimes;
            break;
        default:
            return false;
    }
    if (goldNum_ < cost) {
        return false;
    }
    // The cost was read before the counter moves, so the amount charged is the one checked against
    // the gold.
    return book([&] {
        (role->*add)(1);
        addGoldNum(-cost);
    });
}
