#pragma once

#include <initializer_list>

#include "base/Vector.h"
#include "scene/Node.h"

namespace ax {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace ax

namespace ax::ui {

class MenuItem;

// A touch-driven list of MenuItems. A finger down on an item selects it (sliding to another item
// moves the selection); lifting it on a selected item activates that item. Items are found by
// getItemForTouch, which subclasses may override for other shapes. Like a layer, a menu fills the
// design area and is positioned by its centre; items lie around its origin.
class Menu : public Node {
public:
    static Menu* create();
    static Menu* createWithItems(std::initializer_list<MenuItem*> items);
    static Menu* createWithArray(const Vector<MenuItem*>& items);
    Menu();
    ~Menu() override;
    bool init() override;
    bool initWithArray(const Vector<MenuItem*>& items);

    void alignItemsVertically() { alignItemsVerticallyWithPadding(5); }
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(5); }
    void alignItemsHorizontallyWithPadding(float padding);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    MenuItem* getSelectedItem() const { return selectedItem_; }

    // The enabled, visible item under the touch, topmost first; null when none.
    virtual MenuItem* getItemForTouch(Touch* touch);

    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchMoved(Touch* touch, Event* event);
    void onTouchEnded(Touch* touch, Event* event);
    void onTouchCancelled(Touch* touch, Event* event);
    void onEnter() override;
    void onExit() override;
    void removeChild(Node* child, bool cleanup = true) override;

private:
    bool isVisibleInTree() const;
    void select(MenuItem* item);

    EventListenerTouchOneByOne* listener_ = nullptr;
    MenuItem* selectedItem_ = nullptr;
    bool tracking_ = false;
    bool enabled_ = true;
};

}  // namespace ax::ui
