#pragma once

#include <vector>

#include "base/Vec2.h"
#include "scene/Layer.h"

class BombForceToPosition;
class GameBullet;
class GameManager;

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

    // The search: fills request.forces (never empty on return unless the manager stops).
    void caculateForceForBombToPosition(BombForceToPosition* request, ax::PhysicsWorld* world,
                                        GameManager* manager);
    // Seventy predicted positions 0.1 s apart of `bullet` launched from `start` with `velocity`.
    std::vector<ax::Vec2> caculateBombLines(GameBullet* bullet, const ax::Vec2& start,
                                            const ax::Vec2& velocity, ax::PhysicsWorld* world,
                                            GameManager* manager);
};
