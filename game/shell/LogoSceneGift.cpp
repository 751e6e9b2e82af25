/*
 * Shows the welcome gift and pays it out over two taps. One method builds the layer and sets
 * giftStep_ to 1; the buttons on it all report to one callback, which goes by that step and not by
 * the button touched. The first tap swaps the picture for the amount and books the gold, the
 * second starts the game. Board pieces that could not be created stay null, and the callback tests
 * for them before use.
 */
#include "game/data/GlobalParameter.h"
#include "game/data/LocalizedStrings.h"
#include "game/data/SavedKeys.h"
#include "game/display/ButtonTouch.h"
#include "game/display/GameCommonUtils.h"
#include "game/display/ScreenLayout.h"
#include "game/shell/LogoScene.h"
#include "platform/UserDefault.h"
#include "scene/Director.h"
#include "scene/Label.h"
#include "scene/ParticleSystem.h"
#include "scene/Sprite.h"
#include "ui/Button.h"

namespace {

// Above the guest panel at 2 and the account panels at 5.
constexpr int kGiftZ = 10;
constexpr int kGiftRole = 3;
constexpr float kGiftTitleScale = 0.8f;
constexpr float kGiftPictureScale = 0.7f;
// Below the board, between it and the speed lines' end.
constexpr float kGiftPromptGap = 55;
constexpr float kGiftPromptScale = 1.2f;

// Returns null when the picture cannot be created, so callers test the result before scaling or
// naming it. The parent keeps the sprite alive; callers only borrow the pointer.
ax::Sprite* addSprite(ax::Node* parent, const char* file, const ax::Vec2& position, int z) {
    ax::Sprite* sprite = ax::Sprite::create(file);
    if (sprite && parent) {
        sprite->setPosition(position);
        parent->addChild(sprite, z);
    }
    return sprite;
}

}  // namespace

void LogoScene::showFirstLoadPlayerGift() {
    // The layer pointer is the guard: a second call would stack another gift and set the step back
    // to 1, which would let the gold be booked twice.
    if (giftLayer_) {
        return;
    }
    // The gift's flag is stored with its gold on the tap: a run that ends on this screen finds
    // the gift offered again at the next start.
    auto handler = [this](ax::Ref* sender, TouchType type) { btnsDialogCallback(sender, type); };

    giftLayer_ = ax::Node::create();
    addChild(giftLayer_, kGiftZ);
    // The whole screen is one button: any tap moves the gift on.
    if (ax::ui::Button* anywhere = GameCommonUtils::getFullScreenButton(handler)) {
        anywhere->setCascadeOpacityEnabled(true);
        // Zero opacity rather than hidden, since an invisible widget takes no touches.
        anywhere->setOpacity(0);
        anywhere->setTag(1);
        anywhere->setPosition(ScreenLayout::visibleCentre());
        giftLayer_->addChild(anywhere, 0);
    }
    ScreenLayout::addBackground(giftLayer_, 1);
    giftBoard_ = addSprite(giftLayer_, "libao/xinzeng_tongyongkuang.png",
                           ScreenLayout::visibleCentre() + ax::Vec2(100, 0), 2);
    if (GameRole* role = global_.getRole(static_cast<PlayerType>(kGiftRole))) {
        if (ax::Node* figure = role->buildPlayerStandAni()) {
            figure->setScale(1.4f);
            figure->setPosition(ax::Vec2(460, 330));
            giftLayer_->addChild(figure, 3);
        }
    }
    addSprite(giftLayer_, "libao/xinzeng_yun2.png", ax::Vec2(460, 330), 4);
    if (ax::ParticleSystem* lines = ax::ParticleSystem::create("teXiao/suduxian.plist")) {
        lines->setPosition(ax::Vec2(810, 250));
        // Over the sky and behind the board and the figure they rush past.
        giftLayer_->addChild(lines, 1);
    }
    if (giftBoard_) {
        ax::Size board = giftBoard_->getContentSize();
        // The board's position is its centre, so half its size on each axis leads to the top right
        // corner. A board of 800 by 500 at (740, 360) gives (1140, 610).
        ax::Vec2 corner = giftBoard_->getPosition() + ax::Vec2(board.width / 2, board.height / 2);
        // Behind the board, peeking out at its corner, so it never hides the gold it shows.
        addSprite(giftLayer_, "libao/xinzeng_yun1.png", corner, 1);

        // From the first frame the board says what it is, shows what it holds and offers the
        // button that opens it; a tap anywhere still does the same.
        giftButton_ = ax::ui::Button::create("libao/xinzeng_tongyong_anniu.png");
        if (giftButton_) {
            giftButton_->setTag(1);
            giftButton_->setPosition(ax::Vec2(board.width / 2, board.height / 2 - 130));
            giftButton_->addTouchEventListener(handler);
            ax::Size size = giftButton_->getContentSize();
            if (ax::Sprite* caption = ax::Sprite::create("libao/xinzeng_ziti_dakai.png")) {
                // The first tap finds this sprite by its name to replace it, so the two strings
                // must stay equal.
                caption->setName("caption");
                caption->setPosition(ax::Vec2(size.width / 2, size.height / 2));
                giftButton_->addChild(caption, 1);
            }
            giftBoard_->addChild(giftButton_, 2);
        }
        if (ax::Sprite* title = addSprite(giftBoard_, "libao/xinzeng_huanying.png",
                                          ax::Vec2(board.width / 2, board.height - 80), 1)) {
            title->setScale(kGiftTitleScale);
            title->setName("giftTitle");
        }
        giftPicture_ = addSprite(giftBoard_, "libao/xinzeng_lihe.png",
                                 ax::Vec2(board.width / 2, board.height / 2 + 5), 1);
        if (giftPicture_) {
            giftPicture_->setScale(kGiftPictureScale);
            giftPicture_->setName("giftPicture");
        }
        giftPrompt_ = ax::Label::createWithBMFont("fonts/gameFont.fnt",
                                                  LocalizedStrings::getStringByKey("liBaoTiShi"),
                                                  ax::TextHAlignment::CENTER);
        if (giftPrompt_) {
            giftPrompt_->setName("giftPrompt");
            giftPrompt_->setScale(kGiftPromptScale);
            // The prompt belongs to the layer, not the board, so it is placed from the board's
            // position. With a board 500 high at y 360 it lands at 360 - (250 + 55) = 55.
            giftPrompt_->setPosition(giftBoard_->getPosition() -
                                     ax::Vec2(0, board.height / 2 + kGiftPromptGap));
            giftLayer_->addChild(giftPrompt_, 5);
        }
    }
    if (ax::ui::Button* close = ax::ui::Button::create("gameUI/anniu_jinzhifuhao.png")) {
        // The callback does not read this tag: closing counts as a tap like the others, so on the
        // first step it still pays the gift.
        close->setTag(2);
        close->setPosition(ScreenLayout::topRightInset(100));
        close->addTouchEventListener(handler);
        giftLayer_->addChild(close, 5);
    }
    // Set last; while the step is 0 the callback ignores taps.
    giftStep_ = 1;
}

