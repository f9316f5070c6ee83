// Handouts.cpp - handouts and speaker notes on paper: the ten page layouts, the page engine that places the
// slides, their labels, frames and note areas on a page, the title and page-number bands, and the jobs that
// print them through a print record's session.
//
// Each slide is drawn by redirected drawing of its page straight into the printed page's port
// (DrawHandoutPict: the page's area mapped onto the slide's rectangle), so the slide stays vector drawing with
// its text as text.
#include "document/slides/SlidePrinting.h"

#include "chart/objects/ChartObjects.h"
#include "core/ResourceStrings.h"
#include "core/UnicodeText.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "document/slides/OutlineFamilies.h"
#include "document/slides/SlidePictures.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/outline/OutlineEditing.h"
#include "document/windows/outline/OutlineItems.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/ElementTable.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/core/color/ColorEntries.h"
#include "drawing/editor/WindowUpdate.h"
#include "framework/Alerts.h"
#include "framework/InterfaceUtilities.h"
#include "framework/WindowScaling.h"
#include "framework/WindowState.h"
#include "shell/preferences/Preferences.h"
#include "shell/Shell.h"
#include "text/TextEngine.h"

#include <algorithm>
#include <cstring>
#include <string>

// Lays out slides with their labels, frames and notes on paper and runs the print job around them.
// PrintHandouts and PrintSpeakers share PrintPages, which opens the document, calls DrawAPage for
// each page and restores the global state at the end. DrawAPage first lets the title and number
// bands shrink the page, then divides the rest by a row of this table. For each slide the
// rectangles are made, then narrowed by margins and label, and then filled with the slide and with
// ruled lines or notes text. The order matters because each step works on rectangles the step
// before has changed.
const HOPageInfoRec HOPageInfo[10] = {
    {1, 1, 0x12, 0, 0}, {1, 2, 0x12, 0, 0}, {2, 2, 0x12, 0, 0}, {2, 3, 0x12, 0, 0}, {3, 5, 0x12, 0, 0},
    {1, 1, 0x0A, 0, 1}, {1, 2, 0x09, 1, 1}, {1, 3, 0x11, 1, 0}, {2, 2, 0x0A, 0, 1}, {1, 5, 0x11, 1, 0},
};

// The first page of the current job, from which printed numbers count: a job starting at page 3
// prints 1 on page 3 and 2 on page 4. PrintPages sets it before it draws.
int16_t keepFirstPage = 1;

