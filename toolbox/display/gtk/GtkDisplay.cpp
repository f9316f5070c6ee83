// GtkDisplay.cpp - the GTK backend's record, its connection to the display, the screens, the clock, the
// input queue and the waits, the live pointer and keyboard, the cursor and the bell.
//
// Owns the input queue (inputs in the order the handlers saw them), the clock's start, the global origin
// and the cursor last set. Waiting iterates GLib's default context: a wait with a deadline adds a one-shot
// GLib timeout for it (milliseconds rounded up) so the iteration wakes in time; toolbox timers never become
// GLib sources.
#include "toolbox/display/gtk/GtkDisplay.h"

#include "toolbox/display/gtk/GtkDisplayPrivate.h"
#include "toolbox/memory/GLibQuarks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>

namespace {

std::deque<DisplayInputRec> gInput;
gint64 gStart = 0;          // g_get_monotonic_time() when the backend opened, microseconds
int gOriginX = 0, gOriginY = 0;
bool gOpen = false;
DisplayCursorRec gCursor;
GdkCursor* gGdkCursor = nullptr;

// The menu bar's height on the main screen, logical pixels.
constexpr int16_t kMenuBarHeight = 22;

// The primary monitor (the first when none is marked).
GdkMonitor* PrimaryMonitor(GdkDisplay* display)
{
    GdkMonitor* primary = gdk_display_get_primary_monitor(display);
    return primary ? primary : gdk_display_get_monitor(display, 0);
}

void UpdateOrigin()
{
    GdkDisplay* display = gdk_display_get_default();
    GdkMonitor* primary = display ? PrimaryMonitor(display) : nullptr;
    if (!primary)
        return;
    GdkRectangle area;
    gdk_monitor_get_workarea(primary, &area);
    gOriginX = area.x;
    gOriginY = area.y;
}

void ScreensChanged()
{
    UpdateOrigin();
    DisplayInputRec input;
    input.kind = DisplayInputKind::ScreensChanged;
    GtkQueueInput(input);
}

int16_t GtkGetScreens(ScreenDeviceRec* screens, int16_t max)
{
    GdkDisplay* display = gdk_display_get_default();
    const int count = display ? gdk_display_get_n_monitors(display) : 0;
    if (count < 1) {
        screens[0] = {{0, 0, 1080, 1920}, 32, false, kMenuBarHeight};
        return 1;
    }
    GdkMonitor* primary = PrimaryMonitor(display);
    int16_t n = 0;
    auto add = [&](GdkMonitor* monitor) {
        GdkRectangle area;
        gdk_monitor_get_workarea(monitor, &area);
        if (n < max) {
            const Point topLeft = GtkRootToGlobal(area.x, area.y);
            screens[n] = {{topLeft.v, topLeft.h, int16_t(topLeft.v + area.height), int16_t(topLeft.h + area.width)},
                          32, false, monitor == primary ? kMenuBarHeight : int16_t(0)};
        }
        n++;
    };
    add(primary);
    for (int i = 0; i < count; i++)
        if (GdkMonitor* m = gdk_display_get_monitor(display, i); m != primary)
            add(m);
    return n;
}

EventTime Now()
{
    return double(g_get_monotonic_time() - gStart) / 1e6;
}

gboolean TimeoutFired(gpointer fired)
{
    *static_cast<bool*>(fired) = true;
    return G_SOURCE_REMOVE;
}

// A press the toolbox has taken and whose release it has not: polls then follow the queue (FollowQueue).
bool gPressTaken = false;

Boolean GtkWaitForInput(EventTime deadline, DisplayInputRec* input)
{
    GtkIterateUntil([] { return GtkInputQueued() || DisplayExternalInputPending(); }, deadline);
    if (gInput.empty())
        return false;
    *input = gInput.front();
    gInput.pop_front();
    if (input->kind == DisplayInputKind::MouseDown)
        gPressTaken = true;
    else if (input->kind == DisplayInputKind::MouseUp)
        gPressTaken = false;
    return true;
}

// The device runs ahead of the input queued for the toolbox: a loop that polls while it handles a press
// (a drag, a selection, a menu) must see what happened after that press in order, or a quick click reads
// as a button still held (or as a drag to wherever the pointer went next). So while a press the toolbox
// took is under way, the drags at the head of the queue are the pointer's path (taken: they belong to the
// loop), and a release at the head is the end of the press (left queued, for whoever waits for it); with
// neither, the device says where things are.
void FollowQueue(DisplayLiveInputRec* live)
{
    while (gPressTaken && !gInput.empty()) {
        const DisplayInputRec& head = gInput.front();
        if (head.kind == DisplayInputKind::MouseDragged) {
            live->where = head.where;
            live->buttons |= 1u;
            gInput.pop_front();
            continue;
        }
        if (head.kind == DisplayInputKind::MouseUp) {
            live->where = head.where;
            live->buttons &= ~(1u << (std::max<uint16_t>(head.button, 1) - 1));
        }
        return;
    }
}

void GtkReadLiveInput(DisplayLiveInputRec* live)
{
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    GdkDisplay* display = gdk_display_get_default();
    GdkSeat* seat = gdk_display_get_default_seat(display);
    GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
    if (!pointer)
        return;
    int x = 0, y = 0;
    gdk_device_get_position(pointer, nullptr, &x, &y);
    live->where = GtkSessionPoint(x, y);
    GdkModifierType state = GdkModifierType(0);
    gdk_device_get_state(pointer, gdk_get_default_root_window(), nullptr, &state);
    live->buttons = (state & GDK_BUTTON1_MASK ? 1u : 0u) | (state & GDK_BUTTON3_MASK ? 2u : 0u)
                    | (state & GDK_BUTTON2_MASK ? 4u : 0u);
    live->modifiers = GtkModifiers(state);
    GtkReadKeys(live->keys);
    // The modifier keys held, as the modifier state says (the key events give no code for them).
    KeyMapSet(live->keys, kVK_Command, live->modifiers & cmdKey);
    KeyMapSet(live->keys, kVK_Shift, live->modifiers & shiftKey);
    KeyMapSet(live->keys, kVK_CapsLock, live->modifiers & alphaLock);
    KeyMapSet(live->keys, kVK_Option, live->modifiers & optionKey);
    KeyMapSet(live->keys, kVK_Control, live->modifiers & controlKey);
    FollowQueue(live);
    GtkEndMenuSessionIfReleased(live->buttons);
}

// A modal window comes to the front with the keyboard focus: a window manager gives it when asked; with
// none, the window takes it itself, wherever the pointer is.
void GtkModalOpened(WindowRef window, DisplayModalKind, const char*)
{
    GtkWindowRec* rec = GtkFindWindow(window);
    if (!rec || rec->popup)
        return;
    gtk_window_present(GTK_WINDOW(rec->toplevel));
    if (GtkWindowManagerRuns() || !gtk_widget_get_mapped(rec->toplevel))
        return;
    const unsigned long before = GtkTakeDesktopFocus(gtk_widget_get_window(rec->toplevel));
    if (!rec->tookFocus)
        rec->focusBefore = before;
    rec->tookFocus = true;
}

void GtkSleep(EventTime until)
{
    GtkIterateUntil([] { return false; }, until);
}

void GtkBeep()
{
    if (GdkDisplay* display = gdk_display_get_default())
        gdk_display_beep(display);
}

const char* CursorName(DisplayCursorShape shape)
{
    switch (shape) {
    case DisplayCursorShape::Arrow: return "default";
    case DisplayCursorShape::IBeam: return "text";
    case DisplayCursorShape::Crosshair: return "crosshair";
    case DisplayCursorShape::Plus: return "cell";
    case DisplayCursorShape::Watch: return "wait";
    case DisplayCursorShape::ClosedHand: return "grabbing";
    case DisplayCursorShape::OpenHand: return "grab";
    case DisplayCursorShape::PointingHand: return "pointer";
    case DisplayCursorShape::ContextualMenu: return "context-menu";
    case DisplayCursorShape::Copy: return "copy";
    case DisplayCursorShape::NotAllowed: return "not-allowed";
    case DisplayCursorShape::ResizeLeftRight: return "ew-resize";
    case DisplayCursorShape::ResizeUpDown: return "ns-resize";
    case DisplayCursorShape::Custom: break;
    }
    return "default";
}

// A 16 x 16 cursor from one-bit data and mask rows (bit 15 the leftmost pixel): black where data is set,
// white where only the mask is, clear elsewhere.
GdkCursor* CustomCursor(GdkDisplay* display, const DisplayCursorRec& c)
{
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, 16, 16);
    if (!pixbuf)
        return nullptr;
    guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    for (int y = 0; y < 16; y++) {
        for (int x = 0; x < 16; x++) {
            const bool black = c.data[y] >> (15 - x) & 1, shown = black || (c.mask[y] >> (15 - x) & 1);
            guchar* p = pixels + y * stride + x * 4;
            p[0] = p[1] = p[2] = black ? 0 : 255;
            p[3] = shown ? 255 : 0;
        }
    }
    const int hotX = std::clamp<int>(c.hotSpot.h, 0, 15), hotY = std::clamp<int>(c.hotSpot.v, 0, 15);
    GdkCursor* cursor = gdk_cursor_new_from_pixbuf(display, pixbuf, hotX, hotY);
    g_object_unref(pixbuf);
    return cursor;
}

