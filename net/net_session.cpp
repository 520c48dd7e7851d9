#include "net/net_session.h"

#include <algorithm>
#include <utility>

#include "core/trace.h"

NetSession netSession;

namespace {

constexpr kit::NetAddress kNoAddress{0, 0, 0, 0};

// A new connection replaces the last match's, which nobody reads any more.
// The Hello goes first, before anything of the match.
void takeConnection(NetSession& s, int connection) {
    if (s.netConnection >= 0 && s.netConnection != connection) kit::netClose(s.netConnection);
    s.netConnection = connection;
    s.lostReported = false;
    s.peerVersion = kNetVersionUngreeted;
    s.greeted = false;
    s.matchMessages = 0;
    s.holding = false;
    sendNetMessage(s, NetKind::Hello, kNetProtocolVersion);
}

void dropAttempt(NetSession& s) {
    if (s.connectAttempt >= 0) kit::netClose(s.connectAttempt);
    s.connectAttempt = -1;
}

void stopListening(NetSession& s) {
    if (s.listening) kit::netStopListening();
    s.listening = false;
}

void closeContenders(NetSession& s) {
    for (std::int32_t& c : s.contenders) {
        if (c >= 0) kit::netClose(c);
        c = -1;
    }
}

// Takes a newly accepted connection as a contender; with every place taken,
// the one that has waited longest (silent all that time) gives way.
void addContender(NetSession& s, int connection) {
    std::int32_t* const first = s.contenders;
    std::int32_t* const last = s.contenders + NetSession::kMaxContenders;
    std::int32_t* free = std::find(first, last, -1);
    if (free == last) {
        kit::netClose(*first);
        std::rotate(first, first + 1, last);
        free = last - 1;
    }
    *free = connection;
}

// Whether a connection has greeted or said anything: a whole message has come.
bool spoken(int connection) {
    return kit::netBytesWaiting(connection) >= kNetMessageBytes;
}

// A GUEST still listening beside its connection (it has said nothing yet):
// takes in new callers, lets the first of them that speaks replace a silent
// connection (or one gone), and stops listening once the connection has spoken.
void weighCallers(NetSession& s) {
    if (!s.listening || s.netConnection < 0) return;
    for (int c = kit::netAccept(); c >= 0; c = kit::netAccept()) addContender(s, c);
    const bool gone = kit::netLost(s.netConnection) && !spoken(s.netConnection);
    if (!gone && (s.greeted || s.holding || s.matchMessages > 0 || spoken(s.netConnection))) {
        closeContenders(s);
        stopListening(s);
        return;
    }
    for (std::int32_t& c : s.contenders) {
        if (c < 0) continue;
        if (kit::netLost(c) && !spoken(c)) {
            kit::netClose(c);
            c = -1;
            continue;
        }
        if (!spoken(c) && !gone) continue;
        // It speaks (or the first connection has gone): the match is this one's.
        const int chosen = std::exchange(c, -1);
        takeConnection(s, chosen);
        traceEvent("accept");
        if (spoken(chosen)) {
            closeContenders(s);
            stopListening(s);
        }
        return;
    }
}

}  // namespace

HostConnectState hostConnect(NetSession& s, kit::NetAddress address) {
    stopListening(s);
    if (s.connectAttempt >= 0 && s.attemptAddress != address) dropAttempt(s);
    // 0.0.0.0 would reach this machine itself, not the player's peer.
    if (address == kNoAddress) return HostConnectState::Failed;
    if (s.connectAttempt < 0) {
        s.connectAttempt = kit::netConnect(address, s.port);
        s.attemptAddress = address;
        if (s.connectAttempt < 0) {
            traceEvent("connect", {{"ok", false}});
            return HostConnectState::Failed;
        }
    }
    switch (kit::netConnectState(s.connectAttempt)) {
        case kit::NetConnectState::Trying:
            return HostConnectState::Trying;
        case kit::NetConnectState::Connected:
            takeConnection(s, s.connectAttempt);
            s.connectAttempt = -1;
            traceEvent("connect", {{"ok", true}});
            return HostConnectState::Connected;
        case kit::NetConnectState::Failed:
            break;
    }
    dropAttempt(s);
    traceEvent("connect", {{"ok", false}});
    return HostConnectState::Failed;
}

