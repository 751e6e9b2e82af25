/*
 * Places the pieces that full screens share against the director's visible rectangle. The visible
 * origin is part of every computed point, because that rectangle need not start at (0, 0). The add
 * functions create a node, place it, attach it to the given parent and return it, and callers must
 * be ready for null.
 */
#include "game/display/ScreenLayout.h"

#include "scene/Director.h"
#include "scene/ProgressTimer.h"
#include "scene/Sprite.h"
#include "ui/CheckBox.h"

ax::Vec2 ScreenLayout::visibleCentre() {
    ax::Director* director = ax::Director::getInstance();
    ax::Size visible = director->getVisibleSize();
    return director->getVisibleOrigin() + ax::Vec2(visible.width / 2, visible.height / 2);
}

ax::Vec2 ScreenLayout::bottomCentre(const ax::Vec2& offset) {
    ax::Director* director = ax::Director::getInstance();
    return director->getVisibleOrigin() + ax::Vec2(director->getVisibleSize().width / 2, 0) +
           offset;
}

// With the origin at (0, 0), a visible area of 800 by 600 and an inset of 40, this is (760, 560).
ax::Vec2 ScreenLayout::topRightInset(float inset) {
    ax::Director* director = ax::Director::getInstance();
    ax::Size visible = director->getVisibleSize();
    return director->getVisibleOrigin() + ax::Vec2(visible.width - inset, visible.height - inset);
}

ax::Sprite* ScreenLayout::addBackground(ax::Node* parent, int z) {
    ax::Sprite* background = ax::Sprite::create(kBackground);
    // Without a parent the sprite is still returned, but neither placed nor attached.
    if (background && parent) {
        background->setPosition(visibleCentre());
        parent->addChild(background, z);
    }
    return background;
}

ax::ProgressTimer* ScreenLayout::addLoadingBar(ax::Node* parent, const ax::Vec2& at) {
    if (!parent) {
        return nullptr;
    }
    // The frame is optional: when its picture is missing, the bar is built without it.
    if (ax::Sprite* frame = ax::Sprite::create("zhuCeUI/kuangti_jindutiaowaikuang1.png")) {
        frame->setPosition(at);
        parent->addChild(frame, 1);
    }
    ax::Sprite* image = ax::Sprite::create("zhuCeUI/kuangti_jindutiao1.png");
    ax::ProgressTimer* bar = image ? ax::ProgressTimer::create(image) : nullptr;
    if (!bar) {
        return nullptr;
    }
    bar->setType(ax::ProgressTimer::Type::BAR);
    // Midpoint x 0 pins the left edge and the change rate lets only the width grow, so 25 percent
    // shows the left quarter at full height.
    bar->setMidpoint(ax::Vec2(0, 0.5f));
    bar->setBarChangeRate(ax::Vec2(1, 0));
    bar->setPercentage(0);
    bar->setPosition(at);
    parent->addChild(bar, 2);
    return bar;
}

ax::ui::CheckBox* ScreenLayout::addSoundSwitch(ax::Node* parent, const char* icon,
                                               const ax::Vec2& position, bool off) {
    ax::ui::CheckBox* box = ax::ui::CheckBox::create(icon, kSwitchCross);
    if (!box || !parent) {
        return nullptr;
    }
    box->setPosition(position);
    box->setSelected(off);
    parent->addChild(box, 2);
    return box;
}
