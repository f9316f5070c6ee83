// SlideOrder.cpp - the drawing list in outline order.
#include "document/slides/SlideOrder.h"

#include "core/DocList.h"
#include "document/notebook/Notebook.h"
#include "document/windows/OutlineItems.h"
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

}   // namespace

int16_t DoCompare(int16_t a, int16_t b) { return a > b ? int16_t(1) : a < b ? int16_t(-1) : int16_t(0); }

int16_t SortOutlines()
{
    Handle notebook = GetCurrentNoteBook();
    // Without an outline the keys are whatever the records last held: nothing is sorted by them.
    if (!UpdateDrawingList(notebook))
        return 0;
    int16_t count = 0;
    while (NotebookDrawingAt(notebook, count))
        ++count;   // the records the handle holds, never more than the notebook's count
    sortedNotebook = notebook;
    DoShellSort(count, DrawingCompare, DrawingSwap);
    sortedNotebook = nullptr;
    SetIndexTable(notebook);
    return 1;
}
