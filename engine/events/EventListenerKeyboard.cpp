/*
 * Routes a key event to the pressed or the released handler through one base callback.
 */
#include "events/EventListenerKeyboard.h"

namespace ax {

EventListenerKeyboard::EventListenerKeyboard()
    : EventListener(Type::KEYBOARD, LISTENER_ID, nullptr) {
    // The handlers are read when a key arrives, so they can be set or replaced after create().
    setCallback([this](Event* e) {
        auto* key = static_cast<EventKeyboard*>(e);
        auto& handler = key->isPressed() ? onKeyPressed : onKeyReleased;
        if (handler) {
            handler(key->getKeyCode(), e);
        }
    });
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* listener = new EventListenerKeyboard();
    listener->autorelease();
    return listener;
}

}  // namespace ax
