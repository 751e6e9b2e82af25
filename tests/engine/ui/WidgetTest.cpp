/*
 * Sends touches through the frame loop to buttons and check boxes, then compares the callbacks and
 * the renderers' state that result. The button fixture records touch phases and clicks separately,
 * which tells a cancelled press from one that never reached the button. Images are solid colours
 * registered in the texture cache under file-like names, so a name has to be registered before a
 * widget is built from it.
 */
#include <vector>

#include "UiTestSupport.h"
#include "renderer/Texture2D.h"
#include "scene/Label.h"
#include "scene/Scale9Sprite.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"
#include "scene/SpriteFrameCache.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"

using namespace ax;
using namespace ax::ui;
using ui_test::UiTest;

namespace {

using Type = Widget::TouchEventType;

class ButtonTest : public UiTest {
protected:
    // Registers the image as a side effect, so a test can build a second button from "btn_n.png"
    // alone once this has run. The scene holds the button; the returned pointer is not an extra
    // reference.
    Button* makeButton(float x, float y) {
        Button* b = Button::create(texture("btn_n.png", 100, 40, Color4B(0, 0, 255, 255)));
        b->setPosition(x, y);
        b->addTouchEventListener([this](Ref*, Type t) { events.push_back(t); });
        b->addClickEventListener([this](Ref*) { ++clicks; });
        scene_->addChild(b);
        return b;
    }
    std::vector<Type> events;
    int clicks = 0;
};

TEST_F(ButtonTest, TapInsideClicksAndReleaseOutsideCancels) {
    Button* b = makeButton(500, 300);  // spans 450..550 x 280..320
    EXPECT_EQ(b->getContentSize(), Size(100, 40));

    down(540, 315);
    EXPECT_TRUE(b->isHighlighted());
    EXPECT_FLOAT_EQ(b->getRendererNormal()->getScaleX(), 1.1f);  // zoom on press
    move(545, 300);
    up(545, 300);
    // The release at the last move's position adds no second MOVED. ENDED and the click both come
    // from letting go inside.
    EXPECT_EQ(events, (std::vector<Type>{Type::BEGAN, Type::MOVED, Type::ENDED}));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b->isHighlighted());
    EXPECT_FLOAT_EQ(b->getRendererNormal()->getScaleX(), 1.0f);

    events.clear();
    down(500, 300);
    // The button that took the press keeps receiving the finger's moves outside its bounds, which
    // is how it can light up again when the finger returns.
    move(700, 300);  // slides out: no longer pressed
    EXPECT_FALSE(b->isHighlighted());
    move(510, 300);  // and back in
    EXPECT_TRUE(b->isHighlighted());
    move(700, 300);
    up(700, 300);
    // The three moves are to 700, 510 and 700. Letting go outside yields CANCELED in place of
    // ENDED, so the click count stays at the 1 left by the first tap.
    EXPECT_EQ(events, (std::vector<Type>{Type::BEGAN, Type::MOVED, Type::MOVED, Type::MOVED,
                                         Type::CANCELED}));
    EXPECT_EQ(clicks, 1);

    events.clear();
    tap(449, 300);  // just outside
    // One unit above the top edge at 320.
    tap(500, 321);
    EXPECT_TRUE(events.empty());
}

