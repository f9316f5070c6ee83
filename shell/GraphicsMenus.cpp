// GraphicsMenus.cpp - the colour, pattern and line-weight menus' callbacks (see the header).
//
// The callbacks draw with QuickDraw into the current port (the open menu's popup, or a caller's window when
// it paints one item itself); they ignore the menu and the item context. Every item leaves the standard pen
// and colours, and font 0 at size 0.
#include "shell/GraphicsMenus.h"

#include "core/ResourceStrings.h"
#include "core/UnicodeText.h"
#include "drawing/core/color/ColorEntries.h"
#include "drawing/core/graphics/Pens.h"
#include "framework/InterfaceUtilities.h"
#include "framework/dialogs/DialogItems.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/fonts/TextBox.h"

#include <algorithm>

// Holds a line value as LineMenuValue gives it, not an item number, whereas CurrentColor and
// CurrentPattern are compared with item numbers. All three are one-shot marks: the draw callback
// that meets the matching item marks it and resets the variable to kSpentMenuMark, so the value
// must be set again before the next opening for a mark to show.
int16_t CurrentLine = kSpentMenuMark;
// Non-zero only while the colour menu's opening mark is still on screen. ColorDraw sets it
// together with HiliteBound, the marked item's box, and the next ColorHilite uses both to remove
// that mark.
int16_t HiliteItem = 0;
Rect HiliteBound = {0, 0, 0, 0};

