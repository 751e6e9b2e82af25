/*
 * Shows pop-up messages over the hub and turns shop outcomes into them. Every message goes through
 * openWarnning, which stacks a touch swallower, a frame and an OK button on a new layer and hands
 * the frame back; the caller then fills it with red text, or with a gold price and text. The field
 * warnningLayer_ names the latest layer until its OK button clears it.
 */
#include "game/data/LocalizedStrings.h"
#include "game/data/Shop.h"
#include "game/display/ButtonTouch.h"
#include "game/display/GameCommonUtils.h"
#include "game/display/WarnningLayer.h"
#include "game/menu/MainScene.h"
#include "scene/Label.h"
#include "scene/LabelAtlas.h"
#include "scene/Scale9Sprite.h"
#include "scene/Sprite.h"
#include "ui/Button.h"

namespace {

constexpr const char* kFont = "fonts/gameFont.fnt";
const ax::Color3B kRed(255, 0, 0);

// The message in red, wrapped to 0.8 x the frame width and centred, its top at `top` x height.
void addMessage(ax::Node* frame, const std::string& text, float top) {
    ax::Size size = frame->getContentSize();
    ax::Label* label =
        ax::Label::createWithBMFont(kFont, text, ax::TextHAlignment::CENTER, size.width * 0.8f);
    if (!label) {
        return;
    }
    label->setColor(kRed);
    // Anchored by its top edge, so longer text grows downward from a fixed start. With `top` 0.85
    // in a frame 400 high, the first line begins at height 340.
    label->setAnchorPoint(ax::Vec2(0.5f, 1.0f));
    label->setPosition(ax::Vec2(size.width / 2, size.height * top));
    frame->addChild(label, 1);
}

}  // namespace

// Returns the frame to fill, or null when none could be made, so callers must test it before
// adding content.
ax::Node* MainScene::openWarnning(const ax::Size& size) {
    // A second pop-up replaces the reference; the first one still closes itself when confirmed.
    ax::Node* layer = ax::Node::create();
    if (ax::ui::Button* swallower = WarnningLayer::createTouchSwallower()) {
        layer->addChild(swallower);
    }
    ax::Scale9Sprite* frame = WarnningLayer::createFrame(size);
    if (!frame) {
        addChild(layer, kWarnningZ);
        warnningLayer_ = layer;
        return nullptr;
    }
    layer->addChild(frame);
    WarnningLayer::addOkButton(frame, [this, layer](ax::Ref* sender, TouchType type) {
        if (!ButtonTouch::ended(type)) {
            return;
        }
        // The confirmed pop-up goes, whichever one warnningLayer names now.
        if (warnningLayer_ != layer) {
            // Example: A opens, then B, and the field names B. Confirming A removes A alone and
            // leaves the field pointing at B.
            layer->removeFromParent();
            return;
        }
        btnsWarnningCallback(sender, type);
    });
    addChild(layer, kWarnningZ);
    warnningLayer_ = layer;
    return frame;
}

void MainScene::showWarnnineInfo(const std::string& text, const ax::Size& size) {
    if (ax::Node* frame = openWarnning(size)) {
        addMessage(frame, text, 0.85f);
    }
}

void MainScene::showWarnningJinBuBuZhu(const std::string& text, int amount) {
    ax::Node* frame = openWarnning(ax::Size());
    if (!frame) {
        return;
    }
    // Read back from the frame, because the Size() passed in carries no dimensions to lay out by.
    ax::Size size = frame->getContentSize();
    if (ax::Sprite* gold = ax::Sprite::create("gameUI/tubiao_jinbi.png")) {
        gold->setPosition(ax::Vec2(size.width / 2 - 70, 0.8f * size.height));
        frame->addChild(gold, 1);
        if (ax::LabelAtlas* number = GameCommonUtils::getNumTxetAtlax(std::to_string(amount))) {
            number->setAnchorPoint(ax::Vec2(0, 0.5f));
            // The number is a child of the coin, so this point counts from the coin's own corner
            // and the two move together.
            number->setPosition(ax::Vec2(100, gold->getContentSize().height / 2));
            gold->addChild(number);
        }
    }
    addMessage(frame, text, 0.65f);
}

void MainScene::btnsWarnningCallback(ax::Ref*, TouchType type) {
    if (!ButtonTouch::ended(type)) {
        return;
    }
    if (warnningLayer_) {
        warnningLayer_->removeFromParent();
    }
    // Cleared after the removal, which may free the layer; a kept pointer would dangle at the next
    // confirmation.
    warnningLayer_ = nullptr;
}

// True only for a completed purchase, so callers can stop on false. `price` is used just for the
// not-enough-gold message; results without a case of their own are refused silently.
bool MainScene::showShopResult(ShopResult result, int price) {
    switch (result) {
        case ShopResult::Bought:
            return true;
        case ShopResult::NotEnoughGold:
            showWarnningJinBuBuZhu(LocalizedStrings::getStringByKey("GouMaiJinBiBuZhu"), price);
            return false;
        case ShopResult::StoreFailed:
            showWarnnineInfo(LocalizedStrings::getStringByKey("gouMaiBaoCunShiBai"), ax::Size());
            return false;
        default:
            return false;
    }
}
