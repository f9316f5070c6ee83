// OutlineViewGeometry.cpp - the areas of the outline view: the items an update covers, item bands and
// symbol boxes, their repainting and scrolling, keeping the edited item in view, and the printed pages.
#include "document/windows/outline/OutlineView.h"

#include "document/notebook/Notebook.h"
#include "document/windows/DocumentWindows.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/LargeCoords.h"
#include "framework/ClassMessages.h"
#include "framework/ScrollWindows.h"
#include "framework/WindowClasses.h"
#include "framework/WindowState.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>

// While this is still all zero, HiliteSymbolBox inverts nothing that starts at or below the
// window's top, because it cuts each box at this bottom edge.
Rect gContentRect = {0, 0, 0, 0};
LargeRectRec InvalNums = {0, 0, 0, 0};

namespace {

// The bottom is exclusive: an item at 1000 with height 500 ends at 1500, where the next item may
// start.
int32_t Bottom(const OutlineItemRec* item) { return item->start + item->height; }

WStateHandle StateOf(DocWindow window) { return window ? GetWindowState(window) : WStateHandle(); }

void SetTextColors(DocWindow window)
{
    if (WStateHandle state = StateOf(window))
        QVSendMessage((**state).classProc, kMsgSetTextColors, window, nullptr);
}

// An outline band in window pixels.
Rect BandToPixels(DocWindow window, int32_t top, int32_t left, int32_t bottom, int32_t right)
{
    const LargeRectRec band{top, left, bottom, right};
    Rect r{};
    LargeRectToRect(window, &band, &r);
    return r;
}

}  // namespace

bool IsOutlinerWindow(DocWindow window)
{
    WStateHandle state = StateOf(window);
    return state && (**state).classProc == ProcedureID(OutlinerClass);
}

// Relies on visible items being in order of their start, since the scan stops at the first one at
// or below rect->bottom. With items 0-100, 100-250 and 250-300 and a rect of 100-250, only the
// middle one is answered, as touching edges don't count. Hidden items can lie between first and
// last, so callers that walk the range must test the flag themselves.
void GetUpdateItems(Handle outline, const LargeRectRec* rect, int16_t* first, int16_t* last)
{
    *first = *last = -1;
    const int16_t count = OutlineItemCount(outline);
    for (int16_t i = 0; i < count; ++i) {
        const OutlineItemRec* item = OutlineItemPtr(outline, i);
        if (item->flags & kOutlineItemHidden)
            continue;
        if (*first < 0) {
            if (Bottom(item) > rect->top)
                *first = *last = i;
            continue;
        }
        if (item->start >= rect->bottom)
            break;
        *last = i;
    }
    if (*last >= count)
        *last = int16_t(count - 1);
}

// The inset of 1 at each end keeps the neighbours out when the band goes back through
// GetUpdateItems: an item at 1000-1500 gives 1001-1499, which neither the item ending at 1000 nor
// the one starting at 1500 meets. If either index has no item, rect is left unchanged.
void UpdateLUpdateRect(Handle outline, int16_t first, int16_t last, LargeRectRec* rect)
{
    const OutlineItemRec* a = OutlineItemPtr(outline, first);
    const OutlineItemRec* b = OutlineItemPtr(outline, last);
    if (!a || !b)
        return;
    rect->top = a->start + 1;
    rect->left = 0;
    rect->bottom = Bottom(b) - 1;
    rect->right = OutlineGet<int32_t>(outline, kOutlineRightAt);
}

void GetSymbolBox(int16_t index, LargeRectRec* rect)
{
    const OutlineItemRec* item = OutlineItemPtr(gOut, index);
    if (!item) {
        *rect = LargeRectRec{0, 0, 0, 0};
        return;
    }
    const int32_t left = OutlineGet<int32_t>(gOut, kOutlineLeftAt);
    rect->top = item->start;
    rect->bottom = Bottom(item);
    // With a left edge of 1000 and the indent of 5632, a level 1 item has its box from 1000 to
    // 6632. At level 0 the box lies entirely to the left of the outline's left edge.
    rect->right = left + item->level * kOutlineLevelIndent;
    rect->left = rect->right - kOutlineLevelIndent;
}

