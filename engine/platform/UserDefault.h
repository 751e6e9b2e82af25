#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace ax {

// The game's typed key-value store, an SQLite file "UserDefault.sqlite" in the writable path.
//
// Every set/delete outside a batch is its own committed, fully synced transaction: once the call
// returns, the value survives the process being killed or the machine losing power. Missing keys
// read as 0, false or "" (or the given default). A value read with another type than it was written
// with is converted the way SQLite converts ("12" reads as 12, 3 reads as "3").
//
// Keys that only make sense together (a purchase and the gold it cost) are written in one
// batch: one transaction, so after a crash either all of them are stored or none is.
//
// A store file that is not a valid database, including one cut to 0 bytes, is renamed to
// "UserDefault.sqlite.corrupt-N" (kept for inspection) and a fresh store is started, with a
// warning. If no file can be used at all, the store lives in memory for this run, with a
// warning.
//
// The store opens on first use, under the writable path of that moment.
class UserDefault {
public:
    static UserDefault* getInstance();
    // Closes the store; the next getInstance() opens it again (tests use another writable path).
    static void destroyInstance();

    bool getBoolForKey(std::string_view key);
    bool getBoolForKey(std::string_view key, bool defaultValue);
    int getIntegerForKey(std::string_view key);
    int getIntegerForKey(std::string_view key, int defaultValue);
    float getFloatForKey(std::string_view key);
    float getFloatForKey(std::string_view key, float defaultValue);
    double getDoubleForKey(std::string_view key);
    double getDoubleForKey(std::string_view key, double defaultValue);
    std::string getStringForKey(std::string_view key);
    std::string getStringForKey(std::string_view key, const std::string& defaultValue);

    // True once the value is durably stored (inside a batch: once it is part of the batch).
    bool setBoolForKey(std::string_view key, bool value);
    bool setIntegerForKey(std::string_view key, int value);
    bool setFloatForKey(std::string_view key, float value);
    bool setDoubleForKey(std::string_view key, double value);
    bool setStringForKey(std::string_view key, const std::string& value);
    bool deleteValueForKey(std::string_view key);

    // Writes are already durable; kept for callers that flush after a batch of sets.
    void flush() {}

    // Runs `writes` as one transaction: every set and delete made inside lands together, durably,
    // or none of them does. Reads inside see the batch's own writes; other threads wait until it
    // ends. A batch inside a batch joins the outer one. False, with nothing of the batch stored,
    // when a write or the commit failed.
    bool batch(const std::function<void()>& writes);

    // Where the store lives (":memory:" when no file could be used).
    std::string getFilePath() const;

    ~UserDefault();
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

private:
    UserDefault();
    class Store;
    // A write's result; inside a batch a failure dooms the whole batch.
    bool noteWrite(bool ok);

    std::unique_ptr<Store> store_;
    // Recursive: a batch holds it from its start to its commit while its writes take it again.
    mutable std::recursive_mutex mutex_;
    int batchDepth_ = 0;
    bool batchFailed_ = false;
};

}  // namespace ax
