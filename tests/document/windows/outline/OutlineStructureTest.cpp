// OutlineStructureTest.cpp - the outline's structure edited without a view: outline versions and dense ids,
// items inserted, shifted, moved and deleted with their pages, the outline commands, and undo by snapshot.
#include "document/windows/outline/OutlineEditing.h"

#include "chart/objects/ChartObjects.h"
#include "core/SparseList.h"
#include "document/notebook/Undo.h"
#include "framework/Alerts.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "tests/support/OutlineFixture.h"
#include "tests/support/PackedFields.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using test_support::OutlineFixture;
using test_support::OutlineRow;

constexpr uint32_t P = kOutlineItemPage, B = kOutlineItemBullet, N = kOutlineItemNote;

// Reads gOut afresh on each call, so the levels are those of whatever outline is live at that
// moment, including the one an undo has put back.
std::vector<int> Levels()
{
    std::vector<int> out;
    for (int16_t i = 0; i < OutlineItemCount(gOut); ++i)
        out.push_back(OutlineItemPtr(gOut, i)->level);
    return out;
}

std::vector<std::string> Texts(const OutlineFixture& outline)
{
    std::vector<std::string> out;
    for (const OutlineRow& r : outline.Rows())
        out.push_back(r.text);
    return out;
}

TEST(OutlineData, VersionsAreToldBySizeAndOldItemsWiden)
{
    const auto outline = [](int16_t count, Size size) {
        Handle h = NewHandleClear(size);
        std::memcpy(*h + kOutlineCountAt, &count, 2);
        return h;
    };
    // A bare 26-byte header with a count of 0 already passes as version 2.
    Handle empty = outline(0, 26);
    EXPECT_EQ(GetOutlineHandleVersion(empty), 2);
    // 26 + 36 - 5 is 57 bytes: the 31 after the header hold two whole 12-byte items and 7 bytes of
    // a third. Asking for the version also writes to the handle, lowering the count from 3 to 2.
    Handle cut = outline(3, 26 + 12 * 3 - 5);
    EXPECT_EQ(GetOutlineHandleVersion(cut), 1);
    EXPECT_EQ(OutlineGet<int16_t>(cut, kOutlineCountAt), 2) << "the count is cut to the items held";

    // Item 0 stays all zeros and the sample goes into slot 1, so the conversion has to step by the
    // old item size while reading and by the new one while writing.
    Handle old = outline(2, 26 + 12 * 2);
    const uint8_t item[12] = {0, 7, 2, 0x44, 0, 0, 1, 0, 0, 0, 2, 0};   // id 7 (little-endian), level 2, flags 0x44
    std::memcpy(*old + 26 + 12, item, 12);
    EXPECT_EQ(GetOutlineHandleVersion(old), 1);
    Handle fresh = ConvertOutlineDataHandleV1toV2(old);
    ASSERT_TRUE(fresh);
    // Each item grows from 12 to 22 bytes behind a header of the same size, so 50 bytes become 70.
    EXPECT_EQ(GetHandleSize(fresh), 26 + 22 * 2);
    EXPECT_EQ(GetOutlineHandleVersion(fresh), 2);
    const OutlineItemRec second = *OutlineItemPtr(fresh, 1);
    // The bytes 0, 7 read as a little-endian 16-bit number give 0x0700, or 1792. In the same way
    // the start bytes 0, 0, 1, 0 give 65536 and the height bytes 0, 0, 2, 0 give 131072.
    EXPECT_EQ(int(second.itemId), 7 << 8);
    EXPECT_EQ(int(second.level), 2);
    EXPECT_EQ(uint32_t(second.flags), 0x44u) << "the flags byte widened";
    EXPECT_EQ(int(second.start), 1 << 16);
    EXPECT_EQ(int(second.height), 2 << 16);
    // The 12 old bytes are used up by id, level, flags, start and height, so these three fields
    // have no source and must come out zero. Or-ing them checks them together.
    EXPECT_EQ(int(second.icon) | int(second.pageId) | int(second.windowState), 0);
    for (const Handle& h : {empty, cut, fresh})
        DisposeHandle(h);
}

