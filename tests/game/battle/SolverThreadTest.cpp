#include <chrono>
#include <cmath>

#include "BattleFixture.h"
#include "game/battle/GameCaculateNullScene.h"
#include "game/combat/BombForceToPosition.h"
#include "game/combat/GameBullet.h"

namespace {

using Clock = std::chrono::steady_clock;

BombForceToPosition* requestFor(GamePlayer* shooter, const ax::Vec2& target, float minA,
                                float maxA) {
    ax::Vector<GameBullet*> bullets;
    bullets.pushBack(shooter->getFireBullet(BulletType::TieLingDang));
    return new BombForceToPosition(bullets, shooter->getPosition() + ax::Vec2(0, 40), {target},
                                   minA, maxA, {}, false);
}

}  // namespace

// The solver on its worker thread, as in a real battle.
class SolverThreadTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        GameManager::setSolveOnCallingThread(false);
    }

    GamePlayer* enemy() const {
        for (GamePlayer* p : manager->getPlayers()) {
            if (p != manager->getMainPlayer()) {
                return p;
            }
        }
        return nullptr;
    }
};

TEST_F(SolverThreadTest, WorkerSolvesAndBusyRequestsAreDropped) {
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
        {
            std::lock_guard<std::mutex> lock(manager->caculateResultsMutex_);
            results = manager->caculateResults_.size();
        }
        if (results && !manager->getIsCaculating()) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(results, 1u);
    BombForceToPosition* solved = nullptr;
    {
        std::lock_guard<std::mutex> lock(manager->caculateResultsMutex_);
        solved = manager->caculateResults_.front();
    }
    ASSERT_EQ(solved->forces.size(), 1u);
    EXPECT_TRUE(solved->targetHit[0]);
    // A result waits: another request is not queued.
    EXPECT_FALSE(manager->pushWaitCaculateBomb(requestFor(shooter, target, 10, 85)));
    // Dispatch fires the solved shot once the camera rests.
    manager->setIsCameraFollowing(false);
    manager->checkCaculateBombForceResult(0);
    EXPECT_EQ(manager->getBullets().size(), 1u);
    EXPECT_TRUE(manager->pushWaitCaculateBomb(requestFor(shooter, target, 10, 85)));
}

TEST_F(SolverThreadTest, DestroyingTheManagerStopsARunningSearchAtOnce) {
    startBattle(GameMode::guanKa, 1);
    frames(2);
    GamePlayer* shooter = enemy();
    // Nothing reachable: the search would try every angle of both passes and every power.
    ax::Vec2 target = shooter->getPosition() + ax::Vec2(-40000, 0);
    ASSERT_TRUE(manager->pushWaitCaculateBomb(requestFor(shooter, target, 10, 85)));
    manager->startCaculateBombForce();
    auto until = Clock::now() + std::chrono::seconds(5);
    while (!manager->getIsCaculating() && Clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(manager->getIsCaculating());
    // The camera keeps moving the layer the search flies in; the worker picks that up later.
    manager->moveMap({-30, 0});
    manager->mapScaleAdd(0.2f);
    EXPECT_FALSE(manager->pushWaitCaculateBomb(requestFor(shooter, target, 10, 85)));
    manager = nullptr;
    auto start = Clock::now();
    ax::Director::getInstance()->reset();
    auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    EXPECT_LT(took.count(), 1000);
}

TEST_F(SolverThreadTest, SolvedShotLandsNearItsTargetOnAGeneratedTerrain) {
    flatGroundHeight = 300;
    startBattle(GameMode::guanKa, 1);
    GamePlayer* shooter = enemy();
    GamePlayer* target = manager->getMainPlayer();
    shooter->setPosition(1500, 340);
    target->setPosition(700, 340);
    for (GamePlayer* p : manager->getPlayers()) {
        if (p != shooter && p != target) {
            p->setPosition(100, 340);
        }
    }
    // No turn starts (an attack is running); everyone settles on the ground first. As in a
    // computer turn, the camera zooms to 2.3 and the simulation takes that scale: bodies fly in
    // world space, so the flight in map-layer space depends on the zoom.
    manager->setIsAttacking(true);
    manager->setIsCameraFollowing(false);
    manager->setTargetScale(2.3f);
    manager->setSimulationTransform(manager->getMapLayer()->getPosition(), 2.3f);
    frames(240);
    ASSERT_TRUE(manager->getBullets().empty());
    ax::Vector<GameBullet*> bullets;
    bullets.pushBack(shooter->getFireBullet(BulletType::TieLingDang));
    auto* r = new BombForceToPosition(bullets, shooter->getFirePoint(), {target->getPosition()}, 10,
                                      85, shooter->getAutoFirePoints(10, 85), false);
    ASSERT_TRUE(manager->pushWaitCaculateBomb(r));
    manager->startCaculateBombForce();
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
