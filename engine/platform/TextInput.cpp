/*
 * Tracks which delegate has the focus, starts and stops the host's text input to match, and passes
 * input to that delegate, dropping it when there is none.
 */
#include "platform/TextInput.h"

namespace ax {

TextInput* TextInput::getInstance() {
    static TextInput instance;
    return &instance;
}

void TextInput::attach(Delegate* delegate, const Rect& area) {
    if (focused_ && focused_ != delegate) {
        Delegate* previous = focused_;
        // Cleared before the call, so a detach() made from within didDetach() finds no focus and
        // does nothing.
        focused_ = nullptr;
        previous->didDetach();
    }
    focused_ = delegate;
    if (host_) {
        host_->startTextInput(area);
    }
}

void TextInput::detach(Delegate* delegate) {
    if (!delegate || focused_ != delegate) {
        return;
    }
    focused_ = nullptr;
    if (host_) {
        host_->stopTextInput();
    }
}

void TextInput::insertText(const std::string& utf8) {
    if (focused_) {
        focused_->insertText(utf8);
    }
}

void TextInput::deleteBackward() {
    if (focused_) {
        focused_->deleteBackward();
    }
}

void TextInput::setCompositionText(const std::string& utf8) {
    if (focused_) {
        focused_->setCompositionText(utf8);
    }
}

void TextInput::finish() {
    Delegate* delegate = focused_;
    if (!delegate) {
        return;
    }
    // detach() sends no notice itself, so didDetach() follows here.
    detach(delegate);
    delegate->didDetach();
}

}  // namespace ax
