#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "../data/GameDataFixture.h"
#include "game/net/AccountServerSettings.h"
#include "game/net/DengLuHelper.h"
#include "net/HttpClient.h"

// A fresh installation per test, a fresh HTTP client and settings, and a record of the account
// events in the order they were dispatched. The Director runs headless; replies arrive while it
// is pumped.
class NetTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        ax::network::HttpClient::destroyInstance();
        DengLuHelper::getInstance()->getServerSettings() = AccountServerSettings();
        listenForAccountEvents();
    }

    void TearDown() override {
        ax::network::HttpClient::destroyInstance();
        DengLuHelper::getInstance()->getServerSettings() = AccountServerSettings();
        GameDataTest::TearDown();
    }

    // Starts another run against a fresh data directory; events seen so far are forgotten.
    void newRun(const std::string& sub) {
        ax::network::HttpClient::destroyInstance();
        useDataDir(sub);
        events.clear();
    }

    void useServer(const std::string& base, const std::string& ca) {
        DengLuHelper::getInstance()->getServerSettings().setCommandLine(base, ca);
    }

    // The account client as the application installs it, on this run's global state.
    DengLuHelper* client() {
        game();
        return DengLuHelper::install(*game());
    }

    static size_t pending() { return ax::network::HttpClient::getInstance()->getPendingCount(); }

    // Runs frames until `done` holds or `seconds` of wall time pass; answers `done()`.
    bool pumpUntil(const std::function<bool()>& done, double seconds = 10) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            ax::Director::getInstance()->mainLoop(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    bool pumpUntilIdle(double seconds = 10) {
        return pumpUntil([] { return pending() == 0; }, seconds);
    }

    bool pumpUntilEvent(const std::string& name, double seconds = 10) {
        return pumpUntil([&] { return sawEvent(name); }, seconds);
    }

    bool sawEvent(const std::string& name) const {
        return std::find(events.begin(), events.end(), name) != events.end();
    }

    std::vector<std::string> events;

private:
    void listenForAccountEvents() {
        for (const char* name : {"httpResponseEnd", "httpConnectError", "zhuCeChengGong",
                                 "dengLuChengGong", "yongHuYiCunZai", "dengLuShiBai"}) {
            std::string event = name;
            ax::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
                event, [this, event](ax::EventCustom*) { events.push_back(event); });
        }
    }
};
