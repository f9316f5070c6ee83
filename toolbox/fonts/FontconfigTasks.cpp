// FontconfigTasks.cpp - Pango's fontconfig match and sort of a new font request, run on the thread that
// asks for them instead of on two threads started for each request.
//
// Pango's fontconfig font map (1.50) starts two threads for every font description and size it has not
// matched before, "[pango] FcFontSetMatch" and "[pango] FcFontSetSort", and waits for the first to answer
// before it can load the face. A chart asks for half a dozen faces and sizes as it starts, so it started
// a dozen threads and waited for each of them to be scheduled: on a busy machine that wait cost more than
// the match itself, and the same work was done either way. The program defines GLib's g_thread_new, and
// exports it, so the libraries' calls reach this definition first:
//  (1) a thread of one of those two names is not started: its function runs to its end on the calling
//      thread, which Pango calls with no lock held (each task takes only its own request's lock to store
//      the answer), and the caller is handed a reference to its own thread to release;
//  (2) every other thread (Pango's one-time "[pango] FcInit", which Pango starts under its lock, GLib's,
//      GIO's, GStreamer's ...) starts as GLib starts it.
// A Pango that names its tasks otherwise (later ones keep one thread of their own for them) falls under (2).
// Linked into the program itself (an object library): nothing calls it by name, so no archive would add it.
#include <glib.h>

#include <dlfcn.h>

#include <cstring>

namespace {

using ThreadNew = GThread* (*)(const gchar*, GThreadFunc, gpointer);

bool RunsOnCaller(const gchar* name)
{
    return name != nullptr &&
           (std::strcmp(name, "[pango] FcFontSetMatch") == 0 || std::strcmp(name, "[pango] FcFontSetSort") == 0);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) GThread* g_thread_new(const gchar* name, GThreadFunc func,
                                                                        gpointer data)
{
    if (RunsOnCaller(name)) {
        func(data);   // the task's result is in its request; the thread's own return value is never read
        return g_thread_ref(g_thread_self());
    }
    static const ThreadNew glibThreadNew = reinterpret_cast<ThreadNew>(dlsym(RTLD_NEXT, "g_thread_new"));
    if (glibThreadNew == nullptr)
        g_error("g_thread_new: GLib's own is not found after the program's");
    return glibThreadNew(name, func, data);
}
