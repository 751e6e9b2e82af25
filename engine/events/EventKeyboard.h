#pragma once

#include "events/Event.h"

namespace ax {

class EventKeyboard : public Event {
public:
    // Key codes the game listens for; the Android back key arrives as KEY_BACK.
    enum class KeyCode {
        KEY_NONE = 0,
        KEY_BACK = 6,
        KEY_ESCAPE = 6,
        KEY_SPACE = 59,
        KEY_ENTER = 164
    };

    EventKeyboard(KeyCode code, bool pressed)
        : Event(Type::KEYBOARD), code_(code), pressed_(pressed) {}

    KeyCode getKeyCode() const { return code_; }
    bool isPressed() const { return pressed_; }

private:
    KeyCode code_;
    bool pressed_;
};

}  // namespace ax
