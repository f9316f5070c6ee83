// DataMenus.cpp - the data menu's commands: the checks of the data window's commands (also the enable tests
// of its scroll-area buttons), inserting, deleting and transposing rows and columns, the series orientation,
// the Formula command, recalculation, cell formats, sorting, links, appending data, and titling, adding and
// deleting sheets (see the header).
#include "shell/DataMenus.h"

#include "chart/engine/ChartTypes.h"
#include "chart/engine/Dirt.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/ChartAppend.h"
#include "chart/objects/ChartUpdate.h"
#include "chart/objects/SelectedChart.h"
#include "core/DocList.h"
#include "core/ResourceStrings.h"
#include "document/notebook/CellEntry.h"
#include "document/notebook/CellUndo.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/SheetLimits.h"
#include "document/notebook/Undo.h"
#include "document/notebook/sheetwindow/ColumnWidths.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "document/notebook/sheetwindow/SheetSelection.h"
#include "document/slides/SorterViews.h"
#include "document/slides/SorterWindow.h"
#include "document/windows/outline/OutlineEditing.h"
#include "document/windows/outline/OutlinePages.h"
#include "document/windows/DocumentWindows.h"
#include "drawing/dialogs/FormatDialog.h"
#include "drawing/editor/AttributeChanges.h"
#include "document/notebook/ShowSheets.h"
#include "drawing/dialogs/ValueDialogs.h"
#include "formula/CalcList.h"
#include "formula/FormulaDialog.h"
#include "formula/Sorting.h"
#include "framework/ClassMessages.h"
#include "framework/Alerts.h"
#include "framework/WindowState.h"
#include "shell/SlideCommands.h"
#include "shell/WindowKinds.h"
#include "toolbox/events/Events.h"
#include "toolbox/windows/Windows.h"
#include "UI_Sources/UIFile/DataLinks.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include <cstring>

namespace {

constexpr uint32_t kSeriesInColumns = FOUR_CHAR_CODE("SINC");
constexpr uint32_t kSeriesInRows = FOUR_CHAR_CODE("SINR");
constexpr CharParameter kCheckMark = 18;
// 'STR#' of the insert and delete items' texts: 1 and 2 (nothing to insert or delete), 3 and 5 (rows), 4 and
// 6 (columns).
constexpr int16_t kSpaceItemTexts = 1500;
constexpr int16_t kFormulaWithoutUndo = 68;
constexpr int16_t kSortWithoutUndo = 21;   // "There is not enough memory to undo the sort. Sort anyway?"
constexpr int16_t kLinkItemTexts = 1400;        // 'STR#': 2 remove the sheet's link, 3 (disabled) no link
constexpr int16_t kNameDialog = 1021;           // the name of a sheet or drawing
constexpr int16_t kConfirmSheetDeletion = 18;   // alert message: delete the named sheet or drawing?
constexpr int16_t kSheetUsedByCharts = 19;      // alert message: charts take their data from the sheet

bool DataWindowCurrent() { return IsDataWindow(GetCurrentDocumentWindow()) != 0; }

bool TextWindowCurrent()
{
    WStateHandle state = GetWindowState(GetCurrentDocumentWindow());
    return state && (**state).classProc == ProcedureID(TXWindowClass);
}

SheetRec* Current() { return CurrentSheet(GetCurrentNoteBook()); }

// Puts the check mark on the item of command (in menu, or in the whole menu bar when menu is null).
void Mark(MenuRef menu, uint32_t command, bool marked)
{
    MenuRef found = 0;
    MenuItemIndex item = 0;
    if (command && GetIndMenuItemWithCommandID(menu, command, 1, &found, &item) == noErr)
        SetItemMark(found, item, marked ? kCheckMark : CharParameter(noMark));
}

// What the selection lets the insert and delete commands work on: whole rows (which win when the whole
// sheet is selected), whole columns, or neither.
enum class Space { kNone, kRows, kColumns };

Space SelectedSpace()
{
    const SheetRec* sheet = DataWindowCurrent() ? Current() : nullptr;
    if (!sheet)
        return Space::kNone;
    const CellRect& s = sheet->selection;
    if (s.left == 0 && s.right >= kSheetLastColumn)
        return Space::kRows;
    if (s.top == 0 && s.bottom >= kSheetWholeColumnBottom)
        return Space::kColumns;
    return Space::kNone;
}

// Sets the text of command's item (in menu, or in the whole menu bar when menu is null) to the list's
// item index, and answers whether the selection lets the command run.
int16_t SpaceItemCheck(MenuRef menu, uint32_t command, int16_t noneIndex, int16_t rowsIndex, int16_t columnsIndex)
{
    const Space space = SelectedSpace();
    MenuRef found = 0;
    MenuItemIndex item = 0;
    if (command && GetIndMenuItemWithCommandID(menu, command, 1, &found, &item) == noErr && item) {
        Str255 text{};
        QVGetIndString(text, kSpaceItemTexts,
                       space == Space::kRows ? rowsIndex : space == Space::kColumns ? columnsIndex : noneIndex);
        if (text[0])
            SetMenuItemText(found, item, text);
    }
    return space == Space::kNone ? 0 : 1;
}

}  // namespace

