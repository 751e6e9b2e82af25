/*
 * Turns the facts of a finished battle into its rewards without touching any stored state. The
 * mode picks the path: story pays gold by level and stars, while free-for-all only counts the
 * streak on a win and pays points and gold on a defeat.
 */
#include "game/battle/BattleSettlement.h"

#include <algorithm>
#include <cstdint>

namespace BattleSettlement {

// The bands keep gold rising across their edges: three stars pay 57 at level 10 and 61 at level
// 11.
int levelGold(int level, int stars) {
    if (level <= 10) {
        if (stars == 3) {
            return 5 * level + 7;
        }
        if (stars == 2) {
            return 4 * level + 7;
        }
        return 3 * level + 7;
    }
    if (level <= 20) {
        if (stars == 3) {
            return 4 * level + 17;
        }
        if (stars == 2) {
            return 3 * level + 19;
        }
        return 2 * level + 21;
    }
    if (stars == 3) {
        return 3 * level + 37;
    }
    if (stars == 2) {
        return 2 * level + 41;
    }
    return level + 47;
}

int starsForShots(int shots, int star1, int star2) {
    if (shots <= star1) {
        return 3;
    }
    return shots <= star2 ? 2 : 1;
}

int scoreByLianShengDian(int place) {
    // Index 0 is never read; places beyond 6 earn the same 31 as the sixth.
    static const int kPoints[] = {0, 11, 13, 16, 20, 25, 31};
    if (place <= 0) {
        return 0;
    }
    return kPoints[std::min(place, 6)];
}

int scoreByWinNum(int streak) {
    if (streak <= 0) {
        return scoreByLianShengDian(streak);
    }
    // A streak of 3 sums 16 + 13 + 11 = 40.
    int sum = 0;
    for (int k = streak; k >= 1; --k) {
        sum += scoreByLianShengDian(k);
    }
    return sum;
}

namespace {

BattleRewards settleStory(const BattleFacts& f) {
    BattleRewards r;
    if (f.win) {
        r.stars = starsForShots(f.shots, f.star1, f.star2);
        r.gold = levelGold(f.level, r.stars);
        r.unlockLevel = f.level + 1;
    }
    // Any story result opens the mode once level 4 is open, this result's unlock included.
    r.opensLuanDou = !f.luanDouUnlocked && (f.level4Unlocked || r.unlockLevel == 4);
    return r;
}

BattleRewards settleLuanDou(const BattleFacts& f) {
    BattleRewards r;
    if (f.win) {
        // A win leads straight into the next battle; the series pays when it ends.
        r.streak = f.streak + 1;
        // storedPoints is still 0 here, so it holds the player's total only when seriesOver is
        // set.
        return r;
    }
    r.seriesOver = true;
    r.points = f.streak == 0 ? -5 : scoreByWinNum(f.streak);
    // Added in 64 bits so the sum cannot overflow, then floored: 3 stored points and a loss of 5
    // leave 0.
    r.storedPoints = static_cast<int>(std::max<int64_t>(0, int64_t(f.storedPoints) + r.points));
    r.gold = static_cast<int>(std::min<int64_t>(int64_t(f.kills) * 50, INT32_MAX));
    return r;
}

}  // namespace

BattleRewards settle(const BattleFacts& facts) {
    return facts.mode == luanDou ? settleLuanDou(facts) : settleStory(facts);
}

}  // namespace BattleSettlement
