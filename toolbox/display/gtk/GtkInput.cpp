// GtkInput.cpp - what GTK reports of the mouse, the keyboard, the input method and the window manager,
// queued as display input.
//
// Owns the key map of keys held (as the key events left it), the last press (for click counts) and the
// text an input method commits while a key press is being filtered. Every handler only queues input.
//  (1) A key press goes through the window's input method first. Text committed during that call is the
//      key's text; a press the method takes without committing (a step of a composition) gives no key.
//      Text committed later (the end of a composition, a method's own window) becomes Text inputs of at
//      most 15 bytes each, cut on character boundaries.
//  (2) A press of a key already held, with no release between, is a repeat. Keys are held no longer once
//      the focus leaves the window they were pressed in (its focus-out, or its going away with the focus).
//  (3) The keyboard focus the desktop gives one of the windows (a window manager activating it) makes the
//      application active, then that window; focus that only follows the pointer activates nothing.
//  (4) A drop of another program's files (a text/uri-list) on a window is one FilesDropped input with the
//      local files' paths, then the addresses that name no local file as they were written (the drop
//      refuses those by name); a drop of a picture, a PDF document or a movie as data (the kinds toolbox/drag's
//      DesktopDataFlavor takes) is one DataDropped input with its kind and bytes; a drop of text is one
//      TextDropped input with its bytes. Files come first, then data, then text: a file manager offers its
//      files as text too, and a program that drags a picture often offers its name as text. A list that
//      names no local file (a web browser's addresses of a picture it drags) gives way to data of the drag
//      when it offers some. The drop is finished here once its input is queued: the toolbox's answer comes
//      later, from its own loop.
#include "toolbox/display/gtk/GtkDisplayPrivate.h"

#include "toolbox/drag/Drag.h"
#include "toolbox/drag/UriList.h"
#include "toolbox/intl/TextEncoding.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

enum : guint { kDropTargetUris = 1, kDropTargetText = 2, kDropTargetData = 3 };   // the info of the drop targets


KeyMap gKeys = {};
bool gAppActive = false;     // some window of ours had the keyboard focus when last looked
guint gFocusCheck = 0;       // the idle source that looks once a focus change has settled
bool gFiltering = false;     // inside gtk_im_context_filter_keypress
std::string gCommitted;      // what the input method committed while filtering

struct PressRec {
    guint32 time = 0;        // the X server's milliseconds
    guint button = 0;
    double x = 0, y = 0;     // root
    uint32_t count = 0;
    GtkWindowRec* window = nullptr;
};
PressRec gLastPress;

uint16_t MacButton(guint button)
{
    switch (button) {
    case 1: return kMouseButtonPrimary;
    case 3: return kMouseButtonSecondary;
    case 2: return kMouseButtonTertiary;
    default: return uint16_t(std::min<guint>(button, 32));
    }
}

int SettingInt(const char* name, int fallback)
{
    gint value = fallback;
    if (GtkSettings* settings = gtk_settings_get_default())
        g_object_get(settings, name, &value, nullptr);
    return value;
}

// A root point of rec's input, global (a pop-up of a menu session reports where the toolbox put it).
Point Where(const GtkWindowRec* rec, double rootX, double rootY)
{
    if (GtkInMenuSession())
        return GtkSessionPoint(rootX, rootY);   // the menus' coordinates, for every window alike
    const Point p = GtkRootToGlobal(rootX, rootY);
    return Point{int16_t(p.v - rec->shift.v), int16_t(p.h - rec->shift.h)};
}

void QueueMouse(GtkWindowRec* rec, DisplayInputKind kind, double rootX, double rootY, guint state)
{
    DisplayInputRec input;
    input.kind = kind;
    input.window = rec->window;
    input.where = Where(rec, rootX, rootY);
    input.modifiers = GtkModifiers(state);
    GtkQueueInput(input);
}

