// PlotDialog.cpp - the gallery panel of the New Chart dialog: its items and their settings, the gallery
// request, the refresh after a change of filter, saving and teardown (see PlotDialog.h).
#include "chart/objects/chooser/PlotDialog.h"

#include "chart/objects/NewChart.h"
#include "chart/objects/chooser/ChartAdvisor.h"
#include "chart/objects/chooser/PlotGalleryPrivate.h"
#include "chart/objects/chooser/TemplateCollection.h"
#include "core/DocList.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/outline/OutlineItems.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/GeneralLDEF.h"
#include "framework/dialogs/RadioGroups.h"
#include "framework/dialogs/TextItems.h"
#include "shell/FileCommands.h"
#include "shell/preferences/Preferences.h"
#include "core/ResourceStrings.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/events/Events.h"
#include "toolbox/intl/TextEncoding.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstring>

// Indexed by item number itself, so entry 0 is unused; PltDlgRadioData is indexed by item number
// minus 1.
int16_t PltDlgSettings[33] = {};
// The item of the chart window menu to select at first, counted from 1. LocalBuildChartWindowMenu
// sets it.
int16_t MenuStartItem = 1;
// Items 5 and 17 chosen, 6 and 18 off; the end mark in the entry of item 32.
int16_t PltDlgRadioData[32] = {0, 0, 0, 0, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                               2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1};
ChartAdvisorSettings Cas = {};
DialogDataHandle PlotDialogData;
WindowRef DialogWindow = 0;
int16_t FrontToken = 0;
// The list now in use: either PlotIconList or PlotScrollList, not a third list. Only those two are
// disposed.
ListHandle PlotList;
ListHandle PlotIconList;
ListHandle PlotScrollList;
// Holds kPlotItemIcons or kPlotItemList and decides how a cell is turned into a template.
int16_t st_currentValue = 0;
Cell LastCell = {-1, -1};
Cell OldCell = {-1, -1};
// Points into the block of the template collection, so it must be cleared or looked up again
// whenever the collection is tossed or rebuilt.
const TemplateDesc* LastSelection = nullptr;
int16_t FirstTime = 0;
int16_t ResetTime = 0;
uint32_t LastTempClick = 0;
uint32_t LastPopInfoTick = 0;

namespace {

// The category mask bits of check boxes 7 to 15: bit c stands for chart category c.
constexpr int32_t kCategoryMasks[9] = {0x6, 0x8, 0x10, 0x20, 0x40, 0x80, 0x300, 0x400, 0x1800};
// Bits 12 to 14. Bit 12 is also in the mask of box 15 (0x1800).
constexpr int32_t k3DCategories = 0x7000;
// The masks of the categories that have no 3-D charts: only one of them checked means flat charts.
constexpr int32_t kFlatOnlyMasks[3] = {0x400, 0x40, 0x80};
constexpr uint8_t kDrawingBackground = 0x4;
constexpr uint8_t kDrawingLayoutTemplate = 0x10;

// The flags run downwards: item 7 has kPlotFlagFirstCategory itself, item 8 the next lower bit,
// and so on.
uint32_t CategoryBit(int16_t item) { return kPlotFlagFirstCategory >> (item - kPlotItemFirstCategory); }

int16_t ItemValue(DialogDataHandle data, int16_t item)
{
    const DialogItemRec* rec = DialogItem(data, item);
    return rec ? int16_t(rec->value) : 0;
}

void SetCategories(DialogDataHandle data, int16_t value)
{
    for (int16_t n = kPlotItemFirstCategory; n <= kPlotItemLastCategory; ++n)
        SetItemValue(data, n, value);
}

bool CollectionExists() { return ChartFiller.handle && IsValidHdl(ChartFiller.handle); }

}  // namespace

