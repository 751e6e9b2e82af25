#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "events/EventListener.h"

namespace ax {

class Event;
class EventCustom;
class EventListenerCustom;
class EventTouch;
class Node;
class Touch;

// Delivers events to listeners. Order for one listener id: fixed priorities below zero (ascending),
// then listeners bound to nodes (topmost drawn first), then fixed priorities above zero. Listeners
// may be added or removed from inside a callback: removal is immediate, additions see the next
// dispatch.
class EventDispatcher {
public:
    static constexpr const char* PHYSICS_CONTACT_ID = "__ax_physics_contact";

    EventDispatcher();
    ~EventDispatcher();

    // The listener receives events only while `node` is running and is removed when it is cleaned
    // up.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Priority must not be 0 (reserved for scene-graph listeners).
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                std::function<void(EventCustom*)> callback);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool hasEventListener(const std::string& listenerID) const;
    size_t listenerCount(const std::string& listenerID) const;

private:
    using ListenerList = std::vector<EventListener*>;

    void addListener(EventListener* listener);
    ListenerList sortedSnapshot(const std::string& listenerID);
    void releaseSnapshot(ListenerList& list);
    bool isAvailable(const EventListener* listener) const;
    void dispatchTouchEvent(EventTouch* event);
    void dispatchToList(ListenerList& list, Event* event);
    bool deliverOneByOne(EventListener* listener, Touch* touch, EventTouch* event);
    void deliverAllAtOnce(EventListener* listener, const std::vector<Touch*>& touches,
                          EventTouch* event);
    void forEachTargetListener(Node* target, bool recursive,
                               const std::function<void(EventListener*)>& fn);
    void refreshNodeOrder();

    std::unordered_map<std::string, ListenerList> listeners_;
    std::unordered_map<const Node*, int> nodeOrder_;
    unsigned long nodeOrderRevision_ = ~0ul;
    const Node* nodeOrderScene_ = nullptr;
    bool enabled_ = true;
};

}  // namespace ax
