// BulletPages.cpp - bullet charts made into outline items of a text sheet.
#include "text/BulletPages.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "core/DocList.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/outline/OutlineEditing.h"
#include "document/windows/outline/OutlineOrgCharts.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/editor/Selection.h"
#include "framework/ClassMessages.h"
#include "text/TextElementClass.h"
#include "text/TextEngine.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The levels of part 215, one a item; empty when the chart has none.
std::vector<int16_t> ReadLevelList()
{
    std::vector<int16_t> levels;
    // The list is this function's to release: its levels are copied out and it is disposed even
    // when too short to hold one. An odd last byte is dropped, so 5 bytes give two levels.
    Handle list = GetFormatHandle(kPartLevelInfoType, 0, 0, 0, 0);
    if (!list)
        return levels;
    const Size size = GetHandleSize(list);
    if (size >= Size(sizeof(int16_t))) {
        levels.resize(size_t(size) / sizeof(int16_t));
        std::memcpy(levels.data(), *list, levels.size() * sizeof(int16_t));
    }
    DisposeHandle(list);
    return levels;
}

// The outline level of a stored level (1 the top): never below 0 nor past the deepest level.
int16_t OutlineLevelOf(int16_t stored)
{
    return int16_t(std::clamp<int32_t>(int32_t(stored) - 1, 0, kBulletMaxLevel));
}

// Whether the only item of the outline holds no text worth keeping (fewer than two characters).
bool OnlyItemIsEmpty(DocWindow window, Handle outline, Handle textList)
{
    OutlineItemRec item{};
    if (OutlineItemCount(outline) != 1 || !GetOutlineItem(outline, 0, &item))
        return false;
    TXHandle text = GetTxItem(window, item.itemId, textList);
    // In doubt the item counts as not empty: when its record or its text cannot be read, the
    // answer is false and the caller adds items after it instead of reusing it.
    if (!text)
        return false;
    const char* chars = nullptr;
    int32_t length = 0;
    const bool empty = TXGetText(text, &chars, &length) && length < 2;
    TXDispose(text);
    return empty;
}

// The level-info entry whose element ordinal is ordinal: its field at `field` (0 item number, 1 item id).
int16_t LevelInfoField(Handle levelInfo, int16_t ordinal, int field)
{
    if (!IsValidHdl(levelInfo))
        return -1;
    const Size count = GetHandleSize(levelInfo) / kLevelInfoEntrySize;
    for (Size i = 0; i < count; ++i) {
        // An entry is three values: item number, item id and element ordinal. The first entry with
        // the ordinal wins, and a partial entry at the end is left out by the whole-number
        // division above.
        int16_t entry[3];
        std::memcpy(entry, *levelInfo + i * kLevelInfoEntrySize, sizeof entry);
        if (entry[2] == ordinal)
            return entry[field];
    }
    return -1;
}

// Lays the text out again, all lines, drawing nothing: 1, or 0 with the record as it was.
int16_t LayOutQuietly(TXHandle text)
{
    TXWorkRec* work = TXNewWork();
    // The layout runs on a copy of the record, which goes back only when TXRecalc succeeds.
    work->tx = **text;
    work->tx.lineCount = 0;
    work->tx.firstDirtyLine = -1;
    work->drawWhileLaying = 0;
    const int16_t laid = TXRecalc(work);
    if (laid)
        **text = work->tx;
    TXDisposeWork(work);
    return laid;
}

// The item's text record takes the characters (codes embedded) and a copy of the runs of source.
bool CopyTextInto(TXHandle source, TXHandle target)
{
    const char* chars = nullptr;
    int32_t length = 0;
    if (!TXGetText(source, &chars, &length))
        return false;
    const std::vector<char> copy(chars, chars + length);   // the source may move while the target grows
    if (!TXSetWithCodes(target, copy.data(), int32_t(copy.size())))
        return false;
    // HandToHand replaces the variable with a new copy, so source and target do not share one
    // handle. The target's old runs are disposed only once the copy exists; on failure it keeps
    // them, although its characters are already the new ones.
    Handle runs = (**source).hFormats;
    if (HandToHand(&runs) != noErr || !runs)
        return false;
    DisposeHandle((**target).hFormats);
    (**target).hFormats = runs;
    (**target).formatCount = (**source).formatCount;
    return true;
}

