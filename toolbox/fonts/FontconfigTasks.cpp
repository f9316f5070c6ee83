// FontconfigTasks.cpp - Pango's fontconfig match and sort of a new font request, run on the thread that
// asks for them instead of on two threads started for each request, and the sort only when it is asked for.
//
// Pango's fontconfig font map (1.50) starts two threads for every font description and size it has not
// matched before, "[pango] FcFontSetMatch" and "[pango] FcFontSetSort", and waits for the first to answer
// before it can load the face. A chart asks for half a dozen faces and sizes as it starts, so it started
// a dozen threads and waited for each of them to be scheduled: on a busy machine that wait cost more than
// the match itself, and the same work was done either way. The program defines GLib's g_thread_new and
// g_cond_wait, and exports them, so the libraries' calls reach these definitions first:
//  (1) a match thread is not started: its function runs to its end on the calling thread, which Pango calls
//      with no lock held (each task takes only its own request's lock to store the answer), and the caller
//      is handed a reference to its own thread to release;
//  (2) a sort thread is not started either, and its function is kept to run when someone waits: the sorted
//      list of every installed face is read only when a text needs a face past the first (a character the
//      matched face lacks), and Pango waits for it on its request's condition. A wait of Pango's own (called
//      from the object that holds the kept functions) with sorts kept releases its mutex, runs the latest
//      kept sort, takes the mutex again and returns as a wake-up; the waiter's loop looks at its own
//      request, and waits again (running the next) until its answer is there. Waits of every other library
//      are GLib's own, never woken early. Most requests never need their sort (a chart's labels fit their
//      faces): it is never run;
//  (3) every other thread (Pango's one-time "[pango] FcInit", which Pango starts under its lock, GLib's,
//      GIO's, GStreamer's ...) starts as GLib starts it, and every wait with no sort kept is GLib's own.
// A Pango that names its tasks otherwise (later ones keep one thread of their own for them) falls under (3).
// Linked into the program itself (an object library): nothing calls it by name, so no archive would add it.
#include <glib.h>

#include <dlfcn.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

namespace {

using ThreadNew = GThread* (*)(const gchar*, GThreadFunc, gpointer);
using CondWait = void (*)(GCond*, GMutex*);

bool Named(const gchar* name, const char* task)
{
    return name != nullptr && std::strcmp(name, task) == 0;
}

// The sorts not run yet, the latest last; `anyKept` lets a wait with none pass without the lock. `keeper`
// is where the object the sort functions belong to is loaded (Pango's fontconfig backend).
struct KeptSorts {
    std::mutex lock;
    std::vector<std::pair<GThreadFunc, gpointer>> tasks;
    std::atomic<bool> anyKept{false};
    std::atomic<void*> keeper{nullptr};
};

void* ObjectBase(const void* address)
{
    Dl_info info{};
    return dladdr(address, &info) != 0 ? info.dli_fbase : nullptr;
}

KeptSorts& Kept()
{
    static KeptSorts* const kept = new KeptSorts;   // never destroyed: a thread may wait as the program ends
    return *kept;
}

// Runs the latest kept sort; false when none was kept.
bool RunKeptSort()
{
    KeptSorts& kept = Kept();
    std::pair<GThreadFunc, gpointer> task;
    {
        std::lock_guard<std::mutex> hold(kept.lock);
        if (kept.tasks.empty())
            return false;
        task = kept.tasks.back();
        kept.tasks.pop_back();
        kept.anyKept.store(!kept.tasks.empty(), std::memory_order_release);
    }
    task.first(task.second);
    return true;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) GThread* g_thread_new(const gchar* name, GThreadFunc func,
                                                                        gpointer data)
{
    if (Named(name, "[pango] FcFontSetMatch")) {
        func(data);   // the task's result is in its request; the thread's own return value is never read
        return g_thread_ref(g_thread_self());
    }
    if (Named(name, "[pango] FcFontSetSort")) {
        KeptSorts& kept = Kept();
        void* const keeper = ObjectBase(reinterpret_cast<const void*>(func));
        if (keeper == nullptr) {   // no object to tell its waits by: run it now, as a thread would have
            func(data);
            return g_thread_ref(g_thread_self());
        }
        std::lock_guard<std::mutex> hold(kept.lock);
        kept.keeper.store(keeper, std::memory_order_relaxed);
        kept.tasks.emplace_back(func, data);
        kept.anyKept.store(true, std::memory_order_release);
        return g_thread_ref(g_thread_self());
    }
    static const ThreadNew glibThreadNew = reinterpret_cast<ThreadNew>(dlsym(RTLD_NEXT, "g_thread_new"));
    if (glibThreadNew == nullptr)
        g_error("g_thread_new: GLib's own is not found after the program's");
    return glibThreadNew(name, func, data);
}

extern "C" __attribute__((visibility("default"))) void g_cond_wait(GCond* cond, GMutex* mutex)
{
    KeptSorts& kept = Kept();
    if (kept.anyKept.load(std::memory_order_acquire)
        && ObjectBase(__builtin_return_address(0)) == kept.keeper.load(std::memory_order_relaxed)) {
        g_mutex_unlock(mutex);
        const bool ran = RunKeptSort();
        g_mutex_lock(mutex);
        if (ran)
            return;   // a wake-up: the caller looks at what it waits for and waits again if need be
    }
    static const CondWait glibCondWait = reinterpret_cast<CondWait>(dlsym(RTLD_NEXT, "g_cond_wait"));
    if (glibCondWait == nullptr)
        g_error("g_cond_wait: GLib's own is not found after the program's");
    glibCondWait(cond, mutex);
}
