// DataWindow.cpp - the data-sheet window class: its edit field and handlers, layout, drawing, clicks,
// scrolling, entering and leaving the view, and making and closing a whole document.
#include "document/notebook/sheetwindow/DataWindow.h"

#include "UI_Sources/UIFile/Convert20.h"
#include "chart/engine/ChartData.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/objects/ChartUpdate.h"
#include "chart/objects/NewChart.h"
#include "core/CellBlock.h"
#include "core/ResourceStrings.h"
#include "document/notebook/CellCommands.h"
#include "document/notebook/CellEntry.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/DragHandlers.h"
#include "document/notebook/NewDocument.h"
#include "document/notebook/SheetLimits.h"
#include "document/notebook/ShowSheets.h"
#include "document/notebook/Undo.h"
#include "document/notebook/sheetwindow/ColumnWidths.h"
#include "document/notebook/sheetwindow/ScrollAreaButtons.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "document/notebook/sheetwindow/SheetSelection.h"
#include "document/windows/DocumentWindows.h"
#include "document/slides/SlideShow.h"
#include "document/slides/Slides.h"
#include "drawing/editor/ToolPalette.h"
#include "document/windows/DrawingPages.h"
#include "document/windows/outline/OutlineItems.h"
#include "document/windows/StatusBox.h"
#include "document/notebook/sheetwindow/SheetPrinting.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/ElementTable.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/core/color/ColorEntries.h"
#include "drawing/editor/AttributeChanges.h"
#include "framework/AboutWindow.h"
#include "framework/Alerts.h"
#include "framework/AppendWindow.h"
#include "framework/ClassMessages.h"
#include "framework/ScrollBarButtons.h"
#include "framework/ScrollWindows.h"
#include "framework/WindowClasses.h"
#include "framework/WindowTable.h"
#include "shell/ViewCommands.h"
#include "shell/EditItems.h"
#include "shell/ImportCommand.h"
#include "shell/MenuBar.h"
#include "shell/preferences/Preferences.h"
#include "shell/WindowPositioning.h"
#include "text/FontPanel.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/cursors/Cursors.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/events/Events.h"
#include "toolbox/windows/Toolbars.h"
#include "toolbox/windows/Windows.h"
#include "UI_Sources/UIFile/File7Class.h"
#include "UI_Sources/UIFile/LinkFile.h"
#include "UI_Sources/UIFile/NotebookFile.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

int16_t stOpeningDoc = 0;

