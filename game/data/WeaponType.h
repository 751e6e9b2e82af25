#pragma once

#include <cstdint>

// Weapons a combatant can carry. The ordinary projectiles use the same numbers, and the values are
// stored in saves and level files, so they never change.
enum WeaponType : int32_t {
    TieLingDang = 0,
    YinLingDang = 1,
    CanHongJian = 2,
    ZheDieNu = 3,
    PoYueJian = 4,
    HanBingJian = 5,
    LuoXuanNu = 6,
    GongJian = 7,
    HeiXiaZi = 8,
    TieShanZi = 9,
    MonsterWeapon = 10,
};