int16_t UpdateCheck(MenuRef, uint32_t)
{
    return (DataWindowCurrent() || TextWindowCurrent()) && !AppendingData ? 1 : 0;
}
// Recalculates and rebuilds every chart of the document whose data changed.
int16_t UpdateDo(uint32_t)
{
    UpdateAll(1, 0);
    return 1;
}
int16_t RecalcCheck(MenuRef, uint32_t)
{
    // A sheet without column formulas has nothing to recalculate.
    const SheetRec* sheet = DataWindowCurrent() ? Current() : nullptr;
    if (!sheet)
        return 0;
    for (int16_t column = 0; column <= kSheetLastColumn; ++column)
        if (Handle formula = GetColumnFormula(sheet->id, column)) {
            DisposeHandle(formula);
            return 1;
        }
    return 0;
}
int16_t RecalcDo(uint32_t)
{
    const DocWindow window = GetCurrentDocumentWindow();
    const SheetRec* sheet = DataWindowCurrent() ? Current() : nullptr;
    if (!sheet)
        return 0;
    Show_Watch();
    DoASheetOfFormulas(sheet->id);
    if (WStateHandle state = GetWindowState(window)) {
        Rect active = (**state).activeRect;
        InvalWindowRect(WindowRef(window), &active);
    }
    return 1;
}
int16_t InsertItemCheck(MenuRef menu, uint32_t command) { return SpaceItemCheck(menu, command, 1, 3, 4); }
// Insert and Delete change the document only when they move something (they mark it changed then): a
// refused insertion or a declined deletion leaves it as it was.
int16_t InsertItemDo(uint32_t)
{
    const DocWindow window = GetCurrentDocumentWindow();
    if (!IsDataWindow(window))
        return 0;
    CommitUndo(window);
    InsertSpace(window);
    return 1;
}
int16_t DeleteItemCheck(MenuRef menu, uint32_t command) { return SpaceItemCheck(menu, command, 2, 5, 6); }
int16_t DeleteItemDo(uint32_t)
{
    const DocWindow window = GetCurrentDocumentWindow();
    if (!IsDataWindow(window))
        return 0;
    CommitUndo(window);
    DeleteSpace(window);
    return 1;
}
int16_t FormatItemCheck(MenuRef, uint32_t)
{
    const DocWindow window = GetCurrentDocumentWindow();
    if (IsDataWindow(window))
        return 1;
    return IsDrawWindow(window) && GetSelectedChart(window) != -1 ? 1 : 0;
}
int16_t CellFormatItemDo(uint32_t)
{
    const DocWindow window = GetCurrentDocumentWindow();
    WStateHandle state = GetWindowState(window);
    const ProcPtr classProc = state ? (**state).classProc : ProcPtr(0);
    if (!classProc)
        return 0;
    CommitUndo(window);
    AttribChangeRec change{};
    change.window = window;
    change.invalidate = 1;
    change.mask = kAttrIsText | kAttrTextBytes6And20;
    CellFormat format = 0;
    int32_t locale = 0;
    if (IsDrawWindow(window)) {
        // The selection's own format: what the window answers for its text attributes.
        QVSendMessage(classProc, kMsgCalcText, window, nullptr);
        QVSendMessage(classProc, kMsgGetAttributes, window, &change);
        format = CellFormat(change.text.numberFormat);
        locale = change.text.formatLocale;
    } else {
        format = GetCurCellFormat();
        locale = GetCurCellLCID();
    }
    if (!FormatDialog(&format, &locale))
        return 1;
    change.mask = kAttrIsText | kAttrTextBytes6And20;
    change.text.numberFormat = int16_t(format);
    change.text.formatLocale = locale;
    return QVSendMessage(classProc, kMsgSetAttributes, window, &change) ? 1 : 0;
}
int16_t AlwaysNotebook(MenuRef, uint32_t) { return DataWindowCurrent() ? 1 : 0; }
int16_t SortItemDo(uint32_t)
{
    const DocWindow window = GetCurrentDocumentWindow();
    const SheetRec* sheet = DataWindowCurrent() ? Current() : nullptr;
    if (!window || !sheet)
        return 0;
    if (MoveEditToCell(window) == 0)
        UpdateCurrentCell(window);
    CommitUndo(window);
    // The whole sheet is kept for the undo; without it the user decides whether to sort anyway.
    if (!SaveRectUndo(window, nullptr, kUndoSort)) {
        const bool anyway = YesNoAlert(kSortWithoutUndo, nullptr) == 1;
        CommitUndo(window);
        if (!anyway)
            return 0;
    }
    sheet = Current();
    if (!sheet)
        return 0;
    const CellRect selection = sheet->selection;
    const int16_t sheetId = sheet->id;
    if (SortCells(sheet->content, selection) != 0) {
        // Cancelled: nothing moved, and no undo is left standing for it.
        CommitUndo(window);
        return 1;
    }
    InvalSelection(window);
    MoveCellToEdit(window);
    NewDirt(sheetId, selection.left, selection.right);
    SetDirty(1);
    return 1;
}
int16_t TransposeItemCheck(MenuRef menu, uint32_t command) { return AlwaysNotebook(menu, command); }
int16_t TransposeItemDo(uint32_t)
{
    const DocWindow window = GetCurrentDocumentWindow();
    if (!IsDataWindow(window))
        return 0;
    if (Transpose(window) == 0) {
        if (SheetRec* sheet = Current())
            sheet->flags &= ~kSheetFlagPendingEdit;
        DoAutoChartRecalc();
    }
    return 1;
}
int16_t SeriesItemCheck(MenuRef menu, uint32_t command)
{
    const SheetRec* sheet = DataWindowCurrent() ? Current() : nullptr;
    if (!sheet)
        return 0;
    const bool inColumns = (sheet->flags & kSheetFlagSeriesInColumns) != 0;
    if (command == kSeriesInColumns)
        Mark(menu, command, inColumns);
    else if (command == kSeriesInRows)
        Mark(menu, command, !inColumns);
    return 1;
}
int16_t SeriesItemDo(uint32_t command)
{
    SheetRec* sheet = Current();
    if (!sheet)
        return 0;
    if (command == kSeriesInColumns)
        sheet->flags |= kSheetFlagSeriesInColumns;
    else
        sheet->flags &= ~kSheetFlagSeriesInColumns;
    return 1;
}
int16_t ColumnSelected(MenuRef, uint32_t)
{
    const SheetRec* sheet = DataWindowCurrent() ? Current() : nullptr;
    return sheet && sheet->selection.top == 0 && sheet->selection.bottom == kSheetWholeColumnBottom ? 1 : 0;
}
Boolean DataChanged(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    const CellUndoHandle undo(state ? Handle((**state).undo) : Handle());
    const SheetRec* sheet = Current();
    if (!undo || !IsValidHdl(undo))
        return true;
    const Handle saved = (**undo).head.data;
    const Handle cells = sheet ? sheet->content : Handle();
    if (!saved || !cells || GetHandleSize(saved) != GetHandleSize(cells) || GetHandleSize(saved) == 0)
        return true;
    return std::memcmp(*saved, *cells, size_t(GetHandleSize(saved))) != 0;
}

