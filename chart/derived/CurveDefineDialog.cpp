// CurveDefineDialog.cpp - the curve-define dialog.
#include "chart/derived/CurveDefineDialog.h"

#include "chart/derived/CurveTemplates.h"
#include "chart/derived/Curves.h"
#include "chart/derived/FormulaText.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/DataPass.h"
#include "chart/engine/FormatList.h"
#include "chartdialogs/AxisControls.h"
#include "chartdialogs/DialogDriver.h"
#include "chartdialogs/TickCounters.h"
#include "core/CellBlock.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/SheetLabels.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "framework/MultiLineText.h"
#include "framework/dialogs/Counters.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/TextItems.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/menus/Menus.h"

#include <cstring>




namespace {

// The cell bit by which InitCurveDefineUseWeightsPopup asks CellLastInRect for the used extent of
// the data sheet.
constexpr uint8_t kCellHasValue = 64;
// InitCurveDefineDialog opens the text controls of these items and DisposeCurveDefineDialog closes
// them, both from this one list, so an item added here gets both halves. kCDReport is singled out
// at opening to be read-only.
constexpr int16_t kMultiLineItems[4] = {kCDModel, kCDDefinitions, kCDParameters, kCDReport};

// The series being edited. CurveDefineDialog sets it before the dialog runs, because the item
// procedures are handed just the dialog and an item number and find the series here. The stored
// parts they read and write all belong to this series.
int16_t stc_series = 1;
DocWindow stc_currentChartWindow = 0;
int16_t stc_shownStatus = 0;

bool On(DialogDataHandle dialog, int16_t n)
{
    return ItemValueOf(dialog, n) != 0;
}

std::string MultiLineText(DialogDataHandle dialog, int16_t n)
{
    // The text arrives in a handle that this function must dispose of once the bytes are copied.
    // Line feeds become carriage returns, the line end ReinitializeParameters also writes, so
    // "a\nb" comes back as "a\rb". A failed read gives the same empty string as an empty item.
    Handle text = nullptr;
    const TextEncoding utf8 = kTextEncodingUTF8;
    TextEncoding used = 0;
    if (GetTEText(dialog, n, &text, &utf8, &used) != noErr || !text)
        return {};
    std::string out(*text, size_t(GetHandleSize(text)));
    DisposeHandle(text);
    for (char& c : out)
        if (c == '\n')
            c = '\r';
    return out;
}

void SetMultiLineText(DialogDataHandle dialog, int16_t n, const std::string& text)
{
    SetNewTEText(dialog, n, text.data(), int32_t(text.size()), kTextEncodingUTF8);
}

std::string DataName(DialogDataHandle dialog)
{
    // While the name is the item being edited, its latest typing must first be saved into the item
    // record, or the read below would return the older text.
    if (GetCurrentTextItem(dialog) == kCDDataName)
        SaveCurrentTextItem(dialog);
    // A Pascal string: the first byte is the length and the characters follow it.
    const unsigned char* text = DialogItem(dialog, kCDDataName)->text;
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

void SetDataName(DialogDataHandle dialog, const std::string& name)
{
    unsigned char text[kDialogItemTextSize] = {};
    // One byte of the buffer is kept for the length, so a longer name is cut to
    // kDialogItemTextSize - 1 bytes.
    const size_t n = std::min<size_t>(name.size(), kDialogItemTextSize - 1);
    text[0] = uint8_t(n);
    std::memcpy(text + 1, name.data(), n);
    // The whole zero-filled buffer is copied, so nothing of a longer earlier name remains. The
    // record is set as well as the shown text because DataName reads the record.
    std::memcpy(DialogItem(dialog, kCDDataName)->text, text, sizeof text);
    SetNewText(dialog, kCDDataName, text, 0);
}

void SetTexts(DialogDataHandle dialog, const CurveDefinitionTexts& texts)
{
    SetMultiLineText(dialog, kCDModel, texts.model);
    SetDataName(dialog, texts.dataName);
    SetMultiLineText(dialog, kCDDefinitions, texts.constants);
    SetMultiLineText(dialog, kCDParameters, texts.start);
    SetMultiLineText(dialog, kCDReport, texts.report);
}

OSErr Calculate(DialogDataHandle dialog)
{
    // The order matters: the fit is given just the series, so the dialog's values must be in the
    // series' parts before it runs. The items are then refilled from those parts to show the new
    // report. A refused save or a failed fit returns early and leaves the texts as typed.
    if (!SaveCurveDefineValues(dialog))
        return 1;
    if (OSErr err = DoDCandCalcCurve(dialog, stc_series, 0))
        return err;
    return InitCurveDefineFormulas(dialog);
}

// ---- Item procedures ----------------------------------------------------------------------------------------------

int16_t CurveDefineAllRadioButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (!GenericButtonClick(dialog, item, click))
        return 1;
    // Both radios are set from the item clicked, which keeps exactly one on: a click on item 4
    // gives item 3 the value 0 and item 4 the value 1.
    SetItemValue(dialog, kCDReportEvery, item == kCDReportEvery ? 1 : 0);
    SetItemValue(dialog, kCDReportLast, item == kCDReportLast ? 1 : 0);
    return 1;
}

int16_t CurveDefineUseWeightsPopupClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    const int16_t before = ItemValueOf(dialog, item);
    GenericPopupClick(dialog, item, click);
    // Picking a different column implies that weights are wanted, so the check box goes on.
    // Picking the same column again leaves the box as the user set it.
    if (ItemValueOf(dialog, item) != before)
        SetItemValue(dialog, kCDUseWeights, 1);
    return 1;
}

