// FlatLabelLines3D.cpp - flat tick labels and titles of 3-D tick lines (see the header).
#include "chart/threed/FlatLabelLines3D.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "core/ListErrors.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/RotatedLabels.h"
#include "chart/threed/FlatLabels.h"
#include "chart/threed/Globals3d.h"
#include "chart/threed/ThreeDGeometry.h"
#include "chart/threed/TickListLooper.h"
#include "core/NumberFormat.h"
#include "drawing/core/ElementTable.h"
#include "drawing/elements/ChartLabels.h"
#include "framework/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Sets the tick labels of one 3-D axis edge flat on the screen, together with the axis title.
// BuildFlatLabelLine first has BuildAFlatTitle place the title at the middle of the axis, then
// walks the tick entries, turns each value into text, and places a label element beside the
// projected tick. As labels are placed, TitleCheck gathers in file-level variables the push the
// title needs, and TitleCheckEnd applies the sum to the title element. Those variables hold one
// title, so a line has to be finished before the next is begun.
constexpr double kPi = 3.14159265358979323846;

// Title bashing: one title at a time.
int16_t titleIndex = -1;
// The title's bounds as built, plus a margin. It stays put while pushes are gathered; TitleCheck
// shifts a copy by bashOffset before each comparison.
LargeRectRec bashRect{};
int16_t bashDirection = 0;
LargePointRec bashOffset{};
LargePointRec lastTitleOffset{};

LargePointRec Project(Point3dRec p)
{
    LargePointRec out{};
    User3dToLarge(&p, &out);
    return out;
}

// The anchor moved along the axis to value, projected.
LargePointRec At(const Point3dRec* anchor, int16_t axis, double value)
{
    Point3dRec p = *anchor;
    SetPoint3dCoordinate(&p, axis, value);
    return Project(p);
}

// The negated direction goes with a screen point and a null 3-D point; a positive axis number goes
// with a 3-D point, as in BuildFlatLabelLine.
LargePointRec OnScreen(LargePointRec p, int16_t direction, double distance)
{
    Offset3dPoint(nullptr, &p, int16_t(-direction), distance);
    return p;
}

// Used where a format leaves the alignment at 0. The row is the side of the edge the label stands
// on, the column the quadrant its text runs in: direction 1 at 90 degrees takes row 0, column 1,
// which is R.
uint8_t DefaultAlignment(int16_t direction, int16_t angle)
{
    enum : uint8_t { L = 1, C = 2, R = 4 };
    const int a = angle;
    // Exactly 135 and 225 fall between the open ranges and take column 4, centred in each row. A
    // negative angle counts as 45 or less and takes column 3.
    const int column = (a > 225 && a < 315) ? 0 : (a > 45 && a < 135) ? 1 : (a > 135 && a < 225) ? 2
                       : (a >= 315 || a <= 45) ? 3 : 4;
    static constexpr uint8_t kTable[4][5] = {
        {L, R, C, C, C}, {R, L, C, C, C}, {C, C, L, R, C}, {C, C, R, L, C},
    };
    if (direction < 1 || direction > 4)
        return C;
    return kTable[direction - 1][column];
}

// The shift that sets a label of height h (above its descent) and width w against base from the label
// point, for a label turned by the angle with sine s and cosine c, along the reference line from-to.
LargePointRec Shift(LargePointRec from, LargePointRec to, double s, double c, LargePointRec base,
                    LargePointRec point, int32_t h, int32_t w)
{
    ShiftBlockRec block{from, to, s, c, base, point, h, w};
    const int64_t packed = ShiftRotatedLabel(&block);
    return LargePointRec{ShiftVertical(packed), ShiftHorizontal(packed)};
}

// The sums are taken in 64 bits and limited by SatLarge, so large offsets from a format can't wrap
// round.
LargePointRec Sum(LargePointRec a, int32_t v, int32_t h, LargePointRec shift)
{
    return LargePointRec{SatLarge(int64_t(a.v) + v + shift.v), SatLarge(int64_t(a.h) + h + shift.h)};
}

void Grow(LargeRectRec* r, int32_t by)
{
    r->top = SatLarge(int64_t(r->top) - by);
    r->left = SatLarge(int64_t(r->left) - by);
    r->bottom = SatLarge(int64_t(r->bottom) + by);
    r->right = SatLarge(int64_t(r->right) + by);
}

}  // namespace

