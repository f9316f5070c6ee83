// PlotPanels.cpp - the New Chart dialog as a whole: the panels dialog with the gallery and the chart
// advisor, what OK hands back to NewChart, the chart's page, the chart placeholder on it, sample data and
// the chart-font radios (see PlotDialog.h).
#include "chart/objects/chooser/PlotDialog.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/Dirt.h"
#include "chart/objects/NewChart.h"
#include "chart/objects/chooser/ChartAdvisor.h"
#include "chart/objects/chooser/PlotGalleryPrivate.h"
#include "core/DocList.h"
#include "document/notebook/SampleData.h"
#include "document/notebook/Undo.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/DrawingPages.h"
#include "document/windows/outline/OutlineItems.h"
#include "drawing/core/ElementTable.h"
#include "drawing/editor/Selection.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/DialogLifeCycle.h"
#include "shell/EditCommands.h"
#include "shell/preferences/Preferences.h"
#include "shell/printing/Printing.h"
#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/resources/Resources.h"

#include <cstring>

// Runs the New Chart dialog from opening to the choice it returns. PlotPanelDialog opens the
// dialog on a private panel list, PlotPanels routes each panel message to the gallery or the
// advisor by paneID, and the panels leave their results in plotInfo and caData.
// SavePlotPanelSettings copies those two into plotInfoRec, and after OK the rest of the work reads
// that copy. The page must be settled before a placeholder is looked for on it, because both steps
// communicate through the notebook's lastDrawingMade. ChartProtoSheetID and ProtoChartToUse use -1
// for none.
uint8_t PlotDialogIsOpen = 0;
PlotInfoRec plotInfoRec = {};

namespace {

constexpr ResType kPanelListType = FOUR_CHAR_CODE("PNEL");
constexpr int16_t kChartPlaceholder = 123;     // the element type of a chart placeholder on a layout
constexpr uint32_t kPrefsAdvisorFirst = 0x10000;   // new charts open on the chart advisor
constexpr uint8_t kDrawingBackground = 0x4;
constexpr uint8_t kDrawingLayoutTemplate = 0x10;
constexpr uint32_t kSheetFlagTyping = 0x1;     // the edit field holds typing not yet stored
// Built-in items are numbered 1000 plus the chart type, so this range tells a built-in pick from a
// stored template.
constexpr int16_t kFirstBuiltInItem = 1000, kLastBuiltInItem = 1077;

// The chart-font radios: one on, the other off.
int16_t ChartFontClick(DialogDataHandle data, int16_t item, ClickRec*)
{
    // Both values are worked out from the clicked item, so clicking the radio that is already on
    // leaves it on.
    SetItemValue(data, kPanelsItemTemplateFonts, item == kPanelsItemTemplateFonts);
    SetItemValue(data, kPanelsItemChartTextFonts, item == kPanelsItemChartTextFonts);
    return 1;
}

// A detached, unpurgeable copy of 'PNEL' 8006 with the dialog's procedures and the gallery as panel 0.
PanelListHandle LoadPanelList()
{
    Handle stored = GetResource(kPanelListType, kPlotPanelsDialog);
    if (!stored)
        return PanelListHandle();
    // Copying allocates memory, which could purge the resource while it is being read, so it is
    // pinned first.
    HNoPurge(stored);
    Handle copy = stored;
    // HandToHand replaces the handle in copy with a new one, so the edits below never reach the
    // loaded resource.
    if (HandToHand(&copy) != noErr)
        return PanelListHandle();
    PanelListHandle panels(copy);
    // Panel 0 becomes the gallery and panel 1 is entered for the advisor, so a shorter list is
    // unusable. The copy is freed here; the resource stays with the Resource Manager.
    if (PanelCount(panels) < 2) {
        DisposeHandle(copy);
        return PanelListHandle();
    }
    (**panels).panelProc = ProcedureID(PlotPanels);
    (**panels).clickProc = 0;
    // The enter, save and exit handlers compare this ID to recognise the gallery.
    PanelEntryOf(panels, 0)->paneID = kPlotDialog;
    return panels;
}

// The sample data of item id: its own, else that of the charts of its shape, else the common sample.
int16_t SampleFor(int16_t itemId)
{
    constexpr ResType kSample = FOUR_CHAR_CODE("WSTR");
    if (GetResource(kSample, itemId))
        return itemId;
    // The case labels are offsets from 1000: item 1046 without data of its own gives 46 and so
    // uses sample 1045, while item 1003 falls through to 1000.
    switch (itemId - kFirstBuiltInItem) {
    case 10: case 20: return 1010;                 // high, low and close
    case 45: case 46: case 74: return 1045;        // open, high, low and close
    case 8: case 24: case 25: case 29: case 32: case 33: case 34: case 35: case 36: return 1024;   // x, y, z
    case 31: case 37: return 1031;                 // texts
    default: return kFirstBuiltInItem;
    }
}

// Sample data of item id pasted into an empty data sheet brought to the front, every cell selected.
void PasteSample(DocWindow window, Handle notebook, int16_t itemId)
{
    const int16_t sheet = NewOrEmptySheet(window, 0, 0);
    if (sheet < 0)
        return;
    // Neither the paste nor the select-all command is told which sheet to use, so the new sheet
    // has to be in front before they run.
    SetFrontSheet(window, notebook, SheetRef{sheet, kSheetData});
    PasteSampleData(SampleFor(itemId), 0);
    ClearDirtItem(sheet);
    SelectAllItemDo(FOUR_CHAR_CODE("sall"));
}

}  // namespace

