// SheetPrinting.cpp - printing the data sheet page by page and the page breaks.
#include "document/notebook/sheetwindow/SheetPrinting.h"

#include "chart/objects/ChartObjects.h"
#include "document/notebook/CellCommands.h"
#include "document/notebook/SheetLimits.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "drawing/core/DrawingSetup.h"
#include "framework/Alerts.h"
#include "framework/WindowState.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <algorithm>

namespace {

// Bits of the options word. This one reserves room for the label strip and column on each page;
// either this or kPrintGrid gets the page framed.
constexpr int32_t kPrintLabels = 0x4;
constexpr int32_t kPrintGrid = 0x8;
constexpr int16_t kPrintErrorMessage = 13;
constexpr int32_t kUpdateSlop = 1280;   // 5 points around each page's cells
// One entry per column edge, since a break list holds the first column of each page plus a closing
// entry.
constexpr int16_t kBreakCapacity = kSheetEdges;

struct Labels {
    int16_t height = 0;   // column-label strip, pixels
    int16_t width = 0;    // row-label column, pixels
};

// Answers zero sizes when labels are not printed or the window has no state, so callers subtract
// or add the result without testing the option.
Labels LabelsOf(DocWindow window, int32_t options)
{
    WStateHandle state = GetWindowState(window);
    if (!state || !(options & kPrintLabels))
        return {};
    return {(**state).labelHeight, (**state).labelWidth};
}

// The index is clamped, so a column past the last one reads the final edge instead of memory
// beyond colEdge.
int32_t Edge(const SheetRec& sheet, int32_t index)
{
    return sheet.colEdge[std::clamp<int32_t>(index, 0, kSheetEdges - 1)];
}

}   // namespace

// Answers the number n of pages across and fills breaks[0] to breaks[n]; page k, counted from 1,
// holds columns breaks[k - 1] to breaks[k] - 1. With columns 100 wide, a page 250 wide and range 0
// to 4, breaks becomes 0, 2, 4, 5 and the answer is 3.
int16_t SetHPageBreaks(DocWindow window, const CellRect* range, const Rect* page, int32_t options, int16_t* breaks,
                       int16_t capacity)
{
    const SheetRec* current = WindowSheet(window);
    if (!current || !range || !page || !breaks || capacity < 2)
        return 0;
    const SheetRec& sheet = *current;
    // Labels repeat on each page, so their width is taken off before the rest is converted to
    // sheet units.
    const int32_t width = QDtoLCS(window, page->right - page->left - LabelsOf(window, options).width);
    const int16_t left = std::max<int16_t>(range->left, 0);
    const int16_t right = std::min<int16_t>(range->right, kSheetLastColumn);
    int16_t n = 0;
    breaks[0] = left;
    int64_t limit = int64_t(Edge(sheet, left)) + width;
    // The bound n + 2 keeps one slot free for the closing entry; when slots run out, the remaining
    // columns all fall on the last page.
    for (int32_t i = left + 1; i <= right && n + 2 < capacity;) {
        // The test is strict: a column whose right edge lands exactly on the limit moves to the
        // next page.
        if (Edge(sheet, i + 1) < limit) {
            ++i;
            continue;
        }
        // Column i starts a new page; when it is the first of the page under way (wider than a page), it
        // keeps that page to itself and the next column starts the new one.
        if (i == breaks[n])
            ++i;
        // Reached when the column too wide for its page is the last of the range; no further page
        // is started.
        if (i > right)
            break;
        breaks[++n] = int16_t(i);
        limit = int64_t(Edge(sheet, i)) + width;
    }
    // The column after the range closes the last page, once: a page of its own for a last column wider
    // than the page would hold nothing.
    if (breaks[n] != right + 1)
        breaks[++n] = int16_t(right + 1);
    return n;
}

// Answers the pages down and sets rowsPerPage; one number serves all pages because rows share a
// height. Both stay untouched or zero on a null argument or missing sheet.
int16_t SetVPageBreaks(DocWindow window, const CellRect* range, const Rect* page, int32_t options,
                       int16_t* rowsPerPage)
{
    const SheetRec* sheet = WindowSheet(window);
    if (!sheet || !range || !page || !rowsPerPage)
        return 0;
    const int32_t height = QDtoLCS(window, page->bottom - page->top - LabelsOf(window, options).height);
    // The floor of 1 prevents a division by zero below.
    const int32_t rowHeight = std::max(int32_t{sheet->rowHeight}, int32_t{1});
    // A page shorter than a row still prints one, clipped, rather than none.
    *rowsPerPage = int16_t(std::clamp<int32_t>(height / rowHeight, 1, kSheetLastRow + 1));
    const int32_t rows = std::max<int32_t>(range->bottom - range->top + 1, 0);
    // Rounds up so a partial page counts: 45 rows at 20 a page give (45 + 19) / 20 = 3. An empty
    // range gives 0.
    return int16_t((rows + *rowsPerPage - 1) / *rowsPerPage);
}

