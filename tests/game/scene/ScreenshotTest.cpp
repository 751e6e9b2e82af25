// Offscreen pictures of the loading screen, the battle HUD and the story result, kept under the
// build directory for people to look at and checked at a few pixels so that broken layout shows.

#include "BattleSceneFixture.h"
#include "OffscreenShots.h"
#include "game/data/GameRole.h"
#include "game/data/GlobalParameter.h"
#include "game/display/WarnningLayer.h"
#include "platform/StoreVfs.h"
#include "scene/Label.h"
#include "scene/ProgressTimer.h"

class ScreenshotTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        std::string why = shots_.open();
        if (!why.empty()) {
            GTEST_SKIP() << why;
        }
    }

    void TearDown() override {
        shots_.close();
        BattleTest::TearDown();
    }

    ax::Color4B shoot(const std::string& name, const ax::Vec2& probe) {
        return shots_.shoot(name, probe);
    }

    OffscreenShots shots_;
};

TEST_F(ScreenshotTest, LoadingScreenBattleHudAndStoryResult) {
    game()->setSelectedGameMode(guanKa);
    game()->setSelectedLevel(2);
    run(LoadingGame::createScene(*game()));
    seconds(3);
    // The progress bar (60 units above the bottom centre) is filled at its left end.
    ax::Color4B bar = shoot("loading.png", ax::Vec2(960 - 250, 50));
    EXPECT_GT(bar.g, bar.r) << "bar fill";

    GameScene* scene = enterBattle(guanKa, 2);
    ASSERT_NE(scene, nullptr);
    frames(2);
    // The blood bar's red fill, left of the frame's centre.
    ax::Vec2 blood = scene->getBloodBar()->convertToWorldSpace(ax::Vec2(20, 12));
    ax::Color4B hud = shoot("battle.png", blood);
    EXPECT_GT(hud.r, 150) << "blood bar";
    EXPECT_LT(hud.g, 120) << "blood bar";

    // One shot past the three-star limit: 2 of 3 stars.
    scene->getGameManager()->setAttackTiems(LevelDatas::getInstance()->getLevelData(2).star1 + 1);
    ASSERT_TRUE(endWith(scene, true));
    seconds(2);
    // Frame left edge at the centre; stars at (220 + 190 i, 660) in the 900-high frame.
    ax::Vec2 frameOrigin(960, 540 - 450);
    ax::Color4B full = shoot("result.png", frameOrigin + ax::Vec2(220, 660));
    ax::Color4B empty = shoot("result.png", frameOrigin + ax::Vec2(220 + 380, 660));
    EXPECT_GT(full.r, 180) << "earned star";
    EXPECT_LT(full.b, 110) << "earned star";
    EXPECT_LT(std::abs(empty.r - empty.b), 40) << "empty star is grey";
}

// The big move's cut-in darkens the whole screen, the HUD over its mask included, and lifts the
// shade when it ends.
TEST_F(ScreenshotTest, TheCutInShadesTheHudWithTheBattlefield) {
    GameScene* scene = enterBattle(guanKa, 1);
    ASSERT_NE(scene, nullptr);
    seconds(1);
    GameManager* gm = scene->getGameManager();
    ax::Vec2 blood = scene->getBloodBar()->convertToWorldSpace(ax::Vec2(20, 12));
    ax::Vec2 sky(960, 900);
    ax::Color4B hudBefore = shoot("cutin-before.png", blood);
    ax::Color4B skyBefore = shoot("cutin-before.png", sky);
    gm->showDaZhaoAni(gm->getMainPlayer(), true);
    seconds(0.5f);
    ax::Color4B hudDuring = shoot("cutin.png", blood);
    ax::Color4B skyDuring = shoot("cutin.png", sky);
    EXPECT_LT(skyDuring.b, skyBefore.b * 0.75f) << "the mask darkens the battlefield";
    float hudShade = float(hudDuring.r) / float(hudBefore.r);
    float skyShade = float(skyDuring.b) / float(skyBefore.b);
    EXPECT_LT(hudShade, 0.75f) << "the blood bar stays bright over the mask";
    EXPECT_NEAR(hudShade, skyShade, 0.2f) << "HUD and battlefield are shaded alike";
    seconds(2);
    EXPECT_FALSE(gm->getIsShowingDaZhao());
    ax::Color4B hudAfter = shoot("cutin-after.png", blood);
    EXPECT_NEAR(hudAfter.r, hudBefore.r, 8) << "the shade is lifted";
}

