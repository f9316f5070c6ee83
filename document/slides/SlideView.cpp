// SlideView.cpp - the slide view's thumbnail size.
#include "document/slides/SlideView.h"

#include "document/notebook/DocumentState.h"
#include "document/notebook/Notebook.h"
#include "document/slides/SlidePictures.h"
#include "document/slides/Slides.h"
#include "drawing/editor/WindowUpdate.h"
#include "framework/Alerts.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "toolbox/windows/Windows.h"

#include "core/ResourceStrings.h"
#include "core/UnicodeText.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "document/slides/SlideManagement.h"
#include "document/slides/SlideOrder.h"
#include "document/slides/SlideTransfer.h"
#include "document/slides/SlideUndo.h"
#include "document/slides/SorterTracking.h"
#include "document/windows/library/LibraryDrags.h"
#include "drawing/editor/WindowDrags.h"
#include "framework/WindowTable.h"
#include "document/slides/SorterViews.h"
#include "document/slides/SorterWindow.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/DrawingPages.h"
#include "document/windows/outline/OutlineEditing.h"
#include "document/windows/outline/OutlineItems.h"
#include "document/windows/outline/OutlineView.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/color/ColorProfiles.h"
#include "toolbox/color/ColorSync.h"
#include "framework/InterfaceUtilities.h"
#include "framework/ScrollBarButtons.h"
#include "framework/WindowClasses.h"
#include "shell/MenuBar.h"
#include "shell/SlideCommands.h"
#include "shell/ViewCommands.h"
#include "toolbox/cursors/Cursors.h"
#include "toolbox/events/Events.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// Shows a notebook's slides as a grid of thumbnails and handles their drawing, clicks, keys and
// drags. SlideClass receives the window's messages and hands on to SorterClass what it does not
// treat itself. Entering the view brings the slide list up to date, then the size message works
// out slides per row and the document size, on which drawing and hit testing rely through CellOf.
// Cells are kept in large coordinates (LCS) and turned into pixels only for drawing and mouse
// tests. A drag runs through tracker hooks that share globals such as tempWindow, dragMouse,
// tempDragRgn and breakDragging, so whoever changes these must put them back.
DocWindow SlideSorterWindow = 0;

namespace {

constexpr int32_t kCellMargin = 12800;   // 25 points each side of a thumbnail in its cell

}   // namespace

// Works out each thumbnail's size at the new scale, makes its picture again and lets the common
// cell grow to the largest one. A frame 38400 high holds a thumbnail of 25600; going from 1/4 to
// 1/2 gives 25600 * 4 / 1 * 1 / 2 = 51200, and the cell becomes 64000 high with its margin.
void ScaleSorterSlides(int16_t, int16_t, int32_t viewSize)
{
    Handle sorter = gSorterList;
    // The new numerator is in the low half and the denominator in the high half, the reverse of a
    // window's scale as ScaleNum and ScaleDen read it.
    const int16_t newNum = int16_t(uint32_t(viewSize) & 0xFFFF), newDen = int16_t(uint32_t(viewSize) >> 16);
    if (!WholeSorterRecord(sorter) || newNum <= 0 || newDen <= 0)
        return;
    UpdateSlideBounds();
    // The record is checked again because the bounds update may have changed it.
    if (!WholeSorterRecord(sorter))
        return;
    const int16_t oldNum = reinterpret_cast<SorterRec*>(*sorter)->scaleNumerator;
    const int16_t oldDen = reinterpret_cast<SorterRec*>(*sorter)->scaleDenominator;
    if (oldNum <= 0 || oldDen <= 0)
        return;
    // Interruption is held off while the pictures are made, as sizes at the old and new scale
    // would otherwise stand side by side in one list; the former setting comes back after the
    // loop.
    const int16_t allowWas = gAllowInterrupt;
    gAllowInterrupt = 0;

    LargeRectRec cell{};
    std::memcpy(reinterpret_cast<SorterRec*>(*sorter)->cellRect, &cell, sizeof cell);
    const int16_t count = SorterSlideCount(sorter);
    for (int16_t i = 0; i < count; ++i) {
        SorterSlideRec* slide = SorterSlideAt(sorter, i);
        LargeRectRec frame{};
        std::memcpy(&frame, slide->frame, sizeof frame);
        // The thumbnail's size: the cell less 25 points a side, at the new scale (integer steps in this
        // order, as stored sizes were always computed).
        int64_t height = int64_t(frame.bottom) - frame.top - kCellMargin;
        int64_t width = int64_t(frame.right) - frame.left - kCellMargin;
        height = height * oldDen / oldNum * newNum / newDen;
        width = width * oldDen / oldNum * newNum / newDen;
        // The upper limit leaves room for the margin, so that adding kCellMargin below cannot
        // overflow 32 bits.
        const int32_t h = int32_t(std::clamp<int64_t>(height, 0, INT32_MAX - kCellMargin));
        const int32_t w = int32_t(std::clamp<int64_t>(width, 0, INT32_MAX - kCellMargin));
        const int32_t scaled[4] = {0, 0, h, w};
        std::memcpy(slide->frame, scaled, sizeof scaled);
        const LargeRectRec grown = {0, 0, h + kCellMargin, w + kCellMargin};
        UnionLRect(&grown, &cell);
        // The cell is stored in every round, before the thumbnail is made, so the record already
        // holds the largest size so far.
        std::memcpy(reinterpret_cast<SorterRec*>(*sorter)->cellRect, &cell, sizeof cell);

        PicHandle thumb = PicHandle::FromId(slide->thumbnail);
        if (thumb && !IsValidHdl(thumb))
            thumb = PicHandle();   // never a handle of this session: nothing to free
        MakeThumbNailPict(slide, &thumb);
        // Making a picture can move or replace the record, so the slide pointer is looked up again
        // before the result is stored.
        if (!WholeSorterRecord(sorter) || !(slide = SorterSlideAt(sorter, i)))
            break;
        slide->thumbnail = thumb.Id();
    }
    gAllowInterrupt = allowWas;

    Handle notebook = GetCurrentNoteBook();
    if (const NoteBookRec* nb = NotebookHeader(notebook))
        if (SheetRec* sheet = SheetToPtr(notebook, nb->sorterId))
            sheet->rowHeight = cell.bottom;
    // Before the slide view has been entered once there is no SlideSorterWindow, and the current
    // document window stands in.
    const DocWindow window = SlideSorterWindow ? SlideSorterWindow : GetCurrentDocumentWindow();
    if (WStateHandle state = GetWindowState(window)) {
        QVSendMessage((**state).classProc, kMsgSizeStructure, window, nullptr);
        // The state is fetched anew since handling the size message may have changed it.
        if ((state = GetWindowState(window))) {
            const Rect content = (**state).viewRect;
            InvalWindowRect(window, &content);
        }
    }
    SetDirty(1);
    Stop_Watch(0);
}

