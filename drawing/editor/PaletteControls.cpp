// PaletteControls.cpp - the tool palette's fills, lines, line-width and transparency controls: what they
// draw from the served window's selection, the menus they pop up and the changes they send the window.
#include "drawing/editor/ToolPaletteClass.h"

#include "document/windows/DocumentWindows.h"
#include "drawing/core/color/ColorEntries.h"
#include "drawing/core/graphics/Pens.h"
#include "drawing/dialogs/ValueDialogs.h"
#include "drawing/editor/AttributeChanges.h"
#include "drawing/editor/ToolPalette.h"
#include "framework/ClassMessages.h"
#include "framework/InterfaceUtilities.h"
#include "framework/WindowState.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/WindowTable.h"
#include "shell/GraphicsMenus.h"
#include "shell/MenuBar.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/events/Events.h"
#include "toolbox/quartz/QDContext.h"
#include "toolbox/resources/StringResources.h"
#include "toolbox/windows/Nibs.h"
#include "toolbox/windows/Windows.h"

#include <cstdio>
#include <cstring>

namespace {

// Draws the palette's fills, lines, line-width and transparency controls from the attributes of
// the served window (mCurrentWindow) and turns presses on them into changes sent to that window's
// drawing class. The control callbacks find the palette object through the control's reference and
// pass the call to its own methods. Drawing and hit-testing share the same rectangle functions, so
// a press is matched with the box that was drawn. A menu choice becomes an AttribChangeRec holding
// a value and the mask that names it, goes out through SendChange, and is followed by UpdateFor.
// The transparency control opens a small window with a slider instead, and lends the control's
// reference to the opacity during the live preview.
constexpr int16_t kInterfaceTextList = 4000;
constexpr int16_t kNoFillWord = 11;
constexpr int16_t kSolidPattern = 3;

// The reference holds the CToolPalette pointer, or null when there is no palette to serve. During
// a live preview the transparency control's reference holds a number, so this must not be called
// on it then.
CToolPalette* PaletteOf(ControlRef control)
{
    return control ? reinterpret_cast<CToolPalette*>(GetControlReference(control)) : nullptr;
}

// A framed box: a grey shadow one pixel down and right, then the box erased white and framed black.
void FramedBox(const Rect& outer)
{
    static const RGBColor kGrey = {0x7FFF, 0x7FFF, 0x7FFF};
    Rect shadow = outer;
    OffsetRect(&shadow, 1, 1);
    RGBForeColor(&kGrey);
    FrameRect(&shadow);
    ForeColor(blackColor);
    EraseRect(&outer);
    FrameRect(&outer);
}

// SetPatAndColor changes the port's pattern and colours, and FramedBox erases with the background
// colour, so this has to run between the boxes as well as at the start and the end of a drawing.
void ResetPen()
{
    PenNormal();
    ForeColor(blackColor);
    BackColor(whiteColor);
}

// Cuts the fraction off and does not round: 0.38 of a height of 30 is 11.4 and gives 11.
int16_t Trunc(double v) { return int16_t(v); }

void InnerOf(const Rect& outer, Rect* inner, int16_t kind, int16_t a)
{
    *inner = outer;
    // Kind 2 shrinks the painted part to a bar in the middle of the box; other kinds spare just
    // the one-pixel frame. With a = 11 the inset is 3.85 cut to 3, which leaves 5 of the 11 pixels
    // in height.
    const int16_t by = kind == 2 ? Trunc(0.35 * a) : int16_t(1);
    InsetRect(inner, by, by);
}

// The colour of an index as RGB, black when the document has no such colour.
RGBColor IndexRGB(int16_t index)
{
    RGBColor rgb = RGBblack;
    DocumentTableRGB(index, &rgb);
    return rgb;
}

// Sends one attribute change to the served window's drawing (the split class when split).
void SendChange(DocWindow window, AttribChangeRec* change, int16_t message)
{
    QVSendMessage(ChangeClassIfSplit(window, ProcedureID(DrawWindClass)), message, window, change);
}

AttribChangeRec OneChange(DocWindow window)
{
    // Everything else is zero, so the caller has to set both the value and the mask bit that names
    // it.
    AttribChangeRec change{};
    change.window = window;
    change.invalidate = 1;
    return change;
}

}  // namespace

