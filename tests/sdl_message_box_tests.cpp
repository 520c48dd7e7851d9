// A message box on a real X server (Xvfb, started here on a free display):
// the game still ends on SIGTERM while the box is up, and neither the box nor
// any process behind it outlives the game, however the game ends.
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "kit/kit.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Polls until holds() or the time runs out.
bool waitUntil(const std::function<bool()>& holds, std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    while (!holds()) {
        if (Clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// The processes whose parent is pid.
std::vector<pid_t> childrenOf(pid_t pid) {
    std::vector<pid_t> out;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        const auto close = line.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 2));
        char state = 0;
        pid_t parent = 0;
        rest >> state >> parent;
        if (parent == pid && state != 'Z') out.push_back(std::stoi(name));
    }
    return out;
}

// Gone, or a zombie nobody has reaped yet.
bool gone(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return true;
    const auto close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z';
}

// A bare Xvfb has only its built-in fixed font, and SDL's X11 box asks for a
// "normal" width 12-point one: without it the box fails at once and the game
// simply goes on. The server gets an alias giving the fixed font that name.
class Xvfb {
  public:
    bool start() {
        if (access("/usr/bin/Xvfb", X_OK) != 0) return false;
        char dir[] = "/tmp/numcard-xfonts-XXXXXX";
        if (mkdtemp(dir) == nullptr) return false;
        fonts_ = dir;
        std::ofstream(fonts_ / "fonts.dir") << "0\n";
        std::ofstream(fonts_ / "fonts.alias")
            << "-misc-fixed-medium-r-normal--13-120-75-75-c-60-iso8859-1 "
               "-misc-fixed-medium-r-semicondensed--13-120-75-75-c-60-iso8859-1\n";
        const std::string fontPath = "built-ins," + fonts_.string();
        for (int n = 91; n < 160; ++n) {
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            if (fs::exists(socket) || fs::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
            display_ = ":" + std::to_string(n);
            pid_ = fork();
            if (pid_ == 0) {
                const int null = open("/dev/null", O_WRONLY);
                dup2(null, 1);
                dup2(null, 2);
                execl("/usr/bin/Xvfb", "Xvfb", display_.c_str(), "-nolisten", "tcp", "-fp",
                      fontPath.c_str(), "-screen", "0", "800x600x24", static_cast<char*>(nullptr));
                _exit(127);
            }
            if (waitUntil([&] { return fs::exists(socket) || gone(pid_); },
                          std::chrono::seconds(20)) &&
                !gone(pid_)) {
                return true;
            }
            stop();
        }
        return false;
    }
    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    ~Xvfb() {
        stop();
        std::error_code ignored;
        if (!fonts_.empty()) fs::remove_all(fonts_, ignored);
    }
    const std::string& display() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
    fs::path fonts_;
};

TEST(SdlMessageBox, TheGameEndsWhileABoxIsUpAndTheBoxGoesWithIt) {
    Xvfb x;
    if (!x.start()) GTEST_SKIP() << "no Xvfb to show a box on";
    struct Case {
        const char* what;
        int signal;
    };
    for (const Case c : {Case{"SIGTERM", SIGTERM}, Case{"SIGKILL", SIGKILL}}) {
        SCOPED_TRACE(c.what);
        int err[2];
        ASSERT_EQ(pipe(err), 0);
        const pid_t game = fork();
        ASSERT_GE(game, 0);
        if (game == 0) {
            dup2(err[1], 2);
            close(err[0]);
            setenv("DISPLAY", x.display().c_str(), 1);
            if (kit::initialise() != 0) _exit(3);
            kit::messageBox("The game's font is missing or damaged.\nフォント読込失敗", "numcard");
            _exit(kit::windowClosed() ? 0 : 4);
        }
        close(err[1]);
        // The box is up once the helper has SDL's box process under it.
        pid_t helper = 0, box = 0;
        const bool up = waitUntil(
            [&] {
                const auto helpers = childrenOf(game);
                if (helpers.empty()) return false;
                helper = helpers.front();
                const auto boxes = childrenOf(helper);
                if (boxes.empty()) return false;
                box = boxes.front();
                return true;
            },
            std::chrono::seconds(20));
        EXPECT_TRUE(up) << "no box came up";
        std::this_thread::sleep_for(std::chrono::milliseconds(200));  // on screen by now
        // SDL's box process lives only while its box is shown: one that failed
        // (no display, no font) is gone within milliseconds, and the game with
        // it, which would make the rest prove nothing.
        EXPECT_TRUE(up && !gone(box) && !gone(helper) && !gone(game)) << "the box did not stay up";
        kill(game, c.signal);
        int status = 0;
        const bool ended = waitUntil([&] { return waitpid(game, &status, WNOHANG) == game; },
                                     std::chrono::seconds(5));
        EXPECT_TRUE(ended) << "the game waits for the box";
        if (!ended) {
            kill(game, SIGKILL);
            waitpid(game, &status, 0);
        }
        if (c.signal == SIGTERM) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        }
        for (pid_t p : {helper, box}) {
            if (p <= 0) continue;
            EXPECT_TRUE(waitUntil([&] { return gone(p); }, std::chrono::seconds(5)))
                << "process " << p << " outlived the game";
            kill(p, SIGKILL);  // whatever happened, nothing is left behind
        }
        std::string said;
        fcntl(err[0], F_SETFL, O_NONBLOCK);  // a process left behind may hold the pipe open
        char buffer[512];
        for (ssize_t n; (n = read(err[0], buffer, sizeof buffer)) > 0;) said.append(buffer, n);
        close(err[0]);
        EXPECT_NE(said.find("The game's font is missing or damaged. / フォント読込失敗"),
                  std::string::npos)
            << said;
    }
}

}  // namespace
