// OutlineData.cpp - the current outline (lock, dirty byte, dense ids) and its items inserted and removed
// with their texts.
#include "document/windows/outline/OutlineEditing.h"

#include "core/SparseList.h"
#include "document/notebook/Notebook.h"
#include "document/slides/Slides.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/outline/OutlineView.h"
#include "drawing/core/DrawingSetup.h"
#include "framework/WindowState.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int32_t kOutlineTextBottom = 8192000;   // 32,000 points: a new text's room before it is laid out
// Bytes of an old item: id 2, level 1, flags 1, start 4 and height 4.
constexpr int16_t kItemV1 = 12;

}  // namespace

// The pointer leads into a relocatable block: look it up again after anything that may resize or
// move the outline. An index outside the list gives null.
OutlineItemRec* OutlineItemPtr(Handle outline, int16_t index)
{
    if (index < 0 || index >= OutlineItemCount(outline))
        return nullptr;
    return reinterpret_cast<OutlineItemRec*>(*outline + kOutlineHeaderSize + kOutlineItemSize * index);
}

Handle CurrentOutlineHandleV2() { return gOut; }

// On success the old handle is disposed of and the caller owns the new one; on null the old one is
// untouched and still the caller's. The header is taken over as it is, only the items are rebuilt.
Handle ConvertOutlineDataHandleV1toV2(Handle old)
{
    if (!IsValidHdl(old) || GetHandleSize(old) < kOutlineHeaderSize)
        return nullptr;
    const Size held = (GetHandleSize(old) - kOutlineHeaderSize) / kItemV1;
    int16_t count = OutlineGet<int16_t>(old, kOutlineCountAt);
    // The stored count is held to what the block really contains: a count of 9 over bytes for 5
    // items becomes 5, so the loop cannot read past the end.
    if (count < 0 || count > held)
        count = int16_t(count < 0 ? 0 : held);
    Handle fresh = NewHandleClear(kOutlineHeaderSize + kOutlineItemSize * Size(count));
    if (!fresh)
        return nullptr;
    std::memcpy(*fresh, *old, kOutlineHeaderSize);
    OutlineSet(fresh, kOutlineCountAt, count);
    for (int16_t i = 0; i < count; ++i) {
        const char* from = *old + kOutlineHeaderSize + kItemV1 * i;
        OutlineItemRec item{};
        // The fields are copied by bytes because the old 12-byte records need not be aligned for
        // direct access.
        std::memcpy(&item.itemId, from, 2);
        item.level = int8_t(from[2]);
        item.flags = uint8_t(from[3]);   // the flags byte widened; icon, page id and handle stay 0
        std::memcpy(&item.start, from + 4, 4);
        std::memcpy(&item.height, from + 8, 4);
        OutlineSet(fresh, kOutlineHeaderSize + kOutlineItemSize * i, item);
    }
    DisposeHandle(old);
    return fresh;
}

// Returns the state found, so that locks can be nested: an inner UnlockOutliner puts back a locked
// state and leaves the outer lock in force. gOut must stay the same handle between the two calls,
// since the state is put back on whatever gOut then is.
SignedByte LockOutliner()
{
    if (!IsValidHdl(gOut))
        return 0;
    const SignedByte state = HGetState(gOut);
    HLock(gOut);
    return state;
}

void UnlockOutliner(SignedByte state)
{
    if (IsValidHdl(gOut))
        HSetState(gOut, state);
}

// Ids stay with an item while its index changes, so an index found here holds only until items are
// inserted, removed or moved.
int16_t GetOutlineItemIndex(int16_t itemId)
{
    const int16_t count = OutlineItemCount(gOut);
    for (int16_t i = 0; i < count; ++i)
        if (OutlineItemPtr(gOut, i)->itemId == itemId)
            return i;
    return -1;
}

namespace {

// Null without a notebook or an outliner sheet; marking the outline dirty then does nothing and
// asking gives 0. The pointer is used at once and not kept.
SheetRec* OutlinerSheet()
{
    Handle notebook = GetCurrentNoteBook();
    const int16_t index = notebook ? GetOutlinerIndex(notebook) : int16_t(-1);
    return index >= 0 ? NotebookSheetAt(notebook, index) : nullptr;
}

}  // namespace

void SetOutlinerDirty(uint8_t flag)
{
    if (SheetRec* sheet = OutlinerSheet())
        sheet->outlineDirty = flag;
}

uint8_t GetOutlinerDirty()
{
    const SheetRec* sheet = OutlinerSheet();
    return sheet ? sheet->outlineDirty : uint8_t(0);
}

