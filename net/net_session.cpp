#include "net/net_session.h"

#include "core/trace.h"

NetSession netSession;

namespace {

constexpr kit::NetAddress kNoAddress{0, 0, 0, 0};

// A new connection replaces the last match's, which nobody reads any more.
void takeConnection(NetSession& s, int connection) {
    if (s.netConnection >= 0 && s.netConnection != connection) kit::netClose(s.netConnection);
    s.netConnection = connection;
    s.lostReported = false;
}

void dropAttempt(NetSession& s) {
    if (s.connectAttempt >= 0) kit::netClose(s.connectAttempt);
    s.connectAttempt = -1;
}

void stopListening(NetSession& s) {
    if (s.listening) kit::netStopListening();
    s.listening = false;
}

}  // namespace

HostConnectState hostConnect(NetSession& s, kit::NetAddress address) {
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
    // One peer per match: a second HOST is refused from now on.
    stopListening(s);
    takeConnection(s, connection);
    traceEvent("accept");
    return GuestAcceptState::Accepted;
}

kit::NetAddress queryOwnAddress() {
    return kit::netOwnAddresses().front();
}

void sendNetMessage(NetSession& s, NetKind kind, std::int32_t value) {
    s.lastNetMessage = NetMessage{kind, value};
    const NetMessageBytes bytes = encodeNetMessage(s.lastNetMessage);
    kit::netSend(s.netConnection, bytes.data(), kNetMessageBytes);
    traceEvent("send", {{"kind", static_cast<int>(kind)}, {"value", value}});
}

NetPollResult pollNetMessage(NetSession& s) {
    if (s.netConnection < 0) return NetPollResult::Nothing;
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
    return NetPollResult::Message;
}

bool netSessionLost(NetSession& s) {
    const bool lost = s.netConnection >= 0 && kit::netLost(s.netConnection) &&
                      kit::netBytesWaiting(s.netConnection) < kNetMessageBytes;
    if (lost && !s.lostReported) traceEvent("lost");
    s.lostReported = s.lostReported || lost;
    return lost;
}

void netSessionClose(NetSession& s) {
    dropAttempt(s);
    stopListening(s);
    if (s.netConnection >= 0) kit::netClose(s.netConnection);
    s.netConnection = -1;
    s.lostReported = false;
}
