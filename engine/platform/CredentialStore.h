#pragma once

#include <map>
#include <optional>
#include <string>

namespace ax {

// Secrets by key (the remembered password): in the desktop's Secret Service keyring when one
// answers, otherwise in a file of the writable path that only the user can read. Secrets are
// never logged and never go into UserDefault.
//
// The backend is chosen once, on first use: the Secret Service when a session bus is reachable,
// a keyring owns its name on that bus (asked with a short time-out), and its default collection
// exists and is unlocked, so that no operation can stop to prompt. With the Secret Service in
// use, a secret left in the file by an earlier run without a keyring is moved into the keyring
// when it is first read.
//
// The file is replaced atomically (temporary file created with mode 0600, fsync, rename, fsync of
// the directory): a crash leaves the old contents or the new ones. An unreadable or corrupt file
// reads as empty and is replaced by the next write. Main thread only.
class CredentialStore {
public:
    enum class Backend { SecretService, File };

    static CredentialStore* getInstance();
    static void destroyInstance();
    // Forces the backend of the next getInstance() (tests; a host that wants no keyring).
    static void setForcedBackend(std::optional<Backend> backend);

    Backend getBackend() const { return backend_; }
    std::string getFilePath() const;

    bool store(const std::string& key, const std::string& secret);
    std::optional<std::string> read(const std::string& key);
    // True when the key is gone afterwards (also when it was never there).
    bool remove(const std::string& key);

private:
    explicit CredentialStore(Backend backend) : backend_(backend) {}
    static Backend chooseBackend();

    // The file (CredentialStoreFile.cpp).
    bool loadFile(std::map<std::string, std::string>& entries) const;
    bool saveFile(const std::map<std::string, std::string>& entries) const;
    bool fileStore(const std::string& key, const std::string& secret);
    std::optional<std::string> fileRead(const std::string& key) const;
    bool fileRemove(const std::string& key);

    // The Secret Service (CredentialStoreSecretService.cpp).
    static bool secretServiceAnswers();
    bool keyringStore(const std::string& key, const std::string& secret);
    std::optional<std::string> keyringRead(const std::string& key);
    bool keyringRemove(const std::string& key);

    Backend backend_;
};

}  // namespace ax
