// WhiskerLegend.cpp - the legend of whisker, volume-whisker and candle charts (see Whiskers.h): a framed box
// with a sample whisker and the names of its two ticks, or an increasing and a decreasing candle box each
// followed by its name. Its frame, offset and size live in the whisker options (part 282).
#include "chart/special/Whiskers.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/ShowValues.h"
#include "chart/special/SpecialElements.h"
#include "core/ResourceStrings.h"
#include "drawing/core/ElementBounds.h"
#include "drawing/core/PolyList.h"
#include "drawing/elements/ChartLabels.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

// Lays out and builds a legend whose size depends on its own texts. BuildLegendParts places the
// frame from the stored options, creates and measures the labels, grows the frame around them,
// adds the samples and finally moves the labels into position. One working record carries the
// sizes and gutters between these steps, so their order matters. The global candle selects the
// parts, strings and layout for the length of a build. SetWhiskerLegendFrame stores the offset,
// size and flags from which a later build starts.
constexpr int16_t kLegendStrings = 5007;   // 1, 2: the whisker's ticks; 3, 4: the two candles
constexpr int32_t kMargin = 4608;          // 18 pt: the least room around samples and texts
constexpr int32_t kWhiskerMargin = 3072;   // 12 pt: above and below the whisker sample
constexpr int32_t kTickInset = 1536;       // 6 pt: a sample tick's distance from the whisker's end

// The working record of one legend build.
struct WhiskerLegendRec {
    LargeRectRec text[2];     // the two labels' rectangles
    LargeRectRec frame;
    int32_t h1, w1, h2, w2;   // the labels' heights and widths
    WhiskerOptionsRec options;
    int32_t gutterH;          // between frame, sample and texts across
    int32_t textGutterH;      // between the texts of the switched whisker legend
    int32_t gutterV;          // above and below the samples
    int32_t textGutterV;      // above, between and below the texts
};

OSErr Positive(OSErr status)
{
    return status > 0 ? status : OSErr(noErr);
}

bool Switched()
{
    return (theGeneral.flags & kGeneralFlagAxesSwitched) != 0;
}

// The sum is formed in 64 bits and then passed through SatLarge, so adding a large offset cannot
// overflow 32-bit arithmetic.
int32_t Add(int32_t a, int64_t b)
{
    return SatLarge(int64_t(a) + b);
}

int32_t Height(const LargeRectRec& r)
{
    return SatLarge(int64_t(r.bottom) - r.top);
}

int32_t Width(const LargeRectRec& r)
{
    return SatLarge(int64_t(r.right) - r.left);
}

LargeRectRec RectAt(int32_t top, int32_t left, int32_t height, int32_t width)
{
    return {top, left, Add(top, height), Add(left, width)};
}

int16_t TextPart()
{
    // Depends on the global candle, so it gives the right part only while BuildWhiskerLegend has
    // that set.
    return candle ? kPartTickLabel291 : kPartTickLabel292;
}

int16_t FramePart()
{
    return candle ? kPartGraphicElement287 : kPartGraphicElement286;
}

OSErr StoreOptions(const WhiskerOptionsRec& options)
{
    return Positive(SetFormat(kPartWhiskerOptions, 0, 0, &options, sizeof options));
}

// Reads the options and places the frame: at the anchor the first time and whenever the legend follows the
// engine's legends, else at its stored offset from the plot frame. *shown 0 when the legend is off.
OSErr InitLegendStruct(WhiskerLegendRec* r, const LargePointRec* anchor, int16_t* shown, int16_t keepOffset)
{
    *shown = 0;
    WhiskerOptionsRec& o = r->options;
    if (OSErr err = Positive(GetFormat(kPartWhiskerOptions, 0, 0, &o, sizeof o)))
        return err;
    // A hidden legend leaves before any option is changed, and *shown stays 0 so that the caller
    // builds nothing.
    if (!(o.flags & kWhiskerOptShowLegend))
        return noErr;
    *shown = 1;
    const bool first = !(o.flags & kWhiskerOptLegendPlaced);
    o.flags |= kWhiskerOptLegendPlaced;
    // Unless the user resized the legend, its size restarts at 1 by 1 and is grown to the least
    // size later. Without this reset, a legend would stay large after its labels became shorter.
    if (!(o.flags & kWhiskerOptLegendResized))
        o.legendSize = {1, 1};
    const LargePointRec plot{theChart.plotFrame.top, theChart.plotFrame.left};
    const LargePointRec at = anchor ? *anchor : plot;
    // A stored offset counts from the plot frame's corner. With the plot at (100, 200) and an
    // offset of (50, 30), both as v then h, the legend's corner lands at (150, 230). The first
    // placement never comes here, since it has no stored offset to trust.
    if (!first && (keepOffset || (o.flags & kWhiskerOptLegendMoved))) {
        r->frame = RectAt(Add(plot.v, o.legendOffset.v), Add(plot.h, o.legendOffset.h), o.legendSize.v,
                          o.legendSize.h);
    } else {
        // The first placement drops the stored size even when the resized flag is set.
        if (first)
            o.legendSize = {1, 1};
        o.legendFrame = RectAt(at.v, at.h, o.legendSize.v, o.legendSize.h);
        // Kept relative to the plot frame, so a later build that uses the offset moves the legend
        // along with the plot.
        o.legendOffset = {SatLarge(int64_t(at.v) - plot.v), SatLarge(int64_t(at.h) - plot.h)};
        r->frame = o.legendFrame;
    }
    return StoreOptions(o);
}

