/*
 * Joins two half-size exponential curves at t = 0.5, where both give 0.5; the ends are pinned to
 * exactly 0 and 1.
 */
#include "actions/EaseExponentialInOut.h"

#include <cmath>

namespace ax {

float EaseExponentialInOut::ease(float t) const {
    if (t <= 0 || t >= 1) {
        return t <= 0 ? 0 : 1;
    }
    float u = 2 * t - 1;
    return t < 0.5f ? 0.5f * std::pow(2.0f, 10 * u) : 0.5f * (2 - std::pow(2.0f, -10 * u));
}

}  // namespace ax
