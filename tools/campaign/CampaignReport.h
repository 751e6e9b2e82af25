#pragma once

#include <string>
#include <vector>

#include "CampaignRunner.h"

// Per-level figures of one policy's campaigns and how they are written: a Markdown table, a
// plot, and one line per battle for whoever wants to look closer.
class CampaignReport {
public:
    struct Level {
        int level = 0;
        int reached = 0;       // seeds that fought it at least once
        int firstTryWins = 0;  // seeds that won it on the first try
        int passed = 0;        // seeds that won it within the tries
        double attempts = 0;   // mean tries per seed that reached it
        double goldIn = 0;     // mean gold before the first try
        double powerIn = 0;    // mean combat power before the first try
        double rounds = 0;     // mean rounds per battle
        double shots = 0;      // mean shots of the player per battle
        int noResult = 0;      // battles that ended without a result screen
        double firstTryRate() const { return reached ? 100.0 * firstTryWins / reached : 0; }
    };

    // The free-for-all series played after one story level, over all seeds.
    struct SeriesRow {
        int afterLevel = 0;
        int series = 0;
        int noResult = 0;  // series that ended without a result screen
        int firstWon = 0;  // series whose first battle was won
        int cutOff = 0;    // series still winning when they were cut off
        double wins = 0;   // mean streak
        double points = 0;
        double kills = 0;
        double gold = 0;
        double powerIn = 0;
        double firstWonRate() const {
            int counted = series - noResult;
            return counted > 0 ? 100.0 * firstWon / counted : 0;
        }
    };

    CampaignReport(ShopPolicy::Kind policy, const std::vector<SeedCampaign>& campaigns, int first,
                   int last);

    const std::vector<Level>& levels() const { return levels_; }
    double medianBattles() const { return medianBattles_; }

    // "seeds A-B (N campaigns)", or "seed A (1 campaign)"
    std::string seedsText() const;
    std::string markdown() const;
    // The goals a progressing player's curve is tuned to, each with whether it holds.
    std::string goalsMarkdown() const;
    std::string battlesCsv() const;
    std::vector<SeriesRow> seriesRows() const;
    // Empty when no series was played.
    std::string seriesMarkdown() const;
    std::string seriesCsv() const;
    bool writePlot(const std::string& file) const;

private:
    ShopPolicy::Kind policy_;
    const std::vector<SeedCampaign>& campaigns_;
    std::vector<Level> levels_;
    double medianBattles_ = 0;
};
