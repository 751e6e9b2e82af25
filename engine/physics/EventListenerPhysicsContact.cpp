#include "physics/EventListenerPhysicsContact.h"

#include "scene/EventDispatcher.h"
#include "scene/Node.h"
#include "scene/Scene.h"

namespace ax {

EventListenerPhysicsContact::EventListenerPhysicsContact()
    : EventListener(Type::PHYSICS_CONTACT, EventDispatcher::PHYSICS_CONTACT_ID,
                    [this](Event* event) { handle(event); }) {}

EventListenerPhysicsContact* EventListenerPhysicsContact::create() {
    auto* listener = new EventListenerPhysicsContact();
    listener->autorelease();
    return listener;
}

void EventListenerPhysicsContact::handle(Event* event) {
    auto* contact = static_cast<PhysicsContact*>(event);
    // Several worlds may step in one process (the shot solver keeps its own); a listener hears
    // only the world of its own scene.
    if (Node* node = getSceneGraphNode()) {
        Scene* scene = node->getScene();
        if (!scene || scene->getPhysicsWorld() != contact->getWorld()) {
            return;
        }
    }
    if (onContactBegin) {
        contact->setResult(onContactBegin(*contact));
    }
}

}  // namespace ax
