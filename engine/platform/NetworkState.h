#pragma once

struct ifaddrs;

namespace ax {

// Whether this machine has a network: some interface other than loopback is up and has an IPv4
// or IPv6 address. Says nothing about whether a given server can be reached.
class NetworkState {
public:
    static bool isNetworkAvailable();
    // The decision over an interface list as getifaddrs returns it.
    static bool hasUsableInterface(const ifaddrs* interfaces);
};

}  // namespace ax
