// Motion, aiming and the shooting animation of a combatant: the armature, facing, slope under
// the feet, the per-frame step, walking, raising and bending the weapon, the fire point, the
// muzzle effect, returning to idle, the turn marker and the teleport.
#include <algorithm>
#include <cmath>

#include "actions/RemoveSelf.h"
#include "actions/Sequence.h"
#include "base/Angles.h"
#include "game/combat/CombatBattle.h"
#include "game/combat/GamePlayer.h"
#include "game/data/GameWeapon.h"
#include "game/data/GlobalParameter.h"
#include "game/display/GameCommonUtils.h"
#include "game/terrain/GameMap.h"
#include "physics/PhysicsBody.h"
#include "scene/Director.h"
#include "scene/Label.h"
#include "scene/Sprite.h"
#include "skeleton/ArmatureDisplay.h"

namespace {

constexpr float kProbeOffset = 10;
constexpr float kMuzzleFrameTime = 0.07f;
// One shared key, so that a new wait for idle replaces the pending one instead of running beside
// it.
constexpr const char* kIdleKey = "GamePlayer.idle";

// The name alone is not enough: idle stops the display inside this same animation, so isPlaying
// has to tell a standing fighter from a walking one.
bool walkAnimationRunning(const ax::Animation* animation, const std::string& moveAni) {
    return animation && animation->getLastAnimationName() == moveAni && animation->isPlaying();
}

// First ground pixel straight below `from`, within the probe depth.
bool groundBelow(const GameMap* map, const ax::Vec2& from, ax::Vec2& ground) {
    // Steps one unit at a time from k = 0, so a start already inside solid ground returns `from`
    // itself. On failure `ground` stays untouched and must not be used.
    for (int k = 0; k < GamePlayer::kSlopeProbeDepth; ++k) {
        ax::Vec2 p = from + ax::Vec2(0, static_cast<float>(-k));
        if (!map->getIsTransparent(p)) {
            ground = p;
            return true;
        }
    }
    return false;
}

void applyPose(ax::ArmatureDisplay* display, const PlayerMotion::Pose& pose) {
    display->setRotation(pose.rotation);
    display->setPosition(pose.position);
}

// Whether ground lies within a walkable step just ahead of the feet. The look-ahead grows with
// the speed so that a fighter stopped here comes to rest before the brink, and the depth allows
// the steepest slope a walker is lifted along, so hillsides never count as drops.
bool hasFootingAhead(const GamePlayer& player, CombatBattle* battle) {
    const ax::PhysicsBody* body = player.getPhysicsBody();
    const ax::Node* parent = player.getParent();
    if (!battle || !body || !parent) {
        return true;
    }
    const float sign = player.getDirection() == GameDirection::Left ? -1.0f : 1.0f;
    const float lookAhead = GamePlayer::kFootingLookAhead +
                            std::fabs(body->getVelocity().x) * GamePlayer::kFootingLeadTime;
    const float depth = GamePlayer::kBodyRadius + lookAhead * GamePlayer::kFootingDepthPerAhead;
    const ax::Vec2 ahead = player.getPosition() + ax::Vec2(sign * lookAhead, 0);
    // Probed in the parent's space and converted, so the map layer's zoom changes nothing.
    const ax::Vec2 top = parent->convertToWorldSpace(ahead);
    const ax::Vec2 bottom = parent->convertToWorldSpace(ahead - ax::Vec2(0, depth));
    const int steps = std::max(1, static_cast<int>(std::ceil(top.distance(bottom))));
    for (int k = 0; k <= steps; ++k) {
        const ax::Vec2 p = top.lerp(bottom, static_cast<float>(k) / static_cast<float>(steps));
        for (GameMap* map : battle->getAllMaps()) {
            if (map->getIsInMapRange(p) && !map->getIsTransparent(p)) {
                return true;
            }
        }
    }
    return false;
}

// The per-frame push of a held walk.
void walkStep(ax::PhysicsBody* body, bool holdMoving, GameDirection direction) {
    if (!body) {
        return;
    }
    body->setVelocityLimit(GamePlayer::kVelocityLimit);
    if (holdMoving && body->getVelocity().y > MapPixels::fromScreen(-40)) {
        float x = direction == GameDirection::Left ? -GamePlayer::kWalkImpulseX
                                                   : GamePlayer::kWalkImpulseX;
        body->applyImpulse(ax::Vec2(x, GamePlayer::kWalkImpulseY));
    } else if (holdMoving) {
        // Dropping down a step the push pauses, but the button is still held: the body stays
        // driven (no ground friction, see the physics world), or the first bump on the way
        // down would stop the walk dead.
        body->applyImpulse(ax::Vec2::ZERO);
    }
}

}  // namespace

