// ChartMenus.cpp - the Chart menu's commands (see the header).
//
// ChartMenuCheck runs before every command and when the Chart menu opens, so the state is fresh whenever a
// Check or Do below runs. The Check of the axis item rebuilds the three submenus; the grid and labels checks
// only count the items of theirs, so they follow the axis check in the same menu update.
#include "shell/ChartMenus.h"

#include "chart/derived/CurveFitDialog.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DataPass.h"
#include "chart/objects/ChartClass.h"
#include "chart/objects/SelectedChart.h"
#include "chart/special/TernaryFrame.h"
#include "chart/types2d/Overlay.h"
#include "chart/types2d/SpiderCharts.h"
#include "chartdialogs/ChartOptionDialogs.h"
#include "chartdialogs/DialogDriver.h"
#include "chartdialogs/TypeOptionDialogs.h"
#include "core/DocList.h"
#include "core/ResourceStrings.h"
#include "document/notebook/Undo.h"
#include "drawing/core/ElementTable.h"
#include "drawing/core/color/PaletteOptimize.h"
#include "drawing/editor/ElementChanges.h"
#include "drawing/elements/DrawUndo.h"
#include "shell/MenuBar.h"
#include "toolbox/cf/CFString.h"

#include <cstring>
#include <initializer_list>
#include <string>

// Turns Chart menu choices into chart dialogs. The check that runs first loads the selected
// chart's records and overlay type into shared globals, and both the item checks and the commands
// read those. A menu command maps straight to a numbered selector. A submenu item first becomes an
// axis code through the chart type's row in the axis table, and the code then gives the selector.
// The dialog runner passes the selector to the dispatcher, which opens the dialog and answers 0
// for no change, 1 for a change, or the selector of a further dialog.
ChartStuffRec* ChartStuff = nullptr;
// Zero means no usable chart is selected. It is set together with ChartStuff once the records have
// loaded, so a nonzero value tells the commands that the records can be read.
int16_t ChartID = 0;
// The chart type of the selected chart's overlay, or 0 without one. No type range used here starts
// at 0, so 0 can be tested against the overlay ranges without a separate check.
int16_t OverlayType = 0;
// AddAxis1 and AddAxis2 tell whether the axes named by the fourth and fifth entries of the type's
// AxTypes row are present on the chart. If either is set, the axis menu gets both added slots.
uint8_t AddAxis1 = 0;
uint8_t AddAxis2 = 0;
// The spoke picked from a spider chart's axis or grid submenu, counted from 1 as menu items are.
// It carries the choice to the dispatcher, since selectors 20005 and 20006 don't say which spoke.
int16_t SpiderAxis = 0;
// While nonzero, a menu choice opens no dialog and saves no undo. The submenu handlers then return
// the selector that would have run, so a caller can learn what an item leads to.
int16_t DontRecalCharts = 0;

// Row n - 1 belongs to chart type n. The first three entries are the main axes and the last two
// the added axes, with 0 for an empty slot. An entry is both an index into the axis name strings
// and the code looked up in kAxisSelectors, so changing one alters the item's text and its dialog
// together.
const uint8_t AxTypes[76][5] = {
    {1, 2, 0, 1, 2},   // 1
    {1, 2, 0, 1, 2},   // 2
    {1, 2, 0, 1, 2},   // 3
    {1, 2, 0, 1, 2},   // 4
    {1, 2, 3, 0, 0},   // 5
    {1, 2, 3, 0, 0},   // 6
    {1, 2, 3, 0, 0},   // 7
    {1, 2, 3, 0, 0},   // 8
    {4, 5, 0, 4, 5},   // 9
    {1, 2, 0, 1, 2},   // 10
    {0, 0, 0, 0, 0},   // 11
    {1, 2, 3, 0, 0},   // 12
    {1, 2, 3, 2, 3},   // 13
    {1, 2, 0, 1, 2},   // 14
    {0, 0, 0, 0, 0},   // 15
    {4, 5, 6, 0, 0},   // 16
    {1, 2, 0, 1, 2},   // 17
    {1, 2, 0, 1, 2},   // 18
    {0, 0, 0, 0, 0},   // 19
    {1, 2, 0, 1, 2},   // 20
    {1, 2, 0, 0, 0},   // 21
    {10, 11, 0, 0, 0},   // 22
    {4, 5, 6, 0, 0},   // 23
    {4, 5, 6, 0, 0},   // 24
    {4, 5, 6, 0, 0},   // 25
    {4, 5, 0, 4, 5},   // 26
    {4, 5, 0, 4, 5},   // 27
    {4, 5, 0, 4, 5},   // 28
    {4, 5, 6, 0, 0},   // 29
    {13, 14, 15, 0, 0},   // 30
    {0, 0, 0, 0, 0},   // 31
    {4, 5, 6, 0, 0},   // 32
    {3, 2, 1, 2, 3},   // 33
    {1, 2, 3, 2, 3},   // 34
    {1, 2, 3, 2, 3},   // 35
    {3, 2, 1, 2, 3},   // 36
    {0, 0, 0, 0, 0},   // 37
    {0, 0, 0, 0, 0},   // 38
    {4, 5, 16, 0, 0},   // 39
    {0, 0, 0, 0, 0},   // 40
    {0, 0, 0, 0, 0},   // 41
    {13, 14, 15, 0, 0},   // 42
    {3, 2, 0, 0, 0},   // 43
    {4, 5, 18, 4, 5},   // 44
    {1, 2, 0, 1, 2},   // 45
    {1, 2, 0, 1, 2},   // 46
    {0, 0, 0, 0, 0},   // 47
    {0, 0, 0, 0, 0},   // 48
    {1, 2, 0, 1, 2},   // 49
    {3, 2, 0, 0, 0},   // 50
    {1, 2, 0, 1, 2},   // 51
    {4, 5, 0, 4, 5},   // 52
    {1, 2, 0, 1, 2},   // 53
    {1, 2, 0, 1, 2},   // 54
    {1, 2, 0, 1, 2},   // 55
    {1, 2, 0, 1, 2},   // 56
    {1, 2, 0, 1, 2},   // 57
    {1, 2, 0, 1, 2},   // 58
    {1, 2, 0, 1, 2},   // 59
    {1, 2, 0, 1, 2},   // 60
    {4, 5, 0, 4, 5},   // 61
    {4, 5, 0, 4, 5},   // 62
    {1, 2, 19, 1, 2},   // 63
    {1, 2, 19, 1, 2},   // 64
    {1, 2, 19, 1, 2},   // 65
    {1, 2, 19, 1, 2},   // 66
    {4, 5, 0, 4, 5},   // 67
    {1, 2, 0, 1, 2},   // 68
    {1, 2, 0, 1, 2},   // 69
    {1, 2, 0, 1, 2},   // 70
    {1, 2, 0, 1, 2},   // 71
    {1, 2, 0, 1, 2},   // 72
    {1, 2, 0, 1, 2},   // 73
    {1, 2, 0, 1, 2},   // 74
    {4, 5, 6, 4, 5},   // 75
    {4, 5, 6, 4, 5},   // 76
};

