/*
 * Turns shapes into coloured triangles when they are requested and replays them on every draw.
 * Outlines are built from drawLine and filled shapes from drawSolidPoly; both append through
 * addTriangle to vertices_, in node space. draw only reads that list, so a shape is added once and
 * follows later changes of the node's transform, colour and opacity until clear.
 */
#include "scene/DrawNode.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "renderer/Renderer.h"

namespace ax {

namespace {

// Clamped first, because a value outside 0 to 1 would not fit the byte, then rounded: 0.5 becomes
// 127.5 and ends as 128.
Color4B toBytes(const Color4F& c) {
    auto b = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Batches hold at most 65536 vertices; keep each draw well inside that.
constexpr size_t CHUNK_TRIANGLES = 20000;

}  // namespace

DrawNode* DrawNode::create(float defaultLineWidth) {
    return createAutoreleased<DrawNode>(defaultLineWidth);
}

bool DrawNode::init(float defaultLineWidth) {
    lineWidth_ = defaultLineWidth;
    return Node::init();
}

// All corners share one texture coordinate, the middle of the white texture that draw binds, so
// only the vertex colour shows.
void DrawNode::addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& color) {
    vertices_.push_back({a.x, a.y, color, 0.5f, 0.5f});
    vertices_.push_back({b.x, b.y, color, 0.5f, 0.5f});
    vertices_.push_back({c.x, c.y, color, 0.5f, 0.5f});
}

std::vector<Vec2> DrawNode::circlePoints(const Vec2& center, float radius, float angle,
                                         unsigned int segments) const {
    // Fewer than three points enclose no area. The minimum also lets drawCircle read the first
    // point unchecked.
    segments = std::max(3u, segments);
    std::vector<Vec2> pts;
    pts.reserve(segments);
    for (unsigned int i = 0; i < segments; ++i) {
        float a = angle + 2 * std::numbers::pi_v<float> * float(i) / float(segments);
        pts.emplace_back(center.x + radius * std::cos(a), center.y + radius * std::sin(a));
    }
    return pts;
}

void DrawNode::drawDot(const Vec2& pos, float radius, const Color4F& color) {
    // One segment per unit of radius, but at least 12: radius 5 gets 12, radius 40 gets 40.
    drawSolidCircle(pos, radius, 0, std::max(12u, unsigned(radius)), color);
}

void DrawNode::drawPoint(const Vec2& pos, float size, const Color4F& color) {
    float h = size / 2;
    drawSolidRect(Vec2(pos.x - h, pos.y - h), Vec2(pos.x + h, pos.y + h), color);
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color, float width) {
    float w = (width > 0 ? width : lineWidth_) / 2;
    Vec2 d = to - from;
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    // Without a length there is no direction, and the division below would give NaN. A drawSegment
    // of no length still shows its dots.
    if (len <= 0) {
        return;
    }
    // n is perpendicular to the line and half its width long. From (0,0) to (10,0) at width 2 it
    // is (0,1), so the quad's corners are (0,1), (0,-1), (10,1) and (10,-1).
    Vec2 n(-d.y / len * w, d.x / len * w);
    Color4B c = toBytes(color);
    addTriangle(from + n, from - n, to + n, c);
    addTriangle(to + n, from - n, to - n, c);
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    drawLine(from, to, color, radius * 2);
    drawDot(from, radius, color);
    drawDot(to, radius, color);
}

void DrawNode::drawRect(const Vec2& o, const Vec2& d, const Color4F& color) {
    // o and d are opposite corners, not an origin and a size.
    Vec2 pts[4] = {o, Vec2(d.x, o.y), d, Vec2(o.x, d.y)};
    drawPoly(pts, 4, true, color);
}

void DrawNode::drawSolidRect(const Vec2& o, const Vec2& d, const Color4F& color) {
    Vec2 pts[4] = {o, Vec2(d.x, o.y), d, Vec2(o.x, d.y)};
    drawSolidPoly(pts, 4, color);
}

void DrawNode::drawPoly(const Vec2* points, size_t count, bool closed, const Color4F& color) {
    if (!points || count < 2) {
        return;
    }
    for (size_t i = 0; i + 1 < count; ++i) {
        drawLine(points[i], points[i + 1], color);
    }
    // With two points the closing edge would retrace the line already drawn.
    if (closed && count > 2) {
        drawLine(points[count - 1], points[0], color);
    }
}

void DrawNode::drawPolygon(const Vec2* points, size_t count, const Color4F& fill, float borderWidth,
                           const Color4F& border) {
    // Filled first so that the border lies on top. The border is centred on the edges, so half its
    // width reaches outside the outline.
    drawSolidPoly(points, count, fill);
    if (borderWidth > 0 && points && count >= 2) {
        for (size_t i = 0; i < count; ++i) {
            drawLine(points[i], points[(i + 1) % count], border, borderWidth);
        }
    }
}

void DrawNode::drawSolidPoly(const Vec2* points, size_t count, const Color4F& color) {
    if (!points || count < 3) {
        return;
    }
    Color4B c = toBytes(color);
    // Five points give the triangles 0-1-2, 0-2-3 and 0-3-4.
    for (size_t i = 1; i + 1 < count; ++i) {
        addTriangle(points[0], points[i], points[i + 1], c);
    }
}

void DrawNode::drawTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color) {
    addTriangle(a, b, c, toBytes(color));
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                          bool drawLineToCenter, const Color4F& color) {
    std::vector<Vec2> pts = circlePoints(center, radius, angle, segments);
    drawPoly(pts.data(), pts.size(), true, color);
    if (drawLineToCenter) {
        drawLine(center, pts[0], color);
    }
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                               const Color4F& color) {
    std::vector<Vec2> pts = circlePoints(center, radius, angle, segments);
    drawSolidPoly(pts.data(), pts.size(), color);
}

void DrawNode::clear() {
    vertices_.clear();
}

void DrawNode::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    if (vertices_.empty()) {
        return;
    }
    DrawState state;
    state.blend = blend_;
    state.texture = renderer->getWhiteTexture();
    // Node opacity and colour tint every shape.
    Color3B tint = getDisplayedColor();
    uint8_t opacity = getDisplayedOpacity();
    std::vector<Vertex> world;
    std::vector<uint16_t> indices;
    // Each step is 60000 vertices, a multiple of three, so no triangle is split. Indices restart
    // at 0 in each chunk and so fit 16 bits: 25000 triangles go out as 60000 and then 15000
    // vertices.
    for (size_t start = 0; start < vertices_.size(); start += CHUNK_TRIANGLES * 3) {
        size_t end = std::min(vertices_.size(), start + CHUNK_TRIANGLES * 3);
        // Works on a copy, since transforming or tinting vertices_ in place would add up from
        // frame to frame.
        world.assign(vertices_.begin() + long(start), vertices_.begin() + long(end));
        indices.resize(world.size());
        for (size_t i = 0; i < world.size(); ++i) {
            Vertex& v = world[i];
            Vec2 p = transform.apply(Vec2(v.x, v.y));
            v.x = p.x;
            v.y = p.y;
            // A tint of 255 changes nothing, while 200 tinted by 128 gives 100, rounded down.
            v.color.r = uint8_t(v.color.r * tint.r / 255);
            v.color.g = uint8_t(v.color.g * tint.g / 255);
            v.color.b = uint8_t(v.color.b * tint.b / 255);
            v.color.a = uint8_t(v.color.a * opacity / 255);
            indices[i] = uint16_t(i);
        }
        renderer->drawTriangles(state, world.data(), world.size(), indices.data(), indices.size());
    }
}

}  // namespace ax
