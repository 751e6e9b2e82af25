#pragma once

#include <functional>

#include "events/EventListener.h"
#include "physics/PhysicsContact.h"

namespace ax {

// Receives contact begins of the physics world of the scene its node belongs to. Add it with
// EventDispatcher::addEventListenerWithSceneGraphPriority.
class EventListenerPhysicsContact : public EventListener {
public:
    static EventListenerPhysicsContact* create();

    // Answer false to make the two shapes ignore each other until they separate.
    std::function<bool(PhysicsContact& contact)> onContactBegin;

    bool checkAvailable() const override { return static_cast<bool>(onContactBegin); }

private:
    EventListenerPhysicsContact();
    void handle(Event* event);
};

}  // namespace ax
