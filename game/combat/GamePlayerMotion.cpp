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
constexpr float kStuckDistance = 4;
constexpr float kMuzzleFrameTime = 0.07f;
constexpr const char* kIdleKey = "GamePlayer.idle";

bool walkAnimationRunning(const ax::Animation* animation, const std::string& moveAni) {
    return animation && animation->getLastAnimationName() == moveAni && animation->isPlaying();
}

// First ground pixel straight below `from`, within the probe depth.
bool groundBelow(const GameMap* map, const ax::Vec2& from, ax::Vec2& ground) {
    for (int k = 0; k < GamePlayer::kSlopeProbeDepth; ++k) {
        ax::Vec2 p = from + ax::Vec2(0, static_cast<float>(-k));
        if (!map->getIsTransparent(p)) {
            ground = p;
            return true;
        }
    }
    return false;
}

}  // namespace

ax::Armature* GamePlayer::getArmature() const {
    return armatureDisplay_ ? armatureDisplay_->getArmature() : nullptr;
}

void GamePlayer::loadArmatureData() {
    auto* gp = GlobalParameter::getInstance();
    const std::string bones = GameCommonUtils::getPlayerBonesName(playerType_);
    gp->loadDragonArmatureData(GameCommonUtils::getPlayerArmatureName(playerType_), bones);
    gp->loadDragonTexture(GameCommonUtils::getPlayerArmatureTextureName(playerType_), bones);
    armatureDisplay_ =
        PlayerDisplays::buildArmature("juese" + std::to_string(armatureIndex_), bones);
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
    GlobalParameter::getInstance()->replaceDragonSlotDisplay(
        "juese", "weaponALL", "weapon", weapon_->getWeaponArmaturePictureName(), armatureDisplay_,
        -1);
}

void GamePlayer::animationEventHandler(const ax::ArmatureEvent& event) {
    if (event.animationName == attackAni_) {
        pendingAnimation_ = aimAni_;
    }
}

GameDirection GamePlayer::getArmatureDirection() const {
    return playerType_ == Monster ? GameDirection::Right : GameDirection::Left;
}

float GamePlayer::getPlayerRotationOffY() const {
    const float lift = -std::fabs(std::sin(slopeDegree_ * ax::kDegToRad)) * 20;
    if (direction_ == GameDirection::Right && slopeDegree_ > 180 && slopeDegree_ < 360) {
        return lift;
    }
    if (direction_ == GameDirection::Left && slopeDegree_ > 0 && slopeDegree_ < 90) {
        return lift;
    }
    return 0;
}

// Leans the display with the slope and shifts it towards the facing side.
void GamePlayer::applyDisplayPose() {
    if (!armatureDisplay_) {
        return;
    }
    const float offY = getPlayerRotationOffY();
    if (direction_ == GameDirection::Right) {
        armatureDisplay_->setRotation(rotationOffset_ + slopeDegree_);
        armatureDisplay_->setPosition(-10, offY - 18);
    } else {
        armatureDisplay_->setRotation(slopeDegree_ - rotationOffset_);
        armatureDisplay_->setPosition(10, offY - 18);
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
            slopeDegree_ = 180 - std::atan2(gl.y - gr.y, gl.x - gr.x) * ax::kRadToDeg;
            measured = true;
        }
    }
    if (measured) {
        applyDisplayPose();
        playerMoveDegree_ = slopeDegree_;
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
    walkStep();
    checkFallOut();
    aimSweepStep(dt);
}

void GamePlayer::autoMoveStep(float dt) {
    ax::PhysicsBody* body = getPhysicsBody();
    if (!autoMoving_ || !body) {
        return;
    }
    if (!hasFootingAhead()) {
        // A timed walk is the computer's: it ends at a map edge or a chasm instead of carrying
        // the fighter over it to his death. Watched on the way down a step too, and he plants
        // his feet: a run built up downhill would otherwise carry him over the brink anyway.
        const ax::Vec2 v = body->getVelocity();
        body->setVelocity(ax::Vec2(0, std::min(v.y, 0.0f)));
        endAutoMove();
        return;
    }
    // Dropping down a step does not count against the walk's time.
    if (body->getVelocity().y <= -20) {
        return;
    }
    autoMoveTimeLeft_ -= dt;
    stuckTimer_ += dt;
    if (stuckTimer_ >= 1) {
        stuckMoved_ = stuckReference_.distance(getPosition());
        if (stuckMoved_ < kStuckDistance) {
            autoMoveTimeLeft_ = 0;
        }
        stuckTimer_ = 0;
        stuckMoved_ = 0;
        stuckReference_ = getPosition();
    }
    if (autoMoveTimeLeft_ <= 0) {
        endAutoMove();
    }
}

