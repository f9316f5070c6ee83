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
