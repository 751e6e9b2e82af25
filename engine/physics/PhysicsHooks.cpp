#include "physics/PhysicsHooks.h"

// Placeholder until the physics layer lands: bodies and worlds do nothing.
namespace ax::physics_hooks {

void attach(Node*, PhysicsBody*) {}
void detach(Node*, PhysicsBody*) {}
void onEnter(Node*, PhysicsBody*) {}
void onExit(Node*, PhysicsBody*) {}
PhysicsWorld* createWorld(Scene*) {
    return nullptr;
}
void destroyWorld(PhysicsWorld*) {}
void frameStep(PhysicsWorld*, float) {}

}  // namespace ax::physics_hooks
