/*
 * Keeps settings as rows of one SQLite table. The getters and setters lock mutex_ and give Store a
 * small lambda that reads or binds the value, while Store looks after the connection, the prepared
 * statements and the transactions. Its constructor settles on a database (the file, a fresh file
 * after damage, or memory), and later calls work the same on each. batch() puts several writes in
 * one transaction and uses batchDepth_ and batchFailed_ to turn a failed write into a rollback.
 */
#include "platform/UserDefault.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdio>
#include <optional>

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "platform/StoreVfs.h"

namespace ax {

namespace {

const char kFileName[] = "UserDefault.sqlite";
// SQLite reads this name as a private database in memory, gone when the connection closes.
const char kMemory[] = ":memory:";

// All UserDefault warnings go through here: one line in the system log.
void warn(const std::string& message) {
    ax::log("UserDefault: %s", message.c_str());
}

bool pathExists(const std::string& path) {
    struct stat st;
    // lstat does not follow links, so a dangling symbolic link also counts as a name in use.
    return ::lstat(path.c_str(), &st) == 0;
}

// SQLite takes a 0-byte file for a new, empty database; for us it is a store that lost all it
// held (a truncation, a failed copy), so it is damage like any other.
bool isEmptyFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0;
}

// Why opening failed, which decides whether the file is set aside or left alone.
enum class OpenResult { Ok, NotAStore, Unusable };

}  // namespace

// Owns one connection and its three prepared statements. A null statement means there is no usable
// database, and read(), write() and remove() then return false. It does no locking of its own;
// UserDefault holds mutex_ around its calls.
class UserDefault::Store {
public:
    explicit Store(const std::string& path);
    ~Store();

    const std::string& path() const { return path_; }

    // Runs the read statement for key; fn sees the row's value column when the key exists.
    template <typename Fn>
    bool read(std::string_view key, Fn&& fn);
    template <typename Bind>
    bool write(std::string_view key, Bind&& bind);
    bool remove(std::string_view key);
    bool begin();
    bool commit();
    void rollback();

private:
    OpenResult open(const std::string& path, std::string& why);
    bool exec(const char* sql, std::string& why);
    bool checkIntegrity(std::string& why);
    void close();
    std::optional<std::string> moveAside(const std::string& path);
    void bindKey(sqlite3_stmt* st, std::string_view key);
    bool finish(sqlite3_stmt* st, const char* what);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* del_ = nullptr;
};

// Tries the file, then a fresh file once a damaged one has been moved, then memory. For a 0-byte
// file the first open() is skipped and r keeps its initial NotAStore, which leads straight to the
// move.
UserDefault::Store::Store(const std::string& path) {
    std::string why;
    OpenResult r = OpenResult::NotAStore;
    if (path != kMemory && isEmptyFile(path)) {
        why = "the file is empty";
    } else {
        r = open(path, why);
    }
    if (r == OpenResult::NotAStore) {
        // SQLite has to let go of the file before the rename, and open() below fills the same
        // handles again.
        close();
        std::optional<std::string> aside = moveAside(path);
        if (aside) {
            warn("'" + path + "' is not a valid store (" + why + "); moved it to '" + *aside +
                 "' and started a fresh one");
            // There is no second move: if this open fails in whatever way, the next test falls
            // back to memory.
            r = open(path, why);
        } else {
            why = "'" + path + "' is not a valid store and could not be moved aside";
            r = OpenResult::Unusable;
        }
    }
    if (r != OpenResult::Ok) {
        close();
        warn("cannot use '" + path + "' (" + why + "); values last only until the game exits");
        // This also sets path_ to ":memory:", so getFilePath() shows that the file is not in use.
        open(kMemory, why);
    }
}

UserDefault::Store::~Store() {
    close();
}

bool UserDefault::Store::exec(const char* sql, std::string& why) {
    // SQLite allocates the message, so sqlite3_free must release it; that call accepts null, which
    // lets success and failure share one path.
    char* msg = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) {
        why = msg ? msg : sqlite3_errstr(rc);
    }
    sqlite3_free(msg);
    return rc == SQLITE_OK;
}

