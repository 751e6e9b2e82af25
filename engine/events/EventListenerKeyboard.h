/*
 * Declares a key listener that callers configure by filling in one or both handlers after creating
 * it.
 */
#pragma once

#include "events/EventKeyboard.h"
#include "events/EventListener.h"

namespace ax {

class EventListenerKeyboard : public EventListener {
public:
    static constexpr const char* LISTENER_ID = "__ax_keyboard";
    static EventListenerKeyboard* create();

    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;

    // The base test would pass even with both handlers empty, because the constructor installs a
    // callback.
    bool checkAvailable() const override { return onKeyPressed || onKeyReleased; }

private:
    EventListenerKeyboard();
};

}  // namespace ax
