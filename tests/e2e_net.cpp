// Two numcard-headless runs playing each other over 127.0.0.1: the lobby from
// both sides, and a run ended by a signal. Ports are picked free at run time;
// every wait has a limit, and a child still running at the end is killed.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/gif_writer.h"
#include "tests/test_paths.h"
#include "tests/test_support.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

// The frame limit of runs a test ends by a signal: far beyond any wait, it only
// gives the run the end the runner asks for.
const char* const kSignalledFrames = "100000000";

// A port nothing listens on right now: bind port 0 on loopback, read it, let it go.
int pickFreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    at.sin_port = 0;
    socklen_t size = sizeof at;
    int port = -1;
    if (bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&at), &size) == 0) {
        port = ntohs(at.sin_port);
    }
    close(fd);
    return port;
}

// One numcard-headless child writing its trace to a file, on an empty data
// directory (every picture and sound missing: the lobby needs none) unless
// its arguments name one. Killed when the test leaves it running.
class Child {
  public:
    Child(const std::string& dir, const std::string& name, std::vector<std::string> args)
        : tracePath_(dir + "/" + name + ".jsonl"), logPath_(dir + "/" + name + ".log") {
        if (std::find(args.begin(), args.end(), "--data") == args.end()) {
            args.insert(args.end(), {"--data", makeTempDir("net-data")});
        }
        args.insert(args.begin(), testpaths::headlessProgram());
        args.insert(args.end(), {"--trace", tracePath_});
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&files, STDERR_FILENO, logPath_.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&files);
    }
    ~Child() {
        if (running()) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool started() const { return pid_ > 0; }
    bool running() const { return pid_ > 0 && !status_; }
    // Ended without being waited for yet (the child is left to waitExit).
    bool ended() const {
        if (!running()) return true;
        siginfo_t info{};
        return waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
               info.si_pid == pid_;
    }
    void signal(int sig) const {
        if (running()) kill(pid_, sig);
    }

    // The exit code once the child has ended within the limit; -1 when killed
    // by a signal; nothing when it is still running.
    std::optional<int> waitExit(std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (running()) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                status_ = status;
                break;
            }
            if (std::chrono::steady_clock::now() > end) return std::nullopt;
            std::this_thread::sleep_for(10ms);
        }
        if (!status_) return std::nullopt;
        return WIFEXITED(*status_) ? WEXITSTATUS(*status_) : -1;
    }

    std::vector<TraceLine> trace() const { return readTraceFile(tracePath_); }
    bool traced(const std::string& event, const std::string& fragment = "") const {
        for (const TraceLine& t : trace()) {
            if (t.event == event && t.json.find(fragment) != std::string::npos) return true;
        }
        return false;
    }
    std::string log() const {
        std::string text;
        FILE* f = std::fopen(logPath_.c_str(), "r");
        if (f == nullptr) return text;
        char buf[512];
        while (std::fgets(buf, sizeof buf, f) != nullptr) text += buf;
        std::fclose(f);
        return text;
    }

  private:
    std::string tracePath_;
    std::string logPath_;
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Waits until done() holds, or the time is up, or a child has ended.
bool waitUntil(const std::function<bool()>& done, const std::vector<const Child*>& children,
               std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        for (const Child* c : children) {
            if (c->ended()) return done();
        }
        std::this_thread::sleep_for(20ms);
    }
    return done();
}

// Events of a kind, or only those whose line holds `with` as well.
std::size_t eventCount(const Child& c, const std::string& event, const std::string& with = "") {
    std::size_t n = 0;
    for (const TraceLine& t : c.trace()) {
        n += t.event == event && t.json.find(with) != std::string::npos ? 1 : 0;
    }
    return n;
}

std::vector<long long> scenes(const Child& c) {
    std::vector<long long> out;
    for (const TraceLine& t : c.trace()) {
        if (t.event == "scene") out.push_back(jsonInt(t.json, "to"));
    }
    return out;
}

