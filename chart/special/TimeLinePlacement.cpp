// TimeLinePlacement.cpp - the automatic placement of a time line's event labels (see TimeLine.h).
//
// The labels go in two rows beside the axis, an inner row close to it and an outer row beyond it, the
// events alternating between them in the order of their positions (places counted in growing coordinate
// order, events without a label included: odd places inner, even places outer). Along the axis they are
// first packed as a zigzag run from the run's start: the outer labels stand apart by the larger of the inner
// label between them (with its margins) and their own halves plus the gap, each inner label centred between
// its outer neighbours. When the run fits the axis every label then slides to its own event, unless slid
// labels would overlap; a run that does not fit, or overlaps, is centred on the frame as packed. The layout
// is stored twice: as part 155 (one AutoMoveInfoRec per slot) and as each label's manual offset, so that
// manual placement afterwards keeps the labels where they are.
#include "chart/special/TimeLine.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatExceptions.h"
#include "chart/engine/ShowValues.h"
#include "core/SparseList.h"
#include "drawing/core/ElementBounds.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int32_t kRowGap = 1536;   // 6 points between the inner row's largest extent and the outer row

OSErr Positive(OSErr status)
{
    return status > 0 ? status : OSErr(noErr);
}

int32_t Sat(int64_t value)
{
    return SatLarge(value);
}

// The state of one placement: the info array (locked in place by never growing it), the row maxima and the
// layout constants.
struct PlacementRec {
    Handle info = nullptr;     // count x 48 bytes
    int32_t count = 0;         // entries of the position index
    int16_t rotation = 0;
    int64_t tickReach = 0;     // E = near + mid + far
    int64_t gap = 0;           // labelGap
    int64_t margin = 0;        // labelMargin
    bool inside = false;
    bool vertical = false;
    int32_t hi = 0, di = 0, ho = 0, dOut = 0, wi = 0;   // row maxima: inner height, descent, width; outer
    int32_t run = 0;           // the far end along the axis of the last label placed
    Handle table = nullptr;
    // Read once, in slot order: each slot's position (kNoPosition without an event), its label element (-1
    // none) and the label's unplaced extent along the axis; and the slot at each place. The steps that do not
    // depend on the order walk the slots, so that the element table is read front to back.
    std::vector<int32_t> position;
    std::vector<int16_t> label;
    std::vector<int32_t> extent;
    std::vector<int16_t> slotAt;
};

AutoMoveInfoRec* Entry(const PlacementRec& p, int32_t slot)
{
    return reinterpret_cast<AutoMoveInfoRec*>(*p.info) + slot;
}

bool Upright(int16_t rotation)
{
    return rotation == 0 || rotation == 180;
}

int32_t TextHeight(const LabelTextRec& h)
{
    return Sat((int64_t(h.lineCount) - 1) * (int64_t(h.ascent) + h.descent) + h.ascent);
}

// The near and far ends of a rect along the axis.
int32_t& Near(LargeRectRec& r, bool vertical)
{
    return vertical ? r.top : r.left;
}

int32_t& Far(LargeRectRec& r, bool vertical)
{
    return vertical ? r.bottom : r.right;
}

// A label's extent along the axis from a rect of it laid out upright.
int32_t Extent(const LargeRectRec& r, int16_t rotation, bool vertical)
{
    const bool width = vertical ? !Upright(rotation) : Upright(rotation);
    return Sat(width ? int64_t(r.right) - r.left : int64_t(r.bottom) - r.top);
}

// The slot at place j and its label element: false when place j holds no event, *label -1 when the event
// has no label.
bool SlotOf(const PlacementRec& p, int32_t place, int16_t* slot, int16_t* label)
{
    *slot = place >= 0 && place < p.count ? p.slotAt[size_t(place)] : int16_t(-1);
    *label = -1;
    if (*slot < 0 || p.position[size_t(*slot)] == kNoPosition)
        return false;
    *label = p.label[size_t(*slot)];
    return true;
}

