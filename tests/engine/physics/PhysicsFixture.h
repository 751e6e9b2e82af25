#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "physics/EventListenerPhysicsContact.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsShapeCircle.h"
#include "physics/PhysicsShapeEdgeSegment.h"
#include "physics/PhysicsWorld.h"
#include "scene/Director.h"
#include "scene/EventDispatcher.h"
#include "scene/Layer.h"
#include "scene/Scene.h"

namespace physics_test {

constexpr float kDt = 1.0f / 60;

// A running scene with physics, driven by the headless Director with a fixed frame time.
class PhysicsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        director = ax::Director::getInstance();
        director->reset();
        scene = ax::Scene::createWithPhysics();
        world = scene->getPhysicsWorld();
        world->setGravity(ax::Vec2(0, -800));
        world->setSubsteps(3);
        director->runWithScene(scene);
        frame();  // the scene enters; from here on every frame steps the world once
    }
    void TearDown() override { director->reset(); }

    void frame() { director->mainLoop(kDt); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            frame();
        }
    }

    // A node carrying a circle body, added to `parent` at `position`.
    ax::Node* addCircle(ax::Node* parent, const ax::Vec2& position, float radius = 15,
                        const ax::PhysicsMaterial& material = ax::PHYSICSSHAPE_MATERIAL_DEFAULT) {
        ax::Node* node = ax::Node::create();
        node->setPosition(position);
        node->setPhysicsBody(ax::PhysicsBody::createCircle(radius, material));
        parent->addChild(node);
        return node;
    }

    // A node at the origin of `parent` carrying one static body with a segment per pair of
    // consecutive points.
    ax::Node* addGround(ax::Node* parent, const std::vector<ax::Vec2>& points,
                        const ax::PhysicsMaterial& material = ax::PHYSICSSHAPE_MATERIAL_DEFAULT,
                        float border = 1) {
        ax::PhysicsBody* body = ax::PhysicsBody::create();
        for (size_t i = 1; i < points.size(); ++i) {
            body->addShape(
                ax::PhysicsShapeEdgeSegment::create(points[i - 1], points[i], material, border));
        }
        body->setDynamic(false);
        ax::Node* node = ax::Node::create();
        node->setPhysicsBody(body);
        parent->addChild(node);
        return node;
    }

    // Counts contact begins (and remembers the last) and answers `accept`.
    ax::EventListenerPhysicsContact* listen(bool accept) {
        auto* listener = ax::EventListenerPhysicsContact::create();
        listener->onContactBegin = [this, accept](ax::PhysicsContact& contact) {
            ++begins;
            lastA = contact.getShapeA();
            lastB = contact.getShapeB();
            lastNormal = contact.getNormal();
            return accept;
        };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
        return listener;
    }

    ax::Director* director = nullptr;
    ax::Scene* scene = nullptr;
    ax::PhysicsWorld* world = nullptr;
    int begins = 0;
    ax::PhysicsShape* lastA = nullptr;
    ax::PhysicsShape* lastB = nullptr;
    ax::Vec2 lastNormal;
};

}  // namespace physics_test