bool visits(const std::vector<long long>& seen, std::initializer_list<long long> order) {
    auto at = seen.begin();
    for (long long scene : order) {
        at = std::find(at, seen.end(), scene);
        if (at == seen.end()) return false;
    }
    return true;
}

void expectEndsNormally(Child& c, const char* who) {
    const std::optional<int> code = c.waitExit(20s);
    ASSERT_TRUE(code) << who << " did not end after the signal";
    EXPECT_EQ(*code, 0) << who << ": " << c.log();
    const std::vector<TraceLine> trace = c.trace();
    ASSERT_FALSE(trace.empty()) << who;
    EXPECT_EQ(trace.back().event, "end") << who << ": " << trace.back().json;
    EXPECT_EQ(jsonInt(trace.back().json, "code"), 0) << who;
}

TEST(NetGame, AHostAndAGuestMeetOverLoopbackAndBothReachTheBattle) {
    const int port = pickFreePort();
    ASSERT_GT(port, 0);
    const std::string dir = makeTempDir("net-game");
    const std::string p = std::to_string(port);
    // Both end by a signal; the frame limit only gives each run an end of its own.
    Child guest(dir, "guest",
                {"--seed", "2", "--bot", "player", "--net", "guest", "--port", p, "--frames",
                 kSignalledFrames});
    Child host(dir, "host",
               {"--seed", "3", "--bot", "player", "--net", "host", "127.0.0.1", "--port", p,
                "--frames", kSignalledFrames});
    ASSERT_TRUE(guest.started() && host.started());

    const bool met = waitUntil(
        [&] { return guest.traced("scene", "\"to\":10") && host.traced("scene", "\"to\":10"); },
        {&guest, &host}, 60s);
    ASSERT_TRUE(met) << "guest log: " << guest.log() << "\nhost log: " << host.log();
    guest.signal(SIGTERM);
    host.signal(SIGTERM);
    expectEndsNormally(guest, "guest");
    expectEndsNormally(host, "host");

    EXPECT_TRUE(host.traced("connect", "\"ok\":true"));
    EXPECT_FALSE(host.traced("accept"));
    EXPECT_TRUE(guest.traced("accept"));
    EXPECT_FALSE(guest.traced("connect"));
    // Through the mode screen's two-player button and the role screen.
    EXPECT_TRUE(visits(scenes(host), {4, 7, 8, 10}));
    EXPECT_TRUE(visits(scenes(guest), {4, 7, 9, 10}));
    // The HOST typed the address octet by octet in the number entry.
    std::vector<long long> typed;
    for (const TraceLine& t : host.trace()) {
        if (t.event == "entry") typed.push_back(jsonInt(t.json, "value"));
    }
    EXPECT_EQ(typed, (std::vector<long long>{127, 0, 0, 1}));
}

std::string lastLines(const Child& c, std::size_t n = 12) {
    const std::vector<TraceLine> trace = c.trace();
    std::string text = "\nlast trace lines:";
    for (std::size_t i = trace.size() > n ? trace.size() - n : 0; i < trace.size(); ++i) {
        text += "\n  " + trace[i].json;
    }
    return text;
}

std::vector<std::string> outcomes(const Child& c) {
    std::vector<std::string> out;
    for (const TraceLine& t : c.trace()) {
        if (t.event == "outcome")
            out.push_back(t.json.find("\"win\"") != std::string::npos ? "win" : "lose");
    }
    return out;
}

struct TurnStart {
    bool ownAttack;
    long long player, opponent;
};
std::vector<std::vector<TurnStart>> turnsByBattle(const Child& c) {
    std::vector<std::vector<TurnStart>> battles;
    for (const TraceLine& t : c.trace()) {
        if (t.event == "scene" && jsonInt(t.json, "to") == 10) battles.emplace_back();
        if (t.event == "turn" && !battles.empty()) {
            battles.back().push_back({t.json.find("\"attacker\":\"player\"") != std::string::npos,
                                      jsonInt(t.json, "player"), jsonInt(t.json, "opponent")});
        }
    }
    return battles;
}

