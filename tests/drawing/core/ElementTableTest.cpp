/*
 * Checks the element table at fixed points: record layout, growth, the free list, the display
 * list, copying, window defaults and memory accounting. NewElement takes the head of the free
 * list, grows the table when that list is empty, and links the element at the end; DeleteAnElement
 * unlinks it and gives the slot back. The tests use the slot numbers this order produces as
 * evidence of the state of both lists. The fixture supplies an empty table for each of its tests
 * and afterwards disposes of it and lifts the heap limit. Elements are named by index because
 * growth can move the block they live in.
 */
#include "drawing/core/ElementTable.h"

#include "drawing/core/ElementLoop.h"
#include "drawing/editor/ElementTables.h"
#include "shell/Shell.h"
#include "tests/drawing/core/DrawingTestSupport.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

using namespace drawing_test;

namespace {

class ElementTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A function-local static is built on the first test and kept for the rest of the process,
        // so later tests share it.
        static ReserveSetUp reserve;
        ASSERT_EQ(MakeNewElemTable(&table, 0), 1);
    }
    void TearDown() override
    {
        DisposeHandle(table);
        // Zero means no limit. Resetting it here keeps a test that stops early from starving the
        // ones after it.
        SetHeapLimit(0);
    }
    ElementTableHandle table;
};

// The records are overlaid on raw handle bytes, so a moved field would misread tables already
// stored. The numbers tie in with other tests: attr runs from 56 to partId at 86, the 30 bytes
// compared for the defaults, and a slot is 128 bytes, so typeData at 108 has at most 20 bytes.
TEST(ElementRecordLayout, OffsetsMatchTheStoredForm)
{
    EXPECT_EQ(offsetof(ElementTableRec, polyList), 12u);
    EXPECT_EQ(offsetof(ElementTableRec, count), 18u);
    EXPECT_EQ(offsetof(ElementRec, classProc), 8u);
    EXPECT_EQ(offsetof(ElementRec, bounds), 16u);
    EXPECT_EQ(offsetof(ElementRec, origin), 48u);
    EXPECT_EQ(offsetof(ElementRec, attr), 56u);
    EXPECT_EQ(offsetof(ElementRec, partId), 86u);
    EXPECT_EQ(offsetof(ElementRec, data), 92u);
    EXPECT_EQ(offsetof(ElementRec, subTable), 100u);
    EXPECT_EQ(offsetof(ElementRec, next), 104u);
    EXPECT_EQ(offsetof(ElementRec, typeData), 108u);
    EXPECT_EQ(offsetof(TextElement, labelTable), 10u);
    EXPECT_EQ(offsetof(TextElement, formatLocale), 20u);
    EXPECT_EQ(offsetof(GraphicElement, shadowColor), 16u);
    EXPECT_EQ(offsetof(OtherInfoRec, newGraphic), 74u);
    EXPECT_EQ(offsetof(OtherInfoRec, newText), 104u);
    EXPECT_EQ(offsetof(OtherInfoRec, selChartTable), 160u);
}

TEST(ElementRecordLayout, DefaultsAsBytes)
{
    GraphicElement g;
    TextElement t;
    // InitDefaults takes the font of new text from this global. A value other than 0 shows that it
    // was really read, and it is put back below because other tests share it.
    DefaultFontNumber = 21;
    InitDefaults(&g, &t);
    const uint8_t graphicBytes[30] = {3, 3, 0, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0x20, 0, 0,
                                      1, 0, 3, 5, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(&g, graphicBytes, 30), 0);   // little-endian in memory: 256 = 00 01, 8192 = 00 20
    const uint8_t textBytes[30] = {21, 0, 12, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1,
                                   1, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(&t, textBytes, 30), 0);
    DefaultFontNumber = 0;
}

TEST_F(ElementTableTest, NewTableHeaderBytes)
{
    const uint8_t header[20] = {0, 0, 0, 0, 1, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0};
    // An ASSERT, because memcmp reads 20 bytes and must not run over a shorter block.
    ASSERT_EQ(GetHandleSize(table), 20);
    EXPECT_EQ(std::memcmp(*table, header, 20), 0);
}

