// Whole runs of arcshot-campaign on the first three levels: every battle in its own process on
// the real resources, as the committed tables are made.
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

std::vector<Row> readCsv(const std::string& path) {
    std::vector<Row> rows;
    std::istringstream lines(readFile(path));
    std::string line;
    std::getline(lines, line);  // header
    while (std::getline(lines, line)) {
        for (char& c : line) {
            c = c == ',' ? ' ' : c;
        }
        std::istringstream s(line);
        Row r;
        s >> r.policy >> r.seed >> r.level >> r.attempt >> r.result >> r.rounds >> r.shots >>
            r.stars >> r.goldIn >> r.powerIn >> r.goldOut >> r.powerOut >> r.purchases;
        if (s) {
            rows.push_back(r);
        }
    }
    return rows;
}

int run(const std::string& out, int jobs) {
    std::string cmd = std::string(ARCSHOT_CAMPAIGN_EXE) +
                      " --policy both --seeds 2 --levels 1-3 --attempts 2 --quiet --jobs " +
                      std::to_string(jobs) + " --out " + out + " > " + out + ".stdout 2>&1";
    return std::system(cmd.c_str());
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
    std::string one = dir.path() + "jobs1", two = dir.path() + "jobs2";
    auto second = std::async(std::launch::async, [&] { return run(two, 2); });
    ASSERT_EQ(run(one, 1), 0) << readFile(one + ".stdout");
    ASSERT_EQ(second.get(), 0) << readFile(two + ".stdout");
    {
        SCOPED_TRACE("tables, plots and battle lines");
        expectTablesPlotsAndBattles(one);
    }
    {
        SCOPED_TRACE("shopping");
        expectSaverKeepsAndUpgraderSpends(one);
    }
    // Each battle depends on its save, level and seed only, never on its neighbours.
    for (const char* policy : {"saver", "upgrader"}) {
        EXPECT_EQ(readFile(one + "/" + policy + "-battles.csv"),
                  readFile(two + "/" + policy + "-battles.csv"))
            << policy;
        EXPECT_EQ(readFile(one + "/" + policy + ".md"), readFile(two + "/" + policy + ".md"));
    }
}
