// The session's real read path over a loopback TCP pair: the kit's read-ahead
// into its buffer, its noticing of a closed peer, and its flushing of what we
// send, with the peer's bytes cut into arbitrary pieces. Whatever the pieces,
// the session hands on exactly the peer's whole messages (a Hello only noted),
// in order, reports the peer gone only once it has closed, and the peer reads
// back every byte we queued.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "kit/kit.h"
#include "net/net_session.h"

namespace {

constexpr kit::NetAddress kLoopback{127, 0, 0, 1};

// Polls the kit until done() or a second is up; done()'s last answer.
template <class Done>
bool pollUntil(Done done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    for (;;) {
        kit::netPoll();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
    }
}

// A session that accepted the peer's connection; false when the pair cannot be made.
bool connectPair(NetSession& s, int& peer) {
    s.port = 0;
    if (guestListenAccept(s) != GuestAcceptState::Waiting) return false;
    peer = kit::netConnect(kLoopback, kit::netListenPort());
    GuestAcceptState accepted = GuestAcceptState::Waiting;
    return pollUntil([&] {
        if (accepted != GuestAcceptState::Accepted) accepted = guestListenAccept(s);
        return accepted == GuestAcceptState::Accepted &&
               kit::netConnectState(peer) == kit::NetConnectState::Connected;
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kit::netCloseAll();
    NetSession s;
    int peer = -1;
    if (!connectPair(s, peer)) fuzz::fail("no loopback pair");

    fuzz::InputReader in(data, size);
    std::vector<std::uint8_t> peerSent;  // what the peer wrote, in order
    std::vector<std::uint8_t> weSent;    // what the session queued, Hello first
    {
        const NetMessageBytes hello = encodeNetMessage({NetKind::Hello, kNetProtocolVersion});
        weSent.assign(hello.begin(), hello.end());
    }
    std::vector<NetMessage> handedOn;
    bool peerClosed = false;
    bool lostSeen = false;
    // Each step: an op byte, then its bytes. The peer writes a piece, the game
    // polls (with or without the kit moving bytes first), the game sends, or
    // the peer closes.
    for (int step = 0; step < 256 && !in.atEnd() && !(peerClosed && lostSeen); ++step) {
        const std::uint8_t op = in.byte();
        switch (op % 5) {
            case 0:
            case 1: {  // the peer writes 1..32 bytes
                if (peerClosed) break;
                std::vector<std::uint8_t> piece(1 + (op >> 3) % 32);
                for (auto& b : piece) b = in.byte();
                if (kit::netSend(peer, piece.data(), static_cast<int>(piece.size())) != 0)
                    fuzz::fail("the peer could not write");
                peerSent.insert(peerSent.end(), piece.begin(), piece.end());
                break;
            }
            case 2: {  // the game's poll, as a frame makes it
                if ((op & 8) != 0) kit::netPoll();
                const NetPollResult r = pollNetMessage(s);
                if (r == NetPollResult::Message) handedOn.push_back(s.lastNetMessage);
                if (r == NetPollResult::Lost) {
                    fuzz::require(peerClosed, "a live peer seen as lost");
                    lostSeen = true;
                }
                break;
            }
            case 3: {  // the game sends a message
                const auto kind = static_cast<NetKind>(in.byte() % 28);
                const auto value = static_cast<std::int32_t>(in.word());
                sendNetMessage(s, kind, value);
                const NetMessageBytes bytes = encodeNetMessage({kind, value});
                weSent.insert(weSent.end(), bytes.begin(), bytes.end());
                break;
            }
            case 4:  // the peer closes, once its bytes have left
                if (!peerClosed) {
                    pollUntil([&] { return true; });
                    kit::netClose(peer);
                    peerClosed = true;
                }
                break;
        }
    }

    // The peer reads back everything we queued, byte for byte.
    if (!peerClosed) {
        const int want = static_cast<int>(weSent.size());
        fuzz::require(pollUntil([&] { return kit::netBytesWaiting(peer) >= want; }),
                      "the peer never got what we sent");
        std::vector<std::uint8_t> got(weSent.size());
        fuzz::require(kit::netReceive(peer, got.data(), want) == want && got == weSent,
                      "what we sent changed on the way");
        kit::netClose(peer);
        peerClosed = true;
    }
    // Every whole message of the peer comes through, then the peer is lost.
    std::vector<NetMessage> expected;
    for (const NetMessage& m : fuzz::wholeMessages(peerSent)) {
        if (m.kind != NetKind::Hello) expected.push_back(m);
    }
    fuzz::require(pollUntil([&] {
                      const NetPollResult r = pollNetMessage(s);
                      if (r == NetPollResult::Message) handedOn.push_back(s.lastNetMessage);
                      return r == NetPollResult::Lost;
                  }),
                  "a closed peer never seen as lost");
    fuzz::require(netSessionLost(s), "the poll and the lost check disagree");
    fuzz::require(!netSessionMessageWaiting(s), "lost with a message still waiting");
    fuzz::require(handedOn.size() == expected.size(), "messages lost or made up");
    for (std::size_t i = 0; i < expected.size(); ++i) {
        fuzz::require(
            handedOn[i].kind == expected[i].kind && handedOn[i].value == expected[i].value,
            "a message changed on its way");
    }
    netSessionClose(s);
    return 0;
}
