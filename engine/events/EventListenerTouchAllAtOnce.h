#pragma once

#include <vector>

#include "events/EventListener.h"
#include "events/EventTouch.h"

namespace ax {

// Receives every touch of an event at once (the ones no one-by-one listener swallowed).
class EventListenerTouchAllAtOnce : public EventListener {
public:
    static constexpr const char* LISTENER_ID = "__ax_touch_all_at_once";
    static EventListenerTouchAllAtOnce* create();

    using Handler = std::function<void(const std::vector<Touch*>&, Event*)>;
    Handler onTouchesBegan;
    Handler onTouchesMoved;
    Handler onTouchesEnded;
    Handler onTouchesCancelled;

    bool checkAvailable() const override {
        return onTouchesBegan || onTouchesMoved || onTouchesEnded || onTouchesCancelled;
    }

private:
    EventListenerTouchAllAtOnce();
};

}  // namespace ax