namespace {

constexpr OSStatus kNotHandled = -9874;   // eventNotHandledErr
constexpr int16_t kLabelStart = 15;       // label height and width before the sheet's font is measured
constexpr int16_t kRowExtent = 1000;      // rows the vertical range of a new document spans
constexpr Rect kEditFieldStart = {2, 2, 18, 400};
constexpr uint32_t kNotebookFlag40 = 0x40;
constexpr uint32_t kNotebookFlag80 = 0x80;
constexpr int16_t kPrefsGridVersion = 22;
constexpr int16_t kWindowMargin = 18;
constexpr int16_t kMasterNames = 1300;
constexpr int16_t kMasterNameItem = 8;
constexpr int32_t kLastEdgeFix = 0x7FFFFFF0;
constexpr const char* kDataToolbar = "com.fenholtsw.corvantine.datatoolbar";
constexpr int16_t kColumnWidthCursor = 1001;   // its 'CURS' resource

// Navigation keys: they move the current cell instead of editing the field's text.
constexpr int16_t kNavigationKeys[] = {0x24, 0x30, 0x73, 0x74, 0x77, 0x79, 0x7B, 0x7C, 0x7D, 0x7E};

void* AsUserData(DocWindow window) { return reinterpret_cast<void*>(uintptr_t(window)); }
DocWindow FromUserData(void* data) { return DocWindow(reinterpret_cast<uintptr_t>(data)); }

ControlRef EditField(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    return state ? (**state).cellEditor : 0;
}

bool IsSplit(DocWindow window) { return SplitWindClass(kMsgCheckForSplit, window, nullptr) != 0; }

bool PendingEdit(DocWindow window)
{
    const SheetRec* sheet = WindowSheet(window);
    return sheet && (sheet->flags & kSheetFlagPendingEdit);
}

void HidePlaceholder(DocWindow window)
{
    const ControlID id = {FOUR_CHAR_CODE("plcd"), 0};
    ControlRef control = 0;
    if (GetControlByID(window, &id, &control) == noErr && control)
        HideControl(control);
}

int16_t SizeStructure(DocWindow window)
{
    SetPortWindowPort(window);
    ScrollWindClass(kMsgSizeStructure, window, nullptr);
    if (!IsSplit(window))
        HidePlaceholder(window);
    WStateHandle state = GetWindowState(window);
    if (!state)
        return 1;
    const Rect active = (**state).activeRect;
    Rect strip = {int16_t(active.top - (**state).labelHeight - 33), int16_t((**state).leftInset + 3), 0,
                  int16_t(active.right + 12)};
    strip.bottom = int16_t(strip.top + 28);
    if (ControlRef field = (**state).cellEditor) {
        InsetRect(&strip, 6, 6);
        SetControlBounds(field, &strip);
    }
    return 1;
}

int16_t DrawProc(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    if (!state)
        return 0;
    if (!IAmPrinting)
        ScrollWindClass(kMsgDrawContent, window, nullptr);
    SetPortWindowPort(window);
    const int16_t y = int16_t((**state).topInset - 1);
    if (y > 1) {
        Rect port{};
        GetWindowPortBounds(window, &port);
        const int16_t left = std::max<int16_t>(int16_t((**state).leftInset - 1), 0);
        int16_t right = int16_t(port.right - 1 + 16);
        if ((**state).flags & kDataViewFlag) {
            Rect pane{};
            SplitWindClass(kMsgGetPaneRect, window, &pane);
            if (!EmptyRect(&pane))
                right = int16_t(pane.right - 1 + 16);
        }
        ClipRect(&wideOpen);
        PenNormal();
        MoveTo(left, y);
        LineTo(right, y);
        MoveTo(left, int16_t(y - 1));
        LineTo(right, int16_t(y - 1));
    }
    if (!IAmPrinting) {
        const Rect editor = GetEditorRect(window);
        PenNormal();
        FrameRect(&editor);
        DrawControls(window);
    }
    DrawContents(window);
    CleanupDrawing();
    return 1;
}

int16_t SelectAll(DocWindow window)
{
    if (PendingEdit(window) && MoveEditToCell(window) != 0)
        return 1;
    UpdateCurrentCell(window);
    SelectAllItemDo();
    ClipRect(&wideOpen);
    return 1;
}

int16_t ClickProc(DocWindow window, ClickRec* click)
{
    if (!click)
        return 0;
    Rect activeWithLabels{};
    Rect colStrip{};
    Rect corner{};
    GetActiveRect(window, &activeWithLabels, 1);
    GetViewRect(window, &colStrip, 2);
    colStrip.left = int16_t(colStrip.left - 4);
    GetViewRect(window, &corner, 3);
    const Point p = click->where;
    if (ControlRef field = EditField(window)) {
        Rect bounds{};
        GetControlBounds(field, &bounds);
        if (PtInRect(p, &bounds)) {
            EditSelection();
            ClipRect(&wideOpen);
            return 1;
        }
    }
    Rect narrowCorner = corner;
    narrowCorner.right = int16_t(narrowCorner.right - 4);
    if (PtInRect(p, &narrowCorner))
        return SelectAll(window);
    if (PtInRect(p, &colStrip)) {
        if (const int16_t divider = IsCursorOnLine(window, p)) {
            TrackColWidth(window, p, divider);
            SetDirty(true);
            ClipRect(&wideOpen);
            return 1;
        }
    }
    if (PtInRect(p, &corner))
        return SelectAll(window);
    if (PtInRect(p, &activeWithLabels)) {
        if (PendingEdit(window) && MoveEditToCell(window) == 0)
            UpdateCurrentCell(window);
        CellSelection(window, click);
        MoveCellToEdit(window);
    }
    ClipRect(&wideOpen);
    return 1;
}

// The column-width cursor over a divider of the column-label strip, the arrow elsewhere. where is global;
// without it the mouse is read.
int16_t MouseMovedProc(DocWindow window, const Point* where)
{
    if (!IsWindowActive(window))
        return 1;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPortWindowPort(window);
    Point p{};
    if (where) {
        p = *where;
        GlobalToLocal(&p);
    } else {
        GetMouse(&p);
    }
    RgnHandle visible = NewRgn();
    GetPortVisibleRegion(GetWindowPort(window), visible);
    const bool inside = PtInRgn(p, visible);
    DisposeRgn(visible);
    Stop_Watch(kThemeArrowCursor);
    if (inside && IsCursorOnLine(window, p)) {
        if (CursHandle cursor = GetCursor(kColumnWidthCursor))
            SetCursor(*cursor);
    }
    SetPort(saved);
    return 1;
}

int16_t ScrollProc(DocWindow window, ScrollRec* scroll)
{
    WStateHandle state = GetWindowState(window);
    if (!state || !scroll)
        return 1;
    Rect area = (**state).activeRect;
    int16_t v = 0;
    int16_t h = 0;
    ScrollRec request = *scroll;
    request.window = window;
    switch (scroll->direction) {
    case kScrollUp:
    case kScrollDown:
    case kScrollPageUp:
    case kScrollPageDown:
        DScrollUpDown(&request, &area, &v);
        break;
    case kScrollLeft:
    case kScrollRight:
    case kScrollPageLeft:
    case kScrollPageRight:
        DScrollRightLeft(&request, &area, &h);
        break;
    case kScrollThumb:
        DScrollThumb(&request, &area, &h, &v);
        break;
    default:
        break;
    }
    ScrollTheWindow(window, &area, v, h, 0);
    ClipRect(&wideOpen);
    return 1;
}

int16_t GetAttribProc(DocWindow window, AttribChangeRec* change);

int16_t InProc(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    if (!state)
        return 0;
    (**state).classProc = ProcedureID(DataWindClass);
    Rect bounds{};
    GetWindowPortBounds(window, &bounds);
    bounds.left = int16_t(bounds.left + (**state).leftInset);
    SetPortWindowPort(window);
    if (IsSplit(window)) {
        Rect column = {bounds.top, int16_t(bounds.right - kScrollBarSpace), bounds.bottom, bounds.right};
        Rect row = {int16_t(bounds.bottom - kScrollBarSpace), bounds.left, bounds.bottom, bounds.right};
        InvalWindowRect(window, &column);
        InvalWindowRect(window, &row);
        if (DataWindowDirty) {
            Rect pane{};
            SplitWindClass(kMsgGetPaneRect, window, &pane);
            InvalWindowRect(window, &pane);
        }
    } else {
        InvalWindowRect(window, &bounds);
    }
    DataWindowDirty = 0;
    (**state).topInset = int16_t(kEditStripHeight + GetWindowToolbarHeight(window));   // below the toolbar strip
    (**state).labelHeight = kLabelStart;
    (**state).labelWidth = kLabelStart;
    (**state).hStripSize = 0;
    CalcSheetLooks(window);
    if (ControlRef field = EditField(window)) {
        ActivateControl(field);
        ShowControl(field);
        SetKeyboardFocus(window, field, kControlFocusNextPart);
    }
    if (IsDataWindow(window))
        (**state).flags |= kDataViewFlag;
    QVSendMessage(ChangeClassIfSplit(window, ProcedureID(DataWindClass)), kMsgSizeStructure, window, nullptr);
    MoveCellToEdit(window);
    ClipRect(&bounds);
    QVSetMenuBar(window);
    ClearStatusBar(window);
    InstallToolbar(window, kDataToolbar, false);
    SetupImportBits();
    SetScrollButton(window);
    HideShowLibraries(false);
    DrawMessageText(nullptr, nullptr, 1);
    if (!IsSplit(window))
        HidePlaceholder(window);
    // The font panel shows the sheet's font, and its choices come to this window.
    AttribChangeRec attributes{};
    GetAttribProc(window, &attributes);
    FontSelectionQDStyle style{};
    style.fontFamily = attributes.text.font;
    style.fontStyle = attributes.text.style;
    style.size = uint16_t(attributes.text.size);
    QVSetFontInfoForSelection(kFontSelectionQDType, 1, &style, GetWindowEventTarget(window));
    SetNotebookTitle(WindowNotebook(window));
    return 1;
}

// The view leaves the sheets for a drawing, the outline or the sorter (or the window goes): an open
// append-data window is closed and the appending forgotten.
void EndAppending(DocWindow window, const ViewSwitchRec* change)
{
    const NoteBookRec* nb = NotebookHeader(WindowNotebook(window));
    const bool leavingSheets = !change || change->kind < 0 ||
                               (nb && (change->id == nb->outlinerId || change->id == nb->sorterId));
    if (!leavingSheets || !TossAppendWind())
        return;
    AppendingChartID = -1;
    AppendingNew = 0;
    LockOut = 0;
    AppendingType = 0;
    ProtoChartToUse = -1;
    ChartProtoItemID = -1;
    ChartProtoSheetID = -1;
}

int16_t OutProc(DocWindow window, const ViewSwitchRec* change)
{
    WStateHandle state = GetWindowState(window);
    if (!state)
        return 0;
    if (PendingEdit(window) && MoveEditToCell(window) == 0)
        UpdateCurrentCell(window);
    if (ControlRef field = EditField(window)) {
        SetKeyboardFocus(window, 0, kControlFocusNoPart);
        CFStringRef empty = CFStringCreateWithCString(nullptr, "", kCFStringEncodingUTF8);
        SetControlData(field, kControlEditTextPart, kControlEditTextCFStringTag, sizeof empty, &empty);
        CFRelease(empty);
        if (!IsSplit(window)) {
            DeactivateControl(field);
            HideControl(field);
        }
    }
    (**state).flags &= ~kDataViewFlag;
    EndAppending(window, change);
    CommitUndo(window);
    // Charts made from cells changed in this view follow them now, unless the document is still opening.
    const PrefsRec* prefs = currentPrefs ? *currentPrefs : nullptr;
    if (!stOpeningDoc && prefs && (prefs->optionFlags & kPrefsAutoRecalc)) {
        if (const SheetRec* sheet = WindowSheet(window))
            CalcAutoUpdate(sheet->id);
    }
    QVSetFontInfoForSelection(kFontSelectionQDType, 0, nullptr, nullptr);
    return 1;
}

int16_t ActivateProc(DocWindow window, int16_t message)
{
    if (!WindowNotebook(window))
        return 0;
    ScrollWindClass(message, window, nullptr);
    SetPortWindowPort(window);
    if (message == kMsgActivate)
        ScrollWindClass(kMsgInvalidateControls, window, nullptr);
    if (!selectionRgn)
        selectionRgn = NewRgn();
    MakeSelection(window, selectionRgn);
    InvalWindowRgn(window, selectionRgn);
    if (message == kMsgActivate)
        HideShowLibraries(false);
    return 1;
}

int16_t BeforeSaveProc(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    if (!state)
        return 0;
    if ((**state).classProc == ProcedureID(DataWindClass)) {
        SaveCurrentSheet(window);
        return 1;
    }
    return 0;
}

int16_t GetAttribProc(DocWindow window, AttribChangeRec* change)
{
    const SheetRec* sheet = WindowSheet(window);
    if (!sheet || !change)
        return 1;
    TextElement& t = change->text;
    t.font = sheet->font;
    t.size = int8_t(sheet->size ? sheet->size : 12);
    t.style = sheet->face;
    t.alignment = 0;   // the sheet's default justification
    CellValueRec value{};
    if (IsValidHdl(sheet->content) &&
        CellGetIfThereIsOne(sheet->content, &value, sheet->currentCell.row, sheet->currentCell.column) == noErr)
        t.alignment = value.justification;
    t.color = sheet->textColor;
    return 1;
}

// Invalidates the cells and both label strips, and lays the window out again for a new font or size.
void RelayOut(DocWindow window, const Rect& all)
{
    CalcSheetLooks(window);
    InvalWindowRect(window, &all);
    QVSendMessage(ChangeClassIfSplit(window, ProcedureID(DataWindClass)), kMsgSizeStructure, window, nullptr);
}

int16_t SetAttribProc(DocWindow window, AttribChangeRec* change)
{
    WStateHandle state = GetWindowState(window);
    Handle notebook = WindowNotebook(window);
    if (!state || !CurrentSheet(notebook) || !change)
        return 1;
    Rect all = (**state).activeRect;
    all.left = int16_t(all.left - (**state).labelWidth);
    all.top = int16_t(all.top - (**state).labelHeight);
    SetPortWindowPort(window);
    SetDirty(true);
    CommitUndo(window);
    const uint32_t mask = change->mask;
    uint32_t effective = (mask & (kAttrIsText | kAttrTextBasic)) == (kAttrIsText | kAttrTextBasic) ? 0xFFF00 : mask & 0x1FFF08;
    effective |= mask & kAttrTextStyle;
    const TextElement& t = change->text;
    const uint8_t style = uint8_t(t.style & 0x7F);
    const SignedByte lock = HGetState(notebook);
    HLock(notebook);
    if (effective & kAttrTextAlign) {
        ChangeCellJust(window, t.alignment);
        InvalSelection(window);
    }
    if (effective & kAttrTextFont) {
        CurrentSheet(notebook)->font = t.font;
        RelayOut(window, all);
    }
    if (effective & (kAttrTextSize | kAttrTextSizeStep)) {
        SheetRec* sheet = CurrentSheet(notebook);
        int32_t size = (effective & kAttrTextSizeStep) ? int32_t(sheet->size) + t.size : int32_t(uint8_t(t.size));
        constexpr int32_t kSmallest = 6;
        constexpr int32_t kLargest = 127;
        if (size < kSmallest || size > kLargest) {
            size = std::clamp(size, kSmallest, kLargest);
            SysBeep(1);
        }
        sheet->size = uint8_t(size);
        RelayOut(window, all);
    }
    constexpr uint32_t kSingleStyles = 0x3F800;
    SheetRec* sheet = CurrentSheet(notebook);
    bool styled = true;
    if (effective & kAttrTextStyle)
        sheet->face = style;
    else if ((effective & kSingleStyles) && (effective & kAttrTextPlain))
        sheet->face = style;
    else if (effective & kSingleStyles)
        sheet->face = uint8_t(sheet->face ^ style);
    else if (effective & kAttrTextPlain)
        sheet->face = 0;
    else
        styled = false;
    if (styled)
        InvalWindowRect(window, &all);
    if (effective & kAttrTextColor) {
        CurrentSheet(notebook)->textColor = t.color;
        InvalWindowRect(window, &all);
    }
    if (effective & kAttrTextBytes6And20) {   // the number format and its locale
        ChangeCellFormat(window, CellFormat(t.numberFormat), t.formatLocale);
        InvalSelection(window);
    }
    HSetState(notebook, lock);
    return 1;
}

// A new document's edit field: the control and its handlers (a failed installation beeps once).
void MakeEditField(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    ControlRef field = 0;
    if (CreateEditUnicodeTextControl(window, &kEditFieldStart, nullptr, false, nullptr, &field) != noErr || !field) {
        (**state).cellEditor = 0;
        return;
    }
    ControlKeyFilterUPP filter = MyMakeCellDirtyHandler;
    SetControlData(field, kControlEditTextPart, kControlEditTextKeyFilterTag, sizeof filter, &filter);
    const EventTypeSpec text = {kEventClassTextInput, kEventTextInputUnicodeForKeyEvent};
    const EventTypeSpec commands[] = {{kEventClassCommand, kEventCommandProcess},
                                      {kEventClassCommand, kEventCommandUpdateStatus}};
    const EventTypeSpec click = {kEventClassControl, kEventControlClick};
    InstallControlEventHandler(field, MyKeyHandler, 1, &text, AsUserData(window), nullptr);
    // The toolbox's windows hand a raw key to the focused control without a text-input event first: the
    // same handler hears the raw key on the window, ahead of the control, so the field keeps the keys the
    // sheet does not take.
    const EventTypeSpec rawKey = {kEventClassKeyboard, kEventRawKeyDown};
    InstallWindowEventHandler(window, MyKeyHandler, 1, &rawKey, AsUserData(window), nullptr);
    InstallControlEventHandler(field, MyEditMenuHandler, 2, commands, AsUserData(window), nullptr);
    if (InstallControlEventHandler(field, MyControlClickHandler, 1, &click, AsUserData(window), nullptr) != noErr)
        SysBeep(1);
    (**state).cellEditor = field;
    SetKeyboardFocus(window, field, kControlFocusNextPart);
    const Boolean singleLine = true;
    SetControlData(field, kControlEditTextPart, kControlEditTextSingleLineTag, sizeof singleLine, &singleLine);
}

}   // namespace

