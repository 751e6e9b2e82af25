// The shot solver side of the turn manager: requests handed to the solver with their flight's
// copy, the trajectory preview in the simulation world, and the dispatch of solved shots.
#include <cmath>

#include "base/Angles.h"
#include "game/battle/BallisticFlight.h"
#include "game/battle/GameCaculateNullScene.h"
#include "game/battle/GameManager.h"
#include "game/combat/GameBullet.h"
#include "game/combat/GamePlayer.h"
#include "physics/PhysicsWorld.h"
#include "scene/Scene.h"

// Carries a shot request from the asker to flying projectiles. A request waits in
// waitCaculateBombs_, is solved by the worker or on the calling thread, moves to caculateResults_
// and is dispatched from there; one that arrives with forces skips the search. solverMutex_ guards
// both queues, simulationWorldMutex_ guards the simulation layer and its world, and
// simulationTransformMutex_ guards the stored position and scale. solverMutex_ is released during
// a search, so pushing and polling do not wait for it.
bool GameManager::solveOnCallingThread_ = false;

void GameManager::setSolveOnCallingThread(bool on) {
    solveOnCallingThread_ = on;
}

ax::Node* GameManager::getSimulationLayer() const {
    return simulationLayer_;
}

ax::PhysicsWorld* GameManager::simulationWorld() const {
    return simulationScene_ ? simulationScene_->getPhysicsWorld() : nullptr;
}

bool GameManager::pushWaitCaculateBomb(std::unique_ptr<BombForceToPosition> request) {
    if (!request) {
        return false;
    }
    // The search's copy of its flight, taken here on the main thread.
    BallisticFlight::Setup flight;
    if (!request->bullets.empty() && simulationWorld() && simulationLayer_) {
        flight = BallisticFlight::Setup::of(*simulationWorld(), *simulationLayer_,
                                            *request->bullets.front());
    }
    return solver_.push(std::move(request), flight);
}

void GameManager::startCaculateBombForce() {
    solver_.start(solveOnCallingThread_);
}

void GameManager::solvePendingNow() {
    solver_.start(true);
}

void GameManager::stopSolver() {
    solver_.stop();
}

std::vector<ax::Vec2> GameManager::predictFlight(GameBullet* bullet, const ax::Vec2& start,
                                                 const ax::Vec2& velocity,
                                                 const FlightObstacles* obstacles) {
    // The solver's worker never touches the simulation world: the preview has it to itself.
    if (!simulationLayer_) {
        return {};
    }
    return simulationLayer_->caculateBombLines(bullet, start, velocity, simulationWorld(), this,
                                               obstacles);
}

void GameManager::checkCaculateBombForceResult(float /*dt*/) {
    if (camera_.isFollowing()) {
        return;
    }
    while (std::unique_ptr<BombForceToPosition> request = solver_.takeResult()) {
        if (!request->refused) {
            GameCaculateNullScene::completeForces(request.get());
        }
        dispatchResult(*request);
    }
}

void GameManager::dispatchResult(BombForceToPosition& request) {
    if (request.bullets.empty()) {
        return;
    }
    GamePlayer* owner = request.bullets.front()->getOwner();
    // Under autoplay the computer releases the human's shots; they are still the player's
    // shots, and the stars of the result are counted from them.
    if (autoplay_ && owner && owner == mainPlayer_ && !request.forces.empty()) {
        ++attackTiems_;
    }
    bool daZhao = owner && owner->getPlayerType() != Monster && !request.forces.empty() &&
                  owner->getEnableDaZhao();
    if (daZhao) {
        showDaZhaoAni(owner, false);
    }
    // Pairs force i with bullet i and ignores any surplus. A refused request has no forces, so the
    // loop does not run.
    size_t count = std::min(request.forces.size(), request.bullets.size());
    for (size_t i = 0; i < count; ++i) {
        GameBullet* bullet = request.bullets.at(i);
        if (owner && owner->getIsAutoAttack()) {
            // The aim is the direction from the fighter to the fire point, in degrees; an offset
            // of (10, 10) gives 45.
            ax::Vec2 d = request.firePoint - owner->getPosition();
            owner->aimToAngle(std::atan2(d.y, d.x) * ax::kRadToDeg);
        }
        if (daZhao) {
            bullet->setPosition(request.firePoint);
            // The two lists are parallel, so a bullet and its force must be added together to
            // share an index.
            waitAutoBombs_.pushBack(bullet);
            waitAutoBombForces_.push_back(request.forces[i]);
        } else {
            if (owner && owner->getIsAutoAttack()) {
                owner->fireEndWaitAni(bullet->getDelayFireTime());
            }
            fireBomb(bullet, request.firePoint, request.forces[i]);
        }
    }
    // With nothing in flight and nothing held back, no projectile is left to end the turn.
    // Clearing isAttacking_ here lets checkNextAttack go on to the next fighter.
    if (bullets_.empty() && waitAutoBombs_.empty()) {
        isAttacking_ = false;
        playerAttackOverReceived_ = true;
        if (owner) {
            owner->idle(0);
        }
    }
}
