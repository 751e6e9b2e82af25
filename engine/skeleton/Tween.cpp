/*
 * Builds easings from keyframe data and evaluates them. The factories choose a kind and, for
 * curves, store the full control polygon; ease clamps the progress and dispatches on the kind. A
 * Bezier gives x and y in terms of a parameter, so curveAt first searches for the parameter where
 * x equals t, then returns y there.
 */
#include "skeleton/Tween.h"

#include <algorithm>
#include <cmath>

namespace ax {

Tween Tween::fromEasing(float easing) {
    Tween t;
    // Only the sign and range matter, not the strength: 0.3 and 1 both give QuadOut, and 2 gives
    // QuadInOut.
    if (!std::isfinite(easing) || easing == 0) {
        t.kind_ = Kind::Linear;
    } else if (easing < 0) {
        t.kind_ = Kind::QuadIn;
    } else if (easing <= 1) {
        t.kind_ = Kind::QuadOut;
    } else {
        t.kind_ = Kind::QuadInOut;
    }
    return t;
}

Tween Tween::fromCurve(const std::vector<float>& points) {
    // Twelve floats are 6 pairs, giving (6 - 2) / 3 + 1 = 2 segments. Those use 2 * 3 - 1 = 5
    // inner pairs, so the sixth is dropped. Fewer than two pairs become linear.
    size_t pairs = points.size() / 2;
    // Inner points come as 2 + 3k; drop a dangling tail rather than guess.
    size_t segments = pairs >= 2 ? (pairs - 2) / 3 + 1 : 0;
    if (segments == 0) {
        return fromEasing(0);
    }
    Tween t;
    t.kind_ = Kind::Curve;
    t.curve_.reserve((segments * 3 + 1) * 2);
    t.curve_.push_back(0);
    t.curve_.push_back(0);
    size_t inner = segments * 3 - 1;
    for (size_t i = 0; i < inner * 2; ++i) {
        float v = points[i];
        t.curve_.push_back(std::isfinite(v) ? v : 0.0f);
    }
    t.curve_.push_back(1);
    t.curve_.push_back(1);
    return t;
}

float Tween::ease(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (kind_) {
        case Kind::None:
            return 0;
        case Kind::Linear:
            return t;
        case Kind::QuadIn:
            return t * t;
        case Kind::QuadOut:
            return 1 - (1 - t) * (1 - t);
        case Kind::QuadInOut:
            // The two halves meet at 0.5.
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Kind::Curve:
            return curveAt(t);
    }
    return t;
}

float Tween::curveAt(float t) const {
    // Undoes the 3n + 1 layout: 7 points give 2 segments.
    size_t segments = (curve_.size() / 2 - 1) / 3;
    auto px = [this](size_t p) { return curve_[p * 2]; };
    auto py = [this](size_t p) { return curve_[p * 2 + 1]; };
    // The segment whose end point lies at or beyond t (joining points are ordered by x).
    size_t s = 0;
    while (s + 1 < segments && px((s + 1) * 3) < t) {
        ++s;
    }
    size_t p0 = s * 3;
    auto bez = [](float a, float b, float c, float d, float u) {
        float v = 1 - u;
        return v * v * v * a + 3 * v * v * u * b + 3 * v * u * u * c + u * u * u * d;
    };
    // Bisection relies on x rising with u inside the segment. 24 halvings narrow u to about 6e-8,
    // close to float precision.
    float lo = 0, hi = 1, u = 0.5f;
    for (int i = 0; i < 24; ++i) {
        u = (lo + hi) * 0.5f;
        float x = bez(px(p0), px(p0 + 1), px(p0 + 2), px(p0 + 3), u);
        if (x < t) {
            lo = u;
        } else {
            hi = u;
        }
    }
    return bez(py(p0), py(p0 + 1), py(p0 + 2), py(p0 + 3), u);
}

}  // namespace ax
