// SlideManagement.cpp - slide entries of the sorter record added, found, deleted and moved, and kept in
// step with the outline.
#include "document/slides/SlideManagement.h"

#include "core/MemReserve.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/Notebook.h"
#include "document/slides/Slides.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/outline/OutlineEditing.h"
#include "document/windows/outline/OutlineItems.h"
#include "document/windows/outline/OutlinePages.h"
#include "document/windows/outline/OutlineView.h"
#include "framework/ClassMessages.h"
#include "framework/Utilities.h"
#include "framework/WindowState.h"
#include "toolbox/memory/Handles.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <algorithm>
#include <cstring>

// Keeps the slide list, one resizable handle in gSorterList that holds a SorterRec followed by
// slideCount packed entries. SetSorterGlobals picks the handle from the current sheet, and the
// other functions work on whatever it last chose. UpdateSorterList brings the entries in line with
// the outline, while DeleteSelectedItemsInOutliner goes the other way and asks the outliner to
// delete. Resizing the handle or opening a page can move the entries, so pointers into it are
// fetched again after such calls.
Rect gActiveRect = {0, 0, 0, 0};
Rect gClipRect = {0, 0, 0, 0};
Point gSubViewSize = {0, 0};
int16_t selectOrder = 1;

namespace {

constexpr uint16_t kSlideSelected = 0x4;
// The longest title kept; the name is a Pascal string, so its length byte comes on top of this.
constexpr size_t kSlideNameMax = 32;

// The size test makes sure a whole header is there before any of its fields is read.
bool HasRecord(Handle sorter)
{
    return sorter && IsValidHdl(sorter) && GetHandleSize(sorter) >= Size(sizeof(SorterRec));
}

// The pointer holds only until the handle moves, so it is fetched anew after a resize.
SorterRec* Record() { return reinterpret_cast<SorterRec*>(*gSorterList); }

// Serves as a position and as a size: EntryOffset(3) is where the fourth entry starts and also the
// length of a record with three entries.
Size EntryOffset(int16_t index) { return Size(sizeof(SorterRec) + sizeof(SorterSlideRec) * size_t(index)); }

void KillSlidePictures(SorterSlideRec* slide)
{
    // Each field read and written by name: the record is packed to 2 bytes, so neither a uint32_t* nor a
    // member pointer may reach the fields (both take them as aligned).
    auto kill = [](uint32_t id) {
        if (PicHandle pict = PicHandle::FromId(id); id && IsValidHdl(pict))
            KillPicture(pict);
    };
    // The ids are zeroed after the kill, so a second pass over the same entry finds nothing to
    // dispose of.
    kill(slide->showPicture);
    slide->showPicture = 0;
    kill(slide->thumbnail);
    slide->thumbnail = 0;
}

// The window state of drawing sheetId's record, as an entry stores it: the handle's id, the marker for a
// page read lazily, 0 when the notebook has no such drawing.
uint32_t PageWindowOf(Handle notebook, int16_t sheetId)
{
    DrawRec* rec = nullptr;
    if (sheetId == 0 || !IDtoPDrawHandle(notebook, sheetId, &rec))
        return 0;
    if (rec->flags & kDrawRecNotInstalled)
        return kNoWindowMarker;
    return rec->windowState.Id();
}

}  // namespace

int32_t SetSorterGlobals(DocWindow window)
{
    Handle notebook = GetCurrentNoteBook();
    // When the current sheet is not a sorter with a usable record, gSorterList keeps its earlier
    // value.
    if (const SheetRec* sheet = CurrentSheet(notebook); sheet && (sheet->flags & kSheetFlagSorter) && HasRecord(sheet->extra))
        gSorterList = sheet->extra;
    const WStateHandle state = window ? GetWindowState(window) : WStateHandle();
    if (!state)
        return 0;
    gActiveRect = (**state).activeRect;
    gContentRect = (**state).viewRect;
    gClipRect = gContentRect;
    gClipRect.left = 0;
    gSubViewSize = Point{(**state).labelHeight, (**state).labelWidth};
    // Height goes in the high half and width in the low half: 20 and 50 give 20 * 65536 + 50 =
    // 1310770. The uint16_t casts keep a negative width from spilling into the height.
    return int32_t(uint32_t(uint16_t(gSubViewSize.v)) << 16 | uint16_t(gSubViewSize.h));
}

// Answers the earlier handle state for UnlockSorter to restore, so an inner pair does not undo an
// outer lock.
SignedByte LockSorter()
{
    if (!gSorterList || !IsValidHdl(gSorterList))
        return 0;
    const SignedByte state = HGetState(gSorterList);
    HLock(gSorterList);
    return state;
}

