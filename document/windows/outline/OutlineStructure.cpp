// OutlineStructure.cpp - the structure of the current outline changed: a new item after the current one,
// families shifted in and out and moved, and families deleted with the pages they stand for.
#include "document/windows/outline/OutlineEditing.h"

#include "chart/engine/Dirt.h"
#include "core/ResourceStrings.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/ShowSheets.h"
#include "document/slides/OutlineFamilies.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/DrawingPages.h"
#include "document/windows/outline/OutlineView.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/LargeCoords.h"
#include "framework/Alerts.h"
#include "framework/WindowState.h"
#include "toolbox/events/Events.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int16_t kDeletePageQuestion = 8001;
constexpr int16_t kDeepestShiftIn = 5;   // an item at this level or deeper is not shifted in further

int16_t Count() { return OutlineItemCount(gOut); }

uint32_t KindAt(int16_t i) { return OutlineItemPtr(gOut, i)->flags & kOutlineItemKindMask; }

// The last index of the family of the item at index: it and the following items deeper than it.
int16_t FamilyEnd(Handle outline, int16_t index)
{
    // For levels 0, 1, 2, 1, 0 the family at index 1 ends at 2 and the one at index 0 ends at 3.
    // An item without children is its own end. The index must be valid, as the item is read
    // unchecked.
    const int16_t count = OutlineItemCount(outline);
    const int8_t level = OutlineItemPtr(outline, index)->level;
    int16_t end = index;
    while (end + 1 < count && OutlineItemPtr(outline, int16_t(end + 1))->level > level)
        ++end;
    return end;
}

void RecordOutlinerChanged()
{
    // A negative outliner id means that the notebook has no outliner, and there is nothing to
    // record.
    if (Handle notebook = GetCurrentNoteBook(); notebook && GetOutlinerID(notebook) >= 0)
        NewDirt(GetOutlinerID(notebook), 0, 0);
}

TXHandle EditText(Handle outline)
{
    // The outline stores the edit text as a handle id. One that is no longer valid comes back as a
    // null handle, which callers test for.
    const Handle h = Handle::FromId(OutlineGet<uint32_t>(outline, kOutlineEditTextAt));
    return IsValidHdl(h) ? TXHandle(h) : TXHandle();
}

}  // namespace

// Moves the left edge of an item's text by step levels while the right edge stays, so the line
// width changes and the text is wrapped anew. Returns the change in height, 0 when the number of
// lines is the same. The item's own level is the caller's business.
int32_t AdjustTxLevel(DocWindow, Handle outline, int16_t index, int16_t itemId, int16_t step)
{
    // The current item is changed in its edit text, where unsaved typing lives; any other item in
    // a text fetched from the list.
    const bool open = OutlineGet<int16_t>(outline, kOutlineCurrentItemAt) == index && EditText(outline);
    TXHandle text = open ? EditText(outline) : GetTxItem(0, itemId, OutlineTextList(outline));
    if (!text)
        return 0;
    (**text).frameRect.left += step * kOutlineLevelIndent;
    (**text).destRect.left += step * kOutlineLevelIndent;
    // Height and line count have to be read before the rewrap replaces them.
    const int32_t oldHeight = CalcTotalHeight(text);
    const int16_t oldLines = (**text).lineCount;
    const uint16_t flags = (**text).flags;
    (**text).flags |= kTXFlagNoDraw;
    // Drawing is switched off for the rewrap only; afterwards the flag gets back the value it had
    // on entry.
    TXRewrap(text, nullptr);
    (**text).flags = uint16_t(((**text).flags & ~kTXFlagNoDraw) | (flags & kTXFlagNoDraw));
    const int32_t change = (**text).lineCount != oldLines ? CalcTotalHeight(text) - oldHeight : 0;
    SetItemDepth(outline, text, index);
    // A fetched text must be stored back and disposed of, while the edit text stays open and
    // belongs to the outline.
    if (!open) {
        SetTxItem(itemId, text, OutlineTextList(outline));
        TXDispose(text);
    }
    return change;
}

