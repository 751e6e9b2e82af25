#pragma once

#include <cstdint>

// Which way a combatant faces. The two move buttons carry these values as their tags.
enum class GameDirection : int32_t {
    None = 0,
    Left = 1,
    Right = 2,
};
