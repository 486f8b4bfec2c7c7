/*
 * Makes sure that SDL can open a display, using the one in DISPLAY if it works and otherwise
 * starting a private Xvfb and pointing DISPLAY at it. The outcome is worked out once per process,
 * and the server is stopped at exit.
 */
#include "tests/render/TestDisplay.h"

#include <SDL.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {
// Limits each wait for output, not the whole start.
constexpr int kStartTimeoutMs = 10000;

pid_t g_xvfb = 0;

void StopXvfb() {
    if (g_xvfb > 0) {
        kill(g_xvfb, SIGTERM);
        // Reaps the child so no zombie remains; clearing the pid then makes a second call
        // harmless.
        waitpid(g_xvfb, nullptr, 0);
        g_xvfb = 0;
    }
}

bool VideoStarts() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

// Starts Xvfb on a display number it picks itself and returns that number, or -1.
int StartXvfb() {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return -1;
    }
    if (pid == 0) {
        // Ends the server even if the tests die without running their exit handlers.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(fds[0]);
        std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1080x1920x24", "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        // Skips the exit handlers and buffered output inherited from the parent, which exit would
        // run a second time.
        _exit(127);
    }
    // With the parent's write end closed, read reports end of file if the server dies early.
    close(fds[1]);
    g_xvfb = pid;
    std::atexit(StopXvfb);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (poll(&p, 1, kStartTimeoutMs) > 0) {
        char buf[16];
        ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        number.append(buf, static_cast<size_t>(n));
        if (number.find('\n') != std::string::npos) break;
    }
    close(fds[0]);
    // Without the newline the number may be cut short, such as 9 for 99.
    if (number.empty() || number.find('\n') == std::string::npos) {
        StopXvfb();
        return -1;
    }
    return std::atoi(number.c_str());
}
}  // namespace

bool TestDisplay::Ensure(std::string& why) {
    // A failure is remembered too, so later calls return the same reason without another wait.
    static int state = 0;  // 0 unknown, 1 usable, -1 not
    static std::string reason;
    if (state == 0) {
        const char* d = std::getenv("DISPLAY");
        if (d && *d && VideoStarts()) {
            state = 1;
        } else {
            int number = StartXvfb();
            if (number < 0) {
                reason = "no display: DISPLAY does not open and Xvfb could not be started";
                state = -1;
            } else {
                setenv("DISPLAY", (":" + std::to_string(number)).c_str(), 1);
                state = VideoStarts() ? 1 : -1;
                if (state < 0) reason = std::string("Xvfb started but SDL video did not: ") + SDL_GetError();
            }
        }
    }
    why = reason;
    return state > 0;
}
