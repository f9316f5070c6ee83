// RotationPreview.cpp - what the view dialog draws beside its counters: the wire cube seen as the chart
// would be seen, with the eye spot, and the rulers and scales along the two sliders.
#include "chartdialogs/threed/Options3D.h"

#include "chart/engine/ChartGlobals.h"
#include "chartdialogs/types/TypeOptions.h"
#include "core/ResourceStrings.h"
#include "drawing/core/graphics/SmallIcons.h"
#include "framework/Alerts.h"
#include "framework/InterfaceUtilities.h"
#include "framework/dialogs/Counters.h"
#include "framework/dialogs/DialogItems.h"
#include "toolbox/appearance/Appearance.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/fonts/TextBox.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

// Turns the dialog's angle, perspective and eye counters into a projected wire cube and draws it,
// with the rulers and scales of the sliders beside it. Projecting and painting are separate steps:
// ProjectRotatedCube reads the counters, keeps a good result in stc_theCube and invalidates the
// preview, and CubeDraw later paints whatever was kept. A failed projection leaves the kept cube
// alone and sets a flag for RotationValuesBad. That state outlives a dialog, so
// StartRotationPreview has to run when one opens. The rulers and scales depend on their item
// rectangles alone.
constexpr int16_t kElevation = 5, kRotation = 6, kEyeZ = 8, kEyeX = 9, kEyeY = 10, kPerspective = 13;
constexpr int16_t kEyeSpot = 24, kPreview = 25;

Preview3dRec stc_theCube{};      // the last cube projected well
bool stc_cubeDrawn = false;      // stc_theCube holds one
bool stc_badValues = false;      // the last projection failed

// A counter's stored value (not its text), within its range and whole when whole is set.
double CounterValue(DialogDataHandle dialog, int16_t item, double low, double high, bool whole)
{
    // A missing counter counts as 0 and is then clamped, so perspective, whose range starts at 20,
    // comes out as 20.
    const CounterHandle counter = CounterOf(dialog, item);
    double v = counter ? (**counter).value : 0;
    // This test has to come before the clamp: NaN compares false with both bounds and would pass
    // through it, and converting it to an integer afterwards is undefined.
    if (!std::isfinite(v))
        v = low;
    v = std::clamp(v, low, high);
    // Truncation goes toward zero, so an elevation of -12.7 becomes -12. The bounds passed for
    // whole values are whole themselves, so the result stays in range.
    return whole ? std::trunc(v) : v;
}

// A null area means the whole item is to be drawn. A null item gives false, so the draw procedures
// may use their item pointer without a further test once this has passed.
bool Meets(const DialogItemRec* item, const Rect* area)
{
    Rect common{};
    return item && (!area || SectRect(&item->rect, area, &common));
}

void Line(Point a, Point b)
{
    MoveTo(a.h, a.v);
    LineTo(b.h, b.v);
}

// Corners of Preview3dRec.points by their first, second and third axis bits.
enum Corner { c000, c100, c010, c001, c111, c101, c011, c110, kEye };

// The cube has twelve edges: the three that meet at c000 are drawn thick to mark the origin
// corner, and kThin holds the other nine. The pen is left at one pixel.
void DrawCubeLines(const Preview3dRec& cube)
{
    const Point* p = cube.points;
    PenSize(3, 3);
    for (Corner to : {c001, c100, c010})
        Line(p[c000], p[to]);
    PenSize(1, 1);
    static const Corner kThin[9][2] = {{c010, c011}, {c011, c001}, {c001, c101}, {c101, c111}, {c111, c011},
                                       {c010, c110}, {c110, c100}, {c100, c101}, {c110, c111}};
    for (const auto& edge : kThin)
        Line(p[edge[0]], p[edge[1]]);
}

