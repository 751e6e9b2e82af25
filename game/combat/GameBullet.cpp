/*
 * Runs a projectile from construction to retirement. The init step picks the art by kind and
 * builds a picture and a round body; delayFire then stores the velocity and schedules fire, which
 * shows the projectile, launches the body and adds a particle trail to the parent. In flight,
 * collideWithObject merely records a contact, and checkUpdate later acts on it by exploding or
 * landing the copter, or retires a shot that fell below the map. These endings all lead to waste,
 * where retired_ makes the removal from the battle happen once.
 */
#include "game/combat/GameBullet.h"
#include "game/combat/CombatEvents.h"
#include "game/combat/MapPixels.h"

#include <cmath>

#include "actions/RemoveSelf.h"
#include "actions/RepeatForever.h"
#include "actions/RotateBy.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "base/Angles.h"
#include "base/Log.h"
#include "game/combat/CombatBattle.h"
#include "game/combat/GameDamage.h"
#include "game/combat/GamePlayer.h"
#include "game/combat/PlayerDisplays.h"
#include "game/data/GlobalParameter.h"
#include "game/data/MySoundManager.h"
#include "game/display/GameCommonUtils.h"
#include "physics/PhysicsBody.h"
#include "scene/Director.h"
#include "scene/EventDispatcher.h"
#include "scene/ParticleSystem.h"
#include "scene/Sprite.h"
#include "skeleton/ArmatureDisplay.h"

namespace {

constexpr int kSpinActionTag = 0x5b1;
// Each scheduled callback has its own key, so the unschedule calls in delayFire and resetUpdate
// stop just their own callback and leave the others running.
constexpr const char* kFireKey = "GameBullet.fire";
constexpr const char* kRotateKey = "GameBullet.updateRotate";
constexpr const char* kWasteKey = "GameBullet.waste";

bool isCombatant(GameObjectType type) {
    return type == GameObjectType::PlayerSide || type == GameObjectType::EnemySide;
}

}  // namespace

// Looked up twice: by init for the picture, scale and spin, and by playBlastAni for the blast
// frames. An empty image means buildImage must draw the kind another way or leave it without a
// picture; an empty blastPattern makes playBlastAni do nothing.
GameBullet::Art GameBullet::artFor(BulletType type) {
    switch (type) {
        case BulletType::TieLingDang:
            return {"ingame/ammo_tielingdang.png",
                    0.4f,
                    true,
                    "wuQiTeXiao/boom_tieLingDang/%d.png",
                    1,
                    6,
                    1.0f};
        case BulletType::YinLingDang:
            return {"ingame/ammo_yinlingdang.png",
                    0.4f,
                    true,
                    "wuQiTeXiao/boom_yinLingDang/%d.png",
                    1,
                    7,
                    1.0f};
        case BulletType::CanHongJian:
            return {"ingame/ammo_canhongjian.png",
                    0.3f,
                    false,
                    "wuQiTeXiao/boom_canHongJian/%d.png",
                    1,
                    7,
                    1.8f};
        case BulletType::ZheDieNu:
            return {"ingame/ammo_zhedienu.png",
                    0.6f,
                    false,
                    "wuQiTeXiao/boom_zheDieNu/%d.png",
                    1,
                    7,
                    1.0f};
        case BulletType::PoYueJian:
            return {
                "ingame/ammo_poyuejian.png", 0.3f, false, "wuQiTeXiao/boom5/%d.png", 0, 7, 1.8f};
        case BulletType::HanBingJian:
            return {"ingame/ammo_hanbingjian.png",
                    0.3f,
                    false,
                    "wuQiTeXiao/boom_hanBingJian/%d.png",
                    1,
                    7,
                    1.0f};
        case BulletType::LuoXuanNu:
            return {"ingame/ammo_luoxuannu.png",
                    0.3f,
                    false,
                    "wuQiTeXiao/boom_luoXuanNu/%d.png",
                    1,
                    7,
                    1.8f};
        case BulletType::GongJian:
            return {"ingame/ammo_gongjian.png",
                    0.3f,
                    false,
                    "wuQiTeXiao/boom_gongJian/%d.png",
                    1,
                    6,
                    1.2f};
        case BulletType::HeiXiaZi:
            return {"ingame/ammo_heixiazi.png",
                    0.3f,
                    true,
                    "wuQiTeXiao/boom_heiXiaZi/%d.png",
                    1,
                    6,
                    1.0f};
        case BulletType::TieShanZi:
            // The weapon armature's attack animation draws the fan at projectile size.
            return {"", 0.3f, true, "wuQiTeXiao/boom_tieShanZi/%d.png", 1, 7, 1.6f};
        case BulletType::ZhuQingTing:
            return {"", 2.0f, false, "", 0, 0, 0};
        case BulletType::Lang:
            return {"ingame/lang.png", 0.7f, false, "wuQiTeXiao/boom5/%d.png", 0, 7, 1.8f};
    }
    // Reached for a value that matches no case, which is possible because callers cast plain
    // numbers to BulletType. Such a projectile has no picture but still flies, and it explodes
    // with the boom5 frames.
    return {"", 0.3f, false, "wuQiTeXiao/boom5/%d.png", 0, 7, 1.8f};
}

