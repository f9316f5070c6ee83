// Appearance.cpp - the one theme: its metric, brush, text-colour and font tables, and the standard
// drawing of buttons, frames, groups, arrows, tabs, text and menus with QuickDraw in the current port.
//
// Every drawing call leaves the port's pen, colours and text settings as it found them (ThemePortState),
// so a caller's own drawing around it is not disturbed.
#include "toolbox/appearance/Appearance.h"

#include "toolbox/cf/CFString.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/fonts/TextBox.h"

#include <algorithm>
#include <cstring>

namespace {

// One row of the metric table. GetThemeMetric scans the rows in order and returns the first match,
// so a metric should appear once.
struct MetricEntry {
    ThemeMetric metric;
    int32_t value;
};
// Several of these sizes are repeated as plain numbers in the drawing code below: check box sides
// 14 and 12, the edit frame's outset 1, the focus ring's 3, the menu mark column's 14. Change both
// together, or callers that lay out by metric will leave the wrong room.
constexpr MetricEntry kMetrics[] = {
    {kThemeMetricScrollBarWidth, 16},         {kThemeMetricSmallScrollBarWidth, 11},
    {kThemeMetricCheckBoxHeight, 14},         {kThemeMetricRadioButtonHeight, 14},
    {kThemeMetricEditTextWhitespace, 2},      {kThemeMetricEditTextFrameOutset, 1},
    {kThemeMetricListBoxFrameOutset, 1},      {kThemeMetricFocusRectOutset, 3},
    {kThemeMetricLargeTabHeight, 21},         {kThemeMetricSmallTabHeight, 16},
    {kThemeMetricPushButtonHeight, 20},       {kThemeMetricSmallCheckBoxHeight, 12},
    {kThemeMetricLittleArrowsHeight, 22},     {kThemeMetricLittleArrowsWidth, 13},
    {kThemeMetricPopupButtonHeight, 20},      {kThemeMetricSmallPopupButtonHeight, 17},
    {kThemeMetricScrollBarMinThumbHeight, 18}, {kThemeMetricProgressBarThickness, 14},
    {kThemeMetricSeparatorSize, 2},
    // Menus: a mark column wide enough for a check mark, margins of the standard menu definition.
    {kThemeMetricMenuMarkColumnWidth, 14},    {kThemeMetricMenuExcludedMarkColumnWidth, 5},
    {kThemeMetricMenuMarkIndent, 2},          {kThemeMetricMenuTextLeadingEdgeMargin, 2},
    {kThemeMetricMenuTextTrailingEdgeMargin, 8}, {kThemeMetricMenuIndentWidth, 12},
    {kThemeMetricMenuIconTrailingEdgeMargin, 4},
};

// Colour components are 16 bits each, so full intensity is 0xFFFF rather than 0xFF.
constexpr RGBColor kBlack = {0, 0, 0};
constexpr RGBColor kWhite = {0xFFFF, 0xFFFF, 0xFFFF};
// The grey of inactive frames, marks and text. Faces that are inactive use the much lighter
// kFaceDimmed, so the two stay distinguishable.
constexpr RGBColor kDimmed = {0x9000, 0x9000, 0x9000};
constexpr RGBColor kFrame = {0x5000, 0x5000, 0x5000};
constexpr RGBColor kFace = {0xEEEE, 0xEEEE, 0xEEEE};
constexpr RGBColor kFaceDimmed = {0xF6F6, 0xF6F6, 0xF6F6};
constexpr RGBColor kPressed = {0xB0B0, 0xB0B0, 0xB0B0};
constexpr RGBColor kHighlight = {0x3333, 0x6666, 0xCCCC};
// Shared by the dialog brushes, the front tab, the tab pane and the erased focus ring. These must
// stay one colour, or the front tab would show a seam against its pane and a removed focus ring
// would leave a trace.
constexpr RGBColor kDialog = {0xE8E8, 0xE8E8, 0xE8E8};
constexpr RGBColor kUtility = {0xDDDD, 0xDDDD, 0xDDDD};
constexpr RGBColor kShadow = {0xBBBB, 0xBBBB, 0xBBBB};

struct BrushEntry {
    ThemeBrush brush;
    RGBColor color;
};
// Maps brushes to the solid colours above. Active and inactive dialog backgrounds are deliberately
// equal entries, so a dialog's background does not change with activation. A brush without a row
// yields themeInvalidBrushErr.
constexpr BrushEntry kBrushes[] = {
    {kThemeBrushDialogBackgroundActive, kDialog},   {kThemeBrushDialogBackgroundInactive, kDialog},
    {kThemeBrushUtilityWindowBackgroundActive, kUtility}, {kThemeBrushListViewBackground, kWhite},
    {kThemeBrushDocumentWindowBackground, kWhite},  {kThemeBrushFocusHighlight, kHighlight},
    {kThemeBrushButtonFrameActive, kFrame},         {kThemeBrushButtonFaceActive, kFace},
    {kThemeBrushButtonFacePressed, kPressed},       {kThemeBrushPrimaryHighlightColor, kHighlight},
    {kThemeBrushMenuBackground, kWhite},            {kThemeBrushMenuBackgroundSelected, kHighlight},
    {kThemeBrushWhite, kWhite},                     {kThemeBrushBlack, kBlack},
};

struct TextColorEntry {
    ThemeTextColor color;
    RGBColor rgb;
};
// Foreground colours for text, looked up by GetThemeTextColor. The selected menu item is white
// because DrawThemeMenuItem fills its background with kHighlight.
constexpr TextColorEntry kTextColors[] = {
    {kThemeTextColorDialogActive, kBlack},       {kThemeTextColorDialogInactive, kDimmed},
    {kThemeTextColorPushButtonActive, kBlack},   {kThemeTextColorPushButtonInactive, kDimmed},
    {kThemeTextColorPushButtonPressed, kBlack},  {kThemeTextColorPlacardActive, kBlack},
    {kThemeTextColorPlacardInactive, kDimmed},   {kThemeTextColorMenuItemActive, kBlack},
    {kThemeTextColorMenuItemSelected, kWhite},   {kThemeTextColorMenuItemDisabled, kDimmed},
    {kThemeTextColorWhite, kWhite},              {kThemeTextColorBlack, kBlack},
};

// Size and face of one theme font. There is no family here: GetThemeFont and UseThemeFont use
// systemFont for every row.
struct FontEntry {
    ThemeFontID font;
    int16_t size;   // points
    Style face;
};
constexpr FontEntry kFonts[] = {
    {kThemeSystemFont, 12, normal},       {kThemeSmallSystemFont, 10, normal},
    {kThemeSmallEmphasizedSystemFont, 10, bold}, {kThemeViewsFont, 12, normal},
    {kThemeEmphasizedSystemFont, 12, bold}, {kThemeApplicationFont, 12, normal},
    {kThemeLabelFont, 10, normal},        {kThemeMenuTitleFont, 12, normal},
    {kThemeMenuItemFont, 12, normal},     {kThemeMenuItemMarkFont, 12, normal},
    {kThemeMenuItemCmdKeyFont, 12, normal}, {kThemeWindowTitleFont, 12, bold},
};

// Returns a pointer into the constant table, valid for the whole run and not to be freed, or null
// for a font ID without a row. Both callers turn null into an error.
const FontEntry* FindFont(ThemeFontID font)
{
    for (const FontEntry& f : kFonts)
        if (f.font == font)
            return &f;
    return nullptr;
}

// True for the three states drawn greyed out. Pressed is not among them, so callers test for it
// separately.
bool Dimmed(ThemeDrawState state)
{
    return state == kThemeStateInactive || state == kThemeStateUnavailable || state == kThemeStateUnavailableInactive;
}

// Saves the current port's pen, colours and text settings; puts them back when it goes.
class ThemePortState {
public:
    // Saves first and resets the pen afterwards, so drawing starts with a normal pen whatever the
    // caller had set, and the caller's pen is still what gets restored. Colours and text settings
    // are saved but not reset.
    ThemePortState()
    {
        GetPenState(&pen_);
        GetForeColor(&fore_);
        GetBackColor(&back_);
        // Text settings are read from the port itself, so they need a port. When there is none,
        // port_ stays null and the destructor leaves the text settings alone.
        GrafPtr port = nullptr;
        GetPort(&port);
        port_ = port;
        if (port_) {
            font_ = GetPortTextFont(port_);
            size_ = GetPortTextSize(port_);
            face_ = GetPortTextFace(port_);
        }
        PenNormal();
    }
    // Runs on every way out of a drawing function, early error returns included. The setters act
    // on the current port, not on port_, so the port must not be left switched while an object of
    // this class is alive; that also binds the callbacks run under one.
    ~ThemePortState()
    {
        SetPenState(&pen_);
        RGBForeColor(&fore_);
        RGBBackColor(&back_);
        if (port_) {
            TextFont(font_);
            TextSize(size_);
            TextFace(face_);
        }
    }
    // A copy would restore the same settings a second time, possibly over changes made in between.
    ThemePortState(const ThemePortState&) = delete;
    ThemePortState& operator=(const ThemePortState&) = delete;

private:
    PenState pen_{};
    RGBColor fore_{};
    RGBColor back_{};
    CGrafPtr port_ = nullptr;
    int16_t font_ = 0;
    int16_t size_ = 0;
    Style face_ = 0;
};

// Leaves the foreground colour changed, so it must run under a ThemePortState. The same holds for
// Frame.
void Fill(const Rect& r, const RGBColor& c)
{
    RGBForeColor(&c);
    PaintRect(&r);
}

void Frame(const Rect& r, const RGBColor& c)
{
    RGBForeColor(&c);
    FrameRect(&r);
}

// Works on its own copy of the rectangle. A positive d shrinks it on all four sides and a negative
// d grows it: Inset(r, -3) reaches 3 pixels beyond each edge.
Rect Inset(Rect r, int16_t d)
{
    InsetRect(&r, d, d);
    return r;
}

// For bounds 20 high and side 14, the top is (20 - 14) / 2 = 3 below the bounds' top. Bounds lower
// than the side give a negative offset, so the square sticks out above and below instead of
// shrinking.
Rect Square(const Rect& bounds, int16_t side)
{
    // A side-by-side square at the left of bounds, centred vertically (check boxes and radio buttons).
    const int16_t top = static_cast<int16_t>(bounds.top + (bounds.bottom - bounds.top - side) / 2);
    return Rect{top, bounds.left, static_cast<int16_t>(top + side), static_cast<int16_t>(bounds.left + side)};
}

// A solid triangle: apex towards orientation, base width w, height h, centred on (cx, cy).
void Triangle(int16_t cx, int16_t cy, int16_t w, int16_t h, ThemeArrowOrientation orientation)
{
    // Draws one line per step, from the base (i = 0) to the apex, in the current foreground colour
    // and with a pen that must be 1 by 1.
    for (int16_t i = 0; i < h; ++i) {
        // Half the line's length, falling from (w - 1) / 2 to 0. For w = 7 and h = 4 it is 3, 2,
        // 1, 0, giving lines of 7, 5, 3 and 1 pixels. An odd w keeps the shape symmetric about the
        // centre. The std::max avoids a division by zero when h is 1.
        const int16_t half = static_cast<int16_t>((w - 1) / 2 - i * (w - 1) / 2 / std::max<int16_t>(1, h - 1));
        // Offset from the centre, running for h = 4 from -2 to 1. Up and left subtract it where
        // down and right add it, which mirrors the shape.
        const int16_t row = static_cast<int16_t>(i - h / 2);
        switch (orientation) {
        case kThemeArrowDown:
            MoveTo(static_cast<int16_t>(cx - half), static_cast<int16_t>(cy + row));
            LineTo(static_cast<int16_t>(cx + half), static_cast<int16_t>(cy + row));
            break;
        case kThemeArrowUp:
            MoveTo(static_cast<int16_t>(cx - half), static_cast<int16_t>(cy - row));
            LineTo(static_cast<int16_t>(cx + half), static_cast<int16_t>(cy - row));
            break;
        case kThemeArrowRight:
            MoveTo(static_cast<int16_t>(cx + row), static_cast<int16_t>(cy - half));
            LineTo(static_cast<int16_t>(cx + row), static_cast<int16_t>(cy + half));
            break;
        // Takes the remaining orientation, pointing left: the base column is at cx + h / 2 and
        // later columns move left.
        default:
            MoveTo(static_cast<int16_t>(cx - row), static_cast<int16_t>(cy - half));
            LineTo(static_cast<int16_t>(cx - row), static_cast<int16_t>(cy + half));
            break;
        }
    }
}

// Uses the current foreground colour and leaves the pen at 1 by 1.
void DrawCheckMark(const Rect& box)
{
    // Two strokes of a tick, 2 pixels thick.
    PenSize(2, 2);
    // The pen hangs below and to the right of its position, so the end points keep extra room on
    // those sides. In a 14-pixel box at the origin the tick goes from (3, 7) through (6, 9) to
    // (10, 3), as horizontal, vertical, and the 2-pixel pen reaches column 11 and row 10, inside
    // the frame.
    MoveTo(static_cast<int16_t>(box.left + 3), static_cast<int16_t>(box.top + (box.bottom - box.top) / 2));
    LineTo(static_cast<int16_t>(box.left + (box.right - box.left) / 2 - 1), static_cast<int16_t>(box.bottom - 5));
    LineTo(static_cast<int16_t>(box.right - 4), static_cast<int16_t>(box.top + 3));
    PenSize(1, 1);
}

// Paints the body of a push, bevel or popup button and then its outline; the outline goes last
// because the paint covers the edge pixels too. A corner of 0 gives square corners.
void DrawFace(const Rect& r, const ThemeButtonDrawInfo& info, int16_t corner)
{
    // Pressed and switched on look the same, and both win over dimmed: an inactive button that is
    // on keeps the pressed face, with only its frame greyed.
    const RGBColor& face = info.state == kThemeStatePressed || info.value == kThemeButtonOn ? kPressed
                           : Dimmed(info.state)                                            ? kFaceDimmed
                                                                                           : kFace;
    RGBForeColor(&face);
    PaintRoundRect(&r, corner, corner);
    RGBForeColor(Dimmed(info.state) ? &kDimmed : &kFrame);
    FrameRoundRect(&r, corner, corner);
}

}  // namespace

