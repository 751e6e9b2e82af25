#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>

// The shop's strengthening tables: what a level costs and what the bought levels add. Plain
// functions, so the role records and the level designer's model of a strengthening player read
// the same numbers.
namespace QiangHuaTable {

// Gold for level `level` (1-based) of any attribute.
constexpr int levelCost(int level) {
    return level <= 5 ? 50 : level <= 10 ? 100 : 150;
}

// Sum over levels 1..n of `low` (1..5), `mid` (6..10) and `high` (11..), in closed form, so a
// huge count from a server record costs nothing.
constexpr int tieredSum(int levels, int low, int mid, int high) {
    int64_t n = levels;
    int64_t sum = n <= 0    ? 0
                  : n <= 5  ? n * low
                  : n <= 10 ? 5 * low + (n - 5) * mid
                            : 5 * low + 5 * mid + (n - 10) * high;
    return static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
}

constexpr int bloodBonus(int levels) {
    return tieredSum(levels, 5, 8, 12);
}

constexpr int damageBonus(int levels) {
    return tieredSum(levels, 3, 5, 10);
}

}  // namespace QiangHuaTable
