// OutlineItems.cpp - page items of an outline.
#include "document/windows/outline/OutlineItems.h"

#include "document/windows/outline/OutlineEditing.h"

#include "core/SparseList.h"
#include "document/notebook/Notebook.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/DrawingPages.h"
#include "document/windows/layout/LayoutApply.h"
#include "drawing/core/LargeCoords.h"
#include "framework/Utilities.h"
#include "framework/WindowState.h"
#include "shell/preferences/Preferences.h"
#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstring>

namespace {

// Reads and edits the items of an outline, held in one packed handle, along with their texts and
// the drawing pages they stand for. Items are worked on as copies: a routine reads one with
// ItemAt, changes it and writes it back with OutlineSet, after HeldCount has checked the handle
// and bounded the index. Opening an item unpacks its text from the text list into an edit text
// whose id is kept in the header; saving packs it back, and CloseItem also disposes of it and
// clears the header. The rest links items to drawings: appending a page's item, copying a layout
// to a new page, and deriving the drawings' order from the outline.
constexpr Size kHeaderSize = kOutlineHeaderSize;
constexpr Size kItemSize = kOutlineItemSize;

using OutlineItem = OutlineItemRec;


// The item count, cut to the items the handle holds; -1 for a handle that is not an outline.
int16_t HeldCount(Handle outline)
{
    // The size test has to come before any header read, since OutlineGet checks no bounds.
    if (!IsValidHdl(outline) || GetHandleSize(outline) < kHeaderSize)
        return -1;
    const int16_t count = OutlineGet<int16_t>(outline, kOutlineCountAt);
    // Bounds the recorded count by the block's real size: a handle of 80 bytes holds (80 - 26) /
    // 22 = 2 whole items, so a recorded count of 5 is answered as 2.
    const Size held = (GetHandleSize(outline) - kHeaderSize) / kItemSize;
    return count < 0 ? int16_t(0) : count > held ? int16_t(held) : count;
}

int32_t Long(const char* p, Size at)
{
    // Copied bytewise because the 32-bit sizes in a packed text start at byte 6 and need not be
    // aligned.
    int32_t v;
    std::memcpy(&v, p + at, sizeof v);
    return v;
}

// No range check here: i must be at least 0 and below HeldCount. Item 2, for example, is read at
// 26 + 22 * 2 = 70.
OutlineItem ItemAt(Handle outline, int16_t i) { return OutlineGet<OutlineItem>(outline, kHeaderSize + kItemSize * i); }


// The outline's edit text; null when none is recorded or the id names no live handle.
TXHandle EditText(Handle outline)
{
    // The header holds the handle's 32-bit id, not a pointer, so it is turned back into a handle
    // on each use. The header must already be known to exist, which callers settle through
    // HeldCount.
    const Handle text = Handle::FromId(OutlineGet<uint32_t>(outline, kOutlineEditTextAt));
    return IsValidHdl(text) ? TXHandle(text) : TXHandle();
}

void MoveText(TXHandle text, int32_t down)
{
    // Both rectangles move by the same amount, so their heights and their offset from each other
    // are kept; a negative value moves the text up.
    TXRec& r = **text;
    r.destRect.top += down;
    r.destRect.bottom += down;
    r.frameRect.top += down;
    r.frameRect.bottom += down;
}

// Closes the outline's open item: with store its text goes into the text list first. The edit text is
// disposed of and the header records neither an item nor a text.
void CloseItem(Handle outline, bool store)
{
    const int16_t count = HeldCount(outline);
    if (count < 0)
        return;
    // Read before anything is changed, because the header's record is cleared at the end.
    const int16_t current = OutlineGet<int16_t>(outline, kOutlineCurrentItemAt);
    TXHandle text = EditText(outline);
    if (text) {
        // The caret and selection go first; the frame is taken down by drawing it again inverted.
        (**text).caretOn = 0;
        (**text).caretValid = 0;
        (**text).selStart = (**text).selEnd = 0;
        const DocWindow window = GetCurrentDocumentWindow();
        WStateHandle state = window ? GetWindowState(window) : WStateHandle();
        if (state && !((**state).flags & kWindowNoSelectionFrame)) {
            PenMode(patXor);
            DrawSelectionFrame(window, text);
            PenNormal();
        }
    }
    // An index outside the items skips the flag and the storing, but the edit text is still
    // disposed of and the header still cleared.
    if (current >= 0 && current < count) {
        OutlineItem item = ItemAt(outline, current);
        item.flags &= ~kOutlineItemSelected;
        OutlineSet(outline, kHeaderSize + kItemSize * current, item);
        if (store && text) {
            // Stored texts lie at top 0; the two rectangles' tops are kept equal.
            const int32_t top = (**text).frameRect.top;
            // With an item start of 1000 the open text's top is 1256; it is moved by -1256 to 0
            // for packing, then by 1256 back.
            MoveText(text, -top);
            SetTxItem(item.itemId, text, OutlineTextList(outline));
            MoveText(text, top);
        }
    }
    // Comes after the storing, which still needs the unpacked text.
    if (text)
        TXDispose(text);
    // Without this the header would go on naming a text that has been disposed of.
    OutlineSet(outline, kOutlineEditTextAt, uint32_t(0));
    OutlineSet(outline, kOutlineCurrentItemAt, int16_t(-1));
}

}  // namespace

