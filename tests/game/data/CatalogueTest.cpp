/*
 * Pins the numbers and file names of the role and weapon catalogue, and how bought levels and
 * weapons reach the saved state. The fixture gives each test a new installation, and game() builds
 * the state from that store on first use. The tables are written out in full, so a balance change
 * has to be made here too.
 */
#include <gtest/gtest.h>

#include "../data/GameDataFixture.h"

namespace {

using CatalogueTest = GameDataTest;

TEST_F(CatalogueTest, RoleBaseTable) {
    struct Row {
        PlayerType type;
        int blood, damage, defense, speed, price, armature;
    };
    // The armature number is not the role's number: Role2 uses 4 and Role3 uses 5, while 3 and 6
    // belong to Role5 and Role6. The stand animation's name is built from it, such as "4_stand".
    for (Row r : {Row{Role0, 168, 10, 12, 10, 0, 1}, Row{Role1, 216, 15, 17, 15, 1000, 2},
                  Row{Role2, 288, 22, 23, 20, 2000, 4}, Row{Role3, 360, 30, 31, 25, 3000, 5},
                  Row{Monster, 0, 0, 0, 0, 0, 0}, Row{Role5, 0, 0, 0, 0, 0, 3},
                  Row{Role6, 0, 0, 0, 0, 0, 6}}) {
        GameRole* role = game()->getCatalogue().makeRole(r.type);
        ASSERT_NE(role, nullptr);
        EXPECT_EQ(role->getBloodNum(), r.blood) << r.type;
        EXPECT_EQ(role->getBaseDamage(), r.damage) << r.type;
        EXPECT_EQ(role->getDefense(), r.defense) << r.type;
        EXPECT_EQ(role->getAttackSpeed(), r.speed) << r.type;
        EXPECT_EQ(role->getPrice(), r.price) << r.type;
        EXPECT_EQ(role->getBaoJi(), 0);
        EXPECT_EQ(role->getMinAngle(), 25);
        EXPECT_EQ(role->getMaxAngle(), 85);
        EXPECT_EQ(role->getArmatureIndex(), r.armature) << r.type;
        EXPECT_EQ(role->getStandAniName(), std::to_string(r.armature) + "_stand");
    }
    // A value outside the table gets armature 0, the same as Monster.
    EXPECT_EQ(GameRole::armatureIndexFor(static_cast<PlayerType>(9)), 0);
}

TEST_F(CatalogueTest, StrengtheningCostsAndBonuses) {
    struct Row {
        int level, cost, blood, damage;
    };
    // cost: price of reaching `level`; blood/damage: bonus of `level` bought levels.
    for (Row r : {Row{0, 50, 0, 0}, Row{1, 50, 5, 3}, Row{5, 50, 25, 15}, Row{6, 100, 33, 20},
                  Row{10, 100, 65, 40}, Row{11, 150, 77, 50}, Row{-2, 50, 0, 0}}) {
        // A cost belongs to reaching a level, so it starts at level 1; the cost in the rows for 0
        // and -2 is not checked.
        if (r.level >= 1) {
            EXPECT_EQ(GameRole::levelCost(r.level), r.cost) << r.level;
        }
        EXPECT_EQ(GameRole::bloodBonus(r.level), r.blood) << r.level;
        EXPECT_EQ(GameRole::damageBonus(r.level), r.damage) << r.level;
    }
    // The result stops at the largest int instead of wrapping round to a negative bonus.
    EXPECT_EQ(GameRole::bloodBonus(INT32_MAX), INT32_MAX);
}

TEST_F(CatalogueTest, AddingLevelsWritesTheStoreAndAnnouncesOnlyRealSteps) {
    // Builds the state before the counter is attached, so nothing announced during construction
    // can be counted.
    game();
    int* events = countEvents("selectdRoleDataChanged");
    GameRole* role = game()->getCatalogue().makeRole(Role2);
    role->addQiangHuaBloodTimes(0);
    role->addQiangHuaBloodTimes(-3);
    EXPECT_EQ(*events, 0);
    EXPECT_EQ(role->getQiangHuaBloodTimes(), 0);
    EXPECT_EQ(role->getQiangHuaBloodNeedGold(), 50);

    role->addQiangHuaBloodTimes(5);
    // The price shown is for the next level: with 5 bought, the sixth costs 100, and below, with
    // 10 bought, the eleventh costs 150.
    EXPECT_EQ(role->getQiangHuaBloodNeedGold(), 100);
    role->addQiangHuaDamageTimes(10);
    EXPECT_EQ(role->getQiangHuaDamageNeedGold(), 150);
    role->addQiangHuaDefenseTimes(2);
    role->addQiangHuaAttackSpeedTimes(3);
    // One event per call, not per level: four calls bought 20 levels. The calls with 0 and -3
    // added none.
    EXPECT_EQ(*events, 4);
    // Each of the four kinds has its own key, ending in the role's number, so roles do not share
    // levels.
    EXPECT_EQ(store()->getIntegerForKey("player_shengming_2"), 5);
    EXPECT_EQ(store()->getIntegerForKey("player_gongji_2"), 10);
    EXPECT_EQ(store()->getIntegerForKey("player_fangyu_2"), 2);
    EXPECT_EQ(store()->getIntegerForKey("player_speed_2"), 3);
    EXPECT_EQ(role->getTotalQiangHuaTimes(), 20);
    EXPECT_EQ(role->getQiangHuaDefense(), 2);
    EXPECT_EQ(role->getQiangHuaAttackSpeed(), 3);
    // A new object of the same role reads what was bought.
    EXPECT_EQ(game()->getCatalogue().makeRole(Role2)->getQiangHuaDamage(), 40);
}

TEST_F(CatalogueTest, WeaponTable) {
    struct Row {
        int type, minRot, maxRot, damage, defense, blood, baoJi, speed;
        float radious;
        int price, bullet;
    };
    // The price is 350 times the type for 1 to 9, and 0 for types 0 and 10. The bullet number
    // equals the type except in the last row, where type 10 fires bullet 11.
    const Row rows[] = {
        {0, 15, 75, 15, 3, 25, 5, 5, 30, 0, 0},      {1, 20, 60, 15, 5, 30, 5, 5, 33, 350, 1},
        {2, 15, 65, 17, 5, 30, 8, 8, 35, 700, 2},    {3, 20, 70, 20, 8, 40, 5, 10, 38, 1050, 3},
        {4, 25, 75, 23, 10, 40, 8, 8, 40, 1400, 4},  {5, 10, 55, 27, 8, 35, 10, 12, 40, 1750, 5},
        {6, 20, 65, 30, 8, 35, 10, 12, 40, 2100, 6}, {7, 15, 65, 21, 12, 50, 8, 10, 42, 2450, 7},
        {8, 30, 85, 30, 8, 40, 8, 10, 46, 2800, 8},  {9, 15, 75, 30, 10, 50, 10, 10, 46, 3150, 9},
        {10, 0, 85, 15, 3, 20, 5, 5, 32, 0, 11},
    };
    for (const Row& r : rows) {
        GameWeapon* w = game()->getCatalogue().makeWeapon(static_cast<WeaponType>(r.type));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->getMinRotation(), r.minRot) << r.type;
        EXPECT_EQ(w->getMaxRotation(), r.maxRot) << r.type;
        EXPECT_EQ(w->getDamage(), r.damage) << r.type;
        EXPECT_EQ(w->getDefense(), r.defense) << r.type;
        EXPECT_EQ(w->getBlood(), r.blood) << r.type;
        EXPECT_EQ(w->getBaoJi(), r.baoJi) << r.type;
        EXPECT_EQ(w->getAttackSpeed(), r.speed) << r.type;
        EXPECT_FLOAT_EQ(w->getRadious(), r.radious) << r.type;
        EXPECT_EQ(w->getPrice(), r.price) << r.type;
        EXPECT_EQ(w->getFireBulletType(), r.bullet) << r.type;
    }
}

