// GtkDrag.cpp - a drag of the toolbox that leaves the application's windows goes on as the desktop's drag:
// its flavours offered to other programs as the targets below (sender-only flavours never), each made
// from the drag when a receiver asks for it, until the button is released.
//
// | flavour        | targets                                              | as                            |
// |----------------|------------------------------------------------------|-------------------------------|
// | 'utxt'         | text/plain;charset=utf-8, UTF8_STRING, text/plain   | UTF-8, line ends as newlines  |
// | 'TEXT'         | the same, when no item gives 'utxt'                  | UTF-8 (Mac Roman if not UTF-8)|
// | 'RTF '         | text/rtf                                             | as it stands                  |
// | 'PDF '         | application/pdf                                      | as it stands                  |
// | 'PICT'         | image/png                                            | the picture drawn at its size |
//
// A text box's style runs ('styl') go out through its RTF (text/rtf); a movie's flattened bytes ('MooV': the
// movie file as it was read) stay with the application's windows, which make a movie element of them.
#include "toolbox/display/gtk/GtkDisplayPrivate.h"

#include "toolbox/drag/Drag.h"
#include "toolbox/intl/TextEncoding.h"
#include "toolbox/quickdraw/PortSurface.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr EventTime kDragLimit = 600;   // seconds a desktop drag may last before it is abandoned
constexpr size_t kPictureSideLimit = 8192;

enum class Form : guint { Text, Bytes, Picture };

struct Offer {
    DragItemRef item;
    FlavorType flavor;
    Form form;
};

struct DragOutState {
    DragRef drag = nullptr;
    GdkDragContext* context = nullptr;
    std::vector<Offer> offers;
    bool ended = false;
    bool failed = false;   // GTK reported the drop failed (no receiver, refused, or no data)
    bool taken = false;
    bool back = false;     // the pointer came back over one of the application's windows
};

// Whether the drag's receiver is one of the application's own windows.
bool OntoOurWindows(GdkDragContext* context)
{
    GdkWindow* dest = context ? gdk_drag_context_get_dest_window(context) : nullptr;
    if (!dest)
        return false;
    dest = gdk_window_get_toplevel(dest);
    bool ours = false;
    GtkForEachWindow([&](GtkWindowRec* r) {
        ours = ours || (r->toplevel && gtk_widget_get_window(r->toplevel) == dest);
    });
    return ours;
}

// The pointer's root position now; false when the display has no pointer.
bool PointerAt(int* x, int* y, GdkDevice** device = nullptr)
{
    GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default());
    GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
    if (!pointer)
        return false;
    gdk_device_get_position(pointer, nullptr, x, y);
    if (device)
        *device = pointer;
    return true;
}

// Whether the pointer lies over one of the application's shown windows now.
bool PointerOverOurWindows()
{
    int x = 0, y = 0;
    return PointerAt(&x, &y) && GtkOverOurWindows(x, y);
}

// While the desktop's drag runs: back over one of the application's windows with the button held, the
// desktop's drag gives way to the toolbox's.
gboolean WatchPointer(gpointer data)
{
    auto* state = static_cast<DragOutState*>(data);
    if (state->ended || !state->context)
        return G_SOURCE_CONTINUE;
    int x = 0, y = 0;
    GdkDevice* pointer = nullptr;
    if (!PointerAt(&x, &y, &pointer))
        return G_SOURCE_CONTINUE;
    GdkModifierType mask = GdkModifierType(0);
    gdk_device_get_state(pointer, gdk_get_default_root_window(), nullptr, &mask);
    if ((mask & GDK_BUTTON1_MASK) && GtkOverOurWindows(x, y)) {
        state->back = true;
        gtk_drag_cancel(state->context);
        state->ended = true;
    }
    return G_SOURCE_CONTINUE;
}

bool IsUTF8(const std::vector<uint8_t>& bytes)
{
    return g_utf8_validate(reinterpret_cast<const gchar*>(bytes.data()), gssize(bytes.size()), nullptr) != FALSE;
}

