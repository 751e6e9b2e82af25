/*
 * Ties a body to its node and a world to its scene: attaching retains the body, and entering a
 * scene that has a world puts it there.
 */
#include "scene/PhysicsHooks.h"

#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "scene/Node.h"
#include "scene/Scene.h"

namespace ax::physics_hooks {

void attach(Node* node, PhysicsBody* body) {
    body->retain();
    body->setNode(node);
}

void detach(Node*, PhysicsBody* body) {
    // Leaving the world comes before the release: during a step the removal is queued and the
    // queue retains the body until it has run.
    if (PhysicsWorld* world = body->getWorld()) {
        world->removeBody(body);
    }
    body->setNode(nullptr);
    body->release();
}

void onEnter(Node* node, PhysicsBody* body) {
    Scene* scene = node->getScene();
    if (PhysicsWorld* world = scene ? scene->getPhysicsWorld() : nullptr) {
        world->addBody(body);
    }
}

void onExit(Node*, PhysicsBody* body) {
    if (PhysicsWorld* world = body->getWorld()) {
        world->removeBody(body);
    }
}

PhysicsWorld* createWorld(Scene* scene) {
    return new PhysicsWorld(scene);
}

void destroyWorld(PhysicsWorld* world) {
    delete world;
}

void frameStep(PhysicsWorld* world, float dt) {
    if (world->isAutoStep()) {
        world->step(dt);
    }
    // Drawn after the step, so the overlay shows the new positions.
    if (world->isDebugDrawEnabled()) {
        world->updateDebugDraw();
    }
}

}  // namespace ax::physics_hooks
