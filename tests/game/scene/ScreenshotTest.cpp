// Offscreen pictures of the loading screen, the battle HUD and the story result, kept under the
// build directory for people to look at and checked at a few pixels so that broken layout shows.
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "BattleSceneFixture.h"
#include "renderer/Image.h"
#include "renderer/RenderSurface.h"
#include "renderer/Renderer.h"
#include "scene/ProgressTimer.h"

namespace {

// Frame pixels are half design points.
constexpr int kWidth = 960;
constexpr int kHeight = 540;

}  // namespace

class ScreenshotTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ax::RenderSurface::Options options;
        options.width = kWidth;
        options.height = kHeight;
        options.offscreen = true;
        options.vsync = false;
        std::string error;
        surface_ = ax::RenderSurface::create(options, error);
        if (!surface_) {
            GTEST_SKIP() << "no GL context: " << error;
        }
        renderer_ = std::make_unique<ax::Renderer>();
        if (!renderer_->init(error)) {
            GTEST_SKIP() << "no renderer: " << error;
        }
        ax::Director::getInstance()->setFrameSize(kWidth, kHeight);
        ax::Director::getInstance()->setRenderer(renderer_.get());
        std::filesystem::create_directories(shotDir());
    }

    void TearDown() override {
        ax::Director::getInstance()->reset();
        ax::Director::getInstance()->setRenderer(nullptr);
        ax::Director::getInstance()->setFrameSize(1920, 1080);
        renderer_.reset();
        surface_.reset();
        BattleTest::TearDown();
    }

    static std::string shotDir() { return std::string(ARCSHOT_BINARY_DIR) + "/screenshots/"; }

    // Saves the last frame and answers the colour at a design point (y up).
    ax::Color4B shoot(const std::string& name, const ax::Vec2& probe) {
        renderer_->saveFramebuffer(shotDir() + name);
        ax::Image* image = renderer_->captureFramebuffer();
        int x = static_cast<int>(probe.x / 2);
        int y = kHeight - 1 - static_cast<int>(probe.y / 2);
        return image->getPixel(x, y);
    }

    std::unique_ptr<ax::RenderSurface> surface_;
    std::unique_ptr<ax::Renderer> renderer_;
};

TEST_F(ScreenshotTest, LoadingScreenBattleHudAndStoryResult) {
    game()->setSelectedGameMode(guanKa);
    game()->setSelectedLevel(2);
    run(LoadingGame::createScene());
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