void SetPlotName(const unsigned char* name)
{
    if (!PlotDialogData)
        return;
    // A null name clears the field by way of a Pascal string of length 0.
    static const unsigned char kEmpty[1] = {0};
    SetNewText(PlotDialogData, kPlotItemName, name ? name : kEmpty, 0);
    if (const DialogItemRec* item = DialogItem(PlotDialogData, kPlotItemName))
        if (DialogWindow)
            InvalWindowRect(DialogWindow, &item->rect);
}

void InvalPlotItem(int16_t item)
{
    if (const DialogItemRec* rec = DialogItem(PlotDialogData, item))
        if (DialogWindow)
            InvalWindowRect(DialogWindow, &rec->rect);
}

int16_t SetShellButtons(int16_t enable)
{
    return SetPaneltem(1, enable ? 1 : 0);
}

int16_t ConstructChartTemplates(TemplateFilterProc filter, int16_t argument)
{
    // An existing collection is kept as it is and filter is not applied to it. To collect again,
    // call TossAllTemplates first.
    if (CollectionExists())
        return 1;
    if (!LocalCollectAllChartTemplates(filter, argument))
        return 0;
    // The class index is built after the sort, so that it matches the final order of the records.
    SortChartTemplates();
    BuildClassIndex();
    return 1;
}

// Unpacks plotInfo.plotFlags into the settings, and into the dialog's items when data is given.
// ReadPlotDialogSettings goes the other way.
int16_t SetPlotDialogSettings(DialogDataHandle data)
{
    const uint32_t flags = plotInfo.plotFlags;
    PltDlgSettings[kPlotItemIcons] = (flags & kPlotFlagIconView) ? 1 : 0;
    // Icons and list share one flag bit, as do flat and 3-D, so exactly one of each pair is set.
    PltDlgSettings[kPlotItemList] = PltDlgSettings[kPlotItemIcons] ? 0 : 1;
    for (int16_t n = kPlotItemFirstCategory; n <= kPlotItemLastCategory; ++n)
        PltDlgSettings[n] = (flags & CategoryBit(n)) ? 1 : 0;
    PltDlgSettings[kPlotItemFlat] = (flags & kPlotFlagFlat) ? 1 : 0;
    PltDlgSettings[kPlotItem3D] = PltDlgSettings[kPlotItemFlat] ? 0 : 1;
    PltDlgSettings[kPlotItemAtOnce] = (flags & kPlotFlagAtOnce) ? 1 : 0;
    PltDlgSettings[kPlotItemWholeSheet] = (flags & kPlotFlagWholeSheet) ? 1 : 0;
    PltDlgSettings[kPlotItemSampleData] = (flags & kPlotFlagSampleData) ? 1 : 0;
    PltDlgSettings[kPlotItemBuiltIn] = (flags & kPlotFlagBuiltIn) ? 1 : 0;
    PltDlgSettings[kPlotItemLibraries] = (flags & kPlotFlagLibraries) ? 1 : 0;
    // Every item from the first call on: the source boxes too (they once reached their items only on the
    // second call, so the first opening showed them unset).
    if (data) {
        // The chart window pop-up and the preview have no flag in plotFlags, so their items are
        // left alone.
        for (int16_t n = kPlotItemIcons; n <= kPlotItemAllCategories; ++n)
            if (n != kPlotItemChartWindow && n != kPlotItemPreview)
                SetItemValue(data, n, PltDlgSettings[n]);
        // The radio table holds 2 for on and 1 for off. It has to agree with the item values,
        // since InitRadioButtons starts from it.
        PltDlgRadioData[kPlotItemIcons - 1] = PltDlgSettings[kPlotItemIcons] ? 2 : 1;
        PltDlgRadioData[kPlotItemList - 1] = PltDlgSettings[kPlotItemList] ? 2 : 1;
        PltDlgRadioData[kPlotItemFlat - 1] = PltDlgSettings[kPlotItemFlat] ? 2 : 1;
        PltDlgRadioData[kPlotItem3D - 1] = PltDlgSettings[kPlotItem3D] ? 2 : 1;
    }
    return 1;
}