gboolean ButtonPress(GtkWidget*, GdkEventButton* event, gpointer data)
{
    auto* rec = static_cast<GtkWindowRec*>(data);
    if (event->type != GDK_BUTTON_PRESS)
        return TRUE;   // GTK's own double and triple presses: the count below already has them
    const double distance = SettingInt("gtk-double-click-distance", 5);
    const bool again = gLastPress.window == rec && gLastPress.button == event->button
                       && event->time - gLastPress.time <= guint32(SettingInt("gtk-double-click-time", 400))
                       && std::fabs(event->x_root - gLastPress.x) <= distance
                       && std::fabs(event->y_root - gLastPress.y) <= distance;
    gLastPress = {event->time, event->button, event->x_root, event->y_root, again ? gLastPress.count + 1 : 1, rec};
    DisplayInputRec input;
    input.kind = DisplayInputKind::MouseDown;
    input.window = rec->window;
    input.where = Where(rec, event->x_root, event->y_root);
    input.button = MacButton(event->button);
    input.clickCount = gLastPress.count;
    input.modifiers = GtkModifiers(event->state);
    GtkQueueInput(input);
    return TRUE;
}

gboolean ButtonRelease(GtkWidget*, GdkEventButton* event, gpointer data)
{
    auto* rec = static_cast<GtkWindowRec*>(data);
    DisplayInputRec input;
    input.kind = DisplayInputKind::MouseUp;
    input.window = rec->window;
    input.where = Where(rec, event->x_root, event->y_root);
    input.button = MacButton(event->button);
    input.clickCount = gLastPress.count ? gLastPress.count : 1;
    input.modifiers = GtkModifiers(event->state);
    GtkQueueInput(input);
    return TRUE;
}

gboolean Motion(GtkWidget*, GdkEventMotion* event, gpointer data)
{
    const bool held = event->state & (GDK_BUTTON1_MASK | GDK_BUTTON2_MASK | GDK_BUTTON3_MASK);
    QueueMouse(static_cast<GtkWindowRec*>(data), held ? DisplayInputKind::MouseDragged : DisplayInputKind::MouseMoved,
               event->x_root, event->y_root, event->state);
    return TRUE;
}

gboolean Scroll(GtkWidget*, GdkEventScroll* event, gpointer data)
{
    auto* rec = static_cast<GtkWindowRec*>(data);
    DisplayInputRec input;
    input.kind = DisplayInputKind::MouseWheel;
    input.window = rec->window;
    input.where = Where(rec, event->x_root, event->y_root);
    input.modifiers = GtkModifiers(event->state);
    switch (event->direction) {   // lines; positive up or left
    case GDK_SCROLL_UP: input.wheelAxis = 1, input.wheelDelta = 1; break;
    case GDK_SCROLL_DOWN: input.wheelAxis = 1, input.wheelDelta = -1; break;
    case GDK_SCROLL_LEFT: input.wheelAxis = 0, input.wheelDelta = 1; break;
    case GDK_SCROLL_RIGHT: input.wheelAxis = 0, input.wheelDelta = -1; break;
    default: return TRUE;
    }
    GtkQueueInput(input);
    return TRUE;
}

// Text inputs for text committed outside a key press, cut into pieces that fit the record.
void QueueText(GtkWindowRec* rec, const std::string& text)
{
    size_t at = 0;
    while (at < text.size()) {
        size_t end = at;
        while (end < text.size()) {
            const size_t next = end + toolbox_intl::UTF8SequenceLength(uint8_t(text[end]));
            if (next - at > sizeof(DisplayInputRec::text) - 1 || next > text.size())
                break;
            end = next;
        }
        if (end == at)
            end = at + 1;   // a stray byte never stops the rest
        DisplayInputRec input;
        input.kind = DisplayInputKind::Text;
        input.window = rec->window;
        std::memcpy(input.text, text.data() + at, end - at);
        GtkQueueInput(input);
        at = end;
    }
}

void Commit(GtkIMContext*, gchar* text, gpointer data)
{
    if (gFiltering)
        gCommitted += text;
    else
        QueueText(static_cast<GtkWindowRec*>(data), text);
}

