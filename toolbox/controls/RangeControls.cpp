// RangeControls.cpp - the definitions of controls that show a value in a range: scroll bar, slider,
// little arrows and progress bar.
//
// Scroll bar (vertical when taller than wide): up arrow 20 and down arrow 21 (one scroll-bar width each,
// at the ends), page parts 22 / 23 on either side of the thumb (129). Arrows and page parts call the
// action procedure at the press and at every poll while the mouse is held on them; the procedure
// changes the value. The thumb follows the mouse along the track: the value is set on release, or at
// every move for live tracking (scroll bars made live, sliders always), and the action procedure is
// called with part 129 at each move then. Little arrows: up 20 and down 21, each the half of the bounds;
// the value is the owner's to change (in the action procedure), which a held arrow calls at the press,
// after the key-repeat delay (24 ticks) and then at the key-repeat rate (every 6 ticks). A progress bar takes no clicks;
// an indeterminate one shows diagonal stripes that move kProgressStripeStep pixels right at each idle.
#include "toolbox/controls/ControlsPrivate.h"

#include "toolbox/events/Events.h"

#include <algorithm>

namespace {

// One record type serves all four kinds, and each kind reads only its own part: live for scroll
// bars, tickMarks and orientation for sliders, indeterminate and phase for progress bars.
struct RangeData : ControlKindData {
    bool live = false;
    int32_t increment = 1;
    bool indeterminate = false;
    // Wrapping round is harmless: the stripes use phase times 2 modulo 8, and 8 divides the 32-bit
    // range, so the pattern runs on without a jump.
    uint32_t phase = 0;          // progress bars: idles since made, for the stripes' position
    // Fewer than 2 means no ticks at all, both in drawing them and in reserving room for them.
    uint16_t tickMarks = 0;
    uint16_t orientation = kControlSliderPointsDownOrRight;   // sliders
};

// A square counts as horizontal.
bool Vertical(const Rect& r) { return r.bottom - r.top > r.right - r.left; }

// Also 0 when maximum lies below minimum. Callers test for 0 before they divide by it.
int32_t Span(const ControlRecord& c) { return std::max(0, c.maximum - c.minimum); }

// The track between the arrows (scroll bars) or the whole length (sliders).
Rect TrackRect(const ControlRecord& c)
{
    Rect r = c.bounds;
    if (c.def != &kScrollBarDef)
        return r;
    // Arrows are square, so their length is the bar's thickness. A vertical bar 16 wide from 0 to
    // 100 has its track from 16 to 84.
    const int16_t arrow = static_cast<int16_t>(Vertical(r) ? r.right - r.left : r.bottom - r.top);
    if (Vertical(r)) {
        // The first end is clamped to the bounds and the second to the first's new place, so a
        // short bar gets an empty track, never an inverted one. With 16 wide and 20 tall, both
        // ends come out at 16 and the down arrow keeps the last 4 pixels.
        r.top = static_cast<int16_t>(std::min<int>(r.bottom, r.top + arrow));
        r.bottom = static_cast<int16_t>(std::max<int>(r.top, r.bottom - arrow));
    } else {
        r.left = static_cast<int16_t>(std::min<int>(r.right, r.left + arrow));
        r.right = static_cast<int16_t>(std::max<int>(r.left, r.right - arrow));
    }
    return r;
}

// The thumb's length along the track. A slider's is fixed at 12 pixels; a scroll bar's is the
// share of the content in view, but at least the theme's minimum and at most the whole track.
int ThumbLength(const ControlRecord& c, int trackLength)
{
    int32_t minimum = 0;
    GetThemeMetric(kThemeMetricScrollBarMinThumbHeight, &minimum);
    if (c.def == &kSliderDef)
        return std::min<int>(trackLength, 12);
    // Without a view size or a range there is no share to work out, so the thumb takes the minimum
    // length.
    if (c.viewSize <= 0 || Span(c) == 0)
        return std::min<int>(trackLength, minimum);
    // With a view size of 25 and a range of 0 to 75 the share is 25 / 100, which on a 68-pixel
    // track makes a thumb of 17.
    const double share = double(c.viewSize) / (double(c.viewSize) + Span(c));
    // The lower limit is itself cut to the track length, because std::clamp needs its low bound
    // not to exceed the high one.
    return std::clamp(static_cast<int>(trackLength * share), std::min<int>(trackLength, minimum), trackLength);
}

// The thumb for value v.
Rect ThumbFor(const ControlRecord& c, int32_t v)
{
    const Rect track = TrackRect(c);
    // The direction comes from the bounds, not the track: a bar 16 wide and 40 tall has a track
    // only 8 tall, which would pass for horizontal.
    const bool vertical = Vertical(c.bounds);
    const int length = vertical ? track.bottom - track.top : track.right - track.left;
    const int thumb = ThumbLength(c, length);
    // The pixels the thumb can travel. Values map onto this, not onto the whole track, so that at
    // the maximum the thumb's far end meets the track's end.
    const int room = length - thumb;
    // With a track from 16 to 84, a thumb of 17 and a range of 0 to 75, value 25 gives 51 * 25 /
    // 75 = 17, so the thumb starts at 33. The product is taken in 64 bits, as a wide range would
    // overflow 32. v is not clamped here and must lie in the range.
    const int at = Span(c) == 0 ? 0 : static_cast<int>(int64_t(room) * (int64_t(v) - c.minimum) / Span(c));
    Rect r = track;
    if (vertical) {
        r.top = static_cast<int16_t>(track.top + at);
        r.bottom = static_cast<int16_t>(r.top + thumb);
    } else {
        r.left = static_cast<int16_t>(track.left + at);
        r.right = static_cast<int16_t>(r.left + thumb);
    }
    return r;
}

// The value whose thumb starts at offset pixels into the track.
int32_t ValueAt(const ControlRecord& c, int offset)
{
    const Rect track = TrackRect(c);
    const bool vertical = Vertical(c.bounds);
    const int length = vertical ? track.bottom - track.top : track.right - track.left;
    const int room = length - ThumbLength(c, length);
    // A thumb that fills the track cannot move; returning here also keeps the division below from
    // dividing by zero.
    if (room <= 0)
        return c.minimum;
    // The reverse of ThumbFor, rounded to the nearest value by adding half of room. With room 51
    // and a range of 0 to 75, offset 17 gives (1275 + 25) / 51 = 25. Clamping the offset first
    // makes a drag past either end stop at that end's value.
    const int64_t v = c.minimum + (int64_t(std::clamp(offset, 0, room)) * Span(c) + room / 2) / room;
    return static_cast<int32_t>(std::clamp<int64_t>(v, c.minimum, c.maximum));
}

// ---- Scroll bar and slider ----

bool InitRange(ControlRecord& c)
{
    // The Create functions below write to this record without a null check, so each kind they make
    // needs this as its Init.
    c.data = std::make_unique<RangeData>();
    return true;
}

constexpr int kTickLength = 4;   // pixels, at the side of the bounds the thumb points to

// The side the ticks and the thumb's point are on: true for below or right.
bool PointsDownOrRight(const RangeData& d) { return d.orientation != kControlSliderPointsUpOrLeft; }

// numTickMarks marks along the track, at the thumb's centre for evenly spaced values from minimum to
// maximum, against the edge of the bounds the thumb points to.
void DrawSliderTicks(const ControlRecord& c, const RangeData& d, const RGBColor* color)
{
    // The spacing below divides by tickMarks - 1, so a single mark must not get that far.
    if (d.tickMarks < 2)
        return;
    const bool vertical = Vertical(c.bounds);
    // A slider that points to neither side counts as pointing down or right here, so its ticks go
    // there.
    const bool far = PointsDownOrRight(d);
    RGBForeColor(color);
    for (int i = 0; i < d.tickMarks; ++i) {
        // Dividing by one less than the count puts the first mark on the minimum and the last on
        // the maximum: 5 marks over 0 to 100 stand at 0, 25, 50, 75 and 100.
        const int32_t v = static_cast<int32_t>(c.minimum + int64_t(Span(c)) * i / (d.tickMarks - 1));
        // Asking ThumbFor for the place keeps marks and thumb aligned. The end marks therefore sit
        // half a thumb in from the ends of the slider.
        const Rect t = ThumbFor(c, v);
        const int16_t at = static_cast<int16_t>(vertical ? (t.top + t.bottom) / 2 : (t.left + t.right) / 2);
        // A Rect's right and bottom lie just outside its last pixel, hence the - 1 on those sides.
        const int16_t edge = vertical ? (far ? c.bounds.right - 1 : c.bounds.left)
                                      : (far ? c.bounds.bottom - 1 : c.bounds.top);
        // A line covers both its end pixels, so a tick of 4 pixels spans a distance of 3.
        const int16_t inner = static_cast<int16_t>(far ? edge - (kTickLength - 1) : edge + (kTickLength - 1));
        if (vertical) {
            MoveTo(inner, at);
            LineTo(edge, at);
        } else {
            MoveTo(at, inner);
            LineTo(at, edge);
        }
    }
}

// r less the band along its edge where the ticks are drawn (r itself when there are none).
Rect WithoutTicks(Rect r, bool vertical, const RangeData& d)
{
    if (d.tickMarks < 2)
        return r;
    const bool far = PointsDownOrRight(d);
    // A reference into the local copy r, so one assignment moves whichever side holds the ticks. A
    // horizontal slider from 0 to 20 with ticks below ends at 16.
    int16_t& side = vertical ? (far ? r.right : r.left) : (far ? r.bottom : r.top);
    side = static_cast<int16_t>(far ? side - kTickLength : side + kTickLength);
    return r;
}

// The thumb: a box, with a point on the side it points to (the ticks' side).
void DrawSliderThumb(const Rect& thumb, bool vertical, uint16_t orientation, const RGBColor* face,
                     const RGBColor* edge)
{
    Rect box = thumb;
    // Under 8 pixels across there is too little room for a recognisable point, so the plain box is
    // drawn as for a slider that does not point.
    if (orientation == kControlSliderDoesNotPoint || (vertical ? box.right - box.left : box.bottom - box.top) < 8) {
        RGBForeColor(face);
        PaintRect(&box);
        RGBForeColor(edge);
        FrameRect(&box);
        return;
    }
    const bool far = orientation != kControlSliderPointsUpOrLeft;
    // The point takes a third of the thickness. For a vertical slider's thumb from 0 to 16
    // pointing right, the back is at 0, the base of the point at 10 and the tip at 15.
    const int16_t point = static_cast<int16_t>((vertical ? box.right - box.left : box.bottom - box.top) / 3);
    const int16_t mid = static_cast<int16_t>(vertical ? (box.top + box.bottom) / 2 : (box.left + box.right) / 2);
    // From here to ClosePoly the lines are collected into the polygon instead of being drawn.
    PolyHandle poly = OpenPoly();
    if (vertical) {
        const int16_t base = far ? static_cast<int16_t>(box.right - 1 - point) : static_cast<int16_t>(box.left + point);
        // The far edges use right - 1 and bottom - 1 because the pen hangs below and to the right
        // of its position; the outline would otherwise spill out of the box.
        const int16_t back = far ? box.left : static_cast<int16_t>(box.right - 1);
        const int16_t tip = far ? static_cast<int16_t>(box.right - 1) : box.left;
        MoveTo(back, box.top);
        LineTo(base, box.top);
        LineTo(tip, mid);
        LineTo(base, static_cast<int16_t>(box.bottom - 1));
        LineTo(back, static_cast<int16_t>(box.bottom - 1));
        // The closing side has to be drawn explicitly, since FramePoly draws just the lines that
        // were recorded.
        LineTo(back, box.top);
    } else {
        const int16_t base = far ? static_cast<int16_t>(box.bottom - 1 - point) : static_cast<int16_t>(box.top + point);
        const int16_t back = far ? box.top : static_cast<int16_t>(box.bottom - 1);
        const int16_t tip = far ? static_cast<int16_t>(box.bottom - 1) : box.top;
        MoveTo(box.left, back);
        LineTo(box.left, base);
        LineTo(mid, tip);
        LineTo(static_cast<int16_t>(box.right - 1), base);
        LineTo(static_cast<int16_t>(box.right - 1), back);
        LineTo(box.left, back);
    }
    ClosePoly();
    if (!poly)
        return;
    RGBForeColor(face);
    PaintPoly(poly);
    RGBForeColor(edge);
    FramePoly(poly);
    // The polygon belongs to this function and must be freed once painted and framed.
    KillPoly(poly);
}

// Draws scroll bars and sliders from scratch each time, back to front: the face, which wipes out
// the old thumb, then arrows or groove, the frame, and the thumb last.
void DrawScrollBar(ControlRef control, ThemeDrawState state)
{
    const ControlRecord* c = FindControlRecord(control);
    const bool dimmed = state == kThemeStateInactive || state == kThemeStateUnavailable;
    const bool vertical = Vertical(c->bounds);
    RGBForeColor(&kControlFaceColor);
    PaintRect(&c->bounds);
    const Rect track = TrackRect(*c);
    if (c->def == &kScrollBarDef) {
        // The arrow boxes run from the bounds to the track's ends, the same limits HitScrollBar
        // tests, so what is drawn and what is hit agree.
        const Rect up = vertical ? Rect{c->bounds.top, c->bounds.left, track.top, c->bounds.right}
                                 : Rect{c->bounds.top, c->bounds.left, c->bounds.bottom, track.left};
        const Rect down = vertical ? Rect{track.bottom, c->bounds.left, c->bounds.bottom, c->bounds.right}
                                   : Rect{c->bounds.top, track.right, c->bounds.bottom, c->bounds.right};
        for (int i = 0; i < 2; ++i) {
            const Rect& r = i == 0 ? up : down;
            // The pressed look follows the record's hilite part.
            const bool lit = c->hilite == (i == 0 ? kControlUpButtonPart : kControlDownButtonPart);
            RGBForeColor(lit ? &kControlDimmedColor : &kControlFaceColor);
            PaintRect(&r);
            RGBForeColor(dimmed ? &kControlDimmedColor : &kControlTextColor);
            FrameRect(&r);
            DrawThemePopupArrow(&r, vertical ? (i == 0 ? kThemeArrowUp : kThemeArrowDown)
                                             : (i == 0 ? kThemeArrowLeft : kThemeArrowRight),
                                kThemeArrow7pt, state, nullptr, 0);
        }
    } else {   // a slider's groove, away from the side its ticks are on
        Rect groove = c->bounds;
        if (const RangeData* d = ControlData<RangeData>(control))
            groove = WithoutTicks(groove, vertical, *d);
        // Insetting by half the thickness less 2 leaves a groove 4 pixels wide, or 5 when the
        // thickness is odd: 16 gives an inset of 6 on each side.
        if (vertical)
            InsetRect(&groove, static_cast<int16_t>((groove.right - groove.left) / 2 - 2), 0);
        else
            InsetRect(&groove, 0, static_cast<int16_t>((groove.bottom - groove.top) / 2 - 2));
        RGBForeColor(&kControlWhite);
        PaintRect(&groove);
        RGBForeColor(dimmed ? &kControlDimmedColor : &kControlTextColor);
        FrameRect(&groove);
    }
    RGBForeColor(dimmed ? &kControlDimmedColor : &kControlTextColor);
    FrameRect(&c->bounds);
    // A slider with an empty range goes on and shows its thumb at the start of the track.
    if (Span(*c) == 0 && c->def == &kScrollBarDef)
        return;   // nothing to scroll: no thumb
    const Rect thumb = ThumbFor(*c, c->value);
    const RGBColor* face = dimmed ? &kControlFaceColor : c->hilite == kControlIndicatorPart ? &kControlDimmedColor
                                                                                           : &kControlWhite;
    const RGBColor* edge = dimmed ? &kControlDimmedColor : &kControlTextColor;
    const RangeData* d = ControlData<RangeData>(control);
    if (c->def == &kSliderDef && d) {
        DrawSliderTicks(*c, *d, edge);
        // ThumbFor spans the full thickness of the bounds, so the tick band is cut off here;
        // otherwise the thumb would paint over the ticks just drawn.
        DrawSliderThumb(WithoutTicks(thumb, vertical, *d), vertical, d->orientation, face, edge);
        return;
    }
    RGBForeColor(face);
    PaintRect(&thumb);
    RGBForeColor(edge);
    FrameRect(&thumb);
}

// Only the coordinate along the control decides between arrows and page parts, so the point is
// taken to be inside the bounds already.
ControlPartCode HitScrollBar(ControlRef control, Point local)
{
    const ControlRecord* c = FindControlRecord(control);
    const Rect track = TrackRect(*c);
    const bool vertical = Vertical(c->bounds);
    const int16_t along = vertical ? local.v : local.h;
    if (c->def == &kScrollBarDef) {
        // The arrows are tested before the empty-range check, so they still report their parts
        // when there is nothing to scroll; only the track goes dead.
        if (along < (vertical ? track.top : track.left))
            return kControlUpButtonPart;
        if (along >= (vertical ? track.bottom : track.right))
            return kControlDownButtonPart;
        if (Span(*c) == 0)
            return kControlNoPart;
    }
    const Rect thumb = ThumbFor(*c, c->value);
    if (PtInRect(local, &thumb))
        return kControlIndicatorPart;
    // With the thumb from 33 to 50, a press at 20 is page up and one at 60 page down.
    return along < (vertical ? thumb.top : thumb.left) ? kControlPageUpPart : kControlPageDownPart;
}

ControlPartCode TrackThumb(ControlRef control, const ControlClickRec& click, ControlActionUPP action)
{
    const ControlRecord* c = FindControlRecord(control);
    const RangeData* d = ControlData<RangeData>(control);
    // Sliders track live whatever their live flag says.
    const bool live = c->def == &kSliderDef || (d && d->live);
    const bool vertical = Vertical(c->bounds);
    const Rect thumb = ThumbFor(*c, c->value);
    const Rect track = TrackRect(*c);
    // How far into the thumb the press was. Taking it off each mouse position keeps the thumb from
    // jumping to the pointer: pressed at 40 on a thumb starting at 33, grab is 7, and moving to 57
    // on a track starting at 16 gives offset 34.
    const int grab = vertical ? click.local.v - thumb.top : click.local.h - thumb.left;
    TrackingMouse mouse(c->owner, click.local);
    HiliteControl(control, kControlIndicatorPart);
    int32_t value = c->value;
    for (;;) {
        const bool down = mouse.Next();
        // The record is looked up afresh on each pass because the action procedure may have
        // disposed of the control, which would leave the old pointer dangling.
        c = FindControlRecord(control);
        if (!c)
            return kControlNoPart;
        // Worked out before down is tested, so the position at release counts too.
        value = ValueAt(*c, (vertical ? mouse.where.v - track.top : mouse.where.h - track.left) - grab);
        // The action runs only when SetValueAndDraw returns true, and after it, so the procedure
        // finds the new value in place.
        if (live && SetValueAndDraw(control, value) && action)
            action(control, kControlIndicatorPart);
        if (!down)
            break;
    }
    // The last action call comes after the last lookup, so the control has to be checked once more
    // before it is touched.
    if (!IsValidControlHandle(control))
        return kControlNoPart;
    HiliteControl(control, 0);
    // Without live tracking this is the only place the value is written, and the action is not
    // called for it.
    if (!live)
        SetValueAndDraw(control, value);
    return kControlIndicatorPart;
}

ControlPartCode TrackScrollBar(ControlRef control, const ControlClickRec& click, ControlPartCode part,
                               ControlActionUPP action)
{
    if (part == kControlIndicatorPart)
        return TrackThumb(control, click, action);
    // Unlike TrackArrows, this passes no repeat timing.
    return TrackControlPart(control, click.local, part, action);
}

OSStatus GetRangeData(ControlRef control, ControlPartCode, ResType tag, Size bufferSize, void* buffer, Size* actual)
{
    const RangeData* d = ControlData<RangeData>(control);
    if (tag != kControlProgressBarIndeterminateTag || !d)
        return errDataNotSupported;
    // The size is reported before the buffer is looked at, so a null buffer serves to ask for the
    // size alone.
    if (actual)
        *actual = sizeof(Boolean);
    if (!buffer)
        return noErr;
    // A larger buffer is accepted here, while SetRangeData insists on the exact size.
    if (bufferSize < Size(sizeof(Boolean)))
        return errDataSizeMismatch;
    *static_cast<Boolean*>(buffer) = d->indeterminate;
    return noErr;
}

OSStatus SetRangeData(ControlRef control, ControlPartCode, ResType tag, Size size, const void* data)
{
    RangeData* d = ControlData<RangeData>(control);
    if (tag != kControlProgressBarIndeterminateTag || !d)
        return errDataNotSupported;
    if (size != Size(sizeof(Boolean)) || !data)
        return errDataSizeMismatch;
    // Any nonzero Boolean turns the stripes on. The phase is kept, so they resume where they
    // stopped.
    d->indeterminate = *static_cast<const Boolean*>(data);
    Draw1Control(control);
    return noErr;
}

// ---- Little arrows ----

// A held arrow repeats as a held key does: the action at the press, then after the key-repeat delay,
// then at the key-repeat rate.
ControlPartCode TrackArrows(ControlRef control, const ControlClickRec& click, ControlPartCode part,
                            ControlActionUPP action)
{
    // The delay and rate are read at each press, so a changed keyboard setting applies from the
    // next click. Both are held to at least one tick.
    const ControlRepeatRec repeat = {static_cast<uint32_t>(std::max<int16_t>(1, LMGetKeyThresh())),
                                     static_cast<uint32_t>(std::max<int16_t>(1, LMGetKeyRepThresh()))};
    return TrackControlPart(control, click.local, part, action, &repeat);
}

ControlPartCode HitArrows(ControlRef control, Point local)
{
    const ControlRecord* c = FindControlRecord(control);
    // The middle row goes to the down arrow: with bounds from 0 to 23, rows 0 to 10 are up and 11
    // to 22 are down.
    return local.v < (c->bounds.top + c->bounds.bottom) / 2 ? kControlUpButtonPart : kControlDownButtonPart;
}

void DrawArrows(ControlRef control, ThemeDrawState state)
{
    const ControlRecord* c = FindControlRecord(control);
    EraseRect(&c->bounds);
    ThemeButtonDrawInfo info{};
    info.state = state;
    info.value = kThemeButtonOff;
    // Only a pressed down arrow gets an adornment; in every other case the look rests on state
    // alone.
    info.adornment = c->hilite == kControlDownButtonPart ? kThemeAdornmentArrowDown : kThemeAdornmentNone;
    DrawThemeButton(&c->bounds, kThemeIncDecButton, &info, nullptr, nullptr, nullptr, 0);
}

// ---- Progress bar ----

constexpr int16_t kProgressStripePeriod = 8;   // pixels from one stripe to the next
// At 2 pixels per idle and a period of 8, the pattern is back at its start after four idles.
constexpr int16_t kProgressStripeStep = 2;     // pixels the stripes move per idle
// Half the period, so stripes and gaps are equally wide.
constexpr int16_t kProgressStripeWidth = 4;

void DrawProgress(ControlRef control, ThemeDrawState state)
{
    const ControlRecord* c = FindControlRecord(control);
    const RangeData* d = ControlData<RangeData>(control);
    const bool dimmed = state == kThemeStateInactive || state == kThemeStateUnavailable;
    RGBForeColor(&kControlWhite);
    PaintRect(&c->bounds);
    Rect filled = c->bounds;
    // Keeps the fill inside the one-pixel frame drawn at the end.
    InsetRect(&filled, 1, 1);
    const bool indeterminate = d && d->indeterminate;
    if (!indeterminate) {
        const int width = filled.right - filled.left;
        // A fill 100 wide at value 30 in a range of 0 to 120 is 25 pixels long. An empty range
        // gives an empty bar, and an indeterminate one skips this and stays full.
        filled.right = static_cast<int16_t>(
            filled.left + (Span(*c) == 0 ? 0 : int64_t(width) * (int64_t(c->value) - c->minimum) / Span(*c)));
    }
    static const RGBColor kBar = {0x3333, 0x6666, 0xCCCC};
    static const RGBColor kStripe = {0x9999, 0xBBBB, 0xEEEE};
    RGBForeColor(dimmed ? &kControlDimmedColor : &kBar);
    PaintRect(&filled);
    // A dimmed indeterminate bar is a plain full bar without stripes.
    if (indeterminate && !dimmed && !EmptyRect(&filled)) {
        // Stripes leaning right, each kProgressStripeWidth wide, shifted by the phase; clipped to the bar.
        RgnHandle savedClip = NewRgn(), clip = NewRgn();
        GetClip(savedClip);
        RectRgn(clip, &filled);
        // Intersecting with the clip already set keeps the stripes out of areas the caller had
        // excluded.
        SectRgn(clip, savedClip, clip);
        SetClip(clip);
        RGBForeColor(&kStripe);
        PenSize(kProgressStripeWidth, 1);
        const int16_t height = static_cast<int16_t>(filled.bottom - filled.top);
        const int16_t shift = static_cast<int16_t>((d->phase * kProgressStripeStep) % kProgressStripePeriod);
        // Starting a bar's height plus one period to the left lets stripes whose foot lies outside
        // the bar still lean into it; otherwise the upper left corner would stay bare at some
        // phases. The clip trims the surplus at both ends.
        for (int h = filled.left - height - kProgressStripePeriod + shift; h < filled.right; h += kProgressStripePeriod) {
            MoveTo(static_cast<int16_t>(h), static_cast<int16_t>(filled.bottom - 1));
            // As far across as up, which makes the stripes lean at 45 degrees.
            LineTo(static_cast<int16_t>(h + height - 1), filled.top);
        }
        // The saved clip must be put back before its region is disposed of.
        SetClip(savedClip);
        DisposeRgn(clip);
        DisposeRgn(savedClip);
    }
    // FrameRect draws with the current pen, so without this reset the frame would take the
    // stripes' 4-pixel width.
    PenNormal();
    RGBForeColor(dimmed ? &kControlDimmedColor : &kControlTextColor);
    FrameRect(&c->bounds);
}

// An indeterminate bar of an active window animates; a determinate one rests.
bool ProgressWantsIdle(ControlRef control)
{
    const RangeData* d = ControlData<RangeData>(control);
    return d && d->indeterminate && IsControlActive(control);
}

void IdleProgress(ControlRef control)
{
    RangeData* d = ControlData<RangeData>(control);
    // ProgressWantsIdle is also false when there is no data, so d is not null below this check.
    if (!ProgressWantsIdle(control))
        return;
    d->phase++;
    Draw1Control(control);
}

}  // namespace