GuestAcceptState guestListenAccept(NetSession& s) {
    // Listening again changes nothing; it brings back a listener someone stopped.
    if (kit::netListen(s.port) != 0) return GuestAcceptState::PortInUse;
    s.listening = true;
    const int connection = kit::netAccept();
    if (connection < 0) return GuestAcceptState::Waiting;
    // One peer per match: a second HOST is refused once this one has greeted
    // or spoken (weighCallers); until then the listener stays open.
    takeConnection(s, connection);
    traceEvent("accept");
    return GuestAcceptState::Accepted;
}

kit::NetAddress queryOwnAddress() {
    return kit::netOwnAddresses().front();
}

void sendNetMessage(NetSession& s, NetKind kind, std::int32_t value) {
    s.lastNetMessage = NetMessage{kind, value};
    if (kind != NetKind::Hello && s.netConnection >= 0) ++s.matchMessages;
    const NetMessageBytes bytes = encodeNetMessage(s.lastNetMessage);
    kit::netSend(s.netConnection, bytes.data(), kNetMessageBytes);
    traceEvent("send", {{"kind", static_cast<int>(kind)}, {"value", value}});
}

NetPollResult pollNetMessage(NetSession& s) {
    weighCallers(s);
    if (s.netConnection < 0) return NetPollResult::Nothing;
    if (s.holding) {
        s.holding = false;
        s.lastNetMessage = s.held;
        return NetPollResult::Message;
    }
    for (;;) {
        const int waiting = kit::netBytesWaiting(s.netConnection);
        // A peer that went away in the middle of a message will never finish it:
        // the part that came is dropped and the connection counts as lost.
        if (waiting < 0 || (waiting < kNetMessageBytes && kit::netLost(s.netConnection))) {
            if (!s.lostReported) traceEvent("lost");
            s.lostReported = true;
            return NetPollResult::Lost;
        }
        NetMessageBytes bytes{};
        if (waiting < kNetMessageBytes ||
            kit::netReceive(s.netConnection, bytes.data(), kNetMessageBytes) != kNetMessageBytes) {
            return NetPollResult::Nothing;
        }
        s.lastNetMessage = decodeNetMessage(bytes);
        traceEvent("recv", {{"kind", static_cast<int>(s.lastNetMessage.kind)},
                            {"value", s.lastNetMessage.value}});
        if (s.lastNetMessage.kind != NetKind::Hello) {
            ++s.matchMessages;
            return NetPollResult::Message;
        }
        // The greeting is the session's own: noted, and the next message read.
        s.peerVersion = s.lastNetMessage.value;
        s.greeted = true;
    }
}

bool netSessionLost(NetSession& s) {
    weighCallers(s);
    const bool lost = s.netConnection >= 0 && kit::netLost(s.netConnection);
    if (lost && !s.lostReported) traceEvent("lost");
    s.lostReported = s.lostReported || lost;
    return lost;
}

bool takeNetGreeting(NetSession& s) {
    weighCallers(s);
    if (s.greeted || s.holding || !netSessionMessageWaiting(s)) return s.greeted;
    // The poll reads past a Hello; a message of the match is kept for the battle.
    if (pollNetMessage(s) == NetPollResult::Message) {
        s.held = s.lastNetMessage;
        s.holding = true;
    }
    return s.greeted;
}

bool netSessionMessageWaiting(NetSession& s) {
    return s.netConnection >= 0 &&
           (s.holding || kit::netBytesWaiting(s.netConnection) >= kNetMessageBytes);
}

bool netSessionClosedUnspoken(NetSession& s) {
    return netSessionLost(s) && s.matchMessages == 0 && !netSessionMessageWaiting(s);
}

void netSessionClose(NetSession& s) {
    dropAttempt(s);
    closeContenders(s);
    stopListening(s);
    if (s.netConnection >= 0) kit::netClose(s.netConnection);
    s.netConnection = -1;
    s.lostReported = false;
    s.peerVersion = kNetVersionUngreeted;
    s.greeted = false;
    s.matchMessages = 0;
    s.holding = false;
}
