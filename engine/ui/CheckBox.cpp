/*
 * Shows a two-state box by stacking up to five sprites in the same spot and switching their
 * visibility. loadTextures fills the five slots through load, sizes the box and then refreshes the
 * look. The three press-state hooks each pick one background and one cross, and showState hides
 * the rest. A completed tap enters through releaseUpEvent, which flips selected_ and then notifies
 * the listener.
 */
#include "ui/CheckBox.h"

#include "base/Log.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrameCache.h"

namespace ax::ui {

CheckBox* CheckBox::create() {
    return createAutoreleased<CheckBox>();
}

CheckBox* CheckBox::create(const std::string& background, const std::string& cross,
                           TextureResType type) {
    return create(background, "", cross, "", "", type);
}

CheckBox* CheckBox::create(const std::string& background, const std::string& backgroundSelected,
                           const std::string& cross, const std::string& backgroundDisabled,
                           const std::string& crossDisabled, TextureResType type) {
    CheckBox* box = create();
    if (box) {
        box->loadTextures(background, backgroundSelected, cross, backgroundDisabled, crossDisabled,
                          type);
    }
    return box;
}

bool CheckBox::init() {
    if (!Widget::init()) {
        return false;
    }
    setTouchEnabled(true);
    return true;
}

// Swaps the sprite in one slot. The old child is removed before the new name is looked at, so an
// empty name or an unknown frame leaves the slot null and nothing of the old look behind. The
// caller must store the result, because the old pointer is no longer valid.
Node* CheckBox::load(Node* old, const std::string& name, TextureResType type, int z) {
    if (old) {
        removeChild(old, true);
    }
    if (name.empty()) {
        return nullptr;
    }
    Sprite* sprite = nullptr;
    if (type == TextureResType::PLIST) {
        sprite = Sprite::createWithSpriteFrameName(name);
        if (!sprite) {
            log("check box: no sprite frame named %s", name.c_str());
            return nullptr;
        }
    } else {
        sprite = Sprite::create(name);
    }
    addChild(sprite, z);
    return sprite;
}

void CheckBox::loadTextures(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled, TextureResType type) {
    // Backgrounds sit at -2 and crosses at -1, so a cross is drawn over its background and both
    // stay below children at z 0.
    background_ = load(background_, background, type, -2);
    backgroundSelected_ = load(backgroundSelected_, backgroundSelected, type, -2);
    backgroundDisabled_ = load(backgroundDisabled_, backgroundDisabled, type, -2);
    cross_ = load(cross_, cross, type, -1);
    crossDisabled_ = load(crossDisabled_, crossDisabled, type, -1);
    // The normal background decides the size, then the cross if there is no background, else the
    // size is zero. The other looks are centred on that size and not scaled to it.
    Size size = background_ ? background_->getContentSize()
                : cross_    ? cross_->getContentSize()
                            : Size();
    setContentSize(size);
    for (Node* n :
         {background_, backgroundSelected_, backgroundDisabled_, cross_, crossDisabled_}) {
        if (n) {
            n->setPosition(size.width * 0.5f, size.height * 0.5f);
        }
    }
    updateVisualState();
}

void CheckBox::showState(Node* background, Node* cross) {
    for (Node* n : {background_, backgroundSelected_, backgroundDisabled_}) {
        if (n) {
            n->setVisible(n == background);
        }
    }
    for (Node* n : {cross_, crossDisabled_}) {
        if (n) {
            // A cross needs both the selection and the matching state, so an unselected box hides
            // both crosses whatever the hook passed in.
            n->setVisible(selected_ && n == cross);
        }
    }
}

void CheckBox::onPressStateChangedToNormal() {
    showState(background_, cross_);
}

void CheckBox::onPressStateChangedToPressed() {
    showState(backgroundSelected_ ? backgroundSelected_ : background_, cross_);
}

void CheckBox::onPressStateChangedToDisabled() {
    showState(backgroundDisabled_ ? backgroundDisabled_ : background_,
              crossDisabled_ ? crossDisabled_ : cross_);
}

void CheckBox::setSelected(bool selected) {
    selected_ = selected;
    updateVisualState();
}

void CheckBox::releaseUpEvent() {
    setSelected(!selected_);
    // The event after the state change, so listeners read the new state; the click callback last.
    retain();
    if (eventCallback_) {
        // Calling a copy keeps the function alive if the listener installs another one through
        // addEventListener while it runs. The retain around it does the same for the box, which is
        // still used afterwards.
        EventCallback callback = eventCallback_;
        callback(this, selected_ ? EventType::SELECTED : EventType::UNSELECTED);
    }
    Widget::releaseUpEvent();
    release();
}

}  // namespace ax::ui
