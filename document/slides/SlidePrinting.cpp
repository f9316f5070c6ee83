// SlidePrinting.cpp - printing the slides through the drawing page's printing, the list view as a list of
// pages with a footer, and the print job of the sorter views, which prints what the sorter's print choice
// asks.
#include "document/slides/SlidePrinting.h"

#include "chart/objects/ChartObjects.h"
#include "core/UnicodeText.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "document/slides/SlideManagement.h"
#include "document/slides/SlideOrder.h"
#include "document/slides/Slides.h"
#include "document/slides/SorterViews.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/DrawingPrinting.h"
#include "document/windows/outline/OutlineEditing.h"
#include "document/windows/outline/OutlineItems.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/core/color/ColorEntries.h"
#include "framework/Alerts.h"
#include "framework/ClassMessages.h"
#include "framework/InterfaceUtilities.h"
#include "framework/WindowState.h"
#include "shell/preferences/Preferences.h"
#include "shell/printing/Printing.h"
#include "toolbox/cf/CFBundle.h"
#include "toolbox/cf/CFDate.h"
#include "toolbox/intl/DateFormatter.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr int16_t kPrintErrorContext = 13;
constexpr int16_t kOrientationQuestion = 1008;
constexpr uint16_t kAskedOrientation = 0x1;          // the notebook's page set-up: do not ask again
constexpr uint32_t kOptionPrintBackgrounds = 0x200;   // preferences: pages print with their backgrounds
constexpr int32_t kPageUnit = 1024;                   // the printed page size is a multiple of 4 points