// ---- Geometry ----------------------------------------------------------------------------------------------

void CalcFillForeColorRects(const Rect* bounds, Rect* outer, Rect* inner, int16_t kind)
{
    // The top-left box, 38% of the height and 62% of the width. Bounds 40 high and 60 wide at (0,
    // 0) give a = 15 and b = 37, so outer is top 0, left 0, bottom 15, right 37.
    const int16_t h = int16_t(bounds->bottom - bounds->top), w = int16_t(bounds->right - bounds->left);
    const int16_t a = Trunc(0.38 * h), b = Trunc(0.62 * w);
    *outer = Rect{bounds->top, bounds->left, int16_t(bounds->top + a), int16_t(bounds->left + b)};
    InnerOf(*outer, inner, kind, a);
}

void CalcFillBackColorRects(const Rect* bounds, Rect* outer, Rect* inner, int16_t kind)
{
    // Same size as the foreground box but against the right side and 14% lower, so the two
    // overlap. The 40 by 60 bounds give top 5, left 23, bottom 20 and right 59. The pixel left
    // free at the right takes the shadow that FramedBox draws.
    const int16_t h = int16_t(bounds->bottom - bounds->top), w = int16_t(bounds->right - bounds->left);
    const int16_t a = Trunc(0.38 * h), b = Trunc(0.62 * w);
    const int16_t t = int16_t(bounds->top + Trunc(0.14 * h));
    *outer = Rect{t, int16_t(bounds->right - b), int16_t(t + a), int16_t(bounds->right - 1)};
    InnerOf(*outer, inner, kind, a);
}

void CalcFillPatternRects(const Rect* bounds, Rect* outer, Rect* inner, int16_t kind)
{
    // A box across the whole width at the bottom, as high as the colour boxes. In the 40 by 60
    // example it runs from top 24 to bottom 39, clear of the background box, which ends at 20. The
    // last row and column again stay free for the shadow.
    const int16_t h = int16_t(bounds->bottom - bounds->top);
    const int16_t a = Trunc(0.38 * h);
    *outer = Rect{int16_t(bounds->bottom - 1 - a), int16_t(bounds->left + 1), int16_t(bounds->bottom - 1),
                  int16_t(bounds->right - 1)};
    InnerOf(*outer, inner, kind, a);
}

// rect comes in as the control's bounds and goes out, on a hit only, as the box that was hit,
// which the caller needs to place its menu. Kind 1 serves for the lines control too, because the
// kind affects the inner rectangle alone.
Boolean PointInPatPart(Point point, Rect* rect)
{
    Rect outer, inner;
    CalcFillPatternRects(rect, &outer, &inner, 1);
    if (!PtInRect(point, &outer))
        return false;
    *rect = outer;
    return true;
}

// Covers the whole foreground box, the part that overlaps the background box included, since the
// foreground is drawn on top there.
Boolean PointInForePart(Point point, Rect* rect)
{
    Rect outer, inner;
    CalcFillForeColorRects(rect, &outer, &inner, 1);
    if (!PtInRect(point, &outer))
        return false;
    *rect = outer;
    return true;
}

// A point in the overlap belongs to the foreground box and is refused here. In the 40 by 60
// example a point at row 10, column 45 answers the part from column 37 rightward, and one at row
// 18, column 30 the part from row 15 down.
Boolean PointInBackPart(Point point, Rect* rect)
{
    Rect back, fore, inner;
    CalcFillBackColorRects(rect, &back, &inner, 1);
    CalcFillForeColorRects(rect, &fore, &inner, 1);
    if (!PtInRect(point, &back) || PtInRect(point, &fore))
        return false;
    // The visible part under the point: right of the foreground square, or below it.
    if (point.h > fore.right)
        back.left = fore.right;
    else
        back.top = fore.bottom;
    *rect = back;
    return true;
}

// ---- Displayed attributes ------------------------------------------------------------------------------------