// Makes and measures the two labels.
OSErr BuildLegendTextElements(int16_t elements[2], WhiskerLegendRec* r)
{
    for (int16_t i = 1; i <= 2; ++i) {
        unsigned char name[256] = {};
        // The loop counter also picks the string: 1 and 2 for the ticks, 3 and 4 for the candles.
        // The string is a Pascal string, with its length in the first byte and its text after
        // that.
        QVGetIndString(name, kLegendStrings, int16_t(candle ? i + 2 : i));
        TickLabelRec label{};
        if (OSErr err = Positive(GetFormat(TextPart(), 1, i, &label, sizeof label)))
            return err;
        const int16_t index = NewChartElement(kDrawingTypeLabel);
        if (index < 0)
            return NoElementStatus();
        ElementRec* e = ElementAt(theEHH, index);
        e->attr.text = label.text;
        e->attr.text.alignment = 1;
        e->flags |= kElemFlagText;
        e->defRect = {};   // the wrap width: none
        if (OSErr err = AddChartLabel(theEHH, std::string(reinterpret_cast<const char*>(name + 1), name[0]), index,
                                      theFirstTime))
            return err;
        // AddChartLabel receives this global on the first pass; clearing it here means the second
        // label is added with 0.
        theFirstTime = 0;
        elements[i - 1] = index;
        // Rectangles as first measured. BuildLegendParts later needs them to work out how far each
        // text has to move.
        r->text[i - 1] = ElementAt(theEHH, index)->defRect;
    }
    r->h1 = Height(r->text[0]);
    r->w1 = Width(r->text[0]);
    r->h2 = Height(r->text[1]);
    r->w2 = Width(r->text[1]);
    return noErr;
}

// Grows the frame to at least |height| by |width|; it never shrinks.
void AtLeast(LargeRectRec* frame, int64_t height, int64_t width)
{
    // Top and left stay fixed, so the frame grows downwards and to the right of its anchor.
    if (Height(*frame) < height)
        frame->bottom = SatLarge(frame->top + height);
    if (Width(*frame) < width)
        frame->right = SatLarge(frame->left + width);
}

// Two samples are stacked on the left with the labels on the right. With 4608 by 4608 samples and
// labels 2000 tall and up to 8000 wide, the least frame is 13824 tall and 17216 wide. The gutters
// come to 1536 across, 1536 between the samples and 3274 between the texts. Room from a larger
// frame is spread over the gutters in the same way.
void CalcMinCandleLegend(WhiskerLegendRec* r)
{
    const LargePointRec b = r->options.candleSample;
    const int64_t wide = std::max(r->w1, r->w2);
    AtLeast(&r->frame, std::max<int64_t>(2 * int64_t(b.v) + kMargin, int64_t(r->h1) + r->h2 + kMargin),
            b.h + wide + kMargin);
    const int64_t H = Height(r->frame), W = Width(r->frame);
    r->gutterH = SatLarge((W - b.h - wide) / 3);
    r->gutterV = SatLarge((H - 2 * int64_t(b.v)) / 3);
    r->textGutterV = SatLarge((H - r->h1 - r->h2) / 3);
}

