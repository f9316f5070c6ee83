// OutlineDrawing.cpp - the outline view drawn: its items with their symbols, the number strip and the
// ruled lines of the legal pad. Drawing reads the outline and never changes it.
#include "document/windows/outline/OutlineView.h"

#include "core/SparseList.h"
#include "document/notebook/Notebook.h"
#include "document/windows/DocumentWindows.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/core/color/ColorEntries.h"
#include "framework/WindowState.h"
#include "toolbox/appearance/Icons.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstdio>

namespace {

// Three separate passes paint an outline window: the number strip, the ruled lines and the items
// themselves. The first two walk gOut from item 0, adding up the heights of the items that are not
// hidden, while the item pass asks GetUpdateItems for the range to draw. All of them work against
// LUpdateRect. The strip and the ruled lines first widen it by the pending InvalNums and put it
// back before they return; since that empties InvalNums, only the first of the two to run gets the
// extra area. IAmPrinting switches positions, clipping, colours and the way icons are painted.
constexpr int16_t kBulletIcons = 1005;    // symbols of a text window: 1 bullet, 2 leaf, 3 page
constexpr int16_t kOutlineIcons = 1007;   // symbols of the outliner, by the item's icon number
constexpr int16_t kMarginColor = 14, kPaperColor = 28, kRuleColor = 61;

// A small icon (16 x 16 one-bit rows) painted as runs of pen rectangles at whole's top-left: the form a
// print context takes (it has no pixels of its own to set). A resource too short for the icon paints nothing.
void PaintSmallIcon(const Rect& whole, int16_t resId, int16_t index)
{
    Handle h = GetResource(FOUR_CHAR_CODE("SICN"), resId);
    // Each icon takes 32 bytes and index counts from 0, so index 2 needs a resource of at least 96
    // bytes.
    if (!h || !*h || index < 0 || GetHandleSize(h) < Size(32) * (index + 1))
        return;
    const uint8_t* bits = reinterpret_cast<const uint8_t*>(*h) + 32 * index;
    static const RGBColor kBlack = {0, 0, 0};
    RGBForeColor(&kBlack);
    for (int y = 0; y < 16; ++y) {
        // The two bytes are joined high byte first, so bit 0x8000 is the leftmost pixel.
        const unsigned row = unsigned(bits[2 * y]) << 8 | bits[2 * y + 1];
        for (int x = 0; x < 16;) {
            if (!(row & (0x8000u >> x))) {
                ++x;
                continue;
            }
            // A run is the half-open range x to end. Row 0x6000 has bits 1 and 2 set: x stops at
            // 1, end at 3, and one rectangle two pixels wide is painted.
            int end = x;
            while (end < 16 && (row & (0x8000u >> end)))
                ++end;
            const Rect run{int16_t(whole.top + y), int16_t(whole.left + x), int16_t(whole.top + y + 1),
                           int16_t(whole.left + end)};
            PaintRect(&run);
            x = end;
        }
    }
}

void DocumentColor(int16_t index, bool fore)
{
    // The first three components start at 0, so an entry that GetColorData leaves unfilled comes
    // out black. They are scaled from 0..1 to QuickDraw's 0..65535.
    CGFloat c[5] = {0, 0, 0, 1, 1};
    bool spot = false;
    char name[64];
    GetColorData(index, false, c, &spot, name);
    const RGBColor rgb{uint16_t(c[0] * 65535), uint16_t(c[1] * 65535), uint16_t(c[2] * 65535)};
    if (fore)
        RGBForeColor(&rgb);
    else
        RGBBackColor(&rgb);
}

// Pages and screens of at most 2 bits a pixel stay black and white; callers test this before they
// set document colours.
bool Coloured() { return PixelDepth > 2 && !IAmPrinting; }

TXHandle EditText(Handle outline)
{
    // The outline stores the open text as a handle id, not a pointer. An id that no longer names a
    // valid handle gives a null text, which callers must test for.
    const Handle h = Handle::FromId(OutlineGet<uint32_t>(outline, kOutlineEditTextAt));
    return IsValidHdl(h) ? TXHandle(h) : TXHandle();
}

// The strip's pending numbers join the update, and are spent.
void TakeInvalNums()
{
    // Equal top and bottom mean that nothing is pending. Callers save LUpdateRect before this
    // call, because it grows here.
    if (InvalNums.top != InvalNums.bottom) {
        UnionLRect(&InvalNums, &LUpdateRect);
        InvalNums = LargeRectRec{0, 0, 0, 0};
    }
}

}  // namespace

