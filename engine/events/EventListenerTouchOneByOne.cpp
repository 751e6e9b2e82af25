/*
 * Creates the listener without a base callback, and finds or drops the touches it has claimed,
 * compared by pointer and not by finger id.
 */
#include "events/EventListenerTouchOneByOne.h"

#include <algorithm>

namespace ax {

EventListenerTouchOneByOne::EventListenerTouchOneByOne()
    : EventListener(Type::TOUCH_ONE_BY_ONE, LISTENER_ID, nullptr) {}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    listener->autorelease();
    return listener;
}

bool EventListenerTouchOneByOne::hasClaimed(const Touch* touch) const {
    return std::find(claimed_.begin(), claimed_.end(), touch) != claimed_.end();
}

// Removes every entry for the touch; one that was never claimed changes nothing.
void EventListenerTouchOneByOne::unclaim(const Touch* touch) {
    claimed_.erase(std::remove(claimed_.begin(), claimed_.end(), touch), claimed_.end());
}

}  // namespace ax
