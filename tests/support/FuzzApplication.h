// FuzzApplication.h - the application as a fuzz target drives it: started once, headless, for the whole
// replay, and documents made as the New command makes them.
#pragma once

#include "chart/objects/ChartObjects.h"
#include "document/notebook/sheetwindow/DataWindow.h"
#include "framework/Alerts.h"
#include "framework/ClassMessages.h"
#include "framework/WindowTable.h"
#include "shell/Startup.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/display/headless/HeadlessDisplay.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace test_support {

// A fuzz target's assertion: a failed one stops the run where it failed.
inline void FuzzCheck(bool ok)
{
    if (!ok)
        __builtin_trap();
}

// Starts the application on the first call, its settings in a scratch folder of its own named name, on one
// screen height by width pixels; every call then turns off showing windows and writing alerts no one sees.
// Answers the scratch folder (the name of the first call holds).
inline const ScratchFolder& StartFuzzApplication(const char* name, int16_t height, int16_t width)
{
    static ScratchFolder scratch(name);
    static const bool started = [height, width] {
        ::setenv("XDG_CONFIG_HOME", scratch.Path().c_str(), 1);
        const ScreenDeviceRec screen = {{0, 0, height, width}, 32, false, 22};
        return HeadlessSetScreens(&screen, 1) == noErr && InitSystem(StartupScope::kWithoutUserState) == 1;
    }();
    FuzzCheck(started);
    ShowNoWindows = 1;
    gWriteUnshownAlerts = false;
    return scratch;
}

// A new document, "Fuzz", as the New command makes it: its window.
inline DocWindow NewFuzzDocument()
{
    WindowCreationRec rec{};
    rec.kind = kWindowKindData;
    rec.title[0] = 4;
    std::memcpy(rec.title + 1, "Fuzz", 4);
    FuzzCheck(DataWindClass(kMsgNew, kDocumentVersion, &rec) == 1);
    return rec.window;
}

}  // namespace test_support
