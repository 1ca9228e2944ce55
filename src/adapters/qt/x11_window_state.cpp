/*
 * Changes EWMH window states and checks for a compositor over Qt's xcb connection. Each public
 * call gets the connection from Connection() and returns early when there is none. Atoms are
 * interned by name on every call. A window not yet mapped has its _NET_WM_STATE property written
 * directly, while a mapped one gets a client message sent to the root window. Each change ends
 * with xcb_flush, so the requests reach the server without waiting for Qt.
 */
#include "adapters/qt/x11_window_state.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace planwarte::x11 {

namespace {

// Action codes of a _NET_WM_STATE client message.
constexpr std::uint32_t kRemove = 0;
constexpr std::uint32_t kAdd = 1;
// Tells the window manager that the request comes from an application.
constexpr std::uint32_t kFromApplication = 1;

// xcb replies are allocated with malloc and must be released with free; ReplyPtr does this when it
// leaves scope, and a null reply is fine.
struct FreeDeleter {
    void operator()(void* memory) const { std::free(memory); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeDeleter>;

xcb_connection_t* Connection() {
    // Null when there is no QGuiApplication or when Qt's platform is not X11.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    // only_if_exists is 0, so the atom is created if the server lacks it. The call waits for the
    // reply; a failed request gives XCB_ATOM_NONE.
    const ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

xcb_window_t RootOf(xcb_connection_t* connection) {
    // Takes the root window of the first screen the server lists.
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// Reads up to 1024 32-bit values of the current state, removes each given atom and, when adding,
// appends it again, so no atom is listed twice. For example, {A, SKIP_TASKBAR} with SKIP_TASKBAR
// and SKIP_PAGER added gives {A, SKIP_TASKBAR, SKIP_PAGER}.
void WriteUnmappedState(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t state,
                        const std::vector<xcb_atom_t>& atoms, bool add) {
    std::vector<xcb_atom_t> current;
    const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, state, XCB_ATOM_ATOM, 0, 1024),
        nullptr));
    // A missing property or one of another format counts as empty. The value length is in bytes,
    // so dividing by 4 gives the atom count.
    if (reply && reply->format == 32) {
        const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
        current.assign(values, values + xcb_get_property_value_length(reply.get()) / 4);
    }
    for (xcb_atom_t atom : atoms) {
        std::erase(current, atom);
        if (add) {
            current.push_back(atom);
        }
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(current.size()), current.data());
}

// The message carries at most two atoms, in data32[1] and data32[2]. atoms must not be empty,
// because at(0) throws on an empty vector.
void AskWindowManager(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t state,
                      const std::vector<xcb_atom_t>& atoms, bool add) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = state;
    message.data.data32[0] = add ? kAdd : kRemove;
    message.data.data32[1] = atoms.at(0);
    message.data.data32[2] = atoms.size() > 1 ? atoms[1] : xcb_atom_t{XCB_ATOM_NONE};
    message.data.data32[3] = kFromApplication;
    // The event is sent to the root window with the substructure redirect and notify masks, which
    // is where the window manager listens for state requests.
    xcb_send_event(connection, 0, RootOf(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
}

}  // namespace

bool OnX11() {
    return Connection() != nullptr;
}

void SetSkipTaskbar(QWidget& window, bool skip) {
    xcb_connection_t* connection = Connection();
    if (!connection) {
        return;
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t state = Atom(connection, "_NET_WM_STATE");
    const std::vector<xcb_atom_t> atoms = {Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                           Atom(connection, "_NET_WM_STATE_SKIP_PAGER")};
    if (window.isVisible()) {
        AskWindowManager(connection, id, state, atoms, skip);
    } else {
        WriteUnmappedState(connection, id, state, atoms, skip);
    }
    xcb_flush(connection);
}

void SetKeptBelow(QWidget& window, bool below) {
    xcb_connection_t* connection = Connection();
    // A hidden window is left as it is; the request is not kept for later.
    if (!connection || !window.isVisible()) {
        return;
    }
    AskWindowManager(connection, static_cast<xcb_window_t>(window.winId()),
                     Atom(connection, "_NET_WM_STATE"), {Atom(connection, "_NET_WM_STATE_BELOW")},
                     below);
    xcb_flush(connection);
}

bool CompositorRunning() {
    xcb_connection_t* connection = Connection();
    if (!connection) {
        // Off X11 it answers true.
        return true;
    }
    // _NET_WM_CM_S0 is owned by the compositing manager of screen 0. A failed reply counts as no
    // compositor.
    const xcb_atom_t selection = Atom(connection, "_NET_WM_CM_S0");
    const ReplyPtr<xcb_get_selection_owner_reply_t> reply(xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, selection), nullptr));
    return reply && reply->owner != XCB_WINDOW_NONE;
}

}  // namespace planwarte::x11