// ---- Metrics, brushes, colours, fonts -------------------------------------------------------------------

OSStatus GetThemeMetric(ThemeMetric inMetric, int32_t* outMetric)
{
    // A null result pointer is refused before anything is written. After that the result is set to
    // 0, so a caller that ignores the error for an unknown metric reads 0 and not a stale value.
    if (!outMetric)
        return paramErr;
    *outMetric = 0;
    for (const MetricEntry& m : kMetrics)
        if (m.metric == inMetric) {
            *outMetric = m.value;
            return noErr;
        }
    return themeUnknownMetricErr;
}

// The unnamed depth and colour-device arguments have no effect. For an unknown brush *outColor is
// left as it was, unlike GetThemeMetric, which clears its result.
OSStatus GetThemeBrushAsColor(ThemeBrush inBrush, int16_t, Boolean, RGBColor* outColor)
{
    if (!outColor)
        return paramErr;
    for (const BrushEntry& b : kBrushes)
        if (b.brush == inBrush) {
            *outColor = b.color;
            return noErr;
        }
    return themeInvalidBrushErr;
}

// Sets the foreground colour only, not the pen's size or pattern, and the change stays in the
// port. An unknown brush leaves the port untouched.
OSStatus SetThemePen(ThemeBrush inBrush, int16_t inDepth, Boolean inIsColorDevice)
{
    RGBColor c{};
    const OSStatus status = GetThemeBrushAsColor(inBrush, inDepth, inIsColorDevice, &c);
    if (status == noErr)
        RGBForeColor(&c);
    return status;
}