namespace {

constexpr int16_t kPrintErrorContext = 13;
constexpr int16_t kNoNotesList = 8999;
constexpr int16_t kNoNotesIndex = 5;
constexpr uint8_t kDefaultLayout = 8;
constexpr int16_t kNoteLineStart = 9;
constexpr int16_t kNoteLineStep = 18;
constexpr int32_t kNoteInset = 768;   // 3 points inside the notes frame

// The handout dialog reads and writes these same bits as plain numbers, so a change here has to be
// made there too.
constexpr uint8_t kOptPageNumbers = 0x01, kOptNames = 0x02, kOptNumbers = 0x04, kOptTitle = 0x08,
                  kOptNumberFirst = 0x10, kOptTitleEveryPage = 0x20;
constexpr uint8_t kPlaceLeft = 0x01, kPlaceCentre = 0x02, kPlaceRight = 0x04, kPlaceTop = 0x08, kPlaceBottom = 0x20;

// Gives an empty handle when the block is too small for a SorterRec, so the caller can read the
// handout record without a size test of its own.
Handle SorterOfJob()
{
    Handle sorter = GetSorterHandle();
    return sorter && GetHandleSize(sorter) >= Size(sizeof(SorterRec)) ? sorter : Handle();
}

// Sets the port's text to the style (its colour from the document's list at full tint): the line height.
int16_t UseStyle(const HOTxInfoRec& style, int16_t sizeCap = 0)
{
    TextFont(style.font);
    // A cap of 0 means no cap.
    TextSize(sizeCap > 0 ? std::min<int16_t>(style.size, sizeCap) : style.size);
    TextFace(style.style);
    SetForeColor(style.color, 1.0f, 1.0f, nullptr);
    FontInfo info{};
    GetFontInfo(&info);
    return int16_t(info.ascent + info.descent + info.leading);
}

// Measuring leaves the port set to this style; callers put the text back with ResetText or choose
// another style before drawing.
int16_t StyleHeight(const HOTxInfoRec& style)
{
    GrafPtr port = nullptr;
    GetPort(&port);
    const int16_t height = UseStyle(style);
    return height;
}

void ResetText()
{
    TextFont(0);
    TextSize(0);
    TextFace(0);
    ForeColor(blackColor);
    BackColor(whiteColor);
}

// TextEdit alignment of a placement: centred when it says so or names no side.
int16_t AlignmentOf(uint8_t placement)
{
    // The results are TextEdit's values: 1 centres, 0 is left and -1 is right. Centre wins when it
    // is set together with a side.
    if ((placement & kPlaceCentre) || !(placement & (kPlaceLeft | kPlaceRight)))
        return 1;
    return (placement & kPlaceLeft) ? 0 : -1;
}

// Draws UTF-8 text in band, justified as the placement says, in the port's current text style.
void DrawInBand(const std::string& text, const Rect& band, uint8_t placement)
{
    // Empty text or a band without area draws nothing, so callers may pass a band of zero height.
    if (text.empty() || band.right <= band.left || band.bottom <= band.top)
        return;
    // The length is cut to 32767 because the call takes it as a 16-bit number.
    DrawUTF8TextInQDRect(text.data(), int16_t(std::min<size_t>(text.size(), 32767)), &band, AlignmentOf(placement),
                         0, false, nullptr);
}

std::string Pascal(const uint8_t* p, size_t most)
{
    // The length byte is not trusted beyond the given maximum: a length of 40 with a maximum of 31
    // yields 31 bytes.
    return std::string(reinterpret_cast<const char*>(p + 1), std::min<size_t>(p[0], most));
}

// The length of the longest prefix of at most most bytes that ends on a whole UTF-8 character.
size_t WholeCharacters(const uint8_t* bytes, size_t length, size_t most)
{
    if (length <= most)
        return length;
    size_t n = most;
    // Steps back while the first byte left out continues a character. With a maximum of 31 and a
    // three-byte character at 29 to 31, n goes from 31 to 29.
    while (n > 0 && (bytes[n] & 0xC0) == 0x80)
        --n;
    return n;
}

bool LabelAbove(const HandoutInfoRec& info)
{
    // Above needs the top bit without the bottom bit; with both or neither, the label goes below.
    return (info.label.placement & kPlaceTop) && !(info.label.placement & kPlaceBottom);
}

// A slide is printed when its sheet is found in the notebook and is not marked as left out of the
// show.
bool Printable(Handle notebook, int16_t sheetId)
{
    DrawRec page{};
    return IDtoDrawHandle(notebook, sheetId, &page) && !(page.flags & kDrawRecLeftOutOfShow);
}

// The job of PrintHandouts and PrintSpeakers.
Boolean PrintPages(DocWindow window, int16_t* first, int16_t* last, int16_t* progress, QVPrintInfo* record,
                   bool handouts)
{
    Handle sorter = SorterOfJob();
    if (!window || !record || !record->session.Id() || !sorter || !first || !last || !progress)
        return false;
    // Works on a copy, so repairs by CheckHandoutInfo do not reach the document and the values
    // hold still if the sorter's block moves.
    HandoutInfoRec info = reinterpret_cast<const SorterRec*>(*sorter)->handout;
    CheckHandoutInfo(&info);
    const uint32_t optionsWas = currentPrefs ? (**currentPrefs).optionFlags : 0;
    Rect pageRect{};
    PageFromPrintInfo(record->pageFormat, &pageRect);
    // Drawing a page shrinks pageRect by the title and number bands; without this copy each page
    // would come out smaller than the last.
    const Rect pageWas = pageRect;
    // Both flags stay set for the job and are cleared at the end; a new early return after this
    // point would have to clear them as well.
    Slide_Pict = IAmPrinting = 1;
    GrafPtr portWas = nullptr;
    GetPort(&portWas);

    // A first page of -1 asks for the range from the print settings. An open-ended last page is
    // clamped to 32767 here and then cut to the page count.
    if (*first == -1) {
        uint32_t f = 1, l = kPMPrintAllPages;
        PMGetFirstPage(record->printSettings, &f);
        PMGetLastPage(record->printSettings, &l);
        *first = int16_t(std::clamp<uint32_t>(f, 1, 32767));
        *last = int16_t(std::clamp<uint32_t>(l, 1, 32767));
    }
    *first = std::max<int16_t>(*first, 1);
    const HOPageInfoRec& layout = HandoutLayoutRow(info.layout, !handouts);
    const int16_t perPage = int16_t(layout.columns * layout.rows);
    const int16_t count = SorterSlideCount(sorter);
    // Rounds up: 7 slides at 3 to a page give 2 full pages and 1 more. The count includes slides
    // left out of the show, so this is an upper limit and DrawAPage may end the job sooner.
    const int16_t pages = int16_t(count / perPage + (count % perPage ? 1 : 0));
    *last = std::min(*last, pages);

    // The caller's progress value becomes 1, so a further call with the same variable does not
    // show the dialog again.
    if (*progress == 0) {
        if (!ShowNoWindows)
            Show_Pr_Dlg(1, nullptr);
        *progress = 1;
    }
    ValidatePrintRecord(record);
    int16_t error = POpenDocument(record);
    keepFirstPage = *first;
    PrintingOrigin = LargeZero;
    for (int16_t page = *first; error == 0 && page <= *last && PMSessionError(record->session) == noErr; ++page) {
        if ((error = POpenPage(record)) != 0)
            break;
        void* context = nullptr;
        Boolean more = true;
        if (PMSessionGetGraphicsContext(record->session, kPMGraphicsContextQuickDraw, &context) == noErr && context) {
            const CGrafPtr port = static_cast<CGrafPtr>(context);
            InterceptPrintProcs(port, 1);
            SetPort(port);
            SetLWLineWidth(9, 64);
            pageRect = pageWas;
            more = DrawAPage(sorter, &info, page, &layout, &pageRect, handouts);
            pageRect = pageWas;
            InterceptPrintProcs(port, 0);
            SetPort(portWas);
        }
        // An opened page is closed before the test for more slides, so the last page is closed as
        // well.
        if (const int16_t closed = PClosePage(record))
            error = closed;
        if (!more)
            break;
    }
    InterceptPrintProcs(nullptr, 0);
    const int16_t closed = PCloseDocument(record);
    // The earliest failure is kept; the result of closing counts when nothing went wrong before.
    if (error == 0)
        error = closed;
    const OSStatus session = PMSessionError(record->session);
    // A cancelled job ends without an alert, whether the cancel shows in the error or in the
    // session.
    if (error != 0 && error != kPMCancel && session != kPMCancel)
        ShowError(kPrintErrorContext, error);
    if (currentPrefs)
        (**currentPrefs).optionFlags = optionsWas;
    SetPort(portWas);
    IAmPrinting = Slide_Pict = 0;
    return error == 0 && session == noErr;
}

}   // namespace