int16_t CheckSettings(DialogDataHandle data, int16_t first, int16_t end, int16_t changed)
{
    // end itself is not included, and the second limit keeps n inside the 33 entries. A changed
    // value passed in stays set, which lets calls be chained over several ranges.
    for (int16_t n = first; n < end && n <= 32; ++n) {
        const int16_t v = ItemValue(data, n);
        if (v != PltDlgSettings[n])
            changed = 1;
        PltDlgSettings[n] = v;
    }
    return changed;
}

int16_t ReadPlotDialogSettings(DialogDataHandle data)
{
    // The first two calls decide whether the gallery must be rebuilt. The third only copies the
    // values: its result is dropped, so choosing another chart window does not by itself cause a
    // rebuild.
    int16_t changed = CheckSettings(data, kPlotItemIcons, 21, 0);
    changed = CheckSettings(data, kPlotItemBuiltIn, kPlotItemAllCategories, changed);
    CheckSettings(data, kPlotItemChartWindow, 26, 0);
    // The flags are built from zero, so a bit that no item here supplies does not survive.
    uint32_t flags = 0;
    for (int16_t n = kPlotItemFirstCategory; n <= kPlotItemLastCategory; ++n)
        if (PltDlgSettings[n])
            flags |= CategoryBit(n);
    if (PltDlgSettings[kPlotItemIcons])
        flags |= kPlotFlagIconView;
    if (PltDlgSettings[kPlotItemFlat])
        flags |= kPlotFlagFlat;
    const struct { int16_t item; uint32_t bit; } boxes[] = {
        {kPlotItemAtOnce, kPlotFlagAtOnce},   {kPlotItemWholeSheet, kPlotFlagWholeSheet},
        {kPlotItemSampleData, kPlotFlagSampleData}, {kPlotItemBuiltIn, kPlotFlagBuiltIn},
        {kPlotItemLibraries, kPlotFlagLibraries}};
    for (const auto& b : boxes)
        if (PltDlgSettings[b.item])
            flags |= b.bit;
    plotInfo.plotFlags = flags;
    plotInfo.plotWindowItem = PltDlgSettings[kPlotItemChartWindow];
    // Last, because it works from the settings just read.
    SetChartAdvisorData();
    return changed;
}

// Turns the settings into the answers and category mask by which SortPlotGallery filters. It has
// to run after any change of PltDlgSettings and before the sort.
void SetChartAdvisorData()
{
    cadi.source = -1;   // the gallery's scoring reads no data measure
    int32_t mask = 0;
    for (int16_t n = kPlotItemFirstCategory; n <= kPlotItemLastCategory; ++n)
        if (PltDlgSettings[n])
            mask |= kCategoryMasks[n - kPlotItemFirstCategory];
    Cas.answers[0] = -15;
    // Kept apart before the 3-D categories are added, because the test for flat charts must see
    // only the boxes the user checked.
    const int32_t checked = mask;
    if (PltDlgSettings[kPlotItem3D]) {
        Cas.answers[1] = 2;
        mask |= k3DCategories;
    } else {
        Cas.answers[1] = 1;
    }
    // No box checked also counts as flat. A mask of 0x40 leaves nothing once 0x40 is removed, so
    // it is flat only; 0x440 leaves something under each of the three masks, so 3-D stays
    // possible.
    bool flatOnly = checked == 0;
    for (int32_t m : kFlatOnlyMasks)
        flatOnly = flatOnly || (checked & ~m) == 0;
    if (flatOnly) {
        Cas.answers[1] = 1;
        // The setting, the dialog's item and the radio table each hold a copy of this choice, so
        // all three are changed together.
        PltDlgSettings[kPlotItemFlat] = 1;
        PltDlgSettings[kPlotItem3D] = 0;
        if (PlotDialogData) {
            SetItemValue(PlotDialogData, kPlotItemFlat, 1);
            SetItemValue(PlotDialogData, kPlotItem3D, 0);
        }
        PltDlgRadioData[kPlotItemFlat - 1] = 2;
        PltDlgRadioData[kPlotItem3D - 1] = 1;
    }
    Cas.answers[2] = 1;
    // Built-in counts 1 and libraries 2: with both boxes checked the answer is 3, with neither 0.
    Cas.answers[3] = int16_t(PltDlgSettings[kPlotItemBuiltIn] + 2 * PltDlgSettings[kPlotItemLibraries]);
    Cas.extra = mask;
}

