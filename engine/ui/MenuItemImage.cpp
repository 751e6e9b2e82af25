/*
 * Turns up to three image names into sprites and hands them to MenuItemSprite, which does the
 * placing and switching.
 */
#include "ui/MenuItemImage.h"

#include "scene/Sprite.h"

namespace ax::ui {

namespace {

Node* imageFor(const std::string& name, MenuItemImage::Source source) {
    // Null tells MenuItemSprite that the state has no image of its own. For the selected and
    // disabled states that is fine, but an empty normal name makes init fail.
    if (name.empty()) {
        return nullptr;
    }
    if (source == MenuItemImage::Source::FRAME) {
        return Sprite::createWithSpriteFrameName(name);
    }
    return Sprite::create(name);
}

}  // namespace

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, const Callback& callback,
                                     Source source) {
    return ax::createAutoreleased<MenuItemImage>(normal, selected, disabled, callback, source);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const Callback& callback) {
    // Leaves out the disabled image, so the normal one stays up while disabled; the source is the
    // default, FILE.
    return create(normal, selected, "", callback);
}

bool MenuItemImage::init(const std::string& normal, const std::string& selected,
                         const std::string& disabled, const Callback& callback, Source source) {
    return MenuItemSprite::init(imageFor(normal, source), imageFor(selected, source),
                                imageFor(disabled, source), callback);
}

}  // namespace ax::ui
