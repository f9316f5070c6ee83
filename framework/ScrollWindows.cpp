// ScrollWindows.cpp - the scrolling window class: its scroll bars, the layout of the view inside the
// window, the grey surround of the page, line/page/thumb arithmetic (generic and data sheet), moving the
// bits after a scroll, and automatic scrolling while the mouse is held outside the view.
#include "framework/ScrollWindows.h"

#include "core/CellBlock.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/SheetLimits.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "document/windows/DocumentWindows.h"
#include "document/slides/Slides.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/editor/WindowUpdate.h"
#include "framework/ClassMessages.h"
#include "framework/ScrollBarButtons.h"
#include "framework/WindowClasses.h"
#include "framework/WindowState.h"
#include "toolbox/events/Events.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>

// Runs the scrolling side of a window: it places two scroll bars, keeps the origin of the view
// within the document, and moves pixels when that origin changes. ScrollWindClass receives the
// messages and passes those it doesn't handle to WindClass. A click or a mouse held outside the
// view fills localScroll and sends kMsgScroll to the window's class; one of the scroll routines
// then changes the origin in the window state, and ScrollTheWindow shifts the bits and redraws the
// strip laid bare. SizeStructure must have stored viewRect before SetAScrollBar runs, since bar
// ranges, origin limits and activeRect are worked out from it.
ScrollRec localScroll = {};
// ScrollTheWindow raises this around its forced redraw, so drawing code can tell a scroll's
// repaint from an ordinary update.
Boolean gScrollInProgress = false;

