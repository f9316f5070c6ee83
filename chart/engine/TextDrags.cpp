// TextDrags.cpp - offsets of dragged chart texts.
#include "chart/engine/TextDrags.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatExceptions.h"
#include "chart/engine/FormatList.h"

#include <cstdlib>
#include <cstring>

namespace {

// One row per draggable part, matched by its positive number. The vertical and horizontal fields
// are byte positions of int32 values inside a record of size bytes, so each position plus 4 must
// stay within size.
struct DragOffsetRec {
    int16_t part;
    int16_t size;
    int16_t vertical;
    int16_t horizontal;
};

// Part 70 (pie slice values) shares the shown-values row: its per-point offsets are read at 48/44 too.
constexpr DragOffsetRec kDragOffsets[] = {
    {42, 182, 166, 170},  {120, 182, 166, 170}, {121, 182, 166, 170},
    {43, 40, 32, 36},     {44, 40, 32, 36},     {69, 40, 32, 36},     {130, 40, 32, 36},
    {45, 58, 48, 44},     {70, 58, 48, 44},     {216, 58, 48, 44},    {217, 58, 48, 44},
    {221, 58, 48, 44},    {222, 58, 48, 44},    {261, 58, 48, 44},
    {58, 48, 40, 44},     {59, 48, 40, 44},
    {269, 48, 34, 38},    {270, 48, 34, 38},    {271, 48, 34, 38},
    {301, 176, 34, 38},   {302, 176, 34, 38},   {303, 176, 34, 38},
    {317, 104, 32, 36},
};
constexpr int16_t kTitleSecondPointShift = 8;   // a title's second point: 174/178

constexpr int32_t kTimeLineFlagsAt = 34;
constexpr uint32_t kTimeLineAutoLabels = 0x1;
constexpr uint32_t kTimeLineAutoSwitched = 0x4;
constexpr uint32_t kTimeLineAuto = 0x8;

// Adds to the stored offset, so successive drags accumulate: 300 stored and a drag of -50 leave
// 250. The bytes go through memcpy because positions such as 34 and 166 are not int32-aligned.
void AddAt(uint8_t* record, int32_t at, int32_t distance)
{
    uint32_t value;
    std::memcpy(&value, record + at, sizeof value);
    value += uint32_t(distance);   // offsets wrap rather than overflow
    std::memcpy(record + at, &value, sizeof value);
}

bool IsAxisTitle(int16_t part) { return part == 42 || part == 120 || part == 121; }

}  // namespace

void DragTextItem(const ElementRec* element, int32_t horizontal, int32_t vertical, int16_t pointFlag)
{
    // Widening to int32 keeps abs defined even for -32768. Only the table lookup uses the positive
    // number; the record calls keep the element's signed partId.
    const int16_t part = int16_t(std::abs(int32_t(element->partId)));
    if (pointFlag) {
        ElementRec copy = *element;
        SetXOffset(&copy, LargePointRec{vertical, horizontal}, 1);
    } else {
        for (const DragOffsetRec& row : kDragOffsets) {
            if (row.part != part)
                continue;
            // The shifted horizontal offset of a title ends at 178 + 4 = 182, exactly the record's
            // size.
            const int16_t shift = IsAxisTitle(part) && element->category == 1 ? kTitleSecondPointShift : 0;
            // Sized for the largest record in kDragOffsets; a row with a larger size needs a
            // larger buffer here.
            uint8_t record[182] = {};
            GetFormat(element->partId, element->series, 0, record, row.size);
            AddAt(record, row.vertical + shift, vertical);
            AddAt(record, row.horizontal + shift, horizontal);
            SetFormat(element->partId, element->series, 0, record, row.size);
            break;
        }
    }
    // Runs after either branch, so dragging a single point's label also clears the automatic
    // flags.
    if (part == kPartTickLabel130) {
        uint8_t options[38] = {};
        GetFormat(kPartTimeLineOptions, 0, 0, options, sizeof options);
        uint32_t flags;
        std::memcpy(&flags, options + kTimeLineFlagsAt, sizeof flags);
        // Only the current orientation's flag goes with the label flag: 0xD becomes 0x4 normally
        // and 0x8 with switched axes.
        flags &= ~(kTimeLineAutoLabels
                   | ((theGeneral.flags & kGeneralFlagAxesSwitched) ? kTimeLineAutoSwitched : kTimeLineAuto));
        std::memcpy(options + kTimeLineFlagsAt, &flags, sizeof flags);
        SetFormat(kPartTimeLineOptions, 0, 0, options, sizeof options);
    }
}