void GamePlayer::endAutoMove() {
    autoMoveTimeLeft_ = 0;
    autoMoving_ = false;
    isHoldMoving_ = false;
    startAttackAni();
}

// Whether ground lies within a walkable step just ahead of the feet. The look-ahead grows with
// the speed so that a fighter stopped here comes to rest before the brink, and the depth allows
// the steepest slope a walker is lifted along, so hillsides never count as drops.
bool GamePlayer::hasFootingAhead() const {
    CombatBattle* battle = battle_;
    const ax::PhysicsBody* body = getPhysicsBody();
    if (!battle || !body || !getParent()) {
        return true;
    }
    const float sign = direction_ == GameDirection::Left ? -1.0f : 1.0f;
    const float lookAhead = kFootingLookAhead + std::fabs(body->getVelocity().x) * kFootingLeadTime;
    const float depth = kBodyRadius + lookAhead * kFootingDepthPerAhead;
    const ax::Vec2 ahead = getPosition() + ax::Vec2(sign * lookAhead, 0);
    // Probed in the parent's space and converted, so the map layer's zoom changes nothing.
    const ax::Vec2 top = getParent()->convertToWorldSpace(ahead);
    const ax::Vec2 bottom = getParent()->convertToWorldSpace(ahead - ax::Vec2(0, depth));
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

void GamePlayer::walkStep() {
    ax::PhysicsBody* body = getPhysicsBody();
    if (!body) {
        return;
    }
    body->setVelocityLimit(kVelocityLimit);
    if (isHoldMoving_ && body->getVelocity().y > -40) {
        float x = direction_ == GameDirection::Left ? -kWalkImpulseX : kWalkImpulseX;
        body->applyImpulse(ax::Vec2(x, kWalkImpulseY));
    } else if (isHoldMoving_) {
        // Dropping down a step the push pauses, but the button is still held: the body stays
        // driven (no ground friction, see the physics world), or the first bump on the way
        // down would stop the walk dead.
        body->applyImpulse(ax::Vec2::ZERO);
    }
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
    const float step = dt / kAimSweepSeconds * d;
    if (aimSweepDown_) {
        aimProgress_ -= step;
        if (aimProgress_ <= 0) {
            aimSweepDown_ = false;
        }
    } else {
        aimProgress_ += step;
        if (aimProgress_ >= d) {
            aimSweepDown_ = true;
        }
    }
    animation->gotoAndStopByTime(aimAni_, std::clamp(aimProgress_, 0.0f, d));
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
    aimProgress_ = 0;
    aimSweepDown_ = false;
    if (!isAutoAttack_) {
        return;
    }
    if (isAutoFly_) {
        autoFlyTo(flyTarget_);
        isAutoFly_ = false;
    } else if (!liveTargets_.empty() && !autoMoving_) {
        atuoAttack();
        if (animation) {
            animation->gotoAndStopByProgress(aimAni_, 0);
        }
    }
}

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
    autoMoveTimeLeft_ = kAutoMoveSeconds;
    stuckTimer_ = 0;
    stuckMoved_ = 0;
    stuckReference_ = getPosition();
    autoMoving_ = true;
}

// Plays the raise-weapon animation; without art the weapon is up at the next frame.
static void raiseWeapon(ax::ArmatureDisplay* display, const std::string& attackAni,
                        const std::string& aimAni, std::string& pending) {
    ax::Animation* animation = display ? display->getAnimation() : nullptr;
    if (!animation || !animation->play(attackAni, 1)) {
        pending = aimAni;
    }
}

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

void GamePlayer::startAutoFly(const ax::Vec2& target) {
    isAutoFly_ = true;
    flyTarget_ = target;
    raiseWeapon(armatureDisplay_, attackAni_, aimAni_, pendingAnimation_);
    turnToDirection(target.x > getPositionX() ? GameDirection::Right : GameDirection::Left);
    playerStatus_ = PlayerStatus::Attacking;
}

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
    if (!isAutoAttack_) {
        return world;
    }
    CombatBattle* battle = battle_;
    ax::Node* mapLayer = battle ? battle->getMapLayer() : nullptr;
    return mapLayer ? mapLayer->convertToNodeSpace(world) : world;
}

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
    if (seconds <= idleDelay_) {
        return;
    }
    idleDelay_ = seconds;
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
    idleDelay_ = 0;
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
