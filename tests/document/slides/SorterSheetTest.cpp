// SorterSheetTest.cpp - a document's sorter sheet: the record and transition list a new sorter starts
// with, the sheet found or added for a document that has none, and no sheet when none can be added.
#include "document/slides/Slides.h"

#include "document/notebook/Notebook.h"
#include "framework/InterfaceUtilities.h"
#include "tests/support/DataDocumentFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using test_support::DataDocumentFixture;

// The pointer leads into the notebook's own sheet data, so it is looked up again after a call that
// may resize or move that data instead of being kept.
SheetRec* SheetOf(Handle notebook, int16_t id) { return SheetToPtr(notebook, id); }

// The first byte holds the length and the text follows without a terminator, so a length of 0
// gives an empty string.
std::string Pascal(const uint8_t* s) { return std::string(reinterpret_cast<const char*>(s + 1), s[0]); }

int16_t TransitionCount(Handle list)
{
    int16_t count = 0;
    // The count is the second 16-bit value of the list's 4-byte head. It is copied out byte by
    // byte, so the block needs no particular alignment.
    std::memcpy(&count, *list + 2, sizeof count);
    return count;
}

// The record and transition list of the sorter sheet of id, as a new sorter has them.
void ExpectNewSorter(Handle notebook, int16_t id)
{
    // A failed ASSERT leaves only this helper; the calling test goes on after it.
    SheetRec* sheet = SheetOf(notebook, id);
    ASSERT_TRUE(sheet);
    ASSERT_GE(GetHandleSize(sheet->extra), Size(sizeof(SorterRec)));
    // The record is copied by value, so the checks below do not depend on the handle's block
    // staying where it is.
    const SorterRec rec = *reinterpret_cast<const SorterRec*>(*sheet->extra);
    EXPECT_EQ(rec.flags, 8600);
    EXPECT_FALSE(rec.flags & kSorterSlideViewShown) << "the list view shows first";
    EXPECT_EQ(rec.scaleNumerator, 1);
    EXPECT_EQ(rec.scaleDenominator, 8);
    EXPECT_EQ(rec.currentSlide, 0);
    EXPECT_EQ(rec.slidesPerRow, 1);
    EXPECT_EQ(rec.printChoice, 2);
    EXPECT_EQ(rec.slideCount, 0);

    EXPECT_EQ(rec.listStyle.font, IntlSmallFont());
    EXPECT_EQ(rec.listStyle.size, IntlSmallFontSize());
    EXPECT_EQ(rec.listStyle.color, 1);
    EXPECT_GT(rec.listStyle.ascent, 0) << "measured in the window's port";
    // Row heights are in 1/256 point: an ascent of 9 and a descent of 2 would give (9 + 2 + 5) *
    // 256 = 4096. The unary plus passes a copy of the value, not a reference to the field.
    EXPECT_EQ(+rec.listStyle.rowHeight, (rec.listStyle.ascent + rec.listStyle.descent + 5) * 256);
    EXPECT_GT(gCharWidth, 0);

    const HandoutInfoRec& h = rec.handout;
    EXPECT_EQ(h.layout, 8);
    EXPECT_EQ(h.options, 0x2B);
    EXPECT_EQ(h.title[0], 0);
    struct Style {
        const HOTxInfoRec& got;
        uint8_t size, placement;
    } const styles[] = {{h.label, 9, 0x22}, {h.titleStyle, 18, 0x0A}, {h.pageNumber, 12, 0x22}};
    for (const Style& s : styles) {
        EXPECT_EQ(s.got.font, 21);
        EXPECT_EQ(s.got.size, s.size);
        EXPECT_EQ(s.got.style, 0);
        EXPECT_EQ(s.got.placement, s.placement);
        EXPECT_EQ(s.got.color, 1);
    }

    // One default transition after the list's 4-byte head.
    Handle list = sheet->content;
    // The exact size matters as much as the count: a second initialisation that appended its
    // transition would leave the list one record longer.
    ASSERT_EQ(GetHandleSize(list), 4 + kTransitionRecordSize);
    EXPECT_EQ(TransitionCount(list), 1);
    const uint8_t* t = reinterpret_cast<const uint8_t*>(*list) + 4;
    EXPECT_EQ(Pascal(t), "Default");
    int16_t settings[4];
    // Offsets 34 and 48 count from the start of the transition record, not of the list. The four
    // settings are adjacent 16-bit values, filling bytes 34 to 41.
    std::memcpy(settings, t + 34, sizeof settings);
    EXPECT_EQ(settings[0], 110);
    EXPECT_EQ(settings[1], 1);
    EXPECT_EQ(settings[2], 1);
    EXPECT_EQ(settings[3], 10);
    EXPECT_EQ(Pascal(t + 48), "None");
    // Initialising a sorter also makes it the current one: both globals must name this sheet's
    // handles, because other sorter code works through them.
    EXPECT_EQ(gTransInfo, list);
    EXPECT_EQ(gSorterList, sheet->extra);
}

