/*
 * Checks how level files under mapData are turned into records, which of them are refused as
 * unplayable, and when a file is read again. Each test writes its own JSON through the fixture,
 * then asks the LevelDatas singleton for the record with getLevelData or for the reason of a
 * refusal with getLevelProblem, where an empty string means playable. Free-for-all maps go the
 * same way through their own pair of getters. The parameterised refusal suite starts from one
 * playable text and breaks it a single way per case. The last test leaves the written files aside
 * and runs over the shipped levels.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameDataFixture.h"

namespace {

class LevelDatasTest : public GameDataTest {
protected:
    LevelDatas* levels() { return LevelDatas::getInstance(); }
    // Wraps the given object in the outer "map" member that a level file needs, so the tests write
    // just the inner part. Level 4 ends up in mapData/level4.json.
    void writeLevel(int n, const std::string& map) {
        writeRes("mapData/level" + std::to_string(n) + ".json", R"({"map":)" + map + "}");
    }
};

// Mixes complete entries with incomplete ones on purpose: a point with no y, a platform with no
// angle, an enemy with no posY and an unlisted type, an action with no name, and a wave that is an
// empty object. The defaults are checked on these.
const char* const kFullLevel = R"({
  "star1": 3, "star2": 5, "mapType": 2, "siDouHuiHe": 8,
  "playerBornPonits": [{"x": 100, "y": 300}, {"x": 7}],
  "pingTai": [{"x": 100, "y": 300}, {"x": 50, "y": 60, "angle": 15}],
  "enemyDatas": [
    {"type": 2, "posX": 400, "posY": 200, "blood": 300, "attack": 20, "enableMove": 1,
     "weapon": 3, "actions": [{"huiHe": 2, "action": "fly", "tarX": 10, "tarY": 20},
                              {"huiHe": 4, "tarX": 1}]},
    {"posX": 90, "type": 9}
  ],
  "waitCreateEnemyDatas": [{"huiHe": 3, "enemyDatas": [{"type": 1, "posX": 5, "posY": 6}]},
                           {}]
})";

TEST_F(LevelDatasTest, StoryLevelFieldsOffsetsAndDefaults) {
    writeLevel(4, kFullLevel);
    LevelData d = levels()->getLevelData(4);
    EXPECT_EQ(d.level, 4);
    EXPECT_EQ(d.star1, 3);
    EXPECT_EQ(d.star2, 5);
    EXPECT_EQ(d.mapType, 2);
    EXPECT_EQ(d.siDouHuiHe, 8);
    ASSERT_EQ(d.playerBornPonits.size(), 2u);
    EXPECT_EQ(d.playerBornPonits[0].x, 100);
    // Born points and enemies are lifted by 20 when read, so 300 in the file becomes 320 here.
    // Platforms are not: theirs stays 300 below.
    EXPECT_EQ(d.playerBornPonits[0].y, 320);
    EXPECT_EQ(d.playerBornPonits[1].x, 0);  // a point lacking y is kept at the origin
    EXPECT_EQ(d.playerBornPonits[1].y, 0);
    ASSERT_EQ(d.pingTaiPositions.size(), 2u);
    ASSERT_EQ(d.pingTaiAngles.size(), 2u);
    EXPECT_EQ(d.pingTaiPositions[0].y, 300);
    // Positions and angles are two parallel lists, so a platform without an angle must still add a
    // 0. Otherwise the 15 of the second platform would slide to index 0.
    EXPECT_EQ(d.pingTaiAngles[0], 0);
    EXPECT_EQ(d.pingTaiAngles[1], 15);

    ASSERT_EQ(d.enemyDatas.size(), 2u);
    const EnemyData& e = d.enemyDatas[0];
    EXPECT_EQ(e.playerType, Role5);
    EXPECT_EQ(e.posX, 400);
    EXPECT_EQ(e.posY, 220);
    // Defense and speed are not in the file, so 5 and 3 are what the reader fills in by itself.
    EXPECT_EQ(e.defense, 5);
    EXPECT_EQ(e.speed, 3);
    EXPECT_EQ(e.blood, 300);
    EXPECT_EQ(e.attack, 20);
    EXPECT_TRUE(e.enableMove);
    EXPECT_EQ(e.weapon, 3);
    ASSERT_EQ(e.actions.size(), 2u);
    EXPECT_EQ(e.actions[0].action, "fly");
    EXPECT_EQ(e.actions[0].tarY, 20);
    EXPECT_EQ(e.actions[1].action, "");  // no name: does nothing in battle

    const EnemyData& open = d.enemyDatas[1];  // posX without posY, unknown type
    // Half a position counts as none: posX 90 is dropped along with the absent posY, and the lift
    // of 20 is not added to the 0.
    EXPECT_EQ(open.posX, 0);
    EXPECT_EQ(open.posY, 0);
    EXPECT_EQ(open.playerType, Monster);
    EXPECT_FALSE(open.enableMove);
    EXPECT_EQ(open.blood, 100);
    EXPECT_EQ(open.attack, 10);
    EXPECT_EQ(open.weapon, 0);

    ASSERT_EQ(d.waitCreateEnemyDatas.size(), 2u);
    EXPECT_EQ(d.waitCreateEnemyDatas[0].huiHe, 3);
    ASSERT_EQ(d.waitCreateEnemyDatas[0].enemyDatas.size(), 1u);
    EXPECT_EQ(d.waitCreateEnemyDatas[0].enemyDatas[0].playerType, Monster);
    // Enemies inside a wave get the same lift as those of the first line-up: 6 + 20 = 26.
    EXPECT_EQ(d.waitCreateEnemyDatas[0].enemyDatas[0].posY, 26);
    // An empty wave object keeps its place in the list, with round 0 and no enemies, so the waves
    // after it would keep their index.
    EXPECT_EQ(d.waitCreateEnemyDatas[1].huiHe, 0);
    EXPECT_TRUE(d.waitCreateEnemyDatas[1].enemyDatas.empty());
}

TEST_F(LevelDatasTest, NumbersAreClampedToTheLevelRange) {
    writeLevel(1, R"({"star1": 1})");
    writeLevel(20, R"({"star1": 20})");
    struct Case {
        int asked, level;
    };
    // Numbers below 1 give level 1 and numbers above 20 give level 20. Each file carries its own
    // number as star1, which proves that the clamped file was really opened and that not just the
    // level field was adjusted.
    for (Case c : {Case{0, 1}, Case{-5, 1}, Case{25, 20}, Case{1, 1}, Case{20, 20}}) {
        LevelData d = levels()->getLevelData(c.asked);
        EXPECT_EQ(d.level, c.level) << c.asked;
        EXPECT_EQ(d.star1, c.level) << c.asked;
    }
}

TEST_F(LevelDatasTest, AbsentOptionalMembersGiveDefaults) {
    writeLevel(2, R"({"star2": 4})");
    LevelData d = levels()->getLevelData(2);
    EXPECT_EQ(d.level, 2);
    // The round limit is the one plain number here whose default is not 0: left out of the file,
    // it reads as 100.
    EXPECT_EQ(d.siDouHuiHe, 100);
    EXPECT_EQ(d.star1, 0);
    EXPECT_EQ(d.mapType, 0);
    EXPECT_TRUE(d.playerBornPonits.empty());
    EXPECT_TRUE(d.enemyDatas.empty());
}

TEST_F(LevelDatasTest, ValidFilesAreReadOnceBrokenOnesAgain) {
    writeLevel(3, R"({"star1": 1})");
    EXPECT_EQ(levels()->getLevelData(3).star1, 1);
    // The file changes on disk under the same path, and the cached record with star1 1 must still
    // be the answer.
    writeLevel(3, R"({"star1": 9})");
    EXPECT_EQ(levels()->getLevelData(3).star1, 1);  // served from the cache
    // A folder laid over the resources has its own file of that name, read once in its turn; the
    // first is read again when the folder goes.
    dir_.write("over/mapData/level3.json", R"({"map": {"star1": 7}})");
    // The folder listed first wins, so the same relative name now leads to another file. A cache
    // keyed by level number alone would go on returning 1 here.
    ax::FileUtils::getInstance()->setSearchPaths({dir_.path() + "over/", dir_.path() + "res/"});
    EXPECT_EQ(levels()->getLevelData(3).star1, 7);
    ax::FileUtils::getInstance()->setSearchPaths({dir_.path() + "res/"});
    // The value is 9 and not the 1 cached earlier, which shows that the return to the first folder
    // read the rewritten file afresh.
    EXPECT_EQ(levels()->getLevelData(3).star1, 9);

    // Four ways to fail: text that is no JSON, an object without "map", an array at the top, and
    // an empty file. Each gives a default record whose level is 0, and that 0 is how a caller
    // tells it from a real one.
    for (const char* broken : {"not json", R"({"other": 1})", "[1,2]", ""}) {
        writeRes("mapData/level5.json", broken);
        LevelData d = levels()->getLevelData(5);
        EXPECT_EQ(d.level, 0) << broken;
        EXPECT_EQ(d.siDouHuiHe, 100) << broken;
        EXPECT_TRUE(d.enemyDatas.empty()) << broken;
    }
    EXPECT_EQ(levels()->getLevelData(6).level, 0);  // no file at all
    writeLevel(5, R"({"star1": 2})");
    EXPECT_EQ(levels()->getLevelData(5).star1, 2);  // a failed read was not remembered
}

TEST_F(LevelDatasTest, CallersGetCopies) {
    writeLevel(7, kFullLevel);
    LevelData d = levels()->getLevelData(7);
    // Emptying the returned record must leave the cached one alone, so a battle can use up its own
    // list of enemies and the next request still gets both.
    d.enemyDatas.clear();
    EXPECT_EQ(levels()->getLevelData(7).enemyDatas.size(), 2u);
}

TEST_F(LevelDatasTest, FreeForAllMaps) {
    // A free-for-all map sits one layer deeper than a story level, inside "mapdata" within "map".
    // The second file leaves that layer out, so its mapType 1 is not picked up.
    writeRes("mapData/luanDou3.json", R"({"map": {"mapdata": {"mapType": 3, "rivalBlood": 40,
        "rivalAttack": 55, "playerBornPonits": [{"x": 10, "y": 10}],
        "pingTai": [{"x": 1, "y": 2, "angle": -30}]}}})");
    writeRes("mapData/luanDou8.json", R"({"map": {"mapType": 1}})");
    LuanDouLevelData d = levels()->getLuanDouLevelData(3);
    EXPECT_EQ(d.index, 3);
    EXPECT_EQ(d.mapType, 3);
    ASSERT_EQ(d.playerBornPonits.size(), 1u);
    // The lift of 20 applies here as well, 10 becoming 30, while the platform in the next line
    // keeps its y of 2.
    EXPECT_EQ(d.playerBornPonits[0].y, 30);
    EXPECT_EQ(d.pingTaiPositions[0].y, 2);
    EXPECT_EQ(d.pingTaiAngles[0], -30);
    EXPECT_EQ(d.rivalBlood, 40);
    EXPECT_EQ(d.rivalAttack, 55);

    LuanDouLevelData missing = levels()->getLuanDouLevelData(12);  // clamped to 8, lacks mapdata
    // Index 0 marks a record that could not be read, as level 0 does for story levels, even though
    // the request itself was clamped to a valid map.
    EXPECT_EQ(missing.index, 0);
    EXPECT_TRUE(missing.playerBornPonits.empty());
    EXPECT_TRUE(missing.pingTaiPositions.empty());
    // Rivals as generated unless the map says otherwise.
    EXPECT_EQ(missing.rivalBlood, 100);
    EXPECT_EQ(missing.rivalAttack, 100);
}

TEST_F(LevelDatasTest, NumbersTheFileGivesAsNumbersAreReadWhateverTheirForm) {
    LevelData d;
    std::string problem;
    // Parses text directly, without file or cache. It succeeds although the blood is absurd,
    // because reading and checking bounds are separate steps: 3.7 is cut to 3, and 1e40 saturates
    // at the largest int where a plain cast would be undefined.
    ASSERT_TRUE(LevelFileParser::levelFromText(
        R"({"map": {"star1": 3.7, "enemyDatas": [{"posX": 10, "posY": 1, "blood": 1e40}]}})", 1, d,
        &problem))
        << problem;
    EXPECT_EQ(d.star1, 3);
    EXPECT_EQ(d.enemyDatas[0].blood, INT32_MAX);  // refused later, as out of bounds
}

// A level that gives a fight; each refusal case below changes one thing of it.
std::string playable(const std::string& extra = "") {
    // The extra text goes in front of the closing brace, so it has to start with a comma. The
    // refusal cases search this text for fragments such as 1500 or 15}, so changing a number or
    // the spacing here can alter what they replace.
    return R"({"star1": 3, "star2": 5,
      "playerBornPonits": [{"x": 100, "y": 300}],
      "pingTai": [{"x": 900, "y": 400, "angle": 15}],
      "enemyDatas": [{"type": 1, "posX": 1500, "posY": 300, "blood": 200, "weapon": 10,
                      "actions": [{"huiHe": 2, "action": "fly", "tarX": 1000, "tarY": 900}]}])" +
           extra + "}";
}

// One broken file together with a fragment its refusal must contain. The name also becomes part of
// the test's name, so it has to be unique and made of letters and digits.
struct Refusal {
    const char* name;
    std::string file;  // the whole file; "" writes nothing at all
    const char* says;  // part of the problem
    // A valid record without a fight is kept for what it is; one with a value out of bounds is
    // not a record at all.
    bool recordKept = false;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Refusal.
// Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const Refusal& r, std::ostream* os) {
    *os << r.name;
}

// Takes WithParamInterface and not TestWithParam, because the fixture already derives from the
// Test class and a second Test base would be ambiguous.
class LevelRefusalTest : public LevelDatasTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(LevelRefusalTest, ALevelThatCannotBePlayedIsRefusedWithItsReason) {
    const Refusal& r = GetParam();
    // The case is picked by its name, so just "missing" leaves the file unwritten. The "empty"
    // case does write one, holding a single space.
    if (std::string(r.name) != "missing") {
        writeRes("mapData/level9.json", r.file);
    }
    std::string problem = levels()->getLevelProblem(9);
    EXPECT_NE(problem.find("mapData/level9.json"), std::string::npos) << problem;
    EXPECT_NE(problem.find(r.says), std::string::npos) << problem;
    // Refused every time it is asked for; a battle gets no coordinates from a refused record.
    EXPECT_EQ(levels()->getLevelProblem(9), problem);
    // The level field tells the two kinds of refusal apart: it is 9 when the record was read and
    // kept, as with a level that has no enemy, and not 9 when the file gave no record.
    EXPECT_EQ(levels()->getLevelData(9).level == 9, r.recordKept);
}

std::string withMap(const std::string& map) {
    return R"({"map": )" + map + "}";
}

// Changes the first occurrence only. The searched text must be present: with no match find gives
// npos, and replace then throws std::out_of_range.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

// Problems count from 1 and quote coordinates after the lift: posY -60 is reported as -40, and a
// born point at y 300 as 320. In enemyNotAnObject the 5 is put in front of the real enemy, so it
// is entry 1 that gets named. Replacing the only born point with nothing leaves an empty but valid
// list, which is why noPlayer keeps its record while a wrongly typed field does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelRefusalTest,
    ::testing::Values(
        Refusal{"missing", "", "missing"}, Refusal{"empty", " ", "not a level"},
        Refusal{"truncated", withMap(playable()).substr(0, 120), "not a level"},
        Refusal{"garbage", "\x89PNG\r\n\x1a\n garbage", "not a level"},
        Refusal{"array", "[1, 2]", "not a level"},
        Refusal{"mapNotAnObject", R"({"map": 5})", "not a level"},
        Refusal{"noPlayer", withMap(replaced(playable(), R"({"x": 100, "y": 300})", "")),
                "no born point", true},
        Refusal{"noEnemy", withMap(R"({"playerBornPonits": [{"x": 1, "y": 1}], "enemyDatas": []})"),
                "no enemy", true},
        Refusal{"hugePosX", withMap(replaced(playable(), "1500", "1e308")), "enemy 1 at"},
        Refusal{"justOutside", withMap(replaced(playable(), "1500", "1971")), "outside the map"},
        // Within the map's reach for craters, but no ground under it: it would fall out and
        // hand the player a win.
        Refusal{"enemyInTheMargin",
                withMap(replaced(replaced(playable(), "1500", "1965"), "\"posY\": 300",
                                 "\"posY\": -60")),
                "enemy 1 at (1965, -40) stands outside the map"},
        Refusal{"bornPointInTheMargin",
                withMap(replaced(playable(), R"({"x": 100, "y": 300})", R"({"x": -30, "y": 300})")),
                "born point 1 at (-30, 320) stands outside the map"},
        Refusal{"waveEnemyInTheMargin", withMap(playable(R"(, "waitCreateEnemyDatas": [{"huiHe": 3,
                    "enemyDatas": [{"type": 1, "posX": 1940, "posY": 300}]}])")),
                "wave 1 enemy 1 at (1940, 320) stands outside"},
        // Fields of the wrong type refuse the file instead of reading as 0.
        Refusal{"starsAsText", withMap(replaced(playable(), "\"star1\": 3", "\"star1\": \"four\"")),
                "star1 is text, not a number"},
        Refusal{"positionAsText",
                withMap(replaced(playable(), "\"posX\": 1500", "\"posX\": \"1500\"")),
                "enemy 1 posX is text, not a number"},
        Refusal{
            "bornPointAsText",
            withMap(replaced(playable(), R"({"x": 100, "y": 300})", R"({"x": "100", "y": 300})")),
            "playerBornPonits 1 x is text"},
        Refusal{"enemiesNotAList", withMap(R"({"playerBornPonits": [{"x": 100, "y": 300}],
                    "enemyDatas": "none"})"),
                "enemyDatas is text, not a list"},
        Refusal{"enemyNotAnObject",
                withMap(replaced(playable(), "\"enemyDatas\": [{", "\"enemyDatas\": [5, {")),
                "enemyDatas 1 is a number, not an object"},
        Refusal{"roundIsNull", withMap(playable(R"(, "siDouHuiHe": null)")), "siDouHuiHe is null"},
        Refusal{"actionNamedByNumber",
                withMap(replaced(playable(), "\"action\": \"fly\"", "\"action\": 2")),
                "enemy 1 action 1 action is a number, not text"},
        Refusal{"waveEnemiesNotAList",
                withMap(playable(R"(, "waitCreateEnemyDatas": [{"huiHe": 3, "enemyDatas": 4}])")),
                "wave 1 enemyDatas is a number, not a list"},
        Refusal{"deepBelow", withMap(replaced(playable(), R"("y": 300})", R"("y": -1e300})")),
                "born point 1"},
        Refusal{"platformAngle", withMap(replaced(playable(), "15}", "720}")), "angle 720"},
        Refusal{"negativeStars", withMap(replaced(playable(), "\"star1\": 3", "\"star1\": -3")),
                "star1 -3"},
        Refusal{"unknownWeapon", withMap(replaced(playable(), "\"weapon\": 10", "\"weapon\": 11")),
                "weapon 11"},
        Refusal{"noBlood", withMap(replaced(playable(), "200", "0")), "blood 0"},
        Refusal{"farTarget", withMap(replaced(playable(), "\"tarX\": 1000", "\"tarX\": 1e9")),
                "action 1 target"},
        Refusal{"waveRound",
                withMap(playable(R"(, "waitCreateEnemyDatas": [{"huiHe": -1, "enemyDatas": []}])")),
                "wave 1 round -1"},
        Refusal{"waveEnemy", withMap(playable(R"(, "waitCreateEnemyDatas": [{"huiHe": 3,
                    "enemyDatas": [{"posX": 10, "posY": 1e39}]}])")),
                "wave 1 enemy 1"},
        Refusal{"manyPlatforms",
                withMap(replaced(playable(), R"({"x": 900, "y": 400, "angle": 15})",
                                 [] {
                                     // Builds 17 points joined by commas, with none before the
                                     // first, so the list remains valid JSON and the number of
                                     // platforms is what gets refused.
                                     std::string many;
                                     for (int i = 0; i < 17; ++i) {
                                         many += std::string(i ? "," : "") + R"({"x": 1, "y": 1})";
                                     }
                                     return many;
                                 }())),
                "17 platforms"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelDatasTest, PlayableLevelsPassUpToTheEdgeOfTheMap) {
    writeLevel(9, playable());
    EXPECT_EQ(levels()->getLevelProblem(9), "");
    EXPECT_EQ(levels()->getLevelData(9).enemyDatas.size(), 1u);
    // Combatants up to the picture's edges; platforms and walk targets a little beyond.
    writeLevel(
        10, replaced(replaced(replaced(playable(), "1500", "1920"), R"("y": 300})", R"("y": -20})"),
                     "\"tarX\": 1000", "\"tarX\": 1960"));
    // One level tries several edges at once: an enemy at x 1920, a born point whose y of -20 is
    // lifted to exactly 0, and a walk target at 1960. An enemy at 1940 is refused above, so the
    // wider reach is for targets and not for combatants.
    EXPECT_EQ(levels()->getLevelProblem(10), "");

    writeRes("mapData/luanDou4.json", R"({"map": {"mapdata": {"playerBornPonits": [{"x": 10,
        "y": 10}]}}})");
    // One born point is too few for a free-for-all. The maps that follow have two, so they get
    // past this check and fail on the value under test.
    EXPECT_NE(levels()->getLuanDouLevelProblem(4).find("born points"), std::string::npos);
    writeRes("mapData/luanDou5.json", R"({"map": {"mapdata": {"playerBornPonits": [{"x": 10,
        "y": 10}, {"x": 1800, "y": 10}], "pingTai": [{"x": 1, "y": 2, "angle": 1e10}]}}})");
    EXPECT_NE(levels()->getLuanDouLevelProblem(5).find("platform 1 angle"), std::string::npos);
    // Both rounds rewrite the same map 6, so the second also relies on the refused first version
    // not being served again.
    for (const char* figures : {R"("rivalBlood": 0)", R"("rivalAttack": 100000)"}) {
        writeRes("mapData/luanDou6.json",
                 std::string(R"({"map": {"mapdata": {"playerBornPonits": [{"x": 10, "y": 10},
                 {"x": 1800, "y": 10}], )") +
                     figures + "}}}");
        std::string problem = levels()->getLuanDouLevelProblem(6);
        // Skips the opening quote and takes ten characters, giving rivalBlood in full and
        // rivalAttac for the other, which is enough to show that the right member is named.
        EXPECT_NE(problem.find(std::string(figures).substr(1, 10)), std::string::npos) << problem;
    }
}

TEST_F(LevelDatasTest, EveryShippedLevelCanBePlayed) {
    // Replaces the fixture's folders with the real resources, so a badly edited level or map fails
    // here with its number.
    ax::FileUtils::getInstance()->setSearchPaths({std::string(ARCSHOT_RES_DIR) + "/"});
    for (int n = 1; n <= LevelDatas::kLevelCount; ++n) {
        EXPECT_EQ(levels()->getLevelProblem(n), "") << n;
    }
    for (int n = 1; n <= LevelDatas::kLuanDouMapCount; ++n) {
        EXPECT_EQ(levels()->getLuanDouLevelProblem(n), "") << n;
    }
}

}  // namespace