namespace {

constexpr int16_t kColorStrings = 1007;      // row labels 1-11, titles 12-14, black 15, white 16, blocks 18-19
constexpr int16_t kInterfaceTexts = 4000;    // pattern labels 9-10, line labels 11-14
constexpr int16_t kPatternStrings = 1109;    // 1: the text of the "none" pattern
constexpr int16_t kColorBox = 14;
// Cells and margin give the size ColorCalc reports: 12 columns x 14 + 2 x 4 = 176 wide, 19 rows x
// 14 + 2 x 4 = 274 high. A change to either constant or to the rows in ColorRect must be carried
// there by hand.
constexpr int16_t kColorMargin = 4;
constexpr int16_t kPatternBox = 22;
constexpr int16_t kPatternLabelWidth = 50;
constexpr int16_t kLineCell = 30;
constexpr int16_t kLineLabelCell = 60;
constexpr int16_t kLineRowHeight = 20;

constexpr OptionBits kDrawBoxOptions = kTXNSetFlushnessMask | kTXNUseFontFallBackMask | kTXNDontWrapTextMask;
constexpr OptionBits kMeasureBoxOptions = kDrawBoxOptions | kTXNDontDrawTextMask;

void StandardPenAndColors()
{
    PenNormal();
    ForeColor(blackColor);
    BackColor(whiteColor);
}

// Takes the length-prefixed UTF-8 string into a CFString that the caller must release. Null when
// the list entry is empty or its bytes are not valid UTF-8, so callers test before they draw or
// release.
CFStringRef CopyListString(int16_t listId, int16_t index)
{
    Str255 text{};
    QVGetIndString(text, listId, index);
    if (!text[0])
        return nullptr;
    return CFStringCreateWithBytes(nullptr, text + 1, text[0], kCFStringEncodingUTF8, false);
}

// The string drawn in box centred both ways: laid out first without drawing, centred across the box, then
// that text box moved down to the box's middle and drawn there.
void DrawCentredBothWays(CFStringRef text, const Rect& box)
{
    if (!text)
        return;
    TXNTextBoxOptionsData options{};
    options.optionTags = kMeasureBoxOptions;
    options.flushness = kATSUCenterAlignment;
    Rect laid = box;
    TXNDrawCFStringTextBox(text, &laid, nullptr, &options);
    // The first pass left the text's real bounds in laid. With a box from 100 to 120 and text laid
    // from 100 to 112, the shift is (20 - 12) / 2 - 0 = 4, giving 104 to 116. Text taller than the
    // box gets a negative shift and overhangs both edges about equally.
    OffsetRect(&laid, 0, int16_t(((box.bottom - box.top) - (laid.bottom - laid.top)) / 2 - (laid.top - box.top)));
    options.optionTags = kDrawBoxOptions;
    options.flushness = kATSUEndAlignment;
    TXNDrawCFStringTextBox(text, &laid, nullptr, &options);
}

void DrawLabelCentred(int16_t listId, int16_t index, const Rect& box)
{
    CFStringRef text = CopyListString(listId, index);
    DrawCentredBothWays(text, box);
    if (text)
        CFRelease(text);
}

// The framed boxes 91-122: the upper row of each block is made one pixel taller, every column but the last
// one pixel wider, so that neighbouring frames share their lines.
Rect SharedFrame(const Rect& r, int16_t item)
{
    Rect frame = r;
    if (item <= 98 || (item >= 107 && item <= 114))
        frame.bottom = int16_t(frame.bottom + 1);
    // Items 98, 106, 114 and 122 end their rows of eight and have no neighbour on the right to
    // share a line with. Item 91, in an upper row, grows from 14 x 14 to 15 x 15.
    if (item != 98 && item != 106 && item != 114 && item != 122)
        frame.right = int16_t(frame.right + 1);
    return frame;
}

// With whitenMissing set, a colour outside Color16Map is painted white on a 4-bit screen. The pen
// and colours stay as SetPatAndColor left them, so the caller must restore them before framing or
// writing text.
void PaintColorBox(const Rect& r, int16_t colorIndex, bool whitenMissing)
{
    if (whitenMissing && PixelDepth == 4 && !Scan16Colors(colorIndex))
        SetPatAndColor(-1, 0, 0, nullptr);   // white: the screen has no such colour
    else
        SetPatAndColor(-1, colorIndex, 0, nullptr);
    PaintRect(&r);
}

// The item drawn plain, unmarked.
void DrawColorItem(const Rect& r, int16_t item)
{
    if (item >= 3 && item <= 90) {
        // Item numbers run one ahead of colour indexes, the reverse of ColorToMenu: item 3 paints
        // index 2, item 90 index 89.
        PaintColorBox(r, int16_t(item - 1), true);
    } else if (item >= 91 && item <= 122) {
        PaintColorBox(r, int16_t(item - 1), false);
        StandardPenAndColors();
        const Rect frame = SharedFrame(r, item);
        FrameRect(&frame);
    } else if (item == 2) {
        ForeColor(blackColor);
        PaintRect(&r);
        // DrawSomeText writes in the current foreground colour, so this must come before it or the
        // label would be black on black.
        ForeColor(whiteColor);
        DrawSomeText(15, &r, true);
    } else if (item == 1) {
        EraseRect(&r);
        StandardPenAndColors();
        FrameRect(&r);
        DrawSomeText(16, &r, true);
    } else if (item == 123) {
        DrawSomeText(ColorMenuTitle, &r, true);
    } else if (item >= 124 && item <= 134) {
        DrawSomeText(int16_t(item - 123), &r, false);
    } else if (item == 135) {
        DrawSomeText(18, &r, true);
    } else if (item == 136) {
        DrawSomeText(19, &r, true);
    }
    StandardPenAndColors();
}

}  // namespace

int16_t ColorToMenu(int16_t colorIndex) { return int16_t(colorIndex + 1); }

Rect GetBox(const Rect* r, int16_t column, int16_t row)
{
    const int16_t top = int16_t(r->top + kColorBox * row), left = int16_t(r->left + kColorBox * column);
    return Rect{top, left, int16_t(top + kColorBox), int16_t(left + kColorBox)};
}

// Only the low byte is looked up, so index 257 is answered as index 1 would be.
int16_t Scan16Colors(int16_t colorIndex)
{
    const uint8_t wanted = uint8_t(colorIndex & 0xFF);
    return std::find(std::begin(Color16Map), std::end(Color16Map), wanted) != std::end(Color16Map) ? 1 : 0;
}