// Draws the strings of list in their boxes, label i from string 8 - i; box(i) gives its box.
template <class BoxOf>
void DrawScale(const DialogItemRec* item, int16_t list, OptionBits options, Fixed rotation, BoxOf box)
{
    // The text settings and pen belong to the port that the other items also draw in, so they are
    // saved before the label font is set and put back after the loop.
    EraseRect(&item->rect);
    GrafPtr port = nullptr;
    GetPort(&port);
    const int16_t font = GetPortTextFont(port), size = GetPortTextSize(port);
    const Style face = GetPortTextFace(port);
    PenState pen{};
    GetPenState(&pen);
    PenNormal();
    TextFont(IntlSmallFont());
    TextSize(IntlSmallFontSize());
    TextFace(0);
    for (int16_t i = 1; i <= 7; ++i) {
        unsigned char text[256] = {};
        // The strings run opposite to the boxes: box 1 takes string 7 and box 7 takes string 1.
        // The text is a Pascal string with its length in byte 0, and the zeroed buffer reads as
        // empty if nothing is put in it.
        QVGetIndString(text, list, int16_t(8 - i));
        CFStringRef string = CFStringCreateWithUTF8(std::string(reinterpret_cast<const char*>(text + 1), text[0]));
        if (!string)
            continue;   // a label that cannot be made is left out
        Rect r = box(i);
        TXNTextBoxOptionsData data{};
        data.optionTags = options;
        data.rotation = rotation;
        TXNDrawCFStringTextBox(string, &r, nullptr, &data);
        // The string was made by a Create call, so this loop owns it and has to release it on each
        // pass.
        CFRelease(string);
    }
    TextFont(font);
    TextSize(size);
    TextFace(face);
    SetPenState(&pen);
}

}  // namespace

// Runs the projection on cube and puts the format list back whether or not it succeeded. With no
// list there is nothing to save, and the projection still runs.
OSErr ProjectPreviewCube(Preview3dRec* cube)
{
    // The projection stores its matrix in the current format list: the dialog's preview must leave the
    // chart's list as it was.
    Handle saved = theFormatList;
    // HandToHand replaces the handle in saved with a new copy, so from here on saved no longer
    // names the list itself. If the copy fails, the projection is not tried.
    if (saved && HandToHand(&saved) != noErr)
        return memFullErr;
    const OSErr status = Get3dDialogLines(cube);
    if (saved) {
        const Size size = GetHandleSize(saved);
        // The bytes go back into the same handle, so other holders of theFormatList stay valid.
        // The size is restored first because the projection may have changed it, and the copy
        // waits for MemError so that it cannot run past the block.
        SetHandleSize(theFormatList, size);
        if (MemError() == noErr)
            std::memcpy(*theFormatList, *saved, size_t(size));
        DisposeHandle(saved);
    }
    return status;
}

// A 100 by 100 item at the origin gives a cube frame from 14 to 86 and an erased area from 11 to
// 89. The three pixels between them leave room for the thick pen, which hangs to the right of and
// below its point.
RotationPreviewLayout PreviewLayout(const Rect& r)
{
    RotationPreviewLayout out{r, r};
    InsetRect(&out.frame, 14, 14);
    InsetRect(&out.erased, 11, 11);
    return out;
}

// The eye lies 4 pixels in from the top left of a 15-pixel square: an eye at v 50, h 60 gives top
// 46, left 56, bottom 61, right 71. CubeDraw plots the icon with the same offset of 4, so the two
// must change together.
Rect EyeSpotRect(Point eye)
{
    return Rect{int16_t(eye.v - 4), int16_t(eye.h - 4), int16_t(eye.v + 11), int16_t(eye.h + 11)};
}

// Gives the lower end of tick k, from 1 to 13, at 12-pixel steps. With top 0 and bottom 20, ticks
// 1, 7 and 13 reach 19, the other odd ones 10 and the even ones 5. Odd tick 2i - 1 falls on the
// middle of label i in RotationScaleDraw when both items share a left edge.
RulerTick RotationRulerTick(const Rect& r, int16_t k)
{
    const int16_t x = int16_t(r.left + 12 * k);
    if (k == 1 || k == 7 || k == 13)
        return {x, int16_t(r.bottom - 1)};
    if (k % 2)
        return {x, int16_t((r.top + r.bottom) / 2)};
    return {x, int16_t((3 * r.top + r.bottom) / 4)};
}

// The upright counterpart, with 10-pixel steps and ticks that grow leftward from the right edge.
// With left 0 and right 20 they start at 0, 10 or 15. Tick 2i - 1 is level with the middle of
// label i in ElevationScaleDraw when both items share a top edge.
RulerTick ElevationRulerTick(const Rect& r, int16_t k)
{
    const int16_t y = int16_t(r.top + 10 * k);
    if (k == 1 || k == 7 || k == 13)
        return {r.left, y};
    if (k % 2)
        return {int16_t((r.left + r.right) / 2), y};
    return {int16_t((r.left + 3 * r.right) / 4), y};
}

// The reference is to the live record, which the next good projection overwrites; a caller that
// needs the old values must copy them.
const Preview3dRec& LastPreviewCube() { return stc_theCube; }

bool RotationValuesBad() { return stc_badValues; }

