#include "game/menu/ShopPageParts.h"

#include "actions/EaseExponentialOut.h"
#include "actions/FadeTo.h"
#include "actions/MoveTo.h"
#include "actions/ScaleTo.h"
#include "actions/Spawn.h"
#include "game/display/GameCommonUtils.h"
#include "scene/LabelAtlas.h"
#include "scene/Scale9Sprite.h"
#include "scene/Sprite.h"

namespace {

constexpr float kAttributePlateWidth = 720;
// An attribute row, from its place: the plate runs from kPlateLeft for kPlateWidth; the caption
// picture stands kPlateInset inside its left end at kCaptionHeight, the value kValueGap after it.
constexpr float kPlateLeft = -90;
constexpr float kPlateWidth = 320;
constexpr float kPlateInset = 12;
constexpr float kCaptionHeight = 50;
constexpr float kValueGap = 10;
constexpr float kValueScale = 0.9f;
const ax::Color3B kRed(255, 0, 0);

}  // namespace

namespace ShopPageParts {

ax::Node* addAttributePanel(ax::Node* page, const char* title) {
    ax::Scale9Sprite* frame = ax::Scale9Sprite::create("gameUI/kuangti_dakuangti.png");
    if (!frame) {
        return nullptr;
    }
    frame->setContentSize(ax::Size(841, 780));
    frame->setPosition(ax::Vec2(1255, 530));
    page->addChild(frame, 2);
    if (ax::Sprite* plate = ax::Sprite::create("gameUI/kuangti_tongyong1.png")) {
        plate->setPosition(ax::Vec2(420, 500));
        plate->setScaleY(0.8f);
        // Wide enough to hold both columns of attribute rows (plates from x 110 to 760) with a
        // margin inside its rim.
        float width = plate->getContentSize().width;
        if (width > 0) {
            plate->setScaleX(kAttributePlateWidth / width);
        }
        frame->addChild(plate, 0);
    }
    if (ax::Sprite* heading = ax::Sprite::create(title)) {
        heading->setPosition(ax::Vec2(415, 700));
        frame->addChild(heading, 1);
    }
    return frame;
}

ax::LabelAtlas* addAttributeRow(ax::Node* panel, const char* caption, const ax::Vec2& at) {
    // One node per row at its place, holding plate, caption and value in row coordinates.
    ax::Node* row = ax::Node::create();
    row->setPosition(at);
    row->setName("attributeRow");
    panel->addChild(row, 1);
    if (ax::Sprite* plate = ax::Sprite::create("gameUI/kuangti_shuxing.png")) {
        // Two columns 330 apart: the plate is fitted to 320 x 60 whatever the art's size.
        ax::Size own = plate->getContentSize();
        if (own.width > 0 && own.height > 0) {
            plate->setScale(kPlateWidth / own.width, 60 / own.height);
        }
        plate->setPosition(ax::Vec2(kPlateLeft + kPlateWidth / 2, 0));
        plate->setName("plate");
        row->addChild(plate, 0);
    }
    // The caption inside the plate's left end, the value after it: they never share a pixel.
    float captionRight = kPlateLeft + kPlateInset;
    if (ax::Sprite* name = ax::Sprite::create(caption)) {
        ax::Size own = name->getContentSize();
        if (own.height > 0) {
            name->setScale(kCaptionHeight / own.height);
        }
        name->setAnchorPoint(ax::Vec2(0, 0.5f));
        name->setPosition(ax::Vec2(captionRight, 0));
        name->setName("caption");
        row->addChild(name, 1);
        captionRight += own.width * name->getScale();
    }
    ax::LabelAtlas* value = GameCommonUtils::getNumTxetAtlax("0");
    if (value) {
        value->setAnchorPoint(ax::Vec2(0, 0.5f));
        value->setPosition(ax::Vec2(captionRight + kValueGap, 0));
        value->setScale(kValueScale);
        value->setColor(kRed);
        value->setName("value");
        row->addChild(value, 1);
    }
    return value;
}

void setAttributeValue(ax::LabelAtlas* value, const std::string& text) {
    if (!value) {
        return;
    }
    value->setString(text);
    // As large as reads well, smaller only when a long value would run past the plate's end.
    float room = kPlateLeft + kPlateWidth - kPlateInset - value->getPositionX();
    float width = value->getContentSize().width;
    value->setScale(width > 0 && width * kValueScale > room ? room / width : kValueScale);
}

void styleHeads(const std::vector<ax::Node*>& heads, int shown, float otherScale) {
    for (int k = 0; k < static_cast<int>(heads.size()); ++k) {
        ax::Node* head = heads[k];
        head->stopAllActions();
        if (k == shown) {
            head->setLocalZOrder(k + 20);
            head->setColor(ax::Color3B(255, 255, 255));
            head->setScale(1.0f);
        } else {
            // Heads nearer the shown one are drawn on top.
            head->setLocalZOrder(k < shown ? k + 10 : 10 - k);
            head->setColor(ax::Color3B(200, 200, 200));
            head->setScale(otherScale);
        }
    }
}

void moveHeads(const std::vector<ax::Node*>& heads, int shown, int previous, bool animatePrevious,
               float otherScale) {
    for (int k = 0; k < static_cast<int>(heads.size()); ++k) {
        ax::Node* head = heads[k];
        // A head still growing or shrinking from an earlier tap takes only the newest change.
        head->stopAllActions();
        if (k == shown) {
            head->setLocalZOrder(20);
            head->setColor(ax::Color3B(255, 255, 255));
            head->runAction(ax::ScaleTo::create(0.5f, 1.0f));
            continue;
        }
        head->setColor(ax::Color3B(200, 200, 200));
        head->setLocalZOrder(k < shown ? k + 10 : 10 - k);
        if (k == previous && animatePrevious) {
            head->runAction(ax::ScaleTo::create(0.5f, otherScale));
        } else {
            head->setScale(otherScale);
        }
    }
}

void slideCarousel(ax::Node* leaving, const ax::Vec2& leaveTo, float leaveScale, ax::Node* coming,
                   const ax::Vec2& comeTo, float comeScale, bool easeIn) {
    constexpr float kTime = 0.5f;
    leaving->stopAllActions();
    coming->stopAllActions();
    leaving->runAction(
        ax::Spawn::create({ax::ScaleTo::create(kTime, leaveScale),
                           ax::MoveTo::create(kTime, leaveTo), ax::FadeTo::create(kTime, 0)}));
    ax::FiniteTimeAction* move = ax::MoveTo::create(kTime, comeTo);
    if (easeIn) {
        move = ax::EaseExponentialOut::create(static_cast<ax::ActionInterval*>(move));
    }
    coming->runAction(ax::Spawn::create(
        {ax::ScaleTo::create(kTime, comeScale), move, ax::FadeTo::create(kTime, 255)}));
}

}  // namespace ShopPageParts