// Callback for Process1Loop. It answers the index plus one because 0 means no match: a placeholder
// at index 0 gives 1, and the caller takes the one off again. A walk that finds nothing therefore
// ends as -1.
int16_t FindUnusedChartProto(DocWindow, ElementLoopRec* loop)
{
    return loop && loop->element && loop->element->type == kChartPlaceholder ? int16_t(loop->index + 1) : 0;
}

void InitChartFontRadios(DialogDataHandle shell)
{
    if (!DialogItem(shell, kPanelsItemChartTextFonts))
        return;
    // Without preferences the chart-text radio is the one turned on.
    const bool template_ = currentPrefs && (**currentPrefs).templateFonts != 0;
    SetItemValue(shell, kPanelsItemTemplateFonts, template_);
    SetItemValue(shell, kPanelsItemChartTextFonts, !template_);
    for (int16_t n : {kPanelsItemTemplateFonts, kPanelsItemChartTextFonts})
        DialogItem(shell, n)->clickProc = ProcedureID(ChartFontClick);
}

void SaveChartFontRadios(DialogDataHandle shell)
{
    // Item 1 is OK; any other ending leaves the preference as it was. The radios are read from the
    // live dialog, so this has to run before the dialog is closed.
    if (!shell || (**shell).endItem != 1 || !currentPrefs)
        return;
    const DialogItemRec* first = DialogItem(shell, kPanelsItemTemplateFonts);
    (**currentPrefs).templateFonts = first && first->value == 1 ? 1 : 0;
}

// The stored bytes need not be aligned for a PlotRec, hence the copy. They must be at least as
// long as one. A record of zeros counts as nothing remembered and leaves plotInfo alone.
void TakePlotSettings(const uint8_t* stored)
{
    PlotRec remembered;
    std::memcpy(&remembered, stored, sizeof remembered);
    static const PlotRec kNone = {};
    if (std::memcmp(&remembered, &kNone, sizeof remembered) != 0)
        plotInfo = remembered;
}

// Called before the dialog runs and again after OK. After a cancel, plotInfoRec therefore still
// holds the settings the dialog was opened with.
void SavePlotPanelSettings()
{
    plotInfoRec.plot = plotInfo;
    std::memset(&plotInfoRec.attributes, 0, sizeof plotInfoRec.attributes);
    plotInfoRec.advisor = caData;
}

// Turns a chart-page menu item into a page, counting from item 3. With a background, page A and
// page B in the notebook, item 4 skips the background uncounted, passes A as 3 and stops at B. The
// result is a copy of the record, cleared first so that a failure leaves no old data in it.
int16_t GetNthDrawing(int16_t item, DrawRec* out)
{
    if (out)
        *out = DrawRec{};
    Handle notebook = GetCurrentNoteBook();
    const NoteBookRec* header = NotebookHeader(notebook);
    if (!header || !out || item < 3)
        return 0;
    // The pages counted are those the chart-page menu lists: neither backgrounds nor layout templates.
    int16_t counter = 3;
    for (int16_t i = 0; i < NotebookHeader(notebook)->drawingCount; ++i) {
        DrawRec* d = NotebookDrawingAt(notebook, i);
        if (!d || (d->flags & (kDrawingBackground | kDrawingLayoutTemplate)))
            continue;
        if (counter++ != item)
            continue;
        if (d->flags & kDrawRecNotInstalled) {
            const SignedByte state = HGetState(notebook);
            // d points into the notebook block, so the block must stay put during the call.
            HLock(notebook);
            InstallNewDrawWindow(d);
            HSetState(notebook, state);
            // Once the lock state is restored the block may have moved, so the pointer is fetched
            // again.
            d = NotebookDrawingAt(notebook, i);
        }
        if (d)
            *out = *d;
        return d ? 1 : 0;
    }
    return 0;
}

