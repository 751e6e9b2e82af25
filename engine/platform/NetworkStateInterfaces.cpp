// The desktop's answer: the machine's own interface list.
#include <ifaddrs.h>

#include "platform/NetworkState.h"

namespace ax {

bool NetworkState::isNetworkAvailable() {
    ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0) {
        return false;
    }
    const bool available = hasUsableInterface(interfaces);
    ::freeifaddrs(interfaces);
    return available;
}

}  // namespace ax
