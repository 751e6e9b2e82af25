// Creation, attributes, resources, taking damage and death of a combatant.
#include "game/combat/GamePlayer.h"
#include "game/combat/CombatEvents.h"
#include "game/combat/MapPixels.h"

#include <algorithm>
#include <cmath>

#include "actions/TintTo.h"
#include "base/Random.h"
#include "game/combat/AttackNum.h"
#include "game/combat/CombatBattle.h"
#include "game/combat/GameBullet.h"
#include "game/data/GameRole.h"
#include "game/data/GameWeapon.h"
#include "game/data/GlobalParameter.h"
#include "game/data/MySoundManager.h"
#include "game/display/GameCommonUtils.h"
#include "physics/PhysicsBody.h"
#include "scene/Director.h"
#include "scene/EventDispatcher.h"
#include "scene/Label.h"
#include "scene/Sprite.h"
#include "skeleton/ArmatureDisplay.h"

namespace {

constexpr int kMaxNuQi = 100;
// The limit goes through MapPixels because the model's velocity is in map pixels while 2000 is a
// screen figure.
constexpr float kModelBulletVelocityLimit = MapPixels::fromScreen(2000);

}  // namespace

GamePlayer* GamePlayer::create(CombatBattle& battle, PlayerType type, GameDirection direction,
                               bool isAutoAttack, GameObjectType objectType,
                               const std::string& name) {
    return ax::createAutoreleased<GamePlayer>(battle, type, direction, isAutoAttack, objectType,
                                              name);
}

bool GamePlayer::init(CombatBattle& battle, PlayerType type, GameDirection direction,
                      bool isAutoAttack, GameObjectType objectType, const std::string& name) {
    if (!GameObjectBase::init(objectType)) {
        return false;
    }
    battle_ = &battle;
    GlobalParameter* gp = &battle.getGlobal();
    displays_.useSkeletons(gp->getSkeletons());
    playerType_ = type;
    isAutoAttack_ = isAutoAttack;
    isEnableAim_ = false;
    isHoldMoving_ = false;
    isAutoFly_ = false;
    enableDaZhao_ = false;
    enableAutoMove_ = true;
    bulletsCollideGroundTimes_ = 0;
    playerStatus_ = PlayerStatus::Idle;
    // Must be set before initPlayerData, which chooses the source of the figures by this flag.
    figures_.storyEnemy = isAutoAttack_ && gp->getSelectedGameMode() == guanKa;
    // From level 8 on the human starts with full rage. The field is written directly, so no event
    // is sent and no prompt is shown while the displays are still being built.
    if (!isAutoAttack_ && gp->getSelectedLevel() > 7) {
        nuQi_ = kMaxNuQi;
    }
    rotationOffset_ = type == Monster ? 0 : 12;

    setHeadSpr(getHeadSprByType());
    displays_.addEmoticonAnchor();

    if (objectType != GameObjectType::PlayerSide) {
        if (type == Monster) {
            // A monster gets a weapon made for it alone, so it retains it and ownsWeapon_ tells
            // the destructor to release it. The weapons in the other branches come from
            // GlobalParameter and are only borrowed.
            weapon_ = gp->getCatalogue().makeWeapon(MonsterWeapon);
            if (weapon_) {
                weapon_->retain();
                ownsWeapon_ = true;
            }
        } else {
            weapon_ = gp->getWeapon(static_cast<WeaponType>(ax::Random::randomInt(0, 9)));
        }
    } else {
        weapon_ = gp->getSelectedWeapon();
        if (weapon_) {
            // The aiming preview's model only ever flies in the solver's world.
            GameBullet* model =
                GameBullet::create(nullptr, static_cast<BulletType>(weapon_->getFireBulletType()),
                                   weapon_->getRadious(), &gp->getSkeletons());
            if (model) {
                model->getPhysicsBody()->setVelocityLimit(kModelBulletVelocityLimit);
                model->removeParticle();
                setModeBullet(model);
            }
        }
    }

    // Has to follow the choice of weapon, since blood is worked out from the figures together with
    // the weapon, and has to come before addBloodBar, which shows the result.
    initPlayerData();
    armatureIndex_ = type == Monster ? 1 : GameCommonUtils::getPlayerArmatureIndex(type);
    // The index prefixes the animation names: a monster has index 1 and so plays "1_stand",
    // "1_aim", "1_move" and "1_attack".
    const std::string index = std::to_string(armatureIndex_);
    standAni_ = index + "_stand";
    aimAni_ = index + "_aim";
    moveAni_ = index + "_move";
    attackAni_ = index + "_attack";
    loadArmatureData();
    initBody();
    turnToDirection(direction);
    displays_.addBloodBar(bloodNum_, totalBloodNum_, getPlayerBloodPercent());
    displays_.addArrow();
    displays_.addNameLabel(name_, isAutoAttack_);
    setName(name);
    lastPosition_ = getPosition();
    return true;
}

