/*
 * Sells roles, weapons and strengthening levels for the profile's gold. Each purchase takes the
 * same path: find the item in the catalogue, check ownership, compare gold with the price, then
 * change the goods and the gold inside one PlayerProfile::book call, whose result decides between
 * Bought and StoreFailed. A refusal before that call writes nothing.
 */
#include "game/data/Shop.h"

#include "game/data/PlayerProfile.h"

GameRole* Shop::role(PlayerType type) const {
    return catalogue_.getRole(type);
}

GameWeapon* Shop::weapon(WeaponType type) const {
    return catalogue_.getWeapon(type);
}

ShopResult Shop::buyRole(PlayerType type) {
    GameRole* r = role(type);
    if (!r) {
        return ShopResult::NotForSale;
    }
    // Ownership is tested before gold, so an owned role reports Owned even when the player could
    // not afford it.
    if (profile_.isHaveRole(type)) {
        return ShopResult::Owned;
    }
    int price = r->getPrice();
    if (profile_.getGoldNum() < price) {
        return ShopResult::NotEnoughGold;
    }
    bool stored = profile_.book([&] {
        profile_.markRoleOwned(type);
        profile_.addGoldNum(-price);
    });
    return stored ? ShopResult::Bought : ShopResult::StoreFailed;
}

ShopResult Shop::buyWeapon(WeaponType type) {
    GameWeapon* w = weapon(type);
    if (!w) {
        return ShopResult::NotForSale;
    }
    if (profile_.isHaveWeapon(type)) {
        return ShopResult::Owned;
    }
    int price = w->getPrice();
    // Exact gold is enough: with 100 gold a price of 100 passes and leaves 0.
    if (profile_.getGoldNum() < price) {
        return ShopResult::NotEnoughGold;
    }
    bool stored = profile_.book([&] {
        profile_.markWeaponOwned(type);
        profile_.addGoldNum(-price);
    });
    return stored ? ShopResult::Bought : ShopResult::StoreFailed;
}

ShopResult Shop::strengthen(PlayerType type, QiangHuaAttribute attribute) {
    GameRole* r = role(type);
    if (!r || !profile_.isHaveRole(type)) {
        return ShopResult::NotForSale;
    }
    int cost = 0;
    // Each case sets the cost and the matching counter together, so the level paid for is the
    // level raised; a new attribute needs both. The default case returns, so the pointer is never
    // null when the booking calls through it.
    void (GameRole::*add)(int) = nullptr;
    switch (attribute) {
        case QiangHuaBlood:
            cost = r->getQiangHuaBloodNeedGold();
            add = &GameRole::addQiangHuaBloodTimes;
            break;
        case QiangHuaDamage:
            cost = r->getQiangHuaDamageNeedGold();
            add = &GameRole::addQiangHuaDamageTimes;
            break;
        case QiangHuaDefense:
            cost = r->getQiangHuaDefenseNeedGold();
            add = &GameRole::addQiangHuaDefenseTimes;
            break;
        case QiangHuaAttackSpeed:
            cost = r->getQiangHuaAttackSpeedNeedGold();
            add = &GameRole::addQiangHuaAttackSpeedTimes;
            break;
        default:
            return ShopResult::NotForSale;
    }
    if (profile_.getGoldNum() < cost) {
        return ShopResult::NotEnoughGold;
    }
    // The cost was read before the count goes up, so the gold taken is the amount checked above,
    // even if the next level costs more.
    bool stored = profile_.book([&] {
        (r->*add)(1);
        profile_.addGoldNum(-cost);
    });
    return stored ? ShopResult::Bought : ShopResult::StoreFailed;
}