int16_t Title3dPart(int16_t axis)
{
    return axis == 5 ? kPart3dTitle303 : axis == 3 ? kPart3dTitle301 : kPart3dTitle302;
}

std::string Title3dText(const Title3dRec& title)
{
    const size_t length = std::min<size_t>(title.title[0], sizeof title.title - 1);
    return std::string(reinterpret_cast<const char*>(title.title + 1), length);
}

// Makes the element first, because the text is laid out into it, and deletes it again if that
// fails, so an error leaves no half-made label. The caller's index is written on success alone.
OSErr New3dLabelElement(const TextElement* attributes, std::string_view text, int16_t* index,
                        ChartLabelBatch* batch)
{
    const int16_t made = NewChartElement(kDrawingTypeLabel);
    if (made < 0)
        return kListNoMemory;
    ElementRec* e = ElementAt(theEHH, made);
    e->attr.text = *attributes;
    StripTextTable(&e->attr.text);
    const OSErr added =
        batch ? AddChartLabel(batch, text, made, theFirstTime) : AddChartLabel(theEHH, text, made, theFirstTime);
    if (OSErr err = added) {
        DeleteAnElement(theEHH, made);
        return err;
    }
    // Cleared only once a label has been added, so after a failure the next attempt still passes
    // the flag as it was.
    theFirstTime = 0;
    // The element is looked up again after the text has been added, not reached through the
    // earlier pointer.
    e = ElementAt(theEHH, made);
    e->attr.text.labelTable = Handle(theEHH);
    e->flags |= kElemFlagText | 0x400;
    *index = made;
    return noErr;
}

OSErr Start3dCategoryCursor(const AxisRec* axis, CategoryCursorRec* cursor)
{
    return InitGetCategory(cursor, (axis->flags & kAxisFlagSeries) ? kDataKindSeriesNames : kDataKindCategories, 0);
}

// A value axis formats the number and returns before the cursor is read, so a zeroed cursor will
// do there. Other axes turn the position into a label number counted from 1 and fetch that
// category or series name.
OSErr Get3dLabelValue(CellValueRec* cell, CellFormat format, double value, const AxisRec* axis,
                      const CategoryCursorRec* cursor)
{
    if (axis->flags & kAxisFlagValue) {
        // A log axis holds exponents: position 3 is labelled as 1000.
        if (axis->flags & kAxisFlagLog)
            value = std::pow(10.0, value);
        // A format without the 0x8000 bit is replaced as a whole on a time axis, not merged with
        // it.
        if ((axis->flags & kAxisFlagTime) && !(format & 0x8000))
            format = CellFormat(0x8000);
        std::memset(cell, 0, sizeof *cell);
        NewFormatANumber(&value, cell->text, format, FormatExtra(0), nullptr);
        cell->text[sizeof cell->text - 1] = 0;
        cell->flags = kCellNumber;
        return noErr;
    }
    // With 5 categories on ticks, position 0 gives label 1, or label 5 when reversed. Between
    // ticks the first label stands at 0.5: trunc(0.5 + 0.5) = 1, or reversed 5 - trunc(0.5 - 0.5)
    // = 5.
    const int32_t count = (axis->flags & kAxisFlagSeries) ? theNumSeries : theNumCategories;
    const bool reversed = axis->flags & kAxisFlagReversed;
    double n;
    if (axis->flags & kAxisFlagOnTicks)
        n = reversed ? count - std::trunc(value) : std::trunc(value + 1);
    else
        n = reversed ? count - std::trunc(value - 0.5) : std::trunc(value + 0.5);
    // Written as a negated range test so that NaN fails it too; the cast to 16 bits below needs a
    // number in range.
    if (!(n >= -32768 && n <= 32767))
        return -1;
    if (OSErr err = GetCategory(cursor, int16_t(n), cell))
        return err;
    // A cell that is neither number nor text ends with flags 0, which the callers take as no
    // label.
    if (cell->flags & kCellNumber)
        FormatNumber(cell);
    else if (!(cell->flags & kCellText))
        cell->flags = 0;
    cell->text[sizeof cell->text - 1] = 0;
    return noErr;
}

