/*
 * Tracks connections by raw address behind one mutex while holding only weak references, so being
 * listed does not keep a connection alive.
 */
#include "OpenConnections.h"

#include <vector>

namespace accountd {

void OpenConnections::add(const std::shared_ptr<HttpConnection>& connection) {
    std::lock_guard<std::mutex> lock(mutex_);
    open_[connection.get()] = connection;
}

void OpenConnections::remove(const HttpConnection* connection) {
    std::lock_guard<std::mutex> lock(mutex_);
    open_.erase(connection);
}

bool OpenConnections::empty() {
    std::lock_guard<std::mutex> lock(mutex_);
    return open_.empty();
}

void OpenConnections::beginDrain(
    const std::function<void(const std::shared_ptr<HttpConnection>&)>& visit) {
    // Set before the snapshot, so a connection added too late to be visited already sees
    // draining() return true.
    draining_ = true;
    std::vector<std::shared_ptr<HttpConnection>> alive;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto& [key, weak] : open_) {
            // Locking fails for a connection whose last owner is gone; it is skipped.
            if (auto connection = weak.lock()) {
                alive.push_back(std::move(connection));
            }
        }
    }
    // Outside the lock: the last reference may go here, and its destructor removes it.
    for (const auto& connection : alive) {
        visit(connection);
    }
}

}  // namespace accountd
