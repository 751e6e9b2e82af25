#include "game/terrain/GamePhysicsUtils.h"

#include <gtest/gtest.h>

#include "game/terrain/GamePoint.h"

using D = GamePhysicsDirection;

TEST(GamePhysicsUtils, UnitVectorsRunClockwiseFromWest) {
    const ax::Vec2 expected[8] = {{-1, 0}, {-1, 1}, {0, 1},  {1, 1},
                                  {1, 0},  {1, -1}, {0, -1}, {-1, -1}};
    for (int d = 0; d < 8; ++d) {
        EXPECT_EQ(GamePhysicsUtils::unitVectorForDirection(static_cast<D>(d)), expected[d]) << d;
    }
    EXPECT_EQ(GamePhysicsUtils::unitVectorForDirection(static_cast<D>(8)), ax::Vec2(-1, 0));
    EXPECT_EQ(GamePhysicsUtils::unitVectorForDirection(static_cast<D>(-3)), ax::Vec2(-1, 0));
}

TEST(GamePhysicsUtils, RelativeDirection) {
    struct Case {
        D from, to, expected;
    };
    const Case cases[] = {
        {D::West, D::NorthWest, D::South},  // same x, going up
        {D::SouthWest, D::West, D::South},  // same x, going up
        {D::NorthWest, D::West, D::North},  // same x, going down
        {D::North, D::South, D::North},     // same x, going down
        {D::North, D::NorthEast, D::West},  // x grows
        {D::NorthEast, D::East, D::North},  // same x, going down
        {D::East, D::SouthEast, D::North},  // same x, going down
        {D::SouthEast, D::South, D::East},  // x shrinks
        {D::South, D::SouthWest, D::East},  // x shrinks
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GamePhysicsUtils::relativeDirection(c.from, c.to), c.expected)
            << static_cast<int>(c.from) << "->" << static_cast<int>(c.to);
    }
}

TEST(GamePoint, NextNeighborTurnsClockwiseWithAFourPixelStride) {
    GamePoint* point = GamePoint::create({10, 10}, D::SouthWest);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->nextNeighbor(), ax::Vec2(6, 10));  // wraps round to West
    EXPECT_EQ(point->getDirection(), D::West);
    EXPECT_EQ(point->getrelativeDirection(), D::South);
    EXPECT_EQ(point->nextNeighbor(), ax::Vec2(6, 14));
    EXPECT_EQ(point->getDirection(), D::NorthWest);
    // The point itself never moves.
    EXPECT_EQ(point->getPoint(), ax::Vec2(10, 10));
}
