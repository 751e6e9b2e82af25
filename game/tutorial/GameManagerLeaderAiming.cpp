// The tutorial's gates on touches and aim: controls that the script switches, the fixed strength
// of the scripted shots, and trajectory dots tinted by whether the shot would pass the target.
#include "events/Touch.h"
#include "game/combat/GamePlayer.h"
#include "game/display/GameCommonUtils.h"
#include "game/tutorial/GameManagerLeader.h"
#include "game/tutorial/LeaderScene.h"
#include "scene/Director.h"
#include "scene/Sprite.h"

namespace {

constexpr float kTargetReach = 50;
constexpr float kTargetPassDistance = 30;
const ax::Color3B kClearDots(0, 255, 0);
const ax::Color3B kBlockedDots(255, 0, 0);
const ax::Color3B kPlainDots(255, 255, 255);

}  // namespace

bool GameManagerLeader::acceptsTouches() const {
    return !scriptOver() && enablePlayerControl_ && mainPlayer_;
}

bool GameManagerLeader::acceptsTouchDown() const {
    return acceptsTouches() && !isShowingDaZhao_;
}

// The camera the script waits for is not the player's to pan.
bool GameManagerLeader::mayPan() const {
    return !scriptWaitsForCamera();
}

void GameManagerLeader::onAimBegun() {
    if (LeaderScene* s = script()) {
        s->removeHand();
    }
}

void GameManagerLeader::checkAttackTouch(ax::Touch* touch) {
    if (!enablePlayerControl_) {
        return;
    }
    // The battle's aim; without angle-limit lines its red-guide step shows nothing.
    GameManager::checkAttackTouch(touch);
    if (!aim_.isValid() || !mainPlayer_) {
        return;
    }
    AimedShots& shots = aim_.shots();
    int step = scriptStep();
    if (step == 4 || step == 8) {
        // The dots follow the drag; the shot the lesson depends on does not.
        shots.main = fixedShotVelocity();
    }
    if (!mainPlayer_->getIsActiveSkill(ZhuQingTing) && mainPlayer_->getIsActiveSkill(SanShe)) {
        shots.split2 = fixedSplitVelocity2();
        shots.split3 = fixedSplitVelocity3();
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
