// DocumentWindowsTest.cpp - window classes recognised from the window state, the outline data of a sheet
// (version 1 converted to version 2), and the current notebook's sorter record.
#include "document/windows/DocumentWindows.h"

#include "document/notebook/Notebook.h"
#include "document/slides/Slides.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <cstring>

using test_support::NotebookFixture;
using test_support::WindowFixture;

namespace {

TEST(DocumentWindows, DrawingAndDataWindowsAreKnownByTheirStatesClass)
{
    struct Case { ProcPtr cls; uint8_t draw, data; };
    // Template and sorter windows belong to neither group, so both answers must be 0 for them, as
    // for a state whose class is 0.
    const Case cases[] = {
        {ProcedureID(DrawWindClass), 1, 0},
        {ProcedureID(DataWindClass), 0, 1},
        {ProcedureID(TemplateWindClass), 0, 0},
        {ProcedureID(SorterClass), 0, 0},
        {0, 0, 0},
    };
    for (const Case& c : cases) {
        WindowFixture window(c.cls);
        EXPECT_EQ(IsDrawWindow(window.window), c.draw);
        EXPECT_EQ(IsDataWindow(window.window), c.data);
    }
    WindowFixture stateless;
    SetWRefCon(stateless.window, 0);
    // None of these three leads to a window state: no window, the tossed marker, and a live window
    // whose reference constant is zero. Both functions must answer 0 without reading a class.
    for (DocWindow w : {DocWindow(0), kTossedDocWindow, stateless.window}) {
        EXPECT_EQ(IsDrawWindow(w), 0);
        EXPECT_EQ(IsDataWindow(w), 0);
    }
}

// The window is declared before doc because doc is built from it; members are built in this order
// and destroyed in reverse.
struct OutlineTest : ::testing::Test {
    WindowFixture window;
    NotebookFixture doc{window};
    int16_t ItemCount(Handle outline) const
    {
        // The item count is the 16-bit number at offset 24, the last field of the 26-byte header;
        // the items follow it.
        int16_t n;
        std::memcpy(&n, *outline + 24, 2);
        return n;
    }
};

TEST_F(OutlineTest, TextSheetsAndTheOutlinerHaveOutlinesWithTheirTextListAttached)
{
    Handle outline = GetOutlineHandleV2(doc.notebook, 1);
    ASSERT_EQ(outline, doc.Sheet(1).extra);
    Handle textList;
    std::memcpy(&textList, *outline + 18, 4);
    EXPECT_EQ(textList, doc.Sheet(1).content);
    int16_t text = doc.AddSheet(kSheetFlagText);
    EXPECT_EQ(GetOutlineHandleV2(doc.notebook, 3), doc.Sheet(3).extra) << "text sheet " << text;
    // Index 2 is the sorter sheet, whose extra holds a sorter record, so an extra that is not null
    // does not by itself make an outline.
    for (int16_t index : {int16_t(-1), int16_t(0), int16_t(2), int16_t(4)})
        EXPECT_EQ(GetOutlineHandleV2(doc.notebook, index), nullptr) << index;
    DisposeHandle(doc.Sheet(1).extra);
    // Disposing leaves the sheet's field pointing at freed memory, so it has to be cleared before
    // the next lookup.
    doc.Sheet(1).extra = nullptr;
    EXPECT_EQ(GetOutlineHandleV2(doc.notebook, 1), nullptr) << "no outline handle";
}

TEST_F(OutlineTest, VersionOneItemsAreWidenedAndTheNewHandleStoredInTheSheet)
{
    // Two 12-byte items: id, level, flags byte, start, height.
    Handle v1 = NewHandleClear(26 + 2 * 12);
    // Only the count is written into the header; the zeros from NewHandleClear are what make it
    // read as version 1.
    int16_t count = 2;
    std::memcpy(*v1 + 24, &count, 2);
    for (int i = 0; i < 2; ++i) {
        char* item = *v1 + 26 + 12 * i;
        int16_t id = int16_t(10 + i);
        int32_t start = 1000 * i, height = 512 + i;
        std::memcpy(item, &id, 2);
        item[2] = int8_t(i);
        // The top bit is set on purpose: widened as a signed char, 0x81 would become 0xFFFFFF81,
        // and the check for 0x81 below would fail.
        item[3] = char(0x81);
        std::memcpy(item + 4, &start, 4);
        std::memcpy(item + 8, &height, 4);
    }
    // The fixture's own outline is freed before its only field is overwritten; from then on the
    // sheet holds v1, and the conversion frees it.
    DisposeHandle(doc.Sheet(1).extra);
    doc.Sheet(1).extra = v1;

    Handle v2 = GetOutlineHandleV2(doc.notebook, 1);
    ASSERT_NE(v2, nullptr);
    EXPECT_NE(v2, v1);
    EXPECT_FALSE(IsValidHdl(v1)) << "the old handle is freed";
    EXPECT_EQ(doc.Sheet(1).extra, v2);
    // Items grow from 12 to 22 bytes, so the handle goes from 50 bytes to 70.
    ASSERT_EQ(GetHandleSize(v2), 26 + 2 * 22);
    // The second item, at 26 + 22 = 48, is the one read, because a wrong item size in either
    // version would show here and not in the first. Its flags now fill four bytes at offset 4,
    // which moves start to 8 and height to 12.
    const char* second = *v2 + 26 + 22;
    int16_t id;
    uint32_t flags;
    int32_t start, height;
    std::memcpy(&id, second, 2);
    std::memcpy(&flags, second + 4, 4);
    std::memcpy(&start, second + 8, 4);
    std::memcpy(&height, second + 12, 4);
    EXPECT_EQ(id, 11);
    EXPECT_EQ(second[2], 1);
    EXPECT_EQ(flags, 0x81u);
    EXPECT_EQ(start, 1000);
    EXPECT_EQ(height, 513);
    EXPECT_EQ(GetOutlineHandleV2(doc.notebook, 1), v2) << "now version 2: kept";
}

TEST_F(OutlineTest, AVersionOneCountBeyondItsHandleIsCut)
{
    Handle v1 = NewHandleClear(26 + 12 + 5);   // one whole item and a fragment
    // 300 items would need 26 + 3600 bytes, but the handle has 43. The 17 bytes after the header
    // hold one whole item, so the count must become 1 and the last 5 bytes be dropped.
    int16_t count = 300;
    std::memcpy(*v1 + 24, &count, 2);
    DisposeHandle(doc.Sheet(1).extra);
    doc.Sheet(1).extra = v1;
    Handle v2 = GetOutlineHandleV2(doc.notebook, 1);
    ASSERT_NE(v2, nullptr);
    EXPECT_EQ(ItemCount(v2), 1);
    EXPECT_EQ(GetHandleSize(v2), 26 + 22);
}

TEST_F(OutlineTest, TheSorterRecordIsTheCurrentNotebooksSorterSheets)
{
    EXPECT_EQ(GetSorterHandle(), doc.Sheet(2).extra);
    EXPECT_EQ(gSorterList, doc.Sheet(2).extra) << "set when the document became current";
    // A zero id makes the lookup search the sheets; the id it finds is written back.
    doc.Book().sorterId = 0;
    EXPECT_EQ(GetSorterHandle(), doc.Sheet(2).extra) << "the notebook's sorter sheet found again";
    EXPECT_EQ(doc.Book().sorterId, doc.Sheet(2).id) << "and recorded";
    // An id that is set but names another kind of sheet gives null; here the search does not step
    // in, unlike with zero.
    doc.Book().sorterId = 1;
    EXPECT_EQ(GetSorterHandle(), nullptr) << "that sheet is no sorter";
    // The notebook itself still exists; only the global naming the current one is cleared, and
    // that alone must give null.
    global_NoteBook = 0;
    doc.Book().sorterId = 3;
    EXPECT_EQ(GetSorterHandle(), nullptr) << "no current document";
}

}  // namespace
