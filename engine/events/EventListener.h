/*
 * Base of the listener kinds: it stores one generic callback under an id, next to the flags,
 * priority and node that a dispatcher sets and reads. A derived class either wraps its typed
 * handlers in that callback or passes none and offers handlers of its own, overriding
 * checkAvailable to match. Type and id are fixed at construction.
 */
#pragma once

#include <functional>
#include <string>

#include "base/Ref.h"

namespace ax {

class Event;
class Node;

// A callback registered with the EventDispatcher under a listener id (the custom event name, or one
// of the fixed ids of the built-in event kinds).
class EventListener : public Ref {
public:
    enum class Type {
        TOUCH_ONE_BY_ONE,
        TOUCH_ALL_AT_ONCE,
        KEYBOARD,
        CUSTOM,
        PHYSICS_CONTACT,
        OTHER
    };

    Type getType() const { return type_; }
    const std::string& getListenerID() const { return listenerID_; }
    virtual bool checkAvailable() const { return static_cast<bool>(onEvent_); }
    // Null means the kind does not support copying, so callers must check for it.
    virtual EventListener* clone() { return nullptr; }

    // Independent of the paused flag: changing one leaves the other as it was.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Dispatcher bookkeeping.
    void setPaused(bool paused) { paused_ = paused; }
    bool isPaused() const { return paused_; }
    void setRegistered(bool registered) { registered_ = registered; }
    bool isRegistered() const { return registered_; }
    void setFixedPriority(int priority) { fixedPriority_ = priority; }
    int getFixedPriority() const { return fixedPriority_; }
    void setSceneGraphNode(Node* node) { node_ = node; }
    Node* getSceneGraphNode() const { return node_; }
    // Does nothing without a callback, since calling an empty std::function would throw.
    void invoke(Event* event) {
        if (onEvent_) {
            onEvent_(event);
        }
    }

protected:
    EventListener(Type type, std::string listenerID, std::function<void(Event*)> onEvent)
        : type_(type), listenerID_(std::move(listenerID)), onEvent_(std::move(onEvent)) {}
    void setCallback(std::function<void(Event*)> onEvent) { onEvent_ = std::move(onEvent); }

private:
    Type type_;
    std::string listenerID_;
    std::function<void(Event*)> onEvent_;
    bool enabled_ = true;
    bool paused_ = false;
    bool registered_ = false;
    int fixedPriority_ = 0;
    // A plain pointer that takes no reference: storing a node here does not keep it alive.
    Node* node_ = nullptr;
};

}  // namespace ax
