#include "game/terrain/GroundTracer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PictureFixture.h"

namespace {

using Chain = GroundTracer::Chain;

std::vector<Chain> traceTile(PictureFixture& pic, ax::Vec2 origin, ax::Size size) {
    GroundTracer tracer(pic.view(), origin, size);
    return GroundTracer::checkRemoveNearPoints(tracer.findChains());
}

struct Bounds {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
};

Bounds boundsOf(const std::vector<Chain>& chains) {
    Bounds b;
    for (const Chain& c : chains) {
        for (const ax::Vec2& p : c) {
            b.minX = std::min(b.minX, p.x);
            b.minY = std::min(b.minY, p.y);
            b.maxX = std::max(b.maxX, p.x);
            b.maxY = std::max(b.maxY, p.y);
        }
    }
    return b;
}

}  // namespace

TEST(GroundTracer, DiscOutlineIsOneClosedChainHuggingTheRim) {
    PictureFixture pic(80, 80);
    const float r = 25;
    pic.disc(40, 40, r);
    GroundTracer tracer(pic.view(), {0, 0}, {80, 80});
    auto chains = GroundTracer::checkRemoveNearPoints(tracer.findChains());

    ASSERT_EQ(chains.size(), 1u);
    const Chain& chain = chains[0];
    EXPECT_GE(chain.size(), 20u);
    // Tile-local y is up: the picture centre row 40 is tile row 79 - 40.
    ax::Vec2 centre(40, 39);
    for (const ax::Vec2& p : chain) {
        EXPECT_FALSE(tracer.isPixelClear(p)) << p.x << "," << p.y;
        float d = p.distance(centre);
        EXPECT_LE(d, r);
        EXPECT_GE(d, r - 2 * GamePoint::kNeighborStride) << p.x << "," << p.y;
    }
    // The walk goes all the way round, not just along one side.
    Bounds b = boundsOf(chains);
    EXPECT_LT(b.minX, centre.x - r + 8);
    EXPECT_GT(b.maxX, centre.x + r - 8);
    EXPECT_LT(b.minY, centre.y - r + 8);
    EXPECT_GT(b.maxY, centre.y + r - 8);
}

TEST(GroundTracer, SquareOutlineFollowsItsSides) {
    PictureFixture pic(80, 80);
    pic.box(20, 20, 60, 60);
    auto chains = traceTile(pic, {0, 0}, {80, 80});
    // The first chain goes round the square; later starts on the same outline leave at most a
    // stub where they run into it.
    ASSERT_FALSE(chains.empty());
    EXPECT_GE(chains[0].size(), 30u);
    for (size_t i = 1; i < chains.size(); ++i) {
        EXPECT_LE(chains[i].size(), 3u);
    }
    for (const Chain& chain : chains) {
        for (const ax::Vec2& p : chain) {
            // Tile-local square: x 20..59, y 20..59 (rows flip, the square is symmetric).
            float toSide = std::min({p.x - 20, 59 - p.x, p.y - 20, 59 - p.y});
            EXPECT_GE(toSide, 0) << p.x << "," << p.y;
            EXPECT_LE(toSide, GamePoint::kNeighborStride) << p.x << "," << p.y;
        }
    }
    Bounds b = boundsOf({chains[0]});
    EXPECT_LE(b.minX, 24);
    EXPECT_GE(b.maxX, 55);
    EXPECT_LE(b.minY, 24);
    EXPECT_GE(b.maxY, 55);
}

TEST(GroundTracer, NothingToTraceGivesNoChains) {
    struct Case {
        const char* name;
        void (*draw)(PictureFixture&);
    };
    const Case cases[] = {
        {"transparent", [](PictureFixture&) {}},
        {"speck", [](PictureFixture& p) { p.box(30, 30, 36, 36); }},
        {"alpha 254 disc", [](PictureFixture& p) { p.disc(40, 40, 25, 254); }},
        {"alpha 254 tile", [](PictureFixture& p) { p.box(0, 0, 80, 80, 254); }},
    };
    for (const Case& c : cases) {
        PictureFixture pic(80, 80);
        c.draw(pic);
        GroundTracer tracer(pic.view(), {0, 0}, {80, 80});
        EXPECT_TRUE(tracer.findChains().empty()) << c.name;
    }
}

TEST(GroundTracer, OnlyAlpha255IsSolid) {
    PictureFixture pic(3, 1);
    pic.paint(0, 0, 255);
    pic.paint(1, 0, 254);
    TerrainPixels px = pic.view();
    EXPECT_FALSE(px.isClear(0, 0));
    EXPECT_FALSE(px.isClear(0.9f, 0.9f));
    EXPECT_TRUE(px.isClear(1, 0));
    EXPECT_TRUE(px.isClear(2, 0));
    EXPECT_TRUE(px.isClear(-0.5f, 0));
    EXPECT_TRUE(px.isClear(3, 0));
    EXPECT_TRUE(px.isClear(0, 1));
}

