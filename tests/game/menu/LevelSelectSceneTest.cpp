/*
 * Drives the level selection screen with real touches and checks what it draws and where it leads.
 * Progress is written to the game data before the screen is opened, because the buttons are
 * compared with the progress stored at that point. A tap on an unlocked level stores the selection
 * and moves on to the loading screen, while a locked one changes nothing. The fixture gives the
 * loading screen an empty scene as its successor, so no battle starts.
 */
#include <string>

#include "../../scenarios/FrontDoorPlayer.h"
#include "../data/GameArtFixture.h"
#include "game/battle/BattleExit.h"
#include "game/data/GlobalParameter.h"
#include "game/menu/LevelSelectScene.h"
#include "game/shell/AppDelegate.h"
#include "game/shell/LoadingGame.h"
#include "scene/InputQueue.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "ui/Button.h"
#include "ui/PageView.h"

namespace {

using Player = FrontDoorPlayer;

// The pictures drawn on a level button, by file name: its own, then what lies on it.
std::string picturesOn(ax::Node* button) {
    std::string all;
    for (ax::Node* child : button->getChildren()) {
        auto* sprite = dynamic_cast<ax::Sprite*>(child);
        if (!sprite || !sprite->getTexture()) {
            // Sprites without a texture have no file name to report.
            continue;
        }
        const std::string& path = sprite->getTexture()->getPath();
        // Keeps what follows the last slash. Without a slash, rfind gives npos, and npos + 1 wraps
        // to 0, so the whole path is kept. The order follows the child list, so the expected
        // strings depend on drawing order as well.
        all += path.substr(path.rfind('/') + 1) + " ";
    }
    return all;
}

}  // namespace

class LevelSelectSceneTest : public GameArtTest {
protected:
    // The routes are installed first and the loading factory is set after them, so the one given
    // here is in force during the test.
    void SetUp() override {
        GameArtTest::SetUp();
        ax::Director::getInstance()->setDesignResolutionSize(
            1920, 1080, ax::Director::ResolutionPolicy::SHOW_ALL);
        AppDelegate::installRoutes(*game());
        // The menus reach the loading screen through the battle's exit; this one loads without
        // going on into a battle.
        BattleExit::setLoadingSceneFactory([](GlobalParameter& global) {
            return LoadingGame::createScene(global, nullptr,
                                            [](GlobalParameter&) { return ax::Scene::create(); });
        });
    }

    // Returns null if the level selection is not the screen showing after two frames, so callers
    // check the result before using it.
    LevelSelectScene* open() {
        ax::Director::getInstance()->runWithScene(LevelSelectScene::createScene(*game()));
        Player::frames(2);
        return Player::screen<LevelSelectScene>();
    }
};

TEST_F(LevelSelectSceneTest, LocksStarsAndTheCompletedLabelFollowTheStoredProgress) {
    // Level 1 has two of three stars and counts as completed. Level 2 is the highest unlocked one,
    // with three empty stars, and from level 3 on a lock replaces the stars.
    game()->setLevelStar(1, 2);
    game()->setLevelUnlock(2);
    LevelSelectScene* screen = open();
    ASSERT_NE(screen, nullptr);
    struct Case {
        int level;
        const char* pictures;
    } cases[] = {
        {1,
         "anniu_guanka1.png tubiao_xingxing1.png tubiao_xingxing1.png tubiao_xingxing2.png "
         "ziti_yiwangcheng.png "},
        {2, "anniu_guanka1.png tubiao_xingxing2.png tubiao_xingxing2.png tubiao_xingxing2.png "},
        {3, "anniu_guanka1.png tubiao_guankasuo.png "},
        {20, "anniu_guanka1.png tubiao_guankasuo.png "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(picturesOn(screen->getLevelButton(c.level)), c.pictures) << "level " << c.level;
    }

    // A locked level ignores the tap.
    game()->setSelectedLevel(7);
    Player::tapAt(Player::worldOf(screen->getLevelButton(3)));
    EXPECT_EQ(Player::screen<LevelSelectScene>(), screen);
    EXPECT_EQ(game()->getSelectedLevel(), 7);
}

TEST_F(LevelSelectSceneTest, ALevelOnTheSecondPageIsReachedByASwipeAndOpensItsLoadingScreen) {
    game()->setLevelUnlock(12);
    game()->setSelectedGameMode(guanKa);
    LevelSelectScene* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getPageView()->getCurrentPageIndex(), 0u);
    ax::InputQueue* input = ax::Director::getInstance()->getInputQueue();
    // The finger goes from x = 1500 to 300 in ten steps of 120, one frame each, so the page view
    // sees a drag and not a jump. The 60 frames after the release let the page come to rest before
    // the button's position is read.
    input->touchBegan(1, ax::Vec2(1500, 600));
    Player::frames(1);
    for (int i = 1; i <= 10; ++i) {
        input->touchMoved(1, ax::Vec2(1500 - 120.0f * i, 600));
        Player::frames(1);
    }
    input->touchEnded(1, ax::Vec2(300, 600));
    Player::frames(60);
    ASSERT_EQ(screen->getPageView()->getCurrentPageIndex(), 1u);

    Player::tapAt(Player::worldOf(screen->getLevelButton(12)));
    EXPECT_EQ(game()->getSelectedLevel(), 12);
    EXPECT_EQ(game()->getSelectedGameMode(), guanKa);
    LoadingGame* loading = Player::screen<LoadingGame>();
    ASSERT_NE(loading, nullptr);
    // The chosen level must reach the loading screen's own data, not only the shared selection.
    EXPECT_EQ(loading->getLevelData().level, 12);
}