TEST_F(ElementTableTest, GrowsByTwelveSlots)
{
    EXPECT_EQ(NewElement(0, table), 0);
    // A new table has no slots at all, so the first element already makes it grow, to 20 + 12 *
    // 128 = 1556 bytes.
    EXPECT_EQ((*table)->capacity, 12);
    EXPECT_EQ(GetHandleSize(table), 20 + 12 * 128);
    for (int i = 1; i < 12; ++i)
        EXPECT_EQ(NewElement(0, table), i);
    // The thirteenth element finds the free list empty and brings the second growth. capacity
    // counts slots, count only those in use.
    EXPECT_EQ(NewElement(0, table), 12);
    EXPECT_EQ((*table)->capacity, 24);
    EXPECT_EQ((*table)->count, 13);
    EXPECT_EQ(CheckTable(table), "");
    // Slots made by growth and never used keep type 0.
    EXPECT_EQ(ElementAt(table, 20)->type, 0);
}

TEST_F(ElementTableTest, GrowthWithFreeSlotsHandsOutEveryNewSlot)
{
    // Twelve elements, then slot 5 freed: the free list holds one slot when the table grows.
    for (int i = 0; i < 12; ++i)
        ASSERT_EQ(NewElement(0, table), i);
    DeleteAnElement(table, 5);
    // Growing while slot 5 is free must join the new slots to the old free list. If they replaced
    // it, slot 5 would never be handed out again.
    ASSERT_EQ(AddElements(table, 4), 1);
    EXPECT_EQ((*table)->capacity, 16);
    EXPECT_EQ(CheckTable(table), "");
    // The freed slot comes first, then each new slot, and only then does the table grow again.
    for (int expected : {5, 12, 13, 14, 15})
        EXPECT_EQ(NewElement(0, table), expected);
    EXPECT_EQ((*table)->capacity, 16);
    // All sixteen slots are in use now, so this call grows by the usual twelve: 16 + 12 = 28.
    EXPECT_EQ(NewElement(0, table), 16);
    EXPECT_EQ((*table)->capacity, 28);
    EXPECT_EQ(CheckTable(table), "");
}

