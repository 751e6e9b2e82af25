// arcshot --demo terrain [PICTURE]: a battle map built from the generated terrain picture. Each
// click carves a crater and drops a ball above it; a few balls fall at the start. With
// --physics-debug the overlay shows the ground edges, rebuilt after every crater and live only
// near the moving balls.
#include <string>
#include <vector>

#include "DemoRegistry.h"
#include "base/Log.h"
#include "base/Random.h"
#include "events/EventListenerTouchOneByOne.h"
#include "events/Touch.h"
#include "game/terrain/GameGround.h"
#include "game/terrain/GameImage.h"
#include "game/terrain/GameMap.h"
#include "game/terrain/GameMapOwner.h"
#include "game/terrain/GameObjectBase.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "scene/DrawNode.h"
#include "scene/EventDispatcher.h"
#include "scene/Layer.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

namespace {

using namespace ax;

constexpr const char* kDefaultPicture = "ingame/map_slc_u_001.png";
constexpr const char* kBackdrop = "ingame/map_slc_d_001.jpg";
constexpr float kCraterRadius = 70;
constexpr float kBallRadius = 14;
constexpr int kStartBalls = 5;

// Plays the battle's part for the map: the map layer, the crater log and the moving objects.
class TerrainDemoLayer : public Layer, public GameMapOwner {
public:
    static TerrainDemoLayer* create(const std::string& picture) {
        return createAutoreleased<TerrainDemoLayer>(picture);
    }

    bool init(const std::string& picture) {
        if (!Layer::init()) {
            return false;
        }
        // A picture that can't be turned into a map makes init fail, and the demo's entry then
        // returns no scene.
        map_ = GameMap::create(picture);
        if (!map_) {
            return false;
        }
        map_->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        map_->setOwner(this);
        addChild(map_, 1);
        map_->scheduleUpdate();
        // Refresh "moved" flags before the map reads them.
        scheduleUpdateWithPriority(-1);
        // The starting balls fall from y = 1060, spread at random between x = 200 and 1720.
        for (int i = 0; i < kStartBalls; ++i) {
            dropBall(Vec2(Random::randomReal(200.0f, 1720.0f), 1060));
        }
        listenForClicks();
        log("terrain demo: %s, %zu ground tiles", picture.c_str(), map_->getGrounds().size());
        return true;
    }
    using Layer::init;

    // Only logs the crater; the layer keeps no list of craters of its own.
    void addDanKeng(const Vec2& position, float radius) override {
        log("terrain demo: crater at (%.0f, %.0f), %.1f pixels, %zu tiles", position.x, position.y,
            radius, map_->getGrounds().size());
    }
    // Hands out the live list, not a copy, so the caller sees the balls as they are now, with the
    // flags set by update().
    const Vector<GameObjectBase*>& getEnabledGroundNodesArr() override { return balls_; }

    // Compares each ball with its place one frame ago. The stored position is renewed even for
    // tiny steps, so they don't add up: a ball creeping 0.04 per frame counts as still.
    void update(float) override {
        std::vector<GameObjectBase*> gone;
        for (size_t i = 0; i < balls_.size(); ++i) {
            GameObjectBase* ball = balls_.at(i);
            Vec2 now = ball->getPosition();
            ball->setIsPosChanged(now.distance(lastPositions_[i]) > 0.05f);
            lastPositions_[i] = now;
            if (now.y < -200) {
                // Fallen balls are collected first and removed after the loop, because removal
                // shifts the indexes of both lists.
                gone.push_back(ball);
            }
        }
        for (GameObjectBase* ball : gone) {
            removeBall(ball);
        }
    }

private:
    void dropBall(const Vec2& at) {
        GameObjectBase* ball = GameObjectBase::create(GameObjectType::PlayerSide);
        DrawNode* look = DrawNode::create();
        look->drawSolidCircle(
            Vec2::ZERO, kBallRadius, 0, 24,
            Color4F(Random::randomReal(0.5f, 1.0f), 0.35f, Random::randomReal(0.3f, 0.9f), 1));
        ball->addChild(look);
        ball->setPosition(at);
        PhysicsBody* body = PhysicsBody::createCircle(kBallRadius);
        // The ball is a plain disc of one colour, so a spin wouldn't show anyway.
        body->setRotationEnable(false);
        GameObjectBase::applyCollisionFilter(body, GameObjectBase::kCombatantFilter);
        ball->setPhysicsBody(body);
        addChild(ball, 2);
        balls_.pushBack(ball);
        // Must go together with the push above: entry i of both lists belongs to the same ball.
        // Storing the drop point gives the first update() something to compare with.
        lastPositions_.push_back(at);
    }

    // Drops the ball from both lists and from the scene. The position goes first, while the ball's
    // index can still be looked up, and balls_ lets go last, because its reference keeps the ball
    // alive after it leaves its parent.
    void removeBall(GameObjectBase* ball) {
        for (size_t i = 0; i < balls_.size(); ++i) {
            if (balls_.at(i) == ball) {
                lastPositions_.erase(lastPositions_.begin() + long(i));
                break;
            }
        }
        ball->removeFromParent();
        balls_.eraseObject(ball);
    }

    void listenForClicks() {
        auto* listener = EventListenerTouchOneByOne::create();
        // Claiming the touch here is what makes onTouchEnded arrive; the crater is made where the
        // button is released.
        listener->onTouchBegan = [](Touch*, Event*) { return true; };
        listener->onTouchEnded = [this](Touch* touch, Event*) {
            Vec2 at = touch->getLocation();
            map_->attacked(at, kCraterRadius);
            // The crater reaches 70 above the click and the ball's lower edge starts at 120 - 14 =
            // 106, so it drops in from 36 above the rim.
            dropBall(at + Vec2(0, 120));
        };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    }

    GameMap* map_ = nullptr;
    Vector<GameObjectBase*> balls_;
    // Parallel to balls_: same length and same order, kept so by dropBall and removeBall.
    std::vector<Vec2> lastPositions_;
};

arcshot_host::DemoRegistry::Entry reg("terrain",
                                      [](const std::vector<std::string>& args) -> Scene* {
                                          std::string picture =
                                              args.empty() ? kDefaultPicture : args[0];
                                          Scene* scene = Scene::createWithPhysics();
                                          scene->getPhysicsWorld()->setGravity(Vec2(0, -800));
                                          scene->getPhysicsWorld()->setSubsteps(3);
                                          // The backdrop is optional: if its picture doesn't load,
                                          // the demo runs without it.
                                          if (Sprite* backdrop = Sprite::create(kBackdrop)) {
                                              backdrop->setPosition(960, 540);
                                              scene->addChild(backdrop, -1);
                                          }
                                          TerrainDemoLayer* layer =
                                              TerrainDemoLayer::create(picture);
                                          if (!layer) {
                                              return nullptr;
                                          }
                                          scene->addChild(layer);
                                          return scene;
                                      });

}  // namespace
