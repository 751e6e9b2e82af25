/*
 * Answers the game's requests through callbacks the host installed, with a built-in answer for
 * each of the two that may still be empty.
 */
#include "platform/HostServices.h"

#include "platform/NetworkState.h"

namespace ax {

HostServices* HostServices::getInstance() {
    static HostServices instance;
    return &instance;
}

bool HostServices::isNetworkAvailable() const {
    return networkProbe_ ? networkProbe_() : NetworkState::isNetworkAvailable();
}

void HostServices::showExitDialog(std::function<void(bool confirmed)> done) const {
    if (exitDialog_) {
        exitDialog_(std::move(done));
    } else {
        done(true);
    }
}

void HostServices::requestExit() const {
    // Captures a copy of the loop end, so a dialog may answer long after this call returned.
    showExitDialog([end = loopEnd_](bool confirmed) {
        if (confirmed && end) {
            end();
        }
    });
}

}  // namespace ax