int16_t CurveDefineShowPartialsCheckBoxClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    GenericItemClick(dialog, item, click);
    // The numbers option applies to the partials, so its box is live just while they are shown.
    // InitCurveDefineDialog applies the same rule to the stored flags.
    SetItemLive(dialog, kCDWithNumbers, On(dialog, kCDShowPartials));
    return 1;
}

int16_t CurveDefineCalculateNowButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (GenericButtonClick(dialog, item, click))
        Calculate(dialog);
    return 1;
}

int16_t ReinitializeButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (GenericButtonClick(dialog, item, click))
        ReinitializeParameters(dialog);
    return 1;
}

int16_t CDLoadClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (!GenericButtonClick(dialog, item, click))
        return 1;
    // Starting from the dialog's present texts means that whatever LoadCurveTemplate leaves alone
    // is written back unchanged. The report is not written back, being a result of a fit and no
    // part of the loaded definition.
    CurveDefinitionTexts texts = CurveDefineTextsOf(dialog);
    if (LoadCurveTemplate(&texts) == 0) {
        SetMultiLineText(dialog, kCDModel, texts.model);
        SetDataName(dialog, texts.dataName);
        SetMultiLineText(dialog, kCDDefinitions, texts.constants);
        SetMultiLineText(dialog, kCDParameters, texts.start);
    }
    // Loading neither fits nor stores the options. This call just settles the current flag and,
    // when the state has changed, stores the table made from the texts now in the items.
    UpdateDialogCleanCurrent(dialog);
    return 1;
}

int16_t CDSaveClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (!GenericButtonClick(dialog, item, click))
        return 1;
    // A template is written only after the definition has been stored and fitted without error.
    // The texts are read again afterwards, since Calculate has refilled the items from the stored
    // parts.
    if (Calculate(dialog) == 0)
        if (OSErr err = SaveCurveTemplate(CurveDefineTextsOf(dialog)))
            ShowCurveError(err);
    return 1;
}