void GtkSetCursor(const DisplayCursorRec* cursor)
{
    GdkDisplay* display = gdk_display_get_default();
    if (!display)
        return;
    gCursor = *cursor;
    if (gGdkCursor)
        g_object_unref(gGdkCursor);
    if (!cursor->visible || cursor->obscured)
        gGdkCursor = gdk_cursor_new_from_name(display, "none");
    else if (cursor->shape == DisplayCursorShape::Custom)
        gGdkCursor = CustomCursor(display, *cursor);
    else
        gGdkCursor = gdk_cursor_new_from_name(display, CursorName(cursor->shape));
    GtkApplyCursor();
}

}   // namespace

void GtkApplyCursor()
{
    GtkForEachWindow([](GtkWindowRec* rec) {
        if (GdkWindow* w = rec->area ? gtk_widget_get_window(rec->area) : nullptr)
            gdk_window_set_cursor(w, gGdkCursor);
    });
}

bool GtkIterateUntil(const std::function<bool()>& done, EventTime deadline)
{
    for (;;) {
        KeepQuarkArraysWhenGrown();   // widgets and dialogs name quarks as they are first made
        if (done())
            return true;
        const EventTime now = Now();
        if (deadline >= 0 && now >= deadline) {
            // Out of time: what already waits is still taken (a poll with a deadline of now sees it).
            for (int i = 0; i < 64 && g_main_context_iteration(nullptr, FALSE); i++) {
                if (done())
                    return true;
            }
            return done();
        }
        bool fired = false;
        guint timeout = 0;
        if (deadline >= 0)
            timeout = g_timeout_add(guint(std::ceil((deadline - now) * 1000)), TimeoutFired, &fired);
        g_main_context_iteration(nullptr, TRUE);
        if (timeout && !fired)
            g_source_remove(timeout);
    }
}

