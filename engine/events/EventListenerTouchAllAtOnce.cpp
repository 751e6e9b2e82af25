/*
 * Builds the listener without a base callback, so invoke() does nothing on it and touches must
 * reach its handler fields directly.
 */
#include "events/EventListenerTouchAllAtOnce.h"

namespace ax {

EventListenerTouchAllAtOnce::EventListenerTouchAllAtOnce()
    : EventListener(Type::TOUCH_ALL_AT_ONCE, LISTENER_ID, nullptr) {}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    auto* listener = new EventListenerTouchAllAtOnce();
    listener->autorelease();
    return listener;
}

}  // namespace ax
