// DrawingWindow.cpp - the drawing-page window class: painting a page with its rulers and grid, entering and
// leaving the view, activation, clicks, mouse movement, keys, edit commands, buttons, interrupted updates
// and disposal. The page creation messages (kMsgNew, kMsgOld) are DrawingPages.cpp's.
#include "document/windows/DrawingWindow.h"
#include "document/windows/DrawingPrinting.h"

#include "chart/engine/ChartFonts.h"
#include "chart/objects/ChartAppend.h"
#include "chart/objects/ChartClass.h"
#include "chart/objects/ChartUpdate.h"
#include "chart/objects/NewChart.h"
#include "chart/objects/SelectedChart.h"
#include "chart/objects/parts/PartSelection.h"
#include "document/notebook/Clipboard.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/Undo.h"
#include "document/notebook/sheetwindow/ScrollAreaButtons.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/layout/LayoutApplicator.h"
#include "document/windows/outline/OutlineOrgCharts.h"
#include "document/windows/DrawingBackground.h"
#include "document/windows/DrawingPages.h"
#include "document/windows/MenuCommands.h"
#include "document/windows/layout/Masters.h"
#include "document/windows/ObjectGuides.h"
#include "document/windows/PageValues.h"
#include "document/windows/Rulers.h"
#include "document/windows/StatusBox.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/color/PaletteOptimize.h"
#include "drawing/editor/AttributeChanges.h"
#include "drawing/editor/DrawClipboard.h"
#include "drawing/editor/ChartEditing.h"
#include "drawing/editor/Clicks.h"
#include "drawing/editor/ElementChanges.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Freehand.h"
#include "drawing/editor/ObjectTracking.h"
#include "drawing/editor/Selection.h"
#include "drawing/editor/ToolPalette.h"
#include "drawing/editor/Tracking.h"
#include "drawing/editor/WindowUpdate.h"
#include "drawing/elements/BezierClass.h"
#include "drawing/elements/PolyClass.h"
#include "drawing/elements/ShapeDrawing.h"
#include "drawing/elements/placed/MovieClass.h"
#include "framework/AppendWindow.h"
#include "framework/ClassMessages.h"
#include "framework/ScrollBarButtons.h"
#include "framework/ScrollWindows.h"
#include "framework/WindowClasses.h"
#include "framework/WindowScaling.h"
#include "framework/WindowState.h"
#include "shell/ChartCommands.h"
#include "shell/ChartMenus.h"
#include "shell/EditCommands.h"
#include "shell/MenuBar.h"
#include "shell/ViewCommands.h"
#include "shell/WindowKinds.h"
#include "text/FontPanel.h"
#include "text/TextElementClass.h"
#include "text/richtext/RichText.h"
#include "toolbox/cursors/Cursors.h"
#include "toolbox/events/Events.h"
#include "toolbox/quartz/CGContext.h"
#include "toolbox/windows/Toolbars.h"
#include "toolbox/windows/Windows.h"

#include <cstring>

TextElement textStuff = {};

