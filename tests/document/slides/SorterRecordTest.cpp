// SorterRecordTest.cpp - the sorter record of a document just read: its slides lose the picture and
// thumbnail handles of the session that wrote it, an invalid record handle goes, and a record too small for
// one slide or without slides is left alone.
#include "document/slides/Slides.h"

#include "document/notebook/Notebook.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

SheetRec* SorterSheet(Handle notebook)
{
    for (int16_t i = 0; SheetRec* sheet = NotebookSheetAt(notebook, i); ++i)
        if (sheet->flags & kSheetFlagSorter)
            return sheet;
    return nullptr;
}

// The sorter record's handle resized to the head and held slides, with count stored as its slide count
// and every held slide given pictures (ids 1000 + i and 2000 + i) and slide id 10 + i.
void FillSorter(Handle sorter, int16_t held, int16_t count)
{
    SetHandleSize(sorter, Size(sizeof(SorterRec) + sizeof(SorterSlideRec) * size_t(held)));
    ASSERT_EQ(MemError(), noErr);
    reinterpret_cast<SorterRec*>(*sorter)->slideCount = count;
    for (int16_t i = 0; i < held; ++i) {
        SorterSlideRec slide{};
        slide.showPicture = 1000u + uint32_t(i);
        slide.thumbnail = 2000u + uint32_t(i);
        slide.slideId = int16_t(10 + i);
        slide.name[0] = 1;
        slide.name[1] = 'A';
        std::memcpy(*sorter + sizeof(SorterRec) + sizeof(SorterSlideRec) * size_t(i), &slide, sizeof slide);
    }
}

TEST(SorterRecord, ADocumentJustReadDropsItsSlidesPicturesAndNothingElse)
{
    struct Case {
        const char* what;
        int16_t held, count;
        int16_t cleared;
    } const cases[] = {
        {"two slides", 2, 2, 2},
        {"a count past the slides held: only the held ones", 2, 5, 2},
        {"no slides", 0, 0, 0},
        {"a negative count", 1, -3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::WindowFixture window;
        test_support::NotebookFixture book(window);
        SheetRec* sheet = SorterSheet(book.notebook);
        ASSERT_TRUE(sheet);
        Handle sorter = sheet->extra;
        FillSorter(sorter, c.held, c.count);
        const std::vector<char> before(*sorter, *sorter + GetHandleSize(sorter));

        EXPECT_EQ(FixUpSorters(book.notebook), c.cleared);
        ASSERT_EQ(SorterSheet(book.notebook)->extra, sorter);
        ASSERT_EQ(size_t(GetHandleSize(sorter)), before.size());
        for (int16_t i = 0; i < c.held; ++i) {
            const auto* slide = reinterpret_cast<const SorterSlideRec*>(*sorter + sizeof(SorterRec)) + i;
            const bool clear = i < c.cleared;
            EXPECT_EQ(+slide->showPicture, clear ? 0u : 1000u + uint32_t(i)) << i;
            EXPECT_EQ(+slide->thumbnail, clear ? 0u : 2000u + uint32_t(i)) << i;
            EXPECT_EQ(+slide->slideId, 10 + i) << "the rest of the slide stays";
            EXPECT_EQ(slide->name[1], 'A');
        }
        EXPECT_EQ(std::memcmp(*sorter, before.data(), sizeof(SorterRec)), 0) << "the head stays";
    }
}

TEST(SorterRecord, AnInvalidOrShortRecordOrNoSorterIsHandledWithoutTouchingMemory)
{
    test_support::WindowFixture window;
    test_support::NotebookFixture book(window);
    SheetRec* sheet = SorterSheet(book.notebook);
    ASSERT_TRUE(sheet);

    // Shorter than the head: left alone.
    SetHandleSize(sheet->extra, 100);
    std::memset(*sheet->extra, 0x7F, 100);
    EXPECT_EQ(FixUpSorters(book.notebook), 0);
    EXPECT_EQ(GetHandleSize(SorterSheet(book.notebook)->extra), 100);
    EXPECT_EQ(uint8_t((*SorterSheet(book.notebook)->extra)[99]), 0x7F);

    // A handle id that names nothing any more is replaced by null.
    sheet = SorterSheet(book.notebook);
    Handle stale = sheet->extra;
    DisposeHandle(stale);
    EXPECT_EQ(FixUpSorters(book.notebook), 0);
    EXPECT_FALSE(SorterSheet(book.notebook)->extra);
    EXPECT_EQ(FixUpSorters(book.notebook), 0) << "a null record is no sorter";

    // Without a sorter sheet nothing is looked at.
    SorterSheet(book.notebook)->flags = 0;
    EXPECT_EQ(FixUpSorters(book.notebook), 0);
}

}  // namespace