namespace {

// New gives this maximum to both axes; SetAScrollBar replaces the vertical one for a data sheet
// with a number of rows.
constexpr int16_t kDefaultScrollMax = 19998;
constexpr int16_t kEditStripTop = 36;            // the grey surround starts below a data window's edit strip
constexpr int32_t kQuantum = 1024;               // 4 points
// At 2:3, 768 units are 3 points and so 2 whole pixels; the usual 1024 would be 2.67 pixels, and
// the shifted bits would not line up with newly drawn ones.
constexpr int32_t kQuantum23 = 768;              // 3 points, at the 2:3 scale
// 32767 pixels x 256 is 8388352, so this is the first distance beyond what a 16-bit pixel amount
// can hold.
constexpr int32_t kFullRedrawMove = 8388353;     // LCS; a thumb move this far redraws everything
// SizeStructure never makes a bar shorter than this, however small the window.
constexpr int16_t kMinBarLength = 50;

// Automatic scrolling: the mouse must stay within kMouseLim pixels for kMouseDelay ticks.
Point lastMouse = {-22222, -22222};
// Measured against the previous call's position, not against where the wait began, so a slow drift
// does not restart the wait.
constexpr int16_t kMouseLim = 2;
// In ticks of 1/60 second: a quarter of a second.
constexpr uint32_t kMouseDelay = 15;
// Tick of the last real movement. The far-off initial lastMouse makes a first call outside the
// view count as movement, which sets this before it is compared.
uint32_t startTime = 0;

ProcPtr ClassOf(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    return state ? (**state).classProc : 0;
}

// Goes to the class recorded in the window state rather than straight to ScrollWindClass, so that
// a more specific class sees the message first and can answer it its own way.
int16_t SendToClass(DocWindow window, int16_t message, void* data = nullptr)
{
    return QVSendMessage(ClassOf(window), message, window, data);
}

// The strip's buttons are controls of the same window, so the control type alone is not enough:
// anything carrying the strip's signature is refused. A control without an id still counts as a
// scroll bar.
bool IsScrollBar(ControlRef control)
{
    const int16_t proc = GetControlProcID(control);
    if (proc != scrollBarProc && proc != kControlScrollBarLiveProc)
        return false;
    ControlID id{};
    return GetControlID(control, &id) != noErr || id.signature != kStripControlSignature;
}

bool IsSplit(DocWindow window) { return SplitWindClass(kMsgCheckForSplit, window, nullptr) != 0; }

// The view's offset inside the window: what the origin lies below position 0.
int32_t OffsetV(const WStateRec& s) { return int32_t(s.viewRect.top - s.topInset - s.labelHeight); }
// Straight after SizeStructure both offsets equal the port's own left and top, because viewRect
// was built by adding the same inset and label size. They differ once viewRect is moved by other
// code. Minus the offset is the lowest origin allowed.
int32_t OffsetH(const WStateRec& s) { return int32_t(s.viewRect.left - s.leftInset - s.labelWidth); }

int32_t Quantum(const WStateRec& s) { return s.scaleNum == 2 && s.scaleDen == 3 ? kQuantum23 : kQuantum; }

// Rounds p down to a whole number of quanta above lowest: 5000 with lowest 0 and quantum 1024
// gives 4096. The division truncates toward zero, so p must not be below lowest; the callers apply
// that limit first.
int32_t Snap(int32_t p, int32_t lowest, int32_t quantum)
{
    return int32_t(lowest + int64_t(quantum) * ((int64_t(p) - lowest) / quantum));
}

// The clamp keeps the result within int16_t and stops at -32767, so the amount can also be negated
// without overflow.
int16_t Pixels(DocWindow window, int64_t lcs)
{
    return int16_t(std::clamp<int32_t>(LCStoQD(window, SaturateLCS(lcs)), -32767, 32767));
}

// These classes only skip the end limit inside ScrollUpDown and ScrollRightLeft. SetAScrollBar,
// called right after, still holds the origin to the document size less the view.
bool ScrollsPastEnd(ProcPtr cls) { return cls == ProcedureID(OutlinerClass) || cls == ProcedureID(TXWindowClass); }

// The data sheet's vertical bar maximum: its used rows rounded down to a hundred plus 100; below 900
// that becomes 1000; a sheet reaching the last hundred takes the whole sheet (32001 rows). The current
// cell counts as used, so the range always reaches the cell the user moved to. A sorter, text or outliner
// sheet's content is not a cell block: it has no used rows.
int16_t DataRowsMax(const SheetRec& sheet)
{
    const bool cells = (sheet.flags & kSheetFlagsNotData) == 0 && IsValidHdl(sheet.content);
    // The low 16 bits of the cell block's size are its row count.
    const int32_t used = cells ? (CellGetSize(sheet.content) & 0xFFFF) : 0;
    const int32_t rows = std::max<int32_t>(used, sheet.currentCell.row);
    // A full hundred is added even to an exact multiple, so 1234 and 1200 rows both give 1300,
    // while 750 rows give 800 and then become 1000.
    int32_t max = rows / 100 * 100 + 100;
    if (max < 900)
        max = 1000;
    // 31950 rows give 32000, which becomes 32001. Larger results are cut to the same value, so the
    // return always fits int16_t.
    if (max >= 32000)
        max = 32001;
    return int16_t(max);
}

// Layout (kMsgSizeStructure): bars at the right and bottom edges, the view inside them.
int16_t SizeStructure(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    if (!state)
        return 0;
    SetPortWindowPort(window);
    Rect r{};
    GetWindowPortBounds(window, &r);
    // Must come before the horizontal bar is placed, whose left end depends on the answer. For a
    // window that is not the current document window the answer is 0, and the bar then starts at
    // the window's left edge.
    if (!((**state).flags & kWindowNoButtonStrip))
        (**state).hStripSize = SetScrollBarButtons(window);
    r.top = int16_t(r.top + (**state).topInset);
    Rect content = r;
    content.left = int16_t(content.left + (**state).leftInset);

    if (ControlRef bar = FindScrollBar(window, kVScrollBarRef)) {
        // Hidden while its bounds change and shown again afterwards, so that no image of the bar
        // stays behind at the old place.
        HideControl(bar);
        // In a port 400 pixels high without inset or strip, top is -1 and the length 388, so the
        // bar ends at 387, 13 above the bottom.
        int16_t top = int16_t(r.top - 1 + (**state).vStripSize);
        // The strip's room is taken once, by the top: the bar runs from there to 13 pixels above the
        // bottom (its lower end under the horizontal bar's corner).
        int16_t length = int16_t(r.bottom - top - 13);
        // In a very low window the top moves up by what is missing, so the lower end stays put and
        // the bar may run over the strip's room.
        if (length < kMinBarLength) {
            top = int16_t(top - (kMinBarLength - length));
            length = kMinBarLength;
        }
        Rect b = {top, int16_t(r.right - kScrollBarSpace), int16_t(top + length), int16_t(r.right - kScrollBarSpace + kScrollBarSize)};
        SetControlBounds(bar, &b);
        ShowControl(bar);
    }
    content.right = int16_t(content.right - kScrollBarSpace);
    if (ControlRef bar = FindScrollBar(window, kHScrollBarRef)) {
        HideControl(bar);
        // content.left holds only the inset at this point. The label width is added after the bars
        // are placed, so the bar also spans the label column.
        int16_t left = int16_t(content.left - 1 + (**state).hStripSize);
        int16_t length = int16_t(r.right - left - 13);
        // The split button's room: its 19 pixels at right - 34 and the 2 the bar's end would still
        // overlap it by (the bar runs 2 pixels under its right neighbour), so that redrawing the bar
        // never paints over the button.
        if ((**state).flags & kWindowShortHScroll)
            length = int16_t(length - 21);
        // As with the vertical bar, the far end stays fixed and the near end gives way, here to
        // the left over the buttons.
        if (length < kMinBarLength) {
            left = int16_t(left - (kMinBarLength - length));
            length = kMinBarLength;
        }
        Rect b = {int16_t(r.bottom - kScrollBarSpace), left, int16_t(r.bottom - kScrollBarSpace + kScrollBarSize), int16_t(left + length)};
        SetControlBounds(bar, &b);
        ShowControl(bar);
    }
    content.bottom = int16_t(content.bottom - kScrollBarSpace);
    // Labels are taken off last: viewRect is the cell or page area alone, and OffsetV and OffsetH
    // rely on exactly these terms.
    content.top = int16_t(content.top + (**state).labelHeight);
    content.left = int16_t(content.left + (**state).labelWidth);
    (**state).viewRect = content;
    (**state).activeRect = content;
    // A split window gets an active rectangle without height, and its bars are not set here.
    // Otherwise kMsgSetScroll sets the ranges, limits the origin and shrinks activeRect to the
    // document; it reads the viewRect stored just above.
    if (IsSplit(window))
        (**state).activeRect.bottom = 0;
    else
        ScrollWindClass(kMsgSetScroll, window, nullptr);
    return 1;
}

// The grey surround: what lies below and right of the active rectangle inside the view.
int16_t DrawContent(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    // Also answers 1 when nothing is painted.
    if (!state || ((**state).flags & 0x80))
        return 1;
    SetPortWindowPort(window);
    Rect view = (**state).viewRect;
    // Widened to the window's left edge so that the label column beside the empty area below the
    // document turns grey as well.
    view.left = 0;
    view.top = GreySurroundTop(window);
    Rect port{};
    GetWindowPortBounds(window, &port);
    port.right = int16_t(port.right - kScrollBarSpace);
    port.bottom = int16_t(port.bottom - kScrollBarSpace);
    RgnHandle grey = NewRgn();
    RgnHandle active = NewRgn();
    RgnHandle clip = NewRgn();
    RectRgn(grey, &view);
    // Keep what lies below or right of the active rectangle: the view less the part above-left of it.
    const Rect a = (**state).activeRect;
    // Starts at the view's corner, not the active rectangle's, so labels above and to the left are
    // spared. With the active rectangle ending at 300 down and 350 across, only what is below 300
    // or right of 350 remains to paint.
    Rect keep = {view.top, view.left, a.bottom, a.right};
    RectRgn(active, &keep);
    DiffRgn(grey, active, grey);
    RectRgn(clip, &port);
    // Keeps the paint off both scroll bars even if viewRect reaches beneath them.
    SectRgn(grey, clip, grey);
    const RGBColor mid = {0x8080, 0x8080, 0x8080};
    RGBForeColor(&mid);
    PaintRgn(grey);
    // The port's foreground colour outlives this call, and later drawing in the window would come
    // out grey. The former colour is not saved; it is simply set to black.
    const RGBColor black = {0, 0, 0};
    RGBForeColor(&black);
    DisposeRgn(grey);
    DisposeRgn(active);
    DisposeRgn(clip);
    return 1;
}

int16_t DrawWindowControls(DocWindow window)
{
    SetPortWindowPort(window);
    // Content drawing may have left a narrow clip, which would cut off the bars and the grow icon.
    // The clip is left wide open on return.
    ClipRect(&wideOpen);
    DrawGrowIcon(window);
    DrawControls(window);
    WStateHandle state = GetWindowState(window);
    // The button lists are shared and laid out for the current document window only, so a window
    // behind it draws its bars but not the strip.
    if (state && window == GetFrontWindowOfClass(kDocumentWindowClass, true) &&
        ((**state).vStripSize || (**state).hStripSize))
        return SendToClass(window, kMsgDrawScrollArea);
    return 0;
}

// The scroll-bar part of a click; true when a bar took it. point is window-local.
bool TrackBars(DocWindow window, Point point)
{
    ControlRef control = 0;
    const ControlPartCode part = FindControl(point, window, &control);
    // Part 0 means no part was hit, and 254 and 255 stand for disabled and inactive controls. The
    // strip's buttons are found by FindControl too and are turned away here.
    if (!control || !IsScrollBar(control) || part < 1 || part > 253)
        return false;
    // Filled in before tracking because the action procedure is handed only the control and the
    // part.
    localScroll.window = window;
    localScroll.control = control;
    if (part == kControlIndicatorPart) {
        // The thumb is tracked without an action procedure, so the view moves once, on release. A
        // release too far from the bar returns another part and scrolls nothing.
        if (TrackControl(control, point, nullptr) == kControlIndicatorPart) {
            localScroll.direction = kScrollThumb;
            SendToClass(window, kMsgScroll, &localScroll);
        }
    } else {
        // Cleared only while the arrow or page area is held and MyScrollWindProc scrolls
        // repeatedly; the previous value is put back rather than assumed.
        const int16_t interrupt = gAllowInterrupt;
        gAllowInterrupt = 0;
        TrackControl(control, point, MyScrollWindProc);
        gAllowInterrupt = interrupt;
    }
    // True even if the thumb was dropped without effect, so the click does not go on to the
    // content.
    return true;
}

int16_t Click(DocWindow window, ClickRec* click)
{
    // The base class goes first and gets the point still in global coordinates. After it the order
    // is bars, left inset, content, then button strip, and the first one that applies ends the
    // click.
    if (WindClass(kMsgClick, window, click))
        return 1;
    WStateHandle state = GetWindowState(window);
    if (!state || !click)
        return 0;
    SetPortWindowPort(window);
    Point local = click->where;
    GlobalToLocal(&local);
    if (TrackBars(window, local))
        return 1;
    const Rect view = (**state).viewRect;
    // Clicks in the left inset are used up without telling the class.
    if (local.h < (**state).leftInset && local.v <= view.bottom)
        return 1;
    if (local.v < view.bottom && local.h < view.right) {
        // The class gets a copy with a window-local point; the caller's record keeps its global
        // one.
        ClickRec localClick = *click;
        localClick.where = local;
        return SendToClass(window, kMsgContentClick, &localClick);
    }
    // Blocks the button strip only: bars and content were already served above.
    if (LockOut)
        return 0;
    // A drawing page clears its strip size once it has drawn the strip (its later draws leave the buttons
    // as they stand); its buttons still take clicks, as long as the window has a strip at all.
    if ((**state).vStripSize || (**state).hStripSize || !((**state).flags & kWindowNoButtonStrip)) {
        ClickRec localClick = *click;
        localClick.where = local;
        return SendToClass(window, kMsgClickScrollArea, &localClick);
    }
    return 0;
}

// Lets the scroll bars work without anything else reacting: the base class is not asked, and a
// click on the content answers 0.
int16_t NoSelectClick(DocWindow window, ClickRec* click)
{
    if (!click || !GetWindowState(window))
        return 0;
    SetPortWindowPort(window);
    Point local = click->where;
    GlobalToLocal(&local);
    return TrackBars(window, local) ? 1 : 0;
}

int16_t InvalidateControls(DocWindow window)
{
    Rect port{};
    GetWindowPortBounds(window, &port);
    // The right column and the bottom row each run the full length of the port, so the corner and
    // the button strip in the bottom row are covered too.
    Rect column = {port.top, int16_t(port.right - kScrollBarSpace), port.bottom, port.right};
    Rect row = {int16_t(port.bottom - kScrollBarSpace), port.left, port.bottom, port.right};
    InvalWindowRect(window, &column);
    InvalWindowRect(window, &row);
    return 1;
}

int16_t Scroll(DocWindow window, ScrollRec* scroll)
{
    WStateHandle state = GetWindowState(window);
    if (!state || !scroll)
        return 1;
    // A copy, taken before the scroll routines run: they widen it to take in labels, and
    // SetAScrollBar may rewrite the stored activeRect.
    Rect area = (**state).activeRect;
    int16_t v = 0;
    int16_t h = 0;
    ControlRef vBar = FindScrollBar(window, kVScrollBarRef);
    ControlRef hBar = FindScrollBar(window, kHScrollBarRef);
    // A missing bar fails both tests, and a document that fits has maximum 0, so in those cases
    // arrows and page areas do nothing.
    auto above = [](ControlRef bar) { return bar && GetControl32BitValue(bar) > GetControl32BitMinimum(bar); };
    auto below = [](ControlRef bar) { return bar && GetControl32BitValue(bar) < GetControl32BitMaximum(bar); };
    switch (scroll->direction) {
    case kScrollUp:
    case kScrollPageUp:
        if (above(vBar))
            ScrollUpDown(scroll, &area, &v);
        break;
    case kScrollDown:
    case kScrollPageDown:
        if (below(vBar))
            ScrollUpDown(scroll, &area, &v);
        break;
    case kScrollLeft:
    case kScrollPageLeft:
        if (above(hBar))
            ScrollRightLeft(scroll, &area, &h);
        break;
    case kScrollRight:
    case kScrollPageRight:
        if (below(hBar))
            ScrollRightLeft(scroll, &area, &h);
        break;
    case kScrollThumb:
        // Needs no limit test, since the user has already set the bar's value. scroll->control
        // decides which axis moves.
        ScrollThumb(scroll, &area, &h, &v);
        break;
    default:
        break;
    }
    // Both amounts are 0 when the origin was already at its limit, and nothing is redrawn.
    if (v || h)
        ScrollTheWindow(window, &area, v, h, 0);
    ClipRect(&wideOpen);
    return 1;
}

// Automatic scrolling while the mouse is held outside the view (kMsgGetMouse).
int16_t GetMouseScroll(DocWindow window, MouseTrackRec* track)
{
    WStateHandle state = GetWindowState(window);
    if (!state || !track)
        return 0;
    SetPortWindowPort(window);
    GetMouse(&track->mouse);
    // The same record the bars use, so a class handles automatic scrolling through the same
    // kMsgScroll path.
    localScroll.window = window;
    localScroll.control = 0;
    const Point m = track->mouse;
    const Rect view = (**state).viewRect;
    // Inside the view there is nothing to scroll, and the answer is 1 at once. startTime is left
    // alone.
    if (PtInRect(m, &view)) {
        lastMouse = m;
        return 1;
    }
    int16_t result = 0;
    const uint32_t now = TickCount();
    if (std::abs(m.h - lastMouse.h) > kMouseLim || std::abs(m.v - lastMouse.v) > kMouseLim) {
        // Movement restarts the wait. Once it is over startTime is not reset, so a mouse held
        // still scrolls again on each further call.
        startTime = now;
    } else if (now - startTime >= kMouseDelay) {
        int16_t direction = 0;
        // One direction per call: past the lower right corner, down wins over right. With noUp
        // set, a mouse above the view can still scroll left.
        if (m.v >= view.bottom)
            direction = kScrollDown;
        else if (m.h >= view.right)
            direction = kScrollRight;
        else if (m.v < view.top && !track->noUp)
            direction = kScrollUp;
        else if (m.h < view.left && !track->noLeft)
            direction = kScrollLeft;
        if (direction) {
            localScroll.direction = direction;
            SendToClass(window, kMsgScroll, &localScroll);
            result = 1;
        }
    }
    lastMouse = m;
    return result;
}

int16_t MakeBars(DocWindow window)
{
    // Placeholder bounds; SizeStructure gives the bars their real place.
    Rect r = {0, 0, kMinBarLength, kScrollBarSize};
    ControlRef bar = 0;
    if (CreateScrollBarControl(window, &r, 0, 0, 0, 0, false, nullptr, &bar) != noErr)
        return 0;
    // This reference is how FindScrollBar and MyScrollWindProc tell the vertical bar from the
    // horizontal one.
    SetControlReference(bar, SRefCon(intptr_t(kVScrollBarRef)));
    r = {0, 0, kScrollBarSize, kMinBarLength};
    if (CreateScrollBarControl(window, &r, 0, 0, 0, 0, false, nullptr, &bar) != noErr)
        return 0;
    SetControlReference(bar, SRefCon(intptr_t(kHScrollBarRef)));
    return 1;
}

int16_t New(DocWindow window, WindowCreationRec* rec)
{
    // The base class must run first, because it supplies rec->window and the window state changed
    // below. The window argument is not the new window.
    if (!rec || !WindClass(kMsgNew, window, rec))
        return 0;
    WStateHandle state = GetWindowState(rec->window);
    (**state).classProc = ProcedureID(ScrollWindClass);
    (**state).vScrollMax = kDefaultScrollMax;
    (**state).hScrollMax = kDefaultScrollMax;
    // With kWindowExists set, neither bars nor layout are made here.
    if (!(rec->flags & kWindowExists)) {
        MakeBars(rec->window);
        ScrollWindClass(kMsgSizeStructure, rec->window, nullptr);
    }
    return 1;
}

// One axis of SetAScrollBar. maximum and range (LCS) as the window's kind gives them; doc is the
// document's extent in pixels; viewStart/viewEnd the view's edges; activeEnd is set.
bool SetOneBar(ControlRef bar, int32_t maximum, int64_t range, int32_t docPixels, int16_t activeStart,
               int16_t viewEnd, int16_t* activeEnd, int64_t* position)
{
    bool changed = false;
    // The document fits: maximum 0 switches the bar off, and the active area ends with the
    // document. Starting at 36 with 300 pixels of document and a view end of 400, it ends at 336,
    // and the rest becomes grey surround.
    if (int32_t(activeStart) + docPixels <= viewEnd) {
        SetControl32BitMaximum(bar, 0);
        *activeEnd = int16_t(std::clamp<int32_t>(activeStart + docPixels, -32767, 32767));
        // A true result tells the caller that the origin had to move, so what is on screen no
        // longer matches it.
        if (*position != 0) {
            *position = 0;
            changed = true;
        }
        return changed;
    }
    // The maximum is set before the value, because a control holds its value within its current
    // range.
    SetControl32BitMaximum(bar, maximum);
    if (range < 0)
        range = 0;
    if (*position > range) {
        *position = range;
        changed = true;
    }
    if (*position < 0) {
        *position = 0;
        changed = true;
    }
    // Scaled in 64 bits, as maximum times position can exceed 32. A quarter of the way through the
    // range with maximum 19998 gives 4999.
    SetControl32BitValue(bar, range > 0 ? int32_t(int64_t(maximum) * *position / range) : 0);
    *activeEnd = viewEnd;
    return changed;
}

}   // namespace