namespace {

constexpr uint32_t kDrawingShown = 0x20000;   // a drawing page is shown: the bar leaves room for its page control
constexpr uint32_t kNotActivated = 0x400;
constexpr uint32_t kInterruptTicks = 120;
constexpr int16_t kMagnifier = 32, kTextTool = 34, kPenTool = 39;
constexpr int16_t kPolygonTool = 9, kFirstDropperTool = 44;   // the eyedropper, bucket, gradient and fills
// The page's cursors over the page area.
constexpr int16_t kZoomInCursor = 272, kZoomOutCursor = 273, kPlotFrameCursor = 276, kPolygonCursor = 1003,
                  kDropperCursors = 1008;
constexpr uint16_t kOptionKey = 0x800, kShiftKey = 0x200, kCommandKey = 0x100;
constexpr const char* kDrawToolbar = "com.fenholtsw.corvantine.drawtoolbar";
constexpr int16_t kStatusStripHeight = 36;   // the page's status fields above the rulers

WStateHandle StateOf(DocWindow window) { return GetWindowState(window); }

ElementTableHandle PageTable(DocWindow window)
{
    WStateHandle state = StateOf(window);
    if (!state || !IsElementTable((**state).classData))
        return ElementTableHandle();
    return ElementTableHandle((**state).classData);
}

OtherInfoRec* PageInfo(DocWindow window)
{
    WStateHandle state = StateOf(window);
    if (!state || !IsValidHdl((**state).otherInfo) || GetHandleSize((**state).otherInfo) < Size(sizeof(OtherInfoRec)))
        return nullptr;
    return reinterpret_cast<OtherInfoRec*>(*(**state).otherInfo);
}

bool HasSelection(DocWindow window)
{
    const OtherInfoRec* info = PageInfo(window);
    if (info && (info->oneSelected || info->severalSelected))
        return true;
    // The selection bytes of the editor's selection information lag until it is gathered again: the elements'
    // own flags say it meanwhile.
    ElementTableHandle table = PageTable(window);
    if (!table)
        return false;
    LargeRectRec r{};
    return TableLRect(window, table, &r, 1, nullptr) >= 0;   // -1: none selected
}

void SetPortOf(DocWindow window) { SetPortWindowPort(window); }

int16_t DrawProc(DocWindow window)
{
    CurrentWindowDrawn = window;
    ScrollWindClass(kMsgDrawContent, window, nullptr);
    UpdateRulers(window, 1, 1);
    if (WStateHandle state = StateOf(window))
        (**state).pageDrawn = 1;
    SetupDrawing(window, 0);
    const Boolean prepared = PrepareForQuartzDrawing(window);
    PenNormal();
    WStateHandle state = StateOf(window);
    if (CGContextRef c = state ? (**state).quartzContext : nullptr) {
        const Rect port = ShapePortBounds();
        const Rect a = (**state).activeRect;
        CGContextSaveGState(c);
        CGContextSetRGBFillColor(c, 1, 1, 1, 1);
        CGContextFillRect(c,
                          CGRectMake(a.left - port.left, port.bottom - a.bottom, a.right - a.left, a.bottom - a.top));
        CGContextRestoreGState(c);
    }
    int16_t result = UpdateDrawing(window) ? 0 : 1;
    if (CurrentTracker) {
        AdjustOrigin(window, &(**StateOf(window)).activeRect);
        result = QVSendMessage(CurrentTracker->image.classProc, kMsgDraw, window, &CurrentTracker->image);
    }
    CleanupDrawing();
    CurrentWindowDrawn = 0;
    DoneWithQuartzDrawing(window, prepared);
    return result;
}

int16_t InProc(DocWindow window)
{
    WStateHandle state = StateOf(window);
    if (!state)
        return 0;
    // A page made in another window comes in below this window's toolbar strip.
    (**state).topInset = int16_t(kStatusStripHeight + GetWindowToolbarHeight(window));
    Rect bounds{};
    GetWindowPortBounds(window, &bounds);
    bounds.left = int16_t(bounds.left + (**state).leftInset);
    SetPortOf(window);
    if (QVSendMessage(ProcedureID(SplitWindClass), kMsgCheckForSplit, window, nullptr)) {
        const Rect right = {bounds.top, int16_t(bounds.right - 15), bounds.bottom, bounds.right};
        const Rect bottom = {int16_t(bounds.bottom - 15), bounds.left, bounds.bottom, bounds.right};
        InvalWindowRect(window, &right);
        InvalWindowRect(window, &bottom);
        if (DrawWindowDirty) {
            const Rect content = (**state).viewRect;
            InvalWindowRect(window, &content);
        }
    } else {
        InvalWindowRect(window, &bounds);
    }
    DrawWindowDirty = 0;
    GetSelectedInfo(window);
    if (IsDrawWindow(window))
        (**state).flags |= kDrawingShown;
    QVSendMessage((**state).classProc, kMsgSizeStructure, window, nullptr);
    InstallToolbar(window, kDrawToolbar, false);
    (**state).updateInterrupted = 0;
    QVSetMenuBar(window);
    SetScrollButton(window);
    // The strip's buttons take the page's title and lit view button now: with the strip size cleared the
    // window's later draws show the buttons as they stand, not the strip anew.
    DrawScrollBarButtons(window);
    (**state).hStripSize = 0;
    if (IsDrawWindow(window))
        if (NoteBookRec* nb = NotebookHeader(GetNoteBookForQVWindow(window)))
            nb->lastPageId = (**state).drawingID;
    ChartClass(kMsgIn, window, nullptr);
    // The applicator shows the page's layout.
    if (OtherInfoHandle info = OtherInfoHandle((**state).otherInfo);
        IsValidHdl(info) && GetHandleSize(info) >= Size(sizeof(OtherInfoRec)) && (**info).masterState)
        SetPickerToID((**info).masterId);
    ShowStatusFields(window, true);
    DrawDrawInfo(window);
    (**state).pageDrawn = 0;
    DrawWindClass(kMsgCalcText, window, nullptr);
    InstallDrawKeyHandler(window);
    SetNotebookTitle(GetNoteBookForQVWindow(window));
    return 1;
}

int16_t OutProc(DocWindow window)
{
    WStateHandle state = StateOf(window);
    if (!state)
        return 0;
    TXEndInPlaceEdit(window);
    if (!(state = StateOf(window)))
        return 0;
    SetPortOf(window);
    if (SetPolyMode(0))
        SetToolPalette(window, 0);
    (**state).flags &= ~kDrawingShown;
    (**state).pageDrawn = 0;
    CommitUndo(window);
    ChartClass(kMsgOut, window, nullptr);
    UnHiliteAll(window, ElementTableHandle());
    Rect active = (**state).activeRect;
    ClearRulerGuides(window, &active);
    ShowStatusFields(window, false);
    RemoveDrawKeyHandler(window);
    QVSetFontInfoForSelection(kFontSelectionQDType, 0, nullptr, nullptr);   // the panel no longer speaks to the page
    return 1;
}

int16_t ActivateProc(DocWindow window)
{
    WStateHandle state = StateOf(window);
    if (!state)
        return 0;
    gAllowInterrupt = 1;
    (**state).flags &= ~kNotActivated;
    if ((**state).updateInterrupted && TickCount() - (**state).updateInterrupted > kInterruptTicks) {
        const Rect content = (**state).viewRect;
        InvalWindowRect(window, &content);
        (**state).updateInterrupted = 0;
    }
    ScrollWindClass(kMsgActivate, window, nullptr);
    SetPortOf(window);
    OptimizeColors(window, 0, nullptr);
    ActivateMovies(window, true);
    UpdatePaletteFor(window);
    if (ToolPaletteIsOpen())
        ShowToolPalette();
    HideShowLibraries(true);
    DrawWindClass(kMsgCalcText, window, nullptr);
    SetPortOf(window);
    return 1;
}

int16_t DeactivateProc(DocWindow window)
{
    TXEndInPlaceEdit(window);
    WStateHandle state = StateOf(window);
    if (!state)
        return 0;
    gAllowInterrupt = 0;
    ScrollWindClass(kMsgDeactivate, window, nullptr);
    SetPortOf(window);
    ActivateMovies(window, false);
    SetToolPalette(window, 0);
    HideToolPalette();
    Rect active = (**state).activeRect;
    ClearRulerGuides(window, &active);
    return 1;
}

// A frame the user drags from the click for a new chart: the chart is generated there. A click without a
// drag places the frame of the last size with its corner at the click. 1 made, 0 failed.
int16_t MakeChartInFrame(DocWindow window, Point click)
{
    LargePointRec at{};
    LocalToLarge(window, click, &at);
    LargeRectRec frame = NewChartsPlotFrame;
    LargeRectRec dragged{};
    if (DragRect(window, &dragged, at.v, at.h) == 1) {
        frame = dragged;
    } else {
        OffsetLRect(&frame, at.h - frame.left, at.v - frame.top);
    }
    NormalLRect(&frame);
    if (frame.bottom == frame.top)
        frame.bottom += 1;
    if (frame.right == frame.left)
        frame.right += 1;
    NewChartsPlotFrame = frame;
    if (NewCharts3dOptions)
        Make3DFromRect(&frame, reinterpret_cast<Options3dRec*>(*NewCharts3dOptions));
    chartFromNewChart = 1;
    const int16_t made = GenerateChart();
    chartFromNewChart = 0;
    DeleteHandle(NewCharts3dOptions);
    NewCharts3dOptions = nullptr;
    UserMakePlotframe = 0;
    return made;
}

// A double click on a chart placeholder asks for the new chart that takes its place once the click is over;
// one on an organisation-chart placeholder turns it into an organisation chart of the page's outline group.
// The placeholder stays chosen only for that chart.
void FinishPlaceholderClick()
{
    const int16_t what = DoubleClickChartProto;
    if (!what)
        return;
    DoubleClickChartProto = 0;
    if (what == 1)
        PlotItemDo(FOUR_CHAR_CODE("CHTN"));
    else if (what == -1)
        if (const DocWindow window = GetCurrentDocumentWindow(); window && window != kTossedDocWindow)
            ConvertOrgProto(window);
    ChartProtoSheetID = -1;
    ProtoChartToUse = -1;
}

int16_t ClickProc(DocWindow window, ClickRec* click)
{
    WStateHandle state = StateOf(window);
    if (!state || !click)
        return 0;
    // The ruler strips: above the page area's top or left of its left edge (the rulers lie below the status
    // strip, so the rulers' own sizes alone would miss the top ruler).
    if (click->where.v < (**state).topInset + (**state).labelHeight
        || click->where.h < (**state).leftInset + (**state).labelWidth)
        return 1;
    // A click in the text edited in place goes to it; anywhere else ends that edit first.
    ElementTableHandle edited;
    if (const int16_t index = TXEditedElement(window, &edited); index >= 0 && IsElementTable(edited)
                                                              && index < (**edited).capacity) {
        LargePointRec at{};
        LocalToLarge(window, click->where, &at);
        const ElementRec* e = ElementAt(edited, index);
        if (LPtInRect(&e->bounds, &at))
            return QVSendMessage(e->classProc, kMsgTextClick, window, click), int16_t(1);
        TXEndInPlaceEdit(window);
        if (!(state = StateOf(window)))
            return 0;
    }
    Rect active = (**state).activeRect;
    ClearRulerGuides(window, &active);
    if (UserMakePlotframe && !MakeChartInFrame(window, click->where))
        return 0;
    state = StateOf(window);
    const int16_t tool = (**state).currentTool;
    if (tool == kMagnifier) {
        ShiftScale((click->modifiers & kOptionKey) ? -1 : 1, &click->where);
        return 1;
    }
    bool create = true;
    bool toolRules = true;
    if (PolyMode == 1) {
        NewPolyPoint(window, click->where);
        create = false;
    } else if (PolyMode == 2) {
        NewBezierPoint(window, click->where, click->clickCount >= 2);
        create = false;
        toolRules = false;
    }
    if (toolRules) {
        if (tool == 0 || IsSpecialTool(tool)) {
            // A click that no element takes drags a rubber band.
            create = false;
            if (!ClickOn(window, click))
                DragAround(window, click->where, 0);
        } else if (tool == kTextTool) {
            // A click on no text makes a text box.
            create = !ClickOn(window, click);
        }
    }
    if (create && PolyMode == 0) {
        CommitUndo(window);
        UnHiliteAll(window, ElementTableHandle());
        if (tool == kPenTool) {
            SetDirty(1);
            DoFreehand(window, click);
        } else {
            ProcPtr cls = 0;
            ToolToClass(tool, &cls);
            if (auto* proc = ProcedureOf<int16_t(int16_t, DocWindow, void*)>(cls)) {
                SetDirty(1);
                CreateObject(window, proc, click->where, click->noTrack);
            }
        }
        ClipRect(&wideOpen);
        if (!PolyMode && !IsToolLocked())
            SetToolPalette(window, 0);
    }
    if (tool >= 100)
        TemplateToolClass(kMsgSetTool, 0, nullptr);
    GetSelectedInfo(window);
    UpdatePaletteFor(window);
    ClipRect(&wideOpen);
    FinishPlaceholderClick();
    return 1;
}

// The cursor of a 'CURS' resource; nothing changes without it.
void ShowCursorResource(int16_t id)
{
    if (CursHandle cursor = GetCursor(id))
        SetCursor(*cursor);
}

int16_t MouseMovedProc(DocWindow window, const Point* global)
{
    WStateHandle state = StateOf(window);
    if (!state || !global)
        return 0;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPortOf(window);
    Point local = *global;
    GlobalToLocal(&local);
    const Rect active = (**state).activeRect;
    // The value of a chart point shows beside the arrow; anywhere else the floating label goes.
    bool valueShown = false;
    if (PtInRect(local, &active) && !PtInActiveMovie(window, *global)) {
        if (UserMakePlotframe) {
            SetThemeCursor(kThemeArrowCursor);
            ShowCursorResource(kPlotFrameCursor);
        } else {
            const int16_t tool = (**state).currentTool;
            switch (tool) {
            case 0:
                SetThemeCursor(kThemeArrowCursor);
                ShowValueUnderMouse(window, local);
                valueShown = true;
                break;
            case kPolygonTool:
                SetThemeCursor(kThemeArrowCursor);
                ShowCursorResource(kPolygonCursor);
                break;
            case kMagnifier:
                ShowCursorResource((GetCurrentKeyModifiers() & kOptionKey) ? kZoomOutCursor : kZoomInCursor);
                break;
            case kTextTool: SetThemeCursor(kThemeIBeamCursor); break;
            case kFirstDropperTool:
            case kFirstDropperTool + 1:
            case kFirstDropperTool + 2:
            case kFirstDropperTool + 3: ShowCursorResource(int16_t(kDropperCursors + tool - kFirstDropperTool)); break;
            default: SetThemeCursor(kThemeCrossCursor); break;
            }
            if ((**state).pageDrawn)
                DrawRulerGuides(window, &active, local, 0);
        }
    } else {
        SetThemeCursor(kThemeArrowCursor);
    }
    if (!valueShown)
        UpdateFloatingLabel(nullptr, Point{});
    UpdateStatusBox(window, kStatusLocation);
    SetPort(saved);
    return 1;
}

int16_t NudgeSelection(DocWindow window, const LargePointRec* offset)
{
    ElementTableHandle table = PageTable(window);
    if (!table || !offset)
        return 0;
    LargeRectRec bounds{};
    if (TableLRect(window, table, &bounds, 1, nullptr) < 0)
        return 0;
    OffsetATable(window, table, 1, offset->v, offset->h);
    InvalXRect(window, &bounds);
    OffsetLRect(&bounds, offset->h, offset->v);
    InvalXRect(window, &bounds);
    return 0;
}

// Mac virtual key codes the page reads.
enum : uint32_t {
    kKeyReturn = 36, kKeySpace = 49, kKeyDelete = 51, kKeyEscape = 53, kKeyHome = 115, kKeyPageUp = 116,
    kKeyEnd = 119, kKeyPageDown = 121, kKeyLeft = 123, kKeyRight = 124, kKeyDown = 125, kKeyUp = 126,
};

// The page's keys. A key the page acts on is reported handled, so no later handler acts on it again; only a
// key that changed the page marks the document changed. An arrow moves the selection by one step: a point,
// or with shift the grid spacing of that direction.
OSStatus HandleDrawKeys(EventHandlerCallRef, EventRef event, void* userData)
{
    const DocWindow window = DocWindow(reinterpret_cast<uintptr_t>(userData));
    WStateHandle state = StateOf(window);
    if (!window || !state || !event)
        return eventNotHandledErr;
    uint32_t key = 0, modifiers = 0;
    char character = 0;
    if (GetEventParameter(event, kEventParamKeyCode, typeUInt32, nullptr, sizeof key, nullptr, &key) != noErr)
        return eventNotHandledErr;
    GetEventParameter(event, kEventParamKeyModifiers, typeUInt32, nullptr, sizeof modifiers, nullptr, &modifiers);
    GetEventParameter(event, kEventParamKeyMacCharCodes, typeChar, nullptr, sizeof character, nullptr, &character);
    // A text edited in place on the page takes the keys.
    ElementTableHandle edited;
    if (const int16_t index = TXEditedElement(window, &edited); index >= 0 && IsElementTable(edited)
                                                              && index < (**edited).capacity) {
        TXKeyRec rec{uint8_t(character), key, modifiers};
        QVSendMessage(ElementAt(edited, index)->classProc, kMsgKey, window, &rec);
        return noErr;
    }
    if (SetPolyMode(0))
        SetToolPalette(window, 0);
    if ((modifiers & kCommandKey) && (modifiers & kOptionKey)) {
        // Command-option-R toggles a selected chart's baseline.
        const OtherInfoRec* info = PageInfo(window);
        if (uint8_t(character) != 0xA8 || !info || info->selChartId == 0 || info->selChartId == -1)
            return eventNotHandledErr;
        int16_t chart = info->selChartId;
        ToggleBaseline = 1;
        ChartClass(kMsgShowChart, window, &chart);
        ToggleBaseline = 0;
        SetDirty(1);
        return noErr;
    }
    int32_t dv = 0, dh = 0;
    switch (key) {
    case kKeyReturn: SetToolPalette(window, 0); return noErr;
    case kKeySpace: SetToolPalette(window, -1); return noErr;
    case kKeyDelete:
        if (!HasSelection(window))
            return eventNotHandledErr;
        ClearItemDo(FOUR_CHAR_CODE("clea"));
        return noErr;
    case kKeyEscape: UnHiliteAll(window, ElementTableHandle()); return noErr;
    case kKeyPageUp:
    case kKeyPageDown: {
        ScrollRec scroll{};
        scroll.window = window;
        scroll.direction = key == kKeyPageUp ? kScrollPageUp : kScrollPageDown;
        DrawWindClass(kMsgScroll, window, &scroll);
        return noErr;
    }
    case kKeyLeft: dh = -1; break;
    case kKeyRight: dh = 1; break;
    case kKeyDown: dv = 1; break;
    case kKeyUp: dv = -1; break;
    default: return eventNotHandledErr;
    }
    if (!HasSelection(window))
        return noErr;
    RulerRec ruler;
    WindowRuler(window, &ruler);
    const bool grid = modifiers & kShiftKey;
    const LargePointRec offset = {dv * (grid ? ruler.spacing.v : 256), dh * (grid ? ruler.spacing.h : 256)};
    QVSendMessage((**state).classProc, kMsgNudge, window, const_cast<LargePointRec*>(&offset));
    SetDirty(1);
    return noErr;
}

// Tells the font panel the text attributes the page reports, while the page's window is the active one:
// font, style and size; the panel's choices come back to the window.
void UpdateTextInfo(DocWindow window)
{
    if (!window || !IsWindowActive(window))
        return;
    FontSelectionQDStyle style{};
    style.fontFamily = textStuff.font;
    style.fontStyle = textStuff.style;
    style.size = uint16_t(uint8_t(textStuff.size));
    QVSetFontInfoForSelection(kFontSelectionQDType, 1, &style, GetWindowEventTarget(window));
}

// The one selected element of the page, -1 when none or several are.
int16_t LoneSelected(ElementTableHandle table)
{
    int16_t only = -1, count = 0;
    if (table)
        ForEachLinked(table, [&](int16_t i) {
            if (ElementAt(table, i)->flags & kElemFlagSelected) {
                only = i;
                ++count;
            }
            return count < 2;
        });
    return count == 1 ? only : int16_t(-1);
}

// The attributes of a text element's text: its first character's (rich text) or the selection's.
bool TextElementAttributes(DocWindow window, const ElementRec* e, TextElement* out)
{
    TXHandle text = ExtractTX(window, e, 1);
    if (!text)
        return false;
    TextElement t{};
    if ((**text).flags & kTXFlagRichText) {
        CTFontDescriptorRef descriptor = nullptr;
        GetRTFTextAttributes(&t, &descriptor, (**text).hText);
        if (descriptor)
            CFRelease(descriptor);
    } else {
        GetSelAttrib(text, &t, nullptr);
    }
    TXGetAlign(text, &t);
    TXDispose(text);
    *out = t;
    return true;
}

// The text attributes the page reports: those of its single selected text element, else the page's
// defaults for new text; the font panel is told. 1.
int16_t CalcTextProc(DocWindow window)
{
    const OtherInfoRec* info = PageInfo(window);
    textStuff = info ? info->textDefaults : TextElement{};
    ElementTableHandle table = PageTable(window);
    if (const int16_t only = LoneSelected(table); only >= 0 && IsClassTX(ElementAt(table, only)->classProc)) {
        TextElement own{};
        if (TextElementAttributes(window, ElementAt(table, only), &own))
            textStuff = own;
    }
    UpdateTextInfo(window);
    return 1;
}

// A text attribute change (the font panel's, the text menus') for the selection, or for new text when
// nothing is selected. 1.
int16_t SetTextAttribProc(DocWindow window, AttribChangeRec* change)
{
    SetAllText(window, change);
    GetSelectedInfo(window);
    UpdatePaletteFor(window);
    SetPortWindowPort(window);
    return 1;
}

// What kMsgCheckMenu points at.
struct MenuCheckRec {
    DocWindow window;
    uint32_t command;
};

int16_t CheckProc(DocWindow window, const MenuCheckRec* check)
{
    if (!check)
        return 0;
    switch (check->command) {
    case FOUR_CHAR_CODE("INSE"): return 1;
    case FOUR_CHAR_CODE("clea"):
        return HasSelection(window) ? 1 : 0;   // possible even with a layout placeholder selected
    case FOUR_CHAR_CODE("DUPL"): return !ProtoIsSelected && HasSelection(window) ? 1 : 0;
    case FOUR_CHAR_CODE("copy"):
    case FOUR_CHAR_CODE("cut "): return !ProtoIsSelected && HasSelection(window) ? 1 : 0;
    case FOUR_CHAR_CODE("past"):
        return CheckScrap(kClipDrawing) || CheckScrap(kClipPicture) || CheckScrap(kClipText) || CheckScrap(kClipCells)
                       || CheckScrap(kClipPDF)
                   ? 1
                   : 0;
    case FOUR_CHAR_CODE("sall"): {
        // Something left to select: with everything selected already the command would change nothing.
        ElementTableHandle table = PageTable(window);
        bool unselected = false;
        if (table)
            ForEachLinked(table, [&](int16_t i) {
                unselected = !(ElementAt(table, i)->flags & kElemFlagSelected);
                return !unselected;
            });
        return unselected ? 1 : 0;
    }
    default: return 0;
    }
}

int16_t MenuProc(DocWindow window, const uint32_t* command)
{
    if (!command)
        return 0;
    if (*command == FOUR_CHAR_CODE("DUPL")) {
        SetDirty(1);
        DupDraw(window);
        // A lone chart copied becomes the selected chart.
        ElementTableHandle table = PageTable(window);
        if (const int16_t only = LoneSelected(table); only >= 0) {
            const int16_t type = ElementAt(table, only)->type;
            if (type == kDrawingTypeChart || type == kDrawingTypeChart3D || type == kDrawingTypeMultiChart)
                SelectChart(window, table, only);
        }
    } else if (*command == FOUR_CHAR_CODE("clea")) {
        DeleteDraw(window);
        SetDirty(1);
    } else if (*command == FOUR_CHAR_CODE("copy")) {
        CopyDraw(window);
    } else if (*command == FOUR_CHAR_CODE("cut ")) {
        CutDraw(window);
        SetDirty(1);
    } else if (*command == FOUR_CHAR_CODE("past")) {
        PasteDraw(window);
        SetDirty(1);
    } else if (*command == FOUR_CHAR_CODE("sall")) {
        ElementTableHandle table = PageTable(window);
        if (table) {
            for (int16_t i = (**table).first, steps = 0; i >= 0 && i < (**table).capacity && steps < (**table).capacity;
                 i = ElementAt(table, i)->next, ++steps)
                ElementAt(table, i)->flags |= kElemFlagSelected;
            WStateHandle state = StateOf(window);
            const Rect view = (**state).viewRect;
            InvalWindowRect(window, &view);
        }
    }
    GetSelectedInfo(window);
    UpdatePaletteFor(window);
    return 0;
}

int16_t TrashProc(DocWindow window)
{
    TXEndInPlaceEdit(window);
    WStateHandle state = StateOf(window);
    if (!state)
        return 0;
    ElementTableHandle table = PageTable(window);
    if (table)
        DeleteATable(window, table, 0);
    (**state).classData = Handle();
    DeleteHandle((**state).otherInfo);
    (**state).otherInfo = Handle();
    RemoveDrawWindow(GetCurrentNoteBook(), (**state).drawingID);
    if (QVFontPanelReceiver() == GetWindowEventTarget(window))
        QVSetFontInfoForSelection(kFontSelectionQDType, 0, nullptr, nullptr);
    drawWindDeleted = 1;
    SetToolPalette(0, 0);
    HideToolPalette();
    return ScrollWindClass(kMsgClose, window, nullptr);
}

int16_t BeforeSaveProc(DocWindow window)
{
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPortOf(window);
    TXEndInPlaceEdit(window);
    UnHiliteAll(window, ElementTableHandle());
    // The page is saved with nothing selected: its selection's attributes are the page's own again.
    GetSelectedInfo(window);
    UpdatePaletteFor(window);
    SetPort(saved);
    return 1;
}

int16_t PageCheckButton(DocWindow window, const ButtonRec* button)
{
    if (!button)
        return 0;
    ChartMenuCheck();
    switch (button->id) {
    case 10242: return window && !AppendingData ? 1 : 0;
    case 10259: return DrawOrBackwindow(window) || SlideWindow(window) ? 1 : 0;
    case 10280: return GotoChartDataCheck() ? 1 : 0;
    default: return DefaultCheckButton(window, button) ? 1 : 0;
    }
}

}   // namespace