GraphicElement CToolPalette::DisplayedAttributes() const
{
    GraphicElement g;
    // A byte of 0xFF marks a mixed value. Filling the whole record with it makes the fields below
    // count as mixed when the window has no OtherInfo, so the palette then shows the same stand-by
    // values.
    std::memset(static_cast<void*>(&g), 0xFF, sizeof g);
    if (OtherInfoHandle info = WindowOtherInfo(mCurrentWindow))
        g = (**info).graphicDefaults;
    // FixupGraphics: mixed values are shown as these.
    auto fix = [](uint8_t* field, uint8_t shown) {
        if (*field == 0xFF)
            *field = shown;
    };
    fix(&g.fillPattern, 2);
    fix(&g.linePattern, 3);
    fix(&g.fillColor, 0);
    fix(&g.lineColor, 1);
    fix(&g.fillBackColor, 0);
    fix(&g.lineBackColor, 0);
    fix(&g.shadowColor, 1);
    fix(&g.shadowBackColor, 0);
    return g;
}

// ---- Drawing -------------------------------------------------------------------------------------------------

void CToolPalette::DrawFillsControl(ControlRef control, ControlPartCode)
{
    if (CToolPalette* p = PaletteOf(control))
        p->DrawMyFillsControl(control);
}

// Both controls share one drawing method, which tells them apart by the control's ID.
void CToolPalette::DrawLinesControl(ControlRef control, ControlPartCode part) { DrawFillsControl(control, part); }

void CToolPalette::DrawLineWidthControl(ControlRef control, ControlPartCode)
{
    if (CToolPalette* p = PaletteOf(control))
        p->DrawMyLineWidthControl(control);
}

void CToolPalette::DrawTransparencyControl(ControlRef control, ControlPartCode part)
{
    if (CToolPalette* p = PaletteOf(control))
        p->DrawMyTransparencyControl(control, part);
}

void CToolPalette::DrawMyFillsControl(ControlRef control)
{
    ControlID id{};
    GetControlID(control, &id);
    // ID 1 is the fills control and any other ID is treated as lines. The number also goes to the
    // rectangle functions as their kind, where 2 gives the narrow inner bar.
    const int16_t kind = int16_t(id.id);
    const GraphicElement g = DisplayedAttributes();
    const uint8_t pattern = kind == 1 ? g.fillPattern : g.linePattern;
    const uint8_t fore = kind == 1 ? g.fillColor : g.lineColor;
    const uint8_t back = kind == 1 ? g.fillBackColor : g.lineBackColor;
    // With no served window SetPatAndColor is left out, and the inner boxes are painted with the
    // plain black pen that FramedBox and ResetPen leave.
    const bool serving = mCurrentWindow != 0;
    Rect bounds{};
    GetControlBounds(control, &bounds);
    ResetPen();
    Rect outer, inner;
    // The background box has to be drawn before the foreground box: they overlap, and the later
    // one stays on top.
    CalcFillBackColorRects(&bounds, &outer, &inner, kind);
    FramedBox(outer);
    if (serving)
        SetPatAndColor(kSolidPattern, back, back, nullptr);
    PaintRect(&inner);
    ResetPen();
    CalcFillForeColorRects(&bounds, &outer, &inner, kind);
    FramedBox(outer);
    if (serving)
        SetPatAndColor(kSolidPattern, fore, back, nullptr);
    PaintRect(&inner);
    ResetPen();
    CalcFillPatternRects(&bounds, &outer, &inner, kind);
    FramedBox(outer);
    // Pattern 1 has no sample to paint, so its box shows a word from the interface's string list.
    if (pattern == 1) {
        Str255 word{};
        GetIndString(word, kInterfaceTextList, kNoFillWord);
        TextFont(IntlSmallFont());
        TextSize(IntlSmallFontSize());
        FontInfo font{};
        GetFontInfo(&font);
        const int16_t width = StringWidth(word);
        const int16_t height = int16_t(font.ascent + font.descent);
        int16_t top = outer.top;
        // Centred only when the text is lower than the box; taller text starts at the box's top. A
        // box from 24 to 39 with text 11 high starts at 24 + (15 - 11) / 2 = 26, and the baseline
        // for DrawString lies the font's ascent below that.
        if (height < outer.bottom - outer.top)
            top = int16_t(outer.top + (outer.bottom - outer.top - height) / 2);
        MoveTo(int16_t(outer.left + (outer.right - outer.left - width) / 2), int16_t(top + font.ascent));
        DrawString(word);
        // ResetPen does not touch the text settings, so font and size go back to the port's
        // defaults here.
        TextFont(0);
        TextSize(0);
    } else {
        // The sample is painted in the fixed colour indices 1 and 0, not in the chosen colours,
        // which the two boxes above it show.
        if (serving)
            SetPatAndColor(pattern, 1, 0, nullptr);
        PaintRect(&inner);
    }
    ResetPen();
}

