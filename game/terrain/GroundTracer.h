#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "base/Size.h"
#include "base/Vec2.h"
#include "game/terrain/GamePoint.h"
#include "game/terrain/TerrainPixels.h"

// Finds the outlines of one ground tile's solid pixels as chains of contour points. The work is
// bounded by the tile size, a 12-pixel sampling grid and the 4-pixel tracing stride, so that a
// tile can be rebuilt within the frame of the crater that touched it.
//
// Tile-local coordinates have their origin at the tile's lower-left pixel, y up; the tile sits at
// `origin` (lower-left corner, y up) inside a picture whose rows run top-down.
class GroundTracer {
public:
    using Chain = std::vector<ax::Vec2>;

    static constexpr int kSampleStep = 12;
    static constexpr int kMaxNeighborAttempts = 7;
    static constexpr int kClosingDistance = 3;
    static constexpr size_t kMinChainPoints = 10;
    static constexpr float kNearPointDistance = 2;

    GroundTracer(const TerrainPixels& pixels, const ax::Vec2& origin, const ax::Size& size);

    // Samples the tile and traces a chain from every new starting point; chains shorter than
    // kMinChainPoints are dropped.
    std::vector<Chain> findChains();

    bool isPixelClear(const ax::Vec2& p) const;
    int getIndexForPointInGround(const ax::Vec2& p) const;
    // Along one row from `from` to `to`, the pixel where the clear/solid state changes to the
    // state of `to`, with the direction the trace should start from. False when none is found.
    bool solidPointBetweenPixelPoints(const ax::Vec2& from, const ax::Vec2& to,
                                      GamePoint& result) const;
    // A clockwise neighbour walk from `start`; marks the points it takes as visited.
    Chain createSurfaceForEdgePoint(const GamePoint& start);
    bool isVisited(int index) const;

    // Cuts each chain where it comes within 2 pixels of an earlier chain and drops points within
    // 2 pixels of one already kept; chains left with fewer than 2 points disappear.
    static std::vector<Chain> checkRemoveNearPoints(const std::vector<Chain>& chains);

private:
    bool isInsideTile(const ax::Vec2& p) const;
    void markVisited(int index);
    void traceFrom(const GamePoint& start, std::vector<Chain>& chains);

    TerrainPixels pixels_;
    ax::Vec2 origin_;
    float width_;
    float height_;
    int roundedWidth_;
    // Indices inside the tile live in a flat table; the rare ones outside it (a start point
    // found left of a narrow tile) go to the set.
    std::vector<uint8_t> visited_;
    std::set<int> visitedOutside_;
};