// With invert set, the box is inverted, so a second call on the same box takes the hilite away
// again; callers use kOutlineItemHilited to know which state is on screen. With invert 0 the box
// is only framed.
void HiliteSymbolBox(DocWindow window, int16_t index, int16_t invert, const OutlineItemRec*)
{
    if (!window || !OutlineItemPtr(gOut, index))
        return;
    PenNormal();
    ForeColor(blackColor);
    BackColor(whiteColor);
    LargeRectRec box{};
    GetSymbolBox(index, &box);
    Rect r{};
    LargeRectToRect(window, &box, &r);
    SetTextColors(window);
    if (IsOutlinerWindow(window))
        r.top = int16_t(r.top + 1);
    if (invert) {
        // A box that starts below the content rectangle ends up with its bottom at or above its
        // top and is skipped.
        r.bottom = std::min(r.bottom, gContentRect.bottom);
        if (r.bottom <= r.top)
            return;
        RGBColor hilite;
        LMGetHiliteRGB(&hilite);
        HiliteColor(&hilite);
        // Clearing this bit makes the next inversion swap the background with the hilite colour
        // instead of inverting every pixel. QuickDraw sets the bit again after drawing, so it has
        // to be cleared right before each InvertRect.
        LMSetHiliteMode(uint8_t(LMGetHiliteMode() & ~(1 << pHiliteBit)));
        InvertRect(&r);
    } else {
        FrameRect(&r);
    }
}

void UnHiliteAllItems(DocWindow window)
{
    if (!window)
        return;
    Handle notebook = GetCurrentNoteBook();
    if (SheetRec* sheet = CurrentSheet(notebook))
        sheet->flags &= ~kSheetFlagOutlinerUse;
    TXWSetupDrawing(window, 0);
    int16_t first = -1, last = -1;
    // Only items within LUpdateRect are redrawn, but the flag is cleared on visible items outside
    // it too, so that they appear plain when they are scrolled in.
    GetUpdateItems(gOut, &LUpdateRect, &first, &last);
    const int16_t count = OutlineItemCount(gOut);
    for (int16_t i = 0; i < count; ++i) {
        OutlineItemRec* item = OutlineItemPtr(gOut, i);
        if ((item->flags & kOutlineItemHidden) || !(item->flags & kOutlineItemHilited))
            continue;
        item->flags &= ~kOutlineItemHilited;
        if (i >= first && i <= last)
            HiliteSymbolBox(window, i, 1, item);
    }
    CleanupDrawing();
}

// Without a window only the item flags are set and nothing is drawn. Items that already carry the
// flag are passed over, since a second inversion would remove their hilite.
void HilitePaste(DocWindow window, int16_t first, int16_t last)
{
    if (window) {
        TXWSetupDrawing(window, 0);
        UnHiliteAllItems(window);
    }
    const int16_t count = OutlineItemCount(gOut);
    for (int16_t i = std::max<int16_t>(first, 0); i <= last && i < count; ++i) {
        OutlineItemRec* item = OutlineItemPtr(gOut, i);
        if (item->flags & (kOutlineItemHidden | kOutlineItemHilited))
            continue;
        item->flags |= kOutlineItemHilited;
        if (window && i == 0)
            HiliteSymbolBox(window, i, 1, item);
    }
    if (window) {
        CleanupDrawing();
        // Set at the end because UnHiliteAllItems above clears this same sheet flag.
        if (SheetRec* sheet = CurrentSheet(GetCurrentNoteBook()))
            sheet->flags |= kSheetFlagOutlinerUse;
    }
}

