/*
 * Wraps a node as a menu entry, scaling the whole item while selected and tinting it while
 * disabled; cascading passes the tint to the label.
 */
#include "ui/MenuItemLabel.h"

namespace ax::ui {

namespace {
constexpr float SELECTED_ZOOM = 1.2f;
}

MenuItemLabel* MenuItemLabel::create(Node* label, const Callback& callback) {
    return ax::createAutoreleased<MenuItemLabel>(label, callback);
}

bool MenuItemLabel::init(Node* label, const Callback& callback) {
    if (!MenuItem::init(callback) || !label) {
        return false;
    }
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    if (label_) {
        removeChild(label_, true);
    }
    label_ = label;
    label_->setAnchorPoint(Vec2());
    label_->setPosition(0, 0);
    addChild(label_);
    setContentSize(label_->getContentSize());
}

void MenuItemLabel::selected() {
    if (!enabled_) {
        return;
    }
    // The scale is saved only on the first call. A repeated call at scale 1 gives 1.2 again and
    // not 1.44.
    if (!selected_) {
        originalScale_ = getScale();
    }
    MenuItem::selected();
    setScale(originalScale_ * SELECTED_ZOOM);
}

void MenuItemLabel::unselected() {
    // Without a prior selection the saved scale may be stale, so it is left unused.
    if (selected_) {
        setScale(originalScale_);
    }
    MenuItem::unselected();
}

void MenuItemLabel::setEnabled(bool enabled) {
    // Only a real change saves the colour; disabling twice would otherwise store the disabled
    // colour as the enabled one.
    if (enabled_ != enabled) {
        if (!enabled) {
            enabledColor_ = getColor();
            setColor(disabledColor_);
        } else {
            setColor(enabledColor_);
        }
    }
    MenuItem::setEnabled(enabled);
}

}  // namespace ax::ui