// A number outside 1 to 10 falls back to layout 8. For speaker notes, layouts 1 to 4 move up by 5
// to rows that have a notes area, so 2 becomes 7; 5 and above stay.
const HOPageInfoRec& HandoutLayoutRow(uint8_t layout, bool speakerNotes)
{
    if (layout < 1 || layout > 10)
        layout = kDefaultLayout;
    if (speakerNotes && layout <= 4)
        layout = uint8_t(layout + 5);
    return HOPageInfo[layout - 1];
}

// Repairs the record in place and returns false if it had to change something or was given null.
bool CheckHandoutInfo(HandoutInfoRec* info)
{
    if (!info)
        return false;
    HandoutInfoRec defaults;
    InitDefaultHandoutInfo(&defaults);
    bool sound = true;
    if (info->layout < 1 || info->layout > 10) {
        info->layout = kDefaultLayout;
        sound = false;
    }
    if (info->title[0] > 31) {
        info->title[0] = uint8_t(WholeCharacters(info->title + 1, info->title[0], 31));
        sound = false;
    }
    // Size 0 is the one style fault tested; it is replaced by the default size while the style's
    // other fields are kept.
    for (auto [style, fallback] : {std::pair{&info->label, &defaults.label}, {&info->titleStyle, &defaults.titleStyle},
                                   {&info->pageNumber, &defaults.pageNumber}})
        if (style->size == 0) {
            style->size = fallback->size;
            sound = false;
        }
    return sound;
}

