// GtkWindows.cpp - a native window per toolbox window: a GTK toplevel (a pop-up window for menus and help
// tags) whose drawing area paints the frame and content ports as the toolbox left them.
//
// Owns the window records (gWindows), made by NewNativeWindow and freed by DisposeNativeWindow.
//  (1) While a window manager runs, a window whose toolbox frame has a title bar (documents, palettes,
//      movable dialogs) is an ordinary top-level window that the window manager frames: its title bar,
//      borders, move, resize, raise, minimise and close are the window manager's; the native window covers
//      the content (and a document's menu strip above it), and the toolbox learns the frame's thickness
//      (GetNativeFrameExtents) and draws none of its own.
//  (2) Every other window (no window manager, frameless dialogs, pictures-framed windows) is undecorated:
//      the toolbox draws its frame, the native window covers the whole structure and is shaped as it when
//      it is no rectangle.
//  (3) Gravity STATIC makes a move address the native window's own top-left, framed or not.
#include "toolbox/display/gtk/GtkDisplay.h"

#include "toolbox/display/gtk/GtkDisplayPrivate.h"

#include "toolbox/display/WindowPixels.h"
#include "toolbox/quickdraw/PortSurface.h"
#include "toolbox/windows/Windows.h"

#include <climits>
#include <map>
#include <memory>