void UnlockSorter(SignedByte state)
{
    if (gSorterList && IsValidHdl(gSorterList))
        HSetState(gSorterList, state);
}

int16_t AddSlide(DocWindow window, int16_t id)
{
    if (!HasRecord(gSorterList) || MemOK() != 0)
        return kNoSlideAdded;
    const int16_t count = SorterSlideCount(gSorterList);
    // One more entry would overflow the 16-bit count.
    if (count == INT16_MAX)
        return kNoSlideAdded;
    SetHandleSize(gSorterList, EntryOffset(int16_t(count + 1)));
    // The count is raised only after the new size is confirmed, so slideCount does not run past
    // the storage.
    if (MemError() != noErr || GetHandleSize(gSorterList) != EntryOffset(int16_t(count + 1)))
        return kNoSlideAdded;
    SorterRec* rec = Record();
    rec->slideCount = int16_t(count + 1);
    SorterSlideRec slide{};
    if (id != 0) {
        slide.slideId = id;
        // The next id stays above every id given: with nextSlideId 5, id 7 makes it 8 and id 3
        // makes it 6. It stops at INT16_MAX instead of wrapping.
        rec->nextSlideId = int16_t(std::min<int32_t>(std::max(id, rec->nextSlideId) + 1, INT16_MAX));
    } else {
        slide.slideId = rec->nextSlideId;
        rec->nextSlideId = int16_t(std::min<int32_t>(rec->nextSlideId + 1, INT16_MAX));
    }
    // The frame runs top, left, bottom, right. With top still 0 this records only the height;
    // AdjustSlideHeight or UpdateSorterBounds gives the entry its place.
    slide.frame[2] = rec->listStyle.rowHeight;
    if (const WStateHandle state = window ? GetWindowState(window) : WStateHandle())
        slide.frame[3] = (**state).docWidth;
    std::memcpy(*gSorterList + EntryOffset(count), &slide, sizeof slide);
    return count;
}

// Searches by the slide's own id, which is the outline item's id; GetSlideIndexFromWindowID
// searches by the drawing's sheet id. Both answer the first match, or -1.
int16_t GetSlideIndex(int16_t slideId)
{
    for (int16_t i = 0; const SorterSlideRec* slide = SorterSlideAt(gSorterList, i); ++i)
        if (slide->slideId == slideId)
            return i;
    return -1;
}

int16_t GetSlideIndexFromWindowID(int16_t sheetId)
{
    for (int16_t i = 0; const SorterSlideRec* slide = SorterSlideAt(gSorterList, i); ++i)
        if (slide->sheetId == sheetId)
            return i;
    return -1;
}

int16_t ActiveSlide()
{
    for (int16_t i = 0; const SorterSlideRec* slide = SorterSlideAt(gSorterList, i); ++i)
        if (slide->flags & kSlideSelected) {
            // The search also records its find as the current slide; when nothing is selected,
            // currentSlide stays as it was.
            Record()->currentSlide = i;
            return i;
        }
    return -1;
}

// Answers 1 when the index is out of range and -1 when the entry is gone.
int16_t DeleteSlide(int16_t index)
{
    const int16_t count = SorterSlideCount(gSorterList);
    if (index < 0 || index >= count)
        return 1;
    // The pictures go first, because the move below overwrites the only ids that lead to them.
    KillSlidePictures(SorterSlideAt(gSorterList, index));
    const SignedByte state = LockSorter();
    // Closes the gap: deleting index 1 of 5 moves 5 - 1 - 1 = 3 entries down. For the last entry
    // nothing is moved.
    std::memmove(*gSorterList + EntryOffset(index), *gSorterList + EntryOffset(int16_t(index + 1)),
                 sizeof(SorterSlideRec) * size_t(count - index - 1));
    // The lock must be off before SetHandleSize, which may need to move the block.
    UnlockSorter(state);
    SetHandleSize(gSorterList, EntryOffset(int16_t(count - 1)));
    SorterRec* rec = Record();
    rec->slideCount = int16_t(count - 1);
    rec->laidOutCount = std::min(rec->laidOutCount, rec->slideCount);
    // Later entries have shifted, so the old index could name another slide; a caller that wants a
    // current slide sets it again.
    rec->currentSlide = -1;
    return -1;
}

