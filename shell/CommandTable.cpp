// CommandTable.cpp - the menu-command table and the handlers that route commands through it.
#include "shell/CommandTable.h"

#include "chart/objects/MenuCommands.h"
#include "chart/objects/QuickCharts.h"
#include "document/notebook/MenuCommands.h"
#include "document/windows/MenuCommands.h"
#include "drawing/dialogs/ColorEditor.h"
#include "drawing/editor/MenuCommands.h"
#include "framework/DocumentInfo.h"
#include "shell/ChartCommands.h"
#include "shell/ChartMenus.h"
#include "shell/DataMenus.h"
#include "shell/DrawMenus.h"
#include "shell/EditCommands.h"
#include "shell/EditItems.h"
#include "core/DocList.h"
#include "document/slides/SlideShow.h"
#include "shell/FileCommands.h"
#include "shell/ImportCommand.h"
#include "shell/printing/Printing.h"
#include "shell/RecentItems.h"
#include "shell/SaveCommands.h"
#include "shell/SlideCommands.h"
#include "shell/ToolbarItems.h"
#include "shell/ViewCommands.h"
#include "document/notebook/MenuCommands.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/MenuCommands.h"
#include "shell/MenuBar.h"
#include "shell/preferences/PreferencesDialog.h"
#include "toolbox/display/DisplayBackend.h"


namespace {
// The Undo row's command: the window's form of UndoItemDo takes a window, not a command id.
int16_t UndoCommandDo(uint32_t) { return UndoItemDo(GetCurrentDocumentWindow()) ? 1 : 0; }
}  // namespace

