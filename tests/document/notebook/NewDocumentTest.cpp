// NewDocumentTest.cpp - a new document's notebook (registered, current, with colours and chart data) and the
// colour set-up of older documents' shorter or damaged colour lists.
#include "document/notebook/NewDocument.h"

#include "document/notebook/Notebook.h"
#include "document/windows/DocumentWindows.h"
#include "drawing/core/color/ColorEntries.h"
#include "framework/WindowState.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A new document made by NewDocumentNotebook in a fresh registry, disposed of with the fixture.
struct NewDocument : ::testing::Test {
    // The order matters: the application's resource file is made current before the default
    // colours and the new notebook are asked for.
    void SetUp() override
    {
        // The file is opened once for the whole run, while UseResFile is repeated because each
        // test needs it to be current.
        static const int16_t file = OpenApplicationResFile();
        ASSERT_GE(file, 0);
        UseResFile(file);
        defaults = DefaultColorList();
        ASSERT_TRUE(defaults);
        ASSERT_EQ(NewDocumentNotebook(window.window), 1);
        // NewDocumentNotebook returns only success, so the notebook is picked up from the window's
        // state.
        notebook = window.State().classData;
    }
    void TearDown() override
    {
        // The header is null when SetUp stopped before a notebook was made. The colour and chart
        // handles are known only through the header, so they are freed before the notebook.
        if (NoteBookRec* nb = NotebookHeader(notebook)) {
            for (Handle h : {nb->colorList, nb->colorTable, nb->customColors, nb->spotColors, nb->infoList})
                DeleteHandle(h);
            DisposeNotebookParts(notebook);
            DisposeHandle(notebook);
        }
        DeleteHandle(defaults);
        // The registry outlives a fixture, so it is dropped here to let the next test register its
        // document in an empty one.
        test_support::NotebookFixture::DisposeDocumentRegistry();
    }
    NoteBookRec& Book() const { return *NotebookHeader(notebook); }
    ColorListRec& List() const { return *reinterpret_cast<ColorListRec*>(*Book().colorList); }
    // Compares the whole entry and not just one channel, so a partly copied default does not pass.
    bool SameEntry(int16_t index) const
    {
        return std::memcmp(&List().entries[index], &(**defaults).entries[index], sizeof(ColorEntryRec)) == 0;
    }
    // Gives the document a list of count entries, entry i all channels i, on count + 1 entries' bytes minus
    // missing entries (a damaged list claims more than its handle holds).
    void UseList(int16_t count, int16_t held)
    {
        // Only held entries get storage, whatever count claims. UseList(122, 95) makes 2 + 16 * 95
        // = 1522 bytes under a count of 122.
        Handle list = NewHandleClear(Size(2 + sizeof(ColorEntryRec) * held));
        ASSERT_TRUE(list);
        reinterpret_cast<ColorListRec*>(*list)->count = count;
        // With each channel equal to its index, an entry's red tells whether it came from this
        // list and from which place.
        for (int16_t i = 0; i < held; ++i)
            reinterpret_cast<ColorListRec*>(*list)->entries[i] = {i, i, i, i, i, i, i, 0};
        DeleteHandle(Book().colorList);
        Book().colorList = list;
    }

    test_support::WindowFixture window;
    THandle<ColorListRec> defaults;
    Handle notebook = nullptr;
};

TEST_F(NewDocument, IsCurrentNewAndHasTheDefaultColoursAndChartData)
{
    EXPECT_EQ(GetCurrentNoteBook(), notebook);
    EXPECT_EQ(GetCurrentDocumentWindow(), window.window);
    const int16_t index = window.State().docIndex;
    ASSERT_GE(index, 0);
    EXPECT_EQ((*GlobalDocList)->entries[index].flags & kDocFlagNew, kDocFlagNew);
    EXPECT_EQ(Book().options & kNotebookOptionNewDocument, kNotebookOptionNewDocument);
    EXPECT_EQ(Book().sheetViewState, Handle(window.state));
    EXPECT_EQ(Book().lastPageId, -1);
    EXPECT_EQ(Book().lastDataSheetId, -1);
    EXPECT_EQ(Book().outlinerId, GetOutlinerID(notebook));
    EXPECT_TRUE(gOut);
    EXPECT_TRUE(Book().infoList) << "the chart data";

    EXPECT_EQ(GetHandleSize(Book().colorList), GetHandleSize(defaults));
    // The contents match, but the document must have a handle of its own, since TearDown frees
    // both.
    EXPECT_EQ(std::memcmp(*Book().colorList, *defaults, size_t(GetHandleSize(defaults))), 0);
    EXPECT_EQ(GetHandleSize(Book().customColors), 256);
    EXPECT_EQ(GetHandleSize(Book().spotColors), 2624);
    ASSERT_TRUE(Book().colorTable);
    RGBColor rgb{};
    ASSERT_TRUE(DocumentTableRGB(1, &rgb));
    EXPECT_EQ(rgb.red, 0) << "entry 1 is black";
    ASSERT_TRUE(DocumentTableRGB(0, &rgb));
    EXPECT_EQ(rgb.red, 0xFFFF) << "entry 0 is white";
}

TEST_F(NewDocument, AnOlderListKeepsItsColoursAndTakesTheFixedAndLaterOnesFromTheDefaults)
{
    struct Case {
        const char* what;
        int16_t count, held;
    };
    for (const Case& c : {Case{"a list of 100 entries", 100, 100}, Case{"a list claiming 122 but holding 95", 122, 95}}) {
        SCOPED_TRACE(c.what);
        UseList(c.count, c.held);
        // The beep counter keeps running, so the test compares it with its value just before the
        // call.
        const uint32_t beeps = HeadlessBeepCount();
        ASSERT_TRUE(SetupColorTable());
        EXPECT_EQ(HeadlessBeepCount(), beeps + 1) << "the sizes differ";
        ASSERT_EQ(GetHandleSize(Book().colorList), Size(2 + 16 * kDocumentColorCount));
        EXPECT_EQ(List().count, kDocumentColorCount);
        // 81 and 90 are the neighbours of the fixed range 82 to 89, and 94 is the last entry that
        // the shorter list holds.
        for (int16_t i : {0, 50, 81, 90, 94})
            EXPECT_EQ(List().entries[i].red, i) << "entry " << i << " is the document's";
        // 82 and 89 are the ends of the fixed range, replaced although both lists hold them. 106
        // and 121 lie past the end of both lists.
        for (int16_t i : {82, 89, 106, 121})
            EXPECT_TRUE(SameEntry(i)) << "entry " << i << " is the default";
        // This is index 100 in one case and 95 in the other: past the document's entries but
        // before 106, so neither source fills it.
        EXPECT_EQ(List().entries[c.held].red, 0) << "an entry the list never had is cleared";
    }
}

TEST_F(NewDocument, AWholeListOnlyTakesTheFixedEntries)
{
    // With nothing missing, only 82 to 89 may change; the checks stand on both sides of each end
    // of that range.
    UseList(kDocumentColorCount, kDocumentColorCount);
    ASSERT_TRUE(SetupColorTable());
    EXPECT_EQ(List().entries[81].red, 81);
    EXPECT_TRUE(SameEntry(82));
    EXPECT_TRUE(SameEntry(89));
    EXPECT_EQ(List().entries[90].red, 90);
    EXPECT_EQ(List().entries[121].red, 121);
}

}  // namespace
