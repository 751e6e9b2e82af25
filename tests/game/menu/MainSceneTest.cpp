/*
 * Plays through the hub with real touches and keys: first-visit hints, the page it opens on,
 * pop-ups, the back key and the release of its pictures. Hint progress lies in the stored user
 * defaults, while the page to open on waits in the game data. Tests that need a hub without hints
 * therefore mark all three steps as seen before opening it. Each test opens the hub through the
 * fixture, which also replaces a hub that is already running.
 */
#include <functional>
#include <string>

#include "../../scenarios/FrontDoorPlayer.h"
#include "../data/GameArtFixture.h"
#include "game/data/GlobalParameter.h"
#include "game/data/SavedKeys.h"
#include "game/menu/MainScene.h"
#include "platform/HostServices.h"
#include "renderer/TextureCache.h"
#include "scene/InputQueue.h"
#include "scene/Scale9Sprite.h"
#include "scene/Scene.h"
#include "ui/Button.h"

namespace {

using Player = FrontDoorPlayer;

int hintKey(int step) {
    return ax::UserDefault::getInstance()->getIntegerForKey(SavedKeys::leaderMainScene(step));
}

}  // namespace

class MainSceneTest : public GameArtTest {
protected:
    void SetUp() override {
        GameArtTest::SetUp();
        ax::Director::getInstance()->setDesignResolutionSize(
            1920, 1080, ax::Director::ResolutionPolicy::SHOW_ALL);
        game();
    }

    // The first scene of a run has to be started; later ones replace the running scene. The two
    // frames let the change take place before the screen is looked up.
    MainScene* open() {
        ax::Scene* scene = MainScene::createScene(*game());
        if (ax::Director::getInstance()->getRunningScene()) {
            ax::Director::getInstance()->replaceScene(scene);
        } else {
            ax::Director::getInstance()->runWithScene(scene);
        }
        Player::frames(2);
        return Player::screen<MainScene>();
    }

    // Imitates ending and starting the program: the scenes go first, then the game state, then the
    // user defaults object. Dropping that object makes later reads come from what was stored, so
    // the test sees only what survives a real restart.
    void restart() {
        ax::Director::getInstance()->reset();
        endRun();
        ax::UserDefault::destroyInstance();
        game();
    }
};

TEST_F(MainSceneTest, TheFirstHintLetsOnlyTheRoleButtonThroughAndNoHintComesBackAfterARestart) {
    MainScene* hub = open();
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(hub->getHints().getLeadLayer(), nullptr) << "a new installation shows the first hint";
    EXPECT_EQ(hintKey(1), 1) << "written at once, before the hint is completed";
    EXPECT_EQ(ax::UserDefault::getInstance()->getIntegerForKey(SavedKeys::firstMainScene), 1);

    // Anything but the highlighted control is swallowed.
    Player::tapAt(Player::worldOf(hub->getLevelButton()));
    EXPECT_EQ(Player::screen<MainScene>(), hub);
    EXPECT_TRUE(hub->getMainLayout()->isVisible());
    Player::tapAt(ax::Vec2(100, 100));
    EXPECT_TRUE(hub->getMainLayout()->isVisible());

    // The copy over the role button opens the role page.
    ASSERT_NE(hub->getHints().getLeadButton(), nullptr);
    EXPECT_EQ(Player::worldOf(hub->getHints().getLeadButton()),
              Player::worldOf(hub->getRoleButton()));
    // The tap lands on the copy that the hint lays over the role button, since the original lies
    // beneath it.
    Player::tapAt(Player::worldOf(hub->getHints().getLeadButton()));
    EXPECT_TRUE(hub->getRolePage().getJueSeLayout()->isVisible());
    EXPECT_FALSE(hub->getMainLayout()->isVisible());
    EXPECT_EQ(hintKey(2), 1) << "the role page's first opening spends the second hint";
    // Opening the page spends only the second hint; the third is still to come.
    EXPECT_EQ(hintKey(3), 0);

    // In the middle of the sequence the program ends; neither hint comes back.
    restart();
    hub = open();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->getHints().getLeadLayer(), nullptr);
    // With the hint gone, the original button takes the tap itself.
    Player::tapAt(Player::worldOf(hub->getRoleButton()));
    EXPECT_TRUE(hub->getRolePage().getJueSeLayout()->isVisible());
    EXPECT_EQ(hub->getHints().getLeadLayer(), nullptr);
    EXPECT_EQ(hintKey(1), 1);
    EXPECT_EQ(hintKey(2), 1);
}