// Sorts and filters the gallery again with Cas and drops the selection, since after the sort the
// same cell can stand for another template.
void RefreshPlotGallery()
{
    if (!CollectionExists())
        ConstructChartTemplates(nullptr, 0);
    // The count comes from the sort and sizes the lists below. PositionToTemplatePtr also takes it
    // as its upper limit.
    ChartCount = SortPlotGallery(&Cas);
    if (PlotList) {
        if (PlotList == PlotIconList)
            SetPlotIconList(PlotList, ChartCount);
        else
            SetPlotScrollList(PlotList, ChartCount);
        Cell first{0, 0};
        // LGetSelect moves first on to the selected cell it finds, starting from the top, and that
        // cell is then deselected.
        if (LGetSelect(true, &first, PlotList))
            LSetSelect(false, first, PlotList);
    }
    InvalPlotItem(kPlotItemGallery);
    if (st_currentValue == kPlotItemList)
        InvalPlotItem(kPlotItemPreview);
    // Nothing is selected any more, so the button goes off until a template is chosen.
    SetShellButtons(0);
    OldCell = LastCell = Cell{-1, -1};
    LastSelection = nullptr;
    SetPlotName(nullptr);
    FirstTime = 1;
}

// Click handler shared by the panel's items. A negative item asks for the change alone, without
// reading the settings or refreshing. A null click means the call comes from code, so there is no
// mouse to track.
int16_t ClickAfterProc(DialogDataHandle data, int16_t item, ClickRec* click)
{
    const bool internal = item < 0;
    item = int16_t(std::abs(item));
    bool rebuilt = false;
    switch (item) {
    case kPlotItemIcons:
    case kPlotItemList:
        // The button is tracked first; the list is replaced only when the other view was chosen.
        if (click && RadioButtonClick(data, item, click) && st_currentValue != item) {
            if (item == kPlotItemIcons)
                InstallIconList();
            else
                InstallScrollList();
        }
        break;
    case kPlotItemFlat:
    case kPlotItem3D:
        if (click)
            RadioButtonClick(data, item, click);
        InvalPlotItem(kPlotItemPreview);
        break;
    case kPlotItemChartWindow:
        if (click)
            GenericPopupClick(data, item, click);
        break;
    case kPlotItemAtOnce:
    case kPlotItemWholeSheet:
    case kPlotItemSampleData:
        if (click)
            GenericButtonClick(data, item, click);
        break;
    case kPlotItemAllCategories:
        // Without a click the boxes are set at once. The Option branch below comes in this way.
        if (!click || GenericButtonClick(data, item, click))
            SetCategories(data, 1);
        break;
    case kPlotUncheckAll:
        SetCategories(data, 0);
        break;
    case kPlotItemOpenLibrary:
        if (click && GenericButtonClick(data, item, click)) {
            // The library's window opens behind the dialog; its charts join the gallery at once.
            if (OpenLibraryDo(FOUR_CHAR_CODE("OPLB"))) {
                // Set even if collecting fails, so the refresh at the end still runs and tries to
                // construct the collection once more.
                rebuilt = true;
                // The old collection has to go first, or ConstructChartTemplates would find it and
                // return without collecting the new library's charts.
                TossAllTemplates();
                if (ConstructChartTemplates(nullptr, 0))
                    InitChartAdvisor();
            }
            // Makes the dialog the current port again after the library window has opened.
            if (DialogWindow)
                SetPortWindowPort(DialogWindow);
        }
        break;
    default:
        if ((item >= kPlotItemFirstCategory && item <= kPlotItemLastCategory) || item == kPlotItemBuiltIn ||
            item == kPlotItemLibraries) {
            if (!click)
                break;
            // Tracked before the Option test, so ItemValue below gives the box's new state.
            GenericButtonClick(data, item, click);
            if (GetCurrentKeyModifiers() & optionKey) {
                // Option: every category follows the box clicked, and the gallery is rebuilt once.
                const int16_t all = ItemValue(data, item) ? kPlotItemAllCategories : kPlotUncheckAll;
                // The item passed is positive, so the inner call reads the settings and refreshes.
                // Returning at once avoids doing both a second time.
                return ClickAfterProc(data, all, nullptr);
            }
        }
        break;
    }
    if (!internal) {
        // After a library was opened the gallery is refreshed in any case, and the settings are
        // not compared.
        if (!rebuilt && ReadPlotDialogSettings(data))
            rebuilt = true;
        if (rebuilt)
            RefreshPlotGallery();
    }
    return rebuilt ? 1 : 0;
}

