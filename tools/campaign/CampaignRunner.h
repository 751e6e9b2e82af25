#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "BattleWorker.h"
#include "CampaignOptions.h"

// One seed's way through the levels: every battle it fought, in order, and the free-for-all
// series its save played along the way.
struct SeedCampaign {
    struct Battle {
        int level = 0;
        int attempt = 0;
        BattleOutcome outcome;
    };
    struct Series {
        int afterLevel = 0;
        SeriesOutcome outcome;
    };
    int seed = 0;
    std::vector<Battle> battles;
    std::vector<Series> series;
};

// Plays whole campaigns, one per seed, each on a save of its own. Each battle runs in a
// process of its own started from this executable, so a battle sees exactly the store the
// previous one left and nothing else of this process; campaigns run side by side on --jobs
// threads, and since a battle depends only on its save, level and seed, the tables do not
// depend on how many run at once.
class CampaignRunner {
public:
    CampaignRunner(const CampaignOptions& options, ShopPolicy::Kind policy, std::string self)
        : options_(options), policy_(policy), self_(std::move(self)) {}

    // One entry per seed, the first seed first; empty when a save directory cannot be made.
    std::vector<SeedCampaign> run();

    // The battle seed of a campaign seed's attempt at a level; the same for every policy, so
    // the policies meet the same battles.
    // Try 0 is the free-for-all series played after the level.
    static unsigned battleSeed(int campaignSeed, int level, int attempt);

private:
    SeedCampaign playSeed(int seed);
    SeriesOutcome playSeries(const BattleRequest& story, int seed, int afterLevel) const;
    // Runs one worker process on the request and answers the lines it wrote.
    std::string spawnWorker(const BattleRequest& request) const;
    BattleOutcome spawnBattle(const BattleRequest& request) const;
    void reportProgress(int seed, int level, int attempt);
    void reportProgressLine(const std::string& doing);

    const CampaignOptions& options_;
    ShopPolicy::Kind policy_;
    std::string self_;
    std::mutex progressMutex_;
    std::atomic<int> battlesDone_{0};
    std::atomic<int> seedsDone_{0};
};
