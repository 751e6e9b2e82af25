#pragma once

#include "base/Vector.h"
#include "ui/Menu.h"

// A menu whose items are hit on their content size centred on their origin, matching items whose
// images are centred there (MenuItemSpriteNormalAnchor).
class MenuWithNormalAnchor : public ax::ui::Menu {
public:
    static MenuWithNormalAnchor* createWithArray(const ax::Vector<ax::ui::MenuItem*>& items);

    ax::ui::MenuItem* getItemForTouch(ax::Touch* touch) override;
};
