#pragma once

#include <concepts>
#include <cstdint>
#include <random>

namespace ax {

// The one random engine the whole game draws from. Seeding it (the host's --seed, tests) makes
// a battle replay exactly, so every draw that influences play must come from here, on the main
// thread; worker threads that need randomness keep their own engine.
class Random {
public:
    // Until seed() is called the engine starts from a nondeterministic seed.
    static std::mt19937& engine();
    static void seed(uint32_t s);

    // Uniform integer in [lo, hi], both ends included; the bounds may come in either order.
    static int randomInt(int lo, int hi);

    // Uniform real in [lo, hi]; the bounds may come in either order. The result never leaves
    // the range, even where rounding of the distribution would reach past hi.
    static double randomReal(double lo, double hi);
    template <std::floating_point T>
    static T randomReal(T lo, T hi) {
        return clampInto(static_cast<T>(randomReal(double(lo), double(hi))), lo, hi);
    }

private:
    template <typename T>
    static T clampInto(T v, T a, T b) {
        T lo = a < b ? a : b;
        T hi = a < b ? b : a;
        return v < lo ? lo : (v > hi ? hi : v);
    }
};

}  // namespace ax