// Whether slot holds a labelled event.
bool Labelled(const PlacementRec& p, int32_t slot)
{
    return p.position[size_t(slot)] != kNoPosition && p.label[size_t(slot)] >= 0;
}

void MoveAlong(LargeRectRec* r, int64_t d, bool vertical)
{
    if (vertical) {
        r->top = Sat(r->top + d);
        r->bottom = Sat(r->bottom + d);
    } else {
        r->left = Sat(r->left + d);
        r->right = Sat(r->right + d);
    }
}

OSErr InitializeAutoInfoHandle(PlacementRec* p)
{
    const size_t n = size_t(p->count);
    p->position.resize(n);
    p->label.resize(n);
    p->extent.assign(n, 0);
    p->slotAt.resize(n);
    std::vector<uint8_t> inner(n, 0);
    for (int32_t k = 0; k < p->count; ++k) {
        int16_t slot = 0;
        std::memcpy(&slot, *myPositionIndexHandle + 2 * k, sizeof slot);
        p->slotAt[size_t(p->vertical ? p->count - 1 - k : k)] = slot;
        if (slot >= 0 && slot < p->count)
            inner[size_t(slot)] = p->vertical && p->count % 2 == 0 ? k % 2 == 0 : k % 2 == 1;
    }
    for (int32_t slot = 0; slot < p->count; ++slot) {
        p->position[size_t(slot)] = PositionOfSlot(slot);
        p->label[size_t(slot)] = kqReadSlot(slot, p->table);
        if (!Labelled(*p, slot))
            continue;
        const int16_t label = p->label[size_t(slot)];
        AutoMoveInfoRec* entry = Entry(*p, slot);
        if (OSErr err = GetLabelRec(label, &entry->header))
            return err;
        entry->flags = inner[size_t(slot)];
        const int32_t th = TextHeight(entry->header);
        entry->rect = ElementAt(theEHH, label)->defRect;
        entry->width = Sat(int64_t(entry->rect.right) - entry->rect.left);
        p->extent[size_t(slot)] = Extent(entry->rect, p->rotation, p->vertical);
        if (inner[size_t(slot)]) {
            p->hi = std::max(p->hi, th);
            p->di = std::max(p->di, entry->header.descent);
            p->wi = std::max(p->wi, entry->width);
        } else {
            p->ho = std::max(p->ho, th);
            p->dOut = std::max(p->dOut, entry->header.descent);
        }
    }
    return noErr;
}

// Where the label of place j goes along the axis: only an outer label that is not at the last place acts,
// setting its own run start at place 0 and the ends of the labels at the next two places.
void PositionAlongAxis(PlacementRec* p, int32_t place, AutoMoveInfoRec* entry, int32_t extent)
{
    if ((entry->flags & 1) || place >= p->count - 1)
        return;
    int16_t slot1 = -1, label1 = -1, slot2 = -1, label2 = -1;
    const bool has1 = SlotOf(*p, place + 1, &slot1, &label1);
    const bool has2 = place + 2 < p->count && SlotOf(*p, place + 2, &slot2, &label2);
    const int32_t x1 = has1 && label1 >= 0 ? p->extent[size_t(slot1)] : 0;
    const int32_t x2 = has2 && label2 >= 0 ? p->extent[size_t(slot2)] : 0;
    LargeRectRec& r = entry->rect;
    if (place == 0)
        Far(r, p->vertical) = Sat(int64_t(Near(r, p->vertical)) + extent);
    const int64_t c = (int64_t(Near(r, p->vertical)) + Far(r, p->vertical)) / 2;
    const int64_t s = std::max<int64_t>(2 * p->margin + x1, extent / 2 + p->gap + x2 / 2);
    if (slot1 >= 0) {
        LargeRectRec& r1 = Entry(*p, slot1)->rect;
        Near(r1, p->vertical) = Sat(c + s / 2 - x1 / 2);
        Far(r1, p->vertical) = Sat(int64_t(Near(r1, p->vertical)) + x1);
    }
    if (place + 2 < p->count && slot2 >= 0) {
        LargeRectRec& r2 = Entry(*p, slot2)->rect;
        Near(r2, p->vertical) = Sat(c + s - x2 / 2);
        Far(r2, p->vertical) = Sat(int64_t(Near(r2, p->vertical)) + x2);
    }
}