Boolean PrintHandouts(DocWindow window, int16_t* first, int16_t* last, int16_t* progress, QVPrintInfo* record)
{
    return PrintPages(window, first, last, progress, record, true);
}

Boolean PrintSpeakers(DocWindow window, int16_t* first, int16_t* last, int16_t* progress, QVPrintInfo* record)
{
    return PrintPages(window, first, last, progress, record, false);
}

// The search includes index itself, so a caller moving on passes the current index plus 1. It
// returns -1 when no printable slide is left.
int16_t FindNextSlide(Handle sorter, int16_t index)
{
    Handle notebook = GetCurrentNoteBook();
    for (int16_t i = std::max<int16_t>(index, 0); i < SorterSlideCount(sorter); ++i)
        if (Printable(notebook, SorterSlideAt(sorter, i)->sheetId))
            return i;
    return -1;
}

// Skips p pages of n printable slides. For page 3 at 4 to a page, p is 2, so 8 are passed over and
// the ninth is returned; slides left out of the show take up no place.
int16_t FindFirstSlide(Handle sorter, int16_t p, int16_t n)
{
    const int32_t wanted = int32_t(p) * n;
    int32_t counted = 0;
    for (int16_t i = FindNextSlide(sorter, 0); i >= 0; i = FindNextSlide(sorter, int16_t(i + 1)), ++counted)
        if (counted == wanted)
            return i;
    return -1;
}

// Draws one page and tells whether printable slides remain after it. False ends the job, also when
// the slides run out partway through the grid.
Boolean DrawAPage(Handle sorter, const HandoutInfoRec* info, int16_t page, const HOPageInfoRec* layout,
                  Rect* pageRect, Boolean handouts)
{
    const int16_t n = int16_t(layout->columns * layout->rows);
    int16_t i = FindFirstSlide(sorter, int16_t(page - 1), n);
    if (i < 0)
        return false;
    // Must come before the grid, because it takes the title and number bands off pageRect and the
    // slides share what is left.
    DrawHeaderOrFooter(info, page, pageRect);
    for (int16_t r = 0; r < layout->rows; ++r)
        for (int16_t c = 0; c < layout->columns; ++c) {
            if (i < 0 || i >= SorterSlideCount(sorter))
                return false;
            // Copied out of the sorter's block, since the drawing calls below may move memory.
            const SorterSlideRec slide = *SorterSlideAt(sorter, i);
            Rect slideRect{}, below{}, beside{};
            MakeRectForSlide(&slide, info, layout, c, r, pageRect, &slideRect, &below, &beside);
            // The label number is the place in the sorter, not the place among printed slides:
            // with the second entry left out, the labels run 1, 3.
            DrawSlideNamesAndAdjRect(&slide, int16_t(i + 1), info, layout, &slideRect, &below, &beside);
            Slide_Pict = IAmPrinting = 1;
            MakePictureAndPrint(sorter, &slideRect, i);
            PenNormal();
            ResetText();
            if (handouts)
                DrawNoteLines(layout, &below, &beside);
            else
                DrawSpeakerNotes(slide.sheetId, layout, &below, &beside);
            i = FindNextSlide(sorter, int16_t(i + 1));
        }
    return i >= 0;
}