// Index 0 means no text and leaves the port alone. Otherwise the label is set in the small
// interface font, either centred or against the right edge with a 4-pixel gap, and the font goes
// back to 0 at size 0 even when the string was empty.
void DrawSomeText(int16_t index, const Rect* r, bool centred)
{
    if (index == 0 || !r)
        return;
    CFStringRef text = CopyListString(kColorStrings, index);
    if (text) {
        TextFont(IntlSmallFont());
        TextSize(IntlSmallFontSize());
        Rect box = *r;
        TXNTextBoxOptionsData options{};
        options.optionTags = kDrawBoxOptions;
        options.flushness = centred ? kATSUCenterAlignment : kATSUEndAlignment;
        if (!centred)
            box.right = int16_t(box.right - 4);
        TXNDrawCFStringTextBox(text, &box, nullptr, &options);
        CFRelease(text);
    }
    TextFont(0);
    TextSize(0);
}

int16_t GetStrAndWidth(int16_t listId, int16_t index, unsigned char* buffer)
{
    if (!buffer)
        return 0;
    QVGetIndString(buffer, listId, index);
    return int16_t(UTF8StringWidth(buffer) + 4);
}

// ---- Colour ---------------------------------------------------------------------------------------------

void ColorCalc(MenuRef, int16_t* count, int16_t* height, int16_t* width)
{
    *count = 136;
    *height = 274;
    *width = 176;
}

// The title (123) and the row and block labels (124 to 136) are items only so that they get drawn;
// they cannot be chosen.
int16_t ColorEnable(MenuRef, int16_t item) { return item >= 1 && item < 123 ? 1 : 0; }

// Places items on GetBox's grid: labels in columns 0 to 3, colours in columns 4 to 11, with rows
// 13 and 16 left empty as gaps between the blocks. In a menu at 0, 0, item 47 falls in row 2 + 44
// / 8 = 7 and column 4 + 44 % 8 = 8, so its top is 7 x 14 + 4 = 102 and its left 8 x 14 + 4 = 116.
void ColorRect(MenuRef, const Rect* menuRect, Rect* itemRect, int16_t item)
{
    int16_t row = 0, first = 0, last = 0;
    if (item == 123) {
        row = 0, first = 4, last = 11;
    } else if (item == 2) {
        row = 1, first = 4, last = 7;
    } else if (item == 1) {
        row = 1, first = 8, last = 11;
    } else if (item >= 3 && item <= 90) {
        row = int16_t(2 + (item - 3) / 8), first = last = int16_t(4 + (item - 3) % 8);
    } else if (item >= 91 && item <= 106) {
        row = int16_t(14 + (item - 91) / 8), first = last = int16_t(4 + (item - 91) % 8);
    } else if (item >= 107 && item <= 122) {
        row = int16_t(17 + (item - 107) / 8), first = last = int16_t(4 + (item - 107) % 8);
    } else if (item >= 124 && item <= 134) {
        row = int16_t(2 + (item - 124)), first = 0, last = 3;
    } else if (item == 135) {
        row = 14, first = 0, last = 3;
    } else if (item == 136) {
        row = 17, first = 0, last = 3;
    } else {
        *itemRect = Rect{0, 0, 0, 0};
        return;
    }
    const Rect a = GetBox(menuRect, first, row), b = GetBox(menuRect, last, row);
    *itemRect = Rect{a.top, a.left, b.bottom, b.right};
    OffsetRect(itemRect, kColorMargin, kColorMargin);
}

void ColorDraw(MenuRef menu, const Rect* r, int16_t item, void*)
{
    if (!r)
        return;
    DrawColorItem(*r, item);
    if (item == CurrentColor) {
        // Order matters here. The mark is spent first so it is drawn once, and HiliteItem is
        // cleared so that ColorHilite does not redraw an older box. Only afterwards is this item
        // recorded, for the next hilite to clean up.
        CurrentColor = kSpentMenuMark;
        HiliteItem = 0;
        ColorHilite(menu, r, item, 1);
        HiliteItem = item;
        HiliteBound = *r;
    }
}