// Sets the background colour that later erasing uses; nothing is painted here.
OSStatus SetThemeBackground(ThemeBrush inBrush, int16_t inDepth, Boolean inIsColorDevice)
{
    RGBColor c{};
    const OSStatus status = GetThemeBrushAsColor(inBrush, inDepth, inIsColorDevice, &c);
    if (status == noErr)
        RGBBackColor(&c);
    return status;
}

OSStatus GetThemeTextColor(ThemeTextColor inColor, int16_t, Boolean, RGBColor* outColor)
{
    if (!outColor)
        return paramErr;
    for (const TextColorEntry& t : kTextColors)
        if (t.color == inColor) {
            *outColor = t.rgb;
            return noErr;
        }
    // An unknown text colour is reported with the same code as an unknown brush.
    return themeInvalidBrushErr;
}

// Text is drawn in the foreground colour, so this sets the same port colour as SetThemePen and the
// later of the two calls wins.
OSStatus SetThemeTextColor(ThemeTextColor inColor, int16_t inDepth, Boolean inIsColorDevice)
{
    RGBColor c{};
    const OSStatus status = GetThemeTextColor(inColor, inDepth, inIsColorDevice, &c);
    if (status == noErr)
        RGBForeColor(&c);
    return status;
}

// Each of the three results is optional and skipped when null. The script argument is ignored, and
// the name is the system font's for every known ID.
OSStatus GetThemeFont(ThemeFontID inFontID, int16_t, Str255 outFontName, int16_t* outFontSize, Style* outStyle)
{
    const FontEntry* f = FindFont(inFontID);
    if (!f)
        return themeInvalidBrushErr;
    if (outFontName)
        GetFontName(systemFont, outFontName);
    if (outFontSize)
        *outFontSize = f->size;
    if (outStyle)
        *outStyle = f->face;
    return noErr;
}

// Changes the port's font, size and face and does not restore them; the drawing functions here
// call it under a ThemePortState. An unknown ID is found before anything is set, so the port is
// then unchanged.
OSStatus UseThemeFont(ThemeFontID inFontID, int16_t)
{
    const FontEntry* f = FindFont(inFontID);
    if (!f)
        return themeInvalidBrushErr;
    TextFont(systemFont);
    TextSize(f->size);
    TextFace(f->face);
    return noErr;
}

// The heap-allocated counterpart of ThemePortState, for callers that save and restore in separate
// calls. It holds the same settings, but nothing restores them automatically.
struct OpaqueThemeDrawingState {
    PenState pen{};
    RGBColor fore{};
    RGBColor back{};
    int16_t font = 0;
    int16_t size = 0;
    Style face = 0;
};