// The key's Mac code and character: from its symbol, else from the unshifted symbol of the same key in the
// first layout group that has a Latin one (a letter of a non-Latin layout gives its key's Latin letter).
bool MapKey(const GdkEventKey* event, uint32_t* keyCode, char* charCode)
{
    if (DisplayMapDesktopKey(event->keyval, keyCode, charCode))
        return true;
    GdkKeymapKey* keys = nullptr;
    guint* keyvals = nullptr;
    gint count = 0;
    bool mapped = false;
    if (gdk_keymap_get_entries_for_keycode(gdk_keymap_get_for_display(gdk_display_get_default()),
                                           event->hardware_keycode, &keys, &keyvals, &count)) {
        for (gint i = 0; i < count && !mapped; i++)
            mapped = keys[i].level == 0 && DisplayMapDesktopKey(keyvals[i], keyCode, charCode);
        g_free(keys);
        g_free(keyvals);
    }
    // The character is the text the key typed, not the Latin letter; with Ctrl (command) held the Latin
    // letter is what menu keys see, so shortcuts work on every layout.
    if (mapped && !(event->state & GDK_CONTROL_MASK))
        *charCode = 0;
    return mapped;
}

// A modifier key's own mask, 0 for any other key.
guint ModifierMask(guint keyval)
{
    switch (keyval) {
    case GDK_KEY_Shift_L: case GDK_KEY_Shift_R: return GDK_SHIFT_MASK;
    case GDK_KEY_Control_L: case GDK_KEY_Control_R: return GDK_CONTROL_MASK;
    case GDK_KEY_Alt_L: case GDK_KEY_Alt_R: case GDK_KEY_Meta_L: case GDK_KEY_Meta_R: return GDK_MOD1_MASK;
    case GDK_KEY_Super_L: case GDK_KEY_Super_R: return GDK_SUPER_MASK | GDK_MOD4_MASK;
    case GDK_KEY_Caps_Lock: return GDK_LOCK_MASK;
    default: return 0;
    }
}

// A modifier key pressed or released alone: the new state of the modifiers (an event's state is the one
// before it).
bool QueueModifierChange(GtkWindowRec* rec, const GdkEventKey* event, bool down)
{
    const guint mask = ModifierMask(event->keyval);
    if (!mask)
        return false;
    const guint state = mask == GDK_LOCK_MASK ? event->state ^ (down ? GDK_LOCK_MASK : 0)
                        : down               ? event->state | mask
                                             : event->state & ~mask;
    DisplayInputRec input;
    input.kind = DisplayInputKind::ModifiersChanged;
    input.window = rec->window;
    input.modifiers = GtkModifiers(state);
    GtkQueueInput(input);
    return true;
}

gboolean KeyPress(GtkWidget*, GdkEventKey* event, gpointer data)
{
    auto* rec = static_cast<GtkWindowRec*>(data);
    gFiltering = true;
    gCommitted.clear();
    const bool filtered = rec->im && gtk_im_context_filter_keypress(rec->im, event);
    gFiltering = false;
    if (QueueModifierChange(rec, event, true))   // the input method sees modifier keys too
        return TRUE;
    std::string text = gCommitted;
    gCommitted.clear();
    uint32_t keyCode = 0;
    char charCode = 0;
    const bool mapped = MapKey(event, &keyCode, &charCode);
    if (filtered && text.empty())
        return TRUE;   // a step of a composition
    if (!mapped) {
        if (!text.empty())
            QueueText(rec, text);
        return TRUE;
    }
    DisplayInputRec input;
    input.kind = KeyMapHolds(gKeys, keyCode) ? DisplayInputKind::KeyRepeat : DisplayInputKind::KeyDown;
    input.window = rec->window;
    input.keyCode = keyCode;
    input.modifiers = GtkModifiers(event->state);
    if (text.empty() && uint8_t(charCode) >= 0x20 && uint8_t(charCode) < 0x7F)
        text.assign(1, charCode);
    if (!text.empty() && !(text.size() == 1 && text[0] == charCode)) {
        // The character in Mac Roman when the text is one character it has.
        std::string roman;
        const std::u16string utf16 = toolbox_intl::UTF16FromUTF8(text);
        charCode = utf16.size() == 1 && toolbox_intl::EncodeChar(kTextEncodingMacRoman, utf16[0], roman)
                           && roman.size() == 1
                       ? roman[0]
                       : 0;
    }
    input.charCode = charCode;
    if (text.size() < sizeof input.text) {
        std::memcpy(input.text, text.data(), text.size());
    } else {
        QueueText(rec, text);   // more than a key's record holds: the key, then its text
        text.clear();
    }
    KeyMapSet(gKeys, keyCode, true);
    GtkQueueInput(input);
    return TRUE;
}