void InitFlags(Handle outline)
{
    // For a handle that is not an outline the count is -1 and the loop does not run.
    const int16_t count = HeldCount(outline);
    for (int16_t i = 0; i < count; ++i) {
        OutlineItem item = ItemAt(outline, i);
        // Only these two bits go; the header's current item and edit text are left as they are.
        item.flags &= ~(kOutlineItemHilited | kOutlineItemSelected);
        OutlineSet(outline, kHeaderSize + kItemSize * i, item);
    }
}

int16_t SelectOutlineItem(Handle outline, int16_t index, int16_t draw)
{
    const int16_t count = HeldCount(outline);
    if (count <= 0)
        return 0;
    // Closing first stores the earlier item's edits and frees its text; otherwise recording the
    // new text's id below would lose the only reference to the old one.
    if (EditText(outline))
        CloseItem(outline, true);
    // With 3 items, an index of -4 opens item 0 and an index of 7 opens item 2.
    index = index < 0 ? int16_t(0) : index >= count ? int16_t(count - 1) : index;
    OutlineItem item = ItemAt(outline, index);
    item.flags |= kOutlineItemSelected;
    OutlineSet(outline, kHeaderSize + kItemSize * index, item);
    OutlineSet(outline, kOutlineCurrentItemAt, index);
    TXHandle text = GetTxItem(GetCurrentDocumentWindow(), item.itemId, OutlineTextList(outline));
    if (!text)
        return 0;
    // From here the outline owns the unpacked text, and CloseItem is what disposes of it.
    OutlineSet(outline, kOutlineEditTextAt, text.Id());
    (**text).flags |= kTXFlagQuickDraw;
    (**text).caretOn = 0;
    (**text).caretValid = 0;
    // Uses the item's recorded start, so starts must be up to date when an item is opened.
    MoveText(text, item.start + kOutlineTextInset);
    const DocWindow window = GetCurrentDocumentWindow();
    WStateHandle state = window ? GetWindowState(window) : WStateHandle();
    if (draw && state && !((**state).flags & kWindowNoSelectionFrame))
        return DrawSelectionFrame(window, text);
    // The answer tells whether a frame was drawn, not whether the item was opened: an item opened
    // with draw at 0 also ends here.
    return 0;
}

int16_t DrawSelectionFrame(DocWindow window, TXHandle text)
{
    WStateHandle state = window ? GetWindowState(window) : WStateHandle();
    if (!state || !text || (**state).classProc != ProcedureID(TXWindowClass))
        return 0;
    // A copy, so growing the frame leaves the text's own rectangle alone.
    LargeRectRec frame = (**text).destRect;
    // A negative inset grows the rectangle on all four sides: a text top of 1256 gives a frame top
    // of 1000, the start of its item.
    InsetLRect(&frame, -256, -256);
    Rect r{};
    LargeRectToRect(window, &frame, &r);
    PenNormal();
    FrameRect(&r);
    return 1;
}

int16_t SaveOutlineItem()
{
    const int16_t count = HeldCount(gOut);
    if (count < 0)
        return 0;
    const int16_t current = OutlineGet<int16_t>(gOut, kOutlineCurrentItemAt);
    TXHandle text = EditText(gOut);
    // Nothing open means nothing to save, which counts as success.
    if (current < 0 || current >= count || !text)
        return 1;
    const int32_t top = (**text).frameRect.top;
    MoveText(text, -top);
    const int16_t stored = SetTxItem(ItemAt(gOut, current).itemId, text, OutlineTextList(gOut));
    // The text stays open after a save, so it goes back to its place whether or not the storing
    // worked.
    MoveText(text, top);
    return stored;
}

void DeSelectOutlineItem()
{
    // Acts on the current outline, whichever one the caller has in mind; DisposeOutlineEditText
    // takes the outline as an argument.
    CloseItem(gOut, true);
}

