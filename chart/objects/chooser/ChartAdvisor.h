// ChartAdvisor.h - the chart advisor: it measures the data a chart would be made from (ChartDataInfo), scores
// every template of the collection through the base attribute table of its chart type and the user's five
// answers, and offers the best ten; its dialog (8001) asks the five questions and shows the suggestions
// with a preview. The plot dialog uses the same scoring as a filter of its gallery.
//
// | function / global                                       | status |
// |---------------------------------------------------------|--------|
// | ChartDataInfo, cadi, CharacterizeChartData,             | built  |
// | GetSelectionList, CharacterizeTextData, GetRowsAndCols, |        |
// | GetCatLabelInfo, GetSerLabelInfo, GetDataInfo,          |        |
// | GetRangeInfo, IsTextADateStr, capstr                    |        |
// | BaseChartAttrRec, ChartTypeListEntry, the tables and    | built  |
// | suggestions, GetTruth, MulDiv, InitChartAdvisor,        |        |
// | DeleteChartAdvisor, ReadQVBaseChartAttributes,          |        |
// | ReadBaseChartTable, LookForCAFolder, UseDefaultCAS,     |        |
// | GetCAHdls, CalcChartAdvisor, CalcChartValue,            |        |
// | CalcPlotDialogValue, SortChartTypeList, ChartTypeCompare|        |
// | ChartTypeCompare2, CACompare, SortPlotGallery           |        |
// | radioData, InitChartAdvisorSettings (NewChart.h),       | built  |
// | UpdateChartAdvisorPrefs, SetChartAdvisorButton,         |        |
// | ReadChartAdvisorButton, ReadChartAdvisorSettings,       |        |
// | UpdateCAS, InitChartAdvisorDialog, RunChartAdvisorDialog|        |
// | UpdateChartAdvisorDialog, InitSuggestedChartList,       |        |
// | RadioButtonClick (file-local), DrawChartType,           |        |
// | ClickChartType,                                         |        |
// | DrawSuggestedChartList, ClickAfterSuggestedChartList,   |        |
// | GetClassAndItem, SaveChartAdvisorDialog,                |        |
// | DeleteChartAdvisorDialog                                |        |
//
// The base attribute table: one 46-byte row per chart type 1..76 in chart-type order, from the table file
// beside the application (machine order: an int16 row count n <= 77, then n rows; exactly 2 + 46 n bytes)
// or else from 'HEXA' 8001 (big-endian in the resource file, turned to machine order as it loads). A table
// is taken only when every row has operators 0-9 and a chart type 1-76 and row 14 is present; rows beyond
// the table fall back to row 14 (the row of chart type 15).
#pragma once

#include "chart/objects/PlotRecords.h"
#include "core/CellBlock.h"
#include "document/notebook/Notebook.h"
#include "framework/dialogs/DialogData.h"
#include "framework/dialogs/Lister.h"
#include "toolbox/Types.h"

#include <cstddef>
#include <cstdint>

constexpr int16_t kAdvisorDialog = 8001;
constexpr ResType kBaseTableType = FOUR_CHAR_CODE("HEXA");
constexpr int16_t kBaseTableID = 8001;
constexpr int16_t kMaxBaseRows = 77;
constexpr int16_t kFallbackRow = 14;
constexpr int16_t kMaxSuggestions = 10;
constexpr int16_t kAdvisorNoTableAlert = 87;   // message: the table is missing or damaged
constexpr int16_t kAdvisorNoDataAlert = 100;   // message: nothing in the selection to chart

// Pattern flags of the data.
constexpr int16_t kPatternNegative = 0x04;
constexpr int16_t kPatternHiLo = 0x08;
constexpr int16_t kPatternHiLoClose = 0x10;
constexpr int16_t kPatternTimes = 0x20;
constexpr int16_t kPatternOHLC = 0x40;

#pragma pack(push, 2)
struct ChartDataInfo {
    int16_t source;          // 0 measure the data; 2 a text sheet was measured; negative: ignore the data
    int16_t categoryCount;   // points per series
    int16_t seriesCount;
    int32_t valueCount;      // data cells, labels left out
    int16_t categoryLabels;  // 1: the ranges have category labels
    int16_t textCategories;  // 1: the category labels are text that is not a date
    int16_t seriesNames;     // 1: the ranges have series names
    int16_t style;           // 1 scientific, 2 currency-like or dates, 8 not determined (answer 1)
    int16_t grouping;        // answer 2
    int16_t sizeClass;       // 1 below 25 values, 2 below 100, 3 more (answer 3)
    int16_t shape;           // order of the categories: 1 ordered, 2 not; 3 after the data pass
    int16_t timeKind;        // 3 when dates were met
    int16_t patternFlags;    // kPattern...
};
static_assert(sizeof(ChartDataInfo) == 28);
static_assert(offsetof(ChartDataInfo, valueCount) == 6 && offsetof(ChartDataInfo, patternFlags) == 26);

