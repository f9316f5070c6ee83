// NotebookTest.cpp - finding the outliner and drawing records by id, through the index tables and by
// scanning, within what the handles hold; the front sheet of a window from the records, and switching it.
#include "document/notebook/Notebook.h"

#include "document/slides/Slides.h"
#include "document/windows/DocumentWindows.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <new>

using test_support::NotebookFixture;
using test_support::WindowFixture;

namespace {

struct NotebookTest : ::testing::Test {
    WindowFixture window;
    NotebookFixture doc{window};
};

TEST_F(NotebookTest, TheOutlinerIsTheSheetOfItsIdElseTheFirstFlaggedOne)
{
    EXPECT_EQ(GetOutlinerIndex(doc.notebook), 1) << "a new notebook: data sheet, outliner, sorter";
    int16_t second = doc.AddSheet(kSheetFlagOutliner);
    doc.Book().outlinerId = second;
    EXPECT_EQ(GetOutlinerIndex(doc.notebook), 3) << "the recorded outliner wins";
    struct Case { int16_t outlinerId; const char* why; };
    for (Case c : {Case{7, "no such sheet"}, Case{600, "beyond the index table"}, Case{-1, "none recorded"}}) {
        doc.Book().outlinerId = c.outlinerId;
        EXPECT_EQ(GetOutlinerIndex(doc.notebook), 1) << c.why;
    }
    doc.Book().sheetIndex[second] = 1;   // a stale table entry: the record there has another id
    doc.Book().outlinerId = second;
    EXPECT_EQ(GetOutlinerIndex(doc.notebook), 1);
    doc.Sheet(1).flags = 0;
    doc.Sheet(3).flags = 0;
    EXPECT_EQ(GetOutlinerIndex(doc.notebook), -1);
    EXPECT_EQ(GetOutlinerIndex(nullptr), -1);
}

TEST_F(NotebookTest, ANotebookIsItsHeaderAndOneStoredSizeRecordPerSheet)
{
    EXPECT_EQ(GetHandleSize(doc.notebook), Size(1908 + 3 * 1166)) << "a new notebook holds three sheets";
    doc.AddSheet(kSheetFlagOutliner);
    EXPECT_EQ(GetHandleSize(doc.notebook), Size(1908 + 4 * 1166));
}

TEST_F(NotebookTest, ACountLargerThanItsHandleFindsOnlyTheRecordsHeld)
{
    doc.Sheet(1).flags = 0;                  // no outliner among the three sheets held
    doc.Book().sheetCount = 40;              // damaged: the handle holds three
    doc.Book().outlinerId = 0;
    EXPECT_EQ(GetOutlinerIndex(doc.notebook), -1);
    EXPECT_EQ(NotebookSheetAt(doc.notebook, 3), nullptr);
    EXPECT_NE(NotebookSheetAt(doc.notebook, 2), nullptr);
    doc.Book().sheetCount = 3;

    int16_t id = doc.AddDrawing(0);
    doc.Book().drawingCount = 9;             // the drawings handle holds one
    EXPECT_EQ(IDtoPDrawHandle(doc.notebook, id, nullptr), 1);
    EXPECT_EQ(IDtoPDrawHandle(doc.notebook, 5, nullptr), 0) << "the scan stops at the records held";
    doc.Book().drawingCount = 1;

    Handle small = NewHandleClear(100);      // not a whole notebook header
    EXPECT_EQ(GetOutlinerIndex(small), -1);
    EXPECT_EQ(IDtoPDrawHandle(small, id, nullptr), 0);
    DisposeHandle(small);
}

TEST_F(NotebookTest, DrawingRecordsAreFoundByIdThroughTheTableOrByScanning)
{
    int16_t page = doc.AddDrawing(0);
    int16_t background = doc.AddDrawing(kDrawRecBackground);
    doc.AddDrawing(kDrawRecTemplate);
    reinterpret_cast<DrawRec*>(*doc.Book().drawings)[2].id = 700;   // beyond the 592-entry table

    DrawRec* rec = nullptr;
    EXPECT_EQ(IDtoPDrawHandle(doc.notebook, background, &rec), 2);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->flags, kDrawRecBackground);
    EXPECT_EQ(IDtoPDrawHandle(doc.notebook, 700, &rec), 3);
    EXPECT_EQ(rec->flags, kDrawRecTemplate);
    doc.Book().drawIndex[page] = 1;   // stale: record 1 carries another id
    EXPECT_EQ(IDtoPDrawHandle(doc.notebook, page, &rec), 1);
    for (int16_t absent : {int16_t(40), int16_t(-1)}) {
        rec = reinterpret_cast<DrawRec*>(1);
        EXPECT_EQ(IDtoPDrawHandle(doc.notebook, absent, &rec), 0);
        EXPECT_EQ(rec, nullptr) << "cleared first";
    }
    EXPECT_EQ(IDtoPDrawHandle(nullptr, page, nullptr), 0);
}

