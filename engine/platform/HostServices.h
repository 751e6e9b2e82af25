#pragma once

#include <functional>

namespace ax {

// What the game asks of the program hosting it: is there a network, and run the host's exit
// procedure. The host installs its own answers at start-up; until it does, the network answer
// comes from NetworkState and the exit dialog confirms at once.
class HostServices {
public:
    using ExitDialog = std::function<void(std::function<void(bool confirmed)> done)>;
    using NetworkProbe = std::function<bool()>;

    static HostServices* getInstance();

    void setExitDialog(ExitDialog dialog) { exitDialog_ = std::move(dialog); }
    void setNetworkProbe(NetworkProbe probe) { networkProbe_ = std::move(probe); }
    // How a confirmed exit ends the frame loop; the director installs it when it is made.
    void setLoopEnd(std::function<void()> end) { loopEnd_ = std::move(end); }

    bool isNetworkAvailable() const;
    // Asks the user (or not, as the host decides); `done` runs on the main thread.
    void showExitDialog(std::function<void(bool confirmed)> done) const;
    // The exit procedure: the dialog, and on confirmation the end of the frame loop after the
    // current frame (the loop end the director installed).
    void requestExit() const;

private:
    HostServices() = default;

    ExitDialog exitDialog_;
    NetworkProbe networkProbe_;
    std::function<void()> loopEnd_;
};

}  // namespace ax
