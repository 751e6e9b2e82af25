// The road of a player outside battle, from the start screen to the hub, a story battle and back,
// played only through the input queue at a fixed frame time with the generated art and a fresh
// data folder. Facts that must survive are read back from the store after a restart.
#include "../engine/platform/KillAtSync.h"
#include "FrontDoorPlayer.h"
#include "ScriptedTouchBattle.h"
#include "game/data/GlobalParameter.h"
#include "game/data/SavedKeys.h"
#include "game/display/GameCommonUtils.h"
#include "game/menu/LevelSelectScene.h"
#include "game/menu/MainScene.h"
#include "game/shell/LoadingMainScene.h"
#include "game/shell/LogoScene.h"
#include "game/tutorial/LeaderScene.h"
#include "platform/HostServices.h"
#include "scene/Label.h"
#include "scene/Sprite.h"
#include "ui/Button.h"
#include "ui/TextField.h"

namespace {

using Player = FrontDoorPlayer;

// A returning player who has been through the hub's three hints.
void hintsSeen() {
    for (int step = 1; step <= 3; ++step) {
        ax::UserDefault::getInstance()->setIntegerForKey(SavedKeys::leaderMainScene(step), 1);
    }
}

int filledStars(ax::Node* button) {
    int n = 0;
    for (ax::Node* child : button->getChildren()) {
        n += child->getName() == "starOn";
    }
    return n;
}

bool hasChildImage(ax::Node* parent, const std::string& file) {
    for (ax::Node* child : parent->getChildren()) {
        auto* sprite = dynamic_cast<ax::Sprite*>(child);
        if (sprite && sprite->getTexture()) {
            const std::string& path = sprite->getTexture()->getPath();
            if (path.size() >= file.size() &&
                path.compare(path.size() - file.size(), file.size(), file) == 0) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

class FrontDoor : public ScriptedTouchBattle {
protected:
    void SetUp() override {
        ScriptedTouchBattle::SetUp();
        // The network is there; the account service is not configured, so nothing is sent.
        ax::HostServices::getInstance()->setNetworkProbe([] { return true; });
    }

    void TearDown() override {
        ax::HostServices::getInstance()->setNetworkProbe(nullptr);
        ScriptedTouchBattle::TearDown();
    }

    // A new run of the program on the same data folder.
    void startProgram() {
        ASSERT_TRUE(Player::launch([this] { return game(); }));
        game();
        ASSERT_NE(Player::screen<LogoScene>(), nullptr)
            << "the game did not open on the start screen";
    }

    // The guest start of the start screen, once the advisory is gone.
    LogoScene* pastTheAdvisory() {
        LogoScene* logo = Player::screen<LogoScene>();
        EXPECT_NE(logo, nullptr);
        if (!logo) {
            return nullptr;
        }
        Player::seconds(2.9f);
        EXPECT_NE(logo->getZhongGaoLayer(), nullptr) << "the advisory went before 3 seconds";
        Player::seconds(0.2f);
        EXPECT_EQ(logo->getZhongGaoLayer(), nullptr) << "the advisory stayed past 3 seconds";
        return logo;
    }

    // The hub as the host's --screen hub opens it, on the stored state.
    MainScene* openHub() {
        ax::Director::getInstance()->replaceScene(MainScene::createScene(*game()));
        Player::frames(2);
        MainScene* hub = Player::screen<MainScene>();
        EXPECT_NE(hub, nullptr);
        return hub;
    }

    int gold() { return game()->getGoldNum(); }
    static int stored(const char* key) {
        return ax::UserDefault::getInstance()->getIntegerForKey(key);
    }
};

TEST_F(FrontDoor, FirstStartTakesTheGuestThroughTheGiftAndTheMenuLoadingToTheHub) {
    startProgram();
    LogoScene* logo = pastTheAdvisory();
    ASSERT_NE(logo, nullptr);
    ASSERT_NE(logo->getYouKePanel(), nullptr);
    EXPECT_FALSE(logo->getChoiceLayer()->isVisible());
    std::string nickname = logo->getYouKeNameBox()->getString();
    EXPECT_FALSE(nickname.empty()) << "a new installation offers a random nickname";
    EXPECT_FALSE(game()->isFeiFaString(nickname));
    EXPECT_EQ(gold(), 50);

    Player::tap(logo->getYouKePanel()->getChildByTag(3));
    ASSERT_EQ(logo->getGiftStep(), 1) << "the first start shows the welcome gift";
    EXPECT_EQ(stored(SavedKeys::firstLoadGiftPlayer), 0) << "stored with its gold, on the tap";
    EXPECT_EQ(game()->getName(), nickname);
    EXPECT_EQ(gold(), 50) << "nothing is granted before the first tap";

    // Anywhere on the gift screen, twice.
    Player::tapAt(ax::Vec2(300, 900));
    EXPECT_EQ(logo->getGiftStep(), 2);
    EXPECT_EQ(gold(), 250);
    EXPECT_EQ(stored(SavedKeys::firstLoadGiftPlayer), 1);
    EXPECT_TRUE(logo->getGiftButton()->isVisible());
    EXPECT_NE(logo->getGiftGoldLabel(), nullptr);
    Player::tapAt(ax::Vec2(300, 900));

    ASSERT_NE(Player::screen<LeaderScene>(), nullptr) << "the first start opens the tutorial";
    EXPECT_EQ(gold(), 250) << "the gift is granted exactly once";
    EXPECT_EQ(stored(SavedKeys::gameStartTimes), 1);
    EXPECT_EQ(stored(SavedKeys::leaderShow), 0) << "stored by the tutorial with its reward";
    // As the tutorial's end stores it.
    ax::UserDefault::getInstance()->setIntegerForKey(SavedKeys::leaderShow, 1);

    restartRun();
    startProgram();
    logo = pastTheAdvisory();
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->getYouKeNameBox()->getString(), nickname) << "the stored nickname comes back";
    EXPECT_EQ(gold(), 250);
    // The tap replaces the start screen, which would free it before the check reads it.
    logo->retain();
    Player::tap(logo->getYouKePanel()->getChildByTag(3));
    EXPECT_EQ(logo->getGiftLayer(), nullptr) << "the gift is offered once per installation";
    logo->release();
    ASSERT_NE(Player::screen<LoadingMainScene>(), nullptr)
        << "after the tutorial a start goes to the menu loading screen";
    EXPECT_EQ(gold(), 250);
    EXPECT_EQ(stored(SavedKeys::gameStartTimes), 2);

    // Five seconds of loading, not a frame less.
    int waited = Player::framesUntil([] { return Player::screen<MainScene>() != nullptr; }, 400);
    EXPECT_GE(waited, 299);
    EXPECT_LE(waited, 303);
    ASSERT_NE(Player::screen<MainScene>(), nullptr);
    EXPECT_EQ(stored(SavedKeys::firstMainScene), 1);
}

TEST_F(FrontDoor, AGuestStartRefusesAnEmptyOrForbiddenNicknameAndStays) {
    startProgram();
    LogoScene* logo = pastTheAdvisory();
    ASSERT_NE(logo, nullptr);
    ax::ui::TextField* box = logo->getYouKeNameBox();
    Player::clearBox(box, box->getStringLength());
    ASSERT_EQ(box->getString(), "");
    Player::tap(logo->getYouKePanel()->getChildByTag(3));
    ASSERT_NE(logo->getWarningLabel(), nullptr);
    EXPECT_EQ(logo->getWarningLabel()->getString(),
              LocalizedStrings::getStringByKey("WarnningNiChengNull"));
    // While the warning is up, the start button underneath does nothing.
    Player::tap(logo->getYouKePanel()->getChildByTag(3));
    EXPECT_EQ(Player::screen<LogoScene>(), logo);
    EXPECT_EQ(logo->getGiftLayer(), nullptr);
    Player::tap(Player::okOf(logo->getWarningLayer()));
    EXPECT_EQ(logo->getWarningLayer(), nullptr);

    Player::type(box, "adminX");
    Player::tap(logo->getYouKePanel()->getChildByTag(3));
    ASSERT_NE(logo->getWarningLabel(), nullptr);
    EXPECT_EQ(logo->getWarningLabel()->getString(),
              LocalizedStrings::getStringByKey("WarnningNiChengFeiFa"));
    EXPECT_EQ(game()->getName(), "") << "a refused nickname is not stored";
    Player::tap(Player::okOf(logo->getWarningLayer()));

    // One line of at most ten characters, counted as characters, not bytes.
    Player::clearBox(box, box->getStringLength());
    Player::type(box, "一二三四五六七八九十十一");
    EXPECT_EQ(box->getString(), "一二三四五六七八九十");
    Player::clearBox(box, box->getStringLength());
    Player::type(box, "ab\ncd");
    EXPECT_EQ(box->getString(), "ab") << "return ends the entry";

    // The dice puts a name from the list into the box, and that one is taken.
    Player::tap(logo->getYouKePanel()->getChildByTag(2));
    std::string drawn = box->getString();
    EXPECT_FALSE(drawn.empty());
    EXPECT_NE(drawn, "adminX");
    Player::tap(logo->getYouKePanel()->getChildByTag(3));
    EXPECT_EQ(game()->getName(), drawn);
    EXPECT_EQ(logo->getGiftStep(), 1);
}

TEST_F(FrontDoor, AWonStoryLevelShowsItsStarsAndTheNextLevelOnTheLevelSelect) {
    startProgram();
    hintsSeen();
    MainScene* hub = openHub();
    ASSERT_NE(hub, nullptr);
    Player::tap(hub->getLevelButton());
    LevelSelectScene* levels = Player::screen<LevelSelectScene>();
    ASSERT_NE(levels, nullptr) << "the level button opens the level select";
    EXPECT_EQ(game()->getSelectedGameMode(), guanKa);
    EXPECT_EQ(filledStars(levels->getLevelButton(1)), 0);
    EXPECT_TRUE(hasChildImage(levels->getLevelButton(2), "gameUI/tubiao_guankasuo.png"));

    ax::Random::seed(11);
    Player::tap(levels->getLevelButton(1));
    EXPECT_EQ(game()->getSelectedLevel(), 1);
    awaitBattle(1);
    ASSERT_FALSE(HasFatalFailure());

    constexpr int kBudget = 60 * 60 * 5;
    int shots = 0;
    while (gm->getBattleResult() < 0 && frameCount < kBudget) {
        if (!waitForAim(kBudget - frameCount)) {
            break;
        }
        GamePlayer* enemy = firstLivingEnemy();
        ASSERT_NE(enemy, nullptr);
        shootAt(enemy);
        ++shots;
        ASSERT_FALSE(HasFatalFailure());
    }
    ASSERT_EQ(gm->getBattleResult(), 1) << "after " << shots << " shots";
    for (int i = 0; i < 60 * 10 && !battleScene->getResultLayer(); ++i) {
        pump(1);
    }
    ASSERT_NE(battleScene->getResultLayer(), nullptr);
    int stars = battleScene->getResultStars();
    ASSERT_GE(stars, 1);

    // The first win of level 1 offers strengthening in place of the next level: it opens the
    // hub on the role page, whose start button leads through the level select.
    ax::Node* strengthen = nullptr;
    std::function<void(ax::Node*)> find = [&](ax::Node* node) {
        for (ax::Node* child : node->getChildren()) {
            if (dynamic_cast<ax::ui::Button*>(child) && child->getTag() == 4) {
                strengthen = child;
            }
            find(child);
        }
    };
    find(battleScene->getResultLayer());
    ASSERT_NE(strengthen, nullptr);
    leaveBattle();
    Player::tap(strengthen);
    hub = Player::screen<MainScene>();
    ASSERT_NE(hub, nullptr) << "strengthen opens the hub";
    EXPECT_TRUE(hub->getRolePage().getJueSeLayout()->isVisible());
    EXPECT_FALSE(hub->getMainLayout()->isVisible());
    EXPECT_EQ(game()->getMainSceneWaitShowLayerIndex(), 0);
    Player::tap(hub->getRolePage().getJueSeStartButton());
    levels = Player::screen<LevelSelectScene>();
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(filledStars(levels->getLevelButton(1)), stars);
    ASSERT_FALSE(hasChildImage(levels->getLevelButton(2), "gameUI/tubiao_guankasuo.png"));
    Player::tap(levels->getLevelButton(2));
    EXPECT_EQ(game()->getSelectedLevel(), 2);
    auto* loading = Player::screen<LoadingGame>();
    ASSERT_NE(loading, nullptr) << "level 2 opens its loading screen";
    EXPECT_EQ(loading->getLevelData().level, 2);

    restartRun();
    startProgram();
    hub = openHub();
    ASSERT_NE(hub, nullptr);
    Player::tap(hub->getLevelButton());
    levels = Player::screen<LevelSelectScene>();
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(filledStars(levels->getLevelButton(1)), stars);
    EXPECT_TRUE(hasChildImage(levels->getLevelButton(1), "gameUI/ziti_yiwangcheng.png"));
    EXPECT_FALSE(hasChildImage(levels->getLevelButton(2), "gameUI/tubiao_guankasuo.png"))
        << "level 2 is unlocked";
    EXPECT_TRUE(hasChildImage(levels->getLevelButton(3), "gameUI/tubiao_guankasuo.png"));

    // Back from the level select is a new hub.
    Player::tap(levels->getBackButton());
    EXPECT_NE(Player::screen<MainScene>(), nullptr);
}

TEST_F(FrontDoor, FreeForAllStartsOnlyOnceUnlockedOnALevelFromSixToTenWithNoStreak) {
    startProgram();
    hintsSeen();
    MainScene* hub = openHub();
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(hub->getLuanDouLock(), nullptr);
    Player::tap(hub->getLuanDouButton());
    ax::Node* popup = hub->getWarnningLayer();
    ASSERT_NE(popup, nullptr) << "a locked free-for-all explains itself";
    std::string expected = LocalizedStrings::getStringByKey("luanDouSuoDingTiShi");
    LocalizedStrings::replaceAll(expected, "%d", "3");
    bool found = false;
    std::function<void(ax::Node*)> findText = [&](ax::Node* node) {
        for (ax::Node* child : node->getChildren()) {
            if (auto* label = dynamic_cast<ax::Label*>(child)) {
                found = found || label->getString() == expected;
            }
            findText(child);
        }
    };
    findText(popup);
    EXPECT_TRUE(found) << "expected the text \"" << expected << "\"";
    EXPECT_EQ(Player::screen<MainScene>(), hub) << "nothing starts";
    EXPECT_EQ(game()->getSelectedGameMode(), guanKa);

    // The pop-up keeps the hub inert, then its OK closes it.
    Player::tap(hub->getLevelButton());
    EXPECT_EQ(Player::screen<MainScene>(), hub);
    Player::tap(Player::okOf(popup));
    EXPECT_EQ(hub->getWarnningLayer(), nullptr);

    ax::UserDefault::getInstance()->setBoolForKey(SavedKeys::luanDouUnlock, true);
    for (int round = 0; round < 5; ++round) {
        game()->setLuanDouLianSheng(3);
        hub = openHub();
        ASSERT_NE(hub, nullptr);
        EXPECT_EQ(hub->getLuanDouLock(), nullptr);
        Player::tap(hub->getLuanDouButton());
        ASSERT_NE(Player::screen<LoadingGame>(), nullptr) << "round " << round;
        EXPECT_EQ(game()->getSelectedGameMode(), luanDou);
        EXPECT_GE(game()->getSelectedLevel(), 6);
        EXPECT_LE(game()->getSelectedLevel(), 10);
        EXPECT_EQ(game()->getLuanDouLianSheng(), 0);
    }
}

TEST_F(FrontDoor, AGiftLeftOnScreenOrKilledOnItsTapIsOfferedAgainAndItsGoldIsWhole) {
    // The run ends while the gift screen shows: the next start offers it again.
    startProgram();
    LogoScene* logo = pastTheAdvisory();
    ASSERT_NE(logo, nullptr);
    Player::tap(logo->getYouKePanel()->getChildByTag(3));
    ASSERT_EQ(logo->getGiftStep(), 1);
    restartRun();
    startProgram();
    logo = pastTheAdvisory();
    ASSERT_NE(logo, nullptr);
    Player::tap(logo->getYouKePanel()->getChildByTag(3));
    ASSERT_EQ(logo->getGiftStep(), 1) << "a gift never taken is offered again";
    EXPECT_EQ(gold(), 50);

    // Killed at each sync of the tap: the flag and its gold are stored together or not at all.
    int kills = 0;
    for (int sync = 1; sync < 40; ++sync) {
        ax::UserDefault::destroyInstance();
        SyncKill outcome = runKilledAtSync(sync, [] { Player::tapAt(ax::Vec2(300, 900)); });
        ASSERT_NE(outcome, SyncKill::Failed) << "sync " << sync;
        int flag = stored(SavedKeys::firstLoadGiftPlayer);
        int storedGold = stored(SavedKeys::goldNum);
        EXPECT_EQ(storedGold, flag == 1 ? 250 : 50) << "sync " << sync;
        if (outcome == SyncKill::Finished) {
            EXPECT_EQ(flag, 1);
            break;
        }
        kills += flag == 0 ? 1 : 0;
    }
    EXPECT_GE(kills, 1) << "no kill came before the booking's commit";
}

namespace {

int tutorialsBuilt = 0;

ax::Scene* stubTutorial(GlobalParameter&) {
    ++tutorialsBuilt;
    return ax::Scene::create();
}

}  // namespace

TEST_F(FrontDoor, TheTutorialIsOfferedUntilItHasBeenPlayedThrough) {
    // The stub tutorial is never played through: the next start offers it again, until the
    // tutorial's end has stored "leaderShow".
    struct Step {
        int leaderShowBefore;
        int tutorials;
        bool menuLoading;
        bool playedThrough;
    } steps[] = {{0, 1, false, false}, {0, 2, false, true}, {1, 2, true, false}};
    for (const Step& step : steps) {
        startProgram();
        // In place of the application's tutorial, which a scenario of its own plays.
        LogoScene::setTutorialSceneFactory(&stubTutorial);
        LogoScene* logo = pastTheAdvisory();
        ASSERT_NE(logo, nullptr);
        EXPECT_EQ(stored(SavedKeys::leaderShow), step.leaderShowBefore);
        // Without a gift the tap replaces the start screen, which would free it before the look.
        logo->retain();
        Player::tap(logo->getYouKePanel()->getChildByTag(3));
        bool gift = logo->getGiftStep() == 1;
        logo->release();
        if (gift) {
            Player::tapAt(ax::Vec2(300, 900));
            Player::tapAt(ax::Vec2(300, 900));
        }
        EXPECT_EQ(tutorialsBuilt, step.tutorials);
        EXPECT_EQ(Player::screen<LoadingMainScene>() != nullptr, step.menuLoading);
        EXPECT_EQ(stored(SavedKeys::leaderShow), step.leaderShowBefore);
        if (step.playedThrough) {
            ax::UserDefault::getInstance()->setIntegerForKey(SavedKeys::leaderShow, 1);
        }
        restartRun();
    }
    LogoScene::setTutorialSceneFactory(nullptr);
}
