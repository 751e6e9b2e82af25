/*
 * Runs the static form checks of LogoScene over tables of inputs, with no scene or director, and
 * compares the name of the warning each one returns. Registration also takes a NameFilter, built
 * here from a short word list; login takes just the two boxes and the network state.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/data/NameFilter.h"
#include "game/shell/LogoScene.h"

namespace {

// Words match inside longer text, as "myadmin" and "GMx" show in the table. The separator at the
// end of the list must not yield an empty word, which would be found in every name.
NameFilter words() {
    NameFilter filter;
    filter.addWordsFrom("admin|GM|", "|");
    return filter;
}

}  // namespace

// The first failing check decides the warning, so the order is what the player sees: a typing
// mistake shows even offline, and only a clean form meets the network test.
TEST(LogoSceneChecks, RegistrationReportsTheFirstFailingCheckInItsOrder) {
    // Rows fail later checks on purpose to pin the order: "myadmin" also has a repeat that differs
    // and no network, yet the account name is what gets reported.
    struct Case {
        const char* id;
        const char* mima;
        const char* again;
        const char* nickname;
        bool network;
        const char* warning;
    } cases[] = {
        {"", "", "x", "", false, "WarnningIDNull"},
        {"acc", "", "", "nick", true, "WarnningIDNull"},
        {"", "pw", "pw", "nick", true, "WarnningIDNull"},
        {"myadmin", "pw", "other", "", false, "ZhangHaoFeiFa"},
        {"acc", "pw", "other", "", false, "WarnningNiChengNull"},
        {"acc", "pw", "other", "GMx", false, "WarnningNiChengFeiFa"},
        {"acc", "pw", "other", "nick", false, "WarnningMiMaBuYiZhi"},
        {"acc", "pw", "pw", "nick", false, "WarnningNetwork"},
        {"acc", "pw", "pw", "nick", true, ""},
        {"账号", "密 码", "密 码", "昵称", true, ""},
    };
    NameFilter filter = words();
    for (const Case& c : cases) {
        EXPECT_EQ(LogoScene::checkZhuCe(c.id, c.mima, c.again, c.nickname, c.network, filter),
                  c.warning)
            << c.id << " / " << c.mima << " / " << c.again << " / " << c.nickname << " / "
            << c.network;
    }
}

TEST(LogoSceneChecks, LoginAsksForTheNetworkBeforeTheBoxes) {
    // Either blank box gives the same warning, and no word filter is involved. Offline, a complete
    // form and a blank one get the same answer, since the boxes are not reached.
    struct Case {
        const char* id;
        const char* mima;
        bool network;
        const char* warning;
    } cases[] = {
        {"", "", false, "WarnningNetwork"},
        {"acc", "pw", false, "WarnningNetwork"},
        {"", "pw", true, "WarnningIDNull"},
        {"acc", "", true, "WarnningIDNull"},
        {"acc", "pw", true, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LogoScene::checkDengLu(c.id, c.mima, c.network), c.warning)
            << c.id << " / " << c.mima << " / " << c.network;
    }
}
