#pragma once

#include <string>

#include "scene/Layer.h"
#include "ui/Widget.h"

namespace ax {
class Label;
class Scale9Sprite;
namespace ui {
class Button;
}
}  // namespace ax

// A stand-alone message pop-up the caller adds to its scene: a transparent full-screen button
// that keeps the screen behind inert, a frame with the (already localised) text and an OK button
// that removes the whole pop-up.
class WarnningLayer : public ax::Layer {
public:
    static WarnningLayer* create(const std::string& text);
    bool init(const std::string& text);
    using ax::Layer::init;

    void btnsWarnningCallback(ax::Ref* sender, ax::ui::Widget::TouchEventType type);

    // The pop-up family's pieces, shared by every message pop-up of the menus.
    static constexpr const char* kFrameImage = "gameUI/kuangti_tongyong1.png";
    static constexpr const char* kOkButtonImage = "gameUI/anniu_tongyong.png";
    static constexpr const char* kOkCaptionImage = "gameUI/ziti_queren.png";
    static constexpr int kContentZ = 20;
    // The frame centred on the visible rect; a zero width or height takes 1.2 x the image size.
    static ax::Scale9Sprite* createFrame(const ax::Size& size);
    // A full-screen, fully transparent button that claims every touch.
    static ax::ui::Button* createTouchSwallower();
    // The OK button at (width / 2, height / 4) of the frame, with its caption.
    static ax::ui::Button* addOkButton(ax::Node* frame, const ax::ui::Widget::TouchCallback& cb);

    ax::Node* getContentLayer() const { return content_; }
    ax::Scale9Sprite* getFrame() const { return frame_; }
    ax::Label* getTextLabel() const { return label_; }
    ax::ui::Button* getOkButton() const { return okButton_; }

private:
    ax::Layer* content_ = nullptr;
    ax::Scale9Sprite* frame_ = nullptr;
    ax::Label* label_ = nullptr;
    ax::ui::Button* okButton_ = nullptr;
};