// Answers 0 when the window has no root control or no such bar; the callers in this code test for
// that.
ControlRef FindScrollBar(DocWindow window, int16_t which)
{
    ControlRef root = 0;
    if (!window || GetRootControl(window, &root) != noErr)
        return 0;
    uint16_t count = 0;
    CountSubControls(root, &count);
    for (uint16_t i = 1; i <= count; ++i) {
        ControlRef c = 0;
        // Sub-controls are numbered from 1. IsScrollBar is asked first, so a strip button whose
        // reference happens to match is not mistaken for a bar.
        if (GetIndexedSubControl(root, i, &c) == noErr && IsScrollBar(c) && GetControlReference(c) == SRefCon(intptr_t(which)))
            return c;
    }
    return 0;
}

int16_t ScrollWindClass(int16_t message, DocWindow window, void* data)
{
    switch (message) {
    case kMsgNew:
        return New(window, static_cast<WindowCreationRec*>(data));
    case kMsgDrawContent:
        return DrawContent(window);
    case kMsgDrawFrame:
        return DrawWindowControls(window);
    case kMsgClick:
        return Click(window, static_cast<ClickRec*>(data));
    case kMsgSizeStructure:
        return SizeStructure(window);
    case kMsgInvalidateControls:
        return InvalidateControls(window);
    case kMsgScroll:
        return Scroll(window, static_cast<ScrollRec*>(data));
    case kMsgSetScroll:
        // True means the origin was pulled back into range, so the whole view, grey surround
        // included, has to be redrawn.
        if (SetAScrollBar(window, true, true))
            if (WStateHandle state = GetWindowState(window)) {
                const Rect view = (**state).viewRect;
                InvalWindowRect(window, &view);
            }
        return 1;
    case kMsgNoSelectClick:
        return NoSelectClick(window, static_cast<ClickRec*>(data));
    case kMsgGetMouse:
        return GetMouseScroll(window, static_cast<MouseTrackRec*>(data));
    case kMsgClickScrollArea: {
        auto* click = static_cast<ClickRec*>(data);
        Rect port{};
        GetWindowPortBounds(window, &port);
        // The point is already window-local. Only the bottom row belongs to the strip, and a click
        // there counts as handled even between buttons.
        if (click && click->where.v > port.bottom - kScrollBarSize) {
            ClickScrollBarButtons(window, click->where);
            return 1;
        }
        return 0;
    }
    case kMsgDrawScrollArea:
        if (WStateHandle state = GetWindowState(window); state && (**state).hStripSize > 0) {
            // Only sets which view button is lit and draws nothing, so it has to come before the
            // strip is drawn.
            SetScrollButton(window);
            DrawScrollBarButtons(window);
        }
        return 1;
    default:
        return WindClass(message, window, data);
    }
}