gboolean KeyRelease(GtkWidget*, GdkEventKey* event, gpointer data)
{
    auto* rec = static_cast<GtkWindowRec*>(data);
    const bool filtered = rec->im && gtk_im_context_filter_keypress(rec->im, event);
    if (QueueModifierChange(rec, event, false) || filtered)
        return TRUE;
    uint32_t keyCode = 0;
    char charCode = 0;
    if (!MapKey(event, &keyCode, &charCode))
        return TRUE;
    KeyMapSet(gKeys, keyCode, false);
    DisplayInputRec input;
    input.kind = DisplayInputKind::KeyUp;
    input.window = rec->window;
    input.keyCode = keyCode;
    input.charCode = charCode;
    input.modifiers = GtkModifiers(event->state);
    GtkQueueInput(input);
    return TRUE;
}

gboolean DeleteRequest(GtkWidget*, GdkEvent*, gpointer data)
{
    DisplayInputRec input;
    input.kind = DisplayInputKind::WindowClose;
    input.window = static_cast<GtkWindowRec*>(data)->window;
    GtkQueueInput(input);
    return TRUE;   // the toolbox decides whether the window goes
}

void QueueAppActivate(bool active)
{
    if (active == gAppActive)
        return;
    gAppActive = active;
    DisplayInputRec input;
    input.kind = DisplayInputKind::AppActivate;
    input.active = active;
    GtkQueueInput(input);
}

// The application went behind others once, after a focus change settles, none of its windows has the focus
// (a focus moving between two of them passes through none).
gboolean CheckFocus(gpointer)
{
    gFocusCheck = 0;
    bool focused = false;
    GtkForEachWindow([&](GtkWindowRec* rec) {
        focused = focused || gtk_window_has_toplevel_focus(GTK_WINDOW(rec->toplevel));
    });
    QueueAppActivate(focused);
    return G_SOURCE_REMOVE;
}

gboolean FocusIn(GtkWidget* toplevel, GdkEventFocus*, gpointer data)
{
    auto* rec = static_cast<GtkWindowRec*>(data);
    if (rec->im)
        gtk_im_context_focus_in(rec->im);
    QueueAppActivate(true);   // the application comes to the front before its window does
    if (GtkHasDesktopFocus(gtk_widget_get_window(toplevel))) {
        DisplayInputRec input;
        input.kind = DisplayInputKind::WindowActivate;
        input.window = rec->window;
        input.active = true;
        GtkQueueInput(input);
    }
    return FALSE;
}

gboolean FocusOut(GtkWidget*, GdkEventFocus*, gpointer data)
{
    if (auto* rec = static_cast<GtkWindowRec*>(data); rec->im)
        gtk_im_context_focus_out(rec->im);
    std::memset(gKeys, 0, sizeof gKeys);   // releases go to the window that has the focus now
    if (!gFocusCheck)
        gFocusCheck = g_idle_add(CheckFocus, nullptr);
    return FALSE;
}

void Realized(GtkWidget* area, gpointer data)
{
    if (auto* rec = static_cast<GtkWindowRec*>(data); rec->im)
        gtk_im_context_set_client_window(rec->im, gtk_widget_get_window(area));
}

// The files, data or text of a drop, queued at the point it landed (x, y: in the drawing area). A uri-list
// is read by the toolbox's parser: file addresses become paths, every other address is passed as it was
// written, for the drop to refuse by name.
// The first data kind the drag offers that a window takes, or GDK_NONE.
GdkAtom OfferedData(GdkDragContext* context)
{
    for (const std::string& kind : DesktopDataKinds()) {
        const GdkAtom atom = gdk_atom_intern(kind.c_str(), FALSE);
        for (GList* t = gdk_drag_context_list_targets(context); t; t = t->next)
            if (GDK_POINTER_TO_ATOM(t->data) == atom)
                return atom;
    }
    return GDK_NONE;
}

// A drop on the drawing area: the first target of the area's list that the drag offers is asked for.
gboolean DragDrop(GtkWidget* area, GdkDragContext* context, gint, gint, guint time, gpointer)
{
    const GdkAtom target = gtk_drag_dest_find_target(area, context, nullptr);
    if (target == GDK_NONE) {
        gtk_drag_finish(context, FALSE, FALSE, time);
        return TRUE;
    }
    gtk_drag_get_data(area, context, target, time);
    return TRUE;
}