// Applies an already checked step to each item from first to last. Items that may not go that deep
// are passed over and keep their level and text position.
int32_t ShiftBranchItems(DocWindow window, Handle outline, int16_t first, int16_t last, int16_t step)
{
    int32_t change = 0;
    for (int16_t i = first; i <= last && i < OutlineItemCount(outline); ++i) {
        OutlineItemRec* item = OutlineItemPtr(outline, i);
        const int16_t level = int16_t(item->level + step);
        if ((item->flags & (kOutlineItemNote | kOutlineItemChartText)) && level > 1)
            continue;
        // An org item goes below level 1 only after a bullet or org item, and becomes a bullet
        // there, the same rule CleanOutlineLevels applies.
        if ((item->flags & kOutlineItemOrg) && i > 0 && level > 1) {
            const OutlineItemRec* before = OutlineItemPtr(outline, int16_t(i - 1));
            if (!(before->flags & (kOutlineItemBullet | kOutlineItemOrg)))
                continue;
            item->flags = (item->flags & ~kOutlineItemOrg) | kOutlineItemBullet;
        }
        // Levels are stored in eight signed bits, hence the upper bound of 127.
        item->level = int8_t(std::clamp<int16_t>(level, 0, 127));
        change = AdjustTxLevel(window, outline, i, item->itemId, step);
    }
    return change;
}

