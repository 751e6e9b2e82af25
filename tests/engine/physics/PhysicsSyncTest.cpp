// Nodes sit in a panned and zoomed layer while their bodies live either in world coordinates or,
// with the layer as the world's frame, in the layer's own units; every behaviour holds alike.
#include "PhysicsFixture.h"
#include "physics/PhysicsContact.h"

using namespace ax;
using namespace physics_test;

namespace {

// The parameter: whether the world simulates in the layer's space.
class PhysicsSyncTest : public PhysicsFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        layer = Layer::create();
        layer->setScale(1.5f);
        layer->setPosition(-200, 50);
        scene->addChild(layer);
        if (GetParam()) {
            world->setSimulationFrame(layer);
        }
    }

    // Where the simulation has a point of the layer, and how many simulation units a layer unit is.
    Vec2 simulated(const Vec2& inLayer) const {
        return GetParam() ? inLayer : layer->convertToWorldSpace(inLayer);
    }
    float unit() const { return GetParam() ? 1.0f : layer->getScale(); }

    void expectAt(const PhysicsBody* body, const Vec2& inLayer, float tolerance) const {
        Vec2 expected = simulated(inLayer);
        EXPECT_NEAR(body->getPosition().x, expected.x, tolerance);
        EXPECT_NEAR(body->getPosition().y, expected.y, tolerance);
    }

    Layer* layer = nullptr;
};

TEST_P(PhysicsSyncTest, ABodyInAScaledPannedLayerFallsAtTheWorldsGravityInSimulationUnits) {
    Node* inScene = addCircle(scene, Vec2(300, 1000));
    Vec2 start = layer->convertToNodeSpace(Vec2(900, 1000));
    Node* inLayer = addCircle(layer, start);
    expectAt(inLayer->getPhysicsBody(), start, 1e-3);
    frames(30);
    // Both fall alike in simulation units (world units without a frame, the layer's with one):
    // seen from the layer, the scene's body falls 1.5 times less far with the frame.
    float fallInScene = 1000 - inScene->getPositionY();
    float fallInLayer = start.y - inLayer->getPositionY();
    EXPECT_NEAR(fallInLayer * unit(), fallInScene / (GetParam() ? layer->getScale() : 1), 1e-2);
    EXPECT_NEAR(inLayer->getPositionX(), start.x, 1e-2);
}

TEST_P(PhysicsSyncTest, ABodyLandsOnEdgesPlacedInTheSameLayerWithShapesAtTheLayersScale) {
    addGround(layer, {Vec2(100, 200), Vec2(1000, 200)});
    Node* ball = addCircle(layer, Vec2(500, 500));
    frames(120);
    // Radius 15 and border 1 take the layer's scale in simulation units; in layer units they
    // stay 15 and 1.
    EXPECT_NEAR(ball->getPositionY(), 200 + 15 + 1, 0.3);
    expectAt(ball->getPhysicsBody(), ball->getPosition(), 0.5);
    EXPECT_NEAR(ball->getPhysicsBody()->getVelocity().length(), 0, 1);
}

TEST_P(PhysicsSyncTest, PanningAndZoomingTheLayerCarriesRestingBodiesAlong) {
    const PhysicsMaterial grippy(0.1f, 0, 10);
    addGround(layer, {Vec2(100, 200), Vec2(1000, 200)}, grippy);
    Node* ball = addCircle(layer, Vec2(500, 500), 15, grippy);
    ball->getPhysicsBody()->setRotationEnable(false);
    frames(120);
    Vec2 rest = ball->getPosition();
    layer->setPosition(-600, -100);  // the camera pans
    frames(10);
    EXPECT_NEAR(ball->getPositionX(), rest.x, 0.1);
    EXPECT_NEAR(ball->getPositionY(), rest.y, 0.3);
    expectAt(ball->getPhysicsBody(), rest, 0.3);
    layer->setScale(2.3f);  // and zooms
    frames(10);
    EXPECT_NEAR(ball->getPositionX(), rest.x, 0.1);
    EXPECT_NEAR(ball->getPositionY(), rest.y, 0.3);
    auto* circle = ball->getPhysicsBody()->getFirstShape();
    EXPECT_FLOAT_EQ(static_cast<PhysicsShapeCircle*>(circle)->getRadius(), 15)
        << "declared sizes stay as given";
}