void CToolPalette::DrawMyLineWidthControl(ControlRef control)
{
    const GraphicElement g = DisplayedAttributes();
    Rect bounds{};
    GetControlBounds(control, &bounds);
    // The last row and column are given up to the shadow that FramedBox draws outside its
    // rectangle.
    bounds.bottom = int16_t(bounds.bottom - 1);
    bounds.right = int16_t(bounds.right - 1);
    ResetPen();
    FramedBox(bounds);
    int16_t p = int16_t(g.penWidth >> 8);
    if (p == 0) {
        if (g.penWidth >= 128) {
            p = 1;
            Pattern grey;
            PenPat(GetQDGlobalsGray(&grey));
        } else if (g.penWidth >= 20) {
            p = 1;
            Pattern light;
            PenPat(GetQDGlobalsLightGray(&light));
        }
    }
    if (p > 0) {
        const int16_t y = int16_t(bounds.top + (bounds.bottom - bounds.top - p) / 2);
        PenSize(p, p);
        MoveTo(int16_t(bounds.left + 2), y);
        LineTo(int16_t(bounds.right - p - 2), y);
    }
    ResetPen();
}

void CToolPalette::DrawMyTransparencyControl(ControlRef control, ControlPartCode part)
{
    // The slider's action procedure also calls this directly, outside the normal drawing of
    // controls, so the visibility has to be tested here.
    if (!control || !IsControlVisible(control) || !mWindow)
        return;
    const GraphicElement g = DisplayedAttributes();
    Rect bounds{};
    GetControlBounds(control, &bounds);
    // Doubled for the calculation only. This control has no pattern box, and the colour boxes take
    // about the upper half of the bounds they are worked out from. A control 20 high is reckoned
    // as 40, which puts the foreground's bottom at 15 and the background's at 20, just filling it.
    bounds.bottom = int16_t(bounds.top + 2 * (bounds.bottom - bounds.top));
    Rect fore, foreInner, back, backInner;
    CalcFillForeColorRects(&bounds, &fore, &foreInner, 1);
    CalcFillBackColorRects(&bounds, &back, &backInner, 1);
    CGrafPtr port = GetWindowPort(mWindow);
    CGContextRef c = nullptr;
    // QuickDraw must not draw in the port while this context is open, so a successful start has to
    // reach QDEndCGContext.
    if (QDBeginCGContext(port, &c) != noErr || !c)
        return;
    Rect portBounds{};
    GetPortBounds(port, &portBounds);
    // Quartz counts up from the bottom of the port and QuickDraw down from the top. In a port 200
    // high, a box with top 10, left 5, bottom 25 and right 40 becomes x 5.5, y 175.5, width 34 and
    // height 14, and a one-unit stroke around that covers exactly the box's pixels.
    const double height = portBounds.bottom - portBounds.top;
    // QuickDraw rectangles in the flipped context, half a unit in so that one-unit lines fall on pixels.
    auto cg = [&](const Rect& r) {
        return CGRectMake(r.left + 0.5, height - r.bottom + 0.5, r.right - r.left - 1, r.bottom - r.top - 1);
    };
    auto setFill = [&](const RGBColor& rgb, double alpha) {
        CGContextSetRGBFillColor(c, rgb.red / 65535.0, rgb.green / 65535.0, rgb.blue / 65535.0, alpha);
    };
    CGContextSaveGState(c);
    CGContextSetLineWidth(c, 1);
    CGContextSetRGBStrokeColor(c, 1, 1, 1, 1);
    // The order carries the effect: white ground, shadow and background box come first, and the
    // foreground box goes over them with its opacity, so that they show through it.
    setFill(RGBwhite, 1);
    CGContextFillRect(c, cg(foreInner));
    CGContextStrokeRect(c, cg(foreInner));
    Rect shadow = backInner;
    OffsetRect(&shadow, 1, 1);
    CGContextSetRGBFillColor(c, 0.5, 0.5, 0.5, 1);
    CGContextSetRGBStrokeColor(c, 0.5, 0.5, 0.5, 1);
    CGContextFillRect(c, cg(shadow));
    CGContextStrokeRect(c, cg(shadow));
    CGContextSetRGBStrokeColor(c, 0, 0, 0, 1);
    CGContextStrokeRect(c, cg(backInner));
    setFill(IndexRGB(g.fillBackColor), 1);
    CGContextFillRect(c, cg(backInner));
    // In a live preview the reference holds the slider's value, already an opacity in percent.
    // Otherwise the opacity is 100 less the transparency, with anything above 100 counted as 100:
    // a transparency of 30 gives 70 and an alpha of 0.7.
    const int32_t opacity = part == kLivePreviewPart ? int32_t(intptr_t(GetControlReference(control)))
                                                     : 100 - (g.transparency > 100 ? 100 : g.transparency);
    setFill(IndexRGB(g.fillColor), opacity / 100.0);
    CGContextFillRect(c, cg(fore));
    CGContextStrokeRect(c, cg(fore));
    // The foreground's shadow is only an angle along its right and bottom edges, outside the box.
    // A filled shadow like the background's would show through the translucent colour.
    CGContextSetRGBStrokeColor(c, 0.5, 0.5, 0.5, 1);
    CGContextMoveToPoint(c, fore.right + 0.5, height - fore.top - 1);
    CGContextAddLineToPoint(c, fore.right + 0.5, height - fore.bottom - 0.5);
    CGContextAddLineToPoint(c, fore.left + 1, height - fore.bottom - 0.5);
    CGContextStrokePath(c);
    CGContextFlush(c);
    CGContextRestoreGState(c);
    QDEndCGContext(port, &c);
}

