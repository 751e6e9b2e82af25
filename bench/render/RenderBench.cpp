/*
 * Times how long it takes to draw three still scenes to an offscreen surface: an empty one, 2000
 * sprites sharing one texture and 2000 sprites with a texture each. The benchmarks share one
 * surface and renderer, created on first use and kept until the program ends. Each benchmark asks
 * for them before it creates textures, builds and retains its scene, then has it drawn over and
 * over by a common loop that reports draw calls and frame rate.
 */
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "base/AutoreleasePool.h"
#include "renderer/Image.h"
#include "renderer/RenderSurface.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"
#include "scene/SpriteFrameCache.h"

// Offscreen frames at 1920 x 1080 through Mesa's software GLES: frames per second and draw calls
// per frame. The figure that matters is the draw-call count (goal: 2000 sheet sprites in at most
// 3); frame rates compare scenes measured in the same run.

namespace {

struct Gl {
    std::unique_ptr<ax::RenderSurface> surface;
    std::unique_ptr<ax::Renderer> renderer;
};

Gl& gl() {
    static Gl g = [] {
        Gl r;
        // The final 1 replaces a value already set in the environment. It must be set before the
        // surface is created for the choice of driver to count.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        ax::RenderSurface::Options o;
        o.offscreen = true;
        r.surface = ax::RenderSurface::create(o, error);
        if (!r.surface) {
            std::fprintf(stderr, "no GL context: %s\n", error.c_str());
            std::exit(1);
        }
        r.renderer = std::make_unique<ax::Renderer>();
        if (!r.renderer->init(error)) {
            std::fprintf(stderr, "renderer: %s\n", error.c_str());
            std::exit(1);
        }
        ax::Director::getInstance()->setFrameSize(1920, 1080);
        return r;
    }();
    return g;
}

// A 256 x 256 sheet of sixteen 64 x 64 frames, each a different colour with a soft edge.
void makeSheet() {
    ax::Image image;
    image.initWithSize(256, 256);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            // Cells are numbered row by row: pixel (70, 130) gives 2 * 4 + 1 = 9, coloured (144,
            // 147, 128).
            int cell = (y / 64) * 4 + x / 64;
            int dx = x % 64 - 32, dy = y % 64 - 32;
            // Opaque within 30 pixels of the cell's centre (30 * 30 = 900), fully transparent
            // outside.
            uint8_t a = dx * dx + dy * dy < 900 ? 255 : 0;
            image.setPixel(x, y, ax::Color4B(uint8_t(cell * 16), uint8_t(255 - cell * 12), 128, a));
        }
    }
    auto* texture = ax::Texture2D::createWithImage(&image);
    for (int i = 0; i < 16; ++i) {
        ax::SpriteFrameCache::getInstance()->addSpriteFrame(
            ax::SpriteFrame::createWithTexture(
                texture, ax::Rect(float(i % 4 * 64), float(i / 4 * 64), 64, 64)),
            "cell" + std::to_string(i));
    }
}

void runFrames(benchmark::State& state, ax::Scene* scene) {
    ax::Renderer* r = gl().renderer.get();
    for (auto _ : state) {
        ax::Director::getInstance()->renderScene(r, scene);
        // Waits until GL has finished the frame; otherwise the loop could time little more than
        // the queueing of commands.
        glFinish();
    }
    state.counters["draw_calls"] = double(r->getDrawCalls());
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// Google Benchmark may call this several times while choosing an iteration count, so each call
// builds its sheet and scene anew.
void SheetSprites2000(benchmark::State& state) {
    gl();
    makeSheet();
    ax::Scene* scene = ax::Scene::create();
    scene->retain();
    for (int i = 0; i < 2000; ++i) {
        auto* s = ax::Sprite::createWithSpriteFrame(
            ax::SpriteFrameCache::getInstance()->getSpriteFrameByName("cell" +
                                                                      std::to_string(i % 16)));
        // The steps scatter the sprites and wrap at the screen size: sprite 100 lands at (3700 %
        // 1920, 5300 % 1080) = (1780, 980).
        s->setPosition(float(i * 37 % 1920), float(i * 53 % 1080));
        s->setRotation(float(i % 360));
        scene->addChild(s);
    }
    runFrames(state, scene);
    scene->release();
    ax::AutoreleasePool::getInstance()->clear();
}

// The same sprites, each with a texture of its own: what batching saves.
void SeparateTextures2000(benchmark::State& state) {
    gl();
    ax::Scene* scene = ax::Scene::create();
    scene->retain();
    for (int i = 0; i < 2000; ++i) {
        ax::Image image;
        // The red value wraps at 256, so colours repeat, but each sprite still gets its own
        // texture object, which is what keeps them from sharing one.
        image.initWithSize(64, 64, ax::Color4B(uint8_t(i), 200, 100, 255));
        auto* s = ax::Sprite::createWithTexture(ax::Texture2D::createWithImage(&image));
        s->setPosition(float(i * 37 % 1920), float(i * 53 % 1080));
        scene->addChild(s);
    }
    runFrames(state, scene);
    scene->release();
    ax::AutoreleasePool::getInstance()->clear();
}

void EmptyFrame(benchmark::State& state) {
    gl();
    ax::Scene* scene = ax::Scene::create();
    scene->retain();
    runFrames(state, scene);
    scene->release();
}

}  // namespace

// Wall time is used so that rendering done on other threads counts in both the frame time and the
// fps rate.
BENCHMARK(EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SheetSprites2000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SeparateTextures2000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
