// LinkedTitles.cpp - axis titles linked to cells.
#include "chart/engine/LinkedTitles.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/threed/Parts3D.h"
#include "core/DocList.h"
#include "core/ListErrors.h"
#include "core/SparseList.h"
#include "document/notebook/Notebook.h"
#include "framework/NumberText.h"
#include "shell/ChartMenus.h"
#include "toolbox/intl/UTF8.h"

#include <cstring>

namespace {

constexpr int32_t kCellIndexMax = 32767;   // rows and columns of a sheet are 16-bit, from 0

// The links of one chart lie side by side: slots 0, 1 and 2 use the keys kGatherTitleLink,
// kGatherTitleLink + 1 and + 2 under the chart's gather entry.
int16_t LinkKey(int16_t slot)
{
    return static_cast<int16_t>(kGatherTitleLink + slot);
}

// The current chart's gather entry; 0 when there is none.
int32_t ChartGatherEntry(Handle gather)
{
    // Chart entries are keyed by the negated chart id. A null list also gives 0, so callers test
    // only the result.
    return gather ? GetItemOffset(gather, 0, static_cast<int16_t>(-theChartID)) : 0;
}

// Copies at most kTitleTextMax bytes of the first `length` bytes of source into out (kTitleTextMax + 1
// bytes), cut on a character, zero-terminated and zero-padded. The number of bytes copied.
size_t CopyTitleText(const char* source, size_t length, char* out)
{
    // The length is fixed before out is cleared, and out is cleared before the copy. So source
    // must not overlap out: its text would be wiped before it is read.
    const size_t n = toolbox_intl::UTF8CutLength(source, length, kTitleTextMax);
    std::memset(out, 0, kTitleTextMax + 1);
    std::memcpy(out, source, n);
    return n;
}

// The cell block and cell of a cell link; false when the link's sheet is gone (null block) or the
// reference lies outside what a sheet can hold.
bool LinkedCell(const GatherTitleLinkRec& link, Handle* block, int16_t* row, int16_t* column)
{
    *block = SheetToData(GetCurrentNoteBook(), link.sheetId);
    // The range is tested on the wide values before they are narrowed; a row of 32768 would
    // otherwise turn into -32768. The block is already filled in at this point, which lets a
    // caller tell a missing sheet (null block) from a bad reference (block set, result false).
    if (link.row < 0 || link.row > kCellIndexMax || link.column < 0 || link.column > kCellIndexMax)
        return false;
    *row = static_cast<int16_t>(link.row);
    *column = static_cast<int16_t>(link.column);
    return *block != nullptr;
}

// Makes value a text value: a number or date becomes the text its format shows; anything else that is
// not a text becomes the empty text. The flag byte keeps its low bits and gets kCellText.
void MakeValueText(CellValueRec* value)
{
    // Running this twice does no harm: the second time kCellText is set and the text stays as it
    // is. SetAxisTitles relies on that, because the setters it calls convert the value again.
    if (!(value->flags & kCellText)) {
        if (value->flags & (kCellNumber | kCellDate))
            FormatNumber(value);
        else
            value->text[0] = 0;
    }
    // The last byte is forced to zero so that the strlen calls of the setters stop inside the
    // buffer, even when the text fills it.
    value->text[sizeof value->text - 1] = 0;
    value->flags = static_cast<uint8_t>((value->flags & 0x0F) | kCellText);
}

// The ternary arrangement's axis for a slot (arrangements 1-6).
constexpr int16_t kTernaryAxes[6][3] = {{1, 3, 5}, {3, 5, 1}, {5, 1, 3}, {5, 3, 1}, {3, 1, 5}, {1, 5, 3}};

// Chart types whose title slots map straight to axes 1, 3 and 5, so that Get3DAxisIndex need not
// search the axis records.
bool ThreeDFixedAxes(int16_t chartType)
{
    switch (chartType) {
    case kChartType3DWireFrame: case kChartType3DScatter: case kChartType3DScatterLine: case kChartTypeXYZContourLine:
    case kChartTypeXYZSurfaceLine: case kChartTypeScatterLine: case kChartTypeXYZSurfaceFill:
    case kChartTypeXYZContourFill: case kChartTypeContourLine: case kChartTypeSurfaceLine: case kChartTypeSurfaceFill:
    case kChartTypeContourFill:
        return true;
    default:
        return false;
    }
}

// 0 for an axis that is neither a value nor a series axis. Get2DAxisIndex sorts the axes into
// slots 0 and 1 by this.
int16_t KindBits(const AxisRec& axis)
{
    return static_cast<int16_t>(axis.flags & (kAxisFlagValue | kAxisFlagSeries));
}

}  // namespace