// The shared functions tell a scroll bar from a slider by comparing the record's def with the
// addresses of these tables, so a copy of a table would not be recognised.
const ControlDefRec kScrollBarDef = {
    .name = "scroll-bar", .embedder = false, .Init = InitRange, .Dispose = nullptr, .Draw = DrawScrollBar,
    .HitTest = HitScrollBar, .Track = TrackScrollBar, .Clicked = nullptr, .Key = nullptr, .Focus = nullptr,
    .Command = nullptr, .SetData = nullptr, .GetData = nullptr, .Idle = nullptr, .WantsIdle = nullptr,
    .part = kControlNoPart,
};
// Shares every function with the scroll bar; the differences are branches on def inside them.
const ControlDefRec kSliderDef = {
    .name = "slider", .embedder = false, .Init = InitRange, .Dispose = nullptr, .Draw = DrawScrollBar,
    .HitTest = HitScrollBar, .Track = TrackScrollBar, .Clicked = nullptr, .Key = nullptr, .Focus = nullptr,
    .Command = nullptr, .SetData = nullptr, .GetData = nullptr, .Idle = nullptr, .WantsIdle = nullptr,
    .part = kControlNoPart,
};
const ControlDefRec kLittleArrowsDef = {
    .name = "little-arrows", .embedder = false, .Init = InitRange, .Dispose = nullptr, .Draw = DrawArrows,
    .HitTest = HitArrows, .Track = TrackArrows, .Clicked = nullptr, .Key = nullptr, .Focus = nullptr,
    .Command = nullptr, .SetData = nullptr, .GetData = nullptr, .Idle = nullptr, .WantsIdle = nullptr,
    .part = kControlNoPart,
};
// The only kind here with data and idle handlers, which work together: the tag sets the flag that
// ProgressWantsIdle reads.
const ControlDefRec kProgressBarDef = {
    .name = "progress-bar", .embedder = false, .Init = InitRange, .Dispose = nullptr, .Draw = DrawProgress,
    .HitTest = nullptr, .Track = nullptr, .Clicked = nullptr, .Key = nullptr, .Focus = nullptr,
    .Command = nullptr, .SetData = SetRangeData, .GetData = GetRangeData, .Idle = IdleProgress,
    .WantsIdle = ProgressWantsIdle, .part = kControlNoPart,
};

