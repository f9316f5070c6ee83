// Lister.cpp - the scrolling list of dialogs: its record, geometry, selection, drawing and clicks.
#include "framework/dialogs/Lister.h"

#include "drawing/core/color/ColorEntries.h"
#include "drawing/core/graphics/SmallIcons.h"
#include "framework/InputUtilities.h"
#include "framework/InterfaceUtilities.h"
#include "framework/dialogs/DialogItems.h"
#include "toolbox/appearance/Appearance.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/events/Events.h"
#include "toolbox/fonts/TextBox.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstring>

// Keeps a scrolling list in one relocatable handle and draws and tracks it. DrawListItemProc leads
// through DrawListItem to the scroll bar and the visible rows; ClickListItem offers a click to the
// bar first and then to the rows. Selection lives in the row bytes, while the highlight on screen
// is an inversion laid over the owner's drawing, so byte and pixels must change together. The
// fields firstRow and lastRow and the bar's value describe one scroll position. While the bar is
// tracked, ScrollIt finds its list through the shared handles declared here.
ListerHandle localLister;
ListerHandle localListerHandle;

namespace {

constexpr int16_t kScrollBarWidth = 16;
constexpr uint32_t kScrollTicks = 3;   // the wait of each step of held-down scrolling
constexpr uint16_t kShiftMask = 0x0200;
constexpr uint16_t kCommandMask = 0x0100;
const RGBColor kWhite = {0xFFFF, 0xFFFF, 0xFFFF};
const Rect kWideOpen = {-32768, -32768, 32767, 32767};

// The row bytes after the header; valid until the handle moves.
uint8_t* Rows(ListerHandle lister) { return reinterpret_cast<uint8_t*>(*Handle(lister)) + sizeof(ListerRec); }

// Rows outside 1..rowCount read as unselected, so a stale anchor cannot reach past the row bytes.
bool RowSelected(ListerHandle lister, int16_t row)
{
    return row >= 1 && row <= (**lister).rowCount && (Rows(lister)[row - 1] & kListerRowSelected);
}

void SetRowSelected(ListerHandle lister, int16_t row, bool selected)
{
    if (row < 1 || row > (**lister).rowCount)
        return;
    uint8_t& b = Rows(lister)[row - 1];
    // Only the selection bit changes and the owner's bits survive: clearing 0x05 gives 0x04.
    b = uint8_t(selected ? (b | kListerRowSelected) : (b & ~kListerRowSelected));
}

// The area the rows scroll in: listRect less the scroll bar but one pixel, inset by one.
Rect ScrolledArea(const ListerRec& l)
{
    Rect area = l.listRect;
    // Taking 15 off and then insetting by 1 ends the area at right - 16, where GetListerRect ends
    // the rows: 200 - 15 - 1 = 184. Scrolling therefore leaves the bar's pixels alone.
    area.right = int16_t(area.right - (kScrollBarWidth - 1));
    InsetRect(&area, 1, 1);
    return area;
}

Rect ScrollBarRect(const Rect& listRect)
{
    return Rect{int16_t(listRect.top + 1), int16_t(listRect.right - kScrollBarWidth), int16_t(listRect.bottom - 1),
                listRect.right};
}

bool IsLister(ListerHandle lister)
{
    // The header size is tested before rowCount is read, since a shorter block has no such field.
    // The second test makes sure that the row bytes the count promises are there.
    return lister && IsValidHdl(Handle(lister)) && GetHandleSize(Handle(lister)) >= Size(sizeof(ListerRec)) &&
           GetHandleSize(Handle(lister)) >= Size(sizeof(ListerRec)) + (**lister).rowCount;
}

// Drawing goes to the lister's window, and the port that was current comes back afterwards.
WindowPortSwitch ListerPort(ListerHandle lister) { return WindowPortSwitch(GetWindowPort((**lister).window)); }

void EraseWhite(const Rect* r)
{
    RGBColor back{};
    GetBackColor(&back);
    RGBBackColor(&kWhite);
    EraseRect(r);
    RGBBackColor(&back);
}

void InvalidateList(ListerHandle lister)
{
    const Rect r = (**lister).listRect;
    if ((**lister).window)
        InvalWindowRect((**lister).window, &r);
}

void CallDraw(ListerHandle lister, int16_t row)
{
    if (ListerDrawProc* draw = ProcedureOf<ListerDrawProc>((**lister).drawProc))
        draw(lister, row);
}

void DrawVisibleRows(ListerHandle lister)
{
    // A new lister has lastRow 1 but rowCount 0, so the smaller of the two ends the loop.
    const int16_t last = std::min((**lister).lastRow, (**lister).rowCount);
    for (int16_t r = (**lister).firstRow; r <= last && r >= 1; ++r)
        DrawOneListerItem(lister, r);
}

}  // namespace