// Measures by building a real label and removing it, so the box comes from the same layout as a
// label that is kept. On a category or series axis the cursor must already be started.
OSErr Get3dLabelRect(const TextElement* text, int16_t axis, double value, const CategoryCursorRec* cursor,
                     LargeRectRec* rect)
{
    *rect = LargeRectRec{};
    CellValueRec cell{};
    if (OSErr err = Get3dLabelValue(&cell, CellFormat(text->numberFormat), value, GetAxisRecordPtr(axis), cursor))
        return err;
    if (cell.flags == 0)
        return noErr;
    int16_t index = -1;
    if (OSErr err = New3dLabelElement(text, cell.text, &index))
        return err;
    const ElementRec* e = ElementAt(theEHH, index);
    *rect = e->defRect;
    // The counter goes back to just before this label's text id, so measuring uses up no id. The
    // id has to be read before the element is deleted.
    ResetLabelCounter(int16_t(e->attr.text.labelTextId - 1));
    DeleteAnElement(theEHH, index);
    return noErr;
}

// A failure to start the cursor or to read the label counts as no label.
int16_t IsThereALabelThere(int16_t axis, int16_t atStart)
{
    const AxisRec* record = GetAxisRecordPtr(axis);
    CategoryCursorRec cursor{};
    if (Start3dCategoryCursor(record, &cursor))
        return 0;
    CellValueRec cell{};
    const double value = atStart ? record->alpha.value : record->omega.value;
    if (Get3dLabelValue(&cell, 0, value, record, &cursor))
        return 0;
    return (cell.flags & (kCellNumber | kCellText)) ? 1 : 0;
}

OSErr BuildAFlatTitle(int16_t axis, int16_t, int16_t series, const Tick3dFormatRec* tick, const Point3dRec* anchor,
                      int16_t direction, uint32_t)
{
    const int16_t part = Title3dPart(axis);
    // Cleared before anything can return, so that a line without a title, or one whose title
    // fails, leaves TitleCheck and TitleCheckEnd with nothing to do.
    titleIndex = -1;
    Title3dRec title{};
    // Only a positive status stops the work; a negative one carries on with the record as it
    // stands.
    if (OSErr err = GetFormat(int16_t(-part), series, 0, &title, sizeof title); err > 0)
        return err;
    const std::string text = Title3dText(title);
    if (text.empty() || !(title.label.flags & k3dLabelShown))
        return noErr;
    // Multiplied as unsigned, where overflow is defined, then read back as signed: a length of 100
    // gives 500.
    const double distance = double(int32_t(uint32_t(tick->length) * 5u));
    const AxisRec* record = GetAxisRecordPtr(axis);
    const LargePointRec from = At(anchor, axis, record->alpha.value), to = At(anchor, axis, record->omega.value);
    const int16_t angle = title.label.angle;
    const double s = std::sin(angle * kPi / 180), c = std::cos(angle * kPi / 180);
    const LargePointRec middle = At(anchor, axis, (record->omega.value + record->alpha.value) / 2);
    const LargePointRec point = OnScreen(middle, direction, distance);
    int16_t index = -1;
    if (OSErr err = New3dLabelElement(&title.label.text, text, &index))
        return err;
    ElementRec* e = ElementAt(theEHH, index);
    if (e->attr.text.alignment == 0)
        e->attr.text.alignment = DefaultAlignment(direction, angle);
    // polyOffset is the descent, so h covers only the part of the text above it. Both sizes must
    // be taken before the label is turned, since turning changes what defRect holds.
    const int32_t h = SatLarge(int64_t(e->defRect.bottom) - e->defRect.top - e->polyOffset);
    const int32_t w = SatLarge(int64_t(e->defRect.right) - e->defRect.left);
    const LargePointRec position =
        Sum(point, title.label.vOffset, title.label.hOffset, Shift(from, to, s, c, middle, point, h, w));
    if (OSErr err = RotateTheFlatLabel(index, angle, position))
        return err;
    lastTitleOffset = LargePointRec{title.label.vOffset, title.label.hOffset};
    SetChartInfo(index, int16_t(-part), series, 0);
    titleIndex = index;
    bashRect = ElementAt(theEHH, index)->bounds;
    // The margin makes a label count as a hit before it touches the title, and leaves that much
    // space once the title is pushed clear.
    Grow(&bashRect, 5120);
    bashDirection = direction;
    bashOffset = LargePointRec{};
    return noErr;
}