namespace {

std::map<WindowRef, std::unique_ptr<GtkWindowRec>> gWindows;

Rect StructureOf(WindowRef window)
{
    Rect structure{};
    if (GetWindowBounds(window, kWindowStructureRgn, &structure) != noErr || EmptyRect(&structure))
        GetWindowBounds(window, kWindowContentRgn, &structure);
    return structure;
}

// What a configure event shows of one property of the native window (its position or its size) against
// the requests no configure event showed yet: one we asked for confirms it and every request before it;
// with none outstanding, a value other than the last known one is the window manager's doing (true).
bool ChangedByWindowManager(std::vector<std::pair<int, int>>& pending, std::pair<int, int> seen,
                            std::pair<int, int> known)
{
    for (size_t i = pending.size(); i-- > 0;) {
        if (pending[i] == seen) {
            pending.erase(pending.begin(), pending.begin() + long(i) + 1);
            return false;
        }
    }
    return pending.empty() && seen != known;   // else on its way to where we asked
}

// Asks for value once: a request equal to the last one asked for (or seen) is no request.
void Request(std::vector<std::pair<int, int>>& pending, std::pair<int, int> value)
{
    if (pending.size() == 16)
        pending.erase(pending.begin());   // a window manager that ignores our requests
    if (pending.empty() || pending.back() != value)
        pending.push_back(value);
}

// The native window reached a new place or size. What the window manager did on its own (a move, or a
// resize of a window with a grow box) reaches the toolbox as the content rectangle it gives: the same
// frame around the content, the menu strip above it.
gboolean LookAgain(gpointer data);

gboolean Configured(GtkWidget* toplevel, GdkEventConfigure* event, gpointer data)
{
    GtkWindowRec* rec = GtkFindWindow(WindowRef(GPOINTER_TO_UINT(data)));
    GdkWindow* native = gtk_widget_get_window(toplevel);
    if (!rec || !native)
        return FALSE;
    // A window manager may move the window inside its frame before it puts the frame in place, and then
    // tell the window nothing of the frame's move (to it, the window was there all along), so where the
    // window lies after the server's configure event is looked at again once it has had time to place it.
    if (!event->send_event && rec->looksLeft == 0 && GtkWindowManagerRuns()) {
        rec->looksLeft = 3;
        g_timeout_add(100, LookAgain, data);
    }
    int x = 0, y = 0;
    gdk_window_get_origin(native, &x, &y);
    const bool moved = ChangedByWindowManager(rec->pending, {x, y}, {rec->rootX, rec->rootY});
    const bool sizeChanged = ChangedByWindowManager(rec->pendingSizes, {event->width, event->height},
                                                    {rec->width, rec->height});
    const bool resized = rec->resizable && sizeChanged;
    if (!rec->resizable && !rec->popup && sizeChanged) {
        // No grow box: its size stays the toolbox's, asked for again. Until an answer shows the size asked
        // for, one showing another is an answer to an earlier request, no resize to undo: undoing each would
        // never end under a window manager that holds the window to the size GTK told it last, and GTK, its
        // answers coming all the while, would never tell it the new size nor draw the window.
        Request(rec->pendingSizes, {rec->width, rec->height});
        gdk_window_resize(native, rec->width, rec->height);
    }
    if (!moved && !resized)
        return FALSE;
    Rect content{};
    GetWindowBounds(rec->window, kWindowContentRgn, &content);
    if (moved) {
        OffsetRect(&content, int16_t(x - rec->rootX), int16_t(y - rec->rootY));
        rec->rootX = x;
        rec->rootY = y;
    }
    if (resized) {
        const Rect area = GtkAreaBounds(rec);
        const int frameWidth = (area.right - area.left) - (content.right - content.left);
        const int frameHeight = (area.bottom - area.top) - (content.bottom - content.top);
        content.right = int16_t(content.left + std::max(1, event->width - frameWidth));
        content.bottom = int16_t(content.top + std::max(1, event->height - GtkMenuStripHeight(rec) - frameHeight));
        rec->width = event->width;
        rec->height = event->height;
    }
    DisplayInputRec input;
    input.kind = resized ? DisplayInputKind::WindowResized : DisplayInputKind::WindowMoved;
    input.window = rec->window;
    input.bounds = content;
    GtkQueueInput(input);
    return FALSE;
}

// A size asked for while the window manager was busy with the window (taking it in, placing it) can go
// unanswered: the window keeps its old size though the toolbox draws it at the new one. Asked for again,
// twice at most, so that a window manager that holds the window to another size is not fought.
void AskForSizeAgain(GtkWindowRec* rec)
{
    GdkWindow* native = gtk_widget_get_window(rec->toplevel);
    if (!rec->resizable || rec->pendingSizes.empty() || !native || rec->sizeRetries >= 2)
        return;
    int width = 0, height = 0;
    gdk_window_get_geometry(native, nullptr, nullptr, &width, &height);
    const auto [askedWidth, askedHeight] = rec->pendingSizes.back();
    if (width == askedWidth && height == askedHeight)
        return;
    rec->sizeRetries++;
    gdk_window_resize(native, askedWidth, askedHeight);
}

// Where the window lies now, heard of as the window manager's report of its place at its present size.
gboolean LookAgain(gpointer data)
{
    GtkWindowRec* rec = GtkFindWindow(WindowRef(GPOINTER_TO_UINT(data)));
    if (!rec || rec->looksLeft <= 0)
        return G_SOURCE_REMOVE;   // gone, or a new window that took its number
    if (gtk_widget_get_mapped(rec->toplevel)) {
        AskForSizeAgain(rec);
        GdkEventConfigure seen{};
        seen.send_event = TRUE;
        seen.width = rec->width;
        seen.height = rec->height;
        Configured(rec->toplevel, &seen, data);
    }
    static constexpr guint kWaits[] = {1500, 400};   // ms until the next look, by looks left
    if (--rec->looksLeft > 0)
        g_timeout_add(kWaits[rec->looksLeft - 1], LookAgain, data);
    return G_SOURCE_REMOVE;
}

// A window the window manager frames is where it put it once it shows: a window manager may place a new
// window by its own policy instead of where it was asked to. The toolbox hears of a place other than the
// one asked for as of a move.
gboolean Mapped(GtkWidget* toplevel, GdkEvent*, gpointer data)
{
    GtkWindowRec* rec = GtkFindWindow(WindowRef(GPOINTER_TO_UINT(data)));
    if (!rec)
        return FALSE;
    rec->mapSeen = true;
    rec->pending.clear();   // where it shows now answers every request made before
    if (rec->placeWhenMapped) {
        // Moved or resized while the window manager was taking it in: where the toolbox has it now holds.
        rec->placeWhenMapped = false;
        rec->pendingSizes.clear();
        rec->rootX = rec->rootY = INT_MIN;
        GtkPlaceWindow(rec);
        return FALSE;
    }
    GdkEventConfigure seen{};
    seen.width = rec->width;
    seen.height = rec->height;
    return Configured(toplevel, &seen, data);
}

gboolean Draw(GtkWidget*, cairo_t* cr, gpointer data)
{
    const WindowRef window = WindowRef(GPOINTER_TO_UINT(data));
    GtkWindowRec* rec = GtkFindWindow(window);
    if (!rec || !IsValidWindowRef(window))
        return TRUE;
    // The window as a dump paints it, from the structure's top-left: the area may start at the content.
    const Rect structure = StructureOf(window), area = GtkAreaBounds(rec);
    cairo_translate(cr, structure.left - area.left, structure.top - area.top);
    DisplayPaintWindow(cr, window);
    return TRUE;
}

// The window a palette or a dialog belongs to: the front window of the document and modal layers other
// than itself (a dialog opened from a dialog belongs to that one), 0 when there is none.
WindowRef OwnerFor(WindowRef window)
{
    const WindowRef front = FrontNonFloatingWindow();
    if (front && front != window)
        return front;
    const WindowRef document = GetFrontWindowOfClass(kDocumentWindowClass, true);
    return document != window ? document : 0;
}

// The window manager's frame of a decorated window, as it tells it (_NET_FRAME_EXTENTS), asked for before
// the window is first shown so that the toolbox places the window with its frame on the screen. Windows of
// one kind get the same frame: what the first told is taken at once for the next, and corrected when the
// window manager tells otherwise (FramePropertyChanged).
void LearnFrame(GtkWindowRec* rec)
{
    static std::map<std::pair<int, bool>, Rect> told;   // by type hint and resizability
    GtkWindow* top = GTK_WINDOW(rec->toplevel);
    const std::pair<int, bool> kind = {int(gtk_window_get_type_hint(top)), rec->resizable};
    gtk_widget_realize(rec->toplevel);
    GdkWindow* native = gtk_widget_get_window(rec->toplevel);
    if (!native)
        return;
    gdk_window_set_events(native, GdkEventMask(gdk_window_get_events(native) | GDK_PROPERTY_CHANGE_MASK));
    if (auto known = told.find(kind); known != told.end()) {
        rec->frame = known->second;
        return;
    }
    int left = 0, right = 0, topSide = 0, bottom = 0;
    GtkRequestFrameExtents(native);
    // A window manager that does not answer the request frames the window all the same; until it tells
    // the frame once the window shows, the toolbox takes it as none.
    if (GtkIterateUntil([&] { return GtkReadFrameExtents(native, &left, &right, &topSide, &bottom); }, GtkNow() + 1)) {
        rec->frame = Rect{int16_t(topSide), int16_t(left), int16_t(bottom), int16_t(right)};
        told[kind] = rec->frame;
    }
}

gboolean FramePropertyChanged(GtkWidget* toplevel, GdkEventProperty* event, gpointer data)
{
    GtkWindowRec* rec = GtkFindWindow(WindowRef(GPOINTER_TO_UINT(data)));
    if (!rec || !rec->decorated || event->atom != gdk_atom_intern_static_string("_NET_FRAME_EXTENTS"))
        return FALSE;
    int left = 0, right = 0, top = 0, bottom = 0;
    if (GtkReadFrameExtents(gtk_widget_get_window(toplevel), &left, &right, &top, &bottom))
        rec->frame = Rect{int16_t(top), int16_t(left), int16_t(bottom), int16_t(right)};
    return FALSE;
}


GdkWindowTypeHint HintOf(WindowRef window)
{
    WindowClass windowClass = kDocumentWindowClass;
    GetWindowClass(window, &windowClass);
    switch (windowClass) {
    case kAlertWindowClass:
    case kModalWindowClass:
    case kMovableModalWindowClass: return GDK_WINDOW_TYPE_HINT_DIALOG;
    case kFloatingWindowClass:
    case kToolbarWindowClass: return GDK_WINDOW_TYPE_HINT_UTILITY;
    default: return GDK_WINDOW_TYPE_HINT_NORMAL;
    }
}

void AddWindow(WindowRef window, bool popup)
{
    GtkDisposeWindow(window);
    auto rec = std::make_unique<GtkWindowRec>();
    rec->window = window;
    rec->popup = popup;
    WindowAttributes attributes = 0;
    GetWindowAttributes(window, &attributes);
    rec->resizable = !popup && (attributes & kWindowResizableAttribute);
    uint32_t features = 0;
    GetWindowFeatures(window, &features);
    rec->decorated = !popup && (features & kWindowHasTitleBar) && GtkWindowManagerRuns();
    rec->toplevel = gtk_window_new(popup ? GTK_WINDOW_POPUP : GTK_WINDOW_TOPLEVEL);
    GtkWindow* top = GTK_WINDOW(rec->toplevel);
    gtk_window_set_decorated(top, rec->decorated);
    gtk_window_set_resizable(top, rec->resizable);
    gtk_window_set_gravity(top, GDK_GRAVITY_STATIC);
    if (popup) {
        gtk_window_set_type_hint(top, GDK_WINDOW_TYPE_HINT_POPUP_MENU);
        // A modal window grabs its group's input, and a click on a pop-up of that group would go to the modal
        // window instead: the menu a dialog opens must take the clicks itself, so each pop-up is a group of
        // its own (the group's last reference is the window's).
        GtkWindowGroup* own = gtk_window_group_new();
        gtk_window_group_add_window(own, top);
        g_object_unref(own);
    } else {
        gtk_window_set_type_hint(top, HintOf(window));
        gtk_window_set_title(top, WindowTitleUTF8(window).c_str());
        gtk_window_set_skip_taskbar_hint(top, HintOf(window) == GDK_WINDOW_TYPE_HINT_UTILITY);
    }
    rec->area = gtk_drawing_area_new();
    rec->strip = popup ? nullptr : GtkNewMenuStrip(window);
    if (rec->strip) {
        GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
        gtk_box_pack_start(GTK_BOX(box), rec->strip, FALSE, FALSE, 0);
        gtk_box_pack_start(GTK_BOX(box), rec->area, rec->resizable, rec->resizable, 0);
        gtk_container_add(GTK_CONTAINER(rec->toplevel), box);
    } else {
        gtk_container_add(GTK_CONTAINER(rec->toplevel), rec->area);
    }
    if (popup)
        rec->shift = GtkSessionShift();   // a menu opened from a strip shows under that strip
    g_signal_connect(rec->area, "draw", G_CALLBACK(Draw), GUINT_TO_POINTER(window));
    if (!popup)
        g_signal_connect(rec->toplevel, "configure-event", G_CALLBACK(Configured), GUINT_TO_POINTER(window));
    if (rec->decorated) {
        g_signal_connect(rec->toplevel, "property-notify-event", G_CALLBACK(FramePropertyChanged),
                         GUINT_TO_POINTER(window));
        g_signal_connect(rec->toplevel, "map-event", G_CALLBACK(Mapped), GUINT_TO_POINTER(window));
    }
    g_object_ref_sink(rec->toplevel);
    GtkWindowRec* r = rec.get();
    gWindows[window] = std::move(rec);
    GtkConnectInput(r);
    if (r->decorated)
        LearnFrame(r);
    GtkPlaceWindow(r);
}

// A window whose structure is no rectangle (a definition of its own: the picture-framed about and splash
// windows) is shaped as it: the X server shows it and gives it the pointer only inside, and what lies
// behind shows through the rest of its bounding box. A rectangular structure gives the whole window back.
void ApplyShape(GtkWindowRec* rec, const Rect& structure, int strip)
{
    if (rec->popup || rec->decorated)
        return;
    RgnHandle rgn = NewRgn();
    const bool shaped = rgn && GetWindowRegion(rec->window, kWindowStructureRgn, rgn) == noErr && !EmptyRgn(rgn)
                        && !IsRegionRectangular(rgn);
    if (!shaped) {
        if (rec->shaped) {
            gtk_widget_shape_combine_region(rec->toplevel, nullptr);
            gtk_widget_input_shape_combine_region(rec->toplevel, nullptr);
            rec->shaped = false;
        }
        if (rgn)
            DisposeRgn(rgn);
        return;
    }
    // In the native window's coordinates: its top-left is the structure's, under the strip if it has one.
    cairo_region_t* shape = cairo_region_create();
    int count = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(QDRegionPixman(rgn), &count);
    for (int i = 0; i < count; i++) {
        const cairo_rectangle_int_t box = {boxes[i].x1 - structure.left, boxes[i].y1 - structure.top + strip,
                                           boxes[i].x2 - boxes[i].x1, boxes[i].y2 - boxes[i].y1};
        cairo_region_union_rectangle(shape, &box);
    }
    DisposeRgn(rgn);
    if (strip) {
        const cairo_rectangle_int_t bar = {0, 0, structure.right - structure.left, strip};
        cairo_region_union_rectangle(shape, &bar);
    }
    gtk_widget_shape_combine_region(rec->toplevel, shape);
    gtk_widget_input_shape_combine_region(rec->toplevel, shape);
    cairo_region_destroy(shape);
    rec->shaped = true;
}

}   // namespace