// The cases sit on both sides of two limits. With 101 items a highest id of 303, three times the
// count, is kept and 304 is renumbered; 100 items keep even 9999. An id of 10000 is renumbered
// with as few as two items.
TEST(OutlineData, TextIdsAreKeptDenseOnlyPastTheLimits)
{
    struct Case {
        int slots;
        int16_t highest;
        bool squashed;
    };
    for (const Case c : {Case{101, 304, true}, Case{100, 9999, false}, Case{2, 10000, true}, Case{101, 303, false}}) {
        OutlineFixture outline;
        Handle texts = OutlineTextList(gOut);
        // Items whose ids climb to the highest: the first at id 1, the last at the highest.
        for (int k = 0; k < c.slots; ++k) {
            // With 101 slots and a highest id of 304, slot 99 gets id 100 and slot 100 gets id
            // 304, which leaves one wide gap just before the last item.
            const int16_t id = int16_t(k == c.slots - 1 ? c.highest : k + 1);
            ASSERT_EQ(SetListItem(texts, 0, id, "x", 1), noErr);
            // The handle grows first, then the item is written, and the count rises last, so the
            // count never covers an item that has no room or no contents yet.
            SetHandleSize(gOut, kOutlineHeaderSize + kOutlineItemSize * (k + 1));
            ASSERT_EQ(MemError(), noErr);
            OutlineItemRec item{};
            item.itemId = id;
            OutlineSet(gOut, kOutlineHeaderSize + kOutlineItemSize * k, item);
            OutlineSet(gOut, kOutlineCountAt, int16_t(k + 1));
        }
        // The next free id has to lie past the highest one in use, or a new item would share its
        // text with an existing item.
        OutlineSet(gOut, kOutlineNextIdAt, int16_t(c.highest + 1));
        CheckForSquashSparseList(gOut);
        const int16_t last = OutlineItemPtr(gOut, int16_t(c.slots - 1))->itemId;
        // After renumbering, the ids run from 1 without gaps, so the last id equals the number of
        // items: 304 becomes 101 and 10000 becomes 2. The next id follows as 102 and 3.
        EXPECT_EQ(last, c.squashed ? c.slots : c.highest) << c.slots << " slots, highest id " << c.highest;
        EXPECT_EQ(GetLastID(texts, 0), last) << "the texts follow their items";
        EXPECT_EQ(OutlineGet<int16_t>(gOut, kOutlineNextIdAt), c.squashed ? c.slots + 1 : c.highest + 1);
    }
}

TEST(OutlineData, InsertedItemsStackAndPushTheOthersDown)
{
    OutlineFixture outline;
    NewOutlineItemRec request{};
    // One request is set up once and used for two inserts; the second item must land after the
    // first without SetNewItem being called again between them.
    SetNewItem(&request, outline.Outliner(), -1, 0, 0);
    request.text = "A";
    request.textLength = 1;
    ASSERT_EQ(InsertNewOutlineItem(0, &request), 1);
    // A null text is valid input: the item is still made, reads back as an empty string and gets
    // the height of a one-line item.
    request.text = nullptr;
    ASSERT_EQ(InsertNewOutlineItem(0, &request), 1);
    const OutlineItemRec a = *OutlineItemPtr(gOut, 0), b = *OutlineItemPtr(gOut, 1);
    EXPECT_EQ(b.start, a.start + a.height) << "two inserts through one request stack";
    EXPECT_EQ(b.height, a.height) << "an empty text is one empty line";
    EXPECT_GT(b.height, kOutlineItemMargin);
    EXPECT_EQ(outline.Text(1), "");

    // Index 0 puts the item in front of "A", so the two items already there move to indexes 1 and
    // 2 and their starts must grow by the new item's height.
    SetNewItem(&request, outline.Outliner(), 0, 0, 0);
    request.text = "first";
    request.textLength = 5;
    ASSERT_EQ(InsertNewOutlineItem(0, &request), 1);
    EXPECT_EQ(Texts(outline), (std::vector<std::string>{"first", "A", ""}));
    EXPECT_EQ(test_support::Unpacked(OutlineItemPtr(gOut, 1)->start),
              test_support::Unpacked(OutlineItemPtr(gOut, 0)->height))
        << "later items move down";
    // There are three items at this point, so index 40 names none of them; the insert still
    // answers 1 and the count becomes 4.
    SetNewItem(&request, outline.Outliner(), 40, 0, 0);
    ASSERT_EQ(InsertNewOutlineItem(0, &request), 1);
    EXPECT_EQ(OutlineItemCount(gOut), 4) << "an index beyond the items appends";
    EXPECT_EQ(GetOutlinerDirty(), 1);

    // The levels are now 0, 1, 0, 0. The level is written straight into the item, so the leaf
    // flags are worked out again by hand before they are tested.
    OutlineItemPtr(gOut, 1)->level = 1;
    InitOutlineLeafFlags(gOut);
    EXPECT_FALSE(OutlineItemPtr(gOut, 0)->flags & kOutlineItemLeaf) << "the next item is deeper";
    EXPECT_TRUE(OutlineItemPtr(gOut, 1)->flags & kOutlineItemLeaf);
    EXPECT_TRUE(OutlineItemPtr(gOut, 3)->flags & kOutlineItemLeaf) << "the last item";

    // The id is saved first because the item record is gone after the deletion, and the id is the
    // key under which its text is looked up.
    const int16_t gone = OutlineItemPtr(gOut, 1)->itemId;
    EXPECT_TRUE(DeleteOutlineItems(gOut, 1, 2));
    EXPECT_EQ(OutlineItemCount(gOut), 2);
    EXPECT_EQ(GetItemOffset(OutlineTextList(gOut), 0, gone), 0) << "the texts go with the items";
}

