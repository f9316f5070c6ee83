// PartAttributes.cpp - attribute changes of chart parts (see the header).
#include "chart/objects/parts/PartAttributes.h"

#include "chart/engine/FormatList.h"
#include "chart/objects/ChartObjects.h"
#include "chart/objects/SelectedChart.h"
#include "chart/objects/parts/PartSelection.h"
#include "chart/special/TableCharts.h"
#include "chartdialogs/ChartOptionDialogs.h"
#include "document/windows/SplitWindows.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/elements/FastSymbols.h"
#include "framework/ClassMessages.h"
#include "text/PackedFormats.h"

#include <cstdlib>
#include <cstring>

namespace {

// Applies a graphic or text change to chart parts in two places: the elements in the parts table,
// which show it, and the chart's format list, which outlives a rebuild. ChangeChartTable walks the
// linked parts, adapts the change mask to each one, sends the element its class message and then
// has SetChartFormat or FormatChartTX store the result through ModFormat. After the walk it
// chooses between repainting the touched area and rebuilding the chart. SetChartShadow is a
// smaller walk of the same shape, and FormatFromLegend spreads a legend entry's look over the
// elements it stands for. The single change record is shared by the whole walk, so what one part
// alters in it must be put back before the next.
constexpr uint32_t kRepaintColours = 0x120403f;   // patterns, colours, blend, 0x4000, 0x1000000
constexpr uint32_t kFillToText[3][2] = {{kAttrFillPattern, kAttrTextBoxPattern},
                                        {kAttrFillForeColor, kAttrTextBoxColor},
                                        {kAttrFillBackColor, kAttrTextBoxBackColor}};
constexpr uint32_t kFillBits = kAttrFillPattern | kAttrFillForeColor | kAttrFillBackColor | 0x1000;
constexpr uint32_t kRepaintOnly = 0x20000000;      // set by the pictograph tool
constexpr uint32_t kPointListBackColour = 0x2, kPointListLine = 0x1;

ElementTableHandle PartsOf(const ElementRec* e)
{
    const ElementTableHandle parts(HoldsSubTable(e->flags) ? e->subTable : Handle());
    return IsElementTable(parts) ? parts : ElementTableHandle();
}

// ChangeChartTable strips the fill bits from the mask for these parts, so a fill change reaches
// neither their elements nor their stored format. Parts 3 and 4 count as lines only in a spider
// chart.
bool IsLinePart(int16_t p, int16_t chartType)
{
    switch (p) {
    case 22: case 36: case 60: case 63: case 105: case 106: case 122: case 123: case 298: case 321:
        return true;
    case 3: case 4:
        return chartType == kChartTypeSpider;
    default:
        return false;
    }
}

void SetByte(GraphicElement* g, int offset, uint8_t value) { reinterpret_cast<uint8_t*>(g)[offset] = value; }
uint8_t GetByte(const GraphicElement* g, int offset) { return reinterpret_cast<const uint8_t*>(g)[offset]; }
void SetTextByte(TextElement* t, int offset, uint8_t value) { reinterpret_cast<uint8_t*>(t)[offset] = value; }

}  // namespace