struct BaseRule {
    int16_t soft;            // 0: a hard rule
    int16_t op;              // GetTruth's operator
    int16_t value;
};

// OFFSET SIZE FIELD
//     0     2  chart type
//     2    18  rules 1 and 2 (against the series count), 3 and 4 (against the category count) at 2, 8, 14, 20
//    26     2  value limit (operator 5 against the value count)
//    28     2  data kind: 1, 2, 4 or 8
//    30     2  dimension: 1 or 2
//    32     2  answer-3 value       34  2  source value       36  2  answer-5 value (3 fits every answer)
//    38     2  label wish           40  2  date value         42  2  tie bonus
//    44     2  chart category (0-31)
struct BaseChartAttrRec {
    int16_t chartType;
    BaseRule rules[4];
    int16_t valueLimit;
    int16_t dataKind;
    int16_t dimension;
    int16_t answer3;
    int16_t sourceValue;
    int16_t answer5;
    int16_t labelWish;
    int16_t dateValue;
    int16_t tieBonus;
    int16_t category;
};
static_assert(sizeof(BaseChartAttrRec) == 46);
static_assert(offsetof(BaseChartAttrRec, rules) == 2 && offsetof(BaseChartAttrRec, valueLimit) == 26 &&
              offsetof(BaseChartAttrRec, dataKind) == 28 && offsetof(BaseChartAttrRec, answer5) == 36 &&
              offsetof(BaseChartAttrRec, tieBonus) == 42 && offsetof(BaseChartAttrRec, category) == 44);

struct ChartTypeListEntry {
    int16_t templateIndex;   // into the template collection
    int16_t baseRow;
    int16_t source;          // 1 built-in, 2 from a library file, 3 a template marked 0x40
    int16_t score;
};
static_assert(sizeof(ChartTypeListEntry) == 8);
#pragma pack(pop)

// ---- Measuring the data ----
extern ChartDataInfo cadi;
// Measures the current data into cadi (and answers it); *found becomes true when there is something to
// chart (the caller initialises it).
ChartDataInfo CharacterizeChartData(bool* found);
// The selection a chart would be made from: of window's selected chart (a drawing window) or of the current
// sheet (window 0): the rectangles (caller disposes; null for none) and in *sheetIndex the sheet's index.
Ptr GetSelectionList(DocWindow window, int16_t* sheetIndex);
void CharacterizeTextData(ChartDataInfo* info, const SheetRec* sheet);
void GetRowsAndCols(const SheetRec* sheet, ChartDataInfo* info, CellRect* rect, int16_t* rows, int16_t* columns);
void GetCatLabelInfo(ChartDataInfo* info, const SheetRec* sheet, int16_t rectCount, const CellRect* list);
void GetSerLabelInfo(ChartDataInfo* info, const SheetRec* sheet, int16_t rectCount, const CellRect* list);
void GetDataInfo(ChartDataInfo* info, const SheetRec* sheet, int16_t k, const CellRect* rect, bool* found);
void GetRangeInfo(ChartDataInfo* info, const SheetRec* sheet, int16_t points, int16_t series, int16_t firstRow,
                  int16_t rowStep, int16_t firstColumn, int16_t columnStep, int16_t* patternFlags);
// 1 when the cell's text holds an abbreviated day or month name, a quarter (Q1-Q4) or a morning or evening
// marker followed by a space (the text is turned to capitals in place).
int16_t IsTextADateStr(CellValueRec* cell);
void capstr(char* text);

// ---- Scoring ----
extern THandle<BaseChartAttrRec> bctaHdl;
extern int16_t numOfBaseChartTypes;
extern THandle<ChartTypeListEntry> ctlHdl;
extern int16_t numOfChartTypes;
extern ChartAdvisorSettings casCopy;
extern int16_t sugChartIndex[kMaxSuggestions];
extern int16_t sugChartScores[kMaxSuggestions];
extern int16_t sugChartPICTs[kMaxSuggestions];
extern int16_t numOfSuggestions;

