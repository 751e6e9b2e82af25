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

    CampaignReport(ShopPolicy::Kind policy, const std::vector<SeedCampaign>& campaigns, int first,
                   int last);

    const std::vector<Level>& levels() const { return levels_; }
    double medianBattles() const { return medianBattles_; }

    std::string markdown() const;
    // The goals a progressing player's curve is tuned to, each with whether it holds.
    std::string goalsMarkdown() const;
    std::string battlesCsv() const;
    bool writePlot(const std::string& file) const;

private:
    ShopPolicy::Kind policy_;
    const std::vector<SeedCampaign>& campaigns_;
    std::vector<Level> levels_;
    double medianBattles_ = 0;
};