int16_t FormulaItemDo(uint32_t)
{
    const DocWindow window = GetCurrentDocumentWindow();
    Handle notebook = GetCurrentNoteBook();
    const SheetRec* sheet = Current();
    if (!window || !sheet || !NotebookHeader(notebook) || !DataWindowCurrent())
        return 0;
    CommitUndo(window);
    const int16_t column = sheet->selection.left;
    const int16_t sheetId = sheet->id;
    // The undo copy: the whole sheet, and the calc list the dialog may change.
    Handle formulas;
    const bool hadFormulas = bool(NotebookHeader(notebook)->calcList);
    bool undoable = SaveRectUndo(window, nullptr, kUndoFormula);
    if (undoable) {
        formulas = hadFormulas ? CloneHandle(NotebookHeader(notebook)->calcList) : NewHandle(0);
        undoable = bool(formulas);
        if (!undoable)
            CommitUndo(window);
    }
    if (!undoable)
        OKAlert(kFormulaWithoutUndo);
    const int16_t committed = FuncDialog(sheetId, column);
    bool changed;
    if (committed) {
        changed = DataChanged(window);
        if (formulas)
            DisposeHandle(formulas);
    } else if (undoable) {
        changed = DataChanged(window);
        if (changed)
            DoUndo(window);
        CommitUndo(window);
        // The calc list as it was before the dialog.
        if (NoteBookRec* nb = NotebookHeader(notebook)) {
            if (nb->calcList)
                DisposeHandle(nb->calcList);
            nb->calcList = hadFormulas ? formulas : Handle();
            if (!hadFormulas)
                DisposeHandle(formulas);
        }
    } else {
        changed = true;
    }
    if (changed) {
        if (WStateHandle state = GetWindowState(window)) {
            Rect active = (**state).activeRect;
            InvalWindowRect(WindowRef(window), &active);
        }
        SetDirty(1);
    }
    return 1;
}

