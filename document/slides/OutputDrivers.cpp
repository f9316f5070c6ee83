// OutputDrivers.cpp - the base output driver and the page operations.
#include "document/slides/OutputDrivers.h"

#include "document/notebook/Notebook.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/core/FontRefs.h"
#include "drawing/core/color/ColorEntries.h"
#include "drawing/editor/WindowUpdate.h"
#include "framework/ClassMessages.h"
#include "framework/FileClass.h"
#include "framework/Utilities.h"
#include "framework/WindowState.h"

namespace {

// Takes a drawing window's document through output one page at a time. OutputClass dispatches the
// messages of a run, and the OutputRec passed along carries the page grid, the current position,
// the limits and the buffers from one to the next. Opening a page computes its frame and asks
// PageNeeded whether an element on it counts, imaging hands the frame to PrintTable, and closing
// advances the position. Globals such as IAmPrinting and PrintingOrigin change on the way, so a
// run once initialised has to end with kOutDisposeDoc.
constexpr int16_t kFirstLayoutItemType = 100;   // slide-master and prototype items

ElementTableHandle TableOf(DocWindow window)
{
    // The class data goes out unchecked; PageNeeded and PrintTable test it with IsElementTable
    // before walking it.
    WStateHandle state = GetWindowState(window);
    return state ? ElementTableHandle((**state).classData) : ElementTableHandle(nullptr);
}

// The element table of a drawing held by a window-state handle (a background or layout page); null when
// there is none.
ElementTableHandle TableOfState(Handle state)
{
    Handle table = state ? StateClassData(state) : Handle(nullptr);
    return IsElementTable(table) ? ElementTableHandle(table) : ElementTableHandle(nullptr);
}

// The page's background drawing and layout template, behind the page: both imaged with the page's top-left
// as the background origin and, while printing or making a slide picture, with the rectangle at (0, 0).
void PrintLayers(DocWindow window, LargeRectRec* rect, int16_t message)
{
    BackgroundOrigin = {rect->top, rect->left};
    const bool shifted = IAmPrinting || Slide_Pict;
    const LargePointRec originWas = PrintingOrigin;
    const LargeRectRec rectWas = *rect;
    if (shifted) {
        // BackgroundOrigin has to be taken before the rectangle moves. For a slide picture whose
        // frame has its top at 2560 and its left at 512, PrintingOrigin becomes (-2560, -512) and
        // the rectangle's corner (0, 0).
        PrintingOrigin = Slide_Pict ? LargePointRec{-BackgroundOrigin.v, -BackgroundOrigin.h} : LargeZero;
        OffsetLRect(rect, -rect->left, -rect->top);
    }
    ElementTableHandle background = nullptr, layout = nullptr;
    if (OtherInfoHandle info = WindowOtherInfo(window)) {
        background = TableOfState((**info).backgroundState);
        layout = TableOfState((**info).masterState);
    }
    // The last argument is 0 here and 2 below; only 1 would bring PrintTable back into
    // PrintLayers.
    if (background)
        PrintTable(window, rect, background, message, 0, 0);
    if (layout)
        PrintTable(window, rect, layout, message, 0, 2);
    BackgroundOrigin = LargeZero;
    if (shifted) {
        PrintingOrigin = originWas;
        *rect = rectWas;
    }
}

int16_t OpenPage(OutputRec* output)
{
    const int32_t r = output->currentPage.row, c = output->currentPage.column;
    const int32_t h = output->pageHeight, w = output->pageWidth;
    // Positions count from 1. With pages 1000 high and 800 wide, row 2 and column 3 give top 1000,
    // left 1600, bottom 2000 and right 2400.
    output->pageFrame = {(r - 1) * h, (c - 1) * w, r * h, c * w};
    pageRect = output->pageFrame;
    output->pageOrigin = {output->pageFrame.top, output->pageFrame.left};
    PrintingOrigin = output->pageOrigin;
    updateRect = wideOpen;
    if (output->pagesDone < output->firstPage)
        return 0;
    return PageNeeded(output->window, &output->pageFrame, TableOf(output->window), output->selectedOnly);
}

int16_t ClosePage(OutputRec* output)
{
    ++output->pagesDone;
    // pagesDone already includes the page just closed, so lastPage 2 ends the run after three
    // pages. The default limit of 32766 stops it at 32767, before the 16-bit count can overflow.
    if (output->pagesDone > output->lastPage)
        return 0;
    // Pages run across before down: a grid of 2 rows and 3 columns goes (1, 1), (1, 2), (1, 3),
    // (2, 1) and so on.
    if (++output->currentPage.column <= output->pageGrid.column)
        return 1;
    output->currentPage.column = 1;
    return ++output->currentPage.row <= output->pageGrid.row ? 1 : 0;
}

// Writes dataBuffer to the destination file, created afresh. The first failing step's status stays in
// lastError (a later close that succeeds does not hide a failed write).
int16_t SaveDoc(OutputRec* output)
{
    FileParamRec* file = output->destFile;
    if (!file) {
        output->lastError = paramErr;
        return 0;
    }
    OSErr first = noErr;
    auto note = [&first] {
        if (first == noErr)
            first = LastFileError;
    };
    if (FileClass(kMsgCreateFile, 0, file) && FileClass(kMsgOpenFile, 0, file)) {
        Handle data = output->dataBuffer.handle;
        const int32_t size = data ? int32_t(GetHandleSize(data)) : 0;
        file->dataIsHandle = 1;
        file->dataRef.handle = data;
        file->byteCount = size;
        // An empty buffer counts as written without a write message, which leaves a valid empty
        // file.
        if (size == 0 || FileClass(kMsgWrite, 0, file))
            file->logicalEOF = size;
        note();
        FileClass(kMsgSetEOF, 0, file);
        note();
        FileClass(kMsgCloseFile, 0, file);
        // The handle belongs to dataBuffer, so the file record must not keep it once the run frees
        // that buffer.
        file->dataRef.handle = nullptr;
    }
    note();
    output->lastError = first;
    return first == noErr ? 1 : 0;
}

}  // namespace

