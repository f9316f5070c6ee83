// DesktopModule.h - the desktop backend as a module the application loads when it opens the desktop.
//
// The GTK backend and the libraries under it (GTK, GDK, ATK, D-Bus, Wayland and X extensions: some forty
// shared objects) are mapped only by a process that shows windows: a headless command starts without them.
// The module is <folder of the running executable>/../lib/corvantine/corvantine-gtk.so, both in the build
// tree and installed. It calls into the toolbox of the executable that loads it, which exports exactly the
// symbols the module needs; it is always built together with that executable.
#pragma once

#include "toolbox/display/DisplayBackend.h"

#include <cstdint>
#include <string>
#include <vector>

// What the module gives: its backend and the desktop's own calls (toolbox/display/Display.h).
struct DesktopModuleRec {
    uint32_t size;   // sizeof(DesktopModuleRec) as the module was built: a module of another layout is refused
    const DisplayBackendRec* backend;
    bool (*Open)(std::string* reason);
    bool (*HandToRunningInstance)(const char* appID, const std::vector<std::string>& paths, uint32_t command);
    void (*WatchQuitSignals)();
};

// The module's one exported entry.
#define CORVANTINE_DESKTOP_MODULE_ENTRY "CorvantineDesktopModule"
extern "C" const DesktopModuleRec* CorvantineDesktopModule();

// The module's file name under <executable's folder>/../lib/corvantine.
constexpr const char* kDesktopModuleFile = "corvantine-gtk.so";
