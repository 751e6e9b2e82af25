// The leaderboard page: two boards made on the device, the player's drifting shown rank, and the
// switch between the boards.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "HubFixture.h"
#include "base/Random.h"
#include "scene/Sprite.h"

namespace {

// A snapshot of one board line, read from its nodes. The node pointer is kept so that tests can
// compare positions and tell whether a line was kept or built anew; it doesn't own the node.
struct Row {
    int rank = 0;
    std::string name;
    int value = 0;
    ax::Color3B colour;
    bool medal = false;
    ax::Node* node = nullptr;
};

// Reads the labels by child name. A label that is missing leaves its field at the default, so a
// line without a rank shows up as rank 0. std::stoi throws if a number label holds no digits.
std::vector<Row> rowsOf(ax::Node* list) {
    std::vector<Row> rows;
    for (ax::Node* item : list->getChildren()) {
        Row row;
        row.node = item;
        auto* rank = dynamic_cast<ax::LabelAtlas*>(item->getChildByName("rank"));
        auto* name = dynamic_cast<ax::Label*>(item->getChildByName("name"));
        auto* value = dynamic_cast<ax::LabelAtlas*>(item->getChildByName("value"));
        if (rank) {
            row.rank = std::stoi(rank->getString());
            row.colour = rank->getColor();
        }
        if (name) {
            row.name = name->getString();
        }
        if (value) {
            row.value = std::stoi(value->getString());
        }
        // Plate, optional medal, rank, name, caption, value.
        row.medal = item->getChildrenCount() == 6;
        rows.push_back(row);
    }
    // Top row first, however the list orders its children for drawing.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        // A larger y is higher on the screen, so descending y puts the first place at index 0 and
        // the player's own line at index 9.
        return a.node->getPositionY() > b.node->getPositionY();
    });
    return rows;
}

}  // namespace

class LeaderboardTest : public HubTest {
protected:
    // The hints are marked as seen because an open hint would swallow the taps on the hub's
    // buttons. The fixed seed makes the random names, values and ranks repeat from run to run.
    void SetUp() override {
        HubTest::SetUp();
        passHints();
        ax::Random::seed(7);
    }

    // Goes through the real button rather than calling the page, so the boards are filled the way
    // a player fills them. The board pointers are usable only after this tap.
    MainScene* openBoards() {
        MainScene* h = openHub();
        tapNode(h->getPaiHangButton());
        EXPECT_TRUE(shown(h->getLeaderboard().getPaiHangLayout()));
        EXPECT_FALSE(shown(h->getMainLayout()));
        return h;
    }
};

TEST_F(LeaderboardTest, FirstOpeningMakesBothBoardsAroundThePlayersRealFigures) {
    store()->setIntegerForKey(SavedKeys::gameStartTimes, 3);
    game()->setName("Me");
    game()->setLuanDouJiFen(1234);
    // Read before the hub opens, as the base for the expected range of the combat-power rows.
    int power = game()->getZhanDouLi();
    MainScene* h = openBoards();

    std::vector<Row> points = rowsOf(h->getLeaderboard().getJiFenList());
    std::vector<Row> fight = rowsOf(h->getLeaderboard().getZhanDouLiList());
    ASSERT_EQ(points.size(), 10u);
    ASSERT_EQ(fight.size(), 10u);
    const int base[] = {15000, 13500, 13000, 11800, 10200, 9300, 8700, 7000, 6200};
    // Covers the nine invented rows; the player's own row, index 9, is checked apart below.
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(points[i].rank, i + 1);
        // The random part spans 100 points: the first row must lie between 15600 and 15700, the
        // last between 6800 and 6900.
        EXPECT_GE(points[i].value, 600 + base[i]);
        EXPECT_LE(points[i].value, 700 + base[i]);
        EXPECT_EQ(fight[i].rank, i + 1);
        // The window moves down 200 per row. Row 0 lies between power + 3300 and power + 3950, row
        // 8 between power + 1700 and power + 2350, so even the last invented row stays above the
        // player.
        EXPECT_GE(fight[i].value, power + 3300 - 200 * i);
        EXPECT_LE(fight[i].value, power + 3800 + 150 - 200 * i);
        for (const Row& row : {points[i], fight[i]}) {
            EXPECT_EQ(row.colour, ax::Color3B(255, 0, 0));
            EXPECT_EQ(row.medal, i < 3);
            EXPECT_FALSE(row.name.empty());
        }
        // Rows are 52 apart: the first is at 578, the ninth at 162.
        EXPECT_EQ(points[i].node->getPositionY(), 630 - 52 * (i + 1));
    }
    // Names must be unique within a board; nothing here demands that the two boards differ from
    // each other.
    for (const std::vector<Row>* board : {&points, &fight}) {
        std::set<std::string> names;
        for (int i = 0; i < 9; ++i) {
            names.insert((*board)[i].name);
        }
        EXPECT_EQ(names.size(), 9u);
        const Row& own = (*board)[9];
        EXPECT_EQ(own.name, "Me");
        EXPECT_EQ(own.colour, ax::Color3B(0, 0, 255));
        // No rank is stored yet, so the first one is drawn from 10000 to 20000, whatever the
        // player's value is.
        EXPECT_GE(own.rank, 10000);
        EXPECT_LE(own.rank, 20000);
    }
    EXPECT_EQ(points[9].value, 1234);
    EXPECT_EQ(fight[9].value, power);
    // The shown rank is saved at once, since the next one drifts from the stored value.
    EXPECT_EQ(store()->getIntegerForKey(SavedKeys::playerJifenPaiHang), points[9].rank);
    EXPECT_EQ(store()->getIntegerForKey(SavedKeys::playerZhanLiPaiHang), fight[9].rank);
    // The combat-power rows wait outside the window until their board is shown.
    EXPECT_FLOAT_EQ(fight[0].node->getPositionX() - points[0].node->getPositionX(), 1000);
}

