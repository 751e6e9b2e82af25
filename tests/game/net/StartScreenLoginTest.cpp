// The start screen's account panels against the real accountd (a child process on loopback with
// its development certificate), driven only through taps and typed text as a player uses them,
// with the generated art. The server's side is read straight from its SQLite file.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <functional>
#include <memory>

#include "../../scenarios/FrontDoorPlayer.h"
#include "LiveAccountdTest.h"
#include "game/data/MySoundManager.h"
#include "game/data/SavedKeys.h"
#include "game/menu/MainScene.h"
#include "game/shell/LoadingMainScene.h"
#include "game/shell/LogoScene.h"
#include "platform/HostServices.h"
#include "platform/UserDefault.h"
#include "scene/Label.h"
#include "scene/LabelAtlas.h"
#include "skeleton/WorldClock.h"
#include "ui/Button.h"
#include "ui/TextField.h"

namespace {

using Player = FrontDoorPlayer;

// The button with `tag` anywhere under `root`.
ax::Node* tagged(ax::Node* root, int tag) {
    // A null root gives a null answer, so a panel that was never opened can be passed in directly
    // and is reported as having no such button.
    if (!root) {
        return nullptr;
    }
    // The search goes depth first and tests a child before its own subtree, and the first match
    // wins. Where two buttons share a tag, the order of the children decides, which is why
    // zhuCeConfirm compares positions instead.
    for (ax::Node* child : root->getChildren()) {
        if (dynamic_cast<ax::ui::Button*>(child) && child->getTag() == tag) {
            return child;
        }
        if (ax::Node* found = tagged(child, tag)) {
            return found;
        }
    }
    return nullptr;
}

// Fixes the screen size, answers the game's question about the network from a flag, and offers the
// two ways to begin a run: a first start, and a restart that keeps what the player left on disk.
class StartScreenLogin : public LiveAccountdScreenTest {
protected:
    void SetUp() override {
        LiveAccountdScreenTest::SetUp();
        // A fatal failure in the base set-up only returns from that function, so it has to be
        // asked for here before anything is built on a half-made fixture.
        if (HasFatalFailure()) {
            return;
        }
        ax::Director::getInstance()->setDesignResolutionSize(
            1920, 1080, ax::Director::ResolutionPolicy::SHOW_ALL);
        // The probe reads the flag at each call, so a test can cut the network and bring it back
        // in mid-run by assigning network_.
        ax::HostServices::getInstance()->setNetworkProbe([this] { return network_; });
    }

    void TearDown() override {
        // The probe holds a pointer to this fixture while the host services are a singleton, so it
        // is removed before the fixture goes away.
        ax::HostServices::getInstance()->setNetworkProbe(nullptr);
        LiveAccountdScreenTest::TearDown();
    }

    // The program started as the host starts it, past the three-second advisory.
    LogoScene* startProgram() {
        EXPECT_TRUE(Player::launch([this] { return game(); }));
        game();
        Player::seconds(3.1f);
        LogoScene* logo = Player::screen<LogoScene>();
        // ASSERT cannot be used in a function that returns a value. The null goes back to the
        // caller, and each test asserts on it before using the logo scene.
        EXPECT_NE(logo, nullptr);
        return logo;
    }

    // The process ends and starts again on the same data folder and credential storage.
    void restartProgram() {
        // Requests still under way are finished before the HTTP client is destroyed; otherwise a
        // change the player had already made could fail to reach the server. After that the
        // singletons are dropped, so the next launch has to read its state from storage.
        pumpUntilIdle();
        ax::network::HttpClient::destroyInstance();
        ax::Director::getInstance()->reset();
        ax::WorldClock::getInstance()->clear();
        endRun();
        ax::UserDefault::destroyInstance();
        sound_.emplace();
    }

    // Waits, at the frame time, for the warning of `key` on the start screen.
    bool warned(LogoScene* logo, const char* key) {
        std::string text = LocalizedStrings::getStringByKey(key);
        // The label is missing until a warning is shown, hence the null check on each frame.
        // Comparing the text also keeps a different warning from passing for the expected one.
        return pumpUntil([&] {
            return logo->getWarningLabel() && logo->getWarningLabel()->getString() == text;
        });
    }