void InvalOutlineItems(DocWindow window, int16_t first, int16_t last)
{
    WStateHandle state = StateOf(window);
    const int16_t count = OutlineItemCount(gOut);
    if (!state || count <= 0)
        return;
    // Must be decided before the sign of last is dropped. A last of -3 means items up to 3 in
    // pixels; a window with a label strip takes the pixel path whatever the sign.
    const bool pixels = last < 0 || (**state).labelWidth != 0;
    last = last < 0 ? int16_t(-last) : last;
    if (last >= kOutlineToEnd || last >= count)
        last = int16_t(count - 1);
    int16_t inFirst = -1, inLast = -1;
    GetUpdateItems(gOut, &LUpdateRect, &inFirst, &inLast);
    if (inFirst < 0)
        return;
    // The range is cut down to the items in LUpdateRect, so a request wholly outside it
    // invalidates nothing.
    first = std::max(first, inFirst);
    last = std::min(last, inLast);
    if (first < 0 || first > last)
        return;
    const Rect content = (**state).viewRect;
    // Only the vertical extent counts here; the horizontal edges are filled in separately by each
    // branch below.
    LargeRectRec band{OutlineItemPtr(gOut, first)->start, 0, Bottom(OutlineItemPtr(gOut, last)), 0};
    if (pixels) {
        Rect r = BandToPixels(window, band.top, 0, band.bottom, 0);
        r.left = (**state).activeRect.left;
        r.right = content.right;
        Rect clipped{};
        if (!SectRect(&r, &(**state).activeRect, &clipped))
            return;
        // The number strip is added after the clipping, because SectRect would cut it off again at
        // the active rectangle's left edge.
        if (IsOutlinerWindow(window))
            clipped.left = int16_t(clipped.left - (**state).labelWidth);
        InvalWindowRect(window, &clipped);
    } else {
        LargeRectRec contentLarge{};
        RectToLargeRect(window, &content, &contentLarge);
        band.right = contentLarge.right;
        InvalLRect(window, &band);
    }
}

// Takes the same range convention as InvalOutlineItems but paints at once into the current port
// and invalidates nothing. A negative last only loses its sign here.
void EraseOutlineItems(DocWindow window, int16_t first, int16_t last)
{
    WStateHandle state = StateOf(window);
    const int16_t count = OutlineItemCount(gOut);
    if (!state || count <= 0)
        return;
    last = last < 0 ? int16_t(-last) : last;
    if (last >= kOutlineToEnd || last >= count)
        last = int16_t(count - 1);
    int16_t inFirst = -1, inLast = -1;
    GetUpdateItems(gOut, &LUpdateRect, &inFirst, &inLast);
    first = std::max(first, inFirst);
    last = std::min(last, inLast);
    if (inFirst < 0 || first < 0 || first > last)
        return;
    Rect r = BandToPixels(window, OutlineItemPtr(gOut, first)->start, 0, Bottom(OutlineItemPtr(gOut, last)),
                          OutlineGet<int32_t>(gOut, kOutlineRightAt));
    // EraseRect fills with the port's background, so the window class sets its colours first.
    if (IsOutlinerWindow(window))
        SetTextColors(window);
    EraseRect(&r);
}

// Port and clip are saved and put back, so callers can use this in the middle of their own
// drawing. With nothing to scroll it answers an empty rectangle. For a fully visible area 100
// pixels high and a dv of 10, the top 10 rows are uncovered.
Rect DoScrollWindow(DocWindow window, const Rect* rect, int16_t dv)
{
    Rect uncovered{0, 0, 0, 0};
    if (!window || !GetWindowPort(window) || dv == 0 || rect->bottom <= rect->top)
        return uncovered;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPortWindowPort(window);
    RgnHandle clip = NewRgn();
    GetClip(clip);
    ClipRect(rect);
    // ScrollRect fills the vacated strip with the background, so the colours have to be set before
    // it runs.
    SetTextColors(window);
    RgnHandle strip = NewRgn();
    ScrollRect(rect, 0, dv, strip);
    InvalWindowRgn(window, strip);
    GetRegionBounds(strip, &uncovered);
    DisposeRgn(strip);
    // The clip belongs to the window's port, so it is restored before the port is switched back.
    SetClip(clip);
    DisposeRgn(clip);
    SetPort(saved);
    return uncovered;
}

