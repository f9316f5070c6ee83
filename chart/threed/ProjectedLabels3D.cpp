// ProjectedLabels3D.cpp - projected tick labels and titles of 3-D tick lines (see the header).
#include "chart/threed/ProjectedLabels3D.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DateAxes.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/RotatedLabels.h"
#include "chart/engine/TickLabels.h"
#include "chart/threed/FlatLabelLines3D.h"
#include "chart/threed/Globals3d.h"
#include "chart/threed/LabelPlanes3D.h"
#include "chart/threed/Parts3D.h"
#include "chart/threed/ThreeDGeometry.h"
#include "chart/threed/TickListLooper.h"
#include "drawing/core/ElementTable.h"
#include "drawing/elements/ChartLabels.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr uint32_t kAutoRotation = 0x4;
// One set bit out of the three is enough to choose the automatic twist; the full flags then go to
// Auto3dTwist, which gets to see which of them it was.
constexpr uint32_t kAutoTwist = 0x8 | 0x10 | 0x20;

// Degrees brought into 0-359 (a stored angle may be anything).
int16_t Degrees(int32_t angle)
{
    // The remainder keeps the sign of a negative angle, so 360 is added before the second
    // remainder: -90 gives 270, 360 gives 0, 725 gives 5.
    return int16_t(((angle % 360) + 360) % 360);
}

// length large units as user units along direction (or along the axis for 1, 3 and 5).
double UserLength(double length, int16_t code)
{
    ScaleFromLCS(&length, code);
    return length;
}

// Offset3dPoint and ScaleFromLCS take an axis as a positive code and a direction as a negated one,
// hence the minus signs. The same code must go to both, or the length would be scaled for one line
// and applied along another.
void MoveAlongDirection(Point3dRec* p, int16_t direction, double large)
{
    Offset3dPoint(p, nullptr, int16_t(-direction), UserLength(large, int16_t(-direction)));
}

void MoveAlongAxis(Point3dRec* p, int16_t axis, double large)
{
    Offset3dPoint(p, nullptr, axis, UserLength(large, axis));
}

// The plane and twist of a line or title by its format: automatic, or the base plane turned by the twist.
int16_t ChoosePlane(LabelPlaneRec* plane, const Label3dRec& format, int16_t axis, const Point3dRec* anchor,
                    int16_t direction)
{
    // With an automatic bit set the stored twist is ignored; the returned twist matters to
    // FixedRotation alone.
    if (format.flags & kAutoTwist) {
        Base3dOrientation(plane, axis, anchor, direction);
        return Auto3dTwist(plane, axis, anchor, direction, format.flags);
    }
    Base3dOrientation(plane, axis, anchor, direction);
    // Integer division drops the twist to the quarter turn below it: 135 becomes 90, and -90,
    // first brought to 270, stays 270.
    const int16_t twist = int16_t(Degrees(format.twist) / 90 * 90);
    // Each pass replaces up by the normal of right and up, a quarter turn about right, which
    // itself stays as it is. A twist of 180 takes two passes, 270 takes three.
    for (int16_t k = 0; k < twist / 90; ++k)
        plane->up = GetNormalDirection(plane->right, plane->up);
    return twist;
}

int16_t FixedRotation(const Label3dRec& format, int16_t twist)
{
    int32_t rotation = Degrees(format.rotation);
    // After two or three quarter turns the text gets a further half turn: a stored rotation of 30
    // with twist 180 gives 210, and 270 with twist 180 gives 450, brought back to 90.
    if (twist == 180 || twist == 270)
        rotation += 180;
    return Degrees(rotation);
}

OSErr StorePlane(int16_t part, int16_t series, const LabelPlaneRec& plane, const Point3dRec* anchor,
                 int16_t direction)
{
    // Right and up along the same axis span no plane and have no normal, so this is checked before
    // the anchor's coordinate on that axis is asked for.
    const int16_t normal = GetNormalAxis(plane.right, plane.up);
    if (normal == 0)
        return k3dErrNoLabelPlane;
    DragStuff3dRec record{};
    // The points of the plane share their coordinate along its normal, so this one number and the
    // two directions describe the plane.
    record.planeValue = Point3dCoordinate(anchor, normal);
    record.planeRight = plane.right;
    record.planeUp = plane.up;
    record.labelDirection = direction;
    // Positive statuses are failures; zero and below count as success here and in the other format
    // calls.
    if (OSErr err = SetFormat(part, series, 0, &record, sizeof record); err > 0)
        return err;
    return noErr;
}