GtkWindow* GtkFrontOwner()
{
    GtkWindowRec* owner = GtkFindWindow(OwnerFor(0));
    return owner && !owner->popup ? GTK_WINDOW(owner->toplevel) : nullptr;
}

Rect GtkAreaBounds(const GtkWindowRec* rec)
{
    Rect content{};
    if (rec->decorated && GetWindowBounds(rec->window, kWindowContentRgn, &content) == noErr && !EmptyRect(&content))
        return content;
    return StructureOf(rec->window);
}

Boolean GtkGetFrameExtents(WindowRef window, Rect* extents)
{
    const GtkWindowRec* rec = GtkFindWindow(window);
    if (!rec || !rec->decorated)
        return false;
    // The menu strip lies between the window manager's title bar and the content: to the toolbox it is
    // frame, as the title bar is.
    *extents = rec->frame;
    extents->top = int16_t(extents->top + GtkMenuStripHeight(rec));
    return true;
}

void GtkPlaceWindow(GtkWindowRec* rec)
{
    // A window shown but not yet mapped by the window manager is being taken in by it: a move or resize
    // asked for now can be lost (the window then keeps the size it was shown at, and GTK, waiting for an
    // answer to its resize that never comes, stops drawing it). It is asked for once the window is mapped.
    if (rec->decorated && !rec->mapSeen && gtk_widget_get_visible(rec->toplevel)) {
        rec->placeWhenMapped = true;
        return;
    }
    rec->structure = StructureOf(rec->window);
    const Rect s = GtkAreaBounds(rec);
    const int width = std::max(1, s.right - s.left), height = std::max(1, s.bottom - s.top);
    const int strip = GtkMenuStripHeight(rec);
    if (rec->resizable) {
        // The window manager may make it any size that leaves the content a pixel: the frame's size plus
        // one is the least the drawing area asks for.
        Rect content{};
        GetWindowBounds(rec->window, kWindowContentRgn, &content);
        gtk_widget_set_size_request(rec->area, std::max(1, width - (content.right - content.left) + 1),
                                    std::max(1, height - (content.bottom - content.top) + 1));
        if (width != rec->width || height + strip != rec->height) {
            rec->width = width;
            rec->height = height + strip;
            Request(rec->pendingSizes, {rec->width, rec->height});
            rec->sizeRetries = 0;
        }
    } else {
        gtk_widget_set_size_request(rec->area, width, height);
        if (width != rec->width || height + strip != rec->height) {
            rec->width = width;
            rec->height = height + strip;
            Request(rec->pendingSizes, {rec->width, rec->height});
        }
    }
    gtk_window_resize(GTK_WINDOW(rec->toplevel), width, height + strip);
    ApplyShape(rec, rec->structure, strip);
    int x = 0, y = 0;
    GtkGlobalToRoot(s.left + rec->shift.h, s.top + rec->shift.v - strip, &x, &y);
    if (x == rec->rootX && y == rec->rootY && gtk_widget_get_realized(rec->toplevel))
        return;
    rec->rootX = x;
    rec->rootY = y;
    Request(rec->pending, {x, y});
    gtk_window_move(GTK_WINDOW(rec->toplevel), x, y);
}