// The same node pointers mean the board was kept, different ones that it was rebuilt. The
// combat-power board is rebuilt after a strengthening step, while the points board stays.
TEST_F(LeaderboardTest, ReopeningKeepsTheBoardsUntilTheCombatPowerChanges) {
    MainScene* h = openBoards();
    std::vector<Row> points = rowsOf(h->getLeaderboard().getJiFenList());
    std::vector<Row> fight = rowsOf(h->getLeaderboard().getZhanDouLiList());
    tapNode(h->getLeaderboard().getPaiHangBackButton());
    EXPECT_TRUE(shown(h->getMainLayout()));
    EXPECT_FALSE(shown(h->getLeaderboard().getPaiHangLayout()));

    tapNode(h->getPaiHangButton());
    std::vector<Row> again = rowsOf(h->getLeaderboard().getZhanDouLiList());
    ASSERT_EQ(again.size(), fight.size());
    for (size_t i = 0; i < fight.size(); ++i) {
        EXPECT_EQ(again[i].node, fight[i].node) << i;
    }
    // Kept for comparison with the rank stored after the rebuild.
    int shownRank = store()->getIntegerForKey(SavedKeys::playerZhanLiPaiHang);

    // A strengthening step on the role page, then back to the boards.
    tapNode(h->getLeaderboard().getPaiHangBackButton());
    tapNode(h->getRoleButton());
    // The strengthening step raises the combat power, and that change is what makes the kept board
    // out of date.
    tapNode(h->getRolePage().getQiangHuaButton(0));
    tap(ax::Vec2(100, 70));  // the role page's back button
    EXPECT_TRUE(shown(h->getMainLayout()));
    tapNode(h->getPaiHangButton());
    std::vector<Row> regenerated = rowsOf(h->getLeaderboard().getZhanDouLiList());
    ASSERT_EQ(regenerated.size(), 10u);
    EXPECT_NE(regenerated[0].node, fight[0].node);
    EXPECT_EQ(regenerated[9].value, game()->getZhanDouLi());
    // The check counts on the drift never returning the stored rank itself, as the cases 20 and
    // 1000 in the drift test below show. Only at the limit of 15 can it stay the same.
    EXPECT_NE(store()->getIntegerForKey(SavedKeys::playerZhanLiPaiHang), shownRank);
    // The points board is made once per hub.
    std::vector<Row> pointsAgain = rowsOf(h->getLeaderboard().getJiFenList());
    EXPECT_EQ(pointsAgain[0].node, points[0].node);
}

