// DrawingPrinting.cpp - printing drawing pages (see the header).
#include "document/windows/DrawingPrinting.h"

#include "chart/objects/ChartObjects.h"
#include "document/notebook/Notebook.h"
#include "document/slides/OutputDrivers.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/DrawingWindow.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/core/color/PaletteOptimize.h"
#include "drawing/editor/Selection.h"
#include "drawing/elements/labels/LabelDraw.h"
#include "framework/Alerts.h"
#include "framework/InterfaceUtilities.h"
#include "framework/WindowScaling.h"
#include "framework/WindowState.h"
#include "shell/preferences/Preferences.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int16_t kPrintErrorContext = 13;     // "The page could not be printed" with the code
constexpr uint32_t kLastPrintablePage = 32767;

// The page range of the settings, 1-based, the last limited to 32767.
void JobRange(PMPrintSettings settings, uint32_t* first, uint32_t* last)
{
    *first = 1;
    *last = kPMPrintAllPages;
    PMGetFirstPage(settings, first);
    PMGetLastPage(settings, last);
    *first = std::max<uint32_t>(*first, 1);
    *last = std::min(*last, kLastPrintablePage);
}

// Print-only-current as the job asks for it: the print option, or the print-dialog extension's key in the
// settings (a job printed without the dialog reads the key the extension left there).
bool OnlyCurrent(PMPrintSettings settings)
{
    return (uint32_t(printOptions) & kPrintOptionCurrentPage) || PrintSettingsKeyIsTrue(settings, kPrintOnlyCurrentKey);
}

// True when an element of the page is in the editor's edit mode (text being typed into).
bool EditingAnElement(DocWindow window, ElementTableHandle table)
{
    ElementLoopRec loop{};
    if (!IsElementTable(table) || !StartLoop(window, table, &loop, 1, 0))
        return false;
    bool editing = false;
    do {
        if (loop.element->flags & kElemFlagEditing) {
            editing = true;
            break;
        }
    } while (NextInLoop(&loop));
    EndLoop(&loop);
    return editing;
}

// The printed sheets of the marked pages: pages across x down of each (shown in turn to read them).
uint32_t MarkedSheets(DocWindow window, Handle notebook)
{
    uint32_t sheets = 0;
    const NoteBookRec* nb = NotebookHeader(notebook);
    for (int16_t i = 0; nb && i < nb->drawingCount; ++i) {
        const DrawRec* rec = NotebookDrawingAt(notebook, i);
        if (!rec || !(rec->flags & kDrawRecMarkedForOutput))
            continue;
        SetFrontSheet(window, notebook, SheetRef{rec->id, kSheetDrawing});
        if (WStateHandle state = GetWindowState(window))
            sheets += uint32_t(std::max<int16_t>((**state).pagesAcross, 1)) * uint32_t(std::max<int16_t>((**state).pagesDown, 1));
        nb = NotebookHeader(notebook);
    }
    return sheets;
}

// The state a job changes for its run, given back at its end whatever happened.
struct PrintRun {
    DocWindow window;
    QVPrintInfo* record;
    Handle notebook;
    OutputRec output;
    int16_t error = 0;            // the last step's error
    bool stop = false;            // the session failed: no further page
    int16_t sheetNumber = 0;      // sheets printed so far in the job
    bool firstHeader = true;

    bool SessionFailed()
    {
        if (PMSessionError(record->session) != noErr)
            stop = true;
        return stop;
    }
    void Note(int16_t step)
    {
        if (step != 0)
            error = step;
    }
};

