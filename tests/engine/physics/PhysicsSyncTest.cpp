// Bodies live in world coordinates while their nodes sit in a panned and zoomed layer.
#include "PhysicsFixture.h"

using namespace ax;
using namespace physics_test;

namespace {

class PhysicsSyncTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        layer = Layer::create();
        layer->setScale(1.5f);
        layer->setPosition(-200, 50);
        scene->addChild(layer);
    }

    Layer* layer = nullptr;
};

TEST_F(PhysicsSyncTest, ABodyInAScaledPannedLayerFallsTheSameInWorldUnits) {
    Node* inScene = addCircle(scene, Vec2(300, 1000));
    Node* inLayer = addCircle(layer, layer->convertToNodeSpace(Vec2(900, 1000)));
    EXPECT_NEAR(inLayer->getPhysicsBody()->getPosition().x, 900, 1e-3);
    EXPECT_NEAR(inLayer->getPhysicsBody()->getPosition().y, 1000, 1e-3);
    frames(30);
    float fallScene = 1000 - inScene->getPositionY();
    Vec2 world = layer->convertToWorldSpace(inLayer->getPosition());
    EXPECT_NEAR(1000 - world.y, fallScene, 1e-2);
    EXPECT_NEAR(world.x, 900, 1e-2);
    // In the layer's own units the fall is 1.5 times shorter.
    EXPECT_NEAR(inLayer->getPositionY(), (1000 - 50) / 1.5f - fallScene / 1.5f, 1e-2);
}

TEST_F(PhysicsSyncTest, ABodyLandsOnEdgesPlacedInTheSameLayerWithShapesAtWorldScale) {
    addGround(layer, {Vec2(100, 200), Vec2(1000, 200)});
    Node* ball = addCircle(layer, Vec2(500, 500));
    frames(120);
    // Radius 15 and border 1 both grow by the layer's scale; in layer units they stay 15 and 1.
    EXPECT_NEAR(ball->getPositionY(), 200 + 15 + 1, 0.3);
    EXPECT_NEAR(ball->getPhysicsBody()->getPosition().y, 50 + 1.5f * 200 + 1.5f * 16, 0.5);
    EXPECT_NEAR(ball->getPhysicsBody()->getVelocity().length(), 0, 1);
}

TEST_F(PhysicsSyncTest, PanningAndZoomingTheLayerCarriesRestingBodiesAlong) {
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
    Vec2 expectedWorld = layer->convertToWorldSpace(rest);
    EXPECT_NEAR(ball->getPhysicsBody()->getPosition().x, expectedWorld.x, 0.3);
    layer->setScale(2.3f);  // and zooms
    frames(10);
    EXPECT_NEAR(ball->getPositionX(), rest.x, 0.1);
    EXPECT_NEAR(ball->getPositionY(), rest.y, 0.3);
    auto* circle = ball->getPhysicsBody()->getFirstShape();
    EXPECT_FLOAT_EQ(static_cast<PhysicsShapeCircle*>(circle)->getRadius(), 15)
        << "declared sizes stay as given";
}

TEST_F(PhysicsSyncTest, MovingTheNodePlacesTheBodyAndKeepsItsVelocity) {
    world->setGravity(Vec2::ZERO);
    Node* ball = addCircle(layer, Vec2(100, 100));
    ball->getPhysicsBody()->setVelocity(Vec2(90, 0));
    frames(10);
    ball->setPosition(400, 300);
    frame();
    // One frame at 90 world units/s from the new place, i.e. 60 layer units/s.
    EXPECT_NEAR(ball->getPositionX(), 400 + 60 * kDt, 1e-3);
    EXPECT_NEAR(ball->getPositionY(), 300, 1e-3);
    EXPECT_NEAR(ball->getPhysicsBody()->getVelocity().x, 90, 1e-3);
}

TEST_F(PhysicsSyncTest, TheBodySitsAtTheCentreOfItsNodesContent) {
    world->setAutoStep(false);
    Node* tile = Node::create();  // anchor at the lower-left corner, like a ground tile
    tile->setContentSize(Size(80, 40));
    tile->setPosition(200, 100);
    PhysicsBody* body = PhysicsBody::create();
    body->addShape(PhysicsShapeEdgeSegment::create(Vec2(-40, -20), Vec2(40, -20)));
    body->setDynamic(false);
    tile->setPhysicsBody(body);
    layer->addChild(tile);
    Vec2 centre = layer->convertToWorldSpace(Vec2(240, 120));
    EXPECT_NEAR(body->getPosition().x, centre.x, 1e-3);
    EXPECT_NEAR(body->getPosition().y, centre.y, 1e-3);
    // A dynamic body with such a node writes back a position that keeps the centre where it is.
    Node* box = Node::create();
    box->setContentSize(Size(20, 20));
    box->setPosition(500, 500);
    box->setPhysicsBody(PhysicsBody::createCircle(10));
    box->getPhysicsBody()->setGravityEnable(false);
    box->getPhysicsBody()->setVelocity(Vec2(15, 0));
    layer->addChild(box);
    world->step(1);
    EXPECT_NEAR(box->getPositionX(), 510, 1e-3);
    EXPECT_NEAR(box->getPositionY(), 500, 1e-3);
}

TEST_F(PhysicsSyncTest, RotationFollowsTheNodeAndComesBackFromTheSimulation) {
    world->setGravity(Vec2::ZERO);
    Node* wheel = addCircle(layer, Vec2(300, 300));
    wheel->setRotation(30);  // clockwise
    frame();
    EXPECT_NEAR(wheel->getPhysicsBody()->getRotation(), 30, 1e-3);
    wheel->getPhysicsBody()->setAngularVelocity(-3.14159265f);  // clockwise half a turn per second
    frames(60);
    EXPECT_NEAR(wheel->getRotation(), 210, 0.1);
}

}  // namespace