GameBullet* GameBullet::create(CombatBattle* battle, BulletType type, float radius,
                               SkeletonLibrary* skeletons) {
    return ax::createAutoreleased<GameBullet>(battle, type, radius, skeletons);
}

bool GameBullet::init(CombatBattle* battle, BulletType type, float radius,
                      SkeletonLibrary* skeletons) {
    if (!GameObjectBase::init(GameObjectType::Projectile)) {
        return false;
    }
    battle_ = battle;
    owner_ = nullptr;
    bulletType_ = type;
    const Art art = artFor(type);
    // Falls back to the battle's skeletons only when the caller gave none. With neither, the two
    // animated kinds get no picture, so image_ stays null and code that uses it has to check.
    if (!skeletons && battle) {
        skeletons = &battle->getGlobal().getSkeletons();
    }
    buildImage(art, skeletons);
    collided_ = false;
    delayFireTime_ = 0;
    isWasteCheck_ = true;
    isSpinning_ = art.spins;
    // This is the blast radius, used for damage and the crater. The colliding body takes its size
    // from the constants in buildBody, so changing radious_ does not change what the projectile
    // touches in flight.
    radious_ = radius;
    buildBody();
    return true;
}

GameBullet::~GameBullet() {
    // The trail is a child of the parent node and holds an extra reference taken in initTuoWei, so
    // destroying the projectile would not remove it by itself.
    removeParticle();
}

void GameBullet::buildImage(const Art& art, SkeletonLibrary* skeletons) {
    ax::Node* image = nullptr;
    if (bulletType_ == BulletType::TieShanZi) {
        // The spinning fan is the weapon skeleton's own attack animation.
        if (!skeletons) {
            return;
        }
        skeletons->loadArmatureData("player/juese_ske.json", "juese");
        skeletons->loadTexture("player/juese_tex.json", "juese");
        if (auto* fan = PlayerDisplays::buildArmature(*skeletons, "weaponALL", "juese")) {
            fan->getAnimation()->play("weapon_attack", 0);
            image = fan;
        }
    } else if (bulletType_ == BulletType::ZhuQingTing) {
        if (!skeletons) {
            return;
        }
        if (auto* copter = PlayerDisplays::buildArmature(*skeletons, "zhuqingting",
                                                         PlayerDisplays::kEffectsSkeleton)) {
            copter->getAnimation()->play("TXzhuqingting", 0);
            image = copter;
        }
    } else if (!art.image.empty()) {
        image = ax::Sprite::create(art.image);
    }
    if (!image) {
        return;
    }
    image->setScale(art.imageScale);
    addChild(image);
    image_ = image;
}

void GameBullet::buildBody() {
    const float r = bulletType_ == BulletType::ZhuQingTing ? kCopterBodyRadius : kBodyRadius;
    ax::PhysicsMaterial material = ax::PHYSICSSHAPE_MATERIAL_DEFAULT;
    // No bounce from the projectile's own material: it should end at its first contact, not spring
    // away before checkUpdate handles it.
    material.restitution = 0;
    ax::PhysicsBody* body = ax::PhysicsBody::createCircle(r, material);
    body->setDynamic(true);
    body->setGravityEnable(true);
    applyCollisionFilter(body, kProjectileFilter);
    setPhysicsBody(body);
}

void GameBullet::onEnterTransitionDidFinish() {
    GameObjectBase::onEnterTransitionDidFinish();
    resetUpdate();
}

