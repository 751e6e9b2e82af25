// Purchases and strengthening on the hub's pages while logged in to the real accountd (a child
// process on loopback): each one reaches the player's record on the server. Driven by taps on the
// generated art; the server's side is read straight from its SQLite file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>

#include "AccountdProcess.h"
#include "NetTestFixture.h"
#include "PasswordHasher.h"
#include "SqliteAccountStore.h"
#include "events/InputQueue.h"
#include "game/data/MySoundManager.h"
#include "game/data/SavedKeys.h"
#include "game/menu/MainScene.h"
#include "game/net/AccountForms.h"
#include "scene/Scene.h"
#include "skeleton/WorldClock.h"
#include "ui/Button.h"

namespace {

class ShopUploadLiveTest : public NetTest {
protected:
    static void SetUpTestSuite() {
        serverDir_ = new TempDir();
        server_ = new AccountdProcess();
        server_->start(ACCOUNTD_PATH, serverDir_->path() + "accountd");
    }
    static void TearDownTestSuite() {
        delete server_;
        delete serverDir_;
        server_ = nullptr;
        serverDir_ = nullptr;
    }

    void SetUp() override {
        NetTest::SetUp();
        ASSERT_GT(server_->port(), 0) << server_->whyNot();
        ax::FileUtils::getInstance()->setSearchPaths({std::string(ARCSHOT_RES_DIR) + "/"});
        useServer(server_->baseAddress(), server_->certificate());
    }

    void TearDown() override {
        ax::WorldClock::getInstance()->clear();
        MySoundManager::resetForTesting();
        NetTest::TearDown();
    }

    static std::unique_ptr<accountd::SqliteAccountStore> serverStore() {
        std::string error;
        auto store = accountd::SqliteAccountStore::open(
            serverDir_->path() + "accountd/accounts.sqlite", error);
        EXPECT_TRUE(store) << error;
        return store;
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i)
            ax::Director::getInstance()->mainLoop(1.0f / 60);
    }

    static void tap(const ax::Vec2& at) {
        ax::Director::getInstance()->getInputQueue()->touchBegan(0, at);
        frames(1);
        ax::Director::getInstance()->getInputQueue()->touchEnded(0, at);
        frames(1);
    }

    static void tapNode(ax::Node* node) {
        ASSERT_NE(node, nullptr);
        ax::Size size = node->getContentSize();
        tap(node->convertToWorldSpace(ax::Vec2(size.width / 2, size.height / 2)));
    }

    static MainScene* runningHub() {
        ax::Scene* scene = ax::Director::getInstance()->getRunningScene();
        if (!scene)
            return nullptr;
        for (ax::Node* child : scene->getChildren()) {
            if (auto* hub = dynamic_cast<MainScene*>(child))
                return hub;
        }
        return nullptr;
    }

    static TempDir* serverDir_;
    static AccountdProcess* server_;
};

TempDir* ShopUploadLiveTest::serverDir_ = nullptr;
AccountdProcess* ShopUploadLiveTest::server_ = nullptr;

TEST_F(ShopUploadLiveTest, ABoughtWeaponAndAStrengthenedRoleReachTheServersRecord) {
    std::string id = "shop" + std::to_string(getpid() % 100000);
    accountd::PlayerDataUpload data;
    data.gold = 1000;
    {
        accountd::PasswordHasher hasher(accountd::PasswordHasher::Cost::Min);
        auto server = serverStore();
        ASSERT_TRUE(server->createAccount(id, hasher.hash("pw"), "Shopper", "2024-1-1-0-0-0"));
        ASSERT_TRUE(server->saveUpload(id, data));
    }
    GlobalParameter* gp = game();
    for (int step = 1; step <= 3; ++step)
        store()->setIntegerForKey(SavedKeys::leaderMainScene(step).c_str(), 1);
    gp->setPlayerID(id);
    gp->setPlayerMiMa("pw");
    client()->sendDengLu(AccountForms::login(id, "pw"));
    ASSERT_TRUE(pumpUntilEvent("dengLuChengGong"));
    ASSERT_TRUE(pumpUntilIdle());
    ASSERT_EQ(gp->getGoldNum(), 1000);

    ax::Director::getInstance()->runWithScene(MainScene::createScene());
    frames(2);
    MainScene* hub = runningHub();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(pumpUntilIdle());  // the hub's own board request

    tapNode(hub->getWeaponButton());
    tapNode(hub->getWeaponRightArrow());
    tapNode(hub->getWeaponBuyButton());
    ASSERT_TRUE(gp->isHaveWeapon(YinLingDang));
    ASSERT_TRUE(pumpUntilIdle());
    auto record = serverStore()->findByAccount(id);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->haveWeapons, 0b11);
    EXPECT_EQ(record->gold, 650);
    EXPECT_EQ(record->fight, gp->getZhanDouLi());

    tap(ax::Vec2(100, 70));  // the weapon page's back button
    ASSERT_TRUE(hub->getMainLayout()->isVisible());
    tapNode(hub->getRoleButton());
    tapNode(hub->getQiangHuaButton(1));
    ASSERT_EQ(gp->getRole(Role0)->getQiangHuaDamageTimes(), 1);
    ASSERT_TRUE(pumpUntilIdle());
    record = serverStore()->findByAccount(id);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->gold, 600);
    EXPECT_EQ(record->qiangHua[0 * 4 + 1], 1);
    EXPECT_EQ(record->fight, gp->getZhanDouLi());
}

}  // namespace