int16_t LinkID = 3;

void DeleteAllLinks()
{
    Handle notebook = GetCurrentNoteBook();
    NoteBookRec* nb = NotebookHeader(notebook);
    if (!nb)
        return;
    for (int16_t i = 0; i < NotebookHeader(notebook)->sheetCount; ++i) {
        const SheetRec* sheet = NotebookSheetAt(notebook, i);
        if (sheet && HasLink(sheet->id))
            DeleteLink(sheet->id);
    }
}

int16_t LinkItemCheck(MenuRef menu, uint32_t command)
{
    const SheetRec* sheet = DataWindowCurrent() ? Current() : nullptr;
    LinkID = sheet && HasLink(sheet->id) ? 2 : 3;
    MenuRef found = 0;
    MenuItemIndex item = 0;
    if (command && GetIndMenuItemWithCommandID(menu, command, 1, &found, &item) == noErr && found) {
        Str255 text{};
        QVGetIndString(text, kLinkItemTexts, LinkID);
        if (text[0])
            SetMenuItemText(found, item, text);
    }
    return LinkID == 2 ? 1 : 0;
}

int16_t LinkItemDo(uint32_t)
{
    const SheetRec* sheet = Current();
    if (!GetCurrentDocumentWindow() || !sheet || LinkID != 2)
        return 0;
    if (GetCurrentKeyModifiers() & optionKey)
        DeleteAllLinks();
    else
        DeleteLink(sheet->id);
    SetDirty(1);
    return 1;
}

int16_t AppendDataItemCheck(MenuRef, uint32_t)
{
    const DocWindow window = GetCurrentDocumentWindow();
    return IsDrawWindow(window) && GetSelectedChart(window) > 0 && !AppendingData ? 1 : 0;
}