GtkWindowRec* GtkFindWindow(WindowRef window)
{
    auto it = gWindows.find(window);
    return it == gWindows.end() ? nullptr : it->second.get();
}

GtkWindowRec* GtkFindWidget(GtkWidget* widget)
{
    GtkWidget* top = widget ? gtk_widget_get_toplevel(widget) : nullptr;
    for (auto& [ref, rec] : gWindows)
        if (rec->toplevel == top)
            return rec.get();
    return nullptr;
}

namespace {

// A modal window that took the keyboard focus hides: the focus goes back to the window that had it (the
// dialog under an alert, the document), as a window manager would give it. The server gave it back to the
// pointer already.
void GiveFocusBack(GtkWindowRec* rec, bool focused)
{
    if (!rec->tookFocus)
        return;
    rec->tookFocus = false;
    if (focused && !GtkWindowManagerRuns())
        GtkReturnDesktopFocus(rec->focusBefore);
    rec->focusBefore = 0;
}

}  // namespace

void GtkStartupComplete()
{
    static bool told = false;
    if (!told) {
        told = true;
        gdk_notify_startup_complete();   // the desktop's launch feedback ends with the first window
    }
}

void GtkForEachWindow(const std::function<void(GtkWindowRec*)>& visit)
{
    for (auto& [ref, rec] : gWindows)
        visit(rec.get());
}

