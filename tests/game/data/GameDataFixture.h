#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "../../engine/platform/TempDir.h"
#include "events/EventListenerCustom.h"
#include "game/data/GlobalParameter.h"
#include "game/data/LevelDatas.h"
#include "game/data/LocalizedStrings.h"
#include "game/data/PasswordVault.h"
#include "game/net/DengLuHelper.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "scene/Director.h"
#include "scene/EventDispatcher.h"

// A password vault that only remembers, so tests can see exactly what reached it.
class MemoryVault : public PasswordVault {
public:
    std::optional<std::string> read(const std::string& key) override {
        auto it = secrets.find(key);
        return it == secrets.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    bool write(const std::string& key, const std::string& secret) override {
        if (failWrites) {
            return false;
        }
        secrets[key] = secret;
        return true;
    }
    void remove(const std::string& key) override { secrets.erase(key); }

    std::map<std::string, std::string> secrets;
    bool failWrites = false;
};

// Every test runs as a new installation: its own data directory (so its own store), its own
// resource directory and no global state left from another test.
class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedPaths_ = ax::FileUtils::getInstance()->getSearchPaths();
        ax::FileUtils::getInstance()->setSearchPaths({dir_.path() + "res/"});
        useDataDir("data/");
    }

    void TearDown() override {
        ax::Director::getInstance()->reset();
        endRun();
        ax::UserDefault::destroyInstance();
        ax::FileUtils::getInstance()->setSearchPaths(savedPaths_);
    }

    // Ends this run and starts another against `sub` of the temporary directory.
    void useDataDir(const std::string& sub) {
        endRun();
        ax::UserDefault::destroyInstance();
        ax::FileUtils::getInstance()->createDirectory(dir_.path() + sub);
        ax::FileUtils::getInstance()->setWritablePath(dir_.path() + sub);
    }

    // This run's game state, made on first use from the store as the test left it.
    GlobalParameter* game() {
        if (!game_) {
            game_ = std::make_unique<GlobalParameter>(vault_);
        }
        return game_.get();
    }
    // The run ends as when the process is killed: the next game() reads the store again.
    void endRun() {
        if (game_) {
            DengLuHelper::uninstall(*game_);
            game_.reset();
        }
    }

    void writeRes(const std::string& relative, const std::string& contents) {
        dir_.write("res/" + relative, contents);
    }

    static ax::UserDefault* store() { return ax::UserDefault::getInstance(); }

    // Counts the custom events of that name from now on.
    int* countEvents(const std::string& name) {
        auto* counter = &counters_[name];
        ax::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            name, [counter](ax::EventCustom*) { ++*counter; });
        return counter;
    }

    TempDir dir_;
    MemoryVault vault_;
    std::unique_ptr<GlobalParameter> game_;

private:
    std::vector<std::string> savedPaths_;
    std::map<std::string, int> counters_;
};
