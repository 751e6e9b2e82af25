/*
 * Collects touches and keys under a lock and later replays them in arrival order as events. The
 * input methods only queue an Item through push; dispatch takes the whole batch and sends each
 * item to the dispatcher. dispatchTouch keeps one Touch per finger in active_ from its begin to
 * its end or cancel, so handlers see the same object throughout.
 */
#include "scene/InputQueue.h"

#include <utility>

#include "events/EventKeyboard.h"
#include "events/Touch.h"
#include "scene/EventDispatcher.h"

namespace ax {

InputQueue::~InputQueue() {
    clear();
}

void InputQueue::push(const Item& item) {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(item);
    // Calling the observer under the lock makes its order match the queue's.
    if (observer_) {
        observer_(item);
    }
}

void InputQueue::setObserver(std::function<void(const Item&)> observer) {
    std::lock_guard<std::mutex> lock(mutex_);
    observer_ = std::move(observer);
}

void InputQueue::touchBegan(int id, const Vec2& p) {
    push({false, EventTouch::EventCode::BEGAN, id, p, false});
}
void InputQueue::touchMoved(int id, const Vec2& p) {
    push({false, EventTouch::EventCode::MOVED, id, p, false});
}
void InputQueue::touchEnded(int id, const Vec2& p) {
    push({false, EventTouch::EventCode::ENDED, id, p, false});
}
void InputQueue::touchCancelled(int id, const Vec2& p) {
    push({false, EventTouch::EventCode::CANCELLED, id, p, false});
}
void InputQueue::key(int keyCode, bool pressed) {
    // The touch code and location are fillers; dispatch reads only id and pressed for a key.
    push({true, EventTouch::EventCode::BEGAN, keyCode, Vec2(), pressed});
}

// Forgets queued input and active fingers without sending cancel events.
void InputQueue::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.clear();
    for (auto& entry : active_) {
        entry.second->release();
    }
    active_.clear();
}

void InputQueue::dispatch(EventDispatcher* dispatcher) {
    std::vector<Item> items;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Swapping the batch out frees the lock before handlers run, so they can queue input
        // without deadlocking; what they add waits for the next dispatch.
        items.swap(queue_);
    }
    for (const Item& item : items) {
        if (item.isKey) {
            EventKeyboard event(static_cast<EventKeyboard::KeyCode>(item.id), item.pressed);
            dispatcher->dispatchEvent(&event);
        } else {
            dispatchTouch(dispatcher, item);
        }
    }
}

void InputQueue::dispatchTouch(EventDispatcher* dispatcher, const Item& item) {
    auto it = active_.find(item.id);
    Touch* touch = nullptr;
    if (item.code == EventTouch::EventCode::BEGAN) {
        if (it != active_.end()) {
            // A finger that began twice lost its end somewhere: finish the old one first.
            EventTouch cancel(EventTouch::EventCode::CANCELLED, {it->second});
            dispatcher->dispatchEvent(&cancel);
            it->second->release();
            active_.erase(it);
        }
        touch = new Touch(item.id, item.location);
        // The map holds the creation reference until the finger ends or is cleared.
        active_[item.id] = touch;
    } else {
        if (it == active_.end()) {
            return;  // moves and ends of a finger that never began are dropped
        }
        touch = it->second;
        touch->moveTo(item.location);
    }
    // A handler may call clear(), which releases the map's reference; this one keeps the touch
    // alive until the end of the method.
    touch->retain();
    EventTouch event(item.code, {touch});
    dispatcher->dispatchEvent(&event);
    if (item.code == EventTouch::EventCode::ENDED ||
        item.code == EventTouch::EventCode::CANCELLED) {
        auto done = active_.find(item.id);
        // Release the map's reference only if the entry still holds this touch, since a handler
        // may have removed or replaced it.
        if (done != active_.end() && done->second == touch) {
            touch->release();
            active_.erase(done);
        }
    }
    touch->release();
}

}  // namespace ax
