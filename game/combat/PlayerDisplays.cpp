/*
 * Builds the small nodes hung on one combatant's figure and later updates them through the raw
 * pointers it keeps. The add methods create a node and parent it to the figure, which then owns
 * it; the show and set methods change its visibility or content. Art that fails to load leaves its
 * pointer null, and the later updates check for that. Armatures go through buildArmature so that
 * the world clock drives them. Finite effects, faces and badges clear themselves away, while the
 * two looping hints stay until the destructor disposes them.
 */
#include "game/combat/PlayerDisplays.h"

#include <cstdio>

#include "actions/DelayTime.h"
#include "actions/MoveBy.h"
#include "actions/RemoveSelf.h"
#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "base/Random.h"
#include "game/data/SkeletonLibrary.h"
#include "game/display/GameCommonUtils.h"
#include "scene/Label.h"
#include "scene/LabelAtlas.h"
#include "scene/ProgressTimer.h"
#include "scene/Sprite.h"
#include "skeleton/ArmatureDisplay.h"
#include "skeleton/WorldClock.h"

namespace {

constexpr ax::Color4B kEnemyNameColor{253, 49, 60, 255};
constexpr ax::Color4B kHumanNameColor{0, 0, 255, 255};

std::string bloodText(int blood, int total) {
    return std::to_string(blood) + "/" + std::to_string(total);
}

std::string emoticonFile(int number) {
    // The precision pads to two digits, so 7 gives biaoqingbao_07.png.
    char name[64];
    std::snprintf(name, sizeof name, "biaoqingbao/biaoqingbao_%.2d.png", number);
    return name;
}

}  // namespace

ax::ArmatureDisplay* PlayerDisplays::buildArmature(const std::string& armature,
                                                   const std::string& skeleton) {
    // Before useSkeletons this yields null, so the hints stay unset and addEffect returns null.
    return skeletons_ ? buildArmature(*skeletons_, armature, skeleton) : nullptr;
}

ax::ArmatureDisplay* PlayerDisplays::buildArmature(SkeletonLibrary& skeletons,
                                                   const std::string& armature,
                                                   const std::string& skeleton) {
    ax::Node* node = skeletons.buildArmatureDisplay(armature, skeleton, "");
    // The cast gives null both for a missing node and for one of another type. Without the clock
    // registration below, a built armature would never advance its animation.
    auto* display = dynamic_cast<ax::ArmatureDisplay*>(node);
    if (display && display->getArmature()) {
        ax::WorldClock::getInstance()->add(display->getArmature());
    }
    return display;
}

ax::Sprite* PlayerDisplays::headIconFor(PlayerType type) {
    // Stays in use for a type that has no case below.
    const char* frame = "tubiao_zhandoutouxiang.png";
    switch (type) {
        case Role1:
            frame = "tubiao_zhandoutouxiang2.png";
            break;
        case Role2:
            frame = "tubiao_zhandoutouxiang4.png";
            break;
        case Role3:
            frame = "tubiao_zhandoutouxiang5.png";
            break;
        case Monster:
            frame = "tubiao_zhandoutouxiang_lang.png";
            break;
        case Role5:
            frame = "tubiao_zhandoutouxiang3.png";
            break;
        case Role6:
            frame = "tubiao_zhandoutouxiang6.png";
            break;
        default:
            break;
    }
    return ax::Sprite::createWithSpriteFrameName(frame);
}

PlayerDisplays::~PlayerDisplays() {
    // These two loop without end, so no completion listener ever disposes them. The pointers are
    // not retained here, so this must run while the figure still holds its children.
    for (ax::ArmatureDisplay* d : {baoQiEffect_, zhiLingEffect_}) {
        if (d) {
            d->dispose();
        }
    }
}

ax::ArmatureDisplay* PlayerDisplays::addEffect(const std::string& skeleton,
                                               const std::string& armature, const std::string& name,
                                               const ax::Vec2& position, float scale, int z,
                                               const std::string& animation, int playTimes,
                                               std::function<void()> onComplete) {
    ax::ArmatureDisplay* effect = buildArmature(armature, skeleton);
    // Without art onComplete is never called, so a caller must not count on it when null comes
    // back.
    if (!effect) {
        return nullptr;
    }
    effect->setName(name);
    effect->setPosition(position);
    effect->setScale(scale);
    figure_.addChild(effect, z);
    // A looping effect gets no listener: it ignores onComplete and stays until someone else
    // removes it. The listener is attached before play so that it is in place when the animation
    // ends.
    if (playTimes > 0) {
        effect->addEventListener(ax::ArmatureEvent::COMPLETE,
                                 [effect, onComplete](const ax::ArmatureEvent&) {
                                     // Held across the callback, since onComplete may remove the
                                     // figure's children and free the effect before dispose is
                                     // reached. For the same reason a caller should not keep the
                                     // returned pointer of a finite effect past its completion.
                                     effect->retain();
                                     if (onComplete) {
                                         onComplete();
                                     }
                                     effect->dispose();
                                     effect->release();
                                 });
    }
    effect->getAnimation()->play(animation, playTimes);
    return effect;
}

