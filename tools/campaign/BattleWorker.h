#pragma once

#include <string>

#include "ShopPolicy.h"

// One story battle of a campaign, run in a process of its own: the game starts on the save in
// `dataDir`, plays `level` from its battle loading screen to the result screen with the
// computer playing the human's turns, and the policy then shops with the gold the result paid.
// The process answers with one line on stdout (see BattleOutcome).
struct BattleRequest {
    std::string dataDir;
    int level = 1;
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

class BattleWorker {
public:
    // Battles that run past this much game time count as lost: the round limit and sudden
    // death end every sound level long before.
    static constexpr int kFrameBudget = 60 * 60 * 30;

    static BattleOutcome run(const BattleRequest& request);

private:
    static void arriveAtHub(ShopPolicy::Kind policy);
};