// Runs parallel to AxTypes, row for row and slot for slot. A nonzero entry is the index of a
// second string from the same list, added after the axis name. For type 2, slot 1 joins strings 1
// and 8 and slot 2 joins strings 2 and 7.
const uint8_t AxVector[76][5] = {
    {7, 8, 0, 7, 8},   // 1
    {8, 7, 0, 8, 7},   // 2
    {8, 7, 0, 8, 7},   // 3
    {8, 7, 0, 8, 7},   // 4
    {9, 7, 8, 0, 0},   // 5
    {9, 7, 8, 0, 0},   // 6
    {9, 7, 8, 0, 0},   // 7
    {9, 7, 8, 0, 0},   // 8
    {0, 0, 0, 0, 0},   // 9
    {8, 7, 0, 8, 7},   // 10
    {0, 0, 0, 0, 0},   // 11
    {9, 7, 8, 0, 0},   // 12
    {9, 8, 7, 0, 0},   // 13
    {8, 7, 0, 8, 7},   // 14
    {0, 0, 0, 0, 0},   // 15
    {0, 0, 0, 0, 0},   // 16
    {7, 8, 0, 7, 8},   // 17
    {8, 7, 0, 8, 7},   // 18
    {0, 0, 0, 0, 0},   // 19
    {8, 7, 0, 8, 7},   // 20
    {0, 0, 0, 0, 0},   // 21
    {0, 0, 0, 0, 0},   // 22
    {0, 0, 0, 0, 0},   // 23
    {0, 0, 0, 0, 0},   // 24
    {0, 0, 0, 0, 0},   // 25
    {0, 0, 0, 0, 0},   // 26
    {0, 0, 0, 0, 0},   // 27
    {0, 0, 0, 0, 0},   // 28
    {0, 0, 0, 0, 0},   // 29
    {0, 0, 0, 0, 0},   // 30
    {0, 0, 0, 0, 0},   // 31
    {0, 0, 0, 0, 0},   // 32
    {7, 8, 9, 0, 0},   // 33
    {9, 7, 8, 0, 0},   // 34
    {9, 7, 8, 0, 0},   // 35
    {7, 8, 9, 0, 0},   // 36
    {0, 0, 0, 0, 0},   // 37
    {0, 0, 0, 0, 0},   // 38
    {0, 0, 0, 0, 0},   // 39
    {0, 0, 0, 0, 0},   // 40
    {0, 0, 0, 0, 0},   // 41
    {0, 0, 0, 0, 0},   // 42
    {7, 8, 0, 0, 0},   // 43
    {0, 0, 0, 0, 0},   // 44
    {8, 7, 0, 8, 7},   // 45
    {8, 7, 0, 8, 7},   // 46
    {0, 0, 0, 0, 0},   // 47
    {0, 0, 0, 0, 0},   // 48
    {8, 7, 0, 8, 7},   // 49
    {7, 8, 0, 0, 0},   // 50
    {8, 7, 0, 8, 7},   // 51
    {0, 0, 0, 0, 0},   // 52
    {8, 7, 0, 8, 7},   // 53
    {8, 7, 0, 8, 7},   // 54
    {8, 7, 0, 8, 7},   // 55
    {8, 7, 0, 8, 7},   // 56
    {8, 7, 0, 8, 7},   // 57
    {8, 7, 0, 8, 7},   // 58
    {8, 7, 0, 8, 7},   // 59
    {8, 7, 0, 8, 7},   // 60
    {0, 0, 0, 0, 0},   // 61
    {0, 0, 0, 0, 0},   // 62
    {8, 7, 0, 8, 7},   // 63
    {7, 8, 0, 7, 8},   // 64
    {8, 7, 0, 8, 7},   // 65
    {7, 8, 0, 7, 8},   // 66
    {0, 0, 0, 0, 0},   // 67
    {8, 7, 0, 8, 7},   // 68
    {8, 7, 0, 8, 7},   // 69
    {8, 7, 0, 8, 7},   // 70
    {7, 8, 0, 7, 8},   // 71
    {8, 7, 0, 8, 7},   // 72
    {7, 8, 0, 7, 8},   // 73
    {8, 7, 0, 8, 7},   // 74
    {7, 8, 9, 0, 0},   // 75
    {7, 8, 9, 0, 0},   // 76
};