TEST_F(ButtonTest, IgnoredWhenDisabledInvisibleOrTouchDisabled) {
    Button* b = makeButton(500, 300);
    b->setEnabled(false);
    tap(500, 300);
    b->setEnabled(true);
    b->setTouchEnabled(false);
    tap(500, 300);
    b->setTouchEnabled(true);
    Node* parent = Node::create();
    scene_->addChild(parent);
    // Removal drops the scene's reference, so this one keeps the button alive until the new parent
    // holds it; releasing before addChild could destroy it.
    b->retain();
    b->removeFromParent();
    parent->addChild(b);
    b->release();
    // The button's own visible flag is untouched: a hidden ancestor is enough to block the touch.
    parent->setVisible(false);
    tap(500, 300);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(clicks, 0);

    parent->setVisible(true);  // re-added after cleanup, it listens again
    tap(500, 300);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, HitTestIsInNodeSpace) {
    Node* holder = Node::create();
    holder->setPosition(400, 400);
    holder->setRotation(90);  // clockwise: the button's +x now points down
    holder->setScale(2);
    scene_->addChild(holder);
    Button* b = makeButton(0, 0);
    b->retain();
    b->removeFromParent();
    holder->addChild(b);
    b->release();
    // 100x40 scaled 2 and turned: 80 wide and 200 tall around (400, 400).
    tap(400 + 35, 400 + 90);
    // Undoing the turn and the scale maps the offset (35, 90) to (-45, 17.5) from the button's
    // centre, within its half size of 50 by 20.
    EXPECT_EQ(clicks, 1);
    // This offset maps to (0, 30), beyond the half height of 20, although an unturned 200x80
    // rectangle would contain it.
    tap(400 + 60, 400);  // inside the unturned rect only
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, SwallowingDecidesWhetherTheButtonBelowSeesTheTouch) {
    Button* below = makeButton(500, 300);
    int topClicks = 0;
    Button* top = Button::create("btn_n.png");
    top->setPosition(520, 300);
    top->addClickEventListener([&](Ref*) { ++topClicks; });
    scene_->addChild(top);
    // Both buttons cover x = 510: the lower spans 450..550 and the upper 470..570. The one added
    // later lies on top and gets the touch first.
    tap(510, 300);
    EXPECT_EQ(topClicks, 1);
    EXPECT_EQ(clicks, 0);
    top->setSwallowTouches(false);
    tap(510, 300);
    EXPECT_EQ(topClicks, 2);
    EXPECT_EQ(clicks, 1);
    // Swallowing is set per widget: the lower button still swallows, which does not matter to the
    // one above it.
    EXPECT_TRUE(below->isSwallowTouches());
}

TEST_F(ButtonTest, StateImagesTitleAndNineSlice) {
    texture("btn_p.png", 100, 40, Color4B(255, 0, 0, 255));
    texture("btn_n.png", 100, 40, Color4B::WHITE);
    Button* b = Button::create("btn_n.png", "btn_p.png", "", Widget::TextureResType::LOCAL);
    b->setPosition(300, 300);
    scene_->addChild(b);
    down(300, 300);
    // With a pressed image, the press swaps renderers: one is hidden while the other shows.
    EXPECT_FALSE(b->getRendererNormal()->isVisible());
    EXPECT_TRUE(b->getRendererPressed()->isVisible());
    up(300, 300);
    EXPECT_TRUE(b->getRendererNormal()->isVisible());

    // No disabled image: the normal one is shown in grey.
    b->setEnabled(false);
    auto* normal = dynamic_cast<Sprite*>(b->getRendererNormal());
    ASSERT_NE(normal, nullptr);
    EXPECT_TRUE(normal->isVisible());
    EXPECT_EQ(normal->getShader(), ShaderKind::GRAYSCALE);
    b->setEnabled(true);
    EXPECT_EQ(normal->getShader(), ShaderKind::TEXTURE_COLOR);

    b->setTitleText("Go");
    b->setTitleFontSize(30);
    b->setTitleColor(Color3B::RED);
    ASSERT_NE(b->getTitleRenderer(), nullptr);
    EXPECT_EQ(b->getTitleText(), "Go");
    EXPECT_FLOAT_EQ(b->getTitleRenderer()->getSystemFontSize(), 30);
    EXPECT_EQ(b->getTitleColor(), Color3B::RED);
    // The title sits at the centre of the content, here half of 100x40. It has to be placed again
    // on a resize, so 300x80 gives (150, 40) below.
    EXPECT_EQ(b->getTitleRenderer()->getPosition(), Vec2(50, 20));

    b->setScale9Enabled(true);
    b->setContentSize(Size(300, 80));
    auto* nine = dynamic_cast<Scale9Sprite*>(b->getRendererNormal());
    ASSERT_NE(nine, nullptr);
    EXPECT_EQ(nine->getPreferredSize(), Size(300, 80));
    EXPECT_EQ(b->getTitleRenderer()->getPosition(), Vec2(150, 40));
    tap(300 + 140, 300);  // the larger area is hit-tested
    EXPECT_FALSE(b->isHighlighted());
}

