/*
 * Keeps listeners in one list per listener ID and delivers events to them synchronously. A
 * dispatch copies and sorts the matching list, retains its entries, calls those still available
 * one after another and then releases them, so handlers may add or remove listeners meanwhile.
 * Listeners bound to a node are ordered by the running scene's drawing order, topmost first,
 * between the negative and the positive fixed priorities. Touches take their own path: listeners
 * that handle single touches come first and can withhold a touch from the ones that take them all
 * at once.
 */
#include "scene/EventDispatcher.h"

#include <algorithm>

#include "base/Assert.h"
#include "events/EventCustom.h"
#include "events/EventKeyboard.h"
#include "events/EventListenerCustom.h"
#include "events/EventListenerKeyboard.h"
#include "events/EventListenerTouchAllAtOnce.h"
#include "events/EventListenerTouchOneByOne.h"
#include "events/EventTouch.h"
#include "scene/Director.h"
#include "scene/Node.h"
#include "scene/Scene.h"

namespace ax {

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

// The dispatcher holds one reference from here until removeEventListener(). The registered flag
// guards against a second entry, and running dispatches read it to notice a removal.
void EventDispatcher::addListener(EventListener* listener) {
    AX_CHECK(listener && !listener->isRegistered(), "a listener not yet added (it is added once)");
    listener->retain();
    listener->setRegistered(true);
    listeners_[listener->getListenerID()].push_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    AX_CHECK(node, "a node for a scene-graph listener");
    node->engineBound_ = true;
    listener->setSceneGraphNode(node);
    // Priority 0 is reserved for listeners ordered by their node, which is why the fixed-priority
    // method refuses it.
    listener->setFixedPriority(0);
    listener->setPaused(false);
    addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    AX_CHECK(priority != 0, "a fixed priority other than 0 (0 is the scene graph's)");
    listener->setSceneGraphNode(nullptr);
    listener->setFixedPriority(priority);
    addListener(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(
    const std::string& eventName, std::function<void(EventCustom*)> callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, std::move(callback));
    // Priority 1 places the listener after those with a negative priority and after the ones bound
    // to nodes.
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

// Does nothing for null or for a listener that is not registered, so removing twice is harmless.
// Clearing the flag makes a dispatch already under way skip the listener, whose snapshot still
// holds a reference. The release comes last because it may destroy the listener. The list stays in
// the map even when it becomes empty.
void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->isRegistered()) {
        return;
    }
    auto it = listeners_.find(listener->getListenerID());
    if (it == listeners_.end()) {
        return;
    }
    ListenerList& list = it->second;
    auto pos = std::find(list.begin(), list.end(), listener);
    if (pos != list.end()) {
        list.erase(pos);
        listener->setRegistered(false);
        listener->setSceneGraphNode(nullptr);
        listener->release();
    }
}

void EventDispatcher::forEachTargetListener(Node* target, bool recursive,
                                            const std::function<void(EventListener*)>& fn) {
    // Collected before calling fn, since fn may remove the listener and so change the very list
    // being walked. Each visited node scans every list, so a recursive call costs the number of
    // nodes times the number of listeners.
    std::vector<EventListener*> found;
    for (auto& entry : listeners_) {
        for (EventListener* l : entry.second) {
            if (l->getSceneGraphNode() == target) {
                found.push_back(l);
            }
        }
    }
    for (EventListener* l : found) {
        fn(l);
    }
    if (recursive) {
        for (Node* child : target->getChildren()) {
            forEachTargetListener(child, true, fn);
        }
    }
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    forEachTargetListener(target, recursive, [this](EventListener* l) { removeEventListener(l); });
}

void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive) {
    forEachTargetListener(target, recursive, [](EventListener* l) { l->setPaused(true); });
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive) {
    forEachTargetListener(target, recursive, [](EventListener* l) { l->setPaused(false); });
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    auto it = listeners_.find(eventName);
    if (it == listeners_.end()) {
        return;
    }
    // Works on a copy, because each removal erases from the stored list.
    ListenerList list = it->second;
    for (EventListener* l : list) {
        removeEventListener(l);
    }
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<EventListener*> all;
    for (auto& entry : listeners_) {
        all.insert(all.end(), entry.second.begin(), entry.second.end());
    }
    for (EventListener* l : all) {
        removeEventListener(l);
    }
    listeners_.clear();
}

// Counts registered listeners, including paused and disabled ones that a dispatch would skip.
bool EventDispatcher::hasEventListener(const std::string& listenerID) const {
    return listenerCount(listenerID) > 0;
}

size_t EventDispatcher::listenerCount(const std::string& listenerID) const {
    auto it = listeners_.find(listenerID);
    return it == listeners_.end() ? 0 : it->second.size();
}