// Two player bots over loopback for whole battles, each with its invariants
// checked: the GUEST with seed, the HOST with seed + 100.
struct BotMatch {
    BotMatch(const std::string& dir, int seed, int games, int port)
        : guest(dir, "guest", args(seed, games, port, {"guest"})),
          host(dir, "host", args(seed + 100, games, port, {"host", "127.0.0.1"})) {}
    static std::vector<std::string> args(int seed, int games, int port,
                                         std::vector<std::string> role) {
        std::vector<std::string> a = {"--seed",  std::to_string(seed),  "--bot",   "player",
                                      "--games", std::to_string(games), "--check", "--net"};
        a.insert(a.end(), role.begin(), role.end());
        a.insert(a.end(), {"--port", std::to_string(port)});
        return a;
    }
    Child guest, host;
};

// Both runs end by themselves with exit 0, and one wins exactly when the
// other loses, battle after battle.
void expectMirroredBattles(BotMatch& m, std::size_t games, std::chrono::seconds limit) {
    ASSERT_TRUE(m.guest.started() && m.host.started());
    const std::optional<int> hostCode = m.host.waitExit(limit);
    const std::optional<int> guestCode = m.guest.waitExit(60s);
    ASSERT_TRUE(hostCode && guestCode)
        << "a side hung\nguest: " << m.guest.log() << "\nhost: " << m.host.log();
    EXPECT_EQ(*hostCode, 0) << m.host.log();
    EXPECT_EQ(*guestCode, 0) << m.guest.log();
    const std::vector<std::string> h = outcomes(m.host), g = outcomes(m.guest);
    ASSERT_EQ(h.size(), games);
    ASSERT_EQ(g.size(), games);
    for (std::size_t i = 0; i < h.size(); ++i) EXPECT_NE(h[i], g[i]) << "battle " << i;
}

TEST(NetGame, WholeBattlesBetweenTwoBotsEndMirroredOnBothSides) {
    // Many more matches are scripts/soak's.
    const int seed = 1;
    SCOPED_TRACE("seed " + std::to_string(seed));
    const int port = pickFreePort();
    ASSERT_GT(port, 0);
    BotMatch m(makeTempDir("net-battles"), seed, 3, port);
    const Child& guest = m.guest;
    const Child& host = m.host;
    expectMirroredBattles(m, 3, 120s);
    if (HasFatalFailure()) return;
    // No battle was cut off: a side may see the other go once it has
    // moved on to the next match, but every battle scene led to a result.
    for (const Child* side : {&host, &guest}) {
        const std::vector<long long> seen = scenes(*side);
        for (std::size_t k = 0; k + 1 < seen.size(); ++k) {
            if (seen[k] == 10) {
                EXPECT_EQ(seen[k + 1], 11) << "a battle left without a result";
            }
        }
    }

    // Every turn starts from the same two hit points, seen from either side.
    const auto hostTurns = turnsByBattle(host), guestTurns = turnsByBattle(guest);
    ASSERT_EQ(hostTurns.size(), guestTurns.size());
    for (std::size_t b = 0; b < hostTurns.size(); ++b) {
        const std::size_t n = std::min(hostTurns[b].size(), guestTurns[b].size());
        EXPECT_GE(n + 1, std::max(hostTurns[b].size(), guestTurns[b].size())) << "battle " << b;
        for (std::size_t t = 0; t < n; ++t) {
            SCOPED_TRACE("battle " + std::to_string(b) + ", turn " + std::to_string(t));
            EXPECT_NE(hostTurns[b][t].ownAttack, guestTurns[b][t].ownAttack);
            EXPECT_EQ(hostTurns[b][t].player, guestTurns[b][t].opponent);
            EXPECT_EQ(hostTurns[b][t].opponent, guestTurns[b][t].player);
        }
    }
}