TEST_P(PhysicsSyncTest, MovingTheNodePlacesTheBodyAndKeepsItsVelocity) {
    world->setGravity(Vec2::ZERO);
    Node* ball = addCircle(layer, Vec2(100, 100));
    ball->getPhysicsBody()->setVelocity(Vec2(60 * unit(), 0));  // 60 layer units a second
    frames(10);
    ball->setPosition(400, 300);
    frame();
    EXPECT_NEAR(ball->getPositionX(), 400 + 60 * kDt, 1e-3);
    EXPECT_NEAR(ball->getPositionY(), 300, 1e-3);
    EXPECT_NEAR(ball->getPhysicsBody()->getVelocity().x, 60 * unit(), 1e-3);
}

TEST_P(PhysicsSyncTest, TheBodySitsAtTheCentreOfItsNodesContent) {
    world->setAutoStep(false);
    Node* tile = Node::create();  // anchor at the lower-left corner, like a ground tile
    tile->setContentSize(Size(80, 40));
    tile->setPosition(200, 100);
    PhysicsBody* body = PhysicsBody::create();
    body->addShape(PhysicsShapeEdgeSegment::create(Vec2(-40, -20), Vec2(40, -20)));
    body->setDynamic(false);
    tile->setPhysicsBody(body);
    layer->addChild(tile);
    expectAt(body, Vec2(240, 120), 1e-3);
    // A dynamic body with such a node writes back a position that keeps the centre where it is.
    Node* box = Node::create();
    box->setContentSize(Size(20, 20));
    box->setPosition(500, 500);
    box->setPhysicsBody(PhysicsBody::createCircle(10));
    box->getPhysicsBody()->setGravityEnable(false);
    box->getPhysicsBody()->setVelocity(Vec2(10 * unit(), 0));
    layer->addChild(box);
    world->step(1);
    EXPECT_NEAR(box->getPositionX(), 510, 1e-3);
    EXPECT_NEAR(box->getPositionY(), 500, 1e-3);
}

TEST_P(PhysicsSyncTest, RotationFollowsTheNodeAndComesBackFromTheSimulation) {
    world->setGravity(Vec2::ZERO);
    Node* wheel = addCircle(layer, Vec2(300, 300));
    wheel->setRotation(30);  // clockwise
    frame();
    EXPECT_NEAR(wheel->getPhysicsBody()->getRotation(), 30, 1e-3);
    wheel->getPhysicsBody()->setAngularVelocity(-3.14159265f);  // clockwise half a turn per second
    frames(60);
    EXPECT_NEAR(wheel->getRotation(), 210, 0.1);
}

TEST_P(PhysicsSyncTest, BodiesBelowAMovingBodyFollowWhereItIsAfterTheStep) {
    // The rider's body joins the world before its carrier's, so it is written back first; the
    // carrier then moves, and a rider written back later (the second one) must be converted with
    // the carrier's new place, not the one remembered from the first.
    world->setGravity(Vec2::ZERO);
    Node* carrier = Node::create();
    carrier->setPosition(200, 300);
    layer->addChild(carrier);
    Node* first = addCircle(carrier, Vec2(0, 100), 5);
    carrier->setPhysicsBody(PhysicsBody::createCircle(15));
    Node* second = addCircle(carrier, Vec2(50, 100), 5);
    carrier->getPhysicsBody()->setVelocity(Vec2(150, 0));
    for (Node* n : {carrier, first, second}) {
        n->getPhysicsBody()->getFirstShape()->setGroup(1);
    }
    frames(30);
    // (The first rider's node moves on with its carrier after it was written; its body catches
    // up at the next step, as for any body written back before an ancestor.)
    for (Node* n : {carrier, second}) {
        Vec2 inLayer =
            layer->convertToNodeSpace(n->getParent()->convertToWorldSpace(n->getPosition()));
        expectAt(n->getPhysicsBody(), inLayer, 1e-2);
    }
    // The riders have no velocity of their own: they stay where they were in the world.
    EXPECT_NEAR(second->getPhysicsBody()->getPosition().x, simulated(Vec2(250, 400)).x, 1e-2);
}

