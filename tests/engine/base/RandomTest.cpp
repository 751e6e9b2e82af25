/*
 * Checks the static random engine behind Random: seeding makes it replay, integer draws include
 * both bounds, and real draws stay inside theirs. The engine is shared by the whole process, so
 * each test seeds it first and does not depend on what ran earlier. Ranges are checked by drawing
 * many values and asserting on each one.
 */
#include "base/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using ax::Random;

namespace {

std::vector<double> drawMixed(int n) {
    std::vector<double> out;
    for (int i = 0; i < n; ++i) {
        out.push_back(Random::randomInt(-5, 5));
        out.push_back(Random::randomReal(0.0, 1.0));
        // Raw engine output is mixed in so that direct use of the engine is covered by the replay
        // check too.
        out.push_back(double(Random::engine()()));
    }
    return out;
}

TEST(RandomTest, SameSeedReplaysTheSameDraws) {
    Random::seed(1234);
    std::vector<double> first = drawMixed(200);
    Random::seed(1234);
    EXPECT_EQ(drawMixed(200), first);
    Random::seed(1235);
    EXPECT_NE(drawMixed(200), first);
}

TEST(RandomTest, IntIsInclusiveOnBothEnds) {
    Random::seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::randomInt(1, 7);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 7);
        seen.insert(v);
    }
    // Seven distinct values within 1 to 7 prove that both ends were drawn, which the range checks
    // alone would not.
    EXPECT_EQ(seen.size(), 7u);
}

TEST(RandomTest, BoundsInEitherOrderAndDegenerateRanges) {
    Random::seed(9);
    for (int i = 0; i < 500; ++i) {
        int v = Random::randomInt(3, -3);
        ASSERT_GE(v, -3);
        ASSERT_LE(v, 3);
        double r = Random::randomReal(2.0, -2.0);
        ASSERT_GE(r, -2.0);
        ASSERT_LE(r, 2.0);
    }
    EXPECT_EQ(Random::randomInt(4, 4), 4);
    EXPECT_EQ(Random::randomReal(0.5, 0.5), 0.5);
}

TEST(RandomTest, RealStaysInRangeForEveryFloatingType) {
    Random::seed(11);
    double lo = 1.0, hi = 0.0;
    for (int i = 0; i < 5000; ++i) {
        float f = Random::randomReal(0.0f, 1.0f);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
        double d = Random::randomReal(-1, 1);  // int bounds draw a double
        ASSERT_GE(d, -1.0);
        ASSERT_LE(d, 1.0);
        double u = Random::randomReal(0.0, 1.0);
        lo = std::min(lo, u);
        hi = std::max(hi, u);
    }
    // Spread over the range, not stuck near one end.
    EXPECT_LT(lo, 0.01);
    EXPECT_GT(hi, 0.99);
}

}  // namespace