OSStatus GetThemeDrawingState(ThemeDrawingState* outState)
{
    if (!outState)
        return paramErr;
    GrafPtr port = nullptr;
    GetPort(&port);
    // The caller owns this object and must give it up once, either through SetThemeDrawingState
    // with inDisposeNow or through DisposeThemeDrawingState. Unlike ThemePortState, saving leaves
    // the pen as it is.
    auto* state = new OpaqueThemeDrawingState();
    GetPenState(&state->pen);
    GetForeColor(&state->fore);
    GetBackColor(&state->back);
    if (port) {
        state->font = GetPortTextFont(port);
        state->size = GetPortTextSize(port);
        state->face = GetPortTextFace(port);
    }
    *outState = state;
    return noErr;
}

// Applies the saved settings to whichever port is current now, so the caller must first return to
// the port it saved from. Without inDisposeNow the state stays valid and can be applied again;
// with it the pointer must not be used afterwards.
OSStatus SetThemeDrawingState(ThemeDrawingState inState, Boolean inDisposeNow)
{
    if (!inState)
        return paramErr;
    SetPenState(&inState->pen);
    RGBForeColor(&inState->fore);
    RGBBackColor(&inState->back);
    TextFont(inState->font);
    TextSize(inState->size);
    TextFace(inState->face);
    if (inDisposeNow)
        delete inState;
    return noErr;
}

OSStatus DisposeThemeDrawingState(ThemeDrawingState inState)
{
    // Deleting null does nothing, so a null state also returns noErr.
    delete inState;
    return noErr;
}

// Resets pen, colours and font for drawing in a dialog: the background becomes the dialog grey,
// not white. Nothing is saved, so a caller that needs its old settings must call
// GetThemeDrawingState first.
OSStatus NormalizeThemeDrawingState()
{
    PenNormal();
    RGBForeColor(&kBlack);
    RGBBackColor(&kDialog);
    return UseThemeFont(kThemeSystemFont, 0);
}

// ---- Buttons --------------------------------------------------------------------------------------------

OSStatus GetThemeButtonContentBounds(const Rect* inBounds, ThemeButtonKind inKind, const ThemeButtonDrawInfo*,
                                     Rect* outBounds)
{
    if (!inBounds || !outBounds)
        return paramErr;
    // Works on a copy, so inBounds and outBounds may be the same rectangle.
    Rect r = *inBounds;
    switch (inKind) {
    case kThemeCheckBox:
    case kThemeRadioButton:
    case kThemeSmallCheckBox:
    case kThemeSmallRadioButton: {
        // The mark's side must match the one DrawThemeButton passes to Square. With 4 pixels of
        // gap, a 14-pixel check box at left 0 puts its label at 18. The std::min stops the left
        // edge at the right one in narrow bounds, giving an empty rectangle rather than an
        // inverted one.
        const int16_t side = inKind == kThemeSmallCheckBox || inKind == kThemeSmallRadioButton ? 12 : 14;
        r.left = static_cast<int16_t>(std::min<int>(r.right, r.left + side + 4));
        break;
    }
    case kThemePopupButton:
        // Moves the left edge first because the right edge is then clamped against it. Bounds 0 to
        // 100 give a label from 8 to 80, clear of the arrow that DrawThemeButton centres at 100 -
        // 11 = 89. Bounds 20 wide give 8 to 8, which is empty.
        r.left = static_cast<int16_t>(std::min<int>(r.right, r.left + 8));
        r.right = static_cast<int16_t>(std::max<int>(r.left, r.right - 20));
        break;
    default:
        InsetRect(&r, 4, 1);
        break;
    }
    *outBounds = r;
    return noErr;
}