void GameBullet::resetUpdate() {
    // Dropping the old callback first means repeated calls, such as entering a scene again, leave
    // a single heading update running.
    unschedule(kRotateKey);
    schedule([this](float dt) { updateRotate(dt); }, kRotateKey);
}

void GameBullet::playBulletStartAni() {
    setScale(kLaunchScale);
    runAction(ax::ScaleTo::create(kLaunchGrowSeconds, 1));
    // The spin runs on the picture, not on this node. The node's rotation therefore stays free for
    // updateRotate, which uses it to place the trail, and stopping the tagged action first keeps a
    // second call from doubling the turning speed.
    if (isSpinning_ && image_) {
        image_->stopAllActionsByTag(kSpinActionTag);
        ax::Action* spin = ax::RepeatForever::create(ax::RotateBy::create(1, 360));
        spin->setTag(kSpinActionTag);
        image_->runAction(spin);
    }
}

// The velocity is kept until fire runs, because the body is disabled meanwhile. Being hidden also
// matters: collideWithObject, checkUpdate and the heading part of updateRotate all ignore an
// invisible projectile. A second call replaces the pending shot.
void GameBullet::delayFire(const ax::Vec2& velocity, float delay) {
    fireVelocity_ = velocity;
    setVisible(false);
    if (getPhysicsBody()) {
        getPhysicsBody()->setEnabled(false);
    }
    unschedule(kFireKey);
    scheduleOnce([this](float) { fire(); }, delay, kFireKey);
}

void GameBullet::fire() {
    // The shooter can die during the delay. The shot then still goes through waste, so
    // kPlayerAttackOver is sent and listeners are not left waiting for a projectile that never
    // flew.
    if (owner_ && owner_->getPlayerStatus() == PlayerStatus::Dead) {
        waste();
        return;
    }
    setVisible(true);
    if (ax::PhysicsBody* body = getPhysicsBody()) {
        body->setEnabled(true);
        if (!body->setVelocity(fireVelocity_)) {
            // A shot the physics cannot fly (an aim gone to infinity) is not fired at all.
            ax::log("GameBullet: a shot at (%g, %g) per second is not fired", fireVelocity_.x,
                    fireVelocity_.y);
            waste();
            return;
        }
    }
    playBulletStartAni();
    initTuoWei();
}

// Hangs the trail beside the projectile, not under it, so the launch scaling and the rotation do
// not distort it. It needs a parent and does nothing if a trail exists. The extra retain keeps
// trail_ valid even if the parent drops its children; removeParticle gives it back.
void GameBullet::initTuoWei() {
    if (trail_ || !getParent()) {
        return;
    }
    trail_ = ax::ParticleSystem::create(kTrailFile);
    if (!trail_) {
        return;
    }
    trail_->retain();
    trail_->setPosition(getPosition());
    getParent()->addChild(trail_, getLocalZOrder());
}

void GameBullet::updateRotate(float) {
    // Puts the trail half a picture width behind the centre, using the rotation set on the
    // previous frame. Rotation is clockwise, hence the plus sign on the sine: flying up and right
    // at 45 degrees gives rotation -45, so the trail moves by -0.71w in x and -0.71w in y, down
    // and left of the projectile.
    if (trail_ && image_) {
        const float w = image_->getContentSize().width * image_->getScaleX() / 2;
        const float theta = getRotation() * ax::kDegToRad;
        trail_->setPosition(getPositionX() - w * std::cos(theta),
                            getPositionY() + w * std::sin(theta));
    }
    ax::PhysicsBody* body = getPhysicsBody();
    if (isSpinning_ || bulletType_ == BulletType::ZhuQingTing || !body || !isVisible()) {
        return;
    }
    const ax::Vec2 v = body->getVelocity();
    // At zero velocity atan2 would give 0 and snap the projectile to face right, so the last
    // heading is kept.
    if (v.x == 0 && v.y == 0) {
        return;
    }
    setRotation(-std::atan2(v.y, v.x) * ax::kRadToDeg);
    // Flying left turns the picture by about 180 degrees, which would show it upside down;
    // mirroring it vertically sets it upright. flipped_ makes this happen once.
    if (bulletType_ == BulletType::Lang && !flipped_ && v.x < 0) {
        flipped_ = true;
        if (auto* sprite = dynamic_cast<ax::Sprite*>(image_)) {
            sprite->setFlippedY(true);
        }
    }
}