int16_t AppendDataItemDo(uint32_t command)
{
    if (!AppendDataItemCheck(nullptr, command))
        return 0;
    const DocWindow window = GetCurrentDocumentWindow();
    const int16_t chartId = GetSelectedChart(window);
    ChartStuffRec stuff{};
    if (GetChartStuff(&stuff, chartId) && stuff.general.chartType == kChartTypeOrg) {
        // An organisation chart's data is the outline: show it at the current page.
        Handle notebook = GetCurrentNoteBook();
        const NoteBookRec* nb = NotebookHeader(notebook);
        if (!nb || nb->outlinerId <= 0)
            return 0;
        DisplaySheet(window, nb->outlinerId, 1);
        return 1;
    }
    AppendData(chartId, window, 0, Handle(), 1);
    return 1;
}

int16_t TitleSheetCheck(MenuRef, uint32_t)
{
    const DocWindow window = GetCurrentDocumentWindow();
    // In a sorter view the command renames the selected slide.
    if (AlwaysSlideSorter())
        return SlideInSelected(nullptr, FOUR_CHAR_CODE("EDPG"));
    return window && (DataWindowCurrent() || DrawOrBackwindow(window)) ? 1 : 0;
}

int16_t TitleSheetDo(uint32_t command)
{
    if (!TitleSheetCheck(nullptr, command))
        return 1;
    if (AlwaysSlideSorter())
        return NameSlideDo(command);
    const DocWindow window = GetCurrentDocumentWindow();
    Handle notebook = GetCurrentNoteBook();
    WStateHandle state = GetWindowState(window);
    if (!notebook || !state)
        return 1;
    unsigned char name[64] = {0};
    if (DrawOrBackwindow(window)) {
        SheetRef front{};
        GetFrontSheet(window, &front);
        DrawRec* drawing = nullptr;
        if (!IDtoPDrawHandle(notebook, front.id, &drawing) || !drawing)
            return 1;
        std::memcpy(name, drawing->name, sizeof name);
        if (!NameDialog(kNameDialog, name, int16_t(sizeof name)))
            return 1;
        // Found again: the dialog may have moved the notebook's blocks.
        if (!IDtoPDrawHandle(notebook, front.id, &drawing) || !drawing)
            return 1;
        std::memcpy(drawing->name, name, sizeof name);
    } else {
        SheetRec* sheet = Current();
        if (!sheet)
            return 1;
        std::memcpy(name, sheet->name, sizeof name);
        if (!NameDialog(kNameDialog, name, int16_t(sizeof name)))
            return 1;
        if (!(sheet = Current()))
            return 1;
        std::memcpy(sheet->name, name, sizeof name);
    }
    QVSendMessage((**state).classProc, kMsgDrawScrollArea, window, nullptr);
    SetDirty(1);
    return 1;
}

namespace {

// Whether the window is split into panes (a drawing beside its data).
bool IsSplit(DocWindow window)
{
    return QVSendMessage(ProcedureID(SplitWindClass), kMsgCheckForSplit, window, nullptr) != 0;
}

int16_t DrawingCount(const NoteBookRec* nb) { return nb ? nb->drawingCount : 0; }

int16_t SelectedSlideCount()
{
    int16_t selected = 0;
    for (int16_t i = 0; const SorterSlideRec* slide = SorterSlideAt(gSorterList, i); ++i)
        if (slide->flags & kSlideSelected)
            ++selected;
    return selected;
}

// Asks alert 18 naming what is to be deleted: true for Yes.
bool ConfirmDeletion(const unsigned char* name)
{
    const std::string text(reinterpret_cast<const char*>(name + 1), std::min<size_t>(name[0], 63));
    return YesNoAlert(kConfirmSheetDeletion, text.c_str()) != 0;
}

}  // namespace

