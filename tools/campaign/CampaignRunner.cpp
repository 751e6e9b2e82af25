/*
 * Plays campaigns by starting one worker process per battle and reading its result from a pipe.
 * run clears the save directories, then lets threads draw seeds from a shared counter; playSeed
 * takes one seed through the levels, each battle continuing on the save the last one left. Threads
 * share only the counters, the result vector, in which each seed has its own slot, and the
 * progress line, which a mutex guards.
 */
#include "CampaignRunner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <thread>

// posix_spawn takes the environment explicitly; passing this one lets the worker inherit ours.
extern char** environ;

namespace {

// The closing slash matters: spawnWorker appends the log's name directly, and playSeries cuts off
// exactly one character.
std::string policyDir(const CampaignOptions& options, ShopPolicy::Kind policy, int seed) {
    return options.out + "/saves/" + ShopPolicy::name(policy) + "-" + std::to_string(seed) + "/";
}

// A copy of a save's files (not its battle log) in a directory of its own.
bool copySave(const std::string& from, const std::string& to) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Must come first: create_directories returns false for a directory that already exists.
    fs::remove_all(to, ec);
    if (!fs::create_directories(to, ec)) {
        return false;
    }
    for (const fs::directory_entry& e : fs::directory_iterator(from, ec)) {
        if (e.is_regular_file() && e.path().filename() != "battle.log") {
            fs::copy_file(e.path(), fs::path(to) / e.path().filename(), ec);
            if (ec) {
                return false;
            }
        }
    }
    // If the source cannot be opened, the loop runs zero times with ec set, so the failure shows
    // up here.
    return !ec;
}

}  // namespace

unsigned CampaignRunner::battleSeed(int campaignSeed, int level, int attempt) {
    // A small integer mix: neighbouring seeds, levels and attempts give unrelated battles.
    uint32_t h = static_cast<uint32_t>(campaignSeed) * 0x9E3779B1u;
    // Mixing the earlier h back in makes the order count, so level 2 try 3 differs from level 3
    // try 2. Unsigned arithmetic wraps by definition.
    h ^= static_cast<uint32_t>(level) * 0x85EBCA77u + (h << 6) + (h >> 2);
    h ^= static_cast<uint32_t>(attempt) * 0xC2B2AE3Du + (h << 6) + (h >> 2);
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    // Dropping the top bit keeps the seed within a signed 32-bit int.
    return h & 0x7FFFFFFFu;
}

std::vector<SeedCampaign> CampaignRunner::run() {
    // Sized up front so that threads can write without a lock: nothing reallocates, and with
    // firstSeed 5, seed 7 goes to slot 2.
    std::vector<SeedCampaign> results(static_cast<size_t>(options_.seeds));
    std::error_code ec;
    // All directories are made before any thread starts, so a failure returns with no battle
    // played.
    for (int seed = options_.firstSeed; seed <= options_.lastSeed(); ++seed) {
        std::string dir = policyDir(options_, policy_, seed);
        std::filesystem::remove_all(dir, ec);
        if (!std::filesystem::create_directories(dir, ec)) {
            std::fprintf(stderr, "arcshot-campaign: cannot make %s\n", dir.c_str());
            return {};
        }
    }
    std::atomic<int> next{options_.firstSeed};
    auto work = [&] {
        // The atomic increment hands each seed to exactly one thread, whichever is free next.
        for (int seed = next++; seed <= options_.lastSeed(); seed = next++) {
            results[static_cast<size_t>(seed - options_.firstSeed)] = playSeed(seed);
            ++seedsDone_;
        }
    };
    std::vector<std::thread> pool;
    for (int j = 0; j < std::min(options_.jobs, options_.seeds); ++j) {
        pool.emplace_back(work);
    }
    for (std::thread& t : pool) {
        t.join();
    }
    if (options_.progress) {
        // The empty text pads over the last seed's message, and the newline then ends the line
        // being rewritten.
        reportProgressLine("");
        std::fprintf(stderr, "\n");
    }
    return results;
}