int16_t GetTruth(int16_t op, int16_t a, int16_t b);
int16_t MulDiv(int16_t x, int16_t y, int16_t z);
// Measures the data and makes the list, one entry per record of the collection: 1, or 0 (alert 6001's
// message when there is nothing to chart).
int16_t InitChartAdvisor();
void DeleteChartAdvisor();
// Checks a table of rows (machine order): true when it may be used (see the header comment).
bool BaseTableUsable(const BaseChartAttrRec* rows, int32_t count);
// Takes a table file's bytes: 0 and the table loaded, nonzero (nothing changed) when they are refused.
int16_t ReadBaseChartTable(const void* bytes, int32_t size);
// The table file, looked for beside the application, then in its sub-folder: 0 read, nonzero otherwise.
int16_t ReadQVBaseChartAttributes();
// The folder of the table file: the application's share folder, or its sub-folder named by string 23 of
// list 4000 when sub is set; false when it does not exist.
bool LookForCAFolder(bool sub, std::string* folder);
// The resource table: 1 taken, 0 missing or refused.
int16_t UseDefaultCAS();
Handle GetCAHdls(Handle handle, Size bytes);
// Scores, sorts and picks the suggestions; with update the answers are first derived from the data into
// *settings. 1 when the suggestions changed.
int16_t CalcChartAdvisor(ChartAdvisorSettings* settings, int16_t update);
void CalcChartValue(const ChartAdvisorSettings* settings, const ChartDataInfo* data, ChartTypeListEntry* entry, int16_t n);
void CalcPlotDialogValue(const ChartAdvisorSettings* settings, const ChartDataInfo* data, ChartTypeListEntry* entry, int16_t n);
int16_t SortChartTypeList(int16_t count);
int16_t ChartTypeCompare(int16_t i, int16_t j);
int16_t ChartTypeCompare2(int16_t i, int16_t j);
int16_t CACompare(int16_t answer, int16_t x, int16_t y);
int16_t SortPlotGallery(ChartAdvisorSettings* settings);

// ---- Answers and the dialog ----
constexpr int16_t kAnswerFirstItems[5] = {7, 12, 16, 20, 24};
constexpr int16_t kSuggestionList = 28;
constexpr int16_t kSuggestionPreview = 30;
// Per item of dialog 8001 from item 1: 0 not a radio button, 1 off, 2 on; -1 ends the table. The store of
// the five answers while no dialog is open.
extern int16_t radioData[27];
// The plot dialog's settings: a template chosen in the advisor's panel lands in its plotTemplate.
extern PlotRec plotInfo;
extern ChartAdvisorSettings caData;
extern DialogDataHandle caDialogData;
extern WindowRef caWindow;
extern ListerHandle caList;
extern int16_t lastSuggestedChartSelection;

void UpdateChartAdvisorPrefs(const ChartAdvisorSettings* settings);
void SetChartAdvisorButton(int16_t value, int16_t firstItem);
int16_t ReadChartAdvisorButton(int16_t* answer, int16_t firstItem);
int16_t ReadChartAdvisorSettings(ChartAdvisorSettings* settings);
void UpdateCAS(ChartAdvisorSettings* settings, const ChartDataInfo* data);
int16_t InitChartAdvisorDialog(DialogDataHandle dialog, WindowRef window, int16_t restricted, int16_t asPanel);
int16_t SaveChartAdvisorDialog(DialogDataHandle dialog, int16_t panel);
int16_t DeleteChartAdvisorDialog(DialogDataHandle dialog);
// The modal advisor: 1 OK (CurrentClass/CurrentItem moved to the choice), 2 Cancel, 3 use the choice at once;
// 1 also when it could not start.
int16_t RunChartAdvisorDialog(int16_t restricted);
int16_t UpdateChartAdvisorDialog(ChartAdvisorSettings* settings, int16_t update);
void InitSuggestedChartList(DialogDataHandle dialog);
int16_t DrawChartType(DialogDataHandle data, int16_t item, const Rect* update);
int16_t ClickChartType(DialogDataHandle data, int16_t item, ClickRec* click);
int16_t DrawSuggestedChartList(ListerHandle list, int16_t row);
int16_t ClickAfterSuggestedChartList(ListerHandle list, int16_t row);
void GetClassAndItem(int16_t* chartClass, int16_t* item);