// Turns each slot's link into text and writes that text into the title records of the axis. A
// failure stops the loop at once, so titles of earlier slots stay written.
OSErr SetAxisTitles()
{
    if (OSErr err = SetGeneral())
        return err;
    ChartStuffRec block{};
    if (!GetChartStuff(&block, theChartID))
        return 1;
    const int32_t entry = ChartGatherEntry(theGatherList);
    if (entry == 0)
        return 0;   // no gather entry: no links

    CellValueRec value;
    std::memset(&value, 0, sizeof value);
    for (int16_t slot = 0; slot < kTitleSlots; ++slot) {
        GatherTitleLinkRec link{};
        OSErr err = GetListItem(theGatherList, entry, LinkKey(slot), &link, sizeof link);
        if (err != noErr && err != kListNoItem)
            return err;
        // The value record is shared by all slots, so each turn starts from an empty text. A slot
        // without a link, or with a kind below kTitleLinkFirstCell, passes on that empty text, and
        // the setters then leave the stored title alone.
        value.flags = static_cast<uint8_t>((value.flags & 0x0F) | kCellText);
        value.text[0] = 0;
        // The kinds are tested from the top down: the cell branch below only sees kinds that are
        // under kTitleLinkOwnText.
        if (err == noErr && link.kind >= kTitleLinkOwnText) {
            CopyTitleText(link.text, strnlen(link.text, sizeof link.text), value.text);
        } else if (err == noErr && link.kind >= kTitleLinkFirstCell) {
            Handle cells = nullptr;
            int16_t row = 0, column = 0;
            const bool inside = LinkedCell(link, &cells, &row, &column);
            if (!cells) {
                ClearListItem(theGatherList, entry, LinkKey(slot));   // the sheet is gone: so is the link
                continue;
            }
            // With no flags set, MakeValueText yields the empty text. An unreadable cell or a
            // reference out of range therefore keeps the title stored before.
            if (inside && CellGet(cells, &value, row, column) != noErr)
                value.flags = 0;
            if (!inside)
                value.flags = 0;
            MakeValueText(&value);
        }
        const OSErr stored = (theGeneral.flags & kGeneralFlag3D)
                                 ? SetFormatTextOn3DAxis(&block, slot, &value)
                                 : SetFormatTextOn2DAxis(kPartAxisTitles42, Get2DAxisIndex(&block, slot), &value);
        if (stored != 0)
            return 1;
    }
    return 0;
}

// partId is passed positive and negated here. The record is read first and only its title
// replaced, so its other fields survive. An empty text never erases a title; Clear2DTitleInfo does
// that.
OSErr SetFormatTextOn2DAxis(int16_t partId, int16_t axisIndex, CellValueRec* value)
{
    MakeValueText(value);
    if (value->text[0] == 0)
        return 0;
    AxisTitlesRec title{};
    if (GetFormat(static_cast<int16_t>(-partId), axisIndex, 0, &title, sizeof title) > 0)
        return 1;
    CopyTitleText(value->text, std::strlen(value->text), title.title);
    return SetFormat(static_cast<int16_t>(-partId), axisIndex, 0, &title, sizeof title) > 0 ? 1 : 0;
}

