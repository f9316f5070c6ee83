// LibraryFixture.h - chart libraries made, opened, filled and read back in a test's own folder, on the chart
// page of ChartPageFixture.h: Libraries stores the page's selection as items; LibraryDrags also shows windows
// and drags an item of a library window with real mouse input.
#pragma once

#include "document/windows/library/LibraryCollect.h"
#include "document/windows/library/LibraryOldFiles.h"
#include "document/windows/library/LibraryRecords.h"
#include "document/windows/library/LibraryWindows.h"
#include "drawing/core/ElementCopy.h"
#include "framework/WindowState.h"
#include "framework/WindowTable.h"
#include "tests/document/windows/ChartPageFixture.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/events/Events.h"
#include "toolbox/windows/Windows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace test_support::libraries {

using namespace test_support::chart_page;

inline std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void PString(const std::string& text, unsigned char* out)
{
    out[0] = uint8_t(text.size());
    std::memcpy(out + 1, text.data(), text.size());
}

// The library windows open now.
inline std::vector<DocWindow> LibraryWindows()
{
    std::vector<DocWindow> found;
    for (int16_t i = 0; Windows && i < WindowsAllocated; ++i) {
        const DocWindow w = DocWindow((*Windows)[i].window);
        if (w && w != DocWindow(kFreeWindowSlot) && WindowLibrary(w))
            found.push_back(w);
    }
    return found;
}

struct Libraries : ChartPage {
    test_support::ScratchFolder dir{"corvantine-libraries"};

    void TearDown() override
    {
        for (DocWindow w : LibraryWindows())
            CloseALibrary(w);
        ChartPage::TearDown();
    }

    // A new, empty library at path (version 7, or the older resource-file format), open in its window.
    DocWindow NewLibrary(const std::string& name, bool oldFormat = false)
    {
        FileParamRec record{};
        Str255 path{};
        PString(dir.Path(name), path);
        EXPECT_EQ(FSMakeFSSpec(0, 0, path, &record.spec), fnfErr);
        EXPECT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(dir.Path().c_str()), &record.parentRef, nullptr), noErr);
        PString(name, record.utf8Name);
        EXPECT_TRUE(oldFormat ? MakeNewLibrary(&record) : MakeNewV7Library(&record));
        return Open(name);
    }
    DocWindow Open(const std::string& name)
    {
        const size_t before = LibraryWindows().size();
        EXPECT_TRUE(OpenALibraryAt(dir.Path(name).c_str()));
        const auto now = LibraryWindows();
        return now.size() == before + 1 ? now.back() : 0;
    }
    // Stores the page's selection as an item named name.
    bool Store(DocWindow library, const std::string& name, int16_t position = -1)
    {
        Handle charts, objects, data, gather, fonts;
        PicHandle picture;
        Boolean elaborate = false;
        if (!CollectDrawingData(doc.window, &charts, &picture, &objects, &data, &gather, &fonts, 0, &elaborate,
                                kCloneUnlinkCharts))
            return false;
        Str255 pname{};
        PString(name, pname);
        const bool stored =
            StuffIntoLibrary(library, position, charts, picture, objects, data, gather, fonts, pname, elaborate);
        for (Handle h : {charts, Handle(picture), objects, data, gather, fonts})
            if (h)
                DisposeHandle(h);
        return stored;
    }
    static std::vector<std::string> Names(DocWindow library)
    {
        std::vector<std::string> names;
        const LibHeaderRec* header = LibHeader(WindowLibrary(library));
        for (int16_t i = 0; header && i < header->count; ++i) {
            const LibItemDescRec desc = GetLibraryItem(library, i);
            names.emplace_back(reinterpret_cast<const char*>(desc.name + 1), desc.name[0]);
        }
        return names;
    }
};

struct LibraryDrags : Libraries {
    void SetUp() override
    {
        Libraries::SetUp();
        ShowNoWindows = 0;
    }
    void TearDown() override
    {
        ShowNoWindows = 1;
        Libraries::TearDown();
    }
    // A press on item index of library, dragged through to the point local to target (its own window when
    // 0), released there; the library window's answer to the press.
    void DragItem(DocWindow library, int16_t index, DocWindow target, Point local)
    {
        Rect r{};
        GetLibItemRect(library, WindowLibrary(library), index, &r);
        Point from{int16_t((r.top + r.bottom) / 2), int16_t((r.left + r.right) / 2)};
        WindowLocalToGlobal(library, &from);
        Point to = local;
        WindowLocalToGlobal(target ? target : library, &to);
        std::vector<Point> path(3, from);
        path.insert(path.end(), 4, Point{int16_t((from.v + to.v) / 2), int16_t((from.h + to.h) / 2)});
        path.insert(path.end(), 4, to);
        HeadlessResetInput();
        FlushEvents(everyEvent, 0);
        HeadlessPostDrag(0, path.data(), path.size());
        EventRecord press{};
        ASSERT_TRUE(GetNextEvent(mDownMask, &press));
        ClickRec click{};
        click.where = press.where;
        click.event = press;
        click.window = library;
        LibClass(kMsgClick, library, &click);
        DataDocumentFixture::Pump();
    }
};

}  // namespace test_support::libraries