// The document's sorter sheet taken away, as in a document read without one.
void RemoveSorter(DataDocumentFixture& doc)
{
    const int16_t id = GetSorterID(doc.Notebook());
    ASSERT_GT(id, 0);
    ASSERT_EQ(DeleteTextOrData(id), 1);
    // The header's id is cleared by hand, so the starting state does not depend on whether
    // deleting the sheet also clears it.
    NotebookHeader(doc.Notebook())->sorterId = 0;
    ASSERT_EQ(GetSorterID(doc.Notebook()), 0);
}

TEST(SorterSheet, ANewDocumentsSorterStartsWithTheDefaultRecordAndOneTransition)
{
    DataDocumentFixture doc;
    ExpectNewSorter(doc.Notebook(), GetSorterID(doc.Notebook()));
}

TEST(SorterSheet, ADocumentWithoutASorterGetsOneOnceAndTheSameOneAfterwards)
{
    DataDocumentFixture doc;
    RemoveSorter(doc);
    const int16_t sheets = NotebookHeader(doc.Notebook())->sheetCount;

    const int16_t id = GetASorter(1);
    ASSERT_GE(id, 1);
    EXPECT_EQ(NotebookHeader(doc.Notebook())->sorterId, id);
    EXPECT_EQ(GetSorterID(doc.Notebook()), id);
    EXPECT_EQ(NotebookHeader(doc.Notebook())->sheetCount, sheets + 1);
    // Initialised twice (by the new sheet and by the request): still one default transition.
    ExpectNewSorter(doc.Notebook(), id);

    // Only the header's id is forgotten here; the sheet itself stays. The request therefore has to
    // find it among the sheets and write its id back, with the sheet count still one above the
    // start.
    NotebookHeader(doc.Notebook())->sorterId = 0;
    EXPECT_EQ(GetASorter(1), id) << "the sheet found, not another";
    EXPECT_EQ(NotebookHeader(doc.Notebook())->sorterId, id);
    EXPECT_EQ(NotebookHeader(doc.Notebook())->sheetCount, sheets + 1);
}

TEST(SorterSheet, NoSorterIsMadeWhenNoSheetCanBeAdded)
{
    {
        // The inner block ends the fixture's life, so the last request of this test runs with no
        // document open.
        DataDocumentFixture doc;
        RemoveSorter(doc);
        const int16_t sheets = NotebookHeader(doc.Notebook())->sheetCount;
        NotebookHeader(doc.Notebook())->nextSheetId = INT16_MAX;   // no id left to give
        // A request that fails must leave nothing half done: no id in the header and no extra
        // sheet counted.
        EXPECT_EQ(GetASorter(1), 0);
        EXPECT_EQ(NotebookHeader(doc.Notebook())->sorterId, 0);
        EXPECT_EQ(NotebookHeader(doc.Notebook())->sheetCount, sheets);
    }
    EXPECT_EQ(GetASorter(1), 0) << "no document";
}

TEST(SorterSheet, ARecordHandleTooSmallIsNotInitialised)
{
    DataDocumentFixture doc;
    const int16_t id = GetSorterID(doc.Notebook());
    SheetRec* sheet = SheetOf(doc.Notebook(), id);
    SetHandleSize(sheet->extra, 10);
    // The 10 bytes are fewer than a SorterRec needs. The pattern makes a write at the start of the
    // record visible, and the size check shows that the handle was not grown to fit.
    std::memset(*sheet->extra, 0x5A, 10);
    EXPECT_EQ(InitNewSorter(doc.window, doc.Notebook(), id, 1), 0);
    sheet = SheetOf(doc.Notebook(), id);
    EXPECT_EQ(GetHandleSize(sheet->extra), 10);
    EXPECT_EQ(static_cast<uint8_t>((*sheet->extra)[0]), 0x5A);
    EXPECT_EQ(InitNewSorter(doc.window, doc.Notebook(), 999, 1), 0) << "no such sheet: nothing happens";
}

}   // namespace