// ---- Tracking and changes --------------------------------------------------------------------------------------

ControlPartCode CToolPalette::TrackFillsControl(ControlRef control, Point start, ControlActionUPP)
{
    if (CToolPalette* p = PaletteOf(control))
        return p->TrackMyFillsControl(control, start);
    return 0;
}

ControlPartCode CToolPalette::TrackLinesControl(ControlRef control, Point start, ControlActionUPP)
{
    if (CToolPalette* p = PaletteOf(control))
        return p->TrackMyLinesControl(control, start);
    return 0;
}

ControlPartCode CToolPalette::TrackLineWidthControl(ControlRef control, Point start, ControlActionUPP)
{
    if (CToolPalette* p = PaletteOf(control))
        return p->TrackMyLineWidthControl(control, start);
    return 0;
}

ControlPartCode CToolPalette::TrackTransparencyControl(ControlRef control, Point start, ControlActionUPP)
{
    if (CToolPalette* p = PaletteOf(control))
        return p->TrackMyTransparencyControl(control, start);
    return 0;
}

namespace {

// Pops the menu up with its top-left at the local point of the palette window; the item chosen, or 0.
int16_t PopUpAt(WindowRef window, MenuRef menu, int16_t top, int16_t left)
{
    if (!menu)
        return 0;
    // The menu call wants screen coordinates, while the callers work in those of the palette
    // window.
    Point at{top, left};
    WindowLocalToGlobal(window, &at);
    // The low word of the answer is the item and the high word the menu's ID; the 1 passed in puts
    // the first item at the point.
    return int16_t(PopUpMenuSelect(menu, at.v, at.h, 1) & 0xFFFF);
}

}  // namespace

