// StoredLayoutsTest.cpp - the stored bytes of the library's records, pinned from their field tables: each
// record's memory form is built from its fields (every field a value of its own), translated to a common file,
// and compared byte for byte with the common form built from the same table; the common form read back gives
// the memory form. A field moved, widened or exchanged with another in both the reader and the writer fails here
// (a round trip alone would not see it).
#include "StoredLayouts.h"
#include "ChartRecordsSupport.h"

#include "fileio/chartrecords/Chart3dRecords.h"
#include "fileio/chartrecords/ChartDataRecords.h"
#include "fileio/chartrecords/ChartFormatAdapter.h"
#include "fileio/chartrecords/ChartLevelRecords.h"
#include "fileio/chartrecords/ChartListRecords.h"
#include "fileio/chartrecords/ChartSeriesRecords.h"
#include "fileio/chartrecords/ChartStatisticsRecords.h"
#include "fileio/chartrecords/ChartTextRecords.h"
#include "fileio/chartrecords/CountedRecords.h"
#include "fileio/chartrecords/ExceptionRecords.h"
#include "fileio/chartrecords/GatherRecords.h"
#include "fileio/chartrecords/TableContourRecords.h"
#include "fileio/documents/DocumentRecords.h"
#include "fileio/documents/NotebookRecord.h"
#include "fileio/drawingrecords/ElementPayloads.h"
#include "fileio/drawingrecords/LabelRecords.h"
#include "fileio/library/LibraryRecords.h"
#include "fileio/lists/LinkListAdapters.h"
#include "fileio/lists/ListClass.h"
#include "fileio/records/AttributeRecords.h"
#include "fileio/sheetrecords/CellDataClasses.h"
#include "fileio/sheetrecords/MacSheetRecords.h"
#include "fileio/sheetrecords/OutlineRecords.h"
#include "fileio/sheetrecords/SorterRecords.h"
#include "fileio/sheetrecords/TextRecords.h"
#include "fileio/sheetrecords/WinDataSheet.h"
#include "fileio/sheetrecords/WindowRecords.h"
#include "fileio/text/TextConverter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

using namespace QVIO;
using namespace stored_layout;
using chart_records_test::Common;
using chart_records_test::Memory;
using chart_records_test::RunThrough;
using chart_records_test::Win5File;