void GtkQueueInput(const DisplayInputRec& input)
{
    DisplayInputRec in = input;
    if (in.when <= 0)
        in.when = Now();
    // Motion comes faster than a loop takes it: a move replaces a move of the same kind still waiting.
    const bool motion = in.kind == DisplayInputKind::MouseMoved || in.kind == DisplayInputKind::MouseDragged;
    if (motion && !gInput.empty() && gInput.back().kind == in.kind && gInput.back().window == in.window) {
        gInput.back() = in;
        return;
    }
    gInput.push_back(in);
}

bool GtkInputQueued()
{
    return !gInput.empty();
}

EventTime GtkNow()
{
    return Now();
}

Point GtkRootToGlobal(double x, double y)
{
    auto clamp16 = [](double d) { return int16_t(std::clamp(std::floor(d), -32768.0, 32767.0)); };
    return Point{clamp16(y - gOriginY), clamp16(x - gOriginX)};
}

void GtkGlobalToRoot(int h, int v, int* x, int* y)
{
    *x = h + gOriginX;
    *y = v + gOriginY;
}

bool GtkDisplayOpen(std::string* reason)
{
    if (gOpen)
        return true;
    gdk_set_allowed_backends("x11");
    if (!g_get_prgname()) {
        // The program's name names its windows' class for the desktop (the entry's StartupWMClass).
        gchar* self = g_file_read_link("/proc/self/exe", nullptr);
        gchar* name = self ? g_path_get_basename(self) : nullptr;
        g_set_prgname(name ? name : "corvantine");
        g_free(name);
        g_free(self);
    }
    // The windows are drawn with cairo into their backing surfaces and nothing draws through OpenGL: GDK is
    // told so before it opens the display, else it loads the GL library and the whole software renderer
    // (LLVM with it) only to pick visuals: 60 to 90 ms before the first window. A GDK_GL the user set
    // holds, and the children the program starts inherit none it set itself.
    const bool glChosen = std::getenv("GDK_GL") != nullptr;
    if (!glChosen)
        g_setenv("GDK_GL", "disable", TRUE);
    const char* name = std::getenv("DISPLAY");
    const bool opened = name && *name && gtk_init_check(nullptr, nullptr);
    if (!glChosen)
        g_unsetenv("GDK_GL");
    if (!opened) {
        if (reason)
            *reason = name && *name ? std::string("cannot open the X display ") + name + ": use --headless"
                                    : "no X display: set DISPLAY or use --headless";
        return false;
    }
    gOpen = true;
    gStart = g_get_monotonic_time();
    UpdateOrigin();
    GdkDisplay* display = gdk_display_get_default();
    auto changed = +[](GdkDisplay*, GdkMonitor*, gpointer) { ScreensChanged(); };
    g_signal_connect(display, "monitor-added", G_CALLBACK(changed), nullptr);
    g_signal_connect(display, "monitor-removed", G_CALLBACK(changed), nullptr);
    // A monitor's size or a panel's space (the work area) changing.
    auto screenChanged = +[](GdkScreen*, gpointer) { ScreensChanged(); };
    g_signal_connect(gdk_screen_get_default(), "monitors-changed", G_CALLBACK(screenChanged), nullptr);
    g_signal_connect(gdk_screen_get_default(), "size-changed", G_CALLBACK(screenChanged), nullptr);
    GtkWatchClipboard();
    return true;
}

