// Messages between two sessions over a real loopback connection.
#include <cstdint>
#include <limits>

#include "tests/unit_net_fixture.h"

namespace {

void expectMessage(const NetSession& s, NetKind kind, std::int32_t value) {
    EXPECT_EQ(s.lastNetMessage.kind, kind);
    EXPECT_EQ(s.lastNetMessage.value, value);
}

TEST_F(NetSessionTest, MessagesArriveBothWaysOnePerPollInOrder) {
    ASSERT_NO_FATAL_FAILURE(connectPair());
    trace.clear();  // the two Hellos
    sendNetMessage(host, NetKind::AttackNumber1, 7);
    sendNetMessage(host, NetKind::AttackResult, -12);
    // Both are waiting before the first poll; each poll takes exactly one.
    ASSERT_TRUE(waitFor([&] { return kit::netBytesWaiting(guest.netConnection) == 16; }));
    ASSERT_EQ(pollNetMessage(guest), NetPollResult::Message);
    expectMessage(guest, NetKind::AttackNumber1, 7);
    ASSERT_EQ(pollNetMessage(guest), NetPollResult::Message);
    expectMessage(guest, NetKind::AttackResult, -12);
    EXPECT_EQ(pollNetMessage(guest), NetPollResult::Nothing);

    const std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    sendNetMessage(guest, NetKind::DefenseResult, lowest);
    ASSERT_EQ(nextPoll(host), NetPollResult::Message);
    expectMessage(host, NetKind::DefenseResult, lowest);

    EXPECT_EQ(events("send").size(), 3u);
    ASSERT_EQ(events("recv").size(), 3u);
    EXPECT_NE(events("recv")[1].find("\"kind\":22,\"value\":-12"), std::string::npos);
    EXPECT_TRUE(events("lost").empty());
}

TEST_F(NetSessionTest, AMessageWaitsForItsEighthByte) {
    ASSERT_NO_FATAL_FAILURE(connectPair());
    const NetMessageBytes bytes = encodeNetMessage({NetKind::CardDrawn, 3});
    ASSERT_EQ(kit::netSend(host.netConnection, bytes.data(), 7), 0);
    ASSERT_TRUE(waitFor([&] { return kit::netBytesWaiting(guest.netConnection) == 7; }));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pollNetMessage(guest), NetPollResult::Nothing);
    EXPECT_EQ(kit::netBytesWaiting(guest.netConnection), 7);  // nothing was taken

    ASSERT_EQ(kit::netSend(host.netConnection, bytes.data() + 7, 1), 0);
    ASSERT_EQ(nextPoll(guest), NetPollResult::Message);
    expectMessage(guest, NetKind::CardDrawn, 3);
    EXPECT_EQ(kit::netBytesWaiting(guest.netConnection), 0);
}

TEST_F(NetSessionTest, APeerThatClosesIsLostForEverAfterWhatItSent) {
    ASSERT_NO_FATAL_FAILURE(connectPair());
    sendNetMessage(host, NetKind::RecoverMode, 0);
    netSessionClose(host);

    // The message sent before the close is still delivered, then the loss.
    ASSERT_EQ(nextPoll(guest), NetPollResult::Message);
    expectMessage(guest, NetKind::RecoverMode, 0);
    ASSERT_EQ(nextPoll(guest), NetPollResult::Lost);
    for (int i = 0; i < 5; ++i) {
        kit::netPoll();
        sendNetMessage(guest, NetKind::AttackEmpty, 0);  // dropped, never an error
        EXPECT_EQ(kit::netBytesWaiting(guest.netConnection), -1);
        EXPECT_EQ(pollNetMessage(guest), NetPollResult::Lost);
    }
    EXPECT_EQ(events("lost").size(), 1u);
}

TEST_F(NetSessionTest, SendingToAVanishedPeerNeitherKillsNorBlocks) {
    ASSERT_NO_FATAL_FAILURE(connectPair());
    netSessionClose(host);
    // No poll in between: the sends meet the closed and then reset socket
    // themselves, where a plain send would raise SIGPIPE and end the process.
    for (int i = 0; i < 20; ++i) {
        sendNetMessage(guest, NetKind::AttackNumber2, i);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(nextPoll(guest), NetPollResult::Lost);
    EXPECT_EQ(kit::netBytesWaiting(guest.netConnection), -1);
}

}  // namespace

TEST_F(NetSessionTest, APeerThatStopsMidMessageIsLostNotAwaited) {
    ASSERT_NO_FATAL_FAILURE(connectPair());
    sendNetMessage(host, NetKind::AttackNumber1, 4);
    const NetMessageBytes bytes = encodeNetMessage({NetKind::AttackOperator1, 2});
    ASSERT_EQ(kit::netSend(host.netConnection, bytes.data(), 5), 0);
    ASSERT_TRUE(waitFor([&] { return kit::netBytesWaiting(guest.netConnection) == 13; }));
    netSessionClose(host);

    // The whole message still counts; the five bytes of the unfinished one never will.
    EXPECT_FALSE(netSessionLost(guest));
    ASSERT_EQ(nextPoll(guest), NetPollResult::Message);
    expectMessage(guest, NetKind::AttackNumber1, 4);
    ASSERT_TRUE(waitFor([&] { return netSessionLost(guest); }));
    EXPECT_EQ(pollNetMessage(guest), NetPollResult::Lost);
    EXPECT_EQ(events("lost").size(), 1u);
}
