/*
 * Sets up the offscreen GL surface and renderer once for the whole program and gives each test a
 * clean state around them. SetUp resets the director and makes a fresh scratch folder; render then
 * draws a scene and keeps the captured frame, which at reads in design points. TearDown drops the
 * caches, the frame and the folder, while the GL objects stay for the next test.
 */
#include "RenderFixture.h"

#include <SDL.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "base/AutoreleasePool.h"
#include "platform/FileUtils.h"
#include "renderer/TextureCache.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/SpriteFrameCache.h"

namespace {

// The order of the members matters: they are destroyed in reverse, so the renderer goes before the
// surface it draws on.
struct Gl {
    std::unique_ptr<ax::RenderSurface> surface;
    std::unique_ptr<ax::Renderer> renderer;
    std::string error;
};

Gl& gl() {
    // Runs once, on first use. A failure is kept too: later tests don't try again but fail in
    // SetUp with the same error text.
    static Gl g = [] {
        Gl r;
        // Has to be set before the surface is created, since SDL reads the driver name when its
        // video part starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ax::RenderSurface::Options o;
        o.offscreen = true;
        o.width = 480;
        o.height = 270;
        r.surface = ax::RenderSurface::create(o, r.error);
        if (r.surface) {
            r.renderer = std::make_unique<ax::Renderer>();
            if (!r.renderer->init(r.error)) {
                // Clears a renderer that failed to initialise, so a non-null pointer means a
                // usable one.
                r.renderer.reset();
            }
        }
        return r;
    }();
    return g;
}

}  // namespace

ax::Renderer* RenderFixture::renderer() {
    return gl().renderer.get();
}

ax::RenderSurface* RenderFixture::surface() {
    return gl().surface.get();
}

void RenderFixture::SetUp() {
    ASSERT_TRUE(gl().renderer) << "no offscreen GL context: " << gl().error;
    auto* director = ax::Director::getInstance();
    director->reset();
    director->setDesignResolutionSize(1920, 1080, ax::Director::ResolutionPolicy::SHOW_ALL);
    director->setFrameSize(480, 270);
    renderer()->setClearColor(ax::Color4F::BLACK);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // One folder per process: two checkouts may run the suite at once.
    dir_ = (std::filesystem::temp_directory_path() /
            ("arcshot-render-tests-" + std::to_string(::getpid())) /
            (std::string(info->test_suite_name()) + "." + info->name()))
               .string();
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
}

// The error code overload keeps a folder that can't be removed from throwing out of the teardown.
void RenderFixture::TearDown() {
    ax::Director::getInstance()->reset();
    ax::SpriteFrameCache::getInstance()->removeSpriteFrames();
    ax::TextureCache::getInstance()->removeAllTextures();
    if (frame_) {
        frame_->release();
        frame_ = nullptr;
    }
    ax::AutoreleasePool::getInstance()->clear();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

void RenderFixture::render(ax::Scene* scene) {
    if (frame_) {
        frame_->release();
    }
    ax::Director::getInstance()->renderScene(renderer(), scene);
    frame_ = renderer()->captureFramebuffer();
    ASSERT_NE(frame_, nullptr);
    // Holds the capture beyond the autorelease pool; the next render or TearDown releases it.
    frame_->retain();
}

ax::Color4B RenderFixture::at(float x, float y) const {
    // Flips y, because image rows count from the top: point (100, 700) is pixel (25, 95). Needs an
    // earlier render, x from 0 to below 1920 and y above 0 up to 1080; y = 0 would be row 270, one
    // past the last.
    return frame_->getPixel(int(x * SCALE), int((1080 - y) * SCALE));
}

std::string RenderFixture::writeFile(const std::string& name, const std::string& contents) const {
    std::string path = dir_ + "/" + name;
    std::ofstream(path, std::ios::binary) << contents;
    return path;
}

std::string RenderFixture::writePng(const std::string& name, ax::Image* image) const {
    std::string path = dir_ + "/" + name;
    EXPECT_TRUE(image->saveToFile(path));
    return path;
}

::testing::AssertionResult Near(const ax::Color4B& a, const ax::Color4B& e, int tolerance) {
    auto close = [&](int x, int y) { return std::abs(x - y) <= tolerance; };
    if (close(a.r, e.r) && close(a.g, e.g) && close(a.b, e.b) && close(a.a, e.a)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "colour (" << int(a.r) << "," << int(a.g) << "," << int(a.b) << "," << int(a.a)
           << ") is not within " << tolerance << " of (" << int(e.r) << "," << int(e.g) << ","
           << int(e.b) << "," << int(e.a) << ")";
}
