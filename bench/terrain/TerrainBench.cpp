// The ground's hot paths on the generated 1920-wide terrain:
//   - building a whole map (every tile traced, edges built, texture made), also as a multiple of
//     one plain pass over the picture's pixels measured in the same run;
//   - one crater of radius 92 at zoom 1.5 (pixels erased, nearby tiles rebuilt, texture upload
//     to a real, offscreen GL context when one can be made);
//   - bytes sent to GL per crater against the bytes of the changed rectangle.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/AutoreleasePool.h"
#include "game/terrain/GameImage.h"
#include "game/terrain/GameMap.h"
#include "game/terrain/GameMapOwner.h"
#include "game/terrain/GameObjectBase.h"
#include "platform/FileUtils.h"
#include "renderer/RenderSurface.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "scene/Director.h"
#include "scene/Layer.h"

namespace {

// Nothing resets this total, so BM_Crater reads it before and after each crater and adds up the
// difference; the whole upload made in rebuild falls outside that window.
uint64_t uploadedBytes = 0;

}  // namespace

// Every texture upload of the engine passes through these.
extern "C" {
// These names follow the linker's --wrap convention: a call to glTexImage2D lands in
// __wrap_glTexImage2D, and the __real_ name reaches the GL library's own function.
void __real_glTexImage2D(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum,
                         const void*);
void __real_glTexSubImage2D(GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum,
                            const void*);
void __wrap_glTexImage2D(GLenum target, GLint level, GLint internal, GLsizei w, GLsizei h,
                         GLint border, GLenum format, GLenum type, const void* pixels) {
    // Counts four bytes a pixel whatever format and type say, so a 64 by 64 upload adds 16384. The
    // casts come first so that the product is computed in 64 bits.
    uploadedBytes += uint64_t(w) * uint64_t(h) * 4;
    __real_glTexImage2D(target, level, internal, w, h, border, format, type, pixels);
}
void __wrap_glTexSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei w, GLsizei h,
                            GLenum format, GLenum type, const void* pixels) {
    uploadedBytes += uint64_t(w) * uint64_t(h) * 4;
    __real_glTexSubImage2D(target, level, x, y, w, h, format, type, pixels);
}
}

namespace {

constexpr const char* kTerrain = "ingame/map_slc_u_001.png";

// An owner with no game behind it: addDanKeng does nothing and the node list stays empty, so the
// crater timing holds no owner work. The list is a member because it is returned by reference.
class BenchOwner : public GameMapOwner {
public:
    // The retain keeps the layer alive through the autorelease pool clears in BM_Crater.
    BenchOwner() : layer(ax::Layer::create()) { layer->retain(); }
    ~BenchOwner() override { layer->release(); }
    void addDanKeng(const ax::Vec2&, float) override {}
    const ax::Vector<GameObjectBase*>& getEnabledGroundNodesArr() override { return none; }
    ax::Layer* layer;
    ax::Vector<GameObjectBase*> none;
};

struct Fixture {
    GameImage* source = nullptr;
    std::unique_ptr<ax::RenderSurface> surface;