// Shifts an item and what hangs below it by up to step levels, then renews starts, heights,
// levels, flags and the display. A last of 0 means the item's own family; any other value names
// the end of the range. Returns 0 when the shift is refused, 1 when it was made.
int16_t ShiftBranch(DocWindow window, Handle outline, int16_t index, int16_t step, int16_t last)
{
    const int16_t count = OutlineItemCount(outline);
    const OutlineItemRec* item = OutlineItemPtr(outline, index);
    if (!item || step == 0)
        return 0;
    const int16_t l = item->level;
    const int16_t p = index > 0 ? OutlineItemPtr(outline, int16_t(index - 1))->level : int16_t(0);
    // Three refusals: the first item cannot leave level 0, an item already deeper than the one
    // before it or at the depth limit goes no further in, and a level 0 item cannot go out.
    if ((index == 0 && l + step > 0) || (step > 0 && (l > p || l >= kDeepestShiftIn)) || (step < 0 && l == 0))
        return 0;
    // d is the step that is really possible, between level 0 and one below the item before. From
    // level 1 after a level 1 item, a step of 3 becomes 1; from level 3, a step of -4 becomes -3.
    const int16_t d = int16_t(std::clamp<int16_t>(int16_t(l + step), 0, int16_t(p + 1)) - l);
    if (d == 0)
        return 0;
    const uint32_t kind = item->flags & kOutlineItemKindMask;
    // An item that stands for an existing page has to stay at level 0.
    if ((kind & kOutlineItemPage) && l + d != 0 && (item->pageId != 0 || item->windowState != 0))
        return 0;
    if ((kind & (kOutlineItemNote | kOutlineItemChartText)) && l + d > 1)
        return 0;
    if ((kind & kOutlineItemBullet) && item->pageId != 0 && item->windowState == 0)
        if (Handle notebook = GetCurrentNoteBook())
            DeleteDrawingSheetID(notebook, item->pageId);

    int16_t end = index;
    if (last != 0) {
        end = std::min<int16_t>(last, int16_t(count - 1));
    } else if (GetCurrentKeyModifiers() & cmdKey) {
        int16_t pageId = 0, depth = 0, first = index;
        uint32_t infoKind = 0;
        if (outline == gOut && GetItemInfo(index, &pageId, &infoKind, &depth, &first, &end)) {
            if (step > 0 && (kind & kOutlineItemBullet) && first <= index)
                first = int16_t(first + 1);
            // The range has to hold at least the item itself.
            end = std::max(end, index);
        } else {
            end = FamilyEnd(outline, index);
        }
    } else {
        end = FamilyEnd(outline, index);
    }
    // Taken before the shift: what is on the screen still lies at the old position, and the old
    // total height tells how far it has to scroll.
    const int32_t lastStart = OutlineItemPtr(outline, end)->start;
    const int32_t heightWas = OutlineGet<int32_t>(outline, kOutlineTotalHeightAt);
    ShiftBranchItems(window, outline, index, end, d);

    OutlineItemRec* shifted = OutlineItemPtr(outline, index);
    if (l == 0 && shifted->level > 0) {
        // It takes back the kind it had before it became a page; one that never had another is a bullet
        // now, so that the level rules keep its family under it.
        uint32_t saved = ((shifted->flags & kOutlineItemSavedKinds) >> 12) & 0x3C0;
        if (saved == 0)
            saved = kOutlineItemBullet;
        shifted->flags = (shifted->flags & ~kOutlineItemKindMask) | saved;
        shifted->icon = GetIconIndex(shifted->flags, shifted->icon);
    }
    // The kind is remembered before CleanOutlineFlags runs. An item that has just reached level 0
    // becomes a page there, and its former kind would be lost if it were saved later.
    shifted->flags = (shifted->flags & ~kOutlineItemSavedKinds) | ((shifted->flags & kOutlineItemKindMask) << 12);

    InitOutlineLeafFlags(outline);
    FixupOutlineStarts(outline);
    SetOutlineTotalHeight(window, outline);
    // Levels before flags, because the bullet icons are computed from the final levels.
    CleanOutlineLevels(window, outline);
    CleanOutlineFlags(window, outline, index);
    SetOutlinerDirty(1);

    if (IsOutlinerWindow(window)) {
        const int16_t after = std::min<int16_t>(int16_t(end + 1), int16_t(OutlineItemCount(outline) - 1));
        LUpdateRect.bottom = std::max(LUpdateRect.bottom, OutlineItemPtr(outline, after)->start + OutlineItemPtr(outline, after)->height);
        const int32_t change = OutlineGet<int32_t>(outline, kOutlineTotalHeightAt) - heightWas;
        if (change != 0) {
            WStateHandle state = GetWindowState(window);
            Point at{};
            LargeToLocal(window, lastStart, 0, &at);
            Rect area = (**state).viewRect;
            area.top = std::max(area.top, at.v);
            DoScrollWindow(window, &area, int16_t(LCStoQD(window, change)));
            // The label strip at the left scrolls by the same distance, which keeps the labels
            // beside their items.
            Rect strip{area.top, 0, area.bottom, int16_t((**state).labelWidth - 4)};
            DoScrollWindow(window, &strip, int16_t(LCStoQD(window, change)));
        }
        // A page gained or lost changes the numbers of all pages after it.
        if (l == 0 || OutlineItemPtr(outline, index)->level == 0)
            InvalOutlineNumbers(window, index, int16_t(OutlineItemCount(outline) - 1));
        int16_t from = index;
        if (index > 0) {
            const int8_t before = OutlineItemPtr(outline, int16_t(index - 1))->level;
            const int8_t now = OutlineItemPtr(outline, index)->level;
            // The item before has just gained its first child or lost its children, so it is
            // redrawn too.
            if ((d > 0 && before < now) || (d < 0 && before >= now))
                from = int16_t(index - 1);
        }
        const int32_t start = OutlineItemPtr(outline, from)->start;   // packed: std::min takes references
        LUpdateRect.top = std::min(LUpdateRect.top, start);
        InvalOutlineItems(window, from, end);
    }

    // What follows the range hangs at most one level below its last item.
    if (last == 0 && end + 1 < OutlineItemCount(outline)) {
        const int16_t tail = OutlineItemPtr(outline, end)->level;
        const int16_t next = OutlineItemPtr(outline, int16_t(end + 1))->level;
        // After an end at level 1, an item at level 3 is shifted by -1 to level 2. Each such call
        // starts further down the outline, so the chain comes to an end.
        if (next > tail + 1)
            ShiftBranch(window, outline, int16_t(end + 1), int16_t(tail + 1 - next), 0);
    }
    return 1;
}

