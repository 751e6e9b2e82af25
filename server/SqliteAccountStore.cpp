/*
 * Runs the account queries on one SQLite connection. open() prepares the connection and the
 * schema; after that each query method locks mutex_, builds a local Statement, binds, steps and
 * copies the result out. The Statement is declared after the lock, so it is finalised while the
 * mutex is still held. The mutex is not recursive, so a query method must not call another. A
 * failed prepare or step throws StoreUnavailable, while an unknown account is an ordinary result.
 */
#include "SqliteAccountStore.h"

#include <sqlite3.h>

#include "SqlSchema.h"

namespace accountd {

namespace {

// A prepared statement that finalises itself. A statement that cannot be prepared or run (the
// file locked past the busy time-out, a disk error) throws StoreUnavailable.
class Statement {
public:
    Statement(sqlite3* db, const std::string& sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &stmt_, nullptr) !=
            SQLITE_OK) {
            // The destructor does not run when a constructor throws, so this path finalises by
            // itself; on a null statement that does nothing.
            sqlite3_finalize(stmt_);
            throw StoreUnavailable(std::string("SQLite: ") + sqlite3_errmsg(db));
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int i, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so a temporary string may be gone before
        // step(). Parameters count from 1, the columns read below from 0.
        sqlite3_bind_text(stmt_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int i, int64_t value) {
        sqlite3_bind_int64(stmt_, i, value);
        return *this;
    }
    Statement& bind(int i, double value) {
        sqlite3_bind_double(stmt_, i, value);
        return *this;
    }
    // True for a row, false when done.
    bool step() {
        int rc = sqlite3_step(stmt_);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            throw StoreUnavailable(std::string("SQLite: ") + sqlite3_errmsg(db_));
        }
        return rc == SQLITE_ROW;
    }
    int64_t integer(int col) const { return sqlite3_column_int64(stmt_, col); }
    double real(int col) const { return sqlite3_column_double(stmt_, col); }
    std::string text(int col) const {
        // Fetched before the byte count, because this call may convert the value and the count
        // must fit the converted form. The bytes are copied since the pointer dies with the next
        // step; SQL NULL reads as an empty string.
        const unsigned char* t = sqlite3_column_text(stmt_, col);
        return t ? std::string(reinterpret_cast<const char*>(t),
                               static_cast<size_t>(sqlite3_column_bytes(stmt_, col)))
                 : std::string();
    }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// How often a process clears out the attempt buckets that are full again.
constexpr double kForgetEverySeconds = 10;

// A column name cannot be a bound parameter, so the queries splice in one of these two fixed
// names.
const char* boardColumn(Board board) {
    return board == Board::Fight ? "fight" : "jifen";
}

}  // namespace

std::unique_ptr<SqliteAccountStore> SqliteAccountStore::open(const std::string& path,
                                                             std::string& error, int busyMillis) {
    sqlite3* db = nullptr;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        error = "cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
        // A failed open usually still leaves a handle, which holds the message and has to be
        // closed.
        sqlite3_close(db);
        return nullptr;
    }
    // Set before the setup script, whose switch to WAL and table creation may already meet another
    // process's lock.
    sqlite3_busy_timeout(db, busyMillis);
    std::string setup = "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;" +
                        usersSchema("INTEGER PRIMARY KEY AUTOINCREMENT", "INTEGER") +
                        limitsSchema("REAL");
    char* message = nullptr;
    if (sqlite3_exec(db, setup.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        error = "cannot initialise " + path + ": " + (message ? message : "?");
        sqlite3_free(message);
        sqlite3_close(db);
        return nullptr;
    }
    // A file made before the change counter existed gains its column (already there: nothing).
    if (sqlite3_exec(db, changeCountColumn("INTEGER", false).c_str(), nullptr, nullptr, &message) !=
        SQLITE_OK) {
        // SQLite has no "if not exists" for adding a column, so the error text tells the expected
        // case from a real failure, which closes the connection and returns null.
        bool present =
            message && std::string(message).find("duplicate column") != std::string::npos;
        if (!present) {
            error = "cannot upgrade " + path + ": " + (message ? message : "?");
        }
        sqlite3_free(message);
        if (!present) {
            sqlite3_close(db);
            return nullptr;
        }
    }
    return std::unique_ptr<SqliteAccountStore>(new SqliteAccountStore(db));
}

SqliteAccountStore::~SqliteAccountStore() {
    sqlite3_close(db_);
}

bool SqliteAccountStore::createAccount(const std::string& account, const std::string& hash,
                                       const std::string& nickname, const std::string& date) {
    std::lock_guard<std::mutex> lock(mutex_);
    Statement st(db_,
                 "INSERT INTO users(account, pwhash, nickname, created) VALUES(?1, ?2, ?3, ?4) "
                 "ON CONFLICT(account) DO NOTHING");
    st.bind(1, account).bind(2, hash).bind(3, nickname).bind(4, date);
    st.step();
    // A taken account inserts nothing, so the count is 0 and the answer false. The count belongs
    // to the connection and must be read before the mutex is released.
    return sqlite3_changes(db_) == 1;
}

std::optional<std::string> SqliteAccountStore::passwordHash(const std::string& account) {
    std::lock_guard<std::mutex> lock(mutex_);
    Statement st(db_, "SELECT pwhash FROM users WHERE account = ?1");
    st.bind(1, account);
    if (!st.step()) {
        return std::nullopt;
    }
    return st.text(0);
}

std::optional<Credentials> SqliteAccountStore::credentials(const std::string& account) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The left join keeps an account that has no remembered tag: its tag comes back empty instead
    // of the whole row going missing.
    Statement st(db_,
                 "SELECT u.pwhash, COALESCE(r.tag, '') FROM users u "
                 "LEFT JOIN remembered r ON r.account = u.account WHERE u.account = ?1");
    st.bind(1, account);
    if (!st.step()) {
        return std::nullopt;
    }
    return Credentials{st.text(0), st.text(1)};
}