ListerHandle CreaterLister(WindowRef window, const Rect* itemRect, int16_t rowHeight, ControlRef itemControl)
{
    if (!itemRect || rowHeight < 1)
        return ListerHandle();
    ListerHandle lister(NewHandleClear(Size(sizeof(ListerRec))));
    if (!lister)
        return lister;
    ListerRec& l = **lister;
    l.window = window;
    l.listRect = *itemRect;
    l.rowHeight = rowHeight;
    l.firstRow = l.lastRow = 1;
    // Whole rows only, held to 127 because pageRows is an int8_t: 100 pixels with 18-pixel rows
    // give 5. A list lower than one row gives 0, which ScrollIt and RedrawFromThumb raise to 1.
    l.pageRows = int8_t(std::clamp((itemRect->bottom - itemRect->top) / rowHeight, 0, 127));

    ControlID id{};
    GetControlID(itemControl, &id);
    id.id += kListerScrollBarOffset;
    const Rect barRect = ScrollBarRect(*itemRect);
    ControlRef bar = 0;
    if (GetControlByID(window, &id, &bar) == noErr && bar) {
        SetControlBounds(bar, &barRect);
    } else {
        bar = 0;
        if (CreateScrollBarControl(window, &barRect, 0, 0, 0, 0, false, nullptr, &bar) != noErr || !bar) {
            // The caller gets only null, so the half-made lister must be released here.
            DeleteHandle(Handle(lister));
            return ListerHandle();
        }
        SetControlID(bar, &id);
        EmbedControl(bar, itemControl);
    }
    // The bar stays hidden until DrawListerControls draws it for the first time.
    SetControlVisibility(bar, false, false);
    SetControl32BitMinimum(bar, 0);
    SetControl32BitMaximum(bar, 0);
    SetControl32BitValue(bar, 0);
    (**lister).scrollBar = bar;
    return lister;
}

void DisposeLister(ListerHandle lister)
{
    if (lister && IsValidHdl(Handle(lister))) {
        // Clearing the tracking handles lets a later ScrollIt find null instead of a disposed
        // record.
        if (localListerHandle == lister)
            localLister = localListerHandle = ListerHandle();
        DeleteHandle(Handle(lister));
    }
}

// Resizes the row bytes, then fits the visible range, the selection and the bar to the new count.
// Negative counts become 0. The answer is 1 on every path, so it says nothing about success.
int16_t SetListerSize(ListerHandle lister, int16_t rows)
{
    if (!IsLister(lister))
        return 1;
    const int16_t n = std::max<int16_t>(rows, 0);
    // Read before the resize, because shrinking may cut off the byte that holds the selection.
    const int16_t selected = GetFirstSelected(lister);
    const int16_t oldCount = (**lister).rowCount;
    const int16_t page = (**lister).pageRows;
    SetHandleSize(Handle(lister), Size(sizeof(ListerRec)) + n);
    if (MemError() != noErr)
        return 1;   // the rows stay as they were
    // Bytes gained by growing a handle are undefined, so they are zeroed to start the new rows
    // unselected.
    if (n > oldCount)
        std::memset(Rows(lister) + oldCount, 0, size_t(n - oldCount));
    // Taken only now, as SetHandleSize may move the block and leave an earlier reference dangling.
    ListerRec& l = **lister;
    l.rowCount = n;
    // With a page of 5, a list of 3 shows 1 to 3; one at 6 to 10 cut to 8 rows shows 8 - 5 + 1 = 4
    // to 8; one of 3 grown to 10 shows 1 to 5. Otherwise the range stays where it was.
    if (n <= page) {
        l.firstRow = 1;
        l.lastRow = n;
    } else if (l.lastRow > n) {
        l.firstRow = int16_t(n - page + 1);
        l.lastRow = n;
    } else if (l.lastRow < page) {
        l.firstRow = 1;
        l.lastRow = page;
    }
    // If the first selected row was cut off, the last visible row is selected instead: row 9 gives
    // way to row 8 when 4 to 8 are showing. An empty list has lastRow 0, and the test keeps it
    // from writing before the row bytes.
    if (selected > n && l.lastRow > 0)
        Rows(lister)[l.lastRow - 1] = kListerRowSelected;
    if (const ControlRef bar = l.scrollBar) {
        const int16_t first = l.firstRow;
        if (oldCount > page && n <= page) {
            SetControl32BitMinimum(bar, 0);
            SetControl32BitMaximum(bar, 0);
            SetControl32BitValue(bar, 0);
        } else if (n > page) {
            // The maximum is raised from 0 before the minimum becomes 1, so the range stays valid
            // at each step. It is the highest firstRow that still fills the page: 10 rows and a
            // page of 5 give 6.
            SetControl32BitMaximum(bar, n - page + 1);
            SetControl32BitMinimum(bar, 1);
            SetControl32BitValue(bar, oldCount <= page ? 1 : first);
            SetControlViewSize(bar, page);
        }
    }
    InvalidateList(lister);
    return 1;
}