// Moves the whole family of from so that it starts at to when going up, or ends at to when going
// down, and puts its first item at level. Returns 0 with nothing changed when the move is refused.
int16_t MoveFamily(DocWindow window, int16_t from, int16_t to, int16_t level)
{
    const int16_t count = Count();
    // Index 0 takes only an item at level 0, as the first item of an outline has no parent.
    if ((to == 0 && level > 0) || from == to || from < 0 || from >= count || to < 0)
        return 0;
    // A target past the end means the last item.
    to = std::min<int16_t>(to, int16_t(count - 1));
    int16_t first = from, lastOfFamily = from;
    GetOutlinerRange(gOut, from, &first, &lastOfFamily);
    from = first;
    const int16_t n = int16_t(lastOfFamily - first + 1);
    // A family cannot be moved into itself.
    if (from == to || (to > from && to < from + n))
        return 0;
    // Only a note may take the place of a note, which keeps notes last in their family.
    if (!(KindAt(from) & kOutlineItemNote) && (KindAt(to) & kOutlineItemNote))
        return 0;
    std::vector<OutlineItemRec> family;
    try {
        family.resize(size_t(n));
    } catch (const std::bad_alloc&) {
        return 0;   // refused before any item changed
    }
    if (window)
        DeSelectOutlineItem();
    char* items = *gOut + kOutlineHeaderSize;
    std::memcpy(family.data(), items + kOutlineItemSize * from, size_t(kOutlineItemSize) * n);
    int16_t at = 0;
    // Going up, the items between slide down by n. With from 5, n 2 and to 2, items 2 to 4 go to 4
    // to 6 and the family lands at 2.
    if (to < from) {
        UpdateLUpdateRect(gOut, to, int16_t(from + n - 1), &LUpdateRect);
        std::memmove(items + kOutlineItemSize * (to + n), items + kOutlineItemSize * to, size_t(kOutlineItemSize) * (from - to));
        at = to;
    } else {
        // Going down, the items after the family close the gap. With from 2, n 2 and to 6, items 4
        // to 6 go to 2 to 4 and the family lands at 5 and 6.
        std::memmove(items + kOutlineItemSize * from, items + kOutlineItemSize * (from + n), size_t(kOutlineItemSize) * (to - from - n + 1));
        at = int16_t(to - n + 1);
    }
    std::memcpy(items + kOutlineItemSize * at, family.data(), size_t(kOutlineItemSize) * n);
    const int16_t low = std::min(from, to);
    // The range end is passed along so that exactly the moved family shifts, whatever now follows
    // it. The answer is 0 when the level was right already.
    const int16_t shifted = ShiftBranch(window, gOut, at, int16_t(level - OutlineItemPtr(gOut, at)->level), int16_t(at + n - 1));
    InitOutlineLeafFlags(gOut);
    CleanOutlineLevels(window, gOut);
    // A shift that was made has cleaned the flags itself; without one it is done here, from the
    // upper end of the move.
    if (!shifted)
        CleanOutlineFlags(window, gOut, low);
    FixupOutlineStarts(gOut);
    int16_t redrawFrom = low;
    if (low > 0)
        redrawFrom = int16_t(low - 1);   // the item before may have changed its leaf flag
    if (IsOutlinerWindow(window)) {
        const int32_t start = OutlineItemPtr(gOut, redrawFrom)->start;   // packed: std::min takes references
        LUpdateRect.top = std::min(LUpdateRect.top, start);
        TXWSetupDrawing(window, 0);
        InvalOutlineItems(window, redrawFrom, shifted ? kOutlineToEnd : std::max<int16_t>(to, int16_t(from + n)));
        InvalOutlineNumbers(window, redrawFrom, kOutlineToEnd);
        SelectOutlineItem(gOut, at, 1);
        CleanupDrawing();
    }
    SetOutlinerDirty(1);
    return 1;
}

