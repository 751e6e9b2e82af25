/*
 * Plays the part of the battle for players, projectiles and terrain, so combat code can be tested
 * without the turn manager. SetUp builds a physics scene whose layer calls battleStep every frame;
 * a test then adds a map, players and shots and advances time with run or runUntil. Combat code
 * calls back through the overridden interface methods, which either act on the maps and lists here
 * or just record the call for the test to read. A spent projectile passes through removeBullet
 * into toErase_ and leaves the battle at the end of that frame's step.
 */
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "../../engine/platform/TempDir.h"
#include "game/battle/BattleWorld.h"
#include "game/combat/BombForceToPosition.h"
#include "game/combat/CombatBattle.h"
#include "game/combat/GameBullet.h"
#include "game/combat/GamePlayer.h"
#include "game/data/GlobalParameter.h"
#include "game/data/MySoundManager.h"
#include "game/data/PasswordVault.h"
#include "game/terrain/GameImage.h"
#include "game/terrain/GameMap.h"
#include "game/terrain/GameMapOwner.h"
#include "physics/EventListenerPhysicsContact.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "renderer/TextureCache.h"
#include "scene/Director.h"
#include "scene/EventDispatcher.h"
#include "scene/Layer.h"
#include "scene/Scene.h"
#include "scene/SpriteFrameCache.h"
#include "skeleton/SkeletonFactory.h"
#include "skeleton/WorldClock.h"

// A minimal battle for combatants and projectiles: a physics scene, a map layer holding one map
// made from a picture the test draws (ground below `surface(x)` in picture rows), the real art,
// and the lists and operations the combat code asks of its battle, recorded for the tests.
class CombatTest : public ::testing::Test, public CombatBattle, public GameMapOwner {
protected:
    static constexpr float kDt = 1.0f / 60;
    static constexpr int kMapWidth = 1920;
    static constexpr int kMapHeight = 600;

