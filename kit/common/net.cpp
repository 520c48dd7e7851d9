// TCP for both kits on standalone Asio, polled on the game thread: no thread of
// our own, nothing that waits. Connects run as Asio operations with a timer;
// everything else uses plain non-blocking socket calls made from netPoll().
// Built with NUMCARD_NO_TCP (the browser, which cannot open TCP ports) only the
// connections inside the process remain: local pairs and scripted peers.
#include <algorithm>
#if !NUMCARD_NO_TCP
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>
#endif
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <system_error>
#include <utility>

#include "kit/headless/headless.h"  // scriptedConnection lives here, beside the connections
#include "kit/kit.h"
#include "kit/platform/platform.h"

namespace kit {
namespace {

#if !NUMCARD_NO_TCP
using asio::ip::tcp;

constexpr auto kConnectTimeout = std::chrono::seconds(2);
// A peer that reads nothing cannot make us hold more than this; the rest waits
// in the socket, where TCP's flow control slows the sender down.
constexpr std::size_t kReceiveLimit = 64 * 1024;
#else
// No sockets: every connection lives in this process.
struct NoIo {};
#endif

struct Connection {
#if !NUMCARD_NO_TCP
    explicit Connection(asio::io_context& io) : socket(io), timer(io) {}
    tcp::socket socket;
    asio::steady_timer timer;  // the connect time-out
#else
    explicit Connection(NoIo&) {}
#endif
    NetConnectState state = NetConnectState::Trying;
    bool lost = false;
    std::vector<std::uint8_t> received;  // read from the socket, not yet by the game
    std::vector<std::uint8_t> unsent;    // queued by the game, not yet taken by the socket
    bool scripted = false;               // no socket: received holds everything the peer sends
    int partner = -1;                    // a local pair's other end: sends go into its received
};

struct Network {
#if !NUMCARD_NO_TCP
    asio::io_context io;
#else
    NoIo io;
#endif
    // Handles are never reused, so a late Asio handler cannot reach a newer connection.
    std::map<int, std::unique_ptr<Connection>> connections;
    int nextHandle = 0;
#if !NUMCARD_NO_TCP
    std::unique_ptr<tcp::acceptor> listener;
#endif
};

Network& net() {
    static Network n;
    return n;
}

Connection* find(int handle) {
    auto it = net().connections.find(handle);
    return it == net().connections.end() ? nullptr : it->second.get();
}

Connection* established(int handle) {
    Connection* c = find(handle);
    return c != nullptr && c->state == NetConnectState::Connected ? c : nullptr;
}

#if !NUMCARD_NO_TCP
// Small messages go at once, and a peer machine that vanishes without closing
// is noticed within about 5 s, idle or not.
void configure(tcp::socket& socket) {
    std::error_code ignored;
    socket.non_blocking(true, ignored);
    socket.set_option(tcp::no_delay(true), ignored);
    socket.set_option(asio::socket_base::keep_alive(true), ignored);
    platform::quickKeepAlive(static_cast<std::uintptr_t>(socket.native_handle()));
}

#endif

int addConnection(std::unique_ptr<Connection> c) {
    const int handle = net().nextHandle++;
    net().connections.emplace(handle, std::move(c));
    return handle;
}

#if !NUMCARD_NO_TCP

void readAvailable(Connection& c, std::error_code& ec) {
    std::uint8_t chunk[4096];
    while (c.received.size() < kReceiveLimit) {
        const std::size_t room = std::min(sizeof chunk, kReceiveLimit - c.received.size());
        const std::size_t n = c.socket.read_some(asio::buffer(chunk, room), ec);
        if (ec) return;
        c.received.insert(c.received.end(), chunk, chunk + n);
    }
}

// What the peer sent before it went stays readable; nothing more is sent.
void markLost(Connection& c) {
    std::error_code ignored;
    if (!c.lost) readAvailable(c, ignored);
    c.lost = true;
    c.unsent.clear();
    c.socket.close(ignored);
}

void flush(Connection& c) {
    while (!c.lost && !c.unsent.empty()) {
        std::error_code ec;
        // Asio sends with MSG_NOSIGNAL (SO_NOSIGPIPE where that is the way), so a
        // vanished peer gives an error here instead of killing the process.
        const std::size_t n = c.socket.write_some(asio::buffer(c.unsent), ec);
        if (ec == asio::error::would_block || ec == asio::error::try_again) return;
        if (ec) {
            markLost(c);
            return;
        }
        c.unsent.erase(c.unsent.begin(), c.unsent.begin() + static_cast<std::ptrdiff_t>(n));
    }
}

// With our buffer full nothing is read, so an end of the stream behind the
// unread bytes would go unseen: ask the socket whether the peer has closed.
bool peerHungUp(Connection& c) {
    return platform::peerHungUp(static_cast<std::uintptr_t>(c.socket.native_handle()));
}

void fill(Connection& c) {
    std::error_code ec;
    readAvailable(c, ec);
    // Closed (eof), reset or timed out; would_block only means "nothing more yet".
    if (ec && ec != asio::error::would_block && ec != asio::error::try_again) {
        markLost(c);
    } else if (c.received.size() >= kReceiveLimit && peerHungUp(c)) {
        markLost(c);
    }
}

// A connect to a port of this machine that nobody listens on can be given that
// very port as its own end (Linux hands out ports near each other to repeated
// attempts) and then meets itself: one socket, both ends the same, which
// would greet itself and wait for ever. It counts as failed.
bool metItself(const tcp::socket& socket) {
    std::error_code local, remote;
    const tcp::endpoint own = socket.local_endpoint(local);
    const tcp::endpoint peer = socket.remote_endpoint(remote);
    return !local && !remote && own == peer;
}

// The local port the next attempt connects from; 0: the system's choice.
int gNextLocalPort = 0;

void finishAttempt(int handle, NetConnectState state) {
    Connection* c = find(handle);
    if (c == nullptr || c->state != NetConnectState::Trying) return;
    if (state == NetConnectState::Connected && metItself(c->socket))
        state = NetConnectState::Failed;
    c->state = state;
    c->timer.cancel();
    std::error_code ignored;
    if (state == NetConnectState::Connected) {
        configure(c->socket);
    } else {
        c->socket.close(ignored);
    }
}

#endif

}  // namespace

#if !NUMCARD_NO_TCP
int netConnect(NetAddress address, int port) {
    if (port < 1 || port > 65535) return -1;
    auto c = std::make_unique<Connection>(net().io);
    const tcp::endpoint to(asio::ip::address_v4(address), static_cast<unsigned short>(port));
    Connection& attempt = *c;
    const int handle = addConnection(std::move(c));
    if (const int from = std::exchange(gNextLocalPort, 0); from > 0) {
        std::error_code ignored;
        attempt.socket.open(tcp::v4(), ignored);
        // So a listener may take the port while the closed connection lingers.
        attempt.socket.set_option(asio::socket_base::reuse_address(true), ignored);
        attempt.socket.bind(tcp::endpoint(to.address(), static_cast<unsigned short>(from)),
                            ignored);
    }
    // The handlers hold only the handle: the record may be gone when they run.
    attempt.socket.async_connect(to, [handle](const std::error_code& ec) {
        if (ec == asio::error::operation_aborted) return;
        finishAttempt(handle, ec ? NetConnectState::Failed : NetConnectState::Connected);
    });
    attempt.timer.expires_after(kConnectTimeout);
    attempt.timer.async_wait([handle](const std::error_code& ec) {
        if (!ec) finishAttempt(handle, NetConnectState::Failed);
    });
    return handle;
}

#else
// No attempt can start and no port can be had.
int netConnect(NetAddress, int) {
    return -1;
}
#endif

bool netAvailable() {
#if NUMCARD_NO_TCP
    return false;
#else
    return true;
#endif
}

NetConnectState netConnectState(int connection) {
    const Connection* c = find(connection);
    return c == nullptr ? NetConnectState::Failed : c->state;
}

#if !NUMCARD_NO_TCP
int netListen(int port) {
    if (port < 0 || port > 65535) return -1;
    auto& listener = net().listener;
    if (listener && (port == 0 || port == netListenPort())) return 0;
    netStopListening();
    auto acceptor = std::make_unique<tcp::acceptor>(net().io);
    std::error_code ec;
    acceptor->open(tcp::v4(), ec);
    if (!ec) acceptor->set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) acceptor->bind(tcp::endpoint(tcp::v4(), static_cast<unsigned short>(port)), ec);
    if (!ec) acceptor->listen(asio::socket_base::max_listen_connections, ec);
    if (!ec) acceptor->non_blocking(true, ec);
    if (ec) return -1;
    listener = std::move(acceptor);
    return 0;
}