int16_t GetFirstSelected(ListerHandle lister)
{
    return IsLister(lister) ? GetNextSelected(lister, 0) : 0;
}

int16_t GetNextSelected(ListerHandle lister, int16_t row)
{
    if (!IsLister(lister))
        return 0;
    const int16_t count = (**lister).rowCount;
    // Passing the last answer back in walks through the selected rows. For row 32767 the start
    // wraps to -32768, and r > 0 ends the loop at once.
    for (int16_t r = int16_t(std::max<int16_t>(row, 0) + 1); r <= count && r > 0; ++r)
        if (Rows(lister)[r - 1] & kListerRowSelected)
            return r;
    return 0;
}

// Adds the row to the selection without clearing the others. The highlight appears with the redraw
// that the invalidation asks for.
void SetListerHilite(ListerHandle lister, int16_t row)
{
    if (!IsLister(lister) || row < 1 || row > (**lister).rowCount)
        return;
    SetRowSelected(lister, row, true);
    (**lister).anchorRow = row;
    InvalidateList(lister);
}

void ClearListerItems(ListerHandle lister)
{
    if (!IsLister(lister))
        return;
    for (int16_t r = 1; r <= (**lister).rowCount; ++r) {
        if (!RowSelected(lister, r))
            continue;
        SetRowSelected(lister, r, false);
        // The row is inverted once more, which takes its highlight away.
        HiliteListerItem(lister, r);
    }
}

void GetListerRect(ListerHandle lister, int16_t row, Rect* rect)
{
    if (!rect)
        return;
    const ListerRec& l = **lister;
    // Worked out in 32 bits, since a far row can leave the int16_t range. With top 10, rowHeight
    // 18 and firstRow 3, row 5 spans 10 + 1 + 18 x 2 = 47 to 65.
    const int32_t top = l.listRect.top + 1 + int32_t(l.rowHeight) * (row - l.firstRow);
    const int32_t bottom = top + l.rowHeight;
    rect->top = int16_t(std::clamp<int32_t>(top, -32768, 32767));
    rect->bottom = int16_t(std::clamp<int32_t>(bottom, -32768, 32767));
    rect->left = int16_t(l.listRect.left + 1);
    rect->right = int16_t(l.listRect.right - kScrollBarWidth);
}

void DrawListerText(ListerHandle lister, const unsigned char* text, int16_t row)
{
    if (!IsLister(lister) || !text)
        return;
    // Null when the bytes are not valid UTF-8; the row then gets no text. The string is owned here
    // and released after drawing.
    CFStringRef s = CFStringCreateWithPascalString(nullptr, text, kCFStringEncodingUTF8);
    if (!s)
        return;
    Rect box{};
    GetListerRect(lister, row, &box);
    TXNTextBoxOptionsData options;
    options.optionTags = kTXNSetFlushnessMask | kTXNDontWrapTextMask | kTXNUseFontFallBackMask;
    options.flushness = kATSUStartAlignment;
    TXNDrawCFStringTextBox(s, &box, nullptr, &options);
    CFRelease(s);
}

