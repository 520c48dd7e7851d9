// Making and refusing connections: the lobby's side of the session.
#include <memory>

#include "kit/headless/headless.h"
#include "tests/unit_net_fixture.h"

namespace {

using asio::ip::tcp;
using Clock = std::chrono::steady_clock;

TEST_F(NetSessionTest, ARefusedAttemptFailsAndTheNextOneStartsAfresh) {
    host.port = freePort();
    ASSERT_GT(host.port, 0);
    for (int attempt = 1; attempt <= 2; ++attempt) {
        EXPECT_EQ(attemptEnd(host), HostConnectState::Failed);
        EXPECT_LT(host.connectAttempt, 0);
        EXPECT_EQ(events("connect").size(), static_cast<size_t>(attempt));
    }
    // The first attempt after the guest starts listening connects.
    guest.port = host.port;
    ASSERT_EQ(guestListenAccept(guest), GuestAcceptState::Waiting);
    EXPECT_EQ(attemptEnd(host), HostConnectState::Connected);
    ASSERT_TRUE(waitFor([&] { return guestListenAccept(guest) == GuestAcceptState::Accepted; }));
    ASSERT_EQ(events("connect").size(), 3u);
    EXPECT_NE(events("connect")[0].find("\"ok\":false"), std::string::npos);
    EXPECT_NE(events("connect")[2].find("\"ok\":true"), std::string::npos);
    EXPECT_EQ(events("accept").size(), 1u);
}

// With a backlog of 0 the listener's queue is full after one connection that
// nobody accepts; Linux then drops further SYNs, so the handshake never
// completes and the attempt has to end by its own time-out of about 2 s.
TEST_F(NetSessionTest, AnUnansweredAttemptKeepsTryingWithoutBlockingThenTimesOut) {
    ForeignListener full(0);
    std::vector<int> queued;  // connections completed into the unaccepted queue
    int stuck = -1;
    for (int i = 0; i < 8 && stuck < 0; ++i) {
        const int c = kit::netConnect(kLoopback, full.port());
        if (waitFor([&] { return kit::netConnectState(c) != kit::NetConnectState::Trying; },
                    std::chrono::milliseconds(300))) {
            queued.push_back(c);
        } else {
            stuck = c;
        }
    }
    ASSERT_GE(stuck, 0) << "the listener's queue never filled";
    kit::netClose(stuck);

    host.port = full.port();
    const auto start = Clock::now();
    auto slowest = Clock::duration::zero();
    HostConnectState h = HostConnectState::Trying;
    auto trying = Clock::duration::zero();
    waitFor([&] {
        const auto before = Clock::now();
        h = hostConnect(host, kLoopback);
        slowest = std::max(slowest, Clock::now() - before);
        if (h == HostConnectState::Trying) trying = Clock::now() - start;
        return h != HostConnectState::Trying;
    });
    // Each call returns at once; the attempt itself lasts long enough to matter.
    EXPECT_LT(slowest, std::chrono::milliseconds(500));
    EXPECT_GT(trying, std::chrono::milliseconds(1000));
    EXPECT_EQ(h, HostConnectState::Failed);
}

// A HOST retrying a port of this machine where nobody listens can be given
// that port as its own end and meet itself (127.0.0.1:P with 127.0.0.1:P).
// Such a connection fails like a refused one and is closed, and the next
// attempt reaches the GUEST once it listens.
TEST_F(NetSessionTest, AConnectionThatMeetsItselfFailsAndTheNextAttemptGoesOn) {
    host.port = freePort();
    ASSERT_GT(host.port, 0);
    kit::headless::connectNextFrom(host.port);
    EXPECT_EQ(attemptEnd(host), HostConnectState::Failed);
    EXPECT_LT(host.netConnection, 0);
    EXPECT_LT(host.connectAttempt, 0);
    ASSERT_EQ(events("connect").size(), 1u);
    EXPECT_NE(events("connect")[0].find("\"ok\":false"), std::string::npos);
    EXPECT_TRUE(events("send").empty()) << "it greeted itself";

    guest.port = host.port;
    ASSERT_EQ(guestListenAccept(guest), GuestAcceptState::Waiting);
    EXPECT_EQ(attemptEnd(host), HostConnectState::Connected);
    EXPECT_TRUE(waitFor([&] { return guestListenAccept(guest) == GuestAcceptState::Accepted; }));
}

TEST_F(NetSessionTest, ASecondHostIsRefusedOnceTheGuestHasItsPeer) {
    ASSERT_NO_FATAL_FAILURE(connectPair());
    EXPECT_EQ(kit::netListenPort(), -1);
    NetSession second;
    second.port = host.port;
    EXPECT_EQ(attemptEnd(second), HostConnectState::Failed);
}

// A connection held open and silent does not keep the GUEST: while its
// connection has said nothing, the GUEST goes on listening, and the first
// caller that greets takes its place; the silent one is closed. Once the
// connection has greeted, nobody else gets in.
TEST_F(NetSessionTest, ACallerThatGreetsTakesThePlaceOfASilentConnection) {
    guest.port = 0;
    ASSERT_EQ(guestListenAccept(guest), GuestAcceptState::Waiting);
    const int port = kit::netListenPort();
    ASSERT_GT(port, 0);
    const int idle = kit::netConnect(kLoopback, port);  // connects, then says nothing
    ASSERT_TRUE(waitFor([&] { return guestListenAccept(guest) == GuestAcceptState::Accepted; }));
    const int silent = guest.netConnection;
    EXPECT_FALSE(takeNetGreeting(guest));
    EXPECT_EQ(kit::netListenPort(), port) << "still listening beside a silent connection";

    host.port = port;
    EXPECT_EQ(attemptEnd(host), HostConnectState::Connected);
    ASSERT_TRUE(waitFor([&] { return takeNetGreeting(guest); }));
    EXPECT_NE(guest.netConnection, silent);
    EXPECT_EQ(guest.peerVersion, kNetProtocolVersion);
    EXPECT_EQ(kit::netListenPort(), -1) << "the greeted connection is the match's";
    EXPECT_EQ(events("accept").size(), 2u);
    // The silent one had the GUEST's Hello, then the connection closed.
    ASSERT_TRUE(waitFor([&] { return kit::netLost(idle); }));
    EXPECT_EQ(kit::netBytesWaiting(idle), kNetMessageBytes);
    // Both ends of the match talk to each other.
    ASSERT_TRUE(waitFor([&] { return takeNetGreeting(host); }));
    sendNetMessage(host, NetKind::AttackNumber1, 4);
    ASSERT_EQ(nextPoll(guest), NetPollResult::Message);
    EXPECT_EQ(guest.lastNetMessage.kind, NetKind::AttackNumber1);
    NetSession second;
    second.port = port;
    EXPECT_EQ(attemptEnd(second), HostConnectState::Failed);
}

// A first connection that says nothing and goes (a port scan) leaves a
// caller waiting beside it as the connection, not a GUEST listening alone.
TEST_F(NetSessionTest, ACallerWaitingBesideAConnectionThatGoesTakesItsPlace) {
    guest.port = 0;
    ASSERT_EQ(guestListenAccept(guest), GuestAcceptState::Waiting);
    const int port = kit::netListenPort();
    const int scan = kit::netConnect(kLoopback, port);
    ASSERT_TRUE(waitFor([&] { return guestListenAccept(guest) == GuestAcceptState::Accepted; }));
    const int first = guest.netConnection;
    const int later = kit::netConnect(kLoopback, port);
    ASSERT_TRUE(
        waitFor([&] { return kit::netConnectState(later) == kit::NetConnectState::Connected; }));
    EXPECT_FALSE(takeNetGreeting(guest));  // takes the caller in beside the first
    kit::netClose(scan);
    ASSERT_TRUE(waitFor([&] {
        netSessionLost(guest);  // as the lobby asks every frame
        return guest.netConnection != first;
    }));
    EXPECT_FALSE(netSessionLost(guest));
    EXPECT_FALSE(netSessionClosedUnspoken(guest));
    const NetMessageBytes hello = encodeNetMessage({NetKind::Hello, kNetProtocolVersion});
    kit::netSend(later, hello.data(), kNetMessageBytes);
    ASSERT_TRUE(waitFor([&] { return takeNetGreeting(guest); }));
    EXPECT_EQ(kit::netListenPort(), -1);
}

TEST_F(NetSessionTest, TheGuestListensAgainRightAfterAMatch) {
    ASSERT_NO_FATAL_FAILURE(connectPair());
    const int port = host.port;
    // The guest's end closes first and so keeps the port in TIME_WAIT.
    netSessionClose(guest);
    ASSERT_EQ(nextPoll(host), NetPollResult::Lost);
    netSessionClose(host);

    NetSession nextGuest;
    nextGuest.port = port;
    ASSERT_EQ(guestListenAccept(nextGuest), GuestAcceptState::Waiting);
    EXPECT_EQ(kit::netListenPort(), port);
    EXPECT_EQ(attemptEnd(host), HostConnectState::Connected);
    EXPECT_TRUE(
        waitFor([&] { return guestListenAccept(nextGuest) == GuestAcceptState::Accepted; }));
}

TEST_F(NetSessionTest, APortHeldByAnotherProgramIsReported) {
    auto other = std::make_unique<ForeignListener>(4);
    guest.port = other->port();
    EXPECT_EQ(guestListenAccept(guest), GuestAcceptState::PortInUse);
    EXPECT_EQ(kit::netListenPort(), -1);
    other.reset();
    EXPECT_EQ(guestListenAccept(guest), GuestAcceptState::Waiting);
    EXPECT_EQ(kit::netListenPort(), guest.port);
}

TEST_F(NetSessionTest, ANewVisitClosesTheLastMatch) {
    ASSERT_NO_FATAL_FAILURE(connectPair());
    const int old = host.netConnection;
    netSessionClose(host);
    EXPECT_EQ(host.netConnection, -1);
    EXPECT_EQ(kit::netBytesWaiting(old), -1);
    EXPECT_EQ(pollNetMessage(host), NetPollResult::Nothing);
    EXPECT_EQ(nextPoll(guest), NetPollResult::Lost);
}

TEST(NetOwnAddress, LoopbackOnlyWhenThereIsNoOther) {
    const std::vector<kit::NetAddress> own = kit::netOwnAddresses();
    ASSERT_FALSE(own.empty());
    for (const kit::NetAddress& a : own) {
        if (a[0] == 127) {
            EXPECT_EQ(own, std::vector<kit::NetAddress>{kLoopback});
        }
    }
    EXPECT_EQ(queryOwnAddress(), own.front());
}

}  // namespace
