/*
 * Declares a listener whose id is the event name it waits for; the private constructor leaves
 * create() as the way to get one.
 */
#pragma once

#include "events/EventCustom.h"
#include "events/EventListener.h"

namespace ax {

class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& eventName,
                                       std::function<void(EventCustom*)> callback);

private:
    EventListenerCustom(const std::string& eventName, std::function<void(EventCustom*)> callback);
};

}  // namespace ax
