#pragma once

#include <functional>
#include <string>

#include "platform/TextInput.h"
#include "ui/Widget.h"

namespace ax {
class DrawNode;
class Label;
}  // namespace ax

namespace ax::ui {

// A single-line text entry. Tapping it takes the text-input focus (the host starts its keyboard
// or input method); tapping elsewhere, the return key or detachWithIME gives it up. Shows the
// placeholder while empty, the input method's composition text after the text while composing,
// and with password masking one mask string per character (composition included). A maximum
// length counts characters, not bytes; longer insertions are cut to fit.
class TextField : public Widget, public TextInput::Delegate {
public:
    enum class EventType { ATTACH_WITH_IME, DETACH_WITH_IME, INSERT_TEXT, DELETE_BACKWARD };
    using EventCallback = std::function<void(Ref*, EventType)>;

    static TextField* create();
    static TextField* create(const std::string& placeholder, const std::string& fontName,
                             float fontSize);
    ~TextField() override;
    bool init() override;
    bool init(const std::string& placeholder, const std::string& fontName, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    size_t getStringLength() const;
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setPlaceHolderColor(const Color4B& color);
    void setTextColor(const Color4B& color);
    void setFontSize(float size);
    void setFontName(const std::string& family);

    void setMaxLengthEnabled(bool enabled);
    bool isMaxLengthEnabled() const { return maxLengthEnabled_; }
    void setMaxLength(int length);
    int getMaxLength() const { return maxLength_; }
    void setPasswordEnabled(bool enabled);
    bool isPasswordEnabled() const { return password_; }
    void setPasswordStyleText(const std::string& mask);

    void attachWithIME();
    void detachWithIME();
    bool getAttachWithIME() const { return attached_; }
    const std::string& getCompositionText() const { return composition_; }
    // What the label shows now (masked, with the composition).
    std::string getDisplayedText() const;
    Label* getRenderer() const { return label_; }
    // The blinking insertion mark, shown while the field has the focus.
    DrawNode* getCaret() const { return caret_; }

    void addEventListener(const EventCallback& callback) { eventCallback_ = callback; }
    // Fixes the touch area; otherwise it follows the shown text.
    void setContentSize(const Size& size) override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onExit() override;

    // TextInput::Delegate
    void insertText(const std::string& utf8) override;
    void deleteBackward() override;
    void setCompositionText(const std::string& utf8) override;
    void didDetach() override;

protected:
    void releaseUpEvent() override;

private:
    void refresh();
    void placeCaret();
    void fire(EventType type);
    Rect worldArea() const;

    Label* label_ = nullptr;
    DrawNode* caret_ = nullptr;
    std::string text_;
    std::string placeholder_;
    std::string composition_;
    std::string mask_ = "*";
    Color4B textColor_ = Color4B::WHITE;
    Color4B placeholderColor_{166, 166, 166, 255};
    bool maxLengthEnabled_ = false;
    int maxLength_ = 0;
    bool password_ = false;
    bool attached_ = false;
    bool customSize_ = false;
    EventCallback eventCallback_;
};

}  // namespace ax::ui