// Each row's Check enables its item only where its Do can act: no enabled command does nothing
// (tests/shell/CommandWalkTest.cpp walks every row in each kind of window).
const CommandTableRec appCommandTable[] = {
    {FOUR_CHAR_CODE("abou"), AlwaysTrue, AboutItemDo},
    {FOUR_CHAR_CODE("new "), AlwaysTrue, NewItemDo},
    {FOUR_CHAR_CODE("open"), AlwaysTrue, OpenItemDo},
    {FOUR_CHAR_CODE("ORCM"), AlwaysTrue, ClearRecentItems},
    {FOUR_CHAR_CODE("clos"), LoadedDocCheck, CloseNotebookDo},
    {FOUR_CHAR_CODE("save"), SaveItemCheck, SaveItemDo},
    {FOUR_CHAR_CODE("svas"), LoadedDocCheck, SaveAsItemDo},
    {FOUR_CHAR_CODE("rvrt"), RevertItemCheck, RevertItemDo},
    {FOUR_CHAR_CODE("OPLB"), OpenLibraryCheck, OpenLibraryDo},
    {FOUR_CHAR_CODE("NWLB"), OpenLibraryCheck, OpenLibraryDo},
    {FOUR_CHAR_CODE("IMPT"), ImportItemCheck, NSImportItemDo},
    {FOUR_CHAR_CODE("EPCT"), ExportItemCheck, NSExportItemDo},
    {FOUR_CHAR_CODE("EPDF"), ExportItemCheck, NSExportItemDo},
    {FOUR_CHAR_CODE("EEPS"), ExportItemCheck, NSExportItemDo},
    {FOUR_CHAR_CODE("EOTR"), ExportItemCheck, NSExportItemDo},
    {FOUR_CHAR_CODE("ETXT"), ExportItemCheck, NSExportItemDo},
    {FOUR_CHAR_CODE("HDRF"), LoadedDocCheck, UserSignatureItemDo},
    {FOUR_CHAR_CODE("page"), PageSetupItemCheck, PageSetupItemDo},
    {FOUR_CHAR_CODE("prnt"), PrintItemCheck, PrintItemDo},
    {FOUR_CHAR_CODE("undo"), UndoItemCheck, UndoCommandDo},
    {FOUR_CHAR_CODE("cut "), CutItemCheck, CutItemDo},
    {FOUR_CHAR_CODE("copy"), CopyItemCheck, CopyItemDo},
    {FOUR_CHAR_CODE("past"), PasteItemCheck, PasteItemDo},
    {FOUR_CHAR_CODE("PSTD"), PasteDelimitedItemCheck, PasteDelimitedItemDo},
    {FOUR_CHAR_CODE("PSTP"), PastePictoCheck, PastePictoDo},
    {FOUR_CHAR_CODE("clea"), ClearItemCheck, ClearItemDo},
    {FOUR_CHAR_CODE("sall"), SelectAllItemCheck, SelectAllItemDo},
    {FOUR_CHAR_CODE("DUPL"), DuplicateCheck, DuplicateDo},
    {FOUR_CHAR_CODE("INSE"), InsertEquationItemCheck, InsertEquationDo},
    {FOUR_CHAR_CODE("ECOL"), ColorItemCheck, ColorEditor},
    {FOUR_CHAR_CODE("LYOM"), SetupSheetSubMenu, DoNothing},
    {FOUR_CHAR_CODE("ALYO"), ApplyTemplateCheck, LayoutDo},
    {FOUR_CHAR_CODE("DLYT"), TemplateMenuCheck, TemplateMenuDo},
    {FOUR_CHAR_CODE("SHLI"), HideTemplateCheck, HideTemplateDo},
    {FOUR_CHAR_CODE("HSBG"), HideBackgroundCheck, HideBackgroundDo},
    {FOUR_CHAR_CODE("EDTB"), EditBackgroundCheck, EditBackgroundDo},
    {FOUR_CHAR_CODE("SHLT"), TemplateMenuCheck, TemplateMenuDo},
    {FOUR_CHAR_CODE("SCLP"), ClipboardItemCheck, ClipboardItemDo},
    {FOUR_CHAR_CODE("CHTN"), PlotItemCheck, PlotItemFromMenu},
    {FOUR_CHAR_CODE("CHTG"), PlotItemCheck, PlotItemFromMenu},
    {FOUR_CHAR_CODE("CHTA"), PlotItemCheck, PlotItemFromMenu},
    {FOUR_CHAR_CODE("UPDT"), UpdateCheck, UpdateDo},
    {FOUR_CHAR_CODE("RCLC"), RecalcCheck, RecalcDo},
    {FOUR_CHAR_CODE("INSI"), InsertItemCheck, InsertItemDo},
    {FOUR_CHAR_CODE("DELI"), DeleteItemCheck, DeleteItemDo},
    {FOUR_CHAR_CODE("LBLV"), ShowSheetLabelsCheck, ToggleShowSheetLabels},
    {FOUR_CHAR_CODE("FRMT"), FormatItemCheck, CellFormatItemDo},
    {FOUR_CHAR_CODE("SORT"), AlwaysNotebook, SortItemDo},
    {FOUR_CHAR_CODE("TRNS"), TransposeItemCheck, TransposeItemDo},
    {FOUR_CHAR_CODE("DSSB"), SeriesItemCheck, DoNothing},
    {FOUR_CHAR_CODE("SINC"), SeriesItemCheck, SeriesItemDo},
    {FOUR_CHAR_CODE("SINR"), SeriesItemCheck, SeriesItemDo},
    {FOUR_CHAR_CODE("FRMB"), ColumnSelected, FormulaItemDo},
    {FOUR_CHAR_CODE("LINK"), LinkItemCheck, LinkItemDo},
    {FOUR_CHAR_CODE("RVSD"), AppendDataItemCheck, AppendDataItemDo},
    {FOUR_CHAR_CODE("CHTP"), ChartItemCheck, ChangeChartDo},
    {FOUR_CHAR_CODE("CRTO"), OverlayCheck, ChartMenuShell},
    {FOUR_CHAR_CODE("CAXS"), AxisItemCheck, ChartMenuShell},
    {FOUR_CHAR_CODE("CLBL"), SpecialLabelCheck, ChartMenuShell},
    {FOUR_CHAR_CODE("CTGD"), SpecialGridCheck, ChartMenuShell},
    {FOUR_CHAR_CODE("CSTA"), SpecialHCheck, MultiMenuDo},
    {FOUR_CHAR_CODE("COPT"), ChartOptionsCheck, ChartMenuShell},
    {FOUR_CHAR_CODE("COPB"), ChartOptionsCheck, ChartMenuShell},
    {FOUR_CHAR_CODE("COPO"), ChartOptionsCheck, ChartMenuShell},
    {FOUR_CHAR_CODE("CDPT"), DepthItemCheck, ChartMenuShell},
    {FOUR_CHAR_CODE("LGND"), LegendItemCheck, ChartMenuShell},
    {FOUR_CHAR_CODE("SHWV"), ShowValuesCheck, ChartMenuShell},
    {FOUR_CHAR_CODE("SHWB"), ShowValuesCheck, ChartMenuShell},
    {FOUR_CHAR_CODE("SHWO"), ShowValuesCheck, ChartMenuShell},
    {FOUR_CHAR_CODE("SYMB"), SymbolCheck, ChartMenuShell},
    {FOUR_CHAR_CODE("CFMT"), FormatItemCheck, CellFormatItemDo},
    {FOUR_CHAR_CODE("CRVF"), CurveFitCheck, ChartMenuShell},
    {FOUR_CHAR_CODE("ERRB"), ErrorBarCheck, ChartMenuShell},
    {FOUR_CHAR_CODE("3DVW"), View3DItemCheck, ChartMenuShell},
    {FOUR_CHAR_CODE("CRTT"), LinkTableCheck, LinkTableDo},
    {FOUR_CHAR_CODE("shfp"), FontItemCheck, FontItemDo},
    {FOUR_CHAR_CODE("TPLN"), StyleItemCheck, StyleItemDo},
    {FOUR_CHAR_CODE("TBLD"), StyleItemCheck, StyleItemDo},
    {FOUR_CHAR_CODE("TITC"), StyleItemCheck, StyleItemDo},
    {FOUR_CHAR_CODE("TUNR"), StyleItemCheck, StyleItemDo},
    {FOUR_CHAR_CODE("TCDN"), StyleItemCheck, StyleItemDo},
    {FOUR_CHAR_CODE("TEXD"), StyleItemCheck, StyleItemDo},
    {FOUR_CHAR_CODE("TSUP"), StyleItemCheck, StyleItemDo},
    {FOUR_CHAR_CODE("TSUB"), StyleItemCheck, StyleItemDo},
    {FOUR_CHAR_CODE("TALD"), AlignmentItemCheck, AlignmentItemDo},
    {FOUR_CHAR_CODE("TALL"), AlignmentItemCheck, AlignmentItemDo},
    {FOUR_CHAR_CODE("TALC"), AlignmentItemCheck, AlignmentItemDo},
    {FOUR_CHAR_CODE("TALR"), AlignmentItemCheck, AlignmentItemDo},
    {FOUR_CHAR_CODE("TALJ"), AlignmentItemCheck, AlignmentItemDo},
    {FOUR_CHAR_CODE("TALT"), AlignmentItemCheck, AlignmentItemDo},
    {FOUR_CHAR_CODE("TALM"), AlignmentItemCheck, AlignmentItemDo},
    {FOUR_CHAR_CODE("TALU"), AlignmentItemCheck, AlignmentItemDo},
    {FOUR_CHAR_CODE("TALB"), AlignmentItemCheck, AlignmentItemDo},
    {FOUR_CHAR_CODE("TEXC"), TextColorItemCheck, DoNothing},
    {FOUR_CHAR_CODE("TEXV"), HideTextCheck, HideTextDo},
    {FOUR_CHAR_CODE("TEXA"), SetAllItemCheck, SetAllStylesDo},
    {FOUR_CHAR_CODE("TISP"), SpecialCharsCheck, SpecialCharsDo},
    {FOUR_CHAR_CODE("TISB"), SpecialCharsCheck, SpecialCharsDo},
    {FOUR_CHAR_CODE("TINL"), SpecialCharsCheck, SpecialCharsDo},
    {FOUR_CHAR_CODE("TILB"), SpecialCharsCheck, SpecialCharsDo},
    {FOUR_CHAR_CODE("TEBL"), SpecialCharsCheck, SpecialCharsDo},
    {FOUR_CHAR_CODE("VNPG"), TitleSheetCheck, TitleSheetDo},
    {FOUR_CHAR_CODE("VDPG"), DeleteSheetItemCheck, DeleteSheetItemDo},
    {FOUR_CHAR_CODE("DVNS"), LoadedDocCheck, NewDataSheetDo},
    {FOUR_CHAR_CODE("CVNS"), LoadedDocCheck, NewChartSheetDo},
    {FOUR_CHAR_CODE("DSHS"), SetupSheetSubMenu, NewDataSheetDo},
    {FOUR_CHAR_CODE("CSHS"), SetupSheetSubMenu, NewChartSheetDo},
    {FOUR_CHAR_CODE("GOTH"), LoadedDocCheck, ViewMenuSorter},
    {FOUR_CHAR_CODE("GOLS"), LoadedDocCheck, ViewMenuSorter},
    {FOUR_CHAR_CODE("SLSH"), SlideShowCheck, SlideShowItemDo},
    {FOUR_CHAR_CODE("SCAL"), ScaleViewCommandCheck, DoNothing},
    {FOUR_CHAR_CODE("SCL1"), ScaleViewCommandCheck, DoScaleView},
    {FOUR_CHAR_CODE("SC15"), ScaleViewCommandCheck, DoScaleView},
    {FOUR_CHAR_CODE("SCL4"), ScaleViewCommandCheck, DoScaleView},
    {FOUR_CHAR_CODE("SCL2"), ScaleViewCommandCheck, DoScaleView},
    {FOUR_CHAR_CODE("SCL7"), ScaleViewCommandCheck, DoScaleView},
    {FOUR_CHAR_CODE("SCL6"), ScaleViewCommandCheck, DoScaleView},
    {FOUR_CHAR_CODE("SCL5"), ScaleViewCommandCheck, DoScaleView},
    {FOUR_CHAR_CODE("SC25"), ScaleViewCommandCheck, DoScaleView},
    {FOUR_CHAR_CODE("SCLF"), ScaleViewCommandCheck, DoScaleView},
    {FOUR_CHAR_CODE("GOPG"), ViewMenuGoToCheck, ViewMenuGoTo},
    {FOUR_CHAR_CODE("PGRP"), ViewMenuChangeGroupCheck, ViewMenuChangeGroup},
    {FOUR_CHAR_CODE("NGRP"), ViewMenuChangeGroupCheck, ViewMenuChangeGroup},
    {FOUR_CHAR_CODE("PSHT"), ViewMenuChangeSheetCheck, ViewMenuChangeSheet},
    {FOUR_CHAR_CODE("NSHT"), ViewMenuChangeSheetCheck, ViewMenuChangeSheet},
    {FOUR_CHAR_CODE("EXCP"), IncludeInShowCheck, IncludeInShowDo},
    {FOUR_CHAR_CODE("INCP"), IncludeInShowCheck, IncludeInShowDo},
    {FOUR_CHAR_CODE("HSLY"), HideTemplateCheck, HideTemplateDo},
    {FOUR_CHAR_CODE("CNPG"), DrawingSizeCheck, DrawingSizeDo},
    {FOUR_CHAR_CODE("SHWP"), ShowPaperBoundsCheck, ToggleShowPaperBounds},
    {FOUR_CHAR_CODE("SNPO"), DrawingSizeCheck, DrawingSizeToOneDo},
    {FOUR_CHAR_CODE("OBJA"), EditorDialogItemCheck, ObjectAttributesDo},
    {FOUR_CHAR_CODE("BLND"), GradFillItemCheck, GradFillItemDo},
    {FOUR_CHAR_CODE("DASH"), SpecialPenItemCheck, SpecialPenItemDo},
    {FOUR_CHAR_CODE("SHDW"), OneItemSelected, ObjectShadowDo},
    {FOUR_CHAR_CODE("PCTO"), PictoCheck, PictoDo},
    {FOUR_CHAR_CODE("ALGN"), AlignObjectsCheck, AlignObjectsDo},
    {FOUR_CHAR_CODE("ROTR"), RotateItemCheck, RotateItemDo},
    {FOUR_CHAR_CODE("ROTL"), RotateItemCheck, RotateItemDo},
    {FOUR_CHAR_CODE("FLPV"), RotateItemCheck, RotateItemDo},
    {FOUR_CHAR_CODE("FLPH"), RotateItemCheck, RotateItemDo},
    {FOUR_CHAR_CODE("ROTO"), RotateItemCheck, RotateItemDo},
    {FOUR_CHAR_CODE("MVBK"), StackItemCheck, SendItemDo},
    {FOUR_CHAR_CODE("MVFT"), StackItemCheck, SendItemDo},
    {FOUR_CHAR_CODE("MVDN"), StackItemCheck, SendItemDo},
    {FOUR_CHAR_CODE("MVUP"), StackItemCheck, SendItemDo},
    {FOUR_CHAR_CODE("GRUP"), TwoItemSelected, GroupItemDo},
    {FOUR_CHAR_CODE("UNGP"), GroupItemSelected, UngroupItemDo},
    {FOUR_CHAR_CODE("LOCK"), LockItemCheck, LockItemDo},
    {FOUR_CHAR_CODE("UNLK"), UnlockItemCheck, UnlockItemDo},
    {FOUR_CHAR_CODE("EDTP"), EditObjectCheck, EditObjectDo},
    {FOUR_CHAR_CODE("RNGS"), AlwaysDrawing, RulerDo},
    {FOUR_CHAR_CODE("TOOL"), ToolItemCheck, ToolItemDo},
    {FOUR_CHAR_CODE("DOCI"), LoadedDocCheck, DocumentInfoDo},
    {FOUR_CHAR_CODE("GTCD"), GotoChartDataItemCheck, GotoChartDataDo},
    {FOUR_CHAR_CODE("EDPG"), SlideInSelected, EditSlideDo},
    {FOUR_CHAR_CODE("RBPG"), RebuildChk, RebuildSlideDo},
    {FOUR_CHAR_CODE("RBAL"), RebuildChk, RebuildSlideDo},
    {kCommandTableEnd, AlwaysFalse, DoNothing},
};
// The count is worked out here, beside the initializer, because the header declares the array
// without a bound and sizeof cannot be applied to it there. A row added to the table changes the
// count by itself.
const size_t appCommandTableCount = sizeof appCommandTable / sizeof appCommandTable[0];

