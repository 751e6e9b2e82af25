/*
 * Sizes a scene to the visible area and, when created with physics, ties a world's creation,
 * stepping and destruction to the scene.
 */
#include "scene/Scene.h"

#include "scene/Director.h"
#include "scene/PhysicsHooks.h"

namespace ax {

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

Scene::~Scene() {
    if (physicsWorld_) {
        // Runs before the Node base destructor, so the world goes while the node part still
        // exists.
        physics_hooks::destroyWorld(physicsWorld_);
    }
}

Scene* Scene::create() {
    return createAutoreleased<Scene>();
}

Scene* Scene::createWithPhysics() {
    return createAutoreleased<Scene>(&Scene::initWithPhysics);
}

bool Scene::init() {
    setContentSize(Director::getInstance()->getVisibleSize());
    return Node::init();
}

bool Scene::initWithPhysics() {
    // Virtual call: a subclass's init() runs before the world exists, so getPhysicsWorld() is
    // still null there.
    if (!init()) {
        return false;
    }
    physicsWorld_ = physics_hooks::createWorld(this);
    return true;
}

void Scene::stepPhysics(float dt) {
    if (physicsWorld_) {
        physics_hooks::frameStep(physicsWorld_, dt);
    }
}

}  // namespace ax