namespace {

// Returns false both for a dialog without a preview item, where nothing changes, and for a failed
// projection, which sets stc_badValues. The alert argument decides whether the user is told.
bool ProjectRotatedCube(DialogDataHandle dialog, bool alert)
{
    const DialogItemRec* preview = DialogItem(dialog, kPreview);
    if (!preview)
        return false;
    const RotationPreviewLayout layout = PreviewLayout(preview->rect);
    Preview3dRec cube{};
    cube.top = layout.frame.top;
    cube.left = layout.frame.left;
    cube.bottom = layout.frame.bottom;
    cube.right = layout.frame.right;
    cube.elevation = int16_t(CounterValue(dialog, kElevation, -90, 90, true));
    cube.rotation = int16_t(CounterValue(dialog, kRotation, 0, 360, true));
    cube.perspective = int16_t(CounterValue(dialog, kPerspective, 20, 100, true));
    // The eye counters hold percentages and the cube takes fractions. They are not truncated, so
    // 33.5 becomes 0.335.
    cube.rotationCentreFraction.x = CounterValue(dialog, kEyeX, 0, 100, false) / 100;
    cube.rotationCentreFraction.y = CounterValue(dialog, kEyeY, 0, 100, false) / 100;
    cube.rotationCentreFraction.z = CounterValue(dialog, kEyeZ, 0, 100, false) / 100;
    if (ProjectPreviewCube(&cube) != noErr) {
        stc_badValues = true;
        if (alert)
            OKAlert(kMsgNoProjection);
        return false;   // the last good picture stays
    }
    stc_badValues = false;
    stc_theCube = cube;
    stc_cubeDrawn = true;
    // The eye spot's item rectangle moves with the projected eye so that it matches the icon in
    // the new picture.
    if (DialogItemRec* spot = DialogItem(dialog, kEyeSpot))
        spot->rect = EyeSpotRect(cube.points[kEye]);
    // Nothing is painted here: the invalidated rectangle brings an update, and CubeDraw then uses
    // the cube just stored.
    if ((**dialog).window)
        InvalWindowRect((**dialog).window, &preview->rect);
    return true;
}

}  // namespace

bool DrawRotatedCube(DialogDataHandle dialog) { return ProjectRotatedCube(dialog, true); }

bool RedrawRotatedCube(DialogDataHandle dialog) { return ProjectRotatedCube(dialog, false); }

void StartRotationPreview(DialogDataHandle dialog)
{
    // Cleared before projecting: if the first projection fails, the cube kept from an earlier
    // dialog must not appear in this one.
    stc_cubeDrawn = false;
    stc_badValues = false;
    ProjectRotatedCube(dialog, false);   // the values stored: a failure shows at the first change or OK
}

int16_t CubeDraw(DialogDataHandle dialog, int16_t item, const Rect* area)
{
    const DialogItemRec* preview = DialogItem(dialog, item);
    if (!Meets(preview, area))
        return 1;
    // The theme state is saved and normalised because the well and the grey background change the
    // port. The restoring call at the end passes true, which also disposes of the saved state.
    ThemeDrawingState saved = nullptr;
    GetThemeDrawingState(&saved);
    NormalizeThemeDrawingState();
    const bool active = preview->control && IsControlActive(preview->control);
    DrawThemeGenericWell(&preview->rect, active ? kThemeStateActive : kThemeStateInactive, true);
    if (stc_cubeDrawn) {
        const RGBColor grey{kDiagramGrey, kDiagramGrey, kDiagramGrey};
        // EraseRect fills with the background colour, so the grey has to be set before it. Without
        // a good projection this block is skipped and the well stays empty.
        RGBBackColor(&grey);
        const RotationPreviewLayout layout = PreviewLayout(preview->rect);
        EraseRect(&layout.erased);
        DrawCubeLines(stc_theCube);
        const Point eye = stc_theCube.points[kEye];
        PenMode(srcOr);
        PlotSICN(kEyeSpotIcons, 1, Point{int16_t(eye.v - 4), int16_t(eye.h - 4)});
    }
    SetThemeDrawingState(saved, true);
    return 1;
}

int16_t RotationRulerDraw(DialogDataHandle dialog, int16_t item, const Rect* area)
{
    const DialogItemRec* ruler = DialogItem(dialog, item);
    if (!Meets(ruler, area))
        return 1;
    const Rect& r = ruler->rect;
    PenState pen{};
    GetPenState(&pen);
    PenNormal();
    // The pen hangs right of and below its coordinates, so right - 1 and bottom - 1 keep the line
    // inside the item. The outline is left open at the top, where the ticks begin.
    MoveTo(int16_t(r.right - 1), r.top);
    LineTo(int16_t(r.right - 1), int16_t(r.bottom - 1));
    LineTo(r.left, int16_t(r.bottom - 1));
    LineTo(r.left, r.top);
    for (int16_t k = 1; k <= 13; ++k) {
        const RulerTick t = RotationRulerTick(r, k);
        MoveTo(t.x, t.y);
        LineTo(t.x, r.top);
    }
    SetPenState(&pen);
    return 1;
}

