// Whole runs of arcshot-campaign on the first three levels and the free-for-all series after the
// third: every battle in its own process on the real resources, as the committed tables are made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <vector>

#include "../engine/platform/TempDir.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

struct Row {
    std::string policy;
    int seed, level, attempt, result, rounds, shots, stars, goldIn, powerIn, goldOut, powerOut,
        purchases;
};

// A CSV file's rows after its header, each read field by field into a T by `read`; rows that
// do not read whole are left out.
template <typename T, typename Read>
std::vector<T> readRows(const std::string& path, Read read) {
    std::vector<T> rows;
    std::istringstream lines(readFile(path));
    std::string line;
    std::getline(lines, line);  // header
    while (std::getline(lines, line)) {
        for (char& c : line) {
            c = c == ',' ? ' ' : c;
        }
        std::istringstream s(line);
        T r;
        read(s, r);
        if (s) {
            rows.push_back(r);
        }
    }
    return rows;
}

std::vector<Row> readCsv(const std::string& path) {
    return readRows<Row>(path, [](std::istringstream& s, Row& r) {
        s >> r.policy >> r.seed >> r.level >> r.attempt >> r.result >> r.rounds >> r.shots >>
            r.stars >> r.goldIn >> r.powerIn >> r.goldOut >> r.powerOut >> r.purchases;
    });
}

int run(const std::string& out, int jobs) {
    std::string cmd = std::string(ARCSHOT_CAMPAIGN_EXE) +
                      " --policy both --seeds 2 --levels 1-3 --attempts 2 --quiet --jobs " +
                      std::to_string(jobs) + " --out " + out + " > " + out + ".stdout 2>&1";
    return std::system(cmd.c_str());
}

// The second seed alone, with the progress line on stderr.
int runSecondSeed(const std::string& out) {
    std::string cmd = std::string(ARCSHOT_CAMPAIGN_EXE) +
                      " --policy upgrader --first-seed 2 --seeds 1 --levels 1-3 --attempts 2 "
                      "--jobs 1 --out " +
                      out + " > " + out + ".stdout 2> " + out + ".stderr";
    return std::system(cmd.c_str());
}

struct SeriesRow {
    std::string policy;
    int seed, afterLevel, result, wins, kills, points, goldIn, goldOut, powerIn;
};

std::vector<SeriesRow> readSeriesCsv(const std::string& path) {
    return readRows<SeriesRow>(path, [](std::istringstream& s, SeriesRow& r) {
        s >> r.policy >> r.seed >> r.afterLevel >> r.result >> r.wins >> r.kills >> r.points >>
            r.goldIn >> r.goldOut >> r.powerIn;
    });
}

void expectSeriesAfterTheUnlock(const std::string& out) {
    for (const char* policy : {"saver", "upgrader"}) {
        SCOPED_TRACE(policy);
        std::vector<SeriesRow> rows = readSeriesCsv(out + "/" + policy + "-series.csv");
        ASSERT_EQ(rows.size(), 2u);
        for (const SeriesRow& r : rows) {
            EXPECT_EQ(r.afterLevel, 3);
            EXPECT_GE(r.result, 0) << "a series without a result: seed " << r.seed;
            EXPECT_GE(r.wins, 0);
            // A series without a win costs five points; the result screen pays 50 gold a kill.
            if (r.wins == 0) {
                EXPECT_EQ(r.points, -5);
            } else {
                EXPECT_GE(r.points, 11);
            }
            if (r.result == 1) {
                EXPECT_EQ(r.goldOut - r.goldIn, 50 * r.kills);
            }
        }
        std::string table = readFile(out + "/" + policy + "-series.md");
        EXPECT_NE(table.find(std::string("| ") + policy + " | 3 |"), std::string::npos) << table;
    }
}

void expectTablesPlotsAndBattles(const std::string& out) {
    for (const char* policy : {"saver", "upgrader"}) {
        SCOPED_TRACE(policy);
        std::string base = out + "/" + policy;
        std::string md = readFile(base + ".md");
        for (const char* row : {"| 1 |", "| 2 |", "| 3 |"}) {
            EXPECT_NE(md.find(row), std::string::npos) << md;
        }
        EXPECT_NE(md.find("Median battles"), std::string::npos);
        EXPECT_EQ(readFile(base + ".png").substr(1, 3), "PNG");
        std::vector<Row> rows = readCsv(base + "-battles.csv");
        ASSERT_GE(rows.size(), 6u);
        for (const Row& r : rows) {
            EXPECT_GE(r.result, 0)
                << "a battle without a result: seed " << r.seed << " level " << r.level;
            EXPECT_GT(r.rounds, 0);
        }
    }
}

