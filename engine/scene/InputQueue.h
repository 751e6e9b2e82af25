#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include "base/Vec2.h"
#include "events/EventTouch.h"

namespace ax {

class EventDispatcher;
class Touch;

// Input from the host, queued as it arrives (design points, y up) and dispatched at the start of
// the next frame, so handlers always run at a fixed place in the frame.
class InputQueue {
public:
    ~InputQueue();

    void touchBegan(int id, const Vec2& location);
    void touchMoved(int id, const Vec2& location);
    void touchEnded(int id, const Vec2& location);
    void touchCancelled(int id, const Vec2& location);
    // Key codes as EventKeyboard::KeyCode values.
    void key(int keyCode, bool pressed);

    void dispatch(EventDispatcher* dispatcher);
    void clear();
    size_t activeTouchCount() const { return active_.size(); }

    // One queued input: a touch (code, id, location) or a key (id is the key code).
    struct Item {
        bool isKey;
        EventTouch::EventCode code;
        int id;
        Vec2 location;
        bool pressed;
    };
    // Sees every input as it is queued, in queue order (hosts record play with it); empty to
    // stop. It runs under the queue's lock and must not queue input itself.
    void setObserver(std::function<void(const Item&)> observer);

private:
    void push(const Item& item);
    void dispatchTouch(EventDispatcher* dispatcher, const Item& item);

    std::mutex mutex_;
    std::vector<Item> queue_;
    std::map<int, Touch*> active_;
    std::function<void(const Item&)> observer_;
};

}  // namespace ax
