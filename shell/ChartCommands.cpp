// ChartCommands.cpp - the new-chart commands, the checks of changing a chart's type, and the linked table
// chart.
#include "shell/ChartCommands.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartList.h"
#include "chart/engine/ChartTypeChange.h"
#include "chart/engine/Dirt.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/SelectedChart.h"
#include "document/notebook/Undo.h"
#include "drawing/elements/DrawUndo.h"
#include "chart/engine/ChartTypes.h"
#include "chart/objects/ChartAppend.h"
#include "chart/objects/ChartClass.h"
#include "chart/objects/ChartObjects.h"
#include "chart/objects/Gather.h"
#include "chart/objects/LinkedCharts.h"
#include "chart/objects/MultiChart.h"
#include "chart/objects/NewChart.h"
#include "core/SparseList.h"
#include "document/windows/SplitWindows.h"
#include "drawing/core/ElementCopy.h"
#include "drawing/core/PolyList.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/elements/ChartLabels.h"
#include "framework/Alerts.h"
#include "framework/ClassMessages.h"
#include "shell/ChartMenus.h"
#include "document/notebook/Notebook.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/outline/OutlineItems.h"
#include "framework/WindowState.h"
#include "core/DocList.h"
#include "shell/preferences/Preferences.h"

#include <cstddef>
#include <cstring>

namespace {

// Runs the chart commands: making a chart, changing the type of the selected one and building a
// table chart linked to it. The check functions decide whether a command is possible and the Do
// functions carry it out. ChartMenuCheck has to run before ChartID and ChartStuff are read, since
// it sets them from the selection. Much of the work passes through globals such as theFormatList,
// ChartProtoSheetID and LinkForTableChart, which are set for one operation and put back at its
// end. Format lists change owner on the way, and the failure paths delete only what has not been
// handed over.
constexpr uint32_t kAdvisorFirst = 0x10000;   // preference option: new charts start with the chart advisor

// The chart advisor preference set or cleared for one call, then put back.
int16_t WithAdvisor(bool on, uint32_t command)
{
    if (!currentPrefs)
        return PlotItemDo(command);
    const uint32_t saved = (**currentPrefs).optionFlags;
    (**currentPrefs).optionFlags = on ? saved | kAdvisorFirst : saved & ~kAdvisorFirst;
    const int16_t answer = PlotItemDo(command);
    // Tested again because the command ran in between; the handle is read afresh for the same
    // reason.
    if (currentPrefs)
        (**currentPrefs).optionFlags = saved;
    return answer;
}

}   // namespace

int16_t PlotItemCheck(MenuRef, uint32_t command)
{
    const DocWindow window = GetCurrentDocumentWindow();
    WStateHandle state = GetWindowState(window);
    const bool textWindow = state && (**state).classProc == ProcedureID(TXWindowClass);
    // ChartProtoSheetID differs from -1 while PlotItemDo is making a chart on a drawing page,
    // which keeps a second one from being started meanwhile.
    if (!(IsDataWindow(window) || IsDrawWindow(window) || textWindow) || AppendingData || ChartProtoSheetID != -1)
        return 0;
    if (command == FOUR_CHAR_CODE("CHTA")) {
        // The advisor reads a sheet's data: not from a drawing page in front.
        SheetRef front{};
        GetFrontSheet(window, &front);
        // The reference starts zeroed, so a front sheet that could not be found is refused here as
        // well.
        if (front.kind == 0)
            return 0;
    }
    return 1;
}

int16_t PlotItemFromMenu(uint32_t command)
{
    // Both special commands go on as 'CHTN'; only the preference flag tells the advisor from the
    // gallery.
    if (command == FOUR_CHAR_CODE("CHTA"))
        return WithAdvisor(true, FOUR_CHAR_CODE("CHTN"));
    if (command == FOUR_CHAR_CODE("CHTG"))
        return WithAdvisor(false, FOUR_CHAR_CODE("CHTN"));
    return PlotItemDo(command);
}

int16_t PlotItemDo(uint32_t command)
{
    const DocWindow window = GetCurrentDocumentWindow();
    SheetRef front;
    GetFrontSheet(window, &front);
    // An outline item being typed in a text sheet is stored first: a chart made from the outline takes its text.
    if (const SheetRec* sheet = CurrentSheet(GetCurrentNoteBook()); sheet && (sheet->flags & kSheetFlagText))
        SaveOutlineItem();
    if (front.kind == kSheetDrawing)
        ChartProtoSheetID = front.id;
    NewChart(int32_t(command));
    // Back to -1 whatever NewChart did; otherwise PlotItemCheck would go on refusing the commands.
    ChartProtoSheetID = -1;
    return 1;
}

