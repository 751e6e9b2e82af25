#pragma once

#include <optional>
#include <string>

// Where the remembered password lives: protected storage, never the plain user-defaults store.
class PasswordVault {
public:
    virtual ~PasswordVault() = default;
    // nullopt when nothing is stored under the key.
    virtual std::optional<std::string> read(const std::string& key) = 0;
    // True once the secret is stored.
    virtual bool write(const std::string& key, const std::string& secret) = 0;
    virtual void remove(const std::string& key) = 0;

    // The platform's credential storage.
    static PasswordVault& platform();
};