int16_t SetOutlineColors()
{
    if (!Coloured())
        return 0;
    DocumentColor(1, true);
    DocumentColor(kPaperColor, false);
    return 1;
}

// On the screen, first only lowers the top of the strip to that item, and a negative value
// repaints the whole strip. When printing it is ignored.
int16_t DrawOutlineNumbers(DocWindow window, int16_t first, int16_t)
{
    WStateHandle state = GetWindowState(window);
    if (!state || !IsOutlinerWindow(window) || OutlineItemCount(gOut) < 0)
        return 0;
    const Rect content = (**state).viewRect;
    // A printed page keeps the strip's width left of the items (the print offset moves them right by it).
    const int16_t r = IAmPrinting ? kOutlineStripWidth : content.left;
    Rect strip{content.top, 0, content.bottom, r};
    if (IAmPrinting) {
        strip.top = updateRect.top;
        strip.bottom = updateRect.bottom;
    } else if (first >= 0) {
        if (const OutlineItemRec* item = OutlineItemPtr(gOut, first)) {
            Point at{};
            LargeToLocal(window, item->start, 0, &at);
            // An item scrolled above the view must not pull the strip over what lies above the
            // content, hence the larger of the two tops.
            strip.top = std::max(strip.top, at.v);
        }
    }
    RgnHandle clip = NewRgn();
    GetClip(clip);
    ClipRect(IAmPrinting ? &updateRect : &strip);
    if (!IAmPrinting) {
        if (Coloured())
            DocumentColor(kPaperColor, false);
        EraseRect(&strip);
    }
    if (Coloured())
        DocumentColor(kMarginColor, true);
    for (int16_t x : {int16_t(r - 1), int16_t(r - 4)}) {
        MoveTo(x, strip.top);
        LineTo(x, strip.bottom);
    }
    const LargeRectRec saved = LUpdateRect;
    TakeInvalNums();
    const SheetRec* sheet = CurrentSheet(GetCurrentNoteBook());
    if (sheet) {
        TextFont(sheet->font);
        TextSize(sheet->size);
    }
    if (Coloured())
        DocumentColor(1, true);
    else
        ForeColor(blackColor);
    // Measured after the sheet's font and size are set, since the vertical centring of the digits
    // depends on them.
    FontInfo metrics{};
    GetFontInfo(&metrics);
    // The loop holds pointers into the outline while it makes and disposes texts; the lock keeps
    // the block from moving under them.
    const SignedByte lock = LockOutliner();
    const int16_t count = OutlineItemCount(gOut);
    const int16_t current = OutlineGet<int16_t>(gOut, kOutlineCurrentItemAt);
    int32_t top = count > 0 ? OutlineItemPtr(gOut, 0)->start : 0;
    int16_t n = 1;
    // Counting starts at item 0 even for a partial repaint, because a number depends on all the
    // numbered items above it. Hidden items add neither height nor number.
    for (int16_t i = 0; i < count && top <= LUpdateRect.bottom; ++i) {
        const OutlineItemRec* item = OutlineItemPtr(gOut, i);
        if (item->flags & kOutlineItemHidden)
            continue;
        const int32_t bottom = top + item->height;
        if (item->level == 0 || (item->flags & kOutlineItemPage)) {
            if (bottom >= LUpdateRect.top) {
                // The number sits beside the item's first line, or the whole band while it is open.
                LargeRectRec box{top, 0, bottom, 0};
                // GetTxItem's text belongs to this code and is disposed below. The current item is
                // not fetched, so its box stays the full height of the item.
                TXHandle text = i == current ? TXHandle() : GetTxItem(window, item->itemId, OutlineTextList(gOut));
                if (text) {
                    LargeRectRec line{};
                    TXLineBound(*text, 0, &line);
                    // Turns the line's top from the text's coordinates into the item's: its
                    // distance below destRect.top is added to the item's inset top.
                    box.top = top + kOutlineTextInset + line.top - (**text).destRect.top;
                    box.bottom = box.top + (line.bottom - line.top);
                    TXDispose(text);
                }
                Point a{}, b{};
                LargeToLocal(window, box.top, 0, &a);
                LargeToLocal(window, box.bottom, 0, &b);
                char digits[8];
                const int len = std::snprintf(digits, sizeof digits, "%d", n);
                // The face is set before the width is measured, because bold digits are wider and
                // the number is aligned on its right end.
                TextFace(item->pageId != 0 || item->windowState != 0 ? Style(bold) : Style(normal));
                const int16_t width = TextWidth(digits, 0, int16_t(len));
                // The digits end 5 pixels left of the inner margin line. With r 40 and width 12
                // the pen starts at 19 and ends at 31, with the lines at 36 and 39. The baseline
                // centres the glyphs: a.v 100, b.v 116, ascent 10 and descent 2 give 112.
                MoveTo(int16_t(r - 4 - 5 - width), int16_t((a.v + b.v + metrics.ascent - metrics.descent) / 2));
                DrawText(digits, 0, int16_t(len));
            }
            // Also counted when the item lies above the update area and its number is not drawn.
            ++n;
        }
        top = bottom;
    }
    TextFace(normal);
    // The strip has just been painted whole, so it is taken out of the window's pending update.
    if (!IAmPrinting)
        ValidWindowRect(window, &strip);
    UnlockOutliner(lock);
    CleanupDrawing();
    SetClip(clip);
    DisposeRgn(clip);
    LUpdateRect = saved;
    return 1;
}

