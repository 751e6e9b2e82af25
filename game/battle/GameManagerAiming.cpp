// The human's turn input: the move buttons, the slingshot aim with its range circle, hint box and
// limit lines, the predicted trajectory dots and the release that fires.
#include <cmath>

#include "actions/Blink.h"
#include "actions/RepeatForever.h"
#include "base/Angles.h"
#include "events/EventDispatcher.h"
#include "events/Touch.h"
#include "game/battle/GameManager.h"
#include "game/combat/GameBullet.h"
#include "game/combat/GamePlayer.h"
#include "game/data/LocalizedStrings.h"
#include "physics/PhysicsBody.h"
#include "scene/Director.h"
#include "scene/Label.h"
#include "scene/ProgressTimer.h"
#include "scene/Sprite.h"
#include "ui/Button.h"

namespace {

// Shortest drag, in touch coordinates, that counts as an aim. A shorter one cancels the aim, and a
// drag of exactly 60 leaves the previous state as it was.
constexpr float kMinDrag = 60;
// Caps each axis before the angle is taken: 600 across and 300 down is read as 300 and 300, so 45
// degrees.
constexpr float kMaxDragAxis = 300;
constexpr float kTouchMoveThreshold = 5;
constexpr float kAttackReach = 500;

// Callers use the result without a null check, so a missing frame has to give an empty sprite
// instead of null.
ax::Sprite* frameSprite(const std::string& name) {
    auto* sprite = ax::Sprite::createWithSpriteFrameName(name);
    return sprite ? sprite : ax::Sprite::create();
}

}  // namespace

// Builds the aim displays once and leaves the circle, hint box and limit lines hidden. It needs
// mapLayer_ to exist. The angle limits are cut to whole degrees and kept for the arc in
// showAttackHint, while checkAttackTouch reads the exact limits from the combatant.
void GameManager::initAttackHint() {
    if (mainPlayer_) {
        minAttackRotation_ = static_cast<int>(mainPlayer_->getMinAttackRotation());
        maxAttackRotation_ = static_cast<int>(mainPlayer_->getMaxAttackRotation());
    }
    // The dots hang under the map layer, so they use map coordinates and move with pans and zooms.
    bombLinesNode_ = ax::Node::create();
    mapLayer_->addChild(bombLinesNode_, GameBattleZ::kAimDisplays);

    attackRangeCircle_ = frameSprite("fanweiquan_gongjikedu.png");
    attackRangeCircle_->setVisible(false);
    mapLayer_->addChild(attackRangeCircle_, GameBattleZ::kAimDisplays);
    ax::Size circle = attackRangeCircle_->getContentSize();
    ax::Vec2 centre(circle.width / 2, circle.height / 2);
    auto* back = frameSprite("fanweiquan_caokong.png");
    // The empty fallback sprite can have zero width, which must not be divided by. Otherwise the
    // back is fitted to 690 units, so art 345 wide gets scale 2.
    if (back->getContentSize().width > 0) {
        back->setScale(690 / back->getContentSize().width);
    }
    back->setPosition(centre);
    attackRangeCircle_->addChild(back, -1);
    attackRangeArc_ = ax::ProgressTimer::create(frameSprite("fanweiquan_gongji.png"));
    attackRangeArc_->setType(ax::ProgressTimer::Type::RADIAL);
    attackRangeArc_->setPosition(centre);
    attackRangeCircle_->addChild(attackRangeArc_);

    attackHintBox_ = frameSprite("kuangti_jinengkuang.png");
    attackHintBox_->setVisible(false);
    attackHintBox_->setScale(0.7f);
    mapLayer_->addChild(attackHintBox_, GameBattleZ::kAimDisplays);
    ax::Size box = attackHintBox_->getContentSize();
    auto* text = ax::Label::createWithSystemFont(LocalizedStrings::getStringByKey("GongJiTiShi"),
                                                 "Arial", 30);
    text->setPosition(box.width / 2, box.height / 2);
    attackHintBox_->addChild(text, 1);
    // The lines are children of the hint box, so they show only while the box is visible too.
    // Order 0 keeps them under the text at order 1.
    angleLimitLines_ = ax::Node::create();
    angleLimitLines_->setPosition(box.width / 2, box.height / 2);
    angleLimitLines_->setVisible(false);
    attackHintBox_->addChild(angleLimitLines_, 0);
    for (float rotation : {-10.0f, -45.0f}) {
        auto* line = ax::Sprite::create("gameUI/fanweiquan_jiaoduxian.png");
        // Anchored at its right end, a line reaches left from the box centre, and the negative
        // rotations dip it below the horizontal. That is the side the finger pulls to when the
        // combatant faces right.
        line->setAnchorPoint(ax::Vec2(1, 0.5f));
        line->setRotation(rotation);
        line->runAction(ax::RepeatForever::create(ax::Blink::create(2, 3)));
        angleLimitLines_->addChild(line);
    }
}