int16_t TXWSetupDrawing(DocWindow window, int16_t mode)
{
    WStateHandle state = StateOf(window);
    if (!state)
        return SetupDrawing(window, mode);
    const int32_t v = (**state).originV, h = (**state).originH;
    const int32_t gridV = QDtoLCS(window, 8), gridH = gridV;
    const auto down = [](int32_t x, int32_t grid) {
        if (grid <= 0)
            return x;
        const int32_t q = x / grid;
        // Integer division rounds towards zero, so a negative value with a remainder needs one
        // step more. With a grid of 2048, 5000 becomes 4096, -100 becomes -2048, and -2048 stays
        // as it is.
        return (x % grid != 0 && x < 0 ? q - 1 : q) * grid;
    };
    (**state).originV = down(v, gridV);
    (**state).originH = down(h, gridH);
    const int16_t answer = SetupDrawing(window, mode);
    // SetupDrawing has now used the rounded origin, so the true one goes back; otherwise each call
    // would drag the scroll position towards the grid. The state is fetched again and may be gone
    // after the call.
    if ((state = StateOf(window))) {
        (**state).originV = v;
        (**state).originH = h;
    }
    return answer;
}

// Works in window pixels with d as the distance the picture must move, negative for up. Text
// wholly in view needs no move of its own, text taller than the view follows its caret, and other
// text is brought in by the edge that sticks out.
int16_t CheckForScroll(DocWindow window, TXHandle text, int16_t hint)
{
    WStateHandle state = StateOf(window);
    if (!text || !state)
        return 0;
    const int32_t scrollWas = (**state).originV;
    Rect view = (**state).activeRect;
    view.left = 0;
    view.right = int16_t(view.right + 16);
    Rect textRect{};
    LargeRectToRect(window, &(**text).frameRect, &textRect);
    int16_t d = 0;
    bool scrolled = false;
    if (textRect.bottom < view.bottom && view.top < textRect.top) {
        SetAScrollBar(window, true, false);
        // The text is in view, but adjusting the scroll bar may have lowered originV. The picture
        // then has to move down by the same amount: at 256 units to a pixel, a drop from 5120 to
        // 2560 moves it 10 pixels.
        const int32_t moved = scrollWas - (**state).originV;
        if (moved > 0) {
            const int16_t px = int16_t(LCStoQD(window, moved));
            Rect area = view;
            // A positive hint limits the scrolled area to that many pixels below the view's top,
            // plus the shift, and never past the content rectangle. Otherwise the area ends just
            // below the text.
            area.bottom = hint > 0 ? std::min<int16_t>(int16_t(view.top + hint + px), (**state).viewRect.bottom)
                                   : int16_t(textRect.bottom + 1);
            DoScrollWindow(window, &area, px);
            // Takes back the invalidation that DoScrollWindow has just made for the uncovered
            // strip; LUpdateRect then covers the whole content rectangle.
            ValidWindowRect(window, &area);
            RectToLargeRect(window, &(**state).viewRect, &LUpdateRect);
            scrolled = true;
        }
    } else if (view.bottom - view.top < textRect.bottom - textRect.top) {
        // The caret rectangle is computed afresh before it is compared with the view. A caret
        // already inside leaves d at 0.
        TXCalcCaret(text);
        Rect caret{};
        LargeRectToRect(window, &(**text).caretRect, &caret);
        if (caret.bottom >= view.bottom)
            d = int16_t(view.bottom - caret.bottom - 1);
        else if (view.top >= caret.top)
            d = int16_t(view.top - caret.top + 1);
    } else if (textRect.bottom >= view.bottom) {
        // The extra pixel satisfies the strict comparisons above on the next call: with the view
        // ending at 300 and the text at 320, d is -21 and the text then ends at 299.
        d = int16_t(view.bottom - textRect.bottom - 1);
    } else if (view.top >= textRect.top) {
        d = int16_t(view.top - textRect.top + 1);
    }
    // The origin moves against the picture: a d of -21 raises originV by 21 pixels' worth. The
    // caret is marked off before the pixels under it move.
    if (d != 0) {
        (**text).caretOn = 0;
        (**state).originV -= QDtoLCS(window, d);
        SetAScrollBar(window, true, false);
        ScrollTheWindow(window, &(**state).viewRect, d, 0, 0);
        scrolled = true;
    }
    return scrolled ? 1 : 0;
}

