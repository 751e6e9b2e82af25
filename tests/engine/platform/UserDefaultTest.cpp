/*
 * Checks that the key-value store behind UserDefault keeps its data across reopening, killed
 * processes and damaged files. The fixture points the writable path at a fresh directory, and
 * reopen() drops the singleton so that the next getInstance() has to go back to the file. Crash
 * tests fork a child that writes and dies by SIGKILL, after which the parent opens the same file
 * and judges what is left; the parent destroys its own instance before each fork. Corruption tests
 * damage the file first and open it afterwards. The last group covers batch(), whose writes must
 * land together or not at all.
 */
#include "platform/UserDefault.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <ostream>

#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "KillAtSync.h"
#include "TempDir.h"
#include "platform/FileUtils.h"

using ax::FileUtils;
using ax::UserDefault;

namespace {

// Every test gets its own writable path, so its store starts empty.
class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops an instance left by an earlier test before the path changes, so the first
        // getInstance() of this test opens its store in dir_.
        UserDefault::destroyInstance();
        FileUtils::getInstance()->setWritablePath(dir_.path());
    }
    void TearDown() override {
        // Runs before dir_ is destroyed, so the store is closed by the time its directory is
        // deleted.
        UserDefault::destroyInstance();
        FileUtils::getInstance()->setWritablePath("");
    }
    // Closes and reopens the store, as a new run of the game would.
    UserDefault* reopen() {
        // Pointers obtained before this call are dead afterwards; callers must go on with the
        // returned one.
        UserDefault::destroyInstance();
        return UserDefault::getInstance();
    }
    std::string storePath() const { return dir_.path() + "UserDefault.sqlite"; }

    TempDir dir_;
};

TEST_F(UserDefaultTest, LivesInTheWritablePath) {
    EXPECT_EQ(UserDefault::getInstance()->getFilePath(), storePath());
    EXPECT_TRUE(std::filesystem::exists(storePath()));
}

// The first pass writes each value and reads it back at once. The reopen at its end makes the
// second pass, which only reads, depend on what reached the file.
TEST_F(UserDefaultTest, EveryTypeRoundTripsAcrossReopen) {
    const int ints[] = {0, 1, -1, 50, INT_MAX, INT_MIN};
    const float floats[] = {0.0f, 0.1f, -2.5f, FLT_MAX, FLT_MIN, INFINITY};
    const double doubles[] = {0.0, 1.0 / 3.0, -1e300, DBL_MIN, 123456789.123456789};
    // The explicit length 10 keeps the NUL and the text behind it; stored as a C string, the value
    // would come back as "nul".
    const std::string strings[] = {"", "nick", std::string("nul\0inside", 10),
                                   "\xe7\x8e\xa9\xe5\xae\xb6", std::string(100000, 'x')};
    UserDefault* ud = UserDefault::getInstance();
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < std::size(ints); ++i) {
            std::string key = "int_" + std::to_string(i);
            if (pass == 0) {
                ASSERT_TRUE(ud->setIntegerForKey(key, ints[i]));
            }
            EXPECT_EQ(ud->getIntegerForKey(key), ints[i]) << key;
        }
        for (size_t i = 0; i < std::size(floats); ++i) {
            std::string key = "float_" + std::to_string(i);
            if (pass == 0) {
                ASSERT_TRUE(ud->setFloatForKey(key, floats[i]));
            }
            EXPECT_EQ(ud->getFloatForKey(key), floats[i]) << key;
        }
        for (size_t i = 0; i < std::size(doubles); ++i) {
            std::string key = "double_" + std::to_string(i);
            if (pass == 0) {
                ASSERT_TRUE(ud->setDoubleForKey(key, doubles[i]));
            }
            EXPECT_EQ(ud->getDoubleForKey(key), doubles[i]) << key;
        }
        for (size_t i = 0; i < std::size(strings); ++i) {
            std::string key = "string_" + std::to_string(i);
            if (pass == 0) {
                ASSERT_TRUE(ud->setStringForKey(key, strings[i]));
            }
            EXPECT_EQ(ud->getStringForKey(key), strings[i]) << key;
        }
        if (pass == 0) {
            ASSERT_TRUE(ud->setBoolForKey("yes", true));
            ASSERT_TRUE(ud->setBoolForKey("no", false));
        }
        EXPECT_TRUE(ud->getBoolForKey("yes"));
        // The default is the opposite of the stored value, so a lost key would read true and fail
        // here.
        EXPECT_FALSE(ud->getBoolForKey("no", true));
        ud = reopen();
    }
}

