// GtkX11.cpp - what the GTK backend asks of X11 itself. X11's headers stay in this file (their Region,
// Cursor and Picture clash with the toolbox's), so it includes no toolbox header.
#include <gdk/gdkx.h>
#include <X11/XKBlib.h>
#include <X11/Xatom.h>

unsigned long GtkXidOf(GdkWindow* native)
{
    return native && GDK_IS_X11_WINDOW(native) ? gdk_x11_window_get_xid(native) : 0;
}

bool GtkKeyRepeat(int* delayMs, int* intervalMs)
{
    GdkDisplay* display = gdk_display_get_default();
    if (!display || !GDK_IS_X11_DISPLAY(display))
        return false;
    unsigned int delay = 0, interval = 0;
    if (!XkbGetAutoRepeatRate(gdk_x11_display_get_xdisplay(display), XkbUseCoreKbd, &delay, &interval))
        return false;
    *delayMs = int(delay);
    *intervalMs = int(interval);
    return true;
}

bool GtkHasDesktopFocus(GdkWindow* native)
{
    GdkDisplay* display = gdk_display_get_default();
    if (!native || !display || !GDK_IS_X11_DISPLAY(display) || !GDK_IS_X11_WINDOW(native))
        return false;
    Display* x = gdk_x11_display_get_xdisplay(display);
    Window focus = None;
    int revert = 0;
    XGetInputFocus(x, &focus, &revert);
    // PointerRoot: the focus follows the pointer, and no one gave it.
    const Window top = gdk_x11_window_get_xid(native);
    for (int depth = 0; depth < 8 && focus != None && focus != PointerRoot; depth++) {
        if (focus == top)
            return true;   // the window itself, or a window inside it (GDK's focus proxy)
        Window root = None, parent = None, *children = nullptr;
        unsigned count = 0;
        gdk_x11_display_error_trap_push(display);
        const bool known = XQueryTree(x, focus, &root, &parent, &children, &count);
        gdk_x11_display_error_trap_pop_ignored(display);
        if (children)
            XFree(children);
        if (!known || parent == root)
            break;
        focus = parent;
    }
    return false;
}

unsigned long GtkTakeDesktopFocus(GdkWindow* native)
{
    GdkDisplay* display = gdk_display_get_default();
    if (!native || !display || !GDK_IS_X11_DISPLAY(display) || !GDK_IS_X11_WINDOW(native))
        return 0;
    Display* x = gdk_x11_display_get_xdisplay(display);
    Window before = None;
    int revert = 0;
    XGetInputFocus(x, &before, &revert);
    // The time of the server's own clock: GDK would give the time of the last key or click the program had,
    // and the server ignores a request older than its last focus change (the focus given back to the
    // pointer, a focused window gone since), so the window would never get the keys.
    gdk_x11_display_error_trap_push(display);
    XSetInputFocus(x, gdk_x11_window_get_xid(native), RevertToPointerRoot, CurrentTime);
    XFlush(x);
    gdk_x11_display_error_trap_pop_ignored(display);
    const Window top = gdk_x11_window_get_xid(native);
    return before == PointerRoot || before == None || before == top ? 0 : before;
}

void GtkReturnDesktopFocus(unsigned long before)
{
    GdkDisplay* display = gdk_display_get_default();
    if (!before || !display || !GDK_IS_X11_DISPLAY(display))
        return;
    // Only while the focus follows the pointer, as the server left it when the window that had it went: a
    // window given the focus since keeps it. A window gone or hidden meanwhile refuses it, and the focus
    // stays with the pointer.
    Display* x = gdk_x11_display_get_xdisplay(display);
    Window now = None;
    int revert = 0;
    XGetInputFocus(x, &now, &revert);
    if (now != PointerRoot && now != None)
        return;
    gdk_x11_display_error_trap_push(display);
    XSetInputFocus(x, Window(before), RevertToPointerRoot, CurrentTime);
    XFlush(x);
    gdk_x11_display_error_trap_pop_ignored(display);
}

namespace {

Display* XDisplayOfDefault()
{
    GdkDisplay* display = gdk_display_get_default();
    return display && GDK_IS_X11_DISPLAY(display) ? gdk_x11_display_get_xdisplay(display) : nullptr;
}

// The window named by a 32-bit WINDOW property of window, None when it has none (or window is gone).
Window WindowProperty(Display* x, Window window, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    Window named = None;
    GdkDisplay* display = gdk_display_get_default();
    gdk_x11_display_error_trap_push(display);
    if (XGetWindowProperty(x, window, property, 0, 1, False, XA_WINDOW, &type, &format, &items, &after, &data)
            == Success && type == XA_WINDOW && format == 32 && items == 1 && data)
        named = Window(reinterpret_cast<unsigned long*>(data)[0]);
    gdk_x11_display_error_trap_pop_ignored(display);
    if (data)
        XFree(data);
    return named;
}

}   // namespace

bool GtkWindowManagerRuns()
{
    // GDK looks for a window manager at most every 15 s; one started since must be seen at once. Its check
    // window names itself (EWMH); a property a window manager that has gone left names no such window.
    Display* x = XDisplayOfDefault();
    if (!x)
        return false;
    const Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False);
    const Window named = WindowProperty(x, DefaultRootWindow(x), check);
    return named != None && WindowProperty(x, named, check) == named;
}

void GtkRequestFrameExtents(GdkWindow* native)
{
    Display* x = XDisplayOfDefault();
    if (!x || !native || !GDK_IS_X11_WINDOW(native))
        return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = gdk_x11_window_get_xid(native);
    event.xclient.message_type = XInternAtom(x, "_NET_REQUEST_FRAME_EXTENTS", False);
    event.xclient.format = 32;
    XSendEvent(x, DefaultRootWindow(x), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(x);
}

bool GtkReadFrameExtents(GdkWindow* native, int* left, int* right, int* top, int* bottom)
{
    Display* x = XDisplayOfDefault();
    if (!x || !native || !GDK_IS_X11_WINDOW(native))
        return false;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    GdkDisplay* display = gdk_display_get_default();
    gdk_x11_display_error_trap_push(display);
    const bool read = XGetWindowProperty(x, gdk_x11_window_get_xid(native),
                                         XInternAtom(x, "_NET_FRAME_EXTENTS", False), 0, 4, False, XA_CARDINAL,
                                         &type, &format, &items, &after, &data) == Success
                      && type == XA_CARDINAL && format == 32 && items == 4 && data;
    gdk_x11_display_error_trap_pop_ignored(display);
    if (read) {
        const unsigned long* values = reinterpret_cast<unsigned long*>(data);
        *left = int(values[0]), *right = int(values[1]), *top = int(values[2]), *bottom = int(values[3]);
    }
    if (data)
        XFree(data);
    return read;
}