void DataReceived(GtkWidget* area, GdkDragContext* context, gint x, gint y, GtkSelectionData* data, guint info,
                  guint time, gpointer user)
{
    auto* rec = static_cast<GtkWindowRec*>(user);
    GdkWindow* native = gtk_widget_get_window(area);
    const gint length = gtk_selection_data_get_length(data);
    const guchar* bytes = gtk_selection_data_get_data(data);
    if (!native || length <= 0 || !bytes) {
        gtk_drag_finish(context, FALSE, FALSE, time);
        return;
    }
    DisplayInputRec input;
    input.window = rec->window;
    int originX = 0, originY = 0;
    gdk_window_get_origin(native, &originX, &originY);
    input.where = Where(rec, originX + x, originY + y);
    if (GdkKeymap* keymap = gdk_keymap_get_for_display(gtk_widget_get_display(area)))
        input.modifiers = GtkModifiers(gdk_keymap_get_modifier_state(keymap));
    if (info == kDropTargetUris) {
        const UriListRec list = ParseUriList(reinterpret_cast<const char*>(bytes), size_t(length));
        if (const GdkAtom offered = list.paths.empty() ? OfferedData(context) : GDK_NONE; offered != GDK_NONE) {
            gtk_drag_get_data(area, context, offered, time);   // the picture itself, not its addresses
            return;
        }
        std::vector<std::string> paths = list.paths;
        paths.insert(paths.end(), list.refused.begin(), list.refused.end());
        if (paths.empty()) {
            gtk_drag_finish(context, FALSE, FALSE, time);
            return;
        }
        input.kind = DisplayInputKind::FilesDropped;
        input.request = DisplayPostOpenRequest(paths);
    } else if (info == kDropTargetData) {
        gchar* kind = gdk_atom_name(gtk_selection_data_get_target(data));
        input.kind = DisplayInputKind::DataDropped;
        input.request = DisplayPostDroppedData(kind ? kind : "", std::string(reinterpret_cast<const char*>(bytes),
                                                                               size_t(length)));
        g_free(kind);
    } else {
        // Text as the program gave it: GTK's UTF-8 for the text targets it converts, else the bytes.
        std::string text;
        if (guchar* converted = gtk_selection_data_get_text(data)) {
            text = reinterpret_cast<const char*>(converted);
            g_free(converted);
        }
        if (text.empty())
            text.assign(reinterpret_cast<const char*>(bytes), size_t(length));
        input.kind = DisplayInputKind::TextDropped;
        input.request = DisplayPostDroppedText(std::move(text));
    }
    GtkQueueInput(input);
    gtk_drag_finish(context, TRUE, FALSE, time);
}

}   // namespace

EventModifiers GtkModifiers(guint state)
{
    uint32_t desktop = 0;
    if (state & GDK_SHIFT_MASK)
        desktop |= kDesktopShift;
    if (state & GDK_LOCK_MASK)
        desktop |= kDesktopCapsLock;
    if (state & GDK_CONTROL_MASK)
        desktop |= kDesktopCtrl;
    if (state & GDK_MOD1_MASK)
        desktop |= kDesktopAlt;
    if (state & (GDK_SUPER_MASK | GDK_MOD4_MASK))
        desktop |= kDesktopSuper;
    return DisplayMapDesktopModifiers(desktop);
}

void GtkSetTextInputRect(WindowRef window, const Rect* rect)
{
    GtkWindowRec* rec = GtkFindWindow(window);
    if (!rec || !rec->im)
        return;
    // In the drawing area's coordinates.
    const Rect origin = GtkAreaBounds(rec);
    const GdkRectangle area = {rect->left - origin.left, rect->top - origin.top, rect->right - rect->left,
                               rect->bottom - rect->top};
    gtk_im_context_set_cursor_location(rec->im, &area);
}

void GtkReadKeys(KeyMap keys)
{
    std::memcpy(keys, gKeys, sizeof gKeys);
}