// Prepares the panel in a fixed order: the collection, then the advisor's scoring list, the
// settings and the sort, and only then the lists, which need ChartCount. It answers 0 when the
// collection or the advisor cannot be set up.
int16_t InitPlotDialog(DialogDataHandle data, WindowRef window, int16_t asPanel)
{
    if (!data)
        return 0;
    SheetRef front{};
    GetFrontSheet(GetCurrentDocumentWindow(), &front);
    FrontToken = front.kind;
    if (asPanel) {
        // As a panel it hides its own items 1 and 2 and uses the shell's buttons instead.
        SetItemFlagEX(data, 1, kItemFlagHidden, 2);
        SetItemFlagEX(data, 2, kItemFlagHidden, 2);
        plotInfo.plotFlags &= ~kPlotFlagSampleData;   // sample data is never chosen beforehand
        PlotDialogData = data;
        DialogWindow = window;
        SetShellButtons(0);
    }
    if (!ConstructChartTemplates(nullptr, 0))
        return 0;
    InitRadioButtons(data, PltDlgRadioData);
    // Called without a dialog or window of its own.
    if (!InitChartAdvisorDialog(DialogDataHandle(), 0, 1, 0))
        return 0;
    // Each of these three calls needs the one before it: flags to settings, settings to Cas, Cas
    // to the sorted gallery.
    SetPlotDialogSettings(data);
    SetChartAdvisorData();
    ChartCount = SortPlotGallery(&Cas);

    for (int16_t n : {kPlotItemIcons, kPlotItemList, kPlotItemFlat, kPlotItem3D, kPlotItemPreview,
                      kPlotItemChartWindow, kPlotItemAtOnce, kPlotItemWholeSheet, kPlotItemSampleData,
                      kPlotItemBuiltIn, kPlotItemLibraries, kPlotItemAllCategories, kPlotItemOpenLibrary})
        if (DialogItemRec* item = DialogItem(data, n))
            item->clickProc = ProcedureID(ClickAfterProc);
    for (int16_t n = kPlotItemFirstCategory; n <= kPlotItemLastCategory; ++n)
        if (DialogItemRec* item = DialogItem(data, n))
            item->clickProc = ProcedureID(ClickAfterProc);
    if (DialogItemRec* item = DialogItem(data, kPlotItemPreview))
        item->drawProc = ProcedureID(DrawPlotThumb);
    if (DialogItemRec* item = DialogItem(data, kPlotItemGallery))
        item->drawProc = ProcedureID(PlotTemplateDraw);

    LastCell = Cell{-1, -1};
    // Skipped while a list still exists from an earlier call. DeletePlotDialog clears PlotList,
    // which makes the next opening come through here again.
    if (!PlotList)
        InitLDEF(kPlotListDef, PlotDrawIconLDEF, nullptr);
    if (plotInfo.plotFlags & kPlotFlagIconView) {
        InstallIconList();
        SetPlotIconList(PlotList, ChartCount);
    } else {
        InstallScrollList();
        SetPlotScrollList(PlotList, ChartCount);
    }
    SetPlotDialogSettings(data);
    EnableAnItem(data, 1, 0);
    // The whole-sheet box is off when the front sheet is a drawing.
    EnableAnItem(data, kPlotItemWholeSheet, FrontToken != kSheetDrawing);

    if (DialogItemRec* popup = DialogItem(data, kPlotItemChartWindow)) {
        // Builds the menu and sets MenuStartItem, so it must come before the value is set below.
        const MenuRef menu = LocalBuildChartWindowMenu(kChartWindowMenu);
        // The control's maximum has to follow the number of pages, which differs between
        // notebooks.
        if (menu && popup->control)   // the pop-up finds menu 71 by its id
            SetControlMaximum(popup->control, CountMenuItems(menu));
        SetItemValue(data, kPlotItemChartWindow, MenuStartItem);
        PltDlgSettings[kPlotItemChartWindow] = MenuStartItem;
    }

    LastSelection = IndexToTemplatePtr(1);
    RestoreLastChoice();
    InstallPlotKeys(window);
    ResetTime = 1;
    return 1;
}