// The label's box across the axis, by its row and side; then along the axis.
void PositionInAndOut(PlacementRec* p, int64_t m, int32_t place, int16_t slot)
{
    // The entry's header was read for this placement (the labels' texts do not change during it).
    AutoMoveInfoRec* entry = Entry(*p, slot);
    const int64_t th = TextHeight(entry->header), desc = entry->header.descent;
    LargeRectRec& r = entry->rect;
    const int32_t extent = Extent(r, p->rotation, p->vertical);
    const bool inner = (entry->flags & 1) != 0, upright = Upright(p->rotation);
    const int64_t e = p->tickReach, g = kRowGap, w = entry->width;
    const int64_t hi = p->hi, di = p->di, ho = p->ho, dout = p->dOut, wi = p->wi;
    if (!p->vertical) {
        int64_t top, bottom;
        if (!p->inside) {   // below the axis
            if (upright) {
                const int64_t base = inner ? m + e + hi : m + e + hi + di + g + ho;
                top = base - th;
                bottom = base + desc;
            } else {
                top = inner ? m + e : m + e + wi + g;
                bottom = top + w;
            }
        } else {            // above it
            if (upright) {
                const int64_t base = inner ? m - e - di : m - e - di - hi - g - dout;
                top = base - th;
                bottom = base + desc;
            } else {
                bottom = inner ? m - e : m - e - wi - g;
                top = bottom - w;
            }
        }
        r.top = Sat(top);
        r.bottom = Sat(bottom);
    } else {
        int64_t left, right;
        if (!p->inside) {   // left of the axis
            if (upright) {
                right = inner ? m - e : m - e - wi - g;
                left = right - w;
            } else {
                const int64_t base = inner ? m - e - hi : m - e - hi - di - g - ho;
                left = base - desc;
                right = base + th;
            }
        } else {            // right of it
            if (upright) {
                left = inner ? m + e : m + e + wi + g;
                right = left + w;
            } else {
                const int64_t base = inner ? m + e + di : m + e + di + hi + g + dout;
                left = base - desc;
                right = base + th;
            }
        }
        r.left = Sat(left);
        r.right = Sat(right);
    }
    PositionAlongAxis(p, place, entry, extent);
    p->run = Far(r, p->vertical);
}

// Where along the axis a label's meeting point lies in its box, for sliding the box to its event.
int64_t MeetingAlong(const AutoMoveInfoRec& entry, int16_t rotation, bool vertical)
{
    const LargeRectRec& r = entry.rect;
    const int64_t desc = entry.header.descent;
    if (!vertical) {
        const int64_t span = int64_t(r.right) - r.left;
        if (Upright(rotation))
            return span / 2 + r.left;
        return (rotation == 90 ? (span + desc) / 2 : (span - desc) / 2) + r.left;
    }
    const int64_t span = int64_t(r.bottom) - r.top;
    if (rotation == 90 || rotation == 270)
        return span / 2 + r.top;
    return (rotation == 0 ? (span - desc) / 2 : (span + desc) / 2) + r.top;
}

