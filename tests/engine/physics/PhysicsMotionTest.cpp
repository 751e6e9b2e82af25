// Resting and walking: the behaviours the battle's combatants need from the physics layer, with
// the combatant's own constants (circle radius 15 without rotation, friction 10, restitution 0,
// pushed by (50, -10) every frame while it walks, velocity limit 1000).
#include <cmath>
#include <limits>

#include "PhysicsFixture.h"

using namespace ax;
using namespace physics_test;

namespace {

const PhysicsMaterial kGrippy(0.1f, 0, 10);

class PhysicsMotionTest : public PhysicsFixture {
protected:
    Node* addWalker(const Vec2& position) {
        Node* walker = addCircle(scene, position, 15, kGrippy);
        PhysicsBody* body = walker->getPhysicsBody();
        body->setRotationEnable(false);
        body->setWalker(true);
        body->setCategoryBitmask(0x100);
        body->setCollisionBitmask(0x011);
        body->setContactTestBitmask(0x011);
        return walker;
    }

    Node* addBattleGround(const std::vector<Vec2>& points) {
        Node* ground = addGround(scene, points, kGrippy);
        PhysicsBody* body = ground->getPhysicsBody();
        body->setCategoryBitmask(0x001);
        body->setCollisionBitmask(0x110);
        body->setContactTestBitmask(0x110);
        return ground;
    }

    void walkFrame(Node* walker, float direction) {
        PhysicsBody* body = walker->getPhysicsBody();
        body->setVelocityLimit(1000);
        body->applyImpulse(Vec2(50 * direction, -10));
        frame();
    }
};

TEST_F(PhysicsMotionTest, ACircleComesToRestOnAChainOfSegmentsAndStays) {
    // A bumpy, gently sloping chain like traced ground: 4-unit steps with small jogs.
    std::vector<Vec2> chain;
    for (int i = 0; i <= 200; ++i) {
        chain.emplace_back(200 + 4.0f * i, 300 + 0.15f * i + ((i % 3) == 0 ? 1.0f : 0.0f));
    }
    addBattleGround(chain);
    Node* walker = addWalker(Vec2(600, 400));
    frames(120);
    Vec2 settled = walker->getPosition();
    EXPECT_GT(settled.y, 300);
    EXPECT_LT(settled.y, 300 + 0.15f * 100 + 1 + 15 + 2);
    frames(240);
    EXPECT_NEAR(walker->getPositionX(), settled.x, 0.5) << "does not slide down the slope";
    EXPECT_NEAR(walker->getPositionY(), settled.y, 0.5);
    EXPECT_LT(walker->getPhysicsBody()->getVelocity().length(), 1);
}

TEST_F(PhysicsMotionTest, ACircleWalksOnFlatGroundUnderRepeatedSmallImpulses) {
    addBattleGround({Vec2(0, 200), Vec2(1920, 200)});
    Node* walker = addWalker(Vec2(400, 216));
    frames(30);
    const float groundY = walker->getPositionY();
    EXPECT_NEAR(groundY, 216, 0.5);

    // A second of walking covers clearly more than the game's "stuck" threshold of 4 units.
    float lastX = walker->getPositionX();
    for (int i = 0; i < 60; ++i) {
        walkFrame(walker, 1);
        ASSERT_GE(walker->getPositionX(), lastX) << "frame " << i;
        lastX = walker->getPositionX();
    }
    float afterOneSecond = walker->getPositionX() - 400;
    EXPECT_GT(afterOneSecond, 10);
    // Keeps going, on the ground, getting faster while pushed.
    for (int i = 0; i < 240; ++i) {
        walkFrame(walker, 1);
    }
    float afterFiveSeconds = walker->getPositionX() - 400;
    EXPECT_GT(afterFiveSeconds, 5 * afterOneSecond);
    EXPECT_NEAR(walker->getPositionY(), groundY, 0.5);
    EXPECT_LT(walker->getPhysicsBody()->getVelocity().x, 1000);

    // Released, the ground's friction stops it at once and it stays put.
    frames(3);
    EXPECT_LT(std::fabs(walker->getPhysicsBody()->getVelocity().x), 1);
    float stopped = walker->getPositionX();
    frames(60);
    EXPECT_NEAR(walker->getPositionX(), stopped, 0.1);

    // And it walks back the other way.
    for (int i = 0; i < 60; ++i) {
        walkFrame(walker, -1);
    }
    EXPECT_LT(walker->getPositionX(), stopped - 10);
}

TEST_F(PhysicsMotionTest, ABodyThatIsNoWalkerKeepsItsFrictionUnderThePushes) {
    addBattleGround({Vec2(0, 200), Vec2(1920, 200)});
    Node* walker = addWalker(Vec2(400, 216));
    walker->getPhysicsBody()->setWalker(false);
    frames(30);
    const float startX = walker->getPositionX();
    for (int i = 0; i < 60; ++i) {
        walkFrame(walker, 1);
    }
    EXPECT_NEAR(walker->getPositionX(), startX, 1) << "plain friction outweighs every push";
}

TEST_F(PhysicsMotionTest, AWalkerStopsAgainstAWall) {
    addBattleGround({Vec2(0, 200), Vec2(1920, 200)});
    addBattleGround({Vec2(460, 200), Vec2(460, 400)});
    Node* walker = addWalker(Vec2(400, 216));
    frames(30);
    for (int i = 0; i < 300; ++i) {
        walkFrame(walker, 1);
    }
    EXPECT_LT(walker->getPositionX(), 460 - 15);
    EXPECT_GT(walker->getPositionX(), 460 - 15 - 2);
}

// Traced ground climbs in steps: a 31-degree hillside comes out as segments of about 18 and 45
// degrees in turn. Pushed uphill the walker rises with them at the pace it has on flat ground,
// rather than sinking into the slope until a corner stops it.
TEST_F(PhysicsMotionTest, AWalkerClimbsASteppedSlopeAtItsFlatPace) {
    auto walkedIn = [&](float riseA, float riseB) {
        std::vector<Vec2> chain{Vec2(0, 200), Vec2(400, 200)};
        for (int i = 0; i < 40; ++i) {
            Vec2 last = chain.back();
            chain.push_back(last + Vec2(12, riseA));
            chain.push_back(chain.back() + Vec2(8, riseB));
        }
        Node* ground = addBattleGround(chain);
        Node* walker = addWalker(Vec2(385, 216));
        frames(30);
        const Vec2 start = walker->getPosition();
        for (int i = 0; i < 180; ++i) {
            walkFrame(walker, 1);
        }
        float walked = walker->getPositionX() - start.x;
        float height = walker->getPositionY() - start.y;
        walker->removeFromParent();
        ground->removeFromParent();
        frame();
        return std::make_pair(walked, height);
    };
    auto [flat, flatRise] = walkedIn(0, 0);
    auto [slope, slopeRise] = walkedIn(4, 8);
    EXPECT_NEAR(flatRise, 0, 0.5);
    EXPECT_GT(slope, 0.8f * flat) << "flat " << flat;
    EXPECT_GT(slopeRise, 0.5f * (slope - 15)) << "he went up the hill";
}

TEST_F(PhysicsMotionTest, PushingWithoutGroundIsPlainMomentum) {
    world->setGravity(Vec2::ZERO);
    Node* walker = addWalker(Vec2(400, 600));
    PhysicsBody* body = walker->getPhysicsBody();
    for (int i = 0; i < 10; ++i) {
        walkFrame(walker, 1);
    }
    EXPECT_NEAR(body->getVelocity().x, 10 * 50 / body->getMass(), 1e-3);
}

}  // namespace

