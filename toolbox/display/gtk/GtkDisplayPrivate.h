// GtkDisplayPrivate.h - what the GTK backend's files share: the native window records, the input queue and
// the clock.
//
// The toolbox's loop is the only loop: GLib's default context is iterated only inside the backend's slots
// (waiting for input, sleeping, polling the live state, running a standard dialog). GTK's handlers never
// call into the toolbox beyond reading a window's pixels; everything else they see becomes a
// DisplayInputRec in the queue, taken by WaitForInput in order.
//
// Coordinates: the toolbox's global (0, 0) is the top-left of the primary monitor's work area; gOrigin is
// where that lies on the X screen, so global = root - origin.
#pragma once

#include "toolbox/display/DisplayBackend.h"

#include <gtk/gtk.h>

#include <functional>

struct GtkWindowRec {
    WindowRef window = 0;
    GtkWidget* toplevel = nullptr;
    GtkWidget* area = nullptr;      // the drawing area showing the window's structure
    GtkIMContext* im = nullptr;     // the input method of the window's keys
    bool popup = false;
    Rect structure = {0, 0, 0, 0};  // global, as last placed
};

// The record of window (null when the backend has none), of the toplevel or any widget inside it.
GtkWindowRec* GtkFindWindow(WindowRef window);
GtkWindowRec* GtkFindWidget(GtkWidget* widget);

// The queue of input for WaitForInput.
void GtkQueueInput(const DisplayInputRec& input);
bool GtkInputQueued();

// Seconds since the backend opened (DisplayNow).
EventTime GtkNow();
// X screen (root) coordinates to global ones and back.
Point GtkRootToGlobal(double x, double y);
void GtkGlobalToRoot(int h, int v, int* x, int* y);

// The window slots (GtkWindows.cpp).
void GtkNewWindow(WindowRef window);
void GtkNewPopupWindow(WindowRef window);
void GtkDisposeWindow(WindowRef window);
void GtkShowWindow(WindowRef window, Boolean visible);
void GtkOrderWindow(WindowRef window, WindowRef behind);
void GtkSetWindowBounds(WindowRef window, const Rect* contentBounds);
void GtkSetWindowTitle(WindowRef window, const char* title);
void GtkSetWindowModality(WindowRef window, DisplayModality modality, WindowRef parent);
void GtkPresentWindow(WindowRef window, const Rect* damaged);
void GtkPresentWindowFrame(WindowRef window, const Rect* damaged);
void GtkForEachWindow(const std::function<void(GtkWindowRec*)>& visit);
// The X window of a GDK window, 0 for none (GtkX11.cpp).
unsigned long GtkXidOf(GdkWindow* native);
// Sets the cursor last chosen on every native window (GtkDisplay.cpp).
void GtkApplyCursor();

// Connects the input handlers of a new native window (GtkInput.cpp).
void GtkConnectInput(GtkWindowRec* rec);
void GtkDisconnectInput(GtkWindowRec* rec);
// The live state of the keyboard as the key events left it (GtkInput.cpp).
void GtkReadKeys(KeyMap keys);
// A desktop modifier state to Mac modifier bits.
EventModifiers GtkModifiers(guint state);

// Runs GLib's default context until done() answers true or the clock passes deadline (< 0: no limit);
// inputs stay queued. Answers done()'s last answer.
bool GtkIterateUntil(const std::function<bool()>& done, EventTime deadline);