Rect GetEditorRect(DocWindow window)
{
    Rect r{};
    if (ControlRef field = EditField(window)) {
        GetControlBounds(field, &r);
        InsetRect(&r, -8, -8);
    }
    return r;
}

OSStatus MyEditMenuHandler(EventHandlerCallRef, EventRef event, void* userData)
{
    const DocWindow window = FromUserData(userData);
    HICommand command{};
    if (GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr, &command) !=
            noErr ||
        !(command.attributes & kHICommandFromMenu))
        return kNotHandled;
    switch (command.commandID) {
    case FOUR_CHAR_CODE("clea"):
    case FOUR_CHAR_CODE("copy"):
    case FOUR_CHAR_CODE("cut "):
    case FOUR_CHAR_CODE("past"):
    case FOUR_CHAR_CODE("sall"):
        if (GetEventKind(event) == kEventCommandUpdateStatus) {
            if (!CheckProc(0, command.commandID))
                return kNotHandled;
            if (command.menu.menuRef)
                EnableMenuItem(command.menu.menuRef, command.menu.menuItemIndex);
            return noErr;
        }
        return DoDataMenus(command.commandID, window) ? noErr : kNotHandled;
    case FOUR_CHAR_CODE("undo"): break;
    default: return kNotHandled;
    }
    if (GetEventKind(event) == kEventCommandUpdateStatus) {
        if (!UndoItemCheck(window))
            return kNotHandled;
        if (command.menu.menuRef)
            EnableMenuItem(command.menu.menuRef, command.menu.menuItemIndex);
        return noErr;
    }
    return UndoItemDo(window) ? noErr : kNotHandled;
}

