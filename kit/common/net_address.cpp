// This machine's own IPv4 addresses, for the player who waits to read out.
#include "kit/kit.h"
#include "kit/platform/platform.h"

namespace kit {
namespace {

constexpr NetAddress kLoopback{127, 0, 0, 1};

bool isLoopback(const NetAddress& a) {
    return a[0] == 127;
}

}  // namespace

std::vector<NetAddress> netOwnAddresses() {
    std::vector<NetAddress> own;
    for (const NetAddress& a : platform::ipv4Addresses()) {
        if (!isLoopback(a)) own.push_back(a);
    }
    // Only a machine without a network shows the loopback address.
    if (own.empty()) own.push_back(kLoopback);
    return own;
}

}  // namespace kit
