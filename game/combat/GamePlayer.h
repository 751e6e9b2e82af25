#pragma once

#include <functional>
#include <map>
#include <string>

#include "base/Vec2.h"
#include "base/Vector.h"
#include "game/combat/BulletType.h"
#include "game/combat/GameDirection.h"
#include "game/combat/GameSkillBase.h"
#include "game/combat/MapPixels.h"
#include "game/combat/PlayerAutoPilot.h"
#include "game/combat/PlayerDisplays.h"
#include "game/combat/PlayerFigures.h"
#include "game/combat/PlayerMotion.h"
#include "game/combat/PlayerSkills.h"
#include "game/combat/PlayerStatus.h"
#include "game/combat/SkillType.h"
#include "game/data/LevelRecords.h"
#include "game/data/PlayerType.h"
#include "game/terrain/GameObjectBase.h"

class CombatBattle;
class GameBullet;
class GameWeapon;

namespace ax {
class Armature;
class ArmatureDisplay;
class Label;
class LabelAtlas;
class Node;
class ProgressTimer;
class Sprite;
struct ArmatureEvent;
}  // namespace ax

// One combatant: the human player's character or a computer-controlled enemy. A physics sprite
// carrying its role's skeletal animation, a weapon, its attributes, hit points, body power for
// skills and rage for the big move, its skills and the small displays above it. The turn manager
// owns every combatant and drives it each frame through updatePlayerLogic; the combatant reaches
// the battle it was made for through that battle alone.
class GamePlayer : public GameObjectBase {
public:
    static constexpr float kBodyRadius = 15;
    static constexpr float kBodyFriction = 10;
    static constexpr float kHitRadius = 30;
    static constexpr float kVelocityLimit = MapPixels::fromScreen(1000);
    static constexpr float kWalkImpulseX = 50;
    static constexpr float kWalkImpulseY = -10;
    static constexpr float kAutoMoveSeconds = PlayerMotion::kAutoMoveSeconds;
    static constexpr float kMaxAimAngle = 85;
    static constexpr float kAimSweepSeconds = PlayerMotion::kAimSweepSeconds;
    static constexpr int kSlopeProbeDepth = 100;
    static constexpr float kFallOutMargin = 50;
    // The computer's timed walk looks this far ahead of the body's centre (plus its speed times
    // the lead time) for ground no deeper than the look-ahead times the depth ratio (about the
    // 60-degree slopes walkers are lifted along) below the feet.
    static constexpr float kFootingLookAhead = 30;
    static constexpr float kFootingLeadTime = 0.15f;
    static constexpr float kFootingDepthPerAhead = 2;
    static constexpr const char* kFirePointBone = "firepoint";
    static constexpr const char* kEffectsSkeleton = PlayerDisplays::kEffectsSkeleton;
    static constexpr const char* kWuDiEffectName = "TXwudi";
    static constexpr const char* kDeadEffectName = "deadSpr";
    static constexpr const char* kDeadHeadMark = "gameUI/anniu_jinzhifuhao.png";
    // A hit tints the figure this colour and lets it fade back to its own in kHitFlashSeconds.
    static constexpr ax::Color3B kHitFlashColour{255, 70, 60};
    static constexpr float kHitFlashSeconds = 0.35f;
    static constexpr int kHitFlashTag = 0x48495446;
    // Where a damage number's right edge starts from the combatant's position: left of the turn
    // arrow (which bobs at x -28..28 between y 55 and 155), away from the emoticons on the right,
    // so the next turn's arrow never covers it.
    static constexpr ax::Vec2 kDamageNumberOffset{-40, 120};

