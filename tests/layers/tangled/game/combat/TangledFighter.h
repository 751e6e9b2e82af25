#pragma once

#include "game/battle/TangledArena.h"