// Draws the title and page number and takes their bands off pageRect. The job's first page shows
// the title in its own style; on later pages the title shares the number's line and style. With
// both options off the page keeps its full height.
void DrawHeaderOrFooter(const HandoutInfoRec* info, int16_t page, Rect* pageRect)
{
    const int16_t q = int16_t(page - keepFirstPage + 1);
    const uint8_t o = info->options;
    if (!(o & (kOptPageNumbers | kOptTitle)))
        return;
    const bool showTitle = (o & kOptTitle) && ((o & kOptTitleEveryPage) || q == 1);
    const bool showNumber = (o & kOptPageNumbers) && ((o & kOptNumberFirst) || q != 1);
    int16_t hT = StyleHeight(info->titleStyle), hN = StyleHeight(info->pageNumber);
    bool tT = info->titleStyle.placement & kPlaceTop, tN = info->pageNumber.placement & kPlaceTop;
    // After the first page the title is set in the page number's line, so its height and edge must
    // be those of the number.
    if (q != 1) {
        hT = hN;
        tT = tN;
    }
    int16_t topBand = 0, bottomBand = 0;
    if (showTitle && showNumber) {
        // On the same edge the two share one band as high as the taller: heights of 14 and 10 take
        // 14, not 24.
        if (tT == tN)
            (tT ? topBand : bottomBand) = std::max(hT, hN);
        else {
            (tT ? topBand : bottomBand) = hT;
            (tN ? topBand : bottomBand) = hN;
        }
    } else if (showTitle) {
        (tT ? topBand : bottomBand) = hT;
    } else if (showNumber) {
        (tN ? topBand : bottomBand) = hN;
    }
    // The bands lie between the old edges and the new ones, so the old rectangle is kept before
    // pageRect is reduced.
    const Rect was = *pageRect;
    pageRect->top = int16_t(pageRect->top + topBand);
    pageRect->bottom = int16_t(pageRect->bottom - bottomBand);
    const Rect topArea = {was.top, was.left, pageRect->top, was.right};
    const Rect bottomArea = {pageRect->bottom, was.left, was.bottom, was.right};
    const std::string title = Pascal(info->title, 31);

    if (showNumber || (showTitle && q != 1)) {
        std::string text = showNumber ? std::to_string(q) : std::string();
        // On page 2 with the title Plan this gives 2-Plan, or 2 Plan when scriptFlag is set, and
        // Plan alone when no number is shown.
        if (showTitle && q != 1)
            text = showNumber ? text + (Features && Features->scriptFlag ? " " : "-") + title : title;
        UseStyle(info->pageNumber);
        DrawInBand(text, tN ? topArea : bottomArea, info->pageNumber.placement);
    }
    if (showTitle && q == 1) {
        UseStyle(info->titleStyle);
        DrawInBand(title, tT ? topArea : bottomArea, info->titleStyle.placement);
    }
    ResetText();
}

// The sign picks the edge: a positive height lowers the top and a negative one raises the bottom,
// matching what adjForTitle returns.
void adjDestRect(Rect* rect, int16_t height)
{
    if (height > 0)
        rect->top = int16_t(rect->top + height);
    else if (height < 0)
        rect->bottom = int16_t(rect->bottom + height);
}

