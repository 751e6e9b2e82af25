/*
 * Feeds made-up flights to the tutorial manager and checks its verdict and the colour of the dots
 * it draws. SetUp opens the tutorial and records the aim target, and flight() places its points
 * relative to that, so the tests do not depend on where the monster stands.
 */
#include <vector>

#include "TutorialFixture.h"

// The trajectory dots' tint: green when the predicted flight passes the target monster, red
// otherwise, and the dots' own colour when the script switches tinting off.
class LeaderDots : public TutorialTest {
protected:
    void SetUp() override {
        TutorialTest::SetUp();
        openTutorial();
        target = manager()->getAimTargetPosition();
    }

    // A straight run of points towards the target from the left, ending `miss` above it.
    std::vector<ax::Vec2> flight(float miss, float stopShort = 0) const {
        // Makes 21 points, 20 apart. With stopShort at 0 they run from target.x - 400 to target.x,
        // so the last one misses by the height alone.
        std::vector<ax::Vec2> points;
        for (int i = 0; i <= 20; ++i) {
            float x = target.x - 400 + 20 * static_cast<float>(i) - stopShort;
            points.emplace_back(x, target.y + miss);
        }
        return points;
    }

    ax::Vec2 target;
};

TEST_F(LeaderDots, ClearPathNeedsAPointAndASegmentCloseToTheTarget) {
    struct Case {
        const char* what;
        std::vector<ax::Vec2> points;
        bool clear;
    };
    // The passes at 25 and 35 enclose the permitted miss. The single point lies right on the
    // target and still fails, since one point makes no segment.
    const std::vector<Case> cases = {
        {"straight through", flight(0), true},
        {"passing 25 above", flight(25), true},
        {"passing 35 above", flight(35), false},
        {"stopping 80 short", flight(0, 480), false},
        {"a single point on it", {target}, false},
        {"through it, off the screen",
         {{target.x - 3000, target.y}, {target.x + 10, target.y}},
         false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(manager()->isClearToEnemy(c.points), c.clear) << c.what;
    }
}

TEST_F(LeaderDots, TintFollowsTheTargetOnlyWhileSwitchedOn) {
    manager()->setEnableShootDotChangeColor(true);
    manager()->drawPoints(flight(0));
    ax::Node* dots = nullptr;
    for (ax::Node* child : manager()->getMapLayer()->getChildren()) {
        // The dots' node is recognised by its child count, one dot for each of the 21 points of
        // flight().
        if (child->getChildrenCount() == 21) {
            dots = child;
        }
    }
    ASSERT_NE(dots, nullptr);
    auto colour = [&] { return dots->getChildren().at(0)->getColor(); };
    EXPECT_EQ(colour(), ax::Color3B(0, 255, 0));
    manager()->drawPoints(flight(60));
    EXPECT_EQ(colour(), ax::Color3B(255, 0, 0));
    manager()->setEnableShootDotChangeColor(false);
    // The switch alone is not what is checked: the flight is drawn again, and the dots that were
    // red must come back white.
    manager()->drawPoints(flight(0));
    EXPECT_EQ(colour(), ax::Color3B(255, 255, 255)) << "reused dots kept the last tint";
}

TEST_F(LeaderDots, TheMiddleOfThreeMonstersIsTheTarget) {
    manager()->createEnemy1();
    const auto& players = manager()->getAllPlayers();
    // Stops the test here if the list is short, before index 3 is read.
    ASSERT_EQ(players.size(), 5u);
    EXPECT_EQ(manager()->getAimTargetPosition(), players.at(3)->getPosition());
}