// Sets the chosen bars from the origin and also corrects the origin and activeRect. The scroll
// routines call it after changing the origin, and their end limit partly rests on it.
Boolean SetAScrollBar(DocWindow window, Boolean vertical, Boolean horizontal)
{
    WStateHandle state = GetWindowState(window);
    if (!state)
        return false;
    WStateRec& s = **state;
    const int32_t viewHeight = QDtoLCS(window, s.viewRect.bottom - s.viewRect.top);
    const int32_t viewWidth = QDtoLCS(window, s.viewRect.right - s.viewRect.left);
    const int32_t offV = QDtoLCS(window, OffsetV(s));
    const int32_t offH = QDtoLCS(window, OffsetH(s));
    bool changed = false;
    Rect active = s.activeRect;
    if (ControlRef bar = vertical ? FindScrollBar(window, kVScrollBarRef) : 0) {
        int32_t maximum = s.vScrollMax;
        int64_t docHeight = s.docHeight;
        const SheetRec* sheet = IsDataWindow(window) ? WindowSheet(window) : nullptr;
        // A data sheet's height comes from its rows, not from docHeight: 1000 rows of 4096 units
        // make 4096000. The bar's maximum is then that row count, which DScrollThumb relies on.
        if (sheet && sheet->rowHeight > 0) {
            maximum = DataRowsMax(*sheet);
            (**state).vScrollMax = int16_t(maximum);
            docHeight = int64_t(maximum) * sheet->rowHeight;
        }
        // The bar counts from 0, while the origin starts at minus the offset. For a view offset by
        // 100 unscaled pixels the lowest origin is -25600, which is position 0; the offset is
        // taken off again when the origin is stored.
        int64_t position = int64_t(s.originV) + offV;
        const int32_t docPixels = std::clamp<int32_t>(LCStoQD(window, SaturateLCS(docHeight)), -32767, 32767);
        changed |= SetOneBar(bar, maximum, docHeight - viewHeight, docPixels, active.top, s.viewRect.bottom,
                             &active.bottom, &position);
        (**state).originV = SaturateLCS(position - offV);
    }
    if (ControlRef bar = horizontal ? FindScrollBar(window, kHScrollBarRef) : 0) {
        int64_t position = int64_t(s.originH) + offH;
        const int32_t docPixels = std::clamp<int32_t>(LCStoQD(window, s.docWidth), -32767, 32767);
        changed |= SetOneBar(bar, s.hScrollMax, int64_t(s.docWidth) - viewWidth, docPixels, active.left,
                             s.viewRect.right, &active.right, &position);
        (**state).originH = SaturateLCS(position - offH);
    }
    (**state).activeRect = active;
    return changed;
}

