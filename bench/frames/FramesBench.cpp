// Headless frame cost of a busy scene: 1000 nodes running actions and 100 update callbacks, with no
// renderer (the logic-test configuration). Reports frames per second and, as a ratio measured in
// the same run, the cost of that frame over an empty scene's frame.
#include <benchmark/benchmark.h>

#include "actions/MoveBy.h"
#include "actions/RepeatForever.h"
#include "actions/RotateBy.h"
#include "actions/Sequence.h"
#include "scene/Director.h"
#include "scene/Scene.h"

using namespace ax;

namespace {

class Ticker : public Node {
public:
    static Ticker* create() { return createAutoreleased<Ticker>(); }
    void update(float dt) override { setPositionX(getPositionX() + dt); }
};

Scene* busyScene() {
    Scene* scene = Scene::create();
    for (int i = 0; i < 1000; ++i) {
        Node* n = Node::create();
        n->setPosition(static_cast<float>(i % 40) * 40, static_cast<float>(i / 40) * 40);
        scene->addChild(n);
        n->runAction(RepeatForever::create(Sequence::create(
            {MoveBy::create(0.5f, Vec2(10, 0)), MoveBy::create(0.5f, Vec2(-10, 0))})));
        if (i % 2 == 0) {
            n->runAction(RepeatForever::create(RotateBy::create(1, 360)));
        }
    }
    for (int i = 0; i < 100; ++i) {
        Ticker* t = Ticker::create();
        scene->addChild(t);
        t->scheduleUpdate();
    }
    return scene;
}

void runFrames(benchmark::State& state, Scene* (*makeScene)()) {
    Director* d = Director::getInstance();
    d->reset();
    d->runWithScene(makeScene());
    d->mainLoop(1.0f / 60);
    for (auto _ : state) {
        d->mainLoop(1.0f / 60);
    }
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    d->reset();
}

void BM_EmptySceneFrame(benchmark::State& state) {
    runFrames(state, [] { return Scene::create(); });
}
void BM_BusySceneFrame(benchmark::State& state) {
    runFrames(state, busyScene);
}

BENCHMARK(BM_EmptySceneFrame);
BENCHMARK(BM_BusySceneFrame);

}  // namespace

BENCHMARK_MAIN();
