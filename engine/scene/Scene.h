#pragma once

#include "scene/Node.h"

namespace ax {

class PhysicsWorld;

// The root of a screen; its content size is the design area. A scene created "with physics" owns a
// PhysicsWorld that the frame loop steps after the scheduler.
class Scene : public Node {
public:
    static Scene* create();
    static Scene* createWithPhysics();
    bool init() override;
    virtual bool initWithPhysics();
    ~Scene() override;

    PhysicsWorld* getPhysicsWorld() const { return physicsWorld_; }
    // Called by the Director once per frame after the scheduler.
    void stepPhysics(float dt);

    Scene();

protected:
private:
    PhysicsWorld* physicsWorld_ = nullptr;
};

}  // namespace ax