TEST(GroundTracer, SmallTilesAreSampledUpToTheirLastRowAndColumn) {
    // A 110 x 60 picture: the tile at x 80 is 30 wide. Ground that only the last, shortened
    // sampling step reaches must still be found.
    struct Case {
        const char* name;
        int x0, y0, x1, y1;  // picture rectangle of ground
        ax::Vec2 origin;
        ax::Size size;
    };
    const Case cases[] = {
        {"last column only", 105, 0, 110, 60, {80, 0}, {30, 60}},
        {"top rows only", 80, 0, 110, 5, {80, 0}, {30, 60}},
        {"top tile of a taller picture", 80, 0, 110, 5, {80, 40}, {30, 20}},
    };
    for (const Case& c : cases) {
        PictureFixture pic(110, 60);
        pic.box(c.x0, c.y0, c.x1, c.y1);
        GroundTracer tracer(pic.view(), c.origin, c.size);
        auto chains = tracer.findChains();
        ASSERT_FALSE(chains.empty()) << c.name;
        for (const ax::Vec2& p : chains[0]) {
            EXPECT_FALSE(tracer.isPixelClear(p)) << c.name;
            EXPECT_TRUE(p.x >= 0 && p.x < c.size.width && p.y >= 0 && p.y < c.size.height)
                << c.name << " " << p.x << "," << p.y;
        }
    }
}

TEST(GroundTracer, TilesReadTheirOwnPartOfThePicture) {
    // Picture rows run down, tile rows up: the upper half of a 80 x 160 picture is the tile
    // whose lower edge is at y 80.
    PictureFixture pic(80, 160);
    pic.box(10, 10, 70, 70);
    EXPECT_FALSE(traceTile(pic, {0, 80}, {80, 80}).empty());
    EXPECT_TRUE(traceTile(pic, {0, 0}, {80, 80}).empty());
}

TEST(GroundTracer, TouchingBlobsKeepTheirChainsApart) {
    // Two squares meeting at a corner: wherever the later outline runs into the earlier one it is
    // cut, so no two chains come within 2 pixels of each other.
    PictureFixture pic(80, 80);
    pic.box(8, 8, 40, 40);
    pic.box(40, 40, 72, 72);
    GroundTracer tracer(pic.view(), {0, 0}, {80, 80});
    auto raw = tracer.findChains();
    auto chains = GroundTracer::checkRemoveNearPoints(raw);
    ASSERT_FALSE(chains.empty());
    for (size_t i = 0; i < chains.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            for (const ax::Vec2& p : chains[i]) {
                for (const ax::Vec2& q : chains[j]) {
                    EXPECT_GT(p.distance(q), 2) << "chain " << i << " meets chain " << j;
                }
            }
        }
        for (size_t a = 0; a < chains[i].size(); ++a) {
            for (size_t b = 0; b < a; ++b) {
                EXPECT_GT(chains[i][a].distance(chains[i][b]), 2);
            }
        }
    }
    auto points = [](const std::vector<Chain>& cs) {
        size_t n = 0;
        for (const Chain& c : cs) {
            n += c.size();
        }
        return n;
    };
    EXPECT_LT(points(chains), points(raw)) << "the fixture should make the outlines meet";
    // Both squares keep an outline.
    Bounds b = boundsOf(chains);
    EXPECT_LT(b.minX, 14);
    EXPECT_GT(b.maxX, 66);
}

TEST(GroundTracer, CleaningCutsTheLaterChainWhereItMeetsAnEarlierOne) {
    Chain earlier;
    for (int x = 0; x <= 40; x += 4) {
        earlier.push_back({static_cast<float>(x), 0});
    }
    // Runs left to right 10 pixels above, then dips to 2 pixels above the earlier chain.
    Chain later = {{0, 10}, {4, 10}, {5, 11}, {8, 10}, {12, 10}, {12, 6}, {12, 2}, {16, 10}};
    auto cleaned = GroundTracer::checkRemoveNearPoints({earlier, later});
    ASSERT_EQ(cleaned.size(), 2u);
    EXPECT_EQ(cleaned[0], earlier);
    // (5, 11) is within 2 of (4, 10) and dropped; (12, 2) meets the earlier chain: the copy ends.
    Chain expected = {{0, 10}, {4, 10}, {8, 10}, {12, 10}, {12, 6}};
    EXPECT_EQ(cleaned[1], expected);

    // A chain that meets an earlier one right after its first point vanishes.
    Chain touching = {{20, 1}, {24, 1}, {28, 1}};
    EXPECT_EQ(GroundTracer::checkRemoveNearPoints({earlier, touching}).size(), 1u);
}

TEST(GroundTracer, SolidPointBetweenPixelPoints) {
    // One row of 13 pixels; '#' solid.
    struct Case {
        const char* row;
        bool found;
        float x;
        GamePhysicsDirection direction;
    };
    const Case cases[] = {
        {"#######......", true, 6, GamePhysicsDirection::East},   // last solid before the gap
        {"....#########", true, 4, GamePhysicsDirection::West},   // first solid after the gap
        {"#...........#", true, 12, GamePhysicsDirection::West},  // solid only at the end
        {"#...#........", true, 0, GamePhysicsDirection::East},   // the first change counts
    };
    for (const Case& c : cases) {
        PictureFixture pic(13, 1);
        for (int x = 0; x < 13; ++x) {
            if (c.row[x] == '#') {
                pic.paint(x, 0);
            }
        }
        GroundTracer tracer(pic.view(), {0, 0}, {13, 1});
        GamePoint result;
        bool found = tracer.solidPointBetweenPixelPoints({0, 0}, {12, 0}, result);
        ASSERT_EQ(found, c.found) << c.row;
        EXPECT_EQ(result.getPoint(), ax::Vec2(c.x, 0)) << c.row;
        EXPECT_EQ(result.getDirection(), c.direction) << c.row;
    }
}

TEST(GroundTracer, RetracingFindsTheSameChainsAfresh) {
    PictureFixture pic(80, 80);
    pic.disc(40, 40, 25);
    GroundTracer tracer(pic.view(), {0, 0}, {80, 80});
    auto first = tracer.findChains();
    auto second = tracer.findChains();
    EXPECT_EQ(first, second);
}