namespace {


// The menu and item last targeted (help texts); 0 at first.
MenuID gLastTargetMenu = 0;
// Only meaningful together with gLastTargetMenu: the same item number in another menu counts as a
// new target.
MenuItemIndex gLastTargetItem = 0;

// The null test comes first so that a command without a menu does not match a contextual menu
// global that is itself null.
bool FromContextualMenu(MenuRef menu)
{
    return menu && (menu == gChartContextualMenu || menu == gObjectContextualMenu);
}

// An item of a submenu whose items carry no command id: its menu says what it does. 1 handled, 0 not.
int16_t DispatchByMenu(MenuRef menu, MenuItemIndex item)
{
    // Without this test a null menu would match the first of the globals below that is null and
    // run that menu's action.
    if (!menu)
        return 0;
    // Item 1 opens the chooser for a new sheet; other items are turned into a sheet number by
    // taking off 2, so item 4 passes 2. The comma operator binds last, so the whole statement
    // answers 1 whatever ChooseNewSheet or PickSheet returned.
    if (menu == gDataSheetsSubMenu)
        return item == 1 ? ChooseNewSheet(NewSheetKind::kData) : PickSheet(NewSheetKind::kData, static_cast<int16_t>(item - 2)), 1;
    // Same item numbering as the data sheets submenu, and again 1 in every case; the sheets listed
    // here are of the drawing kind.
    if (menu == gChartSheetsSubMenu)
        return item == 1 ? ChooseNewSheet(NewSheetKind::kDrawing) : PickSheet(NewSheetKind::kDrawing, static_cast<int16_t>(item - 2)), 1;
    // The callee's answer is folded to 1 or 0 here and for the new chart button, so any non-zero
    // result counts as handled.
    if (menu == gRecentItemsMenu)
        return OpenRecentFile(item) != 0 ? 1 : 0;
    if (menu == gNewChartButtonMenu)
        return HandleQuickPlot(static_cast<int16_t>(item)) != 0 ? 1 : 0;
    // The current item count goes along with the chosen item, and the callee's own answer is
    // passed back unchanged, so a 0 from it leaves the command unhandled.
    if (menu == gLayoutSubMenu)
        return TemplateMenuGoTo(5, static_cast<int16_t>(item), static_cast<int16_t>(CountMenuItems(menu)));
    // The view buttons' sheet menus open with the kind's title and a separator; the option buttons' menus
    // are the chart menu's submenus built for the toolbar.
    if (menu == gDataSheetButtonMenu)
        return item >= 3 ? PickSheet(NewSheetKind::kData, static_cast<int16_t>(item - 2)) : 0;
    // Items 1 and 2 are the title and the separator and answer 0. Item 3 is the first sheet and
    // passes 1. Unlike the sheet submenus above, PickSheet's own result is returned, so a pick
    // that answers 0 is reported as not handled.
    if (menu == gChartSheetButtonMenu)
        return item >= 3 ? PickSheet(NewSheetKind::kDrawing, static_cast<int16_t>(item - 2)) : 0;
    // The submenu and its toolbar twin share one handler, so an item number must mean the same in
    // both. These three handlers act on the selected chart and have no Check of their own; they
    // rely on ChartMenuCheck having run, which HandleAppMenusCommandEvent sees to. They answer 0
    // even after opening a dialog, so 0 from here does not prove that nothing happened.
    if (menu == gAxisSubMenu || menu == gAxisOptionsButtonMenu)
        return HandleAxisSubMenu(static_cast<int16_t>(item));
    if (menu == gGridSubMenu || menu == gTicksOptionsButtonMenu)
        return HandleGridSubMenu(static_cast<int16_t>(item));
    if (menu == gLabelsSubMenu || menu == gLabelOptionsButtonMenu)
        return HandleLabelSubMenu(static_cast<int16_t>(item));
    // A menu that is not listed above answers 0, which lets the default handling see the command.
    return 0;
}

}  // namespace

