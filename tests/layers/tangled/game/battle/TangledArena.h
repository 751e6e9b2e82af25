#pragma once

// A battle header that talks to the window library itself and includes the combat layer, which
// includes it back.
#include <SDL2/SDL.h>

#include "game/combat/TangledFighter.h"
