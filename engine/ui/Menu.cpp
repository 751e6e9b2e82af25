/*
 * Builds a menu node around a single swallowing touch listener and turns one finger's gesture into
 * selecting and activating its child items. A touch that lands on an item starts tracking, moves
 * pass the selection on through select(), and the lift activates the item if it is still the
 * selected one. The selectedItem_ and tracking_ fields carry the gesture between the handlers, so
 * leaving the scene resets both. The align methods place the children around the menu's origin.
 */
#include "ui/Menu.h"

#include "events/EventListenerTouchOneByOne.h"
#include "events/Touch.h"
#include "scene/Director.h"
#include "scene/EventDispatcher.h"
#include "ui/MenuItem.h"

namespace ax::ui {

Menu* Menu::create() {
    return createAutoreleased<Menu>();
}

// Null entries are skipped, so a caller can list items that may not exist.
Menu* Menu::createWithItems(std::initializer_list<MenuItem*> items) {
    Vector<MenuItem*> list;
    for (MenuItem* item : items) {
        if (item) {
            list.pushBack(item);
        }
    }
    return createWithArray(list);
}

Menu* Menu::createWithArray(const Vector<MenuItem*>& items) {
    return ax::createAutoreleased<Menu>(&Menu::initWithArray, items);
}

Menu::Menu() = default;

Menu::~Menu() {
    if (listener_) {
        if (listener_->isRegistered()) {
            getEventDispatcher()->removeEventListener(listener_);
        }
        listener_->release();
    }
}

bool Menu::init() {
    return initWithArray(Vector<MenuItem*>());
}

bool Menu::initWithArray(const Vector<MenuItem*>& items) {
    if (!Node::init()) {
        return false;
    }
    // The menu's origin lands in the middle of the design area: at 960 by 640 it is at (480, 320),
    // and an item at (0, 0) appears centred.
    Size design = Director::getInstance()->getDesignResolutionSize();
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(design);
    setPosition(design.width * 0.5f, design.height * 0.5f);
    for (MenuItem* item : items) {
        addChild(item);
    }
    listener_ = EventListenerTouchOneByOne::create();
    // This reference is held until the destructor, so the listener survives being unregistered and
    // can be added again.
    listener_->retain();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    return true;
}

void Menu::onEnter() {
    if (!listener_->isRegistered()) {
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
    }
    Node::onEnter();
}

void Menu::onExit() {
    if (selectedItem_) {
        selectedItem_->unselected();
        selectedItem_ = nullptr;
    }
    // Left set, this flag would make onTouchBegan refuse touches after the menu enters again.
    tracking_ = false;
    Node::onExit();
}

void Menu::removeChild(Node* child, bool cleanup) {
    // Forgets the item without calling unselected(), so a later select() cannot reach a removed
    // child.
    if (child == selectedItem_) {
        selectedItem_ = nullptr;
    }
    Node::removeChild(child, cleanup);
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    // Starting at minus one padding cancels the extra one the loop adds. Two items 40 high with
    // padding 5 give 85, so y starts at 42.5 and the centres fall at 22.5 and -22.5.
    float height = -padding;
    for (Node* child : children_) {
        height += child->getContentSize().height * child->getScaleY() + padding;
    }
    float y = height / 2.0f;
    for (Node* child : children_) {
        float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(0, y - h / 2.0f);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    float width = -padding;
    for (Node* child : children_) {
        width += child->getContentSize().width * child->getScaleX() + padding;
    }
    float x = -width / 2.0f;
    for (Node* child : children_) {
        float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(x + w / 2.0f, 0);
        x += w + padding;
    }
}

bool Menu::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return true;
}

MenuItem* Menu::getItemForTouch(Touch* touch) {
    Vec2 local = convertToNodeSpace(touch->getLocation());
    const auto& children = children_.data();
    // Walks backwards because the child drawn last is on top.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->rect().containsPoint(local)) {
            return item;
        }
    }
    return nullptr;
}

void Menu::select(MenuItem* item) {
    if (item == selectedItem_) {
        return;
    }
    if (selectedItem_) {
        selectedItem_->unselected();
    }
    selectedItem_ = item;
    if (selectedItem_) {
        selectedItem_->selected();
    }
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    // While one finger is tracked, a second one is refused.
    if (tracking_ || !enabled_ || !isRunning() || !isVisibleInTree()) {
        return false;
    }
    sortAllChildren();  // topmost first needs the drawing order
    MenuItem* item = getItemForTouch(touch);
    if (!item) {
        return false;
    }
    tracking_ = true;
    select(item);
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    if (tracking_) {
        // Sliding off the items selects null but tracking goes on, so the finger can slide back.
        select(getItemForTouch(touch));
    }
}

void Menu::onTouchEnded(Touch* touch, Event*) {
    if (!tracking_) {
        return;
    }
    tracking_ = false;
    MenuItem* item = getItemForTouch(touch) == selectedItem_ ? selectedItem_ : nullptr;
    // Deselects before activating, so the callback runs with no selection left in the menu.
    select(nullptr);
    if (item) {
        retain();  // activation may remove the menu
        item->activate();
        release();
    }
}

void Menu::onTouchCancelled(Touch*, Event*) {
    tracking_ = false;
    select(nullptr);
}

}  // namespace ax::ui