// Has to run before either showBiaoQing method, as both add their face to this node directly.
void PlayerDisplays::addEmoticonAnchor() {
    biaoQingNode_ = ax::Node::create();
    biaoQingNode_->setPosition(70, 100);
    figure_.addChild(biaoQingNode_, 10);
}

void PlayerDisplays::addOrderHint() {
    zhiLingEffect_ = buildArmature("zhiling", kEffectsSkeleton);
    if (zhiLingEffect_) {
        zhiLingEffect_->setPosition(0, 100);
        zhiLingEffect_->setScale(1.5f);
        zhiLingEffect_->setVisible(false);
        zhiLingEffect_->getAnimation()->play("TXzhiling", 0);
        figure_.addChild(zhiLingEffect_, 1);
    }
}

void PlayerDisplays::addRageGlow() {
    baoQiEffect_ = buildArmature("baoqi", kEffectsSkeleton);
    if (baoQiEffect_) {
        baoQiEffect_->setPosition(0, -15);
        baoQiEffect_->setScale(1.6f);
        baoQiEffect_->setVisible(false);
        baoQiEffect_->getAnimation()->play("TXbaoqi", 0);
        // The negative order draws the glow behind the figure.
        figure_.addChild(baoQiEffect_, -1);
    }
}

void PlayerDisplays::addBloodBar(int blood, int total, float fraction) {
    // The frame is the parent of the icon, fill and text, so hiding it hides them all. If it is
    // missing, none of them is built and showBlood does nothing.
    ax::Sprite* frame = ax::Sprite::createWithSpriteFrameName("kuangti_xuecao.png");
    if (!frame) {
        return;
    }
    bloodSpr_ = frame;
    frame->setPosition(0, -40);
    // The scale also applies to the children, whose positions are in the frame's unscaled units:
    // the icon's x of 30 ends up 9 from the frame's left edge.
    frame->setScale(0.3f);
    figure_.addChild(frame);
    const ax::Size size = frame->getContentSize();
    if (ax::Sprite* icon = ax::Sprite::createWithSpriteFrameName("tubiao_xueliang.png")) {
        icon->setPosition(30, 25);
        frame->addChild(icon);
    }
    if (ax::Sprite* fill = ax::Sprite::createWithSpriteFrameName("kuangti_xutiao.png")) {
        bloodBar_ = ax::ProgressTimer::create(fill);
        bloodBar_->setType(ax::ProgressTimer::Type::BAR);
        // Midpoint x 0 with a change rate of (1, 0) makes the bar fill from its left end, along
        // its width only.
        bloodBar_->setMidpoint(ax::Vec2(0, 0.5f));
        bloodBar_->setBarChangeRate(ax::Vec2(1, 0));
        // Placed from the frame's size: a width of 200 would give 0.58 * 200 - 4 = 112.
        bloodBar_->setPosition(0.58f * size.width - 4, 0.5f * size.height - 1);
        frame->addChild(bloodBar_);
    }
    bloodText_ = GameCommonUtils::getNumTxetAtlax(bloodText(blood, total));
    if (bloodText_) {
        bloodText_->setAnchorPoint(ax::Vec2::ANCHOR_MIDDLE);
        bloodText_->setPosition(size.width / 2, size.height / 2);
        frame->addChild(bloodText_, 1);
    }
    showBlood(blood, total, fraction);
}

void PlayerDisplays::showBlood(int blood, int total, float fraction) {
    if (bloodBar_) {
        // The timer counts from 0 to 100, so a fraction of 0.25 becomes 25.
        bloodBar_->setPercentage(fraction * 100);
    }
    if (bloodText_) {
        bloodText_->setString(bloodText(blood, total));
    }
}

