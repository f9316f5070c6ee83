// GtkMenuBar.cpp - the toolbox's menu bar where Linux users look for it: a strip at the top of each
// document window showing the bar's image, and a small application window showing it while no document
// window is shown; menus tracked from a strip open under that strip.
//
// The toolbox knows one bar, at the top of the main screen, and tracks its menus in global coordinates
// with the live pointer. A press in a strip starts a menu session: the press reaches the toolbox at the
// point the bar would have at the top of the screen, and until the button is seen released the backend
// shifts everything of the session by the strip's offset from there: the live pointer (taken back by
// it), pop-up windows (placed down by it) and their input. Nothing above the backend changes.
//
// One bar is live: the one the toolbox draws, shown in the strip of the document window in front (or in the
// application window). Every other document window's strip shows the bar as it was when that window was
// last in front, with no title hilited, so that each strip shows its own window's menus; a press in such
// a strip first activates its window (as a window manager's click would), whose menus the toolbox then
// installs, and so the title pressed opens the menu it shows.
//
// Owns the application's bar window, the session's offset and whether a bar has been presented yet
// (before that no strip is shown, so windows of a program without menus carry none).
#include "toolbox/display/gtk/GtkDisplay.h"

#include "toolbox/display/gtk/GtkDisplayPrivate.h"

#include "toolbox/display/WindowPixels.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/windows/Windows.h"

namespace {

bool gBarPresented = false;
GtkWidget* gAppWindow = nullptr;   // the application's bar window, made with the first bar
GtkWidget* gAppStrip = nullptr;
bool gSession = false;
bool gTracking = false;   // the toolbox tracks a menu (GtkSetPointerGrab)
Point gSessionShift = {0, 0};       // global; what a session subtracts from the pointer and adds to pop-ups

constexpr int kAppWindowWidth = 640;   // the application window's width, pixels: room for the bar's titles

int16_t BarHeight()
{
    return GetMBarHeight();
}

// The window whose strip shows the live bar: the document window in front, 0 for the application window.
WindowRef LiveStripWindow()
{
    const WindowRef front = GetFrontWindowOfClass(kDocumentWindowClass, true);
    const GtkWindowRec* rec = front ? GtkFindWindow(front) : nullptr;
    return rec && rec->strip && gtk_widget_get_visible(rec->toplevel) ? front : 0;
}

// A copy of the live bar's pixels, to show once its window is no longer in front.
cairo_surface_t* CopyOfBar()
{
    GWorldPtr bar = MenuBarImage();
    Rect bounds{};
    cairo_surface_t* image = bar ? DisplayPortImage(bar, &bounds) : nullptr;
    if (!image)
        return nullptr;
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cairo_image_surface_get_width(image),
                                                       cairo_image_surface_get_height(image));
    cairo_t* cr = cairo_create(copy);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(image);
    return copy;
}

gboolean DrawStrip(GtkWidget*, cairo_t* cr, gpointer data)
{
    const WindowRef window = WindowRef(GPOINTER_TO_UINT(data));
    GtkWindowRec* rec = window ? GtkFindWindow(window) : nullptr;
    cairo_surface_t* image = nullptr;
    if (rec && rec->stripImage && window != LiveStripWindow()) {
        image = cairo_surface_reference(rec->stripImage);
    } else {
        GWorldPtr bar = MenuBarImage();
        Rect bounds{};
        image = bar ? DisplayPortImage(bar, &bounds) : nullptr;
    }
    if (!image) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        return TRUE;
    }
    cairo_set_source_rgb(cr, 1, 1, 1);   // past the bar's right end
    cairo_paint(cr);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_surface_destroy(image);
    return TRUE;
}

// The bar's left edge, global (the main screen's left).
int16_t BarLeft()
{
    GWorldPtr bar = MenuBarImage();
    Rect bounds{};
    if (bar)
        GetPortBounds(bar, &bounds);
    return bounds.left;
}

void QueueStripMouse(DisplayInputKind kind, GdkEventButton* press, double rootX, double rootY, guint state,
                     guint button)
{
    DisplayInputRec input;
    input.kind = kind;
    input.window = 0;   // the bar belongs to the application
    input.where = GtkSessionPoint(rootX, rootY);
    input.button = button == 3 ? kMouseButtonSecondary : button == 2 ? kMouseButtonTertiary : kMouseButtonPrimary;
    input.modifiers = GtkModifiers(state);
    (void)press;
    GtkQueueInput(input);
}

gboolean StripPress(GtkWidget*, GdkEventButton* event, gpointer data)
{
    if (event->type != GDK_BUTTON_PRESS)
        return TRUE;
    const WindowRef window = WindowRef(GPOINTER_TO_UINT(data));
    if (window && window != LiveStripWindow() && !GtkInMenuSession()) {
        DisplayInputRec activate;   // the strip's window comes to the front with its menus first
        activate.kind = DisplayInputKind::WindowActivate;
        activate.window = window;
        activate.active = true;
        GtkQueueInput(activate);
    }
    // The strip's top-left is the bar's top-left for this session.
    const Point stripOrigin = GtkRootToGlobal(event->x_root - event->x, event->y_root - event->y);
    gSession = true;
    gSessionShift = {stripOrigin.v, int16_t(stripOrigin.h - BarLeft())};
    QueueStripMouse(DisplayInputKind::MouseDown, event, event->x_root, event->y_root, event->state, event->button);
    return TRUE;
}

gboolean StripRelease(GtkWidget*, GdkEventButton* event, gpointer)
{
    QueueStripMouse(DisplayInputKind::MouseUp, event, event->x_root, event->y_root, event->state, event->button);
    return TRUE;
}

