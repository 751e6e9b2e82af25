// Cost of the physics layer. One free circle stepped through our world (node synchronisation and
// write-back included) against bare Chipmunk calls doing the same number of steps, reported as a
// ratio measured in the same run (goal: at most 1.25, on the median batch, which a burst of load
// on a shared machine moves least); and the step cost of 16 circles resting on 2,000 ground
// segments.
#include <benchmark/benchmark.h>
#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "physics/PhysicsBody.h"
#include "physics/PhysicsShapeEdgeSegment.h"
#include "physics/PhysicsWorld.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/Scene.h"

using namespace ax;

namespace {

constexpr float kDt = 1.0f / 60;
constexpr int kSubsteps = 3;

// Our layer: a circle inside a zoomed, panned layer of a scene with physics, stepped by hand.
struct LayerCircle {
    Scene* scene;
    PhysicsWorld* world;
    Node* ball;

    LayerCircle() {
        Director::getInstance()->reset();
        scene = Scene::createWithPhysics();
        scene->retain();
        world = scene->getPhysicsWorld();
        world->setAutoStep(false);
        world->setGravity(Vec2(0, -800));
        world->setSubsteps(kSubsteps);
        Layer* layer = Layer::create();
        layer->setScale(1.5f);
        layer->setPosition(-100, 40);
        scene->addChild(layer);
        ball = Node::create();
        ball->setPosition(300, 300);
        ball->setPhysicsBody(PhysicsBody::createCircle(15));
        layer->addChild(ball);
        world->addBody(ball->getPhysicsBody());
    }
    ~LayerCircle() {
        scene->release();
        Director::getInstance()->reset();
    }
    void step() { world->step(kDt); }
};

// The same circle with nothing but Chipmunk.
struct BareCircle {
    cpSpace* space;
    cpBody* body;
    cpShape* shape;

    BareCircle() {
        space = cpSpaceNew();
        cpSpaceSetGravity(space, cpv(0, -800));
        double mass = 0.1 * cpAreaForCircle(0, 22.5);
        body = cpSpaceAddBody(space, cpBodyNew(mass, cpMomentForCircle(mass, 0, 22.5, cpvzero)));
        cpBodySetPosition(body, cpv(350, 490));
        shape = cpSpaceAddShape(space, cpCircleShapeNew(body, 22.5, cpvzero));
    }
    ~BareCircle() {
        cpSpaceRemoveShape(space, shape);
        cpSpaceRemoveBody(space, body);
        cpShapeFree(shape);
        cpBodyFree(body);
        cpSpaceFree(space);
    }
    void step() {
        for (int i = 0; i < kSubsteps; ++i) {
            cpSpaceStep(space, kDt / kSubsteps);
        }
    }
};

void BM_OneCircleOurLayer(benchmark::State& state) {
    LayerCircle c;
    for (auto _ : state) {
        c.step();
    }
    benchmark::DoNotOptimize(c.ball->getPositionY());
}

void BM_OneCircleBareChipmunk(benchmark::State& state) {
    BareCircle c;
    for (auto _ : state) {
        c.step();
    }
    benchmark::DoNotOptimize(cpBodyGetPosition(c.body).y);
}

// Both in one run, interleaved in batches so that both see the same machine state.
void BM_OneCircleRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    constexpr int kBatch = 2000;
    constexpr double kGoal = 1.25;
    Clock::duration ours{}, bare{};
    std::vector<double> batches;
    for (auto _ : state) {
        // Fresh bodies each batch keep both falls in the same numeric range.
        LayerCircle a;
        BareCircle b;
        auto t0 = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            a.step();
        }
        auto t1 = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            b.step();
        }
        auto t2 = Clock::now();
        ours += t1 - t0;
        bare += t2 - t1;
        batches.push_back(static_cast<double>((t1 - t0).count()) /
                          static_cast<double>((t2 - t1).count()));
    }
    state.counters["ours_over_bare"] =
        static_cast<double>(ours.count()) / static_cast<double>(bare.count());
    std::nth_element(batches.begin(), batches.begin() + batches.size() / 2, batches.end());
    double median = batches.empty() ? 0 : batches[batches.size() / 2];
    state.counters["median_batch"] = median;
    state.counters["goal_met"] = median <= kGoal ? 1 : 0;
}

// 16 circles resting on a rolling ground of 2,000 segments split into 25 tile bodies, as traced
// ground is.
void BM_SixteenRestingOn2000Segments(benchmark::State& state) {
    Director::getInstance()->reset();
    Scene* scene = Scene::createWithPhysics();
    scene->retain();
    PhysicsWorld* world = scene->getPhysicsWorld();
    world->setAutoStep(false);
    world->setGravity(Vec2(0, -800));
    world->setSubsteps(kSubsteps);
    auto groundY = [](float x) { return 200 + 40 * std::sin(x / 300.0f); };
    constexpr int kTiles = 25, kPerTile = 80;
    constexpr float kSeg = 10;
    for (int t = 0; t < kTiles; ++t) {
        PhysicsBody* body = PhysicsBody::create();
        for (int s = 0; s < kPerTile; ++s) {
            float x0 = (t * kPerTile + s) * kSeg, x1 = x0 + kSeg;
            PhysicsMaterial m(0.1f, 0, 10);
            body->addShape(PhysicsShapeEdgeSegment::create(Vec2(x0, groundY(x0)),
                                                           Vec2(x1, groundY(x1)), m, 1));
        }
        body->setDynamic(false);
        Node* tile = Node::create();
        tile->setPhysicsBody(body);
        scene->addChild(tile);
        world->addBody(body);
    }
    for (int i = 0; i < 16; ++i) {
        float x = 600 + i * 1200.0f;
        Node* ball = Node::create();
        ball->setPosition(x, groundY(x) + 20);
        PhysicsBody* body = PhysicsBody::createCircle(15, PhysicsMaterial(0.1f, 0, 10));
        body->setRotationEnable(false);
        ball->setPhysicsBody(body);
        scene->addChild(ball);
        world->addBody(body);
    }
    for (int i = 0; i < 120; ++i) {
        world->step(kDt);  // settle
    }
    for (auto _ : state) {
        world->step(kDt);
    }
    scene->release();
    Director::getInstance()->reset();
}

BENCHMARK(BM_OneCircleOurLayer);
BENCHMARK(BM_OneCircleBareChipmunk);
BENCHMARK(BM_OneCircleRatio)->Iterations(200);
BENCHMARK(BM_SixteenRestingOn2000Segments);

}  // namespace

BENCHMARK_MAIN();
