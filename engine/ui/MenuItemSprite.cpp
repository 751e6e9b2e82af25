/*
 * Keeps one child node per state and shows exactly one of them, chosen from the enabled and
 * selected flags. Setters go through replace to swap a node, and state changes go through the base
 * class first; both end in updateImagesVisibility, which reads those flags.
 */
#include "ui/MenuItemSprite.h"

namespace ax::ui {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       const Callback& callback) {
    return ax::createAutoreleased<MenuItemSprite>(normal, selected, disabled, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, const Callback& callback) {
    return create(normal, selected, nullptr, callback);
}

bool MenuItemSprite::init(Node* normal, Node* selected, Node* disabled, const Callback& callback) {
    if (!MenuItem::init(callback) || !normal) {
        return false;
    }
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void MenuItemSprite::replace(Node*& slot, Node* image) {
    // Setting the same node again must do nothing, since removing it first could destroy the node
    // about to be added.
    if (slot == image) {
        return;
    }
    if (slot) {
        removeChild(slot, true);
    }
    slot = image;
    if (image) {
        // A bottom-left anchor at the origin lines all images up by that corner, even when their
        // sizes differ.
        image->setAnchorPoint(Vec2());
        image->setPosition(0, 0);
        addChild(image);
    }
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replace(normal_, image);
    // Only the normal image sets the size, so the touch area does not change with the state.
    if (normal_) {
        setContentSize(normal_->getContentSize());
    }
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replace(selectedImage_, image);
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replace(disabled_, image);
}

void MenuItemSprite::updateImagesVisibility() {
    Node* shown = normal_;
    // Disabled wins over selected. A disabled item without a disabled image falls back to the
    // normal one, even if it is still flagged selected.
    if (!enabled_ && disabled_) {
        shown = disabled_;
    } else if (enabled_ && selected_ && selectedImage_) {
        shown = selectedImage_;
    }
    for (Node* n : {normal_, selectedImage_, disabled_}) {
        if (n) {
            n->setVisible(n == shown);
        }
    }
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

}  // namespace ax::ui