// quick_check reads every page, which catches damage beyond the header; the store is small.
bool UserDefault::Store::checkIntegrity(std::string& why) {
    sqlite3_stmt* st = nullptr;
    // The argument 1 limits the report to the first problem, so a single row carries the verdict:
    // "ok" or a description.
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check(1)", -1, &st, nullptr) != SQLITE_OK) {
        why = sqlite3_errmsg(db_);
        return false;
    }
    bool ok = false;
    if (sqlite3_step(st) == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(st, 0);
        std::string result = t ? reinterpret_cast<const char*>(t) : "";
        ok = result == "ok";
        if (!ok) {
            // open() looks for this prefix to classify the file as damaged, so the two texts must
            // stay the same.
            why = "integrity check: " + result;
        }
    } else {
        why = sqlite3_errmsg(db_);
    }
    sqlite3_finalize(st);
    return ok;
}

OpenResult UserDefault::Store::open(const std::string& path, std::string& why) {
    path_ = path;
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             StoreVfs::name());
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle, which carries the message and has to be
        // closed; the constructor does that through close().
        why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return OpenResult::Unusable;
    }
    // With extended codes off, sqlite3_errcode returns the primary codes that the comparison below
    // expects.
    sqlite3_extended_result_codes(db_, 0);
    // A call waits up to 2000 ms for another connection's lock before it reports busy.
    sqlite3_busy_timeout(db_, 2000);
    // WAL with FULL sync: each commit is one fsync of the log, and durable once it returns.
    bool ok = exec("PRAGMA journal_mode=WAL", why) && exec("PRAGMA synchronous=FULL", why) &&
              checkIntegrity(why) &&
              exec("CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value)", why);
    // Compiling these statements needs the kv table, so they come after its creation.
    ok = ok &&
         sqlite3_prepare_v2(db_, "SELECT value FROM kv WHERE key = ?1", -1, &get_, nullptr) ==
             SQLITE_OK &&
         sqlite3_prepare_v2(db_,
                            "INSERT INTO kv(key, value) VALUES(?1, ?2) "
                            "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                            -1, &put_, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db_, "DELETE FROM kv WHERE key = ?1", -1, &del_, nullptr) == SQLITE_OK;
    if (ok) {
        return OpenResult::Ok;
    }
    // The chain of && stops at the first failure, so the code read here belongs to that step. A
    // bad integrity verdict is an ordinary result row and not an SQLite error, which is why the
    // text of why is tested as well.
    int code = sqlite3_errcode(db_);
    if (why.empty()) {
        why = sqlite3_errmsg(db_);
    }
    // Only a file that is provably not our store is set aside; a busy or unreadable file is
    // left untouched so that nothing is lost by a passing problem.
    bool notAStore = code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_ERROR ||
                     why.rfind("integrity check", 0) == 0;
    return notAStore ? OpenResult::NotAStore : OpenResult::Unusable;
}