// A linear search in table order, so when an id occurs twice the earlier row wins. The result
// points into the constant table and stays valid for the whole run; callers must not free it.
const CommandTableRec* FindCommandRow(uint32_t command, bool wantCheck)
{
    for (const CommandTableRec& row : appCommandTable) {
        // The end row is tested before the match, so asking for 'DONE' itself also answers null
        // and the end row is never handed out.
        if (row.command == kCommandTableEnd)
            return nullptr;
        // A row whose wanted procedure is null is passed over and the search goes on, so one id
        // could have its Check and its Do in separate rows. HandleCommandFromMenu, however, calls
        // the Check of the row it found by its Do, so a row with a Do must have a Check as well.
        if (row.command == command && (wantCheck ? row.check != nullptr : row.doProc != nullptr))
            return &row;
    }
    // Reached only if the table has lost its 'DONE' row; the loop bound then still ends the
    // search.
    return nullptr;
}

// Ignores both arguments, so it suits commands that must work with no document open, such as 'new
// ' and 'open'.
int16_t AlwaysTrue(MenuRef, uint32_t) { return 1; }
int16_t AlwaysFalse(MenuRef, uint32_t) { return 0; }
// Answers 1 rather than 0 so that choosing the item that holds a submenu is reported as handled
// and goes no further.
int16_t DoNothing(uint32_t) { return 1; }