TEST_P(PhysicsSyncTest, ANodeAContactListenerMovesIsWhereTheWriteBackConvertsFrom) {
    // The ball hangs in a holder inside the layer; when it lands, a listener slides the holder
    // along during the step. The ball's node must then be written back through the holder's new
    // place, not through the one its transform had when the step began.
    Node* holder = Node::create();
    holder->setPosition(100, 0);
    layer->addChild(holder);
    addGround(layer, {Vec2(0, 200), Vec2(1200, 200)});
    Node* ball = addCircle(holder, Vec2(400, 260));
    bool slid = false;
    auto* listener = EventListenerPhysicsContact::create();
    listener->onContactBegin = [&](PhysicsContact&) {
        if (!slid) {
            holder->setPosition(holder->getPosition() + Vec2(250, 0));
            slid = true;
        }
        return true;
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    for (int i = 0; i < 120 && !slid; ++i) {
        frame();
        if (slid) {
            Vec2 inLayer =
                layer->convertToNodeSpace(holder->convertToWorldSpace(ball->getPosition()));
            expectAt(ball->getPhysicsBody(), inLayer, 1e-2);
        }
    }
    ASSERT_TRUE(slid) << "the ball never landed";
}

INSTANTIATE_TEST_SUITE_P(Frames, PhysicsSyncTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "SimulatedInTheLayer" : "SimulatedInTheScene";
                         });

// Camera moves of a frame leave the ground where the simulation has it.
class PhysicsFrameTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        layer = Layer::create();
        layer->setScale(1.5f);
        scene->addChild(layer);
        for (int i = 0; i < 10; ++i) {
            float x = 100.0f * static_cast<float>(i);
            addGround(layer, {Vec2(x, 200), Vec2(x + 100, 200)});
        }
        ball = addCircle(layer, Vec2(500, 260));
        world->setProfiling(true);
    }

    // Static bodies placed while the layer pans by `step` every frame for `n` frames.
    int staticPlacementsWhilePanning(const Vec2& step, int n) {
        world->resetStepTimes();
        for (int i = 0; i < n; ++i) {
            layer->setPosition(layer->getPosition() + step);
            frame();
        }
        return world->getStepTimes().placedStaticBodies;
    }

    Layer* layer = nullptr;
    Node* ball = nullptr;
};

TEST_F(PhysicsFrameTest, MovesOfTheFramePlaceNoGroundButMovedTilesDo) {
    world->setSimulationFrame(layer);
    frames(60);  // the ball comes to rest
    EXPECT_EQ(staticPlacementsWhilePanning(Vec2(7, -3), 30), 0);
    // The ball still rests on the panned ground, and reports where it is in the layer.
    EXPECT_NEAR(ball->getPositionY(), 200 + 16, 0.3);
    EXPECT_NEAR(ball->getPhysicsBody()->getPosition().x, ball->getPositionX(), 1e-2);
    EXPECT_NEAR(ball->getPhysicsBody()->getPosition().y, ball->getPositionY(), 1e-2);

    world->resetStepTimes();
    layer->setScale(2);
    layer->setRotation(10);
    frames(30);
    EXPECT_EQ(world->getStepTimes().placedStaticBodies, 0) << "nor does a zoom or a turn";
    EXPECT_NEAR(ball->getPositionY(), 200 + 16, 0.3) << "the ball still rests, upright";
    world->resetStepTimes();
    layer->getChildren().at(0)->setPositionY(-5);
    frame();
    EXPECT_EQ(world->getStepTimes().placedStaticBodies, 1) << "only the tile that moved";
}

TEST_F(PhysicsFrameTest, WithoutAFrameEveryPanPlacesTheGround) {
    frames(60);
    EXPECT_EQ(staticPlacementsWhilePanning(Vec2(7, -3), 30), 10 * 30);
    EXPECT_NEAR(ball->getPositionY(), 200 + 16, 0.3);
}

TEST_F(PhysicsFrameTest, ContactPointsAreReportedInTheFramesSpace) {
    world->setSimulationFrame(layer);
    layer->setPosition(-400, 120);
    Vec2 contactPoint;
    auto* listener = EventListenerPhysicsContact::create();
    listener->onContactBegin = [&](PhysicsContact& contact) {
        if (contact.getContactData()->count > 0) {
            contactPoint = contact.getContactData()->points[0];
        }
        return true;
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    for (PhysicsShape* shape : ball->getPhysicsBody()->getShapes()) {
        shape->setContactTestBitmask(0xffffffff);
    }
    for (Node* tile : layer->getChildren()) {
        for (PhysicsShape* shape : tile->getPhysicsBody()->getShapes()) {
            shape->setContactTestBitmask(0xffffffff);
        }
    }
    frames(60);
    EXPECT_NEAR(contactPoint.x, 500, 2);
    EXPECT_NEAR(contactPoint.y, 200, 3);
}

}  // namespace