int netListenPort() {
    if (!net().listener) return -1;
    std::error_code ec;
    const tcp::endpoint at = net().listener->local_endpoint(ec);
    return ec ? -1 : at.port();
}

int netAccept() {
    if (!net().listener) return -1;
    auto c = std::make_unique<Connection>(net().io);
    std::error_code ec;
    net().listener->accept(c->socket, ec);
    if (ec) return -1;  // none waiting, or one that was aborted before we took it
    configure(c->socket);
    c->state = NetConnectState::Connected;
    return addConnection(std::move(c));
}

void netStopListening() {
    net().listener.reset();
}
#else
int netListen(int) {
    return -1;
}

int netListenPort() {
    return -1;
}

int netAccept() {
    return -1;
}

void netStopListening() {}
#endif

int netSend(int connection, const void* data, int count) {
    Connection* c = established(connection);
    if (c == nullptr || c->lost || data == nullptr || count < 0) return -1;
    if (c->partner >= 0) {
        Connection* other = established(c->partner);
        if (other == nullptr || other->lost) return -1;
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        other->received.insert(other->received.end(), bytes, bytes + count);
        return 0;
    }
    if (c->scripted) return 0;  // a scripted peer reads nothing
#if !NUMCARD_NO_TCP
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    c->unsent.insert(c->unsent.end(), bytes, bytes + count);
    flush(*c);
#endif
    return 0;
}