OSStatus CreateScrollBarControl(WindowRef window, const Rect* bounds, int32_t value, int32_t minimum,
                                int32_t maximum, int32_t viewSize, Boolean liveTracking, ControlActionUPP action,
                                ControlRef* outControl)
{
    const OSStatus status = NewControlOfKind(window, bounds, liveTracking ? kControlScrollBarLiveProc : scrollBarProc,
                                             nullptr, value, minimum, maximum, outControl);
    if (status != noErr)
        return status;
    // TrackThumb looks only at this flag, so choosing the live variant above would not be enough
    // for the thumb to track live.
    ControlData<RangeData>(*outControl)->live = liveTracking;
    SetControlAction(*outControl, action);
    // The view size is not among the creation arguments, so the thumb gets its proportional length
    // only from this call.
    SetControlViewSize(*outControl, viewSize);
    return noErr;
}

OSStatus CreateSliderControl(WindowRef window, const Rect* bounds, int32_t value, int32_t minimum, int32_t maximum,
                             uint16_t orientation, uint16_t numTickMarks, Boolean liveTracking,
                             ControlActionUPP action, ControlRef* outControl)
{
    const OSStatus status =
        NewControlOfKind(window, bounds, kControlSliderProc, nullptr, value, minimum, maximum, outControl);
    if (status != noErr)
        return status;
    RangeData* d = ControlData<RangeData>(*outControl);
    d->live = liveTracking;
    d->tickMarks = numTickMarks;
    // A value above kControlSliderDoesNotPoint is reduced to it, which gives the plain box thumb.
    d->orientation = std::min<uint16_t>(orientation, kControlSliderDoesNotPoint);
    SetControlAction(*outControl, action);
    // Writing the fields above redraws nothing by itself, so ticks and orientation need this to
    // appear if the slider was already drawn with the defaults.
    Draw1Control(*outControl);
    return noErr;
}

OSStatus CreateLittleArrowsControl(WindowRef window, const Rect* bounds, int32_t value, int32_t minimum,
                                   int32_t maximum, int32_t increment, ControlRef* outControl)
{
    const OSStatus status =
        NewControlOfKind(window, bounds, kControlLittleArrowsProc, nullptr, value, minimum, maximum, outControl);
    // outControl is used only after success, as in the other Create functions.
    if (status == noErr)
        ControlData<RangeData>(*outControl)->increment = increment;
    return status;
}

OSStatus CreateProgressBarControl(WindowRef window, const Rect* bounds, int32_t value, int32_t minimum,
                                  int32_t maximum, Boolean indeterminate, ControlRef* outControl)
{
    const OSStatus status =
        NewControlOfKind(window, bounds, kControlProgressBarProc, nullptr, value, minimum, maximum, outControl);
    // The flag starts out false, so only a true one needs setting. The size passed must be exactly
    // that of a Boolean, or SetRangeData refuses it.
    if (status == noErr && indeterminate)
        SetControlData(*outControl, 0, kControlProgressBarIndeterminateTag, sizeof(Boolean), &indeterminate);
    return status;
}
