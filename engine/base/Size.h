/*
 * A width and height pair in floats, with componentwise arithmetic and exact comparison.
 */
#pragma once

#include "base/Vec2.h"

namespace ax {

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    // Explicit, although the conversion to Vec2 is implicit: a point becomes a size only where the
    // code says so.
    constexpr explicit Size(const Vec2& v) : width(v.x), height(v.y) {}

    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr Size operator+(const Size& o) const { return {width + o.width, height + o.height}; }
    constexpr Size operator-(const Size& o) const { return {width - o.width, height - o.height}; }
    constexpr bool operator==(const Size& o) const {
        return width == o.width && height == o.height;
    }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
    constexpr operator Vec2() const { return {width, height}; }

    static const Size ZERO;
};

// Defined outside the struct because Size is still incomplete inside its own body.
inline constexpr Size Size::ZERO{0, 0};

}  // namespace ax