// Sets the laid-out label into the plane at anchor, turned by rotation in its local frame.
OSErr PlaceInPlane(int16_t index, int16_t rotation, const LabelPlaneRec& plane, const Point3dRec* anchor)
{
    ElementRec* e = ElementAt(theEHH, index);
    if (e->attr.text.alignment == 0)
        e->attr.text.alignment = 2;
    // The differences are formed in 64 bits and then saturated, because two extreme 32-bit edges
    // could overflow. The height leaves out polyOffset.
    const int32_t h = SatLarge(int64_t(e->defRect.bottom) - e->defRect.top - e->polyOffset);
    const int32_t w = SatLarge(int64_t(e->defRect.right) - e->defRect.left);
    const double r = rotation * kPi / 180;
    const ShiftBlockRec block{{1024, 0}, {-1024, 0}, std::sin(r), std::cos(r), {0, 0}, {0, 1024}, h, w};
    const int64_t packed = ShiftRotatedLabel(&block);
    const LargePointRec position{ShiftVertical(packed), ShiftHorizontal(packed)};
    // The rotation comes first, in the label's flat frame: the step into the plane takes no angle,
    // so it has to find the label already turned.
    if (OSErr err = RotateTheProjectedLabel(index, rotation, position))
        return err;
    return PerspectiviseALabel(index, &plane, anchor);
}

}  // namespace

// Works in two passes. The first makes the label elements and measures them; the plane and
// rotation are then chosen for the whole line, and the second pass places the labels. Exits
// without labels still go through title(), so a line can have a title and no labels.
OSErr BuildProjectedLabelLine(int16_t axis, int16_t labelPart, int16_t series, const Tick3dFormatRec* tick,
                              const Point3dRec* anchor, int16_t direction, uint32_t flags)
{
    AxisRec* record = GetAxisRecordPtr(axis);
    Label3dRec format{};
    const OSErr read = GetFormat(labelPart, series, 0, &format, sizeof format);
    if (read > 0)
        return read;
    // A defaulted label record without a number format takes one from the data on a value axis. It
    // is written back to the list because the loop below reads its formats from there, not from
    // this local copy.
    if (read == kChartDefaulted && format.text.numberFormat == 0 && (record->flags & kAxisFlagValue)) {
        CellFormat number = 0;
        FormatAlaData(&number, record, axis);
        format.text.numberFormat = int16_t(number);
        if (OSErr err = SetFormat(labelPart, series, 0, &format, sizeof format); err > 0)
            return err;
    }
    // Value axes, and axes flagged as on their ticks, are labelled at the major entries; the
    // others at the minor entries.
    const bool onTicks = (record->flags & kAxisFlagValue) || (record->flags & kAxisFlagOnTicks);
    TickListLooperRec looper;
    if (OSErr err = InitTickListLooper(&looper, (onTicks ? kTickLoopMajors : kTickLoopMinors) | flags, axis,
                                       record->gridThinning, record->firstTickOffset, record->labelInterval))
        return err;
    int32_t widest = 0, tallest = 0;
    int16_t rotation = 0;
    std::vector<int16_t> made;
    // Captures by reference: called at the end it sees the measured sizes and final rotation,
    // called early it sees zeros and stands the title close to the ticks.
    const auto title = [&]() {
        Point3dRec middle = *anchor;
        SetPoint3dCoordinate(&middle, axis, (record->omega.value + record->alpha.value) / 2);
        const double r = rotation * kPi / 180;
        const double s = made.empty() ? 0 : std::sin(r), c = made.empty() ? 0 : std::cos(r);
        // The title clears the labels' extent across the axis. With tick length 500, widest 3000
        // and tallest 1000, rotation 0 gives 500 + 2048 + 3000 = 5548, and rotation 90 gives 500 +
        // 2048 + 1000 = 3548.
        const double distance = double(tick->length) + 2048 + std::fabs(std::trunc(s * tallest))
                                + std::fabs(std::trunc(c * widest));
        return BuildATitle(axis, series, &middle,
                           int32_t(std::clamp(distance, double(INT32_MIN), double(INT32_MAX))), direction);
    };
    if (!(format.flags & k3dLabelShown))
        return title();
    const double labelDistance = double(tick->length) + 1024;
    double step = 0;
    AboutMajor(record, &step);
    const int16_t every = std::max<int16_t>(record->labelInterval, 1);
    // The room for one label along the axis, with a fifth of a step kept as a gap: step 2 and
    // interval 3 give 6 - 0.4 = 5.6 user units. A grid thinning of 1 doubles it.
    double room = step * every - 0.2 * step;
    if (record->gridThinning > 0)
        room *= record->gridThinning + 1;
    ScaleToLCS(&room, axis);
    room = std::clamp(std::trunc(room - 1024), -2147483648.0, 2147483647.0);
    // A value that is not a number passes through the clamp unchanged and differs from itself; it
    // becomes 0, since converting it to an integer would be undefined.
    const int32_t roomPerLabel = room == room ? int32_t(room) : 0;
    CategoryCursorRec cursor{};
    if (!(record->flags & kAxisFlagValue) && Start3dCategoryCursor(record, &cursor) != noErr)
        return title();
    bool along = true;
    TickEntryRec entry{};
    // The line's label records go into the text list together, before the placement reads them back.
    ChartLabelBatch batch(theEHH);
    for (int16_t i; (i = GetNextTickListEntry(&looper, &entry)) >= 0;) {
        TextElement text{};
        if (OSErr err = GetFormat(labelPart, series, int16_t(i + 1), &text, sizeof text); err > 0)
            return err;
        CellValueRec cell{};
        if (OSErr err = Get3dLabelValue(&cell, CellFormat(text.numberFormat), entry.value.value, record, &cursor))
            return err;
        // Entries without a value get no element, so positions in made need not match tick
        // entries.
        if (cell.flags == 0)
            continue;
        int16_t index = -1;
        if (OSErr err = New3dLabelElement(&text, cell.text, &index, &batch))
            return err;
        // The category stored here is the entry's index plus one, 0 being the line's own record.
        // The second pass reads it back to find the entry and the label's record.
        SetChartInfo(index, labelPart, series, int16_t(i + 1));
        made.push_back(index);
        const ElementRec* e = ElementAt(theEHH, index);
        const int32_t w = SatLarge(int64_t(e->defRect.right) - e->defRect.left);
        const int32_t h = SatLarge(int64_t(e->defRect.bottom) - e->defRect.top);
        widest = std::max(widest, w);
        tallest = std::max(tallest, h);
        // One label as wide as the room is enough to stop the whole line from running along the
        // axis.
        if (w >= roomPerLabel)
            along = false;
    }
    if (OSErr err = batch.Store())
        return err;
    ResetTickListLooper(&looper);
    if (made.empty())
        return title();
    LabelPlaneRec plane{};
    const int16_t twist = ChoosePlane(&plane, format, axis, anchor, direction);
    // The plane must be chosen first, because the automatic rotation works from it. One rotation
    // serves the whole line.
    rotation = (format.flags & kAutoRotation) ? Auto3dRotation(&plane, axis, anchor, along, 0)
                                              : FixedRotation(format, twist);
    if (OSErr err = StorePlane(-kPart3dDragStuff258, series, plane, anchor, direction))
        return err;
    for (int16_t index : made) {
        const ElementRec* e = ElementAt(theEHH, index);
        const int16_t category = e->category;
        Label3dRec item{};
        // The label's own record contributes its drag offsets only; its rotation and twist are not
        // used.
        if (OSErr err = GetFormat(labelPart, series, category, &item, sizeof item); err > 0)
            return err;
        // At 90 and 270 the text's width runs along the axis, so a label wider than its room is
        // wrapped to it. This has to precede PlaceInPlane, which measures the element's rectangle.
        if ((rotation == 90 || rotation == 270) && SatLarge(int64_t(e->defRect.right) - e->defRect.left) > roomPerLabel
            && roomPerLabel > 0)
            if (OSErr err = RewrapLabel(theEHH, index, roomPerLabel))
                return err;
        TickEntryRec at{};
        GetTickEntry(&looper, &at, int16_t(category - 1));
        Point3dRec point = *anchor;
        // The anchor has axis coordinate 0, so moving it by the entry's value puts it at the tick.
        Offset3dPoint(&point, nullptr, axis, at.value.value);
        MoveAlongDirection(&point, direction, labelDistance + double(item.hOffset));
        MoveAlongAxis(&point, axis, double(item.vOffset));
        if (OSErr err = PlaceInPlane(index, rotation, plane, &point))
            return err;
    }
    return title();
}

