// ShadowDialog.cpp - the shadow dialog (see the header).
//
// The eight shadow bytes are edited in a copy (TheShadow) while the dialog runs; the caller's record takes
// them only after OK.
#include "drawing/dialogs/ShadowDialog.h"

#include "drawing/core/color/ColorEntries.h"
#include "drawing/core/graphics/Pens.h"
#include "drawing/dialogs/DialogsPrivate.h"
#include "drawing/editor/ToolData.h"
#include "framework/dialogs/Counters.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/DialogLifeCycle.h"
#include "toolbox/appearance/Appearance.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/events/Events.h"
#include "toolbox/quartz/CGColor.h"
#include "toolbox/quartz/QDContext.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>

namespace {

using namespace attribute_dialogs;

// These are dialog item numbers, used through item calls such as ItemValue and InvalItem.
constexpr int16_t kColor = 3, kSecond = 4, kPattern = 5, kDown = 6, kAcross = 7, kNone = 8, kPreview = 9;
constexpr int16_t kOffsetCaption = 10, kKind = 13;
// Ids of controls, looked up through FindItemControl. The group ids let one Activate or Show call
// act on the whole set of controls under them.
constexpr int32_t kBlurSlider = 80, kAllGroup = 100, kSecondGroup = 103, kPatternCaption = 104,
                  kPatternGroup = 105, kBlurGroup = 180;
// kNoBlur is the pattern byte at which a soft shadow has no blur; kMaxOffset bounds both offsets
// in either direction.
constexpr int16_t kMaxOffset = 15, kMaxPattern = 56, kSolidPattern = 3, kNoBlur = 100;
constexpr int16_t kShapeInset = 30;

// The shadow bytes in the order GraphicElement keeps them.
struct ShadowBytes {
    // Both colours are zero-based here while the pop-ups count from 1, hence the +1 and -1
    // wherever the two meet. The third byte has two meanings: a pattern number, or the blur
    // slider's value when kind is 3.
    uint8_t color, second, pattern;
    int8_t across, down;
    // 0 is no shadow, 2 an inline, 3 a soft shadow; 1 to 3 are also the item numbers of the kind
    // pop-up.
    uint8_t kind;
    // Not edited here, only carried along so that copying back all eight bytes leaves these two as
    // they came.
    uint8_t kept[2];
};
// CopyShadow moves the struct as one block starting at shadowColor, so its size and order must
// match the fields of GraphicElement from there on.
static_assert(sizeof(ShadowBytes) == 8);

// Colours, pattern and offsets are refreshed from the items by UpdateValues, so a change made only
// here is lost at the next preview drawing. The kind is the exception: PopupClick and NoneBtnClick
// set it, and UpdateValues relies on it.
ShadowBytes TheShadow{};
bool stIsText = false, stIsPDFText = false;
DialogDataHandle gData;   // the open dialog, for the slider's action

void CopyShadow(ShadowBytes* to, const GraphicElement* from) { std::memcpy(to, &from->shadowColor, sizeof *to); }
void CopyShadow(GraphicElement* to, const ShadowBytes& from) { std::memcpy(&to->shadowColor, &from, sizeof from); }

ControlRef Control(DialogDataHandle data, int32_t id) { return FindItemControl(data, id); }

// Sets both the active state and the visibility; an id without a control is passed over.
void Show(DialogDataHandle data, int32_t id, bool shown, bool active)
{
    if (ControlRef c = Control(data, id)) {
        if (active)
            ActivateControl(c);
        else
            DeactivateControl(c);
        if (shown)
            ShowControl(c);
        else
            HideControl(c);
    }
}

void Activate(DialogDataHandle data, int32_t id, bool active)
{
    if (ControlRef c = Control(data, id))
        active ? (void)ActivateControl(c) : (void)DeactivateControl(c);
}

// Initialises the counter anew with the value, which is also how a running dialog changes it.
// Limits of -15 to 15 keep the value within the signed offset bytes.
void SetStepCounter(DialogDataHandle data, int16_t item, int16_t value)
{
    CounterRec setup{};
    setup.format = 0;
    setup.value = value;
    setup.minimum = -kMaxOffset;
    setup.maximum = kMaxOffset;
    setup.increment = 1;
    InitCounter(data, item, &setup);
}

// Without a slider the byte already held is returned, so UpdateValues leaves the blur unchanged.
int16_t BlurValue(DialogDataHandle data)
{
    ControlRef slider = Control(data, kBlurSlider);
    return slider ? int16_t(GetControl32BitValue(slider)) : TheShadow.pattern;
}

// The items into TheShadow; also the first step of every preview drawing.
void UpdateValues(DialogDataHandle data)
{
    TheShadow.color = uint8_t(ItemValue(data, kColor) - 1);
    TheShadow.second = uint8_t(ItemValue(data, kSecond) - 1);
    // The kind decides which control owns this byte, so it must be up to date before this runs.
    // Reading the pattern pop-up for a soft shadow would overwrite the blur.
    TheShadow.pattern = uint8_t(TheShadow.kind == 3 ? BlurValue(data) : ItemValue(data, kPattern));
    TheShadow.down = int8_t(std::trunc(CounterNow(data, kDown, true)));
    TheShadow.across = int8_t(std::trunc(CounterNow(data, kAcross, true)));
}

void UpdatePopupsColors(DialogDataHandle data)
{
    SetSwatch(data, kColor, ColorSwatch(uint8_t(ItemValue(data, kColor) - 1)));
    SetSwatch(data, kSecond, ColorSwatch(uint8_t(ItemValue(data, kSecond) - 1)));
    SetSwatch(data, kPattern, PatternSwatch(uint8_t(ItemValue(data, kPattern))));
}

// The offsets take part except for an inline, which has none.
void DoStyleChanges(DialogDataHandle data)
{
    const bool offsets = TheShadow.kind != 2;
    for (int16_t n : {kDown, kAcross, kOffsetCaption})
        EnableAnItem(data, n, offsets);
}

// The pattern pop-up, or in its place the blur slider of a soft shadow (never for text not drawn as PDF).
void SetupPatternVsBlurSlider(DialogDataHandle data)
{
    // False only for text that is not drawn as PDF; for that, kind 3 still hides the patterns but
    // shows no slider in their place.
    const bool blurShown = !(stIsText && !stIsPDFText);
    if (TheShadow.kind != 3) {
        Show(data, kBlurGroup, false, false);
        return;
    }
    // A soft shadow is drawn from one colour and a blur, so the second colour and the pattern have
    // no part in it.
    Activate(data, kSecondGroup, false);
    Activate(data, kPatternCaption, false);
    Show(data, kPatternGroup, false, false);
    if (blurShown)
        Show(data, kBlurGroup, true, true);
}

void BlurSliderHandler(ControlRef, ControlPartCode)
{
    // The action has no dialog argument and finds its dialog through gData, which is empty except
    // while ShadowDialog is running.
    if (!gData)
        return;
    TheShadow.pattern = uint8_t(BlurValue(gData));
    InvalItem(gData, kPreview);
}

// ---- The preview ---------------------------------------------------------------------------------------

void PaintShadowPattern(const Rect* r, int16_t pattern, int16_t fore, int16_t back)
{
    // When no pattern could be set nothing is painted, but the graphics state is put back either
    // way.
    if (SetPatAndColor(pattern, fore, back, nullptr))
        PaintRect(r);
    StandardGraphics(nullptr);
}

// The inline sample: a black band across the middle and the shadow's pattern inside it.
void DrawInline(const Rect& r, int16_t pattern)
{
    const int16_t middle = int16_t((r.top + r.bottom) / 2);
    Rect band = {int16_t(middle - 10), r.left, int16_t(middle + 10), r.right};
    StandardGraphics(nullptr);
    PaintRect(&band);
    // With a pane from 100 to 200 the middle is 150 and the band runs from 140 to 160; the inset
    // leaves a pattern strip from 145 to 155, starting 10 in from each side.
    InsetRect(&band, 10, 5);
    PaintShadowPattern(&band, pattern, TheShadow.color, TheShadow.second);
}

// The shape moved by minus the offsets, and the part of the unmoved rectangle it does not cover painted
// as the shadow.
void DrawDropShadow(const Rect& r, int16_t pattern, int16_t fore, int16_t back)
{
    Rect shadow = r;
    InsetRect(&shadow, kShapeInset, kShapeInset);
    Rect shape = shadow;
    // Offsets of 5 and 5 move the shape 5 left and 5 up, which leaves an L of shadow at the right
    // and bottom. The inset of 30 exceeds the largest offset of 15, so the shape stays inside the
    // pane.
    OffsetRect(&shape, int16_t(-TheShadow.across), int16_t(-TheShadow.down));
    RgnHandle area = NewRgn(), covered = NewRgn();
    RectRgn(area, &shadow);
    RectRgn(covered, &shape);
    // With both offsets 0 the two regions are equal and the difference is empty, so just the
    // framed shape appears.
    DiffRgn(area, covered, area);
    if (SetPatAndColor(pattern, fore, back, nullptr))
        PaintRgn(area);
    DisposeRgn(area);
    DisposeRgn(covered);
    StandardGraphics(nullptr);
    EraseRect(&shape);
    FrameRect(&shape);
}

// A soft shadow: the shape filled white and framed inside a transparency layer with a Quartz shadow.
void DrawSoftShadow(DialogDataHandle data, const Rect& r)
{
    const CGrafPtr port = GetWindowPort((**data).window);
    CGContextRef context = nullptr;
    if (QDBeginCGContext(port, &context) != noErr || !context)
        return;
    Rect bounds{};
    GetPortBounds(port, &bounds);
    // Quartz counts upwards from the bottom of the port, QuickDraw downwards from its top. In a
    // port 300 high, a rectangle from 50 to 120 gets y = 300 - 120 = 180 and height 70.
    auto toCG = [&](const Rect& q) {
        return CGRectMake(q.left - bounds.left, bounds.bottom - q.bottom, q.right - q.left, q.bottom - q.top);
    };
    Rect shape = r;
    InsetRect(&shape, kShapeInset, kShapeInset);
    OffsetRect(&shape, int16_t(-TheShadow.across), int16_t(-TheShadow.down));
    CGContextSaveGState(context);
    CGContextClipToRect(context, toCG(r));
    RGBColor rgb{0, 0, 0};
    DocumentTableRGB(TheShadow.color, &rgb);
    const CGFloat components[4] = {rgb.red / 65535.0, rgb.green / 65535.0, rgb.blue / 65535.0, 1};
    CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
    CGColorRef colour = CGColorCreate(space, components);
    // The vertical offset is negated because y grows upwards here. The blur is ten times the
    // excess over 100: a byte of 103 gives 30, and 100 or less gives a sharp shadow.
    CGContextSetShadowWithColor(context, CGSizeMake(TheShadow.across, -TheShadow.down),
                                CGFloat(std::max(0, TheShadow.pattern - kNoBlur) * 10), colour);
    // The layer makes fill and frame cast one shadow together; without it the stroke would cast a
    // second one of its own onto the white fill.
    CGContextBeginTransparencyLayer(context, nullptr);
    CGContextSetRGBFillColor(context, 1, 1, 1, 1);
    CGContextFillRect(context, toCG(shape));
    CGContextSetRGBStrokeColor(context, 0, 0, 0, 1);
    CGContextStrokeRect(context, toCG(shape));
    CGContextEndTransparencyLayer(context);
    CGContextRestoreGState(context);
    CGColorRelease(colour);
    CGColorSpaceRelease(space);
    QDEndCGContext(port, &context);
}

// Item 9 (negative: while the shape is dragged).
int16_t SpecialDraw(DialogDataHandle data, int16_t item, const Rect* update)
{
    // Done before any early return, so TheShadow follows the items even when the pane lies outside
    // the update area.
    UpdateValues(data);
    const DialogItemRec* pane = DialogItem(data, int16_t(std::abs(item)));
    if (!pane)
        return 1;
    const Rect r = pane->rect;
    Rect meet{};
    if (update && !SectRect(&r, update, &meet))
        return 1;
    EraseRect(&r);
    const bool none = ItemOn(data, kNone);
    DrawThemeGenericWell(&r, none ? kThemeStateUnavailable : kThemeStateActive, true);
    if (none) {
        // What the kind pop-up would give, without offsets.
        const int8_t across = TheShadow.across, down = TheShadow.down;
        // The offsets are zeroed just for this drawing, as the draw functions read them from
        // TheShadow, and are restored below.
        TheShadow.across = TheShadow.down = 0;
        if (ItemValue(data, kKind) == 2)
            DrawInline(r, kSolidPattern);
        else
            DrawDropShadow(r, kSolidPattern, TheShadow.color, TheShadow.second);
        TheShadow.across = across;
        TheShadow.down = down;
    } else if (TheShadow.kind == 2) {
        DrawInline(r, TheShadow.pattern);
    } else if (TheShadow.kind == 3) {
        DrawSoftShadow(data, r);
    } else {
        DrawDropShadow(r, TheShadow.pattern, TheShadow.color, TheShadow.second);
    }
    StandardGraphics(nullptr);
    return 1;
}

// Draws at once instead of invalidating, which the drag needs because its loop handles no update
// events. The negative item number marks this direct call, and the caller's port is put back
// afterwards.
void RedrawPreview(DialogDataHandle data)
{
    const DialogItemRec* pane = DialogItem(data, kPreview);
    if (!pane || !(**data).window)
        return;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPortWindowPort((**data).window);
    const Rect r = pane->rect;
    SpecialDraw(data, -kPreview, &r);
    SetPort(saved);
}

// ---- Item procedures -----------------------------------------------------------------------------------

int16_t PopupClick(DialogDataHandle data, int16_t item, ClickRec* click)
{
    if (item != kKind) {
        if (!GenericPopupClick(data, item, click))
            return 1;
        UpdatePopupsColors(data);
        RedrawPreview(data);
        return 0;
    }
    const int16_t chosen = int16_t(ItemValue(data, kKind));
    const uint8_t was = TheShadow.kind;
    if (chosen < 1 || chosen > 3 || chosen == was)
        return 1;
    TheShadow.kind = uint8_t(chosen);
    // Only a change into or out of the inline swaps the colours; going from 1 to 3 keeps them.
    // Colours 1 and 0 become 0 and 1, and the pop-ups are set to 1 and 2 as well, since
    // UpdateValues would otherwise read the old order back.
    if ((was == 2) != (chosen == 2)) {
        std::swap(TheShadow.color, TheShadow.second);
        SetItemValue(data, kColor, int16_t(TheShadow.color + 1));
        SetItemValue(data, kSecond, int16_t(TheShadow.second + 1));
    }
    // Opening on a soft shadow puts its blur value, such as 103, into the pattern item. That is no
    // pattern number, so leaving kind 3 falls back to the solid pattern.
    if (chosen != 3 && ItemValue(data, kPattern) > kMaxPattern)
        SetItemValue(data, kPattern, kSolidPattern);
    if (chosen == 3 && was != 3) {
        // Relies on the new kind having been stored above, as the function takes its choice from
        // TheShadow.
        SetupPatternVsBlurSlider(data);
        if (ControlRef slider = Control(data, kBlurSlider))
            TheShadow.pattern = uint8_t(GetControl32BitValue(slider));
    } else if (chosen != 3 && was == 3) {
        Activate(data, kSecondGroup, true);
        Activate(data, kPatternCaption, true);
        Show(data, kBlurGroup, false, false);
        // The pattern controls return, but stay inactive for text, whose pattern is fixed.
        Show(data, kPatternGroup, true, !stIsText);
    }
    DoStyleChanges(data);
    UpdatePopupsColors(data);
    for (int16_t n : {kPreview, kColor, kSecond, kPattern})
        InvalItem(data, n);
    return 0;
}

int16_t CtrClick(DialogDataHandle data, int16_t item, ClickRec* click)
{
    if (CounterClick(data, item, click))
        RedrawPreview(data);
    return 1;
}

// Typing alters only the counter; the redraw then picks the new offset up through UpdateValues.
int16_t AfterKey(DialogDataHandle data, int16_t)
{
    InvalItem(data, kPreview);
    return 1;
}

int16_t NoneBtnClick(DialogDataHandle data, int16_t item, ClickRec*)
{
    // The check box has turned over already.
    const bool on = ItemOn(data, item);
    if (on) {
        TheShadow.kind = 0;
    } else {
        // The kind pop-up keeps its choice while None is on, so clearing the box brings that kind
        // back.
        TheShadow.kind = uint8_t(std::clamp<int32_t>(ItemValue(data, kKind), 1, 3));
        int16_t across = TheShadow.across, down = TheShadow.down;
        // At 0 and 0 a drop shadow would lie wholly behind its shape, so the offsets start at 5
        // and 5. Setting the counters is enough, as the next drawing copies them into TheShadow.
        if (across == 0 && down == 0)
            across = down = 5;
        SetStepCounter(data, kAcross, across);
        SetStepCounter(data, kDown, down);
    }
    InvalItem(data, kPreview);
    Activate(data, kAllGroup, !on);
    return 1;
}

// Takes 32 bits so that a long drag is clamped to -15 to 15 before it is narrowed to a byte.
int8_t FixOffset(int32_t offset) { return int8_t(std::clamp<int32_t>(offset, -kMaxOffset, kMaxOffset)); }

// Item 9: dragging the shape moves it against its shadow; the shadow's offsets go the other way.
int16_t SpecialClick(DialogDataHandle data, int16_t, ClickRec* click)
{
    // There is nothing to drag without a shadow or for an inline, which has no offsets.
    if (TheShadow.kind == 2 || ItemOn(data, kNone) || !click)
        return 1;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    // GetMouse answers in the coordinates of the current port, so the dialog's port must be set
    // before the loop.
    SetPortWindowPort((**data).window);
    Point last = click->where;
    int32_t across = int32_t(std::trunc(CounterNow(data, kAcross, true))), down = int32_t(std::trunc(CounterNow(data, kDown, true)));
    while (StillDown()) {
        Point now{};
        GetMouse(&now);
        if (now.h == last.h && now.v == last.v)
            continue;
        // Moving the mouse 4 to the right turns an across of 5 into 1.
        const int8_t newAcross = FixOffset(across - (now.h - last.h)), newDown = FixOffset(down - (now.v - last.v));
        // The reference point moves along even when the offset is held at its limit, so reversing
        // the drag takes effect at once: from 15, one step to the right gives 14.
        last = now;
        if (newAcross != across) {
            across = newAcross;
            SetStepCounter(data, kAcross, int16_t(across));
        }
        if (newDown != down) {
            down = newDown;
            SetStepCounter(data, kDown, int16_t(down));
        }
        // The counters must be set before this, because the drawing reads the offsets back from
        // them.
        RedrawPreview(data);
    }
    SetPort(saved);
    return 0;
}

// The opening adjustments of the copy: text takes a shadow colour and a plain pattern; a shape without a
// shadow shows none at no offset.
void AdjustForSelection(DialogDataHandle data)
{
    // Works on the copy, so it has to run before ShadowDialog fills the pop-ups from it. Text
    // returns early and skips the adjustments for shapes below.
    if (stIsText) {
        // Text cannot be given an inline, the second item of the kind pop-up.
        if (MenuRef menu = GetControlPopupMenuHandle(DialogItem(data, kKind)->control))
            DisableMenuItem(menu, 2);
        if (!stIsPDFText)
            Show(data, kBlurGroup, false, false);
        EnableAnItem(data, kSecond, 0);
        EnableAnItem(data, kPattern, 0);
        if (TheShadow.color == 0)
            TheShadow.color = 1;
        // For kind 3 the byte holds the blur and must not be replaced by a pattern number.
        if (TheShadow.kind != 3)
            TheShadow.pattern = kSolidPattern;
        return;
    }
    if (TheShadow.kind == 0) {
        SetStepCounter(data, kDown, 0);
        SetStepCounter(data, kAcross, 0);
    }
    // Only when both colours are 0 is the first raised to 1; a single 0 is kept as a choice.
    if (TheShadow.color == 0 && TheShadow.second == 0)
        TheShadow.color = 1;
    if (TheShadow.pattern == 0)
        TheShadow.pattern = kSolidPattern;
}

}  // namespace