void RestoreLastChoice()
{
    // A remembered cell from the preferences may hold anything: only a cell inside the gallery is taken.
    const Cell remembered{plotInfo.lastCell[0], plotInfo.lastCell[1]};
    if (st_currentValue == kPlotItemIcons) {
        // The icon view has three rows and fills them column by column: row 2 of column 4 is
        // position 14, which exists only when ChartCount is at least 15.
        const int32_t position = int32_t(remembered.v) + 3 * int32_t(remembered.h);
        const bool inside = remembered.v >= 0 && remembered.v < 3 && remembered.h >= 0 && position < ChartCount;
        if (inside && PlotList) {
            // Both cells are set, because SavePlotDialog stores OldCell and the lookup below uses
            // it too.
            LastCell = OldCell = remembered;
            LSetSelect(true, remembered, PlotList);
            ScrollCellIntoView(PlotList, remembered);
            LastSelection = CellToTemplatePtr(OldCell);
            SetPlotName(LastSelection ? LastSelection->name : nullptr);
            SetShellButtons(LastSelection ? 1 : 0);
        } else {
            // Nothing chosen: a save (turning to the advisor's tab) keeps the template chosen before.
            SetShellButtons(0);
            Cell first{0, 0};
            OldCell = PlotList && LGetSelect(true, &first, PlotList) ? first : Cell{-1, -1};
            LastSelection = OldCell.v >= 0 ? CellToTemplatePtr(OldCell) : nullptr;
        }
        return;
    }
    // The list has one column, so a column remembered from the icon view is ignored.
    LastCell = Cell{remembered.v, 0};
    // CellToTemplatePtr does the checking here: it answers null when there is no list or the row
    // holds no valid entry. A template found therefore also means that PlotList exists.
    if (const TemplateDesc* found = remembered.v >= 0 ? CellToTemplatePtr(LastCell) : nullptr) {
        LastSelection = found;
        // Takes away an earlier selection in another cell, so that two rows are not selected
        // together.
        if (OldCell.v >= 0 && (OldCell.v != LastCell.v || OldCell.h != LastCell.h))
            LSetSelect(false, OldCell, PlotList);
        LSetSelect(true, LastCell, PlotList);
        ScrollCellIntoView(PlotList, LastCell);
        SetShellButtons(1);
        SetPlotName(nullptr);
    } else {
        LastCell = Cell{-1, -1};
        LastSelection = nullptr;
        SetShellButtons(0);
    }
}

