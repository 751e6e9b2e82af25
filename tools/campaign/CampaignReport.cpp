/*
 * Turns the finished campaigns of one policy into per-level means and renders them as Markdown,
 * CSV and a PNG plot. The constructor does the level arithmetic once and leaves levels_ and
 * medianBattles_ behind; the level table, the goals and the plot only read these. The series
 * tables and both CSV writers go back to the campaigns, which are held by reference, so the
 * caller's vector must outlive the report and stay unchanged.
 */
#include "CampaignReport.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

// Rounds for display only. Comparisons elsewhere use the unrounded value, so 19.6 can be shown as
// 20 and still fail a limit of 20.
std::string fixed(double v, int digits) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

}  // namespace

CampaignReport::CampaignReport(ShopPolicy::Kind policy, const std::vector<SeedCampaign>& campaigns,
                               int first, int last)
    : policy_(policy), campaigns_(campaigns) {
    // Every level from first to last gets an entry, even one that no seed reached, so levels_
    // stays in level order without gaps. Its figures are then all zero.
    for (int n = first; n <= last; ++n) {
        Level l;
        l.level = n;
        int battles = 0;
        for (const SeedCampaign& c : campaigns) {
            int tries = 0;
            bool won = false;
            for (const SeedCampaign::Battle& b : c.battles) {
                if (b.level != n) {
                    continue;
                }
                // Gold and power describe the state in which a seed arrives at the level, so they
                // are taken from the first try only; retries would weigh a struggling seed several
                // times.
                if (b.attempt == 1) {
                    l.goldIn += b.outcome.goldIn;
                    l.powerIn += b.outcome.powerIn;
                    if (b.outcome.result == 1) {
                        ++l.firstTryWins;
                    }
                }
                ++tries;
                ++battles;
                won = won || b.outcome.result == 1;
                l.rounds += b.outcome.rounds;
                l.shots += b.outcome.shots;
                // A battle without a result still counts as a try and in the divisor of the round
                // and shot means; this counter only makes it visible.
                if (b.outcome.result < 0) {
                    ++l.noResult;
                }
            }
            if (tries > 0) {
                ++l.reached;
                l.attempts += tries;
                l.passed += won ? 1 : 0;
            }
        }
        // The sums become means over two different divisors: seeds here, battles below. With one
        // seed winning at once and another on its third try, attempts is (1 + 3) / 2 = 2, while
        // rounds and shots are divided by 4. The guards keep an unreached level from dividing by
        // zero.
        if (l.reached > 0) {
            l.attempts /= l.reached;
            l.goldIn /= l.reached;
            l.powerIn /= l.reached;
        }
        if (battles > 0) {
            l.rounds /= battles;
            l.shots /= battles;
        }
        levels_.push_back(l);
    }
    // The median takes each campaign's full battle count, including battles at levels outside
    // first to last.
    std::vector<size_t> totals;
    for (const SeedCampaign& c : campaigns) {
        totals.push_back(c.battles.size());
    }
    std::sort(totals.begin(), totals.end());
    if (!totals.empty()) {
        // The size is halved downwards: three totals use index 1, four use the mean of indices 1
        // and 2, so 30, 40, 50, 60 gives 45. Without campaigns the median stays 0.
        size_t m = totals.size() / 2;
        medianBattles_ =
            totals.size() % 2 ? double(totals[m]) : (double(totals[m - 1]) + double(totals[m])) / 2;
    }
}

std::string CampaignReport::seedsText() const {
    if (campaigns_.empty()) {
        return "no seeds";
    }
    // Reads the range off the two ends, so the campaigns must be sorted by seed, as
    // CampaignRunner::run returns them.
    int first = campaigns_.front().seed, last = campaigns_.back().seed;
    size_t n = campaigns_.size();
    std::string seeds = first == last
                            ? "seed " + std::to_string(first)
                            : "seeds " + std::to_string(first) + "-" + std::to_string(last);
    return seeds + " (" + std::to_string(n) + (n == 1 ? " campaign)" : " campaigns)");
}

