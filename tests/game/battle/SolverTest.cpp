#include <chrono>
#include <cmath>

#include "BattleFixture.h"
#include "base/Angles.h"
#include "game/battle/GameCaculateNullScene.h"
#include "game/combat/BombForceToPosition.h"
#include "game/combat/GameBullet.h"

namespace {

// A solver scene of its own, the way the turn manager holds one.
struct Simulation {
    Simulation() {
        scene = GameCaculateNullScene::createScene();
        scene->retain();
        layer = static_cast<GameCaculateNullScene*>(scene->getChildByTag(0));
        layer->setScale(1.5f);
    }
    ~Simulation() {
        layer->removeAllChildrenWithCleanup(false);
        scene->getPhysicsWorld()->removeAllBodies();
        scene->release();
    }
    ax::PhysicsWorld* world() const { return scene->getPhysicsWorld(); }

    ax::Scene* scene;
    GameCaculateNullScene* layer;
};

BombForceToPosition* request(const ax::Vec2& from, const ax::Vec2& to, float minA, float maxA,
                             bool split = false) {
    ax::Vector<GameBullet*> bullets;
    for (int i = 0; i < (split ? 3 : 1); ++i) {
        bullets.pushBack(GameBullet::create(nullptr, BulletType::TieLingDang, 15));
    }
    return new BombForceToPosition(bullets, from, {to}, minA, maxA, {}, split);
}

// Flies a velocity again in the solver's world and answers the closest pass to `target`.
float closestPass(Simulation& sim, const ax::Vec2& from, const ax::Vec2& v,
                  const ax::Vec2& target) {
    auto* bullet = GameBullet::create(nullptr, BulletType::TieLingDang, 15);
    std::vector<ax::Vec2> path =
        sim.layer->caculateBombLines(bullet, from, v, sim.world(), nullptr);
    float best = 1e9f;
    ax::Vec2 previous = from;
    // The preview samples every 0.1 s; interpolate between samples for the closest approach.
    for (const ax::Vec2& p : path) {
        for (int k = 0; k <= 20; ++k) {
            ax::Vec2 q = previous + (p - previous) * (static_cast<float>(k) / 20);
            best = std::min(best, q.distance(target));
        }
        previous = p;
    }
    return best;
}

}  // namespace

using SolverTest = GameArtTest;

TEST(SolverAngles, PassesTryLowAndMiddleElevationsFirst) {
    struct Case {
        float minA, maxA;
        std::vector<float> first, second;
    };
    std::vector<float> low;
    for (int a = 60; a >= 10; a -= 2) {
        low.push_back(static_cast<float>(a));
    }
    std::vector<float> steep;
    for (int a = 85; a >= 61; a -= 2) {
        steep.push_back(static_cast<float>(a));
    }
    std::vector<Case> cases = {
        {10, 85, low, steep},
        // Above 60 the first pass is empty and the second runs from the top down to 60.
        {70, 85, {}, steep},
        {10, 40, {40, 38, 36, 34, 32, 30, 28, 26, 24, 22, 20, 18, 16, 14, 12, 10}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameCaculateNullScene::anglesToTry(c.minA, c.maxA, 0), c.first) << c.minA;
        EXPECT_EQ(GameCaculateNullScene::anglesToTry(c.minA, c.maxA, 1), c.second) << c.minA;
    }
}

TEST_F(SolverTest, FoundVelocityPassesThroughTheTarget) {
    Simulation sim;
    struct Case {
        ax::Vec2 from, to;
    };
    // Right and left, level, below and well above the launch point.
    std::vector<Case> cases = {{{300, 400}, {900, 400}},
                               {{1400, 500}, {700, 300}},
                               {{200, 300}, {800, 700}},
                               {{1000, 350}, {1000 - 450, 600}}};
    for (const Case& c : cases) {
        BombForceToPosition* r = request(c.from, c.to, 10, 85);
        sim.layer->caculateForceForBombToPosition(r, sim.world(), nullptr);
        ASSERT_EQ(r->forces.size(), 1u);
        EXPECT_TRUE(r->targetHit[0]);
        EXPECT_EQ(r->direction, c.to.x < c.from.x ? -1 : 1);
        // The search flies in steps of up to 0.25 s, the preview in frame-sized ones, which
        // keep closer to the true arc: the two may part by a few units more than the 5 of a hit.
        EXPECT_LT(closestPass(sim, r->firePoint, r->forces[0], c.to), 16.0f)
            << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
        // The projectile leaves the simulation ready for the battle.
        EXPECT_TRUE(r->bullets.front()->getIsWasteCheck());
        EXPECT_EQ(sim.layer->getChildrenCount(), 0u);
        delete r;
    }
}

TEST_F(SolverTest, TargetStraightAboveFliesRightAndFallbackKeepsThatDirection) {
    Simulation sim;
    // Straight up and far away: nothing in reach at 10 degrees, so the random shot is used.
    BombForceToPosition* r = request({500, 300}, {500, 30000}, 10, 10, true);
    sim.layer->caculateForceForBombToPosition(r, sim.world(), nullptr);
    EXPECT_EQ(r->direction, 1);
    EXPECT_TRUE(r->forces.empty());
    GameCaculateNullScene::completeForces(r);
    // Split widening of the fallback: three velocities along one direction, +60 and -60 long,
    // all on the computer's speed scale.
    ASSERT_EQ(r->forces.size(), 3u);
    const float k = BattleWorld::computerSpeedInMapPixels(1);
    ax::Vec2 v = r->forces[0];
    EXPECT_GE(v.x, 500 * k);
    EXPECT_LE(v.x, 1000 * k);
    EXPECT_GE(v.y, 400 * k);
    EXPECT_LE(v.y, 800 * k);
    EXPECT_NEAR(r->forces[1].length(), v.length() + 60 * k, 0.01);
    EXPECT_NEAR(r->forces[2].length(), v.length() - 60 * k, 0.01);
    EXPECT_NEAR(r->forces[1].getNormalized().cross(v.getNormalized()), 0, 1e-5);
    EXPECT_NEAR(r->forces[2].getNormalized().cross(v.getNormalized()), 0, 1e-5);
    delete r;
}

TEST_F(SolverTest, LeftwardFallbackIsLeftward) {
    Simulation sim;
    BombForceToPosition* r = request({1500, 300}, {-30000, 300}, 20, 20);
    sim.layer->caculateForceForBombToPosition(r, sim.world(), nullptr);
    GameCaculateNullScene::completeForces(r);
    ASSERT_EQ(r->forces.size(), 1u);
    EXPECT_LT(r->forces[0].x, 0);
    delete r;
}

TEST_F(SolverTest, AnglePointsMoveTheLaunchPoint) {
    Simulation sim;
    BombForceToPosition* r = request({300, 400}, {900, 400}, 10, 85);
    for (int a = 10; a <= 85; ++a) {
        r->angleFirePoints[a] = ax::Vec2(300 + static_cast<float>(a), 400);
    }
    sim.layer->caculateForceForBombToPosition(r, sim.world(), nullptr);
    ASSERT_EQ(r->forces.size(), 1u);
    // The launch point is the one of the angle the search settled on.
    float angle = std::atan2(r->forces[0].y, r->forces[0].x) * ax::kRadToDeg;
    EXPECT_NEAR(r->firePoint.x, 300 + std::trunc(angle + 0.01f), 1.01f);
    EXPECT_LT(closestPass(sim, r->firePoint, r->forces[0], {900, 400}), 12.0f);
    delete r;
}