// Renumbers the texts when their ids have grown too sparse or too high, since ids are 16-bit and
// InsertNewOutlineItem gives none from INT16_MAX up. Everything that holds such an id is changed
// here in the same pass: the items, the next id and the sorter's slides.
void CheckForSquashSparseList(Handle outline)
{
    Handle texts = OutlineTextList(outline);
    const int16_t count = OutlineItemCount(outline);
    if (!texts || count < 0)
        return;
    const int32_t slots = GetListCount(texts, 0);
    const int16_t highest = GetLastID(texts, 0);
    // With 150 slots the list is squashed once the highest id passes 450; above 9999 it is
    // squashed however full it is.
    if (!((slots > 100 && 3 * slots < highest) || highest > 9999))
        return;
    THandle<int16_t> map = SquashSparseList(texts, 0);
    if (!map)
        return;
    const auto mapped = [&](int16_t id) {
        // The map is indexed by old id less one. Ids outside 1 to highest have no entry and stay
        // as they are.
        return id >= 1 && id <= highest ? (*map)[id - 1] : id;
    };
    for (int16_t i = 0; i < count; ++i) {
        OutlineItemRec* item = OutlineItemPtr(outline, i);
        if (item->itemId != 0)
            item->itemId = mapped(item->itemId);
    }
    // The ids are dense from 1 now, so 150 items make 151 the next one.
    OutlineSet(outline, kOutlineNextIdAt, int16_t(count + 1));
    if (Handle sorter = GetSorterHandle())
        for (int16_t s = 0; SorterSlideRec* slide = SorterSlideAt(sorter, s); ++s)
            slide->slideId = mapped(slide->slideId);
    DeleteHandle(Handle(map));
}

// ---- Items and their text ---------------------------------------------------------------------------------

Handle SetNewItem(NewOutlineItemRec* request, const SheetRec* sheet, int16_t insertIndex, int32_t top, int16_t level)
{
    *request = NewOutlineItemRec{};
    request->insertIndex = insertIndex;
    request->nextTop = top;
    request->level = level;
    request->outline = gOut;
    // Without a sheet the list stays null and InsertNewOutlineItem falls back on the outline's
    // own. The request has no text yet, so the item comes out empty unless the caller fills that
    // in.
    request->textList = sheet ? sheet->content : Handle();
    return request->textList;
}

void SetDefaultFormat(const SheetRec* sheet)
{
    if (!sheet)
        return;
    DefaultFmt.font = sheet->font;
    DefaultFmt.size = sheet->size;
    DefaultFmt.face = sheet->face;
}

// The inset is taken from a copy, so the caller's rectangle is unchanged, and one rectangle serves
// for both that TXNew wants. The caller disposes of the text.
TXHandle NewOutlineTX(DocWindow window, const LargeRectRec* rect)
{
    LargeRectRec r = *rect;
    r.left += kOutlineTextInset;
    r.right -= kOutlineTextInset;
    const LargeRectRec rects[2] = {r, r};
    return TXNew(window, rects, nullptr, nullptr);
}

// The text is built, measured and stored under the next id before the item list grows. Each
// failure on the way returns 0 with the items, the count and the next id as they were.
int16_t InsertNewOutlineItem(DocWindow window, NewOutlineItemRec* request)
{
    Handle outline = request->outline;
    const int16_t count = OutlineItemCount(outline);
    Handle texts = request->textList ? request->textList : OutlineTextList(outline);
    if (count < 0 || !texts)
        return 0;
    const int32_t left = OutlineGet<int32_t>(outline, kOutlineLeftAt);
    // The left edge moves in by one indent a level; the sum is made in 64 bits so that it cannot
    // overflow before it is narrowed.
    const LargeRectRec frame{0, int32_t(int64_t(left) + int64_t(request->level) * kOutlineLevelIndent), kOutlineTextBottom,
                             OutlineGet<int32_t>(outline, kOutlineRightAt)};
    TXHandle text = NewOutlineTX(window, &frame);
    if (!text)
        return 0;
    const int32_t length = request->text ? std::max<int32_t>(request->textLength, 0) : 0;
    if (!TXSet(text, request->text ? request->text : "", length)) {
        TXDispose(text);
        return 0;
    }
    (**text).flags |= kTXFlagSetUp;
    const int32_t height = CalcTotalHeight(text);
    (**text).frameRect.bottom = (**text).frameRect.top + height;
    (**text).destRect.bottom = (**text).destRect.top + height;
    (**text).flags &= ~kTXFlagSetUp;

    const int16_t id = OutlineGet<int16_t>(outline, kOutlineNextIdAt);
    // Ids stop short of INT16_MAX, so that id + 1 still fits the header's 16-bit field.
    const bool stored = id >= 1 && id < INT16_MAX && SetTxItem(id, text, texts) == 1;
    // The working text is let go whether or not it was stored; from here on only the list's entry
    // counts.
    TXDispose(text);
    if (!stored)
        return 0;
    SetHandleSize(outline, kOutlineHeaderSize + kOutlineItemSize * Size(count + 1));
    if (MemError() != noErr) {
        // Neither an id nor an orphan text is left behind.
        ClearListItem(texts, 0, id);
        return 0;
    }
    OutlineSet(outline, kOutlineNextIdAt, int16_t(id + 1));
    OutlineItemRec item{};
    item.itemId = id;
    item.level = int8_t(request->level);
    item.start = request->nextTop;
    item.height = height + kOutlineItemMargin;
    // nextTop moves past the new item, so a caller adding several items with one request gets them
    // one below the other.
    request->nextTop += item.height;
    int16_t at = request->insertIndex < 0 || request->insertIndex > count ? count : request->insertIndex;
    // Taken only after SetHandleSize, which may have moved the block.
    char* items = *outline + kOutlineHeaderSize;
    // The later items move up one place: inserting at 1 of 3 moves two records. The spans overlap,
    // hence memmove.
    std::memmove(items + kOutlineItemSize * (at + 1), items + kOutlineItemSize * at, size_t(kOutlineItemSize) * (count - at));
    OutlineSet(outline, kOutlineHeaderSize + kOutlineItemSize * at, item);
    // The count has to be raised before ShiftItems, which stops at it; otherwise the last item
    // would keep its old start.
    OutlineSet(outline, kOutlineCountAt, int16_t(count + 1));
    if (at < count)
        ShiftItems(outline, int16_t(at + 1), item.height);
    SetOutlinerDirty(1);
    return 1;
}

