// Advancing and drawing a crowd of armatures: 100 armatures of 30 bones, each bone with an image
// slot and looping translate/rotate/scale timelines. The goal for the advance is well under 1 ms
// per frame. The figure to read is the ratio of BM_AdvanceCrowd to BM_BareBoneMatrices (the same
// number of bone matrices composed with no animation at all), measured in the same run.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "base/AutoreleasePool.h"
#include "skeleton/ArmatureDisplay.h"
#include "skeleton/SkeletonFactory.h"
#include "skeleton/WorldClock.h"

namespace {

constexpr int kArmatures = 100;
constexpr int kBones = 30;

// A tree of kBones bones (each bone's parent is bone (i-1)/2), one image per bone, and a 2 s
// loop that moves, turns and scales every bone through five keys.
std::string crowdSkeleton() {
    std::string bones, slots, skin, timelines;
    for (int i = 0; i < kBones; ++i) {
        std::string n = "b" + std::to_string(i);
        std::string parent = i == 0 ? "" : R"(, "parent": "b)" + std::to_string((i - 1) / 2) + "\"";
        bones += (i ? "," : "") + std::string(R"({"name": ")") + n + "\"" + parent +
                 R"(, "inheritScale": )" + (i % 3 ? "true" : "false") +
                 R"(, "transform": {"x": 12, "y": 3, "skX": 10, "skY": 10}})";
        slots +=
            (i ? "," : "") + std::string(R"({"name": ")") + n + R"(", "parent": ")" + n + "\"}";
        skin += (i ? "," : "") + std::string(R"({"name": ")") + n +
                R"(", "display": [{"name": "part", "transform": {"x": 4}}]})";
        timelines += (i ? "," : "") + std::string(R"({"name": ")") + n + R"(",
            "translateFrame": [{"duration": 12, "tweenEasing": 0}, {"duration": 12, "tweenEasing": 0, "x": 3},
                {"duration": 12, "tweenEasing": 0, "y": 2}, {"duration": 12, "curve": [0.2, 0, 0.8, 1], "x": -2},
                {"duration": 0}],
            "rotateFrame": [{"duration": 24, "tweenEasing": 0}, {"duration": 24, "tweenEasing": 0, "rotate": 15},
                {"duration": 0}],
            "scaleFrame": [{"duration": 24, "tweenEasing": 0}, {"duration": 24, "tweenEasing": 0, "x": 1.1},
                {"duration": 0}]})";
    }
    return R"({"name": "crowd", "version": "5.5", "frameRate": 24, "armature": [{"name": "walker",
        "bone": [)" +
           bones + R"(], "slot": [)" + slots + R"(], "skin": [{"slot": [)" + skin +
           R"(]}], "animation": [{"name": "walk", "duration": 48, "playTimes": 0, "bone": [)" +
           timelines + "]}]}]}";
}

const char* const kAtlas = R"({"name": "crowd", "width": 64, "height": 64,
    "SubTexture": [{"name": "part", "x": 0, "y": 0, "width": 20, "height": 8}]})";

struct Crowd {
    ax::SkeletonFactory factory;
    ax::WorldClock clock;
    std::vector<ax::ArmatureDisplay*> displays;

    Crowd() {
        factory.parseSkeletonData(crowdSkeleton());
        factory.parseTextureAtlasData(kAtlas, "");
        for (int i = 0; i < kArmatures; ++i) {
            ax::ArmatureDisplay* d = factory.buildArmatureDisplay("walker", "crowd");
            d->retain();
            d->getAnimation()->play("walk");
            // Spread the phases so that the keys searched differ between armatures.
            d->getArmature()->advanceTime(0.013f * static_cast<float>(i));
            clock.add(d->getArmature());
            displays.push_back(d);
        }
        ax::AutoreleasePool::getInstance()->clear();
    }
    ~Crowd() {
        clock.clear();
        for (ax::ArmatureDisplay* d : displays) {
            d->release();
        }
    }
};

void BM_AdvanceCrowd(benchmark::State& state) {
    Crowd crowd;
    for (auto _ : state) {
        crowd.clock.advanceTime(1 / 60.0f);
    }
    state.counters["bones"] = kArmatures * kBones;
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AdvanceCrowd)->Unit(benchmark::kMicrosecond);

void BM_CollectCrowdQuads(benchmark::State& state) {
    // The CPU side of drawing: every slot image transformed and tinted, ready for the batcher.
    Crowd crowd;
    std::vector<ax::SkeletonQuad> quads;
    ax::AffineTransform place = ax::ArmatureDisplay::flipY();
    for (auto _ : state) {
        quads.clear();
        for (ax::ArmatureDisplay* d : crowd.displays) {
            d->collectQuads(place, ax::Color4F::WHITE, quads);
        }
        benchmark::DoNotOptimize(quads.data());
    }
    state.counters["quads"] = static_cast<double>(quads.size());
}
BENCHMARK(BM_CollectCrowdQuads)->Unit(benchmark::kMicrosecond);

void BM_BareBoneMatrices(benchmark::State& state) {
    // Baseline: compose the same number of bone matrices from fixed poses.
    std::vector<ax::SkeletonTransform> poses(kBones);
    for (int i = 0; i < kBones; ++i) {
        poses[i] = ax::SkeletonTransform::fromFile(12, 3, 10.0f + i, 10.0f + i, 1, 1);
    }
    std::vector<ax::AffineTransform> world(kBones);
    for (auto _ : state) {
        for (int a = 0; a < kArmatures; ++a) {
            world[0] = poses[0].toMatrix();
            for (int i = 1; i < kBones; ++i) {
                world[i] = ax::AffineTransform::concat(poses[i].toMatrix(), world[(i - 1) / 2]);
            }
            benchmark::DoNotOptimize(world.data());
        }
    }
}
BENCHMARK(BM_BareBoneMatrices)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
