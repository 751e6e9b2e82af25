#pragma once

#include <cstdint>

// Roles a combatant can be. 0..3 can be bought by the player; Monster, Role5 and Role6 appear only
// as enemies. The numbers are stored in saves and level files, so they never change.
enum PlayerType : int32_t {
    Role0 = 0,
    Role1 = 1,
    Role2 = 2,
    Role3 = 3,
    Monster = 4,
    Role5 = 5,
    Role6 = 6,
};