    // What the network probe answers; true unless a test says otherwise.
    bool network_ = true;
};

// The registration panel's confirm button. The dice of the nickname box also carries tag 2; the
// confirm button is the lower one.
ax::Node* zhuCeConfirm(ax::Node* panel) {
    // If the panel holds no button with tag 2 this stays null, and so does the result, because the
    // comparison below is reached only for such a button. The panel itself must not be null.
    ax::Node* confirm = tagged(panel, 2);
    // A std::function, because the lambda has to call itself. The positions are compared in world
    // coordinates since the two buttons may have different parents, whose local y values could not
    // be compared; the smaller y is the lower button.
    std::function<void(ax::Node*)> lowest = [&](ax::Node* node) {
        for (ax::Node* child : node->getChildren()) {
            if (dynamic_cast<ax::ui::Button*>(child) && child->getTag() == 2 &&
                Player::worldOf(child).y < Player::worldOf(confirm).y) {
                confirm = child;
            }
            lowest(child);
        }
    };
    lowest(panel);
    return confirm;
}

// Follows one account from the registration panel through the gift and the hub to a second start,
// and checks the server's record after each change of gold: 250 from the gift, then 220 after 30
// are spent.
TEST_F(StartScreenLogin, RegistrationThenAutomaticLoginAndGoldReachTheServer) {
    // An installation that has played its tutorial (a scenario of its own): the start leads
    // through the menu loading screen.
    ax::UserDefault::getInstance()->setIntegerForKey(SavedKeys::leaderShow, 1);
    LogoScene* logo = startProgram();
    ASSERT_NE(logo, nullptr);
    // Tag 1 closes the first panel and uncovers the choice layer, where tag 3 opens registration
    // and tag 4 opens login.
    Player::tap(tagged(logo->getYouKePanel(), 1));
    ASSERT_EQ(logo->getYouKePanel(), nullptr);
    ASSERT_TRUE(logo->getChoiceLayer()->isVisible());
    Player::tap(tagged(logo->getChoiceLayer(), 3));
    ax::Node* panel = logo->getZhuCePanel();
    ASSERT_NE(panel, nullptr);

    std::string id = freshName("fd");
    Player::type(logo->getZhuCeIdBox(), id);
    // This nickname is refused by the game itself, while "Hero" below passes with all the other
    // boxes unchanged, so the nickname alone is the cause.
    Player::type(logo->getZhuCeNameBox(), "GMhero");
    // A space, an ampersand and an equals sign each have a meaning of their own in form-encoded
    // text, so this password also exercises the encoding. Its six characters give the six
    // asterisks expected below.
    Player::type(logo->getZhuCeMiMaBox(), "pw 1&=");
    Player::type(logo->getZhuCeQueRenMiMaBox(), "pw 1&=");
    EXPECT_EQ(logo->getZhuCeMiMaBox()->getDisplayedText(), "******") << "passwords are masked";
    ax::Node* confirm = zhuCeConfirm(panel);
    Player::tap(confirm);
    EXPECT_TRUE(warned(logo, "WarnningNiChengFeiFa"));
    EXPECT_EQ(pending(), 0u) << "a refused registration sends nothing";
    EXPECT_FALSE(onServer(id));
    Player::tap(Player::okOf(logo->getWarningLayer()));

    Player::clearBox(logo->getZhuCeNameBox(), logo->getZhuCeNameBox()->getStringLength());
    Player::type(logo->getZhuCeNameBox(), "Hero");
    Player::tapOnly(confirm);
    // Looked at straight after the tap, before the pumping below gives the server's answer a
    // chance to take the waiting layer away.
    EXPECT_NE(logo->getWaitingLayer(), nullptr)
        << (logo->getWarningLabel() ? logo->getWarningLabel()->getString() : "no warning");
    ASSERT_TRUE(pumpUntil([&] { return logo->getGiftStep() == 1; }))
        << "the accepted registration leaves the start screen through the gift";
    EXPECT_EQ(logo->getWaitingLayer(), nullptr);
    EXPECT_TRUE(game()->getIsDengLuChengGong());
    // Two taps lead through the gift, and only then does the loading screen take over.
    Player::tapAt(ax::Vec2(300, 900));
    Player::tapAt(ax::Vec2(300, 900));
    ASSERT_NE(Player::screen<LoadingMainScene>(), nullptr);
    // The gold is reported by a request of its own, so the record is read only when nothing is
    // left in flight.
    ASSERT_TRUE(pumpUntilIdle());
    auto record = onServer(id);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->nickname, "Hero");
    EXPECT_EQ(record->gold, 250) << "the welcome gift reached the account";

