#pragma once

#include <vector>

#include "base/Color.h"
#include "renderer/RenderTypes.h"
#include "scene/Node.h"

namespace ax {

// Immediate shapes kept until clear(): dots, lines, rectangles, polygons and circles, in node
// space. Lines are drawn as thin quads, so they batch with everything else that is untextured.
// Filled polygons are fanned from their first vertex: give convex outlines.
class DrawNode : public Node {
public:
    static DrawNode* create(float defaultLineWidth = 2);
    bool init(float defaultLineWidth);
    bool init() override { return init(2); }

    void drawDot(const Vec2& pos, float radius, const Color4F& color);
    void drawPoint(const Vec2& pos, float size, const Color4F& color);
    // A line `width` points wide (the default line width when width <= 0).
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color, float width = 0);
    // A line with round ends of the given radius.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawPoly(const Vec2* points, size_t count, bool closed, const Color4F& color);
    void drawPolygon(const Vec2* points, size_t count, const Color4F& fill, float borderWidth,
                     const Color4F& border);
    void drawSolidPoly(const Vec2* points, size_t count, const Color4F& color);
    void drawTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color);
    // `angle` turns the first segment (radians); segments >= 3.
    void drawCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                    bool drawLineToCenter, const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                         const Color4F& color);
    void clear();

    void setLineWidth(float width) { lineWidth_ = width; }
    float getLineWidth() const { return lineWidth_; }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    size_t getVertexCount() const { return vertices_.size(); }

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

private:
    void addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& color);
    std::vector<Vec2> circlePoints(const Vec2& center, float radius, float angle,
                                   unsigned int segments) const;

    std::vector<Vertex> vertices_;  // node space, three per triangle
    float lineWidth_ = 2;
    BlendFunc blend_;
};

}  // namespace ax
