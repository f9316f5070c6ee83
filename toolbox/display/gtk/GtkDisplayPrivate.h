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

#include "toolbox/color/ColorPicker.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/files/Navigation.h"

#include <gtk/gtk.h>

#include <functional>
#include <utility>
#include <string>
#include <vector>

struct GtkWindowRec {
    WindowRef window = 0;
    GtkWidget* toplevel = nullptr;
    GtkWidget* area = nullptr;      // the drawing area showing the window's structure
    GtkWidget* strip = nullptr;     // a document window's menu-bar strip above it (GtkMenuBar.cpp), or null
    cairo_surface_t* stripImage = nullptr;   // owned: the bar as the strip shows it while another window is in front
    GtkIMContext* im = nullptr;     // the input method of the window's keys
    bool popup = false;
    bool resizable = false;         // the window manager may resize it (a toolbox window with a grow box)
    bool shaped = false;            // its structure is no rectangle: shown and hit only inside it
    // A window the window manager frames: its title bar, borders and boxes are the window manager's, the
    // toolbox draws no frame, and the drawing area shows the content alone. Decided when the native window
    // is made (a window manager runs, and the toolbox's frame of the window has a title bar), for its life.
    bool decorated = false;
    Rect frame = {0, 0, 0, 0};      // decorated: the window manager's frame on each side (top, left ...), pixels
    Rect structure = {0, 0, 0, 0};  // global, as last placed
    Point shift = {0, 0};           // a pop-up of a menu session: where it shows, less where the toolbox put it
    int rootX = 0, rootY = 0;       // where the native window was last put (its top-left, X screen)
    int width = 0, height = 0;      // the native window's size as last asked for or seen (strip included)
    std::vector<std::pair<int, int>> pending;       // positions asked for that no configure event showed yet
    std::vector<std::pair<int, int>> pendingSizes;  // sizes likewise
    // A modal window given the keyboard focus with no window manager: the window that had it, which gets
    // it back when this one hides (0: the focus follows the pointer again).
    unsigned long focusBefore = 0;
    bool tookFocus = false;
    int looksLeft = 0;              // times the window's place is yet to be looked at again (GtkWindows.cpp)
    // Decorated: the window manager has mapped the window since it was last shown; until then a new place
    // or size waits (placeWhenMapped) and is asked for once it has.
    bool mapSeen = false;
    bool placeWhenMapped = false;
    int sizeRetries = 0;            // times the last size asked for was asked for again (GtkWindows.cpp)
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
void GtkSetWindowFullScreen(WindowRef window, Boolean fullScreen);
void GtkPresentWindow(WindowRef window, const Rect* damaged);
void GtkPresentWindowFrame(WindowRef window, const Rect* damaged);
Boolean GtkGetFrameExtents(WindowRef window, Rect* extents);
// The global rectangle the window's drawing area shows: the structure, or the content alone for a window
// the window manager frames.
Rect GtkAreaBounds(const GtkWindowRec* rec);
void GtkForEachWindow(const std::function<void(GtkWindowRec*)>& visit);
// Tells the desktop the program has started (once: when its first window shows).
void GtkStartupComplete();
// Sizes and places the native window on the window's structure (its strip above it).
void GtkPlaceWindow(GtkWindowRec* rec);

// The menu bar (GtkMenuBar.cpp): the slot; a document window's strip (null for other windows); the
// strip's height now (0 before the first bar); the application window shown while no strip is.
void GtkPresentMenuBar(const Rect* damaged);
// Every strip drawn again: which one shows the live bar follows the front window.
void GtkRedrawMenuStrips();
GtkWidget* GtkNewMenuStrip(WindowRef window);
int GtkMenuStripHeight(const GtkWindowRec* rec);
void GtkUpdateAppMenuWindow();
// A menu session's shift (0, 0 outside one), a root point in the session's coordinates, and the end of
// the session once the live state shows no button held while the toolbox tracks no menu. The toolbox's
// tracking (the SetPointerGrab slot) holds the session until it ends, and while the session lasts every
// window's input is given in its coordinates.
Point GtkSessionShift();
Point GtkSessionPoint(double rootX, double rootY);
bool GtkInMenuSession();
void GtkEndMenuSessionIfReleased(uint32_t buttons);
void GtkSetPointerGrab(Boolean grabbed);

// Services (GtkServices.cpp, GtkClipboard.cpp, GtkApp.cpp, GtkX11.cpp).
void GtkGetUserSettings(DisplaySettingsRec* settings);
OSStatus GtkOpenURI(const char* uri);
OSErr GtkPickColor(NColorPickerInfo* info);
OSErr GtkRunFileChooser(NavChooserRec* chooser);
OSErr GtkAskAboutChanges(NavChooserRec* chooser);
// Shows a dialog of GTK's own (file chooser, print and page set-up dialogs, questions) no larger than the
// main screen's work area with its window manager's frame, and centred there when it had to be made smaller.
void GtkPresentInsideWorkArea(GtkWindow* window);
// The native window a dialog of GTK's own belongs to: the toolbox's front document or modal window, null
// when none is shown.
GtkWindow* GtkFrontOwner();
// Printing (GtkPrint.cpp).
OSStatus GtkRunPageSetupDialog(DisplayPageSetupDialogRec* dialog);
OSStatus GtkRunPrintDialog(DisplayPrintDialogRec* dialog);
OSStatus GtkSubmitPrintJob(const DisplayPrintJobRec* job);
void GtkClipboardOwn(const OSType* flavors, uint32_t count);
// A toolbox drag carried on as the desktop's (the DragOut slot, GtkDrag.cpp).
OSErr GtkDragOut(OpaqueDragRef* drag, WindowRef sender, Point where, Boolean* back);
OSStatus GtkClipboardRead(OSType flavor, std::vector<uint8_t>* bytes);
void GtkWatchClipboard();
void GtkWatchQuitSignals();
// command: 0, or a command the running instance gets as a Command input (only those of the program's
// desktop actions: the new document's).
bool GtkHandToRunningInstance(const char* appID, const std::vector<std::string>& paths, uint32_t command);
bool GtkKeyRepeat(int* delayMs, int* intervalMs);   // the X server's key repeat, milliseconds
// The X window of a GDK window, 0 for none (GtkX11.cpp).
unsigned long GtkXidOf(GdkWindow* native);
// Whether a window manager manages the screen now (EWMH's check window), asked of the X server each time.
bool GtkWindowManagerRuns();
// Whether the root point lies over one of the application's shown windows (pop-ups aside).
bool GtkOverOurWindows(int rootX, int rootY);
// Asks the window manager for the frame it would give the (realized, perhaps unmapped) window, and reads
// what it said (_NET_FRAME_EXTENTS): false while it has said nothing.
void GtkRequestFrameExtents(GdkWindow* native);
bool GtkReadFrameExtents(GdkWindow* native, int* left, int* right, int* top, int* bottom);
// Whether the X server's keyboard focus is on the top-level native window (or inside it) because someone
// put it there: false while the focus only follows the pointer (PointerRoot) or is on another window.
bool GtkHasDesktopFocus(GdkWindow* native);
// With no window manager to do it, gives the shown top-level native window the keyboard focus now, whatever
// the focus was (following the pointer, on another window): answers the window that had it (to give it
// back when native hides), 0 when none did (it followed the pointer).
unsigned long GtkTakeDesktopFocus(GdkWindow* native);
void GtkReturnDesktopFocus(unsigned long before);
// Sets the cursor last chosen on every native window (GtkDisplay.cpp).
void GtkApplyCursor();

// Connects the input handlers of a new native window (GtkInput.cpp).
void GtkConnectInput(GtkWindowRec* rec);
void GtkDisconnectInput(GtkWindowRec* rec);
// Connects the key handlers of the application's bar window: its keys go to the application (window 0).
void GtkConnectApplicationKeys(GtkWidget* toplevel);
// The live state of the keyboard as the key events left it (GtkInput.cpp).
void GtkReadKeys(KeyMap keys);
// The input method's caret rectangle (global) for window (the SetTextInputRect slot).
void GtkSetTextInputRect(WindowRef window, const Rect* rect);
// A desktop modifier state to Mac modifier bits.
EventModifiers GtkModifiers(guint state);

// Runs GLib's default context until done() answers true or the clock passes deadline (< 0: no limit);
// inputs stay queued. Answers done()'s last answer.
bool GtkIterateUntil(const std::function<bool()>& done, EventTime deadline);
