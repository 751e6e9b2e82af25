// Long offscreen runs (CI, soak tests, screenshots) must not grow: the driver may only queue one
// frame's work at a time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "RenderFixture.h"
#include "renderer/Texture2D.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

using namespace ax;

namespace {

// Without the flush the driver's queue grows by about half a megabyte a frame (over 1 GB in this
// run). AddressSanitizer keeps freed blocks in quarantine, so its runs are given more room.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kAllowedGrowthMb = 128;
#else
constexpr double kAllowedGrowthMb = 16;
#endif

size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace

class OffscreenFrames : public RenderFixture {};

TEST_F(OffscreenFrames, ThousandsOfSwappedFramesKeepMemoryFlat) {
    Texture2D* textures[2];
    for (int i = 0; i < 2; ++i) {
        Image* image = Image::create();
        image->initWithSize(64, 64, Color4B(200, 120, uint8_t(40 + 100 * i), 160));
        textures[i] = Texture2D::createWithImage(image);
    }
    Scene* scene = Scene::create();
    // A few screens of blended fill in a few dozen draw calls, like a battle frame.
    for (int i = 0; i < 16; ++i) {
        Sprite* sprite = Sprite::createWithTexture(textures[i % 2]);
        sprite->setAnchorPoint(Vec2());
        sprite->setPosition(float(i % 8) * 240, float(i / 8) * 270);
        sprite->setScale(480.0f / 64, 540.0f / 64);  // two screens in all
        scene->addChild(sprite);
    }
    scene->retain();
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            ax::Director::getInstance()->renderScene(renderer(), scene);
            surface()->swapBuffers();
        }
    };
    frames(300);
    size_t warm = residentBytes();
    frames(2000);
    size_t after = residentBytes();
    scene->release();
    double grownMb = (static_cast<double>(after) - static_cast<double>(warm)) / (1 << 20);
    EXPECT_LT(grownMb, kAllowedGrowthMb)
        << "resident memory grew from " << warm / (1 << 20) << " MB";
}
