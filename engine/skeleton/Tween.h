#pragma once

#include <vector>

namespace ax {

// How a keyframe eases toward the next one: held, linear, one of the quadratic easings chosen by
// the file's `tweenEasing`, or a chain of cubic Bezier segments from (0,0) to (1,1).
class Tween {
public:
    enum class Kind { None, Linear, QuadIn, QuadOut, QuadInOut, Curve };

    Tween() = default;
    static Tween none() { return Tween(); }
    static Tween fromEasing(float easing);
    // `points` are x1,y1,x2,y2,...: control, control, joining point, control, control, ...
    // A list that does not fit that pattern is cut to the longest one that does.
    static Tween fromCurve(const std::vector<float>& points);

    Kind kind() const { return kind_; }
    bool tweens() const { return kind_ != Kind::None; }
    // Eased progress for t in [0, 1]; None holds at 0.
    float ease(float t) const;

private:
    float curveAt(float t) const;

    Kind kind_ = Kind::None;
    // Full control polygon including (0,0) and (1,1): 3n + 1 points.
    std::vector<float> curve_;
};

}  // namespace ax
