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

// A null node, or one that is not a GameTypeBase, fails the cast and counts as no combatant.
bool isCombatant(ax::Node* node) {
    auto* typed = dynamic_cast<GameTypeBase*>(node);
    return typed && (typed->getGameObjType() == GameObjectType::PlayerSide ||
                     typed->getGameObjType() == GameObjectType::EnemySide);
}

// Having a parent is part of being alive here: framedFigures calls getParent() on these fighters
// without checking it again.
bool isAlive(GamePlayer* p) {
    return p && p->getPlayerStatus() != PlayerStatus::Dead && p->getParent();
}

// The map layer's view, what holds it and what it follows, as the rig takes them.
CameraView viewOf(const ax::Node* mapLayer) {
    return {mapLayer->getPosition(), mapLayer->getScale()};
}

CameraBounds boundsOf(const ax::Sprite* backdrop) {
    CameraBounds bounds{ax::Director::getInstance()->getVisibleRect(), std::nullopt};
    if (backdrop) {
        // The extents are half sizes after scaling: a backdrop 2000 wide at scale 1.5 gives 1500.
        // Without a backdrop the bounds carry only the visible rectangle.
        bounds.backdrop =
            CameraBackdrop{backdrop->getPosition(),
                           ax::Vec2(backdrop->getContentSize().width * backdrop->getScaleX() / 2,
                                    backdrop->getContentSize().height * backdrop->getScaleY() / 2)};
    }
    return bounds;
}

// No node gives nullopt, while a node without a parent gives a target that is not marked placed,
// because it has no position on screen to convert. updateCamera then asks for no movement.
std::optional<FollowTarget> followed(ax::Node* node) {
    if (!node) {
        return std::nullopt;
    }
    FollowTarget target;
    if (ax::Node* parent = node->getParent()) {
        target.placed = true;
        target.onScreen = parent->convertToWorldSpace(node->getPosition());
    }
    target.combatant = isCombatant(node);
    auto* object = dynamic_cast<GameObjectBase*>(node);
    // A node that is not a GameObjectBase cannot report whether it moved, so it counts as moving.
    target.moving = !object || object->getIsPosChanged();
    return target;
}

}  // namespace

// Returns the distance the layer really moved once the rig has applied the bounds, which can
// differ from the offset asked for. updateCamera judges from it whether the camera has settled.
ax::Vec2 GameManager::moveMap(const ax::Vec2& offset) {
    CameraView before = viewOf(mapLayer_);
    CameraView after = BattleCamera::moved(boundsOf(backgroundSprite_), before, offset);
    mapLayer_->setPosition(after.position);
    return after.position - before.position;
}

ax::Vec2 GameManager::clampMove(const ax::Vec2& offset) const {
    return BattleCamera::clampMove(boundsOf(backgroundSprite_), viewOf(mapLayer_), offset);
}

void GameManager::mapScaleAdd(float amount) {
    float scale = camera_.zoom(mapLayer_->getScale(), amount);
    mapLayer_->setScale(scale);
    // A zero move puts the layer through the bounds again at its new scale. It has to follow
    // setScale, because viewOf reads the scale back from the layer.
    moveMap(ax::Vec2());
}