// Toggles the highlight, so callers change the row's bit and call this once; a call for an
// unchanged row would make the screen disagree with its byte. Rows out of view are skipped and get
// their look when DrawOneListerItem draws them.
void HiliteListerItem(ListerHandle lister, int16_t row)
{
    if (!IsLister(lister) || row < (**lister).firstRow || row > (**lister).lastRow)
        return;
    const WindowPortSwitch port = ListerPort(lister);
    Rect r{};
    GetListerRect(lister, row, &r);
    if ((**lister).listFlags & kListerCheckMarks) {
        PenState pen{};
        GetPenState(&pen);
        PenMode(srcXor);
        // A Point holds the vertical coordinate first, hence top before left.
        PlotSICN(kListerCheckIcons, 1, Point{r.top, r.left});
        SetPenState(&pen);
    } else {
        RGBColor back{};
        GetBackColor(&back);
        RGBBackColor(&kWhite);
        ColorInvertRect(&r);
        RGBBackColor(&back);
    }
}

void DrawOneListerItem(ListerHandle lister, int16_t row)
{
    if (!IsLister(lister))
        return;
    const WindowPortSwitch port = ListerPort(lister);
    Rect r{};
    GetListerRect(lister, row, &r);
    // Keeps the owner's drawing inside its row. It is set again before the highlight because the
    // draw procedure may have changed the clip.
    ClipRect(&r);
    EraseWhite(&r);
    CallDraw(lister, row);
    // The owner's procedure may have disposed of the lister, so it is checked afresh. The row was
    // erased above, so a single inversion gives the selected look.
    if (IsLister(lister) && RowSelected(lister, row)) {
        ClipRect(&r);
        HiliteListerItem(lister, row);
    }
}

void DrawListerItems(ListerHandle lister)
{
    if (!IsLister(lister))
        return;
    const WindowPortSwitch port = ListerPort(lister);
    if ((**lister).rowCount > 0 && (**lister).drawProc)
        DrawVisibleRows(lister);
    // DrawOneListerItem leaves the clip at its own row, so it is opened again for whatever draws
    // next.
    ClipRect(&kWideOpen);
}

void DrawListerControls(const DialogItemRec*, ListerHandle lister, const Rect* update)
{
    if (!IsLister(lister))
        return;
    const ControlRef bar = (**lister).scrollBar;
    if (!bar)
        return;
    if (!IsControlVisible(bar))
        SetControlVisibility(bar, true, false);
    Rect bounds{}, meet{};
    GetControlBounds(bar, &bounds);
    if (!update || SectRect(&bounds, update, &meet))
        Draw1Control(bar);
}

ListerHandle ListerOf(DialogDataHandle data, int16_t n)
{
    const DialogItemRec* item = DialogItem(data, n);
    if (!item || item->kind != kItemList || !item->auxValue)
        return ListerHandle();
    // The item stores the lister as a handle id, and IsLister turns away an id whose block is gone
    // or too short.
    ListerHandle lister = ListerHandle::FromId(uint32_t(item->auxValue));
    return IsLister(lister) ? lister : ListerHandle();
}

int16_t DrawListItem(DialogDataHandle data, int16_t n, const Rect* update)
{
    const DialogItemRec* item = DialogItem(data, n);
    if (!item || (item->flags & kItemFlagHidden))
        return 0;
    // The rectangle and the disabled state are copied out first, since drawing may move the memory
    // that item points into.
    Rect itemRect = item->rect, meet{};
    const bool disabled = item->flags & kItemFlagDisabled;
    if (update && !SectRect(&itemRect, update, &meet))
        return 0;
    ListerHandle lister = ListerOf(data, n);
    if (lister) {
        HLock(Handle(lister));
        DrawListerControls(item, lister, update);
        ClipRect(&itemRect);
        DrawListerItems(lister);
        HUnlock(Handle(lister));
    }
    if (disabled)
        DrawIfDisabled(&itemRect);
    ClipRect(&kWideOpen);
    return 0;
}

void DrawListItemProc(ControlRef control, ControlPartCode)
{
    DialogDataHandle data = DialogFromUserData(GetControlReference(control));
    if (!data || !IsValidHdl(Handle(data)))
        return;
    NormalizeThemeDrawingState();
    Rect bounds{};
    GetControlBounds(control, &bounds);
    RGBColor back{};
    GetBackColor(&back);
    RGBBackColor(&kWhite);
    EraseRect(&bounds);
    RGBBackColor(&back);
    DrawThemeListBoxFrame(&bounds, IsControlActive(control) ? kThemeStateActive : kThemeStateInactive);
    ControlID cid{};
    GetControlID(control, &cid);
    // The control's number is the item number and its reference leads to the dialog data, so
    // nothing has to be kept per list.
    DrawListItem(data, int16_t(uint16_t(cid.id)), &bounds);
}