int16_t ChartItemCheck(MenuRef, uint32_t)
{
    ChartMenuCheck();
    if (!ChartID || !ChartStuff)
        return 0;
    const int16_t type = ChartStuff->general.chartType;
    return type == kChartTypeOrg || type == kChartTypeQCXBar || type == kChartTypeQCRS ? 0 : 1;
}

int16_t ChangeChartDo(uint32_t)
{
    ChartMenuCheck();
    if (!ChartID || !ChartStuff)
        return 1;
    TemplateDesc chosen{};
    int16_t keep = 0;
    // A zero answer from the chooser leaves the chart untouched and records no undo step.
    if (!ChangeChartTypeDialog(ChartStuff->general.chartType, &chosen, &keep))
        return 1;
    return ApplyChartTemplate(GetCurrentDocumentWindow(), &chosen, keep);
}

void Copy3dOptions(const Options3dRec* old, Options3dRec* fresh, int16_t viewOnly)
{
    // The first three wall thicknesses (floor, west and north walls) stay the new record's.
    if (!viewOnly) {
        // With old thicknesses 1 2 3 4 5 6 and new ones 7 8 9 10 11 12 the result is 7 8 9 4 5 6:
        // the whole record is copied, then the three saved values go back over it.
        int32_t kept[3];
        std::memcpy(kept, fresh->wallThickness, sizeof kept);
        *fresh = *old;
        std::memcpy(fresh->wallThickness, kept, sizeof kept);
    }
    fresh->centreV = old->centreV;
    fresh->centreH = old->centreH;
}

void FixTimeLineAxisFormat(int16_t oldType, Handle oldList, Handle newList)
{
    constexpr int16_t kTimeLine = 21;
    constexpr uint32_t kDateAxisFlag = 0x10000;
    if (oldType != kTimeLine || !oldList || !newList)
        return;
    // GetFormat and SetFormat work on the current format list, so the global is pointed at each
    // list in turn. Every path from here on reaches the line that restores it.
    const Handle current = theFormatList;
    AxisRec axis{};
    theFormatList = oldList;
    if (GetFormat(-kPartAxis, 3, 0, &axis, sizeof axis) == noErr && (axis.flags & kDateAxisFlag)) {
        theFormatList = newList;
        AxisRec fresh{};
        if (GetFormat(-kPartAxis, 3, 0, &fresh, sizeof fresh) == noErr) {
            // The flag is only ever added: a new list that has it already keeps it, and the rest
            // of the axis record stays the template's.
            fresh.flags |= kDateAxisFlag;
            SetFormat(-kPartAxis, 3, 0, &fresh, sizeof fresh);
        }
    }
    theFormatList = current;
}

