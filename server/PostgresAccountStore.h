#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "AccountStore.h"

typedef struct pg_conn PGconn;

namespace accountd {

// Accounts in PostgreSQL, so that several service processes can serve one player base. A small
// pool of connections; every value goes through PQexecParams as a parameter.
class PostgresAccountStore : public AccountStore {
public:
    static std::unique_ptr<PostgresAccountStore> open(const std::string& connInfo, int poolSize,
                                                      std::string& error);
    ~PostgresAccountStore() override;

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
    class Lease;
    PostgresAccountStore() = default;
    PGconn* acquire();
    void giveBack(PGconn* conn);

    std::string connInfo_;
    std::vector<PGconn*> idle_;
    std::vector<PGconn*> all_;
    std::mutex mutex_;
    std::condition_variable available_;
    std::atomic<double> lastForget_{0};  // when idle attempt buckets were last forgotten
};

}  // namespace accountd