namespace {

using PhysicsLimitsTest = PhysicsFixture;

// Values the solver cannot take are refused where they enter, and the world steps on: before,
// an infinite launch speed stopped the whole process inside the solver.
TEST_F(PhysicsLimitsTest, UnusableVelocitiesImpulsesAndPositionsAreRefusedAndTheWorldStepsOn) {
    Node* ball = addCircle(scene, Vec2(400, 400));
    PhysicsBody* body = ball->getPhysicsBody();
    ASSERT_TRUE(body->setVelocity(Vec2(300, 200)));
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (Vec2 v : {Vec2(inf, 0), Vec2(0, -inf), Vec2(nan, 1), Vec2(1e30f, 1e30f),
                   Vec2(-2e19f, -2e19f), Vec2(0, 1.1e6f)}) {
        EXPECT_FALSE(body->setVelocity(v)) << v.x << ", " << v.y;
        EXPECT_EQ(body->getVelocity(), Vec2(300, 200)) << "the velocity it had is kept";
    }
    EXPECT_TRUE(body->setVelocity(Vec2(0, 9.9e5f))) << "fast, but within the bound";
    ASSERT_TRUE(body->setVelocity(Vec2(10, 0)));
    EXPECT_FALSE(body->applyImpulse(Vec2(1e30f, 0)));
    EXPECT_FALSE(body->applyImpulse(Vec2(nan, 0)));
    EXPECT_EQ(body->getVelocity(), Vec2(10, 0));
    EXPECT_TRUE(body->applyImpulse(Vec2(1, 0)));

    // A node sent where the solver cannot follow leaves its body where it was.
    frame();
    Vec2 last = body->getPosition();
    ball->setPosition(Vec2(1e30f, nan));
    frames(3);
    EXPECT_TRUE(std::isfinite(body->getPosition().x));
    EXPECT_TRUE(std::isfinite(body->getPosition().y));
    EXPECT_LT(body->getPosition().distance(last), 100) << "it only fell under gravity";
}

}  // namespace