// Makes the chosen page the notebook's lastDrawingMade: item 1 creates a page, items from 3 name
// an existing one. An item that matches no page leaves lastDrawingMade unchanged, and the answer
// is 1 either way.
int16_t SetChartWindow(int16_t item)
{
    Handle notebook = GetCurrentNoteBook();
    if (!NotebookHeader(notebook))
        return 1;
    if (item == 1) {
        if (MakeNewDrawingWindow(notebook, 0, kPageKindDrawing)) {
            const NoteBookRec* nb = NotebookHeader(notebook);
            AppendNewOutlineItem(notebook, GetCurrentDocumentWindow(), gOut, GetOutlinerID(notebook),
                                 nb->lastDrawingMade.id);
        }
        return 1;
    }
    DrawRec page{};
    if (GetNthDrawing(item, &page)) {
        // GetNthDrawing can install a window, so the header is looked up afresh rather than kept
        // from the check above.
        NotebookHeader(notebook)->lastDrawingMade = SheetRef{page.id, kSheetDrawing};
        noTrashPlotWindow = 1;
    }
    return 1;
}

int16_t EnterPlotPanels(WindowRef window, PanelEntry* panel)
{
    // The default handling goes first, and the panel's items are used only after it succeeds.
    if (!DefPanelProc(window, kPanelEnter, panel))
        return 0;
    const DialogDataHandle data(panel->items);
    if (panel->paneID == kPlotAdvisorPanel)
        return InitChartAdvisorDialog(data, window, 0, 1);
    if (panel->paneID == kPlotDialog)
        return InitPlotDialog(data, window, 1);
    return 0;
}

int16_t RevertPlotPanels(WindowRef, PanelEntry*) { return 1; }

int16_t SavePlotPanels(WindowRef, PanelEntry* panel)
{
    const DialogDataHandle data(panel->items);
    if (panel->paneID == kPlotAdvisorPanel)
        return SaveChartAdvisorDialog(data, 0);
    if (panel->paneID == kPlotDialog)
        return SavePlotDialog(data, panel);
    return 0;
}

// The panel's own clean-up needs its items, so it runs before the default exit handling. The
// answer comes from that clean-up, not from DefPanelProc.
int16_t ExitPlotPanels(WindowRef window, PanelEntry* panel)
{
    const DialogDataHandle data(panel->items);
    int16_t answer = 0;
    if (panel->paneID == kPlotAdvisorPanel)
        answer = DeleteChartAdvisorDialog(data);
    else if (panel->paneID == kPlotDialog)
        answer = DeletePlotDialog(data, 0);
    DefPanelProc(window, kPanelExit, panel);
    DeleteHandle(panel->workData);
    panel->workData = nullptr;
    return answer;
}

int16_t PlotPanels(WindowRef window, int16_t message, PanelEntry* panel)
{
    if (!panel)
        return 0;
    switch (message) {
    case kPanelEnter: return EnterPlotPanels(window, panel);
    case kPanelRevert: return RevertPlotPanels(window, panel);
    case kPanelSave: return SavePlotPanels(window, panel);
    case kPanelExit: return ExitPlotPanels(window, panel);
    default: return DefPanelProc(window, message, panel);
    }
}

