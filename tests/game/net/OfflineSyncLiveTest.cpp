// What a player bought or strengthened while the account service could not be reached reaches
// it later, and two devices on one account lose neither's purchases: the real accountd on
// loopback (stopped and started again where the service goes away), the real store on each
// device, each restart a new run of the game on the same data folder.
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <sstream>

#include "LiveAccountdTest.h"
#include "game/data/SavedKeys.h"
#include "game/data/Shop.h"

namespace {

class OfflineSyncTest : public LiveAccountdTest {
protected:
    // A new run of the game on the device's data folder, as after the app was closed.
    void restartDevice(const std::string& folder, const std::string& base, const std::string& ca) {
        newRun(folder);
        useServer(base, ca);
    }

    // Logs in as the start screen's automatic login does and waits until the server's record
    // has been merged and everything the merge has to send has been taken.
    bool logInAndSettle(const std::string& id) {
        logIn(id, "pw");
        return pumpUntil([this] {
            GlobalParameter* gp = game();
            return gp->getIsDengLuChengGong() && !gp->getAwaitingPlayerRecord() &&
                   !gp->getProfile().isUploadDirty() && pending() == 0;
        });
    }

    static std::string describe(const accountd::AccountRecord& r) {
        std::ostringstream out;
        out << "gold " << r.gold << ", weapons " << r.haveWeapons << ", role 0 damage "
            << r.qiangHua[1] << ", change " << r.change;
        return out.str();
    }
    static std::string describeLocal(GlobalParameter* gp) {
        std::ostringstream out;
        out << "gold " << gp->getGoldNum() << ", weapons "
            << ax::UserDefault::getInstance()->getIntegerForKey(SavedKeys::weaponGouMai)
            << ", role 0 damage " << gp->getRole(Role0)->getQiangHuaDamageTimes() << ", change "
            << gp->getProfile().getChangeCount()
            << (gp->getProfile().isUploadDirty() ? ", dirty" : "");
        return out.str();
    }
};

TEST_F(OfflineSyncTest, BoughtAndStrengthenedWithTheServiceDownReachesItAfterARestart) {
    // A service of this test's own, to stop and start.
    TempDir serviceDir;
    auto service = std::make_unique<AccountdProcess>();
    ASSERT_TRUE(service->start(ACCOUNTD_PATH, serviceDir.path() + "accountd")) << service->whyNot();
    auto serviceStore = [&] {
        std::string error;
        auto store = accountd::SqliteAccountStore::open(
            serviceDir.path() + "accountd/accounts.sqlite", error);
        EXPECT_TRUE(store) << error;
        return store;
    };
    std::string id = freshName("off");
    {
        accountd::PasswordHasher hasher(accountd::PasswordHasher::Cost::Min);
        auto store = serviceStore();
        ASSERT_TRUE(store->createAccount(id, hasher.hash("pw"), "Offline", "2024-1-1-0-0-0"));
        accountd::PlayerDataUpload data;
        data.gold = 1000;
        ASSERT_TRUE(store->saveUpload(id, data));
    }
    restartDevice("device/", service->baseAddress(), service->certificate());
    ASSERT_TRUE(logInAndSettle(id));
    GlobalParameter* gp = game();
    ASSERT_EQ(gp->getGoldNum(), 1000);

    // The service goes away; the player shops anyway.
    service->stop();
    ASSERT_EQ(gp->getShop().buyWeapon(YinLingDang), ShopResult::Bought);
    ASSERT_EQ(gp->getShop().strengthen(Role0, QiangHuaDamage), ShopResult::Bought);
    int paidGold = gp->getGoldNum();
    EXPECT_EQ(paidGold, 1000 - gp->getWeapon(YinLingDang)->getPrice() - 50);
    ASSERT_TRUE(pumpUntil([] { return DengLuHelper::getInstance()->getRetryDelay() > 0; }));
    EXPECT_TRUE(gp->getProfile().isUploadDirty());
    auto before = serviceStore()->findByAccount(id);
    ASSERT_TRUE(before);
    std::cout << "[offline purchase] server before: " << describe(*before) << "\n"
              << "[offline purchase] device before: " << describeLocal(gp) << "\n";
    EXPECT_EQ(before->haveWeapons, 1);

    // The game is closed and opened again, still without the service: both are kept.
    restartDevice("device/", "https://127.0.0.1:1", service->certificate());
    gp = game();
    EXPECT_EQ(gp->getGoldNum(), paidGold);
    EXPECT_TRUE(gp->isHaveWeapon(YinLingDang));
    EXPECT_EQ(gp->getRole(Role0)->getQiangHuaDamageTimes(), 1);
    EXPECT_TRUE(gp->getProfile().isUploadDirty());

    // The service is back: the next start logs in, keeps both and sends them.
    ASSERT_TRUE(service->start(ACCOUNTD_PATH, serviceDir.path() + "accountd")) << service->whyNot();
    restartDevice("device/", service->baseAddress(), service->certificate());
    ASSERT_TRUE(logInAndSettle(id));
    gp = game();
    auto after = serviceStore()->findByAccount(id);
    ASSERT_TRUE(after);
    std::cout << "[offline purchase] server after: " << describe(*after) << "\n"
              << "[offline purchase] device after: " << describeLocal(gp) << "\n";
    EXPECT_EQ(after->haveWeapons, 0b11);
    EXPECT_EQ(after->qiangHua[1], 1);  // role 0's damage
    EXPECT_EQ(after->gold, paidGold);
    EXPECT_EQ(gp->getGoldNum(), paidGold);
    EXPECT_TRUE(gp->isHaveWeapon(YinLingDang));
    EXPECT_EQ(gp->getRole(Role0)->getQiangHuaDamageTimes(), 1);
    service->stop();
}

TEST_F(OfflineSyncTest, TwoDevicesOnOneAccountKeepEachOthersPurchases) {
    std::string id = freshName("two");
    accountd::PlayerDataUpload data;
    data.gold = 5000;
    makeAccount(id, "pw", "Twice", data);
    ASSERT_FALSE(HasFailure());
    const std::string online = server_->baseAddress();
    const std::string ca = server_->certificate();
    // Both devices start on the account.
    for (const char* device : {"a/", "b/"}) {
        restartDevice(device, online, ca);
        ASSERT_TRUE(logInAndSettle(id)) << device;
        ASSERT_EQ(game()->getGoldNum(), 5000) << device;
    }

    // B buys while online; A buys with no service in reach.
    restartDevice("b/", online, ca);
    ASSERT_TRUE(logInAndSettle(id));
    ASSERT_EQ(game()->getShop().buyWeapon(YinLingDang), ShopResult::Bought);
    ASSERT_TRUE(pumpUntil([this] { return !game()->getProfile().isUploadDirty(); }));
    restartDevice("a/", "https://127.0.0.1:1", ca);
    ASSERT_EQ(game()->getShop().buyWeapon(CanHongJian), ShopResult::Bought);
    EXPECT_TRUE(game()->getProfile().isUploadDirty());

    // A comes online, then B starts again: neither purchase is lost anywhere.
    restartDevice("a/", online, ca);
    ASSERT_TRUE(logInAndSettle(id));
    EXPECT_TRUE(game()->isHaveWeapon(YinLingDang));
    EXPECT_TRUE(game()->isHaveWeapon(CanHongJian));
    restartDevice("b/", online, ca);
    ASSERT_TRUE(logInAndSettle(id));
    EXPECT_TRUE(game()->isHaveWeapon(YinLingDang));
    EXPECT_TRUE(game()->isHaveWeapon(CanHongJian));
    auto record = onServer(id);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->haveWeapons, 0b111);
    EXPECT_EQ(record->gold, game()->getGoldNum()) << "both devices end on the newer gold";
}

}  // namespace