// oldHeight must be a full item height including kOutlineItemMargin, because it is compared with
// one. The window is scrolled while the item still has its old height, and only then are the text
// rectangles, the item and the followers updated.
int32_t MassageOutline(DocWindow window, int32_t oldHeight)
{
    const int16_t current = OutlineGet<int16_t>(gOut, kOutlineCurrentItemAt);
    OutlineItemRec* item = OutlineItemPtr(gOut, current);
    TXHandle text = TXHandle(Handle::FromId(OutlineGet<uint32_t>(gOut, kOutlineEditTextAt)));
    if (!item || !IsValidHdl(text))
        return 0;
    const int32_t height = CalcTotalHeight(text) + kOutlineItemMargin;
    const int32_t change = height - oldHeight;
    if (change == 0)
        return 0;
    const int32_t oldBottom = item->start + oldHeight;
    if (WStateHandle state = StateOf(window)) {
        if (change > 0) {
            LargeRectRec grown = (**text).frameRect;
            grown.bottom += change;
            InvalLRect(window, &grown);
        }
        // When the item grows, everything below its old bottom moves down. When it shrinks, the
        // area begins at the new bottom, so what follows slides up over the lines that went: an
        // old bottom of 1000 and a change of -256 start it at 744.
        const int32_t from = change > 0 ? oldBottom : oldBottom + change;
        Point at{};
        LargeToLocal(window, from, 0, &at);
        Rect area = (**state).viewRect;
        area.top = std::max(area.top, at.v);
        if (IsOutlinerWindow(window))
            area.left = 0;
        // A change of 768 units scrolls by 3 pixels.
        DoScrollWindow(window, &area, int16_t(change / 256));
    }
    (**text).frameRect.bottom = (**text).frameRect.top + height - kOutlineItemMargin;
    (**text).destRect.bottom = (**text).destRect.top + height - kOutlineItemMargin;
    // The item is looked up again here instead of relying on the pointer taken before the window
    // calls. The items after it are then shifted by the same change, and the total height is set
    // last.
    OutlineItemPtr(gOut, current)->height = height;
    ShiftItems(gOut, int16_t(current + 1), change);
    SetOutlineTotalHeight(window, gOut);
    if (window)
        ForceUpdate(window);
    return change;
}

// Answers 1 when the page has items, the opposite sense to GetOutlineItems. rect is both input and
// output, since a straddling item can move it.
int16_t GetItemsForPage(Handle outline, int16_t* first, int16_t* last, LargeRectRec* rect)
{
    const int16_t count = OutlineItemCount(outline);
    *first = *last = -1;
    for (int16_t i = 0; i < count; ++i) {
        const OutlineItemRec* item = OutlineItemPtr(outline, i);
        if (item->flags & kOutlineItemHidden)
            continue;
        if (item->start >= rect->top) {
            *first = i;
            break;
        }
        // The page slides up and keeps its height: a page of 1000-2000 met by an item at 900-1100
        // becomes 900-1900.
        if (Bottom(item) > rect->top) {
            // An item straddling the page top starts the page.
            const int32_t h = rect->bottom - rect->top;
            rect->top = item->start;
            rect->bottom = rect->top + h;
            *first = i;
            break;
        }
    }
    if (*first < 0)
        return 0;
    *last = *first;
    // An item that doesn't fit whole is left for the next page. The first item counts even if it
    // is taller than the page, as *last already names it, so paging always gets past it. If the
    // items run out, *last becomes the final index, hidden or not.
    for (int16_t i = *first; i < count; ++i) {
        const OutlineItemRec* item = OutlineItemPtr(outline, i);
        if (item->flags & kOutlineItemHidden)
            continue;
        if (Bottom(item) > rect->bottom)
            return 1;
        *last = i;
    }
    *last = int16_t(count - 1);
    return 1;
}

