#include "../game/tutorial/TutorialFixture.h"
#include "FrontDoorPlayer.h"
#include "game/data/SavedKeys.h"
#include "game/menu/MainScene.h"
#include "game/shell/LoadingMainScene.h"
#include "game/shell/LogoScene.h"
#include "platform/HostServices.h"

// A new player's first start: the start screen, the welcome gift, the whole tutorial played
// through the input queue at a fixed frame time, and the hub, with the reward kept across a
// restart and the tutorial not shown again.
class TutorialScenario : public TutorialTest {
protected:
    using Player = FrontDoorPlayer;

    void SetUp() override {
        TutorialTest::SetUp();
        // The network is there; no account service is configured, so nothing is sent.
        ax::HostServices::getInstance()->setNetworkProbe([] { return true; });
    }

    void TearDown() override {
        ax::HostServices::getInstance()->setNetworkProbe(nullptr);
        TutorialTest::TearDown();
    }

    // The program started as the host starts it, up to the guest start behind the advisory.
    LogoScene* startScreen() {
        EXPECT_TRUE(Player::launch([this] { return game(); }));
        LogoScene* logo = Player::screen<LogoScene>();
        EXPECT_NE(logo, nullptr) << "the game did not open on the start screen";
        Player::seconds(3.2f);
        return logo;
    }
};

TEST_F(TutorialScenario, FirstStartGoesThroughTheGiftAndTheWholeTutorialToTheHub) {
    LogoScene* logo = startScreen();
    ASSERT_NE(logo, nullptr);
    ASSERT_NE(logo->getYouKePanel(), nullptr);
    Player::tap(logo->getYouKePanel()->getChildByTag(3));
    ASSERT_EQ(logo->getGiftStep(), 1) << "the first start shows the welcome gift";
    Player::tapAt(ax::Vec2(300, 900));
    Player::tapAt(ax::Vec2(300, 900));
    int goldBefore = game()->getGoldNum();
    ASSERT_NE(Player::screen<LeaderScene>(), nullptr) << "the first start opens the tutorial";
    EXPECT_EQ(store()->getIntegerForKey(SavedKeys::leaderShow), 0) << "stored at its end";

    // The script starts once the camera has settled on the player.
    ASSERT_TRUE(reachStep(1));
    playerActsAt(1);
    ASSERT_EQ(script()->getLeadStep(), 2);
    ASSERT_NE(manager()->getLingDang(), nullptr);
    playerActsAt(2);
    ASSERT_EQ(script()->getLeadStep(), 3);

    // The walk to the bell with the right-hand move button.
    float startX = player()->getPositionX();
    playerActsAt(3);
    ASSERT_EQ(script()->getLeadStep(), 4)
        << "the walk to the bell never arrived; player at " << player()->getPositionX();
    EXPECT_GT(player()->getPositionX(), startX);
    EXPECT_EQ(manager()->getLingDang(), nullptr);

    // First shot: every monster falls, whatever the aim.
    playerActsAt(4);
    ASSERT_TRUE(reachStep(5)) << "the first shot never ended";
    EXPECT_EQ(livingMonsters(), 0);

    // Three monsters, then the split skill and the second shot.
    ASSERT_TRUE(reachStep(6));
    playerActsAt(6);
    ASSERT_EQ(script()->getLeadStep(), 7);
    playerActsAt(7);
    ASSERT_EQ(script()->getLeadStep(), 8);
    EXPECT_TRUE(player()->getIsActiveSkill(SanShe));
    playerActsAt(8);
    ASSERT_TRUE(reachStep(9)) << "the split shot never ended";
    EXPECT_EQ(livingMonsters(), 0);

    // The flying skill, and a short pull towards the marker.
    ASSERT_TRUE(reachStep(10));
    playerActsAt(10);
    ASSERT_EQ(script()->getLeadStep(), 11);
    EXPECT_TRUE(player()->getIsActiveSkill(ZhuQingTing));
    ax::Vec2 beforeFlight = player()->getPosition();
    playerActsAt(11);
    ASSERT_TRUE(reachStep(12)) << "the flight never ended";
    ASSERT_TRUE(runUntil([&] { return player()->getPosition().distance(beforeFlight) > 100; }, 2))
        << "the player did not fly: still at " << player()->getPositionX();
    EXPECT_GT(player()->getPositionX(), beforeFlight.x);
    EXPECT_EQ(livingMonsters(), 1) << "the flight kills nobody";

    ASSERT_TRUE(reachStep(13));
    playerActsAt(13);
    ASSERT_EQ(script()->getLeadStep(), 14);
    ASSERT_NE(script()->getDaZhaoButton(), nullptr);
    playerActsAt(14);
    ASSERT_EQ(script()->getLeadStep(), 15);

    // The special attack, aimed at the last monster.
    playerActsAt(15);
    EXPECT_TRUE(manager()->getIsShowingDaZhao()) << "the release did not start the big move";
    ASSERT_TRUE(reachStep(16, 30)) << "the special attack never ended";
    EXPECT_EQ(livingMonsters(), 0);
    ASSERT_TRUE(reachStep(17, 3));
    EXPECT_TRUE(script()->getLeadOver());
    ASSERT_NE(script()->getGiftConfirmButton(), nullptr);
    EXPECT_EQ(store()->getIntegerForKey(SavedKeys::firstLoadGiftWeapon), 0) << "stored on the tap";

    playerActsAt(17);
    ASSERT_TRUE(runUntil([] { return Player::screen<MainScene>() != nullptr; }, 2))
        << "the reward did not lead to the hub";
    EXPECT_EQ(game()->getGoldNum(), goldBefore + LeaderScene::kRewardGold);

    restartRun();
    logo = startScreen();
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(game()->getGoldNum(), goldBefore + LeaderScene::kRewardGold);
    EXPECT_EQ(store()->getIntegerForKey(SavedKeys::leaderShow), 1);
    EXPECT_EQ(store()->getIntegerForKey(SavedKeys::firstLoadGiftWeapon), 1);
    Player::tap(logo->getYouKePanel()->getChildByTag(3));
    EXPECT_EQ(Player::screen<LeaderScene>(), nullptr) << "the next start must skip the tutorial";
    EXPECT_NE(Player::screen<LoadingMainScene>(), nullptr);
}
