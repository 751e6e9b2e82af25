/*
 * Builds a sprite menu item whose state images keep the anchor and position the caller gave them.
 * Creation passes each image through its setter, and the setters all end in
 * replaceKeepingPlacement, which lets the base class swap the image and then puts the placement
 * back.
 */
#include "game/display/MenuItemSpriteNormalAnchor.h"

MenuItemSpriteNormalAnchor* MenuItemSpriteNormalAnchor::create(ax::Node* normal, ax::Node* selected,
                                                               ax::Node* disabled,
                                                               const Callback& callback) {
    return ax::createAutoreleased<MenuItemSpriteNormalAnchor>(
        &MenuItemSpriteNormalAnchor::initWithImages, normal, selected, disabled, callback);
}

bool MenuItemSpriteNormalAnchor::initWithImages(ax::Node* normal, ax::Node* selected,
                                                ax::Node* disabled, const Callback& callback) {
    // Only the normal image is required; the selected and disabled ones may be null.
    if (!MenuItem::init(callback) || !normal) {
        return false;
    }
    // The normal image has to go first, since the later setters compare with it: passing one node
    // as both normal and selected then leaves the selected slot empty.
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void MenuItemSpriteNormalAnchor::setNormalImage(ax::Node* image) {
    replaceKeepingPlacement(Slot::Normal, image);
}

void MenuItemSpriteNormalAnchor::setSelectedImage(ax::Node* image) {
    replaceKeepingPlacement(Slot::Selected, image);
}

void MenuItemSpriteNormalAnchor::setDisabledImage(ax::Node* image) {
    replaceKeepingPlacement(Slot::Disabled, image);
}

void MenuItemSpriteNormalAnchor::replaceKeepingPlacement(Slot slot, ax::Node* image) {
    // Every setter compares with the normal image: handing the normal node in again for another
    // state would otherwise attach one node twice.
    if (image && image == getNormalImage()) {
        return;
    }
    // Read before the base setter runs, because that setter moves the anchor and a later read
    // would save the moved one.
    ax::Vec2 anchor = image ? image->getAnchorPoint() : ax::Vec2();
    ax::Vec2 position = image ? image->getPosition() : ax::Vec2();
    switch (slot) {
        case Slot::Normal:
            MenuItemSprite::setNormalImage(image);
            break;
        case Slot::Selected:
            MenuItemSprite::setSelectedImage(image);
            break;
        case Slot::Disabled:
            MenuItemSprite::setDisabledImage(image);
            break;
    }
    if (image) {
        image->setAnchorPoint(anchor);
        image->setPosition(position);
    }
}
