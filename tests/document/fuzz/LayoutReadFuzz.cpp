// LayoutReadFuzz.cpp - outside bytes read as a layout file: the file is read whole or refused, and every
// drawing it holds is rebuilt as an element table or refused. Nothing may crash, overrun or be left
// allocated.
#include "chart/objects/ChartObjects.h"
#include "document/windows/layout/LayoutFiles.h"
#include "document/windows/library/LibraryItems.h"
#include "drawing/editor/ElementTables.h"
#include "framework/Alerts.h"
#include "shell/Startup.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/display/headless/HeadlessDisplay.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    static test_support::ScratchFolder folder("layout-read-fuzz");
    static const bool started = [] {
        ::setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
        ::setenv("XDG_DATA_HOME", folder.Path().c_str(), 1);
        const ScreenDeviceRec screen = {{0, 0, 240, 320}, 32, false, 22};
        return HeadlessSetScreens(&screen, 1) == noErr && InitSystem(StartupScope::kWithoutUserState) == 1;
    }();
    if (!started)
        __builtin_trap();
    ShowNoWindows = 1;
    gWriteUnshownAlerts = false;
    LayoutFileImage image{};
    if (ReadLayoutImage(data, size, &image) != kLayoutFileOK)
        return 0;
    for (LayoutFileItem& item : image.items) {
        if (item.name[0] > 63)
            __builtin_trap();
        for (int i = 1; i <= item.name[0]; ++i)
            if (!item.name[i])
                __builtin_trap();
        if (ElementTableHandle table = MakeTableFromHandle(item.drawing, 0, 0))
            DeleteATable(0, table, 0);
    }
    FreeLayoutImage(&image);
    return 0;
}