// The sheets of the page in front, the output record set up for it.
void PrintSheets(PrintRun& run, const DrawRec& page)
{
    OutputRec& output = run.output;
    while (run.error == 0) {
        if (run.SessionFailed())
            return;
        const int16_t opened = OutputQDClass(kOutOpenPage, 0, &output);
        run.Note(output.lastError);
        if (!opened) {
            if (run.error != 0 || run.SessionFailed())
                return;
            if (!OutputClass(kOutClosePage, 0, &output))
                return;
            continue;
        }
        ++run.sheetNumber;
        GrafPtr sheetPort = nullptr;
        GetPort(&sheetPort);
        void* context = nullptr;
        CGrafPtr port = nullptr;
        if (PMSessionGetGraphicsContext(run.record->session, kPMGraphicsContextQuickDraw, &context) == noErr)
            port = static_cast<CGrafPtr>(context);
        if (port) {
            InterceptPrintProcs(port, 1);
            SetPort(port);
        }
        if (run.error == 0) {
            if (run.SessionFailed())
                return;
            OutputQDClass(kOutImagePage, 0, &output);
            if (ShouldShowHeaderFooter(run.window)) {
                // The sheet's rectangle at 1:1; the page's name goes before the document's title (a drawing
                // record's name stands where a sheet record's does).
                const Rect sheet = {0, 0, int16_t(LCStoQD(run.window, output.pageHeight)),
                                    int16_t(LCStoQD(run.window, output.pageWidth))};
                PenNormal();
                ClipRect(&wideOpen);
                DrawUserSignature(run.window, &sheet, output.pagesDone, run.sheetNumber, run.firstHeader,
                                  page.name);
                run.firstHeader = false;
            }
            run.Note(output.lastError);
        }
        if (run.SessionFailed())
            return;
        if (port)
            InterceptPrintProcs(port, 0);
        const int16_t next = OutputQDClass(kOutClosePage, 0, &output);
        run.Note(output.lastError);
        if (!next)
            return;
        SetPort(sheetPort);
    }
}

}  // namespace

void MarkPagesForPrinting(int16_t kind, int16_t id, uint32_t first, uint32_t last)
{
    Handle notebook = GetCurrentNoteBook();
    const NoteBookRec* nb = NotebookHeader(notebook);
    uint32_t n = 0;
    for (int16_t i = 0; nb && i < nb->drawingCount; ++i) {
        DrawRec* rec = NotebookDrawingAt(notebook, i);
        if (!rec)
            break;
        const uint16_t flags = rec->flags;
        if (kind == kSheetDrawing) {
            if (flags & (kDrawRecBackground | kDrawRecTemplate))
                continue;
            if (flags & kDrawRecNotInstalled) {
                ++n;   // a page never shown holds nothing yet: it counts but does not print
                continue;
            }
        } else if (kind == kSheetBackground && !(flags & kDrawRecBackground)) {
            continue;
        } else if (kind == kSheetTemplate && !(flags & kDrawRecTemplate)) {
            continue;
        }
        if (id > 0) {
            if (rec->id == id) {
                rec->flags |= kDrawRecMarkedForOutput;
                return;
            }
        } else if (first <= n && n <= last) {
            rec->flags |= kDrawRecMarkedForOutput;
        }
        ++n;
    }
}

void ClearPrintingMarks()
{
    Handle notebook = GetCurrentNoteBook();
    const NoteBookRec* nb = NotebookHeader(notebook);
    for (int16_t i = 0; nb && i < nb->drawingCount; ++i)
        if (DrawRec* rec = NotebookDrawingAt(notebook, i))
            rec->flags &= uint16_t(~kDrawRecMarkedForOutput);
}