// An item is a leaf when the next one is not deeper; the last always is. Levels 0, 1, 2, 1 make
// items 2 and 3 leaves. The bit is also cleared where it no longer holds, so this can be run again
// after any change.
int16_t InitOutlineLeafFlags(Handle outline)
{
    const int16_t count = OutlineItemCount(outline);
    for (int16_t i = 0; i < count; ++i) {
        OutlineItemRec* item = OutlineItemPtr(outline, i);
        const bool leaf = i == count - 1 || OutlineItemPtr(outline, int16_t(i + 1))->level <= item->level;
        item->flags = leaf ? item->flags | kOutlineItemLeaf : item->flags & ~kOutlineItemLeaf;
    }
    return count < 0 ? int16_t(0) : count;
}

void ShiftItems(Handle outline, int16_t first, int32_t amount)
{
    const int16_t count = OutlineItemCount(outline);
    for (int16_t i = std::max<int16_t>(first, 0); i < count; ++i)
        OutlineItemPtr(outline, i)->start += amount;
}

// Hidden items take no room in the total. It is stored in the outline even without a window; with
// one, docHeight becomes the total plus a row and 256 more, so a total of 5120 and a row of 2560
// give 7936.
void SetOutlineTotalHeight(DocWindow window, Handle outline)
{
    const int16_t count = OutlineItemCount(outline);
    if (count < 0)
        return;
    int32_t total = 0;
    for (int16_t i = 0; i < count; ++i)
        if (const OutlineItemRec* item = OutlineItemPtr(outline, i); !(item->flags & kOutlineItemHidden))
            total += item->height;
    OutlineSet(outline, kOutlineTotalHeightAt, total);
    WStateHandle state = window ? GetWindowState(window) : WStateHandle();
    if (!state)
        return;
    const SheetRec* sheet = CurrentSheet(GetCurrentNoteBook());
    (**state).docHeight = total + (sheet ? sheet->rowHeight : 0) + 256;
    // The active area is never left ending above the bottom of the view, even for a short outline.
    if ((**state).activeRect.bottom < (**state).viewRect.bottom)
        (**state).activeRect.bottom = (**state).viewRect.bottom;
    CleanupDrawing();
}

// The item gets the text's height plus the margin, but the answer is the height without it. Later
// items keep their starts, so a caller has to move them when the height changed. With an index out
// of range only the text is adjusted.
int32_t SetItemDepth(Handle outline, TXHandle text, int16_t index)
{
    const int32_t height = CalcTotalHeight(text);
    (**text).frameRect.bottom = (**text).frameRect.top + height;
    (**text).destRect.bottom = (**text).destRect.top + height;
    if (OutlineItemRec* item = OutlineItemPtr(outline, index))
        item->height = height + kOutlineItemMargin;
    return height;
}

// True when items are left afterwards. The range is clamped, and an empty one removes nothing.
// Items after the gap keep their old starts.
Boolean DeleteOutlineItems(Handle outline, int16_t first, int16_t last)
{
    const int16_t count = OutlineItemCount(outline);
    first = std::max<int16_t>(first, 0);
    last = std::min<int16_t>(last, int16_t(count - 1));
    if (count <= 0 || first > last)
        return count > 0;
    const SignedByte state = HGetState(outline);
    // The texts go first, because their ids are read from the records that the move below
    // overwrites.
    if (Handle texts = OutlineTextList(outline))
        for (int16_t i = first; i <= last; ++i)
            ClearListItem(texts, 0, OutlineItemPtr(outline, i)->itemId);
    char* items = *outline + kOutlineHeaderSize;
    const int16_t removed = int16_t(last - first + 1);
    // Removing 1 to 2 of 5 moves the records of 3 and 4 down to 1 and 2.
    std::memmove(items + kOutlineItemSize * first, items + kOutlineItemSize * (last + 1),
                 size_t(kOutlineItemSize) * (count - last - 1));
    // A caller may hold the outline locked, and a locked block may be unable to change size. It is
    // unlocked for that and gets its former state back at the end; pointers taken before the call
    // are no longer valid.
    HUnlock(outline);
    SetHandleSize(outline, kOutlineHeaderSize + kOutlineItemSize * Size(count - removed));
    OutlineSet(outline, kOutlineCountAt, int16_t(count - removed));
    HSetState(outline, state);
    return count - removed > 0;
}