ax::Armature* GamePlayer::getArmature() const {
    return armatureDisplay_ ? armatureDisplay_->getArmature() : nullptr;
}

void GamePlayer::loadArmatureData() {
    SkeletonLibrary& skeletons = battle_->getGlobal().getSkeletons();
    const std::string bones = GameCommonUtils::getPlayerBonesName(playerType_);
    skeletons.loadArmatureData(GameCommonUtils::getPlayerArmatureName(playerType_), bones);
    skeletons.loadTexture(GameCommonUtils::getPlayerArmatureTextureName(playerType_), bones);
    armatureDisplay_ =
        PlayerDisplays::buildArmature(skeletons, "juese" + std::to_string(armatureIndex_), bones);
    if (armatureDisplay_) {
        armatureDisplay_->setScale(playerType_ == Monster ? 0.6f : 0.2f);
        armatureDisplay_->setAnchorPoint(ax::Vec2(0.5f, 0));
        armatureDisplay_->setPosition(-10, -18);
        addChild(armatureDisplay_, 0);
        armatureDisplay_->addEventListener(
            ax::ArmatureEvent::COMPLETE,
            [this](const ax::ArmatureEvent& event) { animationEventHandler(event); });
        armatureDisplay_->getAnimation()->gotoAndStopByProgress(moveAni_, 0);
        changeWeapon();
    }
    if (!isAutoAttack_) {
        displays_.addOrderHint();
    }
    displays_.addRageGlow();
}

void GamePlayer::initBody() {
    ax::PhysicsBody* body = ax::PhysicsBody::createCircle(
        kBodyRadius,
        ax::PhysicsMaterial(ax::PHYSICSSHAPE_MATERIAL_DEFAULT.density, 0, kBodyFriction));
    body->setDynamic(true);
    body->setRotationEnable(false);
    // Walks by the per-frame pushes of walkStep against the ground's high friction. Without the
    // walker rule the push (about 42 units/s^2) would lose to gravity along any slope steeper than
    // about 3 degrees and every seam between ground tiles would halt a combatant; with it,
    // pushed by (50, -10) each frame at 60 frames per second, a combatant covers about 22 units in
    // the first second and 530 in five, on flat ground and along the story maps' slopes alike.
    body->setWalker(true);
    applyCollisionFilter(body, kCombatantFilter);
    setPhysicsBody(body);
}

void GamePlayer::changeWeapon() {
    if (!weapon_ || weapon_->getWeaponType() == MonsterWeapon || !armatureDisplay_) {
        return;
    }
    battle_->getGlobal().replaceDragonSlotDisplay("juese", "weaponALL", "weapon",
                                                  weapon_->getWeaponArmaturePictureName(),
                                                  armatureDisplay_, -1);
}

// Records a request instead of switching here; updateAnimation picks it up at its next run.
// Completions of other animations are ignored.
void GamePlayer::animationEventHandler(const ax::ArmatureEvent& event) {
    if (event.animationName == attackAni_) {
        pendingAnimation_ = aimAni_;
    }
}

GameDirection GamePlayer::getArmatureDirection() const {
    return playerType_ == Monster ? GameDirection::Right : GameDirection::Left;
}

float GamePlayer::getPlayerRotationOffY() const {
    return PlayerMotion::liftOnSlope(direction_, motion_.getSlopeDegree());
}

// Leans the display with the slope and shifts it towards the facing side.
void GamePlayer::applyDisplayPose() {
    if (armatureDisplay_) {
        applyPose(armatureDisplay_,
                  PlayerMotion::poseOnSlope(direction_, motion_.getSlopeDegree(), rotationOffset_));
    }
}

void GamePlayer::turnToDirection(GameDirection d) {
    if (direction_ == d) {
        return;
    }
    direction_ = d;
    if (!armatureDisplay_) {
        return;
    }
    // The art of every role faces its armature direction unflipped; facing the other way
    // mirrors it.
    const float sx = std::fabs(armatureDisplay_->getScaleX());
    armatureDisplay_->setScaleX(d == getArmatureDirection() ? sx : -sx);
    if (playerType_ != Monster) {
        applyDisplayPose();
    }
}

