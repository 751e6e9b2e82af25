#pragma once

#include <string>

#include "base/Ref.h"
#include "game/data/PlayerType.h"

namespace ax {
class Node;
}

// One role of the catalogue: its base attributes, its price, the strengthening levels the player
// bought for it (kept in the store under "player_shengming_%d" and friends) and the menu figures.
class GameWeapon;
class PlayerProfile;
class SkeletonLibrary;

class GameRole : public ax::Ref {
public:
    // The role books its strengthening through `profile` and draws its figures through
    // `skeletons`; both outlive it.
    static GameRole* create(PlayerType type, PlayerProfile& profile, SkeletonLibrary& skeletons);
    bool init(PlayerType type, PlayerProfile& profile, SkeletonLibrary& skeletons);
    ~GameRole() override;

    // Armature number inside the shared role skeleton; Monster has its own skeleton (index 0).
    static int armatureIndexFor(PlayerType type);

    PlayerType getPlayerType() const { return playerType_; }
    void setPlayerType(PlayerType v) { playerType_ = v; }
    int getPrice() const { return price_; }
    void setPrice(int v) { price_ = v; }
    int getBloodNum() const { return bloodNum_; }
    void setBloodNum(int v) { bloodNum_ = v; }
    int getBaseDamage() const { return baseDamage_; }
    void setBaseDamage(int v) { baseDamage_ = v; }
    int getDefense() const { return defense_; }
    void setDefense(int v) { defense_ = v; }
    int getAttackSpeed() const { return attackSpeed_; }
    void setAttackSpeed(int v) { attackSpeed_ = v; }
    int getBaoJi() const { return baoJi_; }
    void setBaoJi(int v) { baoJi_ = v; }
    int getMinAngle() const { return minAngle_; }
    void setMinAngle(int v) { minAngle_ = v; }
    int getMaxAngle() const { return maxAngle_; }
    void setMaxAngle(int v) { maxAngle_ = v; }
    int getQiangHuaBloodTimes() const { return qiangHuaBloodTimes_; }
    void setQiangHuaBloodTimes(int v) { qiangHuaBloodTimes_ = v; }
    int getQiangHuaDamageTimes() const { return qiangHuaDamageTimes_; }
    void setQiangHuaDamageTimes(int v) { qiangHuaDamageTimes_ = v; }
    int getQiangHuaDefenseTimes() const { return qiangHuaDefenseTimes_; }
    void setQiangHuaDefenseTimes(int v) { qiangHuaDefenseTimes_ = v; }
    int getQiangHuaAttackSpeedTimes() const { return qiangHuaAttackSpeedTimes_; }
    void setQiangHuaAttackSpeedTimes(int v) { qiangHuaAttackSpeedTimes_ = v; }
    int getArmatureIndex() const { return armatureIndex_; }
    void setArmatureIndex(int v) { armatureIndex_ = v; }

    // Fills the base table and reads the four strengthening levels from the store.
    void initPlayerData();

    // Buying levels: count <= 0 does nothing. The caller pays the gold.
    void addQiangHuaBloodTimes(int count);
    void addQiangHuaDamageTimes(int count);
    void addQiangHuaDefenseTimes(int count);
    void addQiangHuaAttackSpeedTimes(int count);

    // Price of the next level of each attribute.
    int getQiangHuaBloodNeedGold() const { return levelCost(qiangHuaBloodTimes_ + 1); }
    int getQiangHuaDamageNeedGold() const { return levelCost(qiangHuaDamageTimes_ + 1); }
    int getQiangHuaDefenseNeedGold() const { return levelCost(qiangHuaDefenseTimes_ + 1); }
    int getQiangHuaAttackSpeedNeedGold() const { return levelCost(qiangHuaAttackSpeedTimes_ + 1); }

    // What the bought levels add to the attribute.
    int getQiangHuaBlood() const { return bloodBonus(qiangHuaBloodTimes_); }
    int getQiangHuaDamage() const { return damageBonus(qiangHuaDamageTimes_); }
    int getQiangHuaDefense() const { return qiangHuaDefenseTimes_ < 0 ? 0 : qiangHuaDefenseTimes_; }
    int getQiangHuaAttackSpeed() const {
        return qiangHuaAttackSpeedTimes_ < 0 ? 0 : qiangHuaAttackSpeedTimes_;
    }
    int getTotalQiangHuaTimes() const;

    static int levelCost(int level);
    // Closed forms of the per-level sums, so a huge count from a server record costs nothing.
    static int bloodBonus(int levels);
    static int damageBonus(int levels);

    const std::string& getStandAniName() const { return standAniName_; }

    // Menu figures: looping stand animations at scale 1.4 (null while no skeleton is loaded).
    ax::Node* getRoleArmatureDisplay() const { return roleDisplay_; }
    ax::Node* getRoleArmatureDisplayMainStart() const { return mainStartDisplay_; }
    ax::Node* getRoleArmatureDisplayPaiHang() const { return paiHangDisplay_; }
    // Re-registers the three figures with the animation clock and puts the equipped weapon
    // (the selected one) into their hands, as the battle does for the fighter.
    void activeArmature(const GameWeapon* equipped);
    ax::Node* buildPlayerStandAni() const;
    // Puts `weapon`'s picture into the hand of a figure built from this role's skeleton; false
    // when the figure or the picture is missing (the figure then keeps what it holds).
    bool holdWeapon(ax::Node* figure, const GameWeapon* weapon) const;
    ax::Node* getRoleHeadSprite() const;
    ax::Node* getNameSpr() const;

    // Store keys of the strengthening levels of role `type`.
    static std::string bloodKey(int type);
    static std::string damageKey(int type);
    static std::string defenseKey(int type);
    static std::string speedKey(int type);

private:
    void addLevels(int& field, int count, const std::string& key);
    void buildDisplays();
    ax::Node* buildStandDisplay(float scale) const;

    PlayerProfile* profile_ = nullptr;
    SkeletonLibrary* skeletons_ = nullptr;
    PlayerType playerType_ = Role0;
    int price_ = 0;
    int bloodNum_ = 0;
    int baseDamage_ = 0;
    int defense_ = 0;
    int attackSpeed_ = 0;
    int baoJi_ = 0;
    int minAngle_ = 25;
    int maxAngle_ = 85;
    int qiangHuaBloodTimes_ = 0;
    int qiangHuaDamageTimes_ = 0;
    int qiangHuaDefenseTimes_ = 0;
    int qiangHuaAttackSpeedTimes_ = 0;
    int armatureIndex_ = 0;
    std::string standAniName_;
    ax::Node* roleDisplay_ = nullptr;
    ax::Node* mainStartDisplay_ = nullptr;
    ax::Node* paiHangDisplay_ = nullptr;
};
