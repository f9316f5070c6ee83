// ChartPartDispatch.h - which record translator belongs to which chart part id, and how far a format-list
// item's stored size is trusted before a record is read from it.
//
// TranslateChartElement translates one record of part id 1-323 per call; the format-list adapter calls it
// again for each further record an item holds. Rules (one per id, PartRow below):
//   tested       the record's size in the source (as int16) above the item's size: the item is skipped
//                whole, nothing written; else one record is translated, however large the item
//   untested     as tested (an item smaller than its record is skipped, never read past); records of
//                variable length are judged against their smallest form
//   opaque       the item's bytes copied unchanged (ByteClass)
//   32-bit array item size / 4 int32 values in the destination's byte order (LongClass)
//   sized        the record's own sized translation decides what the item holds
//   value labels tested against the older show-values layout, then translated with the item's size
//   exact size   the newer record when the item is exactly its size, else the older form: a graphic
//                attribute record under the tested rule
//   one record   one record, the rest of the item skipped (the tick list item, 231)
//   string array a string array, read and written in the forms of the two streams (99)
//   nothing      no read, no write (213, 322, 323; and every id outside 1-323)
// Every row that reads names a record class with a translator; an item whose row had none would be skipped
// whole, like an item too small for its record, so a translation never reads a record it cannot lay out.
//
// | record classes                                                   | status  | built by                   |
// |------------------------------------------------------------------|---------|----------------------------|
// | ByteClass, LongClass, ShortClass, LevelInfoTypeClass, LCSTickList-,| built   |                            |
// |   MultiChartRects-, DefaultColors-, DefaultPatterns-, ChartScript- |         |                            |
// | ShowValuesClass; byValueFormat-, tXFormat-, tXShortFormatClass     | built   |                            |
// | GraphicElementClass, TextElementClass, LargeRectClass              | built   | (shared attribute records) |
// | StringArrayClass (99), FormulaTokensClass (206, 209, 210, 212)     | built   | (library core)             |
// | PackedElementHeadClass (147), LevelInfoClass (300)                 | built   | (drawing, text records)    |
// | chart-level records: General, OverlayInfo, Revision, MultipleChart | built   |                            |
// | data, curve and formula-state records                              | built   |                            |
// | statistics and candle records                                      | built   |                            |
// | axis, tick, grid records                                           | built   |                            |
// | label, legend, title, bullet records                               | built   |                            |
// | series and chart-type option records                              | built   |                            |
// | BackPlane2Class (73, drawn by 2-D charts with depth)               | built   |                            |
// | 3-D, organisation-chart, table-chart and contour records           | built   |                            |
// PartRecordBuilt answers for any class; ChartPartRecordBuilt whether an id's items are translated.
#pragma once

#include "fileio/streams/QVStream.h"

#include <cstdint>

namespace QVIO {

// The record classes the part table names (one enumerator per class; None for the ids without record).
enum class PartRecord : int16_t {
    GeneralClass,
    AxisClass,
    GridTickClass,
    BoxClass,
    ByteClass,
    SymbolClass,
    LineClass,
    AreaClass,
    PieTopFaceClass,
    GraphicElementClass,
    AxisTitlesClass,
    TickLabelClass,
    ShowValuesClass,
    LegendLabelClass,
    tTicks3dFormatClass,
    tLabels3dFormatClass,
    tOptions3dClass,
    tAxisReferenceClass,
    TickLengthClass,
    ContourClass,
    DepthClass,
    BarPlacementClass,
    BackPlane2Class,
    PolarOptionsClass,
    Table2OptionsClass,
    TextElementClass,
    tTableColumnsClass,
    tOptions3dColumnClass,
    tOptions3dLineClass,
    tOptions3dRibbonClass,
    tOptions3dWireFrameClass,
    tOptions3dSurfaceClass,
    PieOptionsClass,
    tLegendInfoClass,
    ErrorBarInfoClass,
    LabelInfoClass,
    StringArrayClass,
    CurveInfoClass,
    CurveParamClass,
    ContourTableEntryClass,
    OverlayInfoClass,
    RevisionClass,
    ErrorBarInfo2Class,
    tContourStuffClass,
    tNetPointClass,
    tEdgeClass,
    FreeContourOptionsClass,
    DirtyClass,
    TernaryOptionsClass,
    OldOrgOptionsClass,
    BulletOptionsClass,
    MultiPieOptionsClass,
    TreeNodeClass,
    OldTreeBoxClass,
    TreeLineClass,
    BulletTextClass,
    TreeTextClass,
    TargetFrameClass,
    PackedElementHeadClass,
    LargeRectClass,
    TimeLineOptionsClass,
    BubbleOptionsClass,
    BubbleClass,
    AutoMoveInfoClass,
    DataClass,
    Table2RowClass,
    Table2ColClass,
    Table2GenericTextClass,
    Table2GenericCellClass,
    SpiderOptionsClass,
    OldTreeBoxGraphicClass,
    DropLinesInfoClass,
    AxisLengthClass,
    CurveDefineOptionsClass,
    FormulaTokensClass,
    tFIdentTableClass,
    None,
    LevelInfoTypeClass,
    BulletGutterClass,
    OrgOptionsClass,
    TreeBoxClass,
    TreeBoxGraphicClass,
    TreeBoxOffsetClass,
    TreeBarClass,
    OldFrameClass,
    TickListItemClass,
    ContourRampClass,
    TreeLimitClass,
    TreeLevelInfoClass,
    t3dGridClass,
    t3dDragStuffClass,
    LCSTickListClass,
    t3dTickClass,
    t3dLabelClass,
    CandleIncClass,
    CandleDecClass,
    MatrixMapClass,
    VectorOptionsClass,
    CandleOptionsClass,
    WhiskerOptionsClass,
    HistogramOptionsClass,
    ProcessDataFormatClass,
    WhiskerClass,
    CandleIncLegClass,
    CandleDecLegClass,
    DefaultPatternsClass,
    DefaultColorsClass,
    LineOptionsClass,
    LevelInfoClass,
    t3dTitleClass,
    BinInfoRecClass,
    OgiveOptionsClass,
    ParetoOptionsClass,
    LongClass,
    MultipleChartClass,
    MultiChartRectsClass,
    QCOptionsClass,
    QCLabelsClass,
    AxisBreakClass,
    ChartScriptClass,
    PieSkirtClass
};

enum class PartRule : int8_t {
    kTested,
    kUntested,
    kOpaque,
    kLongArray,
    kSized,
    kValueLabels,
    kExactSize,
    kOneRecordRestSkipped,
    kStringArray,
    kNothing,
};

struct PartRow {
    int16_t first, last;   // the ids of the row
    PartRule rule;
    PartRecord record;     // exact size: the newer class (the older form is GraphicElementClass)
    const char* label;     // opaque and 32-bit array rows: the run's label
};

constexpr int16_t kFirstPartId = 1;
constexpr int16_t kLastPartId = 323;

// The row of id, or null for an id outside 1-323.
const PartRow* FindPartRow(int16_t partId);
// The class name, and whether it has a translator (false only for PartRecord::None).
const char* PartRecordName(PartRecord record);
bool PartRecordBuilt(PartRecord record);
// Whether items of id reach a translator (false for "nothing" rows and ids outside 1-323).
bool ChartPartRecordBuilt(int16_t partId);

// One record of part partId from an item of size bytes at the source's mark.
void TranslateChartElement(int16_t partId, int32_t size, QVStream& in, QVStream& out, TranslationData& td);

}  // namespace QVIO
