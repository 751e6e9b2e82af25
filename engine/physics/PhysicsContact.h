#pragma once

#include "base/Vec2.h"
#include "events/Event.h"

struct cpArbiter;

namespace ax {

class Node;
class PhysicsBody;
class PhysicsShape;
class PhysicsWorld;

struct PhysicsContactData {
    static constexpr int POINT_MAX = 2;
    // Points and normal are in the world's simulation space (see PhysicsWorld).
    Vec2 points[POINT_MAX];
    int count = 0;
    // Points from shape A towards shape B.
    Vec2 normal;
};

// The beginning of a contact between two shapes, dispatched to EventListenerPhysicsContact
// listeners while the world steps. A listener answering false makes the pair ignore each other
// until they separate.
class PhysicsContact : public Event {
public:
    enum class EventCode { NONE, BEGIN };

    PhysicsContact(PhysicsWorld* world, PhysicsShape* a, PhysicsShape* b, cpArbiter* arbiter);

    EventCode getEventCode() const { return EventCode::BEGIN; }
    PhysicsWorld* getWorld() const { return world_; }
    PhysicsShape* getShapeA() const { return shapeA_; }
    PhysicsShape* getShapeB() const { return shapeB_; }
    PhysicsBody* getBodyA() const;
    PhysicsBody* getBodyB() const;
    Node* getNodeA() const;
    Node* getNodeB() const;
    const PhysicsContactData* getContactData() const { return &data_; }
    const Vec2& getNormal() const { return data_.normal; }

    // False once any listener has answered false.
    bool getResult() const { return result_; }
    void setResult(bool accept) { result_ = result_ && accept; }

private:
    PhysicsWorld* world_;
    PhysicsShape* shapeA_;
    PhysicsShape* shapeB_;
    PhysicsContactData data_;
    bool result_ = true;
};

}  // namespace ax
