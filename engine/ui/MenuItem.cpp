/*
 * Holds the selected and enabled flags and the callback that richer menu entries build on, using
 * the node's bounding box as touch area.
 */
#include "ui/MenuItem.h"

namespace ax::ui {

MenuItem* MenuItem::create(const Callback& callback) {
    return createAutoreleased<MenuItem>(callback);
}

MenuItem::MenuItem() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

bool MenuItem::init(const Callback& callback) {
    callback_ = callback;
    return Node::init();
}

void MenuItem::activate() {
    if (enabled_ && callback_) {
        retain();  // the callback may remove the item
        // The copy stays valid if the callback replaces itself through setCallback while running.
        Callback callback = callback_;
        callback(this);
        release();
    }
}

void MenuItem::selected() {
    selected_ = true;
}

void MenuItem::unselected() {
    selected_ = false;
}

void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
}

Rect MenuItem::rect() const {
    return getBoundingBox();
}

}  // namespace ax::ui
