// Cost of the shot solver's search, the ballistic replica against the search flown in the real
// physics world (the reference), both in one run so the figure is a ratio. Each benchmark reports
// both times and `speedup` = reference time / replica time.
//   WorstCase: the reference's slowest request, nothing in reach (both angle passes, every
//     power flown to the end of its budget).
//   ReplicaWorstCase: the replica's slowest request of the solver's comparison table, a target
//     at the launch point itself at the battle's wide zoom (every flight starts within reach of
//     its x, so none is skipped unflown); the reference is quick there too.
//   Typical: a target 600 to the left at the computer's zoom.
#include <benchmark/benchmark.h>

#include <chrono>

#include "game/battle/GameCaculateNullScene.h"
#include "game/combat/BombForceToPosition.h"
#include "game/combat/GameBullet.h"
#include "physics/PhysicsWorld.h"
#include "scene/Director.h"
#include "scene/Scene.h"

namespace {

struct Request {
    float scale;
    ax::Vec2 from;
    ax::Vec2 to;
};

using Search = void (GameCaculateNullScene::*)(BombForceToPosition*, ax::PhysicsWorld*,
                                               GameManager*);

// Seconds and flight steps of one search.
double timeSearch(GameCaculateNullScene* layer, ax::PhysicsWorld* world, const Request& r,
                  Search search, long& steps) {
    ax::Vector<GameBullet*> bullets;
    bullets.pushBack(GameBullet::create(nullptr, BulletType::TieLingDang, 15));
    BombForceToPosition request(bullets, r.from, {r.to}, 10, 85, {}, false);
    auto start = std::chrono::steady_clock::now();
    (layer->*search)(&request, world, nullptr);
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    steps += request.worldSteps;
    return seconds;
}

void runSearch(benchmark::State& state, const Request& r) {
    ax::Director::getInstance()->reset();
    ax::Scene* scene = GameCaculateNullScene::createScene();
    scene->retain();
    auto* layer = static_cast<GameCaculateNullScene*>(scene->getChildByTag(0));
    layer->setScale(r.scale);
    ax::PhysicsWorld* world = scene->getPhysicsWorld();
    double replicaSeconds = 0;
    double referenceSeconds = 0;
    long replicaSteps = 0;
    long referenceSteps = 0;
    for (auto _ : state) {
        replicaSeconds += timeSearch(
            layer, world, r, &GameCaculateNullScene::caculateForceForBombToPosition, replicaSteps);
        state.PauseTiming();
        referenceSeconds += timeSearch(
            layer, world, r, &GameCaculateNullScene::caculateForceForBombToPositionInWorld,
            referenceSteps);
        state.ResumeTiming();
    }
    auto perIteration = [&](double total) {
        return total / static_cast<double>(state.iterations());
    };
    state.counters["replica_ms"] = perIteration(replicaSeconds) * 1e3;
    state.counters["reference_ms"] = perIteration(referenceSeconds) * 1e3;
    state.counters["replica_steps"] = perIteration(static_cast<double>(replicaSteps));
    state.counters["reference_steps"] = perIteration(static_cast<double>(referenceSteps));
    state.counters["speedup"] = referenceSeconds / replicaSeconds;
    scene->release();
    ax::Director::getInstance()->reset();
}

void BM_SolverWorstCase(benchmark::State& state) {
    runSearch(state, {2.3f, {1300, 400}, {-40000, 400}});
}
void BM_SolverReplicaWorstCase(benchmark::State& state) {
    runSearch(state, {1.5f, {1300, 400}, {1300, 400}});
}
void BM_SolverTypical(benchmark::State& state) {
    runSearch(state, {2.3f, {1300, 400}, {700, 400}});
}

}  // namespace

BENCHMARK(BM_SolverWorstCase)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SolverReplicaWorstCase)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SolverTypical)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_MAIN();