// Three routes lead to one result: the text-colour menu, the command table, and the menu itself
// for items without an id. Only at the end is that result turned into an event status.
OSStatus HandleCommandFromMenu(const HICommand& command)
{
    // Stays 0 when an id has no row with a Do, so an unknown command ends as not handled, without
    // a beep.
    int16_t result = 0;
    if (command.commandID != 0) {
        // Tested before the table because these items carry made-up ids: item 1 has 1 - 256, which
        // is 0xFFFFFF01 as an unsigned id and matches no row. Being non-zero, the id also keeps
        // them away from DispatchByMenu. The null test stops a command without a menu from
        // matching a colour menu that is null.
        if (gTextColorMenu && command.menu.menuRef == gTextColorMenu) {
            result = TextColorItemDo(static_cast<int16_t>(command.menu.menuItemIndex));
        } else if (const CommandTableRec* row = FindCommandRow(command.commandID, false)) {
            // The Check is asked again at this point because the state may have changed since the
            // item was last enabled. A null menu tells the Check that it is called before a
            // command and not for an item being updated.
            if (row->check(0, command.commandID) != 0) {
                result = row->doProc(command.commandID);
            } else {
                // A refused command leaves the result at 0, so apart from the beep it ends like
                // one that no row knows.
                SysBeep(1);
                result = 0;
            }
        }
    } else {
        // Items without an id can be told apart only by their menu and their position in it.
        result = DispatchByMenu(command.menu.menuRef, command.menu.menuItemIndex);
    }
    // Tested after the command has run, so it changes only the status reported: a refused command
    // or a Do that answered 0 is still not passed on.
    if (FromContextualMenu(command.menu.menuRef))
        return noErr;
    // The Do's answer decides, not whether it did any work. ChartMenuShell answers 0 by its
    // contract, so a chart dialog opened from the menu bar ends with eventNotHandledErr after it
    // has closed, and the event moves on to the next handler.
    return result != 0 ? OSStatus(noErr) : OSStatus(eventNotHandledErr);
}