// The space to reserve for a label: positive for one above, negative for one below, 0 when neither
// names nor numbers are shown.
int16_t adjForTitle(const HandoutInfoRec* info)
{
    if (!(info->options & (kOptNames | kOptNumbers)))
        return 0;
    const int16_t height = StyleHeight(info->label);
    ResetText();
    return LabelAbove(*info) ? height : int16_t(-height);
}

// Finds the cell for column c and row r, takes off the label's space, fits the slide's proportions
// into it and derives the notes areas from the result. The variable m holds the bottom of the
// lower notes area.
void MakeRectForSlide(const SorterSlideRec* slide, const HandoutInfoRec* info, const HOPageInfoRec* layout,
                      int16_t c, int16_t r, const Rect* pageRect, Rect* rect, Rect* below, Rect* beside)
{
    const int16_t W = int16_t(pageRect->right - pageRect->left), H = int16_t(pageRect->bottom - pageRect->top);
    const int16_t t = adjForTitle(info);
    const int16_t columns = std::max<int16_t>(layout->columns, 1), rows = std::max<int16_t>(layout->rows, 1);
    int16_t m = 0;
    *below = *beside = Rect{};
    switch (layout->layoutBits) {
    // Slides alone: the page is divided evenly. A 540 by 720 page at 0, 0 with 2 columns and 3
    // rows has cells of 270 by 240, so column 1, row 2 starts at 270, 480.
    case 0x12: {
        const int16_t w = int16_t(W / columns), h = int16_t(H / rows);
        *rect = {pageRect->top, 0, int16_t(pageRect->top + h), w};
        OffsetRect(rect, int16_t(c * w), int16_t(r * h));
        adjDestRect(rect, t);
        break;
    }
    // Each row is halved, with the slide above and its notes below. At a height of 720 and one
    // row, k is 360; a 12 high label above leaves the slide 12 to 360 and puts m at 720.
    case 0x0A: {
        const int16_t w = int16_t(W / columns), k = int16_t(H / rows / 2);
        *rect = {pageRect->top, 0, int16_t(pageRect->top + k), w};
        OffsetRect(rect, int16_t(c * w), int16_t(r * 2 * k));
        adjDestRect(rect, t);
        m = int16_t(rect->bottom + k);
        break;
    }
    // The slide takes the left third of its column and the notes go beside it.
    case 0x09:
    case 0x11: {
        const int16_t w = int16_t(W / (columns * 3)), h = int16_t(H / rows);
        *rect = {pageRect->top, 0, int16_t(pageRect->top + h), w};
        OffsetRect(rect, int16_t(3 * w * c), int16_t(h * r));
        if (layout->layoutBits == 0x09) {
            // The cell's bottom is saved before the slide gives up its last third to the notes
            // below: a row of 360 leaves the slide 240 and keeps m at 360.
            m = rect->bottom;
            rect->bottom = int16_t(rect->bottom - h / 3);
        }
        adjDestRect(rect, t);
        break;
    }
    default: *rect = *pageRect; break;
    }
    const Rect page = {slide->pageRect[0], slide->pageRect[1], slide->pageRect[2], slide->pageRect[3]};
    // A slide without a page area skips the fitting and keeps the whole cell.
    if (page.right > page.left && page.bottom > page.top && CenterAdjust(rect, &page))
        ProporAdjust(rect, &page);
    // The notes areas are built after the fitting because they start at the slide's final edges;
    // the side area runs to the page's right edge.
    if (layout->notesBeside)
        *beside = {rect->top, rect->right, rect->bottom, pageRect->right};
    if (layout->notesBelow) {
        *below = {rect->bottom, rect->left, m, rect->right};
        if (layout->notesBeside)
            below->right = pageRect->right;
    }
}