// Deletes the item at index with its family, then repairs and reselects. A scroll other than 0
// closes the gap by scrolling; 0 marks everything from the item before for redrawing. An index
// outside the outline changes nothing and still gives 1.
int16_t DeleteBranch(DocWindow window, Handle outline, int16_t index, int16_t scroll)
{
    Handle notebook = GetCurrentNoteBook();
    SheetRef front{-1, -1};
    const bool shown = IsOutlinerWindow(window);
    if (window)
        GetFrontSheet(window, &front);
    // When the window shows another sheet, the outliner is put in front for the time of the
    // deletion. Both ways out below bring the old sheet back.
    const bool switched = window && !shown && notebook && GetOutlinerID(notebook) >= 0;
    if (switched)
        SetFrontSheet(window, notebook, SheetRef{GetOutlinerID(notebook), kSheetOutliner});
    // Zero unless the outliner was already showing, which turns off the drawing steps below.
    const DocWindow w = shown ? window : DocWindow(0);
    const int16_t count = OutlineItemCount(outline);
    if (index < 0 || index >= count) {
        if (switched)
            SetFrontSheet(window, notebook, front);
        return 1;
    }
    const int16_t last = FamilyEnd(outline, index);
    const bool page = OutlineItemPtr(outline, index)->level == 0;
    const int32_t top = OutlineItemPtr(outline, index)->start;
    // The height of the family has to be measured while its items still exist.
    const int32_t removed = OutlineItemPtr(outline, last)->start + OutlineItemPtr(outline, last)->height - top;
    // The open item's text goes first, so that no edit text outlives its item.
    if (outline == gOut)
        DeSelectOutlineItem();
    Rect uncovered{0, 0, 0, 0};
    if (w) {
        if (scroll) {
            WStateHandle state = GetWindowState(w);
            Point at{};
            LargeToLocal(w, top, 0, &at);
            Rect area = (**state).viewRect;
            area.top = std::max(area.top, at.v);
            area.left = 0;
            uncovered = DoScrollWindow(w, &area, int16_t(-LCStoQD(w, removed)));
            if (page)
                InvalOutlineNumbers(w, index, kOutlineToEnd);
        } else {
            InvalOutlineItems(w, int16_t(std::max(index - 1, 0)), kOutlineToEnd);
            InvalOutlineNumbers(w, int16_t(std::max(index - 1, 0)), kOutlineToEnd);
        }
    }
    DeleteOutlineItems(outline, index, last);
    if (OutlineItemCount(outline) == 0 && notebook && shown) {
        // An outline shown in the outliner is never left empty.
        MakeNewDrawingWindow(notebook, 0, 0);
        if (const NoteBookRec* nb = NotebookHeader(notebook))
            AppendNewOutlineItem(notebook, w, outline, nb->outlinerId, nb->lastDrawingId);
        InvalOutlineItems(w, 0, 0);
        InvalOutlineNumbers(w, 0, 0);
    }
    InitOutlineLeafFlags(outline);
    FixupOutlineStarts(outline);
    SetOutlineTotalHeight(w, outline);
    CleanOutlineLevels(w, outline);
    CleanOutlineFlags(w, outline, index);
    const int16_t left = OutlineItemCount(outline);
    // The item that moved up into index is opened, or the last one when the end was deleted: with
    // 5 items and 3 to 4 gone, index 3 becomes 2.
    const int16_t open = left == 0 ? int16_t(0) : std::min<int16_t>(index, int16_t(left - 1));
    if (w)
        SelectOutlineItem(outline, open, 1);
    else
        OutlineSet(outline, kOutlineCurrentItemAt, int16_t(-1));
    if (w && scroll)
        CheckForScroll(w, EditText(outline), int16_t(uncovered.bottom - LCStoQD(w, removed)));
    if (w)
        RecordOutlinerChanged();
    if (switched)
        SetFrontSheet(window, notebook, front);
    return 1;
}

