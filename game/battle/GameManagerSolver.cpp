// The shot solver side of the turn manager: the request queues, the worker thread, the sharing
// of the simulation world with the trajectory preview, and the dispatch of solved shots.
#include <cmath>

#include "game/battle/GameCaculateNullScene.h"
#include "game/battle/GameManager.h"
#include "game/combat/GameBullet.h"
#include "game/combat/GamePlayer.h"
#include "physics/PhysicsWorld.h"
#include "scene/Scene.h"

namespace {

constexpr float kRadToDeg = 57.29578f;
// A wake-up that slips between the worker's look at the queue and its wait is caught by this
// time-out instead of the main thread blocking on the worker's mutex.
constexpr auto kWorkerPoll = std::chrono::milliseconds(20);

}  // namespace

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

bool GameManager::pushWaitCaculateBomb(BombForceToPosition* request) {
    if (!request) {
        return false;
    }
    bool resultsEmpty;
    {
        std::lock_guard<std::mutex> lock(caculateResultsMutex_);
        resultsEmpty = caculateResults_.empty();
    }
    if (isCaculating_.load() || !resultsEmpty) {
        // Busy: the combatant's turn then ends without a shot (see checkCaculateBombForceResult).
        delete request;
        return false;
    }
    if (!request->forces.empty()) {
        std::lock_guard<std::mutex> lock(caculateResultsMutex_);
        caculateResults_.push_back(request);
    } else {
        std::lock_guard<std::mutex> lock(waitCaculateBombsMutex_);
        waitCaculateBombs_.push(request);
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
    if (wakeMutex_.try_lock()) {
        wakeCondition_.notify_one();
        wakeMutex_.unlock();
    } else {
        wakeCondition_.notify_one();
    }
}

BombForceToPosition* GameManager::popWaitingRequest() {
    std::lock_guard<std::mutex> lock(waitCaculateBombsMutex_);
    if (waitCaculateBombs_.empty()) {
        return nullptr;
    }
    BombForceToPosition* request = waitCaculateBombs_.front();
    waitCaculateBombs_.pop();
    return request;
}

bool GameManager::hasWaitingRequest() {
    std::lock_guard<std::mutex> lock(waitCaculateBombsMutex_);
    return !waitCaculateBombs_.empty();
}

void GameManager::solveOne(BombForceToPosition* request) {
    {
        std::lock_guard<std::mutex> world(simulationWorldMutex_);
        applySimulationTransform();
        simulationLayer_->caculateForceForBombToPosition(request, simulationWorld(), this);
    }
    std::lock_guard<std::mutex> lock(caculateResultsMutex_);
    caculateResults_.push_front(request);
}

void GameManager::caculateBombForceAsync() {
    std::unique_lock<std::mutex> wake(wakeMutex_);
    while (!stopCaculateThread_.load()) {
        isCaculating_.store(true);
        BombForceToPosition* request = popWaitingRequest();
        if (!request) {
            isCaculating_.store(false);
            wakeCondition_.wait_for(wake, kWorkerPoll, [this] {
                return stopCaculateThread_.load() || hasWaitingRequest();
            });
            continue;
        }
        solveOne(request);
    }
    isCaculating_.store(false);
}

void GameManager::solvePendingNow() {
    while (BombForceToPosition* request = popWaitingRequest()) {
        solveOne(request);
    }
}

void GameManager::setStopCaculateThread(bool stop) {
    stopCaculateThread_.store(stop);
    std::lock_guard<std::mutex> wake(wakeMutex_);
    wakeCondition_.notify_all();
}

void GameManager::stopSolver() {
    stopCaculateThread_.store(true);
    if (caculateThread_.joinable()) {
        {
            std::lock_guard<std::mutex> wake(wakeMutex_);
            wakeCondition_.notify_all();
        }
        caculateThread_.join();
    }
    while (BombForceToPosition* request = popWaitingRequest()) {
        delete request;
    }
    std::lock_guard<std::mutex> lock(caculateResultsMutex_);
    for (BombForceToPosition* request : caculateResults_) {
        delete request;
    }
    caculateResults_.clear();
}

void GameManager::mirrorSimulationTransform() {
    if (!mapLayer_) {
        return;
    }
    setSimulationTransform(mapLayer_->getPosition(), simulationScale_);
}

void GameManager::setSimulationTransform(const ax::Vec2& position, float scale) {
    {
        std::lock_guard<std::mutex> lock(simulationTransformMutex_);
        simulationPosition_ = position;
        simulationScale_ = scale;
    }
    // While a search flies, the worker owns the layer; it picks the new values up at its next
    // search. Otherwise the layer follows at once.
    if (simulationWorldMutex_.try_lock()) {
        applySimulationTransform();
        simulationWorldMutex_.unlock();
    }
}

void GameManager::applySimulationTransform() {
    if (!simulationLayer_) {
        return;
    }
    ax::Vec2 position;
    float scale;
    {
        std::lock_guard<std::mutex> lock(simulationTransformMutex_);
        position = simulationPosition_;
        scale = simulationScale_;
    }
    simulationLayer_->setPosition(position);
    simulationLayer_->setScale(scale);
}

std::vector<ax::Vec2> GameManager::predictFlight(GameBullet* bullet, const ax::Vec2& start,
                                                 const ax::Vec2& velocity) {
    // The human aims only while no computer turn, hence no search, runs; should one still be
    // flying, the preview is skipped for this move rather than waiting for it.
    std::unique_lock<std::mutex> world(simulationWorldMutex_, std::try_to_lock);
    if (!world.owns_lock() || !simulationLayer_) {
        return {};
    }
    applySimulationTransform();
    return simulationLayer_->caculateBombLines(bullet, start, velocity, simulationWorld(), this);
}

void GameManager::checkCaculateBombForceResult(float /*dt*/) {
    if (isCaculating_.load() || isCameraFollowing_) {
        return;
    }
    for (;;) {
        BombForceToPosition* request = nullptr;
        {
            std::lock_guard<std::mutex> lock(caculateResultsMutex_);
            if (caculateResults_.empty()) {
                return;
            }
            request = caculateResults_.front();
            caculateResults_.pop_front();
        }
        GameCaculateNullScene::completeForces(request);
        dispatchResult(request);
        delete request;
    }
}

void GameManager::dispatchResult(BombForceToPosition* request) {
    if (request->bullets.empty()) {
        return;
    }
    GamePlayer* owner = request->bullets.front()->getOwner();
    // Under autoplay the computer releases the human's shots; they are still the player's
    // shots, and the stars of the result are counted from them.
    if (autoplay_ && owner && owner == mainPlayer_ && !request->forces.empty()) {
        ++attackTiems_;
    }
    bool daZhao = owner && owner->getPlayerType() != Monster && !request->forces.empty() &&
                  owner->getEnableDaZhao();
    if (daZhao) {
        showDaZhaoAni(owner, false);
    }
    size_t count = std::min(request->forces.size(), request->bullets.size());
    for (size_t i = 0; i < count; ++i) {
        GameBullet* bullet = request->bullets.at(i);
        if (owner && owner->getIsAutoAttack()) {
            ax::Vec2 d = request->firePoint - owner->getPosition();
            owner->aimToAngle(std::atan2(d.y, d.x) * kRadToDeg);
        }
        if (daZhao) {
            bullet->setPosition(request->firePoint);
            waitAutoBombs_.pushBack(bullet);
            waitAutoBombForces_.push_back(request->forces[i]);
        } else {
            if (owner && owner->getIsAutoAttack()) {
                owner->fireEndWaitAni(bullet->getDelayFireTime());
            }
            fireBomb(bullet, request->firePoint, request->forces[i]);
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