// A 3-D axis has four title places, and all four get the same text. Whether a place is shown is
// changed only for a record that was just defaulted; a stored record keeps its flag.
OSErr SetFormatTextOn3DAxis(const ChartStuffRec* block, int16_t slot, CellValueRec* value)
{
    MakeValueText(value);
    if (value->text[0] == 0)
        return 0;
    int16_t titlePart = 0, labelPart = 0, items[5];
    if (!Set3DIndexes(Get3DAxisIndex(block, slot), &titlePart, &labelPart, items))
        return 0;   // an axis without a title set keeps no title
    char text[kTitleTextMax + 1];
    const size_t length = CopyTitleText(value->text, std::strlen(value->text), text);
    for (int i = 1; i <= 4; ++i) {
        Title3dRec title{};
        const OSErr read = GetFormat(titlePart, items[i], 0, &title, sizeof title);
        if (read > 0)
            return 1;
        // A new record for the two far places of the first two slots' titles starts hidden.
        if (read == kChartDefaulted && slot <= 1 && i >= 3)
            title.label.flags &= ~k3dLabelShown;
        std::memset(title.title, 0, sizeof title.title);
        // The 3-D title is a length byte followed by the text, unlike the zero-terminated 2-D
        // title. kTitleTextMax must therefore not exceed 255. Clearing the field first removes the
        // tail of a longer old title.
        title.title[0] = static_cast<uint8_t>(length);
        std::memcpy(title.title + 1, text, length);
        if (SetFormat(titlePart, items[i], 0, &title, sizeof title) > 0)
            return 1;
    }
    return 0;
}

// Gives axis 1, 3 or 5 for a title slot; the result also serves as the item number of the title
// record.
int16_t Get2DAxisIndex(const ChartStuffRec* block, int16_t slot)
{
    const int16_t type = block->general.chartType;
    if (type == kChartTypeTernary || type == kChartTypeTernary2) {
        int16_t options[3] = {};
        const OSErr err = GetFormat(kPartTernaryOptions, 0, 0, options, sizeof options);
        const int16_t arrangement = options[0];
        // These tests keep both table indexes in range. Arrangement 2 with slot 0, for example,
        // reads kTernaryAxes[1][0] and gives axis 3.
        if (err > 0 || arrangement < 1 || arrangement > 6 || slot < 0 || slot >= kTitleSlots)
            return 5;
        return kTernaryAxes[arrangement - 1][slot];
    }
    // On these types slots 0 and 1 trade places before the search; slot 2 is unaffected.
    if (type == kChartTypeContourLine || type == kChartTypeContourFill || type == kChartTypeVector ||
        type == kChartTypeRTVector) {
        if (slot == 0 || slot == 1)
            slot = static_cast<int16_t>(1 - slot);
    }
    static constexpr int16_t kAxes[] = {1, 3, 5};
    // Slot 0 takes the first axis without kind bits, slot 1 the first with them. If axis 1 is a
    // value axis and axis 3 has no kind bits, slot 0 gives 3 and slot 1 gives 1. Every other slot
    // gives 5.
    if (slot == 0) {
        for (int16_t axis : kAxes)
            if (KindBits(block->axes[axis]) == 0)
                return axis;
        return 3;
    }
    if (slot == 1) {
        for (int16_t axis : kAxes)
            if (KindBits(block->axes[axis]) != 0)
                return axis;
        return 1;
    }
    return 5;
}

// The fallback 2 * slot + 2 is even (2, 4 or 6 for the three slots). Set3DIndexes refuses even
// numbers, so the callers treat such an axis as having no title.
int16_t Get3DAxisIndex(const ChartStuffRec* block, int16_t slot)
{
    if (ThreeDFixedAxes(block->general.chartType))
        return static_cast<int16_t>(2 * slot + 1);
    static constexpr int16_t kKinds[kTitleSlots] = {0, kAxisFlagSeries, kAxisFlagValue};
    if (slot < 0 || slot >= kTitleSlots)
        return static_cast<int16_t>(2 * slot + 2);
    // FindAxis reads the chart-menu block: this chart's block stands in for it during the call.
    ChartStuffRec* saved = ChartStuff;
    // The copy is needed because block is const and ChartStuff is not. It lives on the stack, so
    // ChartStuff must be restored before returning or it would dangle.
    ChartStuffRec copy = *block;
    ChartStuff = &copy;
    const int16_t axis = FindAxis(kKinds[slot], 0);
    ChartStuff = saved;
    return axis != 0 ? axis : static_cast<int16_t>(2 * slot + 2);
}

