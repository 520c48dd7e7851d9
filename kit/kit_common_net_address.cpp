// This machine's own IPv4 addresses, for the player who waits to read out.
#include <system_error>

#if defined(_WIN32)
#include <asio/io_context.hpp>
#include <asio/ip/host_name.hpp>
#include <asio/ip/tcp.hpp>
#else
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#endif

#include "kit/kit.h"

namespace kit {
namespace {

constexpr NetAddress kLoopback{127, 0, 0, 1};

bool isLoopback(const NetAddress& a) {
    return a[0] == 127;
}

// Every IPv4 address of an interface that is up, in the system's order.
std::vector<NetAddress> systemAddresses() {
    std::vector<NetAddress> found;
#if defined(_WIN32)
    asio::io_context io;
    asio::ip::tcp::resolver resolver(io);
    std::error_code ec;
    const auto results = resolver.resolve(asio::ip::tcp::v4(), asio::ip::host_name(ec), "", ec);
    if (!ec) {
        for (const auto& entry : results)
            found.push_back(entry.endpoint().address().to_v4().to_bytes());
    }
#else
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return found;
    for (const ifaddrs* i = list; i != nullptr; i = i->ifa_next) {
        if (i->ifa_addr == nullptr || i->ifa_addr->sa_family != AF_INET) continue;
        if ((i->ifa_flags & IFF_UP) == 0) continue;
        const auto* in = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&in->sin_addr.s_addr);
        found.push_back(
            {bytes[0], bytes[1], bytes[2], bytes[3]});  // network order: first octet first
    }
    freeifaddrs(list);
#endif
    return found;
}

}  // namespace

std::vector<NetAddress> netOwnAddresses() {
    std::vector<NetAddress> own;
    for (const NetAddress& a : systemAddresses()) {
        if (!isLoopback(a)) own.push_back(a);
    }
    // Only a machine without a network shows the loopback address.
    if (own.empty()) own.push_back(kLoopback);
    return own;
}

}  // namespace kit
