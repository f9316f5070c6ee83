// NeverDestroyed.h - a table made once for the process and never destroyed: the toolbox's lists of live
// windows, controls, event targets, ports and print objects.
//
// Those tables hold the only references to their records (a window's port, a control's title, a session's
// printer). Destroyed at exit, as an ordinary static is, they would free nothing they hold and leave every
// record still open then unreferenced, which the leak checker of a sanitized build reports as lost, and a
// static destructor of another file that disposes of a window or a print object at exit would find the table
// already gone. A NeverDestroyed table is built in place, in storage of its own inside the static object,
// and stays to the very end: what it holds at exit stays reachable, and a block nothing holds is still
// reported. It is made where the plain static was (a namespace-scope one at the file's initialization, a
// function-local one on first use) and reached through * and ->.
#pragma once

#include <new>
#include <utility>

namespace toolbox_memory {

template <typename T>
class NeverDestroyed {
public:
    template <typename... Args>
    explicit NeverDestroyed(Args&&... args)
    {
        ::new (static_cast<void*>(storage_)) T(std::forward<Args>(args)...);
    }
    NeverDestroyed(const NeverDestroyed&) = delete;
    NeverDestroyed& operator=(const NeverDestroyed&) = delete;
    // No destructor: the object is left as it stands, and the static needs no exit-time call at all.

    T& operator*() { return *Get(); }
    const T& operator*() const { return *Get(); }
    T* operator->() { return Get(); }
    const T* operator->() const { return Get(); }

private:
    T* Get() { return std::launder(reinterpret_cast<T*>(storage_)); }
    const T* Get() const { return std::launder(reinterpret_cast<const T*>(storage_)); }

    alignas(T) unsigned char storage_[sizeof(T)];
};

}  // namespace toolbox_memory
