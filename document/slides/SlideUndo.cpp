// SlideUndo.cpp - moving and duplicating the selected slides, and undoing either.
#include "document/slides/SlideUndo.h"

#include "core/MemReserve.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/Notebook.h"
#include "document/slides/OutlineFamilies.h"
#include "document/slides/SlideManagement.h"
#include "document/slides/Slides.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/outline/OutlineEditing.h"
#include "document/windows/outline/OutlineItems.h"
#include "document/windows/outline/OutlinePages.h"
#include "framework/ClassMessages.h"
#include "framework/Utilities.h"
#include "framework/WindowState.h"
#include "toolbox/memory/Procedures.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Saves the sorter record before the selected slides are moved or duplicated, and puts it back on
// undo. SSaveSlideUndo parks a clone in the window's undo record; DoSorterUndo exchanges that
// clone with the live record, so one routine serves both undo and redo. The functions share
// gSorterList and gOut: a new order is made in the slide list first, and OutlineFollowsSorter then
// carries it over to the outline. The undo copy has to be taken before the list changes, since it
// holds whatever the list holds at that moment.
constexpr uint16_t kSlideSelected = 0x4;

bool IsSorterRecord(Handle h) { return h && IsValidHdl(h) && GetHandleSize(h) >= Size(sizeof(SorterRec)); }

// The sorter sheet of the current notebook.
SheetRec* CurrentSorterSheet()
{
    Handle notebook = GetCurrentNoteBook();
    SheetRec* sheet = SheetToPtr(notebook, GetSorterID(notebook));
    // The flag test turns away a sheet that the id finds but that is no sorter, because
    // DoSorterUndo reads its extra handle as a sorter record.
    return sheet && (sheet->flags & kSheetFlagSorter) ? sheet : nullptr;
}

// Frees the picture a slide's field names; the field's new value (the record is packed, so the field is
// passed by value and set from the answer, never through a uint32_t*).
uint32_t FreePicture(uint32_t id)
{
    // An id that is not 0 but no longer names a valid handle is dropped without a kill.
    if (PicHandle pict = PicHandle::FromId(id); id && IsValidHdl(pict))
        KillPicture(pict);
    return 0;
}

void InvalContent(DocWindow window)
{
    const WStateHandle state = window ? GetWindowState(window) : WStateHandle();
    if (!state)
        return;
    Rect content = (**state).viewRect;
    // The left edge goes to 0 so that the strip beside the view rectangle is redrawn too.
    content.left = 0;
    InvalWindowRect(window, &content);
}

// The ids are copied out because callers move or delete slides while they use them, when pointers
// into the record could go stale.
std::vector<int16_t> SlideIds(Handle sorter)
{
    std::vector<int16_t> ids;
    for (int16_t i = 0; const SorterSlideRec* slide = SorterSlideAt(sorter, i); ++i)
        ids.push_back(slide->slideId);
    return ids;
}

}  // namespace

// Grows a finished stretch at the top of the outline, one family for each slide. With the families
// A, B, C and the slide order C, A, B, C is moved before A and the stretch ends after C; A and
// then B already stand next, so neither moves.
int16_t OutlineFollowsSorter()
{
    if (!gOut)
        return 1;
    int16_t placedEnd = 0;   // the outline up to here holds the families of the slides placed so far
    for (const int16_t id : SlideIds(gSorterList)) {
        const int16_t at = GetOutlineItemIndex(id);
        // A negative index (no such item) and an item already inside the finished stretch both
        // fall below placedEnd; an item that is not a page is left alone too.
        if (at < placedEnd || !(OutlineItemPtr(gOut, at)->flags & kOutlineItemPage))
            continue;
        int16_t next = placedEnd;
        while (next < OutlineItemCount(gOut) && !(OutlineItemPtr(gOut, next)->flags & kOutlineItemPage))
            ++next;
        if (next < at)
            MoveOutlinerItems(id, OutlineItemPtr(gOut, next)->itemId);   // up: before that family
        int16_t first = GetOutlineItemIndex(id), last = first;
        if (first < 0 || !GetFamilyRange(0, 0, 0, &first, &last))
            break;
        placedEnd = int16_t(last + 1);
    }
    return 1;
}