std::string CampaignReport::markdown() const {
    std::ostringstream s;
    s << "Campaign " << seedsText() << ".\n\n";
    s << "| Level | First-try wins | Mean tries | Passed | Gold on entry | Combat power on entry "
         "| Rounds | Shots |\n";
    s << "|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    for (const Level& l : levels_) {
        s << "| " << l.level << " | " << fixed(l.firstTryRate(), 0) << " % (" << l.firstTryWins
          << "/" << l.reached << ") | " << fixed(l.attempts, 2) << " | " << l.passed << "/"
          << l.reached << " | " << fixed(l.goldIn, 0) << " | " << fixed(l.powerIn, 0) << " | "
          << fixed(l.rounds, 1) << " | " << fixed(l.shots, 1) << " |";
        if (l.noResult > 0) {
            s << " " << l.noResult << " without a result";
        }
        s << "\n";
    }
    s << "\nMedian battles for the whole campaign, retries included: " << fixed(medianBattles_, 1)
      << ".\n";
    return s.str();
}

std::string CampaignReport::goalsMarkdown() const {
    if (levels_.empty()) {
        return "";
    }
    // Every verdict is passed on the exact figure, not on the rounded text printed beside it.
    auto mark = [](bool ok) { return ok ? "holds" : "**misses**"; };
    std::ostringstream s;
    const Level& first = levels_.front();
    const Level& last = levels_.back();
    // No rate exceeds 100, so this start is only replaced by a lower one. The strict comparison
    // keeps the earliest level on a tie, and a level nobody reached enters with a rate of 0.
    double lowest = 100;
    int lowestLevel = first.level;
    double worstDrop = 0;
    int dropLevel = first.level;
    for (size_t i = 0; i < levels_.size(); ++i) {
        if (levels_[i].firstTryRate() < lowest) {
            lowest = levels_[i].firstTryRate();
            lowestLevel = levels_[i].level;
        }
        if (i + 1 < levels_.size()) {
            // Positive when this level is harder than the one after it: 40 % followed by 70 %
            // gives 30 points and misses the limit of 25. A curve that only falls yields negative
            // values and leaves worstDrop at 0.
            double drop = levels_[i + 1].firstTryRate() - levels_[i].firstTryRate();
            if (drop > worstDrop) {
                worstDrop = drop;
                dropLevel = levels_[i].level;
            }
        }
    }
    s << "- level " << first.level << " first-try rate >= 95 %: " << fixed(first.firstTryRate(), 0)
      << " %, " << mark(first.firstTryRate() >= 95) << "\n";
    s << "- no level below 20 %: lowest " << fixed(lowest, 0) << " % (level " << lowestLevel
      << "), " << mark(lowest >= 20) << "\n";
    s << "- level " << last.level << " between 20 % and 50 %: " << fixed(last.firstTryRate(), 0)
      << " %, " << mark(last.firstTryRate() >= 20 && last.firstTryRate() <= 50) << "\n";
    s << "- no level more than 25 points below the next: largest " << fixed(worstDrop, 0)
      << " points (level " << dropLevel << " to " << dropLevel + 1 << "), " << mark(worstDrop <= 25)
      << "\n";
    s << "- median battles at most 60: " << fixed(medianBattles_, 1) << ", "
      << mark(medianBattles_ <= 60) << "\n";
    return s.str();
}

// Writes the raw battles without any averaging, those without a result included. The fields need
// no quoting, since the policy name is a plain word and the rest are numbers.
std::string CampaignReport::battlesCsv() const {
    std::ostringstream s;
    s << "policy,seed,level,attempt,result,rounds,shots,stars,gold_in,power_in,gold_out,power_out,"
         "purchases\n";
    for (size_t i = 0; i < campaigns_.size(); ++i) {
        for (const SeedCampaign::Battle& b : campaigns_[i].battles) {
            const BattleOutcome& o = b.outcome;
            s << ShopPolicy::name(policy_) << ',' << campaigns_[i].seed << ',' << b.level << ','
              << b.attempt << ',' << o.result << ',' << o.rounds << ',' << o.shots << ',' << o.stars
              << ',' << o.goldIn << ',' << o.powerIn << ',' << o.goldOut << ',' << o.powerOut << ','
              << o.purchases << '\n';
        }
    }
    return s.str();
}