void ScrollUpDown(ScrollRec* scroll, Rect* area, int16_t* amount)
{
    *amount = 0;
    const DocWindow window = scroll->window;
    WStateHandle state = GetWindowState(window);
    if (!state)
        return;
    // A copy by value: the old origin is needed at the end, after the state has been changed.
    const WStateRec s = **state;
    // Keeps a line the same size on screen at any scale: a lineAmount of 4096 at 2:3 becomes 6144
    // document units. A zero scaleNum means no scaling and avoids dividing by zero.
    const int32_t step = s.scaleNum ? int32_t(int64_t(s.lineAmount) * s.scaleDen / s.scaleNum) : s.lineAmount;
    if (s.classProc == ProcedureID(OutlinerClass))
        area->left = 0;
    const int32_t view = QDtoLCS(window, area->bottom - area->top);
    int64_t p = s.originV;
    switch (scroll->direction) {
    case kScrollUp: p -= step; break;
    case kScrollDown: p += step; break;
    // A page is one line short of the view, so a line of the old view stays visible.
    case kScrollPageUp: p -= view - step; break;
    case kScrollPageDown: p += view - step; break;
    default: return;
    }
    const int32_t lowest = -QDtoLCS(window, OffsetV(s));
    // The end limit comes before the lower one, so a document shorter than the view ends at lowest
    // and not above its start.
    if (!ScrollsPastEnd(s.classProc))
        p = std::min<int64_t>(p, int64_t(s.docHeight) - view);
    p = std::max<int64_t>(p, lowest);
    (**state).originV = Snap(SaturateLCS(p), lowest, Quantum(s));
    // Must run before the amount is worked out, since it may limit the origin once more and the
    // bits must move exactly as far as the origin did. Old less new is positive when the content
    // moves down.
    SetAScrollBar(window, true, false);
    *amount = Pixels(window, int64_t(s.originV) - (**state).originV);
    // Takes the row labels into the scrolled area so that they move with their rows.
    area->left = int16_t(area->left - s.labelWidth);
}

