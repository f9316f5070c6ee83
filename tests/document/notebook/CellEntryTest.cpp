// CellEntryTest.cpp - typing into the data sheet's edit field: what each kind of text is stored as, the
// formats a cell keeps, refusals, and undo and redo of typing.
#include "document/notebook/CellEntry.h"

#include "document/notebook/CellUndo.h"
#include "document/notebook/Undo.h"
#include "tests/support/DataDocumentFixture.h"

#include <gtest/gtest.h>
#include <cstdio>

namespace {

using test_support::DataDocumentFixture;

TEST(CellEntry, Smoke)
{
    DataDocumentFixture doc;
    ASSERT_TRUE(doc.window);
    doc.Select(1, 1, 1, 1);
    doc.Type("12.5", false);
    std::printf("field [%s] pending %zu focus\n", doc.FieldText().c_str(), HeadlessPendingInput());
    ControlRef f = 0; GetKeyboardFocus(doc.window, &f); std::printf("focus %d editor %d front %d\n", int(f), int(doc.State().cellEditor), int(FrontWindow() == doc.window));
    doc.Type("");
    EXPECT_EQ(doc.Show(1, 1), "12.500000");
    EXPECT_EQ(doc.Sheet().currentCell.row, 2);
}

}   // namespace
