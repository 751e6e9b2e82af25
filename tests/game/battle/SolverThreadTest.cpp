/*
 * Checks the hand-over between the battle and the shot solver when searches run on a worker
 * thread. Most tests build a request, queue it with pushWaitCaculateBomb, start it with
 * startCaculateBombForce and then wait in one of two ways. Sleeping without running frames leaves
 * the answer in the solver's result list, where inspectResults or takeResult can reach it; running
 * frames lets the manager fire it as a real projectile. A waiting result blocks the next request,
 * so it has to be taken or dispatched before another search can be queued.
 */
#include <chrono>
#include <cmath>
#include <thread>

#include "BattleFixture.h"
#include "game/battle/GameCaculateNullScene.h"
#include "game/combat/BombForceToPosition.h"
#include "game/combat/GameBullet.h"
#include "physics/PhysicsBody.h"

namespace {

using Clock = std::chrono::steady_clock;

// Builds the smallest request: one projectile, one target, no per-angle fire points, and a start
// 40 above the shooter's position. The angle limits are handed on unchanged.
std::unique_ptr<BombForceToPosition> requestFor(GamePlayer* shooter, const ax::Vec2& target,
                                                float minA, float maxA) {
    ax::Vector<GameBullet*> bullets;
    bullets.pushBack(shooter->getFireBullet(BulletType::TieLingDang));
    return std::make_unique<BombForceToPosition>(bullets, shooter->getPosition() + ax::Vec2(0, 40),
                                                 std::vector<ax::Vec2>{target}, minA, maxA,
                                                 std::map<int, ax::Vec2>{}, false);
}

}  // namespace

// The solver on its worker thread, as in a real battle.
class SolverThreadTest : public BattleTest {
protected:
    // The flag is static, so it is set after the base SetUp has run and before a test starts its
    // battle.
    void SetUp() override {
        BattleTest::SetUp();
        GameManager::setSolveOnCallingThread(false);
    }

    // Answers the first player in list order who is not the main player, or null when the main
    // player is alone.
    GamePlayer* enemy() const {
        for (GamePlayer* p : manager->getPlayers()) {
            if (p != manager->getMainPlayer()) {
                return p;
            }
        }
        return nullptr;
    }
};

