// Real sockets over 127.0.0.1 for the network tests: ports picked free at run
// time, and every wait a loop of kit polls with a deadline.
#pragma once

#include <gtest/gtest.h>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/trace.h"
#include "kit/kit.h"
#include "net/net_session.h"

constexpr kit::NetAddress kLoopback{127, 0, 0, 1};

// Polls the kit until done() holds or the time is up; done()'s last answer.
template <class Done>
bool waitFor(Done done, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        kit::netPoll();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Another program's listener on a port the system picks, 127.0.0.1 only. It
// never accepts: with a backlog of 0 its queue is full after one connection.
struct ForeignListener {
    explicit ForeignListener(int backlog = 4)
        : acceptor(io, asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), 0)) {
        acceptor.listen(backlog);
    }
    int port() const { return acceptor.local_endpoint().port(); }
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor;
};

// A port nothing listens on right now: the system picks it, we let it go.
inline int freePort() {
    if (kit::netListen(0) != 0) return -1;
    const int port = kit::netListenPort();
    kit::netStopListening();
    return port;
}

class NetSessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::netCloseAll();
        setTraceSink([this](const std::string& line) { trace.push_back(line); });
    }
    void TearDown() override {
        setTraceSink(nullptr);
        kit::netCloseAll();
    }

    // The trace lines of one event.
    std::vector<std::string> events(const std::string& event) const {
        std::vector<std::string> found;
        for (const std::string& line : trace) {
            if (line.find("\"e\":\"" + event + "\"") != std::string::npos) found.push_back(line);
        }
        return found;
    }

    // The guest listens on a port the system picks; the host connects to it.
    void connectPair() {
        guest.port = 0;
        ASSERT_EQ(guestListenAccept(guest), GuestAcceptState::Waiting);
        host.port = kit::netListenPort();
        ASSERT_GT(host.port, 0);
        HostConnectState h = HostConnectState::Trying;
        GuestAcceptState g = GuestAcceptState::Waiting;
        ASSERT_TRUE(waitFor([&] {
            if (h != HostConnectState::Connected) h = hostConnect(host, kLoopback);
            if (g != GuestAcceptState::Accepted) g = guestListenAccept(guest);
            return h == HostConnectState::Connected && g == GuestAcceptState::Accepted;
        }));
        ASSERT_GE(host.netConnection, 0);
        ASSERT_GE(guest.netConnection, 0);
        // Each side's Hello read, as the lobby reads it, before the match.
        ASSERT_TRUE(waitFor([&] { return takeNetGreeting(host) && takeNetGreeting(guest); }));
        ASSERT_EQ(host.peerVersion, kNetProtocolVersion);
        ASSERT_EQ(guest.peerVersion, kNetProtocolVersion);
    }

    // hostConnect once per poll until the attempt ends (Trying when it does not in time).
    static HostConnectState attemptEnd(NetSession& s) {
        HostConnectState h = HostConnectState::Trying;
        waitFor([&] { return (h = hostConnect(s, kLoopback)) != HostConnectState::Trying; });
        return h;
    }

    // The next poll that is not Nothing (Nothing when none comes in time).
    static NetPollResult nextPoll(NetSession& s) {
        NetPollResult r = NetPollResult::Nothing;
        waitFor([&] { return (r = pollNetMessage(s)) != NetPollResult::Nothing; });
        return r;
    }

    std::vector<std::string> trace;
    NetSession host;
    NetSession guest;
};
