/*
 * Implements the account store over a pool of libpq connections shared by the calling threads.
 * Each operation constructs a Lease, which waits for an idle connection and returns it at the end
 * of the scope, then runs its SQL through query() or command() and copies the text results out
 * before the PGresult is cleared. A failed statement or a connection that cannot be restored
 * becomes StoreUnavailable, while a missing row is an ordinary result such as nullopt or false.
 * Once open() has returned, mutex_ guards idle_, and all_ stays unchanged until the destructor
 * closes its connections.
 */
#include "PostgresAccountStore.h"

#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "SqlSchema.h"

namespace accountd {

namespace {

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// The pointer array borrows from `params`, which must stay alive until PQexecParams returns. Null
// types let the server infer each parameter, and the final 0 asks for text results, which
// integer() relies on.
Result run(PGconn* conn, const std::string& sql, const std::vector<std::string>& params) {
    std::vector<const char*> values;
    values.reserve(params.size());
    for (const std::string& p : params) {
        values.push_back(p.c_str());
    }
    return Result(PQexecParams(conn, sql.c_str(), static_cast<int>(values.size()), nullptr,
                               values.data(), nullptr, nullptr, 0),
                  &PQclear);
}

// Runs one statement and throws StoreUnavailable unless it ended with `expected`.
Result query(PGconn* conn, const std::string& sql, const std::vector<std::string>& params,
             ExecStatusType expected = PGRES_TUPLES_OK) {
    Result r = run(conn, sql, params);
    if (PQresultStatus(r.get()) != expected) {
        throw StoreUnavailable(std::string("PostgreSQL: ") + PQerrorMessage(conn));
    }
    return r;
}

Result command(PGconn* conn, const std::string& sql, const std::vector<std::string>& params) {
    return query(conn, sql, params, PGRES_COMMAND_OK);
}

int64_t integer(PGresult* r, int row, int col) {
    return std::strtoll(PQgetvalue(r, row, col), nullptr, 10);
}

// How often a process clears out the attempt buckets that are full again.
constexpr double kForgetEverySeconds = 10;

// Fixed-point text keeps fractions of a second and avoids exponents: 1700000000.25 becomes
// "1700000000.250000".
std::string decimal(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", value);
    return text;
}

// Column names cannot be bound as parameters, so they are joined into the SQL text; only these two
// literals can come out of here.
const char* boardColumn(Board board) {
    return board == Board::Fight ? "fight" : "jifen";
}

}  // namespace

// Borrows one connection for the length of a call.
class PostgresAccountStore::Lease {
public:
    // If acquire() throws, the Lease was never constructed and its destructor does not run, so
    // acquire() must return the connection itself on that path.
    explicit Lease(PostgresAccountStore& store) : store_(store), conn_(store.acquire()) {}
    ~Lease() { store_.giveBack(conn_); }
    PGconn* get() const { return conn_; }

private:
    PostgresAccountStore& store_;
    PGconn* conn_;
};

std::unique_ptr<PostgresAccountStore> PostgresAccountStore::open(const std::string& connInfo,
                                                                 int poolSize, std::string& error) {
    std::unique_ptr<PostgresAccountStore> store(new PostgresAccountStore());
    store->connInfo_ = connInfo;
    // A pool size of zero or less still opens one connection. Any failure returns null, and the
    // store's destructor closes those already opened.
    for (int i = 0; i < std::max(1, poolSize); ++i) {
        PGconn* conn = PQconnectdb(connInfo.c_str());
        if (PQstatus(conn) != CONNECTION_OK) {
            error = std::string("cannot connect to PostgreSQL: ") + PQerrorMessage(conn);
            PQfinish(conn);
            return nullptr;
        }
        store->all_.push_back(conn);
        store->idle_.push_back(conn);
    }
    // Several processes may start together: serialise schema creation on an advisory lock.
    PGconn* first = store->all_.front();
    // The lock belongs to the session, so taking it, creating the schema and releasing it must all
    // use the same connection.
    Result lock = run(first, "SELECT pg_advisory_lock(47110815)", {});
    std::string ddl = "SET client_min_messages = warning;" +
                      usersSchema("BIGSERIAL PRIMARY KEY", "BIGINT") +
                      limitsSchema("DOUBLE PRECISION");
    // PQexec accepts several statements in one string, which PQexecParams does not. It stops at
    // the first error and reports the status of the last statement run.
    Result schema(PQexec(first, ddl.c_str()), &PQclear);
    if (PQresultStatus(schema.get()) == PGRES_COMMAND_OK) {
        // A table made before the change counter existed gains its column.
        std::string column = "SET client_min_messages TO warning; " +
                             changeCountColumn("BIGINT", true) + "; RESET client_min_messages";
        schema.reset(PQexec(first, column.c_str()));
    }
    // Released whether or not the schema succeeded, since a session lock would otherwise last as
    // long as this connection and hold up other processes that are starting.
    Result unlock = run(first, "SELECT pg_advisory_unlock(47110815)", {});
    if (PQresultStatus(schema.get()) != PGRES_COMMAND_OK) {
        error = std::string("cannot create the schema: ") + PQerrorMessage(first);
        return nullptr;
    }
    return store;
}

PostgresAccountStore::~PostgresAccountStore() {
    // Closes leased connections as well as idle ones, so no operation may still be running when
    // the store is destroyed.
    for (PGconn* conn : all_) {
        PQfinish(conn);
    }
}

PGconn* PostgresAccountStore::acquire() {
    std::unique_lock<std::mutex> lock(mutex_);
    // There is no timeout. A method that took a second Lease while holding one could wait forever:
    // with a pool of one, its own connection is the one it waits for.
    available_.wait(lock, [this] { return !idle_.empty(); });
    PGconn* conn = idle_.back();
    idle_.pop_back();
    // Reconnecting can block on the network, so the mutex is released first and other threads can
    // go on using the pool.
    lock.unlock();
    // A connection broken by a database restart is made again on its next use.
    if (PQstatus(conn) != CONNECTION_OK) {
        // PQstatus reports the last known state without asking the server, so the call that first
        // meets a dead connection still fails and a later lease repairs it.
        PQreset(conn);
        if (PQstatus(conn) != CONNECTION_OK) {
            // Copied before giveBack(), after which another thread may use the connection and
            // change its message.
            std::string why = PQerrorMessage(conn);
            giveBack(conn);
            throw StoreUnavailable("PostgreSQL: " + why);
        }
    }
    return conn;
}

void PostgresAccountStore::giveBack(PGconn* conn) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        idle_.push_back(conn);
    }
    available_.notify_one();
}

