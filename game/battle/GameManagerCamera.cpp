// The battle camera on the map layer: the rig decides over plain views, this applies them to the
// map layer, turns the followed node and the framed fighters into values, and runs the shake on
// the layer. It only changes what is drawn: the battle's physics is in map pixels.
#include <cmath>

#include "actions/CallFunc.h"
#include "actions/Sequence.h"
#include "actions/Shake.h"
#include "events/Touch.h"
#include "game/battle/GameManager.h"
#include "game/combat/GamePlayer.h"
#include "game/display/ScreenBoxes.h"
#include "physics/PhysicsWorld.h"
#include "scene/Director.h"
#include "scene/Sprite.h"

namespace {

bool isCombatant(ax::Node* node) {
    auto* typed = dynamic_cast<GameTypeBase*>(node);
    return typed && (typed->getGameObjType() == GameObjectType::PlayerSide ||
                     typed->getGameObjType() == GameObjectType::EnemySide);
}

bool isAlive(GamePlayer* p) {
    return p && p->getPlayerStatus() != PlayerStatus::Dead && p->getParent();
}

}  // namespace

CameraView GameManager::cameraView() const {
    return {mapLayer_->getPosition(), mapLayer_->getScale()};
}

CameraBounds GameManager::cameraBounds() const {
    CameraBounds bounds{ax::Director::getInstance()->getVisibleRect(), std::nullopt};
    if (backgroundSprite_) {
        bounds.backdrop = CameraBackdrop{
            backgroundSprite_->getPosition(),
            ax::Vec2(
                backgroundSprite_->getContentSize().width * backgroundSprite_->getScaleX() / 2,
                backgroundSprite_->getContentSize().height * backgroundSprite_->getScaleY() / 2)};
    }
    return bounds;
}

std::optional<FollowTarget> GameManager::followTarget() const {
    if (!cameraTarget_) {
        return std::nullopt;
    }
    FollowTarget target;
    if (ax::Node* parent = cameraTarget_->getParent()) {
        target.placed = true;
        target.onScreen = parent->convertToWorldSpace(cameraTarget_->getPosition());
    }
    target.combatant = isCombatant(cameraTarget_);
    auto* object = dynamic_cast<GameObjectBase*>(cameraTarget_);
    target.moving = !object || object->getIsPosChanged();
    return target;
}

ax::Vec2 GameManager::moveMap(const ax::Vec2& offset) {
    CameraView before = cameraView();
    CameraView after = BattleCamera::moved(cameraBounds(), before, offset);
    mapLayer_->setPosition(after.position);
    return after.position - before.position;
}

ax::Vec2 GameManager::clampMove(const ax::Vec2& offset) const {
    return BattleCamera::clampMove(cameraBounds(), cameraView(), offset);
}

void GameManager::mapScaleAdd(float amount) {
    float scale = camera_.zoom(mapLayer_->getScale(), amount);
    mapLayer_->setScale(scale);
    moveMap(ax::Vec2());
}

void GameManager::updateCamera(float dt) {
    if (std::optional<float> zoom = camera_.zoomStep(mapLayer_->getScale())) {
        mapScaleAdd(*zoom);
    }
    if (!camera_.followStep(dt)) {
        return;
    }
    std::optional<FollowTarget> target = followTarget();
    ax::Vec2 wanted;
    if (target && target->placed) {
        wanted = BattleCamera::centreOn(cameraBounds(), target->onScreen);
        // A turn's combatant is framed off the centre when that keeps him and his target out
        // from under the HUD.
        if (target->combatant) {
            std::vector<FramedFigure> figures = framedFigures();
            ax::Vec2 shift;
            if (!figures.empty()) {
                shift = camera_.frame(*target, cameraBounds().screen, figures, hudAreas(),
                                      clampMove(wanted));
            }
            if (shift != ax::Vec2::ZERO) {
                wanted = clampMove(wanted) + shift;
            }
        }
    }
    ax::Vec2 moved = moveMap(wanted * camera_.getFollowEase());
    const FollowTarget* followed = target ? &*target : nullptr;
    // The timeout is counted first: every frame of a follow counts.
    bool timedOut = camera_.framingTimedOut(followed, dt);
    if (camera_.settles(followed, moved) || timedOut) {
        camera_.stopFollowing();
        cameraTarget_ = nullptr;
        onCameraSettled();
    }
}

