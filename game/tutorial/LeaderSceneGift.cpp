// The reward dialog at the end of the tutorial and leaving for the hub.
#include "game/battle/BattleExit.h"
#include "game/data/GameRole.h"
#include "game/data/GlobalParameter.h"
#include "game/data/SavedKeys.h"
#include "game/display/ButtonTouch.h"
#include "game/display/GameCommonUtils.h"
#include "game/tutorial/LeaderScene.h"
#include "platform/UserDefault.h"
#include "scene/Director.h"
#include "scene/ParticleSystem.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "ui/Button.h"

namespace {

// Builds the reward dialog over the running tutorial scene and turns its buttons into one
// collected reward and a scene change. The buttons share one callback, which tells them apart by
// tag and books the gold together with the played marks. giftState_ lets the booking through only
// while the dialog is showing, and leaving_ keeps the scene change to a single attempt. The dialog
// must be built after dialogLayer_ exists, because that layer is moved into it.
constexpr int kGiftZ = 10;
// Values of giftState_, which starts at 0: a touch collects only in state 2, so neither 0 nor 3
// can book the reward.
constexpr int kGiftShowing = 2;
constexpr int kGiftCollected = 3;
constexpr int kFullScreenTag = 1;
constexpr int kConfirmTag = 1;
constexpr int kCloseTag = 2;
// Shared by the standing figure and the cloud picture, so moving it keeps the two together.
const ax::Vec2 kRoleSpot(460, 330);

// A picture that cannot be created is left out and the rest of the dialog is still built.
void addPicture(ax::Node* parent, const std::string& file, const ax::Vec2& position, int z = 0) {
    if (ax::Sprite* sprite = ax::Sprite::create(file)) {
        sprite->setPosition(position);
        parent->addChild(sprite, z);
    }
}

}  // namespace

void LeaderScene::showFirstWeaponGift() {
    ax::Director* director = ax::Director::getInstance();
    ax::Rect visible = director->getVisibleRect();
    ax::Vec2 centre(visible.getMidX(), visible.getMidY());
    giftLayer_ = ax::Layer::create();
    addChild(giftLayer_, kGiftZ);

    auto callback = [this](ax::Ref* sender, ax::ui::Widget::TouchEventType type) {
        menuCallbackGift(sender, type);
    };
    if (ax::ui::Button* swallow = GameCommonUtils::getFullScreenButton(callback)) {
        swallow->setOpacity(0);
        swallow->setTag(kFullScreenTag);
        giftLayer_->addChild(swallow);
    }
    addPicture(giftLayer_, "gameUI/beijing_jiemianbeijing.jpg", centre);
    ax::Sprite* frame = ax::Sprite::create("libao/xinzeng_tongyongkuang.png");
    if (!frame) {
        // An empty sprite takes the place of a missing board, since the confirm button and the
        // reward text need a parent.
        frame = ax::Sprite::create();
    }
    frame->setPosition(centre + ax::Vec2(100, 0));
    giftLayer_->addChild(frame, 1);
    if (GameRole* role = global_.getRole(Role0)) {
        if (ax::Node* stand = role->buildPlayerStandAni()) {
            stand->setPosition(kRoleSpot);
            stand->setScale(1.4f);
            giftLayer_->addChild(stand, 2);
        }
    }
    addPicture(giftLayer_, "libao/xinzeng_yun2.png", kRoleSpot, 3);
    ax::Size frameSize = frame->getContentSize();
    // Half the board's size away from its position: a 600 by 400 board shifts this cloud by (300,
    // 200).
    addPicture(giftLayer_, "libao/xinzeng_yun1.png",
               frame->getPosition() + ax::Vec2(frameSize.width / 2, frameSize.height / 2), 3);
    if (ax::ParticleSystem* streaks = ax::ParticleSystem::create("teXiao/suduxian.plist")) {
        streaks->setPosition(810, 250);
        giftLayer_->addChild(streaks, 3);
    }

    // Children of the board are placed in its own coordinates, not the layer's. For a 600 by 400
    // board the middle is (300, 200), which puts the confirm button at (300, 70) and the reward at
    // (300, 260).
    ax::Vec2 middle(frameSize.width / 2, frameSize.height / 2);
    if (ax::ui::Button* confirm = ax::ui::Button::create("libao/xinzeng_tongyong_anniu.png")) {
        // On the board's lower part, wholly inside it, as on the welcome gift.
        confirm->setPosition(middle - ax::Vec2(0, 130));
        confirm->setTag(kConfirmTag);
        ax::Size size = confirm->getContentSize();
        addPicture(confirm, "libao/xinzeng_ziti_queding.png",
                   ax::Vec2(size.width / 2, size.height / 2), 1);
        confirm->addTouchEventListener(callback);
        frame->addChild(confirm, 1);
        giftConfirm_ = confirm;
    }
    if (ax::Node* reward = GameCommonUtils::getLiBaoHuoDeJinBiString(kRewardGold)) {
        // The amount is centred; its two words hang on either side of it.
        reward->setAnchorPoint(ax::Vec2(0.5f, 0.5f));
        reward->setPosition(middle + ax::Vec2(0, 60));
        reward->setName("reward");
        frame->addChild(reward, 1);
    }
    if (ax::ui::Button* close = ax::ui::Button::create("gameUI/anniu_jinzhifuhao.png")) {
        close->setPosition(ax::Vec2(visible.getMaxX() - 100, visible.getMaxY() - 100));
        close->setTag(kCloseTag);
        close->addTouchEventListener(callback);
        giftLayer_->addChild(close, 4);
        giftClose_ = close;
    }
    giftState_ = kGiftShowing;
    // Any speech box still to come shows above the dialog.
    dialogLayer_->retain();
    dialogLayer_->removeFromParentAndCleanup(false);
    giftLayer_->addChild(dialogLayer_, 5);
    dialogLayer_->release();
}

// Acts only on a finished touch, and not while a speech box is still pending.
void LeaderScene::menuCallbackGift(ax::Ref* sender, ax::ui::Widget::TouchEventType type) {
    auto* node = dynamic_cast<ax::Node*>(sender);
    if (!ButtonTouch::ended(type) || !node || dialogPending_) {
        return;
    }
    if (node->getTag() != kConfirmTag && node->getTag() != kCloseTag) {
        return;
    }
    if (giftState_ != kGiftShowing) {
        return;
    }
    // The tutorial counts as played only with its reward: both are one booking, so a run that
    // ends before it meets the tutorial again at the next start.
    GlobalParameter* gp = &global_;
    // Captures the global state rather than the scene, so the booking itself needs nothing from
    // this object.
    gp->book([gp] {
        ax::UserDefault* store = ax::UserDefault::getInstance();
        store->setIntegerForKey(SavedKeys::firstLoadGiftWeapon, 1);
        store->setIntegerForKey(SavedKeys::leaderShow, 1);
        gp->addGoldNum(kRewardGold);
    });
    // Set before leaving, so a further touch stops at the state check and cannot add another 100
    // gold.
    giftState_ = kGiftCollected;
    leadOver();
}

void LeaderScene::leadOver() {
    if (leaving_) {
        return;
    }
    leaving_ = true;
    goToHub();
}

void LeaderScene::goToHub() {
    // The hub sits beside the tutorial; the application installs how it is made.
    if (ax::Scene* scene = BattleExit::createHubScene(global_)) {
        ax::Director::getInstance()->replaceScene(scene);
    }
}