namespace drawing_pages {

int16_t PrintProc(DocWindow window, QVPrintInfo* record)
{
    Handle notebook = GetCurrentNoteBook();
    if (!window || !record || !record->session.Id() || !NotebookHeader(notebook) || !GetWindowState(window))
        return 0;
    PrintRun run{window, record, notebook, OutputRec{}};
    OutputRec& output = run.output;
    SheetRef front{};
    GetFrontSheet(window, &front);
    GrafPtr keptPort = nullptr;
    GetPort(&keptPort);

    // The progress dialog comes before the output globals are set: showing it redraws the window below.
    if (!ShowNoWindows)
        Show_Pr_Dlg(1, nullptr);
    OutputQDClass(kOutInitDoc, window, &output);
    output.printInfo = record;
    const bool onlyCurrent = record->printFlag == 2 || OnlyCurrent(record->printSettings);
    if (record->printFlag == 0) {
        // the caller has marked the pages
    } else if (onlyCurrent) {
        MarkPagesForPrinting(front.kind, front.id, 0, 9999);
    } else {
        uint32_t first = 1, last = kLastPrintablePage;
        JobRange(record->printSettings, &first, &last);
        MarkPagesForPrinting(front.kind, 0, first - 1, last - 1);
    }
    if (WStateHandle state = GetWindowState(window))
        output.pageFrame = {0, 0, (**state).pageHeight, (**state).pageWidth};
    OutputQDClass(kOutScanDoc, 0, &output);
    run.Note(output.lastError);

    // The session numbers the sheets it is given from the job's first page and keeps those in its range:
    // the marked pages' sheets become the whole job. Print-only-current prints its page whole too, whatever
    // range the dialog showed.
    PMSetPageRange(record->printSettings, 1, kPMPrintAllPages);
    PMSetFirstPage(record->printSettings, 1, false);
    PMSetLastPage(record->printSettings, std::max<uint32_t>(MarkedSheets(window, notebook), 1), false);
    SetFrontSheet(window, notebook, front);

    if (!OutputQDClass(kOutOpenDoc, 0, &output))
        run.Note(output.lastError ? output.lastError : int16_t(kPMGeneralError));
    for (int16_t i = 0; run.error == 0 && !run.stop; ++i) {
        const NoteBookRec* nb = NotebookHeader(notebook);
        if (!nb || i >= nb->drawingCount)
            break;
        const DrawRec* marked = NotebookDrawingAt(notebook, i);
        if (!marked || !(marked->flags & kDrawRecMarkedForOutput))
            continue;
        const DrawRec page = *marked;
        SetFrontSheet(window, notebook, SheetRef{page.id, kSheetDrawing});
        WStateHandle state = GetWindowState(window);
        if (!state)
            continue;
        CurrentWindowDrawn = window;
        whatWindow = window;
        if (EditingAnElement(window, ElementTableHandle((**state).classData))) {
            SetPortWindowPort(window);
            UnHiliteAll(window, nullptr);
        }
        const int32_t keptScale = (**state).scale;
        (**state).scale = 0x00010001;
        OptimizeColors(window, 1, nullptr);
        OutputClass(kOutOpenDoc, 0, &output);
        output.withLayers = 1;
        PrintSheets(run, page);
        SetPort(keptPort);
        if ((state = GetWindowState(window)))
            (**state).scale = keptScale;
        CurrentWindowDrawn = 0;
    }
    run.Note(output.lastError);
    InterceptPrintProcs(nullptr, 0);
    Recalcing = 0;
    NeedFullText = 0;
    if (!OutputQDClass(kOutCloseDoc, 0, &output))
        run.Note(output.lastError);
    PrintOffset = LargeZero;
    XPrintOffset = LargeZero;
    OutputQDClass(kOutDisposeDoc, 0, &output);

    SetFrontSheet(window, notebook, front);
    if (front.kind == kSheetDrawing)
        OptimizeColors(window, 0, nullptr);
    ClearPrintingMarks();
    Hide_Pr_Dlg();
    SetPort(keptPort);

    const OSStatus session = PMSessionError(record->session);
    if (run.error == 0 && session != noErr && session != kPMCancel)
        run.error = int16_t(std::clamp<OSStatus>(session, INT16_MIN, INT16_MAX));
    if (run.error != 0 && session != kPMCancel && run.error != kPMCancel)
        ShowError(kPrintErrorContext, run.error);
    SetAllBits(0);
    ClearUpdateInterrupted(window, 0);
    PrintOffset = LargeZero;
    XPrintOffset = LargeZero;
    return run.error == 0 && session != kPMCancel ? 1 : 0;
}

}  // namespace drawing_pages