void SetChartFormat(DocWindow, ElementRec* element, AttribChangeRec* change, int16_t chartId, int16_t chartType,
                    int16_t dirty)
{
    // Call this after the element has received the change: ModFormat is handed a copy of the
    // element as it stands now, with the mask telling which attributes to take. Parts 146 and 251
    // store nothing.
    const int16_t p = int16_t(std::abs(element->partId));
    if (p == 146 || p == 251)
        return;
    // The part, series and category may be redirected below, and only this copy may carry that;
    // the element in the table keeps its own identity.
    ElementRec copy = *element;
    if (p == 88) {
        // A contour legend entry's format is that of the levels it stands for.
        if (const int16_t target = LegendToChartID(chartType, 88); target != 0)
            copy.partId = target;
    }
    else if (p == 250)
        copy.partId = -226;
    uint32_t mask = change->mask;
    if ((element->flags & kElemFlagException) && element->type == kDrawingTypeFSymbol && element->data
        && (p == 21 || p == 64 || p == 65)) {
        // One element holds many symbols here, and polyOffset is the 1-based number of the picked
        // one. With polyOffset 3 the record read starts two records after the header. A number
        // outside 1 to count leaves the element's own part, series and category in use.
        const int32_t count = (GetHandleSize(element->data) - kFastSymbolHeaderSize) / int32_t(sizeof(FastSymbolRec));
        const int32_t picked = element->polyOffset;
        if (picked >= 1 && picked <= count) {
            FastSymbolRec symbol{};
            std::memcpy(&symbol, *element->data + kFastSymbolHeaderSize + (picked - 1) * sizeof symbol, sizeof symbol);
            copy.partId = symbol.partId;
            copy.series = symbol.series;
            copy.category = symbol.point;
            // For a single-point change the flag word at the start of the symbol data is updated
            // too. Bits are only ever added to it here.
            if (ExceptionFlag) {
                uint32_t header = 0;
                std::memcpy(&header, *element->data, sizeof header);
                if (mask & 0x400)
                    header |= kPointListBackColour;
                if (mask & (0x800000 | 0x8000))
                    header |= kPointListLine;
                std::memcpy(*element->data, &header, sizeof header);
            }
        }
    }
    if ((mask & kAttrIsText) && (mask & kAttrTextSizeStep))
        mask = (mask & ~uint32_t(kAttrTextSizeStep)) | kAttrTextSize;   // the element holds the stepped size
    ModFormat(chartId, &copy, mask, ExceptionFlag, dirty);
}

int16_t FormatChartTX(int16_t chartId, ElementRec* text, AttribChangeRec* change, int16_t exception, int16_t dirty)
{
    // Styled text keeps its attributes inside its packed data, so they are unpacked into a scratch
    // element, changed there and passed to ModFormat from there. The four bits removed here never
    // reach the format list by this route.
    uint32_t mask = change->mask & ~uint32_t(0x1 | 0x4 | 0x1000000 | 0x2000000);
    ElementRec scratch{};
    scratch.partId = text->partId;
    scratch.series = text->series;
    scratch.category = text->category;
    scratch.flags = kElemFlagText;
    TXScanPackedFormats(text->data, &scratch.attr.text);
    // A copy, so that SetTextInfo is not given the text record of the shared change, which the
    // next part still needs.
    TextElement wanted = change->text;
    SetTextInfo(&scratch.attr.text, &wanted, change->fontDescriptor, mask);
    // SetTextInfo has already applied the step to the scratch element, so the result is stored as
    // a plain size.
    if (mask & kAttrTextSizeStep)
        mask = (mask & ~uint32_t(kAttrTextSizeStep)) | kAttrTextSize;
    ModFormat(chartId, &scratch, mask, exception, dirty);
    return 1;
}

void FormatFromLegend(DocWindow window, ElementTableHandle parts, int16_t legendIndex, int16_t chartType)
{
    // Changes table elements only and writes nothing to the format list; ChangeChartTable has
    // stored the entry's format before calling this.
    if (!IsElementTable(parts) || legendIndex < 0 || legendIndex >= (*parts)->capacity)
        return;
    // Copied by value, as the loop below writes to elements of the same table.
    const ElementRec legend = *ElementAt(parts, legendIndex);
    const int16_t target = LegendToChartID(chartType, int16_t(std::abs(legend.partId)));
    if (target == 0)
        return;
    const bool intensity = chartType == kChartTypeIntensityScatter || chartType == kChartTypePairedIntensityScatter;
    ForEachLinked(parts, [&](int16_t i) {
        ElementRec* e = ElementAt(parts, i);
        if (std::abs(e->partId) != std::abs(target))
            return;
        // Intensity charts match on byte 14 of the graphic attributes, which counts from 0 while
        // the entry's series counts from 1: entry 3 recolours the elements holding 2. Only the
        // fill colour is passed on. In the other charts the series must be equal and the whole
        // attribute record is replaced.
        if (intensity) {
            if (GetByte(&e->attr.graphic, 14) != uint8_t(legend.series - 1))
                return;
            SetByte(&e->attr.graphic, 5, legend.attr.graphic.fillColor);
            SetByte(&e->attr.graphic, 25, legend.attr.graphic.fillColor);
        } else {
            if (e->series != legend.series)
                return;
            e->attr = legend.attr;
        }
        const LargeRectRec r = e->bounds;
        InvalXRect(window, &r);
    });
}