    ASSERT_TRUE(pumpUntil([] { return Player::screen<MainScene>() != nullptr; }));
    MainScene* hub = Player::screen<MainScene>();
    ASSERT_NE(hub->getIdLabel(), nullptr) << "the player panel names the account";
    game()->addGoldNum(-30);
    // The label follows at once, while the server hears of the change later and is therefore
    // waited for.
    EXPECT_EQ(hub->getGoldLabel()->getString(), "220");
    ASSERT_TRUE(pumpUntil([&] { return onServer(id)->gold == 220; }))
        << "a gold change in the hub reaches the server's record";

    // The remembered account logs in by itself once the advisory has gone.
    restartProgram();
    // startProgram is not used here because it runs past the advisory, and this test has to catch
    // the moment at which the advisory goes and the login begins.
    ASSERT_TRUE(Player::launch([this] { return game(); }));
    game();
    logo = Player::screen<LogoScene>();
    ASSERT_NE(logo, nullptr);
    EXPECT_GE(Player::framesUntil([&] { return logo->getZhongGaoLayer() == nullptr; }, 200), 0);
    EXPECT_NE(logo->getWaitingLayer(), nullptr) << "no login under way";
    ASSERT_TRUE(pumpUntil([] { return Player::screen<LoadingMainScene>() != nullptr; }));
    EXPECT_TRUE(game()->getIsDengLuChengGong());
    EXPECT_EQ(game()->getPlayerID(), id);
}

// A refusal that only the server can give must end the waiting, show a warning, and leave the
// panel able to register the corrected name.
TEST_F(StartScreenLogin, ANameTheServerRefusesIsSaidAndThePanelStaysUsable) {
    LogoScene* logo = startProgram();
    ASSERT_NE(logo, nullptr);
    Player::tap(tagged(logo->getYouKePanel(), 1));
    Player::tap(tagged(logo->getChoiceLayer(), 3));
    ax::Node* panel = logo->getZhuCePanel();
    ASSERT_NE(panel, nullptr);
    // A trailing space passes the game's own checks; the server takes no name that ends in one.
    std::string id = freshName("fn") + " ";
    Player::type(logo->getZhuCeIdBox(), id);
    Player::type(logo->getZhuCeNameBox(), "Hero");
    Player::type(logo->getZhuCeMiMaBox(), "pw");
    Player::type(logo->getZhuCeQueRenMiMaBox(), "pw");
    ax::Node* confirm = zhuCeConfirm(panel);
    Player::tapOnly(confirm);
    // Waiting for any warning first separates a silent refusal from one with the wrong text.
    ASSERT_TRUE(pumpUntil([&] { return logo->getWarningLayer() != nullptr; }))
        << "the refused registration said nothing";
    EXPECT_TRUE(warned(logo, "WarnningZhuCeFeiFa"))
        << (logo->getWarningLabel() ? logo->getWarningLabel()->getString() : "no warning");
    EXPECT_EQ(logo->getWaitingLayer(), nullptr);
    EXPECT_FALSE(game()->getIsDengLuChengGong());
    EXPECT_FALSE(onServer(id));
    Player::tap(Player::okOf(logo->getWarningLayer()));

    // Removes just the trailing space; the other boxes keep their text, and the same confirm
    // button is tapped again.
    Player::clearBox(logo->getZhuCeIdBox(), 1);
    Player::tapOnly(confirm);
    ASSERT_TRUE(pumpUntil([&] { return logo->getGiftStep() == 1; }))
        << "the same panel registers once the name is mended";
    EXPECT_TRUE(onServer(id.substr(0, id.size() - 1)));
}

