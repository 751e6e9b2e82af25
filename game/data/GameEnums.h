#pragma once

// Map art family of a battle: 0 the default, 1 and 2 the two special maps.
enum MapType : int {
    MapDefault = 0,
    MapSpecial1 = 1,
    MapSpecial2 = 2,
};

enum GameMode : int {
    guanKa = 0,   // story level
    luanDou = 1,  // free-for-all
};

// The four attributes of a role the player can strengthen.
enum QiangHuaAttribute : int {
    QiangHuaBlood = 0,
    QiangHuaDamage = 1,
    QiangHuaDefense = 2,
    QiangHuaAttackSpeed = 3,
};