// ---- The slide view's class ----------------------------------------------------------------------------------

namespace {

constexpr int16_t kSlideInset = 3;
constexpr int32_t kThumbnailInset = 25;   // pixels between a slide's frame and its thumbnail area
const RGBColor kDarkGrey = {0x4444, 0x4444, 0x4444};

enum : uint32_t { kKeyDelete = 51, kKeyLeft = 123, kKeyRight = 124, kKeyDown = 125, kKeyUp = 126 };
constexpr int16_t kMouseLimit = 2;     // pixels the dragged mouse may move and count as still
constexpr uint32_t kMouseDelay = 15;   // ticks held still past the content's edge before a scroll step

// Without a sorter record the cell is all zero, so callers that divide by its sides raise them to
// at least 1.
LargeRectRec SorterCell()
{
    LargeRectRec cell{};
    if (const SorterRec* rec = CurrentSorterRecord())
        std::memcpy(&cell, rec->cellRect, sizeof cell);
    return cell;
}

// Never below 1, which lets CellOf divide by it even before the first layout.
int16_t PerRow()
{
    const SorterRec* rec = CurrentSorterRecord();
    return rec && rec->slidesPerRow > 0 ? rec->slidesPerRow : int16_t(1);
}

// Slide i's cell (LCS): the sorter's cell moved to column i mod per-row, row i div per-row.
LargeRectRec CellOf(int16_t i)
{
    // With 3 slides per row and a cell of 64000 by 48000, slide 7 lies in column 1 of row 2 and
    // its cell is moved by 64000 across and 96000 down.
    LargeRectRec cell = SorterCell();
    const int32_t w = cell.right - cell.left, h = cell.bottom - cell.top;
    OffsetLRect(&cell, (i % PerRow()) * w, (i / PerRow()) * h);
    return cell;
}

// The scale holds the numerator in its high half and the denominator in its low half; a window
// without state counts as 1:1.
int32_t WindowScale(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    return state ? (**state).scale : 0x00010001;
}
int16_t ScaleNum(int32_t scale) { return int16_t(uint32_t(scale) >> 16); }
int16_t ScaleDen(int32_t scale) { return int16_t(uint32_t(scale) & 0xFFFF); }

// Writes a Pascal string, the length byte first. The buffer needs 16 bytes, since up to 15 are
// allowed behind the length.
void NumberText(int16_t n, unsigned char* text)
{
    text[0] = uint8_t(std::snprintf(reinterpret_cast<char*>(text + 1), 15, "%d", int(n)));
}

// Changes the current port's text settings and leaves them so; whoever measures or draws a number
// relies on this font being set in the same port.
void NumberFont()
{
    TextFont(DefaultFontScript() == 1 ? int16_t(0) : IntlSmallFont());
    TextSize(9);
    TextFace(normal);
}

// A colour of 0 leaves the pen colour as it is, so the same drawing code also serves output
// without the grey.
void Colour(int16_t colour, const RGBColor& c)
{
    if (colour)
        RGBForeColor(&c);
}

// Draws the slide as a sheet with its top right corner turned down. The fold is an eighth of the
// shorter side: 15 pixels for a frame of 160 by 120. Frame and shadow come first, because the
// corner is then erased out of them and the triangle is drawn into the gap.
void DrawSlideBorder(const Rect* r, int16_t colour)
{
    const int16_t fold = int16_t(std::min(r->right - r->left, r->bottom - r->top) / 8);
    PenSize(2, 2);
    Colour(colour, kDarkGrey);
    FrameRect(r);
    PenSize(1, 1);
    ForeColor(blackColor);
    MoveTo(r->right, int16_t(r->top + fold + 1));
    LineTo(r->right, r->bottom);
    LineTo(int16_t(r->left + 3), r->bottom);
    const Rect corner = {r->top, int16_t(r->right - fold), int16_t(r->top + fold), int16_t(r->right + 1)};
    EraseRect(&corner);
    // While the polygon is open, the moves and lines are recorded instead of drawn. Without a
    // polygon the fold is simply left out.
    PolyHandle triangle = OpenPoly();
    MoveTo(int16_t(r->right - fold), r->top);
    LineTo(int16_t(r->right - fold), int16_t(r->top + fold));
    LineTo(r->right, int16_t(r->top + fold));
    LineTo(int16_t(r->right - fold), r->top);
    ClosePoly();
    if (triangle) {
        Pattern grey{};
        FillPoly(triangle, GetQDGlobalsGray(&grey));
        Colour(colour, kDarkGrey);
        FramePoly(triangle);
        KillPoly(triangle);
    }
    ForeColor(blackColor);
    MoveTo(int16_t(r->right - 2), int16_t(r->top + fold));
    LineTo(int16_t(r->right - fold + 2), int16_t(r->top + fold));
    PenNormal();
}

void DrawSlideNum(DocWindow window, const Rect* r, int16_t n, int16_t colour)
{
    unsigned char text[16] = {};
    NumberText(n, text);
    Rect box = *r;
    NumberFont();
    MakeNumRect(text, &box, WindowScale(window));
    Colour(colour, kDarkGrey);
    DrawUTF8PStringInQDRect(text, &box, 1, 0, false, nullptr);
    FrameRect(&box);
    MoveTo(int16_t(box.left + 1), box.bottom);
    LineTo(box.right, box.bottom);
    LineTo(box.right, int16_t(box.top + 1));
    ForeColor(blackColor);
}

// The grey box is drawn for every slide and the mark only in an excluded one, so the box works as
// a check box that SlideClick toggles.
void DrawExcludeSymbol(const SorterSlideRec* slide, const Rect* r, int16_t n)
{
    Rect box{};
    GetExcludedRect(&box, r, n);
    if (SlideIsExcluded(GetCurrentNoteBook(), slide))
        if (PicHandle mark = GetPicture(kExcludePicture))
            DrawPicture(mark, &box);
    // The outline lies one pixel outside the box, where the mark does not cover it.
    Rect around = box;
    InsetRect(&around, -1, -1);
    Pattern grey{};
    PenPat(GetQDGlobalsGray(&grey));
    FrameRect(&around);
    PenNormal();
}

// The name box: below the thumbnail area t, inside frame r.
Rect NameBox(const Rect* t, const Rect* r, int32_t scale)
{
    Rect box = *r;
    MakeNameRect(t, &box, scale);
    return box;
}

void DrawSlideName(DocWindow window, const SorterSlideRec* slide, const Rect* t, const Rect* r, int16_t colour)
{
    // At a scale of 16:1 no name is drawn.
    const int32_t scale = WindowScale(window);
    if (ScaleNum(scale) == 16 && ScaleDen(scale) == 1)
        return;
    unsigned char name[34] = {};
    // Names are cut to 32 bytes so that they fit the local buffer, whatever length the record
    // gives.
    const size_t length = std::min<size_t>(slide->name[0], 32);
    name[0] = uint8_t(length);
    std::memcpy(name + 1, slide->name + 1, length);
    const Rect box = NameBox(t, r, scale);
    Colour(colour, kDarkGrey);
    DrawUTF8PStringInQDRect(name, &box, 1, 0, false, nullptr);
    ForeColor(blackColor);
}

// The window as the slide view shows it: its sorter current, the port set.
void Prepare(DocWindow window)
{
    SetSorterGlobals(window);
    SetPortWindowPort(window);
}

// Lays out the grid for the window's width. A content width of 200000 and cells of 64000 give 3
// slides per row, but 2 when there are only two slides; 7 slides at 3 per row need (7 - 1) / 3 + 1
// = 3 rows.
int16_t SizeProcedure(DocWindow window)
{
    SetPortWindowPort(window);
    SetSorterGlobals(window);
    // The general size handling goes first, because the rectangles read from the state below are
    // taken as it left them.
    ScrollWindClass(kMsgSizeStructure, window, nullptr);
    WStateHandle state = GetWindowState(window);
    SorterRec* rec = CurrentSorterRecord();
    if (!state || !rec)
        return 1;
    gActiveRect = (**state).activeRect;
    gContentRect = (**state).viewRect;
    gClipRect = gContentRect;
    const LargeRectRec cell = SorterCell();
    // Both sides are raised to at least 1, as the width is divided by below.
    const int32_t cellW = std::max<int32_t>(1, cell.right - cell.left), cellH = std::max<int32_t>(1, cell.bottom - cell.top);
    const int16_t count = SorterSlideCount(gSorterList);
    const int32_t contentW = QDtoLCS(window, gContentRect.right - gContentRect.left);
    int32_t perRow = std::max<int32_t>(1, contentW / cellW);
    // The slide count as upper limit also keeps the value within the 16 bits of slidesPerRow.
    perRow = std::min<int32_t>(perRow, std::max<int16_t>(count, 1));
    const bool changed = perRow != rec->slidesPerRow;
    rec->slidesPerRow = int16_t(perRow);
    const int32_t rows = (std::max<int16_t>(count, 1) - 1) / perRow + 1;
    (**state).docWidth = int32_t(std::min<int64_t>(int64_t(cellW) * perRow, INT32_MAX));
    (**state).docHeight = int32_t(std::min<int64_t>(int64_t(cellH) * rows, INT32_MAX));
    const LargeRectRec doc = {0, 0, (**state).docHeight, (**state).docWidth};
    Rect active{};
    LargeRectToRect(window, &doc, &active);
    // The scaled document rectangle is moved to where the content starts, behind the insets and
    // labels; its bottom is then cut at the content's edge.
    OffsetRect(&active, int16_t((**state).leftInset + (**state).labelWidth - active.left),
               int16_t((**state).topInset + (**state).labelHeight - active.top));
    active.bottom = std::min(active.bottom, gContentRect.bottom);
    (**state).activeRect = active;
    gActiveRect = active;
    // Only a new number of slides per row moves cells to other places, so only then is the whole
    // content redrawn.
    if (changed)
        InvalWindowRect(window, &gContentRect);
    // The scroll bars come last because the document size has to be stored first.
    ScrollWindClass(kMsgSetScroll, window, nullptr);
    return 1;
}

// When printing, only the buttons and slides are drawn: the window's content drawing, the colour
// matching and the clean-up belong to the screen alone.
int16_t DrawProcedure(DocWindow window)
{
    Prepare(window);
    // On the screen the slides' colours are matched from the internal RGB space to the display's.
    CMProfileRef display = nullptr;
    CMMatchRef matching = nullptr;
    if (!IAmPrinting) {
        ScrollWindClass(kMsgDrawContent, window, nullptr);
        SetupDrawing(window, 1);
        CMProfileRef internal = nullptr;
        // If either profile cannot be had, matching stays null and the slides are drawn with
        // unmatched colours.
        if (GetQVInternalSpaceProfile(&internal) == noErr && internal &&
            GetProfileForCurrentDisplay(&display) == noErr && display)
            NCMBeginMatching(internal, display, &matching);
    }
    PenNormal();
    DrawSorterButtons(window);
    DrawSlides(window);
    if (!IAmPrinting) {
        // Matching ends before the display profile it was begun with is closed.
        CMEndMatching(matching);
        if (display)
            CMCloseProfile(display);
        TextFont(0);
        TextSize(0);
        TextFace(normal);
        CleanupDrawing();
    }
    return 1;
}

// Prepares list, record and window state in that order and then sends the size message, which
// needs the cell and the new class. It answers 0 when the sorter record or the window state is
// missing.
int16_t EnterProcedure(DocWindow window)
{
    if (gOut && OutlineItemCount(gOut) == 0)
        OutlinerClass(kMsgNew, window, nullptr);
    SetSorterGlobals(window);
    if (GetOutlinerDirty() || SorterLacksOutlinePages())
        UpdateSorterList();
    SortSlides();
    DeleteInvalidSlides();
    SetSelectOrder();
    // The record is fetched only after the list was rebuilt, sorted and cleared, since a pointer
    // taken earlier could be stale.
    SorterRec* rec = CurrentSorterRecord();
    WStateHandle state = GetWindowState(window);
    if (!rec || !state)
        return 0;
    SetPortWindowPort(window);
    Rect port{};
    GetWindowPortBounds(window, &port);
    InvalWindowRect(window, &port);
    // DuplicateSlide reads this flag to choose between the slide bounds and the list bounds.
    rec->flags |= kSorterSlideViewShown;
    rec->laidOutCount = rec->slideCount;
    TextFont(rec->listStyle.font);
    TextSize(rec->listStyle.size);
    TextFace(normal);
    const unsigned char n[2] = {1, 'n'};
    // The width of an n is measured in the list style's font, so the font and size must be set
    // before this line.
    gCharWidth = StringWidth(n);
    UpdateSlideBounds();
    Handle notebook = GetNoteBookForQVWindow(window);
    if (const NoteBookRec* nb = NotebookHeader(notebook); nb && (rec = CurrentSorterRecord())) {
        std::memset(rec->title, 0, sizeof rec->title);
        // The length byte is copied along with the text, and the size of docName limits a length
        // that is too large.
        std::memcpy(rec->title, nb->docName, std::min<size_t>(size_t(nb->docName[0]) + 1, sizeof nb->docName));
    }
    if (!(state = GetWindowState(window)))
        return 0;
    WStateRec& s = **state;
    s.flags &= ~uint32_t(0x80);
    // The class is set before the size message goes out, so messages sent through classProc reach
    // this view from here on.
    s.classProc = ProcedureID(SlideClass);
    s.topInset = s.topInset;   // the toolbar's strip is the toolbar's to set
    s.labelHeight = 0;
    s.labelWidth = 0;
    gSubViewSize = Point{0, 0};
    s.vStripSize = 30;
    s.scale = 0x00010001;
    s.originV = 0;
    s.originH = 0;
    if (const NoteBookRec* nb = NotebookHeader(notebook))
        if (SheetRec* sheet = SheetToPtr(notebook, nb->sorterId))
            sheet->rowHeight = SorterCell().bottom - SorterCell().top;
    QVSendMessage(ProcedureID(SlideClass), kMsgSizeStructure, window, nullptr);
    SlideSorterWindow = window;
    QVSetMenuBar(window);
    InstallToolbar(window, "com.fenholtsw.corvantine.sortertoolbar", false);
    SetScrollButton(window);

    const int16_t modified = whichSlideModified;
    // A slide marked as modified gets its thumbnail made again on its own; without a valid mark,
    // all slides are checked and the missing or stale ones remade. The mark is cleared even when
    // the slide has no page.
    if (modified >= 0 && modified < SorterSlideCount(gSorterList)) {
        SorterSlideRec* slide = SorterSlideAt(gSorterList, modified);
        if (SlidePageState(GetCurrentNoteBook(), slide)) {
            PicHandle thumb = PicHandle::FromId(slide->thumbnail);
            if (thumb && !IsValidHdl(thumb))
                thumb = PicHandle();
            MakeThumbNailPict(slide, &thumb);
            if ((slide = SorterSlideAt(gSorterList, modified)))
                slide->thumbnail = thumb.Id();
        }
        whichSlideModified = -1;
    } else {
        UpdateSlideThumbNails(0);
    }
    InstallSlideKeyHandler(window);
    SetNotebookTitle(GetNoteBookForQVWindow(window));
    return 1;
}

// Sets the cursor for the mouse position and notes it in gCursor, which SlideClick later reads to
// tell a click on the name from one on the slide. The current port is changed only for converting
// the point.
int16_t MouseMoved(DocWindow window, const Point* global)
{
    WStateHandle state = GetWindowState(window);
    if (!state || !global)
        return 0;
    Point local = *global;
    GrafPtr portWas = nullptr;
    GetPort(&portWas);
    SetPortWindowPort(window);
    GlobalToLocal(&local);
    SetPort(portWas);
    if (PtInRect(local, &(**state).activeRect) && CurrentSorterRecord()) {
        const LargeRectRec cell = SorterCell();
        // Leaves out cells that end at or above the scrolled origin. With the origin at 100000 and
        // cells 48000 high the limit is 52000: the row starting at 48000 is skipped, the one at
        // 96000 is tested.
        const int32_t limit = (**state).originV - (cell.bottom - cell.top);
        LargePointRec p{};
        LocalToLarge(window, local, &p);
        for (int16_t i = 0; i < SorterSlideCount(gSorterList); ++i) {
            const LargeRectRec c = CellOf(i);
            if (c.top <= limit || !LPtInRect(&c, &p))
                continue;
            const Rect name = GetNameRect(window, i, int16_t(i + 1));
            if (PtInRect(local, &name)) {
                if (CursHandle cursor = GetCursor(kNameCursor))
                    SetCursor(*cursor);
                gCursor = kNameCursor;
                return kNameCursor;
            }
            // The mouse can be in one cell only, so when it is not over that cell's name the
            // search ends and the cursor is reset.
            break;
        }
    }
    Stop_Watch(0);
    gCursor = 0;
    return 0;
}

}   // namespace