GamePlayer::~GamePlayer() {
    if (ownsWeapon_ && weapon_) {
        weapon_->release();
    }
    if (armatureDisplay_) {
        armatureDisplay_->dispose();
    }
    if (headSpr_) {
        headSpr_->release();
    }
    if (modeBullet_) {
        modeBullet_->release();
    }
}

// Story enemies take their blood straight from the level's figures. The human and free-for-all
// rivals get theirs through refreshBloodFromWeapon, so weapon_ must already be chosen.
void GamePlayer::initPlayerData() {
    GlobalParameter* gp = &battle_->getGlobal();
    if (!isAutoAttack_) {
        figures_ = PlayerFigures::forHuman(gp->getSelectedRole());
        refreshBloodFromWeapon();
    } else if (figures_.storyEnemy) {
        figures_ = PlayerFigures::forStoryEnemy(gp->getSelectedLevel());
        bloodNum_ = totalBloodNum_ = figures_.blood;
    } else {
        // Free-for-all rivals are built around the player's own role, with some spread.
        figures_ = PlayerFigures::forRival(gp->getSelectedRole());
        refreshBloodFromWeapon();
    }
    bodyPower_ = totalBodyPower_ = 100;
}

void GamePlayer::initQiangHuaTimes(int count) {
    if (!isAutoAttack_) {
        return;
    }
    figures_.strengthen(count);
    refreshBloodFromWeapon();
    updateBloodSpr();
}

// Has no effect on the human or on story enemies, whose figures come from their level.
void GamePlayer::scaleRivalFigures(int bloodPercent, int attackPercent) {
    if (!isAutoAttack_ || figures_.storyEnemy) {
        return;
    }
    figures_.scaleWith(weapon_, bloodPercent, attackPercent);
    refreshBloodFromWeapon();
    updateBloodSpr();
}

// Sets current and total blood together, so any blood lost so far is restored. Calling it in
// mid-fight, for example through setWeapon, heals the combatant fully.
void GamePlayer::refreshBloodFromWeapon() {
    bloodNum_ = totalBloodNum_ = figures_.bloodWith(weapon_);
}

void GamePlayer::resetPlayerInitBlood(int blood) {
    figures_.blood = blood;
    if (figures_.storyEnemy) {
        bloodNum_ = totalBloodNum_ = blood;
    } else {
        refreshBloodFromWeapon();
    }
    updateBloodSpr();
}

void GamePlayer::resetPlayerInitAttack(int attack) {
    figures_.attack = attack;
}

void GamePlayer::resetPlayerInitDefense(int defense) {
    figures_.defense = defense;
}

void GamePlayer::resetPlayerInitSpeed(int speed) {
    figures_.speed = speed;
}

void GamePlayer::setWeapon(GameWeapon* weapon) {
    // A monster keeps the weapon it owns. Replacing the pointer would lose the retained weapon and
    // make the destructor release one that was only borrowed.
    if (playerType_ == Monster && weapon_) {
        return;
    }
    weapon_ = weapon;
    if (!figures_.storyEnemy) {
        refreshBloodFromWeapon();
        updateBloodSpr();
    }
}

// Also sent when body power or rage changes, despite the name, so a listener should refresh all
// three. Computer-run combatants send nothing.
void GamePlayer::sendBloodChanged() const {
    if (!isAutoAttack_) {
        ax::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
            CombatEvents::kMainPlayerBloodChanged);
    }
}

