/*
 * Steps a LoadingGame layer frame by frame and checks how it leaves the screen: through the battle
 * route, replaced here by a lambda that counts its calls, or through a refusal notice whose button
 * leads back. The selected mode and level, and files put into an overlay directory that comes
 * first in the search paths, must be in place before the scene is created. The fixture keeps the
 * hand-over count that the route and the assertions share. The last tests call the static name
 * helpers directly, with no screen at all.
 */
#include <set>
#include <string>
#include <vector>

#include "../scene/SceneFixture.h"
#include "base/Random.h"
#include "game/data/GlobalParameter.h"
#include "game/data/LocalizedStrings.h"
#include "game/display/WarnningLayer.h"
#include "game/shell/LoadingGame.h"
#include "renderer/Image.h"
#include "scene/Label.h"
#include "scene/ProgressTimer.h"
#include "scheduler/Scheduler.h"
#include "ui/Button.h"

namespace {

// The screen under test inside a running scene; hand-overs go to empty scenes and are counted.
struct Handovers {
    int count = 0;
    // Not retained here: it is only compared by address with the running scene.
    ax::Scene* last = nullptr;
};

// Looks at direct children only and gives null when no LoadingGame is among them, so callers
// assert the result before using it.
LoadingGame* findLoading(ax::Scene* scene) {
    for (ax::Node* child : scene->getChildren()) {
        if (auto* layer = dynamic_cast<LoadingGame*>(child)) {
            return layer;
        }
    }
    return nullptr;
}

}  // namespace

class LoadingGameTest : public SceneTest {
protected:
    // Where the screens under test hand over to: a counted empty scene instead of the battle.
    LoadingGame::BattleRoute handover() {
        // Captures the fixture, not a copy of the count, so a test may reset handovers_ between
        // screens and every route made here still writes to the same place.
        return [this](GlobalParameter&) {
            ++handovers_.count;
            handovers_.last = ax::Scene::create();
            return handovers_.last;
        };
    }

    // Passes no back route, so a refused level opened this way depends on the default route, or on
    // there being none. The one frame makes the new scene the running one; tests that keep time
    // must count it.
    LoadingGame* start() {
        ax::Scene* scene = LoadingGame::createScene(*game(), nullptr, handover());
        run(scene);
        frames(1);
        return findLoading(scene);
    }

    Handovers handovers_;
};

TEST_F(LoadingGameTest, StoryLevelBuildsOneMapPerTickAndEntersTheBattleOnceAfterFiveSeconds) {
    game()->setSelectedGameMode(guanKa);
    game()->setSelectedLevel(16);
    LoadingGame* loading = start();
    ASSERT_NE(loading, nullptr);
    // The hand-over replaces the scene that owns this layer. Without this reference the getters
    // and the second loadGame() below would touch a freed object; the release at the end of the
    // test balances it.
    loading->retain();
    ASSERT_EQ(loading->getLevelData().pingTaiPositions.size(), 3u);
    // The list ends with the backdrop, the same picture getMapBackName(6, false) returns.
    EXPECT_EQ(loading->getTextureNames().back(), "ingame/map_zjd_d_001.jpg");

    // One map per 0.1 s tick: terrain first, then the three platforms, then no more.
    std::vector<size_t> cachedAfterTick;
    // Six frames make one 0.1 s tick. The last two rounds are there to show that the cache stays
    // at four once terrain and platforms are built.
    for (int tick = 0; tick < 6; ++tick) {
        frames(6);
        cachedAfterTick.push_back(game()->getMapsCache().size());
    }
    EXPECT_EQ(cachedAfterTick, (std::vector<size_t>{1, 2, 3, 4, 4, 4}));

    // The bar fills at 20 % a second; the battle is not entered before it is full.
    seconds(4.2f);
    // The ticks above took about 0.6 s, so this is near 4.8 s and the bar near 96 %. The next 1.5
    // s carry it past five seconds.
    EXPECT_EQ(handovers_.count, 0);
    EXPECT_LT(loading->getProgressBar()->getPercentage(), 100);
    seconds(1.5f);
    EXPECT_EQ(handovers_.count, 1);
    EXPECT_TRUE(loading->getIsLoaded());
    EXPECT_GE(loading->getLoadedCount(), static_cast<int>(loading->getTextureNames().size()) - 1);
    EXPECT_EQ(ax::Director::getInstance()->getRunningScene(), handovers_.last);

    // Asking again after the hand-over must not run the route a second time; the frames leave room
    // for a late one to be counted.
    loading->loadGame();
    frames(3);
    EXPECT_EQ(handovers_.count, 1);
    loading->release();
}

