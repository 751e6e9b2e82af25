/*
 * Runs the account service's endpoints in process, without a network, against two interchangeable
 * stores, SQLite and PostgreSQL. A test builds a form body, hands it to the service with a made-up
 * remote address, and checks the numeric code in the JSON reply; where the reply cannot show what
 * was kept, it reads the store directly. The fixture gives each test an empty store: SQLite gets a
 * directory of its own, while PostgreSQL is one server shared by the suite whose tables are
 * dropped first. Tests of the attempt limits build further services on the same store, because the
 * allowances live there and not in a service object.
 */
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <rapidjson/document.h>
#include <sqlite3.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "AccountService.h"
#include "FormFields.h"
#include "PostgresAccountStore.h"
#include "SqlSchema.h"
#include "SqliteAccountStore.h"
#include "TempPostgres.h"

using namespace accountd;

namespace {

// Starts the server on the first call, so a run filtered to the SQLite cases never launches one.
// Later calls return the same instance, which is why a test that stops it has to start it again.
TempPostgres& postgres() {
    static TempPostgres* server = new TempPostgres();  // shared by the suite, stopped at exit
    // The server is a bare pointer, so static destruction alone would not end it. This second
    // static exists for its destructor, which deletes the server when the program exits.
    static struct Stopper {
        ~Stopper() { delete server; }
    } stopper;
    return *server;
}

// Joins the fields into a form body and encodes the values only; keys go in as written. Use it for
// plain text: a value that already holds percent escapes would be encoded a second time.
std::string form(std::initializer_list<std::pair<std::string, std::string>> fields) {
    std::string out;
    for (const auto& [k, v] : fields) {
        if (!out.empty()) {
            out += '&';
        }
        out += k;
        out += '=';
        out += FormFields::encode(v);
    }
    return out;
}

// The 23-field player data form with every number set to `value`.
std::string uploadForm(const std::string& id, const std::string& mima, int value) {
    // The id and password are encoded here because the loop below appends each text as it stands.
    // The numbers need no encoding, and -1 goes through unchanged, which the bad-request cases
    // rely on.
    std::string v = std::to_string(value);
    std::vector<std::pair<std::string, std::string>> fields = {{"id", FormFields::encode(id)},
                                                               {"mima", FormFields::encode(mima)},
                                                               {"gold", v},
                                                               {"zhanDouLi", v},
                                                               {"jifen", v},
                                                               {"haveRoles", v},
                                                               {"haveWeapons", v}};
    // Seven fields above and these sixteen make the 23.
    for (int i = 0; i < 16; ++i) {
        fields.emplace_back(qiangHuaFieldName(i), v);
    }
    std::string out;
    for (const auto& [name, text] : fields) {
        if (!out.empty()) {
            out.append(1, '&');
        }
        out.append(name).append(1, '=').append(text);
    }
    return out;
}

// Answers -1 when the reply is not a JSON object or has no "code", as with the boards, which are
// arrays. A comparison with an expected code then fails as an ordinary test failure instead of
// tripping a RapidJSON assertion.
int code(const AccountService::Reply& r) {
    rapidjson::Document d;
    d.Parse(r.json.c_str());
    return d.IsObject() && d.HasMember("code") ? d["code"].GetInt() : -1;
}

// The parameter, "sqlite" or "postgres", picks the store that SetUp opens; the tests themselves
// reach it through the AccountStore interface and branch on the parameter only where the two
// databases behave differently.
class AccountServiceTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        std::string error;
        if (GetParam() == "sqlite") {
            // The process id keeps test programs running side by side apart, and the counter keeps
            // successive tests of one program apart.
            dir_ = std::filesystem::temp_directory_path() /
                   ("accountd-test-" + std::to_string(getpid()) + "-" + std::to_string(counter_++));
            std::filesystem::create_directories(dir_);
            store_ = SqliteAccountStore::open((dir_ / "a.sqlite").string(), error);
        } else {
            // A fatal failure in SetUp makes GoogleTest skip the test body but still run TearDown,
            // which copes with the store and service being null.
            if (!postgres().running()) {
                GTEST_FAIL() << "PostgreSQL could not start: " << postgres().whyNot();
            }
            // The server outlives each test, so tables left by the one before are dropped over a
            // short-lived connection before the store opens. IF EXISTS covers the first test, and
            // the raised message level silences the notices it would cause.
            PGconn* c = PQconnectdb(postgres().connectionString().c_str());
            PQclear(PQexec(c,
                           "SET client_min_messages = warning;"
                           "DROP TABLE IF EXISTS users, attempts, remembered"));
            PQfinish(c);
            store_ = PostgresAccountStore::open(postgres().connectionString(), 4, error);
        }
        ASSERT_TRUE(store_) << error;
        // The last argument is the number of password checks allowed per address and per account.
        // Calls come from one default address, so 1000 keeps tests that are not about the limit
        // from running into it; those that are build a service with 3 or 5.
        service_ = std::make_unique<AccountService>(*store_, hasher_, 1000);
    }
    void TearDown() override {
        // The service was built on *store_, so it goes first, and the store must be closed before
        // its directory is removed.
        service_.reset();
        store_.reset();
        // Empty in the PostgreSQL case, which has no directory to remove.
        if (!dir_.empty()) {
            std::filesystem::remove_all(dir_);
        }
    }
    AccountService::Reply call(const std::string& endpoint, const std::string& body,
                               const std::string& remote = "127.0.0.1") {
        return service_->handle(endpoint, body, remote);
    }
    // An ASSERT_ in a helper returns from the helper only. After a failed registration the calling
    // test is marked failed but carries on with its next line.
    void registerAccount(const std::string& id, const std::string& pw, const std::string& nick) {
        ASSERT_EQ(code(call("register", form({{"id", id},
                                              {"mima", pw},
                                              {"nickname", nick},
                                              {"date", "2026-12-23-1-2-3"}}))),
                  AccountService::kRegistered);
    }

    // GoogleTest makes a new fixture object for each test, so only a static member can count
    // across them.
    static inline int counter_ = 0;
    std::filesystem::path dir_;
    // The cheapest cost keeps the many hashes of these tests quick. It is declared before the
    // store and service so that it is destroyed after them.
    PasswordHasher hasher_{PasswordHasher::Cost::Min};
    std::unique_ptr<AccountStore> store_;
    std::unique_ptr<AccountService> service_;
};