// Element index of table, null outside it.
ElementRec* ElementIn(ElementTableHandle table, int16_t index)
{
    // The test is against the capacity, so a slot that is not linked passes too; DisplayOrdinal
    // then gives -1 for it.
    return IsElementTable(table) && index >= 0 && index < (**table).capacity ? ElementAt(table, index) : nullptr;
}

// The element's place in display order: the ordinal part 300 keys its entries by; -1 when it is not linked.
int16_t DisplayOrdinal(ElementTableHandle table, int16_t index)
{
    // Ordinals count along the links, not the slots: if the links run 2, 0, 1, slot 0 has ordinal
    // 1.
    int16_t ordinal = -1, n = 0;
    ForEachLinked(table, [&](int16_t i) {
        if (i == index)
            ordinal = n;
        ++n;
    });
    return ordinal;
}

// The outline item a text element of a bullet page stands for.
struct BulletItem {
    Handle outline;
    Handle textList;
    int16_t index;    // in the outline
    int16_t number;   // the item number of part 300's entry: its index in part 215
};

// Goes from the selected element to its ordinal, from there to an item id through part 300, and
// from the id to a position in the current chart's outline. The result is complete only when true
// is returned, and number is not checked here, so a caller has to test its range.
bool FindBulletItem(const ElementMsgRec* selection, BulletItem* found)
{
    if (!selection || !IsElementTable(selection->table) || !ElementIn(selection->table, selection->index))
        return false;
    const int16_t ordinal = DisplayOrdinal(selection->table, selection->index);
    Handle levelInfo = GetFormatHandle(kPartLevelInfo, 0, 0, 0, 0);
    const int16_t id = GetIDNum(levelInfo, ordinal);
    found->number = GetItemNum(levelInfo, ordinal);
    if (levelInfo)
        DisposeHandle(levelInfo);
    if (ordinal < 0 || id < 0 || !ChartIDToTXData(theChartID, &found->textList, &found->outline))
        return false;
    for (int16_t i = 0; i < OutlineItemCount(found->outline); ++i)
        if (OutlineItemPtr(found->outline, i)->itemId == id) {
            found->index = i;
            return true;
        }
    return false;
}

// The outline's open item is closed without storing its text (the page's element holds the text).
void CloseCurrentItem(Handle outline)
{
    DisposeOutlineEditText(outline);
    OutlineSet(outline, kOutlineCurrentItemAt, int16_t(-1));
}

// The rectangle after text element index (the next rectangle at its top) flips its selection, or is
// selected (select), with its handles drawn again.
void MarkRectangleAfter(DocWindow window, ElementTableHandle table, int16_t index, bool select)
{
    const int16_t r = GetNextElementOfType(table, index, 1, kDrawingTypeRect);
    if (r < 0)
        return;
    ElementRec* e = ElementAt(table, r);
    // The toggle flag would turn a selected rectangle off again, so selecting stops here. With
    // select false the flip happens whatever the state is.
    if (select && (e->flags & kElemFlagSelected))
        return;
    e->flags |= kElemFlagToggle;
    HiliteToggle(window, table);
}

}   // namespace

