// SpecialOptions.h - the option dialogs of the special chart types: ternary (which data column goes to which
// corner, the axis direction, corner titles), table, vector, whisker, candle and box, time line and
// organisation charts. Their entry procedures are declared in chartdialogs/TypeOptionDialogs.h, where the
// Chart menu reaches them.
//
// | function                                                          | status |
// |-------------------------------------------------------------------|--------|
// | Init/Save/DisposeTernaryChartOptionsDialog, AssignmentMenuInit,    | built  |
// | DrawTernaryAssignmentPopup, GetTernaryAssignmentPopupSize          |        |
// | Init/Save/DisposeTable2OptionsDialog, the counters' common values, | built  |
// | Auto size, the blocking of a linked table's sizes                  |        |
// | Init/Save/DisposeVectorOptionsDialog ('DLGI' 5012 grid vectors,    | built  |
// | 5013 XY and radius-angle vectors)                                  |        |
// | Init/Save/DisposeWhiskerOptionsDialog, WhiskerLengthToCounterValues | built  |
// | Init/Save/DisposeTimeLineOptionsDialog                             | built  |
// | Init/Save/DisposeOrgChartOptionsDialog, UpdateOffsets,             | built  |
// | GetTreeLevelInfoHandldV1, ConvertOldTreeLevelList                  |        |
//
// As in the other option dialogs, every save checks its reads and writes (a failure alerts, puts the chart
// back and keeps the dialog open), and an item the user left alone writes back what was stored, so OK on
// an untouched dialog leaves the format list as it was.
#pragma once

#include "framework/dialogs/DialogData.h"
#include "framework/dialogs/DialogItems.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct TreeLevelInfoRec;

// Item n's click procedure (nothing for an item the dialog lacks).
template <class Proc>
void SetClickProc(DialogDataHandle dialog, int16_t n, Proc* proc)
{
    if (DialogItemRec* item = DialogItem(dialog, n))
        item->clickProc = ProcedureID(proc);
}
// A radio of a pair: once the toolkit took the click, item on and other off. 1.
int16_t RadioPairClick(DialogDataHandle dialog, int16_t item, ClickRec* click, int16_t other);

// ---- Ternary charts ('DLGI' 4043): part 132, the assignment pop-up over menu 101 ----
constexpr int16_t kTernaryOptionsDialog = 4043;
constexpr int16_t kTernaryAssignmentMenu = 101;
constexpr int16_t kTernaryAssignmentIcons = 4029;   // item n shows 'ICN#' 4029 + n
int16_t InitTernaryChartOptionsDialog(DialogDataHandle dialog);
int16_t SaveTernaryChartOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot);
void DisposeTernaryChartOptionsDialog(DialogDataHandle dialog);
// Menu 101 made for item, drawn as pictures, in the submenu list, the item showing assignment: 0 when the
// menu cannot be made.
int16_t AssignmentMenuInit(DialogDataHandle dialog, int16_t item, int16_t assignment);
// Item n's 32 x 32 icon centred in the item's rectangle (halves rounded down).
void DrawTernaryAssignmentPopup(MenuRef menu, const Rect* itemRect, int16_t item, void* itemContext);
// Six items, 64 pixels wide, 40 high.
void GetTernaryAssignmentPopupSize(MenuRef menu, int16_t* count, int16_t* width, int16_t* itemHeight);

// ---- Table charts ('DLGI' 5002): part 80 and the row and column size records ----
// Auto size resets every row and column of the table (parts 306/-304, 307/-305) and the older lists
// (-158, -159) to automatic lengths and 6-point gutters, and asks the next build to size them.
constexpr int16_t kTable2OptionsDialog = 5002;
int16_t InitTable2OptionsDialog(DialogDataHandle dialog);
int16_t SaveTable2OptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot);
void DisposeTable2OptionsDialog(DialogDataHandle dialog);

// ---- Vector charts ('DLGI' 5012 for type 43, 5013 for 44 and 50): part 280 and the size legend (150) ----
int16_t InitVectorOptionsDialog(DialogDataHandle dialog);
int16_t SaveVectorOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot);
void DisposeVectorOptionsDialog(DialogDataHandle dialog);

// ---- Whisker, candle, box and volume whisker charts ('DLGI' 5011): part 282 ----
constexpr int16_t kWhiskerOptionsDialog = 5011;
int16_t InitWhiskerOptionsDialog(DialogDataHandle dialog);
int16_t SaveWhiskerOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot);
void DisposeWhiskerOptionsDialog(DialogDataHandle dialog);
// The cap length counter's value, range and step in units (0 inches ... 4 ciceros; others as inches).
int16_t WhiskerLengthToCounterValues(int16_t units, double length, double* value, double* maximum, double* minimum,
                                     double* step);

// ---- Time lines ('DLGI' 5004): the automatic movement of part 149's flags ----
constexpr int16_t kTimeLineOptionsDialog = 5004;
int16_t InitTimeLineOptionsDialog(DialogDataHandle dialog);
int16_t SaveTimeLineOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot);
void DisposeTimeLineOptionsDialog(DialogDataHandle dialog);

// ---- Organisation charts ('DLGI' 4042): part 224 and the level list (-249, series 1) ----
constexpr int16_t kOrgChartOptionsDialog = 4042;
int16_t InitOrgChartOptionsDialog(DialogDataHandle dialog);
int16_t SaveOrgChartOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot);
void DisposeOrgChartOptionsDialog(DialogDataHandle dialog);
// The level list of an older chart (the bytes of part 249) as 40-byte records: count entries of 26 bytes
// (packed) or 28 (aligned). false, and *out empty, when count is not 1 to 32767 or the size is not count
// entries of either form.
bool ConvertOldTreeLevelList(const uint8_t* bytes, size_t size, int32_t count, std::vector<TreeLevelInfoRec>* out);
// The current chart's part 249 converted for the options' count of level entries; false when it has none,
// or (with message 8) when its size does not match.
bool GetTreeLevelInfoHandldV1(std::vector<TreeLevelInfoRec>* out, int32_t count);
// The chart's stored box offsets (parts -227, -248) and the levels' angles turned from the structure the
// dialog opened with (or last turned to) to structure, and the users' offsets of the node tree after them:
// 1; nothing changed when they already stand so. On any failure the format list is put back as it was,
// message 8, 0.
int16_t UpdateOffsets(int16_t count, int16_t structure);