int16_t ApplyChartTemplate(DocWindow window, const TemplateDesc* chosen, int16_t keep)
{
    ChartMenuCheck();
    if (!window || !chosen || !ChartID || !ChartStuff)
        return 1;
    // Id, type and the 3D flag are copied now, because the chart is marked for reloading below and
    // ChartStuff may not describe it afterwards.
    const int16_t chartId = ChartID;
    const int16_t oldType = ChartStuff->general.chartType;
    const bool threeD = (ChartStuff->general.flags & kGeneralFlag3D) != 0;
    theChartID = -1;   // the engine reloads the chart at its next use
    // Saved before the first change, since the failure path at the end restores the chart from
    // this step.
    SaveDrawUndo(window, kUndoChartFormat);
    bool failed = false;
    // Choosing the built-in type the chart already has fails this test and goes to the next
    // branch, which replaces the format list with a fresh one.
    if (chosen->sourceKind == kSourceBuiltIn && chosen->chartType != oldType) {
        if (ChangeChartType(chartId, chosen->chartType) == noErr) {
            MakeChartFormatDirty(chartId);
            SetDirtyFlags(chartId, 3);
            UShowTheChart(window, chartId, 0);   // the change stands whether or not the redraw happened
        } else {
            failed = true;
        }
    } else if (chosen->sourceKind >= kSourceBuiltIn && chosen->sourceKind <= kSourceCustom) {
        ChartListRec fresh{};
        ChartListRec item{};
        Handle charts = GetChartList();
        failed = SetupChartRec(chosen, &fresh) != noErr || !charts ||
                 GetListItem(charts, 0, chartId, &item, sizeof item) != noErr;
        // Both option records are needed before anything is merged. The result is written to the
        // fresh list alone, so a failure up to here leaves the chart's own list as it was.
        if (!failed && threeD) {
            Options3dRec oldOptions{}, newOptions{};
            failed = GetListItem(item.formatList, 0, kPartOptions3d, &oldOptions, sizeof oldOptions) != noErr ||
                     GetListItem(fresh.formatList, 0, kPartOptions3d, &newOptions, sizeof newOptions) != noErr;
            if (!failed) {
                // The sense is reversed: keep 0 means viewOnly, which carries over just the box's
                // centre.
                Copy3dOptions(&oldOptions, &newOptions, keep == 0);
                failed = SetListItem(fresh.formatList, 0, kPartOptions3d, &newOptions, sizeof newOptions) != noErr;
            }
        }
        if (!failed) {
            FixTimeLineAxisFormat(oldType, item.formatList, fresh.formatList);
            const Handle oldList = item.formatList;
            item.formatList = fresh.formatList;
            // item is a local copy, and the chart takes the new list only when this succeeds. On
            // failure the chart still holds the old list, and the fresh one is deleted below.
            failed = SetListItem(charts, 0, chartId, &item, sizeof item) != noErr;
            if (!failed) {
                fresh.formatList = Handle();   // the chart's now
                // Deleted only once the chart's record no longer refers to it. The two globals are
                // then reset, so that the engine doesn't go on using the deleted list.
                DeleteHandle(oldList);
                theFormatList = nullptr;
                theChartID = -1;
                MakeChartFormatDirty(chartId);
                SetDirtyFlags(chartId, 3);
                // Unlike after a type conversion, a chart that can't be shown counts as a failure
                // here and is undone.
                failed = UShowTheChart(window, chartId, 0) == 0;
            }
        }
        if (fresh.formatList)
            DeleteHandle(fresh.formatList);
        // The data type list is not handed to the chart, so it is deleted on success too.
        if (fresh.dataTypeList)
            DeleteHandle(fresh.dataTypeList);
    }
    if (failed) {
        // The saved format list and plot frame go back in, and the undo step goes with them.
        WStateHandle state = GetWindowState(window);
        if (state && (**state).undo)
            DoChartUndo(UndoHandle((**state).undo), 1);
        CommitUndo(window);
    }
    return 1;
}

namespace {

constexpr int16_t kChartErrorContext = 11;

// The selected chart's element in its table (the selection ChartMenuCheck read); null when none.
ElementRec* SelectedChartElement(DocWindow window, ElementTableHandle* table)
{
    OtherInfoHandle info = WindowOtherInfo(window);
    if (!info)
        return nullptr;
    *table = ElementTableHandle((**info).selChartTable);
    const int16_t index = (**info).selChartElem;
    if (!IsElementTable(*table) || index < 0 || index >= (**table)->capacity)
        return nullptr;
    ElementRec* e = ElementAt(*table, index);
    return e->type == kDrawingTypeChart || e->type == kDrawingTypeChart3D ? e : nullptr;
}

}  // namespace

int16_t LinkTableCheck(MenuRef, uint32_t)
{
    ChartMenuCheck();
    if (!ChartID || !ChartStuff)
        return 0;
    switch (ChartStuff->general.chartType) {
    case 1: case 2: case 3: case 4: case 14: case 17: case 18: case 68: case 69: case 72: case 73:
        break;
    default:
        return 0;
    }
    ElementTableHandle table;
    const ElementRec* chart = SelectedChartElement(GetCurrentDocumentWindow(), &table);
    // LinkTableDo sets this flag on both charts, so neither the chart nor its table chart can be
    // linked a second time.
    return chart && !(chart->flags & kElemFlagLinked) ? 1 : 0;
}