void ColorHilite(MenuRef, const Rect* r, int16_t item, int16_t chosen)
{
    if (!r)
        return;
    PenNormal();
    if (HiliteItem) {
        // The opening mark of the current colour goes at the first move: its box is drawn again, inside its
        // own bounds whatever the clip of the item being hilited.
        RgnHandle saved = NewRgn();
        if (saved)
            GetClip(saved);
        ClipRect(&HiliteBound);
        const int16_t marked = HiliteItem;
        HiliteItem = 0;
        DrawColorItem(HiliteBound, marked);
        if (saved) {
            SetClip(saved);
            DisposeRgn(saved);
        }
    }
    // Drawing the item plain first also removes an earlier selection ring, which is all that
    // happens when chosen is 0.
    DrawColorItem(*r, item);
    if (chosen) {
        StandardPenAndColors();
        // The ring is double, black two pixels in and white one pixel in, so it shows on dark and
        // light colours alike.
        Rect inner = *r;
        InsetRect(&inner, 2, 2);
        FrameRect(&inner);
        Rect outer = *r;
        InsetRect(&outer, 1, 1);
        Pattern white;
        PenPat(GetQDGlobalsWhite(&white));
        FrameRect(&outer);
        PenNormal();
    }
}

// ---- Pattern --------------------------------------------------------------------------------------------

void PatternCalc(MenuRef, int16_t* count, int16_t* height, int16_t* width)
{
    *count = 66;
    *height = 88;
    *width = 412;
}

int16_t PatternEnable(MenuRef, int16_t item) { return item >= 1 && item <= 64 ? 1 : 0; }

// Sixteen patterns to a row, to the right of the label column. Item 18 is column 17 % 16 = 1, row
// 17 / 16 = 1: left 50 + 22 = 72, top 22. Label 65 spans the upper two rows, 66 the rest.
void PatternRect(MenuRef, const Rect* m, Rect* itemRect, int16_t item)
{
    if (item >= 1 && item <= 64) {
        const int16_t left = int16_t(m->left + kPatternLabelWidth + kPatternBox * ((item - 1) % 16));
        const int16_t top = int16_t(m->top + kPatternBox * ((item - 1) / 16));
        *itemRect = Rect{top, left, int16_t(top + kPatternBox), int16_t(left + kPatternBox)};
    } else if (item == 65) {
        *itemRect = Rect{m->top, m->left, int16_t(m->top + 2 * kPatternBox), int16_t(m->left + kPatternLabelWidth)};
    } else if (item == 66) {
        *itemRect = Rect{int16_t(m->top + 2 * kPatternBox), m->left, m->bottom, int16_t(m->left + kPatternLabelWidth)};
    } else {
        *itemRect = Rect{0, 0, 0, 0};
    }
}

void PatternDraw(MenuRef, const Rect* itemRect, int16_t item, void*)
{
    if (!itemRect)
        return;
    Rect r = *itemRect;
    r.bottom = std::max<int16_t>(r.bottom, int16_t(r.top + kPatternBox));
    InsetRect(&r, 2, 2);
    if (item == 65 || item == 66) {
        TextFont(IntlSmallFont());
        TextSize(IntlSmallFontSize());
        DrawLabelCentred(kInterfaceTexts, item == 65 ? 9 : 10, r);
        TextFont(0);
        TextSize(0);
        StandardPenAndColors();
        return;
    }
    if (item < 1 || item > 64)
        return;
    FrameRect(&r);
    InsetRect(&r, 1, 1);
    // The first pattern is shown as text instead of a fill. For the others, a zero answer from
    // SetPatAndColor leaves just the empty frame.
    if (item == 1)
        DrawLabelCentred(kPatternStrings, 1, r);
    else if (SetPatAndColor(item, 1, 0, nullptr))
        PaintRect(&r);
    StandardPenAndColors();
    if (item == CurrentPattern) {
        CurrentPattern = kSpentMenuMark;
        PenNormal();
        // The rectangle has been inset by 3 in all, so growing it by 2 puts the mark one pixel
        // outside the item's own frame.
        InsetRect(&r, -2, -2);
        FrameRect(&r);
    }
}

void PatternHilite(MenuRef menu, const Rect* r, int16_t item, int16_t) { PatternDraw(menu, r, item, nullptr); }