TEST_F(ButtonTest, SheetFramesAndMissingFrames) {
    Texture2D* sheet =
        TextureCache::getInstance()->getTextureForKey(texture("sheet.png", 64, 64, Color4B::WHITE));
    SpriteFrameCache::getInstance()->addSpriteFrame(
        SpriteFrame::createWithTexture(sheet, Rect(0, 0, 30, 20)), "ok_normal");
    Button* b = Button::create("ok_normal", "", "", Widget::TextureResType::PLIST);
    ASSERT_NE(b, nullptr);
    // The size comes from the 30x20 frame, not from the 64x64 sheet it is cut from.
    EXPECT_EQ(b->getContentSize(), Size(30, 20));
    Button* missing = Button::create("no_such_frame", "", "", Widget::TextureResType::PLIST);
    ASSERT_NE(missing, nullptr);  // an empty button rather than a crash
    EXPECT_EQ(missing->getRendererNormal(), nullptr);
    // The shared tear-down names only the texture cache, so the frame added here, which refers to
    // this test's sheet, is dropped by the test itself.
    SpriteFrameCache::destroyInstance();
}

TEST_F(ButtonTest, CallbackMayRemoveTheButton) {
    Button* b = makeButton(500, 300);
    // Removal happens while the button is still delivering its own touch, so the dispatch must
    // survive losing the parent's reference.
    b->addClickEventListener([&](Ref*) { b->removeFromParent(); });
    tap(500, 300);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    // The spot is tapped again to show that no listener of the removed button is left behind;
    // returning normally is the whole check.
    tap(500, 300);
}

class CheckBoxTest : public UiTest {};

TEST_F(CheckBoxTest, TapTogglesAndReportsSetSelectedIsSilent) {
    CheckBox* box = CheckBox::create(texture("cb_bg.png", 40, 40, Color4B::WHITE),
                                     texture("cb_x.png", 30, 30, Color4B::BLACK));
    ASSERT_NE(box, nullptr);
    box->setPosition(200, 200);
    scene_->addChild(box);
    std::vector<CheckBox::EventType> got;
    box->addEventListener([&](Ref*, CheckBox::EventType e) {
        got.push_back(e);
        // The state is already updated when the listener runs, so a listener may read isSelected()
        // instead of the event.
        EXPECT_EQ(box->isSelected(), e == CheckBox::EventType::SELECTED);
    });
    EXPECT_FALSE(box->getRendererFrontCross()->isVisible());
    tap(210, 190);
    EXPECT_TRUE(box->isSelected());
    EXPECT_TRUE(box->getRendererFrontCross()->isVisible());
    tap(210, 190);
    EXPECT_FALSE(box->isSelected());
    drag(200, 200, 300, 200);  // released outside: no change
    EXPECT_FALSE(box->isSelected());
    // Setting the state from code updates the cross but calls no listener.
    box->setSelected(true);
    EXPECT_TRUE(box->getRendererFrontCross()->isVisible());
    box->setEnabled(false);
    tap(200, 200);
    EXPECT_TRUE(box->isSelected());
    // Just the first two taps report: the drag, the direct setSelected and the tap on the disabled
    // box add nothing.
    EXPECT_EQ(got, (std::vector<CheckBox::EventType>{CheckBox::EventType::SELECTED,
                                                     CheckBox::EventType::UNSELECTED}));
}

}  // namespace