OSStatus MyControlClickHandler(EventHandlerCallRef, EventRef, void*)
{
    EditSelection();
    return kNotHandled;
}

int16_t MyMakeCellDirtyHandler(ControlRef control, int16_t* keyCode, int16_t*, EventModifiers*)
{
    if (GetControlOwner(control) && keyCode &&
        std::find(std::begin(kNavigationKeys), std::end(kNavigationKeys), *keyCode) == std::end(kNavigationKeys))
        EditSelection();
    return 1;
}

namespace {

// What kMsgCheckMenu points at: the window and the command to check.
struct MenuCheckRec {
    DocWindow window;
    uint32_t command;
};

}  // namespace

int16_t DataWindClass(int16_t message, DocWindow window, void* data)
{
    switch (message) {
    case kMsgNew:
        return NewProc(kMsgNew, int16_t(window), static_cast<WindowCreationRec*>(data)) ? 1 : 0;
    case kMsgOld:
        return NewProc(kMsgOld, int16_t(window), static_cast<WindowCreationRec*>(data)) ? 1 : 0;
    case kMsgRead:
        return FileToNotebook(static_cast<FileParamRec*>(data));
    case kMsgWrite:
        return NotebookToFile(static_cast<FileParamRec*>(data));
    case kMsgClose:
        return CloseProc(window, data);
    case kMsgDrawContent:
        return DrawProc(window);
    case kMsgActivate:
    case kMsgDeactivate:
        return ActivateProc(window, message);
    case kMsgSizeStructure:
        return SizeStructure(window);
    case kMsgContentClick:
        return ClickProc(window, static_cast<ClickRec*>(data));
    case kMsgScroll:
        return ScrollProc(window, static_cast<ScrollRec*>(data));
    case kMsgIdle:
        return 0;
    case kMsgGetFilingInfo:
        return GetFilingProc(data);
    case kMsgSetAttributes:
        return SetAttribProc(window, static_cast<AttribChangeRec*>(data));
    case kMsgGetAttributes:
        return GetAttribProc(window, static_cast<AttribChangeRec*>(data));
    case kMsgIn:
        return InProc(window);
    case kMsgOut:
        return OutProc(window, static_cast<const ViewSwitchRec*>(data));
    case kMsgBeforeSave:
        return BeforeSaveProc(window);
    case kMsgCheckButton:
        return CheckButtonProc(window, static_cast<const ButtonRec*>(data));
    case kMsgDoButton:
        return DoButtonProc(window, static_cast<const ButtonRec*>(data));
    case kMsgMouseMoved:
        return MouseMovedProc(window, static_cast<const Point*>(data));
    case kMsgPrint:
        return PrintProc(window, static_cast<QVPrintInfo*>(data)) ? 1 : 0;
    case kMsgMenuCommand:
        return data && DoDataMenus(*static_cast<const uint32_t*>(data), window) ? 1 : 0;
    case kMsgNextView:
        return GotoDrawView(window);
    case kMsgPreviousView:
        return GotoSorterView(window);
    case kMsgCheckMenu: {
        if (!data)
            return 0;
        const auto* check = static_cast<const MenuCheckRec*>(data);
        return CheckProc(check->window, check->command) ? 1 : 0;
    }
    default:
        return ScrollWindClass(message, window, data);
    }
}