int16_t DeleteCurrentSlide()
{
    const int16_t count = SorterSlideCount(gSorterList);
    // The last remaining slide is never deleted here.
    if (count < 2)
        return 1;
    int16_t index = Record()->currentSlide;
    // A stale current index, such as the -1 left by DeleteSlide, is replaced by the first selected
    // entry.
    if (index < 0 || index >= count)
        index = ActiveSlide();
    DeleteSlide(index);
    return -1;
}

Boolean DeleteInvalidSlides()
{
    Handle notebook = GetCurrentNoteBook();
    for (int16_t i = 0; SorterSlideRec* slide = SorterSlideAt(gSorterList, i); ++i) {
        const uint32_t page = PageWindowOf(notebook, slide->sheetId);
        // The entry is looked up again, as finding the page's window state may have moved the
        // record.
        SorterSlideAt(gSorterList, i)->pageWindow = page;
    }
    bool deleted = false;
    for (int16_t i = 0; const SorterSlideRec* slide = SorterSlideAt(gSorterList, i);) {
        DrawRec* rec = nullptr;
        // An entry stays only if it names a sheet, the notebook still has that drawing and the
        // outline still has its item.
        if (slide->sheetId == 0 || !IDtoPDrawHandle(notebook, slide->sheetId, &rec) ||
            GetOutlineItemIndex(slide->slideId) < 0) {
            // The index is not advanced: the following entry has moved into position i and is
            // tested next.
            DeleteSlide(i);
            deleted = true;
            continue;
        }
        ++i;
    }
    if (deleted) {
        SetOutlinerDirty(1);
        SetDirty(1);
    }
    return deleted;
}

int16_t MoveSlide(int16_t from, int16_t to)
{
    const int16_t count = SorterSlideCount(gSorterList);
    if (count == 0 || from < 0 || to < 0 || from >= count || to >= count || from == to)
        return 1;
    // A copy is needed because the shift below overwrites the entry at from.
    SorterSlideRec moved = *SorterSlideAt(gSorterList, from);
    char* base = *gSorterList;
    // Moving 4 to 1 shifts entries 1 to 3 up by one; moving 1 to 4 shifts entries 2 to 4 down by
    // one. The size never changes, so base stays good throughout.
    if (from > to)
        std::memmove(base + EntryOffset(int16_t(to + 1)), base + EntryOffset(to),
                     sizeof(SorterSlideRec) * size_t(from - to));
    else
        std::memmove(base + EntryOffset(from), base + EntryOffset(int16_t(from + 1)),
                     sizeof(SorterSlideRec) * size_t(to - from));
    std::memcpy(base + EntryOffset(to), &moved, sizeof moved);
    Record()->currentSlide = to;
    // An upward move answers the index just after the moved entry, a downward move the entry's
    // own: 4 to 1 gives 2, 1 to 4 gives 4.
    return from > to ? int16_t(to + 1) : to;
}

int16_t UpdateOneSorterItem(DocWindow window, int16_t slideId, int16_t sheetId, int8_t level)
{
    int16_t index = GetSlideIndex(slideId);
    if (index < 0 && (index = AddSlide(window, slideId)) == kNoSlideAdded)
        return 0;
    unsigned char title[64] = {};
    GetOutlinerPTitle(window, sheetId, title);
    SorterSlideRec* slide = SorterSlideAt(gSorterList, index);
    // A longer title is cut to 32 characters, and the length byte is written from the cut value.
    const size_t length = std::min<size_t>(title[0], kSlideNameMax);
    std::memset(slide->name, 0, sizeof slide->name);
    slide->name[0] = uint8_t(length);
    std::memcpy(slide->name + 1, title + 1, length);
    slide->level = level;
    slide->sheetId = sheetId;
    // Selection is dropped here; UpdateSorterList marks the current slide again once its loop is
    // done.
    slide->flags &= uint16_t(~kSlideSelected);

    Handle notebook = GetCurrentNoteBook();
    DrawRec copy{};
    if (!IDtoDrawHandle(notebook, sheetId, &copy))
        return 1;
    if (copy.flags & kDrawRecNotInstalled)
        InstallNewDrawWindow(&copy);
    // Without a usable window state the page size stays as it was, but the entry already has its
    // title, level and sheet, so this still counts as updated.
    if (copy.windowState.Id() == kNoWindowMarker || !IsWindowState(copy.windowState))
        return 1;
    // Installing the drawing window above may have moved the record, so the earlier pointer is not
    // used again.
    slide = SorterSlideAt(gSorterList, index);
    slide->pageWindow = copy.windowState.Id();
    const WStateRec& page = **WStateHandle(copy.windowState);
    const int16_t rect[4] = {0, 0, int16_t(page.pageHeight / kLargeUnitsPerPoint),
                             int16_t(page.pageWidth / kLargeUnitsPerPoint)};
    std::memcpy(slide->pageRect, rect, sizeof rect);
    return 1;
}

