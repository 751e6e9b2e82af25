// The client against the real accountd, started as a child process on loopback over HTTPS with
// its development certificate; the server side is checked straight in its SQLite file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "DevCertificate.h"
#include "LiveAccountdTest.h"

namespace {

using Strings = std::vector<std::string>;

using LiveServerTest = LiveAccountdTest;

// An accepted registration logs the player in, resets local progress to that of a new account,
// saves the login and uploads the reset record. The last part registers the same id from a second
// run and expects a refusal that changes nothing on either side.
TEST_F(LiveServerTest, RegistrationLogsInUploadsTheNewRecordAndTheNameIsThenTaken) {
    GlobalParameter* gp = game();
    // Local progress of a guest; a new account starts from scratch.
    gp->setGoldNum(999, false);
    // 15 is bits 0 to 3, four roles owned. After the reset the value must be 1, bit 0 alone.
    store()->setIntegerForKey("playerGouMai", 15);
    store()->setIntegerForKey("player_gongji_1", 3);
    // The & and = in the name and the &, = and % in the password would break the form if they were
    // sent unencoded.
    std::string id = freshName("r&=");
    std::string pw = "s3cret pw&=%";
    gp->setPlayerID(id);
    gp->setPlayerMiMa(pw);
    gp->setName("紫 Nick");
    client()->sendZhuCe(AccountForms::registration(id, pw, gp->getName()));
    ASSERT_TRUE(pumpUntilEvent("zhuCeChengGong"));
    EXPECT_EQ(events, (Strings{"httpResponseEnd", "zhuCeChengGong"}));
    EXPECT_TRUE(gp->getIsDengLuChengGong());
    EXPECT_EQ(gp->getGoldNum(), 50);
    EXPECT_EQ(store()->getIntegerForKey("playerGouMai"), 1);
    EXPECT_TRUE(gp->getIsPlayerLoginSaved());
    EXPECT_EQ(gp->getPlayerLoginSaveID(), id);
    EXPECT_EQ(vault_.secrets["playerLoginPassword"], pw);
    // The password belongs in the vault; the plain store must not hold a copy.
    EXPECT_EQ(store()->getStringForKey("playerLoginPassword"), "");

    // The reset record was uploaded as the new account's.
    ASSERT_TRUE(pumpUntilIdle());
    // The success event can come before the upload is answered, so the server's record is read
    // once the client is idle.
    auto record = onServer(id);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->nickname, "紫 Nick");
    EXPECT_EQ(record->gold, 50);
    EXPECT_EQ(record->haveRoles, 1);
    EXPECT_EQ(record->haveWeapons, 1);
    EXPECT_EQ(record->fight, gp->getZhanDouLi());
    // The record holds four values per role, so the damage count of role 1 is index 5. It has to
    // be 0 for a new account.
    EXPECT_EQ(record->qiangHua[1 * 4 + 1], 0);

    // Another installation tries the same name.
    newRun("second/");
    GlobalParameter* other = game();
    other->setPlayerID(id);
    other->setPlayerMiMa("different");
    client()->sendZhuCe(AccountForms::registration(id, "different", "Other"));
    ASSERT_TRUE(pumpUntilEvent("yongHuYiCunZai"));
    EXPECT_EQ(events, (Strings{"httpResponseEnd", "yongHuYiCunZai"}));
    EXPECT_FALSE(other->getIsDengLuChengGong());
    EXPECT_FALSE(other->getIsPlayerLoginSaved());
    // The refused attempt must not have overwritten the first account's nickname.
    EXPECT_EQ(onServer(id)->nickname, "紫 Nick");
}

