// NewLibrary.h - an empty library made in a test's folder and opened in a window of its own, as File >
// New Library makes and opens one.
#pragma once

#include "UI_Sources/UIFile/File7Class.h"
#include "document/windows/library/LibraryRecords.h"
#include "document/windows/library/LibraryWindows.h"
#include "framework/WindowTable.h"
#include "toolbox/files/Files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace test_support {

// The newest library window open, 0 when none is.
inline DocWindow NewestLibraryWindow()
{
    DocWindow found = 0;
    for (int16_t i = 0; Windows && i < WindowsAllocated; ++i) {
        const DocWindow w = DocWindow((*Windows)[i].window);
        if (w && w != DocWindow(kFreeWindowSlot) && WindowLibrary(w))
            found = w;
    }
    return found;
}

// The library file name made new in folder, where none may be yet, and opened: its
// window, or 0 with the step that failed reported as the test's failure.
inline DocWindow MakeAndOpenLibrary(const std::string& folder, const std::string& name)
{
    const std::string path = folder + "/" + name;
    FileParamRec record{};
    Str255 pascal{uint8_t(path.size())};
    std::memcpy(pascal + 1, path.data(), path.size());
    EXPECT_EQ(FSMakeFSSpec(0, 0, pascal, &record.spec), fnfErr) << path << " is new";
    if (FSPathMakeRef(reinterpret_cast<const UInt8*>(folder.c_str()), &record.parentRef, nullptr) != noErr) {
        ADD_FAILURE() << "no folder " << folder;
        return 0;
    }
    record.utf8Name[0] = uint8_t(name.size());
    std::memcpy(record.utf8Name + 1, name.data(), name.size());
    if (!MakeNewV7Library(&record) || !OpenALibraryAt(path.c_str())) {
        ADD_FAILURE() << "the library " << path << " was not made and opened";
        return 0;
    }
    const DocWindow library = NewestLibraryWindow();
    EXPECT_NE(library, 0u) << "no window shows " << path;
    return library;
}

}  // namespace test_support
