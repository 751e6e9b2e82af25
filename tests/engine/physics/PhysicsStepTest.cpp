// Stepping: gravity with substeps, manual stepping, velocity limits, enabling and disabling bodies,
// and changes made from inside a step.
#include <thread>
#include "PhysicsFixture.h"

#include "scene/DrawNode.h"
#include "scene/Node.h"

using namespace ax;
using namespace physics_test;

namespace {

// Chipmunk moves a body with the velocity it had at the start of each step, then adds gravity:
// after n steps of h from rest the fall is g h^2 n (n - 1) / 2 and the speed g h n.
double expectedFall(double g, double h, int n) {
    // The start-of-step speeds 0, gh, 2gh and so on add up to the n (n - 1) / 2. With g = 800, h =
    // 0.1 and n = 3 the steps move 0, 8 and 16, so 24 in all. The product is a double from the
    // left on, so the halving drops no remainder.
    return g * h * h * n * (n - 1) / 2;
}

using PhysicsStepTest = PhysicsFixture;

TEST_F(PhysicsStepTest, ABodyFallsUnderGravityWithSubstepsAsTheIntegratorPredicts) {
    Node* ball = addCircle(scene, Vec2(960, 1000));
    const int frameCount = 30;
    frames(frameCount);
    // Three substeps per frame turn 30 frames into 90 steps. At 60 frames a second the stepped
    // fall is about 98.9, against 100 for the continuous one checked last.
    const int steps = frameCount * 3;
    const double h = kDt / 3.0;
    EXPECT_NEAR(ball->getPositionY(), 1000 - expectedFall(800, h, steps), 1e-2);
    // The speed counts one more addition of gravity than the fall does, because the last one comes
    // after the last move.
    EXPECT_NEAR(ball->getPhysicsBody()->getVelocity().y, -800 * h * steps, 1e-2);
    EXPECT_FLOAT_EQ(ball->getPositionX(), 960);
    // Close to the continuous fall, half g t^2 at t = 0.5 s.
    EXPECT_NEAR(ball->getPositionY(), 1000 - 0.5 * 800 * 0.25, 2.5);
}

TEST_F(PhysicsStepTest, AWorldThatDoesNotAutoStepMovesOnlyWhenSteppedByHand) {
    world->setAutoStep(false);
    Node* ball = addCircle(scene, Vec2(100, 1000));
    frames(20);
    EXPECT_FLOAT_EQ(ball->getPositionY(), 1000);
    world->step(0.3f);
    EXPECT_NEAR(ball->getPositionY(), 1000 - expectedFall(800, 0.1, 3), 1e-3);
}

TEST_F(PhysicsStepTest, StepOfTIsSubstepsStepsOfTOverSubsteps) {
    world->setAutoStep(false);
    Node* a = addCircle(scene, Vec2(100, 1000));
    world->step(0.3f);  // 3 substeps of 0.1
    float viaSubsteps = a->getPositionY();
    a->setPosition(100, 1000);
    // Moving the node leaves the velocity of the first run, 240 downwards, so it has to be cleared
    // for the second run to start from rest too.
    a->getPhysicsBody()->setVelocity(Vec2::ZERO);
    // With three substeps still set, each step of 0.1 would be split again, and nine steps of
    // 0.0333 fall 32 units instead of 24.
    world->setSubsteps(1);
    for (int i = 0; i < 3; ++i) {
        world->step(0.1f);
    }
    EXPECT_NEAR(a->getPositionY(), viaSubsteps, 1e-3);
}

TEST_F(PhysicsStepTest, GravityCanBeSwitchedOffPerBody) {
    Node* floating = addCircle(scene, Vec2(300, 500));
    floating->getPhysicsBody()->setGravityEnable(false);
    floating->getPhysicsBody()->setVelocity(Vec2(60, 0));
    frames(60);
    EXPECT_NEAR(floating->getPositionY(), 500, 1e-3);
    EXPECT_NEAR(floating->getPositionX(), 360, 0.1);
}

TEST_F(PhysicsStepTest, TheVelocityLimitClampsTheSpeedAfterEveryStep) {
    Node* ball = addCircle(scene, Vec2(300, 1000));
    PhysicsBody* body = ball->getPhysicsBody();
    body->setVelocityLimit(100);
    body->setVelocity(Vec2(1000, 1000));
    frame();
    EXPECT_LE(body->getVelocity().length(), 100.001f);
    // Gravity is added and then the whole vector is shortened to the limit, which wears away the
    // sideways part too. After a second the velocity points almost straight down.
    for (int i = 0; i < 60; ++i) {
        frame();
        ASSERT_LE(body->getVelocity().length(), 100.001f);
    }
    // Falling for a second at the limit, not at 800 units/s.
    EXPECT_NEAR(body->getVelocity().y, -100, 1);
    body->setVelocityLimit(PhysicsBody::INFINITE_LIMIT);
    // Without the limit, half a second of gravity adds about 400 to the 100 the ball already has.
    frames(30);
    EXPECT_LT(body->getVelocity().y, -300);
}

TEST_F(PhysicsStepTest, ImpulsesChangeVelocityByImpulseOverMassFromDensity) {
    world->setGravity(Vec2::ZERO);
    Node* ball = addCircle(scene, Vec2(300, 500), 15, PhysicsMaterial(0.2f, 0.5f, 0.5f));
    PhysicsBody* body = ball->getPhysicsBody();
    // Density times the circle's area, about 141.4. The impulses below are multiples of it, so the
    // expected velocity changes are simply 30 and 10.
    const float mass = 0.2f * 3.14159265f * 15 * 15;
    EXPECT_NEAR(body->getMass(), mass, 1e-2);
    body->applyImpulse(Vec2(mass * 30, 0));
    EXPECT_NEAR(body->getVelocity().x, 30, 1e-3);
    // Off centre, a body that may rotate starts spinning; one that may not, does not.
    body->applyImpulse(Vec2(0, mass * 10), Vec2(10, 0));
    EXPECT_NEAR(body->getVelocity().y, 10, 1e-3);
    EXPECT_GT(body->getAngularVelocity(), 0);
    body->setRotationEnable(false);
    // With an infinite moment no torque can turn the body. The zero spin expected below also means
    // that switching rotation off clears what the first off-centre push left.
    EXPECT_TRUE(std::isinf(body->getMoment()));
    body->applyImpulse(Vec2(0, mass * 10), Vec2(10, 0));
    EXPECT_EQ(body->getAngularVelocity(), 0);
    // A new mass keeps the velocity of 30, and the push of 5 then adds 5 / 1. At the old mass it
    // would add only about 0.035.
    body->setMass(1);
    body->applyImpulse(Vec2(5, 0));
    EXPECT_NEAR(body->getVelocity().x, 35, 1e-3);
}

TEST_F(PhysicsStepTest, ADisabledBodyLeavesTheSimulationAndRejoinsWhereItsNodeIs) {
    Node* ground = addGround(scene, {Vec2(0, 100), Vec2(1920, 100)});
    (void)ground;
    Node* ball = addCircle(scene, Vec2(300, 500));
    PhysicsBody* body = ball->getPhysicsBody();
    body->setEnabled(false);
    EXPECT_FALSE(body->isInSpace());
    frames(30);
    EXPECT_FLOAT_EQ(ball->getPositionY(), 500) << "a disabled body does not fall";
    // Another body falls straight through where the disabled one is.
    Node* other = addCircle(scene, Vec2(300, 700));
    // A free fall of 45 frames covers about 223 units, down to about 477. Had the disabled ball
    // been solid, the other would have stopped near 530, two radii above it.
    frames(45);
    EXPECT_LT(other->getPositionY(), 480);
    // The node moves while its body is out of the space; the body takes the new place on being
    // enabled, before another frame runs.
    ball->setPosition(800, 400);
    body->setEnabled(true);
    EXPECT_TRUE(body->isInSpace());
    EXPECT_NEAR(body->getPosition().x, 800, 1e-3);
    frames(120);
    EXPECT_NEAR(ball->getPositionX(), 800, 0.5);
    EXPECT_NEAR(ball->getPositionY(), 100 + 1 + 15, 1) << "rests on the ground after enabling";
}

TEST_F(PhysicsStepTest, BodiesJoinAndLeaveWithTheirNodes) {
    Node* ball = addCircle(scene, Vec2(300, 500));
    PhysicsBody* body = ball->getPhysicsBody();
    EXPECT_EQ(body->getWorld(), world);
    EXPECT_EQ(world->getAllBodies().size(), 1u);
    body->retain();
    ball->removeFromParent();
    ball->setPhysicsBody(nullptr);
    EXPECT_EQ(body->getWorld(), nullptr);
    EXPECT_TRUE(world->getAllBodies().empty());
    // Counted while neither a node nor the world has the body, so joining and leaving once more
    // must bring back this same number.
    const unsigned int references = body->getReferenceCount();
    // A body given to a node that is already running joins at once.
    Node* late = Node::create();
    late->setPosition(50, 50);
    scene->addChild(late);
    late->setPhysicsBody(body);
    EXPECT_EQ(body->getWorld(), world);
    late->setPhysicsBody(nullptr);
    EXPECT_EQ(body->getWorld(), nullptr);
    EXPECT_EQ(body->getReferenceCount(), references) << "neither node nor world keeps it";
    body->release();
}

TEST_F(PhysicsStepTest, RemoveAllBodiesEmptiesTheWorld) {
    Node* a = addCircle(scene, Vec2(300, 500));
    addCircle(scene, Vec2(600, 500));
    world->removeAllBodies();
    EXPECT_TRUE(world->getAllBodies().empty());
    frames(10);
    EXPECT_FLOAT_EQ(a->getPositionY(), 500);
    world->addBody(a->getPhysicsBody());
    frames(10);
    EXPECT_LT(a->getPositionY(), 500);
}

// Chipmunk forbids changing its space while it steps; listeners do exactly that.
TEST_F(PhysicsStepTest, ChangesMadeByAContactListenerAreAppliedAfterTheStep) {
    addGround(scene, {Vec2(0, 100), Vec2(1920, 100)});
    Node* removed = addCircle(scene, Vec2(200, 130));
    removed->retain();  // removing it from the scene frees it; the checks below still read it
    Node* disabled = addCircle(scene, Vec2(400, 130));
    Node* reshaped = addCircle(scene, Vec2(600, 130));
    Node* added = nullptr;
    auto* listener = EventListenerPhysicsContact::create();
    listener->onContactBegin = [&](PhysicsContact& contact) {
        Node* a = contact.getNodeA();
        Node* b = contact.getNodeB();
        // The ball may be either node of the pair, so it is picked by its dynamic body; the
        // ground's is static.
        Node* ball = a && a->getPhysicsBody()->isDynamic() ? a : b;
        if (ball == removed) {
            removed->removeFromParent();
        } else if (ball == disabled) {
            disabled->getPhysicsBody()->setEnabled(false);
        } else if (ball == reshaped && !added) {
            // The larger shape can begin a new contact with the ground. The check on added keeps
            // that from adding a second ball.
            PhysicsBody* body = reshaped->getPhysicsBody();
            body->removeAllShapes();
            body->addShape(PhysicsShapeCircle::create(30));
            added = addCircle(scene, Vec2(900, 300));
        }
        EXPECT_TRUE(world->isLocked());
        return true;
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    frames(60);
    EXPECT_EQ(removed->getParent(), nullptr);
    removed->release();
    EXPECT_FALSE(disabled->getPhysicsBody()->isInSpace());
    ASSERT_EQ(reshaped->getPhysicsBody()->getShapes().size(), 1u);
    auto* bigger = static_cast<PhysicsShapeCircle*>(reshaped->getPhysicsBody()->getFirstShape());
    EXPECT_FLOAT_EQ(bigger->getRadius(), 30);
    EXPECT_NEAR(reshaped->getPositionY(), 100 + 1 + 30, 1) << "rests on its new, larger shape";
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->getPhysicsBody()->getWorld(), world);
    // The disabled body is out of the space but stays in the world's list, so the count is four
    // and not three.
    EXPECT_EQ(world->getAllBodies().size(), 4u);  // ground, disabled, reshaped, added
}

TEST_F(PhysicsStepTest, ABodyMovesToAnotherWorldWhenAddedThere) {
    Node* ball = addCircle(scene, Vec2(300, 500));
    Scene* offscreen = Scene::createWithPhysics();
    PhysicsWorld* other = offscreen->getPhysicsWorld();
    other->addBody(ball->getPhysicsBody());
    EXPECT_EQ(ball->getPhysicsBody()->getWorld(), other);
    EXPECT_TRUE(world->getAllBodies().empty());
}

TEST_F(PhysicsStepTest, TheDebugOverlayDrawsTheShapesOnTopOfTheScene) {
    addGround(scene, {Vec2(0, 100), Vec2(1920, 100)});
    addCircle(scene, Vec2(300, 500));
    size_t children = scene->getChildrenCount();
    world->setDebugDrawEnabled(true);
    ASSERT_EQ(scene->getChildrenCount(), children + 1);
    auto* overlay = dynamic_cast<DrawNode*>(scene->getChildren().back());
    ASSERT_NE(overlay, nullptr);
    frame();
    EXPECT_GT(overlay->getVertexCount(), 0u);
    world->setDebugDrawEnabled(false);
    EXPECT_EQ(scene->getChildrenCount(), children);
}

// The shot solver steps its own world on a worker thread; contacts there must not reach the
// main thread's dispatcher.
TEST_F(PhysicsStepTest, AWorldSteppedOnAnotherThreadResolvesContactsWithoutEvents) {
    Scene* offscreen = Scene::createWithPhysics();
    PhysicsWorld* other = offscreen->getPhysicsWorld();
    other->setAutoStep(false);
    other->setGravity(Vec2(0, -800));
    other->setSubsteps(3);
    Node* ground = addGround(offscreen, {Vec2(0, 100), Vec2(1920, 100)});
    Node* ball = addCircle(offscreen, Vec2(300, 300));
    // The offscreen scene is not the running one, so its bodies are put into its world by hand.
    other->addBody(ground->getPhysicsBody());
    other->addBody(ball->getPhysicsBody());
    auto* listener = EventListenerPhysicsContact::create();
    listener->onContactBegin = [this](PhysicsContact&) {
        ++begins;
        return true;
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    // 120 steps of 0.05 make six seconds in substeps of 1/60 s, ample for a drop of 184 units. The
    // main thread runs no frame meanwhile.
    std::thread worker([other] {
        for (int i = 0; i < 120; ++i) {
            other->step(0.05f);
        }
    });
    // Joining first makes the worker's writes to the ball visible here and ends all use of the
    // other world before the checks read it.
    worker.join();
    EXPECT_EQ(begins, 0);
    EXPECT_NEAR(ball->getPositionY(), 100 + 1 + 15, 1);
}

}  // namespace
