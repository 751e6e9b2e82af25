#include "LevelTuning.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/data/QiangHuaTable.h"

namespace assetgen {

namespace {

constexpr int kLevels = 20;

// Enemies per level, first battles alone; groups grow by one every few levels.
constexpr int kEnemies[kLevels] = {1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4};
// Measured correction: above 1 a level plays harder than the model says and is eased, its
// enemies getting that many times fewer hit points. Hit points carry it rather than attack: late
// enemies hit for a few points each, where one point more moves a level by tens of percent.
constexpr double kEase[kLevels] = {1.20, 1.14, 0.89, 3.61, 3.42, 2.97, 1.19, 1.12, 1.50, 1.25,
                                   1.82, 2.71, 2.18, 1.55, 1.82, 3.14, 3.12, 2.12, 1.84, 1.51};

// The catalogue's role 0 with weapon 0, as every campaign starts.
constexpr double kBaseBlood = 168 + 25, kBaseDamage = 10 + 15, kBaseDefense = 12 + 3;
// Levels' gold at two stars, the same table the result screen pays from.
int twoStarGold(int level) {
    return level <= 10 ? 4 * level + 7 : 3 * level + 19;
}

struct Player {
    double blood, damage, defense;
};

// A player who reaches the hub with the first run's 350 gold (first launch, welcome gift,
// tutorial) and strengthens as the campaign's upgrader does: the cheapest level first, blood,
// attack, defence, speed on a tie, paid with every level's two-star reward.
Player expectedPlayer(int level) {
    int gold = 350;
    int levels[4] = {};
    auto spend = [&] {
        auto next = [&](int a) { return QiangHuaTable::levelCost(levels[a] + 1); };
        for (;;) {
            int best = 0;
            for (int a = 1; a < 4; ++a) {
                best = next(a) < next(best) ? a : best;
            }
            if (gold < next(best)) {
                return;
            }
            gold -= next(best);
            ++levels[best];
        }
    };
    spend();
    for (int l = 1; l < level; ++l) {
        gold += twoStarGold(l);
        spend();
    }
    return {kBaseBlood + QiangHuaTable::bloodBonus(levels[0]),
            kBaseDamage + QiangHuaTable::damageBonus(levels[1]), kBaseDefense + levels[2]};
}

double defenceFactor(double d) {
    return 80 / (80 + d);
}

// A player lands roughly two shots in three.
constexpr double kHitRate = 2.0 / 3;

// The enemies' fire the player takes before the last enemy is down, in units of what one enemy
// fires while the player brings one down: the enemies fall one after the other, and each shoots
// from the round it is on the field until it falls. With everyone there from the start that is
// n + (n - 1) + ... + 1; a wave enemy adds only the rounds it is there.
double pressure(const LevelTuning::Plan& p, double roundsEach) {
    std::vector<double> arrivals(static_cast<size_t>(p.initial), 0.0);
    for (int v = 0; v < p.waves; ++v) {
        // A wave enters as its round begins: after that many rounds less one.
        arrivals.insert(arrivals.end(), static_cast<size_t>(p.waveSize),
                        LevelTuning::waveRound(v) - 1.0);
    }
    double down = 0;
    double fire = 0;
    for (double arrival : arrivals) {
        down = std::max(down, arrival) + roundsEach;
        fire += down - arrival;
    }
    return fire / roundsEach;
}

}  // namespace

double LevelTuning::edge(int level) {
    // First-try win rate aimed at, falling evenly from the first level to the last, turned into
    // the edge that gave such rates in measured campaigns.
    double p = 0.97 - (level - 1) * (0.97 - 0.34) / (kLevels - 1);
    double e = 1.2 + std::log(p / (1 - p)) / 4;
    // The first battles teach: a wide edge that narrows quickly onto the curve.
    return std::max(e, 4.0 - 0.5 * (level - 1));
}

LevelTuning::Plan LevelTuning::plan(int level) {
    int n = std::clamp(level, 1, kLevels);
    Plan p;
    int enemies = kEnemies[n - 1];
    p.waves = n < 7 ? 0 : n < 14 ? 1 : 2;
    p.waveSize = 1;
    p.initial = std::max(1, enemies - p.waves * p.waveSize);
    p.siDouHuiHe = n < 10 ? 100 : n < 15 ? 20 : 26 - n;

    Player pl = expectedPlayer(n);
    int defense = 2 + n / 3;
    double playerHit = pl.damage * defenceFactor(defense);
    // About this many hits bring down an enemy: quicker ones in a crowd.
    double hitsEach = enemies <= 2 ? 4 : 3;
    double blood = hitsEach * playerHit;
    double weight = pressure(p, hitsEach / kHitRate);
    double enemyHit = pl.blood * playerHit / (edge(n) * weight * blood);
    double attack = enemyHit / defenceFactor(pl.defense);
    p.unit = {static_cast<int>(std::lround(blood / kEase[n - 1])),
              std::max(1, static_cast<int>(std::lround(attack))), defense, 2 + n / 3};
    int hits = static_cast<int>(std::ceil(hitsEach)) * enemies;
    p.star1 = static_cast<int>(std::ceil(hits * 1.4));
    p.star2 = p.star1 + 2 + enemies * 2;
    return p;
}

LevelTuning::Enemy LevelTuning::forWave(const Enemy& e) {
    // A wave enemy enters without the defence the file gives it (the game gives it none), so it
    // gets the hit points that take the player as many hits.
    return {static_cast<int>(std::lround(e.blood / defenceFactor(e.defense))), e.attack, e.defense,
            e.speed};
}

LevelTuning::RivalFigures LevelTuning::rivalFigures() {
    return {24, 24};
}

LevelTuning::Enemy LevelTuning::forType(const Enemy& unit, int type) {
    // Wolves are frail and bite hard, knights are tough and hit softer; the product stays.
    double hp = type == 1 ? 0.85 : type == 2 ? 1.0 : 1.2;
    return {std::max(1, static_cast<int>(std::lround(unit.blood * hp))),
            std::max(1, static_cast<int>(std::lround(unit.attack / hp))), unit.defense, unit.speed};
}

}  // namespace assetgen
