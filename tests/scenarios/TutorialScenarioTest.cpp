#include "../game/tutorial/TutorialFixture.h"
#include "game/data/SavedKeys.h"
#include "game/shell/LoadingGame.h"

namespace {

bool inHub() {
    ax::Scene* running = ax::Director::getInstance()->getRunningScene();
    return running && !LeaderScene::getInstance() && running->getChildrenCount() > 0 &&
           dynamic_cast<LoadingGame*>(running->getChildren().at(0)) != nullptr;
}

}  // namespace

// A new player's whole first battle: from the first start, every step played through the input
// queue at a fixed frame time, to the hub with the reward kept across a restart.
class TutorialScenario : public TutorialTest {};

TEST_F(TutorialScenario, FirstStartPlaysTheWholeTutorialAndEndsInTheHubWithTheReward) {
    int goldBefore = game()->getGoldNum();
    ax::Scene* tutorial = LeaderScene::createSceneOnFirstEntry();
    ASSERT_NE(tutorial, nullptr);
    run(tutorial);
    frames(1);
    ASSERT_NE(script(), nullptr);
    EXPECT_EQ(store()->getIntegerForKey(SavedKeys::leaderShow), 1);

    // The script starts once the camera has settled on the player.
    ASSERT_TRUE(reachStep(1));
    tapWhenSpoken();
    ASSERT_EQ(script()->getLeadStep(), 2);
    ASSERT_NE(manager()->getLingDang(), nullptr);
    tapWhenSpoken();
    ASSERT_EQ(script()->getLeadStep(), 3);

    // The walk to the bell with the right-hand move button.
    float startX = player()->getPositionX();
    ASSERT_TRUE(holdMoveButton(
        2, [] { return script()->getLeadStep() >= 4; }, 10))
        << "the walk to the bell never arrived; player at " << player()->getPositionX();
    EXPECT_GT(player()->getPositionX(), startX);
    EXPECT_EQ(manager()->getLingDang(), nullptr);

    // First shot: every monster falls, whatever the aim.
    aimRightLikeTheHand();
    ASSERT_TRUE(reachStep(5)) << "the first shot never ended";
    EXPECT_EQ(livingMonsters(), 0);

    // Three monsters, then the split skill and the second shot.
    ASSERT_TRUE(reachStep(6));
    tapWhenSpoken();
    ASSERT_EQ(script()->getLeadStep(), 7);
    tap(skillSlot(0));
    ASSERT_EQ(script()->getLeadStep(), 8);
    EXPECT_TRUE(player()->getIsActiveSkill(SanShe));
    aimRightLikeTheHand();
    ASSERT_TRUE(reachStep(9)) << "the split shot never ended";
    EXPECT_EQ(livingMonsters(), 0);

    // The flying skill: a short drag towards the marker.
    ASSERT_TRUE(reachStep(10));
    tap(skillSlot(0));
    ASSERT_EQ(script()->getLeadStep(), 11);
    EXPECT_TRUE(player()->getIsActiveSkill(ZhuQingTing));
    ax::Vec2 beforeFlight = player()->getPosition();
    aimDrag({100, 300}, {-160, -160});
    ASSERT_TRUE(reachStep(12)) << "the flight never ended";
    ASSERT_TRUE(runUntil([&] { return player()->getPosition().distance(beforeFlight) > 100; }, 2))
        << "the player did not fly: still at " << player()->getPositionX();
    EXPECT_GT(player()->getPositionX(), beforeFlight.x);
    EXPECT_EQ(livingMonsters(), 1) << "the flight kills nobody";

    ASSERT_TRUE(reachStep(13));
    tapWhenSpoken();
    ASSERT_EQ(script()->getLeadStep(), 14);
    ASSERT_NE(script()->getDaZhaoButton(), nullptr);
    tapNode(script()->getDaZhaoButton());
    ASSERT_EQ(script()->getLeadStep(), 15);

    // The special attack, aimed left at the last monster.
    aimDrag({-100, 300}, {300, -200});
    EXPECT_TRUE(manager()->getIsShowingDaZhao()) << "the release did not start the big move";
    ASSERT_TRUE(reachStep(16, 30)) << "the special attack never ended";
    EXPECT_EQ(livingMonsters(), 0);
    ASSERT_TRUE(reachStep(17, 3));
    EXPECT_TRUE(script()->getLeadOver());
    ASSERT_NE(script()->getGiftConfirmButton(), nullptr);
    EXPECT_EQ(store()->getIntegerForKey(SavedKeys::firstLoadGiftWeapon), 1);

    tapNode(script()->getGiftConfirmButton());
    ASSERT_TRUE(runUntil(inHub, 2)) << "the reward did not lead to the hub";
    EXPECT_EQ(game()->getGoldNum(), goldBefore + LeaderScene::kRewardGold);

    restartRun();
    EXPECT_EQ(game()->getGoldNum(), goldBefore + LeaderScene::kRewardGold);
    EXPECT_EQ(store()->getIntegerForKey(SavedKeys::leaderShow), 1);
    EXPECT_EQ(store()->getIntegerForKey(SavedKeys::firstLoadGiftWeapon), 1);
    EXPECT_EQ(LeaderScene::createSceneOnFirstEntry(), nullptr)
        << "the next start must skip the tutorial";
}
