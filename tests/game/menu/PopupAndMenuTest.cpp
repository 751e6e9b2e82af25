/*
 * Checks the warning pop-up and the centre-anchored menu by building them from images and touching
 * them at computed points. The pop-up tests compare its layout with the size of its frame image,
 * then lay it over a button to see which of the two gets the tap. The menu tests first examine one
 * item's image slots, then put items in a running scene, where counters captured by the callbacks
 * tell which item was hit. Expected positions come from measured sizes, so most checks follow the
 * art if its dimensions change.
 */
#include <string>

#include "../scene/SceneFixture.h"
#include "base/Vector.h"
#include "game/display/MenuItemSpriteNormalAnchor.h"
#include "game/display/MenuWithNormalAnchor.h"
#include "game/display/WarnningLayer.h"
#include "scene/Label.h"
#include "scene/Layer.h"
#include "scene/Scale9Sprite.h"
#include "scene/Sprite.h"
#include "ui/Button.h"

namespace {

// Gives a zero size when the image cannot be loaded, so the caller's check for a width above zero
// stops the test before any ratio is compared.
ax::Size imageSize(const char* name) {
    ax::Sprite* sprite = ax::Sprite::create(name);
    return sprite ? sprite->getContentSize() : ax::Size();
}

// A sprite with the usual centre anchor at the item's origin.
ax::Sprite* icon() {
    ax::Sprite* sprite = ax::Sprite::create("gameUI/anniu_tongyong.png");
    sprite->setAnchorPoint(ax::Vec2(0.5f, 0.5f));
    sprite->setPosition(ax::Vec2());
    return sprite;
}

}  // namespace

class PopupTest : public SceneTest {};

TEST_F(PopupTest, FrameIsSixFifthsOfItsImageAndTextWrapsInsideIt) {
    ax::Size own = imageSize(WarnningLayer::kFrameImage);
    ASSERT_GT(own.width, 0);
    std::string longText;
    // Twelve copies are meant to overflow one line at 0.8 of the frame width; the line count below
    // confirms that wrapping really happened.
    for (int i = 0; i < 12; ++i) {
        longText += "乱斗模式已开启，快去和其他玩家一决高下！";
    }
    WarnningLayer* popup = WarnningLayer::create(longText);
    ASSERT_NE(popup, nullptr);

    ax::Size frame = popup->getFrame()->getContentSize();
    EXPECT_FLOAT_EQ(frame.width, own.width * 1.2f);
    EXPECT_FLOAT_EQ(frame.height, own.height * 1.2f);
    EXPECT_EQ(popup->getContentLayer()->getLocalZOrder(), WarnningLayer::kContentZ);

    ax::Label* label = popup->getTextLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_GT(label->getStringNumLines(), 1);
    EXPECT_FLOAT_EQ(label->getDimensions().width, frame.width * 0.8f);
    // Centred horizontally, its top at 0.85 of the frame height.
    ax::Rect box = label->getBoundingBox();
    EXPECT_NEAR(box.getMidX(), frame.width / 2, 0.5f);
    EXPECT_NEAR(box.getMaxY(), frame.height * 0.85f, 0.5f);
    EXPECT_EQ(label->getTextColor().r, 255);
    EXPECT_EQ(label->getTextColor().g, 0);

    ax::ui::Button* ok = popup->getOkButton();
    ASSERT_NE(ok, nullptr);
    EXPECT_FLOAT_EQ(ok->getPositionX(), frame.width / 2);
    EXPECT_FLOAT_EQ(ok->getPositionY(), frame.height / 4);
}

TEST_F(PopupTest, ScreenBehindIsInertUntilOkClosesThePopup) {
    ax::Scene* scene = ax::Scene::create();
    int pressed = 0;
    ax::ui::Button* behind = ax::ui::Button::create("gameUI/anniu_tongyong.png");
    behind->setPosition(ax::Vec2(200, 200));
    behind->addClickEventListener([&pressed](ax::Ref*) { ++pressed; });
    scene->addChild(behind);
    WarnningLayer* popup = WarnningLayer::create("hello");
    popup->retain();  // OK takes it off the scene, which frees it; the check below still reads it
    // Z-order 5 puts the pop-up above the button, which was added at the default 0, so a tap at
    // (200, 200) meets the pop-up first.
    scene->addChild(popup, 5);
    run(scene);
    frames(1);

    tap(ax::Vec2(200, 200));
    EXPECT_EQ(pressed, 0);
    EXPECT_NE(popup->getParent(), nullptr);

    tapNode(popup->getOkButton());
    EXPECT_EQ(popup->getParent(), nullptr);
    popup->release();

    // Same point as the first tap: the count moving from 0 to 1 shows that the pop-up was what
    // held the button back.
    tap(ax::Vec2(200, 200));
    EXPECT_EQ(pressed, 1);
}

