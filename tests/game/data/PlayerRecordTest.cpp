/*
 * Checks the player's record on its way to the server and back. GlobalParameter writes the record
 * as a form with a fixed field order, and parsePlayerJsonString merges a server reply into the
 * stored values and the role objects. A dirty mark and a change count in the profile decide
 * whether a merged record has to be uploaded, and acknowledging a form clears the mark only if
 * nothing was booked since. The remaining tests feed replies that are malformed, deeply nested or
 * oversized.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GameDataFixture.h"
#include "game/data/FormEncoding.h"

namespace {

using PlayerRecordTest = GameDataTest;

// Sixteen fields, four for each of four roles, in the exact order of the form. The form numbers
// roles from 1, while the store keys used below count from 0.
const char* const kZeroStrengthening =
    "qiangHuaPlayer_blood_1=0&qiangHuaPlayer_damage_1=0&qiangHuaPlayer_defense_1=0&"
    "qiangHuaPlayer_speed_1=0&qiangHuaPlayer_blood_2=0&qiangHuaPlayer_damage_2=0&"
    "qiangHuaPlayer_defense_2=0&qiangHuaPlayer_speed_2=0&qiangHuaPlayer_blood_3=0&"
    "qiangHuaPlayer_damage_3=0&qiangHuaPlayer_defense_3=0&qiangHuaPlayer_speed_3=0&"
    "qiangHuaPlayer_blood_4=0&qiangHuaPlayer_damage_4=0&qiangHuaPlayer_defense_4=0&"
    "qiangHuaPlayer_speed_4=0";

TEST_F(PlayerRecordTest, FormOfANewInstallation) {
    std::string expected = std::string("id=&mima=&gold=50&zhanDouLi=248&jifen=0&haveRoles=1&") +
                           "haveWeapons=1&" + kZeroStrengthening + "&change=0";
    EXPECT_EQ(game()->getPlayerDataJsonString(), expected);
}

TEST_F(PlayerRecordTest, FormKeepsFieldOrderAndEncodesValues) {
    GlobalParameter* gp = game();
    gp->setPlayerID("a&b=c d");
    gp->setPlayerMiMa("p%w+\xE4\xB8\xAD");
    gp->setLuanDouJiFen(-7);
    store()->setIntegerForKey("player_speed_3", 12);
    std::string form = gp->getPlayerDataJsonString();
    // rfind with position 0 tests for a prefix. A space becomes a plus sign, so a real plus has to
    // be sent as %2B to stay distinct.
    EXPECT_EQ(form.rfind("id=a%26b%3Dc+d&mima=p%25w%2B%E4%B8%AD&gold=50&", 0), 0u) << form;
    EXPECT_NE(form.find("&jifen=-7&"), std::string::npos);
    // The value stored under player_speed_3 appears as speed_4, since the form's role numbers are
    // one higher.
    const std::string last = "&qiangHuaPlayer_speed_4=12&change=0";
    EXPECT_EQ(form.substr(form.size() - last.size()), last);
    // 24 fields: 23 separators, none coming from the account name.
    EXPECT_EQ(std::count(form.begin(), form.end(), '&'), 23);
}

TEST(FormEncodingTest, LeadingIntegerReading) {
    struct Case {
        const char* text;
        int value;
    };
    // Reads like atoi, skipping leading blanks and stopping at the first character that is no
    // digit, but a value too large for an int stops at the limit. A doubled sign leaves no digits
    // to read and gives 0.
    for (Case c : {Case{"4", 4}, Case{"  12abc", 12}, Case{"-3", -3}, Case{"+8", 8}, Case{"abc", 0},
                   Case{"", 0}, Case{"--1", 0}, Case{"99999999999", INT32_MAX},
                   Case{"-99999999999", INT32_MIN}, Case{"7.9", 7}}) {
        EXPECT_EQ(FormEncoding::leadingInt(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST_F(PlayerRecordTest, UserRecordSetsIdAndTheNewerGold) {
    GlobalParameter* gp = game();
    // The result points to a running counter, so it has to be read after the reply was parsed.
    int* goldEvents = countEvents("glodNumChanged");
    gp->parsePlayerJsonString(R"({"id":17,"gold":300})");
    EXPECT_EQ(gp->getServerUserID(), 17);
    EXPECT_EQ(gp->getGoldNum(), 300);
    // Stored and shown: a restart without the service keeps what the record gave.
    EXPECT_EQ(store()->getIntegerForKey("goldNum"), 300);
    EXPECT_GE(*goldEvents, 1);
    // Members absent from the reply leave the local values alone: the first role is still owned
    // and the points stay 0.
    EXPECT_EQ(store()->getIntegerForKey("playerGouMai"), 1);
    EXPECT_EQ(gp->getLuanDouJiFen(), 0);
}

// The local record as a device left it, the server's record, and what the merge keeps.
TEST_F(PlayerRecordTest, MergingTheServersRecordDropsNothingOwnedOrStrengthened) {
    struct Case {
        const char* what;
        int localChange;
        bool localDirty;
        const char* record;
        int gold, roles, weapons, blood0, jifen;
        bool dirtyAfter;
        int changeAfter;
    };
    // Owned roles and weapons are bit sets that get united: local weapons 9 and the server's 3
    // give 11. Strengthening keeps the higher level. Gold follows the higher change count: 5
    // against 3 keeps the local 100, 5 against 8 takes the server's 40. If the result holds
    // something the server lacks, the record stays dirty and its count goes one past the larger of
    // the two, so 5 and 3 give 6, and 5 and 8 give 9.
    const Case cases[] = {
        {"clean local, server's record taken", 0, false,
         R"({"id":1,"gold":900,"haveRoles":3,"haveWeapons":13,"jifen":12,"change":4,
             "qiangHuaPlayer_blood_1":"2"})",
         900, 3, 13, 2, 12, false, 4},
        {"offline purchase, older server record", 5, true,
         R"({"id":1,"gold":1000,"haveRoles":1,"haveWeapons":1,"jifen":3,"change":3,
             "qiangHuaPlayer_blood_1":"0"})",
         100, 1, 9, 1, 7, true, 6},
        {"newer server record, local purchase kept", 5, true,
         R"({"id":1,"gold":40,"haveRoles":5,"haveWeapons":3,"jifen":30,"change":8,
             "qiangHuaPlayer_blood_1":"4"})",
         40, 5, 11, 4, 30, true, 9},
        {"an old server that already has it clears the mark", 2, true,
         R"({"id":1,"gold":100,"haveRoles":1,"haveWeapons":9,"jifen":7,
             "qiangHuaPlayer_blood_1":"1"})",
         100, 1, 9, 1, 7, false, 2},
    };
    for (const Case& c : cases) {
        // Gives each case its own folder, numbered by its index in the array, so nothing stored by
        // one case reaches the next. The game object is fetched again after the change.
        useDataDir(std::string("merge-") + std::to_string(&c - cases) + "/");
        GlobalParameter* gp = game();
        // The local record: gold 100, weapon 3 bought, one blood level, 7 points.
        gp->book([&] {
            gp->setGoldNum(100, false);
            store()->setIntegerForKey("weaponGouMai", 9);
            store()->setIntegerForKey("player_shengming_0", 1);
            gp->setLuanDouJiFen(7);
            gp->getProfile().setUploadState(c.localDirty, c.localChange);
        });
        // The strengthening level was written straight to the store, so the role objects have to
        // load it before the merge compares levels.
        gp->resetRoleDataByServer();
        std::vector<std::string> forms;
        // The uploader must be in place before the reply is parsed, because the merge itself sends
        // the form.
        gp->setPlayerDataUploader([&](const std::string& form) { forms.push_back(form); });
        gp->setIsDengLuChengGong(true);
        gp->parsePlayerJsonString(c.record);

        EXPECT_EQ(gp->getGoldNum(), c.gold) << c.what;
        EXPECT_EQ(store()->getIntegerForKey("goldNum"), c.gold) << c.what;
        EXPECT_EQ(store()->getIntegerForKey("playerGouMai"), c.roles) << c.what;
        EXPECT_EQ(store()->getIntegerForKey("weaponGouMai"), c.weapons) << c.what;
        EXPECT_EQ(gp->getRole(Role0)->getQiangHuaBloodTimes(), c.blood0) << c.what;
        EXPECT_EQ(gp->getLuanDouJiFen(), c.jifen) << c.what;
        EXPECT_EQ(gp->getProfile().isUploadDirty(), c.dirtyAfter) << c.what;
        EXPECT_EQ(gp->getProfile().getChangeCount(), c.changeAfter) << c.what;
        // A merged record the server lacks goes up at once, carrying its count.
        ASSERT_EQ(forms.size(), c.dirtyAfter ? 1u : 0u) << c.what;
        if (c.dirtyAfter) {
            EXPECT_EQ(forms[0], gp->getPlayerDataJsonString()) << c.what;
            gp->acknowledgePlayerData(forms[0]);
            EXPECT_FALSE(gp->getProfile().isUploadDirty()) << c.what;
        }
    }
}

TEST_F(PlayerRecordTest, ABookingMarksTheRecordDirtyInItsOwnTransaction) {
    GlobalParameter* gp = game();
    EXPECT_FALSE(gp->getProfile().isUploadDirty()) << "the first launch's grant is never sent";
    gp->setGoldNum(5000, false);
    EXPECT_FALSE(gp->getProfile().isUploadDirty()) << "no upload asked, nothing to send";
    ASSERT_TRUE(gp->gouMaiWeapon(GongJian));
    EXPECT_TRUE(gp->getProfile().isUploadDirty());
    int change = gp->getProfile().getChangeCount();
    // The purchase changes both the gold and the owned weapons, yet it counts as one change
    // because both belong to the same booking.
    EXPECT_EQ(change, 1) << "one booking, one change";
    std::string sent = gp->getPlayerDataJsonString();
    // Booked while that form was on its way: its acknowledgement leaves the record dirty.
    gp->addGoldNum(1);
    // The acknowledged form carries change=1 while the record is now at 2, so the gold added in
    // between still has to be sent.
    gp->acknowledgePlayerData(sent);
    EXPECT_TRUE(gp->getProfile().isUploadDirty());
    gp->acknowledgePlayerData(gp->getPlayerDataJsonString());
    EXPECT_FALSE(gp->getProfile().isUploadDirty());
    // The mark outlives the run.
    gp->addGoldNum(1);
    useDataDir("data/");
    EXPECT_TRUE(game()->getProfile().isUploadDirty());
    // The weapon and two additions of gold make three. The acknowledgement cleared the mark but
    // did not reset the count.
    EXPECT_EQ(game()->getProfile().getChangeCount(), 3);
}

TEST_F(PlayerRecordTest, UserRecordAppliesEveryMember) {
    GlobalParameter* gp = game();
    gp->parsePlayerJsonString(R"({"id":3,"nickname":"Zed","haveRoles":11,"jifen":40,
        "haveWeapons":513,"qiangHuaPlayer_damage_3":"4","qiangHuaPlayer_blood_1":" 2x",
        "qiangHuaPlayer_speed_4":"oops","qiangHuaPlayer_defense_2":6})");
    EXPECT_EQ(gp->getName(), "Zed");
    // 11 is 8 + 2 + 1, so bit 3 is set for Role3 and bit 2 is not for Role2. Likewise 513 is 512 +
    // 1, and bit 9 is the one that TieShanZi is looked up by.
    EXPECT_TRUE(gp->isHavePlayer(Role3));
    EXPECT_FALSE(gp->isHavePlayer(Role2));
    EXPECT_TRUE(gp->isHaveWeapon(TieShanZi));
    EXPECT_EQ(gp->getLuanDouJiFen(), 40);
    EXPECT_EQ(store()->getIntegerForKey("player_gongji_2"), 4);
    EXPECT_EQ(gp->getRole(Role2)->getQiangHuaDamageTimes(), 4);
    // Counts may come as text or as numbers. Text is read up to its first character that is no
    // digit, so " 2x" gives 2.
    EXPECT_EQ(gp->getRole(Role0)->getQiangHuaBloodTimes(), 2);
    EXPECT_EQ(gp->getRole(Role1)->getQiangHuaDefenseTimes(), 6);
    EXPECT_EQ(store()->getIntegerForKey("player_speed_3"), 0);
    EXPECT_NE(store()->getStringForKey("player_speed_3"), "");  // written as 0, not skipped
}

TEST_F(PlayerRecordTest, RepliesThatAreNotARecordChangeNothing) {
    GlobalParameter* gp = game();
    // A local level other than 0 makes it visible if a rejected reply were to reset the
    // strengthening.
    store()->setIntegerForKey("player_gongji_1", 3);
    gp->resetRoleDataByServer();
    // The last reply is a proper object, but its id and gold are text and its roles a list, so
    // none of them is taken. A user id of -1 means that no record has set one.
    for (const char* reply : {"[]", "error", "", "{\"id\":5", "null", "42", "[[[[[[[[",
                              "{\"id\":\"12\",\"gold\":\"900\",\"haveRoles\":[1]}"}) {
        gp->parsePlayerJsonString(reply);
        EXPECT_EQ(gp->getServerUserID(), -1) << reply;
        EXPECT_EQ(gp->getGoldNum(), 50) << reply;
        EXPECT_EQ(store()->getIntegerForKey("playerGouMai"), 1) << reply;
        EXPECT_EQ(gp->getRole(Role1)->getQiangHuaDamageTimes(), 3) << reply;
    }
}

TEST_F(PlayerRecordTest, DeeplyNestedReplyIsRejectedWithoutCrashing) {
    GlobalParameter* gp = game();
    // A parser that recursed once per bracket without a limit could run out of stack on 200000 of
    // them. Both reply parsers get the same text.
    std::string deep(200000, '[');
    gp->parsePlayerJsonString(deep);
    gp->parseZhanDouLiPaiMingString(deep);
    EXPECT_EQ(gp->getServerUserID(), -1);
}

TEST_F(PlayerRecordTest, HugeStrengtheningCountsFromTheServerStayBounded) {
    GlobalParameter* gp = game();
    gp->parsePlayerJsonString(R"({"id":1,"qiangHuaPlayer_blood_1":"2147483647"})");
    GameRole* role = gp->getRole(Role0);
    // The blood computed from this count would overflow an int, so it must stop at the maximum.
    // The total in the next line is built on top of it and must not wrap round to a negative
    // number.
    EXPECT_EQ(role->getQiangHuaBlood(), INT32_MAX);
    EXPECT_GT(gp->getZhanDouLi(), 0);
}

}  // namespace
