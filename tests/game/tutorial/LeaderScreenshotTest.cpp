// Offscreen pictures of the tutorial's steps as a player meets them, kept under the build
// directory for people to look at, and checked at a few pixels so that a missing speech box,
// hand or reward shows.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>

#include "TutorialFixture.h"
#include "renderer/Image.h"
#include "renderer/RenderSurface.h"
#include "renderer/Renderer.h"

namespace {

// Frame pixels are half design points.
constexpr int kWidth = 960;
constexpr int kHeight = 540;

}  // namespace

class LeaderScreenshot : public TutorialTest {
protected:
    void SetUp() override {
        TutorialTest::SetUp();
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
        TutorialTest::TearDown();
    }

    static std::string shotDir() { return std::string(ARCSHOT_BINARY_DIR) + "/screenshots/"; }

    // Saves the last frame and answers the colour at a design point (y up).
    ax::Color4B shoot(const std::string& name, const ax::Vec2& probe) {
        renderer_->saveFramebuffer(shotDir() + name);
        ax::Image* image = renderer_->captureFramebuffer();
        int x = std::clamp(static_cast<int>(probe.x / 2), 0, kWidth - 1);
        int y = std::clamp(kHeight - 1 - static_cast<int>(probe.y / 2), 0, kHeight - 1);
        return image->getPixel(x, y);
    }

    static bool whitish(const ax::Color4B& c) { return c.r > 200 && c.g > 200 && c.b > 200; }

    std::unique_ptr<ax::RenderSurface> surface_;
    std::unique_ptr<ax::Renderer> renderer_;
};

TEST_F(LeaderScreenshot, StepsAndTheRewardDialog) {
    openTutorial();
    const std::set<int> pictured = {1, 3, 4, 7, 10, 14};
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
            if (step != 1) {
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
}