// Returns 0 when the page is made, 1 when the conversion is refused, or the positive error from
// GetFormat. A null general skips the chart type test.
int16_t BuildBulletTextPage(int16_t chartId, const GeneralRec* general)
{
    if (general && !IsBulletChartType(general->chartType))
        return 1;
    (void)chartId;   // the chart whose format list is current: every part is read from that list
    // Everything that can refuse the conversion is read before the document changes.
    uint8_t options[kBulletOptionsSize] = {};
    // Only a positive result ends the function here. After any other, a buffer that was not filled
    // is still zero, so count is 0 and the function returns 1 below.
    if (const OSErr err = GetFormat(kPartBulletOptions, 0, 0, options, kBulletOptionsSize); err > 0)
        return int16_t(err);
    int16_t count = 0;
    std::memcpy(&count, options + kBulletOptionsCountAt, sizeof count);
    const std::vector<int16_t> levels = ReadLevelList();
    // A count larger than the level list is cut to the levels it holds.
    count = int16_t(std::min<Size>(count, Size(levels.size())));
    if (levels.empty() || count <= 0)
        return 1;

    Handle notebook = GetCurrentNoteBook();
    DocWindow window = GetCurrentDocumentWindow();
    NoteBookRec* nb = NotebookHeader(notebook);
    if (!nb)
        return 1;
    const SheetRec* current = CurrentSheet(notebook);
    int16_t sheetId = -1;
    bool added = false;
    // The current sheet is used if it is a text sheet. Otherwise one is added, and added records
    // that, so the failure exits below can delete it again.
    if (current && current->id == nb->currentSheetId && (current->flags & kSheetFlagsNotData) == kSheetFlagText) {
        sheetId = current->id;
    } else {
        sheetId = AddSheet(window, notebook, kContentText);
        if (sheetId < 0)
            return 1;
        added = true;
    }
    const int16_t index = SheetToIndex(notebook, sheetId);
    Handle outline = GetOutlineHandleV2(notebook, index);
    const SheetRec* sheet = NotebookSheetAt(notebook, index);
    if (!outline || !sheet) {
        if (added)
            DeleteTextOrData(sheetId);
        return 1;
    }
    Handle textList = sheet->content;
    const int16_t n = OutlineItemCount(outline);
    const bool reuse = OnlyItemIsEmpty(window, outline, textList);

    DefaultFmt.font = sheet->font;
    DefaultFmt.size = sheet->size;
    DefaultFmt.face = sheet->face;
    DefaultFmt.color = sheet->textColor;

    // Reusing the empty item, items 1 to count - 1 follow it; otherwise all of them go after the n there.
    const int16_t first = reuse ? int16_t(1) : int16_t(0);
    // With 3 items present and a count of 2, the new items go to 3 and 4. When the empty item is
    // reused, the base is 0 and k starts at 1, so a count of 4 fills places 1, 2 and 3.
    const int16_t base = reuse ? int16_t(0) : n;
    int16_t inserted = 0;
    for (int16_t k = first; k < count; ++k) {
        OutlineItemRec before{};
        const int16_t at = int16_t(base + k);
        // An item starts where the one before it ends. That one is read from the outline each
        // time, since it may have been inserted in the previous pass.
        const int32_t top = at > 0 && GetOutlineItem(outline, int16_t(at - 1), &before) ? before.start + before.height : 0;
        NewOutlineItemRec request{};
        request.insertIndex = at;
        request.nextTop = top;
        request.level = OutlineLevelOf(levels[size_t(k)]);
        request.outline = outline;
        request.textList = textList;
        if (!InsertNewOutlineItem(window, &request))
            break;
        ++inserted;
    }
    // A failure part way keeps the items already inserted. With a count of 1 and the empty item
    // reused, the loop inserts nothing and that is still a success.
    if (inserted == 0 && !reuse) {
        if (added)
            DeleteTextOrData(sheetId);
        return 1;
    }
    if (added) {
        nb = NotebookHeader(notebook);
        nb->currentSheetId = sheetId;
        nb->currentSheetIndex = index;
    }

    InitOutlineLeafFlags(outline);
    UpdateItemStarts(nullptr, outline);
    // Here n is the count from before the insertions, so this is the item ahead of the first new
    // one, or -1 if the outline was empty.
    OutlineSet(outline, kOutlineCurrentItemAt, int16_t(n - 1));
    ClearFormatItem(kPartLevelInfo, 0);
    return 0;
}

// A sheet, when given, supplies the outline and the second argument is ignored; with a null sheet
// the outline passed in is used.
int32_t UpdateItemStarts(SheetRec* sheet, Handle outline)
{
    if (sheet)
        outline = sheet->extra;
    const int16_t count = OutlineItemCount(outline);
    if (count < 0)
        return 0;
    int32_t total = 0;
    for (int16_t i = 0; i < count; ++i) {
        OutlineItemRec* item = OutlineItemPtr(outline, i);
        // The first item keeps its own start as the base for the rest: a start of 4 and heights of
        // 10 and 20 give starts 4 and 14 and a total of 34.
        if (i > 0)
            item->start = total;
        total = item->start + item->height;
    }
    OutlineSet(outline, kOutlineTotalHeightAt, total);
    return total;
}

