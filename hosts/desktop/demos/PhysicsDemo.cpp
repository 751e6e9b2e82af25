// arcshot --demo physics [--physics-debug]: circles rain onto a rolling landscape of edge segments
// inside a layer that keeps panning and zooming, as the battle's map layer does. The bodies live in
// world space, so the landscape and the circles must stay glued together whatever the camera does.
#include <cmath>
#include <string>
#include <vector>

#include "DemoRegistry.h"
#include "actions/EaseSineInOut.h"
#include "actions/MoveBy.h"
#include "actions/RepeatForever.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "base/Random.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsShapeEdgeSegment.h"
#include "physics/PhysicsWorld.h"
#include "scene/DrawNode.h"
#include "scene/Layer.h"
#include "scene/Scene.h"

namespace {

using namespace ax;

constexpr float kWidth = 1600;
constexpr int kSegments = 80;
constexpr int kMaxBalls = 60;

float landscapeY(float x) {
    return 180 + 70 * std::sin(x / 170) + 35 * std::sin(x / 53 + 1.3f);
}

// The landscape: one static body with a segment per step, and the same line drawn for the eye.
Node* makeLandscape() {
    Node* ground = Node::create();
    DrawNode* look = DrawNode::create(3);
    PhysicsBody* body = PhysicsBody::create();
    const PhysicsMaterial material(0.1f, 0.6f, 0.8f);
    float step = kWidth / kSegments;
    for (int i = 0; i < kSegments; ++i) {
        Vec2 a(i * step, landscapeY(i * step));
        Vec2 b((i + 1) * step, landscapeY((i + 1) * step));
        body->addShape(PhysicsShapeEdgeSegment::create(a, b, material, 2));
        look->drawSegment(a, b, 2, Color4F(0.85f, 0.7f, 0.45f, 1));
    }
    // Walls at both ends keep the rain on the landscape.
    for (float x : {0.0f, kWidth}) {
        body->addShape(
            PhysicsShapeEdgeSegment::create(Vec2(x, landscapeY(x)), Vec2(x, 1200), material, 2));
        look->drawSegment(Vec2(x, landscapeY(x)), Vec2(x, 1200), 2, Color4F(0.6f, 0.6f, 0.6f, 1));
    }
    body->setDynamic(false);
    ground->setPhysicsBody(body);
    ground->addChild(look);
    return ground;
}

Node* makeBall() {
    float radius = Random::randomReal(8.0f, 22.0f);
    Node* ball = Node::create();
    DrawNode* look = DrawNode::create();
    Color4F color(Random::randomReal(0.4f, 1.0f), Random::randomReal(0.3f, 0.9f),
                  Random::randomReal(0.3f, 1.0f), 1);
    look->drawSolidCircle(Vec2::ZERO, radius, 0, 24, color);
    look->drawLine(Vec2::ZERO, Vec2(radius, 0), Color4F(0, 0, 0, 0.6f), 2);  // shows the spin
    ball->addChild(look);
    ball->setPhysicsBody(PhysicsBody::createCircle(radius, PhysicsMaterial(0.1f, 0.7f, 0.5f)));
    ball->setPosition(Random::randomReal(80.0f, kWidth - 80), 1100);
    return ball;
}

// The camera: a slow pan back and forth and a zoom in and out, on different periods.
void animateCamera(Layer* layer) {
    auto* pan = Sequence::create({EaseSineInOut::create(MoveBy::create(4, Vec2(-420, -60))),
                                  EaseSineInOut::create(MoveBy::create(4, Vec2(420, 60)))});
    auto* zoom = Sequence::create({EaseSineInOut::create(ScaleTo::create(3, 1.5f)),
                                   EaseSineInOut::create(ScaleTo::create(3, 0.8f))});
    layer->runAction(RepeatForever::create(pan));
    layer->runAction(RepeatForever::create(zoom));
}

Scene* makeScene() {
    Scene* scene = Scene::createWithPhysics();
    PhysicsWorld* world = scene->getPhysicsWorld();
    world->setGravity(Vec2(0, -800));
    world->setSubsteps(3);
    Layer* layer = Layer::create();
    layer->setScale(0.8f);
    layer->setPosition(200, 40);
    scene->addChild(layer);
    layer->addChild(makeLandscape());
    animateCamera(layer);
    layer->schedule(
        [layer](float) {
            // Drop a new circle, retiring the oldest once the landscape is full.
            std::vector<Node*> balls;
            for (Node* child : layer->getChildren()) {
                if (child->getTag() == 1) {
                    balls.push_back(child);
                }
            }
            if (balls.size() >= kMaxBalls) {
                balls.front()->removeFromParent();
            }
            Node* ball = makeBall();
            ball->setTag(1);
            layer->addChild(ball);
        },
        0.25f, "rain");
    return scene;
}

arcshot_host::DemoRegistry::Entry reg("physics", [](const std::vector<std::string>&) -> Scene* {
    return makeScene();
});

}  // namespace
