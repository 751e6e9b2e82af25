/*
 * Passes network and exit questions to the installed callbacks and, once an exit is confirmed,
 * tells Director to end.
 */
#include "platform/HostServices.h"

#include "platform/NetworkState.h"
#include "scene/Director.h"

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
    showExitDialog([](bool confirmed) {
        if (confirmed) {
            // This runs inside the dialog's callback, so it can happen after requestExit() has
            // returned.
            Director::getInstance()->end();
        }
    });
}

}  // namespace ax