// Draws the button's body by kind, then lets the caller's inLabelProc draw its content. The
// previous draw info is ignored, so each call draws the whole button and animates nothing.
OSStatus DrawThemeButton(const Rect* inBounds, ThemeButtonKind inKind, const ThemeButtonDrawInfo* inNewInfo,
                         const ThemeButtonDrawInfo*, ThemeEraseUPP inEraseProc, ThemeButtonDrawUPP inLabelProc,
                         uint32_t inUserData)
{
    if (!inBounds || !inNewInfo)
        return paramErr;
    const ThemeButtonDrawInfo& info = *inNewInfo;
    const bool dimmed = Dimmed(info.state);
    {
        // This object's block ends before the label step, so the body's pen and colours are
        // already undone when the label is set up.
        ThemePortState saved;
        const Rect& b = *inBounds;
        switch (inKind) {
        case kThemeCheckBox:
        case kThemeSmallCheckBox:
        case kThemeRadioButton:
        case kThemeSmallRadioButton: {
            // The mark covers only a small square of the bounds, so the caller's erase procedure
            // gets the chance to clear the rest. Push, popup and bevel buttons do not call it.
            if (inEraseProc)
                inEraseProc(inBounds, inUserData, 32, true);
            const bool radio = inKind == kThemeRadioButton || inKind == kThemeSmallRadioButton;
            const Rect box = Square(b, inKind == kThemeSmallCheckBox || inKind == kThemeSmallRadioButton ? 12 : 14);
            // The box is filled before its frame and mark, which also wipes out the mark of an
            // earlier draw. Only the pressed state changes the fill; a dimmed box stays white.
            RGBForeColor(info.state == kThemeStatePressed ? &kPressed : &kWhite);
            radio ? PaintOval(&box) : PaintRect(&box);
            RGBForeColor(dimmed ? &kDimmed : &kFrame);
            radio ? FrameOval(&box) : FrameRect(&box);
            RGBForeColor(dimmed ? &kDimmed : &kBlack);
            if (info.value == kThemeButtonOn && radio) {
                // An inset of 4 leaves a dot 6 pixels across in a 14-pixel circle and 4 in a
                // 12-pixel one.
                const Rect dot = Inset(box, 4);
                PaintOval(&dot);
            } else if (info.value == kThemeButtonOn) {
                DrawCheckMark(box);
            } else if (info.value == kThemeButtonMixed) {
                // The mixed value is a bar 2 pixels high. For a box from 3 to 17 it covers rows 9
                // and 10, and it stops 3 pixels short of each side.
                const Rect dash = {static_cast<int16_t>((box.top + box.bottom) / 2 - 1), static_cast<int16_t>(box.left + 3),
                                   static_cast<int16_t>((box.top + box.bottom) / 2 + 1), static_cast<int16_t>(box.right - 3)};
                PaintRect(&dash);
            }
            break;
        }
        case kThemeIncDecButton: {
            if (inEraseProc)
                inEraseProc(inBounds, inUserData, 32, true);
            // Splits the control into two halves that share this coordinate, without gap or
            // overlap: at height 22 each is 11 high.
            const int16_t middle = static_cast<int16_t>((b.top + b.bottom) / 2);
            const Rect up = {b.top, b.left, middle, b.right};
            const Rect down = {middle, b.left, b.bottom, b.right};
            const bool pressed = info.state == kThemeStatePressed;
            // A pressed control darkens one half only. The arrow-down adornment says it is the
            // lower one; without it the upper half is meant. Both fills come before the frame and
            // divider, which they would otherwise cover.
            Fill(up, pressed && !(info.adornment & kThemeAdornmentArrowDown) ? kPressed : dimmed ? kFaceDimmed : kFace);
            Fill(down, pressed && (info.adornment & kThemeAdornmentArrowDown) ? kPressed : dimmed ? kFaceDimmed : kFace);
            Frame(b, dimmed ? kDimmed : kFrame);
            MoveTo(b.left, middle);
            LineTo(static_cast<int16_t>(b.right - 1), middle);
            RGBForeColor(dimmed ? &kDimmed : &kBlack);
            // The middle column, since the right edge lies outside: for 0 to 13 it is 6, and the
            // 7-pixel arrow spans 3 to 9.
            const int16_t cx = static_cast<int16_t>((b.left + b.right - 1) / 2);
            Triangle(cx, static_cast<int16_t>((b.top + middle) / 2), 7, 4, kThemeArrowUp);
            Triangle(cx, static_cast<int16_t>((middle + b.bottom) / 2), 7, 4, kThemeArrowDown);
            break;
        }
        case kThemePopupButton: {
            DrawFace(b, info, 8);
            RGBForeColor(dimmed ? &kDimmed : &kBlack);
            // The arrow stays within the 20 pixels that GetThemeButtonContentBounds keeps free of
            // the label.
            Triangle(static_cast<int16_t>(b.right - 11), static_cast<int16_t>((b.top + b.bottom) / 2), 7, 4,
                     kThemeArrowDown);
            break;
        }
        case kThemeBevelButton:
        case kThemeSmallBevelButton:
        case kThemeLargeBevelButton:
            DrawFace(b, info, 0);
            break;
        default:   // push and arrow buttons
            DrawFace(b, info, 8);
            if (info.adornment & kThemeAdornmentDefault) {
                // The default ring lies in the 2 pixels just outside the bounds, exactly as thick
                // as the pen, so it does not touch the button's own frame. The caller must keep
                // that margin free, and a redraw without the adornment does not paint over it.
                const Rect ring = Inset(b, -2);
                RGBForeColor(dimmed ? &kDimmed : &kBlack);
                PenSize(2, 2);
                FrameRoundRect(&ring, 12, 12);
            }
            break;
        }
    }
    if (inLabelProc) {
        // A second saved state protects the caller from whatever the label procedure sets. The
        // label starts with a normal pen, the push button's text colour and the caller's own font;
        // no theme font is chosen here.
        ThemePortState saved;
        Rect content{};
        GetThemeButtonContentBounds(inBounds, inKind, inNewInfo, &content);
        SetThemeTextColor(dimmed ? kThemeTextColorPushButtonInactive : kThemeTextColorPushButtonActive, 32, true);
        inLabelProc(&content, inKind, inNewInfo, inUserData, 32, true);
    }
    return noErr;
}

// ---- Frames, groups, separators, arrows, tabs -----------------------------------------------------------

OSStatus DrawThemeEditTextFrame(const Rect* inRect, ThemeDrawState inState)
{
    if (!inRect)
        return paramErr;
    ThemePortState saved;
    // Drawn 1 pixel outside inRect, so the field's content is not touched. This is the outset
    // reported by kThemeMetricEditTextFrameOutset.
    Frame(Inset(*inRect, -1), Dimmed(inState) ? kDimmed : kFrame);
    return noErr;
}

OSStatus DrawThemeListBoxFrame(const Rect* inRect, ThemeDrawState inState)
{
    return DrawThemeEditTextFrame(inRect, inState);
}

OSStatus DrawThemeFocusRect(const Rect* inRect, Boolean inHasFocus)
{
    if (!inRect)
        return paramErr;
    ThemePortState saved;
    // Without focus the ring is painted over in the dialog's background.
    RGBForeColor(inHasFocus ? &kHighlight : &kDialog);
    PenSize(2, 2);
    // The ring starts 3 pixels out and is 2 thick, so it leaves the pixel next to the rectangle
    // alone. That is where DrawThemeEditTextFrame draws, so showing or removing the focus does not
    // damage the field's frame.
    const Rect ring = Inset(*inRect, -3);
    FrameRect(&ring);
    return noErr;
}

// Two nested outlines, grey outside and white just inside, give an etched edge. The interior is
// not filled, so it can be drawn around existing content.
OSStatus DrawThemePrimaryGroup(const Rect* inRect, ThemeDrawState inState)
{
    if (!inRect)
        return paramErr;
    ThemePortState saved;
    Frame(*inRect, Dimmed(inState) ? kDimmed : kShadow);
    const Rect inner = Inset(*inRect, 1);
    Frame(inner, kWhite);
    return noErr;
}

OSStatus DrawThemeSecondaryGroup(const Rect* inRect, ThemeDrawState inState)
{
    if (!inRect)
        return paramErr;
    ThemePortState saved;
    Frame(*inRect, Dimmed(inState) ? kDimmed : kShadow);
    return noErr;
}

OSStatus DrawThemeGenericWell(const Rect* inRect, ThemeDrawState inState, Boolean inFillCenter)
{
    if (!inRect)
        return paramErr;
    ThemePortState saved;
    // The fill starts 2 pixels in, leaving one pixel for each of the two frames drawn next.
    // Without inFillCenter the middle keeps what was there.
    if (inFillCenter)
        Fill(Inset(*inRect, 2), kWhite);
    Frame(*inRect, Dimmed(inState) ? kDimmed : kFrame);
    Frame(Inset(*inRect, 1), kShadow);
    return noErr;
}

