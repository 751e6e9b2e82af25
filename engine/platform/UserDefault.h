#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace ax {

// The game's typed key-value store, an SQLite file "UserDefault.sqlite" in the writable path.
//
// Every set/delete is its own committed, fully synced transaction: once the call returns, the
// value survives the process being killed or the machine losing power. Missing keys read as
// 0, false or "" (or the given default). A value read with another type than it was written
// with is converted the way SQLite converts ("12" reads as 12, 3 reads as "3").
//
// A store file that is not a valid database is renamed to "UserDefault.sqlite.corrupt-N"
// (kept for inspection) and a fresh store is started. If no file can be used at all, the store
// lives in memory for this run, with a warning.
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

    // True once the value is durably stored.
    bool setBoolForKey(std::string_view key, bool value);
    bool setIntegerForKey(std::string_view key, int value);
    bool setFloatForKey(std::string_view key, float value);
    bool setDoubleForKey(std::string_view key, double value);
    bool setStringForKey(std::string_view key, const std::string& value);
    bool deleteValueForKey(std::string_view key);

    // Writes are already durable; kept for callers that flush after a batch of sets.
    void flush() {}

    // Where the store lives (":memory:" when no file could be used).
    std::string getFilePath() const;

    ~UserDefault();
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

private:
    UserDefault();
    class Store;
    std::unique_ptr<Store> store_;
    mutable std::mutex mutex_;
};

}  // namespace ax
