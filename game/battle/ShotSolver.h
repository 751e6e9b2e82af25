#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "game/battle/BallisticFlight.h"
#include "game/battle/ShotSearch.h"

class BombForceToPosition;

// The computer's shot solver: a queue of requests, the worker thread that searches them and the
// queue of results the battle dispatches. Its owner starts it (the worker is made on the first
// request) and stops it, which joins the worker; nothing else holds the thread.
//
// A request is copied into a ShotSearch when it is queued, on the main thread; the worker flies
// only that copy and writes what it finds into the request's own fields before it hands the
// request back, so it reads nothing the main thread writes and touches none of the request's
// projectiles.
//
// Threads: each queue has its own lock, and the two are never held together; the worker sleeps
// on the wake lock and condition, holding it only while it looks for work. The searching and stop
// flags are atomic.
class ShotSolver {
public:
    ShotSolver() = default;
    ~ShotSolver();
    ShotSolver(const ShotSolver&) = delete;
    ShotSolver& operator=(const ShotSolver&) = delete;

    // Takes a request, with the flight its first projectile would take (copied now). Solved only
    // while the worker is idle and no result waits: a request that comes while busy is refused
    // and kept behind the results as a shot of nothing, so the asker's turn still ends. A
    // request that already has its velocities needs no search and goes straight to the results.
    // False when refused.
    bool push(std::unique_ptr<BombForceToPosition> request, const BallisticFlight::Setup& flight);
    // Searches what is queued: wakes the worker (made on first use), or, with
    // `onCallingThread`, searches everything queued before returning.
    void start(bool onCallingThread);
    // The next result, unless a search is running or none waits.
    std::unique_ptr<BombForceToPosition> takeResult();

    // A running search ends at its next step and the worker leaves its loop; it is joined by
    // stop().
    void setStopping(bool stopping);
    bool isStopping() const { return stopping_.load(); }
    const std::atomic<bool>& stopFlag() const { return stopping_; }
    // Asks the worker to end, joins it and drops every queued request and result.
    void stop();

    // A search is running (set once the worker has taken a request).
    bool isSearching() const { return searching_.load(); }
    size_t resultCount() const;
    // The results in order, under their lock: for looking only.
    template <typename F>
    void inspectResults(F&& look) const {
        std::lock_guard<std::mutex> lock(resultMutex_);
        look(results_);
    }

private:
    struct Job {
        std::unique_ptr<BombForceToPosition> request;
        ShotSearch search;
        // A projectile to fly and a target to reach: anything else is handed back unsearched.
        bool searchable = false;
    };

    void workerLoop();
    bool hasWaiting() const;
    // Takes the front waiting job; with `markSearching` the searching flag is set as it is taken.
    bool takeWaiting(Job& job, bool markSearching);
    void solve(Job& job) const;
    void publish(std::unique_ptr<BombForceToPosition> request, bool front);

    std::deque<Job> waiting_;
    mutable std::mutex waitMutex_;
    std::deque<std::unique_ptr<BombForceToPosition>> results_;
    mutable std::mutex resultMutex_;
    std::mutex wakeMutex_;
    std::condition_variable wake_;
    std::atomic<bool> searching_{false};
    std::atomic<bool> stopping_{false};
    std::thread worker_;
};