int16_t UpdateSorterList()
{
    Handle notebook = GetCurrentNoteBook();
    if (!HasRecord(gSorterList) || !gOut)
        return 1;
    UpdateDrawingList(notebook);
    const DocWindow window = GetCurrentDocumentWindow();
    // Items are read one at a time by index: adding an entry may open a page, which may move the outline.
    for (int16_t i = 0; i < OutlineItemCount(gOut); ++i) {
        OutlineItemRec item{};
        if (!GetOutlineItem(gOut, i, &item))
            break;
        // A page item gets an entry or has its entry refreshed; an item that is no longer a page
        // loses the entry it had.
        if (item.flags & kOutlineItemPage)
            UpdateOneSorterItem(window, item.itemId, item.pageId, item.level);
        else if (const int16_t slide = GetSlideIndex(item.itemId); slide >= 0)
            DeleteSlide(slide);
    }
    // Read after the loop, since a deletion in it resets currentSlide to -1.
    const int16_t current = Record()->currentSlide;
    if (SorterSlideRec* slide = SorterSlideAt(gSorterList, current))
        slide->flags |= kSlideSelected;
    return 1;
}

// Looks in one direction only, for page items without an entry; entries without an item are left
// to DeleteInvalidSlides.
Boolean SorterLacksOutlinePages()
{
    if (!HasRecord(gSorterList) || !gOut)
        return false;
    for (int16_t i = 0; i < OutlineItemCount(gOut); ++i) {
        OutlineItemRec item{};
        if (!GetOutlineItem(gOut, i, &item))
            break;
        if ((item.flags & kOutlineItemPage) && GetSlideIndex(item.itemId) < 0)
            return true;
    }
    return false;
}

Boolean DeleteSelectedItemsInOutliner(DocWindow window)
{
    if (!gOut)
        return false;
    // Old highlights are cleared first, so that they play no part in the deletion requested below.
    for (int16_t i = 0; i < OutlineItemCount(gOut); ++i)
        OutlineItemPtr(gOut, i)->flags &= ~kOutlineItemHilited;
    const int16_t count = SorterSlideCount(gSorterList);
    int16_t marked = 0;
    // At most count - 1 slides are requested, so one always remains: with all 5 selected, the
    // first four are sent and the fifth is kept.
    for (int16_t i = 0; i < count && marked < count - 1; ++i) {
        const SorterSlideRec* slide = SorterSlideAt(gSorterList, i);
        if (!slide || !(slide->flags & kSlideSelected))
            continue;
        // Each selected slide is sent with its id negated; the request with id 0 follows once they
        // have all been accepted.
        OutlineDeleteRec request{int16_t(-slide->slideId), 4};
        if (!QVSendMessage(ProcedureID(OutlinerClass), kMsgDelete, window, &request))
            return false;
        ++marked;
    }
    OutlineDeleteRec request{0, 4};
    return QVSendMessage(ProcedureID(OutlinerClass), kMsgDelete, window, &request) != 0;
}

int32_t AdjustSlideHeight()
{
    int32_t top = 0;
    for (int16_t i = 0; SorterSlideRec* slide = SorterSlideAt(gSorterList, i); ++i) {
        // The height is taken before the top is overwritten. Heights 40, 60 and 50 give tops 0, 40
        // and 100, and the answer is 150.
        const int32_t height = slide->frame[2] - slide->frame[0];
        slide->frame[0] = top;
        top += height;
        slide->frame[2] = top;
    }
    return top;
}

void UpdateSorterBounds()
{
    if (!HasRecord(gSorterList))
        return;
    const int32_t row = Record()->listStyle.rowHeight;
    const DocWindow window = GetCurrentDocumentWindow();
    const WStateHandle state = window ? GetWindowState(window) : WStateHandle();
    const int32_t width = state ? (**state).docWidth : 0;
    for (int16_t i = 0; SorterSlideRec* slide = SorterSlideAt(gSorterList, i); ++i) {
        // Every entry gets the same height, unlike in AdjustSlideHeight, which keeps individual
        // ones. With a row of 60, entry 2 spans 120 to 180.
        const int32_t frame[4] = {i * row, 0, (i + 1) * row, width};
        std::memcpy(slide->frame, frame, sizeof frame);
    }
}