void SqliteAccountStore::rememberPassword(const std::string& account, const std::string& tag) {
    std::lock_guard<std::mutex> lock(mutex_);
    Statement st(db_,
                 "INSERT INTO remembered(account, tag) VALUES(?1, ?2) "
                 "ON CONFLICT(account) DO UPDATE SET tag = excluded.tag");
    st.bind(1, account).bind(2, tag).step();
}

bool SqliteAccountStore::takeAttempt(const std::string& key, int perMinute, double now) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Clearing runs at most once per interval: after one at 100, a call at 110 skips it and one at
    // 110.5 clears again. lastForget_ moves only after the statement succeeds, so a throw leaves
    // the clearing due for the next call.
    if (now - lastForget_ > kForgetEverySeconds) {
        Statement forget(db_, forgetIdleAttemptsSql("?1"));
        forget.bind(1, now).step();
        lastForget_ = now;
    }
    Statement st(db_, takeAttemptSql({"?1", "?2", "?3", "MIN", "MAX"}));
    st.bind(1, key).bind(2, double(perMinute)).bind(3, now);
    return st.step() && st.integer(0) == 1;
}

std::optional<AccountRecord> SqliteAccountStore::findByAccount(const std::string& account) {
    std::lock_guard<std::mutex> lock(mutex_);
    Statement st(
        db_, "SELECT userid, account, nickname, gold, fight, jifen, have_roles, have_weapons, " +
                 qiangHuaColumns() + ", change_count FROM users WHERE account = ?1");
    st.bind(1, account);
    if (!st.step()) {
        return std::nullopt;
    }
    AccountRecord r;
    r.userId = st.integer(0);
    r.account = st.text(1);
    r.nickname = st.text(2);
    r.gold = st.integer(3);
    r.fight = st.integer(4);
    r.jifen = st.integer(5);
    r.haveRoles = st.integer(6);
    r.haveWeapons = st.integer(7);
    // The fixed columns take 0 to 7, so these values start at 8 and the change counter follows the
    // last of them. The SELECT list and these indexes must change together.
    for (size_t i = 0; i < r.qiangHua.size(); ++i) {
        r.qiangHua[i] = st.integer(8 + static_cast<int>(i));
    }
    r.change = st.integer(8 + static_cast<int>(r.qiangHua.size()));
    return r;
}

bool SqliteAccountStore::saveUpload(const std::string& account, const PlayerDataUpload& d) {
    std::lock_guard<std::mutex> lock(mutex_);
    // One statement: a concurrent upload either lands whole before or whole after this one.
    Statement st(db_,
                 "UPDATE users SET gold = ?2, fight = ?3, jifen = ?4, have_roles = ?5, "
                 "have_weapons = ?6, " +
                     qiangHuaAssignments(7, '?') + ", change_count = ?23 WHERE account = ?1");
    st.bind(1, account).bind(2, d.gold).bind(3, d.fight).bind(4, d.jifen).bind(5, d.haveRoles);
    st.bind(6, d.haveWeapons);
    // Numbers 7 to 22 hold sixteen values before the counter at 23; a longer list would run into
    // it, so the 23 here and in the SQL depends on the array's size.
    for (size_t i = 0; i < d.qiangHua.size(); ++i) {
        st.bind(7 + static_cast<int>(i), d.qiangHua[i]);
    }
    st.bind(23, d.change);
    st.step();
    // SQLite counts a matched row even when its values stay the same, so false means that no such
    // account exists.
    return sqlite3_changes(db_) == 1;
}

void SqliteAccountStore::noteLogin(const std::string& account, const std::string& date) {
    std::lock_guard<std::mutex> lock(mutex_);
    Statement st(db_, "UPDATE users SET last_login = ?2 WHERE account = ?1");
    st.bind(1, account).bind(2, date).step();
}

std::vector<BoardEntry> SqliteAccountStore::topTen(Board board) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string col = boardColumn(board);
    // Equal scores are ordered by the lower userid, which keeps the list stable between calls.
    Statement st(db_, "SELECT nickname, " + col + ", userid FROM users ORDER BY " + col +
                          " DESC, userid LIMIT 10");
    std::vector<BoardEntry> out;
    while (st.step()) {
        out.push_back({st.text(0), st.integer(1), st.integer(2)});
    }
    return out;
}

std::optional<int64_t> SqliteAccountStore::rankOf(Board board, int64_t userId) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string col = boardColumn(board);
    // The rank is one more than the number of strictly higher scores, so ties share it: 50, 40,
    // 40, 30 rank 1, 2, 2, 4. An unknown userid yields no row and so no rank.
    Statement st(db_, "SELECT 1 + (SELECT COUNT(*) FROM users o WHERE o." + col + " > u." + col +
                          ") FROM users u WHERE u.userid = ?1");
    st.bind(1, userId);
    if (!st.step()) {
        return std::nullopt;
    }
    return st.integer(0);
}

}  // namespace accountd