int16_t DrawLegalPadLines(DocWindow window, int16_t, int16_t)
{
    WStateHandle state = GetWindowState(window);
    if (!state || !IsOutlinerWindow(window) || OutlineItemCount(gOut) < 0)
        return 0;
    Rect area = IAmPrinting ? updateRect : (**state).viewRect;
    if (!IAmPrinting)
        area.left = 0;
    RgnHandle clip = NewRgn();
    GetClip(clip);
    ClipRect(&area);
    const LargeRectRec saved = LUpdateRect;
    TakeInvalNums();
    Pattern grey;
    // The pattern's black bits take the foreground and its white bits the background, which is why
    // both the rule and the paper colour are set.
    PenPat(GetQDGlobalsGray(&grey));
    if (Coloured()) {
        DocumentColor(kRuleColor, true);
        DocumentColor(kPaperColor, false);
    }
    const SignedByte lock = LockOutliner();
    const int16_t count = OutlineItemCount(gOut);
    int32_t top = count > 0 ? OutlineItemPtr(gOut, 0)->start : 0;
    int16_t lineAt = -1;
    bool drawn = false;
    for (int16_t i = 0; i < count; ++i) {
        const OutlineItemRec* item = OutlineItemPtr(gOut, i);
        if (item->flags & kOutlineItemHidden)
            continue;
        const int32_t bottom = top + item->height;
        Point p{};
        LargeToLocal(window, bottom, 0, &p);
        lineAt = p.v;
        if (lineAt > area.bottom)
            break;
        if (bottom >= LUpdateRect.top) {
            MoveTo(0, lineAt);
            LineTo(area.right, lineAt);
            drawn = true;
        }
        top = bottom;
    }
    // With no line drawn, the blank rows start from the running top, which is 0 for an empty
    // outline.
    if (!drawn) {
        Point p{};
        LargeToLocal(window, top, 0, &p);
        lineAt = p.v;
    }
    const SheetRec* sheet = CurrentSheet(GetCurrentNoteBook());
    // The floor of 4 pixels keeps the loop below moving when there is no sheet or its row height
    // scales to 0.
    const int16_t row = int16_t(std::max<int32_t>(sheet ? LCStoQD(window, sheet->rowHeight) : 0, 4));
    // Fills the paper below the last item. From lineAt 100 with row 18 and area.bottom 150, lines
    // fall at 118 and 136.
    for (int16_t v = int16_t(lineAt + row); v <= area.bottom; v = int16_t(v + row)) {
        MoveTo(0, v);
        LineTo(area.right, v);
    }
    // Drops the grey pattern so that the margin lines are solid. They use the same positions as in
    // DrawOutlineNumbers, so either pass can paint over the other.
    PenNormal();
    const int16_t r = IAmPrinting ? kOutlineStripWidth : (**state).viewRect.left;
    if (Coloured())
        DocumentColor(kMarginColor, true);
    for (int16_t x : {int16_t(r - 1), int16_t(r - 4)}) {
        MoveTo(x, area.top);
        LineTo(x, area.bottom);
    }
    ForeColor(blackColor);
    UnlockOutliner(lock);
    CleanupDrawing();
    SetClip(clip);
    DisposeRgn(clip);
    LUpdateRect = saved;
    return 0;
}