bool PostgresAccountStore::createAccount(const std::string& account, const std::string& hash,
                                         const std::string& nickname, const std::string& date) {
    Lease lease(*this);
    // The unique account column decides between simultaneous registrations, even from different
    // processes: the winner affects one row and returns true, the others affect none and return
    // false.
    Result r = command(lease.get(),
                       "INSERT INTO users(account, pwhash, nickname, created) "
                       "VALUES($1, $2, $3, $4) ON CONFLICT (account) DO NOTHING",
                       {account, hash, nickname, date});
    return std::string(PQcmdTuples(r.get())) == "1";
}

std::optional<std::string> PostgresAccountStore::passwordHash(const std::string& account) {
    Lease lease(*this);
    Result r = query(lease.get(), "SELECT pwhash FROM users WHERE account = $1", {account});
    if (PQntuples(r.get()) != 1) {
        return std::nullopt;
    }
    return std::string(PQgetvalue(r.get(), 0, 0));
}

std::optional<Credentials> PostgresAccountStore::credentials(const std::string& account) {
    Lease lease(*this);
    // The left join keeps accounts that have no remembered password; their tag comes back empty,
    // which PasswordHasher::sameTag never accepts.
    Result r = query(lease.get(),
                     "SELECT u.pwhash, COALESCE(r.tag, '') FROM users u "
                     "LEFT JOIN remembered r ON r.account = u.account WHERE u.account = $1",
                     {account});
    if (PQntuples(r.get()) != 1) {
        return std::nullopt;
    }
    return Credentials{PQgetvalue(r.get(), 0, 0), PQgetvalue(r.get(), 0, 1)};
}

void PostgresAccountStore::rememberPassword(const std::string& account, const std::string& tag) {
    Lease lease(*this);
    // One tag is kept per account, so remembering a new password replaces the earlier one.
    command(lease.get(),
            "INSERT INTO remembered(account, tag) VALUES($1, $2) "
            "ON CONFLICT (account) DO UPDATE SET tag = excluded.tag",
            {account, tag});
}