    // Human: facing Right, isAutoAttack false, PlayerSide. Enemies: isAutoAttack true, EnemySide.
    static GamePlayer* create(CombatBattle& battle, PlayerType type, GameDirection direction,
                              bool isAutoAttack, GameObjectType objectType,
                              const std::string& name);
    virtual bool init(CombatBattle& battle, PlayerType type, GameDirection direction,
                      bool isAutoAttack, GameObjectType objectType, const std::string& name);
    // The battle this combatant fights in; null once that battle has ended.
    CombatBattle* getBattle() const { return battle_; }
    // The battle is ending: nothing here may reach it any more.
    void leaveBattle() { battle_ = nullptr; }
    ~GamePlayer() override;
    using GameObjectBase::init;

    // ---- accessors ----
    GameDirection getDirection() const { return direction_; }
    void setDirection(GameDirection v) { direction_ = v; }
    PlayerType getPlayerType() const { return playerType_; }
    void setPlayerType(PlayerType v) { playerType_ = v; }
    bool getIsEnableAim() const { return isEnableAim_; }
    void setIsEnableAim(bool v) { isEnableAim_ = v; }
    bool getIsHoldMoving() const { return isHoldMoving_; }
    void setIsHoldMoving(bool v) { isHoldMoving_ = v; }
    bool getIsAutoAttack() const { return isAutoAttack_; }
    void setIsAutoAttack(bool v) { isAutoAttack_ = v; }
    bool getIsAutoFly() const { return isAutoFly_; }
    void setIsAutoFly(bool v) { isAutoFly_ = v; }
    PlayerStatus getPlayerStatus() const { return playerStatus_; }
    void setPlayerStatus(PlayerStatus v) { playerStatus_ = v; }
    GameWeapon* getWeapon() const { return weapon_; }
    // A Monster keeps its own weapon; other combatants take `weapon` and, unless they are story
    // enemies, their hit points follow its blood bonus.
    void setWeapon(GameWeapon* weapon);
    ax::Sprite* getHeadSpr() const { return headSpr_; }
    void setHeadSpr(ax::Sprite* v);
    int getBloodNum() const { return bloodNum_; }
    // Clamped to 0..total; reaching 0 kills the combatant (once) before the bar refreshes.
    void setBloodNum(int v);
    int getBodyPower() const { return bodyPower_; }
    void setBodyPower(int v);
    int getNuQi() const { return nuQi_; }
    void setNuQi(int v);
    int getTotalBloodNum() const { return totalBloodNum_; }
    void setTotalBloodNum(int v) { totalBloodNum_ = v; }
    int getTotalBodyPower() const { return totalBodyPower_; }
    void setTotalBodyPower(int v) { totalBodyPower_ = v; }
    bool getEnableDaZhao() const { return enableDaZhao_; }
    // Arms (or disarms) the big move: rage goes back to 0 and the used-skill badge shows.
    void setEnableDaZhao(bool v);
    float getRadious() const { return radious_; }
    void setRadious(float v) { radious_ = v; }
    float getPlayerMoveDegree() const { return playerMoveDegree_; }
    void setPlayerMoveDegree(float v) { playerMoveDegree_ = v; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& v);
    GameBullet* getModeBullet() const { return modeBullet_; }
    void setModeBullet(GameBullet* v);
    bool getEnableAutoMove() const { return enableAutoMove_; }
    void setEnableAutoMove(bool v) { enableAutoMove_ = v; }
    int getBulletsCollideGroundTimes() const { return bulletsCollideGroundTimes_; }
    void setBulletsCollideGroundTimes(int v) { bulletsCollideGroundTimes_ = v; }
    // A combatant records nothing from its contacts.
    void collideWithObject(GameTypeBase* other, const ax::Vec2& contact) override;

