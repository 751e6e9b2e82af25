// Platforms without a desktop keyring (the browser): secrets live in the private file, which
// there sits in the page's own persistent storage.
#include "platform/CredentialStore.h"

namespace ax {

bool CredentialStore::secretServiceAnswers() {
    return false;
}

bool CredentialStore::keyringStore(const std::string&, const std::string&) {
    return false;
}

std::optional<std::string> CredentialStore::keyringRead(const std::string&) {
    return std::nullopt;
}

bool CredentialStore::keyringRemove(const std::string&) {
    return false;
}

}  // namespace ax