void LogoScene::btnsDialogCallback(ax::Ref*, TouchType type) {
    if (!ButtonTouch::clicked(type)) {
        return;
    }
    if (giftStep_ == 1) {
        // Moved on before anything else, so the next tap takes the other branch and cannot book
        // the gold again.
        giftStep_ = 2;
        if (giftButton_) {
            if (ax::Node* caption = giftButton_->getChildByName("caption")) {
                caption->removeFromParent();
            }
            if (ax::Sprite* ok = ax::Sprite::create("libao/xinzeng_ziti_queding.png")) {
                ax::Size size = giftButton_->getContentSize();
                ok->setPosition(ax::Vec2(size.width / 2, size.height / 2));
                giftButton_->addChild(ok, 1);
            }
            giftButton_->setVisible(true);
        }
        if (giftPicture_) {
            // Hidden, not removed, because the amount below takes its position from it.
            giftPicture_->setVisible(false);
        }
        // The member is a plain node pointer; the cast also yields null when the prompt was never
        // created.
        if (auto* prompt = dynamic_cast<ax::Label*>(giftPrompt_)) {
            prompt->setString(LocalizedStrings::getStringByKey("liBaoLingQuTiShi"));
        }
        giftGoldLabel_ = GameCommonUtils::getLiBaoHuoDeJinBiString(kGiftGold);
        if (giftGoldLabel_ && giftBoard_ && giftPicture_) {
            // The amount is centred; its two words hang on either side of it.
            giftGoldLabel_->setAnchorPoint(ax::Vec2(0.5f, 0.5f));
            giftGoldLabel_->setPosition(giftPicture_->getPosition());
            giftBoard_->addChild(giftGoldLabel_, 1);
        }
        GlobalParameter* gp = &global_;
        // Flag and gold go into the same call so that neither is booked without the other. The
        // lambda holds the parameter object and not the scene. The amount is the constant shown on
        // the label, so what is read and what is paid agree.
        gp->book([gp] {
            ax::UserDefault::getInstance()->setIntegerForKey(SavedKeys::firstLoadGiftPlayer, 1);
            gp->addGoldNum(kGiftGold);
        });
    } else if (giftStep_ == 2) {
        // Step 3 matches no branch, so further taps while the scene is being left do nothing.
        giftStep_ = 3;
        startGame();
    }
}
