#pragma once

#include <string>

#include "base/Rect.h"

namespace ax {

// The seam between text fields and the platform's text input (keyboard, input methods). One
// delegate at a time has the focus; while one has it the host delivers committed text, deletions
// and the input method's composition (pre-edit) text to it. The desktop host implements Host over
// SDL's text input; tests drive the engine side directly.
class TextInput {
public:
    class Delegate {
    public:
        virtual ~Delegate() = default;
        virtual void insertText(const std::string& utf8) = 0;
        virtual void deleteBackward() = 0;
        // What the input method is composing; empty when composition ends.
        virtual void setCompositionText(const std::string& utf8) = 0;
        // The focus went elsewhere (another field, the return key, the host).
        virtual void didDetach() = 0;
    };

    class Host {
    public:
        virtual ~Host() = default;
        // `area` is the focused field in design points (y up): the input method places its
        // candidate window near it.
        virtual void startTextInput(const Rect& area) = 0;
        virtual void stopTextInput() = 0;
    };

    static TextInput* getInstance();

    // The host registers itself at start-up (null when it goes away).
    void setHost(Host* host) { host_ = host; }
    Host* getHost() const { return host_; }

    // Gives `delegate` the focus, taking it from the previous one.
    void attach(Delegate* delegate, const Rect& area);
    // Takes the focus from `delegate` if it has it (no didDetach: the caller knows).
    void detach(Delegate* delegate);
    Delegate* getFocused() const { return focused_; }
    bool isActive() const { return focused_ != nullptr; }

    // From the host, on the main thread.
    void insertText(const std::string& utf8);
    void deleteBackward();
    void setCompositionText(const std::string& utf8);
    // Return or Escape: the field loses the focus.
    void finish();

private:
    TextInput() = default;

    Host* host_ = nullptr;
    Delegate* focused_ = nullptr;
};

}  // namespace ax