// Both lists slide together by 1000, the distance between them, so one moves into the window as
// the other leaves it. Only the arrow that leads to the other board is shown.
TEST_F(LeaderboardTest, SwitchingToTheCombatPowerBoardAndBackRestoresBothLists) {
    MainScene* h = openBoards();
    ax::Vec2 points = h->getLeaderboard().getJiFenList()->getPosition();
    ax::Vec2 fight = h->getLeaderboard().getZhanDouLiList()->getPosition();
    EXPECT_FALSE(shown(h->getLeaderboard().getPaiHangLeftArrow()));
    EXPECT_TRUE(shown(h->getLeaderboard().getPaiHangRightArrow()));

    tapNode(h->getLeaderboard().getPaiHangRightArrow());
    // The positions are compared exactly, so the slide has to be over first.
    seconds(0.5f);
    EXPECT_EQ(h->getLeaderboard().getPaiHangType(), 1);
    EXPECT_TRUE(shown(h->getLeaderboard().getPaiHangLeftArrow()));
    EXPECT_FALSE(shown(h->getLeaderboard().getPaiHangRightArrow()));
    EXPECT_EQ(h->getLeaderboard().getJiFenList()->getPosition(), points - ax::Vec2(1000, 0));
    EXPECT_EQ(h->getLeaderboard().getZhanDouLiList()->getPosition(), fight - ax::Vec2(1000, 0));
    // A switch to the board already shown is ignored.
    h->menuCallbackBtnsInPaiHang(h->getLeaderboard().getPaiHangRightArrow(),
                                 MainScene::TouchType::ENDED);
    // The callback was called directly because the right arrow is hidden on this board. The wait
    // gives a wrongly accepted switch time to move the lists.
    seconds(0.5f);
    EXPECT_EQ(h->getLeaderboard().getJiFenList()->getPosition(), points - ax::Vec2(1000, 0));

    tapNode(h->getLeaderboard().getPaiHangLeftArrow());
    seconds(0.5f);
    EXPECT_EQ(h->getLeaderboard().getPaiHangType(), 0);
    EXPECT_EQ(h->getLeaderboard().getJiFenList()->getPosition(), points);
    EXPECT_EQ(h->getLeaderboard().getZhanDouLiList()->getPosition(), fight);
}

// A rank may improve by up to 50 or worsen by up to 20, and improvement stops at 15. From 1000
// that gives 950 to 1020; from 20 it gives 15 to 40, because -30 is held at 15. A stored 0 means
// no rank yet and draws a fresh one.
TEST(ShownRankDrift, NeverImprovesPastFifteenAndWorsensByAtMostTwenty) {
    ax::Random::seed(3);
    struct Case {
        int stored;
        int lowest;
        int highest;
    } cases[] = {{0, 10000, 20000}, {20, 15, 40}, {15, 15, 35}, {1000, 950, 1020}};
    for (const Case& c : cases) {
        std::set<int> seen;
        // With at most 71 possible results, 2000 draws are enough to meet both ends of the range,
        // which the checks after the loop demand.
        for (int i = 0; i < 2000; ++i) {
            int next = MainSceneLeaderboard::driftShownRank(c.stored);
            ASSERT_GE(next, c.lowest) << c.stored;
            ASSERT_LE(next, c.highest) << c.stored;
            seen.insert(next);
        }
        if (c.stored == 0) {
            continue;  // ten thousand outcomes: two thousand draws need not reach both ends
        }
        EXPECT_EQ(*seen.begin(), c.lowest) << c.stored;
        EXPECT_EQ(*seen.rbegin(), c.highest) << c.stored;
        // The stored rank itself never comes up again, so the player sees a change each time. The
        // exception is 15, where improvements are held at the limit.
        EXPECT_EQ(seen.count(c.stored), c.stored == 15 ? 1u : 0u) << c.stored;
    }
}

TEST_F(LeaderboardTest, AShortNameListRepeatsNamesInsteadOfDrawingForever) {
    struct Case {
        const char* names;
        size_t distinct;
    } cases[] = {{"{\"names\": [\"Ann\", \"Bo\"]}", 2}, {"{\"names\": []}", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names);
        // The points board is made once per hub, so each name list needs a fresh run to take
        // effect.
        restartRun();
        passHints();
        TempDir res;
        res.write("strings/gameData.json", c.names);
        // The short list is found before the generated one; everything else is the real art.
        ax::FileUtils::getInstance()->setSearchPaths(
            {res.path(), std::string(ARCSHOT_RES_DIR) + "/"});
        MainScene* h = openBoards();
        for (ax::Node* list :
             {h->getLeaderboard().getJiFenList(), h->getLeaderboard().getZhanDouLiList()}) {
            std::vector<Row> rows = rowsOf(list);
            ASSERT_EQ(rows.size(), 10u);
            std::set<std::string> names;
            // Leaves out row 9, which carries the player's own name. Nine rows drawn from two
            // names show both; with an empty list all nine share a single name.
            for (int i = 0; i < 9; ++i) {
                names.insert(rows[i].name);
            }
            EXPECT_EQ(names.size(), c.distinct);
        }
        // Puts the normal path back before res goes out of scope at the end of this pass.
        ax::FileUtils::getInstance()->setSearchPaths({std::string(ARCSHOT_RES_DIR) + "/"});
    }
}
