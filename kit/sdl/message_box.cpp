// Message boxes that never hold the game up when it is told to end. SDL's X11
// box runs in a process of its own and the game waits for it; a game waiting
// so would ignore SIGTERM and a closed window, and a game killed meanwhile
// would leave the box on screen. So the box is shown by a helper: this same
// program started afresh (nothing of the game's SDL state shared), which
// shows the box and nothing else. The game watches for the end while it
// waits; the helper and SDL's box process die with the game however it ends.
#include <SDL.h>

#if defined(__linux__)
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;
#endif

#include "kit/platform/platform.h"
#include "kit/sdl/internal.h"

namespace kit::sdl {

#if defined(__linux__)
namespace {

constexpr const char* kTextVar = "NUMCARD_MESSAGE_BOX_TEXT";
constexpr const char* kCaptionVar = "NUMCARD_MESSAGE_BOX_CAPTION";

// The helper leads a process group of its own, with SDL's box process in it.
void endHelperGroup(int) {
    kill(0, SIGKILL);
}

// In the helper, before anything of the game runs: show the box, then end.
const bool gIsHelper = [] {
    const char* text = std::getenv(kTextVar);
    if (text == nullptr) return false;
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) signal(sig, endHelperGroup);
    const char* caption = std::getenv(kCaptionVar);
    const int shown = SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION,
                                               caption != nullptr ? caption : "", text, nullptr);
    _exit(shown == 0 ? 0 : 1);
}();

}  // namespace

MessageBoxEnd showMessageBox(const char* caption, const char* text,
                             const std::function<bool()>& quitRequested) {
    // Everything the child needs is made before fork: it only execs.
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        if (std::strncmp(*e, "NUMCARD_MESSAGE_BOX_", 20) != 0) env.emplace_back(*e);
    }
    env.push_back(std::string(kTextVar) + "=" + text);
    env.push_back(std::string(kCaptionVar) + "=" + caption);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    // The helper is this program started afresh (found before fork: the child only execs).
    const std::string self = platform::executablePath().string();
    char name[] = "numcard-message-box";
    char* argv[] = {name, nullptr};
    const pid_t parent = getpid();

    const pid_t helper = fork();
    if (helper < 0) return MessageBoxEnd::NotShown;
    if (helper == 0) {
        setpgid(0, 0);
        // The helper is told to end when the game does, even by SIGKILL.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) _exit(0);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        execve(self.c_str(), argv, envp.data());
        _exit(127);
    }
    setpgid(helper, helper);  // also here, so a kill of the group never misses it
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(helper, &status, WNOHANG);
        if (done == helper) {
            return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? MessageBoxEnd::Closed
                                                                 : MessageBoxEnd::NotShown;
        }
        if (done < 0 && errno != EINTR) return MessageBoxEnd::NotShown;
        if (quitRequested()) {
            kill(-helper, SIGKILL);
            while (waitpid(helper, &status, 0) < 0 && errno == EINTR) {
            }
            return MessageBoxEnd::QuitRequested;
        }
        SDL_Delay(10);
    }
}
#else
MessageBoxEnd showMessageBox(const char* caption, const char* text, const std::function<bool()>&) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption, text, nullptr) == 0
               ? MessageBoxEnd::Closed
               : MessageBoxEnd::NotShown;
}
#endif

}  // namespace kit::sdl