void GamePlayer::checkPlayerRotation() {
    CombatBattle* battle = battle_;
    if (!battle) {
        return;
    }
    const ax::Vec2 p = getPlayerAtWorldPositon();
    const ax::Vec2 left = p + ax::Vec2(-kProbeOffset, 0);
    const ax::Vec2 right = p + ax::Vec2(kProbeOffset, 0);
    bool measured = false;
    for (GameMap* map : battle->getAllMaps()) {
        if (!map->getIsInMapRange(left) && !map->getIsInMapRange(right)) {
            continue;
        }
        ax::Vec2 gl;
        ax::Vec2 gr;
        if (groundBelow(map, left, gl) && groundBelow(map, right, gr)) {
            motion_.setSlopeDegree(PlayerMotion::slopeBetween(gl, gr));
            measured = true;
        }
    }
    if (measured) {
        applyDisplayPose();
        playerMoveDegree_ = motion_.getSlopeDegree();
    }
}

void GamePlayer::updatePlayerLogic(float dt) {
    autoMoveStep(dt);
    updateAnimation(dt);
    const ax::Vec2 now = getPosition();
    if (static_cast<int>(now.x) != static_cast<int>(lastPosition_.x) ||
        static_cast<int>(now.y) != static_cast<int>(lastPosition_.y)) {
        checkPlayerRotation();
        lastPosition_ = now;
        isPosChanged_ = true;
    } else {
        isPosChanged_ = false;
    }
    walkStep(getPhysicsBody(), isHoldMoving_, direction_);
    checkFallOut();
    aimSweepStep(dt);
}

void GamePlayer::autoMoveStep(float dt) {
    ax::PhysicsBody* body = getPhysicsBody();
    if (!motion_.getAutoMoving() || !body) {
        return;
    }
    if (!hasFootingAhead(*this, battle_)) {
        // A timed walk is the computer's: it ends at a map edge or a chasm instead of carrying
        // the fighter over it to his death. Watched on the way down a step too, and he plants
        // his feet: a run built up downhill would otherwise carry him over the brink anyway.
        const ax::Vec2 v = body->getVelocity();
        body->setVelocity(ax::Vec2(0, std::min(v.y, 0.0f)));
        endAutoMove();
        return;
    }
    if (motion_.stepTimedWalk(dt, body->getVelocity().y, getPosition())) {
        endAutoMove();
    }
}

void GamePlayer::endAutoMove() {
    motion_.stopTimedWalk();
    isHoldMoving_ = false;
    startAttackAni();
}

void GamePlayer::checkFallOut() {
    if (playerStatus_ == PlayerStatus::Dead) {
        return;
    }
    const float bottom = ax::Director::getInstance()->getVisibleOrigin().y;
    if (getPositionY() < bottom - kFallOutMargin) {
        dead();
    }
}

void GamePlayer::aimSweepStep(float dt) {
    if (!isAutoAttack_ || playerStatus_ != PlayerStatus::Aiming || !armatureDisplay_) {
        return;
    }
    ax::Animation* animation = armatureDisplay_->getAnimation();
    const float d = animation->getDuration(aimAni_);
    if (d == 0) {
        return;
    }
    animation->gotoAndStopByTime(aimAni_, motion_.stepAimSweep(dt, d));
}

void GamePlayer::updateAnimation(float) {
    if (pendingAnimation_.empty() || pendingAnimation_ != aimAni_) {
        return;
    }
    ax::Animation* animation = armatureDisplay_ ? armatureDisplay_->getAnimation() : nullptr;
    if (animation) {
        animation->gotoAndStopByProgress(aimAni_, 0);
    }
    pendingAnimation_.clear();
    isEnableAim_ = true;
    playerStatus_ = PlayerStatus::Aiming;
    motion_.restartAimSweep();
    if (!isAutoAttack_) {
        return;
    }
    if (isAutoFly_) {
        autoFlyTo(flyTarget_);
        isAutoFly_ = false;
    } else if (!liveTargets_.empty() && !motion_.getAutoMoving()) {
        atuoAttack();
        if (animation) {
            animation->gotoAndStopByProgress(aimAni_, 0);
        }
    }
}

// Repeated calls while the walk animation plays return before the turn, so a new direction takes
// effect only after the walk has stopped. Without art, isHoldMoving_ takes the place of that
// check. The body itself is pushed later, by walkStep.
void GamePlayer::move(GameDirection d) {
    ax::Animation* animation = armatureDisplay_ ? armatureDisplay_->getAnimation() : nullptr;
    if (walkAnimationRunning(animation, moveAni_)) {
        return;
    }
    if (!animation && isHoldMoving_) {
        return;
    }
    isHoldMoving_ = true;
    if (animation) {
        animation->play(moveAni_, 0);
    }
    turnToDirection(d);
    playerStatus_ = PlayerStatus::Moving;
}

