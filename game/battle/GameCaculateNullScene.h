#pragma once

#include <atomic>
#include <vector>

#include "base/Vec2.h"
#include "scene/Layer.h"

class BombForceToPosition;
class FlightObstacles;
class GameBullet;
class GameManager;
struct ShotSearch;

namespace ax {
class PhysicsWorld;
class Scene;
}  // namespace ax

// The off-screen layer the shot solver flies projectiles in. Its scene has its own physics world
// with the battle's gravity and substeps, stepped only by hand; the scene is never shown.
class GameCaculateNullScene : public ax::Layer {
public:
    static GameCaculateNullScene* create();
    // A scene with its own hand-stepped world holding one layer at z 0 with tag 0.
    static ax::Scene* createScene();

    // The search: fills request.forces with the first velocity whose flight passes within 5 of
    // the first target (left empty when none does, or when the manager stops it). The flights
    // are computed by the ballistic replica of `world` (the projectile alone, as the world would
    // fly it), which neither touches the world nor this layer's children.
    void caculateForceForBombToPosition(BombForceToPosition* request, ax::PhysicsWorld* world,
                                        GameManager* manager);
    // The same search flown in `world` itself, emptied of everything but the projectile: the
    // reference the replica must agree with, exactly.
    void caculateForceForBombToPositionInWorld(BombForceToPosition* request,
                                               ax::PhysicsWorld* world, GameManager* manager);
    // The elevations one angle pass tries, in order: the first pass from min(maxAngle, 60) down
    // to minAngle, the second (only when maxAngle is above 60) from maxAngle down to 60.
    static std::vector<float> anglesToTry(float minAngle, float maxAngle, int pass);
    // Finishes a searched request on the main thread: a random shot in the target's direction
    // when nothing was found (the draws come from the shared, seedable engine), and a split
    // request's one velocity widened into three (its length 60 on the computer's speed scale
    // longer and shorter).
    static void completeForces(BombForceToPosition* request);
    // Seventy predicted positions 0.1 s apart of `bullet` launched from `start` with `velocity`,
    // by the same replica as the search, each 0.1 s flown in six steps as 60 frames a second
    // fly it. With `obstacles` the flight ends at its first contact with one of them, the last
    // position being the contact point; the projectile's body grows as a launched one does.
    std::vector<ax::Vec2> caculateBombLines(GameBullet* bullet, const ax::Vec2& start,
                                            const ax::Vec2& velocity, ax::PhysicsWorld* world,
                                            GameManager* manager,
                                            const FlightObstacles* obstacles = nullptr);
    // The radius of a launched projectile's body `seconds` into its flight (layer units).
    static float bodyRadiusAt(float seconds);
    // The same positions flown in `world` itself (the reference).
    std::vector<ax::Vec2> caculateBombLinesInWorld(GameBullet* bullet, const ax::Vec2& start,
                                                   const ax::Vec2& velocity,
                                                   ax::PhysicsWorld* world);

    // The search on values alone (the ballistic replica, as caculateForceForBombToPosition flies
    // it): it reads nothing but `shot` and `stop`, so it may run on any thread. A set `stop` ends
    // it at its next step.
    static void search(ShotSearch& shot, const std::atomic<bool>* stop);
};