OSStatus DrawThemeWindowHeader(const Rect* inRect, ThemeDrawState inState)
{
    if (!inRect)
        return paramErr;
    ThemePortState saved;
    Fill(*inRect, Dimmed(inState) ? kFaceDimmed : kFace);
    RGBForeColor(&kShadow);
    // The rule goes on the last row inside the rectangle, bottom - 1, because the bottom edge
    // itself lies outside.
    MoveTo(inRect->left, static_cast<int16_t>(inRect->bottom - 1));
    LineTo(static_cast<int16_t>(inRect->right - 1), static_cast<int16_t>(inRect->bottom - 1));
    return noErr;
}

OSStatus DrawThemePlacard(const Rect* inRect, ThemeDrawState inState)
{
    if (!inRect)
        return paramErr;
    ThemePortState saved;
    Fill(*inRect, Dimmed(inState) ? kFaceDimmed : kFace);
    Frame(*inRect, Dimmed(inState) ? kDimmed : kShadow);
    return noErr;
}

OSStatus DrawThemeSeparator(const Rect* inRect, ThemeDrawState inState)
{
    if (!inRect)
        return paramErr;
    ThemePortState saved;
    const Rect& r = *inRect;
    // The rectangle's shape chooses the direction; a square counts as horizontal.
    const bool across = r.right - r.left >= r.bottom - r.top;
    RGBForeColor(Dimmed(inState) ? &kDimmed : &kShadow);
    if (across) {
        // The dark line and the white one after it make up the 2 pixels of
        // kThemeMetricSeparatorSize. For top 10 and bottom 12 this gives row 10, with white on row
        // 11, so both lie inside.
        const int16_t v = static_cast<int16_t>((r.top + r.bottom - 1) / 2);
        MoveTo(r.left, v);
        LineTo(static_cast<int16_t>(r.right - 1), v);
        RGBForeColor(&kWhite);
        MoveTo(r.left, static_cast<int16_t>(v + 1));
        LineTo(static_cast<int16_t>(r.right - 1), static_cast<int16_t>(v + 1));
    } else {
        const int16_t h = static_cast<int16_t>((r.left + r.right - 1) / 2);
        MoveTo(h, r.top);
        LineTo(h, static_cast<int16_t>(r.bottom - 1));
        RGBForeColor(&kWhite);
        MoveTo(static_cast<int16_t>(h + 1), r.top);
        LineTo(static_cast<int16_t>(h + 1), static_cast<int16_t>(r.bottom - 1));
    }
    return noErr;
}

OSStatus DrawThemePopupArrow(const Rect* inBounds, ThemeArrowOrientation inOrientation, ThemePopupArrowSize inSize,
                             ThemeDrawState inState, ThemeEraseUPP inEraseProc, uint32_t inEraseData)
{
    // Checked before anything is drawn or erased, so a bad orientation or size leaves the port and
    // the picture as they were.
    if (!inBounds || inOrientation > kThemeArrowUp || inSize > kThemeArrow9pt)
        return paramErr;
    ThemePortState saved;
    if (inEraseProc)
        inEraseProc(inBounds, inEraseData, 32, true);
    const int16_t width = static_cast<int16_t>(3 + 2 * inSize);          // 3, 5, 7, 9
    const int16_t height = static_cast<int16_t>((width + 1) / 2);        // 2, 3, 4, 5
    RGBForeColor(Dimmed(inState) ? &kDimmed : &kBlack);
    Triangle(static_cast<int16_t>((inBounds->left + inBounds->right - 1) / 2),
             static_cast<int16_t>((inBounds->top + inBounds->bottom) / 2), width, height, inOrientation);
    return noErr;
}

OSStatus DrawThemeTab(const Rect* inRect, ThemeTabStyle inStyle)
{
    if (!inRect)
        return paramErr;
    ThemePortState saved;
    const bool front = inStyle == kThemeTabFront || inStyle == kThemeTabFrontInactive ||
                       inStyle == kThemeTabFrontUnavailable;
    const bool dimmed = inStyle == kThemeTabNonFrontInactive || inStyle == kThemeTabFrontInactive ||
                        inStyle == kThemeTabNonFrontUnavailable || inStyle == kThemeTabFrontUnavailable;
    // Pressed is tested first. The front tab takes the dialog grey that DrawThemeTabPane fills
    // with, so tab and pane read as one surface.
    const RGBColor& face = inStyle == kThemeTabNonFrontPressed ? kPressed : front ? kDialog : kFace;
    RGBForeColor(&face);
    PaintRoundRect(inRect, 8, 8);
    RGBForeColor(dimmed ? &kDimmed : &kFrame);
    FrameRoundRect(inRect, 8, 8);
    if (front) {   // the front tab opens into the pane below
        RGBForeColor(&face);
        // Repaints the bottom frame row in the face colour, except for its end pixels. Where tab
        // and pane overlap, the pane must be drawn first, or its fill and frame would cover this
        // opening.
        MoveTo(static_cast<int16_t>(inRect->left + 1), static_cast<int16_t>(inRect->bottom - 1));
        LineTo(static_cast<int16_t>(inRect->right - 2), static_cast<int16_t>(inRect->bottom - 1));
    }
    return noErr;
}

OSStatus DrawThemeTabPane(const Rect* inRect, ThemeDrawState inState)
{
    if (!inRect)
        return paramErr;
    ThemePortState saved;
    Fill(*inRect, kDialog);
    Frame(*inRect, Dimmed(inState) ? kDimmed : kFrame);
    return noErr;
}

// ---- Text -----------------------------------------------------------------------------------------------

