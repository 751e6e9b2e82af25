/*
 * Steps LoadingMainScene with chosen frame times until the hub, MainScene, takes its place, and
 * checks the bar, the moment of the change and the figure shown. The loop reads the elapsed time
 * before each step, so its last value belongs to the update that asked for the hub.
 */
#include "../../scenarios/FrontDoorPlayer.h"
#include "../scene/SceneFixture.h"
#include "game/data/GlobalParameter.h"
#include "game/data/SavedKeys.h"
#include "game/menu/MainScene.h"
#include "game/shell/LoadingMainScene.h"
#include "scene/ProgressTimer.h"
#include "skeleton/Armature.h"
#include "skeleton/ArmatureDisplay.h"

namespace {

using Player = FrontDoorPlayer;

// Gives "" for null or a node without an armature. Two such results would compare equal, which the
// unequal check against Role2 rules out.
std::string armatureOf(ax::Node* node) {
    auto* display = dynamic_cast<ax::ArmatureDisplay*>(node);
    return display && display->getArmature() ? display->getArmature()->getName() : "";
}

}  // namespace

class LoadingMainSceneTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        for (int step = 1; step <= 3; ++step) {
            store()->setIntegerForKey(SavedKeys::leaderMainScene(step), 1);
        }
    }
};

// The hub opens on the first frame past five seconds, whatever the frame time; the bar is full
// in the frame before.
TEST_F(LoadingMainSceneTest, TheHubOpensOnTheFirstFramePastFiveSeconds) {
    for (float dt : {1.0f / 60, 1.0f / 30, 0.1f, 0.7f}) {
        SCOPED_TRACE(dt);
        ax::Director::getInstance()->reset();
        run(LoadingMainScene::createScene(*game()));
        ax::Director::getInstance()->mainLoop(dt);
        LoadingMainScene* screen = Player::screen<LoadingMainScene>();
        ASSERT_NE(screen, nullptr);
        int updates = 0;
        float last = 0;
        // The cap ends a run that never opens the hub; at 1/60 s about 300 updates are enough.
        while (Player::screen<LoadingMainScene>() && updates < 1000) {
            last = screen->getElapsed();
            // Past five seconds the formula would exceed 100.
            if (last <= LoadingMainScene::kSeconds) {
                EXPECT_NEAR(screen->getProgressBar()->getPercentage(), last / 5 * 100, 0.01f);
            }
            ax::Director::getInstance()->mainLoop(dt);
            ++updates;
        }
        ASSERT_NE(Player::screen<MainScene>(), nullptr);
        // The update that passed five seconds asked for the hub; it came with the next frame.
        EXPECT_GT(last, LoadingMainScene::kSeconds);
        // One frame earlier the limit was not yet passed: with 0.7 s steps, 4.9 and then 5.6. The
        // small margin absorbs float summing.
        EXPECT_LE(last - dt, LoadingMainScene::kSeconds + 1e-4f);
    }
}

TEST_F(LoadingMainSceneTest, TheFigureIsTheFirstRoleWhicheverIsSelected) {
    ASSERT_TRUE(game()->isHavePlayer(Role0));
    game()->saveGouMaiPlayer(Role2);
    game()->setSelectedPlayer(Role2);
    run(LoadingMainScene::createScene(*game()));
    frames(1);
    LoadingMainScene* screen = Player::screen<LoadingMainScene>();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->getFigure(), nullptr);
    EXPECT_EQ(armatureOf(screen->getFigure()),
              armatureOf(game()->getRole(Role0)->buildPlayerStandAni()));
    EXPECT_NE(armatureOf(screen->getFigure()),
              armatureOf(game()->getRole(Role2)->buildPlayerStandAni()));
}