// Numbers the running scene's nodes in drawing order. The walk is repeated only when the scene
// graph revision or the running scene has changed, so a burst of events over an unchanged scene
// reuses the map. Example: a scene with children at z -1 and z 0 gives the first child 0, the
// scene 1 and the second child 2.
void EventDispatcher::refreshNodeOrder() {
    unsigned long revision = Node::getSceneGraphRevision();
    Scene* scene = Director::getInstance()->getRunningScene();
    if (revision == nodeOrderRevision_ && scene == nodeOrderScene_) {
        return;
    }
    nodeOrderRevision_ = revision;
    nodeOrderScene_ = scene;
    nodeOrder_.clear();
    if (!scene) {
        return;
    }
    int order = 0;
    // Same order as drawing: children below zero, the node, then the rest.
    std::function<void(Node*)> visit = [&](Node* node) {
        node->sortAllChildren();
        const auto& children = node->getChildren();
        size_t i = 0;
        for (; i < children.size() && children.at(i)->getLocalZOrder() < 0; ++i) {
            visit(children.at(i));
        }
        nodeOrder_[node] = order++;
        for (; i < children.size(); ++i) {
            visit(children.at(i));
        }
    };
    visit(scene);
}

// Returns the listeners for an ID in calling order, each retained; the caller must hand the list
// to releaseSnapshot(). One added during the dispatch is not in the copy and first hears the next
// event.
EventDispatcher::ListenerList EventDispatcher::sortedSnapshot(const std::string& listenerID) {
    auto it = listeners_.find(listenerID);
    if (it == listeners_.end() || it->second.empty()) {
        return {};
    }
    ListenerList list = it->second;
    bool anyNode = std::any_of(list.begin(), list.end(),
                               [](EventListener* l) { return l->getSceneGraphNode() != nullptr; });
    // Lists with only fixed priorities never need the node order, so the walk through the scene is
    // avoided for them.
    if (anyNode) {
        refreshNodeOrder();
    }
    // Lower ranks are called first. Shifting fixed priorities by 2^40 keeps them clear of any node
    // order: priority -1 ranks at -1 - 2^40, a node drawn sixth (order 5) at -5, the first drawn
    // at 0, and priority 1 at 1 + 2^40. A node outside the running scene gets order -1 and so rank
    // 1, behind every node in the scene.
    auto rank = [this](const EventListener* l) -> long long {
        if (Node* node = l->getSceneGraphNode()) {
            auto found = nodeOrder_.find(node);
            int order = found == nodeOrder_.end() ? -1 : found->second;
            return -static_cast<long long>(order);  // topmost first
        }
        long long p = l->getFixedPriority();
        return p < 0 ? p - (1ll << 40) : p + (1ll << 40);
    };
    // The sort is stable, so listeners of equal rank are called in the order they were added.
    std::stable_sort(list.begin(), list.end(), [&](const EventListener* a, const EventListener* b) {
        return rank(a) < rank(b);
    });
    for (EventListener* l : list) {
        l->retain();
    }
    return list;
}

void EventDispatcher::releaseSnapshot(ListenerList& list) {
    for (EventListener* l : list) {
        l->release();
    }
    list.clear();
}