TEST_F(UserDefaultTest, MissingKeysReadZeroFalseEmptyOrTheDefault) {
    UserDefault* ud = UserDefault::getInstance();
    EXPECT_EQ(ud->getIntegerForKey("firstLoad"), 0);
    EXPECT_FALSE(ud->getBoolForKey("missing"));
    EXPECT_EQ(ud->getFloatForKey("missing"), 0.0f);
    EXPECT_EQ(ud->getDoubleForKey("missing"), 0.0);
    EXPECT_EQ(ud->getStringForKey("missing"), "");
    EXPECT_EQ(ud->getIntegerForKey("missing", 7), 7);
    EXPECT_TRUE(ud->getBoolForKey("missing", true));
    EXPECT_EQ(ud->getFloatForKey("missing", 1.5f), 1.5f);
    EXPECT_EQ(ud->getDoubleForKey("missing", 2.5), 2.5);
    EXPECT_EQ(ud->getStringForKey("missing", "def"), "def");

    // A stored value wins over the default, even a stored zero.
    ud->setIntegerForKey("zero", 0);
    EXPECT_EQ(ud->getIntegerForKey("zero", 7), 0);
}

TEST_F(UserDefaultTest, OverwriteDeleteAndCrossTypeReads) {
    UserDefault* ud = UserDefault::getInstance();
    ud->setIntegerForKey("goldNum", 50);
    ud->setIntegerForKey("goldNum", 80);
    EXPECT_EQ(ud->getIntegerForKey("goldNum"), 80);
    // Values convert on reading: the integer 80 reads as "80", and the string "120" below reads as
    // 120 and as true.
    EXPECT_EQ(ud->getStringForKey("goldNum"), "80");
    ud->setStringForKey("goldNum", "120");
    EXPECT_EQ(ud->getIntegerForKey("goldNum"), 120);
    EXPECT_TRUE(ud->getBoolForKey("goldNum"));

    EXPECT_TRUE(ud->deleteValueForKey("goldNum"));
    EXPECT_EQ(ud->getIntegerForKey("goldNum", -1), -1);
    // Deleting a key that doesn't exist counts as success.
    EXPECT_TRUE(ud->deleteValueForKey("never-written"));
    EXPECT_EQ(reopen()->getIntegerForKey("goldNum", -1), -1);
}

TEST_F(UserDefaultTest, KeysAreDataNotSql) {
    UserDefault* ud = UserDefault::getInstance();
    // The last two keys differ only after a NUL. If keys were cut there, both would be "k" and the
    // value 7 would replace 6, which shows because all writes come before the first read.
    const std::string keys[] = {
        "'; DROP TABLE kv; --", "a\"b", "%d %s", "", "level_star_num_%d", std::string("k\0x", 3),
        std::string("k\0y", 3)};
    for (size_t i = 0; i < std::size(keys); ++i) {
        ASSERT_TRUE(ud->setIntegerForKey(keys[i], int(i) + 1));
    }
    ud = reopen();
    for (size_t i = 0; i < std::size(keys); ++i) {
        EXPECT_EQ(ud->getIntegerForKey(keys[i]), int(i) + 1) << i;
    }
}

// Reads exactly one integer from fd; false at end of stream.
bool readInt(int fd, int& out) {
    char* p = reinterpret_cast<char*>(&out);
    size_t got = 0;
    // A read from a pipe may return fewer bytes than asked for, so it goes on until the int is
    // full. End of stream and errors both give false, and a partly read value must not be used.
    while (got < sizeof out) {
        ssize_t n = ::read(fd, p + got, sizeof out - got);
        if (n <= 0) {
            return false;
        }
        got += size_t(n);
    }
    return true;
}