// Answers 1 when chosen and options are ready for a chart to be made now. It answers 0 after a
// cancel, and also when the user must still select the data; in that last case chosen and options
// are already filled.
int16_t PlotPanelDialog(int32_t, TemplateDesc* chosen, int16_t, int16_t, int16_t* options)
{
    const DocWindow document = GetCurrentDocumentWindow();
    Handle notebook = GetCurrentNoteBook();
    PanelListHandle panels = LoadPanelList();
    SheetRef front{};
    GetFrontSheet(document, &front);
    GrafPtr savedPort = nullptr;
    GetPort(&savedPort);
    CommitUndo(document);

    // Anything but 1 counts as a cancel, so a dialog that fails to open takes the same way out.
    int16_t ending = 2;
    WindowRef window = 0;
    if (!panels || !GetAPanelDialog(kPlotPanelsDialog, panels, 0, 0, &window)) {
        DeletePlotDialog(DialogDataHandle(), 1);
        if (window)
            CloseAPanelDialog(window);
    } else {
        PlotDialogIsOpen = 1;
        SavePlotPanelSettings();
        DialogDataHandle shell = GetDialogData(window);
        const DialogItemRec* tabs = DialogItem(shell, kPanelsItemTabs);
        const bool optionDown = (GetCurrentKeyModifiers() & optionKey) != 0;
        const bool advisorFirst = currentPrefs && ((**currentPrefs).optionFlags & kPrefsAdvisorFirst);
        if (front.kind == kSheetDrawing) {
            // The advisor measures a sheet's data: not from a drawing page.
            if (tabs && tabs->control)
                SetTabEnabled(tabs->control, 2, false);
        } else if ((optionDown || advisorFirst) && SavePanel(window) && ExitPanel(window)) {
            // The gallery has been saved and exited by now. Tab values count from 1 and panels
            // from 0, so the advisor is tab 2 but panel 1.
            SetItemValue(shell, kPanelsItemTabs, 2);
            EnterPanel(window, 1);
            SelectItemOfTabControl(shell, kPanelsItemTabs, 1);
        }
        InitChartFontRadios(shell);
        ShowADialog(window);
        RunDialog(window);
        SaveChartFontRadios(shell);
        DeletePlotDialog(shell, 1);
        ending = CloseAPanelDialog(window);
        PlotDialogIsOpen = 0;
    }
    // This is the copy made by LoadPanelList, freed only after the dialog that uses it has closed.
    if (panels)
        DisposeHandle(Handle(panels));
    if (document)
        SetPortWindowPort(WindowRef(document));

    if (ending != 1) {
        ChartProtoSheetID = -1;
        return 0;
    }
    SavePlotPanelSettings();
    const TemplateDesc& picked = plotInfoRec.plot.plotTemplate;
    if (!IsChartType(picked.chartType))
        return 0;   // a remembered template that names no chart type makes nothing
    *chosen = picked;
    *options = plotInfoRec.plot.plotOptions;
    // Settles lastDrawingMade, which the placeholder search below reads.
    SetChartWindow(plotInfoRec.plot.plotWindowItem);

    // A placeholder chosen beforehand is kept; otherwise the first one found on the target page is
    // taken.
    if (ProtoChartToUse == -1) {
        DrawRec* target = nullptr;
        const NoteBookRec* nb = NotebookHeader(notebook);
        if (nb && IDtoPDrawHandle(notebook, nb->lastDrawingMade.id, &target) && target) {
            const ElementTableHandle table(target->elements);
            if (IsElementTable(table) && (**table).first >= 0)
                ProtoChartToUse = int16_t(Process1Loop(document, FindUnusedChartProto, table) - 1);
            ProtoIsSelected = ProtoChartToUse >= 0 ? 1 : 0;
        }
    }

    const bool sample = (plotInfoRec.plot.plotFlags & kPlotFlagSampleData) != 0;
    if (sample) {
        // Tested before the custom-data flag, so an item in the built-in range gets pasted sample
        // data whatever its flags say.
        if (picked.itemId >= kFirstBuiltInItem && picked.itemId <= kLastBuiltInItem) {
            PasteSample(document, notebook, picked.itemId);
            *options = int16_t(*options | 0x4);
            ChartProtoSheetID = -1;
        } else if (picked.flags & kTemplateCustomData) {
            *options = int16_t(*options | 0x2 | kPlotCustomFlag);
        } else {
            // Other templates go by class: class 8 asks for item 1008, which uses sample 1024 if
            // it has no data of its own.
            PasteSample(document, notebook, int16_t(kFirstBuiltInItem + picked.chartClass));
            *options = int16_t(*options | 0x4);
            ChartProtoSheetID = -1;
        }
        // Pasting may have changed the front sheet, so it is asked for again.
        SheetRef now{};
        GetFrontSheet(document, &now);
        if (now.kind == kSheetData)
            if (SheetRec* sheet = CurrentSheet(notebook))
                sheet->flags &= ~kSheetFlagTyping;
    } else if (ChartProtoSheetID >= 0 || ChartProtoSheetID == -2) {
        // A chart started from a page takes its data from the sheet the user now selects.
        theGeneral.chartType = picked.chartType;
        CheckForChartAppend(false);
        if (document)
            SetPortWindowPort(WindowRef(document));
        return 0;
    }
    if (document)
        SetPortWindowPort(WindowRef(document));
    return 1;
}