void GameManager::initMenu() {
    moveButtonsPad_ = frameSprite("kuangti_yidong.png");
    ax::Vec2 origin = ax::Director::getInstance()->getVisibleOrigin();
    moveButtonsPad_->setPosition(origin + ax::Vec2(250, 140));
    addChild(moveButtonsPad_, GameBattleZ::kMoveButtons);
    float half = moveButtonsPad_->getContentSize().height / 2;
    ax::Vec2 first(100, half);
    // Tags 1 and 2 are what walkByButton and getMoveButton identify the buttons by, so they must
    // change together.
    for (int tag : {1, 2}) {
        auto* button = ax::ui::Button::create("kuangti_yidongjiantou.png", "", "",
                                              ax::ui::Widget::TextureResType::PLIST);
        button->setPosition(tag == 1 ? first : first + ax::Vec2(200, 0));
        // Both buttons share one arrow image; a negative x scale mirrors it for the right one.
        if (tag == 2) {
            button->setScaleX(-button->getScaleX());
        }
        button->addTouchEventListener([this](ax::Ref* sender, ax::ui::Widget::TouchEventType t) {
            buttonMenuCallback(sender, t);
        });
        moveButtonsPad_->addChild(button, GameBattleZ::kMoveButtons, tag);
    }
    moveButtonsPad_->setVisible(false);
}

// Each button event passes this check, so a press made while isEnablePlayerAttack is false does
// not start a walk.
void GameManager::buttonMenuCallback(ax::Ref* sender, ax::ui::Widget::TouchEventType type) {
    if (isEnablePlayerAttack()) {
        walkByButton(sender, type);
    }
}

// The move pad's left (tag 1) and right (tag 2) buttons walk the human's combatant while held.
void GameManager::walkByButton(ax::Ref* sender, ax::ui::Widget::TouchEventType type) {
    auto* node = dynamic_cast<ax::Node*>(sender);
    if (!node || !mainPlayer_ || (node->getTag() != 1 && node->getTag() != 2)) {
        return;
    }
    if (type == ax::ui::Widget::TouchEventType::BEGAN) {
        mainPlayer_->move(node->getTag() == 1 ? GameDirection::Left : GameDirection::Right);
    } else if (type == ax::ui::Widget::TouchEventType::ENDED ||
               type == ax::ui::Widget::TouchEventType::CANCELED) {
        mainPlayer_->idle(0);
    }
}

ax::Node* GameManager::getMoveButton(int tag) const {
    return moveButtonsPad_ ? moveButtonsPad_->getChildByTag(tag) : nullptr;
}

void GameManager::setMoveBtnsVisable(bool visible) {
    if (moveButtonsPad_) {
        moveButtonsPad_->setVisible(visible);
    }
}

// Places the circle at the combatant and turns the arc to the allowed firing angles. A radial
// timer fills clockwise from twelve o'clock, so elevations are converted to clock angles, with the
// ground tilt added.
void GameManager::showAttackHint() {
    if (!mainPlayer_ || !attackRangeCircle_) {
        return;
    }
    attackRangeCircle_->setVisible(true);
    float tilt = mainPlayer_->getPlayerMoveDegree();
    auto minR = static_cast<float>(minAttackRotation_);
    auto maxR = static_cast<float>(maxAttackRotation_);
    if (mainPlayer_->getDirection() == GameDirection::Left) {
        attackRangeArc_->setPercentage((maxR - minR - 10) / 360 * 100);
        // 270 is nine o'clock, the horizontal on the left. With limits 10 and 80 on flat ground
        // the arc starts at 280 and sweeps 60 degrees, to 340.
        attackRangeArc_->setRotation(minR + 270 + tilt);
        attackRangeCircle_->setPosition(mainPlayer_->getPosition() + ax::Vec2(15, -20));
    } else {
        attackRangeArc_->setPercentage((maxR - minR - 20) / 360 * 100);
        // The 110 here and the 20 taken off the sweep belong together: the arc then ends at 90
        // minus the lower limit. With limits 10 and 80 it starts at 30 and sweeps 50, ending at
        // 80, which is 10 degrees above the right-hand horizontal.
        attackRangeArc_->setRotation(110 - maxR + tilt);
        attackRangeCircle_->setPosition(mainPlayer_->getPosition() + ax::Vec2(-25, -20));
    }
    mainPlayer_->showXiaDaZhiLingTiShi(true);
}