std::string TextOf(FlavorType flavor, const std::vector<uint8_t>& bytes)
{
    std::string text;
    if (flavor == FOUR_CHAR_CODE("utxt")) {
        std::u16string units(bytes.size() / 2, u'\0');
        std::memcpy(units.data(), bytes.data(), units.size() * 2);
        text = toolbox_intl::UTF8FromUTF16(units);
    } else if (IsUTF8(bytes)) {
        text.assign(bytes.begin(), bytes.end());
    } else {
        std::u16string units;
        for (uint8_t b : bytes)
            units.push_back(toolbox_intl::MacRomanToUnicode(b));
        text = toolbox_intl::UTF8FromUTF16(units);
    }
    // Rows end in carriage returns inside the toolbox; other programs here expect newlines.
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); i++) {
        if (text[i] == '\r') {
            out.push_back('\n');
            if (i + 1 < text.size() && text[i + 1] == '\n')
                i++;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// The picture drawn on white at its frame's size, as PNG; empty when it cannot be drawn.
std::vector<uint8_t> PictureAsPNG(const std::vector<uint8_t>& bytes)
{
    std::vector<uint8_t> png;
    if (bytes.size() < sizeof(Picture))
        return png;
    Handle h = NewHandle(Size(bytes.size()));
    if (!h)
        return png;
    std::memcpy(*h, bytes.data(), bytes.size());
    PicHandle picture(h);
    if (QDValidatePicture(picture) != noErr) {
        DisposeHandle(h);
        return png;
    }
    Rect frame = QDGetPictureFrame(picture);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    if (width <= 0 || height <= 0 || size_t(width) > kPictureSideLimit || size_t(height) > kPictureSideLimit) {
        DisposeHandle(h);
        return png;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    CGrafPtr port = QDNewPortOnSurface(surface);
    if (port) {
        GrafPtr saved = nullptr;
        GetPort(&saved);
        SetPort(port);
        const Rect all = {0, 0, int16_t(height), int16_t(width)};
        EraseRect(&all);
        DrawPicture(picture, &all);
        SetPort(saved);
        DisposePort(port);
        cairo_surface_flush(surface);
        cairo_surface_write_to_png_stream(surface, AppendBytes, &png);
    }
    cairo_surface_destroy(surface);
    DisposeHandle(h);
    return png;
}

// What the drag offers other programs, and the targets it goes out as.
void CollectOffers(DragOutState* state, GtkTargetList* targets)
{
    uint16_t items = 0;
    CountDragItems(state->drag, &items);
    bool unicode = false;
    for (uint16_t i = 1; i <= items; i++) {
        DragItemRef item = 0;
        FlavorFlags flags = 0;
        GetDragItemReferenceNumber(state->drag, i, &item);
        unicode = unicode || GetFlavorFlags(state->drag, item, FOUR_CHAR_CODE("utxt"), &flags) == noErr;
    }
    bool text = false, rtf = false, pdf = false, png = false;
    for (uint16_t i = 1; i <= items; i++) {
        DragItemRef item = 0;
        GetDragItemReferenceNumber(state->drag, i, &item);
        uint16_t count = 0;
        CountDragItemFlavors(state->drag, item, &count);
        for (uint16_t k = 1; k <= count; k++) {
            FlavorType type = 0;
            FlavorFlags flags = 0;
            if (GetFlavorType(state->drag, item, k, &type) != noErr
                || GetFlavorFlags(state->drag, item, type, &flags) != noErr || (flags & flavorSenderOnly))
                continue;
            const guint info = guint(state->offers.size());
            auto offer = [&](const char* target) { gtk_target_list_add(targets, gdk_atom_intern(target, FALSE), 0, info); };
            if ((type == FOUR_CHAR_CODE("utxt") || (type == FOUR_CHAR_CODE("TEXT") && !unicode)) && !text) {
                state->offers.push_back({item, type, Form::Text});
                offer("text/plain;charset=utf-8");
                offer("UTF8_STRING");
                offer("text/plain");
                text = true;
            } else if (type == FOUR_CHAR_CODE("RTF ") && !rtf) {
                state->offers.push_back({item, type, Form::Bytes});
                offer("text/rtf");
                rtf = true;
            } else if (type == FOUR_CHAR_CODE("PDF ") && !pdf) {
                state->offers.push_back({item, type, Form::Bytes});
                offer("application/pdf");
                pdf = true;
            } else if (type == FOUR_CHAR_CODE("PICT") && !png) {
                state->offers.push_back({item, type, Form::Picture});
                offer("image/png");
                png = true;
            }
        }
    }
}

// A receiver's request: the flavour read from the drag now (a promised one is made then).
void DataGet(GtkWidget*, GdkDragContext* context, GtkSelectionData* selection, guint info, guint, gpointer data)
{
    auto* state = static_cast<DragOutState*>(data);
    if (info >= state->offers.size())
        return;
    // Let go over one of the application's own windows before the watch saw the pointer come back: the drop
    // is the toolbox's to receive there, not a drop from another program. Given nothing, it fails here.
    if (OntoOurWindows(context)) {
        state->back = true;
        return;
    }
    const Offer& offer = state->offers[info];
    Size size = 0;
    std::vector<uint8_t> bytes;
    if (GetFlavorDataSize(state->drag, offer.item, offer.flavor, &size) == noErr && size > 0) {
        bytes.resize(size_t(size));
        if (GetFlavorData(state->drag, offer.item, offer.flavor, bytes.data(), &size, 0) != noErr)
            bytes.clear();
        bytes.resize(std::min(bytes.size(), size_t(std::max<Size>(size, 0))));
    }
    if (bytes.empty())
        return;   // nothing to give: the receiver sees the request fail
    switch (offer.form) {
    case Form::Text: {
        const std::string text = TextOf(offer.flavor, bytes);
        gtk_selection_data_set_text(selection, text.c_str(), gint(text.size()));
        break;
    }
    case Form::Picture: {
        const std::vector<uint8_t> png = PictureAsPNG(bytes);
        if (!png.empty())
            gtk_selection_data_set(selection, gtk_selection_data_get_target(selection), 8, png.data(), gint(png.size()));
        break;
    }
    case Form::Bytes:
        gtk_selection_data_set(selection, gtk_selection_data_get_target(selection), 8, bytes.data(), gint(bytes.size()));
        break;
    }
}

void DragEnd(GtkWidget*, GdkDragContext* context, gpointer data)
{
    auto* state = static_cast<DragOutState*>(data);
    // drag-end follows drag-failed, and after a drop that never reached a receiver the context still answers
    // that it succeeded (it only learns of failures a receiver reports): a failure stands.
    state->taken = !state->failed && gdk_drag_drop_succeeded(context) != FALSE;
    state->ended = true;
}

gboolean DragFailed(GtkWidget*, GdkDragContext*, GtkDragResult, gpointer data)
{
    auto* state = static_cast<DragOutState*>(data);
    state->failed = true;
    state->taken = false;
    state->ended = true;
    return TRUE;   // no animation back: the drag ends where it was let go
}

GdkDevice* Pointer()
{
    GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default());
    return seat ? gdk_seat_get_pointer(seat) : nullptr;
}

bool ButtonHeld()
{
    GdkDevice* pointer = Pointer();
    GdkModifierType mask = GdkModifierType(0);
    if (pointer)
        gdk_device_get_state(pointer, gdk_get_default_root_window(), nullptr, &mask);
    return (mask & GDK_BUTTON1_MASK) != 0;
}

// The button was let go before the desktop's drag could begin (the program ran behind the hand, following
// the queued moves out of its window): no release will come to the drag. It is carried where the pointer
// is, the receiver there is given the time to answer, and it is let go there, as the hand did.
void LetGoWherePointerIs(GtkWidget* area, GdkDragContext* context, DragOutState* state)
{
    GdkDevice* pointer = Pointer();
    GdkWindow* window = gtk_widget_get_window(area);
    if (!pointer || !window)
        return;
    int x = 0, y = 0;
    gdk_device_get_position(pointer, nullptr, &x, &y);
    auto send = [&](GdkEventType type) {
        GdkEvent* event = gdk_event_new(type);
        int originX = 0, originY = 0;
        gdk_window_get_origin(window, &originX, &originY);
        if (type == GDK_MOTION_NOTIFY) {
            event->motion.window = GDK_WINDOW(g_object_ref(window));
            event->motion.send_event = TRUE;
            event->motion.time = GDK_CURRENT_TIME;
            event->motion.x = x - originX, event->motion.y = y - originY;
            event->motion.x_root = x, event->motion.y_root = y;
            event->motion.state = GDK_BUTTON1_MASK;
        } else {
            event->button.window = GDK_WINDOW(g_object_ref(window));
            event->button.send_event = TRUE;
            event->button.time = GDK_CURRENT_TIME;
            event->button.x = x - originX, event->button.y = y - originY;
            event->button.x_root = x, event->button.y_root = y;
            event->button.button = 1;
            event->button.state = GDK_BUTTON1_MASK;
        }
        gdk_event_set_device(event, pointer);
        gtk_main_do_event(event);
        gdk_event_free(event);
    };
    send(GDK_MOTION_NOTIFY);
    // A receiver under the pointer has a few seconds to say whether it takes the drop; with none there the
    // drag is let go at once.
    constexpr EventTime kAnswerWait = 5, kFindWait = 0.5;
    const EventTime start = GtkNow();
    GtkIterateUntil([&] {
        GdkWindow* receiver = gdk_drag_context_get_dest_window(context);
        return state->ended || (receiver && gdk_drag_context_get_selected_action(context)) ||
               (!receiver && GtkNow() - start > kFindWait);
    }, start + kAnswerWait);
    if (!state->ended)
        send(GDK_BUTTON_RELEASE);
}

}  // namespace

// Whether the root point lies over one of the application's shown windows (pop-ups aside).
bool GtkOverOurWindows(int rootX, int rootY)
{
    const Point at = GtkRootToGlobal(rootX, rootY);
    bool over = false;
    GtkForEachWindow([&](GtkWindowRec* r) {
        if (!over && !r->popup && r->toplevel && gtk_widget_get_mapped(r->toplevel))
            over = PtInRect(at, &r->structure);
    });
    return over;
}

OSErr GtkDragOut(OpaqueDragRef* drag, WindowRef sender, Point where, Boolean* back)
{
    *back = false;
    GtkWindowRec* rec = GtkFindWindow(sender);
    if (!rec) {
        GtkForEachWindow([&](GtkWindowRec* r) {
            if (!rec && !r->popup && r->area && gtk_widget_get_mapped(r->area))
                rec = r;
        });
    }
    if (!rec || !rec->area || !gtk_widget_get_window(rec->area)) {
        *back = true;   // no native window to begin from: the toolbox goes on tracking
        return userCanceledErr;
    }
    DragOutState state;
    state.drag = drag;
    GtkTargetList* targets = gtk_target_list_new(nullptr, 0);
    CollectOffers(&state, targets);
    if (state.offers.empty()) {
        gtk_target_list_unref(targets);
        *back = true;   // nothing other programs could take: the toolbox goes on tracking
        return userCanceledErr;
    }
    const gulong get = g_signal_connect(rec->area, "drag-data-get", G_CALLBACK(DataGet), &state);
    const gulong end = g_signal_connect(rec->area, "drag-end", G_CALLBACK(DragEnd), &state);
    const gulong failed = g_signal_connect(rec->area, "drag-failed", G_CALLBACK(DragFailed), &state);
    int rootX = 0, rootY = 0, originX = 0, originY = 0;
    GtkGlobalToRoot(where.h, where.v, &rootX, &rootY);
    gdk_window_get_origin(gtk_widget_get_window(rec->area), &originX, &originY);
    GdkDragContext* context = gtk_drag_begin_with_coordinates(rec->area, targets, GDK_ACTION_COPY, 1, nullptr,
                                                              rootX - originX, rootY - originY);
    if (context) {
        state.context = context;
        gtk_drag_set_icon_default(context);
        if (!ButtonHeld())
            LetGoWherePointerIs(rec->area, context, &state);
        const guint watch = g_timeout_add(30, WatchPointer, &state);
        GtkIterateUntil([&] { return state.ended; }, GtkNow() + kDragLimit);
        g_source_remove(watch);
        if (!state.ended)
            gtk_drag_cancel(context);
        // A drop no receiver took, let go over one of the application's windows: the toolbox receives it there.
        if (!state.taken && PointerOverOurWindows())
            state.back = true;
    }
    g_signal_handler_disconnect(rec->area, get);
    g_signal_handler_disconnect(rec->area, end);
    g_signal_handler_disconnect(rec->area, failed);
    gtk_target_list_unref(targets);
    if (state.back) {
        *back = true;
        return userCanceledErr;
    }
    // The desktop's drag took the release: the press the toolbox follows ends here.
    DisplayInputRec up;
    up.kind = DisplayInputKind::MouseUp;
    up.window = rec->window;
    up.button = 1;
    int x = 0, y = 0;
    if (PointerAt(&x, &y))
        up.where = GtkRootToGlobal(x, y);
    GtkQueueInput(up);
    return context && state.taken ? OSErr(noErr) : OSErr(userCanceledErr);
}