    // Built on the first call and shared by both benchmarks, so the picture is loaded and the GL
    // context opened once per run.
    static Fixture& get() {
        static Fixture f;
        return f;
    }
    Fixture() {
        ax::FileUtils::getInstance()->addSearchPath(ARCSHOT_RES_DIR);
        source = GameImage::create(kTerrain);
        if (source) {
            // Both benchmarks clear the autorelease pool between maps, and the source has to
            // outlive that.
            source->retain();
        }
        ax::RenderSurface::Options options;
        options.offscreen = true;
        options.width = 64;
        options.height = 64;
        std::string error;
        surface = ax::RenderSurface::create(options, error);
        // A missing context is not fatal: BM_Crater then skips the binds and leaves out its two
        // upload counters.
        if (!surface) {
            std::fprintf(stderr, "no GL context (%s): uploads are not measured\n", error.c_str());
        }
    }
    // Gives every map an image object of its own. The source must not be null, which both
    // benchmarks check first.
    GameImage* freshCopy() const {
        return GameImage::createWithRawData(source->getData(), source->getWidth(),
                                            source->getHeight());
    }
};

// One read of every pixel's alpha: the floor under any ground build.
double pixelPassSeconds(GameImage* image) {
    auto start = std::chrono::steady_clock::now();
    const int reps = 20;
    uint64_t opaque = 0;
    for (int r = 0; r < reps; ++r) {
        const uint8_t* p = image->getData();
        size_t n = size_t(image->getWidth()) * size_t(image->getHeight());
        for (size_t i = 0; i < n; ++i) {
            // Alpha is the last of a pixel's four bytes, so pixel 2 is tested at index 11.
            opaque += p[i * 4 + 3] == 255;
        }
        // Nothing else uses the count, so without this the compiler could drop the whole loop.
        benchmark::DoNotOptimize(opaque);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / reps;
}

void BM_MapBuild(benchmark::State& state) {
    Fixture& f = Fixture::get();
    if (!f.source) {
        state.SkipWithError("the generated terrain is missing; build arcshot_res");
        return;
    }
    // Measured before the timed loop, as the unit for x_pixel_pass: builds averaging 30 ms against
    // a pass of 2 ms would report 15.
    double pass = pixelPassSeconds(f.source);
    size_t tiles = 0;
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GameImage* image = f.freshCopy();
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        GameMap* map = GameMap::createWithImage(image, "bench_map");
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Read before the pool is cleared, because nothing here retains the map and the clear may
        // free it.
        tiles = map->getGrounds().size();
        state.PauseTiming();
        ax::AutoreleasePool::getInstance()->clear();
        state.ResumeTiming();
    }
    state.counters["tiles"] = double(tiles);
    state.counters["x_pixel_pass"] = total / double(state.iterations()) / pass;
}
BENCHMARK(BM_MapBuild)->Unit(benchmark::kMillisecond);

// Centres of craters along the surface, in the map's node space.
std::vector<ax::Vec2> surfacePoints(GameImage* image) {
    std::vector<ax::Vec2> points;
    // On a 1920-wide picture this visits 18 columns, x = 120 to 1769. The step of 97 is less than
    // the crater's diameter of 122, so neighbouring craters at similar heights overlap.
    for (int x = 120; x < image->getWidth() - 60; x += 97) {
        for (int y = 0; y < image->getHeight(); ++y) {
            if (image->getPixel(x, y).a == 255) {
                // Rows count down from the top while node space counts up from the bottom. With a
                // height of 800 and the first opaque row at 300, the surface is at 500 and the
                // centre at 480, 20 inside the ground. A column without a fully opaque pixel gives
                // no point.
                points.push_back({float(x), float(image->getHeight() - y - 20)});
                break;
            }
        }
    }
    return points;
}

// Each iteration blasts the next surface point of the same map; once the points run out, a new map
// is built with the timer paused.
void BM_Crater(benchmark::State& state) {
    Fixture& f = Fixture::get();
    if (!f.source) {
        state.SkipWithError("the generated terrain is missing; build arcshot_res");
        return;
    }
    // Picture pixels: the crater of a large projectile.
    const float radius = 61;
    BenchOwner owner;
    std::vector<ax::Vec2> points = surfacePoints(f.source);
    GameMap* map = nullptr;
    size_t next = 0;
    uint64_t uploaded = 0;
    double dirtyBytes = 0;
    auto rebuild = [&] {
        if (map) {
            map->removeFromParent();
        }
        // Comes after the old map leaves the layer, so it can be freed, and before the new one is
        // created, which until addChild has no other owner.
        ax::AutoreleasePool::getInstance()->clear();
        map = GameMap::createWithImage(f.freshCopy(), "bench_crater_map");
        map->setAnchorPoint(ax::Vec2::ANCHOR_BOTTOM_LEFT);
        map->setOwner(&owner);
        owner.layer->addChild(map);
        if (f.surface) {
            map->getTexture()->bind();  // the first, whole upload happens at load time
        }
        next = 0;
    };
    rebuild();
    for (auto _ : state) {
        if (next == points.size()) {
            state.PauseTiming();
            rebuild();
            state.ResumeTiming();
        }
        ax::Vec2 world = map->convertToWorldSpace(points[next++]);
        uint64_t before = uploadedBytes;
        map->attacked(world, radius);
        if (f.surface) {
            // Binding brings the changed pixels to GL, and glFinish waits until GL is done, so the
            // upload's cost falls inside this iteration.
            map->getTexture()->bind();
            glFinish();
        }
        uploaded += uploadedBytes - before;
        const ax::Rect& r = map->getLastCraterRect();
        // Uses the same four bytes a pixel as the upload wrappers, which keeps the two totals
        // comparable.
        dirtyBytes += double(r.size.width) * double(r.size.height) * 4;
    }
    double n = double(state.iterations());
    state.counters["erased_radius_px"] = radius;
    state.counters["dirty_rect_bytes"] = dirtyBytes / n;
    if (f.surface) {
        state.counters["uploaded_bytes"] = double(uploaded) / n;
        // A ratio of totals, so iterations cancel out: 1 means that just the changed rectangles'
        // bytes were sent, 2 twice as many.
        state.counters["upload_over_dirty"] = double(uploaded) / dirtyBytes;
    }
    // The map holds a pointer to the local owner, so it is let go while the owner still exists.
    map->removeFromParent();
    ax::AutoreleasePool::getInstance()->clear();
}
BENCHMARK(BM_Crater)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Deleting GL textures needs their context, so the cache goes first and the surface after it.
    ax::TextureCache::destroyInstance();
    Fixture::get().surface.reset();
    return 0;
}
