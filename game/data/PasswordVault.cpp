#include "game/data/PasswordVault.h"

#include "platform/CredentialStore.h"

namespace {

// The engine's credential store: the desktop keyring when one answers, else a file only the user
// can read.
class CredentialVault : public PasswordVault {
public:
    std::optional<std::string> read(const std::string& key) override {
        return ax::CredentialStore::getInstance()->read(key);
    }
    bool write(const std::string& key, const std::string& secret) override {
        return ax::CredentialStore::getInstance()->store(key, secret);
    }
    void remove(const std::string& key) override {
        ax::CredentialStore::getInstance()->remove(key);
    }
};

}  // namespace

PasswordVault& PasswordVault::platform() {
    static CredentialVault vault;
    return vault;
}
