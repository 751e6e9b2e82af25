#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "PictureFixture.h"
#include "game/battle/BattleWorld.h"
#include "game/terrain/GameGround.h"
#include "game/terrain/GameImage.h"
#include "game/terrain/GameMap.h"
#include "game/terrain/GameMapOwner.h"
#include "game/terrain/GameObjectBase.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "renderer/TextureCache.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/Scene.h"

namespace {

// A minimal battle: a physics scene, a map layer, the maps' owner, and one falling ball whose
// "moved this frame" flag is refreshed each frame the way combatants do it.
class TerrainWorld : public ::testing::Test, public GameMapOwner {
protected:
    static constexpr float kDt = 1.0f / 60;
    static constexpr float kBallRadius = 12;

    void SetUp() override {
        director = ax::Director::getInstance();
        director->reset();
        scene = ax::Scene::createWithPhysics();
        BattleWorld::standard().configure(*scene->getPhysicsWorld(), true);
        layer = ax::Layer::create();
        scene->addChild(layer);
        director->runWithScene(scene);
        director->mainLoop(kDt);
    }
    void TearDown() override {
        objects.clear();
        director->reset();
        ax::TextureCache::destroyInstance();
    }

    ax::Node* getMapLayer() { return layer; }
    void addDanKeng(const ax::Vec2&, float) override {}
    const ax::Vector<GameObjectBase*>& getEnabledGroundNodesArr() override { return objects; }

    // Rolling hills: ground below a wavy line.
    GameMap* addTerrain(int w, int h) {
        PictureFixture pic(w, h);
        pic.paintIf([&](int x, int y) {
            float surface = float(h) * 0.55f + 25 * std::sin(float(x) / 60.0f);
            return float(y) > surface;
        });
        GameImage* image = GameImage::createWithRawData(pic.rgba.data(), w, h);
        GameMap* map = GameMap::createWithImage(image, "terrain_world");
        map->setAnchorPoint(ax::Vec2::ANCHOR_BOTTOM_LEFT);
        map->setOwner(this);
        layer->addChild(map);
        map->scheduleUpdate();
        return map;
    }

    GameObjectBase* dropBall(const ax::Vec2& at) {
        GameObjectBase* ball = GameObjectBase::create(GameObjectType::PlayerSide);
        ball->setPosition(at);
        auto* body = ax::PhysicsBody::createCircle(kBallRadius);
        body->setRotationEnable(false);
        GameObjectBase::applyCollisionFilter(body, GameObjectBase::kCombatantFilter);
        ball->setPhysicsBody(body);
        layer->addChild(ball);
        objects.pushBack(ball);
        return ball;
    }

    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            for (GameObjectBase* o : objects) {
                ax::Vec2 now = o->getPosition();
                o->setIsPosChanged(now.distance(last_[o]) > 0.05f);
                last_[o] = now;
            }
            director->mainLoop(kDt);
        }
    }

    // Node y of the first opaque pixel going down from the top of the picture at column x.
    static float surfaceY(GameMap* map, int x) {
        GameImage* image = map->getImage();
        for (int y = 0; y < image->getHeight(); ++y) {
            if (image->getPixel(x, y).a == 255) {
                return float(image->getHeight() - y);
            }
        }
        return 0;
    }

    ax::Director* director = nullptr;
    ax::Scene* scene = nullptr;
    ax::Layer* layer = nullptr;
    ax::Vector<GameObjectBase*> objects;
    std::map<GameObjectBase*, ax::Vec2> last_;
};

}  // namespace

TEST_F(TerrainWorld, BallRestsOnTheTracedGroundThenFallsIntoACraterUnderIt) {
    GameMap* map = addTerrain(640, 400);
    GameObjectBase* ball = dropBall({300, 390});
    run(180);

    float ground = surfaceY(map, 300);
    float restY = ball->getPositionY();
    // On the ground, not in it and not hovering: the traced edges lie up to a stride inside the
    // picture's outline.
    EXPECT_GT(restY, ground - 8);
    EXPECT_LT(restY, ground + kBallRadius + 4);
    EXPECT_LT(ball->getPhysicsBody()->getVelocity().length(), 5);
    EXPECT_FALSE(ball->getIsPosChanged());
    // Its tiles stay live while it rests.
    int live = 0;
    for (GameGround* tile : map->getGrounds()) {
        live += tile->getEnablePhysics() ? 1 : 0;
    }
    EXPECT_GT(live, 0);

    // A crater right under it: it drops into the hole.
    ax::Vec2 below = layer->convertToWorldSpace({ball->getPositionX(), ground - 20});
    map->attacked(below, 60);
    run(120);
    EXPECT_LT(ball->getPositionY(), restY - 30);
    EXPECT_GT(ball->getPositionY(), 0);  // and lands on the crater's floor
    EXPECT_LT(ball->getPhysicsBody()->getVelocity().length(), 5);
}

TEST_F(TerrainWorld, TilesFarFromEveryMoverHaveNoPhysics) {
    GameMap* map = addTerrain(960, 400);
    dropBall({100, 390});
    run(5);
    for (GameGround* tile : map->getGrounds()) {
        if (tile->getPosition().distance({100, 390}) > 400) {
            EXPECT_FALSE(tile->getEnablePhysics());
            EXPECT_FALSE(tile->getPhysicsBody()->isEnabled());
        }
    }
}
