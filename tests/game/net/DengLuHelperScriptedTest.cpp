// The client against small scripted servers: exact requests, preconditions, malformed replies,
// stalls, the order of uploads, and no server at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "NetTestFixture.h"
#include "ScriptedServer.h"
#include "SilentListener.h"
#include "game/net/AccountForms.h"

namespace {

using Strings = std::vector<std::string>;

// Gives each test its own scripted TLS server, already set as the client's address. A path answers
// 404 until reply() scripts it, and the server records what it receives for the tests to compare.
// No real account is needed, since the login state is set straight on the game state.
class ScriptedTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        server_ = std::make_unique<ScriptedServer>(dir_.path() + "tls");
        ASSERT_TRUE(server_->running());
        useServer(server_->baseAddress(), server_->certificate());
    }
    void TearDown() override {
        // The client first, so no connection is held open while the server stops.
        ax::network::HttpClient::destroyInstance();
        server_.reset();
        NetTest::TearDown();
    }

    // Logged in as if a login had succeeded, with a known server id.
    GlobalParameter* loggedIn(const std::string& id = "a&b=c", int serverId = 17) {
        client();  // installed as the application installs it, so changes are uploaded
        GlobalParameter* gp = game();
        // The client's requests depend on these values: an empty id stops the record request, and
        // a serverId of -1 stops the own ranks.
        gp->setPlayerID(id);
        gp->setPlayerMiMa("pw");
        gp->setIsDengLuChengGong(true);
        gp->setServerUserID(serverId);
        return gp;
    }

    std::unique_ptr<ScriptedServer> server_;
};

// A run that ends before the process (a test's) takes its state away from the client: replies
// that come later update nothing, and requests that need the state are not sent.
TEST_F(ScriptedTest, AClientWhoseStateHasEndedNeitherAppliesRepliesNorSendsForIt) {
    GlobalParameter* gp = loggedIn();
    int gold = gp->getGoldNum();
    // The pointer is used again after uninstall, which cuts the helper's tie to the game state but
    // does not end the helper itself.
    DengLuHelper* c = DengLuHelper::getInstance();
    DengLuHelper::uninstall(*gp);
    // Calling the parser directly stands for a reply that arrives late. The same text is applied
    // once the client is installed again, which shows that the missing state, not the text,
    // stopped it here.
    c->parseResult(DengLuHelper::kTagGetUserData, R"({"id":17,"gold":999})");
    c->parseResult(DengLuHelper::kTagZhuCe, R"({"code":1001})");
    c->requestUserData();
    c->requestMyJiFenPaiHang();
    EXPECT_EQ(gp->getGoldNum(), gold);
    EXPECT_EQ(pending(), 0u);
    // Installed again, it serves the state as before.
    client();
    c->parseResult(DengLuHelper::kTagGetUserData, R"({"id":17,"gold":999})");
    EXPECT_EQ(gp->getGoldNum(), 999);
}