// Recodes UTF-16 as UTF-8, needed because the date formatter returns UTF-16 text and DrawTextAt
// takes UTF-8. The branches pick one to four bytes by the size of the code point: U+00E9 falls
// below 0x800 and becomes C3 A9.
std::string Utf8(const std::u16string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t c = text[i];
        // A surrogate pair is joined into one code point before encoding: D83D DE00 gives 0x10000
        // + 0xF400 + 0x200 = 0x1F600. The bound on i + 1 keeps the step to the second unit inside
        // the string.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size())
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | c >> 6);
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | c >> 12);
            out += char(0x80 | (c >> 6 & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | c >> 18);
            out += char(0x80 | (c >> 12 & 0x3F));
            out += char(0x80 | (c >> 6 & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The edges come in the order left, right, top, bottom, while a Rect is filled top, left, bottom,
// right. Alignment follows the QuickDraw text values: 0 left, 1 centred, -1 right.
void DrawTextAt(const std::string& text, int16_t left, int16_t right, int16_t top, int16_t bottom, int16_t alignment)
{
    if (text.empty())
        return;
    const Rect box = {top, left, bottom, right};
    // The length is passed as a 16-bit number, so it is capped at 32767 before the cast; a longer
    // one would wrap.
    DrawUTF8TextInQDRect(text.data(), int16_t(std::min<size_t>(text.size(), 32767)), &box, alignment, 0, false,
                         nullptr);
}

// Whether the drawing record takes part in a slide print.
bool PrintablePage(uint16_t flags)
{
    // One set bit of the four is enough to keep a record out of the print.
    return !(flags & (kDrawRecLeftOutOfShow | kDrawRecNotInstalled | kDrawRecBackground | kDrawRecTemplate));
}

}   // namespace

// Pages are chosen by marking their drawing records; the drawing window class then prints what is
// marked. The result is true on every path, so a caller learns of a cancelled or empty job from
// the session's error, which PrintSorterJob reads after each kind.
Boolean PrintSlides(int16_t first, int16_t last, int16_t progress, QVPrintInfo* record)
{
    const DocWindow window = GetCurrentDocumentWindow();
    Handle notebook = GetCurrentNoteBook();
    NoteBookRec* nb = NotebookHeader(notebook);
    if (!window || !nb || !record || !record->session.Id())
        return true;
    if (progress)
        Hide_Pr_Dlg();
    IAmPrinting = 1;
    ClipRect(&wideOpen);
    // A first of -1 stands for all records; the 9999 is cut to the real record count just below.
    if (first == -1) {
        first = 1;
        last = 9999;
    }
    last = std::min<int16_t>(last, nb->drawingCount);
    // Every printable page from first to last (records counted from 1), the last one included.
    int16_t marked = 0;
    // Records count from 1 here but from 0 in NotebookDrawingAt, hence the i - 1. Starting at 1 or
    // more keeps a first of 0 or less from asking for a negative index.
    for (int16_t i = std::max<int16_t>(first, 1); i <= last; ++i)
        if (DrawRec* rec = NotebookDrawingAt(notebook, int16_t(i - 1)); rec && PrintablePage(rec->flags)) {
            rec->flags |= kDrawRecMarkedForOutput;
            ++marked;
        }
    // A page sheet is needed as well as marked records, because the print message below is sent
    // with a page in front.
    const int16_t openPage = GetFirstDrawing(kCategoryPage);
    if (marked == 0 || openPage < 0) {
        // No page to print: the job ends as a print without pages does, nothing sent or written.
        ClearPrintingMarks();
        IAmPrinting = 0;
        // An error already in the session is kept, so the no-pages status cannot hide an earlier
        // cause.
        if (PMSessionError(record->session) == noErr)
            PMSessionSetError(record->session, kPMNoPages);
        return true;
    }

    SheetRef front{};
    GetFrontSheet(window, &front);
    Rect page{};
    PageFromPrintInfo(record->pageFormat, &page);
    // The header pointer is fetched again after calls that may move the notebook's block; the same
    // is done after the alert and after printing.
    nb = NotebookHeader(notebook);
    if (!(nb->pageSetup.pageOptions & kAskedOrientation)) {
        const bool paperUpright = page.bottom - page.top > page.right - page.left;
        const bool slidesUpright = nb->pageSetup.pageHeight > nb->pageSetup.pageWidth;
        // The paper and the slides are compared only as upright or not, and a square counts as not
        // upright. With 595 by 842 paper and slides wider than they are high, the question is
        // asked.
        if (paperUpright != slidesUpright) {
            if (YesNoAlert(kOrientationQuestion, nullptr) != 1) {
                // Declined: the job ends as a cancelled one, nothing sent or written, nothing reported.
                ClearPrintingMarks();
                IAmPrinting = 0;
                PMSessionSetError(record->session, kPMCancel);
                return true;
            }
            // The bit is set only after a yes, so declining leaves the question open for the next
            // print.
            if ((nb = NotebookHeader(notebook)))
                nb->pageSetup.pageOptions = uint16_t(nb->pageSetup.pageOptions | kAskedOrientation);
        }
    }
    nb = NotebookHeader(notebook);
    // The copy is taken after the question, so putting it back undoes the paper size below but
    // keeps a bit set by a yes. When no question was needed, the bit set on the next line is
    // dropped again with the rest.
    const PageSetupRec kept = nb->pageSetup;
    nb->pageSetup.pageOptions = uint16_t(nb->pageSetup.pageOptions | kAskedOrientation);
    // Points become 256ths and are rounded down to whole units of 1024. A height of 842 points is
    // 215552, which holds 210 units, giving 215040 or 840 points; a width of 595 becomes 592.
    nb->pageSetup.pageHeight = (int32_t(page.bottom - page.top) * 256) / kPageUnit * kPageUnit;
    nb->pageSetup.pageWidth = (int32_t(page.right - page.left) * 256) / kPageUnit * kPageUnit;

    {
        // The page sheet is in front only while the print message runs; the sheet saved in front
        // goes back straight after, so the user's view is unchanged.
        SetFrontSheet(window, notebook, SheetRef{openPage, kSheetDrawing});
        record->printFlag = 0;   // the pages are marked
        DrawWindClass(kMsgPrint, window, record);
        SetFrontSheet(window, notebook, front);
    }
    if ((nb = NotebookHeader(notebook)))
        nb->pageSetup = kept;   // with the answered question's bit when the user said yes
    ClearPrintingMarks();
    return true;
}

// Without a sorter the row height is 0, which SetPageBreaks turns into no rows and no pages.
int16_t GetSlideRowInfo(DocWindow, int16_t* count, int32_t* rowHeight)
{
    Handle sorter = GetSorterHandle();
    *count = SorterSlideCount(sorter);
    *rowHeight = sorter ? reinterpret_cast<const SorterRec*>(*sorter)->listStyle.rowHeight : 0;
    return 1;
}

// The shift is made on a copy, since PrintSlideList passes the global updateRect and that must not
// move with it.
void SetActiveRect(DocWindow window, const Rect* rect)
{
    WStateHandle state = GetWindowState(window);
    if (!state)
        return;
    Rect active = *rect;
    OffsetRect(&active, (**state).labelWidth, (**state).labelHeight);
    (**state).activeRect = active;
}

// Works in 256ths of a point and counts whole rows only. For a page 700 points high, a heading of
// 20 and rows of 18 points, 174080 / 4608 gives 37 rows; 80 slides then need 3 pages, the last one
// holding 6.
int16_t SetPageBreaks(DocWindow window, const Rect* pageRect, int16_t* rowsPerPage)
{
    int16_t count = 0;
    int32_t rowHeight = 0;
    GetSlideRowInfo(window, &count, &rowHeight);
    WStateHandle state = GetWindowState(window);
    const int32_t heading = state ? int32_t((**state).labelHeight) * 256 : 0;
    const int32_t usable = int32_t(pageRect->bottom - pageRect->top) * 256 - heading;
    *rowsPerPage = int16_t(rowHeight > 0 ? std::clamp<int32_t>(usable / rowHeight, 0, 32767) : 0);
    // Returning here also keeps the division below from dividing by zero.
    if (*rowsPerPage <= 0)
        return 0;
    return int16_t(count / *rowsPerPage + (count % *rowsPerPage ? 1 : 0));
}

// Must run before each page is drawn, with n the rows left after the footer's row is taken off.
// With 36 rows of 4608 units, page 2 starts at 165888, and that offset goes into PrintingOrigin.
void SetUpdateRect(DocWindow window, LargeRectRec* rect, int16_t p, int16_t n, int16_t pageWidth)
{
    int16_t count = 0;
    int32_t h = 0;
    GetSlideRowInfo(window, &count, &h);
    // The last page may be short: page 3 at 36 rows would end at slide 108, but with 80 slides it
    // ends at 80.
    const int32_t last = int32_t(p) * n < count ? int32_t(p) * n : count;
    rect->top = int32_t(p - 1) * n * h;
    rect->left = 0;
    rect->bottom = count == 1 ? 1 : (last - 1) * h - 10;
    rect->right = int32_t(pageWidth) * 256;
    PrintingOrigin = {rect->top, rect->left};
    // updateRect holds only the size of the part, in points from a zero origin; its place in the
    // list is carried by PrintingOrigin. The clamp keeps both sides within 16 bits.
    updateRect = {0, 0, int16_t(std::clamp<int32_t>((rect->bottom - rect->top) / 256, 0, 32767)),
                  int16_t(std::clamp<int32_t>((rect->right - rect->left) / 256, 0, 32767))};
}

// Draws into the space of the row that PrintSlideList leaves free, under a line across the page.
// The clip and text settings are changed on the way and set to plain defaults at the end, not to
// what they were before.
void DrawFooter(DocWindow window, Handle sorter, const Rect* pageRect, int16_t p, Boolean numbered)
{
    if (!sorter || GetHandleSize(sorter) < Size(sizeof(SorterRec)))
        return;
    // The record is copied out of its handle because the drawing and text calls below may move
    // memory, and style refers into it to the end.
    const SorterRec rec = *reinterpret_cast<const SorterRec*>(*sorter);
    // Page 1 takes the title's style and later pages the page number's style, for the whole
    // footer.
    const HOTxInfoRec& style = p == 1 ? rec.handout.titleStyle : rec.handout.pageNumber;
    TextFont(style.font);
    TextSize(std::min<int16_t>(style.size, 14));
    TextFace(style.style);
    SetForeColor(style.color, 1.0f, 1.0f, nullptr);
    // The footer is one list row high, and at least 1 point, so the band is not empty when the row
    // height is 0.
    const int16_t e = int16_t(std::max<int32_t>(rec.listStyle.rowHeight / 256, 1));
    const Rect band = {int16_t(pageRect->bottom - e), pageRect->left, int16_t(pageRect->bottom + e), pageRect->right};
    ClipRect(&band);
    PenNormal();
    MoveTo(band.left, band.top);
    LineTo(band.right, band.top);
    FontInfo info{};
    GetFontInfo(&info);
    const int16_t top = int16_t(band.top + 2), bottom = int16_t(band.top + e);
    // The title is a length-prefixed string; limiting the length byte to 31 keeps a bad length
    // from reading past the title. An empty title gives way to the window's title.
    std::string title(reinterpret_cast<const char*>(rec.handout.title + 1), std::min<uint8_t>(rec.handout.title[0], 31));
    if (title.empty()) {
        CFStringRef name = nullptr;
        CopyWindowTitleAsCFString(WindowRef(window), &name);
        if (name) {
            title = CFStringToUTF8(name);
            CFRelease(name);
        }
    }
    // Three fields share the width without overlapping. On a page 540 points wide from 0, the
    // title gets 2 to 250, the number 250 to 290 and the date 290 to 537.
    const int16_t half = int16_t((pageRect->right - pageRect->left) / 2);
    DrawTextAt(title, int16_t(pageRect->left + 2), int16_t(pageRect->left + half - 20), top, bottom, 0);
    if (numbered)
        DrawTextAt(std::to_string(p), int16_t(pageRect->left + half - 20), int16_t(pageRect->left + half + 20), top,
                   bottom, 1);
    const DateFormatter dates(static_cast<CFLocaleRef>(nullptr), kDateFormatterShortStyle, kDateFormatterNoStyle);
    DrawTextAt(Utf8(dates.StringFromDate(CFAbsoluteTimeGetCurrent())), int16_t(pageRect->left + half + 20),
               int16_t(pageRect->right - 3), top, bottom, -1);
    ClipRect(&wideOpen);
    TextFont(0);
    TextSize(0);
    TextFace(0);
    ForeColor(blackColor);
}

// Prints through the sorter's own drawing: each page points the update and active rects at its
// part of the list and sends SorterClass a draw message. The window's view, active rect and port
// are borrowed for this and put back before returning.
Boolean PrintSlideList(DocWindow window, int16_t* first, int16_t* last, int16_t* progress, QVPrintInfo* record)
{
    WStateHandle state = GetWindowState(window);
    Handle sorter = GetSorterHandle();
    if (!state || !record || !record->session.Id() || !sorter || !first || !last || !progress)
        return false;
    const Rect activeWas = (**state).activeRect;
    Rect page{};
    PageFromPrintInfo(record->pageFormat, &page);
    const int16_t pageWidth = int16_t(page.right - page.left);
    IAmPrinting = 1;
    GrafPtr portWas = nullptr;
    GetPort(&portWas);
    // When another view is current it is told to leave and the sorter to enter, so the list is set
    // up as if shown. The end of the method sends the same pair of messages in reverse.
    const ProcPtr viewWas = (**state).classProc;
    const bool switched = viewWas != ProcedureID(SorterClass);
    if (switched) {
        QVSendMessage(viewWas, kMsgOut, window, nullptr);
        SorterClass(kMsgIn, window, nullptr);
    } else {
        // The list's columns are measured in its font: a list shown without being entered (a document opened
        // in it) has not measured them yet.
        MeasureListView(window, nullptr, nullptr);
        SetSorterGlobals(window);
    }
    updateRect = page;
    SetActiveRect(window, &updateRect);
    int16_t rows = 0;
    SetPageBreaks(window, &page, &rows);
    // The page count is worked out again below with the reduced rows, so the count SetPageBreaks
    // returns is not used. A result of 0 or less means the page has no room for a slide row.
    rows = int16_t(rows - 1);   // room for the footer
    int16_t count = 0;
    int32_t rowHeight = 0;
    GetSlideRowInfo(window, &count, &rowHeight);
    const int16_t pages = rows > 0 ? int16_t(count / rows + (count % rows ? 1 : 0)) : 0;

    // These defaults mean all pages, should the settings give no range. The values are clamped
    // before narrowing to 16 bits, and the last page is then cut to the pages the list fills.
    uint32_t f = 1, l = kPMPrintAllPages;
    PMGetFirstPage(record->printSettings, &f);
    PMGetLastPage(record->printSettings, &l);
    *first = int16_t(std::clamp<uint32_t>(f, 1, 32767));
    *last = std::min<int16_t>(int16_t(std::clamp<uint32_t>(l, 1, 32767)), pages);
    // The range has been read and the loop below applies it, so the settings are opened to all
    // pages. Left at 3 to 5, the range could be applied a second time to a job that holds only
    // three pages.
    PMSetPageRange(record->printSettings, 1, kPMPrintAllPages);
    PMSetFirstPage(record->printSettings, 1, false);
    PMSetLastPage(record->printSettings, kPMPrintAllPages, false);
    // A progress value of 0 means no earlier kind of this job has claimed the dialog. It becomes 1
    // even when windows are suppressed.
    if (*progress == 0) {
        if (!ShowNoWindows)
            Show_Pr_Dlg(1, nullptr);
        *progress = 1;
    }
    ValidatePrintRecord(record);
    int16_t error = rows > 0 ? POpenDocument(record) : int16_t(kPMNoPages);
    // Remembered apart from error, which may change during the loop: a document that was opened is
    // closed even after a page fails, and one that was not is never closed.
    const bool opened = error == 0;
    for (int16_t p = *first; error == 0 && p <= *last && PMSessionError(record->session) == noErr; ++p) {
        // A page that failed to open is left without PClosePage; every page that did open reaches
        // it, even when no drawing context was available.
        if ((error = POpenPage(record)) != 0)
            break;
        void* context = nullptr;
        if (PMSessionGetGraphicsContext(record->session, kPMGraphicsContextQuickDraw, &context) == noErr && context) {
            SetPort(static_cast<CGrafPtr>(context));
            RgnHandle clip = NewRgn();
            GetClip(clip);
            ClipRect(&page);
            // SetUpdateRect comes first because it fills the updateRect that the next call reads.
            SetUpdateRect(window, &LUpdateRect, p, rows, pageWidth);
            SetActiveRect(window, &updateRect);
            SetLWLineWidth(9, 64);
            SorterClass(kMsgDrawContent, window, nullptr);
            // The port is set again because drawing the list may have changed it, and the footer
            // must land on the same page.
            SetPort(static_cast<CGrafPtr>(context));
            DrawFooter(window, sorter, &page, p, true);
            SetClip(clip);
            DisposeRgn(clip);
            // The page's port is left before the page is closed, so it does not stay current
            // afterwards.
            SetPort(portWas);
        }
        if (const int16_t closed = PClosePage(record))
            error = closed;
    }
    if (opened) {
        // A failure on closing is reported only when nothing failed earlier, so the first cause is
        // the one shown.
        const int16_t closed = PCloseDocument(record);
        if (error == 0)
            error = closed;
    }
    const OSStatus session = PMSessionError(record->session);
    // A cancel, whether returned by a call or held by the session, ends the job without an alert.
    if (error != 0 && error != kPMCancel && session != kPMCancel)
        ShowError(kPrintErrorContext, error);
    IAmPrinting = 0;
    // The state is fetched again after printing, and the active rect goes back before the earlier
    // view is told to enter.
    if ((state = GetWindowState(window)))
        (**state).activeRect = activeWas;
    if (switched) {
        SorterClass(kMsgOut, window, nullptr);
        QVSendMessage(viewWas, kMsgIn, window, nullptr);
    }
    SetPort(portWas);
    // Reset so that the last page's offset does not carry over into later drawing.
    PrintingOrigin = LargeZero;
    return error == 0 && session == noErr;
}

// Brings the sorter up to date, then runs each chosen kind through its own print method on the
// same session. Settings changed for the job are put back at the end, and all paths after the
// first check must reach that part, which is why failures leave the loop with break and not
// return.
int16_t PrintSorterJob(DocWindow window, QVPrintInfo* record)
{
    Handle sorter = GetSorterHandle();
    if (!window || !record || !sorter)
        return 0;
    const int16_t choice = reinterpret_cast<const SorterRec*>(*sorter)->printChoice;
    // Saved because backgrounds are switched on for the whole job, whatever the user's preference.
    const uint32_t optionsWas = currentPrefs ? (**currentPrefs).optionFlags : 0;
    const int32_t printOptionsWas = printOptions;
    GrafPtr portWas = nullptr;
    GetPort(&portWas);
    // The drawing list is refreshed before the sorter is compared with the outline.
    if (Handle notebook = GetCurrentNoteBook())
        UpdateDrawingList(notebook);
    // The slides printed are the outline's pages: a sorter that has not followed the outline since pages were
    // made (a document saved before its sorter was shown, printed without showing it) follows it as a sorter
    // view that becomes current does.
    gSorterList = sorter;
    // New pages are added first, then sorted, and entries that are no longer valid are removed
    // last.
    if (GetOutlinerDirty() || SorterLacksOutlinePages()) {
        UpdateSorterList();
        SortSlides();
        DeleteInvalidSlides();
    }
    if (currentPrefs)
        (**currentPrefs).optionFlags |= kOptionPrintBackgrounds;
    printOptions = printOptionsWas;
    PMDestinationType destination = kPMDestinationInvalid;
    PMSessionGetDestinationType(record->session, record->printSettings, &destination);
    // To a file, the first kind chosen goes to the file asked for and each other one to a file of its own,
    // the kind's name put before the extension ("Talk.pdf", "Talk Handouts.pdf", "Talk Speaker notes.pdf").
    CFURLRef location = nullptr;
    CFStringRef format = nullptr;
    const bool toFile = destination == kPMDestinationFile;
    // Both the location and the format are needed to name further files. For other destinations
    // the two copy calls are skipped and both references stay null.
    const bool named = toFile &&
                       PMSessionCopyDestinationLocation(record->session, record->printSettings, &location) == noErr &&
                       PMSessionCopyDestinationFormat(record->session, record->printSettings, &format) == noErr;

    struct Kind {
        int16_t bit;
        CFStringRef name;   // the key of its localized name
    };
    const Kind kinds[] = {{kPrintChoiceSlides, CFSTR("Slides")},
                          {kPrintChoiceHandouts, CFSTR("Handouts")},
                          {kPrintChoiceNotes, CFSTR("Speaker notes")},
                          {kPrintChoiceList, CFSTR("Slide list")}};
    // Only the low four bits choose a kind: 0x6 prints handouts and then notes, while 0 falls back
    // to the slides.
    const int16_t chosen = (choice & 0xF) ? int16_t(choice & 0xF) : kPrintChoiceSlides;
    int16_t progress = 0;
    bool done = true, first = true;
    for (const Kind& kind : kinds) {
        if (!(chosen & kind.bit))
            continue;
        if (!first && toFile && !named)
            break;   // a file that cannot be named again holds the first kind alone
        // The session is pointed at the new file before the kind prints. For a job to Talk.pdf
        // with choice 0x6, handouts go to Talk.pdf and only the notes get a name of their own.
        if (!first && toFile) {
            CFStringRef name = CFCopyLocalizedString(kind.name, nullptr);
            CFURLRef own = CopyAppendedPrintDest(location, name ? name : kind.name);
            if (name)
                CFRelease(name);
            // When no location could be made, the status counts as a failure, so the kind is not
            // printed over the file before it.
            const OSStatus set = own ? PMSessionSetDestination(record->session, record->printSettings,
                                                               kPMDestinationFile, format, own)
                                     : OSStatus(memFullErr);
            if (own)
                CFRelease(own);
            if (set != noErr) {
                done = false;
                break;
            }
        }
        first = false;
        int16_t from = -1, to = -1;
        switch (kind.bit) {
        // The print call stands to the left of the && in each case, so a kind still runs after an
        // earlier one returned false; done only remembers the failure.
        case kPrintChoiceSlides: done = PrintSlides(-1, -1, progress, record) && done; break;
        case kPrintChoiceHandouts: done = PrintHandouts(window, &from, &to, &progress, record) && done; break;
        case kPrintChoiceNotes: done = PrintSpeakers(window, &from, &to, &progress, record) && done; break;
        default: done = PrintSlideList(window, &from, &to, &progress, record) && done; break;
        }
        // An error or cancel in the session stops the remaining kinds, which would share that
        // session.
        if (PMSessionError(record->session) != noErr)
            break;
    }
    if (named)   // the caller's session names the file it was given again
        PMSessionSetDestination(record->session, record->printSettings, kPMDestinationFile, format, location);
    // The copied references belong to this method, and CFRelease must not be given null, hence the
    // tests.
    if (location)
        CFRelease(location);
    if (format)
        CFRelease(format);
    if (progress)
        Hide_Pr_Dlg();
    if (currentPrefs)
        (**currentPrefs).optionFlags = optionsWas;
    IAmPrinting = 0;
    Slide_Pict = 0;
    SetPort(portWas);
    ClipRect(&wideOpen);
    return done ? 1 : 0;
}
