// The tutorial's touches and aim: controls that the script switches, the fixed strength of the
// scripted shots, and trajectory dots tinted by whether the shot would pass the target.
#include "events/Touch.h"
#include "game/battle/GameBattleEvents.h"
#include "game/combat/GamePlayer.h"
#include "game/display/GameCommonUtils.h"
#include "game/tutorial/GameManagerLeader.h"
#include "game/tutorial/LeaderScene.h"
#include "scene/Director.h"
#include "scene/EventDispatcher.h"
#include "scene/Sprite.h"

namespace {

// A fixed reach around the range circle, whatever the zoom.
constexpr float kAttackReach = 500;
constexpr float kTargetReach = 50;
constexpr float kTargetPassDistance = 30;
const ax::Color3B kClearDots(0, 255, 0);
const ax::Color3B kBlockedDots(255, 0, 0);
const ax::Color3B kPlainDots(255, 255, 255);

}  // namespace

bool GameManagerLeader::ignoresTouches() const {
    return scriptOver() || !enablePlayerControl_ || !mainPlayer_;
}

void GameManagerLeader::onLeaderTouchesBegan(const std::vector<ax::Touch*>& touches) {
    if (ignoresTouches() || isShowingDaZhao_) {
        return;
    }
    for (ax::Touch* touch : touches) {
        ax::Vec2 location = touch->getLocation();
        ax::Vec2 circle =
            attackRangeCircle_->getParent()->convertToWorldSpace(attackRangeCircle_->getPosition());
        if (!attackTouch_ && location.distance(circle) <= kAttackReach && isEnablePlayerAttack()) {
            beginAim(touch, location);
            if (LeaderScene* s = script()) {
                s->removeHand();
            }
        } else if (touches.size() <= 1 && !panTouches_.contains(touch)) {
            panTouches_.pushBack(touch);
        }
    }
}

void GameManagerLeader::onLeaderTouchesMoved(const std::vector<ax::Touch*>& touches) {
    if (ignoresTouches()) {
        return;
    }
    for (ax::Touch* touch : touches) {
        if (touch == attackTouch_) {
            if (isEnablePlayerAttack()) {
                checkAttackTouch(touch);
                lastAttackTouchPos_ = touch->getLocation();
            }
            return;
        }
        // The camera the script waits for is not the player's to pan.
        if (!scriptWaitsForCamera()) {
            handlePan(touch);
        }
        handlePinch(touch);
    }
}

void GameManagerLeader::onLeaderTouchesEnded(const std::vector<ax::Touch*>& touches) {
    if (ignoresTouches()) {
        // A touch that outlived the controls is forgotten without effect, so that a held aim
        // or pan does not block the next turn's touches.
        for (ax::Touch* touch : touches) {
            if (touch == attackTouch_) {
                attackTouch_ = nullptr;
                aimValid_ = false;
                if (attackHintBox_) {
                    attackHintBox_->setVisible(false);
                }
            }
            panTouches_.eraseObject(touch);
        }
        return;
    }
    for (ax::Touch* touch : touches) {
        touchEnd(touch);
    }
}

void GameManagerLeader::checkAttackTouch(ax::Touch* touch) {
    if (!enablePlayerControl_) {
        return;
    }
    // The battle's aim; without angle-limit lines its red-guide step shows nothing.
    GameManager::checkAttackTouch(touch);
    if (!aimValid_ || !mainPlayer_) {
        return;
    }
    int step = scriptStep();
    if (step == 4 || step == 8) {
        // The dots follow the drag; the shot the lesson depends on does not.
        mainShotVelocity_ = fixedShotVelocity();
    }
    if (!mainPlayer_->getIsActiveSkill(ZhuQingTing) && mainPlayer_->getIsActiveSkill(SanShe)) {
        splitShotVelocity2_ = fixedSplitVelocity2();
        splitShotVelocity3_ = fixedSplitVelocity3();
    }
}

void GameManagerLeader::drawPoints(const std::vector<ax::Vec2>& points) {
    GameManager::drawPoints(points);
    const ax::Color3B& tint = !enableShootDotChangeColor_ ? kPlainDots
                              : isClearToEnemy(points)    ? kClearDots
                                                          : kBlockedDots;
    const auto& dots = bombLinesNode_->getChildren();
    for (size_t i = 0; i < points.size() && i < dots.size(); ++i) {
        dots.at(i)->setColor(tint);
    }
}

bool GameManagerLeader::isClearToEnemy(const std::vector<ax::Vec2>& points) const {
    ax::Rect visible = ax::Director::getInstance()->getVisibleRect();
    for (size_t i = 1; i < points.size(); ++i) {
        const ax::Vec2& a = points[i - 1];
        const ax::Vec2& b = points[i];
        if (!visible.containsPoint(a) || !visible.containsPoint(b)) {
            continue;
        }
        if (b.distance(aimTargetPosition_) < kTargetReach &&
            GameCommonUtils::getPointToLineDistance(aimTargetPosition_, a, b) <
                kTargetPassDistance) {
            return true;
        }
    }
    return false;
}