class AnchoredMenuTest : public SceneTest {};

TEST_F(AnchoredMenuTest, ImagesKeepTheirAnchorAndTheNormalImageCannotBeReused) {
    ax::Sprite* normal = icon();
    ax::Sprite* selected = icon();
    auto* item = MenuItemSpriteNormalAnchor::create(normal, selected, nullptr, nullptr);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(normal->getAnchorPoint(), ax::Vec2(0.5f, 0.5f));
    EXPECT_EQ(normal->getPosition(), ax::Vec2());
    EXPECT_EQ(item->getContentSize(), normal->getContentSize());

    size_t children = item->getChildrenCount();
    // The normal image is already a child of the item, so offering it for another slot must change
    // nothing: the selected image stays, the disabled slot stays null and the child count is
    // unchanged.
    item->setSelectedImage(normal);
    item->setDisabledImage(normal);
    EXPECT_EQ(item->getSelectedImage(), selected);
    EXPECT_EQ(item->getDisabledImage(), nullptr);
    EXPECT_EQ(item->getChildrenCount(), children);
    EXPECT_EQ(normal->getParent(), item);
}

TEST_F(AnchoredMenuTest, TapAnywhereOnACentredIconHitsItAndTheLastAddedWinsOverlaps) {
    int hitA = 0, hitB = 0, hitC = 0;
    auto* a =
        MenuItemSpriteNormalAnchor::create(icon(), icon(), nullptr, [&hitA](ax::Ref*) { ++hitA; });
    auto* b =
        MenuItemSpriteNormalAnchor::create(icon(), icon(), nullptr, [&hitB](ax::Ref*) { ++hitB; });
    ax::Vector<ax::ui::MenuItem*> items;
    items.pushBack(a);
    items.pushBack(b);
    MenuWithNormalAnchor* menu = MenuWithNormalAnchor::createWithArray(items);
    menu->alignItemsHorizontallyWithPadding(40);
    ax::Scene* scene = ax::Scene::create();
    scene->addChild(menu);
    run(scene);
    frames(1);

    ax::Size size = a->getContentSize();
    // An item's local origin is its icon's centre, because icon() places a centre-anchored sprite
    // at (0, 0). Corners lie half a size away, and the taps step 4 units inwards to land on the
    // image.
    ax::Vec2 centreA = a->convertToWorldSpace(ax::Vec2());
    ax::Vec2 centreB = b->convertToWorldSpace(ax::Vec2());
    // The left-bottom corner and the right-top corner of A's drawn image.
    tap(centreA + ax::Vec2(-size.width / 2 + 4, -size.height / 2 + 4));
    tap(centreA + ax::Vec2(size.width / 2 - 4, size.height / 2 - 4));
    EXPECT_EQ(hitA, 2);
    tap(centreB + ax::Vec2(-size.width / 2 + 4, 0));
    EXPECT_EQ(hitB, 1);
    // Beyond A's left edge: nothing.
    tap(centreA + ax::Vec2(-size.width / 2 - 6, 0));
    EXPECT_EQ(hitA, 2);

    // C added last, lying over A: it takes the tap; disabled, it lets A have it again.
    auto* c =
        MenuItemSpriteNormalAnchor::create(icon(), icon(), nullptr, [&hitC](ax::Ref*) { ++hitC; });
    // With a width of 200, C's centre would be 50 to the right of A's while A reaches 100, so the
    // tap below lands inside both.
    c->setPosition(a->getPosition() + ax::Vec2(size.width / 4, 0));
    menu->addChild(c);
    tap(centreA + ax::Vec2(size.width / 4, 0));
    EXPECT_EQ(hitC, 1);
    EXPECT_EQ(hitA, 2);
    c->setEnabled(false);
    tap(centreA + ax::Vec2(size.width / 4, 0));
    EXPECT_EQ(hitC, 1);
    EXPECT_EQ(hitA, 3);
}