int16_t ElevationRulerDraw(DialogDataHandle dialog, int16_t item, const Rect* area)
{
    const DialogItemRec* ruler = DialogItem(dialog, item);
    if (!Meets(ruler, area))
        return 1;
    const Rect& r = ruler->rect;
    PenState pen{};
    GetPenState(&pen);
    PenNormal();
    for (int16_t k = 1; k <= 13; ++k) {
        const RulerTick t = ElevationRulerTick(r, k);
        MoveTo(t.x, t.y);
        LineTo(int16_t(r.right - 1), t.y);
    }
    SetPenState(&pen);
    return 1;
}

int16_t ElevationScaleDraw(DialogDataHandle dialog, int16_t item, const Rect* area)
{
    const DialogItemRec* scale = DialogItem(dialog, item);
    if (!Meets(scale, area))
        return 1;
    const Rect r = scale->rect;
    DrawScale(scale, kElevationScaleList, kTXNUseFontFallBackMask | kTXNDontWrapTextMask, 0, [&](int16_t i) {
        // The box has no width: the labels start at left + 4 and, with wrapping off, run on from
        // there. Label 1 spans top + 3 to top + 17, and each further label sits 20 pixels lower.
        return Rect{int16_t(r.top + 20 * i - 17), int16_t(r.left + 4), int16_t(r.top + 20 * i - 3), int16_t(r.left + 4)};
    });
    return 1;
}

int16_t RotationScaleDraw(DialogDataHandle dialog, int16_t item, const Rect* area)
{
    const DialogItemRec* scale = DialogItem(dialog, item);
    if (!Meets(scale, area))
        return 1;
    const Rect r = scale->rect;
    DrawScale(scale, kRotationScaleList, kTXNUseFontFallBackMask | kTXNRotateTextMask | kTXNDontWrapTextMask,
              Fixed(90 << 16), [&](int16_t i) {
                  // Here the box has no height, as the text is turned by 90 degrees, given as a
                  // 16.16 fixed number. Label 1 spans left + 5 to left + 19, and the labels are 24
                  // pixels apart, two ruler ticks.
                  return Rect{int16_t(r.bottom - 2), int16_t(r.left + 24 * i - 19), int16_t(r.bottom - 2),
                              int16_t(r.left + 24 * i - 5)};
              });
    return 1;
}

// Places the eye spot from the options record instead of the counters, and leaves the kept preview
// cube untouched. A missing preview item is an error, but a missing eye spot item is not. The
// options pointer must not be null.
OSErr InitVanishingPointEyespot(DialogDataHandle dialog, const Options3dRec* options)
{
    const DialogItemRec* preview = DialogItem(dialog, kPreview);
    if (!preview)
        return paramErr;
    Preview3dRec cube = CubeOfOptions(*options, preview->rect);
    const OSErr status = ProjectPreviewCube(&cube);
    if (status == noErr)
        if (DialogItemRec* spot = DialogItem(dialog, kEyeSpot))
            spot->rect = EyeSpotRect(cube.points[kEye]);
    return status;
}

// Fills in the frame and the view values; the corner points stay zero until ProjectPreviewCube
// computes them. Out-of-range values go to the nearest bound, so a rotation of 725 becomes 360,
// and a fraction that is not finite becomes 0.
Preview3dRec CubeOfOptions(const Options3dRec& options, const Rect& frame)
{
    Preview3dRec cube{};
    cube.top = frame.top;
    cube.left = frame.left;
    cube.bottom = frame.bottom;
    cube.right = frame.right;
    // Values read from a document are taken within the dialogs' ranges, so no projection divides by zero.
    auto fraction = [](double f) { return std::isfinite(f) ? std::clamp(f, 0.0, 1.0) : 0.0; };
    cube.rotation = std::clamp<int16_t>(options.rotation, 0, 360);
    cube.elevation = std::clamp<int16_t>(options.elevation, -90, 90);
    cube.perspective = std::clamp<int16_t>(options.perspective, 20, 100);
    cube.rotationCentreFraction.x = fraction(options.rotationCentreFraction.x);
    cube.rotationCentreFraction.y = fraction(options.rotationCentreFraction.y);
    cube.rotationCentreFraction.z = fraction(options.rotationCentreFraction.z);
    return cube;
}
