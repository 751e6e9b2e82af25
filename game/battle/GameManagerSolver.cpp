// The shot solver side of the turn manager: the request queues, the worker thread, the sharing
// of the simulation world with the trajectory preview, and the dispatch of solved shots.
#include <cmath>

#include "base/Angles.h"
#include "game/battle/GameCaculateNullScene.h"
#include "game/battle/GameManager.h"
#include "game/combat/GameBullet.h"
#include "game/combat/GamePlayer.h"
#include "physics/PhysicsWorld.h"
#include "scene/Scene.h"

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
    std::lock_guard<std::mutex> lock(solverMutex_);
    if (isCaculating_.load() || !caculateResults_.empty()) {
        // The busy rule: not solved. Dropping it would leave the asker's turn running forever;
        // as an empty result behind the waiting ones it ends that turn without a shot.
        request->refused = true;
        request->forces.clear();
        caculateResults_.push_back(std::move(request));
        return false;
    }
    if (!request->forces.empty()) {
        caculateResults_.push_back(std::move(request));
    } else {
        waitCaculateBombs_.push_back(std::move(request));
    }
    return true;
}

void GameManager::startCaculateBombForce() {
    if (isCaculating_.load()) {
        return;
    }
    if (solveOnCallingThread_) {
        solvePendingNow();
        return;
    }
    if (!caculateThread_.joinable()) {
        caculateThread_ = std::thread([this] { caculateBombForceAsync(); });
    }
    std::lock_guard<std::mutex> lock(solverMutex_);
    solverWake_.notify_one();
}

void GameManager::solveOne(BombForceToPosition& request) {
    std::lock_guard<std::mutex> world(simulationWorldMutex_);
    simulationLayer_->caculateForceForBombToPosition(&request, simulationWorld(), this);
}

void GameManager::caculateBombForceAsync() {
    std::unique_lock<std::mutex> lock(solverMutex_);
    for (;;) {
        solverWake_.wait(
            lock, [this] { return stopCaculateThread_.load() || !waitCaculateBombs_.empty(); });
        if (stopCaculateThread_.load()) {
            break;
        }
        std::unique_ptr<BombForceToPosition> request = std::move(waitCaculateBombs_.front());
        waitCaculateBombs_.pop_front();
        isCaculating_.store(true);
        lock.unlock();
        solveOne(*request);
        lock.lock();
        caculateResults_.push_front(std::move(request));
        isCaculating_.store(false);
    }
}

void GameManager::solvePendingNow() {
    for (;;) {
        std::unique_ptr<BombForceToPosition> request;
        {
            std::lock_guard<std::mutex> lock(solverMutex_);
            if (waitCaculateBombs_.empty()) {
                return;
            }
            request = std::move(waitCaculateBombs_.front());
            waitCaculateBombs_.pop_front();
        }
        solveOne(*request);
        std::lock_guard<std::mutex> lock(solverMutex_);
        caculateResults_.push_front(std::move(request));
    }
}

void GameManager::setStopCaculateThread(bool stop) {
    std::lock_guard<std::mutex> lock(solverMutex_);
    stopCaculateThread_.store(stop);
    solverWake_.notify_all();
}

void GameManager::stopSolver() {
    setStopCaculateThread(true);
    if (caculateThread_.joinable()) {
        caculateThread_.join();
    }
    std::lock_guard<std::mutex> lock(solverMutex_);
    waitCaculateBombs_.clear();
    caculateResults_.clear();
}

std::vector<ax::Vec2> GameManager::predictFlight(GameBullet* bullet, const ax::Vec2& start,
                                                 const ax::Vec2& velocity,
                                                 const FlightObstacles* obstacles) {
    // The human aims only while no computer turn, hence no search, runs; should one still be
    // flying, the preview is skipped for this move rather than waiting for it.
    std::unique_lock<std::mutex> world(simulationWorldMutex_, std::try_to_lock);
    if (!world.owns_lock() || !simulationLayer_) {
        return {};
    }
    return simulationLayer_->caculateBombLines(bullet, start, velocity, simulationWorld(), this,
                                               obstacles);
}

std::unique_ptr<BombForceToPosition> GameManager::takeDispatchable() {
    std::lock_guard<std::mutex> lock(solverMutex_);
    if (isCaculating_.load() || caculateResults_.empty()) {
        return nullptr;
    }
    std::unique_ptr<BombForceToPosition> request = std::move(caculateResults_.front());
    caculateResults_.pop_front();
    return request;
}

void GameManager::checkCaculateBombForceResult(float /*dt*/) {
    if (camera_.isFollowing()) {
        return;
    }
    while (std::unique_ptr<BombForceToPosition> request = takeDispatchable()) {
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
    size_t count = std::min(request.forces.size(), request.bullets.size());
    for (size_t i = 0; i < count; ++i) {
        GameBullet* bullet = request.bullets.at(i);
        if (owner && owner->getIsAutoAttack()) {
            ax::Vec2 d = request.firePoint - owner->getPosition();
            owner->aimToAngle(std::atan2(d.y, d.x) * ax::kRadToDeg);
        }
        if (daZhao) {
            bullet->setPosition(request.firePoint);
            waitAutoBombs_.pushBack(bullet);
            waitAutoBombForces_.push_back(request.forces[i]);
        } else {
            if (owner && owner->getIsAutoAttack()) {
                owner->fireEndWaitAni(bullet->getDelayFireTime());
            }
            fireBomb(bullet, request.firePoint, request.forces[i]);
        }
    }
    if (bullets_.empty() && waitAutoBombs_.empty()) {
        isAttacking_ = false;
        playerAttackOverReceived_ = true;
        if (owner) {
            owner->idle(0);
        }
    }
}