// Works in stages: new id, chart record, element table, plot frame, copied gather, build,
// installation on the page, and last the links. code keeps the first error and made tells whether
// the chart reached the page. There is no return after the two link globals are set, so they are
// cleared at the end on every path.
int16_t LinkTableDo(uint32_t)
{
    const DocWindow window = GetCurrentDocumentWindow();
    ChartMenuCheck();
    ElementTableHandle chartTable;
    ElementRec* chart = SelectedChartElement(window, &chartTable);
    if (!window || !ChartID || !chart)
        return 0;
    const int16_t chartId = ChartID;
    Show_Watch();
    LinkForTableChart = chartId;
    // Read before the build starts, as the element pointer may not hold once the page's tables
    // change.
    TheOldChart = ElementTableHandle(chart->subTable);

    int16_t code = 0;
    int16_t tableId = 0;
    ElementTableHandle table;
    bool made = false;   // the table chart's element is on the page
    ChartListRec record{};
    TemplateDesc desc{};
    desc.sourceKind = kSourceBuiltIn;
    desc.chartType = kChartTypeTable2;
    Handle notebook = GetCurrentNoteBook();
    if (NoteBookRec* nb = NotebookHeader(notebook))
        GetFrontSheet(window, &nb->chartState);
    if (!GetNewChart(&tableId)) {
        code = -1;
    } else if ((code = SetupChartRec(&desc, &record)) == 0) {
        if (NoteBookRec* nb = NotebookHeader(notebook))
            GetFrontSheet(window, &nb->chartState);
        if (MakeNewChartElementTable(&table, 0) != 0) {
            code = -1;
        } else {
            ResetLabelCounter(0);
            MakePlotFrame(window, kChartTypeTable2, &record, 1, 0, 0, nullptr);
            if (!CopyGather(chartId, tableId))
                code = -1;
        }
        // Until the build the format list belongs to this function, so a failure in the stages
        // above deletes it here. Once MultiChartClass has been called it must not be deleted here,
        // even if the build fails.
        if (code != 0)
            DeleteHandle(record.formatList);   // not handed to a build
        if (code == 0) {
            // The table chart shows the same ranges: its gather is a copy of the chart's.
            ChartMessageRec m{};
            m.table = table;
            m.element = &record;
            m.chartId = tableId;
            code = MultiChartClass(kMsgNew, window, &m);   // the record's format list is the build's now
            // The build may have put another table in the message, so the handle is taken back
            // before it is used.
            table = m.table;
            if (Handle poly = EndPolyList(); poly && IsElementTable(table))
                (*table)->polyList = poly;
        }
        // A build without elements leaves code 0 and made false: the id and gather are removed
        // below, no alert appears and the answer is 1.
        if (code == 0 && IsElementTable(table) && CountTable(table, 0) > 0) {
            const ProcPtr drawClass = ProcedureID(DrawWindClass);
            Handle pane = PreparePane(drawClass, window);
            if (pane)
                if (NoteBookRec* nb = NotebookHeader(notebook))
                    GetFrontSheet(window, &nb->chartState);
            made = InstallTheChart(tableId, table, kChartTypeTable2, 0) > 0;
            UnpreparePane(drawClass, window, pane);
        }
    }
    if (made) {
        // Each element of the pair names the other chart: a rebuild of either rebuilds both.
        // Found afresh: installing the table chart may have moved the page's table.
        const struct {
            int16_t id, partner;
        } pair[] = {{chartId, tableId}, {tableId, chartId}};
        // With chart 5 and table chart 9, the element of 5 gets partId 9 and the element of 9 gets
        // partId 5.
        for (const auto& p : pair) {
            LinkedChartRec found{};
            if (FindAttachedChart(window, p.id, &found) && IsElementTable(ElementTableHandle(found.table))) {
                ElementRec* e = ElementAt(ElementTableHandle(found.table), found.elementIndex);
                e->flags |= kElemFlagLinked;
                e->partId = p.partner;
            }
        }
    } else if (tableId) {
        // Nothing reached the page, so the parts are removed one by one: element table, gather,
        // then the chart itself. The gather is listed under the negative id, -9 for chart 9.
        if (IsElementTable(table))
            DeleteATable(window, table, 0);
        if (Handle gathers = GetGatherList())
            ClearListItem(gathers, 0, int16_t(-tableId));
        DeleteChartItem(tableId, nullptr);
        if (code)
            ShowError(kChartErrorContext, code);   // "The chart could not be made ... (error ^1)."
    }
    LinkForTableChart = 0;
    TheOldChart = ElementTableHandle();
    return code == 0 ? 1 : 0;
}