// Takes a twentieth off each side of the slide, so 300 by 200 loses 15 left and right and 10 top
// and bottom. The notes areas follow the new edges, but their side towards the slide stays put,
// which leaves the margin as a gap.
void AdjustForMargins(Rect* rect, const HandoutInfoRec*, const HOPageInfoRec* layout, Rect* below, Rect* beside)
{
    const int16_t y = int16_t((rect->bottom - rect->top) / 20), x = int16_t((rect->right - rect->left) / 20);
    InsetRect(rect, x, y);
    if (layout->notesBeside) {
        beside->top = rect->top;
        beside->bottom = rect->bottom;
    }
    if (layout->notesBelow) {
        below->bottom = int16_t(below->bottom - y);
        below->left = rect->left;
        if (!layout->notesBeside)
            below->right = rect->right;
    }
}

void DrawSlideNamesAndAdjRect(const SorterSlideRec* slide, int16_t number, const HandoutInfoRec* info,
                              const HOPageInfoRec* layout, Rect* rect, Rect* below, Rect* beside)
{
    // The margins come first, since the label is placed from the slide's inset edges.
    AdjustForMargins(rect, info, layout, below, beside);
    if (info->options & (kOptNames | kOptNumbers)) {
        const int16_t line = UseStyle(info->label);
        // A quarter of the line height separates label and slide, so 12 gives 3.
        const int16_t gap = int16_t(line / 4);
        Rect label = {0, rect->left, 0, rect->right};
        if (LabelAbove(*info)) {
            label.bottom = int16_t(rect->top - gap);
            label.top = int16_t(label.bottom - line);
        } else {
            label.top = int16_t(rect->bottom + gap);
            label.bottom = int16_t(label.top + line);
        }
        std::string text;
        if (info->options & kOptNumbers) {
            text = std::to_string(number);
            if (info->options & kOptNames)
                text += "-" + Pascal(slide->name, 32);
        } else {
            text = Pascal(slide->name, 31);
        }
        DrawInBand(text, label, info->label.placement);
        if (layout->notesBelow)
            below->top = int16_t(below->top + line);
        ResetText();
    }
    Rect frame = *rect;
    // Moves the frame one pixel outside the slide, where the slide's drawing, clipped to its
    // rectangle, does not cover it.
    InsetRect(&frame, -1, -1);
    PenNormal();
    FrameRect(&frame);
}

void MakePictureAndPrint(Handle sorter, const Rect* slideRect, int16_t index)
{
    const SorterSlideRec* entry = SorterSlideAt(sorter, index);
    const DocWindow window = GetCurrentDocumentWindow();
    Handle notebook = GetCurrentNoteBook();
    if (!entry || !window || !NotebookHeader(notebook))
        return;
    const SorterSlideRec slide = *entry;   // the record may move while the page is drawn
    DrawRec page{};
    // A slide whose page or window state cannot be had is passed over; its frame and label are
    // already on the paper.
    if (!IDtoDrawHandle(notebook, slide.sheetId, &page) || !page.windowState || page.windowState.Id() == kNoWindowMarker)
        return;
    const WStateRec& state = **WStateHandle(page.windowState);
    // The stored page sizes are in 1/256 units, so dividing by 256 gives whole drawing units.
    const int32_t height = state.pageHeight / 256, width = state.pageWidth / 256;
    Rect source = {0, 0, int16_t(height), int16_t(width)};
    // Picks the slide's tile on its sheet: with pages 720 wide, tileAcross 1 makes the source run
    // from 720 to 1440.
    OffsetRect(&source, int16_t(slide.tileAcross * width), int16_t(slide.tileDown * height));
    GrafPtr port = nullptr;
    GetPort(&port);
    // Clipping keeps parts of the sheet that reach past the slide off the labels and notes; it is
    // opened wide again afterwards.
    ClipRect(slideRect);
    DrawHandoutPict(&slide, &source, slideRect);
    SetPort(port);
    ClipRect(&wideOpen);
    ResetText();
}