void GtkNewWindow(WindowRef window)
{
    AddWindow(window, false);
}

void GtkNewPopupWindow(WindowRef window)
{
    AddWindow(window, true);
}

void GtkDisposeWindow(WindowRef window)
{
    auto it = gWindows.find(window);
    if (it == gWindows.end())
        return;
    std::unique_ptr<GtkWindowRec> rec = std::move(it->second);
    gWindows.erase(it);
    GtkDisconnectInput(rec.get());
    if (rec->stripImage)
        cairo_surface_destroy(rec->stripImage);
    const bool focused = rec->tookFocus && GtkHasDesktopFocus(gtk_widget_get_window(rec->toplevel));
    gtk_widget_destroy(rec->toplevel);
    GiveFocusBack(rec.get(), focused);
    g_object_unref(rec->toplevel);
    GtkUpdateAppMenuWindow();
}

namespace {

// The native window of the window on the screen nearest in front of window in the toolbox's order, null
// when none is (or window is outside the order). A hidden window keeps a place in the server's stack that
// says nothing of the order: it never counts.
GdkWindow* ShownInFrontOf(WindowRef window)
{
    GdkWindow* nearest = nullptr;
    for (WindowRef w = GetWindowList(); w; w = GetNextWindow(w)) {
        if (w == window)
            return nearest;
        if (GtkWindowRec* other = GtkFindWindow(w); other && !other->popup && gtk_widget_get_mapped(other->toplevel))
            nearest = gtk_widget_get_window(other->toplevel);
    }
    return nullptr;
}

// The window just below the nearest shown window in front of it in the toolbox's order (a dialog above the
// document it belongs to), on top when none is.
void Restack(GtkWindowRec* rec, WindowRef window)
{
    GdkWindow* native = gtk_widget_get_window(rec->toplevel);
    if (!native)
        return;
    if (GdkWindow* sibling = rec->popup ? nullptr : ShownInFrontOf(window))
        gdk_window_restack(native, sibling, FALSE);
    else
        gdk_window_raise(native);
}

}  // namespace

