// ResourceFlippers.cpp - the (domain, type) -> flipper table. Flippers keep no state; the table is only
// changed at start-up and by tests, on the main thread.
#include "toolbox/resources/ResourceFlippers.h"

#include <map>
#include <utility>

namespace {

// Maps a pair of domain and type to a conversion callback and its refCon. Installing edits the
// map, lookup reads it, and RunResourceFlipper calls the match under the resource domain, so all
// share one table.
struct FlipperEntry {
    CoreEndianFlipProc proc;
    void* refCon;
};

std::map<std::pair<OSType, OSType>, FlipperEntry>& Flippers()
{
    // Built on the first call, so even a registration made during another file's static
    // initialization finds a constructed map.
    static std::map<std::pair<OSType, OSType>, FlipperEntry> table;
    return table;
}

}  // namespace

OSStatus CoreEndianInstallFlipper(OSType dataDomain, OSType dataType, CoreEndianFlipProc proc, void* refCon)
{
    if (dataDomain == 0 || dataType == 0)
        return paramErr;
    // A null proc is erased, not stored, so RunResourceFlipper can call what it finds without a
    // null check.
    if (proc == nullptr)
        Flippers().erase({dataDomain, dataType});
    else
        Flippers()[{dataDomain, dataType}] = FlipperEntry{proc, refCon};
    return noErr;
}

OSStatus CoreEndianGetFlipper(OSType dataDomain, OSType dataType, CoreEndianFlipProc* proc, void** refCon)
{
    auto it = Flippers().find({dataDomain, dataType});
    // Either out pointer may be null; on a miss, those given are set to null.
    if (proc)
        *proc = it == Flippers().end() ? nullptr : it->second.proc;
    if (refCon)
        *refCon = it == Flippers().end() ? nullptr : it->second.refCon;
    return it == Flippers().end() ? paramErr : noErr;
}

OSStatus RegisterResourceFlipper(ResType type, CoreEndianFlipProc proc, void* refCon)
{
    return CoreEndianInstallFlipper(kCoreEndianResourceManagerDomain, type, proc, refCon);
}

namespace toolbox_resources {

OSStatus RunResourceFlipper(ResType type, int16_t id, void* data, uint32_t size, bool currentlyNative)
{
    auto it = Flippers().find({kCoreEndianResourceManagerDomain, type});
    if (it == Flippers().end())
        return noErr;
    // The status passes through unchanged, kFlipperDeclinedErr included, which FillAndFlip and
    // Commit accept as success. An empty resource still gets here, with size 0.
    return it->second.proc(kCoreEndianResourceManagerDomain, type, id, data, size, currentlyNative,
                           it->second.refCon);
}

}  // namespace toolbox_resources