// Whether any two labels' bounds overlap (touching is not overlapping): a sweep along h with the boxes
// still open, so that a layout of many labels is checked in about n log n.
bool CheckLabelsForIntersection(const PlacementRec& p)
{
    std::vector<LargeRectRec> boxes;
    for (int32_t slot = 0; slot < p.count; ++slot)
        if (Labelled(p, slot))
            boxes.push_back(ElementAt(theEHH, p.label[size_t(slot)])->bounds);
    std::sort(boxes.begin(), boxes.end(), [](const LargeRectRec& a, const LargeRectRec& b) { return a.left < b.left; });
    std::vector<LargeRectRec> open;
    for (const LargeRectRec& b : boxes) {
        open.erase(std::remove_if(open.begin(), open.end(), [&](const LargeRectRec& o) { return o.right <= b.left; }),
                   open.end());
        for (const LargeRectRec& o : open)
            if (o.top < b.bottom && b.top < o.bottom && o.left < b.right && b.left < o.right)
                return true;
        open.push_back(b);
    }
    return false;
}

void SetLabelRect(int16_t label, const LargeRectRec& r)
{
    ElementAt(theEHH, label)->defRect = r;
    SetRectBounds(theEHH, label);
}

// Centres the packed run on the frame.
void ShiftLabels(PlacementRec* p)
{
    const int64_t d = int64_t(AlongMiddle()) - p->run / 2;
    for (int32_t slot = 0; slot < p->count; ++slot)
        if (p->position[size_t(slot)] != kNoPosition)
            MoveAlong(&Entry(*p, slot)->rect, d, p->vertical);
}

void ShiftLabelsToTickPoints(PlacementRec* p)
{
    for (int32_t slot = 0; slot < p->count; ++slot) {
        if (!Labelled(*p, slot))
            continue;
        const int16_t label = p->label[size_t(slot)];
        AutoMoveInfoRec* entry = Entry(*p, slot);
        const int64_t d = int64_t(p->position[size_t(slot)]) - MeetingAlong(*entry, p->rotation, p->vertical);
        MoveAlong(&entry->rect, d, p->vertical);
        SetLabelRect(label, entry->rect);
        entry->shift = Sat(d);
    }
    if (!CheckLabelsForIntersection(*p))
        return;
    for (int32_t slot = 0; slot < p->count; ++slot) {
        if (!Labelled(*p, slot))
            continue;
        const int16_t label = p->label[size_t(slot)];
        AutoMoveInfoRec* entry = Entry(*p, slot);
        MoveAlong(&entry->rect, -int64_t(entry->shift), p->vertical);
        SetLabelRect(label, entry->rect);
        entry->shift = Sat(-int64_t(entry->shift));
    }
    ShiftLabels(p);
}

OSErr CompareLabelsLengthToAxis(const PlacementRec& p, bool* fits)
{
    AxisRec axis{};
    if (OSErr err = Positive(GetFormat(int16_t(-kPartAxis), TimeAxis(), 0, &axis, sizeof axis)))
        return err;
    int32_t low = 0, high = 0;
    UserToLarge(axis.alpha.value, &low, &axis);
    UserToLarge(axis.omega.value, &high, &axis);
    const int64_t length = p.vertical ? int64_t(low) - high : int64_t(high) - low;
    *fits = p.run < length;
    return noErr;
}

// The boxes as the labels' turned geometry: defining rectangle and corner point by the rotation.
void RotateAutoEventLabels(const PlacementRec& p)
{
    for (int32_t slot = 0; slot < p.count; ++slot) {
        if (!Labelled(p, slot))
            continue;
        const int16_t label = p.label[size_t(slot)];
        const LargeRectRec& r = Entry(p, slot)->rect;
        ElementRec* e = ElementAt(theEHH, label);
        switch (p.rotation) {
        case 0: e->defRect = r; e->origin = {r.bottom, r.left}; break;
        case 90: e->defRect = {r.top, r.right, r.bottom, r.right}; e->origin = {r.top, r.left}; break;
        case 180: e->defRect = {r.bottom, r.right, r.bottom, r.left}; e->origin = {r.top, r.right}; break;
        case 270: e->defRect = {r.bottom, r.left, r.top, r.left}; e->origin = {r.bottom, r.right}; break;
        default: break;
        }
        e->bounds = r;
        SetChartInfo(label, int16_t(-kPartTickLabel130), e->series, e->category);
    }
}

