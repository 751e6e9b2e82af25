/*
 * Maps rectangles through 2D affine transforms, and composes and inverts those transforms.
 */
#include "base/AffineTransform.h"

#include <algorithm>

namespace ax {

Rect AffineTransform::apply(const Rect& r) const {
    // All four corners are needed because rotation can make any of them the extreme one. A quarter
    // turn (a=0, b=1, c=-1, d=0) takes a 2 by 1 rectangle at the origin to x from -1 to 0 and y
    // from 0 to 2.
    Vec2 p[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                 apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// Order matters: scaling by 2 and then moving by 3 takes x = 1 to 5, while the reverse takes it to
// 8.
AffineTransform AffineTransform::concat(const AffineTransform& t1, const AffineTransform& t2) {
    // second ∘ first
    return {t2.a * t1.a + t2.c * t1.b,           t2.b * t1.a + t2.d * t1.b,
            t2.a * t1.c + t2.c * t1.d,           t2.b * t1.c + t2.d * t1.d,
            t2.a * t1.tx + t2.c * t1.ty + t2.tx, t2.b * t1.tx + t2.d * t1.ty + t2.ty};
}

AffineTransform AffineTransform::inverted() const {
    float det = a * d - b * c;
    // A transform that flattens the plane has no inverse; the caller gets IDENTITY and no other
    // sign of it.
    if (det == 0) {
        return IDENTITY;
    }
    float inv = 1.0f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

}  // namespace ax