// ---- Line weight ----------------------------------------------------------------------------------------

void LineCalc(MenuRef, int16_t* count, int16_t* height, int16_t* width)
{
    *count = 9;
    *height = 40;
    *width = 180;
}

int16_t LineEnable(MenuRef, int16_t) { return 1; }

// Items 2 to 6 are 256 times the pen size LineDraw uses for them: item 4 gives 768 and is drawn 3
// pixels thick. The order of the table must follow the order of the items; an item out of range
// gives -1.
int16_t LineMenuValue(int16_t item)
{
    static constexpr int16_t kValues[9] = {0, 256, 512, 768, 1024, 1280, 64, 128, 32766};
    return item >= 1 && item <= 9 ? kValues[item - 1] : int16_t(-1);
}

void LineRect(MenuRef, const Rect* m, Rect* itemRect, int16_t item)
{
    if (item >= 1 && item <= 6) {
        const int16_t left = int16_t(m->left + kLineCell * (item - 1));
        *itemRect = Rect{m->top, left, int16_t(m->top + kLineRowHeight), int16_t(left + kLineCell)};
    } else if (item >= 7 && item <= 9) {
        const int16_t left = int16_t(m->left + kLineLabelCell * (item - 7));
        *itemRect = Rect{int16_t(m->top + kLineRowHeight), left, m->bottom, int16_t(left + kLineLabelCell)};
    } else {
        *itemRect = Rect{0, 0, 0, 0};
    }
}

void LineDraw(MenuRef, const Rect* itemRect, int16_t item, void*)
{
    if (!itemRect || item < 1 || item > 9)
        return;
    Rect r = *itemRect;
    r.bottom = std::max<int16_t>(r.bottom, int16_t(r.top + kLineRowHeight));
    const int16_t middle = int16_t(r.top + 10);
    TextFont(IntlSmallFont());
    TextSize(IntlSmallFontSize());
    if (item >= 2 && item <= 6) {
        const int16_t k = int16_t(item - 1);
        PenSize(k, k);
        // The pen hangs below and to the right of its position. Raising it by k - 1 puts the
        // lowest pixel row of every sample on middle, and ending at right - (4 + k) leaves the
        // same 4-pixel gap as on the left.
        MoveTo(int16_t(r.left + 4), int16_t(middle - (k - 1)));
        LineTo(int16_t(r.right - (4 + k)), int16_t(middle - (k - 1)));
    } else {
        const int16_t label = item == 1 ? 11 : int16_t(item + 5);   // 11, then 12-14 for items 7-9
        if (item == 9) {
            PenNormal();
            MoveTo(r.left, int16_t(r.top - 1));
            LineTo(int16_t(r.right - 1), int16_t(r.top - 1));
        }
        Style face = normal;
        // Item 1 has a 30-pixel cell against 60 for the other labels, so its text is condensed.
        // Item 9's is condensed only when longer than ten UTF-16 units, which depends on the
        // localized string.
        if (item == 1) {
            face = condense;
        } else if (item == 9) {
            Str255 text{};
            QVGetIndString(text, kInterfaceTexts, label);
            CFStringRef s = CFStringCreateWithBytes(nullptr, text + 1, text[0], kCFStringEncodingUTF8, false);
            if (s) {
                face = CFStringGetLength(s) > 10 ? condense : normal;
                CFRelease(s);
            }
        }
        TextFace(face);
        DrawLabelCentred(kInterfaceTexts, label, r);
        TextFace(normal);
    }
    // Resets the pen size first, or the mark's frame would be as thick as the sample line just
    // drawn.
    PenNormal();
    if (LineMenuValue(item) == CurrentLine) {
        CurrentLine = kSpentMenuMark;
        Rect frame = r;
        InsetRect(&frame, 1, 1);
        FrameRect(&frame);
    }
    TextFont(0);
    TextSize(0);
    StandardPenAndColors();
}

void LineHilite(MenuRef menu, const Rect* r, int16_t item, int16_t) { LineDraw(menu, r, item, nullptr); }