void DisposeOutlineEditText(Handle outline)
{
    // The order matters: HeldCount rejects a bad handle before EditText reads its header.
    // CloseItem also clears the item's selected flag and the current item.
    if (HeldCount(outline) >= 0 && EditText(outline))
        CloseItem(outline, false);
}

int16_t UpdateOutliner(int16_t pageId, Handle windowState)
{
    const int16_t count = HeldCount(gOut);
    for (int16_t i = 0; i < count; ++i) {
        OutlineItem item = ItemAt(gOut, i);
        // The search ends at the first match, so a later item with the same page id keeps its old
        // state.
        if (item.pageId != pageId)
            continue;
        item.flags |= kOutlineItemPage;
        item.windowState = windowState.Id();
        OutlineSet(gOut, kHeaderSize + kItemSize * i, item);
        break;
    }
    // Also answered when no item names the page or there is no current outline, so it does not
    // tell whether an item was found.
    return 1;
}

int32_t FixupOutlineStarts(Handle outline)
{
    const int16_t count = HeldCount(outline);
    int32_t top = 0;
    for (int16_t i = 0; i < count; ++i) {
        OutlineItem item = ItemAt(outline, i);
        // Heights of 512, 768 (hidden) and 512 give starts of 0, 512 and 512 and a total of 1024.
        item.start = top;
        if (!(item.flags & kOutlineItemHidden))
            top += item.height;
        OutlineSet(outline, kHeaderSize + kItemSize * i, item);
    }
    // An empty outline gets a total of 0; a handle that is not an outline is not written to.
    if (count >= 0)
        OutlineSet(outline, kOutlineTotalHeightAt, top);
    return top;
}

int16_t OutlineItemCount(Handle outline)
{
    return HeldCount(outline);
}

bool GetOutlineItem(Handle outline, int16_t index, OutlineItemRec* out)
{
    // A count of -1 is covered as well, since no index of 0 or more is below it. On false, out is
    // left untouched.
    if (index < 0 || index >= HeldCount(outline))
        return false;
    *out = ItemAt(outline, index);
    return true;
}

Handle OutlineTextList(Handle outline)
{
    if (HeldCount(outline) < 0)
        return Handle();
    const Handle texts = Handle::FromId(OutlineGet<uint32_t>(outline, kOutlineTextListAt));
    return IsValidHdl(texts) ? texts : Handle();
}

int16_t SheetIDToOutlineData(Handle notebook, int16_t sheetId, Handle* textList, Handle* outline)
{
    *textList = Handle();
    *outline = Handle();
    const int16_t index = sheetId < 0 ? int16_t(-1) : SheetToIndex(notebook, sheetId);
    if (index < 0)
        return 0;
    Handle data = GetOutlineHandleV2(notebook, index);
    const SheetRec* sheet = NotebookSheetAt(notebook, index);
    // Both results are set only after both lookups succeed, so a caller gets the pair or two
    // nulls.
    if (!data || !sheet)
        return 0;
    *textList = sheet->content;
    *outline = data;
    return 1;
}

void JustGetText(Handle outline, int16_t itemId, const char** text, int32_t* length)
{
    *text = nullptr;
    *length = 0;
    const Handle texts = OutlineTextList(outline);
    if (itemId <= 0 || !texts)
        return;
    const int32_t offset = GetItemOffset(texts, 0, itemId);
    const int32_t size = GetItemSize(texts, 0, itemId);
    // The sum is taken in 64 bits so that large values cannot wrap round and pass the test.
    if (offset <= 0 || size <= 0 || int64_t(offset) + size > int64_t(GetHandleSize(texts)))
        return;
    const char* packed = *texts + offset;
    // The parts before the text, and the text part's own size, by packing version.
    const bool current = uint8_t(packed[0]) >= 3;
    const Size prefix = current ? 128 : 120;
    const int parts = current ? 4 : 3;
    // Makes sure the fixed header lies within the item before the part sizes are read from it.
    if (size < int32_t(prefix))
        return;
    // In version 3 with parts of 40, 20, 12 and 0 bytes the text starts at 128 + 72 = 200; a text
    // part of 6 bytes then needs an item of at least 206 and gives a length of 5.
    int64_t at = int64_t(prefix);
    for (int k = 0; k < parts; ++k) {
        // A negative size would move the position backwards, so it rejects the whole text.
        const int32_t part = Long(packed, 6 + 4 * k);
        if (part < 0)
            return;
        at += part;
    }
    // The text part's size follows the sizes of the parts before it: at byte 22 in the newer form,
    // at byte 18 in the older.
    const int32_t textSize = Long(packed, 6 + 4 * parts);
    if (textSize < 0 || at + textSize > size)
        return;
    *text = packed + at;
    *length = textSize > 0 ? textSize - 1 : 0;
}

