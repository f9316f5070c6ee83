// GtkApp.cpp - the program as a desktop application: one instance per user session (a second start hands
// its files to the first and ends), the desktop's requests to open files, and quit requests by signal.
//
// Owns the GApplication, registered on the session bus but never run: the toolbox's loop stays the only
// loop, and the "open" and "activate" requests of other instances arrive while the backend iterates GLib.
// Each becomes an OpenDocuments input whose paths the toolbox takes with DisplayTakeOpenRequest.
#include "toolbox/display/gtk/GtkDisplayPrivate.h"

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

bool GtkHandToRunningInstance(const char* appID, const std::vector<std::string>& paths)
{
    if (!gApplication) {
        if (!g_application_id_is_valid(appID))
            return false;
        gApplication = g_application_new(appID, G_APPLICATION_HANDLES_OPEN);
        g_signal_connect(gApplication, "open", G_CALLBACK(Opened), nullptr);
        g_signal_connect(gApplication, "activate", G_CALLBACK(Activated), nullptr);
        GError* error = nullptr;
        if (!g_application_register(gApplication, nullptr, &error)) {
            if (!paths.empty())
                QueueOpen(paths);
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
        return false;
    }
    std::vector<GFile*> files;
    for (const std::string& path : paths)
        files.push_back(g_file_new_for_commandline_arg(path.c_str()));
    if (files.empty())
        g_application_activate(gApplication);
    else
        g_application_open(gApplication, files.data(), gint(files.size()), "");
    for (GFile* file : files)
        g_object_unref(file);
    // The request is only queued on the bus: sent before this process ends.
    if (GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)) {
        g_dbus_connection_flush_sync(bus, nullptr, nullptr);
        g_object_unref(bus);
    }
    return true;
}