// Files of `overlay/` hide the shipped ones of the same name.
void overlay(const TempDir& dir, const std::string& name, const std::string& contents) {
    dir.write("overlay/" + name, contents);
    std::vector<std::string> paths = ax::FileUtils::getInstance()->getSearchPaths();
    // The directory is added only when it is not already in front, so several overlays in one test
    // do not pile up the same path. The separator is not added here: dir.path() has to end with
    // one.
    if (paths.empty() || paths.front() != dir.path() + "overlay/") {
        paths.insert(paths.begin(), dir.path() + "overlay/");
        ax::FileUtils::getInstance()->setSearchPaths(paths);
    }
}

// One unusable level file: its raw contents, and a name that becomes the suffix of the test.
// GoogleTest wants such names unique and made of letters and digits.
struct BrokenLevel {
    const char* name;
    std::string file;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of BrokenLevel.
// Failures then show the short name, not the bytes of the struct.
void PrintTo(const BrokenLevel& b, std::ostream* os) {
    *os << b.name;
}

class RefusedLevelTest : public LoadingGameTest, public ::testing::WithParamInterface<BrokenLevel> {
protected:
    // What a won level would have stored.
    void expectNothingBooked(int gold) {
        // Gold is compared both in memory and in the store, since either could change alone. The
        // star and unlock checks are tied to level 3 and its successor, the level the test below
        // selects.
        EXPECT_EQ(game()->getGoldNum(), gold);
        EXPECT_EQ(store()->getIntegerForKey("goldNum"), gold);
        EXPECT_EQ(game()->getLevelStar(3), 0);
        EXPECT_FALSE(game()->getIsLevelUnlock(4));
    }
};

TEST_P(RefusedLevelTest, IsNotStartedSaysSoAndLeadsBackWithNothingBooked) {
    overlay(dir_, "mapData/level3.json", GetParam().file);
    game()->setSelectedGameMode(guanKa);
    game()->setSelectedLevel(3);
    int gold = game()->getGoldNum();
    int backs = 0;
    // Built by hand and not with start(), because this test needs a back route it can count.
    ax::Scene* scene = LoadingGame::createScene(
        *game(),
        [&backs](GlobalParameter&) {
            ++backs;
            return ax::Scene::create();
        },
        handover());
    run(scene);
    frames(1);
    LoadingGame* loading = findLoading(scene);
    ASSERT_NE(loading, nullptr);
    // Longer than the five seconds a good level needs, so a screen that wrongly went on would have
    // handed over by now.
    seconds(8);
    EXPECT_TRUE(loading->getIsRefused());
    EXPECT_EQ(handovers_.count, 0);
    EXPECT_TRUE(game()->getMapsCache().empty());
    expectNothingBooked(gold);

    auto* notice = dynamic_cast<WarnningLayer*>(loading->getRefusalNotice());
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isRunning());
    ASSERT_NE(notice->getTextLabel(), nullptr);
    EXPECT_EQ(notice->getTextLabel()->getString(),
              LocalizedStrings::getStringByKey("guanKaSunHuaiTiShi"));
    // Two empty strings would also pass the comparison above, for instance if the key had no text.
    EXPECT_FALSE(notice->getTextLabel()->getString().empty());
    tapNode(notice->getOkButton());
    // The replaced scene becomes the running one with the next frame, so the checks on the way
    // back wait for it.
    frames(1);
    EXPECT_EQ(backs, 1);
    EXPECT_NE(ax::Director::getInstance()->getRunningScene(), scene);
    expectNothingBooked(gold);
}