// An unknown account and a wrong password must give the same code. Several of these forms leave
// out the date, which shows that neither login nor register turns a request down for lacking it.
TEST_P(AccountServiceTest, RegistrationLoginAndTheirFailures) {
    registerAccount("alice", "s3cret", "阿青");
    // Both the password and the nickname differ from the first registration, so the id alone makes
    // it a duplicate.
    EXPECT_EQ(code(call("register", form({{"id", "alice"}, {"mima", "x"}, {"nickname", "n"}}))),
              AccountService::kAccountExists);
    EXPECT_EQ(code(call("login", form({{"id", "alice"}, {"mima", "wrong"}, {"date", "1"}}))),
              AccountService::kWrongCredentials);
    EXPECT_EQ(code(call("login", form({{"id", "nobody"}, {"mima", "s3cret"}}))),
              AccountService::kWrongCredentials);
    EXPECT_EQ(code(call("login", form({{"id", "alice"}, {"mima", "s3cret"}, {"date", "2"}}))),
              AccountService::kLoggedIn);
}

TEST_P(AccountServiceTest, UploadNeedsTheRightPasswordAndRoundTripsEveryField) {
    registerAccount("bob", "pw", "林风");
    EXPECT_EQ(code(call("userinfo", uploadForm("bob", "nope", 7))),
              AccountService::kWrongCredentials);
    // A successful upload answers with the same code as a successful registration.
    EXPECT_EQ(code(call("userinfo", uploadForm("bob", "pw", 7))), AccountService::kRegistered);

    rapidjson::Document d;
    d.Parse(call("getuserdata", "id=bob").json.c_str());
    ASSERT_TRUE(d.IsObject());
    EXPECT_EQ(std::string(d["nickname"].GetString()), "林风");
    EXPECT_EQ(d["gold"].GetInt(), 7);
    EXPECT_EQ(d["haveRoles"].GetInt(), 7);
    EXPECT_EQ(d["jifen"].GetInt(), 7);
    EXPECT_EQ(d["haveWeapons"].GetInt(), 7);
    // These sixteen come back as JSON strings, unlike gold and the other totals above, which are
    // numbers.
    for (int i = 0; i < 16; ++i) {
        const auto& member = d[qiangHuaFieldName(i).c_str()];
        ASSERT_TRUE(member.IsString()) << qiangHuaFieldName(i);
        EXPECT_STREQ(member.GetString(), "7");
    }
    EXPECT_FALSE(d.HasMember("mima"));
    EXPECT_FALSE(d.HasMember("pwhash"));
}