int16_t SSaveSlideUndo(DocWindow window, int16_t action)
{
    CommitUndo(window);
    if (MemOK() != 0)
        return 0;
    UndoHandle undo = NewUndo(window, int32_t(sizeof(UndoRec)));
    if (!undo)
        return 1;
    Handle copy = IsSorterRecord(gSorterList) ? CloneHandle(gSorterList) : Handle();
    if (!copy) {
        // The window lets go of the record before it is disposed, so no state points at a dead
        // undo.
        if (WStateHandle state = GetWindowState(window))
            (**state).undo = Handle();
        DisposeComObject(undo);
        return 0;
    }
    // The live slides keep their pictures; the copy owns none.
    for (int16_t i = 0; SorterSlideRec* slide = SorterSlideAt(copy, i); ++i)
        slide->showPicture = slide->thumbnail = 0;
    (**undo).action = action;
    (**undo).undoProc = ProcedureID(DoSorterUndo);
    (**undo).redoProc = ProcedureID(DoSorterUndo);
    (**undo).disposeProc = 0;
    (**undo).data = copy;
    return 1;
}

// A picture moves rather than being shared: the giving field is cleared at once, so the second
// pass frees only what nobody took. Both the slide id and the sheet id must match; a restored
// slide without a match keeps 0.
void FixSlidePICTs(Handle replaced, Handle restored)
{
    for (int16_t i = 0; SorterSlideRec* to = SorterSlideAt(restored, i); ++i) {
        to->showPicture = to->thumbnail = 0;
        for (int16_t j = 0; SorterSlideRec* from = SorterSlideAt(replaced, j); ++j)
            if (from->slideId == to->slideId && from->sheetId == to->sheetId) {
                to->showPicture = from->showPicture;
                to->thumbnail = from->thumbnail;
                from->showPicture = from->thumbnail = 0;
                break;
            }
    }
    for (int16_t j = 0; SorterSlideRec* from = SorterSlideAt(replaced, j); ++j) {
        from->showPicture = FreePicture(from->showPicture);
        from->thumbnail = FreePicture(from->thumbnail);
    }
}

int16_t DoSorterUndo(UndoHandle record)
{
    if (!record || !IsValidHdl(record))
        return 0;
    SheetRec* sheet = CurrentSorterSheet();
    Handle saved = (**record).data;
    if (!sheet || !IsSorterRecord(sheet->extra) || !IsSorterRecord(saved))
        return 1;
    const DocWindow window = GetCurrentDocumentWindow();
    Handle live = sheet->extra;
    sheet->extra = saved;
    gSorterList = saved;
    (**record).data = live;
    // The action is compared without its sign, so a negated action number is handled the same way.
    if (std::abs((**record).action) == kSorterUndoAction) {
        FixSlidePICTs(live, saved);
        // Both id lists are taken before DeleteInvalidSlides can change the restored record. Equal
        // sorted lists mean that only the order differed, as after a move; after a duplication
        // they differ and the outline keeps its order.
        std::vector<int16_t> was = SlideIds(live), now = SlideIds(saved);
        DeleteInvalidSlides();
        std::sort(was.begin(), was.end());
        std::sort(now.begin(), now.end());
        if (was == now)
            OutlineFollowsSorter();
        if (window) {
            if (WStateHandle state = GetWindowState(window))
                QVSendMessage((**state).classProc, kMsgSizeStructure, window, nullptr);
            InvalContent(window);
        }
    }
    return 1;
}