// Gives the title part, the label part and the four item numbers of an axis, the parts already
// negated for GetFormat. items[0] is unused so that places count from 1. When the result is 0 the
// two parts are left unset.
int16_t Set3DIndexes(int16_t axisIndex, int16_t* titlePart, int16_t* labelPart, int16_t items[5])
{
    items[0] = 0;
    struct Set {
        int16_t title, label, items[4];
    };
    static constexpr Set kSets[] = {
        {-kPart3dTitle302, -kPart3dLabel270, {6, 8, 5, 7}},
        {-kPart3dTitle301, -kPart3dLabel269, {10, 12, 9, 11}},
        {-kPart3dTitle303, -kPart3dLabel271, {3, 4, 1, 2}},
    };
    if (axisIndex != 1 && axisIndex != 3 && axisIndex != 5)
        return 0;
    // Integer division maps axes 1, 3 and 5 to rows 0, 1 and 2.
    const Set& set = kSets[axisIndex / 2];
    *titlePart = set.title;
    *labelPart = set.label;
    for (int i = 0; i < 4; ++i)
        items[i + 1] = set.items[i];
    return 1;
}

// Any id other than 1 and 5 falls to slot 0.
int16_t SeriesIDToIndex(int16_t titleId)
{
    return titleId == 1 ? 1 : titleId == 5 ? 2 : 0;
}

// Here 1 means done and 0 not done, the reverse of SetAxisTitles. The text goes into the link or
// its cell, not into the title records; SetAxisTitles carries it there. A slot without a link
// gives 0, and none is created.
int16_t SetCellAxisTitles(int16_t titleId, const char* text)
{
    ChartStuffRec block{};
    if (!GetChartStuff(&block, theChartID))
        return 0;
    const int32_t entry = ChartGatherEntry(theGatherList);
    if (entry == 0)
        return 0;
    const int16_t slot = SeriesIDToIndex(titleId);
    GatherTitleLinkRec link{};
    if (GetListItem(theGatherList, entry, LinkKey(slot), &link, sizeof link) != noErr)
        return 0;
    return SetAxisLabel(&link, text, entry, slot);
}

// The result 1 also covers cases where no text was written: a kind without text, a sheet that is
// gone (the link is dropped) and a cell that cannot be reached. 0 means that storing failed. text
// must not point into item->text, which is cleared before the copy.
int16_t SetAxisLabel(GatherTitleLinkRec* item, const char* text, int32_t subList, int16_t slot)
{
    const size_t length = std::strlen(text);
    if (item->kind >= kTitleLinkOwnText) {
        CopyTitleText(text, length, item->text);
        return SetListItem(theGatherList, subList, LinkKey(slot), item, sizeof *item) == noErr ? 1 : 0;
    }
    if (item->kind < kTitleLinkFirstCell)
        return 1;   // a link without text: nothing to write
    Handle cells = nullptr;
    int16_t row = 0, column = 0;
    const bool inside = LinkedCell(*item, &cells, &row, &column);
    if (!cells) {
        ClearListItem(theGatherList, subList, LinkKey(slot));
        return 1;
    }
    CellValueRec cell;
    std::memset(&cell, 0, sizeof cell);
    if (!inside || CellGet(cells, &cell, row, column) != noErr)
        return 1;   // a reference outside the sheet's cells is never written
    // The cell becomes a text cell whatever it held; its justification bits stay.
    cell.flags = static_cast<uint8_t>((cell.flags & 0x0F) | kCellText);
    std::memset(cell.text, 0, sizeof cell.text);
    CopyTitleText(text, length, cell.text);
    // The data pane that shows this cell is invalidated once split windows can show a drawing pane beside
    // it; until then no window shows both.
    return CellSet(cells, &cell, row, column) == noErr ? 1 : 0;
}