void CalcMinWhiskerLegend(WhiskerLegendRec* r)
{
    const LargePointRec s = r->options.whiskerSample;
    if (!Switched()) {
        const int64_t wide = std::max(r->w1, r->w2);
        AtLeast(&r->frame, std::max<int64_t>(int64_t(s.v) + kWhiskerMargin, int64_t(r->h1) + r->h2 + kMargin),
                s.h + wide + kMargin);
        const int64_t H = Height(r->frame), W = Width(r->frame);
        r->gutterH = SatLarge((W - s.h - wide) / 3);
        // There is one sample here, so the spare height is split in two, above and below it; the
        // two texts leave three gaps.
        r->gutterV = SatLarge((H - s.v) / 2);
        r->textGutterV = SatLarge((H - r->h1 - r->h2) / 3);
    } else {
        // Switched axes put both texts in a row above the sample, so the taller one sets the
        // height of that row.
        const int64_t tall = std::max(r->h1, r->h2);
        // The least width follows the sample's height: the sample lies across.
        AtLeast(&r->frame, s.v + tall + kMargin,
                std::max<int64_t>(int64_t(s.v) + kWhiskerMargin, int64_t(r->w1) + r->w2 + kMargin));
        const int64_t H = Height(r->frame), W = Width(r->frame);
        r->textGutterH = SatLarge((W - r->w1 - r->w2) / 3);
        r->gutterH = SatLarge((W - s.h) / 2);
        // Three equal gaps: above the texts, between them and the sample, and below the sample.
        // CalcLegendWhiskerRect and ShiftTextRectsToFrame rely on this split.
        r->gutterV = SatLarge((H - s.v - tall) / 3);
    }
}

// Every rectangle of the legend is registered under series 1. The bounds are computed from
// defRect, so it has to be set before SetRectBounds.
OSErr NewRectElement(const LargeRectRec& rect, const GraphicElement& graphic, int16_t part, int16_t category)
{
    const int16_t index = NewChartElement(kDrawingTypeRect);
    if (index < 0)
        return NoElementStatus();
    ElementRec* e = ElementAt(theEHH, index);
    e->attr.graphic = graphic;
    e->defRect = rect;
    SetRectBounds(theEHH, index);
    SetChartInfo(index, part, 1, category);
    return noErr;
}

// Grows the frame to its least size, makes its element and keeps it in the options.
OSErr BuildLegendFrame(WhiskerLegendRec* r)
{
    // The gutters are worked out here, after the labels have been measured; the samples and the
    // final text positions read them afterwards.
    if (candle)
        CalcMinCandleLegend(r);
    else
        CalcMinWhiskerLegend(r);
    GraphicElement graphic{};
    if (OSErr err = Positive(GetFormat(FramePart(), 1, 0, &graphic, sizeof graphic)))
        return err;
    if (OSErr err = NewRectElement(r->frame, graphic, int16_t(-FramePart()), 0))
        return err;
    // Stores the grown size, replacing the provisional one that InitLegendStruct saved before the
    // labels were known.
    r->options.legendFrame = r->frame;
    r->options.legendSize = {Height(r->frame), Width(r->frame)};
    (void)StoreOptions(r->options);   // the frame is rebuilt from the same numbers next time
    return noErr;
}

// One candle sample in series 1's colours: the first four bytes of its candle record go into the legend's.
OSErr BuildCandleBox(int16_t candlePart, int16_t legendPart, const LargeRectRec& rect)
{
    BoxRec candleBox{};
    if (OSErr err = Positive(GetFormat(int16_t(-candlePart), 1, 0, &candleBox, sizeof candleBox)))
        return err;
    GraphicElement graphic{};
    if (OSErr err = Positive(GetFormat(int16_t(-legendPart), 1, 0, &graphic, sizeof graphic)))
        return err;
    // Everything after those four bytes keeps the legend record's own values. The merged record is
    // written back, so the stored format agrees with what is drawn.
    std::memcpy(&graphic, &candleBox.graphic, 4);
    if (OSErr err = Positive(SetFormat(int16_t(-legendPart), 1, 0, &graphic, sizeof graphic)))
        return err;
    return NewRectElement(rect, graphic, int16_t(-legendPart), 0);
}

OSErr BuildCandleBoxes(const WhiskerLegendRec* r)
{
    const LargePointRec b = r->options.candleSample;
    const LargeRectRec box1 = RectAt(Add(r->frame.top, r->gutterV), Add(r->frame.left, r->gutterH), b.v, b.h);
    // Starts one gutter below the first box and shares its left edge. The third gutter is the room
    // left under it.
    const LargeRectRec box2 = RectAt(Add(box1.bottom, r->gutterV), box1.left, b.v, b.h);
    if (OSErr err = BuildCandleBox(kPartCandleInc274, kPartCandleIncLeg, box1))
        return err;
    return BuildCandleBox(kPartCandleDec275, kPartCandleDecLeg, box2);
}

