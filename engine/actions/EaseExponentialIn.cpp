/*
 * Computes 2^(10(t - 1)), so 0.5 gives about 0.031; 0 is pinned because the formula would give
 * about 0.001.
 */
#include "actions/EaseExponentialIn.h"

#include <cmath>

namespace ax {

float EaseExponentialIn::ease(float t) const {
    return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
}

}  // namespace ax
