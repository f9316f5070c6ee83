// GtkApp.cpp - the program as a desktop application: one instance per user session (a second start hands
// its files to the first and ends), the desktop's requests to open files, and quit requests by signal.
//
// Owns the GApplication, registered on the session bus but never run: the toolbox's loop stays the only
// loop, and the "open" and "activate" requests of other instances arrive while the backend iterates GLib.
// Each becomes an OpenDocuments input whose paths the toolbox takes with DisplayTakeOpenRequest. The
// desktop entry's actions are the application's actions of the same names, each one command of the
// toolbox (a Command input); no other command can be sent over the bus.
#include "toolbox/display/gtk/GtkDisplayPrivate.h"

#include "toolbox/display/Display.h"

#include <csignal>
#include <glib-unix.h>

namespace {

GApplication* gApplication = nullptr;

void QueueOpen(const std::vector<std::string>& paths)
{
    DisplayInputRec input;
    input.kind = DisplayInputKind::OpenDocuments;
    input.request = DisplayPostOpenRequest(paths);
    GtkQueueInput(input);
}

void Opened(GApplication*, GFile** files, gint count, gchar*, gpointer)
{
    std::vector<std::string> paths;
    for (gint i = 0; i < count; i++) {
        if (gchar* path = g_file_get_path(files[i])) {   // local files only: nothing else can be opened
            paths.push_back(path);
            g_free(path);
        }
    }
    QueueOpen(paths);
}

void Activated(GApplication*, gpointer)
{
    QueueOpen({});   // started again with no files: the application's own "open" with none
}

// The desktop entry's actions (its [Desktop Action] groups) and the commands they stand for.
struct ActionRec {
    const char* name;
    uint32_t command;
};
constexpr ActionRec kActions[] = {
    {"new-document", kDisplayNewDocumentCommand},
};

void QueueCommand(uint32_t command)
{
    DisplayInputRec input;
    input.kind = DisplayInputKind::Command;
    input.commandID = command;
    GtkQueueInput(input);
}

void ActionActivated(GSimpleAction*, GVariant*, gpointer command)
{
    QueueCommand(GPOINTER_TO_UINT(command));
}

const ActionRec* ActionOf(uint32_t command)
{
    for (const ActionRec& a : kActions)
        if (a.command == command)
            return &a;
    return nullptr;
}

gboolean QuitRequested(gpointer)
{
    DisplayInputRec input;
    input.kind = DisplayInputKind::AppQuit;
    GtkQueueInput(input);
    return G_SOURCE_CONTINUE;
}

}   // namespace

void GtkWatchQuitSignals()
{
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        g_unix_signal_add(signal, QuitRequested, nullptr);
}

bool GtkHandToRunningInstance(const char* appID, const std::vector<std::string>& paths, uint32_t command)
{
    const ActionRec* action = ActionOf(command);
    if (!gApplication) {
        if (!g_application_id_is_valid(appID))
            return false;
        gtk_window_set_default_icon_name(appID);   // the desktop entry's icon bears the application's id
        gApplication = g_application_new(appID, G_APPLICATION_HANDLES_OPEN);
        g_signal_connect(gApplication, "open", G_CALLBACK(Opened), nullptr);
        g_signal_connect(gApplication, "activate", G_CALLBACK(Activated), nullptr);
        for (const ActionRec& a : kActions) {
            GSimpleAction* simple = g_simple_action_new(a.name, nullptr);
            g_signal_connect(simple, "activate", G_CALLBACK(ActionActivated), GUINT_TO_POINTER(a.command));
            g_action_map_add_action(G_ACTION_MAP(gApplication), G_ACTION(simple));
            g_object_unref(simple);
        }
        GError* error = nullptr;
        if (!g_application_register(gApplication, nullptr, &error)) {
            if (!paths.empty())
                QueueOpen(paths);
            if (action)
                QueueCommand(action->command);
            // No session bus: this instance runs on its own.
            g_error_free(error);
            g_object_unref(gApplication);
            gApplication = nullptr;
            return false;
        }
    }
    if (!g_application_get_is_remote(gApplication)) {
        if (!paths.empty())
            QueueOpen(paths);   // this instance's own documents come the way later ones will
        if (action)
            QueueCommand(action->command);
        return false;
    }
    std::vector<GFile*> files;
    for (const std::string& path : paths)
        files.push_back(g_file_new_for_commandline_arg(path.c_str()));
    if (!files.empty())
        g_application_open(gApplication, files.data(), gint(files.size()), "");
    if (action)
        g_action_group_activate_action(G_ACTION_GROUP(gApplication), action->name, nullptr);
    else if (files.empty())
        g_application_activate(gApplication);   // started again with nothing to hand over
    for (GFile* file : files)
        g_object_unref(file);
    // The request is only queued on the bus: sent before this process ends.
    if (GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)) {
        g_dbus_connection_flush_sync(bus, nullptr, nullptr);
        g_object_unref(bus);
    }
    return true;
}
