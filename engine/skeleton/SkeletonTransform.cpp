/*
 * Converts poses between the file's degrees, wrapped radians and a matrix. toMatrix builds one
 * column per axis, and fromMatrix reads them back as lengths and angles. Lengths are never
 * negative, so a mirrored pose returns with positive scales and different angles.
 */
#include "skeleton/SkeletonTransform.h"

#include <cmath>

namespace ax {

float normalizeRadians(float radians) {
    if (!std::isfinite(radians)) {
        return 0;
    }
    constexpr float kTwoPi = 2 * kSkeletonPi;
    float r = std::fmod(radians + kSkeletonPi, kTwoPi);
    // fmod keeps the sign of its input: -3pi/2 leaves -pi/2 here, becomes 3pi/2 and returns pi/2.
    if (r < 0) {
        r += kTwoPi;
    }
    return r - kSkeletonPi;
}

SkeletonTransform SkeletonTransform::fromFile(float x, float y, float skXDegrees, float skYDegrees,
                                              float scX, float scY) {
    SkeletonTransform t;
    t.x = x;
    t.y = y;
    t.rotation = normalizeRadians(skYDegrees * kDegToRad);
    // The difference can leave the range: skX 170 and skY -170 give 340 degrees, stored as -20.
    t.skew = normalizeRadians((skXDegrees - skYDegrees) * kDegToRad);
    t.scaleX = scX;
    t.scaleY = scY;
    return t;
}

AffineTransform SkeletonTransform::toMatrix() const {
    float skY = rotation;
    float skX = rotation + skew;
    AffineTransform m;
    m.a = std::cos(skY) * scaleX;
    m.b = std::sin(skY) * scaleX;
    m.c = -std::sin(skX) * scaleY;
    m.d = std::cos(skX) * scaleY;
    m.tx = x;
    m.ty = y;
    return m;
}

SkeletonTransform SkeletonTransform::fromMatrix(const AffineTransform& m) {
    SkeletonTransform t;
    t.x = m.tx;
    t.y = m.ty;
    t.scaleX = std::sqrt(m.a * m.a + m.b * m.b);
    t.scaleY = std::sqrt(m.c * m.c + m.d * m.d);
    float skY = std::atan2(m.b, m.a);
    float skX = std::atan2(-m.c, m.d);
    t.rotation = skY;
    t.skew = normalizeRadians(skX - skY);
    return t;
}

}  // namespace ax
