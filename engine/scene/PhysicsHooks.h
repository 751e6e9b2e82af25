#pragma once

namespace ax {

class Node;
class PhysicsBody;
class PhysicsWorld;
class Scene;

// The seam between the scene graph and the physics layer: nodes and scenes call these at the
// points of their life where bodies join or leave a world.
namespace physics_hooks {

// The node keeps one reference to its body from attach until detach.
void attach(Node* node, PhysicsBody* body);
void detach(Node* node, PhysicsBody* body);
void onEnter(Node* node, PhysicsBody* body);
void onExit(Node* node, PhysicsBody* body);

PhysicsWorld* createWorld(Scene* scene);
void destroyWorld(PhysicsWorld* world);
// Called by the frame loop after the scheduler; steps the world only if it auto-steps.
void frameStep(PhysicsWorld* world, float dt);

}  // namespace physics_hooks
}  // namespace ax