ControlPartCode CToolPalette::TrackMyFillsControl(ControlRef control, Point start)
{
    ControlID id{};
    GetControlID(control, &id);
    const GraphicElement g = DisplayedAttributes();
    const bool isFill = id.id == 1;
    // Menu items count from 1 and colour indices from 0, so colour 5 is item 6.
    const int16_t foreItem = int16_t((isFill ? g.fillColor : g.lineColor) + 1);
    const int16_t backItem = int16_t((isFill ? g.fillBackColor : g.lineBackColor) + 1);
    const int16_t pattern = isFill ? g.fillPattern : g.linePattern;
    Rect bounds{};
    GetControlBounds(control, &bounds);
    Rect part = bounds;
    if (PointInPatPart(start, &part)) {
        // Set before PopUpAt, which returns only when the menu has closed; a value set afterwards
        // would come too late for this menu. The same holds for CurrentColor, ColorMenuTitle and
        // CurrentLine below.
        CurrentPattern = pattern;
        if (const int16_t item = PopUpAt(mWindow, gPatternMenu, int16_t(part.top + 1), int16_t(part.right + 1)))
            SetPatFromMenu(mCurrentWindow, item, isFill);
        return 0;
    }
    part = bounds;
    bool foreground = false;
    // The two tests never both succeed, as PointInBackPart refuses points in the foreground box.
    // Each gets a fresh copy of the bounds, because a hit overwrites it with the box beside which
    // the menu opens.
    if (!PointInBackPart(start, &part)) {
        part = bounds;
        if (!PointInForePart(start, &part))
            return 0;
        foreground = true;
    }
    CurrentColor = foreground ? foreItem : backItem;
    ColorMenuTitle = foreground ? 12 : 13;
    if (const int16_t item = PopUpAt(mWindow, gColorMenu, int16_t(part.top + 1), int16_t(part.right + 1)))
        SetColorFromMenu(mCurrentWindow, item, isFill, foreground);
    return 0;
}

ControlPartCode CToolPalette::TrackMyLineWidthControl(ControlRef control, Point start)
{
    Rect bounds{};
    GetControlBounds(control, &bounds);
    if (!PtInRect(start, &bounds))
        return 0;
    CurrentLine = DisplayedAttributes().penWidth;
    if (const int16_t item = PopUpAt(mWindow, gLineWeightMenu, int16_t(bounds.top + 1), int16_t(bounds.right + 2)))
        SetWeightFromMenu(item);
    return 0;
}

int16_t LineWeightOfItem(int16_t item)
{
    // The answer is in 1/256 units. Items 2 to 6 are 1 to 5 whole units, so item 4 gives 768;
    // items 7 and 8 are a quarter and a half. The -1 of item 9 is no width but the sign for
    // SetWeightFromMenu to ask in the dialog.
    switch (item) {
    case 1: return 0;
    case 7: return 64;
    case 8: return 128;
    case 9: return -1;
    default: return item >= 2 && item <= 6 ? int16_t((item - 1) * 256) : item;
    }
}

void CToolPalette::SetPatFromMenu(DocWindow window, int16_t item, bool isFill)
{
    if (!window)
        return;
    AttribChangeRec change = OneChange(window);
    if (isFill) {
        // The item number is the pattern number itself, without the offset of 1 that the colours
        // have.
        change.graphic.fillPattern = uint8_t(item);
        change.mask = kAttrFillPattern;
    } else {
        change.graphic.linePattern = uint8_t(item);
        change.mask = kAttrLinePattern;
    }
    SendChange(window, &change, kMsgSetGraphics);
    UpdateFor(window);
}

void CToolPalette::SetColorFromMenu(DocWindow window, int16_t item, bool isFill, bool isForeground)
{
    const int16_t colour = GetColorFromMenu(item);
    // A negative answer means that the item gave no colour, and then nothing is sent.
    if (!window || colour < 0)
        return;
    AttribChangeRec change = OneChange(window);
    const uint8_t c = uint8_t(colour);
    if (isFill && isForeground) {
        change.graphic.fillColor = c;
        change.mask = kAttrFillForeColor;
    } else if (!isFill && isForeground) {
        change.graphic.lineColor = c;
        change.mask = kAttrLineForeColor;
    } else if (isFill) {
        change.graphic.fillBackColor = c;
        change.mask = kAttrFillBackColor;
    } else {
        change.graphic.lineBackColor = c;
        change.mask = kAttrLineBackColor;
    }
    // A colour change also invalidates the window's whole view, a step that the pattern and width
    // changes do without.
    if (WStateHandle state = GetWindowState(window)) {
        const Rect content = (**state).viewRect;
        InvalWindowRect(window, &content);
    }
    SendChange(window, &change, kMsgSetGraphics);
    UpdateFor(window);
}