const DisplayBackendRec kGtkDisplay = {
    .name = "gtk",
    .GetScreens = GtkGetScreens,
    .NewNativeWindow = GtkNewWindow,
    .NewPopupWindow = GtkNewPopupWindow,
    .DisposeNativeWindow = GtkDisposeWindow,
    .ShowNativeWindow = GtkShowWindow,
    .OrderNativeWindow = GtkOrderWindow,
    .SetNativeWindowBounds = GtkSetWindowBounds,
    .SetNativeWindowTitle = GtkSetWindowTitle,
    .SetNativeWindowModality = GtkSetWindowModality,
    .SetNativeWindowFullScreen = GtkSetWindowFullScreen,
    .GetNativeFrameExtents = GtkGetFrameExtents,
    .PresentWindow = GtkPresentWindow,
    .PresentWindowFrame = GtkPresentWindowFrame,
    .WaitForInput = GtkWaitForInput,
    .InputCanCome = nullptr,            // the desktop can always send more
    .WakeForExternalInput = [] { g_main_context_wakeup(nullptr); },
    .ReadLiveInput = GtkReadLiveInput,
    .TrackPopupMenu = nullptr,          // the toolbox tracks its menus with the live pointer
    .ReportUnscriptedModal = nullptr,
    .ModalOpened = GtkModalOpened,
    .Beep = GtkBeep,
    .SetCursor = GtkSetCursor,
    .Now = Now,
    .DateTime = nullptr,                // the system's clock
    .Sleep = GtkSleep,
    .PickColor = GtkPickColor,
    .RunFileChooser = GtkRunFileChooser,
    .RunPageSetupDialog = GtkRunPageSetupDialog,
    .RunPrintDialog = GtkRunPrintDialog,
    .SubmitPrintJob = GtkSubmitPrintJob,
    .SetPointerGrab = GtkSetPointerGrab,
    .PresentMenuBar = GtkPresentMenuBar,
    .SetTextInputRect = GtkSetTextInputRect,
    .GetUserSettings = GtkGetUserSettings,
    .OpenURI = GtkOpenURI,
    .ClipboardOwn = GtkClipboardOwn,
    .ClipboardRead = GtkClipboardRead,
    .DropOutside = nullptr,             // a drag that leaves the windows becomes the desktop's (DragOut)
    .DragOut = GtkDragOut,
};