// Returns 1 after OK, and 0 after any other ending, for a null graphic or when the dialog cannot
// be opened; in those cases the graphic is not changed. The state is shared by the whole module,
// so one run must end before another starts.
int16_t ShadowDialog(GraphicElement* graphic, int16_t isText, int16_t isPDFText)
{
    if (!graphic)
        return 0;
    stIsText = isText != 0;
    stIsPDFText = isPDFText != 0;
    CopyShadow(&TheShadow, graphic);
    GrafPtr saved = nullptr;
    GetPort(&saved);
    WindowRef dialog = 0;
    if (!GetADialog(kShadowDialog, &dialog, 0) || !dialog) {
        SetPort(saved);
        return 0;
    }
    const DialogDataHandle data = GetDialogData(dialog);
    gData = data;
    SetItemValue(data, kNone, TheShadow.kind == 0);
    SetStepCounter(data, kDown, TheShadow.down);
    SetStepCounter(data, kAcross, TheShadow.across);
    AdjustForSelection(data);
    SetupPatternVsBlurSlider(data);
    if (ControlRef slider = Control(data, kBlurSlider)) {
        SetControlAction(slider, BlurSliderHandler);
        // For other kinds the byte is a pattern number, which would mean nothing as a slider
        // position.
        if (TheShadow.kind == 3)
            SetControl32BitValue(slider, TheShadow.pattern);
    }
    SetItemValue(data, kColor, int16_t(TheShadow.color + 1));
    SetItemValue(data, kSecond, int16_t(TheShadow.second + 1));
    SetItemValue(data, kPattern, TheShadow.pattern);
    // The pop-up has no item for no shadow, so kind 0 shows the first item and the None box tells
    // the two apart.
    SetItemValue(data, kKind, TheShadow.kind <= 1 ? 1 : TheShadow.kind);
    // Reads the pop-ups, so it follows their setting above.
    UpdatePopupsColors(data);
    for (int16_t n : {kColor, kSecond, kPattern, kKind})
        DialogItem(data, n)->clickProc = ProcedureID(PopupClick);
    for (int16_t n : {kDown, kAcross}) {
        DialogItem(data, n)->clickProc = ProcedureID(CtrClick);
        DialogItem(data, n)->keyProc = ProcedureID(AfterKey);
    }
    DialogItem(data, kNone)->clickProc = ProcedureID(NoneBtnClick);
    DialogItem(data, kPreview)->clickProc = ProcedureID(SpecialClick);
    DialogItem(data, kPreview)->drawProc = ProcedureID(SpecialDraw);
    DoStyleChanges(data);
    ShowADialog(dialog);
    Activate(data, kAllGroup, TheShadow.kind != 0);
    RunDialog(dialog);
    // This and the item values below are read while the dialog is still open; item 1 is the one
    // that accepts.
    const bool accepted = (**data).endItem == 1;
    if (accepted) {
        if (ItemOn(data, kNone)) {
            // Only the kind is cleared: the graphic keeps its former colours, pattern and offsets,
            // and the tool settings stay as they were.
            graphic->shadowKind = 0;
        } else {
            // Collects the items once more, so the result does not depend on the preview having
            // been drawn after the last change.
            UpdateValues(data);
            CopyShadow(graphic, TheShadow);
            // The shadow tool casts the last shadow chosen.
            if (toolSettings)
                CopyShadow(toolSettings, TheShadow);
        }
    }
    // The controls must still exist for this, so it comes before the dialog is closed.
    for (int16_t n : {kPreview, kColor, kSecond, kPattern})
        if (const DialogItemRec* item = DialogItem(data, n); item && item->control)
            SetControlReference(item->control, nullptr);
    // From here on the slider's action returns without touching the dialog.
    gData = DialogDataHandle();
    CloseADialog(dialog);
    SetPort(saved);
    return accepted ? 1 : 0;
}
