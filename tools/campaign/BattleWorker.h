#pragma once

#include <string>

#include "ShopPolicy.h"

// One story battle of a campaign, run in a process of its own: the game starts on the save in
// `dataDir`, plays `level` from its battle loading screen to the result screen with the
// computer playing the human's turns, and the policy then shops with the gold the result paid.
// Or, for a series, a free-for-all run started as the hub starts one, played from battle to
// battle until the first defeat's result screen pays it out. The process answers with one line
// on stdout (see BattleOutcome and SeriesOutcome).
struct BattleRequest {
    std::string dataDir;
    bool series = false;
    int level = 1;  // the story level; for a series, the story level it follows
    unsigned seed = 1;
    ShopPolicy::Kind policy = ShopPolicy::Kind::Saver;
    // The selection for the battle: the game keeps it in memory only, so the runner carries it
    // from one battle's process to the next.
    int role = 0;
    int weapon = 0;
};

struct BattleOutcome {
    int result = -1;  // 1 won, 0 lost, -1 no result within the frame budget
    int rounds = 0;
    int shots = 0;
    int stars = 0;
    int goldIn = 0;
    int powerIn = 0;
    int goldOut = 0;
    int powerOut = 0;
    int purchases = 0;
    int role = 0;
    int weapon = 0;

    std::string toLine() const;
    // False for anything but a complete line written by toLine.
    static bool fromLine(const std::string& line, BattleOutcome& out);
};

// One free-for-all series: the battles it won in a row before the defeat that ended it.
struct SeriesOutcome {
    int result = -1;  // 1 ended by a defeat's result screen, 0 cut off after kMaxWins wins,
                      // -1 no result within the frame budget
    int wins = 0;
    int kills = 0;   // the player's kills over the whole series
    int points = 0;  // what the result screen paid (-5 for a series without a win)
    int goldIn = 0;
    int goldOut = 0;
    int powerIn = 0;

    std::string toLine() const;
    static bool fromLine(const std::string& line, SeriesOutcome& out);
};

class BattleWorker {
public:
    // Battles that run past this much game time count as lost: the round limit and sudden
    // death end every sound level long before.
    static constexpr int kFrameBudget = 60 * 60 * 30;

    // A series that keeps winning is cut off here: it says enough about the save.
    static constexpr int kMaxWins = 8;

    static BattleOutcome run(const BattleRequest& request);
    static SeriesOutcome runSeries(const BattleRequest& request);

private:
    // The game started on the request's save with the autoplay rules; false if it did not start.
    static bool startGame(const BattleRequest& request);
    static bool resultShown();
    static void arriveAtHub(ShopPolicy::Kind policy);
};