// Each case gives the levels before the shift, the item and step asked for, the answer and the
// levels after. An item may be at most one level deeper than the item before it, and a refused
// shift answers 0 and leaves the levels as they were.
TEST(OutlineStructure, ShiftsAreRefusedOrClampedByTheItemBefore)
{
    struct Case {
        const char* what;
        std::vector<int> levels;
        int16_t index, step;
        int16_t answer;
        std::vector<int> after;
    };
    // In the third case the item before has level 1, so the limit is 2 and a step of 3 shrinks to
    // 1. In the fifth, item 2 goes from 2 to 1 and its child from 3 to 2, while the last item, a
    // sibling at level 2, is not part of the family and stays.
    const Case cases[] = {
        {"the first item cannot go in", {0, 1}, 0, 1, 0, {0, 1}},
        {"a level-0 item cannot go out", {0, 1, 0}, 2, -1, 0, {0, 1, 0}},
        {"in by 3 after a level-1 item: level 2", {0, 1, 1}, 2, 3, 1, {0, 1, 2}},
        {"in after a shallower item: refused", {0, 1}, 1, 1, 0, {0, 1}},
        {"out with the family, which stays one level apart", {0, 1, 2, 3, 2}, 2, -1, 1, {0, 1, 1, 2, 2}},
        {"no deeper than level 5", {0, 1, 2, 3, 4, 5, 5}, 6, 1, 0, {0, 1, 2, 3, 4, 5, 5}},
    };
    // A new fixture for each case keeps items of the previous case out of the outline. Level 0
    // rows are made pages and deeper ones bullets.
    for (const Case& c : cases) {
        OutlineFixture outline;
        for (int level : c.levels)
            outline.Add(level, level == 0 ? P : B, "t");
        EXPECT_EQ(ShiftBranch(0, gOut, c.index, c.step, 0), c.answer) << c.what;
        EXPECT_EQ(Levels(), c.after) << c.what;
    }
}

TEST(OutlineStructure, APageItemGoesInOnlyWithoutAPage)
{
    OutlineFixture outline;
    outline.Fill({{0, P, "a"}, {0, P, "b"}, {1, B, "b1"}});
    // A nonzero page id is enough to block the shift. Once it is cleared, the same call succeeds
    // and takes the item from level 0 to 1 and its child from 1 to 2.
    OutlineItemPtr(gOut, 1)->pageId = 5;
    EXPECT_EQ(ShiftBranch(0, gOut, 1, 1, 0), 0) << "the item stands for a page";
    OutlineItemPtr(gOut, 1)->pageId = 0;
    OutlineItemPtr(gOut, 1)->flags |= P << 12;   // the kinds it had when it last shifted
    EXPECT_EQ(ShiftBranch(0, gOut, 1, 1, 0), 1);
    EXPECT_EQ(outline.Rows(), (std::vector<OutlineRow>{{0, P, "a"}, {1, B, "b"}, {2, B, "b1"}}))
        << "it loses the page kind and takes its family along";
}