// Moves a text to where its item now stands, as level and start may have changed since it was laid
// out. Must run before the text and its symbol are drawn, since DrawLittleSymbol places itself
// from destRect.
void CheckTXIndents(Handle outline, const OutlineItemRec* item, TXHandle text)
{
    const int32_t left = OutlineGet<int32_t>(outline, kOutlineLeftAt) + item->level * kOutlineLevelIndent + kOutlineTextInset;
    if ((**text).destRect.left != left)
        (**text).frameRect.left = (**text).destRect.left = left;
    // Frame and destination move by the same dv, so any offset between them is kept.
    const int32_t dv = item->start + kOutlineTextInset - (**text).frameRect.top;
    if (dv != 0) {
        (**text).frameRect.top += dv;
        (**text).frameRect.bottom += dv;
        (**text).destRect.top += dv;
        (**text).destRect.bottom += dv;
    }
}

void DrawLittleSymbol(DocWindow window, TXHandle text, const OutlineItemRec* item)
{
    if (!item || (item->flags & kOutlineItemHidden))
        return;
    LargeRectRec line{};
    TXLineBound(*text, 0, &line);
    const int32_t top = (**text).destRect.top + kOutlineTextInset;
    const int32_t right = (**text).destRect.left - kOutlineTextInset;
    // The symbol's box is one level's indent wide, lies left of the text and is as tall as its
    // first line.
    const LargeRectRec area{top, right - kOutlineLevelIndent, top + (line.bottom - line.top), right};
    Rect r{};
    LargeRectToRect(window, &area, &r);
    const int16_t cv = int16_t((r.top + r.bottom) / 2), ch = int16_t((r.left + r.right) / 2);
    // The visible part is 9 rows by 14 columns. For a centre at v 100, h 50 it runs from 95 to 104
    // down and 41 to 55 across.
    Rect icon{int16_t(cv - 5), int16_t(ch - 9), int16_t(cv - 5 + 9), int16_t(ch - 9 + 14)};
    RgnHandle clip = NewRgn();
    GetClip(clip);
    RgnHandle cut = NewRgn();
    RectRgn(cut, &icon);
    // Cut with the clip already in force, so the symbol cannot paint outside the area being
    // updated.
    SectRgn(cut, clip, cut);
    SetClip(cut);
    // The icon is plotted at its full 16 x 16 from the same corner; the clip hides the surplus
    // rows and columns.
    Rect whole{icon.top, icon.left, int16_t(icon.top + 16), int16_t(icon.left + 16)};
    const int16_t resId = IsOutlinerWindow(window) ? kOutlineIcons : kBulletIcons;
    // Numbered from 1 here and from 0 in the paint calls. An outliner item with icon 0 gets symbol
    // 1. In a text window level 0 is tested first, so a leaf at level 0 still shows the page.
    const int16_t which = IsOutlinerWindow(window) ? int16_t(std::max<int8_t>(item->icon, 1))
                          : item->level == 0          ? int16_t(3)
                          : (item->flags & kOutlineItemLeaf) ? int16_t(2)
                                                           : int16_t(1);
    if (IAmPrinting)
        PaintSmallIcon(whole, resId, int16_t(which - 1));
    else
        PlotSICNHandle(&whole, kAlignNone, kTransformNone, resId, int16_t(which - 1));
    SetClip(clip);
    DisposeRgn(cut);
    DisposeRgn(clip);
}