int netBytesWaiting(int connection) {
    const Connection* c = established(connection);
    if (c == nullptr || (c->lost && c->received.empty())) return -1;
    return static_cast<int>(c->received.size());
}

bool netLost(int connection) {
    const Connection* c = established(connection);
    return c == nullptr || c->lost;
}

int netReceive(int connection, void* buffer, int count) {
    Connection* c = established(connection);
    if (c == nullptr || buffer == nullptr || count < 0 ||
        c->received.size() < static_cast<std::size_t>(count)) {
        return -1;
    }
    std::memcpy(buffer, c->received.data(), static_cast<std::size_t>(count));
    c->received.erase(c->received.begin(), c->received.begin() + count);
    return count;
}

void netClose(int connection) {
    Connection* c = find(connection);
    if (c != nullptr && c->partner >= 0) {
        Connection* other = find(c->partner);
        if (other != nullptr) other->lost = true;  // what came before stays readable
    }
    net().connections.erase(connection);
}

void netCloseAll() {
    netStopListening();
    net().connections.clear();
#if !NUMCARD_NO_TCP
    // Let the aborted operations' handlers run now, not into a later session.
    net().io.restart();
    net().io.poll();
#endif
}

void netPoll() {
#if !NUMCARD_NO_TCP
    Network& n = net();
    if (n.connections.empty()) return;
    n.io.restart();  // poll() leaves the context stopped once it runs out of work
    n.io.poll();
    for (auto& [handle, c] : n.connections) {
        if (c->state != NetConnectState::Connected || c->lost || c->scripted) continue;
        flush(*c);
        fill(*c);
    }
#endif
}

void netLocalPair(int& first, int& second) {
    auto a = std::make_unique<Connection>(net().io);
    auto b = std::make_unique<Connection>(net().io);
    for (Connection* c : {a.get(), b.get()}) {
        c->state = NetConnectState::Connected;
        c->scripted = true;  // no socket for netPoll to move
    }
    first = addConnection(std::move(a));
    second = addConnection(std::move(b));
    find(first)->partner = second;
    find(second)->partner = first;
}

namespace headless {

int scriptedConnection(std::vector<std::uint8_t> received, bool peerGone) {
    auto c = std::make_unique<Connection>(net().io);
    c->state = NetConnectState::Connected;
    c->scripted = true;
    c->lost = peerGone;
    c->received = std::move(received);
    return addConnection(std::move(c));
}

void connectNextFrom(int localPort) {
#if !NUMCARD_NO_TCP
    gNextLocalPort = localPort;
#else
    static_cast<void>(localPort);
#endif
}

}  // namespace headless
}  // namespace kit
