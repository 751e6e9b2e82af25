#include "game/battle/GameCaculateNullScene.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "base/Angles.h"
#include "base/Random.h"
#include "game/battle/BallisticFlight.h"
#include "game/battle/BattleWorld.h"
#include "game/battle/FlightObstacles.h"
#include "game/battle/GameBattleEvents.h"
#include "game/battle/GameManager.h"
#include "game/battle/ShotSearch.h"
#include "game/combat/BombForceToPosition.h"
#include "game/combat/GameBullet.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "scene/Scene.h"

namespace {

constexpr float kBaseStep = 0.05f;
constexpr int kMaxStepUnits = 99;
constexpr float kPreviewStep = 0.1f;
constexpr int kPreviewPoints = 70;
// Each 0.1 s between two dots is flown in six steps, as the battle's frames at 60 per second fly
// it: larger steps would drift off the path the shot really takes.
constexpr int kPreviewSubsteps = 6;

// The computer's speeds are in map pixels scaled as BattleWorld explains.
const float kComputerSpeed = BattleWorld::computerSpeedInMapPixels(1);

// Empties the layer and the world so `bullet` flies alone: no ground, no combatant. Children
// leave without cleanup, which would reach the main thread's scheduler and action manager; the
// projectile is still to be fired in the battle.
void isolate(ax::Node* layer, GameBullet* bullet, ax::PhysicsWorld* world) {
    layer->removeAllChildrenWithCleanup(false);
    world->removeAllBodies();
    if (bullet) {
        layer->addChild(bullet);
        if (auto* body = bullet->getPhysicsBody()) {
            world->addBody(body);
            body->setEnabled(true);
        }
    }
}

// The projectile leaves the layer again; the solver world keeps no bodies between flights.
void emptyWorld(ax::Node* layer, ax::PhysicsWorld* world) {
    layer->removeAllChildrenWithCleanup(false);
    world->removeAllBodies();
}

void launch(GameBullet* bullet, const ax::Vec2& at, const ax::Vec2& velocity) {
    bullet->setPosition(at);
    if (auto* body = bullet->getPhysicsBody()) {
        body->setVelocity(velocity);
        body->setAngularVelocity(0);
    }
}

enum class Flight { Hit, Miss, Stopped };

// The longest flight the step budget allows: each step of m x 0.05 s costs at least m units of
// the 99 (the first costs 1), so no flight lasts longer than 100 x 0.05 s.
constexpr float kMaxFlightSeconds = (kMaxStepUnits + 1) * kBaseStep;
// A hit is a flight position closer than this to the target; steps are at most 5 x 0.05 s.
constexpr float kHitDistance = 5;
constexpr float kLongestStep = 5 * kBaseStep;
// A projectile this far beyond the target's x, or below it while falling, never comes within 5
// of it again. One unit more covers rounding.
constexpr float kPassedTarget = 5 + 1;
// Flies one launch velocity and says whether it passed within 5 of the target. `fly` advances
// the flight by a time and answers the projectile's position; `hopeless` may end a flight as a
// miss early, when it can tell that no later position comes within 5 of the target.
template <typename Fly, typename Hopeless>
Flight flyOnce(Fly&& fly, Hopeless&& hopeless, const std::atomic<bool>* stop,
               const ax::Vec2& launchPoint, const ax::Vec2& target, int direction, bool highTarget,
               int& flightSteps) {
    int units = 0;
    int step = 1;
    flightSteps = 0;
    for (;;) {
        if (stop && stop->load()) {
            return Flight::Stopped;
        }
        ax::Vec2 q = fly(static_cast<float>(step) * kBaseStep);
        ++flightSteps;
        if (highTarget && q.y != launchPoint.y) {
            // Where the chord from the launch point through the projectile reaches the target's
            // height: once it lies beyond the target the arc can only pass above it.
            float x = (q.x - launchPoint.x) / (q.y - launchPoint.y) * (target.y - launchPoint.y) +
                      launchPoint.x;
            if ((direction == 1 && x > target.x) || (direction == -1 && x <= target.x)) {
                return Flight::Miss;
            }
        }
        float distance = q.distance(target);
        if (distance > 700) {
            step = 5;
            units += 5;
        } else if (distance > 200) {
            step = 3;
            units += 3;
        } else {
            if (distance < kHitDistance) {
                return Flight::Hit;
            }
            if ((direction == 1 && q.x > target.x + 10) ||
                (direction == -1 && q.x < target.x - 10)) {
                return Flight::Miss;
            }
            step = 1;
        }
        if (hopeless(q)) {
            return Flight::Miss;
        }
        units += 1;
        if (units > kMaxStepUnits) {
            return Flight::Miss;
        }
    }
}

// Where the flights of a search are flown.
class Flyer {
public:
    virtual ~Flyer() = default;
    // Flies `velocity` from `launchPoint`; fills `steps` with the flight's step count.
    virtual Flight fly(const ax::Vec2& launchPoint, const ax::Vec2& velocity,
                       const ax::Vec2& target, int direction, bool highTarget, int& steps) = 0;
};

// The projectile in the emptied simulation world: the reference.
class WorldFlyer : public Flyer {
public:
    WorldFlyer(GameBullet* bullet, ax::PhysicsWorld* world, const std::atomic<bool>* stop)
        : bullet_(bullet), world_(world), stop_(stop) {}