OSStatus HandleAppMenusCommandEvent(EventHandlerCallRef, EventRef event, void*)
{
    HICommand command{};
    // Without a readable command there is nothing to route, so the event is left to other
    // handlers.
    if (GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr, &command) != noErr)
        return eventNotHandledErr;
    // 'pref' has no row in the table and must be caught before the lookup, which would report it
    // as not handled.
    if (command.commandID == kPreferencesCommand) {
        PrefDialog(1);
        return noErr;
    }
    // Must come before the dispatch: the chart Checks, their Do procedures and the submenu
    // handlers all read the globals it loads, and the selection may have changed since the last
    // command. A command can arrive without the Chart menu having been opened, so the refresh made
    // on opening is not enough. 'abou' needs no chart state.
    if (command.commandID != kAboutCommand)
        ChartMenuCheck();
    return HandleCommandFromMenu(command);
}

// One handler serves two event classes, told apart by the event's class: a menu about to open, and
// a request for the status of one command.
OSStatus HandleAppMenuUpdateEvents(EventHandlerCallRef, EventRef event, void*)
{
    if (GetEventClass(event) == kEventClassMenu) {
        MenuRef menu = 0;
        Boolean firstOpen = false;
        // The results of both reads are ignored on purpose of the starting values: if a read
        // fails, the null menu or the false flag makes the test below fail and nothing is
        // refreshed.
        GetEventParameter(event, kEventParamDirectObject, typeMenuRef, nullptr, sizeof menu, nullptr, &menu);
        GetEventParameter(event, kEventParamMenuFirstOpen, typeBoolean, nullptr, sizeof firstOpen, nullptr, &firstOpen);
        // Loading the state on the first opening of a tracking session is enough for the item
        // Checks that follow, and it is not repeated when the user moves back to the menu.
        if (menu && menu == gChartMenu && firstOpen)
            ChartMenuCheck();
        // Opening is only observed here; answering noErr would keep the event from the handlers
        // after this one.
        return eventNotHandledErr;
    }
    HICommand command{};
    if (GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr, &command) != noErr)
        return eventNotHandledErr;
    if (command.commandID == kPreferencesCommand) {
        // The item is found by its command id, with a null menu meaning a search from the menu
        // bar, because no menu reference for it is kept here.
        EnableMenuCommand(0, kPreferencesCommand);
        return noErr;
    }
    // The menu reference and item index are valid only for a command that comes from a menu;
    // without this flag there is no item to enable or disable.
    if (!(command.attributes & kHICommandFromMenu))
        return eventNotHandledErr;
    // Looked up by the Check this time, so the row's check pointer below is known not to be null.
    const CommandTableRec* row = FindCommandRow(command.commandID, true);
    if (!row)
        return eventNotHandledErr;
    MenuRef menu = command.menu.menuRef;
    const MenuItemIndex item = command.menu.menuItemIndex;
    const bool enabled = IsMenuItemEnabled(menu, item);
    // 'abou' short-circuits, so its Check is not called. For every other command the Check runs
    // even if the item already looks right, because a Check may also set the item's text, key or
    // submenu.
    const bool wanted = command.commandID == kAboutCommand || row->check(menu, command.commandID) != 0;
    // The item is touched only when its state differs: wanted but disabled enables it, unwanted
    // but enabled disables it, and the two agreeing cases do nothing.
    if (wanted && !enabled)
        EnableMenuItem(menu, item);
    else if (!wanted && enabled)
        DisableMenuItem(menu, item);
    return noErr;
}