bool PostgresAccountStore::takeAttempt(const std::string& key, int perMinute, double now) {
    Lease lease(*this);
    double last = lastForget_;
    // Of several threads that read the same `last`, the exchange lets one through to do the
    // cleaning. With last = 100, a call at 108 skips it and a call at 111 tries.
    if (now - last > kForgetEverySeconds && lastForget_.compare_exchange_strong(last, now)) {
        command(lease.get(), forgetIdleAttemptsSql("$1::float8"), {decimal(now)});
    }
    Result r =
        query(lease.get(), takeAttemptSql({"$1", "$2::float8", "$3::float8", "LEAST", "GREATEST"}),
              {key, std::to_string(perMinute), decimal(now)});
    // A refused attempt returns a row too, so the decision is in the `allowed` column, not in the
    // row count.
    return PQntuples(r.get()) == 1 && integer(r.get(), 0, 0) == 1;
}

std::optional<AccountRecord> PostgresAccountStore::findByAccount(const std::string& account) {
    Lease lease(*this);
    Result r =
        query(lease.get(),
              "SELECT userid, account, nickname, gold, fight, jifen, have_roles, have_weapons, " +
                  qiangHuaColumns() + ", change_count FROM users WHERE account = $1",
              {account});
    if (PQntuples(r.get()) != 1) {
        return std::nullopt;
    }
    PGresult* res = r.get();
    AccountRecord rec;
    rec.userId = integer(res, 0, 0);
    rec.account = PQgetvalue(res, 0, 1);
    rec.nickname = PQgetvalue(res, 0, 2);
    rec.gold = integer(res, 0, 3);
    rec.fight = integer(res, 0, 4);
    rec.jifen = integer(res, 0, 5);
    rec.haveRoles = integer(res, 0, 6);
    rec.haveWeapons = integer(res, 0, 7);
    for (size_t i = 0; i < rec.qiangHua.size(); ++i) {
        rec.qiangHua[i] = integer(res, 0, 8 + static_cast<int>(i));
    }
    rec.change = integer(res, 0, 8 + static_cast<int>(rec.qiangHua.size()));
    return rec;
}

bool PostgresAccountStore::saveUpload(const std::string& account, const PlayerDataUpload& d) {
    Lease lease(*this);
    // The order must match the placeholders: account is $1, the five plain values are $2 to $6,
    // and the qiangHua values start at $7.
    std::vector<std::string> params = {account,
                                       std::to_string(d.gold),
                                       std::to_string(d.fight),
                                       std::to_string(d.jifen),
                                       std::to_string(d.haveRoles),
                                       std::to_string(d.haveWeapons)};
    for (int64_t v : d.qiangHua) {
        params.push_back(std::to_string(v));
    }
    params.push_back(std::to_string(d.change));
    // The literal $23 fits exactly 16 qiangHua values, $7 to $22. If their number changes, it must
    // change too.
    Result r = command(lease.get(),
                       "UPDATE users SET gold = $2, fight = $3, jifen = $4, have_roles = $5, "
                       "have_weapons = $6, " +
                           qiangHuaAssignments(7, '$') + ", change_count = $23 WHERE account = $1",
                       params);
    return std::string(PQcmdTuples(r.get())) == "1";
}

void PostgresAccountStore::noteLogin(const std::string& account, const std::string& date) {
    Lease lease(*this);
    command(lease.get(), "UPDATE users SET last_login = $2 WHERE account = $1", {account, date});
}

std::vector<BoardEntry> PostgresAccountStore::topTen(Board board) {
    Lease lease(*this);
    std::string col = boardColumn(board);
    // Equal scores are ordered by userid, which keeps the list stable and matches the (score DESC,
    // userid) indexes.
    Result r = query(lease.get(),
                     "SELECT nickname, " + col + ", userid FROM users ORDER BY " + col +
                         " DESC, userid LIMIT 10",
                     {});
    std::vector<BoardEntry> out;
    for (int i = 0; i < PQntuples(r.get()); ++i) {
        out.push_back({PQgetvalue(r.get(), i, 0), integer(r.get(), i, 1), integer(r.get(), i, 2)});
    }
    return out;
}

std::optional<int64_t> PostgresAccountStore::rankOf(Board board, int64_t userId) {
    Lease lease(*this);
    std::string col = boardColumn(board);
    // Only strictly higher scores are counted, so ties share a rank: scores 90, 80, 80, 70 give
    // ranks 1, 2, 2, 4. An unknown user yields no row and so nullopt.
    Result r = query(lease.get(),
                     "SELECT 1 + (SELECT COUNT(*) FROM users o WHERE o." + col + " > u." + col +
                         ") FROM users u WHERE u.userid = $1",
                     {std::to_string(userId)});
    if (PQntuples(r.get()) != 1) {
        return std::nullopt;
    }
    return integer(r.get(), 0, 0);
}

}  // namespace accountd
