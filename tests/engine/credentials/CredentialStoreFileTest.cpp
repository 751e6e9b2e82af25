/*
 * Tests the file-backed credential store on a real directory: round trips, permissions, atomic
 * replacement, killed writers, damaged files and silence in the log. The fixture forces the file
 * backend and points the writable path at a temporary directory. The store is a process-wide
 * singleton, so destroying it stands in for a restart, after which a new instance must find on
 * disk what the old one wrote. The forced backend and the path outlive a test, so teardown resets
 * both.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "../platform/TempDir.h"
#include "platform/CredentialStore.h"
#include "platform/FileUtils.h"

using ax::CredentialStore;

namespace {

// The file backend, forced, in a fresh writable path per test.
class CredentialFileTest : public ::testing::Test {
protected:
    // The old instance goes first, so the one created by the first store() call picks up the
    // forced backend and the new path.
    void SetUp() override {
        CredentialStore::destroyInstance();
        CredentialStore::setForcedBackend(CredentialStore::Backend::File);
        ax::FileUtils::getInstance()->setWritablePath(dir_.path());
    }
    void TearDown() override {
        CredentialStore::destroyInstance();
        CredentialStore::setForcedBackend(std::nullopt);
        ax::FileUtils::getInstance()->setWritablePath("");
    }
    // Looked up on each call instead of being kept, because tests destroy the instance midway and
    // a saved pointer would go stale.
    static CredentialStore* store() { return CredentialStore::getInstance(); }
    std::string file() const { return dir_.path() + "credentials"; }
    static mode_t modeOf(const std::string& path) {
        struct stat info {};
        ::stat(path.c_str(), &info);
        // The mask drops the file type bits and keeps the permissions, so the result compares
        // directly with 0600.
        return info.st_mode & 07777;
    }
    static ino_t inodeOf(const std::string& path) {
        struct stat info {};
        ::stat(path.c_str(), &info);
        return info.st_ino;
    }
    size_t filesInDir() const {
        size_t n = 0;
        for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir_.path())) {
            ++n;
        }
        return n;
    }

    TempDir dir_;
};

TEST_F(CredentialFileTest, StoresReadsReplacesAndRemovesAnyText) {
    EXPECT_EQ(store()->getBackend(), CredentialStore::Backend::File);
    EXPECT_EQ(store()->read("playerLoginPassword"), std::nullopt);  // no file yet
    // Removing a key that was never stored counts as success.
    EXPECT_TRUE(store()->remove("playerLoginPassword"));
    const std::pair<std::string, std::string> entries[] = {
        {"playerLoginPassword", "hunter2"},
        {"with space = and\nnewline", "secret with spaces\nand lines\r\n"},
        {"utf8 密码", "密码 ✓"},
        {"empty", ""},
    };
    for (const auto& [key, secret] : entries) {
        ASSERT_TRUE(store()->store(key, secret));
    }
    CredentialStore::destroyInstance();  // a new run reads the file back
    for (const auto& [key, secret] : entries) {
        EXPECT_EQ(store()->read(key), secret) << key;
    }
    ASSERT_TRUE(store()->store("playerLoginPassword", "changed"));
    EXPECT_EQ(store()->read("playerLoginPassword"), "changed");
    EXPECT_TRUE(store()->remove("playerLoginPassword"));
    EXPECT_EQ(store()->read("playerLoginPassword"), std::nullopt);
    // An empty secret is a stored value, distinct from the nullopt of an absent key, and it must
    // survive rewrites made for other keys.
    EXPECT_EQ(store()->read("empty"), "");
}

// Whatever the umask, and whatever mode an older file had, the file is the user's alone.
TEST_F(CredentialFileTest, TheFileIsReadableByTheUserOnly) {
    // With the umask cleared the process masks off no bits, so 0600 can only come from the store
    // itself. The umask is process-wide, hence the restore at the end.
    const mode_t old = ::umask(0);
    EXPECT_TRUE(store()->store("k", "v"));
    EXPECT_EQ(modeOf(file()), 0600u);
    ::chmod(file().c_str(), 0644);
    EXPECT_TRUE(store()->store("k", "w"));
    EXPECT_EQ(modeOf(file()), 0600u);
    ::umask(old);
}

TEST_F(CredentialFileTest, WritesReplaceTheFileWholeAndLeaveNoTemporary) {
    ASSERT_TRUE(store()->store("a", "1"));
    const ino_t before = inodeOf(file());
    ASSERT_TRUE(store()->store("b", "2"));
    EXPECT_NE(inodeOf(file()), before);  // renamed into place, not rewritten in place
    EXPECT_EQ(filesInDir(), 1u);
    // Writing the file whole for b must carry over the entry already stored for a.
    EXPECT_EQ(store()->read("a"), "1");
}

// A write that cannot complete reports failure and leaves the previous file as it was.
TEST_F(CredentialFileTest, AFailedWriteKeepsTheOldFile) {
    ASSERT_TRUE(store()->store("a", "1"));
    const std::string before = TempDir::read(file());
    // Squat the temporary name with a non-empty directory: neither unlink nor create works.
    const std::string temp = file() + ".tmp-" + std::to_string(::getpid());
    // The name must match the one the store builds, process id included, or the write below would
    // go through. A directory in the way also stops a root user, whom permission bits would not.
    std::filesystem::create_directories(temp + "/x");
    EXPECT_FALSE(store()->store("a", "2"));
    EXPECT_EQ(TempDir::read(file()), before);
    // The refused value must not linger in memory either: read still agrees with the file.
    EXPECT_EQ(store()->read("a"), "1");
}

// A writer killed at a random moment never leaves a torn file.
TEST_F(CredentialFileTest, AKilledWriterLeavesTheOldOrTheNewValue) {
    // The size makes each write take longer, which raises the chance that the kill lands inside
    // one. The digit after it varies between writes.
    const std::string big(64 * 1024, 's');
    ASSERT_TRUE(store()->store("k", big + "0"));
    // The delay before the kill grows from 2 ms in round 0 to 23 ms in round 7, so it hits
    // different points of the writing.
    for (int round = 0; round < 8; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child loops until SIGKILL, so it never returns into the test framework or runs any
        // cleanup.
        if (child == 0) {
            for (int i = 1;; ++i) {
                store()->store("k", big + std::to_string(i % 10));
            }
        }
        ::usleep(2000 + round * 3000);
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // The child has been reaped by now, so nothing is writing any more. A new instance is
        // needed because the current one may still hold an earlier value.
        CredentialStore::destroyInstance();
        const std::optional<std::string> value = store()->read("k");
        ASSERT_TRUE(value.has_value()) << "round " << round;
        // Length and prefix together rule out a torn value: 65536 letters plus one digit make
        // 65537. The digit itself is left open, since timing decides it.
        EXPECT_EQ(value->size(), big.size() + 1);
        EXPECT_EQ(value->compare(0, big.size(), big), 0);
    }
}

// A damaged file reads as empty without echoing its contents, and the next write replaces it.
TEST_F(CredentialFileTest, CorruptFilesReadAsEmptyAndAreReplaced) {
    const std::string cases[] = {
        "",
        "not a credential file\n",
        "arcshot-credentials 1\nonlyonefield\n",
        "arcshot-credentials 1\nc2VjcmV0 !!!notbase64!!!\n",
        "arcshot-credentials 1\nazE= djE=\nbroken-second-line\n",
        std::string("\0\xff\x01 binary", 10),
    };
    for (const std::string& contents : cases) {
        SCOPED_TRACE(contents);
        // The marker follows every case, so an echo of the file's tail in a message would show up
        // in the captured stderr.
        dir_.write("credentials", contents + "leaked-secret");
        CredentialStore::destroyInstance();
        testing::internal::CaptureStderr();
        EXPECT_EQ(store()->read("k1"), std::nullopt);
        EXPECT_TRUE(store()->store("k", "v"));
        const std::string logged = testing::internal::GetCapturedStderr();
        EXPECT_EQ(logged.find("leaked-secret"), std::string::npos);
        EXPECT_EQ(store()->read("k"), "v");
        EXPECT_EQ(store()->read("k1"), std::nullopt);
    }
}

TEST_F(CredentialFileTest, SecretsAreNeverLogged) {
    testing::internal::CaptureStderr();
    store()->store("playerLoginPassword", "pa55-word-xyz");
    store()->read("playerLoginPassword");
    store()->remove("playerLoginPassword");
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("pa55-word-xyz"), std::string::npos);
}

}  // namespace
