// The remembered login. The account name and the flag are plain settings; the password goes to
// the credential storage only, and a copy an older version left in the plain store is moved there.
#include "game/data/GlobalParameter.h"
#include "game/data/PasswordVault.h"
#include "game/data/SavedKeys.h"
#include "platform/UserDefault.h"

std::string GlobalParameter::getPlayerLoginSaveID() const {
    return ax::UserDefault::getInstance()->getStringForKey(SavedKeys::playerLoginID);
}

void GlobalParameter::savePlayerLoginID(const std::string& id) {
    ax::UserDefault::getInstance()->setStringForKey(SavedKeys::playerLoginID, id);
}

bool GlobalParameter::getIsPlayerLoginSaved() const {
    return ax::UserDefault::getInstance()->getBoolForKey(SavedKeys::playerIsLogin);
}

void GlobalParameter::savePlayerLogin(bool saved) {
    ax::UserDefault::getInstance()->setBoolForKey(SavedKeys::playerIsLogin, saved);
}

std::string GlobalParameter::getPlayerLoginSavePassword() {
    auto* plain = ax::UserDefault::getInstance();
    std::string legacy = plain->getStringForKey(SavedKeys::playerLoginPassword);
    if (!legacy.empty()) {
        // Removed from the plain store only once the protected copy is safely written, so a
        // failing credential storage never loses the remembered login.
        if (vault_.write(SavedKeys::playerLoginPassword, legacy)) {
            plain->deleteValueForKey(SavedKeys::playerLoginPassword);
        }
        return legacy;
    }
    return vault_.read(SavedKeys::playerLoginPassword).value_or(std::string());
}

void GlobalParameter::savePlayerLoginPassword(const std::string& password) {
    auto* plain = ax::UserDefault::getInstance();
    if (password.empty()) {
        vault_.remove(SavedKeys::playerLoginPassword);
    } else {
        vault_.write(SavedKeys::playerLoginPassword, password);
    }
    // A newer password makes any old plain copy stale; it must not linger.
    plain->deleteValueForKey(SavedKeys::playerLoginPassword);
}
