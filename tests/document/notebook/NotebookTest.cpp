// NotebookTest.cpp - finding the outliner and drawing records by id, through the index tables and by
// scanning, within what the handles hold; the front sheet of a window from the records.
#include "document/notebook/Notebook.h"

#include "document/windows/DocumentWindows.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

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
    window.State().drawingId = background;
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
    window.State().drawingId = 99;   // no record: a page
    window.State().classProc = ProcedureID(DrawWindClass);
    GetFrontSheet(window.window, &front);
    EXPECT_EQ(front.kind, kSheetDrawing);
}

}  // namespace
