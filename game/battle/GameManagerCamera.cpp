// The battle camera: the map layer is panned and zoomed under a fixed screen, follows a node,
// eases its zoom, takes one-finger pans and two-finger pinches, keeps the background covering
// the screen, shakes on explosions, and is mirrored onto the solver's simulation layer.
#include <algorithm>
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

constexpr float kMinScale = 1.1f;
constexpr float kMaxScale = 2.3f;
constexpr float kZoomEase = 0.05f;
constexpr float kShakeSeconds = 0.3f;
constexpr float kShakeStrengthY = 40;

bool isCombatant(ax::Node* node) {
    auto* typed = dynamic_cast<GameTypeBase*>(node);
    return typed && (typed->getGameObjType() == GameObjectType::PlayerSide ||
                     typed->getGameObjType() == GameObjectType::EnemySide);
}

}  // namespace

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
        correction.x -= std::max(0.0f, bottomLeft.x - visible.getMinX());
        correction.y -= std::max(0.0f, bottomLeft.y - visible.getMinY());
        mapLayer_->setPosition(mapLayer_->getPosition() + correction);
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

ax::Vec2 GameManager::clampMove(const ax::Vec2& offset) const {
    if (!backgroundSprite_) {
        return offset;
    }
    // The map layer's parent does not scale, so a move of the layer moves its drawing on the
    // screen by the same amount.
    ax::Rect visible = ax::Director::getInstance()->getVisibleRect();
    ax::Size half(backgroundSprite_->getContentSize().width * backgroundSprite_->getScaleX() / 2,
                  backgroundSprite_->getContentSize().height * backgroundSprite_->getScaleY() / 2);
    ax::Vec2 centre = backgroundSprite_->getPosition();
    ax::Vec2 move = offset;
    ax::Vec2 bottomLeft =
        mapLayer_->convertToWorldSpace(centre - ax::Vec2(half.width, half.height)) + move;
    move.x -= std::max(0.0f, bottomLeft.x - visible.getMinX());
    move.y -= std::max(0.0f, bottomLeft.y - visible.getMinY());
    ax::Vec2 topRight =
        mapLayer_->convertToWorldSpace(centre + ax::Vec2(half.width, half.height)) + move;
    move.x -= std::min(0.0f, topRight.x - visible.getMaxX());
    move.y -= std::min(0.0f, topRight.y - visible.getMaxY());
    return move;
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
    pinchScaleDelta_ = 0;
    moveMap(ax::Vec2());
}

void GameManager::updateCamera(float dt) {
    if (!isAutoZoom_) {
        mapScaleAdd(pinchScaleDelta_);
    } else if (mapLayer_->getScale() != targetScale_) {
        mapScaleAdd((targetScale_ - mapLayer_->getScale()) * kZoomEase);
    }
    if (!isCameraFollowing_) {
        followDelay_ = 0;
        return;
    }
    if (followDelay_ > 0) {
        followDelay_ -= dt;
        return;
    }
    ax::Rect visible = ax::Director::getInstance()->getVisibleRect();
    ax::Vec2 wanted;
    if (cameraTarget_ && cameraTarget_->getParent()) {
        ax::Vec2 world =
            cameraTarget_->getParent()->convertToWorldSpace(cameraTarget_->getPosition());
        wanted = ax::Vec2(visible.getMidX(), visible.getMidY()) - world;
        // A turn's combatant is framed off the centre when that keeps him and his target out
        // from under the HUD.
        if (isCombatant(cameraTarget_)) {
            ax::Vec2 shift = framingShift(clampMove(wanted));
            if (shift != ax::Vec2::ZERO) {
                wanted = clampMove(wanted) + shift;
            }
        }
    }
    ax::Vec2 moved = moveMap(wanted * followEase_);
    if (!cameraTarget_ || isCameraSettled(moved)) {
        isCameraFollowing_ = false;
        followDelay_ = 0;
        cameraTarget_ = nullptr;
        onCameraSettled();
    }
}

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
    pinchScaleDelta_ += (now - before) / 150 * 0.2f;
    isAutoZoom_ = false;
}

void GameManager::shakeMap() {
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

namespace {

// The box a combatant's figure covers around its position, in its own units: the body at the
// position, the figure, its name and its hit-point bar above and below it.
constexpr float kFigureHalfWidth = 45;
constexpr float kFigureBelow = 45;
constexpr float kFigureAbove = 110;
// Room kept between a framed figure and the HUD, in screen points.
constexpr float kHudMargin = 8;
// The share of a figure's box below its position.
constexpr float kFigureBelowFraction = kFigureBelow / (kFigureBelow + kFigureAbove);
// A framed fighter's position stays this far inside the screen.
constexpr float kEdgeRoom = 60;
// The fallback grid of camera moves: 8 steps of 60 points either way.
constexpr int kGridSteps = 8;
constexpr float kGridStep = 60;

bool isAlive(GamePlayer* p) {
    return p && p->getPlayerStatus() != PlayerStatus::Dead && p->getParent();
}

}  // namespace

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
    float scale = mapLayer_->getScale() * std::fabs(fighter->getScaleY());
    return {at.x - kFigureHalfWidth * scale, at.y - kFigureBelow * scale,
            2 * kFigureHalfWidth * scale, (kFigureBelow + kFigureAbove) * scale};
}

