// DrawingTestSupport.h - a fake window layer for drawing tests: window ids mapped to WStateRec handles.
#pragma once

#include "core/DocList.h"
#include "core/MemReserve.h"
#include "drawing/core/ElementTable.h"
#include "framework/WindowState.h"

#include <map>
#include <string>
#include <vector>

namespace drawing_test {

// Starts a fresh document registry holding one document, the current one, shown in window w; answers
// its (zero-filled, 8-byte) notebook handle, which the caller disposes of.
inline Handle RegisterCurrentDocument(DocWindow w)
{
    static DocWindow window;
    window = w;
    SetDocRegistryHooks({.WindowDocumentIndex = [](DocWindow x) -> int16_t { return x == window ? 0 : -1; },
                         .OutlineData = nullptr, .SorterHandle = nullptr});
    InitDocHandles();
    Handle notebook = NewZeroHandle(8);
    AddNewDoc(w, notebook);
    global_NoteBook = w;
    return notebook;
}

inline std::map<DocWindow, WStateHandle>& Windows()
{
    static std::map<DocWindow, WStateHandle> windows;
    return windows;
}

inline WStateHandle LookupWindow(DocWindow w)
{
    auto it = Windows().find(w);
    return it == Windows().end() ? WStateHandle() : it->second;
}

// Makes a window with a default state (1:1, no offsets) and installs the lookup hook.
inline std::map<DocWindow, CGrafPtr>& Ports()
{
    static std::map<DocWindow, CGrafPtr> ports;
    return ports;
}

inline CGrafPtr LookupPort(DocWindow w)
{
    auto it = Ports().find(w);
    return it == Ports().end() ? nullptr : it->second;
}

inline std::vector<Rect>& Invalidated()
{
    static std::vector<Rect> rects;
    return rects;
}

inline void RecordInval(DocWindow, const Rect* r) { Invalidated().push_back(*r); }

inline DocWindow MakeWindow(DocWindow id)
{
    WindowServicesRec services{};
    services.GetWindowState = LookupWindow;
    services.GetWindowPort = LookupPort;
    services.InvalWindowRect = RecordInval;
    SetWindowServices(services);
    WStateHandle h(NewHandleClear(sizeof(WStateRec)));
    new (*h) WStateRec();
    Windows()[id] = h;
    return id;
}

inline void DropWindows()
{
    for (auto& [id, h] : Windows())
        DisposeHandle(h);
    Windows().clear();
    Ports().clear();
    Invalidated().clear();
}

// Checks the table's invariants; answers a description of the first violation, or "".
inline std::string CheckTable(ElementTableHandle table)
{
    ElementTableRec* t = *table;
    int cap = t->capacity;
    if (GetHandleSize(table) != kElementTableHeaderSize + kElementSlotSize * cap)
        return "handle size";
    std::vector<int> seen(cap, 0);
    int linked = 0;
    int prev = -1;
    for (int i = t->first; i != -1; i = ElementAt(t, int16_t(i))->next) {
        if (i < 0 || i >= cap)
            return "display link out of range";
        if (seen[i])
            return "display list cycle";
        seen[i] = 1;
        if (ElementAt(t, int16_t(i))->previous != prev)
            return "previous link";
        prev = i;
        ++linked;
    }
    if (t->last != prev)
        return "last";
    int freeCount = 0;
    for (int i = t->freeHead; i != -1; i = ElementAt(t, int16_t(i))->next) {
        if (i < 0 || i >= cap)
            return "free link out of range";
        if (seen[i])
            return seen[i] == 1 ? "slot both linked and free" : "free list cycle";
        seen[i] = 2;
        ++freeCount;
    }
    if (t->count != cap - freeCount)
        return "count";
    return "";
}

struct ReserveSetUp {
    ReserveSetUp()
    {
        SetHeapLimit(0);
        MemBoot();
    }
};

}  // namespace drawing_test