OSStatus DrawThemeTextBox(CFStringRef inString, ThemeFontID inFontID, ThemeDrawState inState, Boolean inWrapToWidth,
                          const Rect* inBox, int16_t inJust, void*)
{
    if (!inBox)
        return paramErr;
    // Having nothing to draw counts as success, and it returns before the font ID is looked at, so
    // an unknown font goes unreported here.
    if (!inString || CFStringGetLength(inString) == 0 || EmptyRect(inBox))
        return noErr;
    RGBColor fore{};
    GetForeColor(&fore);   // active text keeps the caller's colour
    ThemePortState saved;
    // kThemeCurrentPortFont means the font the caller has already set. On an unknown ID the saved
    // state puts the port back on return.
    if (inFontID != kThemeCurrentPortFont && UseThemeFont(inFontID, 0) != noErr)
        return themeInvalidBrushErr;
    RGBForeColor(Dimmed(inState) ? &kDimmed : &fore);
    TXNTextBoxOptionsData options;
    options.optionTags = kTXNSetFlushnessMask | (inWrapToWidth ? OptionBits(0) : OptionBits(kTXNDontWrapTextMask));
    // Any inJust other than centre or flush right is laid out from the start edge.
    options.flushness = inJust == teCenter ? kATSUCenterAlignment : inJust == teFlushRight ? kATSUEndAlignment
                                                                                           : kATSUStartAlignment;
    Rect box = *inBox;
    if (!inWrapToWidth) {   // one line, centred vertically
        // An empty rectangle handed to a measuring pass, which draws nothing and returns the
        // text's extent in it. The pass uses its own copy of the options, so the flags for the
        // real drawing are kept.
        Rect measured = {box.top, box.left, box.top, box.left};
        TXNTextBoxOptionsData measure = options;
        measure.optionTags = kTXNDontWrapTextMask | kTXNDontDrawTextMask;
        TXNDrawCFStringTextBox(inString, &measured, nullptr, &measure);
        // For a box 20 high and text 14 high the top moves down by 3. Text taller than the box
        // would give a negative offset, so the std::max below starts it at the box's top and any
        // excess falls at the bottom.
        const int top = inBox->top + (inBox->bottom - inBox->top - (measured.bottom - measured.top)) / 2;
        box.top = static_cast<int16_t>(std::max<int>(inBox->top, top));
    }
    TXNDrawCFStringTextBox(inString, &box, nullptr, &options);
    return noErr;
}

// On entry ioBounds->h is the wrapping width, used only with inWrapToWidth; on return ioBounds
// holds the measured size. A caller measuring several strings must therefore set h again before
// each call. The state argument does not affect the result.
OSStatus GetThemeTextDimensions(CFStringRef inString, ThemeFontID inFontID, ThemeDrawState, Boolean inWrapToWidth,
                                Point* ioBounds, int16_t* outBaseline)
{
    if (!ioBounds)
        return paramErr;
    ThemePortState saved;
    if (inFontID != kThemeCurrentPortFont && UseThemeFont(inFontID, 0) != noErr)
        return themeInvalidBrushErr;
    FontInfo info{};
    GetFontInfo(&info);
    if (outBaseline)
        *outBaseline = static_cast<int16_t>(-info.ascent);
    // Empty text is still one line high (ascent plus descent) and has no width, so a layout built
    // on it keeps its line.
    if (!inString || CFStringGetLength(inString) == 0) {
        *ioBounds = Point{static_cast<int16_t>(info.ascent + info.descent), 0};
        return noErr;
    }
    // A width of zero or less cannot be wrapped to, so the text is then measured as one line.
    const bool wrap = inWrapToWidth && ioBounds->h > 0;
    Rect measured = {0, 0, 0, static_cast<int16_t>(wrap ? ioBounds->h : 0)};
    TXNTextBoxOptionsData options;
    options.optionTags = kTXNDontDrawTextMask | (wrap ? OptionBits(0) : OptionBits(kTXNDontWrapTextMask));
    TXNDrawCFStringTextBox(inString, &measured, nullptr, &options);
    ioBounds->h = static_cast<int16_t>(measured.right - measured.left);
    ioBounds->v = static_cast<int16_t>(measured.bottom - measured.top);
    return noErr;
}

// ---- Menus ----------------------------------------------------------------------------------------------

OSStatus DrawThemeMenuBackground(const Rect* inMenuRect, ThemeMenuType inMenuType)
{
    // The type is only checked against the range; every accepted type is drawn the same.
    if (!inMenuRect || inMenuType > kThemeMenuTypeHierarchical)
        return paramErr;
    ThemePortState saved;
    Fill(*inMenuRect, kWhite);
    Frame(*inMenuRect, kShadow);
    return noErr;
}

OSStatus DrawThemeMenuItem(const Rect* inMenuRect, const Rect* inItemRect, int16_t, int16_t, ThemeMenuState inState,
                           ThemeMenuItemType inItemType, MenuItemDrawingUPP inDrawProc, uint32_t inUserData)
{
    if (!inMenuRect || !inItemRect)
        return paramErr;
    ThemePortState saved;
    // With the no-background flag the caller has painted the item's background itself, and the
    // selection highlight is then its task too.
    if (!(inItemType & kThemeMenuItemNoBackground))
        Fill(*inItemRect, inState == kThemeMenuSelected ? kHighlight : kWhite);
    // This sets the foreground colour, so the arrows drawn below take the item's text colour as
    // well: white on a selected item, grey on a disabled one.
    SetThemeTextColor(inState == kThemeMenuSelected   ? kThemeTextColorMenuItemSelected
                      : inState == kThemeMenuDisabled ? kThemeTextColorMenuItemDisabled
                                                      : kThemeTextColorMenuItemActive,
                      32, true);
    // Only the low byte tells the kind of item; masking keeps flags above it from spoiling the
    // comparisons.
    const ThemeMenuItemType kind = inItemType & 0xFF;
    // Scroll arrows are complete at this point: they return without calling inDrawProc.
    if (kind == kThemeMenuItemScrollUpArrow || kind == kThemeMenuItemScrollDownArrow) {
        Triangle(static_cast<int16_t>((inItemRect->left + inItemRect->right) / 2),
                 static_cast<int16_t>((inItemRect->top + inItemRect->bottom) / 2), 9, 5,
                 kind == kThemeMenuItemScrollUpArrow ? kThemeArrowUp : kThemeArrowDown);
        return noErr;
    }
    Rect content = *inItemRect;
    // Leaves the 14-pixel mark column free, as kThemeMetricMenuMarkColumnWidth reports. A very
    // narrow item gives an empty content rectangle, not an inverted one.
    content.left = static_cast<int16_t>(std::min<int>(content.right, content.left + 14));
    if (kind == kThemeMenuItemHierarchical) {
        // The submenu arrow occupies 5 columns around right - 8, within the 16 pixels then taken
        // off the content's right side.
        Triangle(static_cast<int16_t>(inItemRect->right - 8), static_cast<int16_t>((inItemRect->top + inItemRect->bottom) / 2),
                 9, 5, kThemeArrowRight);
        content.right = static_cast<int16_t>(std::max<int>(content.left, content.right - 16));
    }
    if (inDrawProc) {
        // The item's procedure starts with the menu font and text colour set, and may change them
        // freely because the saved state restores the port when this function returns.
        UseThemeFont(kThemeMenuItemFont, 0);
        inDrawProc(&content, 32, true, inUserData);
    }
    return noErr;
}