// Writes the panel's state to plotInfo and then to the preferences. The settings are read first,
// because plotOptions is made from them.
int16_t SavePlotDialog(DialogDataHandle data, PanelEntry*)
{
    ReadPlotDialogSettings(data);
    plotInfo.lastCell[0] = OldCell.v;
    plotInfo.lastCell[1] = OldCell.h;
    // Without a selection the template and class chosen before stay as they are.
    if (LastSelection) {
        // The whole record is copied, since LastSelection becomes invalid when the collection is
        // tossed.
        plotInfo.plotTemplate = *LastSelection;
        CurrentClass = LastSelection->chartClass;
    }
    plotInfo.plotOptions = int16_t((PltDlgSettings[kPlotItemAtOnce] ? kPlotAtDefaultFrame : 0) |
                                   (PltDlgSettings[kPlotItemWholeSheet] ? kPlotWholeSheet : 0));
    // Copies the complete record, so it comes after every field has been set. Without loaded
    // preferences plotInfo alone keeps the choice.
    if (currentPrefs)
        std::memcpy((**currentPrefs).plotSettings, &plotInfo, sizeof plotInfo);
    return 1;
}

// With full 0 only the lists, the keys and the control references go, and the collection stays for
// the next opening. With full set, the collection, the advisor's data, the menu and the dialog
// globals are released as well.
int16_t DeletePlotDialog(DialogDataHandle data, int16_t full)
{
    TextFont(0);
    TextSize(0);
    TextFace(normal);
    if (PlotIconList)
        LDispose(PlotIconList);
    if (PlotScrollList)
        LDispose(PlotScrollList);
    // PlotList is cleared with the other two because it named one of the lists just disposed.
    PlotIconList = PlotScrollList = PlotList = ListHandle();
    RemovePlotKeys();
    if (data)
        for (int16_t n : {kPlotItemPreview, kPlotItemGallery})
            if (const DialogItemRec* item = DialogItem(data, n))
                if (item->control)
                    SetControlReference(item->control, 0);
    if (!full)
        return 1;
    if (ldefHdl) {
        ReleaseResource(ldefHdl);
        ldefHdl = nullptr;
    }
    TossAllTemplates();
    if (ClassIndex) {
        DisposeHandle(Handle(ClassIndex));
        ClassIndex = THandle<ClassIndexEntry>();
    }
    // The base table's handle serves as the sign that the advisor's data is loaded.
    if (bctaHdl)
        DeleteChartAdvisor();
    DisposeLDEFUPP();
    RemoveAMenu(kChartWindowMenu);
    PlotDialogData = DialogDataHandle();
    DialogWindow = 0;
    // The templates it pointed into are gone by now.
    LastSelection = nullptr;
    if (IsDrawWindow(GetCurrentDocumentWindow()))
        HideShowLibraries(true);
    return 1;
}

// Lists the notebook's drawing pages after the menu's two fixed items and notes the item of the
// page whose id is ChartProtoSheetID. Without a notebook the menu comes back with the fixed items
// only.
MenuRef LocalBuildChartWindowMenu(int16_t menuID)
{
    // Item 1 stays the choice when no page matches or the menu cannot be made.
    MenuStartItem = 1;
    const MenuRef menu = InstallAMenu(menuID);
    if (!menu)
        return 0;
    // Deletes from the end, so the numbers of the items still to be removed do not shift.
    while (CountMenuItems(menu) > 2)   // a menu left from an earlier opening: its pages are listed again
        DeleteMenuItem(menu, CountMenuItems(menu));
    Handle notebook = GetCurrentNoteBook();
    const NoteBookRec* header = NotebookHeader(notebook);
    if (!header)
        return menu;
    // The block stays locked while pointers to its drawing records are in use. Its former state is
    // put back after the loop.
    const SignedByte state = HGetState(notebook);
    HLock(notebook);
    // Brought up to date before drawingCount is read.
    UpdateDrawingList(notebook);
    // Counts only the pages that are listed. If the first and third drawings are pages and the
    // second is a background, they become items 3 and 4.
    int16_t itemNumber = 3;
    const int16_t count = NotebookHeader(notebook)->drawingCount;
    for (int16_t i = 0; i < count; ++i) {
        const DrawRec* d = NotebookDrawingAt(notebook, i);
        if (!d || (d->flags & (kDrawingBackground | kDrawingLayoutTemplate)))
            continue;
        CFStringRef name = nullptr;
        // The name is a Pascal string with its length in the first byte. Bytes that are not valid
        // UTF-8 give no string, and the encoding is then guessed from the text.
        if (d->name[0])
            name = CFStringCreateWithBytes(nullptr, d->name + 1, d->name[0], kCFStringEncodingUTF8, false);
        if (!name && d->name[0])
            name = CFStringCreateWithBytes(nullptr, d->name + 1, d->name[0], GetBestEncodingForText(d->name + 1, d->name[0]),
                                           false);
        // A page without a usable name still gets an item with a blank title, so itemNumber stays
        // in step with the menu.
        if (!name)
            name = CFStringCreateWithCString(nullptr, " ", kCFStringEncodingUTF8);
        AppendMenuItemTextWithCFString(menu, name, 0, 0, nullptr);
        if (name)
            CFRelease(name);
        if (d->id == ChartProtoSheetID)
            MenuStartItem = itemNumber;
        ++itemNumber;
    }
    HSetState(notebook, state);
    return menu;
}