TEST(OutlineStructure, FamiliesMoveAboveOrBelowTheTarget)
{
    OutlineFixture outline;
    outline.Fill({{0, P, "A"}, {1, B, "a"}, {0, P, "B"}, {1, B, "b"}, {0, P, "C"}, {1, B, "c"}});
    // The target, index 3, is "b" inside B's family. The moved family lands after that whole
    // family and does not split it.
    EXPECT_EQ(MoveFamily(0, 0, 3, 0), 1) << "down past B's family";
    EXPECT_EQ(Texts(outline), (std::vector<std::string>{"B", "b", "A", "a", "C", "c"}));
    // The indexes refer to the order left by the previous move: 4 is now C and 0 is B.
    EXPECT_EQ(MoveFamily(0, 4, 0, 0), 1) << "up before B";
    EXPECT_EQ(Texts(outline), (std::vector<std::string>{"C", "c", "B", "b", "A", "a"}));
    // The order is now C, c, B, b, A, a. Index 2 is B and index 3 its own child, so the move would
    // put a family inside itself.
    EXPECT_EQ(MoveFamily(0, 2, 3, 0), 0) << "into its own family";
    EXPECT_EQ(MoveFamily(0, 3, 0, 1), 0) << "the first item stays at level 0";
    // After the moves the starts must still be stacked, each item beginning where the one above
    // ends.
    EXPECT_EQ(OutlineItemPtr(gOut, 5)->start, OutlineItemPtr(gOut, 4)->start + OutlineItemPtr(gOut, 4)->height);
}

TEST(OutlineStructure, DecliningAPageDeletesNothingAndYesDeletesPagesWithTheirFamilies)
{
    OutlineFixture outline;
    // ShowNoWindows is a global, so its value is kept here and put back at the end; otherwise the
    // change would carry over into later tests.
    const int16_t showWas = ShowNoWindows;
    ShowNoWindows = 0;
    const int16_t pageA = outline.book.AddDrawing(0), pageB = outline.book.AddDrawing(0);
    outline.Fill({{0, P, "A"}, {1, B, "a"}, {0, P, "B"}, {1, B, "b"}, {0, P, "C"}});
    for (const auto& [index, id] : {std::pair<int16_t, int16_t>{0, pageA}, {2, pageB}}) {
        OutlineItemPtr(gOut, index)->pageId = id;
        OutlineItemPtr(gOut, index)->windowState = kNoWindowMarker;
    }
    // Both families are selected in full and C is left out, which is why C alone survives the
    // second run.
    for (int16_t i : {0, 1, 2, 3})
        OutlineItemPtr(gOut, i)->flags |= kOutlineItemHilited;

    // Answers still queued from an earlier test would be taken first and shift the ones scripted
    // here.
    HeadlessResetModalScripts();
    HeadlessScriptModal(HeadlessModal().Answer(1));   // A: yes
    HeadlessScriptModal(HeadlessModal().Answer(2));   // B: no
    // The answer -1 tells a cancelled deletion from a finished one, which answers 1. Page A is
    // still there although its question got a yes, so all questions are settled before anything is
    // deleted.
    EXPECT_EQ(MultipleDeleteBranch(0, 0, 6, 6), -1);
    EXPECT_EQ(OutlineItemCount(gOut), 5) << "no family goes";
    DrawRec rec{};
    EXPECT_TRUE(IDtoDrawHandle(outline.book.notebook, pageA, &rec)) << "not even the page the user agreed to";

    // The cancelled run has used up both answers and the new run asks about both pages again, so
    // two more are needed.
    HeadlessScriptModal(HeadlessModal().Answer(1));
    HeadlessScriptModal(HeadlessModal().Answer(1));
    EXPECT_EQ(MultipleDeleteBranch(0, 0, 6, 6), 1);
    EXPECT_EQ(Texts(outline), (std::vector<std::string>{"C"}));
    EXPECT_FALSE(IDtoDrawHandle(outline.book.notebook, pageA, &rec));
    EXPECT_FALSE(IDtoDrawHandle(outline.book.notebook, pageB, &rec));
    HeadlessResetModalScripts();
    ShowNoWindows = showWas;
}

