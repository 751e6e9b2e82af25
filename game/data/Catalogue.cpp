/*
 * Creates the game's roles and weapons once and answers lookups, sums and refreshes over them. The
 * lists are empty until build has run, so lookups return null before that. Building again would
 * append a second set, and lookups would keep finding the first.
 */
#include "game/data/Catalogue.h"

#include <cstdint>

#include "game/data/PlayerProfile.h"
#include "platform/UserDefault.h"

Catalogue::Catalogue(PlayerProfile& profile, SkeletonLibrary& skeletons)
    : profile_(profile), skeletons_(skeletons) {}

void Catalogue::build() {
    for (int n = 0; n < 4; ++n) {
        // A type that cannot be made is skipped, so list position need not equal the type number;
        // lookups therefore compare the type.
        if (GameRole* role = makeRole(static_cast<PlayerType>(n))) {
            roles_.pushBack(role);
        }
    }
    for (int n = 0; n < 10; ++n) {
        if (GameWeapon* weapon = makeWeapon(static_cast<WeaponType>(n))) {
            weapons_.pushBack(weapon);
        }
    }
}

GameRole* Catalogue::getRole(PlayerType type) const {
    for (GameRole* role : roles_) {
        if (role->getPlayerType() == type) {
            return role;
        }
    }
    return nullptr;
}

GameWeapon* Catalogue::getWeapon(WeaponType type) const {
    for (GameWeapon* weapon : weapons_) {
        if (weapon->getWeaponType() == type) {
            return weapon;
        }
    }
    return nullptr;
}

GameRole* Catalogue::makeRole(PlayerType type) const {
    // The new role is autoreleased and not added to the list, so a caller that keeps it must
    // retain it.
    return GameRole::create(type, profile_, skeletons_);
}

GameWeapon* Catalogue::makeWeapon(WeaponType type) const {
    return GameWeapon::create(type, profile_, skeletons_);
}

void Catalogue::activateFigures(const GameWeapon* equipped) {
    for (GameRole* role : roles_) {
        role->activeArmature(equipped);
    }
    for (GameWeapon* weapon : weapons_) {
        weapon->activeArmature();
    }
}

int Catalogue::combatPower() const {
    int64_t sum = 0;
    for (GameRole* r : roles_) {
        if (profile_.isHaveRole(r->getPlayerType())) {
            // The cast on the first operand widens the whole chain, since addition runs left to
            // right; without it, large strengthening bonuses could overflow int before reaching
            // the sum. Critical chance is left out of the power.
            sum += int64_t(r->getBloodNum()) + r->getQiangHuaBlood() + r->getBaseDamage() +
                   r->getQiangHuaDamage() + r->getAttackSpeed() + r->getQiangHuaAttackSpeed() +
                   r->getDefense() + r->getQiangHuaDefense();
        }
    }
    for (GameWeapon* w : weapons_) {
        if (profile_.isHaveWeapon(w->getWeaponType())) {
            sum += int64_t(w->getBlood()) + w->getDamage() + w->getAttackSpeed() + w->getDefense();
        }
    }
    return sum > INT32_MAX ? INT32_MAX : static_cast<int>(sum);
}

void Catalogue::reloadStrengthening() {
    auto* store = ax::UserDefault::getInstance();
    for (int n = 0; n < 4; ++n) {
        GameRole* role = getRole(static_cast<PlayerType>(n));
        if (!role) {
            continue;
        }
        // Uses the plain setters rather than the add methods, which would book the levels as a new
        // purchase and request an upload.
        role->setQiangHuaBloodTimes(store->getIntegerForKey(GameRole::bloodKey(n)));
        role->setQiangHuaDamageTimes(store->getIntegerForKey(GameRole::damageKey(n)));
        role->setQiangHuaDefenseTimes(store->getIntegerForKey(GameRole::defenseKey(n)));
        role->setQiangHuaAttackSpeedTimes(store->getIntegerForKey(GameRole::speedKey(n)));
    }
}