// Deletes all hilited families and the pages they stand for. Returns 1 when done, -1 when the user
// declined a page, and 0 when there was nothing to delete or a page could not be deleted.
int16_t MultipleDeleteBranch(DocWindow window, int16_t force, int16_t undoAction, int16_t)
{
    const int16_t count = Count();
    if (count <= 0)
        return 0;
    int16_t hilited = 0, firstLevel = -1;
    bool several = false;
    for (int16_t i = 0; i < count; ++i) {
        OutlineItemRec* item = OutlineItemPtr(gOut, i);
        // Marks left from an earlier run would delete pages nobody was asked about.
        item->flags &= ~kOutlineItemDeletePage;
        if (!(item->flags & kOutlineItemHilited))
            continue;
        ++hilited;
        if (firstLevel < 0)
            firstLevel = item->level;
        else if (item->level <= firstLevel)
            several = true;
    }
    // Unforced, one hilited item is not a deletion: no question is asked.
    if (!force && hilited <= 1)
        return 0;
    // Decide first: every page is asked about before anything is deleted.
    const SignedByte lock = LockOutliner();
    for (int16_t i = 0; i < count; ++i) {
        const OutlineItemRec* item = OutlineItemPtr(gOut, i);
        // Only page items with a window state lead to a question.
        if (!(item->flags & kOutlineItemHilited) || !(item->flags & kOutlineItemPage) || item->windowState == 0)
            continue;
        unsigned char title[256] = {0};
        GetOutlinerPTitle(window, item->pageId, title);
        // The title is cut to 32 bytes for the alert.
        title[0] = std::min<unsigned char>(title[0], 32);
        const std::string name(reinterpret_cast<const char*>(title + 1), title[0]);
        if (!YesNoAlert(kDeletePageQuestion, name.c_str())) {
            // One refusal cancels the whole request. Only marks have been set so far, so taking
            // them off restores the state.
            for (int16_t k = 0; k < count; ++k)
                OutlineItemPtr(gOut, k)->flags &= ~kOutlineItemDeletePage;
            UnlockOutliner(lock);
            return -1;
        }
        OutlineItemPtr(gOut, i)->flags |= kOutlineItemDeletePage;
    }
    // Then the pages of the marked items and their families together.
    for (int16_t i = 0; i < count; ++i) {
        OutlineItemRec* item = OutlineItemPtr(gOut, i);
        if (!(item->flags & kOutlineItemDeletePage))
            continue;
        const int16_t pageId = item->pageId;
        if (!DeleteAnySheetID(int16_t(-pageId), nullptr, kSheetDrawing)) {
            UnlockOutliner(lock);
            return 0;
        }
        item = OutlineItemPtr(gOut, i);
        // The item outlives its page for a moment. With a window state left in place,
        // CleanOutlineFlags would turn it back into a page item.
        item->windowState = 0;
        item->pageId = 0;
    }
    UnlockOutliner(lock);
    if (window) {
        // Undo is saved after the links to the deleted pages are cleared and before the first item
        // goes.
        CommitUndo(window);
        SaveOutlineUndo(window, undoAction);
    }
    const bool oneFamily = !several;
    // After a deletion i stays, as the next item has moved into its place, and the count is read
    // anew each time.
    for (int16_t i = 0; i < Count();) {
        if (OutlineItemPtr(gOut, i)->flags & kOutlineItemHilited)
            DeleteBranch(window, gOut, i, oneFamily ? 1 : 0);
        else
            ++i;
    }
    if (IsOutlinerWindow(window)) {
        CheckForScroll(window, EditText(gOut), 0);
        CleanupDrawing();
    }
    SetDirty(1);
    // Forced with nothing hilited, no branch was deleted; the answer then depends on whether the
    // current item still has its default text.
    if (force && hilited == 0) {
        const OutlineItemRec* current = OutlineItemPtr(gOut, OutlineGet<int16_t>(gOut, kOutlineCurrentItemAt));
        if (current && (current->flags & kOutlineItemDefaultText))
            return 0;
    }
    return 1;
}

