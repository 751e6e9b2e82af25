/*
 * Sets up a role from a fixed base table plus the strengthening levels in the store, and books
 * further levels back to it. Base values and bought levels stay in separate fields; bonuses are
 * computed from the level counts on request. All four add methods go through one helper, so the
 * field, the store, the change event and the upload request stay in step.
 */
#include "game/data/GameRole.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "game/data/PlayerProfile.h"
#include "game/data/QiangHuaTable.h"
#include "platform/UserDefault.h"
#include "scene/Director.h"
#include "scene/EventDispatcher.h"

namespace {

struct BaseStats {
    int blood, damage, defense, speed, baoJi, price;
};

// Base table of the buyable roles; enemy-only roles carry no values of their own.
constexpr BaseStats kBaseStats[] = {
    {168, 10, 12, 10, 0, 0},
    {216, 15, 17, 15, 0, 1000},
    {288, 22, 23, 20, 0, 2000},
    {360, 30, 31, 25, 0, 3000},
};

int clampToInt(int64_t v) {
    // Sums are made in 64 bits and clamped here, so huge counts stop at the int limits instead of
    // overflowing.
    return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX));
}

std::string keyWith(const char* prefix, int n) {
    return prefix + std::to_string(n);
}

}  // namespace

GameRole* GameRole::create(PlayerType type, PlayerProfile& profile, SkeletonLibrary& skeletons) {
    return ax::createAutoreleased<GameRole>(type, profile, skeletons);
}

bool GameRole::init(PlayerType type, PlayerProfile& profile, SkeletonLibrary& skeletons) {
    profile_ = &profile;
    skeletons_ = &skeletons;
    playerType_ = type;
    minAngle_ = 25;
    maxAngle_ = 85;
    initPlayerData();
    // The index must be set before the animation name, which is built from it: Role2 has index 4
    // and so gets "4_stand".
    armatureIndex_ = armatureIndexFor(type);
    standAniName_ = std::to_string(armatureIndex_) + "_stand";
    buildDisplays();
    return true;
}

int GameRole::armatureIndexFor(PlayerType type) {
    switch (type) {
        case Role0:
            return 1;
        case Role1:
            return 2;
        case Role2:
            return 4;
        case Role3:
            return 5;
        case Monster:
            return 0;
        case Role5:
            return 3;
        case Role6:
            return 6;
    }
    return 0;
}

void GameRole::initPlayerData() {
    auto* store = ax::UserDefault::getInstance();
    int n = static_cast<int>(playerType_);
    // Reads the store anew, so calling this again replaces levels set through the setters.
    qiangHuaBloodTimes_ = store->getIntegerForKey(bloodKey(n));
    qiangHuaDamageTimes_ = store->getIntegerForKey(damageKey(n));
    qiangHuaDefenseTimes_ = store->getIntegerForKey(defenseKey(n));
    qiangHuaAttackSpeedTimes_ = store->getIntegerForKey(speedKey(n));
    // Zeroed first, so a type outside the table gets zero attributes and price rather than
    // indexing past its four rows.
    BaseStats s{};
    if (n >= 0 && n < 4) {
        s = kBaseStats[n];
    }
    bloodNum_ = s.blood;
    baseDamage_ = s.damage;
    defense_ = s.defense;
    attackSpeed_ = s.speed;
    baoJi_ = s.baoJi;
    price_ = s.price;
}

int GameRole::levelCost(int level) {
    return QiangHuaTable::levelCost(level);
}

int GameRole::bloodBonus(int levels) {
    return QiangHuaTable::bloodBonus(levels);
}

int GameRole::damageBonus(int levels) {
    return QiangHuaTable::damageBonus(levels);
}

int GameRole::getTotalQiangHuaTimes() const {
    return clampToInt(int64_t(qiangHuaBloodTimes_) + qiangHuaDamageTimes_ + qiangHuaDefenseTimes_ +
                      qiangHuaAttackSpeedTimes_);
}

void GameRole::addQiangHuaBloodTimes(int count) {
    addLevels(qiangHuaBloodTimes_, count, bloodKey(playerType_));
}

void GameRole::addQiangHuaDamageTimes(int count) {
    addLevels(qiangHuaDamageTimes_, count, damageKey(playerType_));
}

void GameRole::addQiangHuaDefenseTimes(int count) {
    addLevels(qiangHuaDefenseTimes_, count, defenseKey(playerType_));
}

void GameRole::addQiangHuaAttackSpeedTimes(int count) {
    addLevels(qiangHuaAttackSpeedTimes_, count, speedKey(playerType_));
}

void GameRole::addLevels(int& field, int count, const std::string& key) {
    // Levels can only be added: a zero or negative count returns before anything is booked, stored
    // or announced.
    if (count <= 0) {
        return;
    }
    // One booking with its upload mark (it joins the shop's when it is part of a purchase).
    profile_->book([&] {
        // Widened before adding: a field at INT_MAX plus 1 stays at INT_MAX instead of wrapping to
        // a negative level.
        field = clampToInt(int64_t(field) + count);
        // Field and store are both updated before the event goes out, so a listener that reads
        // either one sees the new level. Listeners must use the event name exactly as spelled
        // here.
        ax::UserDefault::getInstance()->setIntegerForKey(key, field);
        ax::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
            "selectdRoleDataChanged");
        profile_->requestUpload();
    });
}

std::string GameRole::bloodKey(int type) {
    // Saved levels are found by these exact prefixes plus the type number, as in
    // "player_shengming_2". Changing a prefix or renumbering the types would detach players from
    // levels they already bought.
    return keyWith("player_shengming_", type);
}

std::string GameRole::damageKey(int type) {
    return keyWith("player_gongji_", type);
}

std::string GameRole::defenseKey(int type) {
    return keyWith("player_fangyu_", type);
}

std::string GameRole::speedKey(int type) {
    return keyWith("player_speed_", type);
}
