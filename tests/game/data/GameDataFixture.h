#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "../../engine/platform/TempDir.h"
#include "events/EventListenerCustom.h"
#include "game/data/GlobalParameter.h"
#include "game/data/LevelDatas.h"
#include "game/data/LocalizedStrings.h"
#include "game/data/PasswordVault.h"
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
        GlobalParameter::destroyInstanceForTesting();
        ax::UserDefault::destroyInstance();
        ax::Director::getInstance()->reset();
        ax::FileUtils::getInstance()->setSearchPaths(savedPaths_);
    }

    // Ends this run and starts another against `sub` of the temporary directory.
    void useDataDir(const std::string& sub) {
        GlobalParameter::destroyInstanceForTesting();
        ax::UserDefault::destroyInstance();
        ax::FileUtils::getInstance()->createDirectory(dir_.path() + sub);
        ax::FileUtils::getInstance()->setWritablePath(dir_.path() + sub);
    }

    GlobalParameter* game() {
        GlobalParameter* gp = GlobalParameter::getInstance();
        gp->setPasswordVaultForTesting(&vault_);
        return gp;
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

private:
    std::vector<std::string> savedPaths_;
    std::map<std::string, int> counters_;
};