// Accepts the first valid contact and changes nothing else, leaving the consequences to
// checkUpdate. Objects of the owner's own type are passed through, so a shot does not go off on
// its shooter at the muzzle, although the later blast can still hurt that side. The copter also
// passes through opponents and stops only at the ground.
void GameBullet::collideWithObject(GameTypeBase* other, const ax::Vec2& contact) {
    if (collided_ || wasted_ || !isVisible() || !other) {
        return;
    }
    const GameObjectType type = other->getGameObjType();
    if (owner_ && owner_->getGameObjType() == type) {
        return;
    }
    if (bulletType_ == BulletType::ZhuQingTing && isCombatant(type)) {
        return;
    }
    if (!isCombatant(type) && type != GameObjectType::Ground) {
        return;
    }
    collided_ = true;
    collidedObject_ = other;
    collidedObjectType_ = type;
    collidedContact_ = contact;
}

void GameBullet::checkUpdate(float) {
    if (wasted_ || !isVisible() || !isWasteCheck_) {
        return;
    }
    CombatBattle* battle = battle_;
    if (collided_) {
        MySoundManager::playSoundEffect("sound/baozha.ogg", false);
        if (bulletType_ == BulletType::ZhuQingTing) {
            landCopter();
        } else {
            explode();
        }
        return;
    }
    if (!battle || !getParent()) {
        return;
    }
    // Projectiles fly in the map layer, where the map's bottom is given.
    const float bottom = getPositionY() - getContentSize().height * getAnchorPoint().y;
    if (bottom < battle->getMapBottom().y) {
        waste();
    }
}

void GameBullet::landCopter() {
    // In the map layer; speeds and the drop are in map pixels.
    ax::Vec2 landing = getPosition();
    ax::PhysicsBody* body = getPhysicsBody();
    if (body && body->getVelocity().y > MapPixels::fromScreen(50) &&
        getPosition().distance(startPosition_) > 80) {
        landing.y -= MapPixels::fromScreen(40);
    }
    if (CombatBattle* battle = battle_; battle && owner_) {
        battle->movePlayerTo(owner_, landing);
    }
    // Set at once so that checkUpdate does not land the copter again on the next frame. The actual
    // retirement, and with it kPlayerAttackOver, follows half a second later through waste.
    wasted_ = true;
    setVisible(false);
    if (body) {
        body->setEnabled(false);
    }
    scheduleOnce([this](float) { waste(); }, 0.5f, kWasteKey);
}

void GameBullet::explode() {
    // The blast may end the battle; keep this projectile alive until it is done.
    retain();
    GameDamage::explode(this);
    // battle_ is read only after the damage is done, because leaveBattle may have cleared it if
    // the blast ended the battle. The crater call takes twice the blast radius, so a radius of 60
    // passes 120.
    if (CombatBattle* battle = battle_) {
        battle->beAttacked(getPosition(), 2 * radious_);
        battle->shakeMap();
    }
    waste();
    playBlastAni();
    release();
}

// May be called repeatedly. retired_ is the guard rather than wasted_, because landCopter sets
// wasted_ well before it wants the retirement to run. The battle lets go of the projectile before
// the event is sent, and the retain keeps this object alive through both, since removeParticle
// still needs its members.
void GameBullet::waste() {
    wasted_ = true;
    if (retired_) {
        return;
    }
    retired_ = true;
    retain();
    if (CombatBattle* battle = battle_) {
        battle->removeEnabledGroundNode(this);
        battle->removeBullet(this);
    }
    ax::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        CombatEvents::kPlayerAttackOver);
    removeParticle();
    release();
}

void GameBullet::removeParticle() {
    if (!trail_) {
        return;
    }
    trail_->removeFromParent();
    trail_->release();
    trail_ = nullptr;
}

void GameBullet::playBlastAni() {
    const Art art = artFor(bulletType_);
    if (art.blastPattern.empty() || !getParent()) {
        return;
    }
    // The blast belongs to the parent, so it plays on after the projectile is gone, and RemoveSelf
    // takes it away after the last frame. A projectile that is already detached shows no blast.
    ax::Sprite* blast = ax::Sprite::create();
    blast->setPosition(getPosition());
    blast->setScale(art.blastScale);
    getParent()->addChild(blast, 10);
    blast->runAction(ax::Sequence::create(
        {GameCommonUtils::getAnimationByImage(art.blastPattern, art.blastFirst, art.blastLast,
                                              kBlastFrameTime, 1),
         ax::RemoveSelf::create()}));
}
