/*
 * Moves each request from the waiting queue through a search to the result queue, either on the
 * worker thread or on the caller's. A push only queues, and a start is needed to get the search
 * going. The searching flag covers the time from a job's removal to the publishing of its result,
 * and while it is set no result is handed out.
 */
#include "game/battle/ShotSolver.h"

#include "game/battle/GameCaculateNullScene.h"
#include "game/combat/BombForceToPosition.h"

ShotSolver::~ShotSolver() {
    stop();
}

bool ShotSolver::push(std::unique_ptr<BombForceToPosition> request,
                      const BallisticFlight::Setup& flight) {
    if (!request) {
        return false;
    }
    // Searching first, results second: the worker publishes its result before it clears the
    // flag, so a result in flight is always seen by one of the two.
    if (searching_.load() || resultCount() > 0) {
        // The busy rule: not solved. Dropping it would leave the asker's turn running forever;
        // as an empty result behind the waiting ones it ends that turn without a shot.
        request->refused = true;
        // Clears velocities the request may have come with, so that a refused one fires nothing.
        request->forces.clear();
        publish(std::move(request), false);
        return false;
    }
    if (!request->forces.empty()) {
        publish(std::move(request), false);
        return true;
    }
    Job job;
    job.search = ShotSearch::of(*request, flight);
    // Worked out before the request is moved into the job, after which the local pointer is null.
    job.searchable = !request->bullets.empty() && !request->targets.empty();
    job.request = std::move(request);
    std::lock_guard<std::mutex> lock(waitMutex_);
    waiting_.push_back(std::move(job));
    return true;
}

void ShotSolver::start(bool onCallingThread) {
    // No wake-up is needed here: the worker looks at the queue again before it sleeps.
    if (searching_.load()) {
        return;
    }
    if (onCallingThread) {
        Job job;
        while (takeWaiting(job, false)) {
            solve(job);
            publish(std::move(job.request), true);
        }
        return;
    }
    if (!worker_.joinable()) {
        worker_ = std::thread([this] { workerLoop(); });
    }
    // The queue is filled under another lock. Taking the wake lock here means the worker is either
    // already asleep or has yet to check the queue, so the notification can't fall between its
    // check and its sleep.
    std::lock_guard<std::mutex> lock(wakeMutex_);
    wake_.notify_one();
}

std::unique_ptr<BombForceToPosition> ShotSolver::takeResult() {
    if (searching_.load()) {
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(resultMutex_);
    if (results_.empty()) {
        return nullptr;
    }
    std::unique_ptr<BombForceToPosition> request = std::move(results_.front());
    results_.pop_front();
    return request;
}

void ShotSolver::setStopping(bool stopping) {
    {
        std::lock_guard<std::mutex> lock(wakeMutex_);
        stopping_.store(stopping);
    }
    wake_.notify_all();
}

// The stop flag stays set afterwards, so a new worker would leave at once until setStopping(false)
// is called.
void ShotSolver::stop() {
    setStopping(true);
    if (worker_.joinable()) {
        worker_.join();
    }
    {
        std::lock_guard<std::mutex> lock(waitMutex_);
        waiting_.clear();
    }
    // Emptied only after the join, because a search that was cut short still publishes its
    // request.
    std::lock_guard<std::mutex> lock(resultMutex_);
    results_.clear();
}

size_t ShotSolver::resultCount() const {
    std::lock_guard<std::mutex> lock(resultMutex_);
    return results_.size();
}

void ShotSolver::workerLoop() {
    std::unique_lock<std::mutex> wake(wakeMutex_);
    for (;;) {
        wake_.wait(wake, [this] { return stopping_.load() || hasWaiting(); });
        if (stopping_.load()) {
            return;
        }
        Job job;
        if (!takeWaiting(job, true)) {
            continue;
        }
        // Released for the length of the search, or start() and setStopping() would block until it
        // ended.
        wake.unlock();
        solve(job);
        publish(std::move(job.request), true);
        searching_.store(false);
        wake.lock();
    }
}

bool ShotSolver::hasWaiting() const {
    std::lock_guard<std::mutex> lock(waitMutex_);
    return !waiting_.empty();
}

bool ShotSolver::takeWaiting(Job& job, bool markSearching) {
    std::lock_guard<std::mutex> lock(waitMutex_);
    if (waiting_.empty()) {
        return false;
    }
    job = std::move(waiting_.front());
    waiting_.pop_front();
    if (markSearching) {
        searching_.store(true);
    }
    return true;
}

void ShotSolver::solve(Job& job) const {
    // The request goes back with its velocities still empty, since push() queues no other kind.
    if (!job.searchable) {
        return;
    }
    GameCaculateNullScene::search(job.search, &stopping_);
    job.search.writeInto(*job.request);
}

void ShotSolver::publish(std::unique_ptr<BombForceToPosition> request, bool front) {
    std::lock_guard<std::mutex> lock(resultMutex_);
    // A solved shot goes ahead of requests refused during its search: if B was refused while A was
    // searched, the queue becomes A, B.
    if (front) {
        results_.push_front(std::move(request));
    } else {
        results_.push_back(std::move(request));
    }
}