TEST_F(NotebookTest, TheFrontSheetIsTheWindowsDrawingOrTheNotebooksCurrentSheet)
{
    SheetRef front;
    GetFrontSheet(0, &front);
    EXPECT_EQ(front.id, -1);
    EXPECT_EQ(front.kind, -1);

    GetFrontSheet(window.window, &front);
    EXPECT_EQ(front.id, 1);
    EXPECT_EQ(front.kind, kSheetData);
    doc.Book().currentSheetId = 2;
    doc.Book().currentSheetIndex = 1;
    GetFrontSheet(window.window, &front);
    EXPECT_EQ(front.kind, kSheetOutliner);

    int16_t background = doc.AddDrawing(kDrawRecBackground);
    window.State().drawingID = background;
    struct Case { ProcPtr cls; int16_t kind; };
    const Case cases[] = {
        {ProcedureID(DrawWindClass), kSheetBackground},   // from its drawing record
        {ProcedureID(BackgroundWindClass), kSheetBackground},
        {ProcedureID(TemplateWindClass), kSheetTemplate},
    };
    for (const Case& c : cases) {
        window.State().classProc = c.cls;
        GetFrontSheet(window.window, &front);
        EXPECT_EQ(front.id, background);
        EXPECT_EQ(front.kind, c.kind);
    }
    window.State().drawingID = 99;   // no record: a page
    window.State().classProc = ProcedureID(DrawWindClass);
    GetFrontSheet(window.window, &front);
    EXPECT_EQ(front.kind, kSheetDrawing);
}

TEST_F(NotebookTest, SettingTheFrontSheetSwapsTheWindowsStateSilently)
{
    WStateHandle sheets = window.state;
    doc.Book().sheetViewState = sheets;
    doc.Sheet(1).scrollV = 512;   // the outliner's saved origin
    WStateHandle pageState(NewHandleClear(sizeof(WStateRec)));
    new (*pageState) WStateRec();
    (**pageState).classProc = ProcedureID(DrawWindClass);
    Handle table = NewHandle(0), info = NewHandle(0);
    int16_t page = doc.AddDrawing(0, table, pageState);
    (**pageState).drawingID = page;
    reinterpret_cast<DrawRec*>(*doc.Book().drawings)[0].drawInfo = info;
    int16_t lazy = doc.AddDrawing(kDrawRecNotInstalled, NewHandle(0));
    int16_t marker = doc.AddDrawing(0, nullptr, WStateHandle::FromId(kNoWindowMarker));

    SetFrontSheet(window.window, doc.notebook, {page, kSheetDrawing});
    EXPECT_EQ(GetWindowState(window.window), pageState);
    EXPECT_EQ((**pageState).classData, table);
    EXPECT_EQ((**pageState).otherInfo, info);
    SheetRef front;
    GetFrontSheet(window.window, &front);
    EXPECT_EQ(front.id, page);
    EXPECT_EQ(front.kind, kSheetDrawing);

    // No window state recorded, no such drawing, a kind that names nothing, a null window or notebook: the
    // window stays as it was.
    for (SheetRef nothing : {SheetRef{marker, kSheetDrawing}, SheetRef{77, kSheetBackground}, SheetRef{1, 9}}) {
        SetFrontSheet(window.window, doc.notebook, nothing);
        EXPECT_EQ(GetWindowState(window.window), pageState) << nothing.id << " " << nothing.kind;
    }
    // A page read lazily gets its window state as it is first shown.
    SetFrontSheet(window.window, doc.notebook, {lazy, kSheetDrawing});
    EXPECT_TRUE(IsDrawWindow(window.window));
    EXPECT_FALSE(NotebookDrawingAt(doc.notebook, 1)->flags & kDrawRecNotInstalled);
    SetFrontSheet(window.window, doc.notebook, {page, kSheetDrawing});
    SetFrontSheet(window.window, nullptr, {1, kSheetData});
    SetFrontSheet(0, doc.notebook, {1, kSheetData});
    EXPECT_EQ(GetWindowState(window.window), pageState);

    // A sheet: the shared sheet state, the sheet current, its origin and class in the state.
    SetFrontSheet(window.window, doc.notebook, {2, kSheetOutliner});
    EXPECT_EQ(GetWindowState(window.window), sheets);
    EXPECT_EQ(doc.Book().currentSheetId, 2);
    EXPECT_EQ(doc.Book().currentSheetIndex, 1);
    EXPECT_EQ((**sheets).originV, 512);
    EXPECT_EQ((**sheets).classProc, ProcedureID(OutlinerClass));
    GetFrontSheet(window.window, &front);
    EXPECT_EQ(front.id, 2);
    EXPECT_EQ(front.kind, kSheetOutliner);

    struct Case { int16_t id; ProcPtr cls; };
    for (Case c : {Case{1, ProcedureID(DataWindClass)}, Case{3, ProcedureID(SorterClass)}}) {
        SetFrontSheet(window.window, doc.notebook, {c.id, kSheetData});
        EXPECT_EQ(doc.Book().currentSheetId, c.id);
        EXPECT_EQ((**sheets).classProc, c.cls) << c.id;
    }
    *reinterpret_cast<uint16_t*>(*doc.Sheet(2).extra) = 0x200;   // the sorter shows as the slide view
    SetFrontSheet(window.window, doc.notebook, {3, kSheetSorter});
    EXPECT_EQ((**sheets).classProc, ProcedureID(SlideClass));

    // A sheet the notebook lacks leaves the current sheet as it was.
    SetFrontSheet(window.window, doc.notebook, {42, kSheetData});
    EXPECT_EQ(doc.Book().currentSheetId, 3);

    SetWRefCon(window.window, sheets.Id());
    for (Handle h : {Handle(pageState), table, info, NotebookDrawingAt(doc.notebook, 1)->elements})
        DisposeHandle(h);
}

}  // namespace
