#include "scene/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "renderer/Renderer.h"
#include "scene/Sprite.h"

namespace ax {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    return createAutoreleased<ProgressTimer>(sprite);
}

ProgressTimer::~ProgressTimer() {
    if (sprite_) {
        sprite_->release();
    }
}

bool ProgressTimer::init(Sprite* sprite) {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (sprite) {
        sprite->retain();
    }
    if (sprite_) {
        sprite_->release();
    }
    sprite_ = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percentage) {
    percentage_ = std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::setMidpoint(const Vec2& m) {
    midpoint_ = Vec2(std::clamp(m.x, 0.0f, 1.0f), std::clamp(m.y, 0.0f, 1.0f));
}

void ProgressTimer::setBarChangeRate(const Vec2& r) {
    barChangeRate_ = Vec2(std::clamp(r.x, 0.0f, 1.0f), std::clamp(r.y, 0.0f, 1.0f));
}

Vertex ProgressTimer::vertexAt(const std::array<Vertex, 4>& q, float s, float t) const {
    // The quad is a parallelogram (bl, br, tl, tr): bilinear interpolation is exact and carries
    // rotated sheet frames along.
    auto mix = [&](float Vertex::*field) {
        float bottom = q[0].*field + (q[1].*field - q[0].*field) * s;
        float top = q[2].*field + (q[3].*field - q[2].*field) * s;
        return bottom + (top - bottom) * t;
    };
    Vertex v;
    v.x = mix(&Vertex::x);
    v.y = mix(&Vertex::y);
    v.u = mix(&Vertex::u);
    v.v = mix(&Vertex::v);
    v.color = q[0].color;
    return v;
}

std::vector<Vertex> ProgressTimer::barTriangles(const std::array<Vertex, 4>& q) const {
    float alpha = percentage_ / 100;
    // Along an axis that changes, the shown span has length alpha and keeps the midpoint's
    // relative place: midpoint 0 grows from the start, 1 from the end.
    auto span = [&](float mid, float rate, float& lo, float& hi) {
        float len = rate * alpha + (1 - rate);
        lo = mid * (1 - len);
        hi = lo + len;
    };
    float s0, s1, t0, t1;
    span(midpoint_.x, barChangeRate_.x, s0, s1);
    span(midpoint_.y, barChangeRate_.y, t0, t1);
    if (s1 <= s0 || t1 <= t0) {
        return {};
    }
    Vertex bl = vertexAt(q, s0, t0), br = vertexAt(q, s1, t0);
    Vertex tl = vertexAt(q, s0, t1), tr = vertexAt(q, s1, t1);
    return {bl, br, tl, tl, br, tr};
}

std::vector<Vertex> ProgressTimer::radialTriangles(const std::array<Vertex, 4>& q) const {
    float alpha = percentage_ / 100;
    if (alpha <= 0) {
        return {};
    }
    Vec2 c = midpoint_;
    // Walk the boundary of the unit square from twelve o'clock, clockwise (or not), collecting
    // the points where the sweep meets the edges plus every corner it passes.
    auto boundary = [&](float angle) {  // angle clockwise from +y, radians
        Vec2 d(std::sin(angle), std::cos(angle));
        float best = 1e9f;
        auto tryEdge = [&](float num, float den) {
            if (std::abs(den) > 1e-7f) {
                float k = num / den;
                if (k >= 0 && k < best) {
                    best = k;
                }
            }
        };
        tryEdge(1 - c.x, d.x);
        tryEdge(0 - c.x, d.x);
        tryEdge(1 - c.y, d.y);
        tryEdge(0 - c.y, d.y);
        return Vec2(std::clamp(c.x + d.x * best, 0.0f, 1.0f),
                    std::clamp(c.y + d.y * best, 0.0f, 1.0f));
    };
    float sign = reverse_ ? -1.0f : 1.0f;
    float sweep = alpha * 2 * std::numbers::pi_v<float>;
    std::vector<std::pair<float, Vec2>> points;
    const Vec2 corners[4] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
    for (const Vec2& k : corners) {
        // Clockwise angle of the corner from +y around the midpoint, in [0, 2 pi).
        float a = std::atan2(k.x - c.x, k.y - c.y) * sign;
        if (a < 0) {
            a += 2 * std::numbers::pi_v<float>;
        }
        if (a < sweep) {
            points.emplace_back(a, k);
        }
    }
    points.emplace_back(0.0f, boundary(0));
    points.emplace_back(sweep, boundary(sweep * sign));
    std::sort(points.begin(), points.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Vertex> out;
    Vertex centre = vertexAt(q, c.x, c.y);
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        out.push_back(centre);
        out.push_back(vertexAt(q, points[i].second.x, points[i].second.y));
        out.push_back(vertexAt(q, points[i + 1].second.x, points[i + 1].second.y));
    }
    return out;
}

std::vector<Vertex> ProgressTimer::computeTriangles() const {
    if (!sprite_) {
        return {};
    }
    // The sprite's own corners, in this node's space (its content box matches the sprite's).
    std::array<Vertex, 4> q = sprite_->computeQuad(AffineTransform::IDENTITY);
    Color4B color(getDisplayedColor(), getDisplayedOpacity());
    for (Vertex& v : q) {
        v.color = color;
    }
    return type_ == Type::BAR ? barTriangles(q) : radialTriangles(q);
}

void ProgressTimer::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    std::vector<Vertex> tris = computeTriangles();
    if (tris.empty()) {
        return;
    }
    std::vector<uint16_t> indices(tris.size());
    for (size_t i = 0; i < tris.size(); ++i) {
        Vec2 p = transform.apply(Vec2(tris[i].x, tris[i].y));
        tris[i].x = p.x;
        tris[i].y = p.y;
        indices[i] = uint16_t(i);
    }
    DrawState state;
    state.texture = sprite_->getTexture();
    state.blend = sprite_->getBlendFunc();
    state.shader = sprite_->getShader();
    renderer->drawTriangles(state, tris.data(), tris.size(), indices.data(), indices.size());
}

}  // namespace ax