ax::Vec2 GameManager::framingShift(const ax::Vec2& move) const {
    std::vector<GamePlayer*> fighters = framedFighters();
    if (fighters.empty()) {
        return {};
    }
    std::vector<ax::Rect> hud = hudAreas();
    for (ax::Rect& r : hud) {
        r.origin = r.origin - ax::Vec2(kHudMargin, kHudMargin);
        r.size = ax::Size(r.size.width + 2 * kHudMargin, r.size.height + 2 * kHudMargin);
    }
    ax::Rect screen = ax::Director::getInstance()->getVisibleRect();
    // The figures as they will stand once the camera has made `move`; only those whose
    // position will be on the screen are framed.
    std::vector<ax::Rect> figures;
    for (GamePlayer* f : fighters) {
        ax::Rect box = fighterBox(f);
        box.origin = box.origin + move;
        ax::Vec2 at = f->getParent()->convertToWorldSpace(f->getPosition()) + move;
        if (screen.containsPoint(at)) {
            figures.push_back(box);
        }
    }
    // What of a figure is on the screen must be clear of the HUD.
    auto covered = [&](const ax::Vec2& shift) {
        for (const ax::Rect& f : figures) {
            ax::Rect moved(f.origin + shift, f.size);
            float x0 = std::max(moved.getMinX(), screen.getMinX());
            float y0 = std::max(moved.getMinY(), screen.getMinY());
            float x1 = std::min(moved.getMaxX(), screen.getMaxX());
            float y1 = std::min(moved.getMaxY(), screen.getMaxY());
            if (x1 <= x0 || y1 <= y0) {
                return true;  // pushed off the screen
            }
            ax::Rect seen(x0, y0, x1 - x0, y1 - y0);
            for (const ax::Rect& h : hud) {
                if (seen.intersectsRect(h)) {
                    return true;
                }
            }
        }
        return false;
    };
    if (!covered(ax::Vec2())) {
        return {};
    }
    // A shift is the camera moving the other way: each way out of each HUD piece a figure
    // touches, alone or with one across it, tried shortest first. Every framed figure must
    // stay wholly on the screen and clear of the HUD.
    std::vector<ax::Vec2> vertical;
    std::vector<ax::Vec2> horizontal;
    for (const ax::Rect& f : figures) {
        for (const ax::Rect& h : hud) {
            if (!f.intersectsRect(h)) {
                continue;
            }
            vertical.emplace_back(0, h.getMaxY() - f.getMinY() + 1);
            vertical.emplace_back(0, h.getMinY() - f.getMaxY() - 1);
            horizontal.emplace_back(h.getMaxX() - f.getMinX() + 1, 0);
            horizontal.emplace_back(h.getMinX() - f.getMaxX() - 1, 0);
        }
    }
    std::vector<ax::Vec2> shifts = vertical;
    shifts.insert(shifts.end(), horizontal.begin(), horizontal.end());
    for (const ax::Vec2& v : vertical) {
        for (const ax::Vec2& h : horizontal) {
            shifts.push_back(v + h);
        }
    }
    // Beyond the ways out of single pieces, a coarse grid of camera moves, for figures caught
    // between pieces or at the screen's edge.
    for (int i = -kGridSteps; i <= kGridSteps; ++i) {
        for (int j = -kGridSteps; j <= kGridSteps; ++j) {
            shifts.emplace_back(static_cast<float>(i) * kGridStep,
                                static_cast<float>(j) * kGridStep);
        }
    }
    std::stable_sort(shifts.begin(), shifts.end(), [](const ax::Vec2& a, const ax::Vec2& b) {
        return a.lengthSquared() < b.lengthSquared();
    });
    for (const ax::Vec2& s : shifts) {
        // Each framed fighter's position stays well inside the screen.
        bool inside = std::all_of(figures.begin(), figures.end(), [&](const ax::Rect& f) {
            ax::Vec2 at(f.getMidX() + s.x,
                        f.getMinY() + kFigureBelowFraction * f.size.height + s.y);
            return at.x >= screen.getMinX() + kEdgeRoom && at.x <= screen.getMaxX() - kEdgeRoom &&
                   at.y >= screen.getMinY() + kEdgeRoom && at.y <= screen.getMaxY() - kEdgeRoom;
        });
        if (inside && !covered(s)) {
            return s;
        }
    }
    return {};
}
