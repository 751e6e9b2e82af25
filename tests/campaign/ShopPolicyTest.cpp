// What each policy buys with the gold on hand, through the hub's own booked shop operations.
#include <gtest/gtest.h>

#include "../game/data/GameDataFixture.h"
#include "ShopPolicy.h"
#include "game/data/GameRole.h"

namespace {

class ShopPolicyTest : public GameDataTest {
protected:
    GlobalParameter* gp() { return GlobalParameter::getInstance(); }
    GameRole* role0() { return gp()->getRole(static_cast<PlayerType>(0)); }
};

}  // namespace

TEST_F(ShopPolicyTest, SaverKeepsItsGold) {
    gp()->setGoldNum(2000, false);
    EXPECT_EQ(ShopPolicy::spend(ShopPolicy::Kind::Saver), 0);
    EXPECT_EQ(gp()->getGoldNum(), 2000);
    EXPECT_EQ(role0()->getTotalQiangHuaTimes(), 0);
}

// The first run's 350 gold: seven levels at 50, blood first while the prices tie, and no weapon
// although weapon 1 costs exactly that much.
TEST_F(ShopPolicyTest, UpgraderStrengthensWhileLevelsAreCheap) {
    gp()->setGoldNum(350, false);
    EXPECT_EQ(ShopPolicy::spend(ShopPolicy::Kind::Upgrader), 7);
    EXPECT_EQ(gp()->getGoldNum(), 0);
    EXPECT_EQ(role0()->getQiangHuaBloodTimes(), 5);
    EXPECT_EQ(role0()->getQiangHuaDamageTimes(), 2);
    EXPECT_FALSE(gp()->isHaveWeapon(static_cast<WeaponType>(1)));
    EXPECT_EQ(static_cast<int>(gp()->getSelectedWeaponType()), 0);
}

// Every attribute at level 10, so the next level costs 150: the next weapon is the better buy and
// is equipped; role 1 (1000) is out of reach, and the 50 left buy no level.
TEST_F(ShopPolicyTest, UpgraderBuysTheNextWeaponOnceStrengtheningIsDear) {
    role0()->setQiangHuaBloodTimes(10);
    role0()->setQiangHuaDamageTimes(10);
    role0()->setQiangHuaDefenseTimes(10);
    role0()->setQiangHuaAttackSpeedTimes(10);
    gp()->setGoldNum(400, false);
    EXPECT_EQ(ShopPolicy::spend(ShopPolicy::Kind::Upgrader), 1);
    EXPECT_TRUE(gp()->isHaveWeapon(static_cast<WeaponType>(1)));
    EXPECT_EQ(static_cast<int>(gp()->getSelectedWeaponType()), 1);
    EXPECT_FALSE(gp()->isHavePlayer(static_cast<PlayerType>(1)));
    EXPECT_EQ(gp()->getGoldNum(), 50);
}
