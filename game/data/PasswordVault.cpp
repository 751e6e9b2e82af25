#include "data/PasswordVault.h"

#include <map>

namespace {

// Held for this run only until the platform's credential storage is wired in.
class SessionVault : public PasswordVault {
public:
    std::optional<std::string> read(const std::string& key) override {
        auto it = secrets_.find(key);
        return it == secrets_.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    bool write(const std::string& key, const std::string& secret) override {
        secrets_[key] = secret;
        return true;
    }
    void remove(const std::string& key) override { secrets_.erase(key); }

private:
    std::map<std::string, std::string> secrets_;
};

}  // namespace

PasswordVault& PasswordVault::platform() {
    static SessionVault vault;
    return vault;
}