// The pointer leads into the outline's own block, so look the item up again after a call that can
// move or resize that block.
OutlineItemRec* GetItemPtr(SheetRec* sheet, int16_t itemId)
{
    if (!sheet)
        return nullptr;
    const int16_t count = OutlineItemCount(sheet->extra);
    for (int16_t i = 0; i < count; ++i)
        if (OutlineItemRec* item = OutlineItemPtr(sheet->extra, i); item->itemId == itemId)
            return item;
    return nullptr;
}

int16_t GetIDNum(Handle levelInfo, int16_t ordinal) { return LevelInfoField(levelInfo, ordinal, 1); }

int16_t GetItemNum(Handle levelInfo, int16_t ordinal) { return LevelInfoField(levelInfo, ordinal, 0); }

// Walks the slots, not the display links, and does not test start itself. A rectangle counts only
// if its top equals that of the start element, which is how a rectangle is matched to its text.
// Gives -1 when nothing matches.
int16_t GetNextElementOfType(ElementTableHandle table, int16_t start, int16_t step, int16_t type)
{
    if (!IsElementTable(table) || (step != 1 && step != -1))
        return -1;
    const int16_t slots = (*table)->capacity;
    if (start < 0 || start >= slots)
        return -1;
    const int32_t top = ElementAt(table, start)->bounds.top;
    for (int32_t i = int32_t(start) + step; i >= 0 && i < slots; i += step) {
        const ElementRec* e = ElementAt(table, int16_t(i));
        if (e->type == type && (type != kDrawingTypeRect || e->bounds.top == top))
            return int16_t(i);
    }
    return -1;
}

void CopyElemTxToSheetTx(DocWindow window, int16_t sheetId, ElementTableHandle table)
{
    Handle notebook = GetCurrentNoteBook();
    if (!SheetToPtr(notebook, sheetId))
        return;
    Handle levelInfo = GetFormatHandle(kPartLevelInfo, 0, 0, 0, 0);
    int16_t ordinal = 0;
    ForEachLinked(table, [&](int16_t i) {
        // Counted before the early returns below, because part 300 numbers the linked elements
        // whether they are text or not; missing one would shift the ids of those after it.
        const int16_t at = ordinal++;
        ElementRec* e = ElementAt(table, i);
        if (e->type != kDrawingTypeTX || !(e->flags & kElemFlagBulletItemText))
            return;
        const int16_t id = GetIDNum(levelInfo, at);
        if (id < 0)
            return;
        // Cleared before the copy is tried, so it stays cleared if the copy fails. An element with
        // no item id has already returned with its flag kept.
        e->flags &= ~kElemFlagBulletItemText;
        Handle textList = SheetToPtr(notebook, sheetId)->content;
        TXHandle source = ExtractTX(window, ElementAt(table, i), 0);
        TXHandle target = source ? GetTxItem(window, id, textList) : TXHandle();
        if (target && CopyTextInto(source, target) && LayOutQuietly(target)) {
            const int32_t height = CalcTotalHeight(target);
            // Looked up again instead of being kept from above, because the text calls in between
            // can move memory.
            SheetRec* sheet = SheetToPtr(notebook, sheetId);
            if (OutlineItemRec* item = GetItemPtr(sheet, id)) {
                // The item is taller than its text by the margin, and its left edge follows its
                // level: at level 2 it is the outline's left plus two indents.
                item->height = height + kOutlineItemMargin;
                (**target).frameRect.left = OutlineGet<int32_t>(sheet->extra, kOutlineLeftAt)
                                            + kOutlineLevelIndent * item->level;
            }
            (**target).frameRect.bottom = (**target).frameRect.top + height;
            (**target).destRect = (**target).frameRect;
            SetTxItem(id, target, textList);
        }
        if (target)
            TXDispose(target);
        if (source)
            TXDispose(source);
    });
    if (levelInfo)
        DisposeHandle(levelInfo);
    // Done once, after the loop: a changed height moves the items below it, so the starts are
    // added up again from the new heights.
    UpdateItemStarts(SheetToPtr(notebook, sheetId), Handle());
}

