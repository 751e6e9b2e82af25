#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "AccountRecord.h"

namespace accountd {

enum class Board { Fight, JiFen };

struct Credentials {
    std::string passwordHash;
    std::string rememberedTag;  // of the password last verified (PasswordHasher), or ""
};

// The database did not answer: it is down, held locked past the busy time-out, or refused the
// statement. "No such account" and "no answer" must never be confused, so every call either
// answers from the database or throws this.
class StoreUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Durable storage of accounts. Every call is one transaction; implementations are safe to call from
// many request threads at once and bind every value as a parameter. Any call may throw
// StoreUnavailable.
class AccountStore {
public:
    virtual ~AccountStore() = default;

    // Answers false when the account name is taken.
    virtual bool createAccount(const std::string& account, const std::string& passwordHash,
                               const std::string& nickname, const std::string& date) = 0;
    virtual std::optional<std::string> passwordHash(const std::string& account) = 0;
    virtual std::optional<Credentials> credentials(const std::string& account) = 0;
    virtual void rememberPassword(const std::string& account, const std::string& tag) = 0;
    // One attempt against the allowance of `key`: a bucket of `perMinute` attempts that refills
    // continuously at `perMinute` a minute, kept in the store so that every process on it draws on
    // the same one. Answers whether the attempt may go ahead, and then spends it. `now` is the
    // caller's clock in seconds; a clock behind the last attempt's counts as no time passed.
    // A bucket left alone for a minute is full again and may be forgotten; no other is.
    virtual bool takeAttempt(const std::string& key, int perMinute, double now) = 0;
    virtual std::optional<AccountRecord> findByAccount(const std::string& account) = 0;
    // Replaces every uploaded field at once; answers false when the account does not exist.
    virtual bool saveUpload(const std::string& account, const PlayerDataUpload& data) = 0;
    virtual void noteLogin(const std::string& account, const std::string& date) = 0;
    virtual std::vector<BoardEntry> topTen(Board board) = 0;
    // 1-based position on the board (ties share the better position), or nothing for no such user.
    virtual std::optional<int64_t> rankOf(Board board, int64_t userId) = 0;
};

}  // namespace accountd
