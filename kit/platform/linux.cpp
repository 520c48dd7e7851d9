// Linux (and other systems close enough to it): /proc, mmap and mremap with
// transparent huge pages, nice levels per thread, POSIX signals, getifaddrs.
#if !defined(_GNU_SOURCE)
#define _GNU_SOURCE  // mremap, gettid
#endif
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <system_error>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "kit/platform/platform.h"

namespace platform {

namespace fs = std::filesystem;

// Gives an empty path when /proc/self/exe cannot be read, which also makes executableDirectory()
// empty.
fs::path executablePath() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe;
}

fs::path executableDirectory() {
    return executablePath().parent_path();
}

std::string settingsDirectory() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    // The XDG rule: a relative value is to be ignored.
    if (xdg != nullptr && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (home == nullptr || home[0] != '/') return "";
        base = std::string(home) + "/.config";
    }
    // For example, with XDG_CONFIG_HOME unset and HOME=/home/a, this gives
    // "/home/a/.config/numcard". It gives "" when HOME is unset or relative.
    return base + "/numcard";
}

// ---- memory ------------------------------------------------------------------

bool pageMappingAvailable() {
    return true;
}

void* mapPages(std::size_t length, std::size_t alignment) {
    // Over-map by one alignment and cut the ends off, to start on its boundary.
    void* raw = mmap(nullptr, length + alignment, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    // Rounds up to the next boundary. With alignment 0x200000 and start 0x…101000, aligned is
    // 0x…200000: 0xFF000 bytes are cut from the head and 0x101000 from the tail. alignment must be
    // a nonzero multiple of the page size for munmap to accept these cuts.
    const std::uintptr_t aligned = (start + alignment - 1) / alignment * alignment;
    if (aligned > start) munmap(raw, aligned - start);
    const std::uintptr_t end = aligned + length;
    const std::uintptr_t rawEnd = start + length + alignment;
    if (rawEnd > end) munmap(reinterpret_cast<void*>(end), rawEnd - end);
    void* pages = reinterpret_cast<void*>(aligned);
#if defined(MADV_HUGEPAGE)
    // The huge-page request is only advice, and its result is ignored.
    madvise(pages, length, MADV_HUGEPAGE);
#endif
    return pages;
}

void* remapPages(void* pages, std::size_t length, std::size_t longer) {
    // The mapping may move. After success the old pointer is invalid; on failure the original
    // mapping stays as it was.
    void* grown = mremap(pages, length, longer, MREMAP_MAYMOVE);
    if (grown == MAP_FAILED) return nullptr;
#if defined(MADV_HUGEPAGE)
    madvise(grown, longer, MADV_HUGEPAGE);
#endif
    return grown;
}

void unmapPages(void* pages, std::size_t length) {
    munmap(pages, length);
}

std::size_t mallocUsableSize(void* p) {
#if defined(__GLIBC__)
    return malloc_usable_size(p);
#else
    (void)p;
    // Outside glibc the size is unknown and reported as 0.
    return 0;
#endif
}

void releaseFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

long long residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The line reads like "VmRSS:    1234 kB". atoll skips the spaces and stops at " kB",
        // giving the size in KiB. It gives -1 when no such line exists.
        if (line.rfind("VmRSS:", 0) == 0) return std::atoll(line.c_str() + 6);
    }
    return -1;
}

// ---- threads -----------------------------------------------------------------

void lowerThisThread() {
    // On Linux a nice level belongs to the thread, not the whole process. The
    // step is relative: a game started under `nice` keeps its workers below it.
    constexpr int kLowerBy = 8;
    constexpr int kLowest = 19;
    const id_t self = static_cast<id_t>(gettid());
    // getpriority can return -1 as a real nice level, so errno is cleared first to tell that apart
    // from an error.
    errno = 0;
    int current = getpriority(PRIO_PROCESS, self);
    if (current == -1 && errno != 0) current = 0;
    // For example, a thread at 0 moves to 8, and one at 15 is clamped to 19, the lowest priority.
    setpriority(PRIO_PROCESS, self, std::min(current + kLowerBy, kLowest));
}

// ---- stop requests -------------------------------------------------------------

namespace {

// The handler touches nothing but this flag, since a volatile sig_atomic_t is what a signal
// handler may write.
volatile std::sig_atomic_t gStopRequested = 0;

extern "C" void raiseStopFlag(int) {
    gStopRequested = 1;
}

using Handler = void (*)(int);
Handler gOldInterrupt = SIG_DFL;
Handler gOldTerminate = SIG_DFL;
Handler gOldHangUp = SIG_DFL;

}  // namespace

void watchStopRequests() {
    gStopRequested = 0;
    // The handlers in place before are saved, so unwatchStopRequests can put them back.
    gOldInterrupt = std::signal(SIGINT, raiseStopFlag);
    gOldTerminate = std::signal(SIGTERM, raiseStopFlag);
    gOldHangUp = std::signal(SIGHUP, raiseStopFlag);  // the terminal was closed
}

void unwatchStopRequests() {
    std::signal(SIGINT, gOldInterrupt);
    std::signal(SIGTERM, gOldTerminate);
    std::signal(SIGHUP, gOldHangUp);
}

bool stopRequested() {
    return gStopRequested != 0;
}

// ---- network -----------------------------------------------------------------

std::vector<std::array<std::uint8_t, 4>> ipv4Addresses() {
    std::vector<std::array<std::uint8_t, 4>> found;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return found;
    // Loopback is included, and interfaces that are down are skipped.
    for (const ifaddrs* i = list; i != nullptr; i = i->ifa_next) {
        if (i->ifa_addr == nullptr || i->ifa_addr->sa_family != AF_INET) continue;
        if ((i->ifa_flags & IFF_UP) == 0) continue;
        const auto* in = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&in->sin_addr.s_addr);
        found.push_back(
            {bytes[0], bytes[1], bytes[2], bytes[3]});  // network order: first octet first
    }
    freeifaddrs(list);
    return found;
}

namespace {
void setTcpOption(int socket, int name, int value) {
    setsockopt(socket, IPPROTO_TCP, name, &value, sizeof value);
}
}  // namespace

void quickKeepAlive(std::uintptr_t socket) {
    const int s = static_cast<int>(socket);
#if defined(TCP_KEEPIDLE)
    // After 2 idle seconds, probes go out every second, and 3 unanswered probes end the
    // connection, about 5 seconds in all. These options act only on a socket with SO_KEEPALIVE on,
    // and any failure to set one is ignored.
    setTcpOption(s, TCP_KEEPIDLE, 2);
#elif defined(TCP_KEEPALIVE)
    setTcpOption(s, TCP_KEEPALIVE, 2);
#endif
#if defined(TCP_KEEPINTVL) && defined(TCP_KEEPCNT)
    setTcpOption(s, TCP_KEEPINTVL, 1);
    setTcpOption(s, TCP_KEEPCNT, 3);
#endif
#if defined(TCP_USER_TIMEOUT)
    // Sent bytes left unacknowledged this long end the connection too.
    setTcpOption(s, TCP_USER_TIMEOUT, 5000);
#endif
}

bool peerHungUp(std::uintptr_t socket) {
    pollfd p{static_cast<int>(socket), POLLRDHUP, 0};
    // A zero timeout makes this a check that never blocks. POLLRDHUP means the peer shut down its
    // sending side.
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

}  // namespace platform
