// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a program and tells when its window is mapped: the end point of bench/startup.sh,
// the same for the program and for the minimal window.
//
//   marvek_window_mapped TITLE COMMAND [ARGUMENT...]
//
// It listens on the display's root window for windows being mapped, starts COMMAND, and on
// the map of the first window titled TITLE prints the microseconds from the start of COMMAND
// to that map, on a line of its own. It then waits for COMMAND to end and ends as it did.
// COMMAND's own standard output goes to standard error, so that standard output holds that
// line alone.
// Polling with xdotool would start a process every few milliseconds beside the start being
// measured, and see the map only at its next look.
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t* display, std::string_view name) {
    const Owned<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            display, xcb_intern_atom(display, 0, static_cast<uint16_t>(name.size()), name.data()),
            nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The window's title as the toolkit sets it: _NET_WM_NAME, or WM_NAME where it has none.
std::string title(xcb_connection_t* display, xcb_window_t window, xcb_atom_t netWmName) {
    for (const xcb_atom_t property : {netWmName, xcb_atom_t(XCB_ATOM_WM_NAME)}) {
        const Owned<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(
                display,
                xcb_get_property(display, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
                nullptr),
            &std::free);
        if (reply && reply->format == 8 && xcb_get_property_value_length(reply.get()) > 0)
            return {static_cast<const char*>(xcb_get_property_value(reply.get())),
                    static_cast<size_t>(xcb_get_property_value_length(reply.get()))};
    }
    return {};
}

int endedAs(int status) {
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fputs("usage: marvek_window_mapped TITLE COMMAND [ARGUMENT...]\n", stderr);
        return 2;
    }
    const std::string_view wanted = argv[1];
    xcb_connection_t* display = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(display)) {
        std::fputs("marvek_window_mapped: cannot reach the display\n", stderr);
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(display)).data->root;
    const xcb_atom_t netWmName = atom(display, "_NET_WM_NAME");
    const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Checked, so that the server has taken the request before the program starts.
    if (std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(
            xcb_request_check(display, xcb_change_window_attributes_checked(
                                           display, root, XCB_CW_EVENT_MASK, &events)),
            &std::free);
        error) {
        std::fputs("marvek_window_mapped: cannot watch the root window\n", stderr);
        return 2;
    }

    const auto begin = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("marvek_window_mapped: fork");
        return 2;
    }
    if (child == 0) {
        close(xcb_get_file_descriptor(display));
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execvp(argv[2], argv + 2);
        std::perror(argv[2]);
        _exit(127);
    }
    // Ready to read once COMMAND has ended (glibc's own pidfd_open() lacks C linkage in C++).
    const int ending = static_cast<int>(syscall(SYS_pidfd_open, child, 0));

    bool mapped = false;
    while (!mapped) {
        pollfd watched[2] = {{xcb_get_file_descriptor(display), POLLIN, 0}, {ending, POLLIN, 0}};
        // Events already read from the connection are not seen by poll().
        xcb_generic_event_t* event = xcb_poll_for_event(display);
        if (!event) {
            if (poll(watched, 2, -1) < 0 && errno != EINTR)
                break;
            if (watched[1].revents)
                break;
            event = xcb_poll_for_event(display);
        }
        if (!event) {
            if (xcb_connection_has_error(display))
                break;
            continue;
        }
        const auto now = std::chrono::steady_clock::now();
        if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
            if (!map->override_redirect && title(display, map->window, netWmName) == wanted) {
                const auto waited =
                    std::chrono::duration_cast<std::chrono::microseconds>(now - begin);
                std::printf("%lld\n", static_cast<long long>(waited.count()));
                std::fflush(stdout);
                mapped = true;
            }
        }
        std::free(event);
    }
    xcb_disconnect(display);

    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!mapped) {
        std::fprintf(stderr, "marvek_window_mapped: %s ended before a window \"%s\" was mapped\n",
                     argv[2], argv[1]);
        return endedAs(status) == 0 ? 1 : endedAs(status);
    }
    return endedAs(status);
}
