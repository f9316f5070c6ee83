// SlideOrder.cpp - the drawing list and the sorter's slides in outline order.
#include "document/slides/SlideOrder.h"

#include "core/DocList.h"
#include "document/notebook/Notebook.h"
#include "document/slides/SlideManagement.h"
#include "document/slides/Slides.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/outline/OutlineEditing.h"
#include "document/windows/outline/OutlineItems.h"
#include "formula/Sorting.h"

#include <utility>

namespace {

// The notebook whose drawing records the sort's callbacks compare and swap.
Handle sortedNotebook = nullptr;

int16_t DrawingCompare(int16_t a, int16_t b)
{
    const DrawRec* x = NotebookDrawingAt(sortedNotebook, a);
    const DrawRec* y = NotebookDrawingAt(sortedNotebook, b);
    return x && y ? DoCompare(x->order, y->order) : int16_t(0);
}

void DrawingSwap(int16_t a, int16_t b)
{
    DrawRec* x = NotebookDrawingAt(sortedNotebook, a);
    DrawRec* y = NotebookDrawingAt(sortedNotebook, b);
    if (x && y)
        std::swap(*x, *y);
}

int16_t DrawingCount(Handle notebook)
{
    int16_t count = 0;
    while (NotebookDrawingAt(notebook, count))
        ++count;   // the records the handle holds, never more than the notebook's count
    return count;
}

void SortDrawings(Handle notebook)
{
    // The callbacks receive indexes only, so the notebook reaches them through this global. It is
    // set just for the length of the sort, which means a sort must not start another one from
    // inside its callbacks.
    sortedNotebook = notebook;
    DoShellSort(DrawingCount(notebook), DrawingCompare, DrawingSwap);
    sortedNotebook = nullptr;
}

}   // namespace

int16_t SSCompare(int16_t a, int16_t b)
{
    const SorterSlideRec* x = SorterSlideAt(gSorterList, a);
    const SorterSlideRec* y = SorterSlideAt(gSorterList, b);
    return x && y ? DoCompare(x->outlinePosition, y->outlinePosition) : int16_t(0);
}

// Whole entries change places, so a slide's pictures, page window and outline position travel with
// it. A missing entry on either side leaves both untouched.
void SSSwap(int16_t a, int16_t b)
{
    SorterSlideRec* x = SorterSlideAt(gSorterList, a);
    SorterSlideRec* y = SorterSlideAt(gSorterList, b);
    if (x && y)
        std::swap(*x, *y);
}

int16_t SortSlides()
{
    Handle notebook = GetCurrentNoteBook();
    if (!notebook)
        return 0;
    const int16_t count = OutlineItemCount(gOut);
    for (int16_t i = 0; i < count; ++i) {
        const OutlineItemRec* item = OutlineItemPtr(gOut, i);
        // An item with page id 0 names no page and gives out no key, but it still takes up a
        // number. With pages at items 0 and 2 and plain text at item 1, the pages get positions 1
        // and 3.
        if (item->pageId == 0)
            continue;
        const int16_t itemId = item->itemId, position = int16_t(i + 1);
        if (DrawRec* rec = nullptr; IDtoPDrawHandle(notebook, item->pageId, &rec))
            rec->order = position;
        if (SorterSlideRec* slide = SorterSlideAt(gSorterList, GetSlideIndex(itemId)))
            slide->outlinePosition = position;
    }
    // All keys must be written before either sort starts, since sorting changes the indexes under
    // which records and slides are found.
    SortDrawings(notebook);
    DoShellSort(SorterSlideCount(gSorterList), SSCompare, SSSwap);
    SetIndexTable(notebook);
    return 1;
}

int16_t DoCompare(int16_t a, int16_t b) { return a > b ? int16_t(1) : a < b ? int16_t(-1) : int16_t(0); }

int16_t SortOutlines()
{
    Handle notebook = GetCurrentNoteBook();
    // Without an outline the keys are whatever the records last held: nothing is sorted by them.
    if (!UpdateDrawingList(notebook))
        return 0;
    SortDrawings(notebook);
    // The table maps ids to positions in the drawing list, so it is stale once records have been
    // swapped and has to be rebuilt after the sort.
    SetIndexTable(notebook);
    return 1;
}
