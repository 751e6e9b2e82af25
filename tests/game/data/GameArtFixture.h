#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameDataFixture.h"
#include "renderer/Texture2D.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrameCache.h"
#include "skeleton/ArmatureDisplay.h"
#include "skeleton/WorldClock.h"

// A new installation (fresh data directory) that reads the generated resource folder, so the
// figures, pictures and labels are built from the real art on a headless Director.
class GameArtTest : public GameDataTest {
protected:
    static std::string resDir() { return std::string(ARCSHOT_RES_DIR) + "/"; }

    void SetUp() override {
        GameDataTest::SetUp();
        ASSERT_TRUE(std::filesystem::exists(resDir() + "player/juese_ske.json"))
            << "build the arcshot_res target first";
        ax::FileUtils::getInstance()->setSearchPaths({resDir()});
        ax::WorldClock::getInstance()->clear();
    }

    void TearDown() override {
        // The catalogue's displays go with the state; the clock and the frame cache are shared.
        endRun();
        ax::WorldClock::getInstance()->clear();
        ax::SpriteFrameCache::getInstance()->removeSpriteFrames();
        GameDataTest::TearDown();
    }

    static ax::ArmatureDisplay* asArmature(ax::Node* node) {
        return dynamic_cast<ax::ArmatureDisplay*>(node);
    }

    // Why a picture is not the real one: null, not a sprite, the placeholder, or another file.
    static std::string pictureProblem(ax::Node* node, const std::string& file) {
        auto* sprite = dynamic_cast<ax::Sprite*>(node);
        if (!sprite || !sprite->getTexture()) {
            return "no textured sprite for " + file;
        }
        ax::Texture2D* texture = sprite->getTexture();
        if (texture->isPlaceholder()) {
            return "placeholder for " + file;
        }
        const std::string& path = texture->getPath();
        if (path.size() < file.size() ||
            path.compare(path.size() - file.size(), file.size(), file)) {
            return "texture " + path + " instead of " + file;
        }
        return "";
    }
};