// text needs room for kTitleTextMax + 1 bytes and is left untouched when the result is 0. An empty
// title still gives 1.
int16_t Get2DLabel(const ChartStuffRec* block, int16_t slot, char* text)
{
    AxisTitlesRec title{};
    const OSErr err = GetFormat(-kPartAxisTitles42, Get2DAxisIndex(block, slot), 0, &title, sizeof title);
    if (err > 0)
        return 0;
    CopyTitleText(title.title, strnlen(title.title, sizeof title.title), text);
    return 1;
}

// Takes the first place whose label is shown and whose title is not empty. If place 1 is hidden,
// place 2 shown but empty and place 3 shown with a title, place 3 supplies the text. Shown places
// that are all empty give 1 with an empty text; no readable shown place gives 0.
int16_t Get3DLabel(const ChartStuffRec* block, int16_t slot, char* text)
{
    text[0] = 0;
    int16_t titlePart = 0, labelPart = 0, items[5];
    if (!Set3DIndexes(Get3DAxisIndex(block, slot), &titlePart, &labelPart, items))
        return 0;
    bool sawEmpty = false;
    for (int i = 1; i <= 4; ++i) {
        Label3dRec label{};
        if (GetFormat(labelPart, items[i], 0, &label, sizeof label) > 0 || !(label.flags & k3dLabelShown))
            continue;
        Title3dRec title{};
        if (GetFormat(titlePart, items[i], 0, &title, sizeof title) > 0)
            continue;
        // The stored length byte is capped so that a bad record cannot make the copy run past the
        // longest title.
        const size_t length = title.title[0] > kTitleTextMax ? kTitleTextMax : title.title[0];
        if (length == 0) {
            sawEmpty = true;
            continue;
        }
        CopyTitleText(reinterpret_cast<const char*>(title.title + 1), length, text);
        return 1;
    }
    return sawEmpty ? 1 : 0;
}

// Only the presence of a link counts, not its kind or whether it yields any text.
int16_t AreChartLabelsSet()
{
    Handle gather = GetGatherList();
    const int32_t entry = ChartGatherEntry(gather);
    if (entry == 0)
        return 0;
    for (int16_t slot = 0; slot < kTitleSlots; ++slot)
        if (GetItemOffset(gather, entry, LinkKey(slot)) != 0)
            return 1;
    return 0;
}

// A chart without a gather entry keeps its titles. Otherwise the links go as well as the titles; a
// link left behind would let SetAxisTitles write its title again.
void ClearTitleInfo()
{
    Handle gather = GetGatherList();
    const int32_t entry = ChartGatherEntry(gather);
    if (entry == 0)
        return;
    for (int16_t slot = 0; slot < kTitleSlots; ++slot)
        ClearListItem(gather, entry, LinkKey(slot));
    if (theGeneral.flags & kGeneralFlag3D)
        Clear3DTitleInfo();
    else
        Clear2DTitleInfo();
}

void Clear2DTitleInfo()
{
    // All six items are cleared, although Get2DAxisIndex only ever gives 1, 3 or 5.
    for (int16_t axis = 1; axis <= 6; ++axis)
        ClearFormatItem(-kPartAxisTitles42, axis);
}

void Clear3DTitleInfo()
{
    // These are exactly the axes Set3DIndexes accepts, so its result needs no test. Only the title
    // records are cleared; the label records stay.
    for (int16_t axis : {1, 3, 5}) {
        int16_t titlePart = 0, labelPart = 0, items[5];
        Set3DIndexes(axis, &titlePart, &labelPart, items);
        for (int i = 1; i <= 4; ++i)
            ClearFormatItem(titlePart, items[i]);
    }
}