int16_t AppendNewOutlineItem(Handle notebook, DocWindow window, Handle outline, int16_t outlinerId, int16_t drawingId)
{
    DrawRec* found = nullptr;
    const int16_t count = HeldCount(outline);
    if (count < 0 || !IDtoPDrawHandle(notebook, drawingId, &found))
        return 0;
    // Working from a copy means the name and window state used below do not depend on the record
    // staying in place through the calls that follow.
    const DrawRec drawing = *found;
    if (drawing.flags & (kDrawRecBackground | kDrawRecTemplate))
        return 0;
    const SheetRec* sheet = nullptr;
    if (const int16_t index = SheetToIndex(notebook, outlinerId); index >= 0)
        sheet = NotebookSheetAt(notebook, index);
    NewOutlineItemRec request{};
    int32_t top = 0;
    if (count > 0) {
        // The new item begins where the last one ends; in an empty outline it begins at 0.
        const OutlineItem last = ItemAt(outline, int16_t(count - 1));
        top = last.start + last.height;
    }
    SetNewItem(&request, sheet, count, top, 0);
    request.outline = outline;
    if (!request.textList)
        request.textList = OutlineTextList(outline);
    // The name is a Pascal string: byte 0 is its length and the characters start at byte 1. The
    // pointer leads into the local copy, so it is good only until this function returns.
    request.text = reinterpret_cast<const char*>(drawing.name + 1);
    request.textLength = drawing.name[0];
    SetDefaultFormat(sheet);
    // If the insertion fails, only the item is missing: the layout step below still runs for the
    // page.
    if (InsertNewOutlineItem(window, &request)) {
        // Read back after the insertion, so that only the page fields are changed and the rest of
        // the new item is kept.
        OutlineItem item = ItemAt(outline, count);
        item.pageId = drawingId;
        item.windowState = drawing.windowState.Id();
        item.flags |= kOutlineItemPage | kOutlineItemDefaultText;
        item.icon = kOutlineIconPageBlank;
        OutlineSet(outline, kHeaderSize + kItemSize * count, item);
        SetOutlineTotalHeight(0, outline);
        if (NoteBookRec* nb = NotebookHeader(notebook))
            nb->lastPageId = drawingId;
    }
    // The new page takes the layout of the page that was in front when it was made (or the page left for
    // the view the new page was made from).
    int16_t previous = -1;
    // The front sheet counts only if it is an ordinary drawing other than the new page.
    if (window && window != kTossedDocWindow) {
        SheetRef front{};
        GetFrontSheet(window, &front);
        DrawRec shown{};
        if (front.kind == kSheetDrawing && front.id != drawingId && IDtoDrawHandle(notebook, front.id, &shown) &&
            !(shown.flags & (kDrawRecBackground | kDrawRecTemplate)))
            previous = front.id;
    }
    // Needed when the new page itself, or a sheet that is no drawing, is already in front.
    if (previous < 0 && BeforeNewDrawingSheet.kind == kSheetDrawing && BeforeNewDrawingSheet.id != drawingId)
        previous = BeforeNewDrawingSheet.id;
    // A previous of -1 is allowed here and copies nothing.
    DuplicateLayoutOnNew(notebook, drawingId, previous);
    CheckForSquashSparseList(outline);
    return 1;
}

