/*
 * Finds where a projectile first meets a round body or solid ground by testing sample points along
 * its path. firstContact walks the piece from start to end, touches tries the bodies at each probe
 * and then the ground, and groundWithin looks up the centre before the rim. The first positive
 * answer ends the walk, so the result is the earliest touching probe, not the exact point of
 * contact.
 */
#include "game/battle/FlightObstacles.h"

#include <array>
#include <cmath>

namespace {

// Points round the projectile's rim at which ground is looked for, besides its centre: every
// 15 degrees, so that ground reaching less than half a unit inside the rim may slip between two.
constexpr int kRimPoints = 24;

const std::array<ax::Vec2, kRimPoints>& rimDirections() {
    static const std::array<ax::Vec2, kRimPoints> directions = [] {
        std::array<ax::Vec2, kRimPoints> d;
        for (int i = 0; i < kRimPoints; ++i) {
            double a = 2 * 3.14159265358979323846 * i / kRimPoints;
            d[static_cast<size_t>(i)] =
                ax::Vec2(static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a)));
        }
        return d;
    }();
    return directions;
}

}  // namespace

bool FlightObstacles::groundWithin(const ax::Vec2& point, float radius) const {
    // Calling an empty std::function would throw, so without a ground test only the bodies count.
    if (!ground_) {
        return false;
    }
    if (ground_(point)) {
        return true;
    }
    for (const ax::Vec2& d : rimDirections()) {
        if (ground_(point + d * radius)) {
            return true;
        }
    }
    return false;
}

bool FlightObstacles::touches(const ax::Vec2& point, float radius) const {
    for (const Body& body : bodies_) {
        if (point.distance(body.centre) < body.radius + radius) {
            return true;
        }
    }
    return groundWithin(point, radius);
}

std::optional<ax::Vec2> FlightObstacles::firstContact(const ax::Vec2& from, const ax::Vec2& to,
                                                      float radius) const {
    float length = from.distance(to);
    // A piece 7 long gets 3 probes about 2.33 apart. At least one probe keeps a zero-length piece
    // from dividing by zero.
    int probes = std::max(1, static_cast<int>(std::ceil(length / kProbeSpacing)));
    for (int i = 1; i <= probes; ++i) {
        ax::Vec2 point = from + (to - from) * (static_cast<float>(i) / static_cast<float>(probes));
        if (touches(point, radius)) {
            return point;
        }
    }
    return std::nullopt;
}
