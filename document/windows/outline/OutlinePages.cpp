// OutlinePages.cpp - drawing pages made, deleted and duplicated with their outline families.
#include "document/windows/outline/OutlinePages.h"

#include "document/notebook/Notebook.h"
#include "document/slides/OutlineFamilies.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/DrawingPages.h"
#include "document/windows/outline/OutlineView.h"
#include "drawing/core/ElementCopy.h"
#include "framework/ScrollWindows.h"
#include "framework/WindowState.h"

#include <algorithm>
#include <string>

namespace {

// Marks the item at index and every following item deeper than it.
void MarkBranch(int16_t index)
{
    // The index must be a valid item, as it is used unchecked; DeleteOutlineFamilies tests it
    // before calling.
    const int16_t count = OutlineItemCount(gOut);
    const int8_t level = OutlineItemPtr(gOut, index)->level;
    OutlineItemPtr(gOut, index)->flags |= kOutlineItemHilited;
    // The branch ends at the first item of the same or a shallower level. With levels 1, 2, 3, 2,
    // 1, starting at item 1 marks items 1 and 2.
    for (int16_t i = int16_t(index + 1); i < count && OutlineItemPtr(gOut, i)->level > level; ++i)
        OutlineItemPtr(gOut, i)->flags |= kOutlineItemHilited;
}

void ClearMarks()
{
    for (int16_t i = 0; i < OutlineItemCount(gOut); ++i)
        OutlineItemPtr(gOut, i)->flags &= ~kOutlineItemHilited;
}

}  // namespace

int16_t NewOutlinePage(DocWindow window)
{
    Handle notebook = GetCurrentNoteBook();
    if (!notebook || !MakeNewDrawingWindow(notebook, 0, 0))
        return 0;
    // Read after the page was made, so lastDrawingId is the new page's id, which the appended item
    // is tied to.
    const NoteBookRec* nb = NotebookHeader(notebook);
    return AppendNewOutlineItem(notebook, window, gOut, nb->outlinerId, nb->lastDrawingId);
}

// The sign of itemId selects the step. A negative id adds that branch to the marks and deletes
// nothing, 0 deletes by the marks gathered so far, and a positive id drops earlier marks and
// deletes its own branch. Calls with -5, -9 and 0 thus delete the branches of items 5 and 9
// together.
int16_t DeleteOutlineFamilies(DocWindow, const OutlineDeleteRec* request)
{
    if (!request || !gOut)
        return 1;
    const int16_t a = request->itemId;
    if (a > 0) {
        ClearMarks();
        const int16_t index = GetOutlineItemIndex(a);
        if (index < 0)
            return 1;
        MarkBranch(index);
    } else if (a < 0) {
        const int16_t index = GetOutlineItemIndex(int16_t(-a));
        if (index >= 0)
            MarkBranch(index);
        else
            ClearMarks();
        return 1;
    }
    return MultipleDeleteBranch(0, 1, 0, request->option) > 0 ? 1 : 0;
}