// A lost level says so before anything else: a defeat title stamped over the empty stars, and
// a downcast fighter of his own (the hub's shared figure keeps its colours).
TEST_F(ScreenshotTest, TheStoryResultOfALostLevelCarriesADefeatTitle) {
    GameScene* scene = enterBattle(guanKa, 2);
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(endWith(scene, false));
    seconds(2);
    auto* title = dynamic_cast<ax::Label*>(findNamed(scene->getResultLayer(), "defeatTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), LocalizedStrings::getStringByKey("shiBaiBiaoTi"));
    EXPECT_FALSE(title->getString().empty());
    ax::Rect box = title->getBoundingBox();
    ax::Vec2 lo = title->getParent()->convertToWorldSpace(box.origin);
    ax::Vec2 hi = title->getParent()->convertToWorldSpace(
        box.origin + ax::Vec2(box.size.width, box.size.height));
    ax::Rect onScreen(std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::abs(hi.x - lo.x),
                      std::abs(hi.y - lo.y));
    ax::Image* shot = shots_.save("result_defeat.png");
    auto red = [](const ax::Color4B& c) { return c.r > 170 && c.g < 90 && c.b < 90; };
    EXPECT_GT(OffscreenShots::count(shot, onScreen, red), 400) << "the title is not drawn";
    ax::Node* figure = findNamed(scene->getResultLayer(), "defeatedFigure");
    ASSERT_NE(figure, nullptr);
    GameRole* role = game()->getSelectedRole();
    EXPECT_NE(figure, role->getRoleArmatureDisplayMainStart());
    EXPECT_EQ(role->getRoleArmatureDisplayMainStart()->getColor(), ax::Color3B::WHITE);
}

TEST_F(ScreenshotTest, AWonLevelShowsNoDefeat) {
    GameScene* scene = enterBattle(guanKa, 2);
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(endWith(scene, true));
    seconds(2);
    EXPECT_EQ(findNamed(scene->getResultLayer(), "defeatTitle"), nullptr);
    EXPECT_EQ(findNamed(scene->getResultLayer(), "defeatedFigure"), nullptr);
    EXPECT_EQ(findNamed(scene->getResultLayer(), "defeatVeil"), nullptr);
}

// A result the store refused: the warning over the result, and the frame's line saying nothing
// was stored, both inside the screen and clear of the buttons.
TEST_F(ScreenshotTest, ARefusedResultShowsItsWarningAndSaysNothingWasStored) {
    struct Case {
        GameMode mode;
        bool win;
        const char* name;
        std::vector<int> buttons;
    };
    for (const Case& c :
         {Case{guanKa, true, "story", {1, 2, 4}}, Case{luanDou, false, "luandou", {1, 2}}}) {
        SCOPED_TRACE(c.name);
        restartRun();
        game()->setLuanDouLianSheng(2);
        GameScene* scene = enterBattle(c.mode, 2);
        ASSERT_NE(scene, nullptr);
        ax::StoreVfs::setWriteFault([] { return true; });
        scene->gameOver(c.win);
        ax::StoreVfs::setWriteFault(nullptr);
        ASSERT_TRUE(until([scene] { return scene->getResultLayer() != nullptr; }));
        seconds(1);
        shots_.save(std::string("result-not-stored-") + c.name + ".png");
        ax::Node* line = findNamed(scene->getResultLayer(), "rewardNotStored");
        ASSERT_NE(line, nullptr);
        ax::Rect box = line->getBoundingBox();
        ax::Rect world(line->getParent()->convertToWorldSpace(box.origin), box.size);
        ax::Rect visible = ax::Director::getInstance()->getVisibleRect();
        EXPECT_TRUE(visible.containsPoint(world.origin) &&
                    visible.containsPoint(world.origin + ax::Vec2(box.size.width, box.size.height)))
            << "the line leaves the screen";
        for (int tag : c.buttons) {
            ax::Node* button = findTagged(scene->getResultLayer(), tag);
            ASSERT_NE(button, nullptr) << tag;
            EXPECT_FALSE(button->getBoundingBox().intersectsRect(box)) << "over button " << tag;
        }
        auto* warning = dynamic_cast<WarnningLayer*>(
            findNamed(scene->getResultLayer(), "rewardNotStoredWarning"));
        ASSERT_NE(warning, nullptr);
        tapNode(warning->getOkButton());
        frames(2);
        shots_.save(std::string("result-not-stored-") + c.name + "-confirmed.png");
        EXPECT_EQ(findNamed(scene->getResultLayer(), "rewardNotStoredWarning"), nullptr);
    }
}