void SetChartShadow(DocWindow window, ElementRec* chart, AttribChangeRec* change)
{
    const ElementTableHandle parts = PartsOf(chart);
    const int16_t chartId = chart->series, chartType = chart->category;
    const bool threeD = chart->type == kDrawingTypeChart3D;
    change->invalidate = 1;
    ForEachLinked(parts, [&](int16_t i) {
        ElementRec* e = ElementAt(parts, i);
        if (e->flags & kElemFlagText)
            return;
        const int16_t p = int16_t(std::abs(e->partId));
        const bool always = p == 41 || p == 226 || p == 250;
        // These four parts take the shadow only in a chart that is not 3D, and only when the
        // element is not a CPolyLine.
        const bool unlessFlat = (p == 9 || p == 56 || p == 73 || p == 81) && !threeD && e->type != kDrawingTypeCPolyLine;
        if (!always && !unlessFlat)
            return;
        change->target = e;
        QVSendMessage(e->classProc, kMsgSetGraphics, window, change);
        // The element is looked up again by index, since a pointer into the table may be stale
        // after the message.
        SetChartFormat(window, ElementAt(parts, i), change, chartId, chartType, 0);
    });
}

int16_t ChangeChartTable(DocWindow window, ElementRec* chart, AttribChangeRec* change, int16_t textChange)
{
    // The walk overwrites invalidate for each part, so the caller's value is kept and restored
    // after the loop.
    const int16_t keptInvalidate = change->invalidate;
    // Read before any message is sent, because chart points to an element record and is not used
    // once the walk has begun.
    const int16_t chartId = chart->series, chartType = chart->category;
    const uint32_t chartPartId = uint32_t(chart->partId);
    const ElementTableHandle parts = PartsOf(chart);
    OtherInfoHandle info = WindowOtherInfo(window);
    const bool partMode = info && (**info).selPart >= 0;
    const bool graphic = !textChange;
    // Colour and pattern changes are stored with dirty 0, the rest with 1. This is settled before
    // the mask is widened or trimmed below.
    const int16_t dirty = graphic ? ((change->mask & kRepaintColours) ? 0 : 1) : ((change->mask & kAttrTextColor) ? 0 : 1);

    bool fillChange = false, copied = false;
    // With parts selected, a fill change should also colour the boxes of selected text labels. The
    // fill bytes are copied into the text fields and the matching mask bits added, for example
    // graphic byte 2 to text byte 14. A change of the back colour alone does not start this.
    if (partMode && graphic && (change->mask & (kAttrFillPattern | kAttrFillForeColor | 0x4000))) {
        fillChange = true;
        static constexpr int kTextByte[3] = {15, 14, 25};
        static constexpr int kGraphicByte[3] = {0, 2, 4};
        for (int k = 0; k < 3; ++k) {
            if (!(change->mask & kFillToText[k][0]))
                continue;
            change->mask |= kFillToText[k][1];
            SetTextByte(&change->text, kTextByte[k], GetByte(&change->graphic, kGraphicByte[k]));
            copied = true;
        }
    }

    int16_t counted = 0;
    bool legendChanged = false;
    ForEachLinked(parts, [&](int16_t i) {
        ElementRec* e = ElementAt(parts, i);
        if (partMode && !(e->flags & kElemFlagSelected))
            return;
        // Styled text takes text changes only, even when a fill change is being carried over to
        // other labels.
        if (e->type == kDrawingTypeTX && graphic)
            return;
        const int16_t p = int16_t(std::abs(e->partId));
        if (!partMode && chartPartId == 0 && (p == 68 || p == 88))
            return;
        // Off for each part, except part 88 below, since the area is repainted once after the
        // loop.
        change->invalidate = 0;
        change->target = e;
        const uint32_t mask = change->mask;
        if (e->type == kDrawingTypeTX && textChange) {
            FormatChartTX(chartId, e, change, ExceptionFlag, dirty);
        } else if ((e->flags & kElemFlagText) && (textChange || fillChange)) {
            // The net effect is that 0x4 and 0x4000 are dropped while 0x1 survives if it was set.
            // kAttrIsText must be on for SetChartFormat to turn a size step into a size.
            const bool hadFillPattern = (change->mask & 0x1) != 0;
            change->mask &= ~uint32_t(0x1 | 0x4 | 0x4000);
            change->mask |= kAttrIsText;
            if (hadFillPattern)
                change->mask |= 0x1;
            QVSendMessage(e->classProc, kMsgSetAttributes, window, change);
            SetChartFormat(window, ElementAt(parts, i), change, chartId, chartType, dirty);
        } else if (!(e->flags & kElemFlagText) && graphic) {
            // If this is the only part selected, counted stays 0 and the function ends without a
            // repaint or rebuild.
            if (p == 247) {
                change->mask = mask;
                return;   // left alone and not counted
            }
            if (IsLinePart(p, chartType))
                change->mask &= ~kFillBits;
            if (p == 88)
                change->invalidate = 1;
            if (copied)
                change->mask &= ~uint32_t(0x1000000 | 0x2000000 | 0x10000000 | 0x40000000);
            QVSendMessage(e->classProc, kMsgSetGraphics, window, change);
            e = ElementAt(parts, i);
            // Done after the message and before SetChartFormat, so that these pattern values, with
            // their mask bits, are what the format list stores.
            if (IsTableLikeChart(chartType)) {
                if (p == 11 || p == 78 || p == 79) {
                    e->attr.graphic.fillPattern = 1;
                    e->attr.graphic.blendKind = 0;
                    change->mask |= 0x200001;
                } else if (p == 73 || p == 81 || p == 164 || p == 167 || p == 170 || p == 234) {
                    e->attr.graphic.linePattern = 1;
                    change->mask |= kAttrLinePattern;
                }
            }
            SetChartFormat(window, e, change, chartId, chartType, dirty);
            // A pattern change on a legend entry needs a rebuild. A colour change without a
            // pattern change can be shown directly: the entry is set to pattern 3 with no shade
            // and its attributes are copied to its chart elements. These settings come after
            // SetChartFormat, so that call has not stored them.
            if (partMode && p == 88) {
                e = ElementAt(parts, i);
                if (change->mask & kAttrFillPattern) {
                    legendChanged = true;
                } else if (change->mask & kAttrFillForeColor) {
                    e->flags &= ~uint32_t(kElemFlagSelected);
                    e->attr.graphic.shadeLevel = 0;
                    e->attr.graphic.fillPattern = 3;
                    e->attr.graphic.fillBackColor = 0;
                    FormatFromLegend(window, parts, i, chartType);
                    if (ElementAt(parts, i)->flags & 0x2)
                        legendChanged = true;
                }
            }
        }
        // Without this, the bits stripped for one part, such as the fill bits for a line, would be
        // missing for the parts that follow.
        change->mask = mask;
        ++counted;
    });
    change->invalidate = keptInvalidate;
    if (counted == 0)
        return 1;

    const uint32_t colours = graphic ? (change->mask & kRepaintColours) : (change->mask & kAttrTextColor);
    // The order of the tests decides. A graphic change with 0x800000 only repaints, even in a pie
    // chart, because that test comes first. A plain fill colour change rebuilds a pie chart but
    // only repaints most others, and a change that no test matches rebuilds. Text changes in a
    // bullet chart return at once.
    bool rebuild = true;
    if (graphic && (change->mask & 0x800000))
        rebuild = false;
    else if (change->mask & 0x400000)
        rebuild = true;
    else if (graphic && chartType == kChartTypePie)
        rebuild = true;
    else if (textChange && chartType == kChartTypeBullet)
        return 1;
    else if (textChange && (chartType == kChartTypeOrg || IsTableLikeChart(chartType)))
        rebuild = true;
    else if (legendChanged)
        rebuild = true;
    else if (colours)
        rebuild = false;
    // Overrules whatever the tests above chose.
    if (rebuild && (change->mask & kRepaintOnly))
        rebuild = false;

    if (!rebuild) {
        LargeRectRec r{};
        // Covers the selected parts in part mode and all parts otherwise; a negative result means
        // there is no area to repaint.
        if (TableLRect(window, parts, &r, partMode ? 1 : 0, nullptr) >= 0) {
            // In a split window the drawing shows in the second pane: the parts lie that far right and down.
            Rect pane{};
            if (GetSplitPaneRect(window, 1, &pane))
                OffsetLRect(&r, QDtoLCS(window, pane.left), QDtoLCS(window, pane.top));
            InvalXRect(window, &r);
        }
        return 1;
    }
    UShowTheChart(window, chartId, 0);
    // The selection of parts has to be set up again after the chart is rebuilt.
    if (partMode)
        ReselectPieces(window);
    return 1;
}