void DrawOneOutlineItem(DocWindow window, Handle outline, int16_t index, int16_t noFrame)
{
    const int16_t count = OutlineItemCount(outline);
    if (count <= 0)
        return;
    // Only the upper end is clamped; index must not be negative.
    index = std::min<int16_t>(index, int16_t(count - 1));   // drawing reads only: the current item stays
    // A copy, because the outline is not locked here and the text calls below may move it.
    const OutlineItemRec item = *OutlineItemPtr(outline, index);
    TXHandle edit = EditText(outline);
    // The open text holds the current wording and belongs to the outline, so it is drawn but not
    // disposed. A selected item without one falls through to its stored text.
    if ((item.flags & kOutlineItemSelected) && edit) {
        CheckTXIndents(outline, &item, edit);
        TXDraw(edit, &LUpdateRect);
        DocumentColor(1, true);
        DrawLittleSymbol(window, edit, &item);
        if (!noFrame)
            DrawSelectionFrame(window, edit);
        if (!noFrame && (item.flags & kOutlineItemHilited))
            HiliteSymbolBox(window, index, 1, &item);
        return;
    }
    if (item.height <= 0)
        return;
    TXHandle text = GetTxItem(window, item.itemId, OutlineTextList(outline));
    if (!text)
        return;
    CheckTXIndents(outline, &item, text);
    (**text).flags &= ~kTXFlagActive;
    TXDraw(text, &LUpdateRect);
    ForeColor(blackColor);
    DrawLittleSymbol(window, text, &item);
    if (!noFrame && (item.flags & kOutlineItemHilited))
        HiliteSymbolBox(window, index, 1, &item);
    TXDispose(text);
}

void DrawOutlineItems(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    if (!state)
        return;
    if ((**state).classProc == ProcedureID(TXWindowClass) && (**state).labelWidth != 0 && !IAmPrinting) {
        const Rect strip{(**state).viewRect.top, 0, (**state).viewRect.bottom, (**state).viewRect.left};
        if (PixelDepth > 2) {
            const RGBColor medGray{52428, 52428, 52428};
            RGBBackColor(&medGray);
        }
        EraseRect(&strip);
        // Back to white, or later erasing would use the strip's grey.
        BackColor(whiteColor);
    }
    // If no range is set, first stays -1 and the loop does not run.
    int16_t first = -1, last = -1;
    GetUpdateItems(gOut, &LUpdateRect, &first, &last);
    StaticTXIsOK = 1;
    // The item pointer is fetched anew on each pass, since drawing the previous item may have
    // moved the outline.
    for (int16_t i = first; i >= 0 && i <= last; ++i)
        if (!(OutlineItemPtr(gOut, i)->flags & kOutlineItemHidden))
            DrawOneOutlineItem(window, gOut, i, 0);
    StaticTXIsOK = 0;
}