// Leaves the hint box alone; touchEnd hides that one.
void GameManager::clearAttackHint() {
    if (attackRangeCircle_) {
        attackRangeCircle_->setVisible(false);
    }
    clearBombLines();
    if (mainPlayer_) {
        mainPlayer_->showXiaDaZhiLingTiShi(false);
    }
}

void GameManager::showAttackRedLine(bool on) {
    if (!angleLimitLines_) {
        return;
    }
    // The facing is read only when switching on, so the combatant has to be turned first, as
    // checkAttackTouch does.
    angleLimitLines_->setVisible(on);
    if (on && mainPlayer_) {
        angleLimitLines_->setRotation(mainPlayer_->getDirection() == GameDirection::Right ? 0
                                                                                          : -130);
    }
}

// Hides the parent but keeps the dots, which drawPoints uses again.
void GameManager::clearBombLines() {
    if (bombLinesNode_) {
        bombLinesNode_->setVisible(false);
    }
}

void GameManager::showFireBombLines(const ax::Vec2& worldPoint, const ax::Vec2& velocity) {
    if (!mainPlayer_ || !mainPlayer_->getIsEnableAim() || !mainPlayer_->getModeBullet()) {
        return;
    }
    // predictFlight and the dots work in map layer coordinates, while the fire point comes in
    // world coordinates.
    ax::Vec2 start = mapLayer_->convertToNodeSpace(worldPoint);
    std::vector<ax::Vec2> points = predictFlight(mainPlayer_->getModeBullet(), start, velocity);
    if (!points.empty()) {
        drawPoints(points);
    }
}

void GameManager::drawPoints(const std::vector<ax::Vec2>& points) {
    bombLinesNode_->setVisible(true);
    const auto& dots = bombLinesNode_->getChildren();
    // Dots are reused by index: a first call with 30 points creates 30 dots, and a second call
    // with 30 only moves them.
    for (size_t i = 0; i < points.size(); ++i) {
        ax::Node* dot = nullptr;
        if (i < dots.size()) {
            dot = dots.at(i);
        } else {
            dot = frameSprite("tubiao_tongyongdian.png");
            dot->setScale(2);
            bombLinesNode_->addChild(dot);
        }
        dot->setPosition(points[i]);
    }
}

// A finger put down on the range circle takes the aim: the drag starts from there, the hint box
// shows where, and the shot velocities start from their resting values.
void GameManager::beginAim(ax::Touch* touch, const ax::Vec2& location) {
    // Marks which finger owns the aim; moves and releases are matched against it, and no other
    // finger can aim while it is set.
    attackTouch_ = touch;
    aimAnchor_ = location;
    lastAttackTouchPos_ = location;
    attackHintBox_->setPosition(mapLayer_->convertToNodeSpace(location));
    attackHintBox_->setVisible(true);
    mainPlayer_->startAttackAni();
    // checkAttackTouch overwrites the main velocity once the drag is long enough, and the split
    // ones only while the spread skill applies.
    mainShotVelocity_ = ax::Vec2(30, 30);
    splitShotVelocity2_ = ax::Vec2(20, 20);
    splitShotVelocity3_ = ax::Vec2(40, 40);
    getEventDispatcher()->dispatchCustomEvent(GameBattleEvents::kTouchAttackBegin);
}

void GameManager::onTouchesBegan(const std::vector<ax::Touch*>& touches, ax::Event* /*event*/) {
    if (!mainPlayer_) {
        return;
    }
    for (ax::Touch* touch : touches) {
        ax::Vec2 location = touch->getLocation();
        ax::Vec2 circle =
            attackRangeCircle_->getParent()->convertToWorldSpace(attackRangeCircle_->getPosition());
        // Both points are in world coordinates, so the reach grows with the zoom: 500 at map scale
        // 1.5, about 767 at 2.3.
        float reach = mapLayer_->getScale() * kAttackReach / 1.5f;
        if (!attackTouch_ && location.distance(circle) <= reach && isEnablePlayerAttack()) {
            beginAim(touch, location);
        } else if (touches.size() <= 1 && !panTouches_.contains(touch)) {
            panTouches_.pushBack(touch);
        }
    }
}

void GameManager::onTouchesMoved(const std::vector<ax::Touch*>& touches, ax::Event* /*event*/) {
    if (!mainPlayer_) {
        return;
    }
    for (ax::Touch* touch : touches) {
        if (touch == attackTouch_) {
            if (isEnablePlayerAttack() &&
                touch->getLocation().distance(lastAttackTouchPos_) > kTouchMoveThreshold) {
                checkAttackTouch(touch);
                lastAttackTouchPos_ = touch->getLocation();
            }
            // Ends the whole batch, so fingers listed after the aiming one neither pan nor pinch
            // in this event.
            return;
        }
        handlePan(touch);
        handlePinch(touch);
    }
}