// Inserts an item directly after the one at index, at the same level and with the default text for
// its kind, then selects and draws it.
void NewOutlineItemDo(DocWindow window, Handle outline, int16_t, int16_t index)
{
    const OutlineItemRec* at = OutlineItemPtr(outline, index);
    if (!at)
        return;
    if (window)
        TXWSetupDrawing(window, 0);
    DeSelectOutlineItem();
    // Closing the edit can change the outline, so the item is fetched again, and then copied,
    // because the insertion moves records.
    at = OutlineItemPtr(outline, index);
    const int16_t made = int16_t(index + 1);
    const OutlineItemRec before = *at;
    const SheetRec* sheet = CurrentSheet(GetCurrentNoteBook());
    SetDefaultFormat(sheet);
    NewOutlineItemRec request{};
    SetNewItem(&request, sheet, made, before.start + before.height, before.level);
    request.outline = outline;
    if (!request.textList)
        request.textList = OutlineTextList(outline);
    unsigned char text[256] = {0};
    // The lowest kind bit of the item before picks the string, as in the default texts of the
    // level and kind rules.
    for (int16_t n = 0; n < 6; ++n)
        if (before.flags & (kOutlineItemPage << n)) {
            QVGetIndString(text, kOutlineDefaultTexts, int16_t(kOutlineDefaultFirst + n));
            break;
        }
    request.text = reinterpret_cast<const char*>(text + 1);
    request.textLength = text[0];
    if (!InsertNewOutlineItem(window, &request)) {
        if (window)
            CleanupDrawing();
        return;
    }
    OutlineItemRec* item = OutlineItemPtr(outline, made);
    // Below level 0 the new item takes over kind and icon, but not selection, highlight, leaf
    // state or page. At level 0 it is a page item that has no page yet.
    if (item->level > 0) {
        item->flags = before.flags & ~(kOutlineItemSelected | kOutlineItemHilited | kOutlineItemLeaf);
        item->icon = before.icon;
        item->pageId = 0;
        item->windowState = 0;
    } else {
        item->flags = kOutlineItemPage | kOutlineItemDefaultText;
        item->icon = kOutlineIconPageBlank;
    }
    // Set for both cases, so that SetDefaultOutlineText can still swap the text when the kind
    // changes.
    item->flags |= kOutlineItemDefaultText;
    InitOutlineLeafFlags(outline);
    SetOutlineTotalHeight(window, outline);
    CleanOutlineFlags(window, outline, made);
    if (IsOutlinerWindow(window)) {
        WStateHandle state = GetWindowState(window);
        const OutlineItemRec* fresh = OutlineItemPtr(outline, made);
        Point top{};
        LargeToLocal(window, fresh->start, 0, &top);
        Rect area = (**state).viewRect;
        area.left = 0;
        area.top = std::max<int16_t>(area.top, int16_t(top.v + 1));
        const Rect uncovered = DoScrollWindow(window, &area, int16_t(LCStoQD(window, fresh->height)));
        // The strip opened by the scroll is taken out of the update area, because the new item is
        // drawn directly further down.
        ValidWindowRect(window, &uncovered);
        if (fresh->level == 0) {
            InvalOutlineNumbers(window, made, kOutlineToEnd);
            LUpdateRect.top = fresh->start - 512;
            LUpdateRect.bottom = fresh->start + fresh->height;
        }
    }
    SelectOutlineItem(outline, made, 1);
    if (IsOutlinerWindow(window)) {
        DrawOneOutlineItem(window, outline, made, 0);
        DrawOutlineNumbers(window, made, made);
        DrawLegalPadLines(window, made, made);
        CleanupDrawing();
        CheckForScroll(window, EditText(outline), 0);
    }
    SetDirty(1);
}

// Carries out one outline command on the current item. An unknown type or no current outline does
// nothing; the answer is 1 in every case.
int16_t OutlineItemDo(int16_t type)
{
    const DocWindow window = GetCurrentDocumentWindow();
    if (!gOut || (type != kOutlineNewItem && type != kOutlineShiftIn && type != kOutlineShiftOut && type != kOutlineMarkShift))
        return 1;
    CommitUndo(window);
    const int16_t current = OutlineGet<int16_t>(gOut, kOutlineCurrentItemAt);
    switch (type) {
    case kOutlineNewItem:
        NewOutlineItemDo(window, gOut, 0, current);
        break;
    case kOutlineShiftIn:
    case kOutlineShiftOut:
        // Saved before the shift, so that undo holds the state as it was.
        SaveOutlineUndo(window, kOutlineUndoShift);
        ShiftBranch(window, gOut, current, type == kOutlineShiftIn ? int16_t(1) : int16_t(-1), 0);
        SetDirty(1);
        break;
    default:
        // kOutlineMarkShift moves nothing: it only saves the undo state and marks the document
        // changed.
        SaveOutlineUndo(window, kOutlineUndoShift);
        SetDirty(1);
        break;
    }
    if (const SheetRec* sheet = CurrentSheet(GetCurrentNoteBook()))
        NewDirt(sheet->id, 0, 0);
    return 1;
}
