// GtkX11.cpp - what the GTK backend asks of X11 itself. X11's headers stay in this file (their Region,
// Cursor and Picture clash with the toolbox's), so it includes no toolbox header.
#include <gdk/gdkx.h>

unsigned long GtkXidOf(GdkWindow* native)
{
    return native && GDK_IS_X11_WINDOW(native) ? gdk_x11_window_get_xid(native) : 0;
}
