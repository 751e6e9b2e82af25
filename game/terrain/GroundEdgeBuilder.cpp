#include "game/terrain/GroundEdgeBuilder.h"

bool GroundEdgeBuilder::isMergedTriple(const ax::Vec2& s, const ax::Vec2& p, const ax::Vec2& q) {
    bool sameX = s.x == p.x && p.x == q.x;
    bool sameY = s.y == p.y && p.y == q.y;
    return sameX || sameY || p.distance(s) < kMinSegmentLength;
}

std::vector<GroundSegment> GroundEdgeBuilder::buildSegments(
    const std::vector<std::vector<ax::Vec2>>& chains, const ax::Vec2& offset) {
    std::vector<GroundSegment> segments;
    for (const auto& chain : chains) {
        addChain(chain, offset, segments);
    }
    return segments;
}

void GroundEdgeBuilder::addChain(const std::vector<ax::Vec2>& chain, const ax::Vec2& offset,
                                 std::vector<GroundSegment>& out) {
    size_t n = chain.size();
    if (n == 2) {
        out.push_back({chain[0] + offset, chain[1] + offset, false});
        return;
    }
    if (n < 3) {
        return;
    }
    ax::Vec2 s = chain[0];
    for (size_t k = 2; k < n; ++k) {
        ax::Vec2 p = chain[k - 1];
        const ax::Vec2& q = chain[k];
        if (isMergedTriple(s, p, q)) {
            if (k != n - 1) {
                continue;
            }
            // The last merged triple closes the chain at its final point.
            p = q;
        }
        // An unmerged last triple stops at its middle point: the chain's final point gets no
        // segment of its own.
        out.push_back({s + offset, p + offset, true});
        s = p;
    }
}