void CToolPalette::SetWeightFromMenu(int16_t item)
{
    int16_t width = LineWeightOfItem(item);
    // Item 9 asks for the width in the pen dialog, starting from the width shown; Cancel changes nothing.
    if (width < 0) {
        // 256 is a width of one unit, the dialog's starting value when there is no window to take
        // one from.
        width = mCurrentWindow ? DisplayedAttributes().penWidth : 256;
        if (!PenDialog(&width))
            return;
    }
    if (!mCurrentWindow)
        return;
    AttribChangeRec change = OneChange(mCurrentWindow);
    change.graphic.penWidth = width;
    change.mask = kAttrPenWidth;
    SendChange(mCurrentWindow, &change, kMsgSetGraphics);
    UpdateFor(mCurrentWindow);
}

void CToolPalette::SetTransparency(int16_t sliderValue, bool updatePalette)
{
    if (!mCurrentWindow)
        return;
    AttribChangeRec change = OneChange(mCurrentWindow);
    // The slider counts opacity and the document transparency, so 70 on the slider is stored as
    // 30.
    const uint8_t transparency = uint8_t(100 - sliderValue);
    change.graphic.transparency = transparency;
    // The value goes into the graphic and the text attributes, each with its own mask bit. The
    // same record is then sent with two messages, one for each kind; with the first alone the text
    // attributes would not be set.
    change.text.option7 = transparency;
    change.mask = AttribChangeMask(kAttrTransparency) | AttribChangeMask(kAttrTextTransparency);
    SendChange(mCurrentWindow, &change, kMsgSetGraphics);
    SendChange(mCurrentWindow, &change, kMsgSetAttributes);
    if (updatePalette)
        UpdateFor(mCurrentWindow);
}

// ---- The transparency pop-up ---------------------------------------------------------------------------------

namespace {

// Called repeatedly while the thumb is dragged. It redraws the palette's swatch and the label but
// leaves the document alone; TrackMyTransparencyControl sends the change once, after the drag.
void transparencySliderProc(ControlRef slider, ControlPartCode)
{
    const int32_t value = GetControl32BitValue(slider);
    auto* palette = reinterpret_cast<CToolPalette*>(GetControlReference(slider));
    if (palette && palette->ToolPaletteWindow()) {
        // ID 1 with this signature is the swatch in the palette window and the slider in the
        // pop-up, so the window that is searched decides which one is found.
        const ControlID id{kTranControlSignature, 1};
        ControlRef swatch = 0;
        if (GetControlByID(palette->ToolPaletteWindow(), &id, &swatch) == noErr && swatch) {
            const SRefCon kept = GetControlReference(swatch);
            // The reference is lent to the opacity for one drawing and has to be put back at once,
            // since the callbacks read the palette pointer from it. For the same reason the
            // drawing method is called directly and not through DrawTransparencyControl.
            SetControlReference(swatch, SRefCon(intptr_t(value)));
            palette->DrawMyTransparencyControl(swatch, kLivePreviewPart);
            SetControlReference(swatch, kept);
        }
    }
    drawSliderFeedback(slider);
}

}  // namespace

void drawSliderFeedback(ControlRef slider)
{
    const ControlID id{kTranControlSignature, 2};
    ControlRef label = 0;
    if (!slider || GetControlByID(GetControlOwner(slider), &id, &label) != noErr || !label)
        return;
    const int32_t value = GetControl32BitValue(slider);
    char text[16];
    // The label shows transparency, the reverse of the slider's value: 70 on the slider reads 30%.
    std::snprintf(text, sizeof text, "%d%%", int(100 - value));
    CFStringRef s = CFStringCreateWithCString(nullptr, text, kCFStringEncodingUTF8);
    SetControlData(label, 0, kControlStaticTextCFStringTag, sizeof s, &s);
    CFRelease(s);
    Rect sliderBounds{}, labelBounds{};
    GetControlBounds(slider, &sliderBounds);
    GetControlBounds(label, &labelBounds);
    // Centres the label on the thumb, whose travel is taken to start and end 5 pixels inside the
    // slider. For a slider from 20 to 130 at value 50 and a label 40 wide, x is 50 - 20 + 20 + 5 =
    // 55, which puts the label's middle at 75, halfway along the slider.
    const int16_t x = Trunc(value / 100.0 * (sliderBounds.right - sliderBounds.left - 10)
                            - Trunc((labelBounds.right - labelBounds.left) / 2) + sliderBounds.left + 5);
    MoveControl(label, x, labelBounds.top);
    // Drawn at once, because no update event is handled while TrackControl holds the mouse.
    Draw1Control(label);
}