void GtkShowWindow(WindowRef window, Boolean visible)
{
    GtkWindowRec* rec = GtkFindWindow(window);
    if (!rec)
        return;
    if (visible) {
        GtkPlaceWindow(rec);
        const GdkWindowTypeHint hint = gtk_window_get_type_hint(GTK_WINDOW(rec->toplevel));
        const bool modal = gtk_window_get_modal(GTK_WINDOW(rec->toplevel));
        if (!rec->popup && (hint == GDK_WINDOW_TYPE_HINT_UTILITY || (modal && !gtk_window_get_transient_for(
                                                                                  GTK_WINDOW(rec->toplevel))))) {
            // A palette stays above the document window in front, and a dialog made before any document
            // window showed belongs to the one in front now (a window manager keeps them there).
            GtkWindowRec* front = GtkFindWindow(OwnerFor(window));
            if (front)
                gtk_window_set_transient_for(GTK_WINDOW(rec->toplevel), GTK_WINDOW(front->toplevel));
        }
        gtk_widget_show_all(rec->toplevel);
        // Mapped, it lies on top of the server's stack; with no window manager to keep a dialog above its
        // document, it goes where the toolbox's order puts it (a document shown while its dialog is up goes
        // below the dialog).
        if (!GtkWindowManagerRuns())
            Restack(rec, window);
        GtkApplyCursor();
        GtkStartupComplete();
    } else {
        const bool focused = rec->tookFocus && GtkHasDesktopFocus(gtk_widget_get_window(rec->toplevel));
        gtk_widget_hide(rec->toplevel);
        rec->mapSeen = false;
        if (rec->placeWhenMapped) {
            rec->placeWhenMapped = false;
            GtkPlaceWindow(rec);   // hidden: placed now, shown there next time
        }
        GiveFocusBack(rec, focused);
    }
    GtkUpdateAppMenuWindow();
}