int16_t ChangeTXSelection(DocWindow window, ElementMsgRec* selection, int16_t step)
{
    if (!selection || !IsElementTable(selection->table) || !ElementIn(selection->table, selection->index))
        return -1;
    const ElementTableHandle table = selection->table;
    const int16_t from = selection->index;
    const int16_t to = GetNextElementOfType(table, from, step, kDrawingTypeTX);
    if (to < 0)
        return -1;

    // The record still names the old element while the unhighlight message is sent; its index
    // moves to the new one only before the select message.
    selection->window = window;
    selection->element = ElementAt(table, from);
    selection->classProc = ProcedureID(TXClass);
    SetupDrawing(window, 0);
    QVSendMessage(ProcedureID(TXClass), kMsgUnhilite, window, selection);
    CleanupDrawing();
    ElementRec* old = ElementAt(table, from);
    old->flags &= ~uint32_t(kElemFlagSelected);
    if (!(old->flags & kElemFlagBulletItemText))
        MarkRectangleAfter(window, table, from, false);

    selection->index = to;
    selection->element = ElementAt(table, to);
    selection->classProc = ProcedureID(TXClass);
    QVSendMessage(ProcedureID(TXClass), kMsgSelect, window, selection);
    if (ElementIn(table, to)) {
        selection->element = ElementAt(table, to);
        MarkRectangleAfter(window, table, to, true);
    }
    return to;
}

// Returns 0 only when the selection stands for no bullet item, and 1 even when the level stays as
// it was. A caller reads changed for that, and has to clear it beforehand because it is only ever
// set here.
int16_t ShiftTXLevel(int16_t step, const ElementMsgRec* selection, int16_t* changed)
{
    BulletItem item{};
    if (!FindBulletItem(selection, &item))
        return 0;
    CloseCurrentItem(item.outline);
    const int16_t level = OutlineItemPtr(item.outline, item.index)->level;
    // At level 1 a step of -1 would give 0, the top level, and is not carried out; from level 2
    // the same step goes to 1.
    if (level + step != 0) {
        // The outline is the bullet page's, not shown in the page's window.
        ShiftBranch(0, item.outline, item.index, step, 0);
        if (changed && OutlineItemPtr(item.outline, item.index)->level != level)
            *changed = 1;
    }
    return 1;
}

int16_t MakeNewBulletItem(DocWindow window, int16_t mode, ElementMsgRec* selection, int16_t* changed)
{
    BulletItem item{};
    if (!FindBulletItem(selection, &item))
        return 0;
    CloseCurrentItem(item.outline);
    // A mode below 1 deletes the item with its branch; any other inserts a new item after it.
    // Deleting item 0 leaves the current item at -1, which means none.
    if (mode < 1) {
        DeleteBranch(0, item.outline, item.index, 0);
        OutlineSet(item.outline, kOutlineCurrentItemAt, int16_t(item.index - 1));
        if (changed)
            *changed = 1;
        return 1;
    }
    const std::vector<int16_t> levels = ReadLevelList();
    // A copy and not a pointer, because the insertion below changes the outline a pointer would
    // lead into.
    const OutlineItemRec selected = *OutlineItemPtr(item.outline, item.index);
    NewOutlineItemRec request{};
    request.insertIndex = int16_t(item.index + 1);
    request.nextTop = selected.start + selected.height;
    // Item number 2 in the stored levels 1, 2, 3 finds 3, which is outline level 2. A negative
    // number, or one past the list, takes the selected item's level.
    request.level = item.number >= 0 && size_t(item.number) < levels.size()
                        ? OutlineLevelOf(levels[size_t(item.number)])
                        : int16_t(selected.level);
    request.outline = item.outline;
    request.textList = item.textList;
    if (!InsertNewOutlineItem(window, &request))
        return 0;
    InitOutlineLeafFlags(item.outline);
    UpdateItemStarts(nullptr, item.outline);
    OutlineSet(item.outline, kOutlineCurrentItemAt, int16_t(item.index - 1));
    if (changed)
        *changed = 1;
    // The result is not used: when no text element follows, the selection stays where it is and
    // the new item still counts as made.
    ChangeTXSelection(window, selection, 1);
    return 1;
}
