// The battle camera: the map layer is panned and zoomed under a fixed screen, follows a node,
// eases its zoom, takes one-finger pans and two-finger pinches, keeps the background covering
// the screen, shakes on explosions, and is mirrored onto the solver's simulation layer.
#include <algorithm>

#include "actions/CallFunc.h"
#include "actions/Sequence.h"
#include "actions/Shake.h"
#include "events/Touch.h"
#include "game/battle/GameManager.h"
#include "game/combat/GamePlayer.h"
#include "physics/PhysicsWorld.h"
#include "scene/Director.h"
#include "scene/Sprite.h"

namespace {

constexpr float kMinScale = 1.1f;
constexpr float kMaxScale = 2.3f;
// Share of the remaining zoom covered per update, whatever its length: from 1.5 towards 2.3 the
// first step is 0.04.
constexpr float kZoomEase = 0.05f;
constexpr float kShakeSeconds = 0.3f;
constexpr float kShakeStrengthY = 40;

// A null node gives false, so callers can pass cameraTarget_ unchecked.
bool isCombatant(ax::Node* node) {
    auto* typed = dynamic_cast<GameTypeBase*>(node);
    return typed && (typed->getGameObjType() == GameObjectType::PlayerSide ||
                     typed->getGameObjType() == GameObjectType::EnemySide);
}

}  // namespace

// Moves the layer, then pushes it back until the background covers the screen, and returns the
// distance really moved. World distances are applied directly to the layer's position, which needs
// a parent that is neither scaled nor rotated.
ax::Vec2 GameManager::moveMap(const ax::Vec2& offset) {
    ax::Vec2 before = mapLayer_->getPosition();
    mapLayer_->setPosition(before + offset);
    if (backgroundSprite_) {
        ax::Rect visible = ax::Director::getInstance()->getVisibleRect();
        ax::Size half(
            backgroundSprite_->getContentSize().width * backgroundSprite_->getScaleX() / 2,
            backgroundSprite_->getContentSize().height * backgroundSprite_->getScaleY() / 2);
        ax::Vec2 centre = backgroundSprite_->getPosition();
        ax::Vec2 bottomLeft =
            mapLayer_->convertToWorldSpace(centre - ax::Vec2(half.width, half.height));
        ax::Vec2 correction;
        // Only a gap is corrected: a left edge 30 inside the screen gives -30, one outside it
        // gives 0.
        correction.x -= std::max(0.0f, bottomLeft.x - visible.getMinX());
        correction.y -= std::max(0.0f, bottomLeft.y - visible.getMinY());
        mapLayer_->setPosition(mapLayer_->getPosition() + correction);
        // Measured after the first correction. If the background is smaller than the screen, this
        // corner wins.
        ax::Vec2 topRight =
            mapLayer_->convertToWorldSpace(centre + ax::Vec2(half.width, half.height));
        correction = ax::Vec2();
        correction.x -= std::min(0.0f, topRight.x - visible.getMaxX());
        correction.y -= std::min(0.0f, topRight.y - visible.getMaxY());
        mapLayer_->setPosition(mapLayer_->getPosition() + correction);
    }
    mirrorSimulationTransform();
    return mapLayer_->getPosition() - before;
}

void GameManager::mapScaleAdd(float amount) {
    float scale = mapLayer_->getScale() + amount;
    if (scale >= kMaxScale) {
        scale = kMaxScale;
    }
    if (scale <= kMinScale) {
        scale = kMinScale;
    }
    mapLayer_->setScale(scale);
    if (isWaitTouchAttack_) {
        setSimulationScale(scale);
    }
    // The pinch is used up here; left in place, it would be added again on the next update.
    pinchScaleDelta_ = 0;
    // A zoom can uncover the screen's edge, so a zero move reruns the edge correction and the
    // mirroring.
    moveMap(ax::Vec2());
}

void GameManager::updateCamera(float dt) {
    if (!isAutoZoom_) {
        mapScaleAdd(pinchScaleDelta_);
    } else if (mapLayer_->getScale() != targetScale_) {
        mapScaleAdd((targetScale_ - mapLayer_->getScale()) * kZoomEase);
    }
    if (!isCameraFollowing_) {
        // The delay is wiped while nothing is followed, so it must be set together with
        // isCameraFollowing_, as fireBomb does.
        followDelay_ = 0;
        return;
    }
    if (followDelay_ > 0) {
        followDelay_ -= dt;
        return;
    }
    ax::Rect visible = ax::Director::getInstance()->getVisibleRect();
    ax::Vec2 wanted;
    // A target taken out of the scene leaves the wanted move at zero, so the map holds still.
    if (cameraTarget_ && cameraTarget_->getParent()) {
        ax::Vec2 world =
            cameraTarget_->getParent()->convertToWorldSpace(cameraTarget_->getPosition());
        wanted = ax::Vec2(visible.getMidX(), visible.getMidY()) - world;
    }
    ax::Vec2 moved = moveMap(wanted * followEase_);
    if (!cameraTarget_ || isCameraSettled(moved)) {
        isCameraFollowing_ = false;
        followDelay_ = 0;
        // Cleared before the callback, so a new target chosen in there is not wiped.
        cameraTarget_ = nullptr;
        onCameraSettled();
    }
}

// Following a projectile does not settle this way. A combatant settles once it stands still and
// the map moves at most 1, which also happens when the background's edge stops the camera short of
// centring.
bool GameManager::isCameraSettled(const ax::Vec2& moved) const {
    if (!isCombatant(cameraTarget_)) {
        return false;
    }
    auto* object = dynamic_cast<GameObjectBase*>(cameraTarget_);
    return moved.length() <= 1 && object && !object->getIsPosChanged();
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
    // A pan breaks off following a combatant, but not following a projectile.
    if (isCombatant(cameraTarget_)) {
        isCameraFollowing_ = false;
        followDelay_ = 0;
    }
}

void GameManager::handlePinch(ax::Touch* touch) {
    if (panTouches_.size() != 2 || !panTouches_.contains(touch) || !isEnablePlayerAttack()) {
        return;
    }
    ax::Touch* a = panTouches_.at(0);
    ax::Touch* b = panTouches_.at(1);
    float now = a->getLocation().distance(b->getLocation());
    float before = a->getPreviousLocation().distance(b->getPreviousLocation());
    // Spreading the fingers by 75 adds 0.1, which waits for updateCamera to apply it. Automatic
    // zoom has to go off, or that branch would run instead.
    pinchScaleDelta_ += (now - before) / 150 * 0.2f;
    isAutoZoom_ = false;
}

void GameManager::shakeMap() {
    // An explosion during a shake does not start a second one.
    if (isShaking_) {
        return;
    }
    isShaking_ = true;
    mapLayer_->runAction(ax::Sequence::create({ax::Shake::create(kShakeSeconds, 0, kShakeStrengthY),
                                               ax::CallFunc::create([this] { shakeEnd(); })}));
}

void GameManager::shakeEnd() {
    isShaking_ = false;
}

void GameManager::simulateInMapLayer() {
    if (physicsWorld_ && mapLayer_) {
        physicsWorld_->setSimulationFrame(mapLayer_);
    }
}
