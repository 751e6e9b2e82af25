// Compile-time checks: battles replay from recorded inputs, so the shared factors must keep the
// exact bits of the literals the game was written with; a "more precise" rewrite would move every
// shot by a rounding step.
#include "base/Angles.h"

static_assert(ax::kDegToRad == 0.017453292f);
static_assert(ax::kDegToRad == 0.017453292519943295f);
static_assert(ax::kRadToDeg == 57.29578f);
static_assert(ax::kDegToRadDouble == 0.017453292519943295);
static_assert(ax::kRadToDegDouble == 57.29577951308232);