namespace {

// ---- Field tables (types and stored order as the records' tables give them) ---------------------------------

const Record kLargePoint{"LargePointClass", 4, {V("v", 4), V("h", 4)}};
const Record kLargeRect{"LargeRectClass", 4, {V("top", 4), V("left", 4), V("bottom", 4), V("right", 4)}};
const Record kTextShadow{"TextShadowRecClass", 4, {V("s1", 1), V("s2", 1), V("s3", 1), V("s4", 1), V("s5", 4)}};
const Record kShadow{"ShadowRecClass", 2,
                     {V("s1", 1), V("s2", 1), V("s3", 1), V("s4", 1), V("s5", 1), V("s6", 1), Fill(2, 0xCCCC)}};
const Record kChartInfo{"ChartInfoClass", 2,
                        {V("part", 2), V("series", 2), V("category", 2)},
                        {V("part", 2), V("series", 2), V("category", 2), Fill(2, 0xCCCC)}};
// The text attribute record: values 14 and 15 come before value 10 in the wide layout, and value 29 is stored
// there as its copy, followed by the wide value (0 when written from memory).
const Record kTextElement{
    "TextElementClass", 4,
    {V("font", 2), V("size", 1), V("style", 1), V("align", 1), V("colour", 1), V("v6", 2), V("v8", 2), V("v10", 4),
     V("v14", 1), V("v15", 1), R("shadow", kTextShadow), V("v24", 1), V("v25", 1), V("v26", 1), V("v27", 1),
     V("v28", 1), V("v29", 1)},
    {V("font", 2), V("size", 1), V("style", 1), V("align", 1), V("colour", 1), V("v6", 2), V("v8", 2), V("v14", 1),
     V("v15", 1), V("v10", 4), R("shadow", kTextShadow), V("v24", 1), V("v25", 1), V("v26", 1), V("v27", 1),
     V("v28", 1), V("v29", 1), Fill(2, 0)}};
// The graphic attribute record: A 2 in memory, 4 in the wide layout, whose order differs (trailing values before
// the point, a 32-bit filler before the shadow); memory ends with a 16-bit filler of 0.
const Record kGraphicElement{
    "GraphicElementClass", 2,
    {V("p0", 1), V("p1", 1), V("p2", 1), V("p3", 1), V("p4", 1), V("p5", 1), V("pen", 2), V("v8", 1), V("v9", 1),
     V("point.v", 2), V("point.h", 2), V("v14", 1), V("v15", 1), R("shadow", kShadow), V("t1", 1), V("t2", 1),
     V("t3", 1), V("t4", 1), Fill(2, 0)},
    {V("p0", 1), V("p1", 1), V("p2", 1), V("p3", 1), V("p4", 1), V("p5", 1), V("pen", 2), V("v8", 1), V("v9", 1),
     V("v14", 1), V("v15", 1), V("t1", 1), V("t2", 1), V("t3", 1), V("t4", 1), V("point.v", 2), V("point.h", 2),
     Fill(4, 0), R("shadow", kShadow)},
    4};
const Record kLegendInfo{"LegendInfoClass", 8, {F("f1"), F("f2"), V("v3", 4), V("v4", 4), R("rect", kLargeRect)}};
const Record kAColor{"AColorClass", 2,
                     {V("red", 2), V("green", 2), V("blue", 2), V("cyan", 2), V("magenta", 2), V("yellow", 2),
                      V("black", 2), V("marker", 2)}};
const Record kPoint3d{"Point3dClass", 8, {F("x"), F("y"), F("z")}};
const Record kGeneral{"GeneralClass", 8,
                      {V("type", 2), V("flags", 4), R("legend", kLegendInfo), R("point", kLargePoint)}};

// ---- Chart part records -------------------------------------------------------------------------------------

// The axis record: member 10 is a run of 8 bytes.
const Record kAxis{"AxisClass", 8,
                   {R("attributes", kGraphicElement), V("flags", 4), V("v3", 4), F("omega"), F("alpha"), F("f6"),
                    V("v7", 2), F("f8"), V("v9", 2), Run("bytes", 8), V("v11", 2), V("v12", 2), V("shown", 2),
                    F("scaleFactor"), F("scaleOffset"), V("v16", 2), V("v17", 2), F("f18"), V("v19", 2), V("v20", 2),
                    V("offsetUnits", 2), V("offset", 4), V("breakInUse", 2), V("breakKey", 2), V("v25", 2),
                    F("alphaSetting"), F("omegaSetting")}};
const Record kSevenAxes{"axes", 8, Records("axis", 7, kAxis)};
const Record kQCControlOption{"QCControlOptionClass", 8, {V("v1", 4), F("f1"), F("f2")}};
// A range of the gather list: a QuickDraw Rect in the Macintosh forms, a 32-bit value and 32-bit rectangle in
// the Windows forms.
const Record kRange{"RangeClass", 2,
                    {V("sheet", 2), V("flags", 2), V("top", 2), V("left", 2), V("bottom", 2), V("right", 2)},
                    {V("sheet", 2), V("flags", 2), Fill(4, 0), Widened("top", 4), Widened("left", 4),
                     Widened("bottom", 4), Widened("right", 4)},
                    4};
const Record kRangeHead{"RangeHeadClass", 2, {V("count", 2), V("state", 2)},
                        {V("count", 2), V("state", 2), Fill(4, 0)}, 4};
const Record kOneRectangle{"rectangles", 2, {V("top", 2), V("left", 2), V("bottom", 2), V("right", 2)},
                           {Widened("top", 4), Widened("left", 4), Widened("bottom", 4), Widened("right", 4)}, 4};
const Record kOneRange{"ranges", 2, {R("range", kRange)}, {}, 4};
const Record kEdgeEnd{"tEdgeEndClass", 4, {V("point", 4), V("v2", 2), V("v3", 4), V("link1", 4), V("link2", 4)}};
const Record kEdgeEnds{"ends", 4, {R("end1", kEdgeEnd), R("end2", kEdgeEnd)}};
const Record kFifteenColours{"colours", 2, Records("colour", 15, kAColor)};
const Record kTenValues{"values", 4, Numbered("value", 10, 4)};
const Record kElevenWords{"words", 4, Numbered("word", 11, 4)};

const Record kRulerRec{"RulerRecClass", 8, {V("b1", 1), V("b2", 1), R("point", kLargePoint), F("f1"), F("f2")}};
const Record kSheetToken{"ASheetTokenClass", 2, {V("v1", 2), V("v2", 2)}};

// ---- Window, drawing and document records -----------------------------------------------------------------

const Record kCustomPage{"CustomPageClass", 8, {V("v0", 1), V("set", 1), F("width"), F("height")}};
const Record kRulerGuide{"RulerGuideClass", 2, Join({{V("v0", 2)}, Numbered("p", 8, 2)})};
const Record kSignatureFlags{"flags", 8, {V("flagB", 1), V("flagA", 1)}};
// A user signature: its two flag bytes in their own structure, B first, outside the Macintosh forms.
const Record kUserSignature{"UserSignatureClass", 4,
                            Join({Numbered("v", 3, 2), Numbered("b", 4, 1),
                                  {V("v10", 4), R("text", kTextElement), V("flagA", 1), V("flagB", 1)}}),
                            Join({Numbered("v", 3, 2), Numbered("b", 4, 1),
                                  {V("v10", 4), R("text", kTextElement), R("", kSignatureFlags)}})};
const Record kStoredFile{"file", 4, {V("volume", 2), V("parent", 4)}};

// The extra draw data: value 134 leads in the wide layout, which ends with values of its own (0 from memory)
// where the Macintosh layout has two bytes (0 from a wide layout).
const Record kTwoBytes{"bytes", 1, {Fill(1, 0), Fill(1, 0)}};
const Record kThreeWide{"wide", 4, {Fill(4, 0), Fill(4, 0), Fill(4, 0)}};
const Record kOtherDrawData{
    "OtherDrawDataClass", 4,
    Join({Numbered("v", 5, 2), Numbered("b", 4, 1),
          {R("graphic1", kGraphicElement), R("text1", kTextElement), R("graphic2", kGraphicElement),
           R("text2", kTextElement), V("v134", 2), Fill(4, 0), Fill(4, 0), Fill(4, 0), V("v148", 2), V("v150", 2),
           Fill(4, 0xAAAAAAAA), V("v156", 2), R("bytes", kTwoBytes)}}),
    Join({{V("v134", 2)}, Numbered("v", 5, 2), Numbered("b", 4, 1),
          {R("graphic1", kGraphicElement), R("text1", kTextElement), R("graphic2", kGraphicElement),
           R("text2", kTextElement), Fill(4, 0), Fill(4, 0), Fill(4, 0), V("v148", 2), V("v150", 2),
           Fill(4, 0xAAAAAAAA), V("v156", 2), Fill(2, 0), Fill(4, 0), Fill(4, 0), R("wide", kThreeWide)}})};
// The print record, at packing 2 in every stream; the idle routine and the file name are stored as 0.
const Record kNineteenExtra{"extra", 2, Numbered("x", 19, 2)};
const Record kPrintRecord{
    "TPrintRec", 20,
    Join({{V("version", 2)}, Numbered("info", 3, 2), Numbered("page", 4, 2), Numbered("paper", 4, 2),
          Numbered("style", 3, 2), Numbered("styleBytes", 2, 1), Numbered("timeInfo", 3, 2),
          Numbered("timePage", 4, 2), Numbered("band", 5, 2), Numbered("bandBytes", 6, 1), Numbered("job", 3, 2),
          {V("jobByte", 1), V("jobUByte", 1), Fill(4, 0), Fill(4, 0), V("jobShort", 2)}, Numbered("jobBytes", 2, 1),
          {R("extra", kNineteenExtra)}}),
    {}, 0, 2};

const Record kWindowRecords[] = {
    kCustomPage,
    kRulerGuide,
    kUserSignature,
    {"WindowBlockClass", 8,
     Join({{V("flags", 4), R("page", kCustomPage)}, Numbered("point", 2, 2),
           {R("ruler", kRulerRec), R("large", kLargePoint)}, Numbered("bounds", 4, 2),
           {V("scale", 4), R("signature", kUserSignature)}})},
    // The stored window state; the file's name is 64 bytes moved as one block.
    {"V4WindDataClass", 8,
     Join({{V("classProc", 4), V("flags", 4)}, Numbered("rectA", 4, 2), Numbered("active", 4, 2),
           Numbered("offset", 4, 2),
           {R("size", kLargePoint), R("origin", kLargePoint), R("pointC", kLargePoint)}, Numbered("pointA", 2, 2),
           Numbered("pointB", 2, 2), {V("scale", 4)}, Numbered("v68", 3, 4), Numbered("v80", 3, 2),
           Numbered("v86", 3, 4),
           {R("ruler", kRulerRec), R("page", kCustomPage), V("v150", 2), V("v152", 4), R("file", kStoredFile),
            Block("name", 64), V("v226", 4), V("v230", 2), R("rect232", kLargeRect)},
           Numbered("point248", 2, 2), {V("v252", 2), R("rect254", kLargeRect), R("rect270", kLargeRect),
                                        V("docIndex", 2), V("drawingId", 2), R("sheet", kSheetToken),
                                        R("signature", kUserSignature)},
           Numbered("v340", 2, 4), Numbered("v348", 2, 4), Numbered("v356", 2, 2), Numbered("rect360", 4, 2),
           {R("guides", kRulerGuide), Fill(4, 0)}, Numbered("v390", 2, 4)})},
    {"WindowLooksClass", 4,
     Join({Records("point", 4, kLargePoint), Numbered("p", 2, 2), Numbered("rect0", 4, 2),
           Numbered("rect1", 4, 2)})},
    // References of this run are stored as 0 in a file.
    {"WindowStorageClass", 4, {Fill(4, 0), V("v4", 1), V("v5", 1)}},
    {"CGDrawDataClass", 4, Join({{Fill(4, 0), Fill(4, 0), Fill(4, 0)}, Numbered("rect", 4, 2)})},
    kOtherDrawData,
    kPrintRecord,
    // The page format: value 9 a boolean, value 10 never negative.
    {"PageFormatRecordClass", 2, Join({Numbered("v", 8, 2), {Fill(1, 1), Fill(2, 5)}})},
};

// ---- Slide show records --------------------------------------------------------------------------------------

const Record kHandoutText{"HOTxInfoClass", 2, {V("font", 2), V("size", 1), V("style", 1), Run("extra", 2)}};
const Record kHandout{"HandoutDataClass", 2,
                      Join({{V("layout", 1), V("margin", 1), Run("bytes", 34)}, Records("text", 3, kHandoutText)})};
const Record kListView{"ListViewDataClass", 4,
                       Join({{V("font", 2), V("size", 1), V("style", 1), V("flag", 1)}, Numbered("metric", 4, 2),
                             {V("extra", 2), V("lineHeight", 4)}})};
const Record kLocation{"LocationDataClass", 4, Join({{V("sheetId", 2), V("value", 4)}, Numbered("point", 2, 2)})};
// Handles (a slide's picture and thumbnail, a sound) are stored as 0.
const Record kSound{"SoundListItemClass", 4, {V("id", 2), Fill(4, 0), Run("name", 33)}};
// The sorter head: a version, 256 bytes, the slide count and the views' settings.
const Record kSorterHead{
    "SorterHead", 4,
    Join({{V("version", 2), Run("bytes", 256), V("slideCount", 2)}, Numbered("viewSize", 2, 2),
          {V("selected", 2), R("listView", kListView), R("handout", kHandout), R("rect", kLargeRect), V("value1", 2),
           V("handoutFlags", 2), V("value2", 2), V("value3", 2)},
          Numbered("five", 5, 2)})};

const Record kSlideShowRecords[] = {
    kHandoutText,
    kHandout,
    kListView,
    kLocation,
    {"SlideDataClass", 4,
     Join({{V("flags", 2), Run("name", 33), R("location", kLocation), V("value1", 2), V("value2", 2),
            R("frame", kLargeRect)},
           Numbered("rect", 4, 2), {Fill(4, 0), Fill(4, 0), V("value3", 2), V("byte1", 1), V("byte2", 1)},
           Numbered("pair", 2, 2)})},
    kSound,
    {"TransitionDataClass", 4,
     Join({{Run("name", 33)}, Numbered("value", 4, 2), {R("sound", kSound), V("number", 2), V("value", 2)},
           Numbered("seven", 7, 2)})},
    kSorterHead,
    // An outline item; its text handle is stored as 0.
    {"OutlineItemV2Class", 4,
     {V("pageId", 2), V("level", 1), V("icon", 1), V("flags", 4), V("top", 4), V("height", 4), V("drawingId", 2),
      Fill(4, 0)}},
};

// ---- Text records ---------------------------------------------------------------------------------------------

const Record kBulletStyle{"BulletStyleClass", 2,
                          {V("index", 2), V("kind", 2), V("value1", 1), V("value2", 1), V("value3", 2)}};
// An outline level: the fields in two orders, each layout with a last value or three of its own (0 from
// the other).
const Record kLevelInfo{
    "LevelInfoClass", 4,
    Join({Numbered("value", 3, 4), {R("style", kBulletStyle), R("text", kTextElement)}, Numbered("short", 3, 2),
          {Fill(2, 0)}}),
    Join({{R("style", kBulletStyle), R("text", kTextElement)}, Numbered("value", 3, 4), Numbered("short", 3, 2),
          {Fill(2, 0), Fill(2, 0), Fill(2, 0)}})};
const Record kPictoOffsets{
    "PictoOffsetsClass", 4,
    Join({{V("value", 4)}, Numbered("offset", 5, 4), Numbered("size", 5, 4), {V("trailing0", 4), Fill(4, 0)}}),
    Join({{V("value", 4)}, Numbered("offset", 5, 4), Numbered("size", 5, 4), {V("trailing0", 4)}})};
// The bullet data's head: the five levels stand in an array whose unit is a level's size in memory; common
// files keep two of the seven short values (the others 0 from them), before the levels.
const Record kFiveLevels{"levels", int(sizeof(LevelInfoClass::data)), Records("level", 5, kLevelInfo)};
const Record kSevenShorts{"shorts", 2,
                          Join({Numbered("s", 2, 2), {Fill(2, 0), Fill(2, 0), Fill(2, 0), Fill(2, 0), Fill(2, 0)}})};
const Record kTwoShorts{"shorts", 2, Numbered("s", 2, 2)};
const Record kBulletHead{"ABulletDataHead", 4,
                         {V("count", 1), V("value", 1), R("levels", kFiveLevels), R("pictos", kPictoOffsets),
                          V("value2", 2), R("shorts", kSevenShorts)},
                         {V("count", 1), V("value", 1), V("value2", 2), R("shorts", kTwoShorts),
                          R("levels", kFiveLevels), R("pictos", kPictoOffsets)}};
const Record kTxRect{"TxRectClass", 4, {R("frame", kLargeRect), R("view", kLargeRect)}};
const Record kSelRecord{"SelRecordClass", 4,
                        {V("start", 4), V("end", 4), V("value1", 1), V("value2", 1), V("value3", 4),
                         R("caret", kLargeRect)}};
// The text record copy (version 3): its handles are never stored.
const Record kTxRecord{"TxRecordClass", 4,
                       {Fill(4, 0), V("flags", 2), V("value", 2), R("rects", kTxRect), R("selection", kSelRecord),
                        V("textLength", 4), Fill(4, 0), V("lineCount", 2), Fill(4, 0), V("formatCount", 2),
                        Fill(4, 0), Fill(4, 0), Fill(4, 0), Fill(4, 0)}};
const Record kTextRecords[] = {
    {"TabRecordClass", 4, {V("position", 4), V("kind", 1), V("leader", 1)}},
    {"RulerHead", 4, Join({Numbered("value", 5, 4), {V("tabCount", 2)}})},
    kBulletStyle,
    // A bullet: common files hold three 16-bit fillers before the style.
    {"ABulletClass", 4, {V("value", 2), R("style", kBulletStyle)},
     {V("value", 2), Fill(2, 0), Fill(2, 0), Fill(2, 0), R("style", kBulletStyle)}},
    kLevelInfo,
    kPictoOffsets,
    kBulletHead,
    kTxRect,
    kSelRecord,
    kTxRecord,
    // A format run; its style is a byte without bit 0x40, which reading clears.
    {"FmtRecordClass", 4,
     {V("start", 4), V("font", 2), V("size", 2), Fill(1, 0x21), V("raise", 1), V("value1", 2), V("baseline", 2),
      V("value2", 2), R("shadow", kTextShadow)}},
    {"LnRecordClass", 4, Join({Numbered("value", 3, 4), {V("byte0", 1), V("byte1", 1)}})},
    {"TxRotationInfoClass", 8,
     Join({{R("bounds", kLargeRect), V("value0", 2), V("value1", 2), V("flags", 4), F("angle0"), F("angle1"),
            R("frame", kLargeRect)},
           Records("point", 5, kLargePoint), {V("tail0", 4), V("tail1", 4)}})},
};

// A Windows cell's font: five 32-bit values, then eight bytes.
const Record kLogFont{"LogFontClass", 4,
                      {V("height", 4), V("width", 4), V("escapement", 4), V("orientation", 4), V("weight", 4),
                       V("italic", 1), V("underline", 1), V("strikeOut", 1), V("charSet", 1), V("outPrecision", 1),
                       V("clipPrecision", 1), V("quality", 1), V("pitchAndFamily", 1)}};

// A font of the file's font list, at packing 2 in every stream: 62 bytes of its name, then (common files) a
// 16-bit value where memory keeps the name's last two bytes; neither crosses between the forms.
const Record kFileFont{"FileFontListClass", 2, {Run("name", 62), Fill(2, 0), V("v0", 2), V("v1", 2)}, {}, 0, 2};
// A cell list's head: the last cell as a point before the layout mark in the Macintosh forms, after it as two
// 32-bit values in the others.
const Record kCellHead{"tCellHead", 4,
                       {V("row", 2), V("column", 2), V("mark", 2), V("dataOffset", 4), V("usedEnd", 4),
                        V("freeBytes", 4)},
                       {V("mark", 2), Widened("row", 4), Widened("column", 4), V("dataOffset", 4), V("usedEnd", 4),
                        V("freeBytes", 4)}};

// A formatted number cell, packed (its head's flags 0x50, its slot 3) and unpacked (flags and justification,
// then the number and its format filled with 0xFF to a 256-byte field from the number's place on).
std::vector<Field> FF(int count)
{
    return std::vector<Field>(size_t(count), Fill(1, 0xFF));
}
const Record kNumberCell{"tCellClass", 8,
                         Join({{Fill(1, 0x50), V("justification", 1), F("value"), V("format", 2)}, FF(244)}),
                         Join({{Fill(1, 0x50), V("justification", 1), F("value"), V("format", 2)}, FF(238)})};
const Record kCellRecords[] = {
    {"tInsideCellClass", 4, {Fill(4, 0x50000003), F("value"), V("format", 2), V("extra", 4)}},
    kNumberCell,
    // A print header: its cell, its text's attributes and a text of 64 bytes.
    {"PrintHeaderClass", 8, {V("value", 4), R("cell", kNumberCell), R("text", kTextElement), FixedText("string", 64)}},
};

const Record kChartPartRecords[] = {
    kAxis,
    {"GridTickClass", 4, {R("attributes", kGraphicElement), V("v2", 4), V("v3", 2)},
     {R("attributes", kGraphicElement), V("v2", 4), V("v3", 2), Fill(2, 0xCCCC)}},
    // The tick label: the wide layout puts the point before value 2 and ends with two fillers.
    {"TickLabelClass", 4, {R("text", kTextElement), V("v2", 2), R("point", kLargePoint)},
     {R("text", kTextElement), R("point", kLargePoint), V("v2", 2), Fill(2, 0xCCCC), Fill(4, 0xCCCCCCCC)}},
    {"DataClass", 8, {F("f0"), F("f1"), F("f2"), F("f3"), F("f4"), F("f5")},
     {F("f0"), F("f1"), F("f2"), F("f3"), F("f4"), F("f5"), Fill(4, 0xCCCCCCCC)}},
    // The process-data form: 16-bit row, column and length in the Macintosh layout; the wide one puts the
    // length first, widens all three and adds a fourth value (0 from memory).
    {"FormEntryClass", 2, {V("entry", 2), V("row", 2), V("column", 2), V("length", 2)},
     {V("entry", 2), Widened("length", 4), Widened("row", 4), Widened("column", 4), Fill(4, 0)}, 4},
    {"FormHeaderClass", 2, {V("v1", 2), V("v2", 2)}, {V("v1", 2), V("v2", 2), Fill(4, 0)}, 4},
    {"StuffClass", 8, {R("general", kGeneral), R("axes", kSevenAxes)}},
    {"CurveDefineOptionsClass", 8, {V("v1", 2), V("v2", 2), V("v3", 2), F("v4")},
     {V("v1", 2), V("v2", 2), Widened("v3", 4), F("v4")}},
    // An identifier table entry at packing 2 in every stream; its handle is never saved.
    {"tFIdentTableClass", 8, {V("v1", 4), V("v2", 2), Fill(4, 0), V("v3", 4), V("v4", 4), F("v5"), Run("bytes", 64)},
     {}, 0, 2},
    {"MatrixMapClass", 8, {R("text", kTextElement), V("v1", 2), F("f1"), F("f2"), Run("bytes", 64), V("v2", 4)}},
    {"DirtyClass", 4, Join({Numbered("word", 5, 4), {R("words", kElevenWords)}})},
    {"TFileHeadClass", 4, Join({Numbered("head", 6, 2), {R("colours", kFifteenColours), R("values", kTenValues)}})},
    {"QCOptionsTypeV2Class", 4,
     Join({{V("v1", 4), V("v2", 4)}, Records("control", 5, kQCControlOption), {Run("bytes", 16)}})},
    {"QCLabelsClass", 4, {R("text", kTextElement), V("value", 2), R("point", kLargePoint), Run("bytes", 64)}},
    {"CandleIncClass", 2, {R("attributes", kGraphicElement), V("value", 2)}, {}, 4},
    // The 3-D options: value 4 comes third in the wide layout.
    {"tOptions3dClass", 8,
     Join({{V("v1", 2), V("v2", 2), V("flags", 4), V("length3", 4), V("length1", 4), V("length2", 4),
            R("point", kLargePoint), V("v4", 2), R("p1", kPoint3d), R("p2", kPoint3d), R("p3", kPoint3d)},
           Numbered("v5", 6, 4)}),
     Join({{V("v1", 2), V("v2", 2), V("v4", 2), V("flags", 4), V("length3", 4), V("length1", 4), V("length2", 4),
            R("point", kLargePoint), R("p1", kPoint3d), R("p2", kPoint3d), R("p3", kPoint3d)},
           Numbered("v5", 6, 4)})},
    {"tOptions3dRibbonClass", 8, {V("v1", 2), F("width"), V("depth", 4)},
     {V("v1", 2), Fill(2, 0xCCCC), V("depth", 4), F("width")}},
    // Error bars: value 5 widened and a byte more in the wide layout.
    {"ErrorBarInfoClass", 8,
     {V("v1", 2), F("f2"), F("f3"), F("f4"), V("v5", 2), F("f6"), F("f7"), F("f8"), V("v9", 2)},
     {V("v1", 2), F("f2"), F("f3"), F("f4"), Widened("v5", 4), F("f6"), F("f7"), F("f8"), V("v9", 2), Fill(1, 0)}},
    {"BubbleOptionsClass", 4,
     {V("v1", 4), R("rect1", kLargeRect), V("v3", 2), V("flags", 4), V("v5", 4), R("legend", kLargeRect),
      V("big", 2), R("p1", kLargePoint), R("p2", kLargePoint)},
     {V("v1", 4), V("v3", 2), V("big", 2), R("rect1", kLargeRect), V("flags", 4), V("v5", 4), R("legend", kLargeRect),
      R("p1", kLargePoint), R("p2", kLargePoint)}},
    {"VectorOptionsClass", 8, {V("options", 4), V("type", 2), V("v3", 4), F("f4"), V("pivot", 2), F("f6")},
     {V("pivot", 2), V("type", 2), V("options", 4), V("v3", 4), F("f4"), F("f6")}},
    {"byValueFormatClass", 8, {R("attributes", kGraphicElement), V("v1", 4), V("flags", 2), F("first"), F("second")}},
    {"tXShortFormatClass", 4, {V("flags", 4), R("attributes", kGraphicElement)}},
    // A per-point exception's 30-byte area read as graphic attributes, or (flag bit 30) as text attributes.
    {"tXFormatClass graphic", 4, {Fill(4, 0), R("area", kGraphicElement), V("value", 4), R("point", kLargePoint)}},
    {"tXFormatClass text", 4,
     {Fill(4, 0x40000000), R("area", kTextElement), V("value", 4), R("point", kLargePoint)}},
    // The value labels: the wide layout moves value 1 and adds an option byte (0 from memory).
    {"ShowValuesClass", 4,
     {R("label", kTextElement), V("v1", 2), V("v2", 4), V("o1", 1), V("o2", 1), V("o3", 1), V("v3", 4), V("v4", 4),
      V("v5", 4), V("flags", 4), V("o4", 2)},
     {R("label", kTextElement), V("o1", 1), V("o2", 1), V("o3", 1), Fill(1, 0), V("v2", 4), V("v3", 4), V("v4", 4),
      V("v5", 4), V("flags", 4), V("v1", 2), V("o4", 2)}},
    {"ShowValuesClass older", 4,
     {R("label", kTextElement), V("v1", 2), V("v2", 4), V("o1", 1), V("o2", 1), V("o3", 1), V("v3", 4), V("v4", 4),
      V("v5", 4), V("flags", 4)}},
    kRange,
    {"DlgRangeListClass", 4, {V("v1", 2), V("v2", 1), R("range", kRange)},
     {V("v1", 2), V("v2", 1), Fill(1, 0), Fill(4, 0), R("range", kRange)}},
    // The gather list's extended head and range list, each with a count of one: the Windows forms add values of
    // their own (0 from memory) and widen the rectangles.
    {"XRangeHeadClass", 2,
     {R("head", kRangeHead), V("flags", 2), V("sheet", 2), Fill(2, 1), R("rectangles", kOneRectangle)},
     {R("head", kRangeHead), V("flags", 2), V("sheet", 2), Fill(2, 1), Fill(2, 0), R("rectangles", kOneRectangle)},
     4},
    {"RangeListClass", 2, {Fill(2, 1), R("ranges", kOneRange)},
     {Fill(2, 1), Fill(2, 0), Fill(4, 0), R("ranges", kOneRange)}, 4},
    kEdgeEnd,
    {"tEdgeClass", 4, {R("ends", kEdgeEnds), V("v1", 2), V("v2", 2), V("v3", 2)}},
    {"ScriptEntryClass", 4, Join({{V("op", 4)}, Numbered("arg", 4, 4)})},
};

// ---- List records ---------------------------------------------------------------------------------------------

const Record kListHead{"tListHead", 4,
                       {V("endOffset", 4), V("type", 1), V("flags", 1), V("blocking", 2), V("itemCount", 2),
                        V("firstItemID", 2), V("emptyBytes", 4)}};
const Record kListRecords[] = {
    kListHead,
    // The same head as a writer builds it from plain values.
    {"tListHeadStruct", 4, kListHead.mac},
    {"tListEntry", 4, {V("id", 2), V("offset", 4)}},
    // A data link: its path, name and delimiter are runs of single characters.
    {"tLink", 4,
     {V("flags", 2), V("range.top", 2), V("range.left", 2), V("range.bottom", 2), V("range.right", 2),
      V("modificationDate", 4), Run("path", 256), Run("name", 256), V("fileType", 4), V("textKind", 2),
      Run("delimiter", 11)}},
};

// count zero bytes.
std::vector<Field> ZeroBytes(int count)
{
    return std::vector<Field>(size_t(count), Fill(1, 0));
}

// ---- The document's extra data ---------------------------------------------------------------------------------

// Its handle fields hold no handle here (each is 4 bytes: a handle in memory, a presence flag in a file); the
// classic print records' flags, the pictures' handle and the 20 bytes' last 4 are Macintosh memory's alone,
// and the wide value a common file's (72 from memory).
const Field kNone = Fill(4, 0);
const Record kStamp{"stamp", 4, {V("v1", 4), V("v2", 4)}};
const Record kPageSize{"pageSize", 4,
                       {V("v1", 1), V("v2", 1), V("v3", 2), V("v4", 2), V("v5", 2), R("v6", kLargePoint), V("v7", 4)}};
const Record kExtraData{
    "V4DocumentExtraData", 4,
    Join({{R("stamp", kStamp)}, Numbered("a", 8, 2), {kNone, kNone, kNone, kNone, kNone}, Numbered("b", 2, 2),
          {R("pageSize", kPageSize)}, Numbered("c", 2, 2), {kNone, kNone}, Numbered("d", 3, 2),
          {R("token", kSheetToken), kNone, Run("bytes20", 16)}, ZeroBytes(4),
          {V("value16", 2), Run("bytes72", 72), kNone, kNone, Text("string", 256)},
          {kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone}}),
    Join({{R("stamp", kStamp)}, Numbered("a", 8, 2), {kNone, kNone, kNone, kNone, kNone}, Numbered("b", 2, 2),
          {R("pageSize", kPageSize)}, Numbered("c", 2, 2), {kNone, kNone}, Numbered("d", 3, 2),
          {R("token", kSheetToken), kNone, Fill(4, 72), Run("bytes20", 16)},
          {V("value16", 2), Run("bytes72", 72), kNone, kNone, Text("string", 256)},
          {kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone}})};

// A QuickDraw rectangle: four 16-bit values in no structure of their own.
std::vector<Field> NarrowRect(const std::string& name)
{
    std::vector<Field> fields;
    for (const char* side : {".top", ".left", ".bottom", ".right"})
        fields.push_back({Field::kValue, name + side, 2});
    return fields;
}

// The notebook record: its head, the legacy drawing and the extra data in a region of 1740 bytes, then the rest
// (the sheet count 1). Its handles hold none; a common file always has the document window's block (its flag 1),
// and a Macintosh form keeps the link list and blind data where the others keep the window blocks first.
const Record kPageFormat{"pageFormat", 2, Join({Numbered("v", 8, 2), {Fill(1, 1), Fill(2, 5)}})};
const Record kLegacyDrawing{"legacy", 4,
                            Join({{V("drawFlags", 2), Fill(4, 0)}, NarrowRect("drawRect"),
                                  {kNone, kNone, Run("drawName", 32), kNone}})};
std::vector<Field> NotebookTable(bool mac)
{
    const std::vector<Field> lists =
        mac ? std::vector<Field>{kNone, kNone, kNone} : std::vector<Field>{Fill(4, 1), kNone, kNone, kNone};
    return Join({{Text("name", 32), V("flags", 4)}, NarrowRect("windowRect"),
                 {R("headerSheet", kSheetToken), kNone, kNone, kNone, kNone, kNone, V("headerShort", 2),
                  V("drawingCount", 2), RegionStart(), R("legacy", kLegacyDrawing), R("extra", kExtraData),
                  RegionEnd(1740), V("postShort", 2), kNone, kNone, kNone, kNone, kNone, kNone,
                  V("sheetRecordCount", 2), Fill(2, 1), V("nextSheetID", 2), V("currentSheetID", 2),
                  V("currentSheetIndex", 2)},
                 lists, {kNone, Fill(4, 0), R("pageFormat", kPageFormat), R("pageFormat2", kPageFormat)}});
}
const Record kNotebook{"V4NoteBookData", 4, NotebookTable(true), NotebookTable(false)};

// ---- Sheet records ----------------------------------------------------------------------------------------------

// A sheet: the Macintosh forms keep its cell point and rectangles as 16-bit values in no structure of their own,
// the others as 32-bit ones in structures; its two handle fields hold none here.
const Record kWidePoint{"point", 4, {Widened("v", 4), Widened("h", 4)}};
const Record kWideRect{"rect", 4, {Widened("top", 4), Widened("left", 4), Widened("bottom", 4), Widened("right", 4)}};
const Record kFontMetrics{"metrics", 2, Numbered("m", 4, 2)};
std::vector<Field> SheetTable(bool mac)
{
    const auto cellPoint = mac ? std::vector<Field>{V("current.v", 2), V("current.h", 2)}
                               : std::vector<Field>{R("current", kWidePoint)};
    const auto rect = [&](const char* name) { return mac ? NarrowRect(name) : std::vector<Field>{R(name, kWideRect)}; };
    return Join({{Text("name", 64), V("sheetID", 2), V("sheetFlags", 4)}, Numbered("edge", 257, 4),
                 {V("rowHeight", 4), kNone, R("scrollOrigin", kLargePoint), V("fontNumber", 2), V("fontSize", 1),
                  V("fontStyle", 1), V("textAlignment", 1), V("textColor", 1), R("metrics", kFontMetrics),
                  V("setting1", 2)},
                 cellPoint, rect("selection"), {kNone}, rect("second"),
                 {V("setting2", 2), V("setting3", 2), kNone, V("byte1", 1), V("byte2", 1), V("rowLabelWidth", 2)}});
}
const Record kMacDataSheet{"MacDataSheet", 4, SheetTable(true), SheetTable(false)};

// A Windows cell of the full form with an empty block, its texts empty (Windows memory: a text of 2-byte
// characters behind its length's marks and the length 0; a common file: the zero), first of a list of formats
// (a common file puts the index -1 in front of it), outside any structure: never padded.
const Field kFormatIndexNew = Fill(2, 0xFFFF);
std::vector<Field> WinCellTable(bool memory)
{
    const std::vector<Field> emptyText =
        memory ? std::vector<Field>{Fill(1, 0xFF), Fill(2, 0xFFFE), Fill(1, 0)} : std::vector<Field>{Fill(1, 0)};
    return Join({memory ? std::vector<Field>{} : std::vector<Field>{kFormatIndexNew},
                 {V("lead", 2), Fill(4, QVWinCell::kMaskExtended)}, emptyText, emptyText, emptyText,
                 {V("cellType", 2), V("attrA", 4), V("numberStyle", 4), V("decimals", 2), V("attrB", 4),
                  V("numberStyleCopy", 4)},
                 Numbered("attrC", 4, 4), {V("attrD", 2), V("attrE", 2)}, Numbered("attrF", 4, 4),
                 {V("alignment", 2), V("attrG", 2), V("attrH", 4), V("attrI", 4), R("logFont", kLogFont)}, emptyText,
                 {V("formatExtra", 4), Fill(4, 0), V("column", 4), V("row", 4), V("value", 8)}});
}
const Record kWinCell{"QVWinCell", 1, WinCellTable(true), WinCellTable(false), 0, 1};

// A Windows data sheet with a special column (its format cell first of the sheet's formats) and a row height,
// and no cells; its name empty. A common file ends with two empty extra blocks. Never padded.
std::vector<Field> WinSheetTable(bool memory)
{
    const std::vector<Field> emptyName =
        memory ? std::vector<Field>{Fill(1, 0xFF), Fill(2, 0xFFFE), Fill(1, 0)} : std::vector<Field>{Fill(1, 0)};
    return Join({{V("lead", 4)}, emptyName, {V("columnCount", 4), V("rowCount", 4), R("gridPoint", kLargePoint)},
                 Numbered("grid", 9, 4),
                 {Fill(4, 1), V("column", 4), V("width", 4), V("columnFlag", 4), R("formatCell", kWinCell),
                  V("columnIndex", 4), V("defaultRowHeight", 4), Fill(4, 1), V("row", 4), V("height", 4),
                  V("sheetIndex", 4)},
                 Numbered("view", 4, 4), {Fill(2, 0)},
                 memory ? std::vector<Field>{} : std::vector<Field>{Fill(4, 0), Fill(4, 0)}});
}
const Record kWinSheet{"WinDataSheet", 1, WinSheetTable(true), WinSheetTable(false), 0, 1};

// ---- Chart-library records -------------------------------------------------------------------------------------

// The library record: in memory the library's header, whose application value, fork reference, file and bag
// array belong to the open library (0 when written, 0xFFFF the mark after the reference); in a common file its
// word, count and name. The word reaches memory as 0.
const Record kLibraryRecords[] = {
    {"QVCommonLibraryRecordClass", 4,
     Join({{Fill(4, 0), Fill(2, 0), V("count", 2), Fill(2, 0), Fill(2, 0xFFFF)}, ZeroBytes(2 + 70),
           {Text("name", 256), Fill(4, 0)}}),
     {Fill(2, 0), V("count", 2), Text("name", 256)}, 2},
    // An item's descriptor: in memory 32 bytes no file keeps and the item's file reference (0 when written).
    {"QVCommonLibraryTemplateClass", 4,
     Join({{V("flags", 1), V("templateByte1", 1), V("kind", 1), V("chartType", 1)}, ZeroBytes(32),
           {V("itemId", 2), Fill(2, 0), V("platform", 1), V("versionCode", 1), Text("name", 256),
            V("tagListPosition", 4)}}),
     {V("versionCode", 1), V("platform", 1), V("flags", 1), V("templateByte1", 1), V("kind", 1), V("chartType", 1),
      Widened("itemId", 4), V("tagListPosition", 4), Text("name", 256)}},
};

// A chart's record: its two lists by handle (none here), the plot frame between them.
const Record kChart{"ChartClass", 4, {Fill(4, 0), R("plotFrame", kLargeRect), Fill(4, 0)}};

const Record kRecords[] = {
    kAColor,
    kSheetToken,
    kLargePoint,
    kLargeRect,
    // A rectangle of 32-bit values, in no structure of its own.
    {"tagDataRect", 1, {V("top", 4), V("left", 4), V("bottom", 4), V("right", 4)}},
    // An index entry: its offset only.
    {"tIndexEntry", 1, {V("offset", 4)}},
    // A label's head: four metrics, the text's length and line count; the wide layout ends with a value of its
    // own (0 from memory).
    {"LabelRecClass", 4, Join({Numbered("metric", 4, 4), {V("textLength", 2), V("lineCount", 2)}}),
     Join({Numbered("metric", 4, 4), {V("textLength", 2), V("lineCount", 2), Fill(4, 0)}})},
    kRulerRec,
    kPoint3d,
    {"tFillHandleControlClass", 4, {Fill(4, 0), V("v1", 4), V("v2", 4), V("v3", 4), V("v4", 4), V("v5", 4)}},
    kTextShadow,
    kShadow,
    kTextElement,
    kGraphicElement,
    kLegendInfo,
    kGeneral,
    {"OverlayInfoClass", 4, {V("flags", 4), V("type", 2), V("first", 2)}},
    {"RevisionClass", 2, {V("revision", 2)}},
    {"MultipleChartClass", 2, {V("value", 2)}},
    {"DocIDClass", 1, {Run("id", 8)}},
    {"TemplateDescClass", 4,
     {V("flags", 1), V("v1", 1), V("source", 1), V("type", 1), Run("bytes", 32), V("id1", 2), V("id2", 2),
      V("platform", 1), V("v2", 1)}},
    {"LinkLocationClass", 4, {V("value", 2), V("point.v", 2), V("point.h", 2), Run("bytes", 32)}},
    {"DocSerialNumberClass", 4, {V("v1", 4), V("v2", 4)}},
    // The page size: value 6 a large point, value 7 a 32-bit value.
    {"PageSizeRecClass", 4,
     {V("v1", 1), V("v2", 1), V("v3", 2), V("v4", 2), V("v5", 2), R("v6", kLargePoint), V("v7", 4)}},
    // The 40-byte level record of an organisation chart's node; its last 10 bytes are zero.
    {"TreeLevelInfo40Class", 4,
     {V("level", 2), V("boxShape", 2), V("dragType", 2), V("prevSequence", 2), V("angle", 2), V("distance", 4),
      V("dragReference", 4), V("mgrType", 2), V("mgrAngle", 2), V("mgrDistance", 4), V("sequence", 2), V("key", 2),
      Fill(1, 0), Fill(1, 0), Fill(1, 0), Fill(1, 0), Fill(1, 0), Fill(1, 0), Fill(1, 0), Fill(1, 0), Fill(1, 0),
      Fill(1, 0)}},
    {"FastSymbolRecordClass", 4, {V("v0", 2), R("info", kChartInfo), R("position", kLargePoint)}},
    kChartInfo,
    // The gather list's plain range head: a 32-bit value follows in the wide layout only (0 from memory).
    kRangeHead,
    // An axis title's link: four 16-bit values, the row and column, then 128 text bytes, in every form.
    {"GatherTitleLinkClass", 4,
     {V("zero", 2), V("sheet", 2), V("one", 2), V("kind", 2), V("row", 4), V("column", 4), Run("text", 128)}},
    // An organisation chart's link to the outline: seven 16-bit values in every form.
    {"OrgLinkClass", 2,
     {V("zero", 2), V("page", 2), V("flags", 2), V("group", 2), V("reserved0", 2), V("reserved1", 2),
      V("reserved2", 2)}},
};

// ---- The translators ------------------------------------------------------------------------------------------

using Translate = void (*)(QVStream&, QVStream&);

template <typename D>
void ThroughData(QVStream& in, QVStream& out)
{
    D d{};
    in >> d;
    out << d;
}

template <typename C>
void Through(QVStream& in, QVStream& out)
{
    ThroughData<typename C::data>(in, out);
}

// A counted record: its translator reads and writes the count, then its records.
template <typename C>
void Counted(QVStream& in, QVStream& out)
{
    TranslationData td;
    C().Translate(in, out, td);
}

// The document's extra data, read and written as the notebook record does.
void ExtraDataThrough(QVStream& in, QVStream& out)
{
    V4DocumentExtraData::data d;
    V4DocumentExtraData::ReadData(d, in);
    V4DocumentExtraData::WriteData(d, out);
}

void NotebookThrough(QVStream& in, QVStream& out)
{
    TranslationData td;
    V4NoteBookData().Translate(in, out, td);
}

// A sheet record, its name's form set for each side as the sheet sets set it.
void MacDataSheetThrough(QVStream& in, QVStream& out)
{
    MacDataSheet sheet;
    SetSheetNameInput(sheet.name, in.GetVPRInfo());
    in >> sheet;
    SetSheetNameOutput(sheet.name, out.GetVPRInfo());
    out << sheet;
}

// A Windows cell at the top of its list of formats.
void WinCellThrough(QVStream& in, QVStream& out)
{
    QVWinCell::ClearUniqueCells();
    TranslationData td;
    QVWinCell().Translate(in, out, td);
    QVWinCell::ClearUniqueCells();
}

// A data sheet whose memory side is Windows memory.
void WinSheetThrough(QVStream& in, QVStream& out)
{
    const auto memory = chart_records_test::WinMemory();
    WinDataSheet sheet(memory.vpr, memory.params);
    in >> sheet;
    out << sheet;
    for (Handle h : {sheet.extraBlockA, sheet.extraBlockB, sheet.winCellHandle})
        if (h)
            DisposeHandle(h);
    QVWinCell::ClearUniqueCells();
}

// A list head read, then written from its plain values as a writer that builds a head does.
void ListHeadStructThrough(QVStream& in, QVStream& out)
{
    tListHead head;
    in >> head;
    tListHead::tListHeadStruct plain;
    plain.endOffset = head.GetEndOffset();
    plain.type = head.type;
    plain.flags = head.flags;
    plain.blocking = head.blocking;
    plain.itemCount = head.itemCount;
    plain.firstItemID = head.firstItemID;
    plain.emptyBytes = head.GetEmptyBytes();
    out << plain;
}

// The bullet data's head, read and written by the bullet data's own head calls inside the structure its
// translator opens.
void BulletHeadThrough(QVStream& in, QVStream& out)
{
    TranslationData td;
    ABulletDataClass bullets;
    ABulletDataClass::Head head;
    in.BeginStructIO(4);
    out.BeginStructIO(4);
    bullets.ReadBaseData(head, in, td);
    bullets.WriteBaseData(head, out, td);
    in.EndStructIO();
    out.EndStructIO();
}

// The sorter's head, read and written by the sorter's own head calls.
void SorterHeadThrough(QVStream& in, QVStream& out)
{
    TranslationData td;
    SorterDataClass sorter;
    SorterDataClass::Head head;
    sorter.ReadBaseData(head, in, td);
    sorter.WriteBaseData(head, out, td);
}

// A ruler's head, as both rulers read and write it, inside the structure their translators open.
void RulerHeadThrough(QVStream& in, QVStream& out)
{
    RulerHead head;
    in.BeginStructIO(4);
    out.BeginStructIO(4);
    ReadRulerHead(head, in);
    WriteRulerHead(head, out);
    in.EndStructIO();
    out.EndStructIO();
}

const std::map<std::string, Translate> kTranslators = {
    {"AColorClass", Through<AColorClass>},
    {"ASheetTokenClass", Through<ASheetTokenClass>},
    {"LargePointClass", Through<LargePointClass>},
    {"LargeRectClass", Through<LargeRectClass>},
    {"tagDataRect", ThroughData<tagDataRect>},
    {"tIndexEntry", ThroughData<tIndexEntry>},
    {"LabelRecClass", Through<LabelRecClass>},
    {"RulerRecClass", Through<RulerRecClass>},
    {"Point3dClass", Through<Point3dClass>},
    {"tFillHandleControlClass", Through<tFillHandleControlClass>},
    {"TextShadowRecClass", Through<TextShadowRecClass>},
    {"ShadowRecClass", Through<ShadowRecClass>},
    {"TextElementClass", Through<TextElementClass>},
    {"GraphicElementClass", Through<GraphicElementClass>},
    {"LegendInfoClass", Through<LegendInfoClass>},
    {"GeneralClass", Through<GeneralClass>},
    {"OverlayInfoClass", Through<OverlayInfoClass>},
    {"RevisionClass", Through<RevisionClass>},
    {"MultipleChartClass", Through<MultipleChartClass>},
    {"DocIDClass", Through<DocIDClass>},
    {"TemplateDescClass", Through<TemplateDescClass>},
    {"LinkLocationClass", Through<LinkLocationClass>},
    {"DocSerialNumberClass", Through<DocSerialNumberClass>},
    {"PageSizeRecClass", Through<PageSizeRecClass>},
    {"TreeLevelInfo40Class", Through<TreeLevelInfo40Class>},
    {"FastSymbolRecordClass", Through<FastSymbolRecordClass>},
    {"ChartInfoClass", Through<ChartInfoClass>},
    {"RangeHeadClass", Through<RangeHeadClass>},
    {"GatherTitleLinkClass", Through<GatherTitleLinkClass>},
    {"OrgLinkClass", Through<OrgLinkClass>},
    {"AxisClass", Through<AxisClass>},
    {"GridTickClass", Through<GridTickClass>},
    {"TickLabelClass", Through<TickLabelClass>},
    {"DataClass", Through<DataClass>},
    {"FormEntryClass", Through<FormEntryClass>},
    {"FormHeaderClass", Through<FormHeaderClass>},
    {"StuffClass", Through<StuffClass>},
    {"CurveDefineOptionsClass", Through<CurveDefineOptionsClass>},
    {"tFIdentTableClass", Through<tFIdentTableClass>},
    {"MatrixMapClass", Through<MatrixMapClass>},
    {"DirtyClass", Through<DirtyClass>},
    {"TFileHeadClass", Through<TFileHeadClass>},
    {"QCOptionsTypeV2Class", Through<QCOptionsTypeV2Class>},
    {"QCLabelsClass", Through<QCLabelsClass>},
    {"CandleIncClass", Through<CandleIncClass>},
    {"tOptions3dClass", Through<tOptions3dClass>},
    {"tOptions3dRibbonClass", Through<tOptions3dRibbonClass>},
    {"ErrorBarInfoClass", Through<ErrorBarInfoClass>},
    {"BubbleOptionsClass", Through<BubbleOptionsClass>},
    {"VectorOptionsClass", Through<VectorOptionsClass>},
    {"byValueFormatClass", Through<byValueFormatClass>},
    {"tXShortFormatClass", Through<tXShortFormatClass>},
    {"tXFormatClass graphic", Through<tXFormatClass>},
    {"tXFormatClass text", Through<tXFormatClass>},
    {"ShowValuesClass", Through<ShowValuesClass>},
    {"ShowValuesClass older", ThroughData<ShowValuesClass::dataV3>},
    {"RangeClass", ThroughData<RangeClass::data>},
    {"DlgRangeListClass", Through<DlgRangeListClass>},
    {"XRangeHeadClass", Counted<XRangeHeadClass>},
    {"RangeListClass", Counted<RangeListClass>},
    {"tEdgeEndClass", Through<tEdgeEndClass>},
    {"tEdgeClass", Through<tEdgeClass>},
    {"ScriptEntryClass", Through<ScriptEntryClass>},
    {"CustomPageClass", ThroughData<CustomPageClass::data>},
    {"RulerGuideClass", ThroughData<RulerGuideClass::data>},
    {"UserSignatureClass", ThroughData<UserSignatureClass::data>},
    {"WindowBlockClass", ThroughData<WindowBlockClass::data>},
    {"V4WindDataClass", ThroughData<V4WindDataClass::data>},
    {"WindowLooksClass", ThroughData<WindowLooksClass::data>},
    {"WindowStorageClass", ThroughData<WindowStorageClass::data>},
    {"CGDrawDataClass", ThroughData<CGDrawDataClass::data>},
    {"OtherDrawDataClass", Through<OtherDrawDataClass>},
    {"TPrintRec", ThroughData<TPrintRec>},
    {"PageFormatRecordClass", ThroughData<PageFormatRecordClass::data>},
    {"HOTxInfoClass", Through<HOTxInfoClass>},
    {"HandoutDataClass", Through<HandoutDataClass>},
    {"ListViewDataClass", Through<ListViewDataClass>},
    {"LocationDataClass", Through<LocationDataClass>},
    {"SlideDataClass", Through<SlideDataClass>},
    {"SoundListItemClass", Through<SoundListItemClass>},
    {"TransitionDataClass", Through<TransitionDataClass>},
    {"SorterHead", SorterHeadThrough},
    {"OutlineItemV2Class", Through<OutlineItemV2Class>},
    {"TabRecordClass", Through<TabRecordClass>},
    {"LogFontClass", Through<LogFontClass>},
    {"RulerHead", RulerHeadThrough},
    {"BulletStyleClass", Through<BulletStyleClass>},
    {"ABulletClass", Through<ABulletClass>},
    {"LevelInfoClass", Through<LevelInfoClass>},
    {"PictoOffsetsClass", Through<PictoOffsetsClass>},
    {"TxRectClass", Through<TxRectClass>},
    {"SelRecordClass", Through<SelRecordClass>},
    {"FmtRecordClass", Through<FmtRecordClass>},
    {"LnRecordClass", Through<LnRecordClass>},
    {"TxRotationInfoClass", Through<TxRotationInfoClass>},
    {"FileFontListClass", Through<FileFontListClass>},
    {"ABulletDataHead", BulletHeadThrough},
    {"TxRecordClass", Counted<TxRecordClass>},
    {"ChartClass", ThroughData<ChartClass::data>},
    {"tCellHead", ThroughData<CellListClass::tCellHead>},
    {"tInsideCellClass", ThroughData<tInsideCellClass::data>},
    {"tCellClass", Through<tCellClass>},
    {"PrintHeaderClass", Through<PrintHeaderClass>},
    {"tListHead", ThroughData<tListHead>},
    {"tListHeadStruct", ListHeadStructThrough},
    {"tListEntry", ThroughData<tListEntry>},
    {"tLink", ThroughData<LinkClassAdapter::tLink>},
    {"V4DocumentExtraData", ExtraDataThrough},
    {"MacDataSheet", MacDataSheetThrough},
    {"V4NoteBookData", NotebookThrough},
    {"QVCommonLibraryRecordClass", ThroughData<QVCommonLibraryRecordClass::data>},
    {"QVCommonLibraryTemplateClass", ThroughData<QVCommonLibraryTemplateClass::data>},
};

std::string Hex(const Bytes& b)
{
    std::string s;
    char two[4];
    for (size_t i = 0; i < b.size(); ++i) {
        std::snprintf(two, sizeof two, "%02X", b[i]);
        s += (i && i % 8 == 0 ? " " : "") + std::string(two);
    }
    return s;
}

}  // namespace

