// LibraryReadFuzz.cpp - outside bytes read as an old chart library or as a serialised drawing of the other byte
// order. An old library (its resource map in the data fork, or in an AppleDouble "._name" sidecar) opens or
// refuses itself, every part of every item it opens with is read and converted, and one that takes changes
// has an item renamed, moved and deleted; a drawing is rebuilt with every block converted, or refused.
// Nothing may crash, overrun or be left allocated.
//
// Input: byte 0 picks what the rest is: 0 the library's data fork, 1 its sidecar (the data fork empty), 2 a
// serialised drawing (its platform byte, byte 8, set to the other byte order).
#include "chart/objects/ChartObjects.h"
#include "document/windows/library/LibraryEditing.h"
#include "document/windows/library/LibraryItems.h"
#include "document/windows/library/LibraryRecords.h"
#include "document/windows/library/LibraryWindows.h"
#include "drawing/editor/ElementTables.h"
#include "framework/Alerts.h"
#include "framework/WindowTable.h"
#include "shell/Startup.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/display/headless/HeadlessDisplay.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

void Check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

void Write(const std::string& path, const uint8_t* data, size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

void ReadLibrary(const test_support::ScratchFolder& folder, bool sidecar, const uint8_t* data, size_t size)
{
    const std::string path = folder.Path("Fuzz.lbr");
    if (sidecar) {
        Write(path, data, 0);
        Write(folder.Path("._Fuzz.lbr"), data, size);
    } else {
        Write(path, data, size);
        std::remove(folder.Path("._Fuzz.lbr").c_str());
    }
    if (!OpenALibraryAt(path.c_str()))
        return;
    for (int16_t i = 0; Windows && i < WindowsAllocated; ++i) {
        const DocWindow window = DocWindow((*Windows)[i].window);
        if (!window || window == DocWindow(kFreeWindowSlot) || !WindowLibrary(window))
            continue;
        const LibHeaderRec* header = LibHeader(WindowLibrary(window));
        Check(header->oldFormat && (header->readOnly || !sidecar));   // a map kept beside is never written
        for (int16_t item = 0; item < LibHeader(WindowLibrary(window))->count; ++item) {
            LibItemParts parts;
            if (ReadLibItemParts(GetLibraryItem(window, item), &parts))
                FreeLibItemParts(&parts);
        }
        // A library that takes changes is renamed, reordered and deleted from over whatever else its file holds.
        const int16_t count = LibHeader(WindowLibrary(window))->count;
        if (!LibHeader(WindowLibrary(window))->readOnly && count > 0) {
            LibItemDescRec renamed = GetLibraryItem(window, 0);
            renamed.name[0] = 3;
            std::memcpy(renamed.name + 1, "New", 3);
            RenameLibItem(window, renamed);
            if (count > 1)
                RearrangeLibItem(window, 1, 0);
            Check(DeleteLibItem(window, 0) == count - 1);
        }
        Check(CloseALibrary(window));
    }
}

void ReadDrawing(const uint8_t* data, size_t size)
{
    Handle serialised = NewHandle(Size(size));
    Check(serialised != nullptr);
    std::memcpy(*serialised, data, size);
    if (size > 8)
        (*serialised)[8] = 0;   // written in the other byte order
    ElementTableHandle table = MakeTableFromHandle(serialised, 0, 0);
    DisposeHandle(serialised);
    if (table)
        DeleteATable(0, table, 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > (1u << 18))
        return 0;
    static test_support::ScratchFolder folder("library-read-fuzz");
    static const bool started = [] {
        ::setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
        ::setenv("XDG_DATA_HOME", folder.Path().c_str(), 1);   // no library of the user's opens at start-up
        const ScreenDeviceRec screen = {{0, 0, 240, 320}, 32, false, 22};
        return HeadlessSetScreens(&screen, 1) == noErr && InitSystem(StartupScope::kWithoutUserState) == 1;
    }();
    Check(started);
    ShowNoWindows = 1;
    gWriteUnshownAlerts = false;
    switch (data[0] % 3) {
    case 0: ReadLibrary(folder, false, data + 1, size - 1); break;
    case 1: ReadLibrary(folder, true, data + 1, size - 1); break;
    default: ReadDrawing(data + 1, size - 1); break;
    }
    return 0;
}
