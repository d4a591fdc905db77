// Starts a program and times, from outside and by one clock, how long it takes until its window
// is mapped and until the first drawing lands in that window.
//
//   first_paint_watch [--settle ms] [--end close|term|none] [--timeout s] -- [NAME=value...]
//                     command [args...]
//
// NAME=value words before the command are added to the program's environment, as env(1) does,
// without a process of their own between the fork and the program.
// The watcher connects to $DISPLAY before the program starts and listens on the root window for
// the creation and mapping of top-level windows (SubstructureNotify). Each new top-level window
// gets a DAMAGE object at the report level "non-empty", so the server sends one DamageNotify when
// the first pixels are drawn into it: with no window manager and a window whose background is
// None, as Qt makes its windows, that is the first flush of the program's backing store. The
// clock is CLOCK_MONOTONIC, read right before fork() and whenever an event is read; the watcher
// sleeps in poll() on the server's socket, so an event is stamped within a few microseconds of
// the server sending it.
//
// The first window that is mapped and not override-redirect counts as the main window. After its
// first paint the watcher waits --settle ms (default 0), then ends the program: "close" (default)
// sends WM_DELETE_WINDOW as a window manager's close button would and waits up to 5 s before
// SIGTERM, "term" sends SIGTERM, "none" waits for the program to end by itself.
//
// Prints one line on stdout:
//   start_ns=<CLOCK_MONOTONIC at fork> map_ms=<...> paint_ms=<...> exit=<status>
// Exits 1 (and says why on stderr) when there is no display, no DAMAGE extension, or no window
// painted within --timeout seconds (default 30).
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <poll.h>
#include <set>
#include <string>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

namespace {

std::int64_t nowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
}

// The two DAMAGE requests the watcher needs, sent raw: the extension's client library and
// headers are not part of a plain X development install.
xcb_extension_t damageExtension = {"DAMAGE", 0};
constexpr std::uint8_t kDamageQueryVersion = 0;
constexpr std::uint8_t kDamageCreate = 1;
constexpr std::uint8_t kDamageReportNonEmpty = 3;

struct DamageQueryVersionRequest {
    std::uint8_t majorOpcode;
    std::uint8_t minorOpcode;
    std::uint16_t length;
    std::uint32_t clientMajor;
    std::uint32_t clientMinor;
};

struct DamageCreateRequest {
    std::uint8_t majorOpcode;
    std::uint8_t minorOpcode;
    std::uint16_t length;
    std::uint32_t damage;
    std::uint32_t drawable;
    std::uint8_t level;
    std::uint8_t pad[3];
};

struct DamageNotifyEvent {
    std::uint8_t responseType;
    std::uint8_t level;
    std::uint16_t sequence;
    std::uint32_t drawable;
    std::uint32_t damage;
    std::uint32_t timestamp;
};

template <typename Request>
unsigned sendDamageRequest(xcb_connection_t* connection, Request& request, std::uint8_t opcode,
                           bool hasReply) {
    static char padding[4];
    iovec parts[4];
    parts[2].iov_base = &request;
    parts[2].iov_len = sizeof request;
    parts[3].iov_base = padding;
    parts[3].iov_len = -sizeof request & 3;
    const xcb_protocol_request_t protocol = {2, &damageExtension, opcode, !hasReply};
    return xcb_send_request(connection, 0, parts + 2, &protocol);
}

bool startDamage(xcb_connection_t* connection, std::uint8_t& firstEvent) {
    const xcb_query_extension_reply_t* extension =
        xcb_get_extension_data(connection, &damageExtension);
    if (!extension || !extension->present)
        return false;
    firstEvent = extension->first_event;
    DamageQueryVersionRequest request{};
    request.clientMajor = 1;
    request.clientMinor = 1;
    const unsigned sequence = sendDamageRequest(connection, request, kDamageQueryVersion, true);
    xcb_generic_error_t* error = nullptr;
    std::free(xcb_wait_for_reply(connection, sequence, &error));
    const bool ok = !error;
    std::free(error);
    return ok;
}