namespace {

// The notebook just read (LoadedNoteBook) as the document of window: registered and made current, its colours
// set up, its pages, windows and links rebuilt, its chart data made. 1, or 0 with nothing registered (the
// notebook stays in LoadedNoteBook for the caller to release).
int16_t OpenedDocumentNotebook(DocWindow window, int16_t version, const WindowCreationRec* rec)
{
    WStateHandle state = GetWindowState(window);
    Handle notebook = LoadedNoteBook;
    if (!state || !NotebookHeader(notebook))
        return 0;
    if (!GlobalDocList)
        InitDocHandles();
    const int16_t index = GlobalDocList ? AddNewDoc(window, notebook) : int16_t(-1);
    if (index < 0)
        return 0;
    (**state).docIndex = index;
    (**state).classData = notebook;
    (**state).flags |= kDataViewFlag;   // the document's own window state
    NotebookHeader(notebook)->sheetViewState = state;
    SwitchToDoc(index);
    (*GlobalDocList)->entries[index].flags &= int16_t(~kDocFlagNew);
    NotebookHeader(notebook)->splitInfo = Handle();
    SetupColorTable();
    LinkFile(window);
    LoadedNoteBook = nullptr;   // the document's now
    if (version > 32) {
        CreateChartData();
    } else {
        if (NotebookHeader(notebook)->backgroundId == -1)
            MakeMasterTemplate();
        Convert20to30(window, notebook);
    }
    FixupOutliner(notebook);
    gOut = GetOutlineHandleV2(notebook, GetOutlinerIndex(notebook));
    // Page items naming no page get theirs. The sort keys UpdateDrawingList also gives are put back as read:
    // their one reader (SortOutlines) makes them again first, and a document opened and saved again stays
    // the file it was opened from (a page keeps the key it had when made until the drawings are sorted).
    std::vector<std::pair<int16_t, int16_t>> keys;   // drawing id, key
    for (int16_t i = 0; const DrawRec* d = NotebookDrawingAt(notebook, i); ++i)
        keys.emplace_back(d->id, d->order);
    UpdateDrawingList(notebook);
    for (const auto& [id, key] : keys)
        if (DrawRec* d = nullptr; IDtoPDrawHandle(notebook, id, &d) && d)
            d->order = key;
    FixUpSorters(notebook);
    FixAColumnWidthBug();
    NoteBookRec* nb = NotebookHeader(notebook);
    std::memcpy(nb->title, rec->title, std::min<size_t>(size_t(rec->title[0]) + 1, sizeof nb->title));
    (**state).vScrollMax = kRowExtent;
    if (const SheetRec* sheet = CurrentSheet(notebook); sheet && (sheet->flags & (kSheetFlagText | kSheetFlagOutliner))) {
        // A text sheet or the outliner in front opens with its first item ready for typing.
        const int16_t index = int16_t(sheet - NotebookSheetAt(notebook, 0));
        if (Handle outline = GetOutlineHandleV2(notebook, index)) {
            InitFlags(outline);
            SelectOutlineItem(outline, 0, 0);
        }
    } else if (sheet && !(sheet->flags & kSheetFlagsNotData) && IsValidHdl(sheet->content)) {
        // A data sheet's rows (a sorter's content is not a cell block).
        const int16_t lastRow = int16_t(CellGetSize(sheet->content) & 0xFFFF);
        (**state).vScrollMax = int16_t((lastRow / kRowExtent + 1) * kRowExtent);
    }
    return 1;
}

}  // namespace

