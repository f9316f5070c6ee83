// GtkServices.cpp - the desktop's services: the user's settings, opening addresses, the colour picker and
// the file chooser. Each dialog runs modally by iterating GLib until it answers; input the toolbox's
// windows get meanwhile stays queued for after it.
#include "toolbox/display/gtk/GtkDisplayPrivate.h"

#include "toolbox/color/ColorPicker.h"
#include "toolbox/display/WindowPixels.h"
#include "toolbox/files/Navigation.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Milliseconds to ticks (1/60 s), at least one.
uint32_t Ticks(int milliseconds)
{
    return uint32_t(std::max(1L, std::lround(milliseconds * 60.0 / 1000)));
}

int SettingInt(const char* name, int fallback)
{
    gint value = fallback;
    if (GtkSettings* settings = gtk_settings_get_default())
        g_object_get(settings, name, &value, nullptr);
    return value;
}

// Runs dialog modally (transient for the window in front, see GtkPresentInsideWorkArea), centred and no
// larger than the main screen's work area; the response.
gint RunDialog(GtkDialog* dialog)
{
    gint response = GTK_RESPONSE_NONE;
    gulong id = g_signal_connect(dialog, "response", G_CALLBACK(+[](GtkDialog*, gint r, gpointer data) {
                                     *static_cast<gint*>(data) = r;
                                 }),
                                 &response);
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
    GtkPresentInsideWorkArea(GTK_WINDOW(dialog));
    GtkIterateUntil([&] { return response != GTK_RESPONSE_NONE; }, -1);
    g_signal_handler_disconnect(dialog, id);
    return response;
}

// The chooser's custom area: the customRect part of the area's toolbox window, shown below GTK's chooser,
// its clicks handed to the toolbox (NavChooserCustomClick) at their global point.
struct CustomAreaView {
    NavChooserRec* chooser;
    GtkWidget* dialog;
};

gboolean DrawCustomArea(GtkWidget*, cairo_t* cr, gpointer data)
{
    auto* view = static_cast<CustomAreaView*>(data);
    const NavChooserRec* chooser = view->chooser;
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    Rect bounds{};
    CGrafPtr port = GetWindowPort(chooser->customArea);
    cairo_surface_t* image = port ? DisplayPortImage(port, &bounds) : nullptr;
    if (!image)
        return TRUE;
    cairo_set_source_surface(cr, image, bounds.left - chooser->customRect.left, bounds.top - chooser->customRect.top);
    cairo_paint(cr);
    cairo_surface_destroy(image);
    return TRUE;
}

gboolean CustomAreaPress(GtkWidget* widget, GdkEventButton* event, gpointer data)
{
    auto* view = static_cast<CustomAreaView*>(data);
    if (event->type != GDK_BUTTON_PRESS || event->button != 1)
        return TRUE;
    Point where = {int16_t(view->chooser->customRect.top + int(event->y)),
                   int16_t(view->chooser->customRect.left + int(event->x))};
    WindowLocalToGlobal(view->chooser->customArea, &where);
    if (!NavChooserCustomClick(view->chooser, where))
        gtk_dialog_response(GTK_DIALOG(view->dialog), GTK_RESPONSE_CANCEL);   // the click ended the dialog
    else
        gtk_widget_queue_draw(widget);
    return TRUE;
}

}   // namespace

void GtkGetUserSettings(DisplaySettingsRec* settings)
{
    settings->doubleClickTicks = Ticks(SettingInt("gtk-double-click-time", 400));
    // GTK's blink time is a whole on-off cycle; the caret time is each half of it.
    settings->caretBlinkTicks = Ticks(std::max(2, SettingInt("gtk-cursor-blink-time", 1200) / 2));
    int delay = 0, interval = 0;
    if (GtkKeyRepeat(&delay, &interval)) {
        settings->keyRepeatDelayTicks = int16_t(std::min<uint32_t>(Ticks(delay), 32767));
        settings->keyRepeatIntervalTicks = int16_t(std::min<uint32_t>(Ticks(interval), 32767));
    }
}

