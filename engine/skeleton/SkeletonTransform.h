#pragma once

#include "base/AffineTransform.h"
#include "base/Angles.h"

namespace ax {

// A bone or display pose in armature space (pixels, y down, radians, clockwise on screen).
// The skew is the extra turn of the y axis: the x axis points along `rotation`, the y axis
// along `rotation + skew` (plus a quarter turn).
struct SkeletonTransform {
    float x = 0, y = 0;
    float rotation = 0, skew = 0;
    float scaleX = 1, scaleY = 1;

    // From the file's fields: rotation = skY, skew = skX - skY, both normalised.
    static SkeletonTransform fromFile(float x, float y, float skXDegrees, float skYDegrees,
                                      float scX, float scY);

    // Scale first, then skew/rotation, then translation.
    AffineTransform toMatrix() const;

    // Angles of the matrix's x and y axes (skY, skX) and the lengths of its columns.
    static SkeletonTransform fromMatrix(const AffineTransform& m);
};

// Wraps an angle into [-pi, pi).
float normalizeRadians(float radians);

constexpr float kSkeletonPi = 3.14159265358979323846f;

}  // namespace ax