TEST_P(AccountServiceTest, TheRecordsChangeCounterIsKeptAndEchoedAndOldClientsCountAsZero) {
    registerAccount("cora", "pw", "c");
    // Answers -1 when the field is missing or not an integer, so that a reply without the counter
    // cannot pass for a counter of 0.
    auto changeOnServer = [&] {
        rapidjson::Document d;
        d.Parse(call("getuserdata", "id=cora").json.c_str());
        return d.IsObject() && d.HasMember("change") && d["change"].IsInt() ? d["change"].GetInt()
                                                                            : -1;
    };
    EXPECT_EQ(changeOnServer(), 0) << "a new account has made no change";
    EXPECT_EQ(code(call("userinfo", uploadForm("cora", "pw", 7) + "&change=12")),
              AccountService::kRegistered);
    EXPECT_EQ(changeOnServer(), 12);
    // A client from before the counter sends none.
    EXPECT_EQ(code(call("userinfo", uploadForm("cora", "pw", 7))), AccountService::kRegistered);
    // An upload without the field sets the counter to 0; the 12 stored before does not survive.
    EXPECT_EQ(changeOnServer(), 0);
    // A negative number, a non-number, and 99999999999, which is past the 32-bit maximum of
    // 2147483647.
    for (const char* bad : {"&change=-1", "&change=x", "&change=99999999999"}) {
        EXPECT_EQ(code(call("userinfo", uploadForm("cora", "pw", 7) + bad)),
                  AccountService::kBadRequest)
            << bad;
    }
}