// Finds the template behind a cell of the current view: the icon view computes the position from
// the cell, the list view reads it from the cell's data. The answer is null when there is none.
const TemplateDesc* CellToTemplatePtr(Cell cell)
{
    if (!CollectionExists())
        return nullptr;
    int32_t position = -1;
    if (st_currentValue == kPlotItemIcons) {
        if (cell.v < 0 || cell.h < 0)
            return nullptr;
        position = int32_t(cell.v) + 3 * int32_t(cell.h);
    } else {
        if (cell.v < 0 || cell.h < 0 || !PlotList)
            return nullptr;
        int32_t d = 0;
        int16_t length = sizeof d;
        // LGetCell sets length to the number of bytes it copied, so a cell with less than a full
        // number is refused.
        LGetCell(&d, &length, cell, PlotList);
        if (length != int16_t(sizeof d) || d < 1 || d > ChartCount + 9)
            return nullptr;
        // Cells store positions counted from 1. The test above only bounds d roughly;
        // PositionToTemplatePtr applies the exact limit of ChartCount.
        position = d - 1;
    }
    // Clamped before it is narrowed, because a large position could otherwise wrap round to a
    // small valid one.
    return PositionToTemplatePtr(int16_t(std::min<int32_t>(position, INT16_MAX)));
}

// Goes from a position in the sorted gallery through ctlHdl to the record in the collection. The
// pointer leads into the collection's own block, so it holds only while that block stays in place.
const TemplateDesc* PositionToTemplatePtr(int16_t position)
{
    if (!CollectionExists() || position < 0 || position >= ChartCount || position >= numOfChartTypes || !ctlHdl)
        return nullptr;
    const int16_t index = (*ctlHdl)[position].templateIndex;
    if (index < 0 || index >= ChartFiller.count)
        return nullptr;
    const TemplateDesc* t = reinterpret_cast<const TemplateDesc*>(*ChartFiller.handle) + index;
    // A record whose chart type is 0 is treated as no template.
    return t->chartType ? t : nullptr;
}

// Here icons are counted along the rows, while positions run down the columns. With 10 charts
// there are 4 columns, so index 5 is row 1, column 1, which is position 4. In the list view the
// index is the row itself.
const TemplateDesc* IndexToTemplatePtr(int16_t index)
{
    if (st_currentValue == kPlotItemIcons) {
        // Avoids a division by zero columns; the cell given leads to null.
        if (ChartCount == 0)
            return CellToTemplatePtr(Cell{-1, -1});
        const int16_t columns = int16_t((ChartCount + 2) / 3);
        return CellToTemplatePtr(Cell{int16_t(index / columns), int16_t(index % columns)});
    }
    return CellToTemplatePtr(Cell{index, 0});
}
