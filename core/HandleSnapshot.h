// HandleSnapshot.h - a copy of a handle's bytes, taken before a change made of several steps whose later
// step may be refused: restoring it leaves the handle exactly as it was. The copy lives outside the
// toolbox heap, so taking it does not eat into the room the change itself needs.
#pragma once

#include "toolbox/memory/Handles.h"

class HandleSnapshot {
public:
    HandleSnapshot() = default;
    ~HandleSnapshot();
    HandleSnapshot(const HandleSnapshot&) = delete;
    HandleSnapshot& operator=(const HandleSnapshot&) = delete;
    bool Take(Handle h);        // false when no memory for the copy
    void Restore(Handle h);     // no-op when nothing was taken; the handle must not have shrunk since
private:
    char* bytes_ = nullptr;
    int32_t size_ = 0;
};