gboolean StripMotion(GtkWidget*, GdkEventMotion* event, gpointer)
{
    const bool held = event->state & (GDK_BUTTON1_MASK | GDK_BUTTON2_MASK | GDK_BUTTON3_MASK);
    QueueStripMouse(held ? DisplayInputKind::MouseDragged : DisplayInputKind::MouseMoved, nullptr, event->x_root,
                    event->y_root, event->state, 1);
    return TRUE;
}

gboolean AppWindowClose(GtkWidget*, GdkEvent*, gpointer)
{
    DisplayInputRec input;
    input.kind = DisplayInputKind::AppQuit;   // closing the application's only window asks it to quit
    GtkQueueInput(input);
    return TRUE;
}

GtkWidget* NewStrip(WindowRef window)
{
    GtkWidget* strip = gtk_drawing_area_new();
    gtk_widget_add_events(strip, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK);
    g_signal_connect(strip, "draw", G_CALLBACK(DrawStrip), GUINT_TO_POINTER(window));
    g_signal_connect(strip, "button-press-event", G_CALLBACK(StripPress), GUINT_TO_POINTER(window));
    g_signal_connect(strip, "button-release-event", G_CALLBACK(StripRelease), nullptr);
    g_signal_connect(strip, "motion-notify-event", G_CALLBACK(StripMotion), nullptr);
    gtk_widget_set_no_show_all(strip, TRUE);   // shown once there is a bar
    return strip;
}

void MakeAppWindow()
{
    gAppWindow = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    g_object_ref_sink(gAppWindow);
    GtkWindow* top = GTK_WINDOW(gAppWindow);
    gtk_window_set_title(top, g_get_application_name() ? g_get_application_name() : "");
    gtk_window_set_resizable(top, FALSE);
    gtk_window_set_gravity(top, GDK_GRAVITY_STATIC);
    gAppStrip = NewStrip(0);
    gtk_widget_set_size_request(gAppStrip, kAppWindowWidth, BarHeight());
    gtk_widget_show(gAppStrip);
    gtk_container_add(GTK_CONTAINER(gAppWindow), gAppStrip);
    g_signal_connect(gAppWindow, "delete-event", G_CALLBACK(AppWindowClose), nullptr);
    GtkConnectApplicationKeys(gAppWindow);
    int x = 0, y = 0;
    GtkGlobalToRoot(0, 0, &x, &y);   // where the bar is at the top of the main screen
    gtk_window_move(top, x, y);
}

void PresentMenuBar(const Rect*)
{
    if (!gBarPresented) {
        gBarPresented = true;
        GtkForEachWindow([](GtkWindowRec* rec) {
            if (rec->strip) {
                gtk_widget_set_size_request(rec->strip, -1, BarHeight());
                gtk_widget_show(rec->strip);
                GtkPlaceWindow(rec);
            }
        });
    }
    // The live window keeps a copy of its menus for when another comes to the front.
    if (GtkWindowRec* live = GtkFindWindow(LiveStripWindow()); live && MenuBarHilitedMenu() == 0) {
        if (live->stripImage)
            cairo_surface_destroy(live->stripImage);
        live->stripImage = CopyOfBar();
    }
    GtkRedrawMenuStrips();
    GtkUpdateAppMenuWindow();
    if (gAppStrip)
        gtk_widget_queue_draw(gAppStrip);
}

}   // namespace

void GtkRedrawMenuStrips()
{
    GtkForEachWindow([](GtkWindowRec* rec) {
        if (rec->strip)
            gtk_widget_queue_draw(rec->strip);
    });
}

void GtkPresentMenuBar(const Rect* damaged)
{
    PresentMenuBar(damaged);
}

GtkWidget* GtkNewMenuStrip(WindowRef window)
{
    WindowClass windowClass = kDocumentWindowClass;
    GetWindowClass(window, &windowClass);
    if (windowClass != kDocumentWindowClass)
        return nullptr;
    GtkWidget* strip = NewStrip(window);
    if (gBarPresented) {
        gtk_widget_set_size_request(strip, -1, BarHeight());
        gtk_widget_show(strip);
    }
    return strip;
}

int GtkMenuStripHeight(const GtkWindowRec* rec)
{
    return rec->strip && gBarPresented ? BarHeight() : 0;
}

void GtkUpdateAppMenuWindow()
{
    if (!gBarPresented)
        return;
    bool stripShown = false;
    GtkForEachWindow([&](GtkWindowRec* rec) {
        stripShown = stripShown || (rec->strip && gtk_widget_get_visible(rec->toplevel));
    });
    if (!gAppWindow && !stripShown)
        MakeAppWindow();
    if (gAppWindow && stripShown != !gtk_widget_get_visible(gAppWindow)) {
        gtk_widget_set_visible(gAppWindow, !stripShown);
        if (!stripShown)
            GtkStartupComplete();
    }
}

unsigned long GtkDisplayApplicationWindow()
{
    return gAppWindow && gtk_widget_get_mapped(gAppWindow) ? GtkXidOf(gtk_widget_get_window(gAppWindow)) : 0;
}

Point GtkSessionShift()
{
    return gSession ? gSessionShift : Point{0, 0};
}

Point GtkSessionPoint(double rootX, double rootY)
{
    Point p = GtkRootToGlobal(rootX, rootY);
    if (gSession) {
        p.h = int16_t(p.h - gSessionShift.h);
        p.v = int16_t(p.v - gSessionShift.v);
    }
    return p;
}

bool GtkInMenuSession()
{
    return gSession;
}

void GtkEndMenuSessionIfReleased(uint32_t buttons)
{
    if (gSession && buttons == 0 && !gTracking)
        gSession = false;
}

void GtkSetPointerGrab(Boolean grabbed)
{
    gTracking = grabbed;
    if (!gTracking)
        gSession = false;   // the tracking that used the session's coordinates is over
}