ControlPartCode CToolPalette::TrackMyTransparencyControl(ControlRef control, Point)
{
    Rect bounds{};
    GetControlBounds(control, &bounds);
    // The port is switched below, to the palette and later to the pop-up, so each way out of the
    // method has to set the saved one again.
    GrafPtr saved = nullptr;
    GetPort(&saved);
    if (mWindow)
        SetPortWindowPort(mWindow);
    IBNibRef nib = nullptr;
    WindowRef popup = 0;
    if (CreateNibReference(CFSTR("transparency"), &nib) != noErr) {
        SetPort(saved);
        return 0;
    }
    const OSStatus made = CreateWindowFromNib(nib, CFSTR("transparency"), &popup);
    // The nib is needed only to build the window, so it is let go here whether or not that worked.
    DisposeNibReference(nib);
    const ControlID sliderID{kTranControlSignature, 1};
    ControlRef slider = 0;
    if (made != noErr || !popup || GetControlByID(popup, &sliderID, &slider) != noErr || !slider) {
        if (popup)
            DisposeWindow(popup);
        SetPort(saved);
        return 0;
    }
    int32_t transparency = 0;
    if (mCurrentWindow)
        transparency = DisplayedAttributes().transparency;
    // The value, the label and the position are settled before ShowWindow, so that the pop-up
    // appears complete.
    SetControl32BitValue(slider, 100 - transparency);
    drawSliderFeedback(slider);
    Point corner{bounds.top, bounds.right};
    WindowLocalToGlobal(mWindow, &corner);
    Rect structure{}, content{};
    GetWindowBounds(popup, kWindowStructureRgn, &structure);
    GetWindowBounds(popup, kWindowContentRgn, &content);
    // MoveWindow places the content area, but it is the outer frame that should touch the
    // control's top-right corner, so the frame's thickness is added. With a frame 4 wide on the
    // left the content starts 4 to the right of the corner.
    MoveWindow(popup, int16_t(corner.h + content.left - structure.left), int16_t(corner.v + content.top - structure.top),
               false);
    ShowWindow(popup);
    // transparencySliderProc finds the palette through this reference, so it must be set before
    // TrackControl.
    SetControlReference(slider, SRefCon(this));
    // The next mouse-down ends the pop-up; on the slider's thumb it first moves the opacity live.
    EventRecord event{};
    const uint32_t started = TickCount();
    // In ticks of 1/60 second this is ten minutes. The elapsed time is an unsigned difference,
    // which stays right when the tick count wraps past its largest value.
    constexpr uint32_t kLongestWait = 60 * 60 * 10;
    // A key press ends the wait as well; like the time-out, it closes the pop-up and changes
    // nothing.
    while (!GetNextEvent(mDownMask | keyDownMask, &event)) {
        if (TickCount() - started > kLongestWait)
            break;
        Delay(1, nullptr);
    }
    if (event.what == mouseDown) {
        // GlobalToLocal converts for the current port, so the pop-up's port has to be set first or
        // the point would not fit the slider's coordinates.
        SetPortWindowPort(popup);
        Point local = event.where;
        GlobalToLocal(&local);
        if (TestControl(slider, local) == kControlIndicatorPart) {
            TrackControl(slider, local, transparencySliderProc);
            // Sent once with the final value, so a long drag makes one change to the document and
            // not one for each step of the thumb.
            SetTransparency(int16_t(GetControl32BitValue(slider)), true);
        }
    }
    HideWindow(popup);
    DisposeWindow(popup);
    SetPort(saved);
    return 0;
}
