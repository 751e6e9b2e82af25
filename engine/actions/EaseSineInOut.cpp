/*
 * Maps linear progress onto half a cosine wave, so 0.25 becomes about 0.146.
 */
#include "actions/EaseSineInOut.h"

#include <cmath>

namespace ax {

float EaseSineInOut::ease(float t) const {
    return -0.5f * (std::cos(3.14159265358979f * t) - 1);
}

}  // namespace ax
