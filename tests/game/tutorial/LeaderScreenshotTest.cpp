// Offscreen pictures of the tutorial's steps as a player meets them, kept under the build
// directory for people to look at, and checked at a few pixels so that a missing speech box,
// hand or reward shows.
#include <set>

#include "../scene/OffscreenShots.h"
#include "TutorialFixture.h"

class LeaderScreenshot : public TutorialTest {
protected:
    // A node's box in world space (not rotated).
    static ax::Rect boxOf(ax::Node* node) {
        ax::Rect local = node->getBoundingBox();
        ax::Node* parent = node->getParent();
        ax::Vec2 lo = parent->convertToWorldSpace(local.origin);
        ax::Vec2 hi = parent->convertToWorldSpace(local.origin +
                                                  ax::Vec2(local.size.width, local.size.height));
        return ax::Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
    }

    void SetUp() override {
        TutorialTest::SetUp();
        std::string why = shots_.open();
        if (!why.empty()) {
            GTEST_SKIP() << why;
        }
    }

    void TearDown() override {
        shots_.close();
        TutorialTest::TearDown();
    }

    ax::Color4B shoot(const std::string& name, const ax::Vec2& probe) {
        return shots_.shoot(name, probe);
    }

    static bool whitish(const ax::Color4B& c) { return c.r > 200 && c.g > 200 && c.b > 200; }

    OffscreenShots shots_;
};

TEST_F(LeaderScreenshot, StepsAndTheRewardDialog) {
    openTutorial();
    const std::set<int> pictured = {1, 3, 4, 6, 7, 10, 14};
    for (int step = 1; step < LeaderScene::kLastStep; ++step) {
        ASSERT_TRUE(reachStep(step, 30)) << "stuck before step " << step;
        if (pictured.count(step)) {
            // As the player sees it: the speech box up and the hand moving.
            runUntil(speechShown, 1);
            seconds(0.5f);
            std::string name = "tutorial_step" + std::to_string(step) + ".png";
            if (speechShown()) {
                ax::Node* box = script()->getDialogLayer()->getChildren().at(0);
                // Inside the box, below its text: the box's white paper.
                ax::Color4B paper = shoot(name, worldOf(box) + ax::Vec2(0, -70));
                EXPECT_TRUE(whitish(paper)) << name << ": no speech box";
            } else {
                shoot(name, ax::Vec2());
            }
            // Steps 1 and 6 only speak; the others point at what to do.
            if (step != 1 && step != 6) {
                EXPECT_TRUE(script()->getHand() && script()->getHand()->isVisible())
                    << name << ": no hand";
            }
        }
        playerActsAt(step);
    }
    ASSERT_TRUE(reachStep(LeaderScene::kLastStep, 3));
    seconds(0.5f);
    ax::ui::Button* confirm = script()->getGiftConfirmButton();
    ASSERT_NE(confirm, nullptr);
    ax::Color4B button = shoot("tutorial_reward.png", worldOf(confirm));
    EXPECT_FALSE(whitish(button) && button.a == 255 && button.r == button.b)
        << "no confirm button drawn";
    // The reward's words sit centred on the board, and its button inside it.
    ax::Node* board = confirm->getParent();
    ax::Node* reward = board->getChildByName("reward");
    ASSERT_NE(reward, nullptr);
    ax::Rect words = boxOf(reward);
    for (ax::Node* part : reward->getChildren()) {
        words = words.unionWithRect(boxOf(part));
    }
    ax::Rect frame = boxOf(board);
    EXPECT_NEAR(words.getMidX(), frame.getMidX(), 20) << "the reward text is off-centre";
    ax::Rect confirmBox = boxOf(confirm);
    EXPECT_GE(confirmBox.getMinY(), frame.getMinY()) << "the button hangs off the board";
    EXPECT_FALSE(confirmBox.intersectsRect(words));
}