TEST(NetGame, APeerGoneMidBattleIsShownAndTheSurvivorGoesBackToTheTitle) {
    // The bots play far faster than a person, so a kill from outside lands
    // nowhere in particular; the HOST ends itself instead, at frames spread
    // over its first battle, which catch the GUEST waiting for an attack,
    // answering one, counting and attacking. Its socket goes as a killed
    // program's does. How many frames the battle takes depends on how fast the
    // two run beside each other: a HOST whose battle was already over when it
    // left is no case of a battle cut off, and most of the frames must be.
    int cutOff = 0;
    for (int hostFrames : {760, 900, 1000, 1100}) {
        SCOPED_TRACE("the host ends at frame " + std::to_string(hostFrames));
        const int port = pickFreePort();
        ASSERT_GT(port, 0);
        const std::string dir = makeTempDir("net-gone");
        const std::string p = std::to_string(port);
        Child guest(dir, "guest",
                    {"--seed", "4", "--bot", "player", "--check", "--net", "guest", "--port", p,
                     "--frames", kSignalledFrames});
        ASSERT_TRUE(guest.started());
        // The HOST counts its frames from its start: it comes only once the
        // GUEST waits, or a slow GUEST would leave it no frames for the battle.
        ASSERT_TRUE(waitUntil([&] { return guest.traced("scene", "\"to\":9"); }, {&guest}, 60s))
            << guest.log();
        Child host(dir, "host",
                   {"--seed", "6", "--bot", "player", "--check", "--frames",
                    std::to_string(hostFrames), "--net", "host", "127.0.0.1", "--port", p});
        ASSERT_TRUE(host.started());
        const std::optional<int> hostCode = host.waitExit(60s);
        ASSERT_TRUE(hostCode) << host.log();
        ASSERT_EQ(*hostCode, 0) << host.log();
        ASSERT_TRUE(host.traced("scene", "\"to\":10")) << "the host ended before the battle";
        if (host.traced("outcome")) {  // over before the host left
            guest.signal(SIGTERM);
            expectEndsNormally(guest, "guest");
            continue;
        }
        ++cutOff;

        // The survivor notices, shows the notice (the bot clicks it away) and
        // is back on the title through the reset, with no result screen.
        auto backAtTitle = [&] {
            bool lost = false;
            for (const TraceLine& t : guest.trace()) {
                if (t.event == "lost") lost = true;
                if (lost && t.event == "scene" && jsonInt(t.json, "to") == 1) return true;
            }
            return false;
        };
        ASSERT_TRUE(waitUntil(backAtTitle, {&guest}, 30s)) << guest.log() << lastLines(guest);
        // No result screen for a battle the HOST's going cut off. One whose last turn
        // had all its numbers before the HOST went is counted to its end, as for any
        // player who quits right after winning, and then shows its result: where the
        // HOST's last frame falls against the GUEST's depends on how fast each runs.
        bool decided = false;
        for (const TraceLine& t : guest.trace()) {
            if (t.event == "outcome") decided = true;
            if (t.event == "scene" && jsonInt(t.json, "to") == 11) {
                EXPECT_TRUE(decided) << "a result screen for a battle cut off" << lastLines(guest);
            }
        }
        guest.signal(SIGTERM);
        expectEndsNormally(guest, "guest");
    }
    EXPECT_GE(cutOff, 3) << "the battles were over before the host left";
}

// SIGTERM, SIGINT and SIGHUP (the terminal closed) alike end the run as a
// closed window does: the trace ends with its end line and the settings are
// saved.
TEST(NetGame, ASignalEndsAWaitingGuestWithACompleteTrace) {
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(sig));
        const int port = pickFreePort();
        ASSERT_GT(port, 0);
        const std::string dir = makeTempDir("net-signal");
        const std::string settings = dir + "/settings.ini";
        Child guest(dir, "guest",
                    {"--bot", "player", "--net", "guest", "--port", std::to_string(port),
                     "--frames", kSignalledFrames, "--settings", settings});
        ASSERT_TRUE(guest.started());
        ASSERT_TRUE(waitUntil([&] { return guest.traced("scene", "\"to\":9"); }, {&guest}, 30s))
            << guest.log();
        guest.signal(sig);
        expectEndsNormally(guest, "guest");
        EXPECT_FALSE(guest.traced("scene", "\"to\":10"));
        EXPECT_TRUE(std::filesystem::is_regular_file(settings)) << "the settings were not saved";
    }
}

