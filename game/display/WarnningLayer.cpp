/*
 * Assembles a modal message box from back to front: a full-screen touch swallower, a stretched
 * frame over it, and the text and OK button as children of that frame. init uses the same static
 * helpers that are public for other pop-ups, so a change to one of them changes those as well.
 * Releasing OK detaches the layer from its parent and takes the whole tree with it.
 */
#include "game/display/WarnningLayer.h"

#include "game/display/ButtonTouch.h"
#include "game/display/GameCommonUtils.h"
#include "game/display/ScreenLayout.h"
#include "scene/Director.h"
#include "scene/Label.h"
#include "scene/Scale9Sprite.h"
#include "scene/Sprite.h"
#include "ui/Button.h"

namespace {
const ax::Color4B kRed(255, 0, 0, 255);
}  // namespace

WarnningLayer* WarnningLayer::create(const std::string& text) {
    return ax::createAutoreleased<WarnningLayer>(text);
}

// One side of zero or less is enough to drop the other: for a 500 x 300 image both (0, 0) and
// (800, 0) give 600 x 360. Returns null when the image can't be loaded.
ax::Scale9Sprite* WarnningLayer::createFrame(const ax::Size& size) {
    ax::Scale9Sprite* frame = ax::Scale9Sprite::create(kFrameImage);
    if (!frame) {
        return nullptr;
    }
    ax::Size own = frame->getOriginalSize();
    if (size.width <= 0 || size.height <= 0) {
        frame->setPreferredSize(ax::Size(own.width * 1.2f, own.height * 1.2f));
    } else {
        frame->setPreferredSize(size);
    }
    frame->setPosition(ScreenLayout::visibleCentre());
    return frame;
}

ax::ui::Button* WarnningLayer::createTouchSwallower() {
    // The shared dimming button, made invisible: pop-ups leave the screen behind as it is.
    ax::ui::Button* button =
        GameCommonUtils::getFullScreenButton([](ax::Ref*, ax::ui::Widget::TouchEventType) {});
    if (button) {
        // The button's picture is its child: without cascading, opacity 0 would leave it drawn.
        button->setCascadeOpacityEnabled(true);
        button->setOpacity(0);
        button->setSwallowTouches(true);
        button->setPressedActionEnabled(false);
    }
    return button;
}

// Reads the frame's size for its placement, so the frame must already have its final size. Without
// a frame the button comes back unplaced, with no listener and no parent.
ax::ui::Button* WarnningLayer::addOkButton(ax::Node* frame,
                                           const ax::ui::Widget::TouchCallback& callback) {
    ax::ui::Button* ok = ax::ui::Button::create(kOkButtonImage);
    if (!ok || !frame) {
        return ok;
    }
    ax::Size frameSize = frame->getContentSize();
    ok->setPosition(ax::Vec2(frameSize.width / 2, frameSize.height / 4));
    ok->addTouchEventListener(callback);
    if (ax::Sprite* caption = ax::Sprite::create(kOkCaptionImage)) {
        ax::Size okSize = ok->getContentSize();
        caption->setPosition(ax::Vec2(okSize.width / 2, okSize.height / 2));
        ok->addChild(caption, 1);
    }
    frame->addChild(ok, 2);
    return ok;
}

bool WarnningLayer::init(const std::string& text) {
    if (!ax::Layer::init()) {
        return false;
    }
    content_ = ax::Layer::create();
    addChild(content_, kContentZ);

    if (ax::ui::Button* swallower = createTouchSwallower()) {
        content_->addChild(swallower);
    }

    // Added after the swallower at the same default z, so the frame and its OK button lie above
    // it.
    frame_ = createFrame(ax::Size());
    if (!frame_) {
        return false;
    }
    content_->addChild(frame_);
    ax::Size frameSize = frame_->getContentSize();

    // With a 600 x 360 frame the box is 480 x 216. Hung by its top edge at y 306, it reaches down
    // to y 90, the height of the OK button's centre.
    ax::Size box(frameSize.width * 0.8f, frameSize.height * 0.6f);
    label_ = ax::Label::createWithSystemFont(text, "Arial", 50, box, ax::TextHAlignment::CENTER,
                                             ax::TextVAlignment::TOP);
    if (label_) {
        label_->setTextColor(kRed);
        label_->setAnchorPoint(ax::Vec2(0.5f, 1.0f));
        label_->setPosition(ax::Vec2(frameSize.width / 2, frameSize.height * 0.85f));
        frame_->addChild(label_, 1);
    }

    okButton_ = addOkButton(frame_, [this](ax::Ref* sender, ax::ui::Widget::TouchEventType type) {
        btnsWarnningCallback(sender, type);
    });
    return true;
}

void WarnningLayer::btnsWarnningCallback(ax::Ref*, ax::ui::Widget::TouchEventType type) {
    if (!ButtonTouch::ended(type)) {
        return;
    }
    // This may drop the last reference to the layer, so touch no member after it.
    removeFromParent();
}