// Pushes add up: each label is compared with the title where earlier labels have already pushed
// it. The element itself doesn't move until TitleCheckEnd.
OSErr TitleCheck(const LargeRectRec* rect)
{
    if (titleIndex < 0)
        return noErr;
    if (!rect) {
        bashOffset = LargePointRec{};
        return noErr;
    }
    LargeRectRec moved = bashRect;
    OffsetLRect(&moved, bashOffset.h, bashOffset.v);
    LargeRectRec r = *rect;
    // A turned label's defining rect holds two corners, not a box: order it before comparing.
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (!Lintersect(&r, &moved))
        return noErr;
    // The push sets the title's near edge on the label's far edge. Upwards, a title box from 100
    // to 300 and a label top of 250 add 250 - 300 = -50, so the box then ends at 250.
    switch (bashDirection) {
    case kDir3dUp: bashOffset.v = SatLarge(int64_t(bashOffset.v) + r.top - moved.bottom); break;
    case kDir3dDown: bashOffset.v = SatLarge(int64_t(bashOffset.v) + r.bottom - moved.top); break;
    case kDir3dLeft: bashOffset.h = SatLarge(int64_t(bashOffset.h) + r.left - moved.right); break;
    case kDir3dRight: bashOffset.h = SatLarge(int64_t(bashOffset.h) + r.right - moved.left); break;
    default: break;
    }
    return noErr;
}

OSErr TitleCheckEnd()
{
    if (titleIndex < 0)
        return noErr;
    bashOffset.v = SatLarge(int64_t(bashOffset.v) + lastTitleOffset.v);
    bashOffset.h = SatLarge(int64_t(bashOffset.h) + lastTitleOffset.h);
    ElementRec* e = ElementAt(theEHH, titleIndex);
    OffsetLRect(&e->bounds, bashOffset.h, bashOffset.v);
    OffsetLRect(&e->defRect, bashOffset.h, bashOffset.v);
    // In a turned label defRect holds two corners and origin a third, so origin has to move along
    // or the box would be torn apart.
    if (e->flags & kElemFlagTurned) {
        e->origin.v = SatLarge(int64_t(e->origin.v) + bashOffset.v);
        e->origin.h = SatLarge(int64_t(e->origin.h) + bashOffset.h);
    }
    // Forgetting the title makes a second call harmless and stops later labels from pushing a
    // finished one.
    titleIndex = -1;
    return noErr;
}