void ClearUpdateInterrupted(DocWindow window, int16_t force)
{
    WStateHandle state = StateOf(window);
    if (!window || !state || !(**state).updateInterrupted)
        return;
    if (TickCount() > (**state).updateInterrupted + kInterruptTicks || force) {
        GrafPtr port = nullptr;
        GetPort(&port);
        if (port != GrafPtr(GetWindowPort(window)))
            SetPortOf(window);
        const Rect active = (**state).activeRect;
        InvalWindowRect(window, &active);
        (**state).updateInterrupted = 0;
    }
}

Boolean GraphicTemplateSelected(DocWindow window)
{
    const OtherInfoRec* info = PageInfo(window);
    ElementTableHandle table = PageTable(window);
    if (!info || !table || !info->oneSelected || info->severalSelected)
        return false;
    for (int16_t i = (**table).first, steps = 0; i >= 0 && i < (**table).capacity && steps < (**table).capacity;
         i = ElementAt(table, i)->next, ++steps) {
        const ElementRec* e = ElementAt(table, i);
        if (e->flags & kElemFlagSelected)
            return e->type == 125 || (e->type == kDrawingTypeRect && (e->flags & 0x20000));
    }
    return false;
}

void InstallDrawKeyHandler(DocWindow window)
{
    RemoveDrawKeyHandler(window);
    WStateHandle state = StateOf(window);
    if (!state)
        return;
    const EventTypeSpec rawKey = {kEventClassKeyboard, kEventRawKeyDown};
    EventHandlerRef handler = nullptr;
    if (InstallWindowEventHandler(window, HandleDrawKeys, 1, &rawKey,
                                  reinterpret_cast<void*>(uintptr_t(window)), &handler) == noErr)
        if ((state = StateOf(window)))
            (**state).keyHandler = handler;
}