OSStatus DrawThemeMenuSeparator(const Rect* inItemRect)
{
    if (!inItemRect)
        return paramErr;
    ThemePortState saved;
    Fill(*inItemRect, kWhite);
    RGBForeColor(&kShadow);
    const int16_t v = static_cast<int16_t>((inItemRect->top + inItemRect->bottom) / 2);
    // The line stops 1 pixel short of each side of the item.
    MoveTo(static_cast<int16_t>(inItemRect->left + 1), v);
    LineTo(static_cast<int16_t>(inItemRect->right - 2), v);
    return noErr;
}

// ---- Window frames --------------------------------------------------------------------------------------

namespace {

constexpr RGBColor kTitleBarActive = {0xD4D4, 0xD4D4, 0xD4D4};
constexpr RGBColor kCloseBox = {0xE0E0, 0x4C4C, 0x4040};
constexpr RGBColor kCollapseBox = {0xE8E8, 0xB0B0, 0x2020};
constexpr RGBColor kZoomBox = {0x4040, 0xB0B0, 0x4040};

// Takes 70 percent of each component, for pressed title bar boxes. Multiplying before dividing
// keeps the precision, and it cannot overflow because the product is an int: 0xFFFF * 7 is 458745.
RGBColor Darker(RGBColor c)
{
    c.red = static_cast<uint16_t>(c.red * 7 / 10);
    c.green = static_cast<uint16_t>(c.green * 7 / 10);
    c.blue = static_cast<uint16_t>(c.blue * 7 / 10);
    return c;
}

}  // namespace

// Draws the title bar's background and frame, then the centred title if there is one. The flavor
// only chooses the title's font.
OSStatus DrawThemeWindowFrame(ThemeWindowType inFlavor, const Rect* inTitleBar, ThemeDrawState inState,
                              CFStringRef inTitle, const Rect* inTitleText)
{
    if (!inTitleBar)
        return paramErr;
    if (EmptyRect(inTitleBar))
        return noErr;
    {
        // Ends with its block, before the title: the text needs no pen set up here, and
        // DrawThemeTextBox saves the port for itself.
        ThemePortState saved;
        Fill(*inTitleBar, Dimmed(inState) ? kFaceDimmed : kTitleBarActive);
        Frame(*inTitleBar, Dimmed(inState) ? kShadow : kFrame);
    }
    if (!inTitle || !inTitleText || EmptyRect(inTitleText))
        return noErr;
    // DrawThemeTextBox draws active text in the port's foreground colour, so black has to be set
    // in the port itself and the caller's colour put back by hand. The status is kept in err so
    // that the colour is restored on failure too.
    RGBColor fore{};
    GetForeColor(&fore);
    RGBForeColor(&kBlack);   // the active title is black whatever the port's colour
    const OSStatus err = DrawThemeTextBox(inTitle, inFlavor == kThemeUtilityWindow ? kThemeSmallSystemFont
                                                                                   : kThemeWindowTitleFont,
                                          inState, false, inTitleText, teCenter, nullptr);
    RGBForeColor(&fore);
    return err;
}

OSStatus DrawThemeTitleBarWidget(ThemeWindowType, const Rect* inBox, ThemeDrawState inState,
                                 ThemeTitleBarWidget inWidget)
{
    if (!inBox)
        return paramErr;
    RGBColor face{};
    // The kind is checked before the empty-box test, so an unsupported widget is an error even
    // when there would be nothing to draw.
    switch (inWidget) {
    case kThemeWidgetCloseBox:
    case kThemeWidgetDirtyCloseBox: face = kCloseBox; break;
    case kThemeWidgetZoomBox: face = kZoomBox; break;
    case kThemeWidgetCollapseBox: face = kCollapseBox; break;
    default: return paramErr;
    }
    if (EmptyRect(inBox))
        return noErr;
    ThemePortState saved;
    // An inactive window's boxes all lose their colour and become the plain grey face, so they
    // differ only by position and by the dirty dot.
    if (Dimmed(inState))
        face = kFace;
    else if (inState == kThemeStatePressed)
        face = Darker(face);
    RGBForeColor(&face);
    PaintOval(inBox);
    RGBForeColor(Dimmed(inState) ? &kDimmed : &kFrame);
    FrameOval(inBox);
    if (inWidget == kThemeWidgetDirtyCloseBox) {
        // The inset is chosen to leave a small dot whatever the box's size: a width of 14 gives an
        // inset of 5 and a dot 4 wide, a width of 13 gives 4 and 5. It comes from the width alone,
        // so the box should be square.
        Rect dot = Inset(*inBox, static_cast<int16_t>((inBox->right - inBox->left) / 2 - 2));
        RGBForeColor(Dimmed(inState) ? &kDimmed : &kBlack);
        PaintOval(&dot);
    }
    return noErr;
}

// inOrigin is the box's top-left corner, and the grow direction is ignored: the ridges run the
// same way for each.
OSStatus DrawThemeStandaloneGrowBox(Point inOrigin, ThemeGrowDirection, Boolean inIsSmall, ThemeDrawState inState)
{
    const int16_t side = inIsSmall ? 11 : 15;
    const Rect box = {inOrigin.v, inOrigin.h, static_cast<int16_t>(inOrigin.v + side),
                      static_cast<int16_t>(inOrigin.h + side)};
    ThemePortState saved;
    Fill(box, Dimmed(inState) ? kFaceDimmed : kFace);
    // Three diagonal ridges toward the bottom-right corner.
    RGBForeColor(Dimmed(inState) ? &kShadow : &kDimmed);
    // Each ridge cuts the bottom-right corner at 45 degrees, d pixels from it on both edges. For
    // side 15, d is 4, 8 and 12; for side 11 it is 4 and 8. Keeping d below side keeps the lines
    // inside the box.
    for (int16_t d = 4; d < side; d = static_cast<int16_t>(d + 4)) {
        MoveTo(static_cast<int16_t>(box.right - 1 - d), static_cast<int16_t>(box.bottom - 1));
        LineTo(static_cast<int16_t>(box.right - 1), static_cast<int16_t>(box.bottom - 1 - d));
    }
    return noErr;
}
