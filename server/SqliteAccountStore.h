#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "AccountStore.h"

struct sqlite3;

namespace accountd {

// Accounts in one SQLite file (WAL, synchronous FULL). One connection behind a mutex: SQLite
// serialises writers anyway, and a request holds it only for a few statements.
class SqliteAccountStore : public AccountStore {
public:
    // Null (with `error` set) when the file cannot be opened or initialised. A statement that
    // finds the file locked by another process waits up to `busyMillis` before it gives up.
    static std::unique_ptr<SqliteAccountStore> open(const std::string& path, std::string& error,
                                                    int busyMillis = 5000);
    ~SqliteAccountStore() override;

    bool createAccount(const std::string& account, const std::string& passwordHash,
                       const std::string& nickname, const std::string& date) override;
    std::optional<std::string> passwordHash(const std::string& account) override;
    std::optional<Credentials> credentials(const std::string& account) override;
    void rememberPassword(const std::string& account, const std::string& tag) override;
    bool takeAttempt(const std::string& key, int perMinute, double now) override;
    std::optional<AccountRecord> findByAccount(const std::string& account) override;
    bool saveUpload(const std::string& account, const PlayerDataUpload& data) override;
    void noteLogin(const std::string& account, const std::string& date) override;
    std::vector<BoardEntry> topTen(Board board) override;
    std::optional<int64_t> rankOf(Board board, int64_t userId) override;

private:
    explicit SqliteAccountStore(sqlite3* db) : db_(db) {}

    sqlite3* db_;
    std::mutex mutex_;
    double lastForget_ = 0;  // when idle attempt buckets were last forgotten
};

}  // namespace accountd