OSStatus HandleMenuTargetEvents(EventHandlerCallRef, EventRef event, void*)
{
    MenuRef menu = 0;
    MenuItemIndex item = 0;
    // Neither read is checked; a failed one leaves the zero set above, which stands for no menu or
    // no item.
    GetEventParameter(event, kEventParamDirectObject, typeMenuRef, nullptr, sizeof menu, nullptr, &menu);
    GetEventParameter(event, kEventParamMenuItemIndex, typeMenuItemIndex, nullptr, sizeof item, nullptr, &item);
    const MenuID id = menu ? GetMenuID(menu) : 0;
    // The event can repeat while the pointer rests on one item, so an unchanged pair is skipped
    // and the status box is not redrawn. Both remembered values start at 0, so a first event
    // without menu and item also does nothing.
    if (id == gLastTargetMenu && item == gLastTargetItem)
        return eventNotHandledErr;
    gLastTargetMenu = id;
    gLastTargetItem = item;
    // No item has a help text of its own: the status box is cleared.
    const unsigned char empty[1] = {0};
    DrawMessageText(empty, nullptr, 0);
    // The handler only watches the tracking, so it reports the event as not handled even after
    // drawing.
    return eventNotHandledErr;
}

OSStatus InstallCommandHandlers()
{
    // Kept across calls, so that a second call does not install the handlers twice and have each
    // command performed twice.
    static bool installed = false;
    if (installed)
        return noErr;
    static const EventTypeSpec kTarget[] = {{kEventClassMenu, kEventMenuTargetItem}};
    static const EventTypeSpec kStatus[] = {{kEventClassCommand, kEventCommandUpdateStatus},
                                            {kEventClassMenu, kEventMenuOpening}};
    static const EventTypeSpec kProcess[] = {{kEventClassCommand, kEventCommandProcess}};
    // The event counts 1, 2 and 1 in these calls are written by hand and must match the lengths of
    // the arrays above: an event type added to an array is ignored until its count is raised.
    OSStatus status = InstallApplicationEventHandler(HandleMenuTargetEvents, 1, kTarget, nullptr, nullptr);
    if (status == noErr)
        status = InstallApplicationEventHandler(HandleAppMenuUpdateEvents, 2, kStatus, nullptr, nullptr);
    // Each step runs only if the one before succeeded, so status keeps the first error for the
    // caller.
    if (status == noErr)
        status = InstallApplicationEventHandler(HandleAppMenusCommandEvent, 1, kProcess, nullptr, nullptr);
    // Set only after all three installations succeeded; after a failure it stays false and the
    // next call does not return early.
    installed = status == noErr;
    return status;
}