// A click is passed on only inside gActiveRect, after Prepare has made this window's sorter
// current and the selection order has been brought up to date.
int16_t SlideClass(int16_t message, DocWindow window, void* data)
{
    switch (message) {
    case kMsgDrawContent:
        return DrawProcedure(window);
    case kMsgSizeStructure:
        return SizeProcedure(window);
    case kMsgContentClick: {
        Prepare(window);
        SetSelectOrder();
        const auto* click = static_cast<const ClickRec*>(data);
        return click && PtInRect(click->where, &gActiveRect) ? SlideClick(window, click) : int16_t(0);
    }
    case kMsgIn:
        return EnterProcedure(window);
    case kMsgMouseMoved:
        return MouseMoved(window, static_cast<const Point*>(data));
    default:   // the next and previous views among them
        return SorterClass(message, window, data);
    }
}

// Draws only the rows that meet the update rectangle. bottom is the lower edge of the current row:
// with cells 48000 high and 3 per row it is 48000 for slides 0 to 2 and 96000 from slide 3 on. The
// loop ends once a row starts below the update rectangle.
int16_t DrawSlides(DocWindow window)
{
    const int16_t count = SorterSlideCount(gSorterList);
    if (count == 0 || LUpdateRect.top >= LUpdateRect.bottom)
        return 0;
    SetSorterClip(&gContentRect);
    TextFace(normal);
    const LargeRectRec cellRect = SorterCell();
    const int32_t h = std::max<int32_t>(1, cellRect.bottom - cellRect.top);
    const int16_t perRow = PerRow();
    int32_t bottom = h;
    for (int16_t i = 0; i < count && bottom - h <= LUpdateRect.bottom; ++i) {
        if (bottom >= LUpdateRect.top) {
            const LargeRectRec cell = CellOf(i);
            Rect r{};
            LargeRectToRect(window, &cell, &r);
            // This second test is made in pixels and drops cells that end above the active area.
            if (r.bottom - 1 >= gActiveRect.top) {
                DrawOneSlide(window, i, &cell, int16_t(i + 1), 1);
                // The slide is looked up again because drawing may have made a thumbnail and moved
                // the record. Its frame then holds the cell it was last drawn in.
                if (SorterSlideRec* slide = SorterSlideAt(gSorterList, i))
                    std::memcpy(slide->frame, &cell, sizeof cell);
            }
        }
        if ((i + 1) % perRow == 0)
            bottom += h;
    }
    return 1;
}