// ScrollUpDown turned sideways: the same limits, snapping and order of steps on originH and
// docWidth.
void ScrollRightLeft(ScrollRec* scroll, Rect* area, int16_t* amount)
{
    *amount = 0;
    const DocWindow window = scroll->window;
    WStateHandle state = GetWindowState(window);
    if (!state)
        return;
    const WStateRec s = **state;
    const int32_t step = s.scaleNum ? int32_t(int64_t(s.lineAmount) * s.scaleDen / s.scaleNum) : s.lineAmount;
    const int32_t view = QDtoLCS(window, area->right - area->left);
    int64_t p = s.originH;
    switch (scroll->direction) {
    case kScrollLeft: p -= step; break;
    case kScrollRight: p += step; break;
    case kScrollPageLeft: p -= view - step; break;
    case kScrollPageRight: p += view - step; break;
    default: return;
    }
    const int32_t lowest = -QDtoLCS(window, OffsetH(s));
    if (!ScrollsPastEnd(s.classProc))
        p = std::min<int64_t>(p, int64_t(s.docWidth) - view);
    p = std::max<int64_t>(p, lowest);
    (**state).originH = Snap(SaturateLCS(p), lowest, Quantum(s));
    SetAScrollBar(window, false, true);
    *amount = Pixels(window, int64_t(s.originH) - (**state).originH);
    // Column labels move sideways with their columns.
    area->top = int16_t(area->top - s.labelHeight);
}

void ScrollThumb(ScrollRec* scroll, Rect* area, int16_t* hAmount, int16_t* vAmount)
{
    *hAmount = *vAmount = 0;
    const DocWindow window = scroll->window;
    WStateHandle state = GetWindowState(window);
    if (!state)
        return;
    const WStateRec s = **state;
    const int32_t q = Quantum(s);
    if (ControlRef bar = FindScrollBar(window, kVScrollBarRef); bar && scroll->control == bar) {
        // With 100000 units of scrollable height and the thumb at 5000 of 10000, the target is
        // 50000, cut to 48 quanta or 49152. The bar is not set again, so the thumb stays where it
        // was dropped.
        const int32_t max = GetControl32BitMaximum(bar);
        const int64_t view = QDtoLCS(window, area->bottom - area->top);
        if (max > 0)
            (**state).originV = SaturateLCS(
                int64_t(q) * ((int64_t(s.docHeight) - view) * GetControl32BitValue(bar) / max / q) -
                QDtoLCS(window, OffsetV(s)));
        *vAmount = Pixels(window, int64_t(s.originV) - (**state).originV);
        area->left = int16_t(area->left - s.labelWidth);
    }
    if (ControlRef bar = FindScrollBar(window, kHScrollBarRef); bar && scroll->control == bar) {
        const int32_t max = GetControl32BitMaximum(bar);
        const int64_t view = QDtoLCS(window, area->right - area->left);
        if (max > 0)
            (**state).originH = SaturateLCS(
                int64_t(q) * ((int64_t(s.docWidth) - view) * GetControl32BitValue(bar) / max / q) -
                QDtoLCS(window, OffsetH(s)));
        *hAmount = Pixels(window, int64_t(s.originH) - (**state).originH);
        area->top = int16_t(area->top - s.labelHeight);
    }
}

