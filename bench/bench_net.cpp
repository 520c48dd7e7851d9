// How long a pick takes from being sent to the other game's poll returning it,
// over 127.0.0.1, measured against the 60 Hz frame it has to fit in. Both
// sides live in this process on the real kit sockets; the receiver polls
// without pause, so the figure is the network path's own, not the frame's.
#include <algorithm>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "kit/kit.h"
#include "net/net_session.h"

namespace bench_net {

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

int freePort() {
    if (kit::netListen(0) != 0) return -1;
    const int port = kit::netListenPort();
    kit::netStopListening();
    return port;
}

// A loopback listener with a backlog of 0 whose queue is filled by our own
// attempts, so the next one is never answered; the port it listens on.
int fullListenerPort(std::vector<int>& queued) {
    static asio::io_context io;
    static asio::ip::tcp::acceptor acceptor(
        io, asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), 0));
    acceptor.listen(0);
    const int port = acceptor.local_endpoint().port();
    for (int i = 0; i < 4; ++i) {
        const int c = kit::netConnect({127, 0, 0, 1}, port);
        const auto end = Clock::now() + std::chrono::milliseconds(300);
        while (kit::netConnectState(c) == kit::NetConnectState::Trying && Clock::now() < end) {
            kit::netPoll();
        }
        if (kit::netConnectState(c) != kit::NetConnectState::Connected) {
            kit::netClose(c);
            break;
        }
        queued.push_back(c);
    }
    return port;
}

}  // namespace bench_net

using namespace bench_net;

constexpr double kFrameUs = 1'000'000.0 / 60.0;

int main(int argc, char** argv) {
    // For bench/run: a port nothing listens on now, for two headless games.
    if (argc > 1 && std::string(argv[1]) == "--free-port") {
        if (kit::netListen(0) != 0) return 1;
        std::printf("%d\n", kit::netListenPort());
        kit::netCloseAll();
        return 0;
    }
    constexpr int kMessages = 5000;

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

    // The HOST screen calls hostConnect once a frame; the slowest call while
    // an attempt gets no answer is what a frame can lose to it.
    std::printf("== the HOST screen's per-frame attempt, slowest call over 2.5 s\n");
    for (const bool answers : {false, true}) {
        NetSession alone;
        std::vector<int> queued;
        if (answers) {
            alone.port = bench_net::freePort();  // nothing listens: refused at once
        } else {
            // A listener that never accepts: once its queue of one is full the
            // handshake never completes, and the attempt ends by its time-out.
            alone.port = bench_net::fullListenerPort(queued);
        }
        double slowestUs = 0;
        int attempts = 0;
        HostConnectState last = HostConnectState::Failed;
        const auto end = Clock::now() + std::chrono::milliseconds(2500);
        while (Clock::now() < end) {
            kit::netPoll();
            const auto before = Clock::now();
            const HostConnectState now = hostConnect(alone, {127, 0, 0, 1});
            slowestUs =
                std::max(slowestUs,
                         std::chrono::duration<double, std::micro>(Clock::now() - before).count());
            if (now != HostConnectState::Trying && last == HostConnectState::Trying) ++attempts;
            last = now;
            std::this_thread::sleep_for(std::chrono::microseconds(static_cast<int>(kFrameUs)));
        }
        std::printf("%-32s %8.1f us = %.4f of a 60 Hz frame (%d attempts ended)\n",
                    answers ? "nothing listens:" : "a listener that never accepts:", slowestUs,
                    slowestUs / kFrameUs, attempts);
        netSessionClose(alone);
        for (int c : queued) kit::netClose(c);
    }
    kit::netCloseAll();
    return 0;
}