TEST(StoredLayouts, EveryRecordIsStoredAsItsFieldTableSays)
{
    InstallTextConversionForCommonFiles();   // texts pass between the forms as a document's do
    std::vector<Record> all(std::begin(kRecords), std::end(kRecords));
    all.insert(all.end(), std::begin(kChartPartRecords), std::end(kChartPartRecords));
    all.insert(all.end(), std::begin(kWindowRecords), std::end(kWindowRecords));
    all.insert(all.end(), std::begin(kSlideShowRecords), std::end(kSlideShowRecords));
    all.insert(all.end(), std::begin(kTextRecords), std::end(kTextRecords));
    all.push_back(kLogFont);
    all.push_back(kFileFont);
    all.push_back(kCellHead);
    all.push_back(kChart);
    all.insert(all.end(), std::begin(kCellRecords), std::end(kCellRecords));
    all.insert(all.end(), std::begin(kListRecords), std::end(kListRecords));
    all.insert(all.end(), std::begin(kLibraryRecords), std::end(kLibraryRecords));
    all.push_back(kExtraData);
    all.push_back(kMacDataSheet);
    all.push_back(kNotebook);
    for (const Record& record : all) {
        SCOPED_TRACE(record.name);
        const auto translator = kTranslators.find(record.name);
        ASSERT_NE(translator, kTranslators.end());
        Values values;
        const Bytes memory = stored_layout::Memory(record, values), common = stored_layout::Common(record, values);
        const auto run = [&](QVStream& in, QVStream& out, TranslationData&) { translator->second(in, out); };
        const Bytes written = RunThrough(run, memory, Memory(), Common()).written;
        EXPECT_EQ(Hex(written), Hex(common)) << "memory to common file";
        const Bytes read = RunThrough(run, common, Common(), Memory()).written;
        EXPECT_EQ(Hex(read), Hex(memory)) << "common file to memory";
    }
}