    Flight fly(const ax::Vec2& launchPoint, const ax::Vec2& velocity, const ax::Vec2& target,
               int direction, bool highTarget, int& steps) override {
        launch(bullet_, launchPoint, velocity);
        auto advance = [this](float t) {
            world_->step(t);
            return bullet_->getPosition();
        };
        auto never = [](const ax::Vec2&) { return false; };
        return flyOnce(advance, never, stop_, launchPoint, target, direction, highTarget, steps);
    }

private:
    GameBullet* bullet_;
    ax::PhysicsWorld* world_;
    const std::atomic<bool>* stop_;
};

// The same flights computed by the ballistic replica, with the cut-offs an empty world allows: a
// flight whose parabola cannot come within reach of the target within the longest flight (too
// slow to reach its x, or too high or too low when there) is not flown, and a flight ends once
// it is beyond the target's x and moving on, or below it and falling.
class ReplicaFlyer : public Flyer {
public:
    ReplicaFlyer(const BallisticFlight::Setup& setup, const std::atomic<bool>* stop)
        : flight_(setup), stop_(stop) {}

    Flight fly(const ax::Vec2& launchPoint, const ax::Vec2& velocity, const ax::Vec2& target,
               int direction, bool highTarget, int& steps) override {
        flight_.launch(launchPoint, velocity);
        if (!flight_.mayPassWithin(target, kHitDistance, kMaxFlightSeconds, kLongestStep)) {
            steps = 0;
            return stop_ && stop_->load() ? Flight::Stopped : Flight::Miss;
        }
        auto advance = [this](float t) { return flight_.step(t); };
        auto hopeless = [&](const ax::Vec2&) {
            return flight_.movesAwayForever(target, kPassedTarget);
        };
        return flyOnce(advance, hopeless, stop_, launchPoint, target, direction, highTarget, steps);
    }

private:
    BallisticFlight flight_;
    const std::atomic<bool>* stop_;
};

// Low and middle elevations first, steep ones last; the first velocity that hits wins.
void runSearch(ShotSearch& request, Flyer& flyer) {
    request.targetHit.assign(request.targets.size(), false);
    const ax::Vec2 target = request.targets.front();
    const int direction = request.firePoint.x > target.x ? -1 : 1;
    const bool highTarget = target.y > request.firePoint.y + 50;
    ax::Vec2 launchPoint = request.firePoint;
    bool found = false;
    bool stopped = false;

    request.direction = direction;
    for (int pass = 0; pass < 2 && !found && !stopped; ++pass) {
        if (pass == 1 && request.maxAngle > 60) {
            request.minAngle = 60;
        }
        for (float angle :
             GameCaculateNullScene::anglesToTry(request.minAngle, request.maxAngle, pass)) {
            if (found || stopped) {
                break;
            }
            float slope = std::tan(angle * ax::kDegToRad);
            auto it = request.angleFirePoints.find(static_cast<int>(angle));
            if (it != request.angleFirePoints.end()) {
                launchPoint = it->second;
            }
            request.firePoint = launchPoint;
            for (int power = 150; power < 1600; power += 5) {
                ax::Vec2 velocity = ax::Vec2(static_cast<float>(direction * power) / slope,
                                             static_cast<float>(power)) *
                                    kComputerSpeed;
                int steps = 0;
                Flight flight =
                    flyer.fly(launchPoint, velocity, target, direction, highTarget, steps);
                request.worldSteps += steps;
                if (flight == Flight::Stopped) {
                    stopped = true;
                    break;
                }
                if (flight == Flight::Hit) {
                    request.targetHit[0] = true;
                    request.forces.push_back(velocity);
                    request.hitSteps = steps;
                    found = true;
                    break;
                }
            }
        }
    }
    request.searched = true;
}

const std::atomic<bool>* stopFlagOf(GameManager* manager) {
    return manager ? &manager->stopFlag() : nullptr;
}

}  // namespace

GameCaculateNullScene* GameCaculateNullScene::create() {
    return ax::createAutoreleased<GameCaculateNullScene>();
}

ax::Scene* GameCaculateNullScene::createScene() {
    auto* scene = ax::Scene::createWithPhysics();
    if (!scene) {
        return nullptr;
    }
    BattleWorld::standard().configureHandStepped(*scene->getPhysicsWorld());
    auto* layer = create();
    scene->addChild(layer, 0, GameBattleZ::kSimulationLayerTag);
    // In map pixels, as the battle's world.
    scene->getPhysicsWorld()->setSimulationFrame(layer);
    return scene;
}

std::vector<float> GameCaculateNullScene::anglesToTry(float minAngle, float maxAngle, int pass) {
    std::vector<float> angles;
    if (pass == 0) {
        for (float a = std::min(maxAngle, 60.0f); a >= minAngle; a -= 2) {
            angles.push_back(a);
        }
    } else if (maxAngle > 60) {
        for (float a = maxAngle; a >= 60; a -= 2) {
            angles.push_back(a);
        }
    }
    return angles;
}