TEST_F(MainSceneTest, TheWaitingPageIndexOpensTheRolePageOnlyForOneAndIsAlwaysReset) {
    // All hints are marked as seen, so none is in the way on either page.
    for (int step = 1; step <= 3; ++step) {
        ax::UserDefault::getInstance()->setIntegerForKey(SavedKeys::leaderMainScene(step), 1);
    }
    struct Case {
        int index;
        bool rolePage;
    } cases[] = {{0, false}, {1, true}, {2, false}, {-1, false}};
    // Only index 1 opens a page. 2 and -1 check that an unknown value falls back to the main
    // layout and is still set back to 0, so it can't affect the next visit.
    for (const Case& c : cases) {
        game()->setMainSceneWaitShowLayerIndex(c.index);
        MainScene* hub = open();
        ASSERT_NE(hub, nullptr);
        EXPECT_EQ(hub->getRolePage().getJueSeLayout()->isVisible(), c.rolePage) << c.index;
        EXPECT_EQ(hub->getMainLayout()->isVisible(), !c.rolePage) << c.index;
        EXPECT_FALSE(hub->getWeaponPage().getWuQiLayout()->isVisible());
        // The leaderboard layout doesn't exist until the board is first opened, unlike the role
        // and weapon layouts, which exist but are hidden.
        EXPECT_EQ(hub->getLeaderboard().getPaiHangLayout(), nullptr);
        EXPECT_EQ(game()->getMainSceneWaitShowLayerIndex(), 0) << c.index;
    }
}

TEST_F(MainSceneTest, PopupsShareOneFieldAndTakeTheirSize) {
    MainScene* hub = open();
    ASSERT_NE(hub, nullptr);
    // A fresh installation shows the first hint on opening; it is removed so that only the pop-ups
    // are left to look at.
    hub->removeLead();
    // Searches direct children only and returns the first frame, or null if the pop-up has none.
    auto frameOf = [](ax::Node* popup) -> ax::Scale9Sprite* {
        for (ax::Node* child : popup->getChildren()) {
            if (auto* frame = dynamic_cast<ax::Scale9Sprite*>(child)) {
                return frame;
            }
        }
        return nullptr;
    };
    hub->showWarnnineInfo("text", ax::Size(1000, 600));
    ax::Node* first = hub->getWarnningLayer();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(frameOf(first), nullptr);
    EXPECT_EQ(frameOf(first)->getContentSize(), ax::Size(1000, 600));

    hub->showWarnningJinBuBuZhu("gold", 1000);
    // The field now points at the newer pop-up; the first one stays in the scene.
    ax::Node* second = hub->getWarnningLayer();
    ASSERT_NE(second, first);
    ax::Size own = frameOf(second)->getOriginalSize();
    // This pop-up is sized from its own picture, 1.2 times in both directions, while the first
    // takes the size passed in.
    EXPECT_EQ(frameOf(second)->getContentSize(), ax::Size(own.width * 1.2f, own.height * 1.2f));

    // Confirming the newer one clears the field; the older one still closes itself.
    hub->btnsWarnningCallback(nullptr, MainScene::TouchType::ENDED);
    EXPECT_EQ(hub->getWarnningLayer(), nullptr);
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_EQ(first->getParent(), hub);
}

TEST_F(MainSceneTest, TheBackKeyAsksForTheExitDialogOnEveryPage) {
    int asked = 0;
    // Answers no at once, so the hub stays open and the key can be tried again on the next page.
    ax::HostServices::getInstance()->setExitDialog([&asked](std::function<void(bool)> done) {
        ++asked;
        done(false);
    });
    for (int step = 1; step <= 3; ++step) {
        ax::UserDefault::getInstance()->setIntegerForKey(SavedKeys::leaderMainScene(step), 1);
    }
    MainScene* hub = open();
    ASSERT_NE(hub, nullptr);
    ax::InputQueue* input = ax::Director::getInstance()->getInputQueue();
    // A full press and release, then two frames for the queued input to be handled.
    auto back = [&] {
        input->key(6, true);
        input->key(6, false);
        Player::frames(2);
    };
    back();
    EXPECT_EQ(asked, 1);
    Player::tapAt(Player::worldOf(hub->getRoleButton()));
    ASSERT_TRUE(hub->getRolePage().getJueSeLayout()->isVisible());
    back();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(Player::screen<MainScene>(), hub) << "a refused exit leaves the hub as it was";
    // The dialog refers to the local counter, so it must be taken out before the test returns.
    ax::HostServices::getInstance()->setExitDialog(nullptr);
}

TEST_F(MainSceneTest, LeavingTheHubEvictsItsPictures) {
    MainScene* hub = open();
    ASSERT_NE(hub, nullptr);
    ax::TextureCache* cache = ax::TextureCache::getInstance();
    // Shows that the picture was loaded, so that a null afterwards means it was evicted.
    ASSERT_NE(cache->getTextureForKey("gameUI/anniu_juese.png"), nullptr);
    ax::Director::getInstance()->replaceScene(ax::Scene::create());
    // The scene change takes effect on a following frame, and the hub has to be gone before the
    // cache is checked.
    Player::frames(2);
    EXPECT_EQ(Player::screen<MainScene>(), nullptr);
    for (const char* name : {"gameUI/anniu_juese.png", "gameUI/beijing_jiemianbeijing.jpg",
                             "gameUI/kuangti_jueseshuxing.png"}) {
        EXPECT_EQ(cache->getTextureForKey(name), nullptr) << name;
    }
}