// Bodies given to the send calls go out unchanged, while the request calls build theirs from the
// state: the id a&b=c is encoded to a%26b%3Dc, and the own ranks use the server id 17.
TEST_F(ScriptedTest, EachRequestPostsItsFormToItsPath) {
    loggedIn();
    struct Case {
        std::function<void(DengLuHelper*)> call;
        const char* endpoint;
        const char* body;
    } cases[] = {
        {[](DengLuHelper* h) { h->sendDengLu("id=x&mima=y&date=1"); }, "login",
         "id=x&mima=y&date=1"},
        {[](DengLuHelper* h) { h->sendZhuCe("id=x"); }, "register", "id=x"},
        {[](DengLuHelper* h) { h->sendUserData("id=x&gold=1"); }, "userinfo", "id=x&gold=1"},
        {[](DengLuHelper* h) { h->requestUserData(); }, "getuserdata", "id=a%26b%3Dc"},
        {[](DengLuHelper* h) { h->requestZhanDouLiPaiHangBang(); }, "selectuserbyfight", ""},
        {[](DengLuHelper* h) { h->requestJiFenPaiHangBang(); }, "selectuserbyjifen", ""},
        {[](DengLuHelper* h) { h->requestMyZhanDouLiPaiHang(); }, "getuserfightorder", "userid=17"},
        {[](DengLuHelper* h) { h->requestMyJiFenPaiHang(); }, "getuserjifenorder", "userid=17"},
    };
    for (const Case& c : cases) {
        size_t before = server_->received().size();
        c.call(client());
        ASSERT_TRUE(pumpUntilIdle()) << c.endpoint;
        auto got = server_->received();
        // Exactly one request per call: the 404 for getuserdata must not set off the board
        // requests that follow a record reply with status 200.
        ASSERT_EQ(got.size(), before + 1) << c.endpoint;
        EXPECT_EQ(got.back().endpoint, c.endpoint);
        EXPECT_EQ(got.back().body, c.body) << c.endpoint;
    }
    // Unscripted paths answer 404: a failure, and silent for everything but login and
    // registration.
    EXPECT_EQ(events, (Strings{"httpResponseEnd", "httpConnectError", "httpResponseEnd",
                               "httpConnectError"}));

    size_t before = server_->received().size();
    client()->requestAllPaiHang();
    ASSERT_TRUE(pumpUntilIdle());
    Strings all = server_->endpoints();
    // Cuts off the eight requests made above. The new four may arrive in any order, so they are
    // sorted before the comparison.
    Strings sent(all.begin() + long(before), all.end());
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(sent, (Strings{"getuserfightorder", "getuserjifenorder", "selectuserbyfight",
                             "selectuserbyjifen"}));
}

// The record needs a login and a name, an own rank a login and a server id other than -1, and each
// row leaves something of that out. No frame runs between call and check, so a request queued by
// mistake would still count as pending.
TEST_F(ScriptedTest, RequestsWhosePreconditionFailsSendNothing) {
    struct Case {
        const char* what;
        bool loggedIn;
        const char* id;
        int serverId;
        std::function<void(DengLuHelper*)> call;
    } cases[] = {
        {"record as guest", false, "a", 3, [](DengLuHelper* h) { h->requestUserData(); }},
        {"record without an account name", true, "", 3,
         [](DengLuHelper* h) { h->requestUserData(); }},
        {"own points rank before the record", true, "a", -1,
         [](DengLuHelper* h) { h->requestMyJiFenPaiHang(); }},
        {"own power rank before the record", true, "a", -1,
         [](DengLuHelper* h) { h->requestMyZhanDouLiPaiHang(); }},
        {"own ranks as guest", false, "", 3,
         [](DengLuHelper* h) {
             h->requestMyJiFenPaiHang();
             h->requestMyZhanDouLiPaiHang();
         }},
    };
    for (const Case& c : cases) {
        // The rows share one game state, so loggedIn() sets it whole before the login flag is
        // changed for the row.
        GlobalParameter* gp = loggedIn(c.id, c.serverId);
        gp->setIsDengLuChengGong(c.loggedIn);
        c.call(client());
        EXPECT_EQ(pending(), 0u) << c.what;
    }
    // A guest's leaderboard request fetches only the two top-ten lists.
    loggedIn("", -1)->setIsDengLuChengGong(false);
    client()->requestAllPaiHang();
    ASSERT_TRUE(pumpUntilIdle());
    Strings sent = server_->endpoints();
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(sent, (Strings{"selectuserbyfight", "selectuserbyjifen"}));
}

TEST_F(ScriptedTest, GuestChangesUploadNothing) {
    // Without the client installed no change could reach it, and the check at the end would prove
    // nothing.
    client();
    GlobalParameter* gp = game();
    gp->addGoldNum(30);
    gp->saveGouMaiWeapon(static_cast<WeaponType>(2));
    gp->saveGouMaiPlayer(Role1);
    gp->getRole(Role0)->addQiangHuaBloodTimes(1);
    EXPECT_EQ(pending(), 0u);
}