// Sets the globals PrintingOrigin and updateRect as well as out, so it must run before
// SetActiveRect and DrawContents for each page. pageColumn and pageRow count from 1, and breaks
// must come from SetHPageBreaks.
void SetLUpdateRect(DocWindow window, LargeRectRec* out, int32_t options, int16_t pageColumn, int16_t pageRow,
                    const int16_t* breaks, int16_t rowsPerPage, int32_t rowCount)
{
    const SheetRec* current = WindowSheet(window);
    if (!current || !out || !breaks || pageColumn < 1 || pageRow < 1)
        return;
    const SheetRec& sheet = *current;
    const int64_t rowHeight = sheet.rowHeight;
    // The last page stops at the final row: page row 3 at 20 rows a page with 45 rows spans row
    // edges 40 to 45.
    const int64_t lastRow = std::min<int64_t>(int64_t(pageRow) * rowsPerPage, rowCount);
    LargeRectRec r{};
    r.top = int32_t(int64_t(pageRow - 1) * rowsPerPage * rowHeight);
    r.left = Edge(sheet, breaks[pageColumn - 1]);
    r.bottom = int32_t(lastRow * rowHeight);
    r.right = Edge(sheet, breaks[pageColumn]);
    // Taken from the cells' corner alone; the label sizes then enlarge only the right and bottom.
    PrintingOrigin = LargePointRec{r.top, r.left};
    const Labels labels = LabelsOf(window, options);
    r.right += QDtoLCS(window, labels.width);
    r.bottom += QDtoLCS(window, labels.height);
    // In pixels from 0, 0, covering labels and cells without the slop, because PrintProc frames
    // exactly this rectangle.
    updateRect = Rect{0, 0, int16_t(LCStoQD(window, r.bottom - r.top)), int16_t(LCStoQD(window, r.right - r.left))};
    *out = LargeRectRec{r.top - kUpdateSlop, r.left - kUpdateSlop, r.bottom + kUpdateSlop, r.right + kUpdateSlop};
}

// Leaves in the window's state the part of page that remains for cells once the labels are taken
// off. It overwrites the window's own value, which PrintProc saves and restores.
void SetActiveRect(DocWindow window, int32_t options, const Rect* page)
{
    WStateHandle state = GetWindowState(window);
    if (!state || !page)
        return;
    Rect active = *page;
    const Labels labels = LabelsOf(window, options);
    active.top = int16_t(active.top + labels.height);
    active.left = int16_t(active.left + labels.width);
    (**state).activeRect = active;
}

