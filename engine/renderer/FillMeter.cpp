/*
 * Adds up the pixel area of triangles and rectangles inside a clip rectangle. Triangle corners are
 * mapped to pixels, cut by one clip edge after another, and the area of what remains goes into a
 * running total. Rectangles are already in pixels and skip the mapping. Mapping and clip are read
 * at each add, so they must be set before it; changing them later leaves earlier sums as they
 * were.
 */
#include "renderer/FillMeter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ax {

namespace {

// A triangle clipped by four half-planes has at most seven corners.
struct Polygon {
    std::array<Vec2, 8> points;
    size_t count = 0;
};

// Keeps the part of `in` where `inside` holds; `cut` gives the crossing of an edge.
template <typename Inside, typename Cut>
Polygon clipAgainst(const Polygon& in, Inside inside, Cut cut) {
    // Walks the edges p to q, the last one leading back to the first corner. A kept p is written
    // before the crossing on its edge, so the corners stay in order around the outline, which the
    // area sum relies on.
    Polygon out;
    for (size_t i = 0; i < in.count; ++i) {
        const Vec2& p = in.points[i];
        const Vec2& q = in.points[(i + 1) % in.count];
        bool pIn = inside(p), qIn = inside(q);
        if (pIn) {
            out.points[out.count++] = p;
        }
        if (pIn != qIn) {
            out.points[out.count++] = cut(p, q);
        }
    }
    return out;
}

Vec2 atX(const Vec2& p, const Vec2& q, float x) {
    // The two ends lie on different sides of x, so their x values differ and the divisor is not
    // zero.
    float t = (x - p.x) / (q.x - p.x);
    return {x, p.y + (q.y - p.y) * t};
}

Vec2 atY(const Vec2& p, const Vec2& q, float y) {
    float t = (y - p.y) / (q.y - p.y);
    return {p.x + (q.x - p.x) * t, y};
}

}  // namespace

void FillMeter::setMapping(const Vec2& scale, const Vec2& offset) {
    scale_ = scale;
    offset_ = offset;
}

double FillMeter::clippedTriangleArea(const Vec2& a, const Vec2& b, const Vec2& c,
                                      const Rect& clip) {
    Polygon poly;
    poly.points[0] = a;
    poly.points[1] = b;
    poly.points[2] = c;
    poly.count = 3;
    float x0 = clip.getMinX(), x1 = clip.getMaxX(), y0 = clip.getMinY(), y1 = clip.getMaxY();
    poly = clipAgainst(
        poly, [x0](const Vec2& p) { return p.x >= x0; },
        [x0](const Vec2& p, const Vec2& q) { return atX(p, q, x0); });
    poly = clipAgainst(
        poly, [x1](const Vec2& p) { return p.x <= x1; },
        [x1](const Vec2& p, const Vec2& q) { return atX(p, q, x1); });
    poly = clipAgainst(
        poly, [y0](const Vec2& p) { return p.y >= y0; },
        [y0](const Vec2& p, const Vec2& q) { return atY(p, q, y0); });
    poly = clipAgainst(
        poly, [y1](const Vec2& p) { return p.y <= y1; },
        [y1](const Vec2& p, const Vec2& q) { return atY(p, q, y1); });
    // Shoelace sum, twice the signed area; the sign follows the winding, so fabs makes both
    // windings count. The triangle (0,0), (4,0), (0,4) cut at x <= 2 leaves (0,0), (2,0), (2,2),
    // (0,4): 0 + 4 + 8 + 0 = 12, area 6. A triangle wholly outside leaves no corners and gives 0.
    double twice = 0;
    for (size_t i = 0; i < poly.count; ++i) {
        const Vec2& p = poly.points[i];
        const Vec2& q = poly.points[(i + 1) % poly.count];
        twice += double(p.x) * q.y - double(q.x) * p.y;
    }
    return std::fabs(twice) / 2;
}

void FillMeter::addTriangles(const Vertex* vertices, const uint16_t* indices, size_t indexCount) {
    auto pixel = [&](uint16_t i) {
        return Vec2(vertices[i].x * scale_.x + offset_.x, vertices[i].y * scale_.y + offset_.y);
    };
    for (size_t i = 0; i + 2 < indexCount; i += 3) {
        pixels_ += clippedTriangleArea(pixel(indices[i]), pixel(indices[i + 1]),
                                       pixel(indices[i + 2]), clip_);
    }
}

void FillMeter::addRect(const Rect& pixels) {
    float w =
        std::min(pixels.getMaxX(), clip_.getMaxX()) - std::max(pixels.getMinX(), clip_.getMinX());
    float h =
        std::min(pixels.getMaxY(), clip_.getMaxY()) - std::max(pixels.getMinY(), clip_.getMinY());
    // Both sides are tested because two negative ones, as for a rectangle diagonally off the clip,
    // would multiply to a positive area.
    if (w > 0 && h > 0) {
        pixels_ += double(w) * h;
    }
}

}  // namespace ax