// With 20 blood left, a loss of 50 asks for -30, is stored as 0 and triggers dead. The status
// check keeps dead from running again on later calls at zero. The inner max keeps the upper bound
// from falling below the lower one, which std::clamp requires.
void GamePlayer::setBloodNum(int v) {
    bloodNum_ = std::clamp(v, 0, std::max(totalBloodNum_, 0));
    if (bloodNum_ == 0 && playerStatus_ != PlayerStatus::Dead) {
        dead();
    }
    updateBloodSpr();
    sendBloodChanged();
}

void GamePlayer::addBlood(int amount) {
    // While wuDiHuiHe_ is running only losses are blocked; healing still goes through.
    if (amount < 0 && wuDiHuiHe_ > 0) {
        return;
    }
    setBloodNum(bloodNum_ + amount);
}

float GamePlayer::getPlayerBloodPercent() const {
    return totalBloodNum_ > 0 ? static_cast<float>(bloodNum_) / static_cast<float>(totalBloodNum_)
                              : 0.0f;
}

void GamePlayer::setBodyPower(int v) {
    bodyPower_ = std::clamp(v, 0, std::max(totalBodyPower_, 0));
    sendBloodChanged();
}

void GamePlayer::addBodyPower(int amount) {
    setBodyPower(bodyPower_ + amount + 1);
}

float GamePlayer::getPlayerBodyPowerPercent() const {
    return totalBodyPower_ > 0
               ? static_cast<float>(bodyPower_) / static_cast<float>(totalBodyPower_)
               : 0.0f;
}

// Capped at the top, so 95 plus 25 becomes 100. The prompt is refreshed on each change and is on
// only at exactly the maximum.
void GamePlayer::setNuQi(int v) {
    nuQi_ = std::min(v, kMaxNuQi);
    sendBloodChanged();
    showBaoQiTiShi(nuQi_ == kMaxNuQi);
}

// A tenth of the damage becomes rage, rounded down: 57 damage adds 5, and anything under 10 adds
// nothing.
void GamePlayer::caculateNuQi(int damage) {
    setNuQi(nuQi_ + static_cast<int>(static_cast<float>(damage) * 0.1f));
}

// Empties the rage and shows the skill picture whatever value is passed. Code that only wants to
// clear the flag writes the field directly, as huiHeJieShu does.
void GamePlayer::setEnableDaZhao(bool v) {
    enableDaZhao_ = v;
    setNuQi(0);
    showUsedSkillSpr(ax::Sprite::createWithSpriteFrameName("bisha_tubiao.png"),
                     "gameUI/ziti_jiabei.png", 1.5f);
}

void GamePlayer::huiHeJieShu() {
    if (wuDiHuiHe_ > 0) {
        --wuDiHuiHe_;
        // The shield goes when the count reaches zero. An armature is taken down with dispose, and
        // any other node under that name is simply removed.
        if (wuDiHuiHe_ == 0) {
            if (auto* shield =
                    dynamic_cast<ax::ArmatureDisplay*>(getChildByName(kWuDiEffectName))) {
                shield->dispose();
            } else {
                removeChildByName(kWuDiEffectName);
            }
        }
    }
    enableDaZhao_ = false;
    CombatBattle* battle = battle_;
    // The refill depends on the battle's count: 30 up to 5 and 50 from 6 on. Without a battle it
    // counts as 1 and gives 30.
    int huiHe = battle ? battle->getHuiHeNum() : 1;
    addBodyPower(huiHe < 6 ? 30 : 50);
    setNuQi(nuQi_ + 25);
}

void GamePlayer::beAttackedDamage(int damage, bool critical) {
    if (wuDiHuiHe_ > 0) {
        return;
    }
    damage = std::max(damage, 1);
    // Rage is added before the blood is taken, because a killing hit runs dead, which sets rage to
    // zero. In the other order a dead combatant would end up with rage.
    caculateNuQi(damage);
    addBlood(-damage);
    // The number is added to the parent so that it does not move or scale with the combatant; that
    // is why the offset is multiplied by the scale by hand.
    if (getParent()) {
        if (AttackNum* number = AttackNum::create(damage, critical)) {
            number->setPosition(getPosition() + ax::Vec2(kDamageNumberOffset.x * getScaleX(),
                                                         kDamageNumberOffset.y * getScaleY()));
            getParent()->addChild(number, 5);
        }
    }
    flashHit();
    showBiaoQingShangXin();
}