// A wrong password, one that differs in case and an unknown name give the same events, so the
// client can't tell them apart. Each case gets a new run, since an event or saved login from the
// case before would spoil the checks.
TEST_F(LiveServerTest, AWrongPasswordOrUnknownAccountFailsTheLogin) {
    std::string id = freshName("w");
    makeAccount(id, "right", "W", {});
    struct Case {
        std::string id;
        std::string pw;
    } cases[] = {{id, "wrong"}, {id, "RIGHT"}, {freshName("nobody"), "right"}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id + " / " + c.pw);
        newRun("fail" + std::to_string(++n) + "/");
        logIn(c.id, c.pw);
        ASSERT_TRUE(pumpUntilIdle());
        EXPECT_EQ(events, (Strings{"httpResponseEnd", "dengLuShiBai"}));
        EXPECT_FALSE(game()->getIsDengLuChengGong());
        EXPECT_FALSE(game()->getIsPlayerLoginSaved());
        EXPECT_TRUE(vault_.secrets.empty());
        // -1 stands for no known server id, so no record was applied.
        EXPECT_EQ(game()->getServerUserID(), -1);
    }
}

// Logging in is the one request made here; the record, both boards and both ranks come from
// requests the client chains by itself. Success is reported before those are answered, hence the
// wait for idle after the wait for the event.
TEST_F(LiveServerTest, LoginDownloadsTheRecordAndTheBoardsAndRanksFollowByThemselves) {
    accountd::PlayerDataUpload data;
    data.gold = 300;
    data.fight = 4321;
    data.jifen = 77;
    // Ownership is a bit mask: 3 is roles 0 and 1, 5 is weapons 0 and 2. The local store takes the
    // masks over unchanged.
    data.haveRoles = 3;
    data.haveWeapons = 5;
    data.qiangHua[2 * 4 + 1] = 4;  // damage of the third role
    std::string id = freshName("l");
    accountd::AccountRecord made = makeAccount(id, "pw", "Lee", data);
    accountd::PlayerDataUpload rival;
    // These values are far above the account's 4321 and 77, so the account can't come first on
    // either board.
    rival.fight = 999999;
    rival.jifen = 888888;
    makeAccount(freshName("top"), "x", "Top", rival);

    GlobalParameter* gp = game();
    logIn(id, "pw");
    ASSERT_TRUE(pumpUntilEvent("dengLuChengGong"));
    ASSERT_TRUE(pumpUntilIdle());
    EXPECT_EQ(events, (Strings{"httpResponseEnd", "dengLuChengGong"}));
    EXPECT_TRUE(gp->getIsDengLuChengGong());
    EXPECT_TRUE(gp->getIsPlayerLoginSaved());
    EXPECT_EQ(vault_.secrets["playerLoginPassword"], "pw");

    // The record.
    EXPECT_EQ(gp->getServerUserID(), made.userId);
    EXPECT_EQ(gp->getName(), "Lee");
    EXPECT_EQ(gp->getGoldNum(), 300);
    // A clean local record takes the account's gold, stored at once (a restart offline keeps it).
    EXPECT_EQ(store()->getIntegerForKey("goldNum"), 300);
    EXPECT_EQ(store()->getIntegerForKey("playerGouMai"), 3);
    EXPECT_EQ(store()->getIntegerForKey("weaponGouMai"), 5);
    EXPECT_EQ(gp->getLuanDouJiFen(), 77);
    EXPECT_EQ(gp->getRole(Role2)->getQiangHuaDamageTimes(), 4);

    // The boards and the own ranks, as the server has them.
    auto server = serverStore();
    // The expected lists are read from the server's own store, so accounts from other tests on the
    // same server don't matter.
    auto fight = server->topTen(accountd::Board::Fight);
    auto jifen = server->topTen(accountd::Board::JiFen);
    ASSERT_EQ(gp->getZhanDouLiPaiMing().size(), fight.size());
    ASSERT_EQ(gp->getJiFenPaiMing().size(), jifen.size());
    ASSERT_FALSE(fight.empty());
    for (size_t i = 0; i < fight.size(); ++i) {
        EXPECT_EQ(gp->getZhanDouLiPaiMing()[i].nickName, fight[i].nickname);
        EXPECT_EQ(gp->getZhanDouLiPaiMing()[i].value, fight[i].value);
        EXPECT_EQ(gp->getZhanDouLiPaiMing()[i].userId, fight[i].userId);
        // Board positions count from 0, while the own rank below is compared just as the server
        // gives it.
        EXPECT_EQ(gp->getZhanDouLiPaiMing()[i].paiMing, int(i));
    }
    for (size_t i = 0; i < jifen.size(); ++i) {
        EXPECT_EQ(gp->getJiFenPaiMing()[i].nickName, jifen[i].nickname);
        EXPECT_EQ(gp->getJiFenPaiMing()[i].value, jifen[i].value);
    }
    EXPECT_EQ(gp->getMyZhanDouLiPaiMing(), *server->rankOf(accountd::Board::Fight, made.userId));
    EXPECT_EQ(gp->getMyJiFenPaiMing(), *server->rankOf(accountd::Board::JiFen, made.userId));
    EXPECT_GT(gp->getMyZhanDouLiPaiMing(), 1);  // the rival is ahead
}

