// ChartPartDispatch.cpp - the part table and the rules that decide how much of an item is read.
#include "fileio/chartrecords/ChartPartDispatch.h"

#include "fileio/chartrecords/Chart3dRecords.h"
#include "fileio/chartrecords/ChartAxisRecords.h"
#include "fileio/chartrecords/ChartDataRecords.h"
#include "fileio/chartrecords/ChartLevelRecords.h"
#include "fileio/chartrecords/ChartSeriesRecords.h"
#include "fileio/chartrecords/ChartStatisticsRecords.h"
#include "fileio/chartrecords/ChartTextRecords.h"
#include "fileio/chartrecords/CountedRecords.h"
#include "fileio/chartrecords/ExceptionRecords.h"
#include "fileio/chartrecords/OrgChartRecords.h"
#include "fileio/chartrecords/TableContourRecords.h"
#include "fileio/drawingrecords/ElementTables.h"
#include "fileio/lists/FormulaTokens.h"
#include "fileio/records/AttributeRecords.h"
#include "fileio/sheetrecords/TextRecords.h"
#include "fileio/streams/StreamUtils.h"
#include "fileio/text/StringArrayClass.h"

#include <algorithm>
#include <iterator>

namespace QVIO {

namespace {

using R = PartRecord;

// Turns a chart part id and an item size into at most one translation from a source stream to a
// target stream. The id selects a row here, the row names a record and a rule, OpsFor supplies
// that record's size and translation functions, and TranslateChartElement applies the rule to
// decide how much of the item is read. Rows must stay sorted by their first id and cover the id
// range without gaps or overlaps, because the lookup compares only the first id of a row. The
// label is set for the kOpaque and kLongArray rows and null for the others.
constexpr PartRow kPartRows[] = {
    {1, 1, PartRule::kTested, R::GeneralClass, nullptr}, // kPartGeneral
    {2, 2, PartRule::kTested, R::AxisClass, nullptr}, // kPartAxis
    {3, 9, PartRule::kTested, R::GridTickClass, nullptr}, // kPartGridTick3 .. kPartGridTick9
    {10, 15, PartRule::kTested, R::BoxClass, nullptr}, // kPartBox10 .. kPartBox15
    {16, 16, PartRule::kOpaque, R::ByteClass, "Pictures North"}, // kPartPicturesNorth
    {17, 17, PartRule::kOpaque, R::ByteClass, "Pictures South"}, // kPartPicturesSouth
    {18, 18, PartRule::kOpaque, R::ByteClass, "Pictures East"}, // kPartPicturesEast
    {19, 19, PartRule::kOpaque, R::ByteClass, "Pictures West"}, // kPartPicturesWest
    {20, 20, PartRule::kOpaque, R::ByteClass, "Pictures Top"}, // kPartPicturesTop
    {21, 21, PartRule::kTested, R::SymbolClass, nullptr}, // kPartSymbol21
    {22, 22, PartRule::kTested, R::LineClass, nullptr}, // kPartLine22
    {23, 27, PartRule::kTested, R::AreaClass, nullptr}, // kPartArea23 .. kPartArea27
    {28, 28, PartRule::kOpaque, R::ByteClass, "Depth Axes"}, // kPartDepthAxes
    {29, 29, PartRule::kOpaque, R::ByteClass, "Depth Tick"}, // kPartDepthTick
    {30, 30, PartRule::kOpaque, R::ByteClass, "Depth Grid"}, // kPartDepthGrid
    {31, 31, PartRule::kOpaque, R::ByteClass, "Depth Ard"}, // kPartDepthArd
    {32, 32, PartRule::kOpaque, R::ByteClass, "Depth Line"}, // kPartDepthLine
    {33, 37, PartRule::kTested, R::PieTopFaceClass, nullptr}, // kPartPieTopFace33 .. kPartPieTopFace37
    {38, 38, PartRule::kOpaque, R::ByteClass, "Legend Boxes"}, // kPartLegendBoxes
    {39, 39, PartRule::kOpaque, R::ByteClass, "Legend Symbols"}, // kPartLegendSymbols
    {40, 40, PartRule::kOpaque, R::ByteClass, "Legend Lines"}, // kPartLegendLines
    {41, 41, PartRule::kTested, R::GraphicElementClass, nullptr}, // kPartGraphicElement41
    {42, 42, PartRule::kTested, R::AxisTitlesClass, nullptr}, // kPartAxisTitles42
    {43, 44, PartRule::kTested, R::TickLabelClass, nullptr}, // kPartTickLabel43 .. kPartTickLabel44
    {45, 45, PartRule::kValueLabels, R::ShowValuesClass, nullptr}, // kPartShowValues45
    {46, 46, PartRule::kTested, R::LegendLabelClass, nullptr}, // kPartLegendLabel
    {47, 47, PartRule::kOpaque, R::ByteClass, "Vector"}, // kPartVector
    {48, 49, PartRule::kTested, R::GridTickClass, nullptr}, // kPartGridTick48 .. kPartGridTick49
    {50, 51, PartRule::kTested, R::tTicks3dFormatClass, nullptr}, // kPartTicks3dFormat50 .. kPartTicks3dFormat51
    {52, 52, PartRule::kTested, R::GridTickClass, nullptr}, // kPartGridTick52
    {53, 53, PartRule::kTested, R::tTicks3dFormatClass, nullptr}, // kPartTicks3dFormat53
    {54, 54, PartRule::kTested, R::tLabels3dFormatClass, nullptr}, // kPartLabels3dFormat54
    {55, 55, PartRule::kTested, R::tOptions3dClass, nullptr}, // kPartOptions3d
    {56, 56, PartRule::kTested, R::GraphicElementClass, nullptr}, // kPartGraphicElement56
    {57, 57, PartRule::kTested, R::tAxisReferenceClass, nullptr}, // kPartAxisReference
    {58, 59, PartRule::kTested, R::tLabels3dFormatClass, nullptr}, // kPartLabels3dFormat58 .. kPartLabels3dFormat59
    {60, 60, PartRule::kTested, R::LineClass, nullptr}, // kPartLine60
    {61, 61, PartRule::kTested, R::AreaClass, nullptr}, // kPartArea61
    {62, 62, PartRule::kTested, R::TickLengthClass, nullptr}, // kPartTickLength
    {63, 63, PartRule::kTested, R::BoxClass, nullptr}, // kPartBox63
    {64, 65, PartRule::kTested, R::SymbolClass, nullptr}, // kPartSymbol64 .. kPartSymbol65
    {66, 66, PartRule::kTested, R::LineClass, nullptr}, // kPartLine66
    {67, 67, PartRule::kTested, R::BoxClass, nullptr}, // kPartBox67
    {68, 68, PartRule::kTested, R::ContourClass, nullptr}, // kPartContour68
    {69, 69, PartRule::kTested, R::TickLabelClass, nullptr}, // kPartTickLabel69
    {70, 70, PartRule::kValueLabels, R::ShowValuesClass, nullptr}, // kPartShowValues70
    {71, 71, PartRule::kTested, R::DepthClass, nullptr}, // kPartDepth
    {72, 72, PartRule::kTested, R::BarPlacementClass, nullptr}, // kPartBarPlacement72
    {73, 73, PartRule::kTested, R::BackPlane2Class, nullptr}, // kPartBackPlane2
    {74, 74, PartRule::kTested, R::PolarOptionsClass, nullptr}, // kPartPolarOptions74
    {75, 77, PartRule::kValueLabels, R::ShowValuesClass, nullptr}, // kPartBarLabels .. kPartShowValues77
    {78, 79, PartRule::kTested, R::GraphicElementClass, nullptr}, // kPartGraphicElement78 .. kPartGraphicElement79
    {80, 80, PartRule::kTested, R::Table2OptionsClass, nullptr}, // kPartTable2Options
    {81, 81, PartRule::kTested, R::GraphicElementClass, nullptr}, // kPartGraphicElement81
    {82, 84, PartRule::kTested, R::TextElementClass, nullptr}, // kPartTextElement82 .. kPartTextElement84
    {85, 85, PartRule::kTested, R::tTableColumnsClass, nullptr}, // kPartTableColumns
    {86, 87, PartRule::kTested, R::GraphicElementClass, nullptr}, // kPartGraphicElement86 .. kPartGraphicElement87
    {88, 88, PartRule::kTested, R::ContourClass, nullptr}, // kPartContour88
    {89, 89, PartRule::kTested, R::tOptions3dColumnClass, nullptr}, // kPartOptions3dColumn
    {90, 90, PartRule::kTested, R::tOptions3dLineClass, nullptr}, // kPartOptions3dLine
    {91, 91, PartRule::kTested, R::tOptions3dRibbonClass, nullptr}, // kPartOptions3dRibbon
    {92, 92, PartRule::kTested, R::tOptions3dWireFrameClass, nullptr}, // kPartOptions3dWireFrame
    {93, 93, PartRule::kTested, R::tOptions3dSurfaceClass, nullptr}, // kPartOptions3dSurface
    {94, 94, PartRule::kTested, R::PolarOptionsClass, nullptr}, // kPartPolarOptions94
    {95, 95, PartRule::kTested, R::PieOptionsClass, nullptr}, // kPartPieOptions
    {96, 96, PartRule::kTested, R::tLegendInfoClass, nullptr}, // kPartLegendInfo96
    {97, 97, PartRule::kTested, R::ErrorBarInfoClass, nullptr}, // kPartErrorBarInfo
    {98, 98, PartRule::kTested, R::LabelInfoClass, nullptr}, // kPartLabelInfo
    {99, 99, PartRule::kStringArray, R::StringArrayClass, nullptr}, // kPartStringArray
    {100, 100, PartRule::kTested, R::CurveInfoClass, nullptr}, // kPartCurveInfo
    {101, 101, PartRule::kUntested, R::CurveParamClass, nullptr}, // kPartCurveParam
    {102, 102, PartRule::kOpaque, R::ByteClass, "Curve Formula"}, // kPartCurveFormula
    {103, 104, PartRule::kTested, R::LineClass, nullptr}, // kPartLine103 .. kPartLine104
    {105, 106, PartRule::kTested, R::GraphicElementClass, nullptr}, // kPartGraphicElement105 .. kPartGraphicElement106
    {107, 107, PartRule::kTested, R::ContourTableEntryClass, nullptr}, // kPartContourTableEntry
    {108, 108, PartRule::kTested, R::OverlayInfoClass, nullptr}, // kPartOverlayInfo
    {109, 109, PartRule::kTested, R::RevisionClass, nullptr}, // kPartRevision
    {110, 110, PartRule::kTested, R::ErrorBarInfo2Class, nullptr}, // kPartErrorBarInfo2_110
    {111, 114, PartRule::kTested, R::LineClass, nullptr}, // kPartLine111 .. kPartLine114
    {115, 115, PartRule::kTested, R::ErrorBarInfo2Class, nullptr}, // kPartErrorBarInfo2_115
    {116, 116, PartRule::kTested, R::tLegendInfoClass, nullptr}, // kPartLegendInfo116
    {117, 117, PartRule::kTested, R::GeneralClass, nullptr}, // kPartOverlayGeneral
    {118, 118, PartRule::kTested, R::GraphicElementClass, nullptr}, // kPartGraphicElement118
    {119, 119, PartRule::kTested, R::BarPlacementClass, nullptr}, // kPartBarPlacement119
    {120, 121, PartRule::kTested, R::AxisTitlesClass, nullptr}, // kPartAxisTitles120 .. kPartAxisTitles121
    {122, 123, PartRule::kTested, R::GraphicElementClass, nullptr}, // kPartGraphicElement122 .. kPartGraphicElement123
    {124, 124, PartRule::kTested, R::tContourStuffClass, nullptr}, // kPartContourStuff
    {125, 125, PartRule::kTested, R::tNetPointClass, nullptr}, // kPartNetPoint
    {126, 126, PartRule::kTested, R::tEdgeClass, nullptr}, // kPartEdge
    {127, 127, PartRule::kTested, R::FreeContourOptionsClass, nullptr}, // kPartFreeContourOptions
    {128, 128, PartRule::kTested, R::tTicks3dFormatClass, nullptr}, // kPartTicks3dFormat128
    {129, 129, PartRule::kTested, R::GridTickClass, nullptr}, // kPartGridTick129
    {130, 130, PartRule::kTested, R::TickLabelClass, nullptr}, // kPartTickLabel130
    {131, 131, PartRule::kTested, R::DirtyClass, nullptr}, // kPartDirty
    {132, 132, PartRule::kTested, R::TernaryOptionsClass, nullptr}, // kPartTernaryOptions
    {133, 133, PartRule::kTested, R::OldOrgOptionsClass, nullptr}, // kPartOldOrgOptions
    {134, 135, PartRule::kTested, R::GraphicElementClass, nullptr}, // kPartGraphicElement134 .. kPartGraphicElement135
    {136, 136, PartRule::kValueLabels, R::ShowValuesClass, nullptr}, // kPartShowValues136
    {137, 137, PartRule::kTested, R::BulletOptionsClass, nullptr}, // kPartBulletOptions
    {138, 138, PartRule::kTested, R::MultiPieOptionsClass, nullptr}, // kPartMultiPieOptions
    {139, 139, PartRule::kTested, R::TreeNodeClass, nullptr}, // kPartTreeNode
    {140, 140, PartRule::kTested, R::OldTreeBoxClass, nullptr}, // kPartOldTreeBox140
    {141, 141, PartRule::kTested, R::TreeLineClass, nullptr}, // kPartTreeLine141
    {142, 142, PartRule::kTested, R::BulletTextClass, nullptr}, // kPartBulletText
    {143, 143, PartRule::kOpaque, R::ByteClass, "Bullet Symbol"}, // kPartBulletSymbol
    {144, 144, PartRule::kOpaque, R::ByteClass, "Bullet Prefix"}, // kPartBulletPrefix
    {145, 145, PartRule::kTested, R::TreeTextClass, nullptr}, // kPartTreeText
    {146, 146, PartRule::kTested, R::TargetFrameClass, nullptr}, // kPartTargetFrame
    {147, 147, PartRule::kUntested, R::PackedElementHeadClass, nullptr}, // kPartPackedElementHead
    {148, 148, PartRule::kTested, R::LargeRectClass, nullptr}, // kPartLargeRect
    {149, 149, PartRule::kTested, R::TimeLineOptionsClass, nullptr}, // kPartTimeLineOptions
    {150, 150, PartRule::kTested, R::BubbleOptionsClass, nullptr}, // kPartBubbleOptions
    {151, 151, PartRule::kTested, R::GraphicElementClass, nullptr}, // kPartGraphicElement151
    {152, 152, PartRule::kTested, R::BubbleClass, nullptr}, // kPartBubble152
    {153, 154, PartRule::kTested, R::GraphicElementClass, nullptr}, // kPartGraphicElement153 .. kPartGraphicElement154
    {155, 155, PartRule::kTested, R::AutoMoveInfoClass, nullptr}, // kPartAutoMoveInfo
    {156, 156, PartRule::kTested, R::DataClass, nullptr}, // kPartData
    {157, 157, PartRule::kTested, R::OldTreeBoxClass, nullptr}, // kPartOldTreeBox157
    {158, 158, PartRule::kTested, R::Table2RowClass, nullptr}, // kPartTable2Row158
    {159, 159, PartRule::kTested, R::Table2ColClass, nullptr}, // kPartTable2Col159
    {160, 160, PartRule::kOpaque, R::ByteClass, "Table2TextIDOld"}, // kPartTable2TextIDOld
    {161, 161, PartRule::kOpaque, R::ByteClass, "Table2CellBackIDOld"}, // kPartTable2CellBackIDOld
    {162, 162, PartRule::kOpaque, R::ByteClass, "Table2TextBackIDOld"}, // kPartTable2TextBackIDOld
    {163, 163, PartRule::kTested, R::Table2GenericTextClass, nullptr}, // kPartTable2GenericText163
    {164, 164, PartRule::kExactSize, R::Table2GenericCellClass, nullptr}, // kPartTable2GenericCell164
    {165, 165, PartRule::kTested, R::BoxClass, nullptr}, // kPartBox165
    {166, 166, PartRule::kTested, R::Table2GenericTextClass, nullptr}, // kPartTable2GenericText166
    {167, 167, PartRule::kExactSize, R::Table2GenericCellClass, nullptr}, // kPartTable2GenericCell167
    {168, 168, PartRule::kUntested, R::BoxClass, nullptr}, // kPartBox168
    {169, 169, PartRule::kTested, R::Table2GenericTextClass, nullptr}, // kPartTable2GenericText169
    {170, 170, PartRule::kExactSize, R::Table2GenericCellClass, nullptr}, // kPartTable2GenericCell170
    {171, 171, PartRule::kTested, R::BoxClass, nullptr}, // kPartBox171
    {172, 172, PartRule::kTested, R::SpiderOptionsClass, nullptr}, // kPartSpiderOptions
    {173, 176, PartRule::kTested, R::BoxClass, nullptr}, // kPartBox173 .. kPartBox176
    {177, 180, PartRule::kTested, R::GraphicElementClass, nullptr}, // kPartGraphicElement177 .. kPartGraphicElement180
    {181, 182, PartRule::kExactSize, R::GridTickClass, nullptr}, // kPartGridTick181 .. kPartGridTick182
    {183, 183, PartRule::kUntested, R::GraphicElementClass, nullptr}, // kPartGraphicElement183
    {184, 184, PartRule::kTested, R::OldTreeBoxGraphicClass, nullptr}, // kPartOldTreeBoxGraphic
    {185, 186, PartRule::kTested, R::GraphicElementClass, nullptr}, // kPartGraphicElement185 .. kPartGraphicElement186
    {187, 187, PartRule::kTested, R::DropLinesInfoClass, nullptr}, // kPartDropLinesInfo
    {188, 188, PartRule::kTested, R::AxisLengthClass, nullptr}, // kPartAxisLength
    {189, 204, PartRule::kTested, R::GraphicElementClass, nullptr}, // kPartGraphicElement189 .. kPartGraphicElement204
    {205, 205, PartRule::kTested, R::CurveDefineOptionsClass, nullptr}, // kPartCurveDefineOptions
    {206, 206, PartRule::kUntested, R::FormulaTokensClass, nullptr}, // kPartFormulaTokens206
    {207, 207, PartRule::kOpaque, R::ByteClass, "Curve Define Output"}, // kPartCurveDefineOutput
    {208, 208, PartRule::kOpaque, R::ByteClass, "Curve Define Data Name"}, // kPartCurveDefineDataName
    {209, 210, PartRule::kUntested, R::FormulaTokensClass, nullptr}, // kPartFormulaTokens209 .. kPartFormulaTokens210
    {211, 211, PartRule::kTested, R::tFIdentTableClass, nullptr}, // kPartFIdentTable
    {212, 212, PartRule::kSized, R::FormulaTokensClass, nullptr}, // kPartFormulaTokens212
    {213, 213, PartRule::kNothing, R::None, nullptr}, // kPartNoRecord213
    {214, 214, PartRule::kOpaque, R::ByteClass, "Transform 3D"}, // kPartTransform3D
    {215, 215, PartRule::kUntested, R::LevelInfoTypeClass, nullptr}, // kPartLevelInfoType
    {216, 217, PartRule::kValueLabels, R::ShowValuesClass, nullptr}, // kPartShowValues216 .. kPartShowValues217
    {218, 220, PartRule::kTested, R::GraphicElementClass, nullptr}, // kPartGraphicElement218 .. kPartGraphicElement220
    {221, 222, PartRule::kValueLabels, R::ShowValuesClass, nullptr}, // kPartShowValues221 .. kPartShowValues222
    {223, 223, PartRule::kTested, R::BulletGutterClass, nullptr}, // kPartBulletGutter
    {224, 224, PartRule::kTested, R::OrgOptionsClass, nullptr}, // kPartOrgOptions
    {225, 225, PartRule::kTested, R::TreeBoxClass, nullptr}, // kPartTreeBox
    {226, 226, PartRule::kTested, R::TreeBoxGraphicClass, nullptr}, // kPartTreeBoxGraphic226
    {227, 227, PartRule::kTested, R::TreeBoxOffsetClass, nullptr}, // kPartTreeBoxOffset227
    {228, 228, PartRule::kTested, R::TreeBarClass, nullptr}, // kPartTreeBar
    {229, 229, PartRule::kTested, R::GraphicElementClass, nullptr}, // kPartGraphicElement229
    {230, 230, PartRule::kTested, R::OldFrameClass, nullptr}, // kPartOldFrame
    {231, 231, PartRule::kOneRecordRestSkipped, R::TickListItemClass, nullptr}, // kPartTickListItem
    {232, 232, PartRule::kTested, R::ContourRampClass, nullptr}, // kPartContourRamp
    {233, 233, PartRule::kTested, R::Table2GenericTextClass, nullptr}, // kPartTable2GenericText233
    {234, 234, PartRule::kExactSize, R::Table2GenericCellClass, nullptr}, // kPartTable2GenericCell234
    {235, 235, PartRule::kTested, R::BoxClass, nullptr}, // kPartBox235
    {236, 236, PartRule::kTested, R::BubbleClass, nullptr}, // kPartBubble236
    {237, 238, PartRule::kTested, R::GraphicElementClass, nullptr}, // kPartGraphicElement237 .. kPartGraphicElement238
    {239, 239, PartRule::kTested, R::TreeLimitClass, nullptr}, // kPartTreeLimit
    {240, 240, PartRule::kTested, R::TreeBoxGraphicClass, nullptr}, // kPartTreeBoxGraphic240
    {241, 241, PartRule::kTested, R::TextElementClass, nullptr}, // kPartTextElement241
    {242, 242, PartRule::kTested, R::TickLabelClass, nullptr}, // kPartTickLabel242
    {243, 244, PartRule::kValueLabels, R::ShowValuesClass, nullptr}, // kPartOverlaySymbolLabels .. kPartOverlayBarLabels
    {245, 245, PartRule::kTested, R::GraphicElementClass, nullptr}, // kPartGraphicElement245
    {246, 246, PartRule::kOpaque, R::ByteClass, "Curve Define Formula"}, // kPartCurveDefineFormula
    {247, 247, PartRule::kTested, R::TreeBoxGraphicClass, nullptr}, // kPartTreeBoxGraphic247
    {248, 248, PartRule::kTested, R::TreeBoxOffsetClass, nullptr}, // kPartTreeBoxOffset248
    {249, 249, PartRule::kTested, R::TreeLevelInfoClass, nullptr}, // kPartTreeLevelInfo
    {250, 250, PartRule::kTested, R::TreeBoxGraphicClass, nullptr}, // kPartTreeBoxGraphic250
    {251, 251, PartRule::kTested, R::TreeLineClass, nullptr}, // kPartTreeLine251
    {252, 252, PartRule::kOpaque, R::ByteClass, "CX Truth"}, // kPartCXTruth
    {253, 253, PartRule::kTested, R::GraphicElementClass, nullptr}, // kPartGraphicElement253
    {254, 254, PartRule::kTested, R::t3dGridClass, nullptr}, // kPart3dGrid
    {255, 255, PartRule::kExactSize, R::t3dGridClass, nullptr}, // kPartGraphicElement255: the minor 3-D grid
    {256, 256, PartRule::kTested, R::t3dDragStuffClass, nullptr}, // kPart3dDragStuff256
    {257, 257, PartRule::kTested, R::GraphicElementClass, nullptr}, // kPartGraphicElement257
    {258, 258, PartRule::kTested, R::t3dDragStuffClass, nullptr}, // kPart3dDragStuff258
    {259, 260, PartRule::kTested, R::GraphicElementClass, nullptr}, // kPartGraphicElement259 .. kPartGraphicElement260
    {261, 261, PartRule::kValueLabels, R::ShowValuesClass, nullptr}, // kPartShowValues261
    {262, 262, PartRule::kSized, R::LCSTickListClass, nullptr}, // kPartLCSTickList
    {263, 268, PartRule::kTested, R::t3dTickClass, nullptr}, // kPart3dTick263 .. kPart3dTick268
    {269, 271, PartRule::kTested, R::t3dLabelClass, nullptr}, // kPart3dLabel269 .. kPart3dLabel271
    {272, 273, PartRule::kTested, R::GraphicElementClass, nullptr}, // kPartGraphicElement272 .. kPartGraphicElement273
    {274, 274, PartRule::kExactSize, R::CandleIncClass, nullptr}, // kPartCandleInc274
    {275, 275, PartRule::kExactSize, R::CandleDecClass, nullptr}, // kPartCandleDec275
    {276, 276, PartRule::kUntested, R::MatrixMapClass, nullptr}, // kPartMatrixMap
    {277, 277, PartRule::kTested, R::GraphicElementClass, nullptr}, // kPartGraphicElement277
    {278, 278, PartRule::kOpaque, R::ByteClass, "Matrix Single Opt"}, // kPartMatrixSingleOpt
    {279, 279, PartRule::kOpaque, R::ByteClass, "Matrix Multi Opt"}, // kPartMatrixMultiOpt
    {280, 280, PartRule::kTested, R::VectorOptionsClass, nullptr}, // kPartVectorOptions
    {281, 281, PartRule::kTested, R::CandleOptionsClass, nullptr}, // kPartCandleOptions
    {282, 282, PartRule::kTested, R::WhiskerOptionsClass, nullptr}, // kPartWhiskerOptions
    {283, 283, PartRule::kOpaque, R::ByteClass, "XY Vec Options"}, // kPartXYVecOptions
    {284, 284, PartRule::kTested, R::HistogramOptionsClass, nullptr}, // kPartHistogramOptions
    {285, 285, PartRule::kTested, R::ProcessDataFormatClass, nullptr}, // kPartProcessDataFormat
    {286, 287, PartRule::kTested, R::GraphicElementClass, nullptr}, // kPartGraphicElement286 .. kPartGraphicElement287
    {288, 288, PartRule::kTested, R::WhiskerClass, nullptr}, // kPartWhisker
    {289, 289, PartRule::kTested, R::CandleIncLegClass, nullptr}, // kPartCandleIncLeg
    {290, 290, PartRule::kTested, R::CandleDecLegClass, nullptr}, // kPartCandleDecLeg
    {291, 292, PartRule::kTested, R::TickLabelClass, nullptr}, // kPartTickLabel291 .. kPartTickLabel292
    {293, 293, PartRule::kSized, R::DefaultPatternsClass, nullptr}, // kPartDefaultPatterns
    {294, 294, PartRule::kSized, R::DefaultColorsClass, nullptr}, // kPartDefaultColors
    {295, 295, PartRule::kOpaque, R::ByteClass, "Matrix Map Strings"}, // kPartMatrixMapStrings
    {296, 296, PartRule::kOpaque, R::ByteClass, "Matrix Cell Info"}, // kPartMatrixCellInfo
    {297, 297, PartRule::kTested, R::LineOptionsClass, nullptr}, // kPartLineOptions
    {298, 298, PartRule::kTested, R::AreaClass, nullptr}, // kPartArea298
    {299, 299, PartRule::kTested, R::DropLinesInfoClass, nullptr}, // kPartOverlayDropLinesInfo
    {300, 300, PartRule::kTested, R::LevelInfoClass, nullptr}, // kPartLevelInfo
    {301, 303, PartRule::kTested, R::t3dTitleClass, nullptr}, // kPart3dTitle301 .. kPart3dTitle303
    {304, 304, PartRule::kTested, R::Table2RowClass, nullptr}, // kPartTable2Row304
    {305, 305, PartRule::kTested, R::Table2ColClass, nullptr}, // kPartTable2Col305
    {306, 306, PartRule::kTested, R::Table2RowClass, nullptr}, // kPartTable2Row306
    {307, 307, PartRule::kTested, R::Table2ColClass, nullptr}, // kPartTable2Col307
    {308, 308, PartRule::kTested, R::GraphicElementClass, nullptr}, // kPartGraphicElement308
    {309, 309, PartRule::kTested, R::BinInfoRecClass, nullptr}, // kPartBinInfoRec
    {310, 310, PartRule::kTested, R::OgiveOptionsClass, nullptr}, // kPartOgiveOptions
    {311, 311, PartRule::kTested, R::ParetoOptionsClass, nullptr}, // kPartParetoOptions
    {312, 312, PartRule::kTested, R::LineOptionsClass, nullptr}, // kPartOverlayLineOptions
    {313, 313, PartRule::kLongArray, R::LongClass, "Drawn Ticks 3D Info"}, // kPartDrawnTicks3DInfo
    {314, 314, PartRule::kTested, R::MultipleChartClass, nullptr}, // kPartMultipleChart
    {315, 315, PartRule::kUntested, R::MultiChartRectsClass, nullptr}, // kPartMultiChartRects
    {316, 316, PartRule::kTested, R::QCOptionsClass, nullptr}, // kPartQCOptions
    {317, 317, PartRule::kTested, R::QCLabelsClass, nullptr}, // kPartQCLabels
    {318, 318, PartRule::kTested, R::AxisBreakClass, nullptr}, // kPartAxisBreak
    {319, 319, PartRule::kUntested, R::ChartScriptClass, nullptr}, // kPartChartScript
    {320, 320, PartRule::kTested, R::PieSkirtClass, nullptr}, // kPartPieSkirt
    {321, 321, PartRule::kTested, R::BoxClass, nullptr}, // kPartBox321
    {322, 323, PartRule::kNothing, R::None, nullptr}, // kPartNoRecord322 .. kPartNoRecord323
};

// What the dispatcher needs of a built record class: its smallest size in the source (a fixed record's
// size; the head of a variable one) and one translation from an item of the given size.
struct RecordOps {
    // Besides giving the size, this pointer marks a record as supported: PartRecordBuilt and
    // TranslateChartElement both take null to mean that there is no translator. A record whose
    // size is never tested therefore still needs a function here.
    int32_t (*inputSize)(QVStream& in) = nullptr;
    // May be null while inputSize is set. That happens for the four records that
    // TranslateChartElement builds itself, so a rule that calls this pointer must not be paired
    // with one of them in the table.
    void (*translate)(QVStream& in, QVStream& out, int32_t size, TranslationData& td) = nullptr;
};

// Size function for records with one fixed layout, where C supplies a nested type called data. The
// answer depends on the stream it is asked about, so it has to be computed for each source and
// cannot be kept as one constant per class.
template <typename C>
int32_t FixedSize(QVStream& in)
{
    // An empty data value is passed just so that its type selects the layout. The alignment
    // parameters and the version information both come from the input stream, which makes the
    // result the size in the source and not the size of the struct in memory or in the output.
    return StreamUtils::GetSizeForAlignment(typename C::data{}, in.GetTranslationParams(), in.GetVPRInfo());
}

// Adapts a class whose Translate takes no size to the common function pointer type. The size
// parameter is left unnamed because it is ignored: the class alone decides how much it reads, so a
// check against the item size has to happen before this call.
template <typename C>
void TranslateFixed(QVStream& in, QVStream& out, int32_t, TranslationData& td)
{
    // A new object is built for each call, so no field values carry over from one item to the
    // next.
    C().Translate(in, out, td);
}

// Counterpart of TranslateFixed for classes whose length varies. The item size is handed on
// because such a class can need it to know where its data ends.
template <typename C>
void TranslateSized(QVStream& in, QVStream& out, int32_t size, TranslationData& td)
{
    // The size goes third, before the translation data. A class that takes these two arguments in
    // the other order needs its own adapter, as the formula tokens do.
    C().Translate(in, out, size, td);
}

// Size function for records described by a constant instead of a data layout. The stream is
// ignored, so the minimum is the same for each source version and alignment. With kBytes at 0 the
// function mainly serves to make inputSize non-null.
template <int32_t kBytes>
int32_t HeadSize(QVStream&)
{
    // Under the tested rule this is a lower bound and not the whole length: with kBytes at 4, an
    // item of 3 bytes is skipped, while items of 4 and of 400 bytes are both translated.
    return kBytes;
}

// Written out by hand because FormulaTokensClass takes the size as its last argument, where
// TranslateSized would pass it third.
void TranslateFormulaTokens(QVStream& in, QVStream& out, int32_t size, TranslationData& td)
{
    FormulaTokensClass().Translate(in, out, td, size);
}

// Maps a record to its pair of functions, and is the single place that says which records can be
// translated. A new record class needs an entry here as well as a table row and a name in
// PartRecordName; without the entry its items are skipped and it is reported as not built.
RecordOps OpsFor(PartRecord record)
{
    // The result is a small value made on each call, so there is no shared state to set up before
    // the first use or to protect between callers.
    switch (record) {
    // This is the long form of what the macro below produces. Both functions are instantiated from
    // the same class, which ties the size used in the test to the record that is then read.
    case R::GraphicElementClass: return {FixedSize<GraphicElementClass>, TranslateFixed<GraphicElementClass>};
    case R::TextElementClass: return {FixedSize<TextElementClass>, TranslateFixed<TextElementClass>};
    case R::LargeRectClass: return {FixedSize<LargeRectClass>, TranslateFixed<LargeRectClass>};
    case R::LevelInfoClass: return {FixedSize<LevelInfoClass>, TranslateFixed<LevelInfoClass>};
#define QVIO_FIXED_ROW(Class) \
    case R::Class: return {FixedSize<Class>, TranslateFixed<Class>};
    // Chart-level records.
    QVIO_FIXED_ROW(GeneralClass)
    QVIO_FIXED_ROW(OverlayInfoClass)
    QVIO_FIXED_ROW(RevisionClass)
    QVIO_FIXED_ROW(MultipleChartClass)
    // Label, legend, title and bullet records.
    QVIO_FIXED_ROW(AxisTitlesClass)
    QVIO_FIXED_ROW(LabelInfoClass)
    QVIO_FIXED_ROW(LegendLabelClass)
    QVIO_FIXED_ROW(tLegendInfoClass)
    QVIO_FIXED_ROW(BulletGutterClass)
    QVIO_FIXED_ROW(BulletOptionsClass)
    QVIO_FIXED_ROW(BulletTextClass)
    QVIO_FIXED_ROW(TargetFrameClass)
    QVIO_FIXED_ROW(OldFrameClass)
    // Axis, tick and grid records.
    QVIO_FIXED_ROW(AxisClass)
    QVIO_FIXED_ROW(AxisBreakClass)
    QVIO_FIXED_ROW(AxisLengthClass)
    QVIO_FIXED_ROW(AutoMoveInfoClass)
    QVIO_FIXED_ROW(GridTickClass)
    QVIO_FIXED_ROW(TickLabelClass)
    QVIO_FIXED_ROW(TickLengthClass)
    QVIO_FIXED_ROW(tAxisReferenceClass)
    // Series and chart-type option records.
    QVIO_FIXED_ROW(AreaClass)
    QVIO_FIXED_ROW(BoxClass)
    QVIO_FIXED_ROW(LineClass)
    QVIO_FIXED_ROW(PieSkirtClass)
    QVIO_FIXED_ROW(BackPlane2Class)
    QVIO_FIXED_ROW(BubbleClass)
    QVIO_FIXED_ROW(PieTopFaceClass)
    QVIO_FIXED_ROW(SymbolClass)
    QVIO_FIXED_ROW(BarPlacementClass)
    QVIO_FIXED_ROW(DepthClass)
    QVIO_FIXED_ROW(DropLinesInfoClass)
    QVIO_FIXED_ROW(LineOptionsClass)
    QVIO_FIXED_ROW(ErrorBarInfoClass)
    QVIO_FIXED_ROW(ErrorBarInfo2Class)
    QVIO_FIXED_ROW(MultiPieOptionsClass)
    QVIO_FIXED_ROW(PieOptionsClass)
    QVIO_FIXED_ROW(PolarOptionsClass)
    QVIO_FIXED_ROW(SpiderOptionsClass)
    QVIO_FIXED_ROW(BubbleOptionsClass)
    QVIO_FIXED_ROW(VectorOptionsClass)
    QVIO_FIXED_ROW(TernaryOptionsClass)
    QVIO_FIXED_ROW(TimeLineOptionsClass)
    // Statistics and candle chart records.
    QVIO_FIXED_ROW(HistogramOptionsClass)
    QVIO_FIXED_ROW(OgiveOptionsClass)
    QVIO_FIXED_ROW(ParetoOptionsClass)
    QVIO_FIXED_ROW(QCOptionsClass)
    QVIO_FIXED_ROW(QCLabelsClass)
    QVIO_FIXED_ROW(CandleIncClass)
    QVIO_FIXED_ROW(CandleDecClass)
    QVIO_FIXED_ROW(CandleIncLegClass)
    QVIO_FIXED_ROW(CandleDecLegClass)
    QVIO_FIXED_ROW(WhiskerClass)
    QVIO_FIXED_ROW(CandleOptionsClass)
    QVIO_FIXED_ROW(WhiskerOptionsClass)
    // Data, curve and formula-state records.
    QVIO_FIXED_ROW(DataClass)
    QVIO_FIXED_ROW(CurveInfoClass)
    QVIO_FIXED_ROW(CurveParamClass)
    QVIO_FIXED_ROW(CurveDefineOptionsClass)
    QVIO_FIXED_ROW(tFIdentTableClass)
    QVIO_FIXED_ROW(DirtyClass)
    QVIO_FIXED_ROW(ProcessDataFormatClass)
    QVIO_FIXED_ROW(BinInfoRecClass)
    QVIO_FIXED_ROW(MatrixMapClass)
    // Three-dimensional chart records.
    QVIO_FIXED_ROW(tTicks3dFormatClass)
    QVIO_FIXED_ROW(tLabels3dFormatClass)
    QVIO_FIXED_ROW(tOptions3dClass)
    QVIO_FIXED_ROW(tOptions3dColumnClass)
    QVIO_FIXED_ROW(tOptions3dLineClass)
    QVIO_FIXED_ROW(tOptions3dRibbonClass)
    QVIO_FIXED_ROW(tOptions3dWireFrameClass)
    QVIO_FIXED_ROW(tOptions3dSurfaceClass)
    QVIO_FIXED_ROW(t3dGridClass)
    QVIO_FIXED_ROW(t3dDragStuffClass)
    QVIO_FIXED_ROW(t3dTickClass)
    QVIO_FIXED_ROW(t3dLabelClass)
    QVIO_FIXED_ROW(t3dTitleClass)
    // Organisation-chart records.
    QVIO_FIXED_ROW(OrgOptionsClass)
    QVIO_FIXED_ROW(OldOrgOptionsClass)
    QVIO_FIXED_ROW(TreeBoxClass)
    QVIO_FIXED_ROW(OldTreeBoxClass)
    QVIO_FIXED_ROW(TreeBoxGraphicClass)
    QVIO_FIXED_ROW(OldTreeBoxGraphicClass)
    QVIO_FIXED_ROW(TreeBarClass)
    QVIO_FIXED_ROW(TreeBoxOffsetClass)
    QVIO_FIXED_ROW(TreeLineClass)
    QVIO_FIXED_ROW(TreeTextClass)
    QVIO_FIXED_ROW(TreeLimitClass)
    QVIO_FIXED_ROW(TreeLevelInfoClass)
    QVIO_FIXED_ROW(TreeNodeClass)
    // Table-chart records.
    QVIO_FIXED_ROW(Table2OptionsClass)
    QVIO_FIXED_ROW(Table2RowClass)
    QVIO_FIXED_ROW(Table2ColClass)
    QVIO_FIXED_ROW(tTableColumnsClass)
    QVIO_FIXED_ROW(Table2GenericTextClass)
    QVIO_FIXED_ROW(Table2GenericCellClass)
    // Contour records.
    QVIO_FIXED_ROW(ContourClass)
    QVIO_FIXED_ROW(ContourTableEntryClass)
    QVIO_FIXED_ROW(ContourRampClass)
    QVIO_FIXED_ROW(FreeContourOptionsClass)
    QVIO_FIXED_ROW(tContourStuffClass)
    QVIO_FIXED_ROW(tNetPointClass)
    QVIO_FIXED_ROW(tEdgeClass)
#undef QVIO_FIXED_ROW
    // The tick list's smallest form is its count.
    case R::TickListItemClass: return {HeadSize<2>, TranslateSized<TickListItemClass>};
    // A mixed pair: the minimum is the stored size declared by the class, not one computed from a
    // data layout, while the translation still ignores the item size. The stream's alignment
    // therefore plays no part in the test for this record.
    case R::LevelInfoTypeClass: return {HeadSize<LevelInfoTypeClass::kStoredSize>, TranslateFixed<LevelInfoTypeClass>};
    // Only the head has to be present for the item to be accepted. The full item size is then
    // passed on, since the part after the head can differ in length from one item to the next.
    case R::MultiChartRectsClass: return {HeadSize<MultiChartRectsClass::kHeadSize>, TranslateSized<MultiChartRectsClass>};
    // Same scheme as the entry above: an item shorter than the head is skipped whole, and a longer
    // one is handed over together with its size.
    case R::ChartScriptClass: return {HeadSize<ChartScriptClass::kHeadSize>, TranslateSized<ChartScriptClass>};
    // The one table row with this record uses kSized, which never calls the size function. The
    // zero is there to mark the record as built, and an item of any size reaches the class.
    case R::LCSTickListClass: return {HeadSize<0>, TranslateSized<LCSTickListClass>};
    // Also reached through a kSized row, so the class receives the item size unchecked. The
    // zero-byte head would let an empty item through even under the tested rule.
    case R::DefaultColorsClass: return {HeadSize<0>, TranslateSized<DefaultColorsClass>};
    // Handled just like the default colours: no minimum, and the length of the item is left for
    // the class to deal with.
    case R::DefaultPatternsClass: return {HeadSize<0>, TranslateSized<DefaultPatternsClass>};
    // The table uses this record under two rules. Parts 206, 209 and 210 go through the size test,
    // so an item of 1 byte is skipped there. Part 212 is kSized and bypasses the test, so the same
    // 1-byte item would be passed to the class.
    case R::FormulaTokensClass: return {HeadSize<2>, TranslateFormulaTokens};
    // A packed table starts with its 32-bit length.
    case R::PackedElementHeadClass: return {HeadSize<4>, TranslateFixed<PackedElementHeadClass>};
    // Rows with rules of their own, translated by the dispatcher itself.
    case R::ByteClass:
    case R::LongClass:
    case R::ShowValuesClass:
    case R::StringArrayClass:
        // A non-null size function with a null translation says that the record is supported but
        // has to be built with something this table of functions cannot supply: a label, a part id
        // or string parameters. The rules kOpaque, kLongArray, kValueLabels and kStringArray do
        // this without touching the null pointer, so these records must stay under those rules.
        return {HeadSize<0>, nullptr};
    default:
        // Both pointers stay null, which callers read as no translator. Of the records used in the
        // part table only None ends up here, and its rows carry kNothing, so they are dropped
        // before this function is asked.
        return {};
    }
}

// Moves the input past an item that will not be translated, so that the next read starts behind
// it. Nothing is written to the output, which means that a skipped item leaves no trace there.
void SkipItem(QVStream& in, int32_t size)
{
    // The seek is relative, so a negative size would move the marker backwards into data already
    // read. Zero and negative sizes leave the marker where it is.
    if (size > 0)
        in.SetMarker(size, kStreamFromCurrent);
}

// The tested rule: skip an item smaller than the record, else translate one record.
void TranslateTested(const RecordOps& ops, int32_t size, QVStream& in, QVStream& out, TranslationData& td)
{
    // The size is narrowed to 16 signed bits before the comparison, so the test relies on record
    // sizes of at most 32767 bytes. The item size stays at 32 bits and may be much larger than
    // that.
    const int16_t recordSize = static_cast<int16_t>(ops.inputSize(in));
    // An exact fit is accepted. For a record of 20 bytes in the source, an item of 19 is skipped
    // and items of 20 and 50 are translated. A zero or negative item size fails against any record
    // of at least one byte.
    if (recordSize > size) {
        // The whole item is passed over, including the bytes that are there, because a record read
        // from a short item would run on into the data of whatever follows.
        SkipItem(in, size);
        return;
    }
    // For fixed records the size is dropped inside the adapter, so exactly one record is handled.
    // If the item is longer than that, the bytes left over are not skipped here; only
    // kOneRecordRestSkipped moves past a remainder.
    ops.translate(in, out, size, td);
}

// Reads a complete string array and writes it again in the form the target expects. It takes no
// item size, so the extent of the read comes from the array's own format and the parameters set
// below, with no test for a short item and no skip afterwards.
void TranslateStringArray(QVStream& in, QVStream& out)
{
    // One object serves both directions: it holds the strings between the read and the write, and
    // keeps separate settings for input and for output.
    StringArrayClass input;
    // The source description decides only how the strings are read. The target has its own
    // description and is looked at separately, so a common file can be turned into a memory form
    // and the reverse.
    const VPRInfo& from = in.GetVPRInfo();
    // The order of the tests matters: the common file form is settled first, then the Win6 memory
    // dump, and each other source falls to the last branch. The parameters must be in place before
    // the extraction below, since they describe the layout being read.
    if (from.IsCommonFile())
        input.SetInputParamsForCommonFile();
    else if (from.IsWin6MemDump())
        input.SetInputParams(0x200, 2, kStringTypeCString);
    else
        input.SetInputParams(0x100, 1, kStringTypeCString);
    in >> input;
    // Everything from here on concerns the target. The strings are already in memory, so nothing
    // below can change how the input was interpreted.
    const VPRInfo& to = out.GetVPRInfo();
    // This mirrors the choice made for the input, but the middle test is a different one: IsWinMem
    // here, IsWin6MemDump there. The two ladders are therefore not interchangeable, and a stream
    // that takes the middle branch as a target need not take it as a source.
    if (to.IsCommonFile())
        input.SetOutputParamsForCommonFile();
    else if (to.IsWinMem())
        input.SetOutputParams(true, 0x200, 2, kStringTypeCString);
    else
        input.SetOutputParams(true, 0x100, 1, kStringTypeCString);
    // Has to come after the output parameters are set, as they determine the form in which the
    // strings are written.
    out << input;
}

}  // namespace

// Finds the row that covers a part id by binary search, or returns null for an id outside the
// valid range. The pointer refers to the constant table, so it stays valid for the whole run and
// must not be freed.
const PartRow* FindPartRow(int16_t partId)
{
    // This check is what keeps high ids out. The search below would give the last row for any id
    // beyond the table, because it never looks at where a row ends.
    if (partId < kFirstPartId || partId > kLastPartId)
        return nullptr;
    // Finds the first row that starts after the id; the row before it is then the one that
    // contains the id. For id 12 the search stops at the row starting at 16, and the step back
    // gives the row for 10 to 15. For id 323 it runs to the end of the table, and the step back
    // gives the last row.
    const PartRow* row = std::upper_bound(std::begin(kPartRows), std::end(kPartRows), partId,
                                          [](int16_t id, const PartRow& r) { return id < r.first; });
    // Stepping back from the first row would leave the array, so that case returns null. It arises
    // only for an id below the start of the first row. A gap between two rows would not be noticed
    // here: its ids would be given to the row in front of the gap.
    return row == std::begin(kPartRows) ? nullptr : row - 1;
}

// Gives the enumerator's spelling as text. The results are string literals, so the caller neither
// copies nor frees them, and null is never returned.
const char* PartRecordName(PartRecord record)
{
    // There is no default branch, which lets a compiler that checks switches over enumerations
    // warn when a new record has no name here.
    switch (record) {
    case R::GeneralClass: return "GeneralClass";
    case R::AxisClass: return "AxisClass";
    case R::GridTickClass: return "GridTickClass";
    case R::BoxClass: return "BoxClass";
    case R::ByteClass: return "ByteClass";
    case R::SymbolClass: return "SymbolClass";
    case R::LineClass: return "LineClass";
    case R::AreaClass: return "AreaClass";
    case R::PieTopFaceClass: return "PieTopFaceClass";
    case R::GraphicElementClass: return "GraphicElementClass";
    case R::AxisTitlesClass: return "AxisTitlesClass";
    case R::TickLabelClass: return "TickLabelClass";
    case R::ShowValuesClass: return "ShowValuesClass";
    case R::LegendLabelClass: return "LegendLabelClass";
    case R::tTicks3dFormatClass: return "tTicks3dFormatClass";
    case R::tLabels3dFormatClass: return "tLabels3dFormatClass";
    case R::tOptions3dClass: return "tOptions3dClass";
    case R::tAxisReferenceClass: return "tAxisReferenceClass";
    case R::TickLengthClass: return "TickLengthClass";
    case R::ContourClass: return "ContourClass";
    case R::DepthClass: return "DepthClass";
    case R::BarPlacementClass: return "BarPlacementClass";
    case R::BackPlane2Class: return "BackPlane2Class";
    case R::PolarOptionsClass: return "PolarOptionsClass";
    case R::Table2OptionsClass: return "Table2OptionsClass";
    case R::TextElementClass: return "TextElementClass";
    case R::tTableColumnsClass: return "tTableColumnsClass";
    case R::tOptions3dColumnClass: return "tOptions3dColumnClass";
    case R::tOptions3dLineClass: return "tOptions3dLineClass";
    case R::tOptions3dRibbonClass: return "tOptions3dRibbonClass";
    case R::tOptions3dWireFrameClass: return "tOptions3dWireFrameClass";
    case R::tOptions3dSurfaceClass: return "tOptions3dSurfaceClass";
    case R::PieOptionsClass: return "PieOptionsClass";
    case R::tLegendInfoClass: return "tLegendInfoClass";
    case R::ErrorBarInfoClass: return "ErrorBarInfoClass";
    case R::LabelInfoClass: return "LabelInfoClass";
    case R::StringArrayClass: return "StringArrayClass";
    case R::CurveInfoClass: return "CurveInfoClass";
    case R::CurveParamClass: return "CurveParamClass";
    case R::ContourTableEntryClass: return "ContourTableEntryClass";
    case R::OverlayInfoClass: return "OverlayInfoClass";
    case R::RevisionClass: return "RevisionClass";
    case R::ErrorBarInfo2Class: return "ErrorBarInfo2Class";
    case R::tContourStuffClass: return "tContourStuffClass";
    case R::tNetPointClass: return "tNetPointClass";
    case R::tEdgeClass: return "tEdgeClass";
    case R::FreeContourOptionsClass: return "FreeContourOptionsClass";
    case R::DirtyClass: return "DirtyClass";
    case R::TernaryOptionsClass: return "TernaryOptionsClass";
    case R::OldOrgOptionsClass: return "OldOrgOptionsClass";
    case R::BulletOptionsClass: return "BulletOptionsClass";
    case R::MultiPieOptionsClass: return "MultiPieOptionsClass";
    case R::TreeNodeClass: return "TreeNodeClass";
    case R::OldTreeBoxClass: return "OldTreeBoxClass";
    case R::TreeLineClass: return "TreeLineClass";
    case R::BulletTextClass: return "BulletTextClass";
    case R::TreeTextClass: return "TreeTextClass";
    case R::TargetFrameClass: return "TargetFrameClass";
    case R::PackedElementHeadClass: return "PackedElementHeadClass";
    case R::LargeRectClass: return "LargeRectClass";
    case R::TimeLineOptionsClass: return "TimeLineOptionsClass";
    case R::BubbleOptionsClass: return "BubbleOptionsClass";
    case R::BubbleClass: return "BubbleClass";
    case R::AutoMoveInfoClass: return "AutoMoveInfoClass";
    case R::DataClass: return "DataClass";
    case R::Table2RowClass: return "Table2RowClass";
    case R::Table2ColClass: return "Table2ColClass";
    case R::Table2GenericTextClass: return "Table2GenericTextClass";
    case R::Table2GenericCellClass: return "Table2GenericCellClass";
    case R::SpiderOptionsClass: return "SpiderOptionsClass";
    case R::OldTreeBoxGraphicClass: return "OldTreeBoxGraphicClass";
    case R::DropLinesInfoClass: return "DropLinesInfoClass";
    case R::AxisLengthClass: return "AxisLengthClass";
    case R::CurveDefineOptionsClass: return "CurveDefineOptionsClass";
    case R::FormulaTokensClass: return "FormulaTokensClass";
    case R::tFIdentTableClass: return "tFIdentTableClass";
    // The entry for parts that have no record gets a dash, which keeps it distinct from the
    // question mark returned for a value without a case.
    case R::None: return "-";
    case R::LevelInfoTypeClass: return "LevelInfoTypeClass";
    case R::BulletGutterClass: return "BulletGutterClass";
    case R::OrgOptionsClass: return "OrgOptionsClass";
    case R::TreeBoxClass: return "TreeBoxClass";
    case R::TreeBoxGraphicClass: return "TreeBoxGraphicClass";
    case R::TreeBoxOffsetClass: return "TreeBoxOffsetClass";
    case R::TreeBarClass: return "TreeBarClass";
    case R::OldFrameClass: return "OldFrameClass";
    case R::TickListItemClass: return "TickListItemClass";
    case R::ContourRampClass: return "ContourRampClass";
    case R::TreeLimitClass: return "TreeLimitClass";
    case R::TreeLevelInfoClass: return "TreeLevelInfoClass";
    case R::t3dGridClass: return "t3dGridClass";
    case R::t3dDragStuffClass: return "t3dDragStuffClass";
    case R::LCSTickListClass: return "LCSTickListClass";
    case R::t3dTickClass: return "t3dTickClass";
    case R::t3dLabelClass: return "t3dLabelClass";
    case R::CandleIncClass: return "CandleIncClass";
    case R::CandleDecClass: return "CandleDecClass";
    case R::MatrixMapClass: return "MatrixMapClass";
    case R::VectorOptionsClass: return "VectorOptionsClass";
    case R::CandleOptionsClass: return "CandleOptionsClass";
    case R::WhiskerOptionsClass: return "WhiskerOptionsClass";
    case R::HistogramOptionsClass: return "HistogramOptionsClass";
    case R::ProcessDataFormatClass: return "ProcessDataFormatClass";
    case R::WhiskerClass: return "WhiskerClass";
    case R::CandleIncLegClass: return "CandleIncLegClass";
    case R::CandleDecLegClass: return "CandleDecLegClass";
    case R::DefaultPatternsClass: return "DefaultPatternsClass";
    case R::DefaultColorsClass: return "DefaultColorsClass";
    case R::LineOptionsClass: return "LineOptionsClass";
    case R::LevelInfoClass: return "LevelInfoClass";
    case R::t3dTitleClass: return "t3dTitleClass";
    case R::BinInfoRecClass: return "BinInfoRecClass";
    case R::OgiveOptionsClass: return "OgiveOptionsClass";
    case R::ParetoOptionsClass: return "ParetoOptionsClass";
    case R::LongClass: return "LongClass";
    case R::MultipleChartClass: return "MultipleChartClass";
    case R::MultiChartRectsClass: return "MultiChartRectsClass";
    case R::QCOptionsClass: return "QCOptionsClass";
    case R::QCLabelsClass: return "QCLabelsClass";
    case R::AxisBreakClass: return "AxisBreakClass";
    case R::ChartScriptClass: return "ChartScriptClass";
    case R::PieSkirtClass: return "PieSkirtClass";
    }
    // Reached for a value that matches none of the cases, such as an integer cast to the
    // enumeration. Callers still get a printable string.
    return "?";
}

// Tells whether the dispatcher has a way to translate this record. It asks OpsFor, the same source
// that TranslateChartElement uses, so the answer follows the real behaviour without a second list
// to maintain.
bool PartRecordBuilt(PartRecord record)
{
    const RecordOps ops = OpsFor(record);
    // The size function is tested and not the translation, because the latter is null for
    // ByteClass, LongClass, ShowValuesClass and StringArrayClass, which are supported all the
    // same.
    return ops.inputSize != nullptr;
}

// Answers the same question for a part id. False covers three different cases: an id outside the
// table, a part that has no record, and a record without an entry in OpsFor.
bool ChartPartRecordBuilt(int16_t partId)
{
    const PartRow* row = FindPartRow(partId);
    // The null test has to come first, since the other two read the row. Parts 213, 322 and 323
    // are turned down by their kNothing rule before their record is looked up.
    return row != nullptr && row->rule != PartRule::kNothing && PartRecordBuilt(row->record);
}

// Entry point for one item. The input marker must stand at the start of the item and size must be
// its length in the source. How far the marker has moved on return depends on the rule, so a
// caller that needs to stand at the next item cannot assume that exactly size bytes were passed.
void TranslateChartElement(int16_t partId, int32_t size, QVStream& in, QVStream& out, TranslationData& td)
{
    const PartRow* row = FindPartRow(partId);
    // Here the item is not skipped: the input marker stays at its start and nothing is written.
    // This differs from the case below, where a record without a translator has its bytes passed
    // over.
    if (row == nullptr || row->rule == PartRule::kNothing)
        return;
    // Looked up once and used by several rules below. Its translate pointer can still be null at
    // this point; only inputSize is checked before the switch.
    const RecordOps ops = OpsFor(row->record);
    // This catches a record that has been given a table row but no entry in OpsFor. Without the
    // check, the rules below would call through null pointers.
    if (ops.inputSize == nullptr) {
        // No translator: a record this library cannot lay out is never read.
        SkipItem(in, size);
        return;
    }
    // Each rule answers two questions: what an item must measure to be read, and what happens to
    // one that does not fit. Every case returns by itself, so no work is shared after the switch.
    switch (row->rule) {
    // Both rules run the same code, so kUntested items go through the size test too. A curve
    // parameter item (part 101) that is shorter than its record is skipped just as a general item
    // (part 1) would be.
    case PartRule::kTested:
    case PartRule::kUntested:
        TranslateTested(ops, size, in, out, td);
        return;
    // The item is carried as a run of bytes whose count is the item size, so no layout is needed
    // and no minimum applies. The label from the table row is what distinguishes one such part
    // from another.
    case PartRule::kOpaque:
        // A negative size is raised to zero so that the object is never built with a negative
        // count: a size of -1 becomes 0, and 24 stays 24.
        ByteClass(std::max(size, 0), row->label).Translate(in, out, td);
        return;
    // Kept apart from the opaque rule because the elements are longs and not bytes, so a class of
    // its own handles them. Part 313 is the one row that uses it.
    case PartRule::kLongArray:
        // The size is passed as it came, apart from the clamp at zero. It is not divided by an
        // element width here, so any such conversion belongs to LongClass.
        LongClass(std::max(size, 0), row->label).Translate(in, out, td);
        return;
    // There is no size test and no clamp, so zero or negative sizes also reach the class. The
    // records under this rule have to cope with any size they are given.
    case PartRule::kSized:
        ops.translate(in, out, size, td);
        return;
    // Value label items are measured against the dataV3 layout and not against the zero that
    // OpsFor reports for this record. That makes dataV3 the smallest form that is accepted, and a
    // larger item passes as well.
    case PartRule::kValueLabels: {
        // Computed from the source's alignment and version, as FixedSize does, and narrowed to 16
        // bits in the same way as in the tested rule.
        const int16_t oldSize = static_cast<int16_t>(StreamUtils::GetSizeForAlignment(
            ShowValuesClass::dataV3{}, in.GetTranslationParams(), in.GetVPRInfo()));
        // If dataV3 took 30 bytes in the source, an item of 29 would be skipped and one of 30 or
        // more would go on to the translation.
        if (oldSize > size) {
            SkipItem(in, size);
            return;
        }
        // The object is built with the part id because one class serves many parts, among them 45,
        // 70 and 75 to 77. This argument is the reason why the record has no translation function
        // in OpsFor. The size is passed along too, as the test above only sets a lower limit.
        ShowValuesClass(partId).Translate(in, out, size, td);
        return;
    }
    // Parts under this rule can hold one of two records, and the item size is the only thing that
    // tells them apart.
    case PartRule::kExactSize:
        // Only an equal size selects the row's own record; anything else is tried as a graphic
        // element under the tested rule. Suppose the record takes 12 bytes and a graphic element
        // 8: an item of 12 is read as the record, items of 10 and 16 as a graphic element, and one
        // of 6 is skipped. If both sizes were equal, the row's record would win, because it is
        // tested first.
        if (ops.inputSize(in) == size)
            ops.translate(in, out, size, td);
        else
            TranslateTested(OpsFor(R::GraphicElementClass), size, in, out, td);
        return;
    // Used for the tick list (part 231). One record is translated and the marker is then brought
    // to the end of the item, so unread bytes are not taken for the next item. The 2-byte minimum
    // from OpsFor is not consulted here.
    case PartRule::kOneRecordRestSkipped: {
        // The position must be taken before the translation, as it is the only way to learn
        // afterwards how much was read.
        const int32_t mark = in.GetMarker();
        ops.translate(in, out, size, td);
        // Measured from the stream itself, so it counts what was really read, whatever the record
        // says about its own length.
        const int32_t consumed = in.GetMarker() - mark;
        // With a size of 40 and 26 bytes read, the marker moves on by 14. If the translation used
        // the whole item or went beyond it, nothing is moved, because a negative step would take
        // the marker backwards.
        if (consumed < size)
            in.SetMarker(size - consumed, kStreamFromCurrent);
        return;
    }
    // The item size is not used by this rule. An array that is shorter or longer than the item is
    // not corrected for, and the marker stays where the read ended.
    case PartRule::kStringArray:
        TranslateStringArray(in, out);
        return;
    // Already dealt with before the switch, so this case only completes the list of rules. It
    // agrees with the early return: nothing is read, skipped or written.
    case PartRule::kNothing:
        return;
    }
}

}  // namespace QVIO
