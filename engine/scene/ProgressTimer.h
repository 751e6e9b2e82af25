#pragma once

#include <vector>

#include "renderer/RenderTypes.h"
#include "scene/Node.h"

namespace ax {

class Sprite;

// Shows part of a sprite by percentage: a bar that grows from the midpoint along the axes set in
// the bar change rate ((1,0) horizontal, (0,1) vertical; midpoint (0,y) grows from the left,
// (1,y) from the right), or a radial wedge swept clockwise from twelve o'clock around the
// midpoint (counter-clockwise when reversed).
class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };

    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;
    using Node::init;
    bool init(Sprite* sprite);

    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    // Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return barChangeRate_; }
    void setReverseDirection(bool reverse) { reverse_ = reverse; }
    bool isReverseDirection() const { return reverse_; }
    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_; }

    // The shown part as triangles in node space (three vertices each), as draw uses it.
    std::vector<Vertex> computeTriangles() const;

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

private:
    // Position and texture coordinates at a point of the sprite in unit coordinates (0..1, y up).
    Vertex vertexAt(const std::array<Vertex, 4>& quad, float s, float t) const;
    std::vector<Vertex> barTriangles(const std::array<Vertex, 4>& quad) const;
    std::vector<Vertex> radialTriangles(const std::array<Vertex, 4>& quad) const;

    Sprite* sprite_ = nullptr;
    Type type_ = Type::RADIAL;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
    bool reverse_ = false;
};

}  // namespace ax