OSErr BuildFlatLabelLine(int16_t axis, int16_t labelPart, int16_t series, const Tick3dFormatRec* tick,
                         const Point3dRec* anchor, int16_t direction, uint32_t flags)
{
    const AxisRec* record = GetAxisRecordPtr(axis);
    if (!(flags & kFlatLabelsRebuilt))
        if (OSErr err = BuildAFlatTitle(axis, labelPart, series, tick, anchor, direction, flags))
            return err;
    Label3dRec format{};
    if (OSErr err = GetFormat(labelPart, series, 0, &format, sizeof format); err > 0)
        return err;
    if (!(format.flags & k3dLabelShown))
        return TitleCheckEnd();
    int16_t angle = format.angle;
    // The rebuilt flag keeps this false on the second pass, so the recursion below goes one level
    // deep at most.
    const bool turning = (format.flags & 0x2) && angle == 0 && !(flags & kFlatLabelsRebuilt)
                         && (direction == kDir3dUp || direction == kDir3dDown);
    if (flags & kFlatLabelsAt90)
        angle = 90;
    // Get3dLabelValue rounds by the same on-ticks flag, so the choice of major or minor entries
    // and that rounding have to stay in step.
    const bool onTicks = (record->flags & kAxisFlagValue) || (record->flags & kAxisFlagOnTicks);
    CategoryCursorRec cursor{};
    if (!(record->flags & kAxisFlagValue) && Start3dCategoryCursor(record, &cursor) != noErr)
        return noErr;
    TickListLooperRec looper;
    if (OSErr err = InitTickListLooper(&looper, (onTicks ? kTickLoopMajors : kTickLoopMinors) | flags, axis,
                                       record->gridThinning, record->firstTickOffset, record->labelInterval))
        return err;
    const double distance = double(tick->length) + 512;
    TickEntryRec firstEntry{}, lastEntry{};
    if (GetTickEntryTop(&looper) < 0)
        return TitleCheckEnd();
    GetFirstTickEntry(&looper, &firstEntry);
    GetLastTickEntry(&looper, &lastEntry);
    // Labels are shifted against the line from the first to the last tick entry, whereas the title
    // uses the axis's alpha and omega.
    const LargePointRec from = At(anchor, axis, firstEntry.value.value);
    const LargePointRec to = At(anchor, axis, lastEntry.value.value);
    const double s = std::sin(angle * kPi / 180), c = std::cos(angle * kPi / 180);
    std::vector<int16_t> made;
    LargeRectRec previous{};
    bool havePrevious = false;
    TickEntryRec entry{};
    // Labels turned by a quarter turn or none are placed from their boxes alone: their records go into the
    // text list together. A label turned by any other angle is placed from its record's descent.
    ChartLabelBatch batch(theEHH);
    // These are the angles RotateTheFlatLabel places from the box alone. An angle added here but
    // not there would send a label still waiting in the batch to RotateLabelsOnLine.
    const bool square = angle == 0 || angle == 90 || angle == 180 || angle == 270;
    for (int16_t i; (i = GetNextTickListEntry(&looper, &entry)) >= 0;) {
        Point3dRec at = *anchor;
        SetPoint3dCoordinate(&at, axis, 0);
        Offset3dPoint(&at, nullptr, axis, entry.value.value);
        const LargePointRec base = Project(at);
        const LargePointRec point = OnScreen(base, direction, distance);
        // Text attributes and number format are read per tick, numbered from 1; the angle and
        // offsets come from the format of the whole line.
        TextElement text{};
        if (OSErr err = GetFormat(labelPart, series, int16_t(i + 1), &text, sizeof text); err > 0)
            return err;
        CellValueRec cell{};
        if (OSErr err = Get3dLabelValue(&cell, CellFormat(text.numberFormat), entry.value.value, record, &cursor))
            return err;
        // A skipped label leaves previous alone, so the next one is compared with the last label
        // actually set.
        if (cell.flags == 0 || cell.text[0] == 0)
            continue;
        int16_t index = -1;
        if (OSErr err = New3dLabelElement(&text, cell.text, &index, square ? &batch : nullptr))
            return err;
        made.push_back(index);
        ElementRec* e = ElementAt(theEHH, index);
        if (e->attr.text.alignment == 0)
            e->attr.text.alignment = DefaultAlignment(direction, angle);
        const int32_t h = SatLarge(int64_t(e->defRect.bottom) - e->defRect.top - e->polyOffset);
        const int32_t w = SatLarge(int64_t(e->defRect.right) - e->defRect.left);
        const LargePointRec position =
            Sum(point, format.vOffset, format.hOffset, Shift(from, to, s, c, base, point, h, w));
        if (OSErr err = RotateTheFlatLabel(index, angle, position))
            return err;
        SetChartInfo(index, labelPart, series, int16_t(i + 1));
        e = ElementAt(theEHH, index);
        const LargeRectRec defining = e->defRect;
        TitleCheck(&defining);
        // Both neighbours are widened by 3, so labels less than 6 apart count as overlapping. The
        // element keeps the wider bounds.
        Grow(&e->bounds, 3);
        const LargeRectRec grown = e->bounds;
        if (havePrevious && turning && Lintersect(&grown, &previous)) {
            // Waiting records are stored before the labels are taken back. An overlap needs two
            // labels, so made has a first entry, and its text id is read before it is deleted.
            if (OSErr err = batch.Store())
                return err;
            ResetLabelCounter(int16_t(ElementAt(theEHH, made.front())->attr.text.labelTextId - 1));
            for (int16_t k : made)
                DeleteAnElement(theEHH, k);
            // Drops the pushes from the deleted labels, which would otherwise still move the
            // title. The title element stays and is tested against the new labels.
            TitleCheck(nullptr);
            return BuildFlatLabelLine(axis, labelPart, series, tick, anchor, direction,
                                      flags | kFlatLabelsRebuilt | kFlatLabelsAt90);
        }
        previous = grown;
        havePrevious = true;
    }
    if (OSErr err = batch.Store())
        return err;
    return TitleCheckEnd();
}
