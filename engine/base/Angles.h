#pragma once

#include <numbers>

namespace ax {

// Degree/radian factors, written once so every conversion rounds the same way. The float forms
// are the double values rounded once to float: replays and saved battles depend on these exact
// bits, so they must not be recomputed in float (180 / pi_v<float> rounds differently).
inline constexpr double kDegToRadDouble = std::numbers::pi / 180;
inline constexpr double kRadToDegDouble = 180 / std::numbers::pi;
inline constexpr float kDegToRad = static_cast<float>(kDegToRadDouble);
inline constexpr float kRadToDeg = static_cast<float>(kRadToDegDouble);

}  // namespace ax