    // ---- attributes ----
    int getTotalDamage() const { return figures_.totalDamage(weapon_, enableDaZhao_); }
    int getTotalDefense() const { return figures_.totalDefense(weapon_); }
    int getTotalAttackSpeed() const { return figures_.totalSpeed(weapon_); }
    int getTotalBaoJi() const { return figures_.totalBaoJi(weapon_); }
    // The combatant set-up overrides an enemy's attributes from the level file.
    void resetPlayerInitBlood(int blood);
    void resetPlayerInitAttack(int attack);
    void resetPlayerInitDefense(int defense);
    void resetPlayerInitSpeed(int speed);
    // Free-for-all rivals: `count` random strengthening steps.
    void initQiangHuaTimes(int count);
    // A free-for-all rival's hit points and damage (with its weapon's) set to these percentages
    // of what it was generated with; its weapon first. Nothing for the human or a story enemy.
    void scaleRivalFigures(int bloodPercent, int attackPercent);
    // The attributes before the weapon, and whether this is a story enemy.
    const PlayerFigures& getFigures() const { return figures_; }

    // ---- resources ----
    // Negative amounts are ignored while invincible.
    void addBlood(int amount);
    // Stores body power + amount + 1, clamped.
    void addBodyPower(int amount);
    // Rage grows by a tenth of the damage taken.
    void caculateNuQi(int damage);
    float getPlayerBloodPercent() const;
    float getPlayerBodyPowerPercent() const;
    // Upkeep as each of this combatant's turns begins.
    void huiHeJieShu();
    void beAttackedDamage(int damage, bool critical);
    // The brief tint of a struck figure.
    void flashHit();
    void dead();
    int getWuDiHuiHe() const { return wuDiHuiHe_; }
    void setWuDiHuiHe(int v) { wuDiHuiHe_ = v; }

    // ---- skills ----
    void addHaveSkills(SkillType type) { skills_.add(type); }
    const ax::Vector<GameSkillBase*>& getAllHaveSkills() const {
        return skills_.getAllHaveSkills();
    }
    void clearAllSkills() { skills_.clear(); }
    void activeSkill(SkillType type);
    bool getIsActiveSkill(SkillType type) const { return skills_.isActive(type); }
    bool getIsEnableSkill(SkillType type) const { return skills_.isUsable(type, bodyPower_); }
    void clearCurrentActiveSkills() { skills_.clearActive(); }
    void skillEffect(GameSkillBase* skill);
    const PlayerSkills& getSkills() const { return skills_; }

    // ---- targets ----
    void addAttackTarget(GamePlayer* target);
    void clearAllAttacktTargets();
    const ax::Vector<GamePlayer*>& getAttackTargets() const { return attackTargets_; }
    const ax::Vector<GamePlayer*>& getLiveTargets() const { return liveTargets_; }

    // ---- displays ----
    void showBiaoQingGaoXing() { displays_.showBiaoQingGaoXing(); }
    void showBiaoQingShangXin() { displays_.showBiaoQingShangXin(); }
    void showBaoQiTiShi(bool show) { displays_.showBaoQiTiShi(show); }
    void showXiaDaZhiLingTiShi(bool show) { displays_.showXiaDaZhiLingTiShi(show); }
    // A badge floating up from the combatant: `icon` with the caption picture to its right.
    void showUsedSkillSpr(ax::Sprite* icon, const std::string& captionFile, float captionScale) {
        displays_.showUsedSkillSpr(icon, captionFile, captionScale);
    }
    void updateBloodSpr();
    ax::Sprite* getHeadSprByType() const { return PlayerDisplays::headIconFor(playerType_); }
    ax::Vec2 getPlayerAtWorldPositon() const;
    PlayerDisplays& getDisplays() { return displays_; }
    const PlayerDisplays& getDisplays() const { return displays_; }

    // ---- projectiles ----
    // A new projectile with this combatant's weapon radius, owned by it.
    GameBullet* getFireBullet(BulletType type);
    GameBullet* getFireBullet(int type) { return getFireBullet(static_cast<BulletType>(type)); }

