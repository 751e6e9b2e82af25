/*
 * Computes 1 - 2^(-10t), so 0.5 gives about 0.969; the end is pinned because the formula stops
 * near 0.999.
 */
#include "actions/EaseExponentialOut.h"

#include <cmath>

namespace ax {

float EaseExponentialOut::ease(float t) const {
    return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
}

}  // namespace ax