// Builds a database file with the older table, then opens it through the store and checks that the
// existing row is still there and reads a counter of 0.
TEST(SqliteAccountStoreTest, AFileFromBeforeTheChangeCounterGainsItsColumn) {
    auto dir = std::filesystem::temp_directory_path() /
               ("accountd-old-schema-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::string path = (dir / "a.sqlite").string();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // The users table as the service made it before: every column but the counter.
    std::string old = usersSchema("INTEGER PRIMARY KEY AUTOINCREMENT", "INTEGER");
    // The old table is derived from the present schema by cutting one column out; sizeof counts
    // the terminating zero, hence the -1. If the column's wording in the schema changes, find
    // returns npos and replace throws, so this text has to be changed along with it.
    old.replace(old.find("change_count INTEGER NOT NULL DEFAULT 0,"),
                sizeof("change_count INTEGER NOT NULL DEFAULT 0,") - 1, "");
    ASSERT_EQ(sqlite3_exec(db, old.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    // Only three columns are given, so the rest must have defaults or allow null.
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO users(account, pwhash, gold) VALUES('old', 'h', 321)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // The first open has to add the column; the second finds it already there and must neither
    // fail nor lose the row.
    for (int open = 0; open < 2; ++open) {
        std::string error;
        auto store = SqliteAccountStore::open(path, error);
        ASSERT_TRUE(store) << error;
        auto record = store->findByAccount("old");
        ASSERT_TRUE(record);
        EXPECT_EQ(record->gold, 321);
        EXPECT_EQ(record->change, 0);
    }
    std::filesystem::remove_all(dir);
}

// Twelve accounts are registered because a board lists ten, so the cut at ten is tested as well as
// the order.
TEST_P(AccountServiceTest, BoardsAndRanks) {
    const char* names[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"};
    for (int i = 0; i < 12; ++i) {
        registerAccount(names[i], "pw", std::string("nick-") + names[i]);
        // As 37 leaves 1 when divided by 12, the value equals i: the accounts get 0 to 11, all
        // different. The highest, 11, belongs to the last one registered and must lead the board.
        ASSERT_EQ(code(call("userinfo", uploadForm(names[i], "pw", (i * 37) % 12))),
                  AccountService::kRegistered);
    }
    rapidjson::Document d;
    d.Parse(call("selectuserbyfight", "").json.c_str());
    ASSERT_TRUE(d.IsArray());
    ASSERT_EQ(d.Size(), 10u);
    for (rapidjson::SizeType i = 1; i < d.Size(); ++i) {
        EXPECT_GE(d[i - 1]["fight"].GetInt(), d[i]["fight"].GetInt());
    }
    EXPECT_EQ(d[0]["fight"].GetInt(), 11);
    d.Parse(call("selectuserbyjifen", "").json.c_str());
    ASSERT_TRUE(d.IsArray());
    EXPECT_TRUE(d[0].HasMember("jifen"));
    // Copied out as an int because the next Parse replaces the document's contents.
    int topUser = d[0]["userid"].GetInt();
    d.Parse(call("getuserjifenorder", "userid=" + std::to_string(topUser)).json.c_str());
    EXPECT_EQ(d["code"].GetInt(), 1001);
    // In a rank reply "msg" carries the position, counted from 1, so the leader of the board must
    // get 1.
    EXPECT_EQ(d["msg"].GetInt(), 1);
    EXPECT_EQ(code(call("getuserfightorder", "userid=999999")), AccountService::kWrongCredentials);
}

TEST_P(AccountServiceTest, HostileInputIsRejectedOrStoredAsPlainData) {
    // Texts that would change a query built by pasting strings.
    const std::string hostile[] = {"x' OR '1'='1", "a\"; DROP TABLE users; --", "\\'", "%00"};
    for (const std::string& name : hostile) {
        SCOPED_TRACE(name);
        // form() encodes the name, so "%00" arrives as those three characters and not as a zero
        // byte. Each name has to come back from getuserdata exactly as it went in.
        registerAccount(name, "pw", name);
        EXPECT_EQ(code(call("login", form({{"id", name}, {"mima", "pw"}}))),
                  AccountService::kLoggedIn);
        EXPECT_EQ(code(call("login", form({{"id", name}, {"mima", "' OR '1'='1"}}))),
                  AccountService::kWrongCredentials);
        rapidjson::Document d;
        d.Parse(call("getuserdata", form({{"id", name}})).json.c_str());
        ASSERT_TRUE(d.IsObject());
        EXPECT_EQ(std::string(d["nickname"].GetString()), name);
    }
    struct Bad {
        const char* endpoint;
        std::string body;
    };
    // In order: three over-long values, broken UTF-8, a line break, a missing nickname, a repeated
    // key, a cut-off escape, a pair without "=", a negative number, a repeated number field, a
    // number too big for 64 bits, text after a number, and a missing userid. Account "a" is never
    // registered here, yet its uploads must answer bad request and not wrong credentials, so the
    // form is checked before the password.
    const Bad bad[] = {
        {"register", form({{"id", std::string(33, 'a')}, {"mima", "p"}, {"nickname", "n"}})},
        {"register", form({{"id", "ok"}, {"mima", std::string(129, 'p')}, {"nickname", "n"}})},
        {"register", form({{"id", "ok"}, {"mima", "p"}, {"nickname", std::string(49, 'n')}})},
        {"register", form({{"id", "ok"}, {"mima", "p"}, {"nickname", "bad\xff\xfe"}})},
        {"register", form({{"id", "new\nline"}, {"mima", "p"}, {"nickname", "n"}})},
        {"register", form({{"id", "ok"}, {"mima", "p"}})},
        {"login", "id=a&id=b&mima=p"},
        {"login", "id=%4"},
        {"login", "novalue"},
        {"userinfo", uploadForm("a", "pw", -1)},
        {"userinfo", uploadForm("a", "pw", 1) + "&gold=2"},
        {"userinfo", "id=a&mima=pw&gold=99999999999999999999"},
        {"getuserfightorder", "userid=1;DROP"},
        {"getuserdata", ""},
    };
    for (const Bad& b : bad) {
        EXPECT_EQ(code(call(b.endpoint, b.body)), AccountService::kBadRequest)
            << b.endpoint << " " << b.body.substr(0, 60);
    }
    // The refused registrations for "ok" must have left no account behind.
    EXPECT_FALSE(store_->findByAccount("ok"));
}

// Eight threads upload through one service, ten times each, with a single value in all the number
// fields of an upload. Fields from two different uploads in one record would therefore show as
// unequal numbers.
TEST_P(AccountServiceTest, ConcurrentUploadsForOneAccountNeverMixFields) {
    registerAccount("carol", "pw", "赤羽");
    std::vector<std::thread> threads;
    std::atomic<int> accepted{0};
    for (int t = 1; t <= 8; ++t) {
        threads.emplace_back([&, t] {
            for (int k = 0; k < 10; ++k) {
                // The values never repeat: thread 1 sends 100 to 109 and thread 8 sends 800 to
                // 809.
                if (code(call("userinfo", uploadForm("carol", "pw", t * 100 + k))) ==
                    AccountService::kRegistered) {
                    ++accepted;
                }
            }
        });
    }
    for (auto& th : threads) {
        th.join();
    }
    // Eight threads times ten uploads: none may be refused or lost because another was writing at
    // the time.
    EXPECT_EQ(accepted.load(), 80);
    auto record = store_->findByAccount("carol");
    ASSERT_TRUE(record);
    // Every field carries the value of one and the same upload: the last one wins whole.
    int64_t v = record->gold;
    EXPECT_EQ(record->fight, v);
    EXPECT_EQ(record->jifen, v);
    EXPECT_EQ(record->haveRoles, v);
    EXPECT_EQ(record->haveWeapons, v);
    for (int64_t q : record->qiangHua) {
        EXPECT_EQ(q, v);
    }
}

TEST_P(AccountServiceTest, LoginAttemptsAreLimitedPerAddress) {
    // Shares the fixture's store but allows three checks. The accounts are registered through the
    // fixture's own service.
    AccountService strict(*store_, hasher_, 3);
    registerAccount("dave", "pw", "紫瑶");
    registerAccount("erin", "pw", "白鹭");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(code(strict.handle("login", "id=dave&mima=bad", "10.0.0.1")),
                  AccountService::kWrongCredentials);
    }
    // Erin's account has had no wrong guess and the password is right, so only the spent allowance
    // of the address can refuse this. It also shows that the limit is applied before the password
    // is looked at.
    AccountService::Reply limited = strict.handle("login", "id=erin&mima=pw", "10.0.0.1");
    EXPECT_EQ(limited.status, 429);
    EXPECT_EQ(code(limited), AccountService::kTooManyAttempts);
    EXPECT_EQ(code(strict.handle("login", "id=erin&mima=pw", "10.0.0.2")),
              AccountService::kLoggedIn)
        << "another address has its own allowance";
}

TEST_P(AccountServiceTest, PasswordGuessesThroughUploadShareTheLimitPerAddressAndAccount) {
    AccountService strict(*store_, hasher_, 3);
    registerAccount("fay", "pw", "Fay");
    registerAccount("gus", "pw", "Gus");
    // The owner logs in (one check of the account's three) and so is known to the service.
    ASSERT_EQ(code(strict.handle("login", "id=fay&mima=pw", "10.1.0.9")),
              AccountService::kLoggedIn);

    // Guesses through upload and through login draw on the same allowances.
    EXPECT_EQ(code(strict.handle("userinfo", uploadForm("fay", "guess1", 5), "10.1.0.1")),
              AccountService::kWrongCredentials);
    EXPECT_EQ(code(strict.handle("login", "id=fay&mima=guess2", "10.1.0.1")),
              AccountService::kWrongCredentials);
    // A new address with its own full allowance, so the refusal can only come from the account.
    AccountService::Reply account =
        strict.handle("userinfo", uploadForm("fay", "g3", 5), "10.1.0.2");
    EXPECT_EQ(account.status, 429) << "the account's allowance is spent, whatever the address";
    EXPECT_EQ(code(strict.handle("login", "id=fay&mima=g4", "10.1.0.3")),
              AccountService::kTooManyAttempts);

    int64_t gusGold = store_->findByAccount("gus")->gold;
    // The third check from this address. It is still carried out, and answers wrong credentials,
    // because gus's account has its full allowance.
    EXPECT_EQ(code(strict.handle("userinfo", uploadForm("gus", "guess", 5), "10.1.0.1")),
              AccountService::kWrongCredentials);
    // The right password is refused here: gus has never logged in through a service with it, so it
    // does not count as known, and the address has nothing left.
    EXPECT_EQ(code(strict.handle("userinfo", uploadForm("gus", "pw", 5), "10.1.0.1")),
              AccountService::kTooManyAttempts)
        << "the address's allowance is spent, whatever the account";
    EXPECT_EQ(store_->findByAccount("gus")->gold, gusGold);

    // The owner, with the password that already worked, still saves: guessing does not lock out.
    EXPECT_EQ(code(strict.handle("userinfo", uploadForm("fay", "pw", 5), "10.1.0.9")),
              AccountService::kRegistered);
    EXPECT_EQ(store_->findByAccount("fay")->gold, 5);
}

// What a process of its own on the same database has: its own connection, hasher and service.
struct OtherProcess {
    // The service is built on the other two, so it is declared last and destroyed first. Holding
    // them by pointer keeps their addresses the same when the struct is moved into the vector.
    std::unique_ptr<AccountStore> store;
    std::unique_ptr<PasswordHasher> hasher;
    std::unique_ptr<AccountService> service;
};

TEST_P(AccountServiceTest, ProcessesOnOneStoreShareOneAllowanceAndKnowTheOwner) {
    // Shared by the simulated processes, so that what one of them records about a known password
    // can be recognised by the others.
    PasswordHasher::Key key{};
    key[3] = 42;  // the key file every process was given
    // The clock of these services. They capture it by reference, so it stands still, and no
    // allowance comes back, until the test moves it on.
    double now = 5000;
    auto process = [&] {
        OtherProcess p;
        std::string error;
        if (GetParam() == "sqlite") {
            p.store = SqliteAccountStore::open((dir_ / "a.sqlite").string(), error);
        } else {
            p.store = PostgresAccountStore::open(postgres().connectionString(), 2, error);
        }
        // ASSERT_ cannot be used in a lambda that returns a value; the loop below asserts on the
        // store instead.
        EXPECT_TRUE(p.store) << error;
        p.hasher = std::make_unique<PasswordHasher>(PasswordHasher::Cost::Min, key);
        p.service = std::make_unique<AccountService>(*p.store, *p.hasher, 5, [&] { return now; });
        return p;
    };
    std::vector<OtherProcess> processes;
    for (int i = 0; i < 3; ++i) {
        processes.push_back(process());
        ASSERT_TRUE(processes.back().store);
    }
    // Registered through the fixture's hasher_, which was made without the key above. The login
    // that follows still succeeds, so a stored password hash does not depend on that key.
    registerAccount("ola", "pw", "Ola");
    ASSERT_EQ(code(processes[0].service->handle("login", "id=ola&mima=pw", "10.2.0.1")),
              AccountService::kLoggedIn);

    // Guesses spread over the three processes and many addresses: one allowance of five checks
    // for the account, the owner's login among them.
    int checked = 0, refused = 0;
    // Each guess has an address of its own, so no address runs out and only the account's
    // allowance can refuse. Of its five checks the owner's login took one, leaving 4 to be checked
    // and 26 of the 30 to be refused.
    for (int i = 0; i < 30; ++i) {
        std::string address = "10.2.1." + std::to_string(i);
        int c = code(processes[i % 3].service->handle("login", "id=ola&mima=guess", address));
        checked += c == AccountService::kWrongCredentials;
        refused += c == AccountService::kTooManyAttempts;
    }
    EXPECT_EQ(checked, 4);
    EXPECT_EQ(refused, 26);

    // The owner's own password is never a guess, through any process, or one started afresh.
    processes.push_back(process());
    for (auto& p : processes) {
        EXPECT_EQ(code(p.service->handle("login", "id=ola&mima=pw", "10.2.0.1")),
                  AccountService::kLoggedIn);
    }
    EXPECT_EQ(
        code(processes[1].service->handle("userinfo", uploadForm("ola", "pw", 300), "10.2.0.2")),
        AccountService::kRegistered);
    EXPECT_EQ(store_->findByAccount("ola")->gold, 300);

    // A minute later the account's allowance is whole again.
    now += 60;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(code(processes[i % 3].service->handle("login", "id=ola&mima=g", "10.2.2.1")),
                  AccountService::kWrongCredentials)
            << i;
    }
    EXPECT_EQ(code(processes[0].service->handle("login", "id=ola&mima=g", "10.2.2.1")),
              AccountService::kTooManyAttempts);
}

// Works on the store's token buckets directly. The calls pass the time in, so the results do not
// depend on how long the test takes. A bucket of 30 refills in a minute, which is half a token a
// second.
TEST_P(AccountServiceTest, AFloodOfKeysForgetsOnlyBucketsThatAreFullAgain) {
    // A guesser empties one account's bucket; a flood of made-up keys comes at the same moment.
    const double t0 = 10000;
    for (int i = 0; i < 30; ++i) {
        ASSERT_TRUE(store_->takeAttempt("account:target", 30, t0));
    }
    EXPECT_FALSE(store_->takeAttempt("account:target", 30, t0));
    // As many keys as the service would see from 1,725 addresses trying 29 names each; the
    // SQLite file syncs every write, so it gets fewer of them.
    const int flood = GetParam() == "sqlite" ? 500 : 50000;
    std::vector<std::thread> threads;
    std::atomic<int> allowed{0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            // Thread t takes the indexes that leave t when divided by 4, so each key is used
            // exactly once. The first attempt on a new key must be granted, which is why the count
            // has to equal the flood.
            for (int i = t; i < flood; i += 4) {
                allowed +=
                    store_->takeAttempt("account:made-up-" + std::to_string(i), 30, t0 + 0.5);
            }
        });
    }
    for (auto& th : threads) {
        th.join();
    }
    EXPECT_EQ(allowed.load(), flood);
    // A second on, half a token has come back: still nothing for the guesser.
    EXPECT_FALSE(store_->takeAttempt("account:target", 30, t0 + 1));

    // Another guesser empties a bucket half a minute later. Sixty-five seconds after the flood,
    // the flood's buckets are full again and go; the second guesser's is kept, with the 17.5
    // tokens its rate has given back, not a fresh 30.
    for (int i = 0; i < 30; ++i) {
        // Empties the bucket at t0 + 30, so it would be full again only at t0 + 90.
        ASSERT_TRUE(store_->takeAttempt("account:busy", 30, t0 + 30));
    }
    // This call on an unrelated key sets off the forgetting before the busy bucket is looked at
    // again.
    EXPECT_TRUE(store_->takeAttempt("account:anyone", 30, t0 + 65));  // forgets the idle ones
    int granted = 0;
    for (int i = 0; i < 30; ++i) {
        granted += store_->takeAttempt("account:busy", 30, t0 + 65);
    }
    // From t0 + 30 to t0 + 65 is 35 seconds, at half a token each 17.5, and only whole tokens can
    // be taken. A bucket forgotten by mistake would start afresh and grant all 30.
    EXPECT_EQ(granted, 17);
}

