/*
 * Tests the credential store against a live Secret Service keyring, including the move of secrets
 * out of the fallback file. The fixture lets the store choose its own backend, then skips or fails
 * the test if that is not the keyring. Keyring entries outlive the process, unlike the temporary
 * directory, so the test key carries the process id and teardown removes it.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "../platform/TempDir.h"
#include "platform/CredentialStore.h"
#include "platform/FileUtils.h"

using ax::CredentialStore;

namespace {

// Runs for real under run-with-keyring.sh (ARCSHOT_EXPECT_SECRET_SERVICE=1, where not finding
// the keyring is a failure); elsewhere only when the desktop's own keyring answers.
class SecretServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ax::FileUtils::getInstance()->setWritablePath(dir_.path());
        CredentialStore::destroyInstance();
        CredentialStore::setForcedBackend(std::nullopt);
        // Only the presence of the variable counts, so even a value of 0 makes a missing keyring a
        // failure.
        const bool expected = std::getenv("ARCSHOT_EXPECT_SECRET_SERVICE") != nullptr;
        if (CredentialStore::getInstance()->getBackend() !=
            CredentialStore::Backend::SecretService) {
            ASSERT_FALSE(expected) << "a keyring was started but the store did not choose it";
            GTEST_SKIP() << "no Secret Service keyring answers here";
        }
    }
    void TearDown() override {
        // This also runs after a skip, when another backend is active and there is no keyring
        // entry to delete.
        if (CredentialStore::getInstance()->getBackend() ==
            CredentialStore::Backend::SecretService) {
            CredentialStore::getInstance()->remove(key_);
        }
        CredentialStore::destroyInstance();
        ax::FileUtils::getInstance()->setWritablePath("");
    }
    static CredentialStore* store() { return CredentialStore::getInstance(); }

    TempDir dir_;
    const std::string key_ = "arcshot-test-" + std::to_string(::getpid());
};

TEST_F(SecretServiceTest, RoundTripThroughTheKeyringWritesNoFile) {
    EXPECT_EQ(store()->read(key_), std::nullopt);
    ASSERT_TRUE(store()->store(key_, "s3cret ✓"));
    ASSERT_TRUE(store()->store(key_, "replaced"));
    CredentialStore::destroyInstance();
    EXPECT_EQ(store()->read(key_), "replaced");
    EXPECT_FALSE(std::filesystem::exists(store()->getFilePath()));
    EXPECT_TRUE(store()->remove(key_));
    EXPECT_EQ(store()->read(key_), std::nullopt);
}

// A secret a keyring-less run left in the file moves into the keyring on first read.
TEST_F(SecretServiceTest, ASecretLeftInTheFileMovesIntoTheKeyring) {
    CredentialStore::destroyInstance();
    CredentialStore::setForcedBackend(CredentialStore::Backend::File);
    // Both entries go to the file, but only key_ is read later through the keyring, so only that
    // one may move.
    ASSERT_TRUE(store()->store(key_, "from-file"));
    ASSERT_TRUE(store()->store("other", "stays"));
    CredentialStore::destroyInstance();
    CredentialStore::setForcedBackend(std::nullopt);
    ASSERT_EQ(store()->getBackend(), CredentialStore::Backend::SecretService);
    EXPECT_EQ(store()->read(key_), "from-file");
    // The search is for the encoded form because looking for the plain text could pass even with
    // the secret still in the file.
    const std::string fileText = TempDir::read(store()->getFilePath());
    EXPECT_EQ(fileText.find("ZnJvbS1maWxl"), std::string::npos);  // base64 of the secret
    CredentialStore::destroyInstance();
    CredentialStore::setForcedBackend(CredentialStore::Backend::File);
    EXPECT_EQ(store()->read(key_), std::nullopt);
    EXPECT_EQ(store()->read("other"), "stays");
    // Teardown deletes key_ only while the keyring is the active backend, so the choice must be
    // handed back first.
    CredentialStore::destroyInstance();
    CredentialStore::setForcedBackend(std::nullopt);
}

}  // namespace