// The uploads follow from the changes themselves, with no explicit send. 200 plus 25 gives 225,
// and the 100 paid leaves 125.
TEST_F(LiveServerTest, GoldChangesPurchasesAndStrengtheningReachTheServerWhileLoggedIn) {
    accountd::PlayerDataUpload data;
    data.gold = 200;
    std::string id = freshName("u");
    makeAccount(id, "pw", "U", data);
    GlobalParameter* gp = game();
    logIn(id, "pw");
    ASSERT_TRUE(pumpUntilEvent("dengLuChengGong"));
    ASSERT_TRUE(pumpUntilIdle());
    ASSERT_EQ(gp->getGoldNum(), 200);

    gp->addGoldNum(25);
    ASSERT_TRUE(pumpUntilIdle());
    EXPECT_EQ(onServer(id)->gold, 225);

    // A purchase pays and then owns, two uploads back to back.
    gp->addGoldNum(-100);
    gp->saveGouMaiWeapon(static_cast<WeaponType>(4));
    gp->saveGouMaiPlayer(Role3);
    gp->getRole(Role1)->addQiangHuaDamageTimes(2);
    ASSERT_TRUE(pumpUntilIdle());
    auto record = onServer(id);
    EXPECT_EQ(record->gold, 125);
    // Bit 0 is the weapon owned from the start and bit 4 the bought one, 17 together. The roles
    // give 1 | 8 = 9 in the same way.
    EXPECT_EQ(record->haveWeapons, 1 | (1 << 4));
    EXPECT_EQ(record->haveRoles, 1 | (1 << 3));
    EXPECT_EQ(record->qiangHua[1 * 4 + 1], 2);
    EXPECT_EQ(record->fight, gp->getZhanDouLi());
    // Uploads that succeed raise no event, so the list still ends with the login.
    EXPECT_TRUE(events == (Strings{"httpResponseEnd", "dengLuChengGong"}));
}

class UntrustedServerTest : public LiveServerTest {};

// The account exists and the password is right, so the certificate alone can make the login fail.
TEST_F(UntrustedServerTest, ACertificateNotSignedByTheTrustedAuthorityIsRefused) {
    std::string otherCert, otherKey, error;
    std::filesystem::create_directories(dir_.path() + "other");
    ASSERT_TRUE(accountd::ensureDevCertificate(dir_.path() + "other", otherCert, otherKey, error))
        << error;
    std::string id = freshName("t");
    makeAccount(id, "pw", "T", {});
    struct Case {
        const char* what;
        std::string ca;
    } cases[] = {{"the system's authorities", ""}, {"another private authority", otherCert}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        newRun("untrusted" + std::to_string(++n) + "/");
        useServer(server_->baseAddress(), c.ca);
        logIn(id, "pw");
        ASSERT_TRUE(pumpUntilIdle());
        // The refusal shows as a connection error and not as a failed login, because the handshake
        // breaks off before the form is sent.
        EXPECT_EQ(events, (Strings{"httpResponseEnd", "httpConnectError"}));
        EXPECT_FALSE(game()->getIsDengLuChengGong());
        EXPECT_FALSE(game()->getIsPlayerLoginSaved());
    }
}

}  // namespace