void InitCurveDefineProcs(DialogDataHandle dialog)
{
    // Items not named below keep the click procedure they already have.
    auto click = [&](int16_t n, ItemClickProc* proc) { DialogItem(dialog, n)->clickProc = ProcedureID(proc); };
    click(kCDReportEvery, CurveDefineAllRadioButtonClick);
    click(kCDReportLast, CurveDefineAllRadioButtonClick);
    click(kCDWeightsPopup, CurveDefineUseWeightsPopupClick);
    click(kCDShowPartials, CurveDefineShowPartialsCheckBoxClick);
    click(kCDCalculateNow, CurveDefineCalculateNowButtonClick);
    click(kCDReinitialize, ReinitializeButtonClick);
    click(kCDLoad, CDLoadClick);
    click(kCDSave, CDSaveClick);
}

void AppendUtf8(MenuRef menu, const std::string& text)
{
    if (CFStringRef item = CFStringCreateWithBytes(nullptr, reinterpret_cast<const uint8_t*>(text.data()),
                                                   CFIndex(text.size()), kCFStringEncodingUTF8, false)) {
        // This call takes the text literally, whereas AppendMenu would read characters such as "("
        // or ";" in a column label as item commands.
        AppendMenuItemTextWithCFString(menu, item, 0, 0, nullptr);
        CFRelease(item);
    }
}

}  // namespace

// ---- The definition ----------------------------------------------------------------------------------------------

CurveDefinitionTexts CurveDefineTextsOf(DialogDataHandle dialog)
{
    // The texts come from the items and not from the stored parts, so edits not yet saved are
    // included.
    CurveDefinitionTexts texts;
    texts.dataName = DataName(dialog);
    texts.model = MultiLineText(dialog, kCDModel);
    texts.constants = MultiLineText(dialog, kCDDefinitions);
    texts.start = MultiLineText(dialog, kCDParameters);
    texts.report = MultiLineText(dialog, kCDReport);
    return texts;
}

OSErr SaveCurveDefineFormulas(DialogDataHandle dialog, int16_t tableOnly)
{
    return SaveCurveDefinition(stc_series, CurveDefineTextsOf(dialog), false, true, tableOnly != 0);
}

OSErr SaveNewIdentTable(DialogDataHandle dialog)
{
    return SaveCurveDefineFormulas(dialog, 1);
}

void UpdateDialogClean(DialogDataHandle dialog, int16_t series, int16_t keepTable)
{
    CurveInfoRec info{};
    // In this code a positive status is a failure; zero and negative ones let the work go on.
    // Without the record nothing is changed.
    if (GetFormat(int16_t(-kPartCurveInfo), series, 0, &info, sizeof info) > 0)
        return;
    // The record is read, one flag is changed and the whole is written back, so the other flags
    // and fields survive.
    const bool current = !HasStateChanged(series);
    if (current)
        info.flags |= kCurveFlagUserFitCurrent;
    else
        info.flags &= ~uint32_t(kCurveFlagUserFitCurrent);
    SetFormat(int16_t(-kPartCurveInfo), series, 0, &info, sizeof info);
    // The table is rebuilt from the items only for a changed state, with a dialog present and
    // keepTable zero. A caller whose items are not yet filled must pass a nonzero keepTable, or
    // the stored table would be replaced by one made from unfilled texts.
    if (!current && keepTable == 0 && dialog)
        SaveNewIdentTable(dialog);
}

void UpdateDialogCleanCurrent(DialogDataHandle dialog)
{
    UpdateDialogClean(dialog, stc_series, 0);
}

OSErr DoDCandCalcCurve(DialogDataHandle dialog, int16_t series, int16_t keepTable)
{
    // The flag and the table are settled first, so that both are in store when the series is
    // fitted.
    UpdateDialogClean(dialog, series, keepTable);
    return CalcCurveFormula(series);
}