int16_t OutputClass(int16_t message, DocWindow window, OutputRec* output)
{
    if (!output)
        return 0;
    switch (message) {
    case kOutInitDoc:
        // The reset below wipes whatever the caller had put in the record, so settings such as
        // destFile must be set again after this message. Buffers still held from an earlier run
        // would be lost without being freed.
        whatWindow = window;
        *output = OutputRec{};
        output->window = window;
        InitFillHandle(&output->dataBuffer, 1024);
        InitFillHandle(&output->auxBuffer, 256);
        IAmPrinting = 1;
        output->lastError = 0;
        output->scanRange = -1;
        return 1;
    case kOutOpenDoc: {
        output->startPage = {1, 1};
        WStateHandle state = GetWindowState(output->window);
        // Without a window state the grid is 0 by 0, and the first kOutClosePage answers 0 because
        // column 2 and row 2 both exceed it.
        output->pageGrid = state ? OutputPageRec{(**state).pagesDown, (**state).pagesAcross} : OutputPageRec{0, 0};
        output->currentPage = output->startPage;
        output->pageHeight = state ? (**state).pageHeight : 0;
        output->pageWidth = state ? (**state).pageWidth : 0;
        output->pageOrigin = LargeZero;
        output->firstPage = 0;
        output->lastPage = kOutLastPageAll;
        output->pageFrame = {0, 0, output->pageHeight, output->pageWidth};
        return 1;
    }
    case kOutOpenPage:
        return OpenPage(output);
    case kOutImagePage:
        return PrintTable(output->window, &output->pageFrame, TableOf(output->window), output->drawMessage,
                          output->selectedOnly, output->withLayers);
    case kOutClosePage:
        return ClosePage(output);
    case kOutCloseDoc:
        EndFillHandle(&output->dataBuffer);
        EndFillHandle(&output->auxBuffer);
        return 1;
    case kOutDisposeDoc:
        DestroyFillHandle(&output->dataBuffer);
        DestroyFillHandle(&output->auxBuffer);
        if (output->fontList)
            DeleteHandle(output->fontList);
        output->fontList = nullptr;
        IAmPrinting = 0;
        return 1;
    case kOutSaveDoc:
        return SaveDoc(output);
    case kOutScanDoc:
        if (output->fontList)
            DeleteHandle(output->fontList);
        output->fontList = output->scanRange < 0 ? CollectTextUsage(output->window, 1)
                                                 : CollectRangeTextUsage(output->window, 0);
        return 1;
    default:
        return 0;
    }
}

int16_t PageNeeded(DocWindow window, const LargeRectRec* rect, ElementTableHandle table, int16_t selectedOnly)
{
    if (!IsElementTable(table))
        return 0;
    ElementLoopRec loop{};
    if (!StartLoop(window, table, &loop, 1, 0))
        return 0;
    int16_t needed = 0;
    do {
        const ElementRec* e = loop.element;
        if ((!selectedOnly || (e->flags & kElemFlagSelected)) && Lintersect(&e->bounds, rect)) {
            needed = 1;
            // Leaving by break instead of a return lets EndLoop close the walk on this path too.
            break;
        }
    } while (NextInLoop(&loop));
    EndLoop(&loop);
    return needed;
}

int16_t PrintTable(DocWindow window, LargeRectRec* rect, ElementTableHandle table, int16_t message,
                   int16_t selectedOnly, int16_t layers)
{
    SheetRef front = kNoSheet;
    GetFrontSheet(window, &front);
    const bool onTemplate = front.kind == kSheetTemplate;
    // The nested calls for the layers save and restore 0, so interruption stays off until the
    // outer call ends.
    const int16_t interruptWas = gAllowInterrupt;
    gAllowInterrupt = 0;
    const Boolean prepared = PrepareForQuartzDrawing(window);

    if (layers == 1)
        PrintLayers(window, rect, message);
    // The nested calls for the layers set LUpdateRect to their own rectangle, so the page's is
    // stored only after them.
    LUpdateRect = *rect;

    int16_t counted = 0;
    ElementLoopRec loop{};
    if (IsElementTable(table) && StartLoop(window, table, &loop, 1, 0)) {
        do {
            ElementRec* e = loop.element;
            // In this loop continue goes to the NextInLoop condition, so a skipped element still
            // advances the walk.
            if (!e->classProc || (selectedOnly && !(e->flags & kElemFlagSelected)) ||
                (e->type >= kFirstLayoutItemType && !onTemplate) || !XIntersect(&e->bounds, rect))
                continue;
            counted = 1;
            if (message == kMsgDraw) {
                QVSendMessage(e->classProc, kMsgDraw, window, e);
                StandardGraphics(nullptr);
            } else {
                // A copy goes out, so a class that writes through the pointer does not move the
                // walk.
                int16_t index = loop.index;
                QVSendMessage(e->classProc, message, window, &index);
            }
        } while (NextInLoop(&loop));
        EndLoop(&loop);
    }

    DoneWithQuartzDrawing(window, prepared);
    gAllowInterrupt = interruptWas;
    return counted;
}