// Draws one slide in layers: thumbnail first, then border, number, exclude box and name over it,
// and the selection last. A missing thumbnail is made here, so a slide whose picture was dropped
// needs nothing but a redraw.
void DrawOneSlide(DocWindow window, int16_t index, const LargeRectRec* cell, int16_t number, int16_t colour)
{
    if (!SorterSlideAt(gSorterList, index) || !cell)
        return;
    Rect r0{};
    LargeRectToRect(window, cell, &r0);
    ForeColor(blackColor);
    BackColor(whiteColor);
    PenNormal();
    Rect r = r0;
    InsetRect(&r, 1, 1);
    Rect t = r;
    InsetRect(&t, kThumbnailInset, kThumbnailInset);

    PicHandle thumb = PicHandle::FromId(SorterSlideAt(gSorterList, index)->thumbnail);
    if (thumb && !IsValidHdl(thumb))
        thumb = PicHandle();   // a handle of another session: made again
    if (!thumb) {
        // The port is saved around making the picture and the sorter's clip set again afterwards,
        // so that drawing goes on in the window as before.
        GrafPtr port = nullptr;
        GetPort(&port);
        SorterSlideRec* slide = SorterSlideAt(gSorterList, index);
        MakeThumbNailPict(slide, &thumb);
        SetPort(port);
        if ((slide = SorterSlideAt(gSorterList, index)))
            slide->thumbnail = thumb.Id();
        SetSorterClip(&gContentRect);
    }
    if (thumb && IsValidHdl(thumb)) {
        // The picture keeps its own size and is only moved to the thumbnail area's corner.
        Rect frame = QDGetPictureFrame(thumb);
        OffsetRect(&frame, int16_t(t.left - 1 - frame.left), int16_t(t.top - 1 - frame.top));
        DrawPicture(thumb, &frame);
    } else {
        EraseRect(&t);
        MoveTo(t.left, t.top);
        LineTo(t.left, t.top);
    }
    // Number, name and highlight are drawn from a copy, because a pointer into the record might
    // not survive the drawing calls.
    const SorterSlideRec copy = *SorterSlideAt(gSorterList, index);
    DrawSlideBorder(&r, colour);
    DrawSlideNum(window, &r, number, colour);
    DrawExcludeSymbol(&copy, &r, number);
    DrawSlideName(window, &copy, &t, &r, colour);
    ForeColor(blackColor);
    BackColor(whiteColor);
    PenNormal();
    Rect hilite = r0;
    InsetRect(&hilite, kSlideInset, kSlideInset);
    hilite.bottom = int16_t(hilite.bottom + 1);
    HiliteSlide(&hilite, kSlideInset, (copy.flags & kSlideSelected) ? 1 : 0);
}