int16_t SaveCurveDefineValues(DialogDataHandle dialog)
{
    // The stored record is the starting point, so fields not set below keep their values.
    CurveDefineOptionsRec options{};
    if (GetFormat(int16_t(-kPartCurveDefineOptions), stc_series, 0, &options, sizeof options) > 0)
        return 0;
    // The counters are checked before anything is stored, so a refused entry leaves the series as
    // it was.
    if (!CheckAllCounters(dialog))
        return 0;
    // The flags are built afresh from the boxes. The "last" radio has no flag of its own: it is
    // the absence of kCurveDefineReportAll, which is how InitCurveDefineDialog reads it back.
    options.flags = int16_t((On(dialog, kCDReportEvery) ? kCurveDefineReportAll : 0) |
                            (On(dialog, kCDShowPartials) ? kCurveDefineShowPartials : 0) |
                            (On(dialog, kCDShowAll) ? kCurveDefineShowAll : 0) |
                            (On(dialog, kCDWithNumbers) ? kCurveDefineWithNumbers : 0) |
                            (On(dialog, kCDUseWeights) ? kCurveDefineUseWeights : 0));
    double value = 0;
    GetCounterValue(dialog, kCDMaxIterations, &value);
    // The limits given to this counter at opening, 0 to 32767, keep the value within int16_t.
    options.maxIterations = int16_t(value);
    GetCounterValue(dialog, kCDStopBelow, &value);
    options.stopBelow = value;
    // The formulas are stored before the options, so texts that are refused leave the stored
    // options untouched.
    if (SaveCurveDefineFormulas(dialog, 0))
        return 0;
    // Menu positions count from 1 and columns from 0. With the offset at -1, position 3 is column
    // 2; InitCurveDefineUseWeightsPopup does the reverse.
    options.weightsColumn = int16_t(ItemValueOf(dialog, kCDWeightsPopup) + gl_firstItemOffset);
    // The result is 1 for success and 0 for failure, the opposite of the OSErr functions beside
    // it.
    return SetFormat(int16_t(-kPartCurveDefineOptions), stc_series, 0, &options, sizeof options) > 0 ? 0 : 1;
}

OSErr ReinitializeParameters(DialogDataHandle dialog)
{
    // The table is held from here on, so each later exit must dispose of it. A series without a
    // table leaves the item as it is and counts as success.
    FillHandleRec table = IdentTableFromHandle(GetIdentTable(stc_series, -1));
    if (!table.handle)
        return 0;
    CurveInfoRec info{};
    GetFormat(int16_t(-kPartCurveInfo), stc_series, 0, &info, sizeof info);
    FillHandleRec out{};
    if (!InitFillHandle(&out, 256)) {
        DisposeIdentTable(&table);
        return kChartErrNoMemory;
    }
    OSErr err = 0;
    const int16_t count = IdentTableCount(&table);
    for (int16_t i = 0; err == 0 && i < count; ++i) {
        const IdentEntryRec entry = IdentTableEntry(&table, i);
        if (entry.kind != kIdentParameter)
            continue;
        // The extra zero byte ends a name that fills the entry's whole field.
        char name[sizeof entry.name + 1] = {};
        std::memcpy(name, entry.name, sizeof entry.name);
        err = TackOnFormulaString(&out, name);
        if (err == 0)
            err = TackOnFormulaString(&out, "=");
        // A parameter that has no value yet starts at 1; the digits come from the series' record.
        if (err == 0)
            err = TackOnFormulaValue(&out, (entry.flags & kIdentHasValue) ? IdentValue(entry) : 1.0, 0, info.digits);
        if (err == 0)
            err = TackOnFormulaString(&out, ";\r");
    }
    // The item is written after the whole text has been built, so an error on the way leaves the
    // old parameters in place. Only the dialog changes here; the series gets the text at the next
    // save.
    if (err == 0)
        SetMultiLineText(dialog, kCDParameters, std::string(*out.handle + out.head, size_t(out.used - out.head)));
    DestroyFillHandle(&out);
    DisposeIdentTable(&table);
    return err;
}

