/*
 * Adapts a callback taking EventCustom to the generic one of the base class, with the event name
 * as listener id.
 */
#include "events/EventListenerCustom.h"

namespace ax {

EventListenerCustom::EventListenerCustom(const std::string& eventName,
                                         std::function<void(EventCustom*)> callback)
    : EventListener(Type::CUSTOM, eventName, [callback](Event* e) {
          if (callback) {
              // The cast is unchecked, so only EventCustom events may be sent under this id.
              callback(static_cast<EventCustom*>(e));
          }
      }) {}

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 std::function<void(EventCustom*)> callback) {
    auto* listener = new EventListenerCustom(eventName, std::move(callback));
    listener->autorelease();
    return listener;
}

}  // namespace ax