// The text must contain `from`: otherwise find() gives npos and replace() throws
// std::out_of_range. Only the first occurrence changes.
std::string replacedOnce(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

// Both arguments are pasted in as raw JSON, unchecked, which lets a caller break the syntax on
// purpose. With "[{\"x\": 1" and "" neither the array nor its object is closed and enemyDatas has
// no value.
std::string levelWith(const std::string& born, const std::string& enemies) {
    return R"({"map": {"mapType": 1, "star1": 3, "star2": 5, "playerBornPonits": )" + born +
           R"(, "enemyDatas": )" + enemies + "}}";
}

// The cases go from files that do not parse, through valid JSON of the wrong shape or with a side
// missing, to values of the wrong size or type. 1e308 fits a double but is far beyond a float.
// "starsAsText" starts from a usable level and changes one field, so only that field can cause the
// refusal.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedLevelTest,
    ::testing::Values(
        BrokenLevel{"empty", ""}, BrokenLevel{"truncated", levelWith("[{\"x\": 1", "")},
        BrokenLevel{"garbage", "{ not json"}, BrokenLevel{"notAnObject", "\"level\""},
        BrokenLevel{"noPlayer", levelWith("[]", R"([{"posX": 900, "posY": 300}])")},
        BrokenLevel{"noEnemy", levelWith(R"([{"x": 100, "y": 300}])", "[]")},
        BrokenLevel{"hugeCoordinate",
                    levelWith(R"([{"x": 100, "y": 300}])", R"([{"posX": 1e308, "posY": 300}])")},
        BrokenLevel{"enemyJustOutsideTheMap",
                    levelWith(R"([{"x": 100, "y": 300}])", R"([{"posX": 1965, "posY": -60}])")},
        BrokenLevel{"starsAsText", replacedOnce(levelWith(R"([{"x": 100, "y": 300}])",
                                                          R"([{"posX": 900, "posY": 300}])"),
                                                "\"star1\": 3", "\"star1\": \"four\"")},
        BrokenLevel{"positionsAsText",
                    levelWith(R"([{"x": 100, "y": 300}])", R"([{"posX": "900", "posY": "300"}])")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadingGameTest, TerrainWithoutGroundIsRefusedAndWithoutABackRouteTheGameEnds) {
    // Level 1 stands on the first map family; its terrain picture made fully transparent.
    ax::Image clear;
    ASSERT_TRUE(clear.initWithSize(64, 64, ax::Color4B(0, 0, 0, 0)));
    std::string picture = dir_.path() + "overlay/ingame/map_slc_u_001.png";
    // Called for the search path and the file's place in the overlay; saveToFile then writes the
    // real picture over the empty one.
    overlay(dir_, "ingame/map_slc_u_001.png", "");
    ASSERT_TRUE(clear.saveToFile(picture));
    game()->setSelectedGameMode(guanKa);
    game()->setSelectedLevel(1);
    LoadingGame* loading = start();
    ASSERT_NE(loading, nullptr);
    seconds(8);
    EXPECT_TRUE(loading->getIsRefused());
    EXPECT_NE(loading->getRefusalReason().find("map_slc_u_001.png' has no ground"),
              std::string::npos)
        << loading->getRefusalReason();
    EXPECT_EQ(handovers_.count, 0);
    EXPECT_TRUE(game()->getMapsCache().empty());
    auto* notice = dynamic_cast<WarnningLayer*>(loading->getRefusalNotice());
    ASSERT_NE(notice, nullptr);
    // Checked before the tap, so that the end of the game can only come from the button. With
    // neither a route of its own nor a default one, the screen has nowhere to lead back to.
    EXPECT_FALSE(ax::Director::getInstance()->isEnded());
    tapNode(notice->getOkButton());
    EXPECT_TRUE(ax::Director::getInstance()->isEnded());
}

TEST_F(LoadingGameTest, ACombatantWithNoGroundBelowItIsRefusedBeforeTheBattle) {
    // A terrain of 400 x 300 points whose ground is a block under the left half only.
    ax::Image half;
    ASSERT_TRUE(half.initWithSize(400, 300, ax::Color4B(0, 0, 0, 0)));
    // The block spans x 0 to 199. The player at x 100 and the first case's enemy at x 150 stand
    // over it, while the second case's enemy at x 300 has nothing below.
    for (int x = 0; x < 200; ++x) {
        for (int y = 200; y < 300; ++y) {
            half.setPixel(x, y, ax::Color4B(90, 60, 30, 255));
        }
    }
    overlay(dir_, "ingame/map_slc_u_001.png", "");
    ASSERT_TRUE(half.saveToFile(dir_.path() + "overlay/ingame/map_slc_u_001.png"));
    // One level each: a level file read once is kept for the rest of the process.
    struct Case {
        int level;
        const char* enemies;
        const char* says;  // "" when the level goes on to its battle
    };
    // The file says posY 200 and the reason says 220: the position checked lies 20 points above
    // the stored one. Enemies are numbered from 1 in the message.
    for (const Case& c : {Case{1, R"([{"posX": 150, "posY": 200}])", ""},
                          Case{2, R"([{"posX": 300, "posY": 200}])",
                               "enemy 1 at (300, 220) has no ground below it"}}) {
        SCOPED_TRACE(c.enemies);
        restartRun();
        // The count has to start from zero for each case, or the first level's hand-over would be
        // charged to the second.
        handovers_ = {};
        overlay(dir_, "mapData/level" + std::to_string(c.level) + ".json",
                levelWith(R"([{"x": 100, "y": 150}])", c.enemies));
        game()->setSelectedGameMode(guanKa);
        game()->setSelectedLevel(c.level);
        LoadingGame* loading = start();
        ASSERT_NE(loading, nullptr);
        // A level that goes on hands the screen over, which ends the loading screen.
        loading->retain();
        seconds(8);
        EXPECT_EQ(loading->getIsRefused(), *c.says != 0);
        // An empty `says` is found at position 0 of any string, so this line tests nothing for the
        // level that goes on; the two counts around it do.
        EXPECT_NE(loading->getRefusalReason().find(c.says), std::string::npos)
            << loading->getRefusalReason();
        EXPECT_EQ(handovers_.count, *c.says ? 0 : 1);
        loading->release();
    }
}

TEST_F(LoadingGameTest, ARefusedLevelOpenedWithoutARouteTakesTheDefaultOne) {
    overlay(dir_, "mapData/level5.json", "[]");
    game()->setSelectedGameMode(guanKa);
    game()->setSelectedLevel(5);
    ax::Scene* hub = nullptr;
    LoadingGame::setDefaultBackRoute(
        [&hub](GlobalParameter&) { return hub = ax::Scene::create(); });
    // The default route is static and its lambda refers to the local `hub`. A destructor clears it
    // even when a failed ASSERT returns early, and being declared after `hub` it runs while that
    // variable still exists.
    struct Uninstall {
        ~Uninstall() { LoadingGame::setDefaultBackRoute(nullptr); }
    } uninstall;
    LoadingGame* loading = start();
    ASSERT_NE(loading, nullptr);
    // One frame is enough: the refusal does not wait for the bar.
    ASSERT_TRUE(loading->getIsRefused());
    tapNode(static_cast<WarnningLayer*>(loading->getRefusalNotice())->getOkButton());
    frames(1);
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(ax::Director::getInstance()->getRunningScene(), hub);
    EXPECT_FALSE(ax::Director::getInstance()->isEnded());
}

TEST_F(LoadingGameTest, ScreensReplacedBeforeTheirFirstFrameLeaveNoTimerBehind) {
    game()->setSelectedGameMode(guanKa);
    game()->setSelectedLevel(2);
    run(ax::Scene::create());
    frames(1);
    ax::Scheduler* scheduler = ax::Director::getInstance()->getScheduler();
    for (int round = 0; round < 30; ++round) {
        ax::Scene* dropped = LoadingGame::createScene(*game(), nullptr, handover());
        LoadingGame* droppedLayer = findLoading(dropped);
        ASSERT_NE(droppedLayer, nullptr);
        ASSERT_TRUE(scheduler->isScheduled("updateLoading", droppedLayer));
        // The timer exists from creation on, before the scene has ever run. Replacing this scene
        // again before any frame means it never becomes the running one, so leaving the stage
        // cannot be what clears its timer.
        ax::Director::getInstance()->replaceScene(dropped);
        ax::Scene* kept = LoadingGame::createScene(*game(), nullptr, handover());
        ax::Director::getInstance()->replaceScene(kept);
        EXPECT_FALSE(scheduler->isScheduled("updateLoading", droppedLayer)) << round;
        frames(2);
        // The kept screen must still be ticking, which shows that the clean-up reached only the
        // dropped layer.
        EXPECT_TRUE(scheduler->isScheduled("updateLoading", findLoading(kept))) << round;
    }
}

TEST_F(LoadingGameTest, FreeForAllDrawsAMapAndFourDistinctRivalsWhoArriveInOrder) {
    // Seeded before the screen is created, as the map and the rivals are drawn while it starts.
    ax::Random::seed(7);
    game()->setSelectedGameMode(luanDou);
    LoadingGame* loading = start();
    ASSERT_NE(loading, nullptr);

    int mapIndex = game()->getCacheLuanDouMapIndex();
    EXPECT_GE(mapIndex, 1);
    EXPECT_LE(mapIndex, 8);
    const auto& names = game()->getLuanDouNames();
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 4u);
    ASSERT_EQ(game()->getLuanDouPlayerTypes().size(), 4u);
    ASSERT_EQ(game()->getLuanDouWeaponTypes().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_LE(game()->getLuanDouPlayerTypes()[static_cast<size_t>(i)], 3);
        EXPECT_LE(game()->getLuanDouWeaponTypes()[static_cast<size_t>(i)], 9);
    }

    // When each rival's rings (slot 0) and its name (slot 3) first show.
    std::vector<float> ringsAt(4, -1), nameAt(4, -1);
    float t = SceneTest::kDt;  // the frame of start()
    // Three seconds lie past the latest expected name at 2.3 s. The loop also stops at a
    // hand-over, because the layer is not retained here and its nodes must not be read afterwards.
    while (t < 3 && handovers_.count == 0) {
        for (int i = 0; i < 4; ++i) {
            const auto& nodes = loading->getRivalNodes(i);
            ASSERT_EQ(nodes.size(), 4u);
            // A slot may hold null, so a rival can have no rings; its time then stays at -1 and
            // the ring checks below are skipped.
            if (ringsAt[i] < 0 && nodes[0] && nodes[0]->isVisible()) {
                ringsAt[i] = t;
            }
            if (nameAt[i] < 0 && nodes[3] && nodes[3]->isVisible()) {
                nameAt[i] = t;
            }
        }
        frames(1);
        t += SceneTest::kDt;
    }
    for (int i = 0; i < 4; ++i) {
        ASSERT_GE(nameAt[i], 0) << "rival " << i;
        // Rings are expected from 0.5 s to 2.0 s and each name 0.3 s after its rings, which gives
        // 0.8 s to 2.3 s for the names. The 0.05 s margin covers the steps of whole frames.
        EXPECT_GE(nameAt[i], 0.8f - 0.05f);
        EXPECT_LE(nameAt[i], 2.3f + 0.05f);
        if (ringsAt[i] >= 0) {
            EXPECT_GE(ringsAt[i], 0.5f - 0.05f);
            EXPECT_LE(ringsAt[i], 2.0f + 0.05f);
            EXPECT_NEAR(nameAt[i] - ringsAt[i], 0.3f, 0.05f);
        }
    }
    seconds(6);
    EXPECT_EQ(handovers_.count, 1);
}

TEST_F(LoadingGameTest, DrawsDistinctNamesEvenFromAListTooShortForFour) {
    struct Case {
        std::vector<std::string> list;
    };
    const Case cases[] = {{{"甲", "乙", "丙", "丁", "戊", "己"}}, {{"甲", "乙"}}, {{"甲"}}, {{}}};
    for (const Case& c : cases) {
        size_t next = 0;
        // Deals the list in order and starts over at its end, so a short list repeats for ever.
        // From two entries the third draw is the first name again, and the remaining two of four
        // names have to come from elsewhere. The empty list is handled first, since the modulo
        // would divide by zero.
        auto draw = [&c, &next]() -> std::string {
            if (c.list.empty()) {
                return "";
            }
            return c.list[next++ % c.list.size()];
        };
        std::vector<std::string> names = LoadingGame::drawDistinctNames(draw, 4);
        ASSERT_EQ(names.size(), 4u);
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 4u);
        // Names from the list must come first and in the order drawn: four of the six in the
        // longest case, one in the shortest, none for the empty list.
        for (size_t i = 0; i < std::min<size_t>(4, c.list.size()); ++i) {
            EXPECT_EQ(names[i], c.list[i]);
        }
        for (const std::string& name : names) {
            EXPECT_FALSE(name.empty());
        }
    }
}

// Types 0 and 7 lie outside the known maps: front and platform pictures are then empty strings,
// while the backdrop still gets a picture, chosen by the flag.
TEST_F(LoadingGameTest, MapPicturesByType) {
    EXPECT_EQ(LoadingGame::getMapFrontName(2), "ingame/map_jyt_u_001.png");
    EXPECT_EQ(LoadingGame::getMapPingTaiName(3), "ingame/map_hcc_t_001.png");
    EXPECT_EQ(LoadingGame::getMapFrontName(4), "ingame/map_hys_u_001.png");
    EXPECT_EQ(LoadingGame::getMapBackName(6, false), "ingame/map_zjd_d_001.jpg");
    EXPECT_EQ(LoadingGame::getMapFrontName(7), "");
    EXPECT_EQ(LoadingGame::getMapPingTaiName(0), "");
    // The two modes fall back to different backdrops.
    EXPECT_EQ(LoadingGame::getMapBackName(7, true), "ingame/map_slc_d_001.jpg");
    EXPECT_EQ(LoadingGame::getMapBackName(7, false), "ingame/map_hcc_d_001.jpg");
}
