#pragma once

#include <string>

#include "base/Ref.h"
#include "game/data/WeaponType.h"

namespace ax {
class Node;
}

class PlayerProfile;
class SkeletonLibrary;

// One weapon of the catalogue: what it adds to its carrier, the aiming range it allows, the
// projectile it fires and its menu figures.
class GameWeapon : public ax::Ref {
public:
    // Ownership is read from `profile` and the figures drawn through `skeletons`; both outlive it.
    static GameWeapon* create(WeaponType type, const PlayerProfile& profile,
                              SkeletonLibrary& skeletons);
    bool init(WeaponType type, const PlayerProfile& profile, SkeletonLibrary& skeletons);
    ~GameWeapon() override;

    WeaponType getWeaponType() const { return weaponType_; }
    void setWeaponType(WeaponType v) { weaponType_ = v; }
    int getMinRotation() const { return minRotation_; }
    void setMinRotation(int v) { minRotation_ = v; }
    int getMaxRotation() const { return maxRotation_; }
    void setMaxRotation(int v) { maxRotation_ = v; }
    int getDamage() const { return damage_; }
    void setDamage(int v) { damage_ = v; }
    int getDefense() const { return defense_; }
    void setDefense(int v) { defense_ = v; }
    int getBlood() const { return blood_; }
    void setBlood(int v) { blood_ = v; }
    int getBaoJi() const { return baoJi_; }
    void setBaoJi(int v) { baoJi_ = v; }
    int getAttackSpeed() const { return attackSpeed_; }
    void setAttackSpeed(int v) { attackSpeed_ = v; }
    float getRadious() const { return radious_; }
    void setRadious(float v) { radious_ = v; }
    // Kept for the record layout; nothing reads it.
    float getBaoZhaFanWei() const { return baoZhaFanWei_; }
    void setBaoZhaFanWei(float v) { baoZhaFanWei_ = v; }

    void initWeaponData();

    // 350 gold per step of the weapon number for 1..9; the starting and monster weapons are free.
    int getPrice() const;
    // The projectile type: the weapon number, except the monster's, which fires type 11.
    int getFireBulletType() const;
    bool isHave() const;

    // Art names; an unknown weapon has no armature picture and borrows the icon of weapon 2 and the
    // name picture of weapon 0.
    std::string getWeaponArmaturePictureName() const;
    std::string getIconFileName() const;
    std::string getNameFileName() const;

    ax::Node* getWeaponArmatureDisplay() const { return display_; }
    ax::Node* getWeaponArmatureDisplayAtMianStart() const { return mainStartDisplay_; }
    void activeArmature();
    ax::Node* buildWeaponMoveAni() const;
    ax::Node* getIconSpr() const;
    ax::Node* getNameSpr() const;
    ax::Node* getWeaponInfo() const;

private:
    void buildDisplays();

    const PlayerProfile* profile_ = nullptr;
    SkeletonLibrary* skeletons_ = nullptr;
    WeaponType weaponType_ = TieLingDang;
    int minRotation_ = 0;
    int maxRotation_ = 0;
    int damage_ = 0;
    int defense_ = 0;
    int blood_ = 0;
    int baoJi_ = 0;
    int attackSpeed_ = 0;
    float radious_ = 0;
    float baoZhaFanWei_ = 0;
    ax::Node* display_ = nullptr;
    ax::Node* mainStartDisplay_ = nullptr;
};