TEST(OutlineCommands, KindsLevelsAndNotesChangeByNumber)
{
    OutlineFixture outline;
    outline.Fill({{0, P, "p"}, {1, B, "a"}, {2, B, "b"}, {1, N, "n"}, {0, P, "q"}});
    SelectOutlineItem(gOut, 0, 0);
    OutlinerDo(12);
    EXPECT_EQ(outline.Rows()[0].kind, P) << "a level-0 item stays a page";
    // Item 2 starts as a level-2 bullet under "a". Becoming a page takes it to level 0, and the
    // note that follows it keeps index 3 for the checks below.
    SelectOutlineItem(gOut, 2, 0);
    OutlinerDo(11);
    EXPECT_EQ(outline.Rows()[2], (OutlineRow{0, P, "b"})) << "made a page, the rules take it to level 0";

    OutlinerDo(9);
    EXPECT_TRUE(OutlineItemPtr(gOut, 3)->flags & kOutlineItemHidden);
    // Equal starts mean that the hidden item adds nothing to the running position, so the item
    // below moves up into its place.
    EXPECT_EQ(test_support::Unpacked(OutlineItemPtr(gOut, 4)->start),
              test_support::Unpacked(OutlineItemPtr(gOut, 3)->start))
        << "a hidden note takes no room";
    OutlinerDo(9);
    EXPECT_FALSE(OutlineItemPtr(gOut, 3)->flags & kOutlineItemHidden) << "twice: shown again";

    // Item 1 is made current on purpose: command 2 hides everything below level 0, so the current
    // item has to move to one that can be seen.
    SelectOutlineItem(gOut, 1, 0);
    OutlinerDo(2);
    for (int16_t i = 0; i < OutlineItemCount(gOut); ++i)
        EXPECT_EQ(bool(OutlineItemPtr(gOut, i)->flags & kOutlineItemHidden), OutlineItemPtr(gOut, i)->level > 0) << i;
    EXPECT_EQ(outline.Current(), 0) << "the nearest visible item above the former current one";
    OutlinerDo(1);
    EXPECT_FALSE(OutlineItemPtr(gOut, 1)->flags & kOutlineItemHidden);
}

TEST(OutlineUndo, UndoAndRedoOfAShiftRestoreLevelsTextsCurrentItemAndSelection)
{
    OutlineFixture outline;
    outline.Fill({{0, P, "page"}, {1, B, "first"}, {1, B, "second"}, {2, B, "under"}});
    SelectOutlineItem(gOut, 2, 0);
    // The outline header keeps the edit text as a handle id, so the handle is rebuilt from that id
    // and checked before use.
    TXHandle edit(Handle::FromId(OutlineGet<uint32_t>(gOut, kOutlineEditTextAt)));
    ASSERT_TRUE(IsValidHdl(edit));
    TXSetSelect(edit, 1, 4);
    // The shift takes "second" from 1 to 2 and its child "under" from 2 to 3; the selection set
    // just before must come back with the undo.
    EXPECT_EQ(OutlineItemDo(kOutlineShiftIn), 1);
    ASSERT_EQ(Levels(), (std::vector<int>{0, 1, 2, 3}));

    EXPECT_NE(DoUndo(outline.window.window), 0);
    EXPECT_EQ(Levels(), (std::vector<int>{0, 1, 1, 2}));
    EXPECT_EQ(Texts(outline), (std::vector<std::string>{"page", "first", "second", "under"}));
    EXPECT_EQ(outline.Current(), 2);
    // The edit handle is fetched again because the undo restores the outline from a snapshot; a
    // handle read before that cannot be assumed to be the current one.
    edit = TXHandle(Handle::FromId(OutlineGet<uint32_t>(gOut, kOutlineEditTextAt)));
    ASSERT_TRUE(IsValidHdl(edit));
    EXPECT_EQ((**edit).selStart, 1);
    EXPECT_EQ((**edit).selEnd, 4);
    EXPECT_EQ(gOut, outline.Outliner()->extra) << "the sheet holds the live outline";

    // A second DoUndo with no edit in between swaps the states back, so it acts as redo.
    EXPECT_NE(DoUndo(outline.window.window), 0) << "redo";
    EXPECT_EQ(Levels(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(outline.Current(), 2);
}

TEST(OutlineUndo, TypingIsOneStepAndNoCurrentItemReopensTheFirst)
{
    OutlineFixture outline;
    outline.Fill({{0, P, "page"}, {1, B, "b"}});
    // The first call answers 0 and makes the record. The second answers 1 and must leave the same
    // handle in place, so a run of typing is undone in one step.
    EXPECT_EQ(SetTypingUndo(outline.window.window), 0) << "the first records";
    const Handle record = outline.window.State().undo;
    EXPECT_EQ(SetTypingUndo(outline.window.window), 1) << "the second finds typing pending";
    EXPECT_EQ(outline.window.State().undo, record);

    // The shift is called directly and stands in for the edit: it raises the bullet from 1 to 0,
    // and the undo returns to the levels held in the typing snapshot.
    ShiftBranch(0, gOut, 1, -1, 0);
    EXPECT_NE(DoUndo(outline.window.window), 0);
    EXPECT_EQ(Levels(), (std::vector<int>{0, 1}));
    EXPECT_EQ(outline.Current(), 0) << "no item was current when the snapshot was made";
}

}  // namespace
