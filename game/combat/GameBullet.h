#pragma once

#include <string>

#include "base/Vec2.h"
#include "game/combat/BulletType.h"
#include "game/terrain/GameObjectBase.h"
#include "game/terrain/GameObjectType.h"

class CombatBattle;
class GamePlayer;
class SkeletonLibrary;

namespace ax {
class Node;
class ParticleSystem;
}  // namespace ax

// One fired projectile. It flies under the world's gravity, records its first contact with a
// combatant or the ground and, at the next end-of-flight check, explodes: damage to everyone in
// reach, a crater in every map, a shake and its blast animation. The bamboo-copter (type 10)
// carries its shooter to where it lands instead. With the waste check off (the shot solver's
// world) it only flies. It reaches the battle it was fired in through that battle alone; one made
// outside a battle (the solver's and the aiming preview's models) has none and only flies.
class GameBullet : public GameObjectBase {
public:
    // A projectile leaves the muzzle small and grows to its full size (body included) in
    // kLaunchGrowSeconds.
    static constexpr float kLaunchScale = 0.2f;
    static constexpr float kLaunchGrowSeconds = 0.4f;
    static constexpr float kBodyRadius = 15;
    static constexpr float kCopterBodyRadius = 18;
    static constexpr float kBlastFrameTime = 0.08f;
    static constexpr const char* kTrailFile = "wuQiTeXiao/jiantou.plist";

    // The fixed art of a projectile kind.
    struct Art {
        std::string image;  // picture file; empty for the animated and unknown kinds
        float imageScale;
        bool spins;
        std::string blastPattern;  // printf pattern of the blast frames; empty: no blast
        int blastFirst;
        int blastLast;
        float blastScale;
    };
    static Art artFor(BulletType type);

    // `battle` is null for a projectile that flies outside a battle.
    // The animated kinds are drawn through `skeletons`, by default the battle's (none without a
    // battle: a model that only flies in the solver's world needs no picture).
    static GameBullet* create(CombatBattle* battle, BulletType type, float radius,
                              SkeletonLibrary* skeletons = nullptr);
    virtual bool init(CombatBattle* battle, BulletType type, float radius,
                      SkeletonLibrary* skeletons);
    // The battle it was fired in; null outside one and once that battle has ended.
    CombatBattle* getBattle() const { return battle_; }
    void leaveBattle() { battle_ = nullptr; }
    ~GameBullet() override;

    BulletType getBulletType() const { return bulletType_; }
    void setBulletType(BulletType v) { bulletType_ = v; }
    float getRadious() const { return radious_; }
    void setRadious(float v) { radious_ = v; }
    GamePlayer* getOwner() const { return owner_; }
    void setOwner(GamePlayer* v) { owner_ = v; }
    float getDelayFireTime() const { return delayFireTime_; }
    void setDelayFireTime(float v) { delayFireTime_ = v; }
    bool getIsWasteCheck() const { return isWasteCheck_; }
    void setIsWasteCheck(bool v) { isWasteCheck_ = v; }
    int getDamage() const { return damage_; }
    void setDamage(int v) { damage_ = v; }
    bool getBaoJi() const { return baoJi_; }
    void setBaoJi(bool v) { baoJi_ = v; }

    void setStartPosition(const ax::Vec2& p) { startPosition_ = p; }
    const ax::Vec2& getStartPosition() const { return startPosition_; }
    const ax::Vec2& getFireVelocity() const { return fireVelocity_; }

    // Grow from 0.2 to full size in 0.4 s; a spinning projectile turns 360 degrees a second.
    void playBulletStartAni();
    // Hidden and without physics until `fire` runs `delay` seconds later (0: next tick).
    void delayFire(const ax::Vec2& velocity, float delay);
    void fire();
    // Restarts the per-frame heading update.
    void resetUpdate();
    void updateRotate(float dt);

    void collideWithObject(GameTypeBase* other, const ax::Vec2& contact) override;
    // The end-of-flight check, every frame while in flight.
    void checkUpdate(float dt);
    // Retires the projectile; "playerAttackOver" is sent each time.
    void waste();
    void removeParticle();
    void playBlastAni();

    bool getCollided() const { return collided_; }
    bool getWasted() const { return wasted_; }
    bool getIsSpinning() const { return isSpinning_; }
    GameTypeBase* getCollidedObject() const { return collidedObject_; }
    GameObjectType getCollidedObjectType() const { return collidedObjectType_; }
    ax::Node* getImage() const { return image_; }
    ax::ParticleSystem* getTrail() const { return trail_; }

    void onEnterTransitionDidFinish() override;
    using GameObjectBase::init;

private:
    void buildImage(const Art& art, SkeletonLibrary* skeletons);
    void buildBody();
    void initTuoWei();
    void explode();
    void landCopter();

    CombatBattle* battle_ = nullptr;
    BulletType bulletType_ = BulletType::TieLingDang;
    float radious_ = 0;
    GamePlayer* owner_ = nullptr;
    float delayFireTime_ = 0;
    bool isWasteCheck_ = true;
    int damage_ = 0;
    bool baoJi_ = false;

    ax::Vec2 startPosition_;
    ax::Vec2 fireVelocity_;
    ax::Node* image_ = nullptr;
    ax::ParticleSystem* trail_ = nullptr;
    bool collided_ = false;
    bool wasted_ = false;
    bool retired_ = false;
    bool isSpinning_ = false;
    bool flipped_ = false;
    GameTypeBase* collidedObject_ = nullptr;
    GameObjectType collidedObjectType_ = GameObjectType::Ground;
    ax::Vec2 collidedContact_;
};