OSStatus GtkOpenURI(const char* uri)
{
    GError* error = nullptr;
    // One argument to the desktop's handler for the address; nothing goes through a shell.
    if (gtk_show_uri_on_window(nullptr, uri, GDK_CURRENT_TIME, &error))
        return noErr;
    // No program for the address is fnfErr; anything else the launch met is ioErr. The desktop's own words
    // go to the error output, for whoever sets the handlers up.
    OSStatus status = ioErr;
    if (error) {
        if (error->domain == G_IO_ERROR &&
            (error->code == G_IO_ERROR_NOT_FOUND || error->code == G_IO_ERROR_NOT_SUPPORTED))
            status = fnfErr;
        g_printerr("corvantine: %s could not be opened: %s\n", uri, error->message);
        g_error_free(error);
    }
    return status;
}

OSErr GtkPickColor(NColorPickerInfo* info)
{
    // The picker works in RGB: a colour in another space (CMYK ...) is shown matched to sRGB, and the colour
    // chosen then comes back in an sRGB profile of the caller's own.
    OSType space = cmRGBData;
    if (info->theColor.profile)
        CMGetProfileSpace(info->theColor.profile, &space);
    const bool rgb = space == cmRGBData;
    CMColor shown = info->theColor.color;
    if (!rgb) {
        CMWorldRef world = nullptr;
        if (NCWNewColorWorld(&world, info->theColor.profile, nullptr) == noErr) {
            CWMatchColors(world, &shown, 1);
            CWDisposeColorWorld(world);
        }
    }
    GdkRGBA start = {shown.rgb.red / 65535.0, shown.rgb.green / 65535.0, shown.rgb.blue / 65535.0, 1};
    const std::string prompt(reinterpret_cast<const char*>(info->prompt + 1), info->prompt[0]);
    GtkWidget* dialog = gtk_color_chooser_dialog_new(prompt.c_str(), nullptr);
    gtk_color_chooser_set_use_alpha(GTK_COLOR_CHOOSER(dialog), FALSE);
    gtk_color_chooser_set_rgba(GTK_COLOR_CHOOSER(dialog), &start);
    const gint response = RunDialog(GTK_DIALOG(dialog));
    GdkRGBA chosen = start;
    gtk_color_chooser_get_rgba(GTK_COLOR_CHOOSER(dialog), &chosen);
    gtk_widget_destroy(dialog);
    if (response != GTK_RESPONSE_OK)
        return noErr;   // cancelled: newColorChosen stays false, the colour as it was
    CMProfileRef profile = info->theColor.profile;
    if (!rgb && CMGetDefaultProfileBySpace(cmSRGBData, &profile) != noErr)
        return userCanceledErr;
    auto channel = [](double c) { return uint16_t(std::lround(std::clamp(c, 0.0, 1.0) * 65535)); };
    NPMColor result = {profile, {}};
    result.color.rgb = {channel(chosen.red), channel(chosen.green), channel(chosen.blue)};
    if (info->colorProc)
        info->colorProc(info->colorProcData, &result);
    info->theColor = result;
    info->newColorChosen = true;
    return noErr;
}

void GtkPresentInsideWorkArea(GtkWindow* window)
{
    GdkDisplay* display = gdk_display_get_default();
    GdkMonitor* monitor = display ? gdk_display_get_primary_monitor(display) : nullptr;
    if (!monitor && display)
        monitor = gdk_display_get_monitor(display, 0);
    GdkRectangle area = {0, 0, 0, 0};
    if (monitor)
        gdk_monitor_get_workarea(monitor, &area);
    // The largest the window may be: the work area less the frame a window manager puts around it (none
    // known before it shows: then the work area, and again once its frame is known). A size the window
    // takes later, as GTK's file chooser takes the size it remembers once mapped, stays inside too.
    const auto fit = [&](bool place) {
        if (area.width <= 0 || area.height <= 0)
            return;
        int left = 0, right = 0, top = 0, bottom = 0;
        if (GdkWindow* native = gtk_widget_get_window(GTK_WIDGET(window)))
            GtkReadFrameExtents(native, &left, &right, &top, &bottom);
        GdkGeometry limits{};
        limits.max_width = std::max(1, area.width - left - right);
        limits.max_height = std::max(1, area.height - top - bottom);
        gtk_window_set_geometry_hints(window, nullptr, &limits, GDK_HINT_MAX_SIZE);
        gint width = 0, height = 0;
        gtk_window_get_size(window, &width, &height);
        width = std::min(width, limits.max_width);
        height = std::min(height, limits.max_height);
        gtk_window_resize(window, width, height);
        if (place)   // the frame's top-left, as the window's gravity (north-west) has it
            gtk_window_move(window, area.x + (limits.max_width - width) / 2, area.y + (limits.max_height - height) / 2);
    };
    // It belongs to the window in front: a window manager keeps it above that one (a dialog of no window
    // may open behind the window that had the focus, where nobody sees it).
    if (!gtk_window_get_transient_for(window))
        if (GtkWindow* owner = GtkFrontOwner(); owner && owner != window)
            gtk_window_set_transient_for(window, owner);
    fit(false);
    gtk_window_present(window);
    GtkIterateUntil([&] { return gtk_widget_get_mapped(GTK_WIDGET(window)); }, GtkNow() + 2);
    // With no window manager to give it, the dialog takes the keyboard focus, and gives it back to the window
    // that had it as it goes.
    if (!GtkWindowManagerRuns() && gtk_widget_get_mapped(GTK_WIDGET(window))) {
        const unsigned long before = GtkTakeDesktopFocus(gtk_widget_get_window(GTK_WIDGET(window)));
        if (before)
            g_signal_connect(window, "unmap", G_CALLBACK(+[](GtkWidget*, gpointer data) {
                                 GtkReturnDesktopFocus(GPOINTER_TO_SIZE(data));
                             }),
                             GSIZE_TO_POINTER(before));
    }
    GtkIterateUntil([] { return false; }, GtkNow() + 0.1);   // the frame and the size it takes once mapped
    fit(true);
}