void GameCaculateNullScene::caculateForceForBombToPosition(BombForceToPosition* request,
                                                           ax::PhysicsWorld* world,
                                                           GameManager* manager) {
    if (!request || request->bullets.empty() || request->targets.empty() || !world) {
        return;
    }
    GameBullet* bullet = request->bullets.front();
    bullet->setPosition(request->firePoint);
    ShotSearch shot = ShotSearch::of(*request, BallisticFlight::Setup::of(*world, *this, *bullet));
    search(shot, stopFlagOf(manager));
    shot.writeInto(*request);
}

void GameCaculateNullScene::search(ShotSearch& shot, const std::atomic<bool>* stop) {
    if (shot.targets.empty()) {
        return;
    }
    ReplicaFlyer flyer(shot.flight, stop);
    runSearch(shot, flyer);
}

void GameCaculateNullScene::caculateForceForBombToPositionInWorld(BombForceToPosition* request,
                                                                  ax::PhysicsWorld* world,
                                                                  GameManager* manager) {
    if (!request || request->bullets.empty() || request->targets.empty() || !world) {
        return;
    }
    GameBullet* bullet = request->bullets.front();
    bullet->retain();
    isolate(this, bullet, world);
    bullet->setPosition(request->firePoint);
    bullet->setIsWasteCheck(false);
    WorldFlyer flyer(bullet, world, stopFlagOf(manager));
    ShotSearch shot = ShotSearch::of(*request, BallisticFlight::Setup::of(*world, *this, *bullet));
    runSearch(shot, flyer);
    shot.writeInto(*request);
    emptyWorld(this, world);
    bullet->setIsWasteCheck(true);
    bullet->release();
}

void GameCaculateNullScene::completeForces(BombForceToPosition* request) {
    if (!request->searched) {
        return;
    }
    request->searched = false;
    if (request->forces.empty()) {
        auto sign = static_cast<float>(request->direction);
        int r1 = ax::Random::randomInt(500, 1000);
        int r2 = ax::Random::randomInt(400, 800);
        request->forces.push_back(ax::Vec2(sign * static_cast<float>(r1), static_cast<float>(r2)) *
                                  kComputerSpeed);
    }
    if (request->splitShot && request->forces.size() == 1) {
        ax::Vec2 v = request->forces.front();
        float length = v.length();
        if (length > 0) {
            ax::Vec2 unit = v * (1.0f / length);
            const float spread = 60 * kComputerSpeed;
            request->forces.push_back(unit * (length + spread));
            request->forces.push_back(unit * (length - spread));
        }
    }
}

std::vector<ax::Vec2> GameCaculateNullScene::caculateBombLines(
    GameBullet* bullet, const ax::Vec2& start, const ax::Vec2& velocity, ax::PhysicsWorld* world,
    GameManager* /*manager*/, const FlightObstacles* obstacles) {
    std::vector<ax::Vec2> points;
    if (!bullet || !world) {
        return points;
    }
    BallisticFlight flight(*world, *this, *bullet);
    flight.launch(start, velocity);
    points.reserve(kPreviewPoints);
    ax::Vec2 last = start;
    for (int i = 0; i < kPreviewPoints; ++i) {
        for (int s = 1; s <= kPreviewSubsteps; ++s) {
            ax::Vec2 next = flight.step(kPreviewStep / kPreviewSubsteps);
            if (obstacles) {
                float seconds = kPreviewStep *
                                (static_cast<float>(i) + static_cast<float>(s) / kPreviewSubsteps);
                if (auto contact = obstacles->firstContact(last, next, bodyRadiusAt(seconds))) {
                    points.push_back(*contact);
                    return points;
                }
            }
            last = next;
        }
        points.push_back(last);
    }
    return points;
}

float GameCaculateNullScene::bodyRadiusAt(float seconds) {
    float grown = std::min(seconds / GameBullet::kLaunchGrowSeconds, 1.0f);
    return GameBullet::kBodyRadius *
           (GameBullet::kLaunchScale + (1 - GameBullet::kLaunchScale) * grown);
}

std::vector<ax::Vec2> GameCaculateNullScene::caculateBombLinesInWorld(GameBullet* bullet,
                                                                      const ax::Vec2& start,
                                                                      const ax::Vec2& velocity,
                                                                      ax::PhysicsWorld* world) {
    std::vector<ax::Vec2> points;
    if (!bullet || !world) {
        return points;
    }
    bullet->retain();
    isolate(this, bullet, world);
    launch(bullet, start, velocity);
    points.reserve(kPreviewPoints);
    for (int i = 0; i < kPreviewPoints; ++i) {
        for (int s = 0; s < kPreviewSubsteps; ++s) {
            world->step(kPreviewStep / kPreviewSubsteps);
        }
        points.push_back(bullet->getPosition());
    }
    emptyWorld(this, world);
    bullet->release();
    return points;
}