// Before growth the table has four slots, so a valid link lies between -1 and 3. AddElements has
// to test the old list against that range and against a circle before it appends to it; following
// link 40 would read outside the block and a circle would never end.
TEST_F(ElementTableTest, GrowthSetsADamagedFreeListAside)
{
    // Free lists of stored tables that link outside the old slots or run in a circle.
    struct Case {
        const char* name;
        int16_t head;
        int16_t link;   // the next link of slot 2 after it is freed
    } cases[] = {
        {"link past the old slots", 2, 40},
        {"link below -1", 2, -7},
        {"cycle", 2, 2},
        {"head past the old slots", 9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ElementTableHandle t;
        ASSERT_EQ(MakeNewElemTable(&t, 0), 1);
        ASSERT_EQ(AddElements(t, 4), 1);
        // Uses up the four slots, so that the deletion below leaves slot 2 as the only entry on
        // the free list.
        for (int i = 0; i < 4; ++i)
            ASSERT_EQ(NewElement(0, t), i);
        DeleteAnElement(t, 2);
        // DeleteAnElement has just built a valid list, so the damage is written over it by hand.
        ElementAt(t, 2)->next = c.link;
        (*t)->freeHead = c.head;
        ASSERT_EQ(AddElements(t, 3), 1);
        // The new slots are handed out once each, none twice, whatever the old list held.
        for (int expected : {4, 5, 6})
            EXPECT_EQ(NewElement(0, t), expected);
        // Slot 2 is not offered again although it is free: the table gives up the old list and
        // keeps only the new slots 4 to 6.
        EXPECT_EQ((*t)->freeHead, -1);
        DisposeHandle(t);
    }
}

// With one element, first and last name the same slot, and both must go back to -1. The freed slot
// becomes the head of the free list, so the next request gets the same number.
TEST_F(ElementTableTest, DeleteOnlyElementFreesAndReusesIt)
{
    int16_t i = MakeNewElement(0, table, kDrawingTypeRect, 0);
    DeleteAnElement(table, i);
    EXPECT_EQ((*table)->first, -1);
    EXPECT_EQ((*table)->last, -1);
    EXPECT_EQ(ElementAt(table, i)->type, kDrawingTypeFree);
    EXPECT_EQ((*table)->count, 0);
    EXPECT_EQ(NewElement(0, table), i);
    EXPECT_EQ(CheckTable(table), "");
}

TEST_F(ElementTableTest, InsertAfterFrontOfEmptyList)
{
    int16_t i = NewElement(0, table);
    RemoveElement(table, i);
    EXPECT_EQ((*table)->first, -1);
    EXPECT_EQ(ElementAt(table, i)->next, i);   // a removed element links to itself
    // On an empty list, inserting at the front must set last as well as first, and must replace
    // the self links with -1 at both ends.
    InsertAfter(table, i, -1);
    EXPECT_EQ((*table)->first, i);
    EXPECT_EQ((*table)->last, i);
    EXPECT_EQ(ElementAt(table, i)->next, -1);
    EXPECT_EQ(ElementAt(table, i)->previous, -1);
}

TEST_F(ElementTableTest, CountTableSkipsFreeAndUnlinked)
{
    for (int i = 0; i < 6; ++i)
        NewElement(0, table);
    ElementAt(table, 1)->flags |= kElemFlagSelected;
    ElementAt(table, 2)->flags |= kElemFlagSelected;
    ElementAt(table, 3)->flags |= kElemFlagSelected;
    int16_t chain = -1;
    // TakeOut pushes onto the head of the chain, so taking 2 and then 4 gives the chain 4, 2.
    TakeOut(table, 2, &chain);
    TakeOut(table, 4, &chain);
    EXPECT_EQ(chain, 4);
    EXPECT_EQ(ElementAt(table, 4)->next, 2);
    DeleteAnElement(table, 5);
    // Of elements 0 to 5, two are taken out and one is deleted, leaving 0, 1 and 3. A second
    // argument of 1 counts selected ones only, and of the selected 1, 2 and 3 the second is no
    // longer linked, which leaves 2.
    EXPECT_EQ(CountTable(table, 0), 3);
    EXPECT_EQ(CountTable(table, 1), 2);
}

TEST_F(ElementTableTest, DeleteOfUnlinkedElementLeavesListAlone)
{
    for (int i = 0; i < 3; ++i)
        NewElement(0, table);
    RemoveElement(table, 1);
    // RemoveElement has already joined 0 and 2. Without the flag, the deletion would unlink
    // element 1 a second time.
    ElementAt(table, 1)->flags |= kElemFlagUnlinked;
    DeleteAnElement(table, 1);
    EXPECT_EQ(CheckTable(table), "");
    EXPECT_EQ(CountTable(table, 0), 2);
}

TEST_F(ElementTableTest, CopyElementKeepsLinksAndDropsPlainValue)
{
    NewElement(0, table);
    NewElement(0, table);
    NewElement(0, table);
    // Pointers into the table may be kept here only because nothing below adds elements; growth
    // could move the block and leave them dangling.
    ElementRec* src = ElementAt(table, 0);
    src->type = kDrawingTypeOval;
    src->flags = kElemFlagPlainValue | kElemFlagSelected;
    src->subTable = Handle::FromId(1234);
    src->typeData[4] = 77;
    CopyElement(src, ElementAt(table, 2));
    ElementRec* dst = ElementAt(table, 2);
    EXPECT_EQ(dst->type, kDrawingTypeOval);
    // kElemFlagPlainValue marks subTable as a bare number instead of a handle, and such a value is
    // not carried over.
    EXPECT_EQ(dst->subTable, nullptr);
    EXPECT_EQ(dst->typeData[4], 77);
    // The target keeps its own place at the end of the list. The links of element 0 would have
    // made it a second head.
    EXPECT_EQ(dst->previous, 1);
    EXPECT_EQ(dst->next, -1);
    // Without the flag the reference is copied as it stands, so source and copy then name the same
    // id.
    src->flags = 0;
    CopyElement(src, dst);
    EXPECT_EQ(dst->subTable.Id(), 1234u);
}

TEST_F(ElementTableTest, StopsAtThirtyTwoThousandElements)
{
    for (int i = 0; i < kMaxElements; ++i)
        ASSERT_EQ(NewElement(0, table), i);
    int16_t capacity = (*table)->capacity;
    // Asked twice, to show that a refused request changes nothing that a second one could trip
    // over.
    EXPECT_EQ(NewElement(0, table), -1);
    EXPECT_EQ(NewElement(0, table), -1);
    EXPECT_EQ((*table)->capacity, capacity);
    // The last growth may go past the limit, but by no more than one step.
    EXPECT_LE(capacity, kMaxElements + kElementGrowth);
    EXPECT_EQ((*table)->count, kMaxElements);
    EXPECT_EQ(CheckTable(table), "");
}

TEST_F(ElementTableTest, OutOfMemoryAnswersMinusOneAndKeepsTable)
{
    for (int i = 0; i < 12; ++i)
        NewElement(0, table);
    // A limit equal to the bytes in use makes any further growth fail. The table is exactly full
    // at twelve, so NewElement has to grow and runs into it.
    SetHeapLimit(HeapBytesInUse());
    EXPECT_EQ(AddElements(table, 12), 0);
    EXPECT_EQ(NewElement(0, table), -1);
    SetHeapLimit(0);
    EXPECT_EQ((*table)->capacity, 12);
    EXPECT_EQ(CheckTable(table), "");
}

TEST_F(ElementTableTest, NewElementTakesWindowDefaults)
{
    test_support::WindowFixture wWindow;
    DocWindow w = wWindow.window;
    InitOtherInfo(w, 1);
    Handle info = (*GetWindowState(w))->otherInfo;
    ASSERT_EQ(GetHandleSize(info), 180);
    OtherInfoRec* o = *OtherInfoHandle(info);
    EXPECT_EQ(o->selChartId, -1);
    EXPECT_EQ(o->newGraphic.penWidth, 256);
    // The window's own defaults are changed, so the new element can only have got 512 and 24 from
    // this record.
    o->newGraphic.penWidth = 512;
    o->newText.size = 24;
    int16_t i = NewElement(w, table);
    EXPECT_EQ(ElementAt(table, i)->attr.graphic.penWidth, 512);
    // graphic and text are two readings of the same attr bytes, and the last argument of 1 here
    // fills in the text one.
    InitAnElement(w, ElementAt(table, i), 1);
    EXPECT_EQ(ElementAt(table, i)->attr.text.size, 24);
    // A shorter block is grown to the full record; kept fields survive re-initialisation.
    SetHandleSize(info, 100);
    InitOtherInfo(w, 0);
    // The handle is read again after each call from here on, because resizing may have moved the
    // block and left o stale.
    ASSERT_EQ(GetHandleSize(info), 180);
    EXPECT_EQ((*OtherInfoHandle(info))->backgroundId, 0);
    (*OtherInfoHandle(info))->masterId = 9;
    InitOtherInfo(w, 0);
    EXPECT_EQ((*OtherInfoHandle(info))->masterId, 9);
    DisposeHandle(info);
}


TEST_F(ElementTableTest, TableMemoryWalksOnlyRealTables)
{
    NewElement(0, table);
    NewElement(0, table);
    Handle data = NewHandleClear(40);
    ElementAt(table, 0)->data = data;
    // A plain value that happens to name a live handle (here one that looks like an empty table) is
    // neither counted nor walked.
    Handle other = NewHandleClear(300);
    ElementAt(table, 1)->flags = kElemFlagSubTable | kElemFlagPlainValue;
    ElementAt(table, 1)->subTable = other;
    int32_t total = 0;
    GetTableMemory(0, table, &total);
    // Two elements fit in the first twelve slots, so the table is 1556 bytes and the total 1596.
    // The 300 bytes of the plain value are missing from it.
    EXPECT_EQ(total, GetHandleSize(table) + 40);

    // A handle too short for the slots its capacity names is not a table.
    EXPECT_TRUE(IsElementTable(table));
    Handle tiny = NewHandleClear(kElementTableHeaderSize - 1);
    EXPECT_FALSE(IsElementTable(tiny));
    DisposeHandle(tiny);
    EXPECT_FALSE(IsElementTable(Handle()));
    // One byte short of what capacity needs is enough to refuse the table. The walk then adds
    // nothing, not even the 40 bytes of data.
    SetHandleSize(table, GetHandleSize(table) - 1);
    EXPECT_FALSE(IsElementTable(table));
    total = 0;
    GetTableMemory(0, table, &total);
    EXPECT_EQ(total, 0);
    // Disposing of the table in TearDown frees its own block only, so the handles its elements
    // refer to are freed here.
    DisposeHandle(data);
    DisposeHandle(other);
}

}  // namespace
