/*
 * Checks the bridge between the host and the game in both directions. Advert reports are queued,
 * possibly from another thread, and become dispatcher events only when the pump runs; the fixture
 * collects the video events in seen_ so that tests can count them. Requests to the host go through
 * callbacks installed in the host services. Bridge, director and services are singletons, so
 * set-up and tear-down clear what one test could leave to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "events/EventListenerCustom.h"
#include "game/platform/GameHelper.h"
#include "game/platform/GameHelperBridge.h"
#include "platform/HostServices.h"
#include "scene/Director.h"
#include "scene/EventDispatcher.h"

namespace {

class GameHelperBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ax::Director::getInstance()->reset();
        // Pumped before the listener is added, so that leftovers cannot be counted in seen_.
        bridge()->pumpHostEvents();  // nothing left from another test
        ax::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            GameHelperBridge::kVideoAdvertEvent,
            [this](ax::EventCustom* e) { seen_.push_back(e->getEventName()); });
    }
    void TearDown() override {
        // The probe and the dialog capture locals of a test by reference and must not outlive it.
        ax::HostServices::getInstance()->setNetworkProbe(nullptr);
        ax::HostServices::getInstance()->setExitDialog(nullptr);
        ax::Director::getInstance()->reset();
    }
    static GameHelperBridge* bridge() { return GameHelperBridge::getInstance(); }

    std::vector<std::string> seen_;
};

TEST_F(GameHelperBridgeTest, ReportsWaitForThePumpAndArriveInOrder) {
    // Only result 2 raises the video event. Of the five calls, the two with 2 and the "other"
    // event are queued, which makes the three pending below.
    bridge()->guangGaoJieShu(2);
    bridge()->guangGaoJieShu(1);
    bridge()->guangGaoJieShu(3);
    bridge()->addGuangGaoEvent("other");
    bridge()->guangGaoJieShu(2);
    std::vector<std::string> others;
    // Notes how many video events came before it: "other@1" places it between the two.
    ax::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        "other",
        [&](ax::EventCustom*) { others.push_back("other@" + std::to_string(seen_.size())); });
    EXPECT_TRUE(seen_.empty());
    EXPECT_EQ(bridge()->pendingEventCount(), 3u);
    bridge()->pumpHostEvents();
    EXPECT_EQ(seen_.size(), 2u);
    EXPECT_EQ(others, (std::vector<std::string>{"other@1"}));
    bridge()->pumpHostEvents();
    EXPECT_EQ(seen_.size(), 2u);
}

TEST_F(GameHelperBridgeTest, ReportsFromAnotherThreadAreNeitherLostNorDoubled) {
    constexpr int kReports = 5000;
    std::thread host([] {
        for (int i = 0; i < kReports; ++i) {
            bridge()->guangGaoJieShu(2);
        }
    });
    // A lost report would keep this loop from ending.
    while (seen_.size() < static_cast<size_t>(kReports)) {
        bridge()->pumpHostEvents();
        std::this_thread::yield();
    }
    host.join();
    // Picks up whatever is still queued after the last report, so a doubled one would show in the
    // count.
    bridge()->pumpHostEvents();
    EXPECT_EQ(seen_.size(), static_cast<size_t>(kReports));
}

TEST_F(GameHelperBridgeTest, NetworkAndExitGoToTheHost) {
    bool network = false;
    ax::HostServices::getInstance()->setNetworkProbe([&] { return network; });
    EXPECT_FALSE(GameHelper::getInstance()->checkNetworkState());
    network = true;
    EXPECT_TRUE(GameHelper::getInstance()->checkNetworkState());

    int asked = 0;
    ax::HostServices::getInstance()->setExitDialog([&](std::function<void(bool)> done) {
        ++asked;
        // The player declines, so the director must keep running.
        done(false);
    });
    bridge()->exit();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(ax::Director::getInstance()->isEnded());

    bridge()->endGame();
    EXPECT_FALSE(ax::Director::getInstance()->isEnded());  // taken on the main thread
    ax::Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_TRUE(ax::Director::getInstance()->isEnded());
}

TEST_F(GameHelperBridgeTest, SearchPathFromThePackageName) {
    bridge()->setPackageName("org.example.game");
    EXPECT_EQ(bridge()->getAndroidSerachPath(), "/data/data/org.example.game/files/_zx_res/");
}

}  // namespace