    void SetUp() override {
        // The file system object is shared by the whole process, so its search paths are saved
        // here and put back in TearDown.
        savedPaths_ = ax::FileUtils::getInstance()->getSearchPaths();
        ax::FileUtils::getInstance()->setSearchPaths({std::string(ARCSHOT_RES_DIR) + "/"});
        ax::Director::getInstance()->reset();
        ax::Director::getInstance()->setFramesWaitForLoads(true);
        game_.reset();
        ax::UserDefault::destroyInstance();
        // Saved data goes into this test's own temporary directory, so tests neither read nor
        // overwrite each other's files.
        ax::FileUtils::getInstance()->createDirectory(dir_.path() + "data/");
        ax::FileUtils::getInstance()->setWritablePath(dir_.path() + "data/");
        MySoundManager::setSoundEffectIsOn(false);
        ax::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ingame/ingameUI.plist");
        // Created only now that the search paths and the writable path point to their test
        // locations.
        game_ = std::make_unique<GlobalParameter>(PasswordVault::platform());
        GlobalParameter* gp = game_.get();
        for (const char* name : {"jinengtexiao", "mubiao1"}) {
            gp->loadDragonArmatureData(std::string("teXiao/") + name + "_ske.json", name);
            gp->loadDragonTexture(std::string("teXiao/") + name + "_tex.json", name);
        }
        scene_ = ax::Scene::createWithPhysics();
        BattleWorld::standard().configure(*scene_->getPhysicsWorld(), true);
        layer_ = ax::Layer::create();
        scene_->addChild(layer_);
        // No interval is given, so the step runs every frame. The lambda captures the fixture, so
        // the layer must be gone before the fixture is.
        layer_->schedule([this](float dt) { battleStep(dt); }, "battle");
        // The battle's contact rule: projectiles record what they touch and pass through it.
        auto* contact = ax::EventListenerPhysicsContact::create();
        contact->onContactBegin = [](ax::PhysicsContact& c) {
            return GameObjectBase::onContactBegin(c);
        };
        ax::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            contact, layer_);
        // Comes last, so the first frame already finds the physics settings, the battle step and
        // the contact listener in place.
        ax::Director::getInstance()->runWithScene(scene_);
    }

    void TearDown() override {
        // Targets link players to one another, so the links are cut while all the players are
        // still alive.
        for (GamePlayer* p : players_) {
            p->clearAllAttacktTargets();
        }
        // These lists hold references. Dropping them first leaves the scene as the remaining
        // holder known here, and the Director's reset then takes it down.
        players_.clear();
        bullets_.clear();
        kept_.clear();
        objects_.clear();
        maps_.clear();
        ax::Director::getInstance()->reset();
        ax::WorldClock::getInstance()->clear();
        // Released after the scene, because combatants reach it through getGlobal, which
        // dereferences the pointer unchecked.
        game_.reset();
        ax::UserDefault::destroyInstance();
        ax::FileUtils::getInstance()->setSearchPaths(savedPaths_);
    }

    // Ground is every picture row below surface(x) (rows count down from the top).
    GameMap* addMap(const std::function<float(int)>& surface) {
        // Four bytes per pixel, all zero, so everything starts fully transparent.
        std::vector<uint8_t> rgba(static_cast<size_t>(kMapWidth * kMapHeight * 4), 0);
        for (int y = 0; y < kMapHeight; ++y) {
            for (int x = 0; x < kMapWidth; ++x) {
                // The comparison is strict: with a surface of 400, row 400 stays empty and rows
                // 401 to 599 become ground. groundY(400) then gives a height of 200.
                if (float(y) > surface(x)) {
                    uint8_t* p = &rgba[static_cast<size_t>((y * kMapWidth + x) * 4)];
                    p[0] = 90;
                    p[1] = 60;
                    p[2] = 30;
                    p[3] = 255;
                }
            }
        }
        GameMap* map = GameMap::createWithImage(
            GameImage::createWithRawData(rgba.data(), kMapWidth, kMapHeight), "combat_test_map");
        // Puts the picture's lower left corner at the layer's origin, so a picture column equals
        // the layer's x and groundY needs no offset.
        map->setAnchorPoint(ax::Vec2::ANCHOR_BOTTOM_LEFT);
        map->setOwner(this);
        layer_->addChild(map, 1);
        map->scheduleUpdate();
        maps_.pushBack(map);
        return map;
    }
    // Height (y up, in the layer) of the ground surface at x of a map built by addMap.
    static float groundY(float pictureRow) { return float(kMapHeight) - pictureRow; }

    // The automatic flag also picks the side: computer players join EnemySide, the others
    // PlayerSide. The player enters both players_, which battleStep drives, and objects_, which
    // the maps see through getEnabledGroundNodesArr.
    GamePlayer* addPlayer(PlayerType type, bool automatic, const ax::Vec2& at,
                          GameDirection facing = GameDirection::Right) {
        GamePlayer* p = GamePlayer::create(
            *this, type, facing, automatic,
            automatic ? GameObjectType::EnemySide : GameObjectType::PlayerSide, "p");
        p->setPosition(at);
        layer_->addChild(p, 4);
        players_.pushBack(p);
        objects_.pushBack(p);
        return p;
    }

    GameBullet* launch(GamePlayer* owner, BulletType type, const ax::Vec2& at,
                       const ax::Vec2& velocity, float delay = 0) {
        // Without an owner the projectile is created directly, so a shot can be tested with no
        // player in the scene.
        GameBullet* b = owner ? owner->getFireBullet(type) : GameBullet::create(this, type, 30);
        layer_->addChild(b, 3);
        b->setPosition(at);
        // The start position is stored separately from the current one, so both are set before the
        // shot is fired.
        b->setStartPosition(at);
        b->playBulletStartAni();
        b->delayFire(velocity, delay);
        bullets_.pushBack(b);
        objects_.pushBack(b);
        return b;
    }

    // The battle frees a projectile once it is spent; a test that reads one afterwards keeps it.
    GameBullet* keep(GameBullet* b) {
        // The extra reference lasts until TearDown. Returning the same pointer lets a test wrap a
        // launch call in keep.
        kept_.pushBack(b);
        return b;
    }

    // Each frame advances by the fixed kDt, so results do not depend on the machine's speed.
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            ax::Director::getInstance()->mainLoop(kDt);
        }
    }
    // Adding 0.5 rounds to the nearest frame: 0.99 s is 59.4 frames and runs 59, while a quotient
    // just under 30 still runs 30.
    void runSeconds(float s) { run(static_cast<int>(s / kDt + 0.5f)); }
    // Until `done` or `limit` frames; answers whether it happened.
    bool runUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            // Tested before each frame, so a condition that already holds costs no frame.
            if (done()) {
                return true;
            }
            run(1);
        }
        // One more look, since the last frame allowed may have brought the condition about.
        return done();
    }

    // The turn manager's per-frame work for combatants and projectiles.
    void battleStep(float dt) {
        // Walks a copy, which also keeps its players alive, so callbacks may change players_
        // during the loop. The dead stay in the list and are skipped.
        for (GamePlayer* p : ax::Vector<GamePlayer*>(players_)) {
            if (p->getPlayerStatus() != PlayerStatus::Dead) {
                p->updatePlayerLogic(dt);
            }
        }
        for (GameBullet* b : ax::Vector<GameBullet*>(bullets_)) {
            b->checkUpdate(dt);
        }
        // Removal waits until the loop above has ended. The parent still holds the projectile when
        // the list lets go, so removeFromParent works on a live object.
        for (GameBullet* b : toErase_) {
            bullets_.eraseObject(b);
            b->removeFromParent();
        }
        toErase_.clear();
    }

    // ---- CombatBattle ----
    GlobalParameter& getGlobal() override { return *game_; }
    GlobalParameter* game() { return game_.get(); }
    const ax::Vector<GamePlayer*>& getPlayers() override { return players_; }
    const ax::Vector<GameMap*>& getAllMaps() override { return maps_; }
    ax::Node* getMapLayer() override { return layer_; }
    int getHuiHeNum() override { return huiHe_; }
    bool getEnableSiDouMode() override { return siDou_; }
    ax::Vec2 getMapBottom() override { return ax::Vec2::ZERO; }
    // Only records the death; the player stays in players_ and in the scene.
    void playerDead(GamePlayer* p) override { dead_.push_back(p); }
    void movePlayerTo(GamePlayer* p, const ax::Vec2& inLayer) override {
        moves_.push_back(inLayer);
        // Goes through world space because the player's parent need not be the map layer. For
        // players made by addPlayer it is, and the point comes back unchanged.
        p->delayShowToPos(p->getParent()->convertToNodeSpace(layer_->convertToWorldSpace(inLayer)));
    }
    void beAttacked(const ax::Vec2& position, float radius) override {
        craters_.push_back(position);
        for (GameMap* m : maps_) {
            // The crater is recorded in layer coordinates, but a map expects world coordinates;
            // the radius is passed on as it is.
            m->attacked(layer_->convertToWorldSpace(position), radius);
        }
    }
    void shakeMap() override { ++shakes_; }
    void removeEnabledGroundNode(GameObjectBase* o) override { objects_.eraseObject(o); }
    // Usually reached from inside checkUpdate, so it just notes the projectile and leaves bullets_
    // alone until the step ends.
    void removeBullet(GameBullet* b) override { toErase_.push_back(b); }
    // No solver runs here: a computer combatant's shot request is dropped unanswered.
    void requestSolvedShot(std::unique_ptr<BombForceToPosition>) override {}
    void addUsedSkills(ax::Sprite*) override { ++usedSkills_; }
    void clearUsedSkills() override { usedSkills_ = 0; }
    // ---- GameMapOwner ----
    void addDanKeng(const ax::Vec2&, float) override {}
    // The same list removeEnabledGroundNode takes objects out of, so a removed object is no longer
    // seen by the maps.
    const ax::Vector<GameObjectBase*>& getEnabledGroundNodesArr() override { return objects_; }

    // The scene and layer are plain pointers kept alive by the Director; they are valid from SetUp
    // until the reset in TearDown.
    ax::Scene* scene_ = nullptr;
    ax::Layer* layer_ = nullptr;
    ax::Vector<GamePlayer*> players_;
    ax::Vector<GameBullet*> bullets_;
    ax::Vector<GameObjectBase*> objects_;
    ax::Vector<GameMap*> maps_;
    // Holds no references: its entries stay valid because bullets_ keeps them until battleStep
    // clears both.
    std::vector<GameBullet*> toErase_;
    ax::Vector<GameBullet*> kept_;
    // The round number and the flag below are fixed answers to the combat code; nothing here
    // advances them, so a test sets them itself.
    int huiHe_ = 1;
    bool siDou_ = false;
    std::vector<GamePlayer*> dead_;
    std::vector<ax::Vec2> moves_;
    std::vector<ax::Vec2> craters_;
    int shakes_ = 0;
    int usedSkills_ = 0;

private:
    TempDir dir_;
    std::vector<std::string> savedPaths_;
    std::unique_ptr<GlobalParameter> game_;
    MySoundManager::Run sound_;
};