int16_t ClickListItem(DialogDataHandle data, int16_t n, ClickRec* click)
{
    // The bar of item 5 has the number 1005, so a hit on it is turned back into item 5.
    if (n > kListerScrollBarOffset)
        n = int16_t(n - kListerScrollBarOffset);
    const DialogItemRec* item = DialogItem(data, n);
    if (!item || (item->flags & (kItemFlagHidden | kItemFlagDisabled)) || !click)
        return 0;
    ListerHandle lister = ListerOf(data, n);
    if (!lister)
        return 0;
    HLock(Handle(lister));
    if (!ClickListerControls(lister, click))
        ClickListerItems(lister, click);
    // The click procedure may have disposed of the lister, so the handle is tested before it is
    // unlocked.
    if (IsValidHdl(Handle(lister)))
        HUnlock(Handle(lister));
    return 1;
}

Boolean ClickListerControls(ListerHandle lister, ClickRec* click)
{
    if (!IsLister(lister) || !click)
        return false;
    // ScrollIt receives only a control and a part, so its list must be left here before tracking
    // starts.
    localLister = localListerHandle = lister;
    const ControlRef bar = (**lister).scrollBar;
    if (!bar)
        return false;
    Rect bounds{};
    GetControlBounds(bar, &bounds);
    if (!PtInRect(click->where, &bounds))
        return false;
    const ControlPartCode part = TestControl(bar, click->where);
    if (part >= 1 && part <= 253) {
        if (part == kControlIndicatorPart) {
            // The thumb is tracked without an action procedure, and the rows are redrawn once from
            // the value where it is let go. For the other parts ScrollIt runs repeatedly while the
            // button is held.
            if (TrackControl(bar, click->where, nullptr) == kControlIndicatorPart && IsLister(lister)) {
                RedrawFromThumb(lister);
                InvalidateList(lister);
            }
        } else if (TrackControl(bar, click->where, ScrollIt) == part && IsLister(lister)) {
            InvalidateList(lister);
        }
    }
    // Part 0 passes the click on to the rows, but these end at right - 16, where the bar begins.
    return part > 0;
}

void ClickListerItems(ListerHandle lister, ClickRec* click)
{
    if (!IsLister(lister) || !click)
        return;
    const uint16_t keys = GetModKeys();
    const uint8_t flags = (**lister).listFlags;
    // Without kListerMultiple neither key counts, and the click falls through to the double-click
    // test or to single selection.
    const bool shift = (keys & kShiftMask) || (flags & kListerCheckMarks);
    const bool command = keys & kCommandMask;
    const bool multiple = flags & kListerMultiple;
    if ((**lister).rowCount == 0)
        return;
    const int16_t last = std::min((**lister).lastRow, (**lister).rowCount);
    for (int16_t r = (**lister).firstRow; r <= last && r >= 1; ++r) {
        Rect rect{};
        GetListerRect(lister, r, &rect);
        if (!PtInRect(click->where, &rect))
            continue;
        if (shift && multiple) {
            ListerShiftClick(lister, r);
            (**lister).anchorRow = RowSelected(lister, r) ? r : 0;
        } else if (command && multiple) {
            SetRowSelected(lister, r, !RowSelected(lister, r));
            HiliteListerItem(lister, r);
            (**lister).anchorRow = RowSelected(lister, r) ? r : 0;
        } else if (click->clickCount == 2) {
            (**lister).listFlags |= kListerDoubleClick;
        } else {
            ClearListerItems(lister);
            SetRowSelected(lister, r, true);
            HiliteListerItem(lister, r);
            (**lister).anchorRow = r;
        }
        if (ListerClickProc* proc = ProcedureOf<ListerClickProc>((**lister).clickProc)) {
            // Unlocked for the call so that the procedure can resize the list, as a locked handle
            // may be unable to grow. The lock comes back only if it was set before and the lister
            // is still valid.
            const bool locked = HGetState(Handle(lister)) & kHandleLockedMask;
            HUnlock(Handle(lister));
            proc(lister, r);
            if (IsLister(lister)) {
                (**lister).listFlags &= uint8_t(~kListerDoubleClick);
                if (locked)
                    HLock(Handle(lister));
            }
        } else {
            (**lister).listFlags &= uint8_t(~kListerDoubleClick);
        }
        return;
    }
}