OSErr PositionLabels(PlacementRec* p)
{
    const int64_t m = AcrossMiddle();
    for (int32_t place = 0; place < p->count; ++place) {
        int16_t slot = -1, label = -1;
        if (!SlotOf(*p, place, &slot, &label) || label < 0)
            continue;
        PositionInAndOut(p, m, place, slot);
    }
    bool fits = false;
    if (OSErr err = CompareLabelsLengthToAxis(*p, &fits))
        return err;
    if (fits)
        ShiftLabelsToTickPoints(p);
    else
        ShiftLabels(p);
    if (OSErr err = SetListItemHandle(theFormatList, 0, kPartAutoMoveInfo, p->info)) {
        ClearListItem(theFormatList, 0, kPartAutoMoveInfo);
        return err;
    }
    RotateAutoEventLabels(*p);
    return noErr;
}

// Step 6: each label's manual offset becomes its meeting point less its event's point (the stored offset
// grows by the difference; the records of the whole chart are stored together). The labels do not depend on
// one another here, so they are taken in slot order.
OSErr RecordManualOffsets(const PlacementRec& p, const TimeLineOptionsRec& options)
{
    const int32_t m = AcrossMiddle();
    std::vector<ElementRec> labels;
    std::vector<LargePointRec> offsets;
    for (int32_t slot = 0; slot < p.count; ++slot) {
        if (!Labelled(p, slot))
            continue;
        const int16_t label = p.label[size_t(slot)];
        const AutoMoveInfoRec* entry = Entry(p, slot);
        const ElementRec element = *ElementAt(theEHH, label);
        int16_t switched = 0;
        LargePointRec meeting{};
        if (OSErr err = FindWhereLabelMeetsTick(TimeAxis(), p.rotation, &meeting, element.bounds, &switched,
                                                entry->header.descent, LabelIntrudes(element.bounds, options)))
            return err;
        TickLabelRec format{};
        if (OSErr err = Positive(GetFormat(int16_t(-kPartTickLabel130), element.series, element.category, &format,
                                           sizeof format)))
            return err;
        const int32_t position = p.position[size_t(slot)];
        const LargePointRec point = p.vertical ? LargePointRec{position, m} : LargePointRec{m, position};
        labels.push_back(element);
        offsets.push_back({Sat(int64_t(meeting.v) - point.v - format.userOffset.v),
                           Sat(int64_t(meeting.h) - point.h - format.userOffset.h)});
    }
    return SetXOffsets(labels.data(), offsets.data(), int32_t(labels.size()));
}

}  // namespace

OSErr AutoMovement2(Handle table, TimeLineBuildRec* context)
{
    TimeLineOptionsRec options;
    if (OSErr err = ReadTimeLineOptions(&options))
        return err;
    options.lastNearLength = options.nearLength;
    options.lastMidLength = options.midLength;
    options.lastFarLength = options.farLength;
    if (OSErr err = Positive(SetFormat(kPartTimeLineOptions, 0, 0, &options, sizeof options)))
        return err;
    PlacementRec p;
    p.table = table;
    p.vertical = VerticalTimeAxis();
    p.inside = IsTickInside(&options) != 0;
    p.tickReach = int64_t(options.nearLength) + options.midLength + options.farLength;
    p.gap = options.labelGap;
    p.margin = options.labelMargin;
    if (OSErr err = EventLabelRotation(&p.rotation))
        return err;
    int16_t count = 0;
    if (OSErr err = LoadIndexHandlesAndSort(&count, context))
        return err;
    p.count = count;
    p.info = NewHandleClear(int32_t(sizeof(AutoMoveInfoRec)) * std::max<int32_t>(count, 0));
    if (!p.info)
        return kChartErrNoMemory;
    OSErr err = InitializeAutoInfoHandle(&p);
    if (err == noErr)
        err = PositionLabels(&p);
    if (err == noErr)
        err = RecordManualOffsets(p, options);
    DisposeHandle(p.info);
    return err;
}