int16_t GetOutlineItems(DocWindow window, int16_t pageNumber, Rect* pageRect, int16_t* first, int16_t* last)
{
    const int32_t h = QDtoLCS(window, pageRect->bottom - pageRect->top);
    const int32_t w = QDtoLCS(window, pageRect->right - pageRect->left);
    // This rectangle is used only for page 1; later pages get theirs from the walk below. The
    // product is formed in 64 bits before it is narrowed.
    LargeRectRec page{int32_t((pageNumber - 1) * int64_t(h)), 0, 0, w};
    page.bottom = page.top + h;
    // Pages follow one another from the first item of the page before: a straddling item moves the top.
    if (pageNumber > 1) {
        int16_t f = 0, l = -1;
        LargeRectRec before{0, 0, h, w};
        // Each page's top depends on where the one before really ended, so the pages are laid out
        // again from page 1. With a page height of 1000 and items 0-400, 400-900 and 900-1300,
        // page 1 takes two items and page 2 starts at 900, not 1000.
        for (int16_t n = 1; n < pageNumber; ++n) {
            if (!GetItemsForPage(gOut, &f, &l, &before))
                return 1;
            const OutlineItemRec* tail = OutlineItemPtr(gOut, l);
            before.top = tail ? tail->start + tail->height : before.bottom;
            before.bottom = before.top + h;
        }
        page = before;
    }
    if (!GetItemsForPage(gOut, first, last, &page))
        return 1;
    // The page found becomes the area that DrawOutlineItems draws, and its top the printing
    // origin. The window's active rectangle becomes the page's size placed at 0, 0.
    LUpdateRect = page;
    PrintingOrigin.v = page.top;
    PrintingOrigin.h = 0;
    if (WStateHandle state = StateOf(window)) {
        Rect active = *pageRect;
        OffsetRect(&active, int16_t(-active.left), int16_t(-active.top));
        (**state).activeRect = active;
    }
    return 0;
}

void InvalOutlineNumbers(DocWindow window, int16_t first, int16_t last)
{
    WStateHandle state = StateOf(window);
    const int16_t count = OutlineItemCount(gOut);
    if (!state || !IsOutlinerWindow(window) || (**state).labelWidth == 0 || count <= 0)
        return;
    // first is clamped before last because it serves as the lower bound there: a last smaller than
    // first becomes first, leaving a single item.
    first = std::clamp<int16_t>(first, 0, int16_t(count - 1));
    last = std::clamp<int16_t>(last, first, int16_t(count - 1));
    const int32_t top = OutlineItemPtr(gOut, first)->start, bottom = Bottom(OutlineItemPtr(gOut, last));
    Point a{}, b{};
    LargeToLocal(window, top, 0, &a);
    LargeToLocal(window, bottom, 0, &b);
    // For a labelWidth of 53 the right edge is 52, which leaves the strip's last pixel column out.
    Rect r{a.v, 0, b.v, int16_t((**state).labelWidth - 1)};
    InvalWindowRect(window, &r);
    LargeRectRec large{};
    RectToLargeRect(window, &r, &large);
    // An empty InvalNums is replaced rather than united, so that its zero position doesn't stretch
    // the area to the outline's top. Later calls only enlarge it.
    if (InvalNums.top == InvalNums.bottom)
        InvalNums = large;
    else
        UnionLRect(&large, &InvalNums);
}