TEST_P(AccountServiceTest, NicknamesMustBeStrictUtf8) {
    struct Case {
        // Already percent-encoded, so the body below is pasted together by hand; form() would
        // encode the percent signs again.
        const char* encoded;
        bool accepted;
    };
    const Case cases[] = {
        {"%ED%A0%80", false},            // a surrogate (U+D800)
        {"a%ED%BF%BFb", false},          // the last surrogate (U+DFFF)
        {"%E0%80%AF", false},            // an overlong '/' in three bytes
        {"%C0%AF", false},               // the same in two
        {"%F0%80%80%AF", false},         // and in four
        {"%F4%90%80%80", false},         // U+110000, above the last code point
        {"%F5%80%80%80", false},         // a lead byte that never starts anything
        {"%E7%B4", false},               // cut short
        {"%80abc", false},               // a lone continuation byte
        {"%ED%9F%BF", true},             // U+D7FF, just below the surrogates
        {"%EE%80%80", true},             // U+E000, just above them
        {"%F4%8F%BF%BF", true},          // U+10FFFF
        {"%F0%9F%8E%AF%E7%B4%AB", true}  // four- and three-byte characters together
    };
    int n = 0;
    for (const Case& c : cases) {
        // A fresh id for each case, so that no refusal can come from a name already taken.
        std::string id = "u" + std::to_string(n++);
        int got = code(
            call("register", "id=" + id + "&mima=pw&nickname=" + c.encoded + "&date=2026-1-1"));
        EXPECT_EQ(got, c.accepted ? AccountService::kRegistered : AccountService::kBadRequest)
            << c.encoded;
        // The store has to agree with the reply: a refused nickname leaves no account.
        EXPECT_EQ(store_->findByAccount(id).has_value(), c.accepted) << c.encoded;
    }
}