// A picture of a million 1 x 1 frames once held the start for seconds (minutes
// under the sanitizers) while it was checked frame by frame, and a stop
// request waited for it. Now it is refused after its first frames, and a
// run told to stop during its loads ends at once with a whole trace.
TEST(NetGame, ASignalDuringTheLoadOfAPictureOfAMillionFramesEndsTheRunAtOnce) {
    const std::string dir = makeTempDir("frame-bomb");
    const std::string data = dir + "/data";
    std::filesystem::create_directories(data + "/Graph/Card");
    test_gif::GifWriter bomb(1, 1, {0xFF0000, 0x0000FF});
    for (int f = 0; f < 1000000; ++f) bomb.frame({f % 2}, 10);
    ASSERT_TRUE(bomb.save(data + "/Graph/Card/Plus01.gif"));
    Child run(dir, "run", {"--data", data, "--bot", "random", "--frames", kSignalledFrames});
    ASSERT_TRUE(run.started());
    std::this_thread::sleep_for(300ms);  // well into the start's loads
    run.signal(SIGTERM);
    expectEndsNormally(run, "run");
}

TEST(NetGame, AHostWithNobodyListeningKeepsTryingAndPresentingFrames) {
    const int port = pickFreePort();  // and nothing listens there
    ASSERT_GT(port, 0);
    const std::string dir = makeTempDir("net-alone");
    Child host(dir, "host",
               {"--bot", "player", "--net", "host", "127.0.0.1", "--port", std::to_string(port),
                "--frames", "3000"});
    ASSERT_TRUE(host.started());
    const std::optional<int> code = host.waitExit(60s);
    ASSERT_TRUE(code) << "the run did not reach its frame limit";
    EXPECT_EQ(*code, 0) << host.log();
    const std::vector<TraceLine> trace = host.trace();
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back().event, "end");
    EXPECT_EQ(trace.back().frame, 3000) << "every frame was presented";
    int refused = 0;
    for (const TraceLine& t : trace) {
        if (t.event == "connect") {
            EXPECT_NE(t.json.find("\"ok\":false"), std::string::npos) << t.json;
            ++refused;
        }
    }
    EXPECT_GE(refused, 2) << "tried again after a refusal";
    EXPECT_EQ(scenes(host).back(), 8);
}

}  // namespace