Boolean NewProc(int16_t message, int16_t version, WindowCreationRec* rec)
{
    if ((message != kMsgNew && message != kMsgOld) || !rec)
        return false;
    rec->flags |= kWindowNoSlop | kWindowShortHScroll;
    if (!ScrollWindClass(kMsgNew, 0, rec) || !rec->window)
        return false;
    const DocWindow window = rec->window;
    SetPortWindowPort(window);
    WStateHandle state = GetWindowState(window);
    (**state).classProc = ProcedureID(DataWindClass);
    if (DefaultFontScript() == 1) {
        TextFont(0);
        TextSize(12);
        TextFace(0);
    }
    (**state).undo = Handle();
    MakeEditField(window);
    if ((message == kMsgNew ? NewDocumentNotebook(window) : OpenedDocumentNotebook(window, version, rec)) != 1) {
        if (ControlRef field = (**state).cellEditor)
            DisposeControl(field);
        WindClass(kMsgClose, window, nullptr);
        return false;
    }
    Handle notebook = (**state).classData;
    if (message == kMsgNew)
        (**state).vScrollMax = kRowExtent;
    if (message == kMsgNew && currentPrefs && (**currentPrefs).version >= kPrefsGridVersion)
        std::memcpy(&(**state).metric, &(**currentPrefs).drawingGrid, sizeof(DrawingGridRec));

    NoteBookRec* nb = NotebookHeader(notebook);
    MakeNewSerialNumber(nb->docStamp);
    nb = NotebookHeader(notebook);
    nb->lastPageId = nb->lastDataSheetId = nb->lastTemplateId = -1;
    nb->lastChartId = 0;
    nb->outlinerId = GetOutlinerID(notebook);
    nb->splitInfo = Handle();
    InstallDragWindowHandlers(window);
    nb = NotebookHeader(notebook);
    nb->sheetViewState = state;
    (**state).flags |= kDataViewFlag;
    SetPortWindowPort(window);
    CalcSheetLooks(window);
    DataWindClass(kMsgSizeStructure, window, nullptr);
    SetNotebookTitle(notebook);
    (**state).flags |= kNotebookFlag40 | kNotebookFlag80;

    // A new document gets its master background. A document read from a file keeps the pages it stored: one
    // saved without a background opens without one, so that its pages draw and save as they did (a
    // background drawn behind them would change what they export, and saving again would not give the
    // same file). Documents of version 32 or older got theirs above, with their conversion.
    nb = NotebookHeader(notebook);
    if (message == kMsgNew && (nb->backgroundId == -1 || !IDtoPDrawHandle(notebook, nb->backgroundId, nullptr)))
        MakeMasterTemplate();

    stOpeningDoc = 1;
    const int16_t first = FirstSheet(notebook);
    if (first >= 0) {
        DisplaySheet(GetCurrentDocumentWindow(), first, 0);
    } else if (SetLastSelectedPageID(notebook)) {
        DisplaySheet(GetCurrentDocumentWindow(), NotebookHeader(notebook)->lastPageId, -1);
    } else {
        // No data sheet and no page: the outline is shown, as when the last page is deleted. Whatever sheet
        // the file put in front (a sorter, say) is never drawn or edited as cells by the data view.
        DisplaySheet(GetCurrentDocumentWindow(), GetOutlinerID(notebook), 1);
    }
    stOpeningDoc = 0;

    SetDocWindowSize(message == kMsgNew);
    FixupBackgroundLinks();
    ShowWindow(window);
    SelectWindow(window);
    TakeDownSplash();   // the splash goes once the first document shows, not over it
    QVSendMessage((**state).classProc, kMsgActivate, window, nullptr);
    Rect port{};
    GetWindowPortBounds(window, &port);
    InvalWindowRect(window, &port);
    SetDirty(false);   // a document just opened is unchanged, as a new one is
    ColorEnvirons(window);
    return true;
}