// Invisible characters and spaces at either end are refused in account names and nicknames alike.
// The accepted cases mark the border: inner spaces, CJK and accented letters stay allowed.
TEST_P(AccountServiceTest, NamesThatLookLikeOtherNamesAreRefused) {
    registerAccount("ann", "pw", "Ann");
    struct Case {
        const char* account;   // percent-encoded
        const char* nickname;  // percent-encoded
        bool accepted;
    };
    // A plus sign in a form body stands for a space, so "ann+" arrives as "ann" with a space after
    // it.
    const Case cases[] = {
        {"ann+", "N", false},                 // a trailing space
        {"+ann", "N", false},                 // a leading one
        {"an%E2%80%8Bn", "N", false},         // U+200B zero width space
        {"ann%E2%80%8D", "N", false},         // U+200D zero width joiner
        {"%EF%BB%BFann", "N", false},         // U+FEFF byte order mark
        {"ann%E2%80%AE", "N", false},         // U+202E right-to-left override
        {"ann%C2%AD", "N", false},            // U+00AD soft hyphen
        {"ann%F3%A0%80%81", "N", false},      // U+E0001 language tag
        {"ann%E3%80%80", "N", false},         // U+3000 ideographic space at the end
        {"nk1", "Nick+", false},              // the nickname's trailing space
        {"nk2", "%C2%A0Nick", false},         // a leading no-break space
        {"nk3", "Ni%E2%81%A0ck", false},      // U+2060 word joiner
        {"ann+lee", "Ann+Lee", true},         // spaces inside are fine
        {"nk4", "%E8%B5%A4%E7%BE%BD", true},  // CJK
        {"nk5", "caf%C3%A9", true},           // an accent, not a format character
    };
    for (const Case& c : cases) {
        std::string body =
            std::string("id=") + c.account + "&mima=pw&nickname=" + c.nickname + "&date=2026-1-1";
        EXPECT_EQ(code(call("register", body)),
                  c.accepted ? AccountService::kRegistered : AccountService::kBadRequest)
            << c.account << " / " << c.nickname;
    }
    EXPECT_FALSE(store_->findByAccount("ann "));
    EXPECT_FALSE(store_->findByAccount("an\u200Bn"));

    // An account made before the check keeps logging in and saving under its name.
    ASSERT_TRUE(store_->createAccount("old ", hasher_.hash("pw"), "Old", "1"));
    EXPECT_EQ(code(call("login", form({{"id", "old "}, {"mima", "pw"}, {"date", "1"}}))),
              AccountService::kLoggedIn);
    EXPECT_EQ(code(call("userinfo", uploadForm("old ", "pw", 9))), AccountService::kRegistered);
}