LargeRectRec CalcLegendWhiskerRect(const WhiskerLegendRec* r)
{
    const LargePointRec s = r->options.whiskerSample;
    if (!Switched())
        return RectAt(Add(r->frame.top, r->gutterV), Add(r->frame.left, r->gutterH), s.v, s.h);
    // Measured upwards from the bottom edge, because the texts take the upper part of the frame in
    // this layout.
    const int32_t bottom = Add(r->frame.bottom, -int64_t(r->gutterV));
    return RectAt(Add(bottom, -int64_t(s.v)), Add(r->frame.left, r->gutterH), s.v, s.h);
}

// Adds both ends of a stroke, so the poly-list item holds its points in pairs and separate strokes
// can share one element.
OSErr AddSegment(LargePointRec a, LargePointRec b)
{
    if (AddPolyListItem(a.v, a.h) < 0 || AddPolyListItem(b.v, b.h) < 0)
        return kChartErrNoMemory;
    return noErr;
}

// The whisker and its two ticks, the first near the sample's start, the second near its end.
OSErr LegendWhiskerPoints(const WhiskerLegendRec* r, const LargeRectRec& s)
{
    const bool swap = (r->options.flags & kWhiskerOptSwapTicks) != 0;
    // A ratio that is infinite or NaN counts as 0, which shrinks the ticks to no length.
    const double ratio = std::isfinite(r->options.tickRatio.value) ? r->options.tickRatio.value : 0;
    if (!Switched()) {
        // The product is clamped before the cast, since converting a double outside the integer's
        // range is undefined. A sample 12288 wide with ratio 0.25 gives ticks of 3072.
        const int32_t t = SatLarge(int64_t(std::clamp(std::trunc(Width(s) * ratio), -1e9, 1e9)));
        const int32_t c = SatLarge((int64_t(s.left) + s.right) / 2);
        // The first tick points left and the second right; swapped ticks trade directions but keep
        // their heights.
        const int32_t first = Add(c, swap ? int64_t(t) : -int64_t(t)), second = Add(c, swap ? -int64_t(t) : int64_t(t));
        const int32_t top = Add(s.top, kTickInset), bottom = Add(s.bottom, -kTickInset);
        OSErr err = AddSegment({s.top, c}, {s.bottom, c});
        if (err == noErr)
            err = AddSegment({top, c}, {top, first});
        if (err == noErr)
            err = AddSegment({bottom, c}, {bottom, second});
        return err;
    }
    const int32_t t = SatLarge(int64_t(std::clamp(std::trunc(Height(s) * ratio), -1e9, 1e9)));
    const int32_t m = SatLarge((int64_t(s.top) + s.bottom) / 2);
    // Across a lying whisker the first tick points down, towards larger v, and the second up;
    // swapping reverses both.
    const int32_t first = Add(m, swap ? -int64_t(t) : int64_t(t)), second = Add(m, swap ? int64_t(t) : -int64_t(t));
    const int32_t left = Add(s.left, kTickInset), right = Add(s.right, -kTickInset);
    OSErr err = AddSegment({m, s.left}, {m, s.right});
    if (err == noErr)
        err = AddSegment({m, left}, {first, left});
    if (err == noErr)
        err = AddSegment({m, right}, {second, right});
    return err;
}

OSErr BuildLegendWhisker(const WhiskerLegendRec* r)
{
    GraphicElement graphic{};
    if (OSErr err = Positive(GetFormat(int16_t(-kPartWhisker), 1, 0, &graphic, sizeof graphic)))
        return err;
    const int32_t item = OpenPolyListItem();
    if (item < 0)
        return kChartErrNoMemory;
    const OSErr err = LegendWhiskerPoints(r, CalcLegendWhiskerRect(r));
    // Closed before the error is examined, so a failure while adding points does not leave the
    // item open.
    ClosePolyListItem();
    if (err != noErr)
        return err;
    const int16_t index = NewChartElement(kDrawingTypeCPolyLine);
    if (index < 0)
        return NoElementStatus();
    FinishPolyElement(index, item, graphic, int16_t(-kPartWhisker), 1);
    SetChartInfo(index, int16_t(-kPartWhisker), 1, 0);
    return noErr;
}

