// How long a pick takes from being sent to the other game's poll returning it,
// over 127.0.0.1, measured against the 60 Hz frame it has to fit in. Both
// sides live in this process on the real kit sockets; the receiver polls
// without pause, so the figure is the network path's own, not the frame's.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "net/net_session.h"

namespace {

using Clock = std::chrono::steady_clock;

// Polls until done() holds or two seconds have passed.
template <class Done>
bool pollUntil(Done done) {
    const auto end = Clock::now() + std::chrono::seconds(2);
    while (!done()) {
        kit::netPoll();
        if (Clock::now() > end) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // For bench/run: a port nothing listens on now, for two headless games.
    if (argc > 1 && std::string(argv[1]) == "--free-port") {
        if (kit::netListen(0) != 0) return 1;
        std::printf("%d\n", kit::netListenPort());
        kit::netCloseAll();
        return 0;
    }
    constexpr int kMessages = 5000;
    constexpr double kFrameUs = 1'000'000.0 / 60.0;

    NetSession guest, host;
    guest.port = 0;  // any free port
    if (guestListenAccept(guest) != GuestAcceptState::Waiting) return 1;
    host.port = kit::netListenPort();
    const bool connected = pollUntil([&] {
        return hostConnect(host, {127, 0, 0, 1}) == HostConnectState::Connected &&
               (guest.netConnection >= 0 || guestListenAccept(guest) == GuestAcceptState::Accepted);
    });
    if (!connected) {
        std::fprintf(stderr, "bench_net: no loopback connection\n");
        return 1;
    }

    std::vector<double> us;
    us.reserve(kMessages);
    for (int i = 0; i < kMessages; ++i) {
        NetSession& from = i % 2 == 0 ? host : guest;
        NetSession& to = i % 2 == 0 ? guest : host;
        const auto start = Clock::now();
        sendNetMessage(from, NetKind::AttackNumber1, i % 10);
        if (!pollUntil([&] { return pollNetMessage(to) == NetPollResult::Message; })) {
            std::fprintf(stderr, "bench_net: message %d lost\n", i);
            return 1;
        }
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    std::sort(us.begin(), us.end());
    const double median = us[us.size() / 2];
    const double p99 = us[us.size() * 99 / 100];
    std::printf("== a pick from send to the peer's poll, 127.0.0.1 (%d messages)\n", kMessages);
    std::printf("median:                          %8.1f us = %.4f of a 60 Hz frame\n", median,
                median / kFrameUs);
    std::printf("99th percentile:                 %8.1f us = %.4f of a 60 Hz frame\n", p99,
                p99 / kFrameUs);
    netSessionClose(host);
    netSessionClose(guest);
    kit::netCloseAll();
    return 0;
}