TEST_F(SolverThreadTest, WorkerSolvesAndARequestWhileAResultWaitsFiresNothing) {
    startBattle(GameMode::guanKa, 1);
    frames(2);
    GamePlayer* shooter = enemy();
    ASSERT_NE(shooter, nullptr);
    ax::Vec2 target = shooter->getPosition() + ax::Vec2(-500, 0);
    ASSERT_TRUE(manager->pushWaitCaculateBomb(requestFor(shooter, target, 10, 85)));
    manager->startCaculateBombForce();
    // Wait for the worker to publish its result, without running frames (no dispatch).
    auto until = Clock::now() + std::chrono::seconds(20);
    size_t results = 0;
    while (Clock::now() < until) {
        results = manager->shotSolver().resultCount();
        // Both conditions matter: with a result present and no calculation running, the refusal
        // below can only come from the waiting result.
        if (results && !manager->getIsCaculating()) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // A timeout leaves the count at 0 and fails here, so front() below is never called on an empty
    // list.
    ASSERT_EQ(results, 1u);
    manager->shotSolver().inspectResults([](const auto& results) {
        ASSERT_EQ(results.front()->forces.size(), 1u);
        EXPECT_TRUE(results.front()->targetHit[0]);
    });
    // A result waits: another request is not solved, but kept behind it as a shot of nothing.
    EXPECT_FALSE(manager->pushWaitCaculateBomb(requestFor(shooter, target, 10, 85)));
    manager->shotSolver().inspectResults([](const auto& results) {
        ASSERT_EQ(results.size(), 2u);
        EXPECT_TRUE(results.back()->refused);
        EXPECT_TRUE(results.back()->forces.empty());
    });
    // Dispatch fires the solved shot once the camera rests; the refused one adds nothing.
    manager->camera().setFollowing(false);
    // Called directly instead of through a frame, so exactly one dispatch happens before the
    // counts are read.
    manager->checkCaculateBombForceResult(0);
    EXPECT_EQ(manager->getBullets().size(), 1u);
    // The one call used up both entries, the solved and the refused, which is why the next request
    // is accepted again.
    EXPECT_EQ(manager->shotSolver().resultCount(), 0u);
    EXPECT_TRUE(manager->pushWaitCaculateBomb(requestFor(shooter, target, 10, 85)));
}

TEST_F(SolverThreadTest, ARequestIsSearchedAsItWasWhenQueued) {
    startBattle(GameMode::guanKa, 1);
    frames(2);
    GamePlayer* shooter = enemy();
    ASSERT_NE(shooter, nullptr);
    const ax::Vec2 target = shooter->getPosition() + ax::Vec2(-500, 0);
    // The cast is unchecked and relies on the simulation layer being a direct child of its scene.
    auto* simulation = static_cast<ax::Scene*>(manager->getSimulationLayer()->getParent());
    ax::PhysicsWorld* simWorld = simulation->getPhysicsWorld();
    const ax::Vec2 gravity = simWorld->getGravity();
    // Queues a request and, with `meddle`, changes what its flight was copied from before the
    // worker starts on it: the projectile, its body and the simulation world.
    auto solve = [&](bool meddle) {
        auto request = requestFor(shooter, target, 10, 85);
        // Fetched before the move, because the local request no longer owns anything once it is
        // queued.
        GameBullet* bullet = request->bullets.front();
        EXPECT_TRUE(manager->pushWaitCaculateBomb(std::move(request)));
        if (meddle) {
            // Each change would alter a flight that read live values; a speed limit of 10, for
            // instance, would keep the shot from covering the 500 px to its target.
            bullet->setScale(3);
            bullet->getPhysicsBody()->setVelocityLimit(10);
            simWorld->setGravity(ax::Vec2(0, -5000));
        }
        manager->startCaculateBombForce();
        auto until = Clock::now() + std::chrono::seconds(20);
        while (Clock::now() < until &&
               (manager->shotSolver().resultCount() == 0 || manager->getIsCaculating())) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Put back only after the wait, so the change covers the whole search and does not leak
        // into the next solve.
        simWorld->setGravity(gravity);
        // Taking the result also empties the list; left there, it would make the second solve's
        // request a refused one.
        std::unique_ptr<BombForceToPosition> solved = manager->shotSolver().takeResult();
        // A fatal ASSERT cannot be used in a function that returns a value, so a missing result is
        // recorded here and answered as an empty list.
        EXPECT_NE(solved, nullptr);
        return solved ? solved->forces : std::vector<ax::Vec2>{};
    };
    std::vector<ax::Vec2> plain = solve(false);
    // Without this check two failed searches would compare equal as empty lists and the test would
    // pass.
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(solve(true), plain);
}

TEST_F(SolverThreadTest, DestroyingTheManagerWithSearchesUnderWayEndsAtOnce) {
    startBattle(GameMode::guanKa, 1);
    frames(2);
    GamePlayer* shooter = enemy();
    ax::Vec2 target = shooter->getPosition() + ax::Vec2(-600, 0);
    ASSERT_TRUE(manager->pushWaitCaculateBomb(requestFor(shooter, target, 10, 85)));
    manager->startCaculateBombForce();
    // The camera keeps moving the map layer while the worker searches.
    manager->moveMap({-30, 0});
    manager->mapScaleAdd(0.2f);
    // The answer is ignored because it depends on how far the worker has got by now.
    manager->pushWaitCaculateBomb(requestFor(shooter, target, 10, 85));
    manager->startCaculateBombForce();
    // The fixture lets go of its pointer before the reset tears the battle down.
    manager = nullptr;
    auto start = Clock::now();
    ax::Director::getInstance()->reset();
    auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    // Other tests allow a search 20 seconds; staying under one second shows that teardown does not
    // wait for a search to run its course.
    EXPECT_LT(took.count(), 1000);
}

TEST_F(SolverThreadTest, StopFlagEndsASearchBeforeItsFirstStep) {
    startBattle(GameMode::guanKa, 1);
    frames(2);
    GamePlayer* shooter = enemy();
    auto request = requestFor(shooter, shooter->getPosition() + ax::Vec2(-600, 0), 10, 85);
    // Set before the search is called directly on this thread, so neither queue nor worker is
    // involved and the outcome does not depend on timing.
    manager->setStopCaculateThread(true);
    auto* layer = static_cast<GameCaculateNullScene*>(manager->getSimulationLayer());
    layer->caculateForceForBombToPosition(request.get(), manager->getPhysicsWorld(), manager);
    EXPECT_TRUE(request->forces.empty());
    EXPECT_EQ(request->worldSteps, 0);
}

TEST_F(SolverThreadTest, SolvedShotLandsNearItsTargetOnAGeneratedTerrain) {
    // Has to be set before startBattle, which builds the terrain.
    flatGroundHeight = 300;
    startBattle(GameMode::guanKa, 1);
    GamePlayer* shooter = enemy();
    GamePlayer* target = manager->getMainPlayer();
    shooter->setPosition(1500, 340);
    target->setPosition(700, 340);
    // The shot flies left from 1500 to 700, so bystanders at 100 stand beyond the target and out
    // of its path.
    for (GamePlayer* p : manager->getPlayers()) {
        if (p != shooter && p != target) {
            p->setPosition(100, 340);
        }
    }
    // No turn starts (an attack is running); everyone settles on the ground first, and the
    // camera zooms to 2.3 as in a computer turn.
    manager->setIsAttacking(true);
    manager->camera().setFollowing(false);
    manager->camera().setTargetScale(2.3f);
    frames(240);
    // With no projectile in the air now, the first one to appear later must be the solved shot.
    ASSERT_TRUE(manager->getBullets().empty());
    ax::Vector<GameBullet*> bullets;
    bullets.pushBack(shooter->getFireBullet(BulletType::TieLingDang));
    auto r = std::make_unique<BombForceToPosition>(bullets, shooter->getFirePoint(),
                                                   std::vector<ax::Vec2>{target->getPosition()}, 10,
                                                   85, shooter->getAutoFirePoints(10, 85), false);
    ASSERT_TRUE(manager->pushWaitCaculateBomb(std::move(r)));
    manager->startCaculateBombForce();
    // Frames have to run here, since the manager dispatches the worker's result from them; 60 * 30
    // frames are 30 seconds of game time.
    ASSERT_TRUE(runUntil([&] { return !manager->getBullets().empty(); }, 60 * 30));
    GameBullet* shot = manager->getBullets().front();
    shot->retain();
    ASSERT_TRUE(runUntil([&] { return shot->getCollided() || shot->getWasted(); }, 60 * 20));
    ax::Vec2 hit = shot->getPosition();
    shot->release();
    // The blast reach is twice the weapon radius; the flight must end within it of the target.
    EXPECT_LT(hit.distance(target->getPosition()), 2 * shot->getRadious() + 40)
        << hit.x << "," << hit.y << " vs " << target->getPositionX() << ","
        << target->getPositionY();
}