// Groups the series of all seeds by the level they followed. The rows first hold sums, which are
// divided once everything has been collected.
std::vector<CampaignReport::SeriesRow> CampaignReport::seriesRows() const {
    std::vector<SeriesRow> rows;
    for (const SeedCampaign& c : campaigns_) {
        for (const SeedCampaign::Series& series : c.series) {
            auto row = std::find_if(rows.begin(), rows.end(), [&](const SeriesRow& r) {
                return r.afterLevel == series.afterLevel;
            });
            if (row == rows.end()) {
                rows.push_back({series.afterLevel});
                // push_back may move the rows to new storage, so the iterator has to be taken
                // again before it is used.
                row = rows.end() - 1;
            }
            const SeriesOutcome& o = series.outcome;
            ++row->series;
            // A series without a result is counted, but none of its figures enter the sums, so it
            // must be left out of the divisor below as well.
            if (o.result < 0) {
                ++row->noResult;
                continue;
            }
            row->firstWon += o.wins > 0 ? 1 : 0;
            row->cutOff += o.result == 0 ? 1 : 0;
            row->wins += o.wins;
            row->points += o.points;
            row->kills += o.kills;
            // Gold is what the series earned, not what the save held.
            row->gold += o.goldOut - o.goldIn;
            row->powerIn += o.powerIn;
        }
    }
    for (SeriesRow& r : rows) {
        // With 20 series of which 2 gave no result, the means are taken over 18. firstWon and
        // cutOff stay plain counts, and firstWonRate uses the same divisor.
        int counted = r.series - r.noResult;
        if (counted > 0) {
            r.wins /= counted;
            r.points /= counted;
            r.kills /= counted;
            r.gold /= counted;
            r.powerIn /= counted;
        }
    }
    // Rows arise in the order the campaigns mention them, so they are put in level order at the
    // end.
    std::sort(rows.begin(), rows.end(),
              [](const SeriesRow& a, const SeriesRow& b) { return a.afterLevel < b.afterLevel; });
    return rows;
}

std::string CampaignReport::seriesMarkdown() const {
    std::vector<SeriesRow> rows = seriesRows();
    if (rows.empty()) {
        return "";
    }
    std::ostringstream s;
    s << "| Policy | After level | First battle won | Mean streak | Points per series "
         "| Kills per series | Gold per series | Combat power |\n";
    s << "|---|---:|---:|---:|---:|---:|---:|---:|\n";
    for (const SeriesRow& r : rows) {
        // The fraction's lower number leaves out series without a result, to match the rate
        // printed before it.
        s << "| " << ShopPolicy::name(policy_) << " | " << r.afterLevel << " | "
          << fixed(r.firstWonRate(), 0) << " % (" << r.firstWon << "/" << r.series - r.noResult
          << ") | " << fixed(r.wins, 2) << " | " << fixed(r.points, 1) << " | " << fixed(r.kills, 2)
          << " | " << fixed(r.gold, 0) << " | " << fixed(r.powerIn, 0) << " |";
        if (r.cutOff > 0) {
            s << " " << r.cutOff << " cut off after " << BattleWorker::kMaxWins << " wins";
        }
        if (r.noResult > 0) {
            s << " " << r.noResult << " without a result";
        }
        s << "\n";
    }
    return s.str();
}

// Unlike the means in seriesRows, this lists every series, so rows with a negative result have to
// be filtered by the reader.
std::string CampaignReport::seriesCsv() const {
    std::ostringstream s;
    s << "policy,seed,after_level,result,wins,kills,points,gold_in,gold_out,power_in\n";
    for (const SeedCampaign& c : campaigns_) {
        for (const SeedCampaign::Series& series : c.series) {
            const SeriesOutcome& o = series.outcome;
            s << ShopPolicy::name(policy_) << ',' << c.seed << ',' << series.afterLevel << ','
              << o.result << ',' << o.wins << ',' << o.kills << ',' << o.points << ',' << o.goldIn
              << ',' << o.goldOut << ',' << o.powerIn << '\n';
        }
    }
    return s.str();
}