// Turns the slide frame in q into the number's box; only its left and top edges count. At 1:1, a
// frame at left 10 and top 20, a text 6 wide and an ascent of 9 give left 15, right 27, top 25 and
// bottom 36. The answer is 1 for the small box at 16:1, else 0. The number font stays set in the
// port.
int16_t MakeNumRect(const unsigned char* text, Rect* q, int32_t scale)
{
    NumberFont();
    FontInfo info{};
    GetFontInfo(&info);
    const int16_t w = text ? UTF8StringWidth(text) : int16_t(0);
    const int16_t num = ScaleNum(scale), den = ScaleDen(scale);
    if (den == 1 && num == 16) {
        q->left = int16_t(q->left + 3);
        q->top = int16_t(q->top + 3);
        q->right = int16_t(q->left + w + 6);
        q->bottom = int16_t(q->top + 8);
        return 1;
    }
    q->left = int16_t(q->left + 5);
    q->top = int16_t(q->top + 4);
    const int16_t more = num == 4 ? 4 : num == 16 ? 2 : 0;
    q->left = int16_t(q->left + more);
    q->top = int16_t(q->top + more);
    q->right = int16_t(q->left + w + 6);
    q->bottom = int16_t(q->top + info.ascent + 2);
    q->top = int16_t(q->top + 1);
    q->bottom = int16_t(q->bottom + 1);
    return 0;
}

// q comes in as the slide's frame and goes out as the name's box, 12 pixels high and roughly
// midway between thumbnail and frame bottom. With t ending at 175 and q at 200 the box ends at 175
// + (200 - 5 - 175) / 2 + 9 = 194 and starts at 182.
void MakeNameRect(const Rect* t, Rect* q, int32_t scale)
{
    Rect box = *q;
    InsetRect(&box, 4, 4);
    const int16_t num = ScaleNum(scale), den = ScaleDen(scale);
    // At 16:1 the whole frame less 4 pixels a side serves as the name's box.
    if (num == 16 && den == 1) {
        *q = box;
        return;
    }
    const int16_t baseline = int16_t(t->bottom + (q->bottom - 5 - t->bottom) / 2 + 9);
    box.top = int16_t(baseline - 12);
    box.bottom = baseline;
    if (num == 4) {
        box.left = int16_t(box.left + 2);
        box.right = int16_t(box.right - 4);
    } else if (num == 16) {
        box.left = int16_t(box.left + 2);
        box.right = int16_t(box.right - 2);
    }
    *q = box;
}

