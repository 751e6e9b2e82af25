// Cost of the shot solver's search. A worst-case request (nothing in reach: both angle passes,
// every power) and a typical one (a target 600 to the left), each also timed against the same
// number of bare Chipmunk steps of one free circle, so the figure is a ratio from one run.
#include <benchmark/benchmark.h>
#include <chipmunk/chipmunk.h>

#include <chrono>

#include "game/battle/GameCaculateNullScene.h"
#include "game/combat/BombForceToPosition.h"
#include "game/combat/GameBullet.h"
#include "physics/PhysicsWorld.h"
#include "scene/Director.h"
#include "scene/Scene.h"

namespace {

constexpr int kSubsteps = 3;

double bareChipmunkSeconds(int worldSteps, float stepSeconds) {
    cpSpace* space = cpSpaceNew();
    cpSpaceSetGravity(space, cpv(0, -800));
    cpBody* body = cpSpaceAddBody(space, cpBodyNew(1, cpMomentForCircle(1, 0, 15, cpvzero)));
    cpShape* shape = cpSpaceAddShape(space, cpCircleShapeNew(body, 15, cpvzero));
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < worldSteps; ++i) {
        if (i % 20 == 0) {
            // Each flight starts again from the launch point, as the search does.
            cpBodySetPosition(body, cpv(300, 300));
            cpBodySetVelocity(body, cpv(-300, 900));
        }
        for (int s = 0; s < kSubsteps; ++s) {
            cpSpaceStep(space, stepSeconds / kSubsteps);
        }
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cpSpaceRemoveShape(space, shape);
    cpSpaceRemoveBody(space, body);
    cpShapeFree(shape);
    cpBodyFree(body);
    cpSpaceFree(space);
    return seconds;
}

void runSearch(benchmark::State& state, const ax::Vec2& target) {
    ax::Director::getInstance()->reset();
    ax::Scene* scene = GameCaculateNullScene::createScene();
    scene->retain();
    auto* layer = static_cast<GameCaculateNullScene*>(scene->getChildByTag(0));
    layer->setScale(2.3f);
    double searchSeconds = 0;
    double bareSeconds = 0;
    long steps = 0;
    for (auto _ : state) {
        ax::Vector<GameBullet*> bullets;
        bullets.pushBack(GameBullet::create(BulletType::TieLingDang, 15));
        BombForceToPosition request(bullets, {1300, 400}, {target}, 10, 85, {}, false);
        auto start = std::chrono::steady_clock::now();
        layer->caculateForceForBombToPosition(&request, scene->getPhysicsWorld(), nullptr);
        searchSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        steps += request.worldSteps;
        state.PauseTiming();
        // The search's steps are 0.05 s to 0.25 s long; the bare run uses the middle one.
        bareSeconds += bareChipmunkSeconds(request.worldSteps, 0.15f);
        state.ResumeTiming();
    }
    state.counters["world_steps"] =
        static_cast<double>(steps) / static_cast<double>(state.iterations());
    state.counters["ratio_to_bare_chipmunk"] = searchSeconds / bareSeconds;
    scene->release();
    ax::Director::getInstance()->reset();
}

void BM_SolverWorstCase(benchmark::State& state) {
    runSearch(state, {-40000, 400});
}
void BM_SolverTypical(benchmark::State& state) {
    runSearch(state, {700, 400});
}

}  // namespace

BENCHMARK(BM_SolverWorstCase)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SolverTypical)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_MAIN();