void GtkOrderWindow(WindowRef window, WindowRef)
{
    GtkWindowRec* rec = GtkFindWindow(window);
    if (!rec || !gtk_widget_get_window(rec->toplevel))
        return;   // not shown yet: a window shown later takes its place in the order then
    Restack(rec, window);
    GtkRedrawMenuStrips();   // the live bar goes with the front window
}

void GtkSetWindowBounds(WindowRef window, const Rect*)
{
    if (GtkWindowRec* rec = GtkFindWindow(window)) {
        GtkPlaceWindow(rec);
        gtk_widget_queue_draw(rec->area);
    }
}

void GtkSetWindowTitle(WindowRef window, const char* title)
{
    if (GtkWindowRec* rec = GtkFindWindow(window); rec && !rec->popup)
        gtk_window_set_title(GTK_WINDOW(rec->toplevel), title);
}

void GtkSetWindowModality(WindowRef window, DisplayModality modality, WindowRef parent)
{
    GtkWindowRec* rec = GtkFindWindow(window);
    if (!rec || rec->popup)
        return;
    GtkWindow* top = GTK_WINDOW(rec->toplevel);
    gtk_window_set_modal(top, modality != DisplayModality::None);
    // An application-modal window belongs to the document window in front (the window manager keeps it
    // above that window and centred on it); a sheet to its parent.
    GtkWindowRec* owner = GtkFindWindow(parent != 0 ? parent
                                        : modality == DisplayModality::Application ? OwnerFor(window)
                                                                                    : WindowRef(0));
    gtk_window_set_transient_for(top, owner ? GTK_WINDOW(owner->toplevel) : nullptr);
}

void GtkSetWindowFullScreen(WindowRef window, Boolean fullScreen)
{
    GtkWindowRec* rec = GtkFindWindow(window);
    if (!rec || rec->popup)
        return;
    if (fullScreen)
        gtk_window_fullscreen(GTK_WINDOW(rec->toplevel));
    else
        gtk_window_unfullscreen(GTK_WINDOW(rec->toplevel));
}

void GtkPresentWindow(WindowRef window, const Rect* damaged)
{
    GtkWindowRec* rec = GtkFindWindow(window);
    if (!rec)
        return;
    if (const Rect s = StructureOf(window); !EqualRect(&s, &rec->structure))
        GtkPlaceWindow(rec);   // the record took new bounds (from the window manager) since last placed
    // damaged is in the content port's coordinates: through the port's global rectangle to the area's.
    Rect port{}, bounds{};
    GetWindowBounds(window, kWindowGlobalPortRgn, &port);
    GetPortBounds(GetWindowPort(window), &bounds);
    const Rect area = GtkAreaBounds(rec);
    const int dx = port.left - bounds.left - area.left, dy = port.top - bounds.top - area.top;
    if (!damaged) {
        gtk_widget_queue_draw(rec->area);
        return;
    }
    gtk_widget_queue_draw_area(rec->area, damaged->left + dx, damaged->top + dy, damaged->right - damaged->left,
                               damaged->bottom - damaged->top);
}

void GtkPresentWindowFrame(WindowRef window, const Rect* damaged)
{
    GtkWindowRec* rec = GtkFindWindow(window);
    if (!rec)
        return;
    const Rect s = StructureOf(window);
    if (!EqualRect(&s, &rec->structure))
        GtkPlaceWindow(rec);   // the frame grew or shrank, or the record took the window manager's bounds
    gtk_widget_queue_draw_area(rec->area, damaged->left - s.left, damaged->top - s.top, damaged->right - damaged->left,
                               damaged->bottom - damaged->top);
}

unsigned long GtkDisplayXWindow(WindowRef window)
{
    GtkWindowRec* rec = GtkFindWindow(window);
    return rec ? GtkXidOf(gtk_widget_get_window(rec->toplevel)) : 0;
}
