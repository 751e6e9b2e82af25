/*
 * Routes each credential operation to the keyring or the file, according to the backend fixed when
 * the single instance is created. With the keyring in use, reads and removals also look at the
 * file, because an earlier run may have left secrets there.
 */
#include "platform/CredentialStore.h"

#include "base/Log.h"
#include "platform/FileUtils.h"

namespace ax {

namespace {

CredentialStore* instance = nullptr;
std::optional<CredentialStore::Backend> forced;

}  // namespace

CredentialStore* CredentialStore::getInstance() {
    if (!instance) {
        // A forced backend skips the probe altogether. Forcing one later has no effect until
        // destroyInstance has dropped the current instance.
        instance = new CredentialStore(forced ? *forced : chooseBackend());
    }
    return instance;
}

void CredentialStore::destroyInstance() {
    delete instance;
    instance = nullptr;
}

void CredentialStore::setForcedBackend(std::optional<Backend> backend) {
    forced = backend;
}

CredentialStore::Backend CredentialStore::chooseBackend() {
    if (secretServiceAnswers()) {
        log("credentials: using the Secret Service keyring");
        return Backend::SecretService;
    }
    log("credentials: no Secret Service keyring; using a private file");
    return Backend::File;
}

std::string CredentialStore::getFilePath() const {
    return FileUtils::getInstance()->getWritablePath() + "credentials";
}

bool CredentialStore::store(const std::string& key, const std::string& secret) {
    return backend_ == Backend::SecretService ? keyringStore(key, secret) : fileStore(key, secret);
}

std::optional<std::string> CredentialStore::read(const std::string& key) {
    if (backend_ == Backend::File) {
        return fileRead(key);
    }
    std::optional<std::string> secret = keyringRead(key);
    if (secret) {
        return secret;
    }
    // Left by a run that had no keyring: move it in.
    secret = fileRead(key);
    // The file copy goes only after the keyring has accepted the secret; otherwise it stays and is
    // still returned.
    if (secret && keyringStore(key, *secret)) {
        fileRemove(key);
    }
    return secret;
}

bool CredentialStore::remove(const std::string& key) {
    if (backend_ == Backend::File) {
        return fileRemove(key);
    }
    // Both removals run before the results are combined. A copy left in the file would return to
    // the keyring on the next read.
    const bool fromKeyring = keyringRemove(key);
    const bool fromFile = fileRemove(key);
    return fromKeyring && fromFile;
}

}  // namespace ax