// Asked right before each delivery rather than when the snapshot is taken, because an earlier
// handler may have removed, disabled or paused a later listener or taken its node off the stage. A
// listener without a node has no running state to check.
bool EventDispatcher::isAvailable(const EventListener* l) const {
    if (!l->isRegistered() || !l->isEnabled() || l->isPaused() || !l->checkAvailable()) {
        return false;
    }
    Node* node = l->getSceneGraphNode();
    return !node || node->isRunning();
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    // The event lives on the stack and is gone when this returns, so a listener must not keep a
    // pointer to it.
    EventCustom event(eventName);
    event.setUserData(userData);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchEvent(Event* event) {
    // While disabled, events are dropped, not queued for later.
    if (!enabled_) {
        return;
    }
    if (event->getType() == Event::Type::TOUCH) {
        dispatchTouchEvent(static_cast<EventTouch*>(event));
        return;
    }
    std::string id;
    switch (event->getType()) {
        case Event::Type::CUSTOM:
            // A custom event's name serves as the listener ID, so only listeners stored under
            // exactly that name are found.
            id = static_cast<EventCustom*>(event)->getEventName();
            break;
        case Event::Type::KEYBOARD:
            id = EventListenerKeyboard::LISTENER_ID;
            break;
        case Event::Type::PHYSICS_CONTACT:
            id = PHYSICS_CONTACT_ID;
            break;
        default:
            return;
    }
    ListenerList list = sortedSnapshot(id);
    dispatchToList(list, event);
    releaseSnapshot(list);
}

void EventDispatcher::dispatchToList(ListenerList& list, Event* event) {
    for (EventListener* l : list) {
        if (!isAvailable(l)) {
            continue;
        }
        event->setCurrentTarget(l->getSceneGraphNode());
        l->invoke(event);
        if (event->isStopped()) {
            break;
        }
    }
    // Cleared so that the event does not go on pointing at the last listener's node after
    // delivery.
    event->setCurrentTarget(nullptr);
}

// Returns true when this listener takes the touch away from those after it. Saying yes to BEGAN
// claims the touch, and only a claimed touch brings the listener its MOVED, ENDED or CANCELLED. A
// swallowing listener thus keeps the whole sequence: those behind it never see BEGAN, so they hold
// no claim for what follows.
bool EventDispatcher::deliverOneByOne(EventListener* base, Touch* touch, EventTouch* event) {
    auto* l = static_cast<EventListenerTouchOneByOne*>(base);
    event->setCurrentTarget(l->getSceneGraphNode());
    bool claimedNow = false;
    switch (event->getEventCode()) {
        case EventTouch::EventCode::BEGAN:
            if (l->onTouchBegan(touch, event)) {
                l->claim(touch);
                claimedNow = true;
            }
            break;
        case EventTouch::EventCode::MOVED:
            if (l->hasClaimed(touch)) {
                claimedNow = true;
                if (l->onTouchMoved) {
                    l->onTouchMoved(touch, event);
                }
            }
            break;
        case EventTouch::EventCode::ENDED:
        case EventTouch::EventCode::CANCELLED:
            if (l->hasClaimed(touch)) {
                claimedNow = true;
                // The claim ends before the handler runs and even when no handler is set, so a
                // finished touch does not stay claimed.
                l->unclaim(touch);
                auto& handler = event->getEventCode() == EventTouch::EventCode::ENDED
                                    ? l->onTouchEnded
                                    : l->onTouchCancelled;
                if (handler) {
                    handler(touch, event);
                }
            }
            break;
    }
    return claimedNow && l->isSwallowTouches();
}

void EventDispatcher::deliverAllAtOnce(EventListener* base, const std::vector<Touch*>& touches,
                                       EventTouch* event) {
    auto* l = static_cast<EventListenerTouchAllAtOnce*>(base);
    event->setCurrentTarget(l->getSceneGraphNode());
    EventListenerTouchAllAtOnce::Handler* handler = nullptr;
    switch (event->getEventCode()) {
        case EventTouch::EventCode::BEGAN:
            handler = &l->onTouchesBegan;
            break;
        case EventTouch::EventCode::MOVED:
            handler = &l->onTouchesMoved;
            break;
        case EventTouch::EventCode::ENDED:
            handler = &l->onTouchesEnded;
            break;
        case EventTouch::EventCode::CANCELLED:
            handler = &l->onTouchesCancelled;
            break;
    }
    if (*handler) {
        (*handler)(touches, event);
    }
}

void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
    // Both snapshots are taken before any handler runs, so what the first group of handlers adds
    // or reorders does not affect the second group for this event.
    ListenerList oneByOne = sortedSnapshot(EventListenerTouchOneByOne::LISTENER_ID);
    ListenerList allAtOnce = sortedSnapshot(EventListenerTouchAllAtOnce::LISTENER_ID);
    // A separate copy, since swallowed touches are erased from it while the event's own list is
    // being walked. Example: with touches A and B, if a swallowing listener claims A, the
    // all-at-once listeners receive only B; if both are swallowed, they are not called.
    std::vector<Touch*> remaining = event->getTouches();
    for (Touch* touch : event->getTouches()) {
        for (EventListener* l : oneByOne) {
            if (!isAvailable(l)) {
                continue;
            }
            bool swallowed = deliverOneByOne(l, touch, event);
            // Stopping the event outranks swallowing: it ends the loop for this touch, for the
            // touches after it and for the all-at-once listeners.
            if (event->isStopped()) {
                break;
            }
            if (swallowed) {
                remaining.erase(std::find(remaining.begin(), remaining.end(), touch));
                break;
            }
        }
        if (event->isStopped()) {
            break;
        }
    }
    if (!remaining.empty() && !event->isStopped()) {
        for (EventListener* l : allAtOnce) {
            if (!isAvailable(l)) {
                continue;
            }
            deliverAllAtOnce(l, remaining, event);
            if (event->isStopped()) {
                break;
            }
        }
    }
    event->setCurrentTarget(nullptr);
    releaseSnapshot(oneByOne);
    releaseSnapshot(allAtOnce);
}

}  // namespace ax