int16_t DuplicateLayoutOnNew(Handle notebook, int16_t drawingId, int16_t previous)
{
    if (previous < 0 || previous == drawingId)
        return 0;
    // The preference makes the copy the rule and the Option key the exception, or the other way round.
    const bool option = (GetCurrentKeyModifiers() & optionKey) != 0;
    const bool byDefault = currentPrefs && ((**currentPrefs).documentFlags & kPrefsDocCopyLayout);
    // A copy is made only when the two differ: preference on with the key up, or preference off
    // with the key down. Missing preferences count as off.
    if (byDefault == option)
        return 0;
    DrawRec before{}, made{};
    if (!IDtoDrawHandle(notebook, previous, &before) || !IDtoDrawHandle(notebook, drawingId, &made))
        return 0;
    // The sizes are checked because both blocks are read as OtherInfoRec below.
    if (!IsValidHdl(before.drawInfo) || GetHandleSize(before.drawInfo) < Size(sizeof(OtherInfoRec)) ||
        !IsValidHdl(made.drawInfo) || GetHandleSize(made.drawInfo) < Size(sizeof(OtherInfoRec)) ||
        !IsWindowState(made.windowState))
        return 0;
    const int16_t layoutId = reinterpret_cast<const OtherInfoRec*>(*before.drawInfo)->masterId;
    DrawRec layout{};
    // The id must name a drawing that is really a layout and has a window state to copy from.
    if (layoutId <= 0 || !IDtoDrawHandle(notebook, layoutId, &layout) || !(layout.flags & kDrawRecTemplate) ||
        !IsWindowState(layout.windowState))
        return 0;
    const DocWindow window = GetCurrentDocumentWindow();
    if (!window || window == kTossedDocWindow)
        return 0;
    // The front sheet is remembered because the new page is brought to the front for the copying.
    // There is no early return after this point, so it is put back.
    SheetRef front{};
    GetFrontSheet(window, &front);
    SetFrontSheet(window, notebook, SheetRef{drawingId, kSheetDrawing});
    // The pointer is taken after the sheet change and used at once, since it leads straight into
    // the handle's block. Though made is a copy of the record, its drawInfo is the shared handle,
    // so the change reaches the page.
    OtherInfoRec* info = reinterpret_cast<OtherInfoRec*>(*made.drawInfo);
    info->masterId = layoutId;
    info->masterState = layout.windowState;
    const int16_t copied = CopyTemplateTo(made.windowState, layout.windowState, 1);
    SetFrontSheet(window, notebook, front);
    return copied ? 1 : 0;
}

int16_t GetAnIndex(const void* first, int16_t stride, int16_t count, int16_t value)
{
    // First points at the field in the first record, not at the record: to search page ids, pass
    // the outline's byte 26 + 16 = 42 with a stride of 22.
    const char* p = static_cast<const char*>(first);
    for (int16_t i = 0; i < count; ++i) {
        int16_t v;
        std::memcpy(&v, p + Size(stride) * i, sizeof v);
        if (v == value)
            return i;
    }
    return -1;
}

TXHandle GetTxItem(DocWindow window, int16_t id, Handle textList)
{
    if (id <= 0 || !textList)
        return TXHandle();
    Handle packed = GetListItemHandle(textList, 0, id);
    if (!packed)
        return TXHandle();
    TXHandle text = TXUnpack(window, packed);
    // The packed form is freed even when unpacking gave null.
    DisposeHandle(packed);
    return text;
}

int16_t SetTxItem(int16_t id, TXHandle text, Handle textList)
{
    if (id <= 0 || !textList || !text)
        return 0;
    Handle packed = TXPack(text);
    if (!packed)
        return 0;
    const OSErr stored = SetListItemHandle(textList, 0, id, packed);
    // The packed form is freed whether or not the storing worked; the caller keeps text.
    DisposeHandle(packed);
    return stored == noErr ? 1 : 0;
}

int16_t UpdateDrawingList(Handle notebook)
{
    const int16_t count = HeldCount(gOut);
    NoteBookRec* nb = NotebookHeader(notebook);
    if (count < 0 || !nb)
        return 0;
    // Keys below every outline position keep the drawings no page item names in their present order,
    // ahead of the pages, with the notebook's background first of all.
    const int16_t background = nb->backgroundId;
    // The drawing at index 3 gets -4997. The background gets -5001, one below the lowest key this
    // loop can give another drawing.
    for (int16_t i = 0; DrawRec* d = NotebookDrawingAt(notebook, i); ++i)
        d->order = background >= 0 && d->id == background ? int16_t(-5001) : int16_t(i - 5000);
    // The earlier state is saved and restored rather than simply unlocked, so a lock set by the
    // caller survives.
    const SignedByte lock = HGetState(gOut);
    HLock(gOut);
    for (int16_t i = 0; i < count; ++i) {
        OutlineItem item = ItemAt(gOut, i);
        if (!(item.flags & kOutlineItemPage))
            continue;
        DrawRec* drawing = nullptr;
        // A page id of 0 marks a page item without a drawing yet. The page made for it was not in
        // the loop above, so its key comes from here.
        if (item.pageId != 0)
            IDtoPDrawHandle(notebook, item.pageId, &drawing);
        else
            drawing = MakeNewEmptyDrawingWindow(notebook, 0, kPageKindDrawing);
        if (!drawing)
            continue;   // an item naming no drawing, or no room for a new page: its key stays
        // The key follows the item's position, not a count of pages: pages at items 0 and 3 get 1
        // and 4, with the items between leaving a gap.
        drawing->order = int16_t(i + 1);
        // Changes the item only when the page was just made; otherwise it already holds this id.
        item.pageId = drawing->id;
        OutlineSet(gOut, kHeaderSize + kItemSize * i, item);
    }
    HSetState(gOut, lock);
    return 1;
}