bool CampaignReport::writePlot(const std::string& file) const {
    constexpr int kW = 960, kH = 540;
    constexpr double kLeft = 80, kRight = 880, kTop = 60, kBottom = 470;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);

    // Starting at 1 makes the rounded maximum at least 100, so yPower never divides by zero. A
    // highest power of 1234 is rounded up to 1300, which keeps the curve inside the frame.
    double maxPower = 1;
    for (const Level& l : levels_) {
        maxPower = std::max(maxPower, l.powerIn);
    }
    maxPower = std::ceil(maxPower / 100) * 100;
    int count = static_cast<int>(levels_.size());
    // Spreads the levels evenly from the left edge to the right one. A single level goes in the
    // middle, as count - 1 would be a zero divisor.
    auto xAt = [&](int i) {
        return count <= 1 ? (kLeft + kRight) / 2 : kLeft + (kRight - kLeft) * i / (count - 1);
    };
    // Cairo's y grows downwards, so values are subtracted from the bottom edge: a rate of 0 lies
    // at 470, 50 at 265 and 100 at 60.
    auto yRate = [&](double rate) { return kBottom - (kBottom - kTop) * rate / 100; };
    auto yPower = [&](double p) { return kBottom - (kBottom - kTop) * p / maxPower; };

    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 14);
    cairo_set_line_width(cr, 1);
    // Both scales share the same grid lines. With maxPower at 1300, the line for 20 % carries 260
    // on the right.
    for (int r = 0; r <= 100; r += 20) {
        cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
        cairo_move_to(cr, kLeft, yRate(r));
        cairo_line_to(cr, kRight, yRate(r));
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.1, 0.3, 0.7);
        cairo_move_to(cr, kLeft - 48, yRate(r) + 5);
        cairo_show_text(cr, (std::to_string(r) + " %").c_str());
        cairo_set_source_rgb(cr, 0.75, 0.35, 0.05);
        cairo_move_to(cr, kRight + 8, yRate(r) + 5);
        cairo_show_text(cr, std::to_string(static_cast<int>(maxPower * r / 100)).c_str());
    }
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    for (int i = 0; i < count; ++i) {
        cairo_move_to(cr, xAt(i) - 6, kBottom + 20);
        cairo_show_text(cr, std::to_string(levels_[static_cast<size_t>(i)].level).c_str());
    }
    cairo_move_to(cr, (kLeft + kRight) / 2 - 20, kBottom + 45);
    cairo_show_text(cr, "level");
    cairo_set_font_size(cr, 18);
    cairo_move_to(cr, kLeft, 35);
    std::string title = std::string(ShopPolicy::name(policy_)) +
                        ": first-try win rate (blue) and combat power on entry (orange)";
    cairo_show_text(cr, title.c_str());

    // The callable y maps a Level to its pixel height, so one routine draws both curves. Stroking
    // and filling each clear the current path, which keeps the dots from being joined to the line
    // or to one another.
    auto line = [&](auto y, double r, double g, double b) {
        cairo_set_source_rgb(cr, r, g, b);
        cairo_set_line_width(cr, 3);
        for (int i = 0; i < count; ++i) {
            double v = y(levels_[static_cast<size_t>(i)]);
            if (i == 0) {
                cairo_move_to(cr, xAt(i), v);
            } else {
                cairo_line_to(cr, xAt(i), v);
            }
        }
        cairo_stroke(cr);
        for (int i = 0; i < count; ++i) {
            cairo_arc(cr, xAt(i), y(levels_[static_cast<size_t>(i)]), 4.5, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    };
    // Power is drawn first so that the win rate lies on top where the curves cross.
    line([&](const Level& l) { return yPower(l.powerIn); }, 0.85, 0.45, 0.1);
    line([&](const Level& l) { return yRate(l.firstTryRate()); }, 0.1, 0.35, 0.8);
    // The band the hardest levels are meant to sit in.
    cairo_set_source_rgba(cr, 0.1, 0.35, 0.8, 0.08);
    // The rectangle starts at its upper edge, which is the 50 % line: y runs from 265 to 388. The
    // colour is nearly transparent, so the curves stay visible beneath it.
    cairo_rectangle(cr, kLeft, yRate(50), kRight - kLeft, yRate(20) - yRate(50));
    cairo_fill(cr);

    // The context can go before the image is written, because the surface has a reference of its
    // own that lasts until it is destroyed below.
    cairo_destroy(cr);
    bool ok = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}