// The child writes counter = 1, 2, 3, ... and reports each value once its set call returned.
// It is killed with SIGKILL at an arbitrary point, or kills itself right after the last write:
// whatever it reported must be in the store on reopen.
void runKilledWriter(const std::string& dir, int selfKillAfter, int& lastReported) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child never leaves this block: the loop has no end condition and stops only through
    // _exit or SIGKILL, so it can't run on into the rest of the test suite.
    if (pid == 0) {
        ::close(fds[0]);
        FileUtils::getInstance()->setWritablePath(dir);
        UserDefault* ud = UserDefault::getInstance();
        for (int i = 1;; ++i) {
            // The order matters to the caller: "counter" is stored before "last", so the store may
            // hold counter 6 with last "5", but not the reverse. Exit code 3 means a failed store
            // write, 4 a failed report.
            if (!ud->setIntegerForKey("counter", i) ||
                !ud->setStringForKey("last", std::to_string(i))) {
                ::_exit(3);
            }
            if (::write(fds[1], &i, sizeof i) != sizeof i) {
                ::_exit(4);
            }
            if (i == selfKillAfter) {
                ::raise(SIGKILL);
            }
        }
    }
    ::close(fds[1]);
    lastReported = 0;
    int v = 0;
    // Reads until end of stream, which comes only once every write end is closed: the parent's
    // just above, the child's when it dies.
    while (readInt(fds[0], v)) {
        lastReported = v;
        // With selfKillAfter 0 the kill comes from outside after report 30. The child runs on
        // meanwhile, so reports above 30 may still be in the pipe, and the loop collects those
        // too.
        if (selfKillAfter == 0 && v == 30) {
            ::kill(pid, SIGKILL);
        }
    }
    ::close(fds[0]);
    int status = 0;
    // Waits for the child to be gone before the caller opens the same store.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
}

TEST_F(UserDefaultTest, WriteSurvivesSigkillRightAfterItReturns) {
    // The parent must not hold the store open across fork.
    UserDefault::destroyInstance();
    // With 1 and 5 the child kills itself right after that report, so the last value is known
    // exactly. With 0 the parent picks the moment, and only bounds can be checked.
    for (int selfKillAfter : {1, 5, 0}) {
        int last = 0;
        runKilledWriter(dir_.path(), selfKillAfter, last);
        if (selfKillAfter > 0) {
            ASSERT_EQ(last, selfKillAfter);
        }
        // A failed ASSERT inside the helper returns only from the helper. If it gave up before any
        // report, last is still 0 and the test ends here.
        ASSERT_GE(last, 1);
        UserDefault* ud = reopen();
        int counter = ud->getIntegerForKey("counter");
        // The kill may land between a write and its report, never before a reported write.
        EXPECT_GE(counter, last);
        // The child stores the next number only after reporting the current one, so it is at most
        // one ahead: after report 30 the store holds 30 or 31.
        EXPECT_LE(counter, last + 1);
        // The leading "0" keeps std::stoi from throwing if "last" was never stored, and doesn't
        // change other values: "05" is 5.
        EXPECT_GE(ud->getIntegerForKey("counter"), std::stoi("0" + ud->getStringForKey("last")));
        UserDefault::destroyInstance();
    }
}

// One row of the table: a name for the listing and the function that leaves a damaged file at the
// store's path.
struct Corruption {
    const char* name;
    // Rewrites the store file at path into something that is not a usable database.
    void (*damage)(const std::string& path);
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Corruption& c, std::ostream* os) {
    *os << c.name;
}

void cutToNothing(const std::string& path) {
    // parent_path() drops the trailing slash, which is put back because the store's path is the
    // writable path with the file name directly appended.
    FileUtils::getInstance()->setWritablePath(std::filesystem::path(path).parent_path().string() +
                                              "/");
    UserDefault::getInstance()->setIntegerForKey("goldNum", 50);
    // Closes the store before its file is resized, so that nothing is written to it after the cut.
    UserDefault::destroyInstance();
    // SQLite by itself opens a zero-length file as a new, empty database, so noticing this case
    // takes more than waiting for an SQLite error.
    std::filesystem::resize_file(path, 0);
}

void writeText(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fputs("this is not a database, it is a note\n", f);
    std::fclose(f);
}

