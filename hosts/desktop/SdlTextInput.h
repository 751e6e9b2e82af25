#pragma once

#include <string>

#include "base/Rect.h"
#include "platform/TextInput.h"

union SDL_Event;

namespace arcshot_host {

// The desktop side of text entry: SDL's text input (with the input method's candidate window
// placed at the focused field) while a text field has the focus; typed text, composition,
// Backspace and Return go to that field. It registers itself with the engine and the window's
// event stream at start-up, so the frame loop needs no knowledge of it.
class SdlTextInput : public ax::TextInput::Host {
public:
    static SdlTextInput& instance();

    void startTextInput(const ax::Rect& area) override;
    void stopTextInput() override;
    // Answers whether the event was text input for the focused field.
    bool handle(const SDL_Event& event);

    // Text typed by a script: sent as the window's own text-input events (in pieces of whole
    // characters, as many as one event holds), so it takes the path a keyboard's text takes.
    static void typeText(const std::string& utf8);

private:
    SdlTextInput() = default;
};

}  // namespace arcshot_host