// Text that is not valid UTF-8 may already be stored; replies have to replace the bad bytes so
// that a strict JSON reader can still decode them.
TEST_P(AccountServiceTest, NamesStoredBeforeTheStrictCheckAreServedDecodable) {
    bool stored = false;
    // A database that checks encodings itself may refuse this text, by exception or by answering
    // false. Either way there is nothing to serve, and the test is skipped.
    try {
        // The literal is split because a hex escape takes in as many hex digits as follow, and
        // would swallow the B.
        stored = store_->createAccount("old", hasher_.hash("pw"),
                                       "A\xED\xA0\x80"
                                       "B",
                                       "1");
    } catch (const StoreUnavailable&) {
    }
    if (!stored) {
        GTEST_SKIP() << "this database refuses such text itself";
    }
    // Parses with encoding validation turned on, and also looks for the first two bytes of the bad
    // sequence in the raw text.
    auto strictlyValid = [](const std::string& json) {
        rapidjson::Document d;
        d.Parse<rapidjson::kParseValidateEncodingFlag>(json.c_str());
        return !d.HasParseError() && json.find("\xED\xA0") == std::string::npos;
    };
    std::string board = call("selectuserbyfight", "").json;
    EXPECT_TRUE(strictlyValid(board)) << board;
    // Each of the three bad bytes becomes its own U+FFFD, written EF BF BD in UTF-8, with the A
    // and B around them kept.
    EXPECT_NE(board.find("A\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
                         "B"),
              std::string::npos)
        << board;
    EXPECT_TRUE(strictlyValid(call("getuserdata", "id=old").json));
}