int16_t CloseProc(DocWindow window, void*)
{
    Handle notebook = WindowNotebook(window);
    WStateHandle state = GetWindowState(window);
    NoteBookRec* nb = NotebookHeader(notebook);
    if (!nb || !state)
        return WindClass(kMsgClose, window, nullptr);
    // A show of the document's slides and the palettes that serve its pages go first.
    EndSlideShowOf(notebook);
    HideToolPalette();
    QVSendMessage(ProcedureID(TemplateToolClass), kMsgHidePalette, window, nullptr);
    if (TheTemplateFloater)
        QVSendMessage(ProcedureID(TempApplicClass), kMsgHidePalette, TheTemplateFloater, nullptr);
    const int16_t docIndex = GetDocumentIndexForQVDocWindow(window);
    CommitUndo(window);   // the pending action's saved cells go with the document
    nb = NotebookHeader(notebook);
    const SignedByte lock = HGetState(notebook);
    HLock(notebook);
    // Drawings of this window: their tables, information and window states.
    const int16_t drawings = nb->drawingCount;
    for (int16_t i = drawings - 1; i >= 0; --i) {
        DrawRec* rec = NotebookDrawingAt(notebook, i);
        if (!rec)
            continue;
        const DrawRec copy = *rec;
        if (copy.elements && uint32_t(copy.elements.Id()) != kNoWindowMarker)
            DeleteATable(window, ElementTableHandle(copy.elements), 0);
        if (copy.drawInfo && uint32_t(copy.drawInfo.Id()) != kNoWindowMarker)
            DeleteHandle(copy.drawInfo);
        if (copy.windowState && uint32_t(copy.windowState.Id()) != kNoWindowMarker && copy.windowState != Handle(state)) {
            if (Handle(GetWindowState(window)) == copy.windowState)
                SetWRefCon(window, 0);
            DeleteHandle(copy.windowState);
        }
        RemoveDrawWindow(notebook, copy.id);
    }
    // The sorter lets go of what its sheet holds before the sheets' stores are freed.
    for (int16_t i = 0; SheetRec* sheet = NotebookSheetAt(notebook, i); ++i)
        if (sheet->flags & kSheetFlagSorter)
            SorterClass(kMsgClose, window, sheet);
    nb = NotebookHeader(notebook);
    for (PMObject o : {PMObject(nb->dataPrintSettings), PMObject(nb->dataPageFormat), PMObject(nb->drawPrintSettings),
                       PMObject(nb->drawPageFormat)})
        if (o.Id())
            PMRelease(o);
    for (Handle h : {nb->drawPrintRecord, nb->dataPrintRecord, nb->legacyPrint[0], nb->legacyPrint[1],
                     nb->legacyPrint[2], nb->colorTable, nb->colorList, nb->customColors, nb->spotColors,
                     nb->pdfData, nb->movies, nb->infoList, nb->splitInfo, nb->fontList})
        DeleteHandle(h);
    DisposeNotebookParts(notebook);
    HSetState(notebook, lock);
    RemoveDragWindowHandlers(window);
    SetWRefCon(window, state.Id());
    DisposeHandle(notebook);
    // The registry lets go of the notebook at once: the window's own closing below may still draw it (an
    // update it had pending), and what draws looks the notebook up by the window.
    if (docIndex >= 0 && GlobalDocList && docIndex < (**GlobalDocList).count)
        (**GlobalDocList).entries[docIndex].notebook = nullptr;
    if (ControlRef field = (**state).cellEditor)
        DisposeControl(field);
    (**state).classData = Handle();
    WindClass(kMsgClose, window, nullptr);
    // The window going away activated the document window behind it at once, before this document left
    // the registry: that one is the current document once this one is gone.
    const DocWindow behind = global_NoteBook != window ? global_NoteBook : 0;
    if (docIndex >= 0)
        TossDocument(docIndex);
    global_NoteBook = 0;
    gOut = nullptr;
    gSorterList = nullptr;
    drawWindDeleted = 0;
    theChartID = -1;   // the chart loaded last was this document's: its lists are gone
    if (ToolPaletteWindow())   // a run that never made the palette (a headless command) has no tool to reset
        SetToolPalette(0, 0);
    HideToolPalette();
    if (behind && IsValidDocument(behind))
        SwitchToDoc(GetDocumentIndexForQVDocWindow(behind));
    return 1;
}

int16_t GetFilingProc(void* fileParams)
{
    auto* p = static_cast<FileParamRec*>(fileParams);
    if (!p)
        return 1;
    static constexpr OSType kOpenable[] = {FOUR_CHAR_CODE("QVU6"), FOUR_CHAR_CODE("QVP4"), FOUR_CHAR_CODE("QVP3"),
                                           FOUR_CHAR_CODE("QVPD"), FOUR_CHAR_CODE("QVlt"), FOUR_CHAR_CODE("QVRD"),
                                           FOUR_CHAR_CODE("BINA"), FOUR_CHAR_CODE("QVU7"), FOUR_CHAR_CODE("TEXT")};
    p->fileCreator = FOUR_CHAR_CODE("VAZ7");
    p->fileType = FOUR_CHAR_CODE("QVU7");
    p->filingSignature = FOUR_CHAR_CODE("TCHT");
    p->versionCode = kDocumentVersion;
    p->typeCount = int16_t(std::size(kOpenable));
    std::copy(std::begin(kOpenable), std::end(kOpenable), p->typeList);
    return 1;
}

int16_t FixupBackgroundLinks()
{
    Handle notebook = GetCurrentNoteBook();
    NoteBookRec* nb = NotebookHeader(notebook);
    if (!nb)
        return 0;
    DrawRec background{};
    if (!IDtoDrawHandle(notebook, nb->backgroundId, &background))
        return 0;
    int16_t walked = 0;
    for (int16_t i = 0; DrawRec* rec = NotebookDrawingAt(notebook, i); ++i, ++walked) {
        if ((rec->flags & kDrawRecNotInstalled) || (rec->flags & (kDrawRecBackground | kDrawRecTemplate)) == kDrawRecBackground)
            continue;
        Handle info = rec->drawInfo;
        if (!IsValidHdl(info) || GetHandleSize(info) < Size(sizeof(OtherInfoRec)))
            continue;
        OtherInfoRec& other = **THandle<OtherInfoRec>(info);
        if (other.backgroundId == -1 || !other.backgroundState) {
            other.backgroundId = background.id;
            other.backgroundState = background.windowState;
        }
    }
    return walked;
}

