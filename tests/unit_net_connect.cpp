// Making and refusing connections: the lobby's side of the session.
#include <memory>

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

TEST_F(NetSessionTest, ASecondHostIsRefusedOnceTheGuestHasItsPeer) {
    ASSERT_NO_FATAL_FAILURE(connectPair());
    EXPECT_EQ(kit::netListenPort(), -1);
    NetSession second;
    second.port = host.port;
    EXPECT_EQ(attemptEnd(second), HostConnectState::Failed);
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