void DScrollUpDown(ScrollRec* scroll, Rect* area, int16_t* amount)
{
    *amount = 0;
    const DocWindow window = scroll->window;
    WStateHandle state = GetWindowState(window);
    const SheetRec* sheet = WindowSheet(window);
    // Every step below divides by the row height.
    if (!state || !sheet || sheet->rowHeight <= 0)
        return;
    const int32_t h = sheet->rowHeight;
    const WStateRec s = **state;
    // Counts 256 units to the pixel without the window's scale, and leaves out one row so that a
    // page overlaps the last by a row.
    const int64_t view = int64_t(area->bottom - area->top) * 256 - h;
    int64_t origin = s.originV;
    switch (scroll->direction) {
    // Lands on row edges: with rows of 4096 and the origin at 10000, inside row 2, up goes to 4096
    // and down to 12288.
    case kScrollUp: origin = (origin / h - 1) * h; break;
    case kScrollDown: origin = (origin / h + 1) * h; break;
    case kScrollPageUp: origin = (origin - view) / h * h; break;
    case kScrollPageDown: origin = (origin + view) / h * h; break;
    default: return;
    }
    // Only the start is limited here; the end is left to SetAScrollBar.
    origin = std::max<int64_t>(origin, -int64_t(OffsetV(s)) * 256);
    (**state).originV = SaturateLCS(origin);
    SetAScrollBar(window, true, false);
    *amount = int16_t(std::clamp<int64_t>((int64_t(s.originV) - (**state).originV) / 256, -32000, 32000));
    area->left = int16_t(area->left - s.labelWidth);
}

void DScrollRightLeft(ScrollRec* scroll, Rect* area, int16_t* amount)
{
    *amount = 0;
    const DocWindow window = scroll->window;
    WStateHandle state = GetWindowState(window);
    const SheetRec* sheet = WindowSheet(window);
    if (!state || !sheet)
        return;
    const WStateRec s = **state;
    const int32_t view = (area->right - area->left) * 256;
    int32_t origin = s.originH;
    switch (scroll->direction) {
    // Columns differ in width, so the next origin is looked up in the sheet instead of calculated;
    // the flag is true for a scroll to the right.
    case kScrollLeft: ScanForColumn(sheet, &origin, false); break;
    case kScrollRight: ScanForColumn(sheet, &origin, true); break;
    case kScrollPageLeft:
        origin = SubLCS(origin, view);
        // After jumping a whole view, the scan uses the flag of the opposite direction, here and
        // for a page right, which brings the origin back toward where it came from.
        ScanForColumn(sheet, &origin, true);
        break;
    case kScrollPageRight:
        origin = AddLCS(origin, view);
        ScanForColumn(sheet, &origin, false);
        break;
    default: return;
    }
    origin = std::max<int32_t>(origin, -OffsetH(s) * 256);
    (**state).originH = origin;
    SetAScrollBar(window, false, true);
    *amount = int16_t(std::clamp<int64_t>((int64_t(s.originH) - (**state).originH) / 256, -32766, 32766));
    area->top = int16_t(area->top - s.labelHeight);
}

void SScrollUpDown(ScrollRec* scroll, Rect* area, const SorterRows& rows, int16_t* amount)
{
    *amount = 0;
    const DocWindow window = scroll->window;
    WStateHandle state = GetWindowState(window);
    if (!state || rows.rowHeight <= 0)
        return;
    const int64_t h = rows.rowHeight;
    const int64_t view = int64_t(area->bottom - area->top) * 256;
    const int32_t old = (**state).originV;
    int64_t origin = old;
    // The row of the item named by the request (its index rides in the control field).
    const int64_t item = int64_t(int32_t(scroll->control));
    // With 3 items to a row, item 7 is in row 2. One item or fewer per row makes the item its own
    // row.
    const int64_t row = rows.itemsPerRow > 1 ? item / rows.itemsPerRow : item;
    switch (scroll->direction) {
    // Rounds to the nearest row before stepping back: with rows of 4096, an origin of 10240 counts
    // as row 3 and goes to 8192, while 9000 counts as row 2 and goes to 4096.
    case kScrollUp: origin = ((origin + h / 2) / h - 1) * h; break;
    case kScrollDown: origin = (origin / h + 1) * h; break;
    case kScrollPageUp: origin = (origin - view) / h * h; break;
    // At least row 1, so a page down still moves when the view is lower than a single row.
    case kScrollPageDown: origin = std::max<int64_t>((origin + view) / h, 1) * h; break;
    case kScrollItemToTop: origin = h * row; break;
    // Puts the row's lower edge at the bottom of the view: row 5 with rows of 25600 and a view of
    // 76800 gives origin 76800, showing rows 3 to 5.
    case kScrollItemToBottom: origin = h * (row + 1) - view; break;
    default: return;
    }
    (**state).originV = SaturateLCS(std::max<int64_t>(origin, 0));
    SetAScrollBar(window, true, false);
    // Converted by magnitude and then given its sign, so that moves up and down round alike.
    const int64_t moved = int64_t(old) - (**state).originV;
    *amount = int16_t(moved < 0 ? -Pixels(window, -moved) : Pixels(window, moved));
}

