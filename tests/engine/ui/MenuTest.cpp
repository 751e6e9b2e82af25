/*
 * Drives menus with simulated touches and checks which item is hit, how it shows its state and
 * when its callback runs. A press selects the item under it, a slide moves the selection, and a
 * release activates the item selected at that moment. Callbacks append to one shared list, which
 * records both what ran and in which order. Touches use world coordinates while items are placed
 * relative to their menu, which starts at (960, 540).
 */
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "events/Touch.h"
#include "scene/Label.h"
#include "scene/Sprite.h"
#include "ui/Menu.h"
#include "ui/MenuItemImage.h"
#include "ui/MenuItemLabel.h"
#include "ui/MenuItemSprite.h"

using namespace ax;
using namespace ax::ui;
using ui_test::UiTest;

namespace {

class MenuTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // All three states are 100 x 50, the size the positions and touch points below are worked
        // out from.
        texture("mi_n.png", 100, 50, Color4B::WHITE);
        texture("mi_s.png", 100, 50, Color4B(255, 0, 0, 255));
        texture("mi_d.png", 100, 50, Color4B(80, 80, 80, 255));
    }
    MenuItemImage* item(const std::string& name) {
        // The name is captured by value because the callback runs after item() has returned.
        return MenuItemImage::create("mi_n.png", "mi_s.png", "mi_d.png",
                                     [this, name](Ref*) { activated.push_back(name); });
    }
    std::vector<std::string> activated;
};

TEST_F(MenuTest, AlignsItemsAroundItsCentreWithPadding) {
    MenuItemImage* a = item("a");
    MenuItemImage* b = item("b");
    MenuItemImage* c = item("c");
    Menu* menu = Menu::createWithItems({a, b, c});
    scene_->addChild(menu);
    EXPECT_EQ(menu->getPosition(), Vec2(960, 540));
    menu->alignItemsVerticallyWithPadding(10);
    // The column is 3 * 50 + 2 * 10 = 170 high, so a's top is at 85 and its centre at 60.
    EXPECT_EQ(a->getPosition(), Vec2(0, 60));
    EXPECT_EQ(b->getPosition(), Vec2(0, 0));
    EXPECT_EQ(c->getPosition(), Vec2(0, -60));
    menu->alignItemsHorizontallyWithPadding(20);
    // The row is 3 * 100 + 2 * 20 = 340 wide, so a's left edge is at -170 and its centre at -120.
    EXPECT_EQ(a->getPosition(), Vec2(-120, 0));
    EXPECT_EQ(c->getPosition(), Vec2(120, 0));

    tap(960 + 120, 540 + 20);
    EXPECT_EQ(activated, (std::vector<std::string>{"c"}));
}

TEST_F(MenuTest, ActivatesOnReleaseOverTheSelectedItemOnly) {
    MenuItemImage* a = item("a");
    MenuItemImage* b = item("b");
    Menu* menu = Menu::createWithItems({a, b});
    menu->alignItemsHorizontallyWithPadding(0);  // a: 860..960, b: 960..1060
    scene_->addChild(menu);

    down(900, 540);
    EXPECT_TRUE(a->isSelected());
    EXPECT_TRUE(a->getSelectedImage()->isVisible());
    EXPECT_FALSE(a->getNormalImage()->isVisible());
    move(1000, 540);  // slide onto b
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(b->isSelected());
    // b is activated although the touch began on a.
    up(1000, 540);
    EXPECT_FALSE(b->isSelected());
    EXPECT_EQ(activated, (std::vector<std::string>{"b"}));

    drag(900, 540, 900, 800);  // released off every item
    EXPECT_EQ(activated.size(), 1u);

    a->setEnabled(false);
    EXPECT_TRUE(a->getDisabledImage()->isVisible());
    tap(900, 540);
    // b itself is still enabled, so it is the menu's own flag that must stop this tap.
    menu->setEnabled(false);
    tap(1000, 540);
    EXPECT_EQ(activated.size(), 1u);
}

// A round button: only the inscribed circle of each item counts.
class RoundMenu : public Menu {
public:
    static RoundMenu* create() { return createAutoreleased<RoundMenu>(); }
    MenuItem* getItemForTouch(Touch* touch) override {
        // Item rectangles are in the menu's space, so the touch is converted before comparing.
        Vec2 local = convertToNodeSpace(touch->getLocation());
        for (Node* child : getChildren()) {
            auto* it = dynamic_cast<MenuItem*>(child);
            // A child that is not a menu item gives a null cast; the empty rectangle avoids
            // reading through it, and the test below skips it.
            Rect r = it ? it->rect() : Rect();
            Vec2 centre(r.getMidX(), r.getMidY());
            if (it && it->isEnabled() && local.distance(centre) <= r.size.height / 2) {
                return it;
            }
        }
        return nullptr;
    }
};

TEST_F(MenuTest, HitTestCanBeOverridden) {
    RoundMenu* menu = RoundMenu::create();
    menu->addChild(item("round"));
    scene_->addChild(menu);
    // (45, 20) is about 49 from the centre and the radius is 25, half the item's height; (10, 10)
    // is about 14 away and hits.
    tap(960 + 45, 540 + 20);  // inside the rect, outside the circle
    EXPECT_TRUE(activated.empty());
    tap(960 + 10, 540 + 10);
    EXPECT_EQ(activated.size(), 1u);
}

TEST_F(MenuTest, LabelAndSpriteItems) {
    Label* text = Label::createWithSystemFont("Start", "Arial", 30);
    MenuItemLabel* label = MenuItemLabel::create(text, [this](Ref*) { activated.push_back("l"); });
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), text->getContentSize());
    // No selected sprite is given, and the tap further down must still activate the item.
    MenuItemSprite* sprite = MenuItemSprite::create(Sprite::create("mi_n.png"), nullptr,
                                                    [this](Ref*) { activated.push_back("s"); });
    Menu* menu = Menu::createWithItems({label, sprite});
    menu->alignItemsVerticallyWithPadding(0);
    scene_->addChild(menu);

    // Asking the menu for the world position keeps the touch on the label whatever height the
    // system font gives it.
    Vec2 at = menu->convertToWorldSpace(label->getPosition());
    down(at.x, at.y);
    EXPECT_FLOAT_EQ(label->getScale(), 1.2f);
    up(at.x, at.y);
    EXPECT_FLOAT_EQ(label->getScale(), 1.0f);
    label->setEnabled(false);
    EXPECT_EQ(label->getColor(), label->getDisabledColor());
    label->setEnabled(true);
    // Enabling again must bring back the colour the label had before it was disabled.
    EXPECT_EQ(label->getColor(), Color3B::WHITE);

    Vec2 s = menu->convertToWorldSpace(sprite->getPosition());
    tap(s.x, s.y);
    EXPECT_EQ(activated, (std::vector<std::string>{"l", "s"}));
    EXPECT_EQ(MenuItemLabel::create(nullptr), nullptr);
}

TEST_F(MenuTest, ItemCallbackMayRemoveTheMenu) {
    Menu* menu = Menu::create();
    MenuItemImage* it = item("x");
    // The menu is removed from inside its own touch handling, so menu and item must survive until
    // the callback returns. Capturing the local by reference works because the tap happens within
    // this test.
    it->setCallback([&](Ref*) { menu->removeFromParent(); });
    menu->addChild(it);
    scene_->addChild(menu);
    tap(960, 540);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

}  // namespace