// Takes one login panel through three failures, no network, a wrong password and a server out of
// reach, each with its own warning, and then logs in with it.
TEST_F(StartScreenLogin, AWrongPasswordAndAnUnreachableServerWarnAndLeaveThePanelUsable) {
    std::string id = freshName("fw");
    {
        // The account is written straight into the server's store, so no registration through the
        // screens is needed. The minimum cost keeps the hashing short.
        accountd::PasswordHasher hasher(accountd::PasswordHasher::Cost::Min);
        auto store = serverStore();
        ASSERT_TRUE(store->createAccount(id, hasher.hash("right"), "W", "2024-1-1-0-0-0"));
    }
    LogoScene* logo = startProgram();
    ASSERT_NE(logo, nullptr);
    Player::tap(tagged(logo->getYouKePanel(), 1));
    Player::tap(tagged(logo->getChoiceLayer(), 4));
    ax::Node* panel = logo->getDengLuPanel();
    ASSERT_NE(panel, nullptr);
    ax::Node* confirm = tagged(panel, 2);

    // Without a network nothing is sent, even with both boxes empty.
    network_ = false;
    Player::tap(confirm);
    EXPECT_TRUE(warned(logo, "WarnningNetwork"));
    Player::tap(Player::okOf(logo->getWarningLayer()));
    network_ = true;

    Player::type(logo->getDengLuIdBox(), id);
    Player::type(logo->getDengLuMiMaBox(), "wrong");
    Player::tap(confirm);
    EXPECT_TRUE(warned(logo, "WarnningIDMiMaError"));
    EXPECT_EQ(logo->getWaitingLayer(), nullptr);
    EXPECT_FALSE(game()->getIsDengLuChengGong());
    Player::tap(Player::okOf(logo->getWarningLayer()));
    // The same pointer shows that the panel stayed open and was not built anew, so the confirm
    // button found earlier can still be tapped.
    EXPECT_EQ(logo->getDengLuPanel(), panel);

    // The server goes away: a closed port on loopback.
    useServer("https://127.0.0.1:1", server_->certificate());
    // Five characters, the length of "wrong".
    Player::clearBox(logo->getDengLuMiMaBox(), 5);
    Player::type(logo->getDengLuMiMaBox(), "right");
    Player::tap(confirm);
    EXPECT_TRUE(warned(logo, "WarnningConnectError"));
    EXPECT_EQ(logo->getWaitingLayer(), nullptr);
    Player::tap(Player::okOf(logo->getWarningLayer()));

    // Back again, the same panel logs in.
    useServer(server_->baseAddress(), server_->certificate());
    Player::tap(confirm);
    ASSERT_TRUE(pumpUntil([&] { return logo->getGiftStep() == 1; }));
    EXPECT_TRUE(game()->getIsDengLuChengGong());
    EXPECT_TRUE(game()->getIsPlayerLoginSaved());
    // The vault holds the password that was accepted, not the one refused earlier.
    EXPECT_EQ(vault_.secrets["playerLoginPassword"], "right");
}

// A server that answers but cannot reach its database must be told apart from a wrong password:
// nothing is saved, and the boxes stay filled for another try.
TEST_F(StartScreenLogin, ABusyServerSaysSoAndKeepsWhatThePlayerTyped) {
    std::string id = freshName("fb");
    {
        accountd::PasswordHasher hasher(accountd::PasswordHasher::Cost::Min);
        ASSERT_TRUE(serverStore()->createAccount(id, hasher.hash("right"), "B", "2024-1-1-0-0-0"));
    }
    // Another process holds the server's database locked past its busy time-out.
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open((serverDir_->path() + "accountd/accounts.sqlite").c_str(), &holder),
              SQLITE_OK);
    // The exclusive transaction keeps other connections from writing until it is rolled back
    // below.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    LogoScene* logo = startProgram();
    ASSERT_NE(logo, nullptr);
    Player::tap(tagged(logo->getYouKePanel(), 1));
    Player::tap(tagged(logo->getChoiceLayer(), 4));
    ax::Node* panel = logo->getDengLuPanel();
    ASSERT_NE(panel, nullptr);
    Player::type(logo->getDengLuIdBox(), id);
    Player::type(logo->getDengLuMiMaBox(), "right");
    Player::tap(tagged(panel, 2));
    EXPECT_TRUE(warned(logo, "WarnningServerBusy"))
        << (logo->getWarningLabel() ? logo->getWarningLabel()->getString() : "no warning");
    EXPECT_EQ(logo->getWaitingLayer(), nullptr);
    EXPECT_FALSE(game()->getIsDengLuChengGong());
    EXPECT_FALSE(game()->getIsPlayerLoginSaved());
    Player::tap(Player::okOf(logo->getWarningLayer()));
    ASSERT_EQ(logo->getDengLuPanel(), panel);
    EXPECT_EQ(logo->getDengLuIdBox()->getString(), id);
    EXPECT_EQ(logo->getDengLuMiMaBox()->getString(), "right");

    // Once the database answers again, the same panel logs in as it is.
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    // Closed only after the rollback, so that no open transaction is left on the connection.
    sqlite3_close(holder);
    // Nothing is retyped, so this login also proves that both boxes kept what they held.
    Player::tap(tagged(panel, 2));
    ASSERT_TRUE(pumpUntil([&] { return logo->getGiftStep() == 1; }));
    EXPECT_TRUE(game()->getIsDengLuChengGong());
}

}  // namespace