// Computes the box afresh from the cell, so it works for slides not drawn yet; an index without a
// slide gives an empty rectangle.
Rect GetNumRect(DocWindow window, int16_t index, int16_t number)
{
    Rect r{};
    if (!SorterSlideAt(gSorterList, index))
        return r;
    const LargeRectRec cell = CellOf(index);
    LargeRectToRect(window, &cell, &r);
    unsigned char text[16] = {};
    NumberText(number, text);
    MakeNumRect(text, &r, WindowScale(window));
    return r;
}

Rect GetNameRect(DocWindow window, int16_t index, int16_t)
{
    Rect r{};
    if (!SorterSlideAt(gSorterList, index))
        return r;
    const LargeRectRec cell = CellOf(index);
    LargeRectToRect(window, &cell, &r);
    Rect t = r;
    InsetRect(&t, 20, 20);
    MakeNameRect(&t, &r, WindowScale(window));
    return r;
}

// Places a square to the right of the number box, half that box's height away. A number box from
// 15 to 27 across and 25 to 36 down gives 32 to 43 across and 26 to 37 down. A longer number
// pushes the square to the right, so the number passed must be the one shown.
void GetExcludedRect(Rect* out, const Rect* frame, int16_t number)
{
    if (!out || !frame)
        return;
    unsigned char text[16] = {};
    NumberText(number, text);
    Rect n = *frame;
    MakeNumRect(text, &n, 0x00010001);
    const int16_t height = int16_t(n.bottom - n.top);
    out->left = int16_t(n.right + height / 2);
    out->right = int16_t(out->left + height);
    out->top = int16_t(n.top + 1);
    out->bottom = int16_t(n.bottom + 1);
}

// Makes thumbnails that are missing or whose page is marked stale; force makes them all. Slides
// without page state are passed over. It answers 1 even when the work was cut short.
int16_t UpdateSlideThumbNails(int16_t force)
{
    if (!WholeSorterRecord(gSorterList))
        return 1;
    const SignedByte lock = LockSorter();
    const int16_t allowWas = gAllowInterrupt;
    gAllowInterrupt = 0;
    const int16_t count = SorterSlideCount(gSorterList);
    int16_t stopped = count;
    for (int16_t i = 0; i < count; ++i) {
        SorterSlideRec* slide = SorterSlideAt(gSorterList, i);
        const Handle page = SlidePageState(GetCurrentNoteBook(), slide);
        if (!page)
            continue;
        PicHandle thumb = PicHandle::FromId(slide->thumbnail);
        if (thumb && !IsValidHdl(thumb))
            thumb = PicHandle();
        WStateRec& pageState = **WStateHandle(page);
        if (thumb && !force && !pageState.thumbnailsStale)
            continue;
        // The mark is cleared before the call, so the reference into the page state is not used
        // after the picture is made. If the making fails, the thumbnail is set to 0 below, and
        // that alone causes a new attempt.
        pageState.thumbnailsStale = 0;
        const int16_t result = MakeThumbNailPict(slide, &thumb);
        if ((slide = SorterSlideAt(gSorterList, i)))
            slide->thumbnail = thumb.Id();
        if (result < 0) {
            stopped = i;
            break;
        }
    }
    // A rebuild that was stopped leaves the rest to be made when next drawn.
    for (int16_t i = stopped; i < count; ++i) {
        SorterSlideRec* slide = SorterSlideAt(gSorterList, i);
        if (PicHandle thumb = PicHandle::FromId(slide->thumbnail); slide->thumbnail && IsValidHdl(thumb))
            KillPicture(thumb);
        slide->thumbnail = 0;
    }
    gAllowInterrupt = allowWas;
    UnlockSorter(lock);
    return 1;
}

// Brings the sorter to the front, then the page of the first selected slide from start on. Passing
// the returned index plus 1 finds the next one; at -1 the sorter stays in front, unless there was
// no notebook to show.
int16_t FindTheSlide(DocWindow window, int16_t start)
{
    Handle notebook = GetNoteBookForQVWindow(window);
    const NoteBookRec* nb = NotebookHeader(notebook);
    if (!nb)
        return -1;
    SetFrontSheet(window, notebook, SheetRef{nb->sorterId, kSheetSorter});
    SetPortWindowPort(window);
    for (int16_t i = std::max<int16_t>(start, 0); i < SorterSlideCount(gSorterList); ++i) {
        const SorterSlideRec* slide = SorterSlideAt(gSorterList, i);
        if (slide->flags & kSlideSelected) {
            SetFrontSheet(window, notebook, SheetRef{slide->sheetId, kSheetDrawing});
            return i;
        }
    }
    return -1;
}

OSStatus HandleSlideKeys(EventHandlerCallRef, EventRef event, void* userData)
{
    // The window travels as the handler's user data, packed into the pointer.
    const DocWindow window = DocWindow(reinterpret_cast<uintptr_t>(userData));
    // The key comes as typed text; the key it was typed with rides along as the raw key event.
    EventRef raw = nullptr;
    uint32_t key = 0;
    if (!window || !event ||
        GetEventParameter(event, kEventParamTextInputSendKeyboardEvent, typeEventRef, nullptr, sizeof raw, nullptr,
                          &raw) != noErr || !raw ||
        GetEventParameter(raw, kEventParamKeyCode, typeUInt32, nullptr, sizeof key, nullptr, &key) != noErr)
        return eventNotHandledErr;
    return SorterViewKey(window, key, kSlideInset);
}

void InstallSlideKeyHandler(DocWindow window)
{
    // The handler has to be installed for this text input event, since it reads the raw key from a
    // parameter that this event carries.
    InstallViewKeyHandler(window, HandleSlideKeys,
                          EventTypeSpec{kEventClassTextInput, kEventTextInputUnicodeForKeyEvent});
}

// ---- Clicks -------------------------------------------------------------------------------------------------