namespace {

// Both ends belong to the range, so a single type is written with the same number twice, as in {9,
// 9}.
struct TypeRange {
    int16_t low, high;
};

// Stops at the first range that holds the value. The ranges need not be sorted, and an empty list
// matches nothing.
bool InRanges(int16_t value, std::initializer_list<TypeRange> ranges)
{
    for (const TypeRange& r : ranges)
        if (value >= r.low && value <= r.high)
            return true;
    return false;
}

// Answers 0 when no chart is loaded, which lets callers test the type without looking at
// ChartStuff first.
int16_t SelectedType() { return ChartID != 0 && ChartStuff ? ChartStuff->general.chartType : int16_t(0); }

// Types count from 1 and rows from 0, so type 9 reads table[8]. Anything that isn't a chart type
// gets the zero row, so callers can index the five entries without a null check and simply find no
// axes.
const uint8_t* TypeRow(const uint8_t (&table)[76][5])
{
    static const uint8_t kNone[5] = {0, 0, 0, 0, 0};
    const int16_t type = SelectedType();
    return IsChartType(type) ? table[type - 1] : kNone;
}

// The item of command in menu (in the whole menu bar when menu is null): false when there is none.
bool FindCommandItem(MenuRef menu, uint32_t command, MenuRef* outMenu, MenuItemIndex* outItem)
{
    return GetIndMenuItemWithCommandID(menu, command, 1, outMenu, outItem) == noErr && *outMenu && *outItem;
}

// The resource string comes as a Str255, whose first byte is the length and whose text starts at
// byte 1. The buffer starts zeroed, so if nothing is written to it the result is an empty string.
std::string ListText(int16_t listId, int16_t index)
{
    Str255 text{};
    QVGetIndString(text, listId, index);
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

void SetItemTextUTF8(MenuRef menu, MenuItemIndex item, const std::string& text)
{
    CFStringRef s = CFStringCreateWithBytes(nullptr, reinterpret_cast<const UInt8*>(text.data()), CFIndex(text.size()),
                                            kCFStringEncodingUTF8, false);
    // CFStringCreateWithBytes gives null for bytes that aren't valid UTF-8. The item then keeps
    // the text it had.
    if (!s)
        return;
    SetMenuItemTextWithCFString(menu, item, s);
    CFRelease(s);
}

void AppendItemUTF8(MenuRef menu, const std::string& text)
{
    CFStringRef s = CFStringCreateWithBytes(nullptr, reinterpret_cast<const UInt8*>(text.data()), CFIndex(text.size()),
                                            kCFStringEncodingUTF8, false);
    // An item is appended even when the text can't be converted, because the submenu handlers work
    // from item positions. Dropping one spoke's name would shift the number of each spoke after
    // it.
    AppendMenuItemTextWithCFString(menu, s ? s : CFSTR(""), 0, 0, nullptr);
    // Just the created string is released; the CFSTR constant isn't owned here.
    if (s)
        CFRelease(s);
}

// DeleteMenuItems gets the full count from item 1, and a null or already empty menu is left alone.
void EmptyMenu(MenuRef menu)
{
    if (menu && CountMenuItems(menu) > 0)
        DeleteMenuItems(menu, 1, CountMenuItems(menu));
}

// Makes to the same items as from: texts, separators, and which are enabled.
void CopyMenuItems(MenuRef from, MenuRef to)
{
    if (!from || !to)
        return;
    // The target is cleared before the source is read, so the two must be different menus. With
    // the same menu on both sides, there would be nothing left to copy.
    EmptyMenu(to);
    for (MenuItemIndex i = 1; i <= CountMenuItems(from); ++i) {
        MenuItemAttributes attributes = 0;
        GetMenuItemAttributes(from, i, &attributes);
        CFStringRef text = nullptr;
        CopyMenuItemTextAsCFString(from, i, &text);
        // Just the separator attribute is passed on, and the command ID is 0. Copied items are
        // therefore told apart by their position, which is what the submenu handlers expect.
        AppendMenuItemTextWithCFString(to, text ? text : CFSTR(""), attributes & kMenuItemAttrSeparator, 0, nullptr);
        if (text)
            CFRelease(text);
        if (!IsMenuItemEnabled(from, i))
            DisableMenuItem(to, i);
    }
}

// Works by position, so it must run while the third main axis is still item 3. A menu with fewer
// than three items stays as it is.
void DeleteThirdItem(MenuRef menu)
{
    if (menu && CountMenuItems(menu) >= 3)
        DeleteMenuItem(menu, 3);
}

// The added axes' items, the last two of a menu of five slots: disabled for an added axis the chart lacks.
void DisableMissingAddedAxes(MenuRef menu)
{
    if (!menu || !(AddAxis1 || AddAxis2))
        return;
    // With an added axis present, the menu ends with the items of slots 4 and 5. For type 1 with
    // both added slots the menu has five items, the separator being item 3. A missing first added
    // axis disables item 4 and a missing second one disables item 5.
    const MenuItemIndex count = CountMenuItems(menu);
    if (!AddAxis1 && count >= 2)
        DisableMenuItem(menu, MenuItemIndex(count - 1));
    if (!AddAxis2 && count >= 1)
        DisableMenuItem(menu, count);
}

// Types whose own values the show-values dialog can show, and overlay types that can.
bool TypeShowsValues(int16_t type)
{
    return InRanges(type, {{1, 3}, {9, 9}, {11, 11}, {14, 14}, {17, 19}, {22, 22}, {24, 24}, {26, 28}, {30, 30},
                           {38, 39}, {41, 42}, {49, 49}, {54, 54}, {57, 66}, {68, 73}, {75, 76}});
}
bool OverlayShowsValues(int16_t type)
{
    return InRanges(type, {{1, 3}, {9, 9}, {14, 14}, {17, 18}, {26, 28}, {62, 66}, {68, 73}});
}

// Runs the dialogs of selector and the further dialogs each hands over to, under one drawing undo of the
// chart's format: the chart is rebuilt when the chain ends with a change; otherwise the undo is dropped.
// With DontRecalCharts set nothing opens and the selector is answered.
int16_t RunChartDialogs(int16_t selector)
{
    gl_thingsHaveChanged = 0;
    // The selector is recorded before the early return, so gl_transferDestination holds it even
    // when DontRecalCharts keeps the dialog closed.
    gl_transferDestination = selector;
    if (DontRecalCharts)
        return selector;
    const DocWindow window = GetCurrentDocumentWindow();
    // The number is kept in a local so that the comparison, the rebuild and the undo all concern
    // the chart the chain began with, even if ChartID changes while dialogs run.
    const int16_t chartId = ChartID;
    // The undo has to be saved before the first dialog can write to the chart's format, or it
    // would hold the changed state.
    SaveDrawUndo(window, kUndoChartFormat);
    // A dialog that saves its settings and hands over to another has changed the chart even when the other
    // ends without a change of its own: the format list before the first dialog tells.
    Handle before = SetFormatGlobals(chartId) == noErr ? SaveOldChartFormat() : Handle();
    // A hand-over chain longer than any dialog's set of further dialogs is a dialog handing over to itself.
    constexpr int kMostHandOvers = 32;
    // Values above 1 are selectors, while 0 and 1 are answers, which is why selectors start at 2.
    // If dispatching 44 answers 48, the symbol dialog opens next; if that answers 1, the loop
    // stops and the chart counts as changed.
    for (int handOvers = 0; selector > 1 && handOvers < kMostHandOvers; ++handOvers) {
        selector = ChartMenuDispatch(selector);
        // The dialog may have written new format records, so they are read again. The next
        // dispatch takes the 3D flag and the axis flags from ChartStuff.
        if (ChartStuff && ChartID)
            GetChartStuff(ChartStuff, ChartID);
    }
    bool changed = selector == 1;
    // Reached when the last answer isn't 1, which includes a chain stopped at the hand-over limit.
    // SetFormatGlobals runs again so that theFormatList belongs to this chart when the two lists
    // are compared.
    if (!changed && before && SetFormatGlobals(chartId) == noErr && theFormatList)
        changed = CompareForChange(before, theFormatList) != 0;
    if (before)
        DisposeHandle(before);
    if (changed)
        UShowTheChart(window, chartId, 1);
    else
        CommitUndo(window);
    // Both endings refresh the window's selection info and its palette, since the dialogs may have
    // touched them even without a rebuild.
    GetSelectedInfo(window);
    OptimizeColors(window, 0, nullptr);
    UpdatePaletteFor(window);
    return 0;
}

}  // namespace

// Answers 1 with the chart globals filled, or 0 with ChartID 0, ChartStuff null and the overlay
// and axis flags cleared. It begins by clearing, so a failure at a later step can't leave the
// previous chart's state in place.
int16_t ChartMenuCheck()
{
    static ChartStuffRec block;   // ChartStuff points here while a chart is selected
    ChartID = 0;
    OtherInfoHandle info = WindowOtherInfo(GetCurrentDocumentWindow());
    const int16_t chartId = info ? (**info).selChartId : int16_t(0);
    if (chartId <= 0) {
        // Nothing selected: no stale chart's records stay for the commands to read.
        ChartStuff = nullptr;
        OverlayType = 0;
        AddAxis1 = AddAxis2 = 0;
        return 0;
    }
    ChartStuff = nullptr;
    OverlayType = 0;
    AddAxis1 = AddAxis2 = 0;
    // Only a chart linked to its data counts: not a placeholder chart (41, 42) nor a multi-chart (50).
    const ElementTableHandle table((**info).selChartTable);
    const int16_t index = (**info).selChartElem;
    // The table handle and the element index come from the window's selection info, so both are
    // tested before ElementAt uses them. An index equal to the capacity is already outside.
    if (!IsElementTable(table) || index < 0 || index >= (*table)->capacity)
        return 0;
    const int16_t type = ElementAt(table, index)->type;
    if (type != kDrawingTypeChart && type != kDrawingTypeChart3D)
        return 0;
    // The static block is cleared first so that records of the chart selected before don't show
    // through where the new chart has none.
    block = ChartStuffRec{};
    // A failure here returns before ChartID and ChartStuff are set, so the rest of the menu code
    // sees no selection.
    if (SetFormatGlobals(chartId) != noErr || !GetChartStuff(&block, chartId))
        return 0;
    ChartID = chartId;
    ChartStuff = &block;
    // The chart's series and categories as its data holds them now (the overlay's series range and the
    // spider's spokes count on them), whichever chart the engine handled last.
    if (SetGatherOffset() == noErr) {
        SetNumSeries();
        SetNumCategories();
    }
    // OverlayType keeps the 0 set above when the overlay's temporary data can't be prepared, and
    // the chart is then treated as having no overlay.
    if (InitOverlayTemp() == noErr)
        OverlayType = IsThereAnOverlay();
    // This must come after ChartID and ChartStuff are set, because it reads the axis records and
    // finds the chart's type through both.
    AddAxisCheck();
    return 1;
}

// Turns an axis record into a code that can be compared with an AxTypes entry. A value axis is 1,
// or 4 or 5 on an XY type, a series axis is 3, and an axis with neither flag is 2. A missing axis,
// one that is off, or one with both flags gives 0.
int16_t GetAxisKind(const AxisRec* axis, int16_t slot, int16_t xy)
{
    if (!axis || axis->axisOn == 0)
        return 0;
    switch (axis->flags & (kAxisFlagValue | kAxisFlagSeries)) {
    case kAxisFlagValue:
        // On an XY type both axes are value axes, so the flags can't tell them apart. The slot
        // that IsAddValueAxis names becomes 4 and the other becomes 5.
        return xy ? (slot == IsAddValueAxis(0) ? 4 : 5) : 1;
    case kAxisFlagSeries:
        return 3;
    case 0:
        return 2;
    default:
        return 0;
    }
}

void AddAxisCheck()
{
    AddAxis1 = AddAxis2 = 0;
    if (!ChartStuff)
        return;
    const uint8_t* row = TypeRow(AxTypes);
    // Rows that start with code 4 are the XY types, where the added axes need codes 4 and 5
    // instead of 1 and 2.
    const int16_t xy = row[0] == 4 ? 1 : 0;
    const int16_t kind2 = GetAxisKind(&ChartStuff->axes[2], 2, xy);
    const int16_t kind4 = GetAxisKind(&ChartStuff->axes[4], 4, xy);
    // Either added record, 2 or 4, may hold the wanted axis. For type 1 with a value axis in
    // record 2 and record 4 off, the kinds are 1 and 0, so AddAxis1 becomes 1 and AddAxis2 stays
    // 0. Without the test for 0, an axis that is off would match an empty slot.
    AddAxis1 = row[3] != 0 && (row[3] == kind2 || row[3] == kind4) ? 1 : 0;
    AddAxis2 = row[4] != 0 && (row[4] == kind2 || row[4] == kind4) ? 1 : 0;
}

// Here kind is the raw flag value, kAxisFlagValue, kAxisFlagSeries or 0 for a category axis, and
// not a code from AxTypes. The main axes are records 1, 3 and 5 and the added ones 2 and 4. The
// first match wins, and 0 can mean none because record 0 isn't searched.
int16_t FindAxis(int16_t kind, int16_t second)
{
    if (!ChartStuff)
        return 0;
    static constexpr int16_t kFirstAxes[] = {1, 3, 5};
    static constexpr int16_t kSecondAxes[] = {2, 4};
    const int16_t* axes = second ? kSecondAxes : kFirstAxes;
    const int count = second ? 2 : 3;
    for (int i = 0; i < count; ++i) {
        // The test covers just the two kind flags and ignores axisOn, so an axis that is switched
        // off can still be found.
        if (int16_t(ChartStuff->axes[axes[i]].flags & (kAxisFlagValue | kAxisFlagSeries)) == kind)
            return axes[i];
    }
    return 0;
}

// Exchanges records 1 and 3 for the listed XY types when the chart's axes are switched, and
// returns other numbers unchanged. Callers add 1 afterwards to reach the added axis: SwitchAxis(3)
// + 1 is record 4 normally and record 2 when switched.
int16_t SwitchAxis(int16_t axis)
{
    const int16_t type = SelectedType();
    if (!ChartStuff || !(ChartStuff->general.flags & kGeneralFlagAxesSwitched) ||
        !InRanges(type, {{9, 9}, {26, 28}, {61, 62}, {75, 76}}))
        return axis;
    return axis == 1 ? int16_t(3) : axis == 3 ? int16_t(1) : axis;
}

// Turns a position in the submenu back into the axis code of its slot, and tells whether it is an
// added axis. The positions depend on the order in which BuildAxisOptionsMenus appends items, so
// the two must be changed together.
void MenuToAxis(int16_t item, int16_t* code, int16_t* second)
{
    const uint8_t* row = TypeRow(AxTypes);
    // Type 63 has the row {1, 2, 19, 1, 2}, and its axis menu holds three main axes, the separator
    // as item 4 and the added axes as items 5 and 6. Item 6 becomes 5 here and then gives the
    // fifth entry, 2.
    if (SelectedType() >= 63 && item > 3 && row[2] != 0)
        --item;   // the third axis's item comes before the separator
    *second = item >= 4 && item <= 6 ? 1 : 0;
    switch (item) {
    case 1: case 2: case 3: *code = row[item - 1]; break;
    case 4: *code = row[3]; break;
    // Type 13 has the row {1, 2, 3, 2, 3}, so item 5 is its first added axis and gives 2. With two
    // main axes, as for type 1, the separator is item 3 and item 5 is the second added axis.
    case 5: *code = row[2] == 3 ? row[3] : row[4]; break;   // after a series axis, item 4 is the separator
    case 6: *code = row[4]; break;
    default: *code = 0; break;
    }
}

int16_t BuildAxisOptionsMenus(MenuRef axisMenu, MenuRef gridMenu, MenuRef labelsMenu)
{
    // Without a chart the submenus keep their old items. The grid and labels checks therefore test
    // ChartID before they count items.
    if (!ChartMenuCheck() || !axisMenu)
        return 0;
    EmptyMenu(axisMenu);
    const int16_t type = SelectedType();
    if (type == kChartTypeSpider) {
        int16_t count = 0;
        // The spoke names come as one handle of zero-terminated strings laid end to end, and it is
        // disposed here on both paths.
        Handle names = SpiderCats(&count);
        if (!names || count <= 0) {
            if (names)
                DisposeHandle(names);
            return 0;
        }
        const Size size = GetHandleSize(names);
        Size at = 0;
        for (int16_t i = 0; i < count && at < size; ++i) {
            const char* name = *names + at;
            // The search for the terminator is limited to the bytes left in the handle, so a last
            // name without one ends at the handle's end. With the names Cost and Speed, the offset
            // goes from 0 to 5 to 11.
            const size_t length = strnlen(name, size_t(size - at));
            AppendItemUTF8(axisMenu, std::string(name, length));
            at += Size(length) + 1;
        }
        DisposeHandle(names);
        if (labelsMenu) {
            EmptyMenu(labelsMenu);
            // A spider chart's labels are set for the chart as a whole, so this submenu gets a
            // single item, while the grid submenu lists the spokes.
            AppendItemUTF8(labelsMenu, ListText(kAxisNameStrings, 17));
        }
        CopyMenuItems(axisMenu, gridMenu);
        return 1;
    }
    const uint8_t* codes = TypeRow(AxTypes);
    const uint8_t* words = TypeRow(AxVector);
    // One added axis is enough to show both added slots; the one that is missing is disabled
    // further down rather than left out, which keeps the positions fixed.
    const int slots = AddAxis1 || AddAxis2 ? 5 : 3;
    int16_t made = 0;
    for (int slot = 1; slot <= slots; ++slot) {
        const uint8_t code = codes[slot - 1];
        // An empty slot makes no item. Type 11 has a row of zeros, so it gets empty submenus and
        // the result stays 0, which disables the axis command.
        if (code == 0)
            continue;
        if (slot == 4)
            AppendMenuItemTextWithCFString(axisMenu, CFSTR("-"), kMenuItemAttrSeparator, 0, nullptr);
        // Added axes have string 12 in front of the name. For type 1, slot 4 is therefore made of
        // strings 12, 1 and 7, where slot 1 has strings 1 and 7.
        std::string text = slot >= 4 ? ListText(kAxisNameStrings, 12) : std::string();
        text += ListText(kAxisNameStrings, code);
        if (words[slot - 1])
            text += ListText(kAxisNameStrings, words[slot - 1]);
        AppendItemUTF8(axisMenu, text);
        made = 1;
    }
    // Disabling must come before the copies, since CopyMenuItems carries the disabled state to the
    // grid and labels submenus.
    DisableMissingAddedAxes(axisMenu);
    CopyMenuItems(axisMenu, gridMenu);
    CopyMenuItems(axisMenu, labelsMenu);
    // The third axis of an XY vector chart stays in the menus just when its stored options have
    // form 3. If those options can't be read, it is taken out.
    bool vectorMode3 = false;
    if (type == kChartTypeXYVector) {
        VectorOptionsRec options{};
        vectorMode3 = SetFormatGlobals(ChartID) == noErr &&
                      GetFormat(kPartVectorOptions, 0, 0, &options, sizeof options) == noErr && options.form == 3;
    }
    // These types keep their third axis in the axis submenu but offer no grid or labels item for
    // it. The deletion comes after the copies so that the axis submenu isn't affected.
    if (InRanges(type, {{24, 24}, {32, 33}, {36, 36}, {75, 76}}) || (type == kChartTypeXYVector && !vectorMode3)) {
        DeleteThirdItem(gridMenu);
        DeleteThirdItem(labelsMenu);
    }
    if (type == kChartTypeXYVector && !vectorMode3)
        DeleteThirdItem(axisMenu);
    // These types have a single axis dialog, so the items are cut down to one and it is renamed to
    // string 1. The grid and labels submenus were copied earlier and keep their own items, such as
    // the three sides of a ternary chart.
    if (type == kChartTypeTimeLine || type == kChartTypeTernary || type == kChartTypeTernary2) {
        while (CountMenuItems(axisMenu) > 1)
            DeleteMenuItem(axisMenu, 1);
        if (CountMenuItems(axisMenu) == 1)
            SetItemTextUTF8(axisMenu, 1, ListText(kAxisNameStrings, 1));
    }
    return made;
}

// ---- Checks ----------------------------------------------------------------------------------------------

int16_t ChartCommandAllowed(uint32_t command)
{
    if (!ChartID || !ChartStuff)
        return 0;
    const int16_t type = SelectedType();
    const bool overlay = OverlayType != 0;
    switch (command) {
    case FOUR_CHAR_CODE("3DVW"):
        return (ChartStuff->general.flags & kGeneralFlag3D) != 0;
    case FOUR_CHAR_CODE("CRTO"):
        return InRanges(type, {{1, 4}, {9, 10}, {14, 14}, {17, 18}, {20, 20}, {26, 28}, {61, 62}, {68, 68}, {70, 73}});
    case FOUR_CHAR_CODE("CDPT"):
        // A chart with an overlay gets no depth command, whatever its own type is.
        return !overlay && InRanges(type, {{1, 4}, {11, 11}, {14, 14}, {17, 18}, {38, 38}, {49, 49}, {54, 55},
                                           {57, 60}, {63, 66}, {68, 73}});
    case FOUR_CHAR_CODE("LGND"):
        return !InRanges(type, {{24, 25}, {31, 31}, {33, 34}, {37, 37}, {40, 40}, {43, 43}, {50, 50}, {53, 54}});
    case FOUR_CHAR_CODE("SYMB"):
        // Either the chart's type or its overlay's type is enough here, and the same goes for
        // error bars. A line overlay, type 3, on a column chart, type 1, enables the symbols
        // command although type 1 isn't in the first list.
        return InRanges(type, {{3, 3}, {9, 10}, {14, 14}, {16, 16}, {20, 20}, {22, 22}, {24, 24}, {26, 28}, {30, 30},
                               {37, 37}, {41, 42}, {53, 53}, {57, 62}, {75, 76}}) ||
               InRanges(OverlayType, {{3, 3}, {9, 10}, {14, 14}, {20, 20}, {26, 28}});
    case FOUR_CHAR_CODE("ERRB"):
        return InRanges(type, {{1, 3}, {9, 9}, {14, 14}, {26, 28}, {57, 60}, {62, 64}, {70, 71}, {75, 76}}) ||
               InRanges(OverlayType, {{1, 3}, {9, 9}, {14, 14}, {26, 28}, {62, 64}});
    case FOUR_CHAR_CODE("CRVF"):
        return InRanges(type, {{3, 3}, {9, 9}, {14, 14}, {26, 28}});
    case FOUR_CHAR_CODE("COPT"):
    case FOUR_CHAR_CODE("0000"):
        return 1;
    case FOUR_CHAR_CODE("COPB"):
    case FOUR_CHAR_CODE("COPO"):
        return overlay;
    case FOUR_CHAR_CODE("SHWV"):
        return TypeShowsValues(type);
    case FOUR_CHAR_CODE("SHWB"):
    case FOUR_CHAR_CODE("SHWO"):
        return overlay && TypeShowsValues(type);
    default:
        return 0;
    }
}

int16_t View3DItemCheck(MenuRef, uint32_t command)
{
    return ChartCommandAllowed(command);
}

int16_t OverlayCheck(MenuRef, uint32_t command) { return ChartCommandAllowed(command); }

int16_t DepthItemCheck(MenuRef, uint32_t command)
{
    return ChartCommandAllowed(command);
}

int16_t CurveFitCheck(MenuRef, uint32_t command) { return ChartCommandAllowed(command); }

int16_t LegendItemCheck(MenuRef, uint32_t command) { return ChartCommandAllowed(command); }
int16_t SymbolCheck(MenuRef, uint32_t command) { return ChartCommandAllowed(command); }
int16_t ErrorBarCheck(MenuRef, uint32_t command) { return ChartCommandAllowed(command); }

int16_t AxisItemCheck(MenuRef menu, uint32_t command)
{
    MenuRef m = 0;
    MenuItemIndex item = 0;
    // The submenu is attached again at each check. It hangs from the item even when the build
    // below answers 0 and the item ends up disabled.
    if (FindCommandItem(menu, command, &m, &item) && gAxisSubMenu)
        SetMenuItemHierarchicalMenu(m, item, gAxisSubMenu);
    return BuildAxisOptionsMenus(gAxisSubMenu, gGridSubMenu, gLabelsSubMenu);
}

int16_t SpecialGridCheck(MenuRef menu, uint32_t command)
{
    MenuRef m = 0;
    MenuItemIndex item = 0;
    if (FindCommandItem(menu, command, &m, &item) && gGridSubMenu)
        SetMenuItemHierarchicalMenu(m, item, gGridSubMenu);
    // Counts the items the axis check left in the grid submenu. ChartID is tested first because
    // those items stay when the selection goes away.
    return ChartID && gGridSubMenu && CountMenuItems(gGridSubMenu) > 0 ? 1 : 0;
}

int16_t SpecialLabelCheck(MenuRef menu, uint32_t command)
{
    MenuRef m = 0;
    MenuItemIndex item = 0;
    if (FindCommandItem(menu, command, &m, &item) && gLabelsSubMenu)
        SetMenuItemHierarchicalMenu(m, item, gLabelsSubMenu);
    if (!ChartID)
        return 0;
    const int16_t type = SelectedType();
    if (type == kChartTypeSpider)
        return 1;
    // A polar chart gets no labels command, even though its row of axis codes fills the labels
    // submenu.
    if (type == kChartTypePolar)
        return 0;
    return gLabelsSubMenu && CountMenuItems(gLabelsSubMenu) > 0 ? 1 : 0;
}

int16_t ChartOptionsCheck(MenuRef menu, uint32_t command)
{
    MenuRef m = 0;
    MenuItemIndex item = 0;
    if (command == FOUR_CHAR_CODE("COPT") && FindCommandItem(menu, command, &m, &item)) {
        // The submenu is taken off first, so one attached for a chart with an overlay doesn't stay
        // on the item for the next chart without one.
        SetMenuItemHierarchicalMenu(m, item, 0);
        if (ChartID) {
            SetItemTextUTF8(m, item, ListText(kChartMenuStrings, OverlayType ? 8 : 7));
            if (OverlayType && gChartOptionsSubMenu) {
                SetMenuItemHierarchicalMenu(m, item, gChartOptionsSubMenu);
                // With the submenu attached, the item just opens it, so its command key is
                // removed. The other branch gives the Y key back when a chart without an overlay
                // is selected.
                SetItemCmd(m, item, 0);
            } else if (!OverlayType) {
                SetItemCmd(m, item, 'Y');
            }
        }
    }
    // The options of the chart's type (COPO: of its overlay's) when that dialog opens.
    const int16_t type = command == FOUR_CHAR_CODE("COPO") ? OverlayType : SelectedType();
    // The command must be allowed and a dialog must exist for the type. COPO asks about the
    // overlay's type; the other option commands ask about the chart's own.
    return TypeOptionsDialogBuilt(type) && ChartCommandAllowed(command);
}

int16_t ShowValuesCheck(MenuRef menu, uint32_t command)
{
    MenuRef m = 0;
    MenuItemIndex item = 0;
    if (command == FOUR_CHAR_CODE("SHWV") && FindCommandItem(menu, command, &m, &item)) {
        // As with the options item, the submenu is detached first and put back just for a chart
        // with an overlay.
        SetMenuItemHierarchicalMenu(m, item, 0);
        if (ChartID) {
            SetItemTextUTF8(m, item, ListText(kChartMenuStrings, OverlayShowsValues(OverlayType) ? 10 : 9));
            if (OverlayType && gChartShowValuesSubMenu)
                SetMenuItemHierarchicalMenu(m, item, gChartShowValuesSubMenu);
        }
    }
    return ChartCommandAllowed(command);
}

// ---- Commands and dialogs --------------------------------------------------------------------------------

int16_t ChartMenuShell(uint32_t command)
{
    // If no chart is loaded, the selection is looked up once more, so a command can also arrive
    // without a menu update before it.
    if (!ChartID)
        ChartMenuCheck();
    if (!ChartID)
        return 0;
    int16_t selector = 0;
    switch (command) {
    case FOUR_CHAR_CODE("3DVW"): selector = 20001; break;
    case FOUR_CHAR_CODE("CDPT"): selector = 49; break;
    case FOUR_CHAR_CODE("COPT"): selector = 44; break;
    case FOUR_CHAR_CODE("COPB"): selector = 45; break;
    case FOUR_CHAR_CODE("COPO"): selector = 46; break;
    case FOUR_CHAR_CODE("CRTO"): selector = 20002; break;
    case FOUR_CHAR_CODE("CRVF"): selector = 51; break;
    case FOUR_CHAR_CODE("ERRB"): selector = 50; break;
    case FOUR_CHAR_CODE("LGND"): selector = 20003; break;
    case FOUR_CHAR_CODE("SHWV"): selector = 47; break;
    case FOUR_CHAR_CODE("SHWB"): selector = 20007; break;
    case FOUR_CHAR_CODE("SHWO"): selector = 20008; break;
    case FOUR_CHAR_CODE("SYMB"): selector = 48; break;
    default: return 0;
    }
    RunChartDialogs(selector);
    return 0;
}

namespace {

// The selectors of the axis, grid and labels submenus by axis code: first axis, second axis (0 none).
struct AxisSelectors {
    uint8_t code;
    int16_t axis[2], grid[2], labels[2];
};
// For the codes with an axis selector, the grid selector is 14 higher and the labels selector 28
// higher: code 1 has 2, 16 and 30. Codes 6, 16, 18 and 19 share one set because all four stand for
// a third axis. Codes 13 to 15 have no axis dialog of their own. New selectors also need a case in
// ChartMenuDispatch.
constexpr AxisSelectors kAxisSelectors[] = {
    {1, {2, 5}, {16, 19}, {30, 33}},   {2, {3, 6}, {17, 20}, {31, 34}},   {3, {4, 7}, {18, 21}, {32, 35}},
    {4, {8, 11}, {22, 25}, {36, 39}},  {5, {9, 12}, {23, 26}, {37, 40}},  {6, {10, 13}, {24, 27}, {38, 41}},
    {16, {10, 13}, {24, 27}, {38, 41}}, {18, {10, 13}, {24, 27}, {38, 41}}, {19, {10, 13}, {24, 27}, {38, 41}},
    {10, {14, 14}, {28, 28}, {42, 42}}, {11, {15, 15}, {29, 29}, {43, 43}}, {13, {0, 0}, {52, 52}, {55, 55}},
    {14, {0, 0}, {53, 53}, {56, 56}},  {15, {0, 0}, {54, 54}, {57, 57}},
};

enum class Submenu { kAxis, kGrid, kLabels };

int16_t SubmenuSelector(Submenu which, int16_t code, int16_t second)
{
    for (const AxisSelectors& s : kAxisSelectors) {
        if (s.code != code)
            continue;
        const int16_t* pair = which == Submenu::kAxis ? s.axis : which == Submenu::kGrid ? s.grid : s.labels;
        return pair[second ? 1 : 0];
    }
    return 0;
}

// For type 1, item 4 of the grid submenu gives code 1 with second set, which leads to selector 19.
// The dispatcher then looks for a value axis among records 2 and 4.
int16_t HandleSubmenu(Submenu which, int16_t item)
{
    if (!ChartID)
        return 0;
    const int16_t type = SelectedType();
    int16_t selector = 0;
    if (type == kChartTypeSpider) {
        // The position in the submenu is the spoke's axis number, so grid item 3 opens the grid
        // dialog for axis 3. The labels item isn't a spoke and leaves the last choice alone.
        if (which != Submenu::kLabels)
            SpiderAxis = item;
        selector = which == Submenu::kAxis ? 20005 : which == Submenu::kGrid ? 20006 : 20004;
    } else {
        int16_t code = 0, second = 0;
        // The item left in a ternary chart's axis submenu doesn't match its row, whose codes 13 to
        // 15 have no axis dialog. Code 1 with second at 0 leads to selector 2 instead.
        if (which == Submenu::kAxis && (type == kChartTypeTernary || type == kChartTypeTernary2))
            code = 1;   // the single axis item: the first value axis's dialog
        else
            MenuToAxis(item, &code, &second);
        selector = SubmenuSelector(which, code, second);
    }
    if (selector == 0)
        return 0;   // an item that names no dialog
    const int16_t answer = RunChartDialogs(selector);
    // RunChartDialogs answers the selector just when DontRecalCharts is set on entry. Otherwise
    // the handler reports 0, whether or not the chart changed.
    return DontRecalCharts ? answer : int16_t(0);
}

}  // namespace

int16_t HandleAxisSubMenu(int16_t item) { return HandleSubmenu(Submenu::kAxis, item); }
int16_t HandleGridSubMenu(int16_t item) { return HandleSubmenu(Submenu::kGrid, item); }
int16_t HandleLabelSubMenu(int16_t item) { return HandleSubmenu(Submenu::kLabels, item); }

// Opens the options dialog that fits the chart's type, or the overlay's type for selector 46.
// Selectors 44 and 45 both mean the chart itself. A type without an entry, such as 12, answers 0,
// which ends the chain without a change.
int16_t DoOptionsDialogs(int16_t selector)
{
    const DocWindow window = GetCurrentDocumentWindow();
    const int16_t overlay = selector == 46 && OverlayType != 0 ? 1 : 0;
    const int16_t type = selector == 46 ? OverlayType : SelectedType();
    using Dialog = int16_t (*)(int16_t, DocWindow, int16_t);
    struct ByType {
        TypeRange types[4];   // unused ranges are {0, 0}, which no chart type falls in
        Dialog dialog;
    };
    // The first matching entry is used. No type falls in two entries, so their order doesn't
    // matter now, but a new range that overlaps another would make it matter.
    static const ByType kDialogs[] = {
        {{{1, 2}, {17, 18}, {63, 66}, {68, 73}}, BarColumnOptionsDialog},
        {{{3, 3}, {14, 14}, {61, 62}, {67, 67}}, LineStepAreaOptionsDialog},
        {{{4, 4}}, AreaOptionsDialog},
        {{{5, 5}}, Column3DOptionsDialog},
        {{{6, 6}}, Line3DOptionsDialog},
        {{{7, 7}}, Ribbon3DOptionsDialog},
        {{{8, 8}}, WireFrame3DOptionsDialog},
        {{{9, 9}, {26, 28}, {75, 76}}, ScatterOptionsDialog},
        {{{10, 10}, {20, 20}}, HiloOptionsDialog},
        {{{11, 11}, {19, 19}}, PieOptionsDialog},
        {{{16, 16}}, Scatter3DOptionsDialog},
        {{{21, 21}}, TimeLineOptionsDialog},
        {{{22, 22}}, PolarOptionsDialog},
        {{{23, 23}}, ScatterLine3DOptionsDialog},
        {{{24, 24}, {33, 33}}, FreeContourOptionsDialog},
        {{{25, 25}, {29, 29}, {34, 35}}, Contour3DOptionsDialog},
        {{{30, 30}, {42, 42}}, TernaryChartOptionsDialog},
        {{{31, 31}}, OrgChartOptionsDialog},
        {{{32, 32}, {36, 36}}, ContourFillOptionsDialog},
        {{{38, 38}}, MultiPieOptionsDialog},
        {{{39, 39}}, BubbleOptionsDialog},
        {{{40, 40}, {47, 47}}, Table2OptionsDialog},
        {{{41, 41}}, SpiderOptionsDialog},
        {{{43, 44}, {50, 50}}, VectorOptionsDialog},
        {{{45, 46}, {53, 53}, {74, 74}}, WhiskerOptionsDialog},
        {{{49, 49}}, HistogramChartOptionsDialog},
        {{{54, 54}}, ParetoOptionsDialog},
        {{{55, 55}}, OgiveOptionsDialog},
        {{{57, 60}}, QCChartOptionsDialog},
    };
    for (const ByType& entry : kDialogs) {
        bool matches = false;
        for (const TypeRange& r : entry.types)
            matches = matches || (IsChartType(type) && type >= r.low && type <= r.high);
        if (!matches)
            continue;
        if (entry.dialog != Table2OptionsDialog)
            return entry.dialog(0, window, overlay);
        // A table chart linked to a chart edits with its partner known.
        ElementTableHandle table;
        OtherInfoHandle info = WindowOtherInfo(window);
        // The partner stays 0 unless the selected element is found in a valid table and is flagged
        // as linked.
        int16_t partner = 0;
        if (info && IsElementTable(ElementTableHandle((**info).selChartTable))) {
            table = ElementTableHandle((**info).selChartTable);
            const int16_t index = (**info).selChartElem;
            if (index >= 0 && index < (**table).capacity && (ElementAt(table, index)->flags & kElemFlagLinked))
                partner = ElementAt(table, index)->partId;   // the partner chart
        }
        LinkForTableChart = partner;
        const int16_t answer = entry.dialog(0, window, overlay);
        // The global is cleared once the dialog closes, so a later table dialog for a chart
        // without a partner doesn't pick up this one.
        LinkForTableChart = 0;
        return answer;
    }
    return 0;
}

// Opens one dialog and returns its answer, which RunChartDialogs reads as no change, a change, or
// the next selector. ChartStuff must be current, because the 3D flag and the axis lookups come
// from it.
int16_t ChartMenuDispatch(int16_t selector)
{
    gl_transferDestination = selector;
    const DocWindow window = GetCurrentDocumentWindow();
    const bool threeD = ChartStuff && (ChartStuff->general.flags & kGeneralFlag3D);
    const int16_t type = SelectedType();
    // These are the selectors in the first column of the axis pairs, together with 14 and 15,
    // which serve both columns. For selectors outside the axis group the two values have no
    // meaning and aren't used.
    const int16_t first = selector == 2 || selector == 3 || selector == 4 || selector == 8 || selector == 9 ||
                          selector == 10 || selector == 14 || selector == 15;
    const int16_t second = first ? 0 : 1;
    // FindAxis answers 0 when the chart has no such axis. The dialog is then not opened, and the 0
    // ends the chain without a change.
    const auto axisOrNothing = [&](int16_t axis, auto dialog) -> int16_t { return axis ? dialog(axis) : 0; };
    switch (selector) {
    case 2: case 5:
        return axisOrNothing(FindAxis(kAxisFlagValue, second),
                             [&](int16_t a) { return ValueAxisDialog(a, first, window, kDialogLevelChart); });
    case 3: case 6:
        return axisOrNothing(FindAxis(0, second), [&](int16_t a) {
            return threeD ? CategorySeriesAxis3DDialog(a, 2, window) : CategoryAxisDialog(a, first, window);
        });
    case 4: case 7:
        return axisOrNothing(FindAxis(kAxisFlagSeries, second), [&](int16_t a) {
            return threeD ? CategorySeriesAxis3DDialog(a, 3, window) : CategoryAxisDialog(a, first, window);
        });
    case 8: case 11: case 14:
        // Value axes of XY types are picked by record number, since their flags are alike.
        // Selector 11 gives record 4, or record 2 on a chart whose axes are switched. A 3D chart
        // uses record 1 here and isn't subject to switching.
        return ValueAxisDialog(threeD ? int16_t(1 + second) : int16_t(SwitchAxis(3) + second), first, window,
                               kDialogLevelChart);
    case 9: case 12: case 15:
        // A polar chart's second axis has its own dialog, so this test must come before the
        // general value axis dialog.
        if (type == kChartTypePolar)
            return PolarAxisDialog(kDialogLevelChart, window);
        return ValueAxisDialog(threeD ? int16_t(3 + second) : int16_t(SwitchAxis(1) + second), first, window,
                               kDialogLevelChart);
    case 10: case 13:
        return ValueAxisDialog(5, first, window, kDialogLevelChart);
    case 16: case 19:
        // The comparison with the higher selector picks the added axis: 16 searches records 1, 3
        // and 5, and 19 searches 2 and 4. The grid and labels cases below use the same pattern.
        return threeD ? TicksGridsDialog3D(FindAxis(kAxisFlagValue, selector == 19), 0, window)
                      : ValueTicksGridsDialog(FindAxis(kAxisFlagValue, selector == 19), 0, window);
    case 17: case 20:
        // A time line chart shows events on this axis, so its ticks go to a separate dialog before
        // the 3D test is made.
        if (type == kChartTypeTimeLine)
            return EventTickDialog(0, window);
        return threeD ? TicksGridsDialog3D(FindAxis(0, selector == 20), 0, window)
                      : ValueTicksGridsDialog(FindAxis(0, selector == 20), 0, window);
    case 18: case 21:
        return threeD ? TicksGridsDialog3D(FindAxis(kAxisFlagSeries, selector == 21), 0, window)
                      : ValueTicksGridsDialog(FindAxis(kAxisFlagSeries, selector == 21), 0, window);
    case 22: case 25: case 28:
        return threeD ? TicksGridsDialog3D(1, 0, window)
                      : ValueTicksGridsDialog(int16_t(SwitchAxis(3) + (selector == 25)), 0, window);
    // Selectors 23 and 29 give record 1 and selector 26 gives record 2, or 3 and 4 when the axes
    // are switched.
    case 23: case 26: case 29:
        return threeD ? TicksGridsDialog3D(3, 0, window)
                      : ValueTicksGridsDialog(int16_t(SwitchAxis(1) + (selector == 26)), 0, window);
    case 24: case 27:
        return threeD ? TicksGridsDialog3D(5, 0, window) : ValueTicksGridsDialog(5, 0, window);
    case 30: case 33:
        return threeD ? Labels3DDialog(window, ChartID, FindAxis(kAxisFlagValue, selector == 33))
                      : LabelOptionsDialog(0, FindAxis(kAxisFlagValue, selector == 33), window);
    case 31: case 34:
        return threeD ? Labels3DDialog(window, ChartID, FindAxis(0, selector == 34))
                      : LabelOptionsDialog(0, FindAxis(0, selector == 34), window);
    case 32: case 35:
        return threeD ? Labels3DDialog(window, ChartID, FindAxis(kAxisFlagSeries, selector == 35))
                      : LabelOptionsDialog(0, FindAxis(kAxisFlagSeries, selector == 35), window);
    case 36: case 39: case 42:
        return threeD ? Labels3DDialog(window, ChartID, 1)
                      : LabelOptionsDialog(0, int16_t(SwitchAxis(3) + (selector == 39)), window);
    case 37: case 40: case 43:
        return threeD ? Labels3DDialog(window, ChartID, 3)
                      : LabelOptionsDialog(0, int16_t(SwitchAxis(1) + (selector == 40)), window);
    case 38: case 41:
        return threeD ? Labels3DDialog(window, ChartID, 5) : LabelOptionsDialog(0, 5, window);
    case 44: case 45: case 46:
        return DoOptionsDialogs(selector);
    // Selector 47 is the plain command and 20007 the submenu's item for the chart itself; both
    // pass 0 as the last argument, where the overlay's item passes 1.
    case 47: case 20007:
        return ShowValuesDialog(0, window, 0);
    case 20008:
        return ShowValuesDialog(0, window, 1);
    case 48:
        return SymbolDialog(window, 0, 0, 0);
    case 49:
        return DepthDialog(0, window);
    case 50:
        return ErrorBarsDialog(0, window);
    case 51:
        return CurveFitDialog(kDialogLevelChart, window);
    case 52: case 53: case 54:
        // Selectors 52 to 54 become sides 1 to 3 by taking away 51, and 55 to 57 do the same with
        // 54. FindCorrectTernarySide then turns the side into the axis number with the help of the
        // chart's general record, so a chart must be loaded.
        return ValueTicksGridsDialog(FindCorrectTernarySide(int16_t(selector - 51), &ChartStuff->general), 0, window);
    case 55: case 56: case 57:
        return LabelOptionsDialog(0, FindCorrectTernarySide(int16_t(selector - 54), &ChartStuff->general), window);
    case 20001:
        return RotationDialog(0, window);
    case 20002:
        return OverlayDialog(0, window);
    case 20003:
        return LegendOptionsDialog(0, window, 0);
    case 20004:
        return SpiderLabelOptions(0, window);
    case 20005:
        // SpiderAxis must be set before this selector runs, which HandleSubmenu does for the axis
        // and grid submenus.
        return ValueAxisDialog(SpiderAxis, 1, window, kDialogLevelChart);
    case 20006:
        return ValueTicksGridsDialog(SpiderAxis, 0, window);
    default:
        // An unknown selector counts as a dialog closed without a change, so a hand-over to one
        // ends the chain instead of repeating it.
        return 0;
    }
}