// Lays out the pages, then draws each wanted one by pointing the drawing globals at its cells and
// calling DrawContents on the printer's port. False means an error, a cancelled run or a missing
// window state, sheet or record.
Boolean PrintProc(DocWindow window, QVPrintInfo* record)
{
    WStateHandle state = GetWindowState(window);
    const SheetRec* sheet = WindowSheet(window);
    if (!state || !sheet || !record)
        return false;
    const Rect keptActive = (**state).activeRect;
    int16_t printed = 0;
    bool firstPage = true;
    int16_t height = GetHeaderFooterHeight(window);
    const int16_t location = GetHeaderFooterLocation(window);
    PMRect adjusted{};
    PMGetAdjustedPageRect(record->pageFormat, &adjusted);
    auto side = [](double v) { return int16_t(std::clamp(v, -32768.0, 32767.0)); };   // truncated
    Rect page = {side(adjusted.top), side(adjusted.left), side(adjusted.bottom), side(adjusted.right)};
    // Kept before the header or footer is cut off, since the signature is drawn within the full
    // page.
    const Rect pageClip = page;
    GrafPtr keptPort = nullptr;
    GetPort(&keptPort);
    // The progress dialog comes and goes while the window draws as a window: showing and hiding it
    // deactivates and activates the window, which redraws at once.
    if (!ShowNoWindows)
        Show_Pr_Dlg(1, nullptr);
    IAmPrinting = 1;

    if (ShouldShowHeaderFooter(window)) {
        if (location >= 0 && location <= 3) {
            page.top = int16_t(page.top + height);
        } else if (location >= 7) {
            page.bottom = int16_t(page.bottom - height);
            // A footer shortens the page but must not push the cells down, so the later origin
            // shift becomes 0.
            height = 0;
        }
    } else {
        height = 0;
    }
    const int32_t options = printOptions;
    CellRect range{0, 0, kSheetLastRow, kSheetLastColumn};
    ClipCellRect(sheet->content, &range);
    int16_t breaks[kBreakCapacity] = {};
    const int16_t across = SetHPageBreaks(window, &range, &page, options, breaks, kBreakCapacity);
    int16_t rowsPerPage = 1;
    const int16_t down = SetVPageBreaks(window, &range, &page, options, &rowsPerPage);
    const int32_t pages = int32_t(across) * down;
    uint32_t firstWanted = 1, lastWanted = kPMPrintAllPages;
    PMGetFirstPage(record->printSettings, &firstWanted);
    PMGetLastPage(record->printSettings, &lastWanted);
    const int32_t first = int32_t(std::min<uint32_t>(firstWanted, INT32_MAX));
    // With no pages, last is 0 and the loop never runs, which also keeps the division by across
    // from meeting zero.
    const int32_t last = int32_t(std::min<uint32_t>(lastWanted, uint32_t(pages)));

    ValidatePrintRecord(record);
    OSStatus error = POpenDocument(record);
    if (error == noErr) {
        for (int32_t p = first; p <= last && error == noErr && PMSessionError(record->session) == noErr; ++p) {
            ++printed;
            // A page that cannot begin ends the run, and the run answers its error.
            if (const OSStatus opened = POpenPage(record); opened != noErr) {
                error = opened;
                break;
            }
            GrafPtr pagePort = nullptr;
            GetPort(&pagePort);
            void* context = nullptr;
            if (PMSessionGetGraphicsContext(record->session, kPMGraphicsContextQuickDraw, &context) == noErr) {
                SetPort(static_cast<CGrafPtr>(context));
                // Pages run across before down: with 3 across, page 5 is column 2 of page row 2.
                const int16_t pageColumn = int16_t((p - 1) % across + 1);
                const int16_t pageRow = int16_t((p - 1) / across + 1);
                SetLUpdateRect(window, &LUpdateRect, options, pageColumn, pageRow, breaks, rowsPerPage,
                               range.bottom - range.top + 1);
                if (location >= 0)
                    SetOrigin(0, int16_t(-height));
                SetActiveRect(window, options, &updateRect);
                DrawContents(window);
                if (options & (kPrintLabels | kPrintGrid)) {
                    PenNormal();
                    ClipRect(&wideOpen);
                    FrameRect(&updateRect);
                }
                if (location >= 0) {
                    // The origin returns to 0 because pageClip is in page coordinates. The number
                    // passed on is printed, which counts pages of this run: printing pages 3 to 5
                    // passes 1, 2, 3.
                    SetOrigin(0, 0);
                    ClipRect(&pageClip);
                    DrawUserSignature(window, &pageClip, 45, printed, firstPage, WindowSheet(window));
                    firstPage = false;
                }
                SetPort(pagePort);
            }
            // Here and below, the first error is kept and later ones do not replace it.
            if (PClosePage(record) != 0 && error == noErr)
                error = 1;
        }
        // A session that failed is an error of the run too; the user's cancelling is not.
        if (const OSStatus session = PMSessionError(record->session); error == noErr && session != noErr)
            error = session;
        if (const OSStatus closed = PCloseDocument(record); closed != noErr && error == noErr)
            error = closed;
    }
    // The printing globals and active rectangle are put back before the dialog is hidden, as
    // hiding it redraws the window.
    IAmPrinting = 0;
    PrintingOrigin = LargePointRec{0, 0};
    if (WStateHandle again = GetWindowState(window))
        (**again).activeRect = keptActive;
    SetPort(keptPort);
    // Cancelling suppresses only the alert; the answer is still false.
    if (error != noErr && error != kPMCancel)
        ErrorNumAlert(kPrintErrorMessage, error);
    Hide_Pr_Dlg();
    SetPort(keptPort);
    return error == noErr;
}
