#pragma once

#include "ui/MenuItemSprite.h"

// A sprite menu item that keeps its images where the caller put them: an image with the usual
// centre anchor at (0, 0) is drawn centred on the item's origin, which is what
// MenuWithNormalAnchor's hit test expects. The engine's item instead moves every image's anchor
// to its lower-left corner.
class MenuItemSpriteNormalAnchor : public ax::ui::MenuItemSprite {
public:
    static MenuItemSpriteNormalAnchor* create(ax::Node* normal, ax::Node* selected,
                                              ax::Node* disabled, const Callback& callback);
    bool initWithImages(ax::Node* normal, ax::Node* selected, ax::Node* disabled,
                        const Callback& callback);

    virtual void setNormalImage(ax::Node* image);
    virtual void setSelectedImage(ax::Node* image);
    virtual void setDisabledImage(ax::Node* image);

private:
    enum class Slot { Normal, Selected, Disabled };
    void replaceKeepingPlacement(Slot slot, ax::Node* image);
};
