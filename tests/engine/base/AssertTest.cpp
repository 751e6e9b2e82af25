/*
 * Checks that failed checks end the process with a message naming the expectation, and that debug
 * checks depend on the build. The death tests run the failing code in a child process, so the test
 * program itself survives.
 */
#include "base/Assert.h"

#include <gtest/gtest.h>

#include "base/Vector.h"
#include "scene/Node.h"

namespace {

// The pattern accepts any line number, so moving this test does not break it.
TEST(AssertDeathTest, AFailedCheckNamesWhatWasExpectedAndWhere) {
    EXPECT_DEATH(
        AX_CHECK(1 + 1 == 3, "arithmetic that holds"),
        "AssertTest.cpp:[0-9]+: expected arithmetic that holds \\(failed: 1 \\+ 1 == 3\\)");
}

TEST(AssertDeathTest, BrokenInvariantsStopWhereTheyHappen) {
    EXPECT_DEATH(
        {
            ax::Vector<ax::Node*> empty;
            (void)empty.at(0);
        },
        "an index inside the vector");
    // The child already belongs to the first parent, so adding it to a second one must stop the
    // program.
    EXPECT_DEATH(
        {
            ax::Node* parent = ax::Node::create();
            ax::Node* child = ax::Node::create();
            parent->addChild(child);
            ax::Node::create()->addChild(child);
        },
        "a child without a parent");
}

TEST(AssertTest, DebugChecksVanishOnlyUnderNdebug) {
    // Counts how often the condition is evaluated, so side effects must not be placed in a debug
    // check.
    int evaluated = 0;
    AX_DEBUG_CHECK(++evaluated > 0, "a counted evaluation");
#ifdef NDEBUG
    EXPECT_EQ(evaluated, 0);
#else
    EXPECT_EQ(evaluated, 1);
#endif
}

}  // namespace
