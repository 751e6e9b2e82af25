#pragma once

#include <cstdint>

// Projectile kinds. 0..9 share the weapon numbers (each weapon fires its own kind), 10 is the
// bamboo-copter of the flight skill and 11 the monster's projectile. Scoped because the names
// repeat the weapon enumerators.
enum class BulletType : int32_t {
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
    ZhuQingTing = 10,
    Lang = 11,
};
