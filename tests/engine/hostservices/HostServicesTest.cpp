/*
 * Checks how the engine learns two things from its platform: whether a network is available and
 * whether an exit is confirmed. The interface rule runs on hand-built ifaddrs lists, so its result
 * does not depend on the machine. The other tests install callbacks on the HostServices singleton,
 * or leave them out to see the default, and the fixture clears them so that later tests do not
 * inherit them.
 */
#include "platform/HostServices.h"

#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <vector>

#include "platform/NetworkState.h"
#include "scene/Director.h"

using ax::HostServices;
using ax::NetworkState;

namespace {

// Interface lists built by hand, as getifaddrs would link them.
struct FakeInterface {
    unsigned int flags;
    int family;  // -1: no address at all
};

bool decide(const std::vector<FakeInterface>& layout) {
    // Both vectors get their full size up front because the entries point into them, and growing
    // either would leave those pointers dangling.
    std::vector<ifaddrs> list(layout.size());
    std::vector<sockaddr_storage> addrs(layout.size());
    for (size_t i = 0; i < layout.size(); ++i) {
        addrs[i].ss_family = sa_family_t(layout[i].family);
        list[i].ifa_flags = layout[i].flags;
        list[i].ifa_addr = layout[i].family < 0 ? nullptr : reinterpret_cast<sockaddr*>(&addrs[i]);
        list[i].ifa_next = i + 1 < layout.size() ? &list[i + 1] : nullptr;
    }
    return NetworkState::hasUsableInterface(layout.empty() ? nullptr : list.data());
}

TEST(NetworkStateTest, OnlyAnUpNonLoopbackInterfaceWithAnIpAddressCounts) {
    const unsigned up = IFF_UP | IFF_RUNNING;
    // After the empty row, each rejected row breaks one condition: loopback, not up, a link-layer
    // family, or a null address, which has to be tested before its family can be read.
    const struct {
        const char* name;
        std::vector<FakeInterface> interfaces;
        bool available;
    } cases[] = {
        {"nothing", {}, false},
        {"loopback only", {{up | IFF_LOOPBACK, AF_INET}, {up | IFF_LOOPBACK, AF_INET6}}, false},
        {"ethernet with IPv4", {{up | IFF_LOOPBACK, AF_INET}, {up, AF_INET}}, true},
        {"ethernet with IPv6 only", {{up, AF_INET6}}, true},
        {"interface down", {{0, AF_INET}}, false},
        {"up but link layer only", {{up, AF_PACKET}}, false},
        {"up without an address", {{up, -1}}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decide(c.interfaces), c.available) << c.name;
    }
}

class HostServicesTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The exit dialog captures locals of its test by reference, so it must not stay installed
        // once that test has returned.
        HostServices::getInstance()->setExitDialog(nullptr);
        HostServices::getInstance()->setNetworkProbe(nullptr);
        ax::Director::getInstance()->reset();
    }
};

TEST_F(HostServicesTest, ExitEndsTheFrameLoopOnlyWhenConfirmed) {
    HostServices* host = HostServices::getInstance();
    ax::Director* director = ax::Director::getInstance();
    director->reset();
    bool answer = false;
    int asked = 0;
    // The answer comes back through done and not as a return value, which leaves room for a dialog
    // that replies later. Here it replies at once.
    host->setExitDialog([&](std::function<void(bool)> done) {
        ++asked;
        done(answer);
    });
    host->requestExit();
    EXPECT_EQ(asked, 1);
    // A refusal leaves the frame loop running, and the next request asks again instead of
    // remembering the answer.
    EXPECT_FALSE(director->isEnded());
    answer = true;
    host->requestExit();
    EXPECT_TRUE(director->isEnded());
}

TEST_F(HostServicesTest, WithoutAHostDialogExitIsConfirmedAtOnce) {
    ax::Director::getInstance()->reset();
    HostServices::getInstance()->requestExit();
    EXPECT_TRUE(ax::Director::getInstance()->isEnded());
}

TEST_F(HostServicesTest, TheHostsNetworkProbeIsAskedWhenSet) {
    HostServices* host = HostServices::getInstance();
    // With no probe set the result must equal the real interface check, whatever that is on this
    // machine.
    EXPECT_EQ(host->isNetworkAvailable(), NetworkState::isNetworkAvailable());
    host->setNetworkProbe([] { return false; });
    EXPECT_FALSE(host->isNetworkAvailable());
    host->setNetworkProbe([] { return true; });
    EXPECT_TRUE(host->isNetworkAvailable());
}

}  // namespace