// Rules the notes areas starting 9 below the top and then every 18. An area from 100 to 150 gets
// lines at 109, 127 and 145; one less than 9 high gets none.
void DrawNoteLines(const HOPageInfoRec* layout, const Rect* below, const Rect* beside)
{
    if (!layout->notesBeside && !layout->notesBelow)
        return;
    PenNormal();
    ForeColor(blackColor);
    if (layout->notesBeside)
        for (int32_t y = beside->top + kNoteLineStart; y <= beside->bottom; y += kNoteLineStep) {
            MoveTo(beside->left, int16_t(y));
            LineTo(beside->right, int16_t(y));
        }
    if (layout->notesBelow)
        for (int32_t y = below->top + kNoteLineStart; y < below->bottom; y += kNoteLineStep) {
            MoveTo(below->left, int16_t(y));
            LineTo(below->right, int16_t(y));
        }
}

void DrawSpeakerNotes(int16_t sheetId, const HOPageInfoRec* layout, const Rect* below, const Rect* beside)
{
    if (!layout->notesBeside && !layout->notesBelow)
        return;
    PenNormal();
    // Where a layout has both areas, the text goes beside the slide.
    SpeakerNotes(sheetId, layout->notesBeside ? beside : below);
}

// Prints the note items of the slide's outline family one under another in a framed box, or a
// stock text when there are none. Without an outline, a family range or a window it draws nothing,
// not even the frame.
void SpeakerNotes(int16_t sheetId, const Rect* rect)
{
    int16_t start = 0, stop = 0;
    if (!gOut || !GetFamilyRange(sheetId, 0, 0, &start, &stop))
        return;
    const DocWindow window = GetCurrentDocumentWindow();
    if (!window || rect->bottom <= rect->top || rect->right <= rect->left)
        return;
    // The four conversions run with IAmPrinting at 0, and the old value is back before the frame
    // is drawn.
    const int16_t printing = IAmPrinting;
    IAmPrinting = 0;
    LargeRectRec area = {QDtoLCS(window, rect->top), QDtoLCS(window, rect->left), QDtoLCS(window, rect->bottom),
                         QDtoLCS(window, rect->right)};
    IAmPrinting = printing;
    FrameRect(rect);
    InsetLRect(&area, kNoteInset, kNoteInset);
    // LUpdateRect is shared, so it is saved here and put back after the last text.
    const LargeRectRec updateWas = LUpdateRect;
    bool printed = false;
    Handle textList = OutlineTextList(gOut);
    // The range includes stop. The loop also ends once the texts have used up the box, and later
    // notes are then not printed.
    for (int16_t i = start; i <= stop && area.top < area.bottom; ++i) {
        OutlineItemRec item{};
        if (!GetOutlineItem(gOut, i, &item) || !(item.flags & kOutlineItemNote))
            continue;
        TXHandle text = GetTxItem(window, item.itemId, textList);
        if (!text)
            continue;
        (**text).frameRect = area;
        (**text).destRect = area;
        (**text).flags &= ~kTXFlagActive;
        LUpdateRect = area;
        // The lines are wrapped to the new frame before drawing, so the height taken off the area
        // below is that of the text as printed.
        TXRewrap(text, nullptr);
        TXDraw(text, &LUpdateRect);
        // The next note starts where this one ends; the height has to be taken before the text is
        // disposed of.
        area.top += CalcTotalHeight(text);
        TXDispose(text);
        printed = true;
    }
    // Reached when the family holds no note item, when none yielded a text, or when the inset left
    // no height.
    if (!printed) {
        if (TXHandle text = NewOutlineTX(window, &area)) {
            Str255 none{};
            QVGetIndString(none, kNoNotesList, kNoNotesIndex);
            TXSet(text, reinterpret_cast<const char*>(none + 1), none[0]);
            (**text).flags &= ~kTXFlagActive;
            LUpdateRect = area;
            TXDraw(text, &LUpdateRect);
            TXDispose(text);
        }
    }
    LUpdateRect = updateWas;
    ResetText();
}