void DScrollThumb(ScrollRec* scroll, Rect* area, int16_t* hAmount, int16_t* vAmount)
{
    *hAmount = *vAmount = 0;
    const DocWindow window = scroll->window;
    WStateHandle state = GetWindowState(window);
    const SheetRec* sheet = WindowSheet(window);
    if (!state || !sheet || sheet->rowHeight <= 0)
        return;
    const WStateRec s = **state;
    if (ControlRef bar = FindScrollBar(window, kVScrollBarRef); bar && scroll->control == bar) {
        const int32_t max = GetControl32BitMaximum(bar);
        const int64_t rows = max;
        // The maximum is itself the row count, so the bar's value is the row: 250 of 1000 is row
        // 250, and the origin falls on a row edge.
        const int64_t row = max > 0 ? rows * GetControl32BitValue(bar) / max : 0;
        (**state).originV = SaturateLCS(row * sheet->rowHeight);
        // A move too long for 16 bits becomes 32000 whatever its direction. That is further than
        // the area is high, so all of it is uncovered and redrawn.
        const int64_t move = int64_t(s.originV) - (**state).originV;
        *vAmount = std::abs(move) >= kFullRedrawMove ? 32000 : int16_t(move / 256);
        area->left = int16_t(area->left - s.labelWidth);
    }
    if (ControlRef bar = FindScrollBar(window, kHScrollBarRef); bar && scroll->control == bar) {
        const int32_t max = GetControl32BitMaximum(bar);
        // The bar's range is spread over the column numbers, not over widths, and the origin is
        // then read from the edge table, with the index held to 0 to 255.
        const int32_t column = max > 0 ? int32_t(int64_t(kSheetLastKeyColumn) * GetControl32BitValue(bar) / max) : 0;
        (**state).originH = sheet->colEdge[std::clamp<int32_t>(column, 0, 255)];
        const int64_t move = int64_t(s.originH) - (**state).originH;
        *hAmount = std::abs(move) >= kFullRedrawMove ? 32766 : int16_t(move / 256);
        area->top = int16_t(area->top - s.labelHeight);
    }
}

int16_t ScrollTheWindow(DocWindow window, const Rect* area, int16_t vAmount, int16_t hAmount, int16_t invalOnly)
{
    if (!vAmount && !hAmount)
        return 1;
    // Leaves the pixels where they are and marks the area for a later update.
    if (invalOnly) {
        InvalWindowRect(window, area);
        return 1;
    }
    SetPortWindowPort(window);
    // Sent before ScrollRect, which fills the uncovered part with the port's current background.
    if (ClassOf(window) == ProcedureID(OutlinerClass))
        SendToClass(window, kMsgSetTextColors);
    RgnHandle uncovered = NewRgn();
    ClipRect(&wideOpen);
    ScrollRect(area, hAmount, vAmount, uncovered);
    InvalWindowRgn(window, uncovered);
    Rect bounds{};
    GetRegionBounds(uncovered, &bounds);
    // Set before the redraw, so that drawing code can limit itself to the bounds of the uncovered
    // part.
    RectToLargeRect(window, &bounds, &LUpdateRect);
    gScrollInProgress = true;
    ForceUpdate(window);
    gScrollInProgress = false;
    DisposeRgn(uncovered);
    return 1;
}

// Redraws the pending update area at once instead of waiting for an update event, so the content
// keeps pace while a bar is held. Only the content is drawn, not the frame or the bars.
void ForceUpdate(DocWindow window)
{
    if (!IsValidWindowRef(window) || !GetWindowState(window))
        return;
    SetPortWindowPort(window);
    CGrafPtr port = GetWindowPort(window);
    RgnHandle saved = NewRgn();
    // BeginUpdate narrows the visible region to the part needing an update. The saved copy is put
    // back after EndUpdate, so the port leaves with the region it came with.
    GetPortVisibleRegion(port, saved);
    BeginUpdate(window);
    SendToClass(window, kMsgDrawContent);
    EndUpdate(window);
    SetPortVisibleRegion(port, saved);
    DisposeRgn(saved);
}

// Called again and again by TrackControl while the mouse is down; each call sends one scroll step
// to the window's class.
void MyScrollWindProc(ControlRef control, ControlPartCode part)
{
    const bool vertical = GetControlReference(control) == SRefCon(intptr_t(kVScrollBarRef));
    switch (part) {
    case kControlUpButtonPart: localScroll.direction = vertical ? kScrollUp : kScrollLeft; break;
    case kControlDownButtonPart: localScroll.direction = vertical ? kScrollDown : kScrollRight; break;
    case kControlPageUpPart: localScroll.direction = vertical ? kScrollPageUp : kScrollPageLeft; break;
    case kControlPageDownPart: localScroll.direction = vertical ? kScrollPageDown : kScrollPageRight; break;
    default: break;
    }
    localScroll.control = control;
    // TrackBars normally sets the window; the control's owner stands in when nothing has.
    if (!localScroll.window)
        localScroll.window = GetControlOwner(control);
    SendToClass(localScroll.window, kMsgScroll, &localScroll);
}

int16_t GreySurroundTop(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    if (!state)
        return 0;
    const ProcPtr cls = (**state).classProc;
    // Sorter and slide windows have no edit strip to spare, so their grey starts at the view
    // itself. Any other class gets the fixed 36.
    if (cls == ProcedureID(SorterClass) || cls == ProcedureID(SlideClass))
        return (**state).viewRect.top;
    return kEditStripTop;
}
