// The connection between two games. Every call returns at once, so the lobby
// calls hostConnect or guestListenAccept once per frame while the screen keeps
// moving; the kit moves the bytes in its per-frame poll.
//
//   HOST lobby, each frame:  hostConnect(netSession, typedAddress) until Connected.
//   GUEST lobby, each frame: guestListenAccept(netSession) until Accepted.
//   On entering the lobby:   netSessionClose(netSession) drops the last match.
//   Battle:                  sendNetMessage on each pick and result;
//                            pollNetMessage once per frame while waiting.
#pragma once

#include <cstdint>

#include "kit/kit.h"
#include "net/message.h"

// The game's port; open it (TCP, incoming) in the GUEST machine's firewall.
constexpr int kNetPort = 3000;

struct NetSession {
    // The one connection of the current or last match; -1 = none.
    std::int32_t netConnection = -1;
    // 1 on the game that connected (HOST), 0 on the one that listened (GUEST).
    std::uint8_t isHost = 0;
    // The last message sent or received.
    NetMessage lastNetMessage;
    // kNetPort in the game; the headless runner may pick another (0 = any free
    // port to listen on, then kit::netListenPort() tells which).
    int port = kNetPort;

    // Bookkeeping of the calls below; leave alone.
    std::int32_t connectAttempt = -1;  // kit handle of the attempt under way
    kit::NetAddress attemptAddress{};
    bool listening = false;
    bool lostReported = false;
    // The peer's Hello; kNetVersionUngreeted until one arrives.
    std::int32_t peerVersion = kNetVersionUngreeted;
    bool greeted = false;
    // Messages of the match itself (not the Hello) sent or received on this
    // connection: none yet means the battle has not really begun.
    std::int32_t matchMessages = 0;
    // A message read while waiting for the Hello that was not one: the next
    // poll hands it on.
    NetMessage held;
    bool holding = false;
    // GUEST: connections that came while netConnection had not yet greeted or
    // said anything (-1: none). The first of them to do so takes its place.
    static constexpr int kMaxContenders = 4;
    std::int32_t contenders[kMaxContenders] = {-1, -1, -1, -1};
};

// The game's one session, process-wide.
extern NetSession netSession;

enum class HostConnectState { Trying, Connected, Failed };
// Starts an attempt to reach address on the session's port, or follows the
// one under way (stopping this game's own listener first: a HOST never
// reaches its own GUEST screen) (an attempt gives up after about 2 s). Connected: the
// connection is in netConnection and the Hello is sent. Failed: the next call starts a new attempt.
// A changed address drops the attempt under way and starts one to the new
// address; 0.0.0.0 (nothing typed yet) fails without an attempt.
HostConnectState hostConnect(NetSession& s, kit::NetAddress address);

enum class GuestAcceptState { Waiting, Accepted, PortInUse };
// Listens on the session's port (asking again while listening changes
// nothing) and takes the first incoming connection into netConnection; the
// Hello is sent on it. PortInUse: another program holds the port; nothing
// listens.
// Until that connection greets or says anything (a message of the match),
// the session goes on listening, and a later connection that greets or
// speaks first takes its place (the silent one is closed): one held open and
// idle cannot keep the real HOST out. Once it has greeted or spoken, the
// session stops listening and a second caller is refused. pollNetMessage,
// takeNetGreeting and netSessionLost, one of which the lobby and the battle
// call every frame, settle this.
GuestAcceptState guestListenAccept(NetSession& s);

// This machine's address for the HOST player to type: the first non-loopback
// IPv4 address, 127.0.0.1 on a machine without a network.
kit::NetAddress queryOwnAddress();

// Builds the message in lastNetMessage and queues its 8 bytes; never blocks.
// Without a connection, or after it is lost, the message goes nowhere.
void sendNetMessage(NetSession& s, NetKind kind, std::int32_t value);

enum class NetPollResult { Nothing, Message, Lost };
// At most one message per call, in the order sent, none before its 8th byte
// has arrived: Message with it in lastNetMessage. Lost once the peer has gone
// and every message that came before has been taken; it stays Lost.
// Values are handed on as they came: the caller checks their range. A Hello
// is the session's own: noted in peerVersion and greeted, never handed on.
NetPollResult pollNetMessage(NetSession& s);
// True once the connection is gone, whatever is still buffered: phases that
// do not read show the notice from it at once. Traces `lost` once,
// whichever of this and pollNetMessage notices first.
bool netSessionLost(NetSession& s);
// Reads the peer's Hello if it is the next message. Anything else is kept for
// the next pollNetMessage; true once the peer has greeted.
bool takeNetGreeting(NetSession& s);
// A whole message is waiting to be read: a phase that reads takes it before
// it tells the player the peer has gone.
bool netSessionMessageWaiting(NetSession& s);
// The connection closed before anything of the match was said either way,
// and nothing of it is left to read: a port scan, or a peer gone at once.
bool netSessionClosedUnspoken(NetSession& s);

// Closes the connection and any attempt and stops listening: a clean session
// for the next match (port and isHost are kept).
void netSessionClose(NetSession& s);
