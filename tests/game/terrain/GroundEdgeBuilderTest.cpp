/*
 * Checks how outline chains become ground segments. A table of hand-written chains fixes the merge
 * rule, a second test covers a chain too short to merge along with the offset and the filter flag,
 * and a third passes a disc outline from GroundTracer through the same builder.
 */
#include "game/terrain/GroundEdgeBuilder.h"

#include <gtest/gtest.h>

#include <vector>

#include "PictureFixture.h"
#include "game/terrain/GroundTracer.h"

namespace {

using Chain = std::vector<ax::Vec2>;
using Segments = std::vector<std::pair<ax::Vec2, ax::Vec2>>;

// Drops groundFilter so that the merge table compares geometry alone.
Segments ends(const std::vector<GroundSegment>& segments) {
    Segments out;
    for (const GroundSegment& s : segments) {
        out.push_back({s.from, s.to});
    }
    return out;
}

}  // namespace

TEST(GroundEdgeBuilder, MergeRule) {
    struct Case {
        const char* name;
        Chain chain;
        Segments expected;
    };
    // In the diagonal chain (4, 4) lies 5.7 from the start (0, 0) and is skipped, while (8, 8)
    // lies 11.3 away and ends the segment; measuring then starts again from (8, 8).
    const Case cases[] = {
        {"straight row collapses to one segment ending at the last point",
         {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}},
         {{{0, 0}, {40, 0}}}},
        {"straight column likewise", {{5, 0}, {5, 4}, {5, 8}, {5, 12}}, {{{5, 0}, {5, 12}}}},
        {"an unmerged last triple stops at its middle point",
         {{0, 0}, {20, 0}, {20, 20}},
         {{{0, 0}, {20, 0}}}},
        {"points closer than 10 to the running start are dropped",
         {{0, 0}, {4, 4}, {8, 8}, {12, 12}, {16, 16}, {20, 12}},
         {{{0, 0}, {8, 8}}, {{8, 8}, {16, 16}}}},
        {"a corner after a straight run starts a new segment",
         {{0, 0}, {12, 0}, {24, 0}, {24, 12}, {24, 24}, {36, 36}},
         {{{0, 0}, {24, 0}}, {{24, 0}, {24, 24}}}},
        {"a short last merge still reaches the last point",
         {{0, 0}, {6, 5}, {16, 9}},
         {{{0, 0}, {16, 9}}}},
        {"one point makes nothing", {{3, 3}}, {}},
        {"no points make nothing", {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ends(GroundEdgeBuilder::buildSegments({c.chain}, {0, 0})), c.expected) << c.name;
    }
}

// The first chain is kept although it is only 3 long, and its filter stays false. The second loses
// its unmerged last point, so it ends at (20, 10), which the offset of -40 moves to (-20, -30).
TEST(GroundEdgeBuilder, TwoPointChainKeepsTheDefaultFilterAndOffsetsApply) {
    auto segments = GroundEdgeBuilder::buildSegments(
        {{{0, 0}, {3, 0}}, {{0, 10}, {20, 10}, {20, 30}}}, {-40, -40});
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[0].from, ax::Vec2(-40, -40));
    EXPECT_EQ(segments[0].to, ax::Vec2(-37, -40));
    EXPECT_FALSE(segments[0].groundFilter);
    EXPECT_EQ(segments[1].from, ax::Vec2(-40, -30));
    EXPECT_EQ(segments[1].to, ax::Vec2(-20, -30));
    EXPECT_TRUE(segments[1].groundFilter);
}

TEST(GroundEdgeBuilder, TracedDiscGetsLongSegmentsThatCloseRoundIt) {
    PictureFixture pic(80, 80);
    pic.disc(40, 40, 30);
    GroundTracer tracer(pic.view(), {0, 0}, {80, 80});
    auto chains = GroundTracer::checkRemoveNearPoints(tracer.findChains());
    // There must be exactly one chain, because the loop below expects each segment to start where
    // the one before it ended, and a second chain would break that link.
    ASSERT_EQ(chains.size(), 1u);
    auto segments = GroundEdgeBuilder::buildSegments(chains, {0, 0});
    ASSERT_GE(segments.size(), 4u);
    // Consecutive segments share their ends, and all but the last are at least 10 long unless
    // they run along an axis.
    for (size_t i = 0; i + 1 < segments.size(); ++i) {
        EXPECT_EQ(segments[i].to, segments[i + 1].from);
        const GroundSegment& s = segments[i];
        bool axis = s.from.x == s.to.x || s.from.y == s.to.y;
        EXPECT_TRUE(axis || s.from.distance(s.to) >= GroundEdgeBuilder::kMinSegmentLength);
    }
    EXPECT_LT(segments.size(), chains[0].size());
}