void GamePlayer::autoMove(GameDirection d) {
    move(d);
    motion_.startTimedWalk(getPosition());
}

// Plays the raise-weapon animation; without art the weapon is up at the next frame.
static void raiseWeapon(ax::ArmatureDisplay* display, const std::string& attackAni,
                        const std::string& aimAni, std::string& pending) {
    ax::Animation* animation = display ? display->getAnimation() : nullptr;
    // A play that succeeds reports its end through animationEventHandler, which sets the same
    // request; a failed one has no end to wait for, so the request is made here.
    if (!animation || !animation->play(attackAni, 1)) {
        pending = aimAni;
    }
}

// Dead combatants may still be in attackTargets_, so the living ones are picked out anew for each
// attack, before chooseAttackTarget runs.
void GamePlayer::startAttackAni() {
    liveTargets_.clear();
    for (GamePlayer* target : attackTargets_) {
        if (target->getPlayerStatus() != PlayerStatus::Dead) {
            liveTargets_.pushBack(target);
        }
    }
    raiseWeapon(armatureDisplay_, attackAni_, aimAni_, pendingAnimation_);
    if (isAutoAttack_) {
        chooseAttackTarget();
    }
    playerStatus_ = PlayerStatus::Attacking;
}

// Stores the goal; updateAnimation calls autoFlyTo once the weapon is up, provided isAutoAttack_
// is set. The target has to be in the parent's coordinates, since it is compared with
// getPositionX.
void GamePlayer::startAutoFly(const ax::Vec2& target) {
    isAutoFly_ = true;
    flyTarget_ = target;
    raiseWeapon(armatureDisplay_, attackAni_, aimAni_, pendingAnimation_);
    turnToDirection(target.x > getPositionX() ? GameDirection::Right : GameDirection::Left);
    playerStatus_ = PlayerStatus::Attacking;
}

// Works from the moment updateAnimation enables aiming until idle disables it. Half of
// kMaxAimAngle shows the midpoint of the aim animation, a negative angle its start, and an angle
// beyond the maximum its end.
void GamePlayer::aimToAngle(float angle) {
    if (!isEnableAim_ || !armatureDisplay_) {
        return;
    }
    ax::Animation* animation = armatureDisplay_->getAnimation();
    if (!animation->hasAnimation(aimAni_)) {
        return;
    }
    const float p = std::clamp(angle / kMaxAimAngle, 0.0f, 1.0f);
    animation->gotoAndStopByTime(aimAni_, p * animation->getDuration(aimAni_));
}

float GamePlayer::getMinAttackRotation() const {
    return weapon_ ? static_cast<float>(weapon_->getMinRotation()) : 0.0f;
}

float GamePlayer::getMaxAttackRotation() const {
    return weapon_ ? static_cast<float>(weapon_->getMaxRotation()) : kMaxAimAngle;
}

ax::Vec2 GamePlayer::getFirePoint() const {
    ax::Vec2 world = getPlayerAtWorldPositon();
    ax::Armature* armature = getArmature();
    if (armature && armature->getBone(firePointBone_)) {
        world = armatureDisplay_->convertToWorldSpace(
            armatureDisplay_->getBonePosition(firePointBone_));
    }
    CombatBattle* battle = battle_;
    ax::Node* mapLayer = battle ? battle->getMapLayer() : nullptr;
    return mapLayer ? mapLayer->convertToNodeSpace(world) : world;
}

