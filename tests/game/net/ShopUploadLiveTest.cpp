// Purchases and strengthening on the hub's pages while logged in to the real accountd (a child
// process on loopback): each one reaches the player's record on the server. Driven by taps on the
// generated art; the server's side is read straight from its SQLite file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>

#include "../../scenarios/FrontDoorPlayer.h"
#include "LiveAccountdTest.h"
#include "game/data/GlobalParameter.h"
#include "game/data/MySoundManager.h"
#include "game/data/SavedKeys.h"
#include "game/menu/MainScene.h"
#include "skeleton/WorldClock.h"
#include "ui/Button.h"

namespace {

using ShopUploadLiveTest = LiveAccountdScreenTest;

using Player = FrontDoorPlayer;

TEST_F(ShopUploadLiveTest, ABoughtWeaponAndAStrengthenedRoleReachTheServersRecord) {
    std::string id = "shop" + std::to_string(getpid() % 100000);
    accountd::PlayerDataUpload data;
    data.gold = 1000;
    makeAccount(id, "pw", "Shopper", data);
    ASSERT_FALSE(HasFailure());
    GlobalParameter* gp = game();
    for (int step = 1; step <= 3; ++step) {
        store()->setIntegerForKey(SavedKeys::leaderMainScene(step).c_str(), 1);
    }
    logIn(id, "pw");
    ASSERT_TRUE(pumpUntilEvent("dengLuChengGong"));
    ASSERT_TRUE(pumpUntilIdle());
    ASSERT_EQ(gp->getGoldNum(), 1000);

    ax::Director::getInstance()->runWithScene(MainScene::createScene(*game()));
    Player::frames(2);
    MainScene* hub = Player::screen<MainScene>();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(pumpUntilIdle());  // the hub's own board request

    Player::tap(hub->getWeaponButton());
    Player::tap(hub->getWeaponPage().getWeaponRightArrow());
    Player::tap(hub->getWeaponPage().getWeaponBuyButton());
    ASSERT_TRUE(gp->isHaveWeapon(YinLingDang));
    ASSERT_TRUE(pumpUntilIdle());
    auto record = serverStore()->findByAccount(id);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->haveWeapons, 0b11);
    EXPECT_EQ(record->gold, 650);
    EXPECT_EQ(record->fight, gp->getZhanDouLi());

    Player::tapAt(ax::Vec2(100, 70));  // the weapon page's back button
    ASSERT_TRUE(hub->getMainLayout()->isVisible());
    Player::tap(hub->getRoleButton());
    Player::tap(hub->getRolePage().getQiangHuaButton(1));
    ASSERT_EQ(gp->getRole(Role0)->getQiangHuaDamageTimes(), 1);
    ASSERT_TRUE(pumpUntilIdle());
    record = serverStore()->findByAccount(id);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->gold, 600);
    EXPECT_EQ(record->qiangHua[0 * 4 + 1], 1);
    EXPECT_EQ(record->fight, gp->getZhanDouLi());
}

}  // namespace
