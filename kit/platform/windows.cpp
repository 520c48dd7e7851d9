// Windows: the module's file name, %APPDATA%, thread priorities, the
// console's control handler, Winsock's keep-alive values. SDL keeps its own memory functions here.
#if !defined(WIN32_LEAN_AND_MEAN)
#define WIN32_LEAN_AND_MEAN
#endif
#if !defined(NOMINMAX)
#define NOMINMAX
#endif
// Winsock before windows.h, which would pull in the old winsock.h.
#include <winsock2.h>
#include <ws2tcpip.h>
// clang-format off
#include <mstcpip.h>
#include <windows.h>
#include <psapi.h>
// clang-format on

#include <malloc.h>

#include <asio/io_context.hpp>
#include <asio/ip/host_name.hpp>
#include <asio/ip/tcp.hpp>
#include <atomic>
#include <cstdlib>
#include <system_error>

#include "kit/platform/platform.h"

namespace platform {

namespace fs = std::filesystem;

fs::path executablePath() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (n == 0) return {};
        if (n < name.size()) {
            name.resize(n);
            return fs::path(name);
        }
        name.resize(name.size() * 2);  // cut short: try a longer buffer
    }
}

fs::path executableDirectory() {
    return executablePath().parent_path();
}

std::string settingsDirectory() {
    // The roaming application data folder, where SDL_GetPrefPath puts its folders too.
    const wchar_t* appData = _wgetenv(L"APPDATA");
    if (appData == nullptr || *appData == L'\0') return "";
    return utf8FromPath(fs::path(appData) / L"numcard");
}

// ---- memory ------------------------------------------------------------------

// The page mappings are platform/unmapped.cpp's: VirtualAlloc cannot grow a
// block without copying it, and large pages need a privilege a player's
// account does not have, so the C library keeps every block.

std::size_t mallocUsableSize(void* p) {
    return p != nullptr ? _msize(p) : 0;
}

void releaseFreeMemory() {
    _heapmin();
}

long long residentKiB() {
    PROCESS_MEMORY_COUNTERS counters{};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return -1;
    return static_cast<long long>(counters.WorkingSetSize / 1024);
}

// ---- threads -----------------------------------------------------------------

void lowerThisThread() {
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
}

// ---- stop requests -------------------------------------------------------------

namespace {

std::atomic<bool> gStopRequested{false};

// Runs on a thread of its own that the system starts for the event.
BOOL WINAPI raiseStopFlag(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
        case CTRL_CLOSE_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            gStopRequested = true;
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

void watchStopRequests() {
    gStopRequested = false;
    SetConsoleCtrlHandler(raiseStopFlag, TRUE);
}

void unwatchStopRequests() {
    SetConsoleCtrlHandler(raiseStopFlag, FALSE);
}

bool stopRequested() {
    return gStopRequested;
}

// ---- network -----------------------------------------------------------------

std::vector<std::array<std::uint8_t, 4>> ipv4Addresses() {
    // The host name's own addresses: what Winsock offers without the IP helper library.
    std::vector<std::array<std::uint8_t, 4>> found;
    asio::io_context io;
    asio::ip::tcp::resolver resolver(io);
    std::error_code ec;
    const auto results = resolver.resolve(asio::ip::tcp::v4(), asio::ip::host_name(ec), "", ec);
    if (!ec) {
        for (const auto& entry : results)
            found.push_back(entry.endpoint().address().to_v4().to_bytes());
    }
    return found;
}

void quickKeepAlive(std::uintptr_t socket) {
    const auto s = static_cast<SOCKET>(socket);
    // A probe after 2 s without traffic, then one a second; Windows sends ten
    // before it gives the connection up.
    tcp_keepalive values{};
    values.onoff = 1;
    values.keepalivetime = 2000;
    values.keepaliveinterval = 1000;
    DWORD returned = 0;
    WSAIoctl(s, SIO_KEEPALIVE_VALS, &values, sizeof values, nullptr, 0, &returned, nullptr,
             nullptr);
#if defined(TCP_MAXRT)
    // Sent bytes left unacknowledged this long (in seconds) end the connection too.
    const DWORD maxRetransmit = 5;
    setsockopt(s, IPPROTO_TCP, TCP_MAXRT, reinterpret_cast<const char*>(&maxRetransmit),
               sizeof maxRetransmit);
#endif
}

// Winsock has no POLLRDHUP: a close behind unread bytes is seen once they are read.
bool peerHungUp(std::uintptr_t) {
    return false;
}

}  // namespace platform