// Makes a new page, clones the source's elements into it, then copies the family's items one by
// one behind the original. Answers the item id of the copy's head, or 0.
int16_t DuplicateOutlinePage(DocWindow window, int16_t pageId)
{
    Handle notebook = GetCurrentNoteBook();
    int16_t first = 0, last = 0;
    if (!notebook || !gOut || !GetFamilyRange(pageId, 0, 0, &first, &last))
        return 0;
    if (!MakeNewDrawingWindow(notebook, 0, 0))
        return 0;
    const int16_t copyId = NotebookHeader(notebook)->lastDrawingId;
    // The id of -1 means no front sheet was noted, and the restoring step at the end is then
    // skipped.
    SheetRef frontWas{-1, -1};
    if (window)
        GetFrontSheet(window, &frontWas);
    DrawRec* source = nullptr;
    DrawRec* copy = nullptr;
    if (!IDtoPDrawHandle(notebook, pageId, &source) || !IDtoPDrawHandle(notebook, copyId, &copy))
        return 0;
    // The source page is brought to the front while its table is cloned for this window.
    if (window)
        SetFrontSheet(window, notebook, SheetRef{pageId, kSheetDrawing});
    IDtoPDrawHandle(notebook, pageId, &source);
    ElementTableHandle cloned;
    const int16_t made = IsElementTable(source->elements)
                         ? CloneTable(window, ElementTableHandle(source->elements), &cloned, 0, 0) : int16_t(0);
    int16_t answer = 0;
    if (made) {
        // Cloning allocates and may move the drawing records, so both pointers are fetched again
        // before use.
        IDtoPDrawHandle(notebook, pageId, &source);
        IDtoPDrawHandle(notebook, copyId, &copy);
        // The new page's own table is freed before the clone takes its place; from here the page
        // owns the clone.
        DeleteHandle(copy->elements);
        copy->elements = Handle(cloned);
        // The copy keeps the page's background and layout.
        if (IsValidHdl(source->drawInfo) && IsValidHdl(copy->drawInfo)) {
            const OtherInfoRec from = *reinterpret_cast<const OtherInfoRec*>(*source->drawInfo);
            OtherInfoRec& to = *reinterpret_cast<OtherInfoRec*>(*copy->drawInfo);
            to.backgroundState = from.backgroundState;
            to.backgroundId = from.backgroundId;
            to.masterState = from.masterState;
            to.masterId = from.masterId;
        }
        const SheetRec* outliner = NotebookSheetAt(notebook, GetOutlinerIndex(notebook));
        SetDefaultFormat(outliner);
        for (int16_t i = first; i <= last; ++i) {
            // The item and its text are copied out first, because the insertion below grows the
            // outline and can move what pointers into it refer to.
            const OutlineItemRec item = *OutlineItemPtr(gOut, i);
            const char* chars = nullptr;
            int32_t length = 0;
            JustGetText(gOut, item.itemId, &chars, &length);
            const std::string text = chars ? std::string(chars, size_t(length)) : std::string();
            NewOutlineItemRec request{};
            // A family at 4 to 6 is copied to 7, 8 and 9, so the originals keep their indexes
            // throughout the loop.
            SetNewItem(&request, outliner, int16_t(last + 1 + (i - first)), item.start + item.height, item.level);
            request.text = text.data();
            request.textLength = int32_t(text.size());
            if (!InsertNewOutlineItem(window, &request))
                break;
            OutlineItemRec* fresh = OutlineItemPtr(gOut, int16_t(last + 1 + (i - first)));
            // The copy takes over kind and state but not the selection or the marks.
            fresh->flags = item.flags & ~(kOutlineItemSelected | kOutlineItemHilited);
            fresh->icon = item.icon;
            // No copied item may keep the source's page; the head alone is given the new page
            // after the loop.
            fresh->pageId = 0;
            fresh->windowState = 0;
        }
        if (OutlineItemRec* head = OutlineItemPtr(gOut, int16_t(last + 1))) {
            IDtoPDrawHandle(notebook, copyId, &copy);
            head->pageId = copyId;
            head->windowState = copy->windowState.Id();
            answer = head->itemId;
        }
        // The starts passed with the requests came from the originals, so they are worked out
        // again for the whole outline.
        FixupOutlineStarts(gOut);
        InitOutlineLeafFlags(gOut);
        SetOutlinerDirty(1);
    }
    // Also runs when cloning made nothing, so the sheet the user had in front comes back.
    if (window && frontWas.id >= 0)
        SetFrontSheet(window, notebook, frontWas);
    return answer;
}

int16_t MoveOutlinerItems(int16_t itemId, int16_t targetId)
{
    const int16_t from = GetOutlineItemIndex(itemId), target = GetOutlineItemIndex(targetId);
    if (from < 0 || target < 0)
        return 1;
    int16_t first = 0, last = 0;
    if (!GetFamilyRange(OutlineItemPtr(gOut, target)->pageId, 0, 0, &first, &last))
        return 1;
    const DocWindow window = GetCurrentDocumentWindow();
    // The family goes past the target's family when moving down and before it when moving up. With
    // the target's family at 5 to 8, an item at 2 moves to 8 and one at 12 moves to 5.
    MoveFamily(0, from, from < target ? last : first, OutlineItemPtr(gOut, from)->level);
    CleanOutlineLevels(window, gOut);
    CleanOutlineFlags(window, gOut, std::min(from, target));
    return 1;
}

int16_t SetOutlinerToPage(int16_t pageId)
{
    const DocWindow window = GetCurrentDocumentWindow();
    const int16_t count = OutlineItemCount(gOut);
    for (int16_t i = 0; i < count; ++i) {
        // DuplicateOutlinePage gives a page id to the head of a family only, so the first match is
        // where the page's text begins.
        if (OutlineItemPtr(gOut, i)->pageId != pageId)
            continue;
        WStateHandle state = window ? GetWindowState(window) : WStateHandle();
        if (!state)
            return 0;
        (**state).originV = OutlineItemPtr(gOut, i)->start;
        return SetAScrollBar(window, true, false) ? 1 : 0;
    }
    // No item carries the page: the view stays where it is and the item count is the answer.
    return count;
}

// Must run while the element is still linked in the table, since its place among the text elements
// is what finds the outline item.
int16_t DeleteChartTextItemFromOutliner(Handle windowState, ElementTableHandle table, int16_t index)
{
    if (!IsValidHdl(windowState) || !IsElementTable(table))
        return 1;
    int16_t n = 0;
    ForEachLinked(table, [&](int16_t i) {
        if (ElementAt(table, i)->type == kDrawingTypeTX)
            ++n;
        // Ends the walk at the element itself, which is counted. If it is the second text element
        // of the page, n is 2.
        return i != index;
    });
    const int16_t drawingId = reinterpret_cast<const WStateRec*>(*windowState)->drawingID;
    int16_t first = 0, last = 0;
    if (!GetFamilyRange(drawingId, 0, 0, &first, &last))
        return 1;
    // Only an item flagged as chart text is deleted, so other text at the same ordinal stays.
    if (GetFamilyRange(drawingId, kFamilyTextObject, n, &first, &last))
        if (OutlineItemPtr(gOut, first) && (OutlineItemPtr(gOut, first)->flags & kOutlineItemChartText))
            DeleteOutlineItems(gOut, first, first);
    return 1;
}
