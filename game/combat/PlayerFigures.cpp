/*
 * Builds the bare attributes of a fighter from one of three sources, optionally raises or rescales
 * them, and then answers totals with a weapon added. The weapon is passed to each query and never
 * stored, so the same figures can be asked about different weapons. Without a role, the role-based
 * builders return all zeros, and a null weapon counts as zero.
 */
#include "game/combat/PlayerFigures.h"

#include <algorithm>
#include <cmath>

#include "base/Random.h"
#include "game/data/GameRole.h"
#include "game/data/GameWeapon.h"

PlayerFigures PlayerFigures::forHuman(const GameRole* role) {
    PlayerFigures f;
    if (role) {
        f.blood = role->getBloodNum() + role->getQiangHuaBlood();
        f.attack = role->getBaseDamage() + role->getQiangHuaDamage();
        f.defense = role->getDefense() + role->getQiangHuaDefense();
        f.speed = role->getAttackSpeed() + role->getQiangHuaAttackSpeed();
        f.baoJi = role->getBaoJi();
    }
    return f;
}

// Hit points and attack grow with the level number, faster on later levels.
PlayerFigures PlayerFigures::forStoryEnemy(int level) {
    PlayerFigures f;
    f.storyEnemy = true;
    // Each band has its own line, and the figures jump where bands meet: level 10 gives 84 blood
    // and 42 attack, level 11 gives 93 and 47, level 20 gives 129 and 83, level 21 gives 150 and
    // 99.
    if (level <= 10) {
        f.blood = 3 * level + 54;
        f.attack = 3 * level + 12;
    } else if (level <= 20) {
        f.blood = 4 * level + 49;
        f.attack = 4 * level + 3;
    } else {
        f.blood = 5 * level + 45;
        f.attack = 5 * level - 6;
    }
    f.speed = 5;
    return f;
}

PlayerFigures PlayerFigures::forRival(const GameRole* role) {
    PlayerFigures f;
    if (role) {
        // Each draw is its own statement, which fixes the order. Swapping lines would give a
        // seeded sequence different fighters. Bought strengthening is not counted here, unlike for
        // the human.
        f.blood = role->getBloodNum() + ax::Random::randomInt(-20, 40);
        f.attack = role->getBaseDamage() + ax::Random::randomInt(0, 5);
        f.defense = role->getDefense() + ax::Random::randomInt(1, 10);
        f.speed = role->getAttackSpeed() + ax::Random::randomInt(-10, 10);
        f.baoJi = role->getBaoJi();
    }
    return f;
}

void PlayerFigures::strengthen(int count) {
    for (int i = 0; i < count; ++i) {
        switch (ax::Random::randomInt(0, 3)) {
            case 0:
                blood += 8;
                break;
            case 1:
                attack += 4;
                break;
            case 2:
                defense += 1;
                break;
            default:
                speed += 1;
                break;
        }
    }
}

void PlayerFigures::scaleWith(const GameWeapon* weapon, int bloodPercent, int attackPercent) {
    const int weaponBlood = weapon ? weapon->getBlood() : 0;
    const int weaponDamage = weapon ? weapon->getDamage() : 0;
    auto scaled = [](int total, int percent) {
        return std::max(1, static_cast<int>(std::lround(total * (percent / 100.0))));
    };
    // With 100 base blood, a weapon worth 20 and 50 percent, the total 120 becomes 60 and the base
    // 40. The base may go negative: 10 with a weapon worth 50 becomes 30 - 50 = -20, yet still
    // totals 30 with that same weapon.
    blood = scaled(blood + weaponBlood, bloodPercent) - weaponBlood;
    attack = scaled(attack + weaponDamage, attackPercent) - weaponDamage;
}

int PlayerFigures::bloodWith(const GameWeapon* weapon) const {
    return blood + (weapon ? weapon->getBlood() : 0);
}

int PlayerFigures::totalDamage(const GameWeapon* weapon, bool bigMove) const {
    int weaponDamage = (weapon && !storyEnemy) ? weapon->getDamage() : 0;
    // The big move doubles the weapon's share too: 40 attack and 10 weapon damage make 100.
    float total = static_cast<float>(attack + weaponDamage) * (bigMove ? 2.0f : 1.0f);
    return static_cast<int>(total);
}

int PlayerFigures::totalDefense(const GameWeapon* weapon) const {
    return defense + ((weapon && !storyEnemy) ? weapon->getDefense() : 0);
}

int PlayerFigures::totalSpeed(const GameWeapon* weapon) const {
    return speed + ((weapon && !storyEnemy) ? weapon->getAttackSpeed() : 0);
}

int PlayerFigures::totalBaoJi(const GameWeapon* weapon) const {
    return baoJi + (weapon ? weapon->getBaoJi() : 0);
}
