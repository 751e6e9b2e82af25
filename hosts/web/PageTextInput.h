#pragma once

#include "base/Rect.h"
#include "platform/TextInput.h"

namespace arcshot_host {

// Text entry through the page's own text field: while a field of the game has the focus, an
// input element lies over it (so a phone shows its keyboard and its input method), and what is
// typed there goes to the field; Backspace deletes, Return and Escape end the entry.
class PageTextInput : public ax::TextInput::Host {
public:
    static void install();

    void startTextInput(const ax::Rect& area) override;
    void stopTextInput() override;
};

}  // namespace arcshot_host
