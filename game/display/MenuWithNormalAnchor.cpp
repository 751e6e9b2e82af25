/*
 * Finds the menu item under a touch by testing a box centred on each item's origin, skipping
 * children that are hidden, disabled or no menu items.
 */
#include "game/display/MenuWithNormalAnchor.h"

#include "base/Rect.h"
#include "events/Touch.h"
#include "ui/MenuItem.h"

MenuWithNormalAnchor* MenuWithNormalAnchor::createWithArray(
    const ax::Vector<ax::ui::MenuItem*>& items) {
    return ax::createAutoreleased<MenuWithNormalAnchor>(&MenuWithNormalAnchor::initWithArray,
                                                        items);
}

ax::ui::MenuItem* MenuWithNormalAnchor::getItemForTouch(ax::Touch* touch) {
    ax::Vec2 location = touch->getLocation();
    const auto& children = getChildren().data();
    // Walked backwards, so where two items overlap the later child, drawn on top, takes the touch.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<ax::ui::MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) {
            continue;
        }
        ax::Size size = item->getContentSize();
        // The box is in the item's own space: an item of 100 by 40 is hit from -50 to 50 and from
        // -20 to 20.
        ax::Rect hit(-size.width / 2, -size.height / 2, size.width, size.height);
        if (hit.containsPoint(item->convertToNodeSpace(location))) {
            return item;
        }
    }
    return nullptr;
}