void RemoveDrawKeyHandler(DocWindow window)
{
    WStateHandle state = StateOf(window);
    if (!state || !(**state).keyHandler)
        return;
    RemoveEventHandler((**state).keyHandler);
    (**state).keyHandler = nullptr;
}

void ShowStatusFields(DocWindow window, bool show)
{
    for (int16_t id = 1; id <= 6; ++id) {
        ControlRef control = 0;
        const ControlID controlId = {kStatusControlSignature, id};
        if (GetControlByID(window, &controlId, &control) == noErr && control)
            SetControlVisibility(control, show, true);
    }
}

int16_t DrawWindClass(int16_t message, DocWindow window, void* data)
{
    switch (message) {
    case kMsgNew:
    case kMsgOld:
        return NewDrawingPageProc(message, static_cast<WindowCreationRec*>(data));
    case kMsgDrawContent:
        return DrawProc(window);
    case kMsgActivate:
        return ActivateProc(window);
    case kMsgDeactivate:
        return DeactivateProc(window);
    case kMsgContentClick:
        return ClickProc(window, static_cast<ClickRec*>(data));
    case kMsgIdle:
        ClearUpdateInterrupted(window, 0);
        return 1;
    case kMsgMenuCommand:
        return MenuProc(window, static_cast<const uint32_t*>(data));
    case kMsgCheckMenu:
        return CheckProc(window, static_cast<const MenuCheckRec*>(data));
    case kMsgCalcText:
        return CalcTextProc(window);
    case kMsgGetAttributes:
        if (auto* change = static_cast<AttribChangeRec*>(data)) {
            change->text = textStuff;
            change->fontDescriptor = nullptr;
        }
        return 1;
    case kMsgSetAttributes:
        return SetTextAttribProc(window, static_cast<AttribChangeRec*>(data));
    case kMsgSetGraphics:
        SetAllGraphics(window, static_cast<AttribChangeRec*>(data));
        return 1;
    case kMsgTrash:
        return TrashProc(window);
    case kMsgIn:
        return InProc(window);
    case kMsgOut:
        return OutProc(window);
    case kMsgBeforeSave:
        return BeforeSaveProc(window);
    case kMsgCheckButton:
        return PageCheckButton(window, static_cast<const ButtonRec*>(data));
    case kMsgDoButton:
        CommitUndo(window);
        return DefaultDoButton(window, static_cast<const ButtonRec*>(data)) ? 1 : 0;
    case kMsgMouseMoved:
        return MouseMovedProc(window, static_cast<const Point*>(data));
    case kMsgNudge:
        return NudgeSelection(window, static_cast<const LargePointRec*>(data));
    case kMsgNextView:
        return GotoSorterView(window);
    case kMsgPreviousView:
        return GotoDataView(window);
    case kMsgPrint:
        return drawing_pages::PrintProc(window, static_cast<QVPrintInfo*>(data));
    default:
        return ScrollWindClass(message, window, data);
    }
}