void writeHeaderThenGarbage(const std::string& path) {
    // These 16 bytes, with the NUL at the end, are the signature of an SQLite file. A check of the
    // signature alone would accept this file; the 8192 patterned bytes behind it are no valid
    // database.
    std::string s("SQLite format 3\0", 16);
    for (int i = 0; i < 8192; ++i) {
        s += char((i * 37 + 11) & 0xff);
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(s.data(), 1, s.size(), f);
    std::fclose(f);
}

void truncateDatabase(const std::string& path) {
    // A real store with enough rows to span many pages, then cut to a fraction.
    std::filesystem::remove(path);
    // 400 rows of 200 characters make at least 80,000 bytes of data. After the cut to a third the
    // beginning of the file is still genuine, but pages it refers to are gone.
    std::string dir = std::filesystem::path(path).parent_path().string() + "/";
    FileUtils::getInstance()->setWritablePath(dir);
    UserDefault* ud = UserDefault::getInstance();
    for (int i = 0; i < 400; ++i) {
        ud->setStringForKey("k" + std::to_string(i), std::string(200, char('a' + i % 26)));
    }
    UserDefault::destroyInstance();
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 3);
}

// WithParamInterface adds the parameter to the existing fixture; TestWithParam would bring in a
// second ::testing::Test base.
class UserDefaultCorruptTest : public UserDefaultTest,
                               public ::testing::WithParamInterface<Corruption> {};

TEST_P(UserDefaultCorruptTest, IsMovedAsideWithOneWarningAndAFreshStoreWorks) {
    GetParam().damage(storePath());
    // Read before getInstance(), which moves the file away; this copy is what the moved file is
    // compared with.
    std::string damaged = TempDir::read(storePath());

    ::testing::internal::CaptureStderr();
    UserDefault* ud = UserDefault::getInstance();
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find("corrupt-1"), std::string::npos) << log;

    // Kept byte for byte for inspection, not deleted.
    EXPECT_EQ(TempDir::read(storePath() + ".corrupt-1"), damaged);
    // The new store takes over the usual path rather than falling back to memory, and the reopen
    // below proves that it is kept on disk.
    EXPECT_EQ(ud->getFilePath(), storePath());
    EXPECT_EQ(ud->getIntegerForKey("k1"), 0);
    ASSERT_TRUE(ud->setIntegerForKey("firstLoad", 1));
    EXPECT_EQ(reopen()->getIntegerForKey("firstLoad"), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, UserDefaultCorruptTest,
                         ::testing::Values(Corruption{"text", writeText},
                                           Corruption{"headerThenGarbage", writeHeaderThenGarbage},
                                           Corruption{"truncated", truncateDatabase},
                                           Corruption{"emptied", cutToNothing}),
                         [](const auto& info) { return std::string(info.param.name); });

// With corrupt-1 already taken, the damaged file must go to the next free number and the older
// copy must stay as it was.
TEST_F(UserDefaultTest, EarlierCorruptCopiesAreNotOverwritten) {
    dir_.write("UserDefault.sqlite.corrupt-1", "older");
    dir_.write("UserDefault.sqlite", "garbage garbage garbage garbage");
    ::testing::internal::CaptureStderr();
    UserDefault::getInstance()->setIntegerForKey("a", 1);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(TempDir::read(storePath() + ".corrupt-1"), "older");
    EXPECT_EQ(TempDir::read(storePath() + ".corrupt-2"), "garbage garbage garbage garbage");
    EXPECT_EQ(reopen()->getIntegerForKey("a"), 1);
}

TEST_F(UserDefaultTest, UnusableDirectoryFallsBackToMemoryWithAWarning) {
    // The writable path is a plain file, so no store can be created under it.
    std::string blocker = dir_.write("blocker", "x");
    FileUtils::getInstance()->setWritablePath(blocker);
    ::testing::internal::CaptureStderr();
    UserDefault* ud = UserDefault::getInstance();
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(log.empty());
    // ":memory:" is SQLite's name for a database without a file: reads and writes work, but the
    // values are gone once it is closed.
    EXPECT_EQ(ud->getFilePath(), ":memory:");
    EXPECT_TRUE(ud->setIntegerForKey("a", 3));
    EXPECT_EQ(ud->getIntegerForKey("a"), 3);
    EXPECT_EQ(TempDir::read(blocker), "x");
}

}  // namespace

// ---- batches ----