// With slides A B C D E, B and D selected in that order and A as target, gathering gives A C E B
// D, the block starts at 3 and the result is B D A C E. With E as target, k is 2 and k + 1 is not
// below 3, so A C E B D stays.
int16_t MoveSlides(int16_t dragged, int16_t target)
{
    const int16_t count = SorterSlideCount(gSorterList);
    if (dragged < 0 || dragged >= count || target < 0 || target >= count)
        return 1;
    if (!SSaveSlideUndo(GetCurrentDocumentWindow(), kSorterUndoAction))
        return 0;
    // The target is remembered by id because its index shifts while the selected slides are
    // gathered.
    const int16_t targetId = SorterSlideAt(gSorterList, target)->slideId;
    // The selected slides gather at the end in selection order.
    for (int16_t order = 1; order <= selectOrder; ++order)
        for (int16_t i = 0; i < count; ++i)
            if (SorterSlideAt(gSorterList, i)->selectOrder == order) {
                MoveSlide(i, int16_t(count - 1));
                break;
            }
    // Unselected slides carry selection order 0, so the first other value marks where the gathered
    // block starts.
    int16_t block = 0;
    while (block < count && SorterSlideAt(gSorterList, block)->selectOrder == 0)
        ++block;
    const int16_t k = GetSlideIndex(targetId);
    // A target before the block takes the block before it; the last slide left out of the block keeps its
    // place, so that a drop on it (or below it) moves the slides to the end.
    if (k >= 0 && k + 1 < block) {
        std::vector<SorterSlideRec> entries(static_cast<size_t>(count));
        std::memcpy(entries.data(), *gSorterList + sizeof(SorterRec), sizeof(SorterSlideRec) * size_t(count));
        std::vector<SorterSlideRec> order;
        order.insert(order.end(), entries.begin(), entries.begin() + k);
        order.insert(order.end(), entries.begin() + block, entries.end());
        order.insert(order.end(), entries.begin() + k, entries.begin() + block);
        std::memcpy(*gSorterList + sizeof(SorterRec), order.data(), sizeof(SorterSlideRec) * size_t(count));
    }
    OutlineFollowsSorter();
    reinterpret_cast<SorterRec*>(*gSorterList)->currentSlide = GetSlideIndex(targetId);
    return 1;
}

int16_t DuplicateSlide(DocWindow window)
{
    if (!SSaveSlideUndo(window, kSorterUndoAction))
        return 0;
    const bool listView = IsSorterRecord(gSorterList) &&
                          !(reinterpret_cast<const SorterRec*>(*gSorterList)->flags & kSorterSlideViewShown);
    // The count is fixed before the loop, so slides added on the way do not lengthen it.
    const int16_t count = SorterSlideCount(gSorterList);
    int16_t made = 0;
    for (int16_t i = 0; i < count; ++i) {
        // The entry is copied by value, as AddSlide may resize the record and move it.
        const SorterSlideRec source = *SorterSlideAt(gSorterList, i);
        if (!(source.flags & kSlideSelected))
            continue;
        const int16_t itemId = int16_t(QVSendMessage(ProcedureID(OutlinerClass), kMsgDuplicate, window,
                                                     reinterpret_cast<void*>(intptr_t(source.sheetId))));
        if (itemId == 0)
            continue;
        const int16_t at = AddSlide(window, itemId);
        if (at == kNoSlideAdded)
            continue;
        SorterSlideRec* copy = SorterSlideAt(gSorterList, at);
        // The new slide's own id and level are kept aside, because the assignment of source
        // overwrites the whole entry.
        const int16_t id = copy->slideId;
        const int8_t level = copy->level;
        *copy = source;
        copy->slideId = id;
        copy->level = level;
        copy->flags &= uint16_t(~kSlideSelected);
        copy->selectOrder = 0;
        copy->showPicture = copy->thumbnail = 0;
        // The copy shows the new page, not the one it was copied from.
        const int16_t item = GetOutlineItemIndex(itemId);
        // The assignment also brought over the original's page, so the sheet id and page window
        // are taken again from the new outline item.
        if (const OutlineItemRec* page = OutlineItemPtr(gOut, item)) {
            copy->sheetId = page->pageId;
            copy->pageWindow = page->windowState;
        }
        ++made;
    }
    if (made == 0)
        return 0;
    if (listView)
        UpdateSorterBounds();
    else
        UpdateSlideBounds();
    SorterRec* rec = reinterpret_cast<SorterRec*>(*gSorterList);
    rec->laidOutCount = rec->slideCount;
    if (WStateHandle state = window ? GetWindowState(window) : WStateHandle()) {
        QVSendMessage((**state).classProc, kMsgSizeStructure, window, nullptr);
        InvalContent(window);
    }
    SetDirty(1);
    return made;
}
