#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "base/Vec2.h"

// What a projectile in flight can run into, in the space it flies in: solid ground, told by a
// test of single points, and round bodies. The trajectory preview asks it where a flight ends,
// so that the dots stop where the shot would first touch something.
class FlightObstacles {
public:
    // True for a point inside solid ground.
    using GroundTest = std::function<bool(const ax::Vec2&)>;

    FlightObstacles() = default;
    explicit FlightObstacles(GroundTest ground) : ground_(std::move(ground)) {}

    void addBody(const ax::Vec2& centre, float radius) { bodies_.push_back({centre, radius}); }

    // The first point, walking from `from` to `to` in steps of at most kProbeSpacing, at which a
    // projectile of `radius` touches a body or has ground within its radius; `from` itself is
    // not tested (it ended the previous piece of the flight).
    std::optional<ax::Vec2> firstContact(const ax::Vec2& from, const ax::Vec2& to,
                                         float radius) const;
    // Whether a projectile of `radius` centred at `point` touches anything.
    bool touches(const ax::Vec2& point, float radius) const;

    static constexpr float kProbeSpacing = 3;

private:
    struct Body {
        ax::Vec2 centre;
        float radius;
    };
    bool groundWithin(const ax::Vec2& point, float radius) const;

    GroundTest ground_;
    std::vector<Body> bodies_;
};