// Succeeds without making an element when the title is hidden or its text is empty. The title
// chooses its own plane and rotation, independent of the labels'.
OSErr BuildATitle(int16_t axis, int16_t series, const Point3dRec* point, int32_t distance, int16_t direction)
{
    const int16_t part = Title3dPart(axis);
    Title3dRec title{};
    if (OSErr err = GetFormat(int16_t(-part), series, 0, &title, sizeof title); err > 0)
        return err;
    const std::string text = Title3dText(title);
    if (text.empty() || !(title.label.flags & k3dLabelShown))
        return noErr;
    int16_t index = -1;
    if (OSErr err = New3dLabelElement(&title.label.text, text, &index))
        return err;
    LabelPlaneRec plane{};
    const int16_t twist = ChoosePlane(&plane, title.label, axis, point, direction);
    const int16_t rotation = (title.label.flags & kAutoRotation) ? Auto3dRotation(&plane, axis, point, 1, 1)
                                                                 : FixedRotation(title.label, twist);
    // Kept under a part of its own, since the title may lie in another plane than the labels of
    // the same line.
    if (OSErr err = StorePlane(-kPart3dDragStuff256, series, plane, point, direction))
        return err;
    Point3dRec at = *point;
    // The 1024 is added on top of the gap already contained in the caller's distance.
    MoveAlongDirection(&at, direction, double(distance) + 1024 + double(title.label.hOffset));
    MoveAlongAxis(&at, axis, double(title.label.vOffset));
    SetChartInfo(index, int16_t(-part), series, 0);
    return PlaceInPlane(index, rotation, plane, &at);
}