namespace {

// A blocking loopback connection from this process, as a port scanner or a
// peer written from the wire format alone makes it; -1 when refused.
int rawConnect(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    timeval limit{2, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// kind and value as the wire has them: value, then kind, little-endian.
std::vector<unsigned char> wireMessage(int kind, int value) {
    std::vector<unsigned char> bytes;
    for (int v : {value, kind}) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
    }
    return bytes;
}

// What a HOST of the original format (no greeting) sends for an attack with
// one card, a 4: the pick, then the result. True when the socket took it all.
bool sendOneCardAttack(int fd) {
    std::vector<unsigned char> attack = wireMessage(12, 4);        // AttackNumber1 = 4
    const std::vector<unsigned char> result = wireMessage(22, 4);  // AttackResult = 4
    attack.insert(attack.end(), result.begin(), result.end());
    return ::send(fd, attack.data(), attack.size(), MSG_NOSIGNAL) ==
           static_cast<ssize_t>(attack.size());
}

}  // namespace

TEST(NetGame, APortScanBurstLeavesTheGuestWaitingAndARealHostStillPlays) {
    const int port = pickFreePort();
    ASSERT_GT(port, 0);
    const std::string dir = makeTempDir("net-scan");
    const std::string p = std::to_string(port);
    Child guest(dir, "guest",
                {"--seed", "5", "--bot", "player", "--net", "guest", "--port", p, "--frames",
                 kSignalledFrames});
    ASSERT_TRUE(guest.started());
    ASSERT_TRUE(waitUntil([&] { return guest.traced("scene", "\"to\":9"); }, {&guest}, 60s))
        << guest.log();
    // 500 connect-and-close cycles, as fast as they go; some meet a GUEST
    // that is between listeners and are refused.
    int made = 0;
    for (int i = 0; i < 500; ++i) {
        const int fd = rawConnect(port);
        if (fd >= 0) {
            ++made;
            ::close(fd);
        }
    }
    EXPECT_GT(made, 0);
    std::this_thread::sleep_for(500ms);
    Child host(dir, "host",
               {"--seed", "6", "--bot", "player", "--net", "host", "127.0.0.1", "--port", p,
                "--frames", kSignalledFrames});
    ASSERT_TRUE(host.started());
    const bool met = waitUntil([&] { return guest.traced("outcome") && host.traced("outcome"); },
                               {&guest, &host}, 120s);
    EXPECT_TRUE(met) << guest.log() << lastLines(guest) << host.log() << lastLines(host);
    guest.signal(SIGTERM);
    host.signal(SIGTERM);
    expectEndsNormally(guest, "guest");
    expectEndsNormally(host, "host");
    // No lobby ended: the GUEST never showed the lost notice or went to the title.
    const std::vector<long long> visited = scenes(guest);
    const auto waiting = std::find(visited.begin(), visited.end(), 9);
    const auto firstBattle = std::find(waiting, visited.end(), 10);
    ASSERT_NE(firstBattle, visited.end());
    EXPECT_EQ(std::find(waiting, firstBattle, 1), firstBattle) << "back at the title";
    EXPECT_EQ(std::count(waiting, firstBattle, 10), 0);
    EXPECT_FALSE(guest.traced("lost") && !host.traced("outcome"));
    // Both greeted with version 2.
    EXPECT_TRUE(guest.traced("recv", "\"kind\":27,\"value\":2"));
    EXPECT_TRUE(host.traced("recv", "\"kind\":27,\"value\":2"));
}

// A connection held open and silent took the GUEST: after its 30 frames of
// waiting for a greeting the GUEST went into a battle with nobody and the real
// HOST was refused. Until the match's first message a connection that greets
// or speaks wins over a silent one, which is closed: a HOST of today (it
// greets) and one of the original format (it only attacks) both get their
// match.
TEST(NetGame, AnIdleConnectionHeldOpenGivesWayToAHostThatGreetsOrSpeaks) {
    for (bool greets : {true, false}) {
        SCOPED_TRACE(greets ? "a HOST that greets" : "a HOST of the original format");
        const int port = pickFreePort();
        ASSERT_GT(port, 0);
        const std::string dir = makeTempDir("net-idle");
        const std::string p = std::to_string(port);
        Child guest(dir, "guest",
                    {"--seed", "8", "--bot", "player", "--net", "guest", "--port", p, "--frames",
                     kSignalledFrames});
        ASSERT_TRUE(guest.started());
        int idle = -1;
        ASSERT_TRUE(waitUntil([&] { return (idle = rawConnect(port)) >= 0; }, {&guest}, 60s))
            << guest.log();
        // It says nothing: the GUEST takes it for a game of before the greeting.
        ASSERT_TRUE(waitUntil([&] { return guest.traced("scene", "\"to\":10"); }, {&guest}, 30s))
            << guest.log() << lastLines(guest);
        std::optional<Child> host;
        int raw = -1;
        if (greets) {
            host.emplace(
                dir, "host",
                std::vector<std::string>{"--seed", "9", "--bot", "player", "--net", "host",
                                         "127.0.0.1", "--port", p, "--frames", kSignalledFrames});
            ASSERT_TRUE(host->started());
        } else {
            raw = rawConnect(port);
            ASSERT_GE(raw, 0) << "the GUEST no longer listens";
            ASSERT_TRUE(sendOneCardAttack(raw));
        }
        // The GUEST defends against the attack of the one that spoke.
        ASSERT_TRUE(waitUntil([&] { return guest.traced("send", "\"kind\":10,"); }, {&guest}, 90s))
            << guest.log() << lastLines(guest);
        EXPECT_FALSE(guest.traced("lost"));
        if (greets) {
            EXPECT_TRUE(guest.traced("recv", "\"kind\":27,\"value\":2"));
        }
        // The silent one had the GUEST's greeting, then was closed.
        unsigned char bytes[64];
        ssize_t got = 0, n = 0;
        while ((n = ::recv(idle, bytes, sizeof bytes, 0)) > 0) got += n;
        EXPECT_EQ(n, 0) << "the silent connection is still open";
        EXPECT_EQ(got, 8);
        ::close(idle);
        if (raw >= 0) ::close(raw);
        guest.signal(SIGTERM);
        expectEndsNormally(guest, "guest");
        if (host) {
            host->signal(SIGTERM);
            expectEndsNormally(*host, "host");
        }
    }
}

TEST(NetGame, APeerThatNeverGreetsIsPlayedAsBefore) {
    // A HOST written from the wire format of before the greeting: it sends no
    // Hello, ignores ours, and attacks with one card.
    const int port = pickFreePort();
    ASSERT_GT(port, 0);
    const std::string dir = makeTempDir("net-raw");
    Child guest(dir, "guest",
                {"--seed", "7", "--bot", "player", "--net", "guest", "--port", std::to_string(port),
                 "--frames", kSignalledFrames});
    ASSERT_TRUE(guest.started());
    ASSERT_TRUE(waitUntil([&] { return guest.traced("scene", "\"to\":9"); }, {&guest}, 60s))
        << guest.log();
    // The GUEST's screen shows before it listens: try until it takes the call.
    int fd = -1;
    ASSERT_TRUE(waitUntil([&] { return (fd = rawConnect(port)) >= 0; }, {&guest}, 30s))
        << guest.log();
    ASSERT_TRUE(waitUntil([&] { return guest.traced("scene", "\"to\":10"); }, {&guest}, 30s))
        << guest.log() << lastLines(guest);
    ASSERT_TRUE(sendOneCardAttack(fd));
    // The GUEST shows the attack and defends against it: its DefenseResult comes.
    ASSERT_TRUE(waitUntil([&] { return guest.traced("send", "\"kind\":10,"); }, {&guest}, 60s))
        << guest.log() << lastLines(guest);
    EXPECT_TRUE(guest.traced("recv", "\"kind\":12,\"value\":4"));
    EXPECT_FALSE(guest.traced("lost"));
    ::close(fd);
    guest.signal(SIGTERM);
    expectEndsNormally(guest, "guest");
}
namespace {

TEST(NetGame, AgainPlaysFiveBattlesOverOneConnectionWithTheRolesSwapped) {
    const int port = pickFreePort();
    ASSERT_GT(port, 0);
    BotMatch m(makeTempDir("net-again"), 4, 5, port);
    const Child& guest = m.guest;
    const Child& host = m.host;
    expectMirroredBattles(m, 5, 180s);
    if (HasFatalFailure()) return;
    // One connection for all five: the lobby once, then result to battle directly.
    // (The HOST may try a few times before the GUEST listens.)
    EXPECT_EQ(eventCount(host, "connect", "\"ok\":true"), 1u);
    EXPECT_EQ(eventCount(guest, "accept"), 1u);
    EXPECT_EQ(eventCount(guest, "connect"), 0u);
    EXPECT_EQ(eventCount(host, "accept"), 0u);
    for (const Child* side : {&host, &guest}) {
        const std::vector<long long> seen = scenes(*side);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), 10), 5);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), 8) + std::count(seen.begin(), seen.end(), 9),
                  1);
    }
    // Whoever moved second moves first in the next battle.
    const auto hostTurns = turnsByBattle(host);
    ASSERT_EQ(hostTurns.size(), 5u);
    for (std::size_t b = 0; b < hostTurns.size(); ++b) {
        ASSERT_FALSE(hostTurns[b].empty());
        EXPECT_EQ(hostTurns[b][0].ownAttack, b % 2 == 0) << "battle " << b;
    }
}

}  // namespace