OSErr InitCurveDefineFormulas(DialogDataHandle dialog)
{
    CurveDefinitionTexts texts;
    if (CurveDefinitionTextsOf(stc_series, &texts) != 0)
        return 0;
    SetTexts(dialog, texts);
    return 0;
}

int16_t InitCurveDefineUseWeightsPopup(DialogDataHandle dialog)
{
    // A menu left under this number must go first, or the list could hold two menus with the same
    // ID.
    RemoveUserItemMenu(kCurveDefineWeightsMenu);
    const unsigned char empty[1] = {0};
    MenuRef menu = NewMenu(kCurveDefineWeightsMenu, empty);
    if (!menu)
        return 0;
    // hierMenu puts the menu in the part of the menu list meant for submenus and pop-ups, where it
    // can be found by its ID without showing in the menu bar.
    InsertMenu(menu, hierMenu);
    DialogItemRec* item = DialogItem(dialog, kCDWeightsPopup);
    item->resID = kCurveDefineWeightsMenu;
    gl_sheetId = GetDataSheetID();
    if (gl_sheetId < 0)
        return 0;
    Handle notebook = GetCurrentNoteBook();
    Handle cells = notebook ? SheetToData(notebook, gl_sheetId) : Handle();
    // The rectangle goes in as the area to search and comes back as the extent found; its right
    // edge then ends the loop over the columns.
    Rect all = {0, 0, 32767, 256};
    // A sheet without values offers no weights: both items go dead, but the result is still 1 so
    // that the dialog opens.
    if (!cells || CellLastInRect(cells, kCellHasValue, &all) != 0) {
        SetItemLive(dialog, kCDWeightsPopup, false);
        SetItemLive(dialog, kCDUseWeights, false);
        return 1;
    }
    gl_firstItemOffset = int16_t(all.left - 1);
    // ReturnALabel is given sheet and column numbers counted from 1, while the index and the loop
    // count from 0.
    const int16_t sheetNumber = int16_t(SheetToIndex(notebook, gl_sheetId) + 1);
    for (int16_t column = 0; column <= all.right; ++column) {
        char label[256] = {};
        // When ReturnALabel supplies no label, GetColumnLabel makes one from the column number.
        if (!ReturnALabel(sheetNumber, false, int16_t(column + 1), label))
            GetColumnLabel(column, label);
        AppendUtf8(menu, std::string(" ") + label);
    }
    // A control limits its value to its maximum, so the maximum must cover the new items before a
    // position is set below.
    if (item->control)
        SetControl32BitMaximum(item->control, CountMenuItems(menu));
    SetItemValue(dialog, kCDWeightsPopup, 1);
    CurveDefineOptionsRec options{};
    if (GetFormat(int16_t(-kPartCurveDefineOptions), stc_series, 0, &options, sizeof options) > 0)
        return 0;
    // The reverse of the sum in SaveCurveDefineValues: with the offset at -1, stored column 2
    // selects position 3.
    SetItemValue(dialog, kCDWeightsPopup, int16_t(options.weightsColumn - gl_firstItemOffset));
    return 1;
}

// ---- The dialog ------------------------------------------------------------------------------------------------------

