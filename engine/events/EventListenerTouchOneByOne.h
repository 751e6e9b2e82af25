#pragma once

#include <vector>

#include "events/EventListener.h"
#include "events/EventTouch.h"

namespace ax {

// Receives each touch on its own. A touch reaches moved/ended/cancelled only when began claimed it
// (answered true); with swallowing on, a claimed touch goes to no lower listener.
class EventListenerTouchOneByOne : public EventListener {
public:
    static constexpr const char* LISTENER_ID = "__ax_touch_one_by_one";
    static EventListenerTouchOneByOne* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }
    bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }

    // Dispatcher bookkeeping of the touches this listener claimed.
    bool hasClaimed(const Touch* touch) const;
    void claim(Touch* touch) { claimed_.push_back(touch); }
    void unclaim(const Touch* touch);

private:
    EventListenerTouchOneByOne();

    bool swallow_ = false;
    std::vector<Touch*> claimed_;
};

}  // namespace ax