// The Windows records, between Windows memory and a common file.
TEST(StoredLayouts, TheWindowsRecordsAreStoredAsTheirFieldTablesSay)
{
    InstallTextConversionForCommonFiles();
    const struct {
        const Record& record;
        Translate translate;
    } records[] = {{kWinCell, WinCellThrough}, {kWinSheet, WinSheetThrough}};
    for (const auto& r : records) {
        SCOPED_TRACE(r.record.name);
        Values values;
        const Bytes memory = stored_layout::Memory(r.record, values), common = stored_layout::Common(r.record, values);
        const auto run = [&](QVStream& in, QVStream& out, TranslationData&) { r.translate(in, out); };
        EXPECT_EQ(Hex(RunThrough(run, memory, chart_records_test::WinMemory(), Common()).written), Hex(common));
        EXPECT_EQ(Hex(RunThrough(run, common, Common(), chart_records_test::WinMemory()).written), Hex(memory));
    }
}

// The sizes the tables give, as a check of the tables themselves against the records' stated sizes.
TEST(StoredLayouts, TheTablesHaveTheRecordsStatedSizes)
{
    const struct {
        const char* name;
        size_t memory, common;
    } sizes[] = {
        {"RulerRecClass", 30, 48},     {"Point3dClass", 30, 48},         {"TextElementClass", 30, 32},
        {"GraphicElementClass", 30, 32}, {"LegendInfoClass", 44, 56},    {"GeneralClass", 58, 72},
        {"TemplateDescClass", 42, 44}, {"LinkLocationClass", 38, 40},    {"TreeLevelInfo40Class", 40, 44},
        {"FastSymbolRecordClass", 16, 20}, {"ChartInfoClass", 6, 8},     {"PageSizeRecClass", 20, 20},
        {"RangeHeadClass", 4, 8},      {"GatherTitleLinkClass", 144, 144}, {"OrgLinkClass", 14, 14},
        // the slide show's records: their memory sizes (0: the common size is not stated)
        {"HOTxInfoClass", 6, 0},       {"HandoutDataClass", 54, 0},      {"ListViewDataClass", 20, 0},
        {"LocationDataClass", 10, 0},  {"SlideDataClass", 90, 0},        {"SorterHead", 374, 0},
        {"SoundListItemClass", 40, 0}, {"TransitionDataClass", 100, 0},
        // a chart library's header and item descriptor in memory
        {"QVCommonLibraryRecordClass", 344, 0}, {"QVCommonLibraryTemplateClass", 302, 0},
    };
    std::vector<Record> all(std::begin(kRecords), std::end(kRecords));
    all.insert(all.end(), std::begin(kSlideShowRecords), std::end(kSlideShowRecords));
    all.insert(all.end(), std::begin(kLibraryRecords), std::end(kLibraryRecords));
    for (const auto& s : sizes)
        for (const Record& record : all)
            if (std::string(record.name) == s.name) {
                Values values;
                EXPECT_EQ(stored_layout::Memory(record, values).size(), s.memory) << s.name;
                if (s.common) {
                    EXPECT_EQ(stored_layout::Common(record, values).size(), s.common) << s.name;
                }
            }
}