int16_t SlideClick(DocWindow window, const ClickRec* click)
{
    // The tests run from the narrowest target to the widest: exclude box, double click, name, list
    // column, then drag. Each one that applies ends the click.
    if (!click || !CurrentSorterRecord())
        return 0;
    SetSorterClip(&gContentRect);
    LargePointRec p{};
    LocalToLarge(window, click->where, &p);
    int16_t hit = -1;
    for (int16_t i = 0; i < SorterSlideCount(gSorterList); ++i) {
        const LargeRectRec cell = CellOf(i);
        if (LPtInRect(&cell, &p)) {
            hit = i;
            break;
        }
    }
    // The sorter's clip is opened again before any of the drawing that follows.
    ClipRect(&wideOpen);
    PenNormal();
    if (hit < 0)
        return 0;

    // The exclude box toggles the page's place in the show without touching the selection.
    Rect frame{};
    const LargeRectRec cell = CellOf(hit);
    LargeRectToRect(window, &cell, &frame);
    // The frame is inset by one pixel as in DrawOneSlide, so the exclude box is computed from the
    // same rectangle that was drawn.
    InsetRect(&frame, 1, 1);
    Rect exclude{};
    GetExcludedRect(&exclude, &frame, int16_t(hit + 1));
    OffsetRect(&exclude, 1, 1);
    if (PtInRect(click->where, &exclude)) {
        DrawRec* draw = nullptr;
        if (IDtoPDrawHandle(GetCurrentNoteBook(), SorterSlideAt(gSorterList, hit)->sheetId, &draw) && draw) {
            draw->flags ^= kDrawExcludedFromShow;
            SetDirty(1);
        }
        Rect inval = exclude;
        // The redrawn area is a little larger than the box, so that its outline is included.
        InsetRect(&inval, -3, -3);
        InvalWindowRect(window, &inval);
        return 1;
    }
    SetPortWindowPort(window);
    // The selection is settled before the double click and the drag, as both act on the selected
    // slides.
    SetHilites(window, hit, kSlideInset);
    if (click->clickCount >= 2 && !(click->modifiers & shiftKey)) {
        EditSlideDo(0);
        return 1;
    }
    const SorterSlideRec* slide = SorterSlideAt(gSorterList, hit);
    // A shift click may have just deselected the slide, and any further flag also ends the click
    // here: only a slide that is selected and nothing else can be renamed or dragged.
    if (!slide || slide->flags != kSlideSelected)
        return 0;
    if (gCursor == kNameCursor) {
        // Idle messages go on while the button is down and may change gCursor, hence the second
        // test: the name is edited only if its cursor is still set on release.
        while (StillDown())
            QVSendMessage(ProcedureID(SlideClass), kMsgIdle, window, nullptr);
        if (gCursor == kNameCursor) {
            ChangeSlideAttributes(window, hit, kNameCursor);
            return 1;
        }
        return 0;
    }
    if (gCursor == kListCursor) {
        ChangeSlideAttributes(window, hit, kListCursor);
        return 1;
    }
    // A press held on the slide drags it: dropped on another slide of the view, the selection moves there
    // (one undo step, the outline following); over another window of the program the slides go there.
    allowCursorChange = 0;
    allowScroll = 1;
    LocalToLarge(window, click->where, &p);
    // With the button already up this was a plain click, and selecting was all there was to do.
    if (!StillDown())
        return 0;
    const Point offset = DragSorterList(window, hit, p, SpecialDragGrayRgn, kDragFree, SlideGetUpdateItems,
                                        SlideScrollMgr);
    if (offset.v != 0 || offset.h != 0) {
        // The tracker answers in pixels; the offset is converted to LCS and added to the point
        // where the drag began.
        const int32_t v = p.v + QDtoLCS(window, offset.v), h = p.h + QDtoLCS(window, offset.h);
        int16_t target = hit;
        // The search starts from the dragged slide itself, so a drop on that slide or outside all
        // cells moves nothing.
        if (NearestSlide(v, h, 0, 0, &target)) {
            MoveSlides(hit, target);
            if (WStateHandle state = GetWindowState(window)) {
                const Rect active = (**state).activeRect;
                InvalWindowRect(window, &active);
            }
            SetDirty(1);
        }
    } else {
        // No offset means the slide stayed where it was, and a press on its number then counts as
        // a click on the number.
        const Rect number = GetNumRect(window, hit, int16_t(hit + 1));
        if (PtInRect(click->where, &number))
            ChangeSlideAttributes(window, hit, gCursor);
    }
    return 0;
}

// Moves the drag region under the mouse at the distance in tempDragShift. With the mouse at 300,
// the region's left edge at 100 and a shift of 20, it moves by 180 to 280. The outline is drawn in
// exclusive-or mode, so drawing it twice in one place removes it.
void FixUpDragRgn(Point q, int16_t frame)
{
    if (!tempDragRgn)
        return;
    Rect bounds{};
    GetRegionBounds(tempDragRgn, &bounds);
    OffsetRgn(tempDragRgn, int16_t(q.h - bounds.left - tempDragShift.h), int16_t(q.v - bounds.top - tempDragShift.v));
    if (frame) {
        PenMode(patXor);
        Pattern grey{};
        PenPat(GetQDGlobalsGray(&grey));
        FrameRgn(tempDragRgn);
        PenNormal();
    }
}

// The point comes in window's local coordinates and is looked up in global ones. other is written
// only when the answer is 1.
int16_t SCAreWeInAnotherWindow(DocWindow window, Point local, DocWindow* other)
{
    Point global = local;
    WindowLocalToGlobal(window, &global);
    WindowRef found = 0;
    if (!FindActiveWindowAtPoint(global, &found) || found == window || !IsWindowVisible(found))
        return 0;
    if (other)
        *other = found;
    return 1;
}

namespace {

// The window classes over which a drag is handed to SlideDropper; over other windows it just goes
// on.
bool TakesSlides(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    if (!state)
        return false;
    const ProcPtr cls = (**state).classProc;
    return cls == ProcedureID(SlideClass) || cls == ProcedureID(SorterClass) || cls == ProcedureID(LibClass) ||
           cls == ProcedureID(DrawWindClass);
}

bool IsLibrary(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    return state && (**state).classProc == ProcedureID(LibClass);
}

// The point must be in this window's local coordinates. If no region can be made, the answer is
// false.
bool InVisibleRegion(DocWindow window, Point local)
{
    RgnHandle visible = NewRgn();
    if (!visible)
        return false;
    GetPortVisibleRegion(GetWindowPort(window), visible);
    const bool inside = PtInRgn(local, visible);
    DisposeRgn(visible);
    return inside;
}

}   // namespace