void GtkConnectInput(GtkWindowRec* rec)
{
    gtk_widget_add_events(rec->area, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK
                                         | GDK_SCROLL_MASK | GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK
                                         | GDK_ENTER_NOTIFY_MASK | GDK_LEAVE_NOTIFY_MASK | GDK_FOCUS_CHANGE_MASK);
    g_signal_connect(rec->area, "button-press-event", G_CALLBACK(ButtonPress), rec);
    g_signal_connect(rec->area, "button-release-event", G_CALLBACK(ButtonRelease), rec);
    g_signal_connect(rec->area, "motion-notify-event", G_CALLBACK(Motion), rec);
    g_signal_connect(rec->area, "scroll-event", G_CALLBACK(Scroll), rec);
    if (rec->popup) {
        GtkConnectApplicationKeys(rec->toplevel);   // menus and help tags never close on request
        return;
    }
    rec->im = gtk_im_multicontext_new();
    gtk_im_context_set_use_preedit(rec->im, FALSE);   // the input method shows its own composition
    g_signal_connect(rec->im, "commit", G_CALLBACK(Commit), rec);
    g_signal_connect(rec->area, "realize", G_CALLBACK(Realized), rec);
    g_signal_connect(rec->toplevel, "key-press-event", G_CALLBACK(KeyPress), rec);
    g_signal_connect(rec->toplevel, "key-release-event", G_CALLBACK(KeyRelease), rec);
    g_signal_connect(rec->toplevel, "delete-event", G_CALLBACK(DeleteRequest), rec);
    g_signal_connect(rec->toplevel, "focus-in-event", G_CALLBACK(FocusIn), rec);
    g_signal_connect(rec->toplevel, "focus-out-event", G_CALLBACK(FocusOut), rec);
    gtk_drag_dest_set(rec->area, GTK_DEST_DEFAULT_MOTION, nullptr, 0, GDK_ACTION_COPY);
    // Files first: a file manager offers its files as text too.
    GtkTargetList* targets = gtk_target_list_new(nullptr, 0);
    gtk_target_list_add_uri_targets(targets, kDropTargetUris);
    for (const std::string& kind : DesktopDataKinds())
        gtk_target_list_add(targets, gdk_atom_intern(kind.c_str(), FALSE), 0, kDropTargetData);
    gtk_target_list_add_text_targets(targets, kDropTargetText);
    gtk_drag_dest_set_target_list(rec->area, targets);
    gtk_target_list_unref(targets);
    g_signal_connect(rec->area, "drag-drop", G_CALLBACK(DragDrop), rec);
    g_signal_connect(rec->area, "drag-data-received", G_CALLBACK(DataReceived), rec);
}

void GtkConnectApplicationKeys(GtkWidget* toplevel)
{
    // The application window and the menus' pop-ups are no windows of the toolbox's to type in: their keys
    // reach the application, whose menus take them (File > New by Ctrl+N while no document is open; Escape
    // with the pointer over an open menu, where the keys go while the focus follows the pointer).
    static GtkWindowRec keys;
    gtk_widget_add_events(toplevel, GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK);
    g_signal_connect(toplevel, "key-press-event", G_CALLBACK(KeyPress), &keys);
    g_signal_connect(toplevel, "key-release-event", G_CALLBACK(KeyRelease), &keys);
}

void GtkDisconnectInput(GtkWindowRec* rec)
{
    g_signal_handlers_disconnect_by_data(rec->area, rec);
    g_signal_handlers_disconnect_by_data(rec->toplevel, rec);
    if (gLastPress.window == rec)
        gLastPress = PressRec{};
    if (rec->im) {
        g_signal_handlers_disconnect_by_data(rec->im, rec);
        gtk_im_context_set_client_window(rec->im, nullptr);
        g_object_unref(rec->im);
        rec->im = nullptr;
    }
    // A window going away with the focus sends no focus-out to us any more, and the releases of the keys
    // pressed in it go to whatever has the focus next, perhaps no window of ours (an alert closed by the
    // press of Return): forget them, or the next press of such a key is taken for a repeat. Then look again
    // once things settle, or the application stays active with none of its windows focused.
    if (!rec->popup && gtk_window_has_toplevel_focus(GTK_WINDOW(rec->toplevel)))
        std::memset(gKeys, 0, sizeof gKeys);
    if (!gFocusCheck)
        gFocusCheck = g_idle_add(CheckFocus, nullptr);
}