void GameManager::updateCamera(float dt) {
    // The zoom step comes before the follow, so the target's screen position below is measured at
    // this frame's scale. zoomStep gives an amount to add, not a final scale.
    if (std::optional<float> zoom = camera_.zoomStep(mapLayer_->getScale())) {
        mapScaleAdd(*zoom);
    }
    if (!camera_.followStep(dt)) {
        return;
    }
    std::optional<FollowTarget> target = followed(cameraTarget_);
    ax::Vec2 wanted;
    if (target && target->placed) {
        wanted = BattleCamera::centreOn(boundsOf(backgroundSprite_), target->onScreen);
        // A turn's combatant is framed off the centre when that keeps him and his target out
        // from under the HUD.
        if (target->combatant) {
            std::vector<FramedFigure> figures = framedFigures();
            ax::Vec2 shift;
            if (!figures.empty()) {
                shift = camera_.frame(*target, boundsOf(backgroundSprite_).screen, figures,
                                      hudAreas(), clampMove(wanted));
            }
            if (shift != ax::Vec2::ZERO) {
                // The shift was worked out from the clamped move, so it is added to that one. If
                // 300 is wanted, 200 is allowed and the shift is -50, this gives 150; adding to
                // the raw 300 would give 250, which the bounds would cut back to 200, losing the
                // shift.
                wanted = clampMove(wanted) + shift;
            }
        }
    }
    // Only a share of the remaining way is covered each frame, so the camera slows as it nears the
    // target: at an ease of 0.1, a wanted 200 moves it 20. With no placed target, wanted is still
    // zero here.
    ax::Vec2 moved = moveMap(wanted * camera_.getFollowEase());
    const FollowTarget* following = target ? &*target : nullptr;
    // The timeout is counted first: every frame of a follow counts.
    bool timedOut = camera_.framingTimedOut(following, dt);
    if (camera_.settles(following, moved) || timedOut) {
        // The follow is ended and the target cleared before onCameraSettled, so a new target set
        // from inside that call is not wiped afterwards.
        camera_.stopFollowing();
        cameraTarget_ = nullptr;
        onCameraSettled();
    }
}

// Pans only while exactly one finger is tracked and it is this one. A touch now over the move
// buttons does not drag the map.
void GameManager::handlePan(ax::Touch* touch) {
    if (panTouches_.size() != 1 || panTouches_.front() != touch) {
        return;
    }
    ax::Vec2 offset = touch->getLocation() - touch->getPreviousLocation();
    if (moveButtonsPad_ && moveButtonsPad_->getBoundingBox().containsPoint(touch->getLocation())) {
        return;
    }
    moveMap(offset);
    // The target is measured after the map has moved, so the rig sees where the pan left it on
    // screen.
    std::optional<FollowTarget> target = followed(cameraTarget_);
    camera_.panned(target ? &*target : nullptr);
}

// Needs two tracked fingers, this touch among them, and a moment when the player may attack. The
// rig gets the distance between the fingers now and before, such as 240 after 200 when they
// spread.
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
    // The closing callback is what tells the rig that the shake is over. Stopping the layer's
    // actions midway would drop shakeEnd with them.
    mapLayer_->runAction(ax::Sequence::create(
        {ax::Shake::create(BattleCamera::kShakeSeconds, 0, BattleCamera::kShakeStrengthY),
         ax::CallFunc::create([this] { shakeEnd(); })}));
}

void GameManager::shakeEnd() {
    camera_.endShake();
}

// Does nothing until both the physics world and the map layer exist, so it has to be called after
// both are made.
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
    // Besides what the hudAreas_ callback reports, only children at exactly these two z orders
    // count as HUD. An overlay added at another order is not avoided by the framing.
    for (ax::Node* child : getChildren()) {
        int z = child->getLocalZOrder();
        if (z == GameBattleZ::kHeadIcons || z == GameBattleZ::kMoveButtons) {
            ScreenBoxes::collectShown(child, areas);
        }
    }
    return areas;
}

// Gives the acting fighter first and then his target if there is one. The list is empty when the
// camera follows something other than a living GamePlayer, and updateCamera then applies no shift.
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
            // Opponents are told apart by side. The free-for-all puts its rivals all on EnemySide,
            // so this search never picks one rival as the target of another.
            if (p == acting || !isAlive(p) || p->getGameObjType() == acting->getGameObjType()) {
                continue;
            }
            float d = p->getPosition().distance(acting->getPosition());
            // Testing for no target first lets the first candidate in whatever best holds. On
            // equal distances the earlier player stays.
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

std::vector<FramedFigure> GameManager::framedFigures() const {
    std::vector<FramedFigure> figures;
    for (GamePlayer* f : framedFighters()) {
        ax::Vec2 at = f->getParent()->convertToWorldSpace(f->getPosition());
        figures.push_back(
            {BattleCamera::figureBox(at, mapLayer_->getScale() * std::fabs(f->getScaleY())), at});
    }
    return figures;
}
