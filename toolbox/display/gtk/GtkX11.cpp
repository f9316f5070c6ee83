// GtkX11.cpp - what the GTK backend asks of X11 itself. X11's headers stay in this file (their Region,
// Cursor and Picture clash with the toolbox's), so it includes no toolbox header.
#include <gdk/gdkx.h>
#include <X11/XKBlib.h>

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