void GameManager::handlePan(ax::Touch* touch) {
    if (panTouches_.size() != 1 || panTouches_.front() != touch) {
        return;
    }
    ax::Vec2 offset = touch->getLocation() - touch->getPreviousLocation();
    if (moveButtonsPad_ && moveButtonsPad_->getBoundingBox().containsPoint(touch->getLocation())) {
        return;
    }
    moveMap(offset);
    std::optional<FollowTarget> target = followTarget();
    camera_.panned(target ? &*target : nullptr);
}

void GameManager::handlePinch(ax::Touch* touch) {
    if (panTouches_.size() != 2 || !panTouches_.contains(touch) || !isEnablePlayerAttack()) {
        return;
    }
    ax::Touch* a = panTouches_.at(0);
    ax::Touch* b = panTouches_.at(1);
    camera_.pinched(a->getLocation().distance(b->getLocation()),
                    a->getPreviousLocation().distance(b->getPreviousLocation()));
}

void GameManager::shakeMap() {
    if (!camera_.startShake()) {
        return;
    }
    mapLayer_->runAction(ax::Sequence::create(
        {ax::Shake::create(BattleCamera::kShakeSeconds, 0, BattleCamera::kShakeStrengthY),
         ax::CallFunc::create([this] { shakeEnd(); })}));
}

void GameManager::shakeEnd() {
    camera_.endShake();
}

void GameManager::simulateInMapLayer() {
    if (physicsWorld_ && mapLayer_) {
        physicsWorld_->setSimulationFrame(mapLayer_);
    }
}

std::vector<ax::Rect> GameManager::hudAreas() const {
    std::vector<ax::Rect> areas;
    if (hudAreas_) {
        hudAreas_(areas);
    }
    for (ax::Node* child : getChildren()) {
        int z = child->getLocalZOrder();
        if (z == GameBattleZ::kHeadIcons || z == GameBattleZ::kMoveButtons) {
            ScreenBoxes::collectShown(child, areas);
        }
    }
    return areas;
}

std::vector<GamePlayer*> GameManager::framedFighters() const {
    std::vector<GamePlayer*> fighters;
    auto* acting = dynamic_cast<GamePlayer*>(cameraTarget_);
    if (!isAlive(acting)) {
        return fighters;
    }
    fighters.push_back(acting);
    // His target: the one a computer chose last, else the nearest living opponent.
    GamePlayer* target = acting->getIsAutoAttack() ? acting->getLastTarget() : nullptr;
    if (!isAlive(target) || target == acting) {
        target = nullptr;
        float best = 0;
        for (GamePlayer* p : players_) {
            if (p == acting || !isAlive(p) || p->getGameObjType() == acting->getGameObjType()) {
                continue;
            }
            float d = p->getPosition().distance(acting->getPosition());
            if (!target || d < best) {
                target = p;
                best = d;
            }
        }
    }
    if (target) {
        fighters.push_back(target);
    }
    return fighters;
}

ax::Rect GameManager::fighterBox(GamePlayer* fighter) const {
    ax::Vec2 at = fighter->getParent()->convertToWorldSpace(fighter->getPosition());
    return BattleCamera::figureBox(at, mapLayer_->getScale() * std::fabs(fighter->getScaleY()));
}

std::vector<FramedFigure> GameManager::framedFigures() const {
    std::vector<FramedFigure> figures;
    for (GamePlayer* f : framedFighters()) {
        figures.push_back({fighterBox(f), f->getParent()->convertToWorldSpace(f->getPosition())});
    }
    return figures;
}