    // ---- motion, aiming and shooting ----
    void updatePlayerLogic(float dt);
    void updateAnimation(float dt);
    void move(GameDirection direction);
    void autoMove(GameDirection direction);
    void turnToDirection(GameDirection direction);
    GameDirection getArmatureDirection() const;
    void checkPlayerRotation();
    float getPlayerRotationOffY() const;
    void startAttackAni();
    void startAutoFly(const ax::Vec2& target);
    void aimToAngle(float angle);
    float getMinAttackRotation() const;
    float getMaxAttackRotation() const;
    // The muzzle in the battle's map layer (in world space outside a battle).
    ax::Vec2 getFirePoint() const;
    void playShootAni();
    void fireEndWaitAni(float delay);
    void delayToIdle(float seconds);
    void idle(float dt = 0);
    void playNextAttackAni();
    void delayShowToPos(const ax::Vec2& position);
    void changeWeapon();
    // Muzzle-effect frames of a weapon: pattern, first and last frame number.
    struct ShootFrames {
        std::string pattern;
        int first;
        int last;
    };
    static ShootFrames shootFramesFor(int weaponType);

    ax::ArmatureDisplay* getArmatureDisplay() const { return armatureDisplay_; }
    ax::Armature* getArmature() const;
    const std::string& getAimAni() const { return aimAni_; }
    const PlayerMotion& getMotion() const { return motion_; }

    // ---- automatic behaviour (computer-controlled combatants) ----
    void startAutoAni(int huiHe);
    void checkAI();
    void atuoAttack();
    void autoFlyTo(const ax::Vec2& target);
    std::map<int, ax::Vec2> getAutoFirePoints(int from, int to);
    void addAutoActions(const PlayerAction& action);
    GamePlayer* getLastTarget() const { return lastTarget_; }
    const PlayerAutoPilot& getAutoPilot() const { return autoPilot_; }

protected:
    void initPlayerData();
    void loadArmatureData();
    void initBody();
    void animationEventHandler(const ax::ArmatureEvent& event);
    // The target choice made while the weapon is raised.
    void chooseAttackTarget();
    void applyDisplayPose();
    void autoMoveStep(float dt);
    void endAutoMove();
    void aimSweepStep(float dt);
    void checkFallOut();
    void sendBloodChanged() const;
    void refreshBloodFromWeapon();

    GameDirection direction_ = GameDirection::None;
    CombatBattle* battle_ = nullptr;
    PlayerType playerType_ = Role0;
    bool isEnableAim_ = false;
    bool isHoldMoving_ = false;
    bool isAutoAttack_ = false;
    bool isAutoFly_ = false;
    PlayerStatus playerStatus_ = PlayerStatus::Idle;
    GameWeapon* weapon_ = nullptr;
    bool ownsWeapon_ = false;
    ax::Sprite* headSpr_ = nullptr;
    int bloodNum_ = 0;
    int totalBloodNum_ = 0;
    int bodyPower_ = 100;
    int totalBodyPower_ = 100;
    int nuQi_ = 0;
    bool enableDaZhao_ = false;
    float radious_ = kHitRadius;
    float playerMoveDegree_ = 0;
    std::string name_;
    GameBullet* modeBullet_ = nullptr;
    bool enableAutoMove_ = true;
    int bulletsCollideGroundTimes_ = 0;
    PlayerFigures figures_;
    int wuDiHuiHe_ = 0;
    PlayerSkills skills_;
    ax::Vector<GamePlayer*> attackTargets_;
    int armatureIndex_ = 0;
    std::string standAni_;
    std::string aimAni_;
    std::string moveAni_;
    std::string attackAni_;
    std::string firePointBone_ = kFirePointBone;

    // motion
    ax::ArmatureDisplay* armatureDisplay_ = nullptr;
    PlayerMotion motion_;
    float rotationOffset_ = 12;
    ax::Vec2 lastPosition_;
    std::string pendingAnimation_;
    ax::Vec2 flyTarget_;

    PlayerDisplays displays_{*this};

    // automatic behaviour
    PlayerAutoPilot autoPilot_;
    ax::Vector<GamePlayer*> liveTargets_;
    GamePlayer* lastTarget_ = nullptr;
};
