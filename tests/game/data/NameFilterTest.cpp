/*
 * Checks how forbidden words are split from a text file, how names are tested against them, and
 * how random names are read from JSON and drawn. Tests that go through the game object write their
 * resource files before asking for it; the others fill a NameFilter directly.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "GameDataFixture.h"
#include "base/Random.h"

namespace {

using NameFilterTest = GameDataTest;

TEST_F(NameFilterTest, WordsSplitBySeparatorDropOneByteWords) {
    writeRes("strings/pingbi.txt", "ab|c|de|tail");
    writeRes("strings/fenGeFu.txt", "|");
    GlobalParameter* gp = game();
    // Here c is dropped for being one byte long, and tail because no separator follows it.
    EXPECT_EQ(gp->getNameFilter().getPingBiCi(), (std::vector<std::string>{"ab", "de"}));
    struct Case {
        const char* name;
        bool rejected;
    };
    // Matching looks for a word anywhere in the name and respects case: code is rejected because
    // it contains de, while AB passes.
    for (Case c : {Case{"xxabyy", true}, Case{"a b", false}, Case{"AB", false}, Case{"tail", false},
                   Case{"c", false}, Case{"code", true}, Case{"", false}}) {
        EXPECT_EQ(gp->isFeiFaString(c.name), c.rejected) << c.name;
    }
}

TEST_F(NameFilterTest, MultiByteSeparatorAndChineseWords) {
    NameFilter f;
    f.addWordsFrom("\xE5\x9D\x8F<>\xE4\xBA\xBA<><>x<>", "<>");  // 坏 人 (empty) x
    // Length is counted in bytes, so a single Chinese character, three bytes in UTF-8, is kept
    // while x is dropped.
    ASSERT_EQ(f.getPingBiCi().size(), 2u);
    EXPECT_TRUE(f.isFeiFaString("\xE5\xA5\xBD\xE4\xBA\xBA"));
    EXPECT_FALSE(f.isFeiFaString("\xE5\xA5\xBD"));
}

TEST_F(NameFilterTest, EmptyOrMissingFilesGiveEmptyLists) {
    writeRes("strings/pingbi.txt", "ab|cd|");
    writeRes("strings/fenGeFu.txt", "");
    GlobalParameter* gp = game();
    // An empty separator yields no words at all, rather than the whole file as one word.
    EXPECT_TRUE(gp->getNameFilter().getPingBiCi().empty());
    EXPECT_FALSE(gp->isFeiFaString("ab"));
    EXPECT_TRUE(gp->getNameFilter().getRandomNames().empty());
    EXPECT_EQ(gp->getRandomUserName(), "");
}

TEST_F(NameFilterTest, NameListIsFilteredInFileOrder) {
    writeRes("strings/pingbi.txt", "bad|");
    writeRes("strings/fenGeFu.txt", "|");
    writeRes("strings/gameData.json", R"({"names": ["Ann", "badger", 5, "Bob", "Cy"]})");
    GlobalParameter* gp = game();
    const auto& names = gp->getNameFilter().getRandomNames();
    // The number 5 is skipped as it is not a string, and badger because it contains bad.
    EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Bob", "Cy"}));
    std::set<std::string> drawn;
    // A fixed seed makes the 60 draws repeatable, enough for all three names to turn up.
    ax::Random::seed(5);
    for (int i = 0; i < 60; ++i) {
        drawn.insert(gp->getRandomUserName());
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"Ann", "Bob", "Cy"}));
}

TEST_F(NameFilterTest, NamesMemberThatIsNotAnArrayGivesNoNames) {
    for (const char* json : {R"({"names": "Ann"})", R"(["Ann"])", "{", ""}) {
        // A fresh filter for each text keeps one case from hiding the result of another.
        NameFilter f;
        f.addNamesFromJson(json);
        EXPECT_TRUE(f.getRandomNames().empty()) << json;
    }
}

}  // namespace