// Turns the pull into facing, elevation and velocity, like a slingshot: the shot goes opposite to
// the finger. From anchor (500, 400) to finger (350, 250) the drag is about 212 and the combatant
// faces right at 45 degrees. On flat ground, with limits that allow 45, the main velocity comes
// out near (500, 500).
void GameManager::checkAttackTouch(ax::Touch* touch) {
    if (!mainPlayer_ || mainPlayer_->getPlayerStatus() != PlayerStatus::Aiming) {
        return;
    }
    ax::Vec2 finger = touch->getLocation();
    // Only a downward pull aims. At or above the anchor the last aim stands, so a release there
    // still fires it if it was valid.
    if (finger.y >= aimAnchor_.y) {
        return;
    }
    float drag = finger.distance(aimAnchor_);
    if (drag < kMinDrag) {
        aimValid_ = false;
        clearBombLines();
        return;
    }
    if (drag == kMinDrag) {
        return;
    }
    aimValid_ = true;
    // A pull straight down counts as facing right. The turn must come before the hint, the sign
    // and the angle below, which all read the direction.
    mainPlayer_->turnToDirection(finger.x > aimAnchor_.x ? GameDirection::Left
                                                         : GameDirection::Right);
    showAttackHint();
    float sign = mainPlayer_->getDirection() == GameDirection::Right ? 1.0f : -1.0f;
    float dx = std::min(std::fabs(aimAnchor_.x - finger.x), kMaxDragAxis);
    float dy = std::min(aimAnchor_.y - finger.y, kMaxDragAxis);
    float elevation = std::fabs(std::atan2(dy, dx) * ax::kRadToDeg);
    // std::clamp needs the lower limit not to exceed the upper one.
    elevation = std::clamp(elevation, mainPlayer_->getMinAttackRotation(),
                           mainPlayer_->getMaxAttackRotation());
    mainPlayer_->aimToAngle(elevation);
    // A pull beyond a limit is clamped onto it, so the lines stay on for as long as the finger is
    // out there.
    showAttackRedLine(std::fabs(elevation - mainPlayer_->getMinAttackRotation()) <= 2 ||
                      std::fabs(elevation - mainPlayer_->getMaxAttackRotation()) <= 2);
    int tilt = static_cast<int>(mainPlayer_->getPlayerMoveDegree()) % 360;
    // The full turn drops out in sine and cosine, which leaves elevation minus tilt facing right
    // and plus tilt facing left. With elevation 45 and tilt 10 the shot leaves at 35 or 55
    // degrees; sign then mirrors x for the left.
    float angle = mainPlayer_->getDirection() == GameDirection::Right
                      ? elevation + static_cast<float>(360 - tilt)
                      : elevation - static_cast<float>(360 - tilt);
    angle *= ax::kDegToRad;
    auto velocityAt = [&](float power) {
        return ax::Vec2(drag * std::cos(angle) * power / 300 * sign,
                        drag * std::sin(angle) * power / 300);
    };
    mainShotVelocity_ = velocityAt(1000);
    showFireBombLines(mainPlayer_->getFirePoint(), mainShotVelocity_);
    // Must match the condition in fireMainPlayerBombs, which fires these two velocities. They are
    // 90 and 110 percent of the main one at the same angle.
    if (!mainPlayer_->getIsActiveSkill(ZhuQingTing) && mainPlayer_->getIsActiveSkill(SanShe)) {
        splitShotVelocity2_ = velocityAt(900);
        splitShotVelocity3_ = velocityAt(1100);
    }
}

void GameManager::touchEnd(ax::Touch* touch) {
    if (!mainPlayer_) {
        return;
    }
    if (touch == attackTouch_) {
        // Cleared before the turn check, so that a later finger can take the aim even if this
        // release comes too late to fire.
        attackTouch_ = nullptr;
        if (!isEnablePlayerAttack()) {
            return;
        }
        if (aimValid_) {
            ++attackTiems_;
            // With the big move the shot waits for the cut-in to end, and the velocities are read
            // only then, so they must stay unchanged until that point.
            if (mainPlayer_->getEnableDaZhao()) {
                showDaZhaoAni(mainPlayer_, true);
            } else {
                fireMainPlayerBombs();
            }
        }
        // The next drag has to pass the minimum length again; otherwise a mere tap would fire the
        // old shot.
        aimValid_ = false;
        attackHintBox_->setVisible(false);
        clearBombLines();
        // Sent whether or not a shot was fired.
        getEventDispatcher()->dispatchCustomEvent(GameBattleEvents::kTouchAttackEnd);
        return;
    }
    panTouches_.eraseObject(touch);
}
