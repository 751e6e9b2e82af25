/*
 * Decides from the given list alone, stopping at the first entry that qualifies; a null list
 * answers false.
 */
#include "platform/NetworkState.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace ax {

bool NetworkState::hasUsableInterface(const ifaddrs* interfaces) {
    for (const ifaddrs* i = interfaces; i; i = i->ifa_next) {
        // getifaddrs may leave ifa_addr null, so that test precedes reading the family.
        if (!i->ifa_addr || (i->ifa_flags & IFF_UP) == 0 || (i->ifa_flags & IFF_LOOPBACK) != 0) {
            continue;
        }
        const int family = i->ifa_addr->sa_family;
        if (family == AF_INET || family == AF_INET6) {
            return true;
        }
    }
    return false;
}

}  // namespace ax