// Statements go first, because sqlite3_close_v2 keeps a connection alive until its last statement
// is finalized. All pointers end up null, so a second call does nothing.
void UserDefault::Store::close() {
    for (sqlite3_stmt** st : {&get_, &put_, &del_}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

// Renames the file and its journal companions to the first free "<path>.corrupt-N"; a stale
// log left next to a fresh store would be replayed into it.
std::optional<std::string> UserDefault::Store::moveAside(const std::string& path) {
    std::string aside;
    // If "x.corrupt-1" exists, n goes on to 2, so files set aside earlier are kept.
    for (int n = 1;; ++n) {
        aside = path + ".corrupt-" + std::to_string(n);
        if (!pathExists(aside)) {
            break;
        }
    }
    // Failing here leaves the companions untouched, so the file and its log stay together.
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        return std::nullopt;
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::string companion = path + suffix;
        // rename returns nonzero on failure, so only a companion that could not be moved is
        // deleted.
        if (pathExists(companion) && std::rename(companion.c_str(), (aside + suffix).c_str())) {
            std::remove(companion.c_str());
        }
    }
    return aside;
}

// The key is parameter 1 in all three statements. Its length is passed because a string_view need
// not end in a zero byte, and SQLITE_TRANSIENT makes SQLite copy the bytes.
void UserDefault::Store::bindKey(sqlite3_stmt* st, std::string_view key) {
    sqlite3_bind_text(st, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
}

bool UserDefault::Store::finish(sqlite3_stmt* st, const char* what) {
    int rc = sqlite3_step(st);
    // Reset on failure too, so that the statement can be used again and holds no lock.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (rc != SQLITE_DONE) {
        warn(std::string(what) + " failed: " + sqlite3_errmsg(db_));
        return false;
    }
    return true;
}

// When no row comes back fn is not called, which is how the getters keep their default.
template <typename Fn>
bool UserDefault::Store::read(std::string_view key, Fn&& fn) {
    if (!get_) {
        return false;
    }
    bindKey(get_, key);
    bool found = sqlite3_step(get_) == SQLITE_ROW;
    if (found) {
        // Must run before the reset, since the column values belong to the current row.
        fn(get_);
    }
    sqlite3_reset(get_);
    sqlite3_clear_bindings(get_);
    return found;
}

template <typename Bind>
bool UserDefault::Store::write(std::string_view key, Bind&& bind) {
    if (!put_) {
        return false;
    }
    bindKey(put_, key);
    // The callback binds parameter 2, the value. The statement is an upsert, so an existing key
    // gets the new value.
    bind(put_);
    return finish(put_, "writing a value");
}

bool UserDefault::Store::remove(std::string_view key) {
    if (!del_) {
        return false;
    }
    bindKey(del_, key);
    return finish(del_, "deleting a value");
}

bool UserDefault::Store::begin() {
    std::string why;
    // IMMEDIATE takes the write lock now, so no write of the batch can fail on a busy store.
    if (!db_ || !exec("BEGIN IMMEDIATE", why)) {
        warn("starting a batch failed: " + why);
        return false;
    }
    return true;
}

bool UserDefault::Store::commit() {
    std::string why;
    if (!exec("COMMIT", why)) {
        warn("committing a batch failed: " + why);
        // A failed COMMIT can leave the transaction open, and the next BEGIN would then fail
        // because transactions do not nest.
        rollback();
        return false;
    }
    return true;
}

// sqlite3_get_autocommit returns 0 while a BEGIN is in force, so that is the case to undo.
void UserDefault::Store::rollback() {
    // A failed write may already have ended the transaction; then there is nothing to undo.
    if (db_ && !sqlite3_get_autocommit(db_)) {
        std::string why;
        exec("ROLLBACK", why);
    }
}

namespace {

std::mutex instanceMutex;
UserDefault* instance = nullptr;

}  // namespace

UserDefault* UserDefault::getInstance() {
    std::lock_guard lock(instanceMutex);
    if (!instance) {
        instance = new UserDefault();
    }
    return instance;
}

// Pointers from earlier getInstance() calls are invalid after this. The next getInstance() builds
// a new object, which opens the store again.
void UserDefault::destroyInstance() {
    std::lock_guard lock(instanceMutex);
    delete instance;
    instance = nullptr;
}

UserDefault::UserDefault() {
    std::string dir = FileUtils::getInstance()->getWritablePath();
    if (!FileUtils::getInstance()->isDirectoryExist(dir)) {
        warn("no writable directory at '" + dir + "'; values last only until the game exits");
        store_ = std::make_unique<Store>(kMemory);
        return;
    }
    // The two parts are joined without a separator, so dir has to end in a slash.
    store_ = std::make_unique<Store>(dir + kFileName);
}

// Defined here because deleting store_ needs the complete Store type.
UserDefault::~UserDefault() = default;

// Returns ok unchanged. Within a batch it also records a failure, so batch() rolls back even if
// the callback ignores a setter's result.
bool UserDefault::noteWrite(bool ok) {
    if (!ok && batchDepth_ > 0) {
        batchFailed_ = true;
    }
    return ok;
}

bool UserDefault::batch(const std::function<void()>& writes) {
    // Held until the batch ends, so other threads wait for all of it. Setters called from writes
    // lock mutex_ again on this thread, so the mutex has to allow that.
    std::lock_guard lock(mutex_);
    // A nested batch joins the outer transaction without its own begin or commit. A failure in it
    // makes the outer batch roll back, and it also returns false if an earlier write of the outer
    // one failed.
    if (batchDepth_ > 0) {
        writes();
        return !batchFailed_;
    }
    if (!store_->begin()) {
        return false;
    }
    batchDepth_ = 1;
    batchFailed_ = false;
    try {
        writes();
    } catch (...) {
        // Cleared so that the next batch() is not taken for a nested one after the exception has
        // passed on to the caller.
        batchDepth_ = 0;
        store_->rollback();
        throw;
    }
    batchDepth_ = 0;
    if (batchFailed_) {
        store_->rollback();
        return false;
    }
    return store_->commit();
}

std::string UserDefault::getFilePath() const {
    std::lock_guard lock(mutex_);
    return store_->path();
}

bool UserDefault::getBoolForKey(std::string_view key) {
    return getBoolForKey(key, false);
}

bool UserDefault::getBoolForKey(std::string_view key, bool defaultValue) {
    std::lock_guard lock(mutex_);
    bool v = defaultValue;
    // Any nonzero number reads as true, and text that does not start with a number converts to 0
    // and so to false.
    store_->read(key, [&](sqlite3_stmt* st) { v = sqlite3_column_int64(st, 0) != 0; });
    return v;
}

int UserDefault::getIntegerForKey(std::string_view key) {
    return getIntegerForKey(key, 0);
}

int UserDefault::getIntegerForKey(std::string_view key, int defaultValue) {
    std::lock_guard lock(mutex_);
    int v = defaultValue;
    // The value column has no declared type and SQLite converts on reading: a stored 2.7 comes
    // back as 2.
    store_->read(key, [&](sqlite3_stmt* st) { v = sqlite3_column_int(st, 0); });
    return v;
}

float UserDefault::getFloatForKey(std::string_view key) {
    return getFloatForKey(key, 0.0f);
}

float UserDefault::getFloatForKey(std::string_view key, float defaultValue) {
    std::lock_guard lock(mutex_);
    float v = defaultValue;
    store_->read(key, [&](sqlite3_stmt* st) { v = float(sqlite3_column_double(st, 0)); });
    return v;
}

double UserDefault::getDoubleForKey(std::string_view key) {
    return getDoubleForKey(key, 0.0);
}

double UserDefault::getDoubleForKey(std::string_view key, double defaultValue) {
    std::lock_guard lock(mutex_);
    double v = defaultValue;
    store_->read(key, [&](sqlite3_stmt* st) { v = sqlite3_column_double(st, 0); });
    return v;
}

std::string UserDefault::getStringForKey(std::string_view key) {
    return getStringForKey(key, std::string());
}

std::string UserDefault::getStringForKey(std::string_view key, const std::string& defaultValue) {
    std::lock_guard lock(mutex_);
    std::string v = defaultValue;
    store_->read(key, [&](sqlite3_stmt* st) {
        const unsigned char* t = sqlite3_column_text(st, 0);
        // The byte count keeps text with embedded zero bytes whole. It is read after
        // sqlite3_column_text, whose conversion can change it. A stored NULL gives an empty
        // string, not the default.
        v.assign(t ? reinterpret_cast<const char*>(t) : "", size_t(sqlite3_column_bytes(st, 0)));
    });
    return v;
}

bool UserDefault::setBoolForKey(std::string_view key, bool value) {
    // Stored as 1 or 0, so getIntegerForKey() can read it too.
    return setIntegerForKey(key, value ? 1 : 0);
}

bool UserDefault::setIntegerForKey(std::string_view key, int value) {
    std::lock_guard lock(mutex_);
    return noteWrite(store_->write(key, [&](sqlite3_stmt* st) { sqlite3_bind_int(st, 2, value); }));
}

bool UserDefault::setFloatForKey(std::string_view key, float value) {
    // A double holds every finite float exactly, so the value survives the round trip.
    return setDoubleForKey(key, double(value));
}

bool UserDefault::setDoubleForKey(std::string_view key, double value) {
    std::lock_guard lock(mutex_);
    return noteWrite(
        store_->write(key, [&](sqlite3_stmt* st) { sqlite3_bind_double(st, 2, value); }));
}

bool UserDefault::setStringForKey(std::string_view key, const std::string& value) {
    std::lock_guard lock(mutex_);
    return noteWrite(store_->write(key, [&](sqlite3_stmt* st) {
        sqlite3_bind_text(st, 2, value.data(), int(value.size()), SQLITE_TRANSIENT);
    }));
}

bool UserDefault::deleteValueForKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    // Deleting a key that does not exist counts as success, since the statement still runs to its
    // end.
    return noteWrite(store_->remove(key));
}

}  // namespace ax