void expectSaverKeepsAndUpgraderSpends(const std::string& out) {
    std::vector<Row> saver = readCsv(out + "/saver-battles.csv");
    ASSERT_FALSE(saver.empty());
    // A fresh save holds the first launch's 50, the welcome gift's 200 and the tutorial's 100.
    EXPECT_EQ(saver.front().goldIn, 350);
    for (const Row& r : saver) {
        EXPECT_EQ(r.purchases, 0);
        EXPECT_EQ(r.powerOut, r.powerIn);
        EXPECT_EQ(r.goldOut > r.goldIn, r.result == 1) << "gold comes with victories only";
        EXPECT_GE(r.goldOut, r.goldIn);
    }
    std::vector<Row> up = readCsv(out + "/upgrader-battles.csv");
    ASSERT_FALSE(up.empty());
    // The first-run gold is spent before the first battle: seven levels at 50.
    EXPECT_EQ(up.front().goldIn, 0);
    EXPECT_GT(up.front().powerIn, saver.front().powerIn);
    for (size_t i = 0; i < up.size(); ++i) {
        // The first levels of every attribute cost 50: whatever is left is less than that.
        EXPECT_LT(up[i].goldOut, 50);
        EXPECT_EQ(up[i].powerOut > up[i].powerIn, up[i].purchases > 0);
        if (i + 1 < up.size() && up[i + 1].seed == up[i].seed) {
            // What one battle's shop left is what the next battle starts with.
            EXPECT_EQ(up[i + 1].goldIn, up[i].goldOut);
            EXPECT_EQ(up[i + 1].powerIn, up[i].powerOut);
        }
    }
}

}  // namespace

// One test, so the two runs are made once: they take most of its time.
TEST(CampaignRun, ThreeLevelSliceOfBothPolicies) {
    TempDir dir;
    std::string one = dir.path() + "jobs1", two = dir.path() + "jobs2",
                alone = dir.path() + "seed2";
    auto second = std::async(std::launch::async, [&] { return run(two, 2); });
    auto third = std::async(std::launch::async, [&] { return runSecondSeed(alone); });
    ASSERT_EQ(run(one, 1), 0) << readFile(one + ".stdout");
    ASSERT_EQ(second.get(), 0) << readFile(two + ".stdout");
    ASSERT_EQ(third.get(), 0) << readFile(alone + ".stderr");
    {
        SCOPED_TRACE("tables, plots and battle lines");
        expectTablesPlotsAndBattles(one);
    }
    {
        SCOPED_TRACE("shopping");
        expectSaverKeepsAndUpgraderSpends(one);
    }
    {
        SCOPED_TRACE("free-for-all series");
        expectSeriesAfterTheUnlock(one);
    }
    // Each battle depends on its save, level and seed only, never on its neighbours.
    for (const char* policy : {"saver", "upgrader"}) {
        for (const char* file : {"-battles.csv", "-series.csv", ".md", "-series.md"}) {
            EXPECT_EQ(readFile(one + "/" + policy + file), readFile(two + "/" + policy + file))
                << policy << file;
        }
    }
    // A seed set that starts elsewhere plays the same campaigns for the seeds it shares.
    auto seed2 = [](std::vector<Row> rows) {
        std::erase_if(rows, [](const Row& r) { return r.seed != 2; });
        return rows;
    };
    std::vector<Row> both = seed2(readCsv(one + "/upgrader-battles.csv"));
    std::vector<Row> single = readCsv(alone + "/upgrader-battles.csv");
    ASSERT_EQ(single.size(), both.size());
    for (size_t i = 0; i < both.size(); ++i) {
        EXPECT_EQ(single[i].seed, 2);
        EXPECT_EQ(single[i].level, both[i].level);
        EXPECT_EQ(single[i].result, both[i].result);
        EXPECT_EQ(single[i].shots, both[i].shots);
        EXPECT_EQ(single[i].goldOut, both[i].goldOut);
    }
    EXPECT_NE(readFile(alone + "/upgrader.md").find("seed 2 (1 campaign)"), std::string::npos);
    // The progress line's last word comes after the last battle.
    std::string progress = readFile(alone + ".stderr");
    std::string last = progress.substr(progress.rfind('\r') + 1);
    EXPECT_NE(last.find(std::to_string(single.size()) + " battles, 1/1 campaigns done"),
              std::string::npos)
        << last;
}