// The tracker's hook while the drag is over a foreign window. Leaving the visible part of that
// window breaks the inner drag; over a library, DragIntoLibrary sets the insert position and its
// answer decides whether to break.
void SlideDropMgr()
{
    if (!tempWindow)
        return;
    if (!InVisibleRegion(tempWindow, dragMouse)) {
        breakDragging = 1;
        return;
    }
    if (IsLibrary(tempWindow)) {
        specialTrackerBreak = 1;
        breakDragging = DragIntoLibrary(tempWindow, dragMouse, &libraryItem) ? 1 : 0;
        specialTrackerBreak = 0;
    }
}

// Runs a second tracking loop inside the target window while the drag of the source window waits.
// Port, clip, gContentRect, tempWindow and allowScroll are exchanged for the target's and put back
// at the end, because the outer drag goes on with them.
Point SlideDropper(DocWindow target, SorterTrackerProc tracker, int16_t axis, SorterDragHook hook)
{
    Point result = {0, 0};
    WStateHandle state = GetWindowState(target);
    if (!state || !tracker || !tempDragRgn)
        return result;
    const DocWindow source = tempWindow;
    GrafPtr savedPort = nullptr;
    GetPort(&savedPort);
    RgnHandle savedClip = NewRgn();
    GetClip(savedClip);
    SetPortWindowPort(target);
    RgnHandle visible = NewRgn();
    GetPortVisibleRegion(GetWindowPort(target), visible);
    SetClip(visible);
    Rect outline{};
    GetRegionBounds(tempDragRgn, &outline);
    Rect limit{};
    const Rect active = (**state).activeRect;
    SectRect(&outline, &active, &limit);
    const Rect contentWas = gContentRect;
    gContentRect = limit;
    // SlideDropMgr looks at tempWindow, so this must name the target while the tracker runs.
    tempWindow = target;
    const int16_t scrollWas = allowScroll;
    allowScroll = 0;
    Point mouse{};
    // The mouse is read after the port was switched, which gives it in the target's coordinates,
    // and the region is moved to match.
    GetMouse(&mouse);
    FixUpDragRgn(mouse, 0);
    result = tracker(tempDragRgn, mouse, &gContentRect, &limit, axis, hook);
    const bool inside = InVisibleRegion(target, dragMouse);
    const DocWindow from = source ? source : GetCurrentDocumentWindow();
    // Released inside the target counts as a drop. A break normally means that the mouse left, but
    // over a library it can also end a drop, so there a break inside the window still copies.
    if ((!breakDragging && inside) || (breakDragging && inside && IsLibrary(target))) {
        // The source is put back before copying, so CopySlide does not run with the target as the
        // drag's window.
        tempWindow = source;
        CopySlide(GetCurrentDocumentWindow() ? GetCurrentDocumentWindow() : from, target);
    }
    allowScroll = scrollWas;
    gContentRect = contentWas;
    tempWindow = source;
    SetPort(savedPort);
    if (savedClip) {
        SetClip(savedClip);
        DisposeRgn(savedClip);
    }
    if (visible)
        DisposeRgn(visible);
    // The flag is global and would otherwise outlast this inner drag.
    breakDragging = 0;
    return result;
}

// The tracker's hook for a drag in the slide view: it hands over to another window, or scrolls
// when the mouse rests above or below the content. The last position and the start of the rest are
// kept between calls.
void SlideScrollMgr()
{
    static Point saveMouse = {0, 0};
    static uint32_t startTime = 0;
    const DocWindow window = tempWindow;
    if (!window)
        return;
    const Point previous = saveMouse;
    saveMouse = dragMouse;
    DocWindow other = 0;
    if (SCAreWeInAnotherWindow(window, dragMouse, &other)) {
        if (TakesSlides(other)) {
            GrafPtr port = nullptr;
            GetPort(&port);
            const int16_t scrollWas = allowScroll;
            SlideDropper(other, SpecialDragGrayRgn, kDragFree, SlideDropMgr);
            allowScroll = scrollWas;
            SetPort(port);
            // GetMouse answers in the current port's coordinates, so the source window's port is
            // set first and the region then brought back under the mouse.
            SetPortWindowPort(window);
            Point mouse{};
            GetMouse(&mouse);
            FixUpDragRgn(mouse, 0);
        }
        return;
    }
    if (!InVisibleRegion(window, dragMouse))
        return;
    // Movement of up to 2 pixels on both axes since the last call counts as still; more restarts
    // the wait.
    if (std::abs(dragMouse.h - previous.h) > kMouseLimit || std::abs(dragMouse.v - previous.v) > kMouseLimit) {
        startTime = TickCount();
        return;
    }
    // The start time is not renewed after a scroll, so scrolling repeats on every call as long as
    // the mouse rests. The unsigned difference stays right when the tick count wraps.
    if (TickCount() - startTime < kMouseDelay || !tempDragRgn)
        return;
    if (dragMouse.v < gContentRect.top)
        DragScroll(window, tempDragRgn, 1);
    else if (dragMouse.v > gContentRect.bottom)
        DragScroll(window, tempDragRgn, -1);
}

// Looks for the cell that contains the point, not the closest one. The answer is 1 only when that
// slide differs from the one passed in *target; otherwise *target keeps its value.
int16_t NearestSlide(int32_t v, int32_t h, int16_t, int16_t, int16_t* target)
{
    if (!target)
        return 0;
    const LargePointRec p = {v, h};
    for (int16_t i = 0; i < SorterSlideCount(gSorterList); ++i) {
        const LargeRectRec cell = CellOf(i);
        if (LPtInRect(&cell, &p)) {
            if (i == *target)
                return 0;
            *target = i;
            return 1;
        }
    }
    return 0;
}

void SlideGetUpdateItems(const LargeRectRec* band, int16_t* first, int16_t* last)
{
    *first = -1;
    *last = -1;
    // Without a band, or when no cell meets it, both results stay at -1.
    if (!band)
        return;
    const int16_t count = SorterSlideCount(gSorterList);
    for (int16_t i = 0; i < count; ++i) {
        const LargeRectRec cell = CellOf(i);
        if (Lintersect(&cell, band)) {
            if (*first < 0)
                *first = i;
            *last = i;
        } else if (*first >= 0) {
            // The first cell that misses the band after a hit ends the search, so the result is
            // one unbroken run of indexes.
            break;
        }
    }
}