TEST_F(UserDefaultTest, BatchIsStoredWholeOrNotAtAllWhereverTheProcessDies) {
    // Drops the parent's instance before the first fork; the end of each round does the same for
    // the next one.
    UserDefault::destroyInstance();
    // Runs in the child. The write before the batch and the one after it let the parent see how
    // far the child got.
    auto writeGroup = [this] {
        FileUtils::getInstance()->setWritablePath(dir_.path());
        UserDefault* ud = UserDefault::getInstance();
        ud->setIntegerForKey("before", 1);
        ud->batch([ud] {
            ud->setIntegerForKey("a", 1);
            ud->setStringForKey("b", "two");
            ud->deleteValueForKey("before");
            ud->setBoolForKey("c", true);
        });
        ud->setIntegerForKey("after", 1);
    };
    int kills = 0;
    // Each round starts from an empty directory and kills the child one sync later than the last,
    // so every sync of the sequence gets its turn. The loop ends when a child makes fewer syncs
    // than the number asked for and finishes; 100 is only a stop against running on.
    for (int sync = 1; sync < 100; ++sync) {
        std::filesystem::remove_all(dir_.path());
        std::filesystem::create_directories(dir_.path());
        SyncKill outcome = runKilledAtSync(sync, writeGroup);
        ASSERT_NE(outcome, SyncKill::Failed) << "sync " << sync;
        UserDefault* ud = reopen();
        // Whole also means that the deletion inside the batch took effect, so "before" must read
        // 0.
        bool whole = ud->getIntegerForKey("a") == 1 && ud->getStringForKey("b") == "two" &&
                     ud->getBoolForKey("c") && ud->getIntegerForKey("before") == 0;
        // "before" is left out here, since an early kill may come before it was written at all.
        bool absent = ud->getIntegerForKey("a") == 0 && ud->getStringForKey("b").empty() &&
                      !ud->getBoolForKey("c");
        EXPECT_TRUE(whole || absent) << "killed at sync " << sync;
        // If the later write is there, the earlier batch must be too: writes may be lost from the
        // end but not from the middle.
        if (ud->getIntegerForKey("after") == 1) {
            EXPECT_TRUE(whole) << "a later write landed without the batch, sync " << sync;
        }
        UserDefault::destroyInstance();
        if (outcome == SyncKill::Finished) {
            EXPECT_TRUE(whole);
            break;
        }
        ++kills;
    }
    // Opening, the single writes and the batch each sync at least once.
    EXPECT_GE(kills, 3);
}

TEST_F(UserDefaultTest, BatchReadsItsOwnWritesAndNestedBatchesJoinTheOuterOne) {
    UserDefault* ud = UserDefault::getInstance();
    ud->setIntegerForKey("bits", 1);
    EXPECT_TRUE(ud->batch([ud] {
        // The read inside the batch must see the stored 1 and the next one the pending change: 1 |
        // 4 is 5.
        ud->setIntegerForKey("bits", ud->getIntegerForKey("bits") | 4);
        EXPECT_EQ(ud->getIntegerForKey("bits"), 5);
        // The inner batch reports success while the outer one is still open; the reopen below
        // checks that both groups were stored.
        EXPECT_TRUE(ud->batch([ud] { ud->setIntegerForKey("gold", 40); }));
    }));
    UserDefault* again = reopen();
    EXPECT_EQ(again->getIntegerForKey("bits"), 5);
    EXPECT_EQ(again->getIntegerForKey("gold"), 40);
}

TEST_F(UserDefaultTest, AbandonedBatchStoresNothingAndTheStoreGoesOn) {
    UserDefault* ud = UserDefault::getInstance();
    ud->setIntegerForKey("gold", 50);
    // The exception has to pass through batch() to the caller, and both writes made before it must
    // be undone: gold returns to 50 and owned is missing again.
    EXPECT_THROW(ud->batch([ud] {
        ud->setIntegerForKey("gold", 10);
        ud->setIntegerForKey("owned", 3);
        throw std::runtime_error("the caller gave up half way");
    }),
                 std::runtime_error);
    EXPECT_EQ(ud->getIntegerForKey("gold"), 50);
    EXPECT_EQ(ud->getIntegerForKey("owned"), 0);
    // A batch left open by the exception would swallow these writes or make them fail; the reopen
    // shows that they really were stored.
    EXPECT_TRUE(ud->setIntegerForKey("owned", 1));
    EXPECT_TRUE(ud->batch([ud] { ud->setIntegerForKey("gold", 60); }));
    UserDefault* again = reopen();
    EXPECT_EQ(again->getIntegerForKey("gold"), 60);
    EXPECT_EQ(again->getIntegerForKey("owned"), 1);
}