void MakeMasterTemplate()
{
    Handle notebook = GetCurrentNoteBook();
    if (!NotebookHeader(notebook) || !MakeNewDrawingWindow(notebook, 0, kPageKindBackground))
        return;
    NoteBookRec* nb = NotebookHeader(notebook);
    nb->backgroundId = nb->lastDrawingMade.id;
    DrawRec* rec = nullptr;
    if (IDtoPDrawHandle(notebook, nb->backgroundId, &rec) && rec) {
        unsigned char name[256] = {};
        QVGetIndString(name, kMasterNames, kMasterNameItem);
        const uint8_t length = std::min<uint8_t>(name[0], 63);
        rec->name[0] = length;
        std::memcpy(rec->name + 1, name + 1, length);
    }
}

void FixAColumnWidthBug()
{
    Handle notebook = GetCurrentNoteBook();
    for (int16_t i = 0; SheetRec* sheet = NotebookSheetAt(notebook, i); ++i)
        if (!(sheet->flags & kSheetFlagText))
            sheet->colEdge[kSheetLastColumn + 1] = kLastEdgeFix;
}

void MakeNewSerialNumber(void* stamp)
{
    // The stamp lies in the packed notebook header at a 2-byte offset: read and written through memcpy.
    uint32_t values[2];
    std::memcpy(values, stamp, sizeof values);
    if (values[1] != 0)
        return;
    GetDateTime(&values[0]);
    values[1] = TickCount();
    std::memcpy(stamp, values, sizeof values);
}

Boolean SetLastSelectedPageID(Handle notebook)
{
    for (int16_t i = 0; const DrawRec* rec = NotebookDrawingAt(notebook, i); ++i)
        if (!(rec->flags & (kDrawRecBackground | kDrawRecTemplate))) {
            NotebookHeader(notebook)->lastPageId = rec->id;
            return true;
        }
    return false;
}

namespace {

// Whether a shown document window other than window has its content's top-left at (left, top).
bool DocumentWindowAt(DocWindow window, int16_t left, int16_t top)
{
    for (WindowRef other = GetWindowList(); other; other = GetNextWindow(other)) {
        if (other == window || !IsWindowVisible(other) || !GetWindowState(other))
            continue;
        Rect content{};
        GetWindowBounds(other, kWindowContentRgn, &content);
        if (content.left == left && content.top == top)
            return true;
    }
    return false;
}

// A new or opened document's window, where the area available for windows first put it: moved down and
// right by a title bar's height for each shown document window already there, so that it never lies
// exactly on the last one, and cut to the area. Once a step would leave less than half the area's height or width, the steps start
// again from the first place, one title bar further right each round.
void StaggerNewWindow(DocWindow window, const Rect& available)
{
    Rect structure{}, content{};
    GetWindowBounds(window, kWindowStructureRgn, &structure);
    GetWindowBounds(window, kWindowContentRgn, &content);
    const int32_t step = std::clamp(content.top - structure.top, 12, 40);
    const int32_t roomV = (available.bottom - content.top) / 2, roomH = (available.right - content.left) / 2;
    const int32_t perRound = std::max<int32_t>(1, std::min(roomV, roomH) / step);
    for (int32_t n = 0; n < 4 * perRound; ++n) {
        const int32_t round = n / perRound, along = n % perRound;
        const int32_t left = content.left + step * (along + round), top = content.top + step * along;
        if (left + step > available.right || top + step > available.bottom)
            return;
        if (DocumentWindowAt(window, int16_t(left), int16_t(top)))
            continue;
        if (n == 0)
            return;
        const int32_t frameRight = structure.right - content.right, frameBottom = structure.bottom - content.bottom;
        const int32_t width = std::min<int32_t>(content.right - content.left, available.right - frameRight - left);
        const int32_t height = std::min<int32_t>(content.bottom - content.top, available.bottom - frameBottom - top);
        MoveWindow(window, int16_t(left), int16_t(top), false);
        SizeWindow(window, int16_t(width), int16_t(height), true);
        QVSendMessage(GetWindowState(window) ? (**GetWindowState(window)).classProc : 0, kMsgSizeStructure, window,
                      nullptr);
        return;
    }
}

}  // namespace

void SetDocWindowSize(Boolean fitToPage)
{
    const DocWindow window = GetCurrentDocumentWindow();
    const NoteBookRec* nb = NotebookHeader(GetCurrentNoteBook());
    if (!window || !nb)
        return;
    Rect available{};
    if (fitToPage) {
        QVGetAvailableWindowPositioningBounds(nullptr, window, &available);
        const int32_t num = int16_t(nb->pageSetup.pageScale >> 16);
        const int32_t den = int16_t(nb->pageSetup.pageScale & 0xFFFF);
        const int64_t height = den ? int64_t(nb->pageSetup.pageHeight) * num / den : nb->pageSetup.pageHeight;
        const int64_t width = den ? int64_t(nb->pageSetup.pageWidth) * num / den : nb->pageSetup.pageWidth;
        Rect r = {0, 0, int16_t(std::clamp<int64_t>(height / 256 + kWindowMargin, 0, 32000)),
                  int16_t(std::clamp<int64_t>(width / 256 + kWindowMargin, 0, 32000))};
        OffsetRect(&r, available.left, available.top);
        r.bottom = std::min(r.bottom, available.bottom);
        r.right = std::min(r.right, available.right);
        SizeWindow(window, int16_t(r.right - r.left), int16_t(r.bottom - r.top - 1), true);
        MoveWindow(window, r.left, r.top, false);
        QVSendMessage(GetWindowState(window) ? (**GetWindowState(window)).classProc : 0, kMsgSizeStructure, window,
                      nullptr);
    }
    ConstrainWindowToScreen(window, kWindowStructureRgn, kWindowConstrainMayResize, nullptr, nullptr);
    // An opened document's window comes where its kind of window comes: several opened at once (named on
    // the command line, chosen together) step down and right from there as new ones do.
    if (!fitToPage)
        QVGetAvailableWindowPositioningBounds(nullptr, window, &available);
    StaggerNewWindow(window, available);
}