// Selects from the anchor to row inclusive, in either direction: anchor 7 and row 4 visit 7, 6, 5,
// 4. Rows outside the span keep their state.
void ListerShiftClick(ListerHandle lister, int16_t row)
{
    if (!IsLister(lister))
        return;
    const int16_t anchor = (**lister).anchorRow;
    if (anchor == 0 || row < 1 || row > (**lister).rowCount)
        return;
    const int16_t step = row >= anchor ? 1 : -1;
    for (int16_t r = anchor;; r = int16_t(r + step)) {
        // Rows already selected are skipped, since another inversion would remove their highlight.
        if (!RowSelected(lister, r)) {
            SetRowSelected(lister, r, true);
            HiliteListerItem(lister, r);
        }
        if (r == row)
            break;
    }
}

void ScrollIt(ControlRef bar, ControlPartCode part)
{
    ListerHandle lister = localListerHandle;
    if (!IsLister(lister))
        return;
    const WindowPortSwitch port = ListerPort(lister);
    ListerRec& l = **lister;
    const Rect area = ScrolledArea(l);
    const int16_t page = std::max<int16_t>(l.pageRows, 1);
    switch (part) {
    case kControlUpButtonPart:
        if (l.firstRow > 1) {
            --l.firstRow;
            --l.lastRow;
            RgnHandle update = NewRgn();
            // The pixels on screen move down one row, so only the row uncovered at the top needs
            // drawing. The down button mirrors this with a negative distance.
            ScrollRect(&area, 0, l.rowHeight, update);
            DisposeRgn(update);
            DrawOneListerItem(lister, (**lister).firstRow);
        }
        break;
    case kControlDownButtonPart:
        if (l.lastRow < l.rowCount) {
            ++l.firstRow;
            ++l.lastRow;
            RgnHandle update = NewRgn();
            ScrollRect(&area, 0, int16_t(-l.rowHeight), update);
            DisposeRgn(update);
            DrawOneListerItem(lister, (**lister).lastRow);
        }
        break;
    case kControlPageUpPart:
        // With a page of 5, rows 7 to 11 become 2 to 6; from firstRow 3 it stops at 1 to 5.
        l.firstRow = int16_t(std::max(l.firstRow - page, 1));
        l.lastRow = int16_t(l.firstRow + page - 1);
        EraseWhite(&area);
        DrawVisibleRows(lister);
        break;
    case kControlPageDownPart:
        // The last row is settled first and firstRow counted back from it, so the page stays full:
        // with 8 rows and a page of 5, 1 to 5 becomes 4 to 8.
        l.lastRow = int16_t(std::min(l.lastRow + page, int(l.rowCount)));
        l.firstRow = int16_t(std::max(l.lastRow - page + 1, 1));
        EraseWhite(&area);
        DrawVisibleRows(lister);
        break;
    default:
        break;
    }
    ClipRect(&kWideOpen);
    SetControl32BitValue(bar, (**lister).firstRow);
    uint32_t ticks = 0;
    // Tracking repeats the call while the button is held, so this wait sets the scrolling speed.
    Delay(kScrollTicks, &ticks);
}

void RedrawFromThumb(ListerHandle lister)
{
    if (!IsLister(lister))
        return;
    const WindowPortSwitch port = ListerPort(lister);
    ListerRec& l = **lister;
    const int16_t page = std::max<int16_t>(l.pageRows, 1);
    // The bar's value is the new firstRow: 4 with a page of 5 shows 4 to 8. The inner max keeps
    // the clamp's bounds in order when the list is empty.
    l.firstRow = int16_t(std::clamp<int32_t>(GetControl32BitValue(l.scrollBar), 1, std::max<int32_t>(l.rowCount, 1)));
    l.lastRow = int16_t(l.firstRow + page - 1);
    const Rect area = ScrolledArea(l);
    NormalizeThemeDrawingState();
    EraseWhite(&area);
    DrawVisibleRows(lister);
    ClipRect(&kWideOpen);
}