int16_t InitCurveDefineDialog(DialogDataHandle dialog)
{
    for (int16_t n : kMultiLineItems) {
        DialogItemRec* item = DialogItem(dialog, n);
        item->flags |= kItemFlagMultiLine;
        // The report is opened read-only, the other three for editing. An item without a control
        // just gets the flag.
        if (item->control)
            (n == kCDReport ? mUPOpenReadOnlyControl : mUPOpenControl)(item->control);
    }
    InitCurveDefineProcs(dialog);
    SetDataName(dialog, "");
    // keepTable is 1 because the texts are not put into the items until further down, and a table
    // made from them now would replace the stored one.
    if (DoDCandCalcCurve(dialog, stc_series, 1) != 0)
        return 0;
    CurveDefineOptionsRec options{};
    if (GetFormat(int16_t(-kPartCurveDefineOptions), stc_series, 0, &options, sizeof options) > 0)
        return 0;
    SetItemValue(dialog, kCDShowPartials, (options.flags & kCurveDefineShowPartials) ? 1 : 0);
    SetItemValue(dialog, kCDShowAll, (options.flags & kCurveDefineShowAll) ? 1 : 0);
    SetItemValue(dialog, kCDUseWeights, (options.flags & kCurveDefineUseWeights) ? 1 : 0);
    SetItemValue(dialog, kCDWithNumbers, (options.flags & kCurveDefineWithNumbers) ? 1 : 0);
    SetItemValue(dialog, kCDReportEvery, (options.flags & kCurveDefineReportAll) ? 1 : 0);
    // Both radios come from the one flag, so exactly one of them is on.
    SetItemValue(dialog, kCDReportLast, (options.flags & kCurveDefineReportAll) ? 0 : 1);
    const double iterations = options.maxIterations, mostIterations = 32767, none = 0, one = 1;
    SetCatPlacementCounter(dialog, &iterations, &mostIterations, &none, &one, kCDMaxIterations);
    // The lower limit of 1e-300 keeps the threshold above zero.
    const double stop = options.stopBelow, mostStop = 1e300, leastStop = 1e-300;
    SetCatPlacementCounter(dialog, &stop, &mostStop, &leastStop, &one, kCDStopBelow);
    SetItemLive(dialog, kCDWithNumbers, (options.flags & kCurveDefineShowPartials) != 0);
    // The two calls report success differently: the pop-up returns nonzero, the formulas return 0.
    if (!InitCurveDefineUseWeightsPopup(dialog) || InitCurveDefineFormulas(dialog) != 0)
        return 0;
    // Data gathered anew since the last fit: the stored fit no longer matches them.
    if (IsGatherDirty()) {
        CurveInfoRec info{};
        // A record that cannot be read here does not stop the dialog from opening.
        if (GetFormat(int16_t(-kPartCurveInfo), stc_series, 0, &info, sizeof info) <= 0) {
            info.flags &= ~uint32_t(kCurveFlagUserFitValid);
            SetFormat(int16_t(-kPartCurveInfo), stc_series, 0, &info, sizeof info);
        }
    }
    return 1;
}

int16_t SaveCurveDefineDialog(DialogDataHandle dialog, int16_t item, Handle snapshot)
{
    gl_transferItem = 1;
    // Any item but 1 abandons the dialog. The snapshot is put back because Calculate Now, Load and
    // Save can already have stored changes in the series while the dialog was open.
    if (item != 1) {
        RestoreOldChartFormat(snapshot, 0);
        return 1;
    }
    if (!SaveCurveDefineValues(dialog))
        return 0;
    // A failed fit returns 0 just as a refused save does, even though the values are stored by
    // then.
    return DoDCandCalcCurve(dialog, stc_series, 0) != 0 ? 0 : 1;
}

void DisposeCurveDefineDialog(DialogDataHandle dialog)
{
    // The menu sits in the application's menu list and not in the dialog, so it has to be removed
    // separately.
    RemoveUserItemMenu(kCurveDefineWeightsMenu);
    for (int16_t n : kMultiLineItems)
        if (ControlRef control = DialogItem(dialog, n)->control)
            mUPCloseControl(control);
}

int16_t CurveDefineDialog(int16_t level, DocWindow window, int16_t series)
{
    stc_currentChartWindow = window;
    stc_shownStatus = 0;
    // This must be set before RunOptionDialog, since InitCurveDefineDialog fits and reads this
    // series.
    stc_series = series;
    return RunOptionDialog(InitCurveDefineDialog, SaveCurveDefineDialog, DisposeCurveDefineDialog, kCurveDefineDialog,
                           level, window, kCurveDefineTitle, &stc_shownStatus);
}