void watchDamage(xcb_connection_t* connection, xcb_window_t window) {
    DamageCreateRequest request{};
    request.damage = xcb_generate_id(connection);
    request.drawable = window;
    request.level = kDamageReportNonEmpty;
    sendDamageRequest(connection, request, kDamageCreate, false);
    xcb_flush(connection);
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

void askToClose(xcb_connection_t* connection, xcb_window_t window) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom(connection, "WM_PROTOCOLS");
    message.data.data32[0] = atom(connection, "WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

struct Options {
    int settleMs = 0;
    std::string end = "close";
    int timeoutS = 30;
    char** command = nullptr;
};

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--" && i + 1 < argc) {
            options.command = argv + i + 1;
            return true;
        }
        if (i + 1 >= argc)
            return false;
        if (arg == "--settle")
            options.settleMs = std::atoi(argv[++i]);
        else if (arg == "--end")
            options.end = argv[++i];
        else if (arg == "--timeout")
            options.timeoutS = std::atoi(argv[++i]);
        else
            return false;
    }
    return false;
}

double msSince(std::int64_t start, std::int64_t at) {
    return at < 0 ? -1.0 : static_cast<double>(at - start) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options) ||
        (options.end != "close" && options.end != "term" && options.end != "none")) {
        std::fprintf(stderr,
                     "usage: %s [--settle ms] [--end close|term|none] [--timeout s] -- "
                     "[NAME=value...] command [args...]\n",
                     argv[0]);
        return 2;
    }
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "cannot connect to the X display\n");
        return 1;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    std::uint8_t damageEvent = 0;
    if (!startDamage(connection, damageEvent)) {
        std::fprintf(stderr, "the X server has no DAMAGE extension\n");
        return 1;
    }
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    // Nothing may be missed: the server has taken the event mask before the program exists.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));

    const std::int64_t start = nowNs();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("fork");
        return 1;
    }
    if (child == 0) {
        close(xcb_get_file_descriptor(connection));
        char** command = options.command;
        for (; *command && std::strchr(*command, '=') && **command != '='; ++command)
            putenv(*command);
        if (!*command)
            _exit(127);
        execvp(command[0], command);
        std::fprintf(stderr, "cannot start %s: %s\n", command[0], std::strerror(errno));
        _exit(127);
    }

    std::set<xcb_window_t> watched;
    xcb_window_t mainWindow = XCB_WINDOW_NONE;
    std::int64_t mappedAt = -1;
    std::int64_t paintedAt = -1;
    std::int64_t endAt = -1;
    std::int64_t termAt = -1;
    int signal = SIGTERM;
    int status = 0;
    bool exited = false;
    pollfd server{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (!exited) {
        const std::int64_t now = nowNs();
        if (paintedAt < 0 && now - start > std::int64_t{options.timeoutS} * 1'000'000'000) {
            std::fprintf(stderr, "no window painted within %d s\n", options.timeoutS);
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return 1;
        }
        if (endAt >= 0 && now >= endAt) {
            endAt = -1;
            if (options.end == "close" && mainWindow != XCB_WINDOW_NONE) {
                askToClose(connection, mainWindow);
                termAt = now + 5'000'000'000;
            } else if (options.end != "none") {
                termAt = now;
            }
        }
        // A program that does not end when asked is asked harder, then ended.
        if (termAt >= 0 && now >= termAt) {
            kill(child, signal);
            signal = SIGKILL;
            termAt = now + 5'000'000'000;
        }
        if (waitpid(child, &status, WNOHANG) == child) {
            exited = true;
            break;
        }
        poll(&server, 1, 5);
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const std::int64_t at = nowNs();
            const std::uint8_t type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
                if (created->parent == root && !created->override_redirect &&
                    watched.insert(created->window).second)
                    watchDamage(connection, created->window);
            } else if (type == XCB_MAP_NOTIFY) {
                auto* mapped = reinterpret_cast<xcb_map_notify_event_t*>(event);
                if (mainWindow == XCB_WINDOW_NONE && !mapped->override_redirect) {
                    mainWindow = mapped->window;
                    mappedAt = at;
                    if (watched.insert(mainWindow).second)
                        watchDamage(connection, mainWindow);
                }
            } else if (type == damageEvent) {
                auto* damage = reinterpret_cast<DamageNotifyEvent*>(event);
                if (paintedAt < 0 && damage->drawable == mainWindow) {
                    paintedAt = at;
                    endAt = at + std::int64_t{options.settleMs} * 1'000'000;
                }
            }
            std::free(event);
        }
        if (xcb_connection_has_error(connection)) {
            std::fprintf(stderr, "lost the X display\n");
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return 1;
        }
    }
    if (paintedAt < 0) {
        std::fprintf(stderr, "the program ended before its window was painted\n");
        return 1;
    }
    std::printf("start_ns=%lld map_ms=%.3f paint_ms=%.3f exit=%d\n", static_cast<long long>(start),
                msSince(start, mappedAt), msSince(start, paintedAt),
                WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    xcb_disconnect(connection);
    return 0;
}