void PlayerDisplays::addNameLabel(const std::string& name, bool computer) {
    nameLabel_ = ax::Label::createWithSystemFont(name, "Arial", 20);
    if (!nameLabel_) {
        return;
    }
    nameLabel_->setTextColor(computer ? kEnemyNameColor : kHumanNameColor);
    nameLabel_->setPosition(0, 80);
    figure_.addChild(nameLabel_, 1);
}

void PlayerDisplays::setName(const std::string& name) {
    if (nameLabel_) {
        nameLabel_->setString(name);
    }
}

void PlayerDisplays::addArrow() {
    arrow_ = ax::Sprite::create("ingame/jiantou.png");
    if (!arrow_) {
        return;
    }
    arrow_->setPosition(0, 120);
    arrow_->setVisible(false);
    figure_.addChild(arrow_, 10);
    // The two moves cancel out, so the arrow bobs between y 120 and 90 without drifting, however
    // long it loops.
    arrow_->runAction(ax::RepeatForever::create(ax::Sequence::create(
        {ax::MoveBy::create(0.5f, ax::Vec2(0, -30)), ax::MoveBy::create(0.5f, ax::Vec2(0, 30))})));
}

void PlayerDisplays::setArrowShown(bool shown) {
    if (arrow_) {
        arrow_->setVisible(shown);
    }
}

void PlayerDisplays::showBiaoQingGaoXing() {
    // Faces 1 to 6 belong to this mood and 7 to 14 to the other. Each removes itself after two
    // seconds; a second call within that time adds another face without clearing the first.
    if (ax::Sprite* face = ax::Sprite::create(emoticonFile(ax::Random::randomInt(1, 6)))) {
        biaoQingNode_->addChild(face, 10);
        face->runAction(ax::Sequence::create({ax::DelayTime::create(2), ax::RemoveSelf::create()}));
    }
}

void PlayerDisplays::showBiaoQingShangXin() {
    if (ax::Sprite* face = ax::Sprite::create(emoticonFile(ax::Random::randomInt(7, 14)))) {
        biaoQingNode_->addChild(face, 10);
        face->runAction(ax::Sequence::create({ax::DelayTime::create(2), ax::RemoveSelf::create()}));
    }
}

void PlayerDisplays::showBaoQiTiShi(bool show) {
    if (baoQiEffect_) {
        baoQiEffect_->setVisible(show);
    }
}

void PlayerDisplays::showXiaDaZhiLingTiShi(bool show) {
    // Repeated calls with the same value leave here, so the running animation is not restarted
    // each time.
    if (!zhiLingEffect_ || zhiLingEffect_->isVisible() == show) {
        return;
    }
    zhiLingEffect_->setVisible(show);
    if (show) {
        zhiLingEffect_->getAnimation()->play("TXzhiling", 0);
    }
}

void PlayerDisplays::showUsedSkillSpr(ax::Sprite* icon, const std::string& captionFile,
                                      float captionScale) {
    if (!icon) {
        return;
    }
    // Multiplies the scale the icon arrives with instead of replacing it.
    icon->setScale(icon->getScale() * 0.6f);
    icon->setPosition(-40, 70);
    figure_.addChild(icon, 100);
    if (ax::Sprite* caption = ax::Sprite::create(captionFile)) {
        caption->setScale(captionScale);
        caption->setAnchorPoint(ax::Vec2(0, 0.5f));
        const ax::Size size = icon->getContentSize();
        // Measured in the icon's unscaled units, as the caption is its child: beside a 100 wide
        // icon it starts at x 110. It shrinks, rises and disappears together with the icon.
        caption->setPosition(size.width + 10, size.height / 2);
        icon->addChild(caption);
    }
    icon->runAction(
        ax::Sequence::create({ax::MoveBy::create(1, ax::Vec2(0, 50)), ax::RemoveSelf::create()}));
}

void PlayerDisplays::hideForDeath() {
    // The casts give the list a single element type. An entry is null if its add method was not
    // called or its art was missing.
    for (ax::Node* n :
         {static_cast<ax::Node*>(baoQiEffect_), bloodSpr_, static_cast<ax::Node*>(nameLabel_),
          biaoQingNode_, static_cast<ax::Node*>(arrow_)}) {
        if (n) {
            n->setVisible(false);
        }
    }
}

// Keeps no record of a death: passing true after hideForDeath would bring the blood bar and name
// back.
void PlayerDisplays::setStatusShown(bool shown) {
    for (ax::Node* n : {bloodSpr_, static_cast<ax::Node*>(nameLabel_)}) {
        if (n) {
            n->setVisible(shown);
        }
    }
}
