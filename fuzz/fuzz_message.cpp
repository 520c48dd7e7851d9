// The message decoder on arbitrary bytes, alone and behind the session's
// poll: every 8 bytes give back the message they encode, in order (a Hello
// is the session's own and only noted), and a short tail left when the peer
// goes is never handed on as a message.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "kit/headless/headless.h"
#include "net/net_session.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::InputReader in(data, size);
    const bool peerGone = (in.byte() & 1) != 0;
    const std::vector<std::uint8_t> bytes = in.rest();
    const std::vector<NetMessage> messages = fuzz::wholeMessages(bytes);

    for (std::size_t i = 0; i < messages.size(); ++i) {
        const NetMessageBytes again = encodeNetMessage(messages[i]);
        for (int k = 0; k < kNetMessageBytes; ++k) {
            fuzz::require(again[k] == bytes[i * kNetMessageBytes + k],
                          "a message does not encode back to its bytes");
        }
    }

    std::vector<NetMessage> handedOn;
    for (const NetMessage& m : messages) {
        if (m.kind != NetKind::Hello) handedOn.push_back(m);
    }

    NetSession s;
    s.netConnection = kit::headless::scriptedConnection(bytes, peerGone);
    std::size_t taken = 0;
    // Each poll takes one message; one poll more sees what follows the last.
    for (std::size_t poll = 0; poll <= handedOn.size() + 1; ++poll) {
        kit::netPoll();
        const NetPollResult r = pollNetMessage(s);
        if (r == NetPollResult::Message) {
            fuzz::require(taken < handedOn.size(), "more messages than whole 8-byte groups");
            fuzz::require(s.lastNetMessage.kind == handedOn[taken].kind &&
                              s.lastNetMessage.value == handedOn[taken].value,
                          "a message changed on its way through the session");
            ++taken;
        } else {
            fuzz::require(taken == handedOn.size(), "the session stopped before the last message");
            fuzz::require((r == NetPollResult::Lost) == peerGone,
                          peerGone ? "a gone peer not seen as lost" : "a live peer seen as lost");
            fuzz::require(netSessionLost(s) == peerGone, "the poll and the lost check disagree");
        }
    }
    fuzz::require(taken == handedOn.size(), "messages left unread");
    fuzz::require(s.greeted == (handedOn.size() != messages.size()), "a Hello not noted");
    netSessionClose(s);
    return 0;
}