// While the database is out of reach the service has to answer 503 with the busy code, even where
// the password is right or wrong, so that a client never takes an outage for a refusal.
TEST_P(AccountServiceTest, AStoreThatCannotAnswerIsBusyNeverTheUsersFault) {
    registerAccount("hal", "pw", "Hal");
    ASSERT_EQ(code(call("userinfo", uploadForm("hal", "pw", 200))), AccountService::kRegistered);
    bool sqlite = GetParam() == "sqlite";
    sqlite3* holder = nullptr;
    if (sqlite) {
        // Another process holds the file's write lock past the busy time-out.
        std::string error;
        // The store is reopened with a short wait of 100 for a lock, so that each blocked call
        // gives up quickly. The service built on the old store has to go first.
        service_.reset();
        store_.reset();
        store_ = SqliteAccountStore::open((dir_ / "a.sqlite").string(), error, 100);
        ASSERT_TRUE(store_) << error;
        service_ = std::make_unique<AccountService>(*store_, hasher_, 1000);
        ASSERT_EQ(sqlite3_open((dir_ / "a.sqlite").c_str(), &holder), SQLITE_OK);
        // The lock is held by this second connection until the ROLLBACK below.
        ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    } else {
        ASSERT_TRUE(postgres().stop());
    }
    struct Case {
        const char* endpoint;
        std::string body;
    };
    // These three need to write, so a held write lock is enough to stop them.
    std::vector<Case> cases = {
        {"login", form({{"id", "hal"}, {"mima", "pw"}, {"date", "1"}})},
        {"register", form({{"id", "ivy"}, {"mima", "pw"}, {"nickname", "Ivy"}, {"date", "1"}})},
        {"userinfo", uploadForm("hal", "pw", 300)},
    };
    if (!sqlite) {  // SQLite still reads while another process writes
        cases.push_back({"selectuserbyfight", ""});
        cases.push_back({"getuserdata", "id=hal"});
        cases.push_back({"login", form({{"id", "hal"}, {"mima", "wrong"}})});
    }
    for (const Case& c : cases) {
        AccountService::Reply reply = call(c.endpoint, c.body);
        // EXPECT_ and not ASSERT_, so that a failure here still reaches the code below that
        // releases the lock or restarts the server.
        EXPECT_EQ(reply.status, 503) << c.endpoint;
        EXPECT_EQ(code(reply), AccountService::kServiceBusy) << c.endpoint << " " << reply.json;
    }
    if (sqlite) {
        sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(holder);
    } else {
        // The server is shared by the suite, so later tests need it running again.
        ASSERT_TRUE(postgres().start());
    }
    // Back again, the same store answers, and nothing was stored while it could not.
    EXPECT_EQ(code(call("login", form({{"id", "hal"}, {"mima", "pw"}, {"date", "2"}}))),
              AccountService::kLoggedIn);
    // Still the 200 from before, not the 300 sent meanwhile: a request answered as busy is not
    // carried out later.
    EXPECT_EQ(store_->findByAccount("hal")->gold, 200);
    EXPECT_FALSE(store_->findByAccount("ivy"));
}

INSTANTIATE_TEST_SUITE_P(Storage, AccountServiceTest, ::testing::Values("sqlite", "postgres"),
                         [](const auto& info) { return info.param; });

}  // namespace
