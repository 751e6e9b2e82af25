/*
 * Draws integers and reals from one shared Mersenne Twister engine, created on first use.
 */
#include "base/Random.h"

#include <utility>

namespace ax {

std::mt19937& Random::engine() {
    static std::mt19937 e{std::random_device{}()};
    return e;
}

void Random::seed(uint32_t s) {
    engine().seed(s);
}

int Random::randomInt(int lo, int hi) {
    if (lo > hi) {
        // The standard distributions require ordered bounds.
        std::swap(lo, hi);
    }
    return std::uniform_int_distribution<int>(lo, hi)(engine());
}

double Random::randomReal(double lo, double hi) {
    if (lo > hi) {
        std::swap(lo, hi);
    }
    // Returns without drawing, so equal bounds do not advance the engine, which matters to the
    // sequence of later draws.
    if (lo == hi) {
        return lo;
    }
    double v = std::uniform_real_distribution<double>(lo, hi)(engine());
    return clampInto(v, lo, hi);
}

}  // namespace ax