// Each row gives one bad reply to one request after filling the state with known values, which
// must survive. A login or registration reply with status 200 that can't be used ends in
// httpResponseEnd alone; an error status adds httpConnectError even if the body holds the success
// code. The board, rank and record requests stay silent.
TEST_F(ScriptedTest, MalformedRepliesChangeNothing) {
    // One entry serves both boards: the points parser takes jifen and the power parser takes
    // fight, so the power board's value is 5.
    const std::string board = R"([{"nickname":"old","fight":5,"jifen":6,"userid":9}])";
    struct Case {
        const char* what;
        std::function<void(DengLuHelper*)> call;
        const char* endpoint;
        int status;
        const char* body;
        Strings events;
    } cases[] = {
        {"login not JSON",
         [](DengLuHelper* h) { h->sendDengLu("id=a"); },
         "login",
         200,
         "<html>busy</html>",
         {"httpResponseEnd"}},
        {"login array",
         [](DengLuHelper* h) { h->sendDengLu("id=a"); },
         "login",
         200,
         "[1002]",
         {"httpResponseEnd"}},
        {"login without code",
         [](DengLuHelper* h) { h->sendDengLu("id=a"); },
         "login",
         200,
         R"({"msg":1002})",
         {"httpResponseEnd"}},
        {"login code as text",
         [](DengLuHelper* h) { h->sendDengLu("id=a"); },
         "login",
         200,
         R"({"code":"1002"})",
         {"httpResponseEnd"}},
        {"login answered with the registration code",
         [](DengLuHelper* h) { h->sendDengLu("id=a"); },
         "login",
         200,
         R"({"code":1001})",
         {"httpResponseEnd"}},
        {"registration answered with the login code",
         [](DengLuHelper* h) { h->sendZhuCe("id=a"); },
         "register",
         200,
         R"({"code":1002})",
         {"httpResponseEnd"}},
        {"login truncated",
         [](DengLuHelper* h) { h->sendDengLu("id=a"); },
         "login",
         200,
         R"({"code":10)",
         {"httpResponseEnd"}},
        {"login accepted but with an error status",
         [](DengLuHelper* h) { h->sendDengLu("id=a"); },
         "login",
         500,
         R"({"code":1002})",
         {"httpResponseEnd", "httpConnectError"}},
        {"points board not an array",
         [](DengLuHelper* h) { h->requestJiFenPaiHangBang(); },
         "selectuserbyjifen",
         200,
         R"({"nickname":"x","jifen":1})",
         {}},
        {"power board truncated",
         [](DengLuHelper* h) { h->requestZhanDouLiPaiHangBang(); },
         "selectuserbyfight",
         200,
         R"([{"nickname":"x")",
         {}},
        {"own rank refused",
         [](DengLuHelper* h) { h->requestMyJiFenPaiHang(); },
         "getuserjifenorder",
         200,
         R"({"code":1005,"msg":3})",
         {}},
        {"own rank without code",
         [](DengLuHelper* h) { h->requestMyZhanDouLiPaiHang(); },
         "getuserfightorder",
         200,
         R"({"msg":3})",
         {}},
        {"record not an object",
         [](DengLuHelper* h) { h->requestUserData(); },
         "getuserdata",
         200,
         "[]",
         {}},
        {"record not JSON",
         [](DengLuHelper* h) { h->requestUserData(); },
         "getuserdata",
         200,
         "error",
         {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new run keeps the events and the saved login of the row before out of this one.
        newRun("case" + std::to_string(++n) + "/");
        GlobalParameter* gp = game();
        gp->setPlayerID("a");
        gp->setPlayerMiMa("pw");
        gp->setServerUserID(17);
        gp->parseJiFenPaiMingString(board);
        gp->parseZhanDouLiPaiMingString(board);
        gp->setMyJiFenPaiMing(7);
        gp->setMyZhanDouLiPaiMing(8);
        // The record request needs a login; the others must not gain one from a bad reply.
        bool login = std::string(c.endpoint) == "getuserdata";
        gp->setIsDengLuChengGong(login);
        int gold = gp->getGoldNum();
        // The server outlives the runs, so each row scripts its path just before the call.
        server_->reply(c.endpoint, c.status, c.body);

        c.call(client());
        ASSERT_TRUE(pumpUntilIdle());
        EXPECT_EQ(events, c.events);
        // For the login rows this checks that no login was gained, for the record rows that the
        // existing one isn't lost.
        EXPECT_EQ(gp->getIsDengLuChengGong(), login);
        EXPECT_FALSE(gp->getIsPlayerLoginSaved());
        EXPECT_EQ(gp->getGoldNum(), gold);
        EXPECT_EQ(gp->getServerUserID(), 17);
        // The size check is fatal because the next line indexes element 0.
        ASSERT_EQ(gp->getJiFenPaiMing().size(), 1u);
        EXPECT_EQ(gp->getJiFenPaiMing()[0].nickName, "old");
        ASSERT_EQ(gp->getZhanDouLiPaiMing().size(), 1u);
        EXPECT_EQ(gp->getZhanDouLiPaiMing()[0].value, 5);
        EXPECT_EQ(gp->getMyJiFenPaiMing(), 7);
        EXPECT_EQ(gp->getMyZhanDouLiPaiMing(), 8);
    }
}

// The board requests hang on the record reply having come, not on its content, so the boards still
// load when the record can't be parsed.
TEST_F(ScriptedTest, ARecordReplyIsFollowedByTheFourBoardRequestsEvenWhenUnreadable) {
    GlobalParameter* gp = loggedIn("a", 17);
    server_->reply("getuserdata", 200, "error");
    client()->requestUserData();
    ASSERT_TRUE(pumpUntilIdle());
    Strings sent = server_->endpoints();
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[0], "getuserdata");
    // The record request must come first; the other four may arrive in any order, so just those
    // are sorted.
    std::sort(sent.begin() + 1, sent.end());
    EXPECT_EQ(sent, (Strings{"getuserdata", "getuserfightorder", "getuserjifenorder",
                             "selectuserbyfight", "selectuserbyjifen"}));
    // The id set before survives the unreadable record, and the own rank requests just sent relied
    // on it.
    EXPECT_EQ(gp->getServerUserID(), 17);
}

TEST_F(ScriptedTest, UploadsGoOutOneAtATimeAndOnlyTheNewestWaits) {
    GlobalParameter* gp = loggedIn("a", 17);
    server_->reply("userinfo", 200, R"({"code":1001})");
    server_->delay("userinfo", 150);
    // Sets the starting gold without an upload; otherwise the first form would carry 100 and not
    // 60.
    gp->setGoldNum(100, false);
    // A purchase: pay, then own, then a reward, while the first form is on its way. The server
    // must end with the newest record, never with an older one landing last.
    gp->addGoldNum(-40);
    gp->saveGouMaiWeapon(static_cast<WeaponType>(3));
    gp->addGoldNum(5);
    ASSERT_TRUE(pumpUntilIdle());
    auto got = server_->received();
    ASSERT_EQ(got.size(), 2u) << "the record in between was superseded before it left";
    // The -40 goes out at once with gold 60 and the starting weapon. The bought weapon and the +5
    // come while it is in flight and share one waiting place, so the second form carries both:
    // gold 65 and haveWeapons 1 | 8 = 9.
    EXPECT_NE(got[0].body.find("&gold=60&"), std::string::npos);
    EXPECT_NE(got[0].body.find("&haveWeapons=1&"), std::string::npos);
    EXPECT_NE(got[1].body.find("&gold=65&"), std::string::npos);
    EXPECT_NE(got[1].body.find("&haveWeapons=9&"), std::string::npos);
    // Despite its name the method returns the form text. Equality with the current state shows
    // that no newer change was left unsent.
    EXPECT_EQ(got[1].body, gp->getPlayerDataJsonString());
    EXPECT_EQ(server_->maxConcurrent("userinfo"), 1);
    EXPECT_FALSE(gp->getProfile().isUploadDirty()) << "the newest record was acknowledged";
    EXPECT_TRUE(events.empty());
}

// Installing again on the same global state keeps the upload waiting; the first install on a new
// one forgets what an earlier state left waiting behind a form whose answer can never come (its
// HTTP client is gone), so the new state's changes go out.
TEST_F(ScriptedTest, ANewGlobalStateStartsWithNoUploadWaiting) {
    GlobalParameter* gp = loggedIn("a", 17);
    server_->reply("userinfo", 200, R"({"code":1001})");
    server_->delay("userinfo", 150);
    // The first change is sent and the second waits behind it. If installing once more dropped the
    // waiting one, just one form would arrive.
    gp->addGoldNum(1);
    gp->addGoldNum(1);
    client();
    ASSERT_TRUE(pumpUntilIdle());
    ASSERT_EQ(server_->received().size(), 2u);

    // Now the first of two forms gets no answer, so the second is still waiting when the run ends.
    server_->stall("userinfo");
    gp->addGoldNum(1);
    gp->addGoldNum(1);
    // The stalled form must have reached the server before the run ends, so that the client really
    // leaves one unanswered.
    ASSERT_TRUE(pumpUntil([&] { return server_->received().size() == 3; }));
    newRun("next/");
    server_->reply("userinfo", 200, R"({"code":1001})");
    // The earlier pointer belongs to the state that newRun() replaced, so it has to be fetched
    // again.
    gp = loggedIn("a", 17);
    gp->addGoldNum(1);
    // Had the old wait carried over, this change would queue behind an answer that can't come and
    // the record would stay dirty.
    ASSERT_TRUE(pumpUntil([&] { return !gp->getProfile().isUploadDirty(); }));
    EXPECT_EQ(server_->received().back().body, gp->getPlayerDataJsonString());
}

// The kind of answer decides what happens to an upload: status 503 or 429 leads to retries with
// growing pauses, while code 1005 under status 200 ends the attempt. In both cases the record
// stays dirty until the server has taken it.
TEST_F(ScriptedTest, ABusyOrUnreachableServiceGetsTheNewestRecordAgainUntilItTakesIt) {
    GlobalParameter* gp = loggedIn("a", 17);
    for (int status : {503, 429}) {
        SCOPED_TRACE(status);
        // Three more than this means the first try and two retries, enough to see the pause grow.
        size_t before = server_->received().size();
        server_->reply("userinfo", status, "");
        gp->addGoldNum(1);
        // Tried again after a pause, and again after a longer one.
        ASSERT_TRUE(pumpUntil([&] { return server_->received().size() >= before + 3; }, 20));
        EXPECT_TRUE(gp->getProfile().isUploadDirty());
        EXPECT_GT(client()->getRetryDelay(), 1.5f) << "the pause grows";
        gp->addGoldNum(1);  // booked meanwhile: the retry carries it
        server_->reply("userinfo", 200, R"({"code":1001})");
        ASSERT_TRUE(pumpUntil([&] { return !gp->getProfile().isUploadDirty(); }, 20));
        EXPECT_EQ(server_->received().back().body, gp->getPlayerDataJsonString());
        // Success clears the pause, so the next status in the loop starts again from the short
        // one.
        EXPECT_EQ(client()->getRetryDelay(), 0);
    }
    // A refusal for the credentials is not tried again: the record stays dirty for the next
    // login.
    server_->reply("userinfo", 200, R"({"code":1005})");
    size_t before = server_->received().size();
    gp->addGoldNum(1);
    ASSERT_TRUE(pumpUntilIdle());
    // 200 frames move game time on by about 3.3 seconds, in which a retry scheduled by mistake
    // could show up.
    for (int i = 0; i < 200; ++i) {
        ax::Director::getInstance()->mainLoop(1.0f / 60);
    }
    EXPECT_EQ(server_->received().size(), before + 1);
    EXPECT_TRUE(gp->getProfile().isUploadDirty());
}

// A refused upload raises dengLuShiBai alone, without the httpResponseEnd that comes with a login
// or registration reply.
TEST_F(ScriptedTest, AnUploadRefusedForItsCredentialsReportsTheLoginFailure) {
    GlobalParameter* gp = loggedIn("a", 17);
    server_->reply("userinfo", 200, R"({"code":1005})");
    gp->addGoldNum(3);
    ASSERT_TRUE(pumpUntilIdle());
    EXPECT_EQ(events, (Strings{"dengLuShiBai"}));
}

class StallTest : public NetTest {};

// A server can hang before the TLS handshake or after it has taken the request, and each case
// holds one of these. Login and board are requested together to show that both end by time-out but
// just the login reports it.
TEST_F(StallTest, AStallingServerTimesOutIntoTheConnectionError) {
    // The shortest time-outs there are. The read time-out is judged on the transfer's average
    // speed over the last few seconds, so the bytes of the request itself keep a stalled
    // exchange alive for a few seconds beyond it.
    DengLuHelper::getInstance()->getServerSettings() = AccountServerSettings(1, 1);
    SilentListener silent;
    ASSERT_TRUE(silent.running());
    ScriptedServer mute(dir_.path() + "mute");
    ASSERT_TRUE(mute.running());
    mute.stall("login");
    mute.stall("selectuserbyjifen");
    struct Case {
        const char* what;
        std::string base;
        std::string ca;
    } cases[] = {
        {"no TLS handshake", silent.baseAddress(), ""},
        {"no answer after the request", mute.baseAddress(), mute.certificate()},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        newRun("stall" + std::to_string(++n) + "/");
        useServer(c.base, c.ca);
        GlobalParameter* gp = game();
        // An old board that the failed board request must leave in place.
        gp->parseJiFenPaiMingString(R"([{"nickname":"kept","jifen":1,"userid":1}])");
        auto start = std::chrono::steady_clock::now();
        client()->sendDengLu(AccountForms::login("a", "b"));
        client()->requestJiFenPaiHangBang();
        ASSERT_TRUE(pumpUntilIdle(15));
        double took =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // 0.9 leaves a little room below the one-second time-out.
        EXPECT_GE(took, 0.9);  // a time-out, not a refusal
        EXPECT_EQ(events, (Strings{"httpResponseEnd", "httpConnectError"}));
        EXPECT_FALSE(gp->getIsDengLuChengGong());
        ASSERT_EQ(gp->getJiFenPaiMing().size(), 1u);
        EXPECT_EQ(gp->getJiFenPaiMing()[0].nickName, "kept");
    }
    // Ends the client while both local servers still exist; they are destroyed when the test body
    // ends, which is before TearDown runs.
    ax::network::HttpClient::destroyInstance();
}

class NoServerTest : public NetTest {};

// No useServer() call is made here, so the client has no address to connect to. The registration
// reports the failure with its two events, while the boards, ranks, record and uploads fail
// without one.
TEST_F(NoServerTest, WithoutAnAddressLoginFailsAsUnreachableAndOthersStaySilent) {
    GlobalParameter* gp = game();
    gp->setIsDengLuChengGong(true);
    gp->setPlayerID("a");
    gp->setServerUserID(3);
    client()->sendZhuCe(AccountForms::registration("a", "b", "c"));
    client()->requestAllPaiHang();
    client()->requestUserData();
    gp->addGoldNum(1);
    gp->addGoldNum(1);            // waits behind the first, and still completes
    EXPECT_TRUE(events.empty());  // never synchronously
    // The failures are delivered in later frames. The five frames after this wait give the silent
    // requests a chance to raise a surplus event, which the exact comparison would catch.
    ASSERT_TRUE(pumpUntil([&] { return events.size() >= 2; }, 2));
    for (int i = 0; i < 5; ++i) {
        ax::Director::getInstance()->mainLoop(1.0f / 60);
    }
    EXPECT_EQ(events, (Strings{"httpResponseEnd", "httpConnectError"}));
    // The second upload was let through once the first had failed, so nothing is left in the
    // queue.
    EXPECT_EQ(pending(), 0u);
}

}  // namespace