OSErr GtkRunFileChooser(NavChooserRec* chooser)
{
    GtkFileChooserAction action = GTK_FILE_CHOOSER_ACTION_OPEN;
    const char* accept = "_Open";
    switch (chooser->kind) {
    case NavChooserKind::GetFile: break;
    case NavChooserKind::PutFile: action = GTK_FILE_CHOOSER_ACTION_SAVE, accept = "_Save"; break;
    case NavChooserKind::ChooseFolder: action = GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, accept = "_Choose"; break;
    case NavChooserKind::AskSaveChanges:
    case NavChooserKind::AskDiscardChanges: return GtkAskAboutChanges(chooser);
    }
    if (!chooser->actionButtonLabel.empty())
        accept = chooser->actionButtonLabel.c_str();
    const char* cancel = chooser->cancelButtonLabel.empty() ? "_Cancel" : chooser->cancelButtonLabel.c_str();
    // GTK's chooser has no line for a prompt: the dialog's message, what the file is for, is its title when
    // the caller gives none.
    const std::string& title = chooser->title.empty() ? chooser->message : chooser->title;
    GtkWidget* dialog = gtk_file_chooser_dialog_new(title.c_str(), nullptr, action, cancel,
                                                    GTK_RESPONSE_CANCEL, accept, GTK_RESPONSE_ACCEPT, nullptr);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
    GtkFileChooser* files = GTK_FILE_CHOOSER(dialog);
    gtk_file_chooser_set_local_only(files, TRUE);
    gtk_file_chooser_set_select_multiple(files, chooser->kind == NavChooserKind::GetFile
                                                    && (chooser->optionFlags & kNavAllowMultipleFiles));
    if (chooser->kind == NavChooserKind::PutFile) {
        gtk_file_chooser_set_current_name(files, chooser->saveFileName.c_str());
        gtk_file_chooser_set_do_overwrite_confirmation(files, !(chooser->optionFlags & kNavDontConfirmReplacement));
    }
    if (chooser->kind != NavChooserKind::PutFile && chooser->dialog) {
        // Only what the dialog offers: its type list and filter procedure decide. The application's own
        // pop-up items (its formats) are GTK filters of their names; choosing one tells the dialog first, so
        // that the filter procedure judges by the new choice.
        const auto offers = +[](const GtkFileFilterInfo* item, gpointer data) -> gboolean {
            Boolean browseOnly = false;
            return item->filename && NavDialogOffersItem(static_cast<NavDialogRef>(data), item->filename, &browseOnly);
        };
        const std::vector<std::string> names =
            chooser->popupItems.empty() ? std::vector<std::string>{"All readable"} : chooser->popupItems;
        if (!chooser->popupItems.empty() && chooser->popupItem == 0)
            NavChooserChoosePopupItem(chooser, 1);   // GTK shows a filter from the start: the first
        GtkFileFilter* shown = nullptr;
        for (size_t i = 0; i < names.size(); ++i) {
            GtkFileFilter* filter = gtk_file_filter_new();
            gtk_file_filter_set_name(filter, names[i].c_str());
            gtk_file_filter_add_custom(filter, GTK_FILE_FILTER_FILENAME, offers, chooser->dialog, nullptr);
            g_object_set_data(G_OBJECT(filter), "corvantine-item", GINT_TO_POINTER(int(i + 1)));
            gtk_file_chooser_add_filter(files, filter);
            if (int(i + 1) == chooser->popupItem)
                shown = filter;
        }
        if (shown)
            gtk_file_chooser_set_filter(files, shown);
        if (!chooser->popupItems.empty())
            g_signal_connect(files, "notify::filter",
                             G_CALLBACK(+[](GObject* object, GParamSpec*, gpointer data) {
                                 auto* nav = static_cast<NavChooserRec*>(data);
                                 GtkFileFilter* filter = gtk_file_chooser_get_filter(GTK_FILE_CHOOSER(object));
                                 const int item = filter ? GPOINTER_TO_INT(g_object_get_data(G_OBJECT(filter), "corvantine-item")) : 0;
                                 if (item > 0 && item != nav->popupItem && !NavChooserChoosePopupItem(nav, int16_t(item)))
                                     gtk_dialog_response(GTK_DIALOG(object), GTK_RESPONSE_CANCEL);
                             }),
                             chooser);
    }
    CustomAreaView view = {chooser, dialog};
    const Rect& area = chooser->customRect;
    if (chooser->customArea && !EmptyRect(&area)) {
        GtkWidget* custom = gtk_drawing_area_new();
        gtk_widget_set_size_request(custom, area.right - area.left, area.bottom - area.top);
        gtk_widget_add_events(custom, GDK_BUTTON_PRESS_MASK);
        g_signal_connect(custom, "draw", G_CALLBACK(DrawCustomArea), &view);
        g_signal_connect(custom, "button-press-event", G_CALLBACK(CustomAreaPress), &view);
        gtk_file_chooser_set_extra_widget(files, custom);
    }
    const gint response = RunDialog(GTK_DIALOG(dialog));
    chooser->userAction = kNavUserActionCancel;
    chooser->paths.clear();
    if (response == GTK_RESPONSE_ACCEPT) {
        GSList* names = gtk_file_chooser_get_filenames(files);
        for (GSList* n = names; n; n = n->next) {
            if (chooser->kind == NavChooserKind::PutFile) {
                // The reply names the folder to save in and the name apart.
                gchar* folder = g_path_get_dirname(static_cast<char*>(n->data));
                gchar* name = g_path_get_basename(static_cast<char*>(n->data));
                chooser->paths.push_back(folder);
                chooser->saveFileName = name;
                chooser->replacing = g_file_test(static_cast<char*>(n->data), G_FILE_TEST_EXISTS);
                g_free(folder);
                g_free(name);
            } else {
                chooser->paths.push_back(static_cast<char*>(n->data));
            }
        }
        g_slist_free_full(names, g_free);
        if (!chooser->paths.empty())
            chooser->userAction = chooser->kind == NavChooserKind::PutFile     ? kNavUserActionSaveAs
                                  : chooser->kind == NavChooserKind::ChooseFolder ? kNavUserActionChoose
                                                                               : kNavUserActionOpen;
    }
    g_signal_handlers_disconnect_by_data(files, chooser);   // the run is over: no choice is told now
    gtk_widget_destroy(dialog);
    return noErr;
}

OSErr GtkAskAboutChanges(NavChooserRec* chooser)
{
    const bool save = chooser->kind == NavChooserKind::AskSaveChanges;
    GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE, "%s",
                                               chooser->message.empty() ? chooser->title.c_str()
                                                                        : chooser->message.c_str());
    if (save)
        gtk_dialog_add_buttons(GTK_DIALOG(dialog), "Do_n't Save", 3, "_Cancel", 2, "_Save", 1, nullptr);
    else
        gtk_dialog_add_buttons(GTK_DIALOG(dialog), "_Cancel", 2, "_Discard", 1, nullptr);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), 1);
    const gint response = RunDialog(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    chooser->userAction = response == 1   ? (save ? kNavUserActionSaveChanges : kNavUserActionDiscardChanges)
                          : response == 3 ? kNavUserActionDontSaveChanges
                                          : kNavUserActionCancel;
    return noErr;
}