// The labels' final rectangles: beside the samples, or (switched whisker legend) side by side above it.
void ShiftTextRectsToFrame(const WhiskerLegendRec* r, LargeRectRec out[2])
{
    const LargeRectRec& f = r->frame;
    if (!candle && Switched()) {
        const int32_t top = Add(f.top, r->gutterV);
        out[0] = RectAt(top, Add(f.left, r->textGutterH), r->h1, r->w1);
        out[1] = RectAt(top, Add(out[0].right, r->textGutterH), r->h2, r->w2);
        return;
    }
    const int32_t sample = candle ? r->options.candleSample.h : r->options.whiskerSample.h;
    // Skips the gutter before the sample, the sample itself and the gutter after it. With a gutter
    // of 1536 and a sample of 4608, the texts start 7680 from the frame's left edge.
    const int32_t left = Add(f.left, 2 * int64_t(r->gutterH) + sample);
    out[0] = RectAt(Add(f.top, r->textGutterV), left, r->h1, r->w1);
    out[1] = RectAt(Add(out[0].bottom, r->textGutterV), left, r->h2, r->w2);
}

OSErr BuildLegendParts(const LargePointRec* anchor, int16_t keepOffset)
{
    WhiskerLegendRec r{};
    int16_t shown = 0;
    // Also returns when the legend is switched off, in which case err is noErr and the caller sees
    // success.
    if (OSErr err = InitLegendStruct(&r, anchor, &shown, keepOffset); err || !shown)
        return err;
    int16_t labels[2] = {-1, -1};
    // The labels have to come before the frame, because their measured sizes decide how large it
    // must be.
    if (OSErr err = BuildLegendTextElements(labels, &r))
        return err;
    if (OSErr err = BuildLegendFrame(&r))
        return err;
    if (OSErr err = candle ? BuildCandleBoxes(&r) : BuildLegendWhisker(&r))
        return err;
    LargeRectRec final[2];
    ShiftTextRectsToFrame(&r, final);
    for (int16_t i = 0; i < 2; ++i) {
        const LargeRectRec& was = r.text[i];
        // MoveText takes a shift, so the measured position is subtracted from the final one. The
        // rectangle is then stored and the bounds are recomputed from it.
        MoveText(labels[i], {SatLarge(int64_t(final[i].top) - was.top), SatLarge(int64_t(final[i].left) - was.left)});
        ElementAt(theEHH, labels[i])->defRect = final[i];
        SetRectBounds(theEHH, labels[i]);
        // The category is 1 or 2, the same number under which the label's format was read.
        SetChartInfo(labels[i], int16_t(-TextPart()), 1, int16_t(i + 1));
    }
    // Called after all elements exist, because the labels were created ahead of the frame that
    // surrounds them.
    MoveToLast(TextPart());
    return noErr;
}

}  // namespace

OSErr BuildWhiskerLegend(const LargePointRec* at, int16_t autoPlace)
{
    // Any type other than candle gets the whisker legend. The global is reset below on success and
    // failure alike, so a later whisker build does not start as candles.
    candle = theChartType == kChartTypeCandle ? 1 : 0;
    const OSErr status = BuildLegendParts(at, autoPlace);
    candle = 0;
    return status;
}

// newFrame must not be null. oldFrame may be, but then a move cannot be detected and is not
// flagged.
OSErr SetWhiskerLegendFrame(const LargeRectRec* oldFrame, const LargeRectRec* newFrame, int16_t userChange)
{
    WhiskerOptionsRec o{};
    if (OSErr err = Positive(GetFormat(kPartWhiskerOptions, 0, 0, &o, sizeof o)))
        return err;
    // Copied before the new size overwrites it, because the resize test below compares the two.
    const LargePointRec oldSize = o.legendSize;
    const LargePointRec plot{theChart.plotFrame.top, theChart.plotFrame.left};
    o.legendOffset = {SatLarge(int64_t(newFrame->top) - plot.v), SatLarge(int64_t(newFrame->left) - plot.h)};
    o.legendSize = {Height(*newFrame), Width(*newFrame)};
    o.legendFrame = RectAt(Add(plot.v, o.legendOffset.v), Add(plot.h, o.legendOffset.h), o.legendSize.v, o.legendSize.h);
    // Without a user change, position and size are stored but the flags stay as they are, so a
    // later build may place and size the legend automatically again. The flags are only added
    // here, not removed.
    if (userChange) {
        if (o.legendSize.v != oldSize.v || o.legendSize.h != oldSize.h)
            o.flags |= kWhiskerOptLegendResized;
        if (oldFrame && (newFrame->top != oldFrame->top || newFrame->left != oldFrame->left))
            o.flags |= kWhiskerOptLegendMoved;
    }
    return StoreOptions(o);
}