SeedCampaign CampaignRunner::playSeed(int seed) {
    SeedCampaign campaign;
    campaign.seed = seed;
    BattleRequest request;
    request.dataDir = policyDir(options_, policy_, seed);
    request.policy = policy_;
    for (int level = options_.firstLevel; level <= options_.lastLevel; ++level) {
        for (int attempt = 1; attempt <= options_.attempts; ++attempt) {
            reportProgress(seed, level, attempt);
            request.level = level;
            request.seed = battleSeed(seed, level, attempt);
            BattleOutcome outcome = spawnBattle(request);
            ++battlesDone_;
            // The role and weapon the worker reports go into the next request, so a choice carries
            // over to later tries and levels.
            request.role = outcome.role;
            request.weapon = outcome.weapon;
            campaign.battles.push_back({level, attempt, outcome});
            // Anything but a win, a missing result included, leads to another try with a new seed.
            // After the last try the campaign moves on regardless.
            if (outcome.result == 1) {
                break;
            }
        }
        if (options_.playsSeriesAfter(level)) {
            reportProgress(seed, level, 0);
            campaign.series.push_back({level, playSeries(request, seed, level)});
        }
    }
    return campaign;
}

// The series plays on a copy of the save, so the story goes on from where the level left it
// whatever the series pays.
SeriesOutcome CampaignRunner::playSeries(const BattleRequest& story, int seed,
                                         int afterLevel) const {
    BattleRequest r = story;
    r.series = true;
    r.level = afterLevel;
    // Inserts the suffix before the slash: saves/upgrader-7/ after level 10 becomes
    // saves/upgrader-7-series-10/.
    r.dataDir = story.dataDir.substr(0, story.dataDir.size() - 1) + "-series-" +
                std::to_string(afterLevel) + "/";
    r.seed = battleSeed(seed, afterLevel, 0);
    SeriesOutcome out;
    if (!copySave(story.dataDir, r.dataDir)) {
        return out;
    }
    std::istringstream lines(spawnWorker(r));
    for (std::string line; std::getline(lines, line);) {
        if (SeriesOutcome::fromLine(line, out)) {
            break;
        }
    }
    return out;
}

BattleOutcome CampaignRunner::spawnBattle(const BattleRequest& r) const {
    // Stands in when no line parses. It keeps the request's role and weapon because playSeed
    // copies them back from the outcome.
    BattleOutcome failed;
    failed.role = r.role;
    failed.weapon = r.weapon;
    std::istringstream lines(spawnWorker(r));
    for (std::string line; std::getline(lines, line);) {
        BattleOutcome parsed;
        if (BattleOutcome::fromLine(line, parsed)) {
            return parsed;
        }
    }
    return failed;
}

std::string CampaignRunner::spawnWorker(const BattleRequest& r) const {
    std::vector<std::string> args = {self_,
                                     "--battle-worker",
                                     r.series ? "series" : "story",
                                     r.dataDir,
                                     std::to_string(r.level),
                                     std::to_string(r.seed),
                                     ShopPolicy::name(r.policy),
                                     std::to_string(r.role),
                                     std::to_string(r.weapon)};
    // These pointers lead into args, which must stay untouched until the spawn; the list has to
    // end in a null pointer.
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);

    int pipeFds[2];
    // Close-on-exec keeps workers started by other threads from inheriting this write end, which
    // would delay end of file here. The duplicate made as standard output stays open in the
    // worker.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        return "";
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    std::string log = r.dataDir + "battle.log";
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, self_.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Our own write end must be closed before reading, or read would never report the end.
    close(pipeFds[1]);
    std::string text;
    if (spawned == 0) {
        char buf[4096];
        // Drained before waiting: a worker blocked on a full pipe would never exit.
        for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0;) {
            text.append(buf, static_cast<size_t>(n));
        }
    }
    close(pipeFds[0]);
    if (spawned != 0) {
        return "";
    }
    int status = 0;
    // Reaps the child so no zombie remains; the text alone decides the outcome.
    waitpid(pid, &status, 0);
    return text;
}

void CampaignRunner::reportProgress(int seed, int level, int attempt) {
    if (!options_.progress) {
        return;
    }
    // Attempt 0 marks a series; otherwise this reads like "; seed 7 at level 3 try 2".
    std::string doing = "; seed " + std::to_string(seed) +
                        (attempt == 0 ? " in the free-for-all after level " : " at level ") +
                        std::to_string(level) +
                        (attempt == 0 ? "" : " try " + std::to_string(attempt));
    reportProgressLine(doing);
}

void CampaignRunner::reportProgressLine(const std::string& doing) {
    std::lock_guard<std::mutex> lock(progressMutex_);
    // Padded so a shorter line covers the longer one before it.
    std::fprintf(stderr, "\r%s: %d battles, %d/%d campaigns done%-52s", ShopPolicy::name(policy_),
                 battlesDone_.load(), seedsDone_.load(), options_.seeds, doing.c_str());
    std::fflush(stderr);
}
