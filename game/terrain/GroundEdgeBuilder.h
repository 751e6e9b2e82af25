#pragma once

#include <vector>

#include "base/Vec2.h"

// One static edge of a ground tile's body. `groundFilter` is false for the lone segment of a
// two-point chain, which keeps the physics layer's default filter.
struct GroundSegment {
    ax::Vec2 from;
    ax::Vec2 to;
    bool groundFilter = true;
};

// Turns cleaned contour chains into edge segments. Triples that run straight along an axis, or
// whose middle point is closer than kMinSegmentLength to the running start, are merged, so the
// body gets few, long segments: fewer shapes to rebuild after a crater and fewer contacts for the
// solver.
class GroundEdgeBuilder {
public:
    static constexpr float kMinSegmentLength = 10;

    static std::vector<GroundSegment> buildSegments(
        const std::vector<std::vector<ax::Vec2>>& chains, const ax::Vec2& offset);
    static bool isMergedTriple(const ax::Vec2& s, const ax::Vec2& p, const ax::Vec2& q);

private:
    static void addChain(const std::vector<ax::Vec2>& chain, const ax::Vec2& offset,
                         std::vector<GroundSegment>& out);
};
