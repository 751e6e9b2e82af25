#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../data/GameArtFixture.h"
#include "../terrain/PictureFixture.h"
#include "base/Random.h"
#include "game/battle/BattleWorld.h"
#include "game/battle/GameManager.h"
#include "game/combat/CombatBattle.h"
#include "game/combat/GamePlayer.h"
#include "game/data/GlobalParameter.h"
#include "game/data/LevelDatas.h"
#include "game/terrain/GameImage.h"
#include "game/terrain/GameMap.h"
#include "physics/PhysicsWorld.h"
#include "scene/Director.h"
#include "scene/Scene.h"

// The turn manager with its lists and turn fields in reach of the tests.
class ExposedManager : public GameManager {
public:
    explicit ExposedManager(GlobalParameter& global) : GameManager(global) {}
    using GameManager::addCombatant;
    using GameManager::backgroundSprite_;
    using GameManager::bullets_;
    using GameManager::currentAttacker_;
    using GameManager::mapLayer_;
    using GameManager::players_;
    using GameManager::state_;
    using GameManager::waitBeforeNextAttack_;
    using GameManager::waitCreateEnemyDatas_;
};

// What the battle scene gives the turn manager, without the scene: a running scene with a
// physics world, the maps cache the loading screen fills, and a fixed-step frame loop.
class BattleTest : public GameArtTest {
protected:
    static constexpr float kDt = 1.0f / 60;

    void SetUp() override {
        GameArtTest::SetUp();
        // Loading screens decode on a worker thread; a loaded machine must not change what a
        // fixed number of frames shows.
        ax::Director::getInstance()->setFramesWaitForLoads(true);
        ax::Director::getInstance()->setDesignResolutionSize(
            1920, 1080, ax::Director::ResolutionPolicy::SHOW_ALL);
        ax::Random::seed(7);
        // What the battle scene loads before it creates the turn manager.
        ax::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ingame/ingameUI.plist");
        for (const char* name : {"jinengtexiao", "bisha", "bishashandian", "mubiao1"}) {
            std::string base = std::string("teXiao/") + name;
            game()->loadDragonArmatureData(base + "_ske.json", name);
            game()->loadDragonTexture(base + "_tex.json", name);
        }
        GameManager::setSolveOnCallingThread(true);
        GameManager::setAutoplayDefault(false);
    }

    void TearDown() override {
        manager = nullptr;
        ax::Director::getInstance()->reset();
        GameManager::setSolveOnCallingThread(false);
        GameManager::setAutoplayDefault(false);
        GameArtTest::TearDown();
    }

    static std::string terrainFor(int mapType, bool platform) {
        const char* family = mapType == 2 ? "jyt" : mapType == 3 ? "hcc" : "slc";
        return std::string("ingame/map_") + family + (platform ? "_t_001.png" : "_u_001.png");
    }

    // Prepares the maps as the loading screen does, then builds the battle like the scene.
    void startBattle(GameMode mode, int levelOrMap) {
        auto* global = game();
        global->setSelectedGameMode(mode);
        int mapType = 0;
        size_t platforms = 0;
        if (mode == GameMode::luanDou) {
            global->setCacheLuanDouMapIndex(levelOrMap);
            LuanDouLevelData data = LevelDatas::getInstance()->getLuanDouLevelData(levelOrMap);
            mapType = data.mapType;
            platforms = data.pingTaiPositions.size();
            for (int i = 0; i < 4; ++i) {
                global->pushLuanDouName("rival" + std::to_string(i));
                global->pushLuanDouPlayerType(static_cast<PlayerType>(i));
                global->pushLuanDouWeaponType(static_cast<WeaponType>(i));
            }
        } else {
            global->setSelectedLevel(levelOrMap);
            LevelData data = LevelDatas::getInstance()->getLevelData(levelOrMap);
            mapType = data.mapType;
            platforms = data.pingTaiPositions.size();
        }
        if (flatGroundHeight > 0) {
            // A generated terrain: flat ground up to that height, sky above, less what
            // `carveGround` clears.
            PictureFixture pic(1920, 1080);
            pic.box(0, 1080 - flatGroundHeight, 1920, 1080);
            if (carveGround) {
                carveGround(pic);
            }
            GameImage* image = GameImage::createWithRawData(pic.rgba.data(), pic.width, pic.height);
            global->cacheMap(GameMap::createWithImage(image, "flat_ground"));
        } else {
            global->cacheMap(GameMap::create(terrainFor(mapType, false)));
        }
        for (size_t i = 0; i < platforms; ++i) {
            global->cacheMap(GameMap::create(terrainFor(mapType, true)));
        }
        scene = ax::Scene::createWithPhysics();
        world = scene->getPhysicsWorld();
        BattleWorld::standard().configure(*world, false);
        auto* m = new ExposedManager(*global);
        m->setPhysicsWorld(world);
        ASSERT_TRUE(m->init());
        m->autorelease();
        manager = m;
        if (beforeRun) {
            beforeRun(m);
        }
        scene->addChild(m);
        ax::Director::getInstance()->runWithScene(scene);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            step();
        }
    }

    // One frame; the skeleton clock is the scene's to advance.
    static void step() {
        ax::WorldClock::getInstance()->advanceTime(kDt);
        ax::Director::getInstance()->mainLoop(kDt);
    }

    // Runs frames until `done` or the budget runs out; answers whether `done` held.
    bool runUntil(const std::function<bool()>& done, int budget) {
        for (int i = 0; i < budget; ++i) {
            if (done()) {
                return true;
            }
            step();
        }
        return done();
    }

    ax::Scene* scene = nullptr;
    ax::PhysicsWorld* world = nullptr;
    ExposedManager* manager = nullptr;
    std::function<void(GameManager*)> beforeRun;
    int flatGroundHeight = 0;
    std::function<void(PictureFixture&)> carveGround;
};
