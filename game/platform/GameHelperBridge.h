#pragma once

#include <mutex>
#include <string>
#include <vector>

// The calls between the game and its host. The host's reports may arrive on any thread: they only
// queue event names here, and the per-frame pump delivers them as custom events on the main
// thread, in arrival order.
class GameHelperBridge {
public:
    // The advert kind the host reports when a video advert has finished.
    static constexpr int kVideoAdvertFinished = 2;
    static constexpr const char* kVideoAdvertEvent = "ShiPinGuangGaoJieShu";

    // Null only if the first allocation failed.
    static GameHelperBridge* getInstance();

    // Asks the host to run its exit procedure; the host decides and ends the game itself.
    void exit();

    // Reports from the host (any thread).
    void setPackageName(const std::string& name);
    void guangGaoJieShu(int kind);
    // The host's order to end: the frame loop stops after the frame that handles it.
    void endGame();
    void addGuangGaoEvent(const std::string& name);

    // Main thread, once per frame of the screens that listen for host reports.
    void pumpHostEvents();

    std::string getPackageName() const;
    std::string getAndroidSerachPath() const;
    size_t pendingEventCount() const;

private:
    GameHelperBridge() = default;

    mutable std::mutex mutex_;
    std::string packageName_;
    std::vector<std::string> pendingEvents_;
};
