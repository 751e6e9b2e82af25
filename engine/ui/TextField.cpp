/*
 * Turns taps and host text input into an edited string drawn by a label. A tap that ends inside
 * reaches releaseUpEvent, which attaches the field to the shared TextInput; text then arrives
 * through insertText, deleteBackward and setCompositionText. Edits and style changes end in
 * refresh, which rebuilds the label, size and caret from text_, composition_ and the flags.
 * attached_ records the focus and guards both directions, so one gain or loss of focus fires one
 * event.
 */
#include "ui/TextField.h"

#include <algorithm>
#include <cmath>

#include "events/Touch.h"
#include "scene/DrawNode.h"
#include "scene/Label.h"
#include "scene/TextLayout.h"

namespace ax::ui {

TextField* TextField::create() {
    return createAutoreleased<TextField>();
}

TextField* TextField::create(const std::string& placeholder, const std::string& fontName,
                             float fontSize) {
    return ax::createAutoreleased<TextField>(placeholder, fontName, fontSize);
}

TextField::~TextField() {
    // A field that dies focused must not be called by the host afterwards.
    TextInput::getInstance()->detach(this);
}

bool TextField::init() {
    return init("", "Arial", 20);
}

bool TextField::init(const std::string& placeholder, const std::string& fontName, float fontSize) {
    // Widget::init has to come first, since it creates the touch listener that
    // setTouchEnabled(true) works with below.
    if (!Widget::init()) {
        return false;
    }
    label_ = Label::createWithSystemFont("", fontName, fontSize);
    if (!label_) {
        return false;
    }
    addChild(label_);
    caret_ = DrawNode::create();
    caret_->setVisible(false);
    addChild(caret_, 1);
    // Blinks while focused; the timer only runs while the field is on screen.
    schedule([this](float) { caret_->setVisible(attached_ && !caret_->isVisible()); }, 0.5f,
             "caret");
    setTouchEnabled(true);
    placeholder_ = placeholder;
    refresh();
    return true;
}

size_t TextField::getStringLength() const {
    return TextLayout::decodeUtf8(text_).size();
}

void TextField::setString(const std::string& text) {
    std::u32string chars = TextLayout::decodeUtf8(text);
    // setMaxLength keeps maxLength_ at zero or above, so the cast cannot wrap. With a limit of 3,
    // "abcde" becomes "abc".
    if (maxLengthEnabled_ && chars.size() > size_t(maxLength_)) {
        chars.resize(size_t(maxLength_));
    }
    text_ = TextLayout::encodeUtf8(chars);
    refresh();
}

void TextField::setPlaceHolder(const std::string& text) {
    placeholder_ = text;
    refresh();
}

void TextField::setPlaceHolderColor(const Color4B& color) {
    placeholderColor_ = color;
    refresh();
}

void TextField::setTextColor(const Color4B& color) {
    textColor_ = color;
    refresh();
}

void TextField::setFontSize(float size) {
    label_->setSystemFontSize(size);
    refresh();
}

void TextField::setFontName(const std::string& family) {
    label_->setSystemFontName(family);
    refresh();
}

void TextField::setMaxLengthEnabled(bool enabled) {
    maxLengthEnabled_ = enabled;
    // Running the current text through setString again cuts it to the limit. maxLength_ starts at
    // 0, so enabling the limit before setting a length empties the text.
    setString(text_);
}

void TextField::setMaxLength(int length) {
    maxLength_ = std::max(0, length);
    setString(text_);
}

void TextField::setPasswordEnabled(bool enabled) {
    password_ = enabled;
    refresh();
}

void TextField::setPasswordStyleText(const std::string& mask) {
    // An empty mask would make typed text show as nothing at all, so it falls back to a star.
    mask_ = mask.empty() ? std::string("*") : mask;
    refresh();
}

std::string TextField::getDisplayedText() const {
    std::string shown = text_ + composition_;
    if (shown.empty()) {
        return placeholder_;
    }
    if (!password_) {
        return shown;
    }
    std::string masked;
    // One mask per decoded character, not per byte: text "ab" with composition "c" and mask "*"
    // shows "***". The placeholder has already been returned above and stays readable.
    for (size_t i = TextLayout::decodeUtf8(shown).size(); i > 0; --i) {
        masked += mask_;
    }
    return masked;
}

void TextField::refresh() {
    // setContentSize also ends here and may be called before init has made the label.
    if (!label_) {
        return;
    }
    bool placeholder = text_.empty() && composition_.empty();
    label_->setString(getDisplayedText());
    label_->setTextColor(placeholder ? placeholderColor_ : textColor_);
    if (!customSize_) {
        // The base version is named on purpose: this class's override would set customSize_, and
        // the field would stop following its text.
        Widget::setContentSize(label_->getContentSize());
    }
    const Size& s = getContentSize();
    label_->setPosition(s.width * 0.5f, s.height * 0.5f);
    placeCaret();
}

void TextField::placeCaret() {
    if (!caret_) {
        return;
    }
    // After the text, or at the start of the placeholder while empty.
    bool empty = text_.empty() && composition_.empty();
    const Size& ls = label_->getContentSize();
    // A label 60 wide centred at x = 50 starts at 20, so the caret spans 81 to 83 after text and
    // 21 to 23 over a placeholder.
    Vec2 origin = label_->getPosition() - Vec2(ls.width * 0.5f, ls.height * 0.5f);
    float x = origin.x + (empty ? 0 : ls.width) + 1;
    float h = label_->getLineHeight();
    caret_->clear();
    Color4F c(textColor_);
    caret_->drawSolidRect(Vec2(x, origin.y + h * 0.1f), Vec2(x + 2, origin.y + h * 0.9f), c);
    caret_->setVisible(attached_);
}

void TextField::setContentSize(const Size& size) {
    customSize_ = true;
    Widget::setContentSize(size);
    refresh();
}

Rect TextField::worldArea() const {
    const Size& s = getContentSize();
    Vec2 a = convertToWorldSpace(Vec2()), b = convertToWorldSpace(Vec2(s.width, s.height));
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

void TextField::fire(EventType type) {
    if (eventCallback_) {
        // The callback may drop the last outside reference to the field or replace the listener,
        // so both the field and the function are held until it returns.
        retain();
        EventCallback callback = eventCallback_;
        callback(this, type);
        release();
    }
}

void TextField::attachWithIME() {
    if (attached_) {
        return;
    }
    // Set before placeCaret, which shows the caret only while attached_ is true.
    attached_ = true;
    placeCaret();
    TextInput::getInstance()->attach(this, worldArea());
    fire(EventType::ATTACH_WITH_IME);
}

void TextField::detachWithIME() {
    if (!attached_) {
        return;
    }
    TextInput::getInstance()->detach(this);
    // If detach has already led to didDetach, this second call returns at its guard and the event
    // is not repeated.
    didDetach();
}

void TextField::didDetach() {
    if (!attached_) {
        return;
    }
    // Cleared before refresh and the event, so the caret is hidden and a listener calling
    // detachWithIME returns at once. Composition text not yet inserted is dropped.
    attached_ = false;
    composition_.clear();
    refresh();
    fire(EventType::DETACH_WITH_IME);
}

void TextField::onExit() {
    detachWithIME();
    Widget::onExit();
}

bool TextField::onTouchBegan(Touch* touch, Event* event) {
    if (Widget::onTouchBegan(touch, event)) {
        return true;
    }
    // A touch elsewhere ends the editing (when no widget above took it first).
    if (attached_ && !hitTest(touch->getLocation())) {
        detachWithIME();
    }
    return false;
}

void TextField::releaseUpEvent() {
    // Focus is taken before the click callback runs, so that callback already sees the field
    // attached.
    attachWithIME();
    Widget::releaseUpEvent();
}

void TextField::insertText(const std::string& utf8) {
    std::u32string add = TextLayout::decodeUtf8(utf8);
    // Only the part before the first line break is kept: "ab\ncd" inserts "ab", then gives up the
    // focus.
    size_t newline = add.find_first_of(U"\r\n");
    bool finish = newline != std::u32string::npos;
    if (finish) {
        add.resize(newline);
    }
    if (maxLengthEnabled_) {
        size_t have = getStringLength();
        // Comparing first keeps the unsigned subtraction from wrapping. With a limit of 5 and 3
        // characters present, "xyz" is cut to "xy".
        size_t room = size_t(maxLength_) > have ? size_t(maxLength_) - have : 0;
        if (add.size() > room) {
            add.resize(room);
        }
    }
    // Inserted text takes the place of the composition, so the label needs a refresh even when
    // nothing fits.
    composition_.clear();
    if (!add.empty()) {
        text_ += TextLayout::encodeUtf8(add);
        refresh();
        fire(EventType::INSERT_TEXT);
    } else {
        refresh();
    }
    if (finish) {
        detachWithIME();
    }
}

void TextField::deleteBackward() {
    // Working on decoded characters removes a whole one, even if it takes several bytes in UTF-8.
    // Empty text fires no event.
    std::u32string chars = TextLayout::decodeUtf8(text_);
    if (chars.empty()) {
        return;
    }
    chars.pop_back();
    text_ = TextLayout::encodeUtf8(chars);
    refresh();
    fire(EventType::DELETE_BACKWARD);
}

void TextField::setCompositionText(const std::string& utf8) {
    // Replaces the previous composition instead of adding to it, and is not held to the maximum
    // length.
    composition_ = utf8;
    refresh();
}

}  // namespace ax::ui