void GamePlayer::flashHit() {
    if (!armatureDisplay_) {
        return;
    }
    // A tint still running from an earlier hit would overwrite the new flash colour, so it is
    // stopped before the colour is set.
    armatureDisplay_->stopActionByTag(kHitFlashTag);
    armatureDisplay_->setColor(kHitFlashColour);
    ax::Action* back = ax::TintTo::create(kHitFlashSeconds, 255, 255, 255);
    back->setTag(kHitFlashTag);
    armatureDisplay_->runAction(back);
}

void GamePlayer::dead() {
    MySoundManager::playSoundEffect("sound/siwang.ogg", false);
    // The status changes before the battle is told, so playerDead and the code it calls already
    // see this combatant as dead. Rage is cleared without an event of its own; when death comes
    // through setBloodNum, that method sends one afterwards.
    playerStatus_ = PlayerStatus::Dead;
    isHoldMoving_ = false;
    motion_.stopTimedWalk();
    nuQi_ = 0;
    if (armatureDisplay_) {
        armatureDisplay_->setVisible(false);
    }
    displays_.hideForDeath();
    if (getPhysicsBody()) {
        getPhysicsBody()->setEnabled(false);
    }
    if (CombatBattle* battle = battle_) {
        battle->playerDead(this);
    }
    displays_.addEffect(kEffectsSkeleton, "siwang", kDeadEffectName, ax::Vec2(0, -30), 2, 0,
                        "TXsiwang", 1);
    if (headSpr_) {
        if (ax::Sprite* mark = ax::Sprite::create(kDeadHeadMark)) {
            // The mark is a child of the portrait, so half the portrait's size puts it in the
            // centre wherever the portrait is shown.
            const ax::Size size = headSpr_->getContentSize();
            mark->setPosition(size.width / 2, size.height / 2);
            headSpr_->addChild(mark);
        }
    }
}

void GamePlayer::setHeadSpr(ax::Sprite* v) {
    // The new sprite is retained before the old one is released, so passing the current sprite
    // again cannot free it. setModeBullet follows the same order.
    if (v) {
        v->retain();
    }
    if (headSpr_) {
        headSpr_->release();
    }
    headSpr_ = v;
}

void GamePlayer::setModeBullet(GameBullet* v) {
    if (v) {
        v->retain();
    }
    if (modeBullet_) {
        modeBullet_->release();
    }
    modeBullet_ = v;
}

void GamePlayer::collideWithObject(GameTypeBase*, const ax::Vec2&) {}

void GamePlayer::addAttackTarget(GamePlayer* target) {
    if (target && target != this && !attackTargets_.contains(target)) {
        attackTargets_.pushBack(target);
    }
}

// All three are cleared together so that no target from the old list stays remembered in
// liveTargets_ or lastTarget_.
void GamePlayer::clearAllAttacktTargets() {
    attackTargets_.clear();
    liveTargets_.clear();
    lastTarget_ = nullptr;
}

// Sets only the owner and the blast radius, which is 0 without a weapon. Damage stays 0 until the
// caller sets it, and the bullet does not fly before delayFire or fire is called.
GameBullet* GamePlayer::getFireBullet(BulletType type) {
    GameBullet* bullet = GameBullet::create(battle_, type, weapon_ ? weapon_->getRadious() : 0);
    if (bullet) {
        bullet->setOwner(this);
    }
    return bullet;
}

// getPosition is relative to the parent, so the parent does the conversion; without one the
// position is returned unchanged.
ax::Vec2 GamePlayer::getPlayerAtWorldPositon() const {
    return getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
}

void GamePlayer::updateBloodSpr() {
    displays_.showBlood(bloodNum_, totalBloodNum_, getPlayerBloodPercent());
}

void GamePlayer::setName(const std::string& v) {
    name_ = v;
    displays_.setName(v);
}
