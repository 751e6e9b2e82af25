/*
 * Checks the player record in both directions: the form text built from local data, and the
 * server's JSON reply applied to it. Tests compare three places that may differ on purpose: the
 * game object's memory, the key-value store and the role objects. Replies that cannot be used must
 * leave these as they were, and extreme numbers must not overflow.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GameDataFixture.h"
#include "game/data/FormEncoding.h"

namespace {

using PlayerRecordTest = GameDataTest;

// The form numbers roles from 1 while the store and the Role constants count from 0, so the suffix
// _3 here belongs to player_gongji_2 and Role2.
const char* const kZeroStrengthening =
    "qiangHuaPlayer_blood_1=0&qiangHuaPlayer_damage_1=0&qiangHuaPlayer_defense_1=0&"
    "qiangHuaPlayer_speed_1=0&qiangHuaPlayer_blood_2=0&qiangHuaPlayer_damage_2=0&"
    "qiangHuaPlayer_defense_2=0&qiangHuaPlayer_speed_2=0&qiangHuaPlayer_blood_3=0&"
    "qiangHuaPlayer_damage_3=0&qiangHuaPlayer_defense_3=0&qiangHuaPlayer_speed_3=0&"
    "qiangHuaPlayer_blood_4=0&qiangHuaPlayer_damage_4=0&qiangHuaPlayer_defense_4=0&"
    "qiangHuaPlayer_speed_4=0";

TEST_F(PlayerRecordTest, FormOfANewInstallation) {
    std::string expected = std::string("id=&mima=&gold=50&zhanDouLi=248&jifen=0&haveRoles=1&") +
                           "haveWeapons=1&" + kZeroStrengthening;
    EXPECT_EQ(game()->getPlayerDataJsonString(), expected);
}

TEST_F(PlayerRecordTest, FormKeepsFieldOrderAndEncodesValues) {
    GlobalParameter* gp = game();
    gp->setPlayerID("a&b=c d");
    gp->setPlayerMiMa("p%w+\xE4\xB8\xAD");
    gp->setLuanDouJiFen(-7);
    store()->setIntegerForKey("player_speed_3", 12);
    std::string form = gp->getPlayerDataJsonString();
    // Finding the text at position 0 makes this a prefix check. A space becomes a plus sign, so a
    // real plus must become %2B, and the Chinese character is escaped byte by byte.
    EXPECT_EQ(form.rfind("id=a%26b%3Dc+d&mima=p%25w%2B%E4%B8%AD&gold=50&", 0), 0u) << form;
    EXPECT_NE(form.find("&jifen=-7&"), std::string::npos);
    const std::string last = "&qiangHuaPlayer_speed_4=12";
    EXPECT_EQ(form.substr(form.size() - last.size()), last);
    // 23 fields: 22 separators, none coming from the account name.
    EXPECT_EQ(std::count(form.begin(), form.end(), '&'), 22);
}

TEST(FormEncodingTest, LeadingIntegerReading) {
    struct Case {
        const char* text;
        int value;
    };
    // Leading spaces and one sign are accepted, and reading stops at the first other character.
    // Text without a leading number gives 0, and values beyond 32 bits are clamped to the nearest
    // limit.
    for (Case c : {Case{"4", 4}, Case{"  12abc", 12}, Case{"-3", -3}, Case{"+8", 8}, Case{"abc", 0},
                   Case{"", 0}, Case{"--1", 0}, Case{"99999999999", INT32_MAX},
                   Case{"-99999999999", INT32_MIN}, Case{"7.9", 7}}) {
        EXPECT_EQ(FormEncoding::leadingInt(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST_F(PlayerRecordTest, UserRecordSetsIdAndGoldInMemoryOnly) {
    GlobalParameter* gp = game();
    int* goldEvents = countEvents("glodNumChanged");
    gp->parsePlayerJsonString(R"({"id":17,"gold":300})");
    EXPECT_EQ(gp->getServerUserID(), 17);
    EXPECT_EQ(gp->getGoldNum(), 300);
    // The store keeps the starting 50 and no gold event is sent, although memory already holds
    // 300.
    EXPECT_EQ(store()->getIntegerForKey("goldNum"), 50);
    EXPECT_EQ(*goldEvents, 0);
    EXPECT_EQ(store()->getIntegerForKey("playerGouMai"), 1);
    EXPECT_EQ(gp->getLuanDouJiFen(), 0);
    gp->addGoldNum(0);  // the next change writes the store
    EXPECT_EQ(store()->getIntegerForKey("goldNum"), 300);
}

TEST_F(PlayerRecordTest, UserRecordAppliesEveryMember) {
    GlobalParameter* gp = game();
    // The ownership numbers are bit masks: 11 is binary 1011, so bit 2 is clear and Role2 is not
    // owned, while 513 sets bits 0 and 9. Strengthening counts may arrive as text or as numbers; "
    // 2x" reads as 2 and "oops" as 0.
    gp->parsePlayerJsonString(R"({"id":3,"nickname":"Zed","haveRoles":11,"jifen":40,
        "haveWeapons":513,"qiangHuaPlayer_damage_3":"4","qiangHuaPlayer_blood_1":" 2x",
        "qiangHuaPlayer_speed_4":"oops","qiangHuaPlayer_defense_2":6})");
    EXPECT_EQ(gp->getName(), "Zed");
    EXPECT_TRUE(gp->isHavePlayer(Role3));
    EXPECT_FALSE(gp->isHavePlayer(Role2));
    EXPECT_TRUE(gp->isHaveWeapon(TieShanZi));
    EXPECT_EQ(gp->getLuanDouJiFen(), 40);
    EXPECT_EQ(store()->getIntegerForKey("player_gongji_2"), 4);
    EXPECT_EQ(gp->getRole(Role2)->getQiangHuaDamageTimes(), 4);
    EXPECT_EQ(gp->getRole(Role0)->getQiangHuaBloodTimes(), 2);
    EXPECT_EQ(gp->getRole(Role1)->getQiangHuaDefenseTimes(), 6);
    EXPECT_EQ(store()->getIntegerForKey("player_speed_3"), 0);
    // An integer read gives 0 for a missing key as well, so only the text form shows that the key
    // was written.
    EXPECT_NE(store()->getStringForKey("player_speed_3"), "");  // written as 0, not skipped
}

TEST_F(PlayerRecordTest, RepliesThatAreNotARecordChangeNothing) {
    GlobalParameter* gp = game();
    store()->setIntegerForKey("player_gongji_1", 3);
    // Called after the store was changed, so that the role holds the count 3 that the loop expects
    // to survive.
    gp->resetRoleDataByServer();
    // The last reply is a valid object whose members have the wrong types: quoted numbers for id
    // and gold, and an array for haveRoles. Those members are ignored.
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
    // A parser that recurses once per bracket without a limit could exhaust the stack on 200000
    // levels. Both reply parsers get the same text.
    std::string deep(200000, '[');
    gp->parsePlayerJsonString(deep);
    gp->parseZhanDouLiPaiMingString(deep);
    EXPECT_EQ(gp->getServerUserID(), -1);
}

TEST_F(PlayerRecordTest, HugeStrengtheningCountsFromTheServerStayBounded) {
    GlobalParameter* gp = game();
    gp->parsePlayerJsonString(R"({"qiangHuaPlayer_blood_1":"2147483647"})");
    GameRole* role = gp->getRole(Role0);
    EXPECT_EQ(role->getQiangHuaBlood(), INT32_MAX);
    // A wrapped sum would turn negative, so a positive total shows that the huge count is also
    // bounded here.
    EXPECT_GT(gp->getZhanDouLi(), 0);
}

}  // namespace