// Pattern and range together name the files: 1 to 6 with 00%d gives 001.png to 006.png, while 0%d
// with 1 to 5 gives 01.png to 05.png. The -1 that playShootAni passes for no weapon takes the
// default flash.
GamePlayer::ShootFrames GamePlayer::shootFramesFor(int weaponType) {
    switch (weaponType) {
        case TieLingDang:
        case HanBingJian:
            // Weapon 5 shows the first weapon's flash, as the shooting code always did.
            return {"wuQiTeXiao/shoot_tieLingDang/00%d.png", 1, 6};
        case YinLingDang:
            return {"wuQiTeXiao/shoot_yinLingDang/00%d.png", 1, 7};
        case ZheDieNu:
            return {"wuQiTeXiao/shoot_zheDieNu/00%d.png", 1, 6};
        case PoYueJian:
            return {"wuQiTeXiao/shoot_poYueJian/0%d.png", 1, 5};
        case LuoXuanNu:
            return {"wuQiTeXiao/shoot_luoXuanNu/00%d.png", 1, 6};
        case GongJian:
            return {"wuQiTeXiao/shoot_gongJian/00%d.png", 1, 3};
        case HeiXiaZi:
            return {"wuQiTeXiao/shoot_heiXiaZi/00%d.png", 1, 6};
        case TieShanZi:
            return {"wuQiTeXiao/shoot_tieShanZi/00%d.png", 1, 7};
        default:
            return {"wuQiTeXiao/shoot_canHongJian/00%d.png", 1, 6};
    }
}

void GamePlayer::playShootAni() {
    const int type = weapon_ ? static_cast<int>(weapon_->getWeaponType()) : -1;
    const ShootFrames frames = shootFramesFor(type);
    ax::Sprite* flash = ax::Sprite::create();
    flash->setScale(isAutoAttack_ ? 1.4f : 2.0f);
    // The flash is a child of the combatant, not of the armature display, so the mirroring done by
    // turnToDirection does not reach it.
    if (type == HeiXiaZi && direction_ == GameDirection::Right) {
        flash->setFlippedX(true);
    }
    addChild(flash, 1);
    flash->runAction(
        ax::Sequence::create({GameCommonUtils::getAnimationByImage(
                                  frames.pattern, frames.first, frames.last, kMuzzleFrameTime, 1),
                              ax::RemoveSelf::create()}));
}

void GamePlayer::fireEndWaitAni(float delay) {
    showBiaoQingGaoXing();
    delayToIdle(delay + 0.5f);
    playerStatus_ = PlayerStatus::Fired;
    displays_.setArrowShown(false);
}

void GamePlayer::delayToIdle(float seconds) {
    if (!motion_.extendIdleDelay(seconds)) {
        return;
    }
    unschedule(kIdleKey);
    scheduleOnce([this](float dt) { idle(dt); }, seconds, kIdleKey);
}

void GamePlayer::idle(float) {
    if (playerStatus_ == PlayerStatus::Dead) {
        return;
    }
    unschedule(kIdleKey);
    if (armatureDisplay_) {
        armatureDisplay_->getAnimation()->gotoAndStopByProgress(moveAni_, 0);
    }
    isEnableAim_ = false;
    isHoldMoving_ = false;
    if (playerStatus_ != PlayerStatus::Moving) {
        clearCurrentActiveSkills();
    }
    playerStatus_ = PlayerStatus::Idle;
    motion_.clearIdleDelay();
    displays_.setArrowShown(false);
    if (CombatBattle* battle = battle_) {
        battle->clearUsedSkills();
    }
}

void GamePlayer::playNextAttackAni() {
    displays_.addEffect("mubiao1", "MovieClip", "mubiao", ax::Vec2::ZERO, 1, 2, "mubiaodingwei", 1);
    displays_.setArrowShown(true);
}

void GamePlayer::delayShowToPos(const ax::Vec2& position) {
    setPosition(position);
    auto setShown = [this](bool shown) {
        if (armatureDisplay_) {
            armatureDisplay_->setVisible(shown);
        }
        displays_.setStatusShown(shown);
        if (ax::PhysicsBody* body = getPhysicsBody()) {
            body->setEnabled(shown);
            if (shown) {
                body->setVelocity(ax::Vec2::ZERO);
            }
        }
    };
    setShown(false);
    showBaoQiTiShi(false);
    removeChildByName("chuansong2");
    removeChildByName("chuansong1");
    displays_.addEffect(kEffectsSkeleton, "tongyong2", "chuansong2", ax::Vec2(0, -30), 0.4f, 0,
                        "TXchuansong2", 0);
    auto arrive = [this, setShown]() {
        if (auto* loop = dynamic_cast<ax::ArmatureDisplay*>(getChildByName("chuansong2"))) {
            loop->dispose();
        }
        if (playerStatus_ == PlayerStatus::Dead) {
            return;
        }
        setShown(true);
        showBaoQiTiShi(nuQi_ > 99);
    };
    if (!displays_.addEffect(kEffectsSkeleton, "tongyong1", "chuansong1", ax::Vec2::ZERO, 0.4f, 0,
                             "TXchuansong1", 1, arrive)) {
        arrive();
    }
}