TEST_F(CatalogueTest, WeaponArtNames) {
    GameWeapon* w6 = game()->getCatalogue().makeWeapon(LuoXuanNu);
    EXPECT_EQ(w6->getWeaponArmaturePictureName(), "weapon_luoxuannu");
    EXPECT_EQ(w6->getIconFileName(), "gameUI/tubiao_weapon_luoxuannu.png");
    // The name picture cannot be derived from the armature's name: this weapon's armature and icon
    // end in luoxuannu, its name picture in luoxuanjian.
    EXPECT_EQ(w6->getNameFileName(), "gameUI/ziti_luoxuanjian.png");
    GameWeapon* w9 = game()->getCatalogue().makeWeapon(TieShanZi);
    EXPECT_EQ(w9->getNameFileName(), "gameUI/ziti_tieshanzi.png");
    // This weapon has no armature picture, but its icon and name still point at files, so neither
    // is empty.
    GameWeapon* monster = game()->getCatalogue().makeWeapon(MonsterWeapon);
    EXPECT_EQ(monster->getWeaponArmaturePictureName(), "");
    EXPECT_EQ(monster->getIconFileName(), "gameUI/tubiao_weapon_canhongjian.png");
    EXPECT_EQ(monster->getNameFileName(), "gameUI/ziti_tielingdang.png");
}

TEST_F(CatalogueTest, WeaponOwnershipComesFromTheState) {
    GlobalParameter* gp = game();
    EXPECT_TRUE(gp->getWeapon(TieLingDang)->isHave());
    EXPECT_FALSE(gp->getWeapon(GongJian)->isHave());
    gp->saveGouMaiWeapon(GongJian);
    // The purchase shows in the same run, without the state being built again.
    EXPECT_TRUE(gp->getWeapon(GongJian)->isHave());
}

}  // namespace