namespace {

// Reads the record's common form (built from its table) into its data and answers it.
template <typename C>
typename C::data ReadCommon(const Record& record, Values& values)
{
    const Bytes common = stored_layout::Common(record, values);
    typename C::data d{};
    RunThrough([&](QVStream& in, QVStream&, TranslationData&) { in >> d; }, common, Common(), Memory());
    return d;
}

const Record& RecordNamed(const char* name)
{
    for (const Record& record : kRecords)
        if (std::string(record.name) == name)
            return record;
    static const Record none{"none", 1, {}};
    ADD_FAILURE() << name;
    return none;
}

template <typename T>
void ExpectField(const T& member, Values& values, const char* name)
{
    Bytes got(sizeof member);
    std::memcpy(got.data(), &member, sizeof member);
    EXPECT_EQ(Hex(got), Hex(values.Of(name, int(sizeof member)))) << name;
}

}  // namespace

// Each named field of a record is the one its table puts at that place: a reader and a writer that exchanged two
// fields of one size the same way would pass a byte comparison of a record whose layouts match; they fail here.
TEST(StoredLayouts, NamedFieldsTakeTheirStoredPlaces)
{
    {
        Values v;
        const auto d = ReadCommon<PageSizeRecClass>(RecordNamed("PageSizeRecClass"), v);
        ExpectField(d.value1, v, "v1");
        ExpectField(d.value2, v, "v2");
        ExpectField(d.value3, v, "v3");
        ExpectField(d.value4, v, "v4");
        ExpectField(d.value5, v, "v5");
        ExpectField(d.value6.v, v, "v6.v");
        ExpectField(d.value6.h, v, "v6.h");
        ExpectField(d.value7, v, "v7");
    }
    {
        Values v;
        const auto d = ReadCommon<TreeLevelInfo40Class>(RecordNamed("TreeLevelInfo40Class"), v);
        ExpectField(d.level, v, "level");
        ExpectField(d.boxShape, v, "boxShape");
        ExpectField(d.dragType, v, "dragType");
        ExpectField(d.prevSequence, v, "prevSequence");
        ExpectField(d.angle, v, "angle");
        ExpectField(d.distance, v, "distance");
        ExpectField(d.dragReference, v, "dragReference");
        ExpectField(d.mgrType, v, "mgrType");
        ExpectField(d.mgrAngle, v, "mgrAngle");
        ExpectField(d.mgrDistance, v, "mgrDistance");
        ExpectField(d.sequence, v, "sequence");
        ExpectField(d.key, v, "key");
    }
    {
        Values v;
        const auto d = ReadCommon<GeneralClass>(RecordNamed("GeneralClass"), v);
        ExpectField(d.chartType, v, "type");
        ExpectField(d.flags, v, "flags");
        ExpectField(d.legend.value3, v, "legend.v3");
        ExpectField(d.legend.value4, v, "legend.v4");
        ExpectField(d.legend.rectangle.top, v, "legend.rect.top");
        ExpectField(d.legend.rectangle.right, v, "legend.rect.right");
        ExpectField(d.point.v, v, "point.v");
        ExpectField(d.point.h, v, "point.h");
    }
    {
        Values v;
        const auto d = ReadCommon<AColorClass>(RecordNamed("AColorClass"), v);
        ExpectField(d.red, v, "red");
        ExpectField(d.cyan, v, "cyan");
        ExpectField(d.black, v, "black");
        ExpectField(d.marker, v, "marker");
    }
}

// A page size's last value, whose halves a Windows 5 file exchanges, comes back from such a file as it went.
TEST(StoredLayouts, APageSizeComesBackFromAWindows5File)
{
    Values values;
    const Bytes memory = stored_layout::Memory(RecordNamed("PageSizeRecClass"), values);
    const auto run = [&](QVStream& in, QVStream& out, TranslationData&) { Through<PageSizeRecClass>(in, out); };
    const Bytes file = RunThrough(run, memory, Memory(), Win5File()).written;
    EXPECT_EQ(Hex(RunThrough(run, file, Win5File(), Memory()).written), Hex(memory));
}