int16_t DeleteSheetItemCheck(MenuRef, uint32_t)
{
    const DocWindow window = GetCurrentDocumentWindow();
    Handle notebook = GetCurrentNoteBook();
    const NoteBookRec* nb = NotebookHeader(notebook);
    if (!window || !nb)
        return 0;
    const bool split = IsSplit(window);
    SheetRef front{};
    GetFrontSheet(window, &front);
    switch (front.kind) {
    case kSheetDrawing:
        return !split || FindAnotherDrawSheet(&front) >= 0 ? 1 : 0;
    case kSheetBackground:
        return front.id != nb->backgroundId ? 1 : 0;
    case kSheetData:
    case kSheetText:
        return nb->sheetCount > (split ? 3 : 2) ? 1 : 0;
    case kSheetTemplate:
        return DrawingCount(nb) >= 1 ? 1 : 0;
    case kSheetSorter:
        // One slide always stays.
        return SelectedSlideCount() >= 1 && SorterSlideCount(gSorterList) > 1 ? 1 : 0;
    default:
        return 0;   // the outliner never
    }
}

int16_t DeleteSheetItemDo(uint32_t command)
{
    const DocWindow window = GetCurrentDocumentWindow();
    if (!window || !DeleteSheetItemCheck(nullptr, command))
        return 1;
    DataWindClass(kMsgBeforeSave, window, nullptr);   // a pending cell edit goes into its cell
    Handle notebook = GetCurrentNoteBook();
    SheetRef front{};
    GetFrontSheet(window, &front);
    switch (front.kind) {
    case kSheetDrawing: {
        // A page the outline holds goes with its outline family, so the outline and the slides keep step.
        const int16_t count = OutlineItemCount(gOut);
        const int16_t index =
            count > 0 ? GetAnIndex(*gOut + kOutlineHeaderSize + offsetof(OutlineItemRec, pageId), kOutlineItemSize, count, front.id)
                      : int16_t(-1);
        if (const OutlineItemRec* item = OutlineItemPtr(gOut, index); item && front.id > 0) {
            OutlineDeleteRec request{item->itemId, 0};
            return QVSendMessage(ProcedureID(OutlinerClass), kMsgDelete, window, &request);
        }
        return DeleteAnySheetID(front.id, nullptr, front.kind);
    }
    case kSheetSorter:
        DeleteSorterItems(window);
        return 1;
    case kSheetData:
    case kSheetText: {
        if (ChartColumnCheck(front.id, 0, kSheetLastColumn)) {
            OKAlert(kSheetUsedByCharts);
            return 1;
        }
        const SheetRec* sheet = Current();
        unsigned char name[64] = {0};
        if (sheet)
            std::memcpy(name, sheet->name, sizeof name);
        return ConfirmDeletion(name) ? DeleteAnySheetID(front.id, nullptr, front.kind) : int16_t(1);
    }
    case kSheetBackground:
    case kSheetTemplate: {
        DrawRec* drawing = nullptr;
        unsigned char name[64] = {0};
        if (IDtoPDrawHandle(notebook, front.id, &drawing) && drawing)
            std::memcpy(name, drawing->name, sizeof name);
        return ConfirmDeletion(name) ? DeleteAnySheetID(front.id, nullptr, front.kind) : int16_t(1);
    }
    default:
        return 1;
    }
}

int16_t AddSheetDo(int16_t text)
{
    const DocWindow window = GetCurrentDocumentWindow();
    Handle notebook = GetCurrentNoteBook();
    const SheetRec* current = Current();
    const bool textSheet = text && current && (current->flags & kSheetFlagText);
    const int16_t index = AddSheet(window, notebook, textSheet ? kContentText : kContentData);
    if (index >= 0)
        DisplaySheet(window, index, 1);
    SetDirty(1);
    return index >= 0 ? 1 : 0;
}

int16_t AddTXSheetDo()
{
    const DocWindow window = GetCurrentDocumentWindow();
    const int16_t index = AddSheet(window, GetCurrentNoteBook(), kContentText);
    if (index >= 0)
        DisplaySheet(window, index, 1);
    SetDirty(1);
    return index >= 0 ? 1 : 0;
}

const unsigned char* StripSheetName(unsigned char* name)
{
    if (!name)
        return name;
    for (int i = 1; i <= name[0]; ++i) {
        if (name[i] != ':')
            continue;
        name[i] = uint8_t(name[0] - i);
        return name + i;
    }
    return name;
}
