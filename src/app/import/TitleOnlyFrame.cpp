#include "app/import/TitleOnlyFrame.h"

#include <QGuiApplication>
#include <QWidget>

#if defined(SPENDRAKE_WITH_XCB) && QT_CONFIG(xcb)
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace {

xcb_atom_t atomNamed(xcb_connection_t *connection, const char *name) {
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// Qt's own hints for a window without button flags leave the functions open, which window
// managers read as "all buttons": the functions are narrowed to moving.
void narrowMotifHints(xcb_connection_t *connection, xcb_window_t window) {
    enum : uint32_t { HintFunctions = 1, HintDecorations = 2, FunctionMove = 4, DecorBorder = 2, DecorTitle = 8 };
    const uint32_t hints[5] = {HintFunctions | HintDecorations, FunctionMove, DecorBorder | DecorTitle, 0, 0};
    const xcb_atom_t atom = atomNamed(connection, "_MOTIF_WM_HINTS");
    if (atom == XCB_ATOM_NONE) return;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atom, atom, 32, 5, hints);
}

// Some window managers (openbox) ignore those hints by design and draw the buttons of the
// window's type: a tool-bar window gets a title without minimise and maximise; a dialog is
// the type named next for those that do not know it.
void preferToolBarType(xcb_connection_t *connection, xcb_window_t window) {
    const xcb_atom_t types[2] = {atomNamed(connection, "_NET_WM_WINDOW_TYPE_TOOLBAR"),
                                 atomNamed(connection, "_NET_WM_WINDOW_TYPE_DIALOG")};
    const xcb_atom_t property = atomNamed(connection, "_NET_WM_WINDOW_TYPE");
    if (property == XCB_ATOM_NONE || types[0] == XCB_ATOM_NONE || types[1] == XCB_ATOM_NONE) return;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, XCB_ATOM_ATOM, 32, 2, types);
}

}  // namespace

void askForTitleOnlyFrame(QWidget *window) {
    // Other plugins (offscreen) may answer as X11 without an X connection of their own.
    if (QGuiApplication::platformName() != "xcb" || !window->windowHandle()) return;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection) return;
    const auto native = xcb_window_t(window->winId());
    narrowMotifHints(connection, native);
    preferToolBarType(connection, native);
    xcb_flush(connection);
}

#else

void askForTitleOnlyFrame(QWidget *) {}

#endif
