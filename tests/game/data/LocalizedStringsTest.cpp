/*
 * Checks the text table that is looked up by key and the helper that replaces substrings. The
 * table tests write a plist through the fixture and read it back with getStringByKey, once for the
 * decoding of values and once for a table that changes with the search paths. The replacement test
 * needs no files and runs a small table of cases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameDataFixture.h"

namespace {

using LocalizedStringsTest = GameDataTest;

TEST_F(LocalizedStringsTest, ValuesUnescapeLineBreaksAndMissingKeysAreEmpty) {
    // The raw string keeps backslashes as they are, so the first value holds a backslash and an n,
    // not a line break. Turning the pair into one is the lookup's work.
    writeRes("strings/strings_CN.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>two</key><string>a\nb</string>
<key>guanKa</key><string>&#20851;&#21345;</string>
<key>plain</key><string>x\\y</string>
</dict></plist>)");
    EXPECT_EQ(LocalizedStrings::getStringByKey("two"), "a\nb");
    // The numeric references 20851 and 21345 come back as UTF-8, three bytes each.
    EXPECT_EQ(LocalizedStrings::getStringByKey("guanKa"), "\xE5\x85\xB3\xE5\x8D\xA1");
    EXPECT_EQ(LocalizedStrings::getStringByKey("plain"), "x\\\\y");
    EXPECT_EQ(LocalizedStrings::getStringByKey("nope"), "");
}

// The table is read where the search paths lead: a folder laid over the resources brings its own
// table, and taking it away brings the first back.
TEST_F(LocalizedStringsTest, TheTableComesFromWhereTheSearchPathsLead) {
    auto table = [](const char* value) {
        return std::string(R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)") +
               "<key>k</key><string>" + value + "</string></dict></plist>";
    };
    writeRes("strings/strings_CN.plist", table("shipped"));
    dir_.write("over/strings/strings_CN.plist", table("laid over"));
    EXPECT_EQ(LocalizedStrings::getStringByKey("k"), "shipped");
    // Keeps the fixture's own paths so that the end of the test can return to exactly these.
    std::vector<std::string> paths = ax::FileUtils::getInstance()->getSearchPaths();
    ax::FileUtils::getInstance()->setSearchPaths({dir_.path() + "over/", dir_.path() + "res/"});
    EXPECT_EQ(LocalizedStrings::getStringByKey("k"), "laid over");
    ax::FileUtils::getInstance()->setSearchPaths(paths);
    EXPECT_EQ(LocalizedStrings::getStringByKey("k"), "shipped");
}

TEST(ReplaceAllTest, Cases) {
    struct Case {
        const char *text, *from, *to, *expected;
    };
    // In "abb" the first replacement leaves "ab", which matches again and gives "a". In "xx" the
    // replacement contains the searched text, so each original x is doubled just once, as
    // repeating would never end. An empty search text changes nothing.
    for (Case c : {Case{"a-b-c", "-", "+", "a+b+c"}, Case{"abb", "ab", "a", "a"},
                   Case{"xx", "x", "xx", "xxxx"}, Case{"abc", "", "z", "abc"},
                   Case{"none", "q", "r", "none"}}) {
        std::string text = c.text;
        LocalizedStrings::replaceAll(text, c.from, c.to);
        EXPECT_EQ(text, c.expected) << c.text << " " << c.from << "->" << c.to;
    }
}

}  // namespace
