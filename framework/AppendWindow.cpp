// AppendWindow.cpp - the append-data window (see the header).
#include "framework/AppendWindow.h"

#include "chart/engine/ChartData.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/objects/ChartAppend.h"
#include "chart/objects/ChartObjects.h"
#include "chart/objects/ChartUpdate.h"
#include "chart/objects/NewChart.h"
#include "chart/objects/PlotFrames.h"
#include "chart/objects/SelectedChart.h"
#include "core/ResourceStrings.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/ShowSheets.h"
#include "document/windows/DocumentWindows.h"
#include "drawing/editor/ElementTables.h"
#include "framework/ClassMessages.h"
#include "framework/InterfaceUtilities.h"
#include "framework/WindowClasses.h"
#include "framework/WindowEvents.h"
#include "framework/WindowState.h"
#include "framework/WindowTable.h"
#include "toolbox/appearance/Appearance.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstring>
#include <string>

// Creates, draws and answers a small floating window while the user picks a chart's cells, then
// carries the request through. AppDataWindClass passes the window's messages to the creation,
// drawing, click and activation routines. AppendingType steers the work: 1 and 2 rebuild an
// existing chart through ReviseLibraryAppend, 3 makes a new one through ChartAppend, and 4 means
// the titles part has taken over the window. The perform button closes the window first with
// TossAppendWind, which keeps AppendingChartID because the rebuild reads it. SetRsrcID has to run
// before texts are read, since it picks their string list.
int16_t ChartProtoItemID = -1;
uint8_t DrawWindowDirty = 0;
int16_t AppRsrcID = 1497;
int16_t AppBoxWidth = 150;
int16_t AppBoxHeight = 70;
int16_t AppWindowHeight = 155;

namespace {

constexpr int16_t kTitlesList = 1496;
constexpr int16_t kButtonHeight = 20;
constexpr int16_t kDisabled = 255;

}  // namespace

std::string AppendWindowString(int16_t list, int16_t item)
{
    // The list routine fills a length-prefixed string, and the zeroed buffer gives an empty result
    // if nothing is written to it.
    unsigned char s[256] = {};
    QVGetIndString(s, list, item);
    return std::string(reinterpret_cast<const char*>(s + 1), s[0]);
}

namespace {

std::string IndString(int16_t list, int16_t item)
{
    return AppendWindowString(list, item);
}

CFStringRef MakeCFString(const std::string& text)
{
    // The caller owns the result and must release it. It is null when the bytes are not valid
    // UTF-8, so callers test it first.
    return CFStringCreateWithCString(nullptr, text.c_str(), kCFStringEncodingUTF8);
}

// The width of a button title in the window's font.
int16_t TextWidthOf(const std::string& text)
{
    CFStringRef string = MakeCFString(text);
    if (!string)
        return 0;
    Point bounds{0, 0};
    int16_t baseline = 0;
    // Measures in the current port's font, which is why NewProc makes the new window the port
    // beforehand. Without wrapping, bounds.h comes back as the natural width of the text.
    GetThemeTextDimensions(string, kThemeCurrentPortFont, kThemeStateActive, false, &bounds, &baseline);
    CFRelease(string);
    return bounds.h;
}

// The reference stored in the control is the link back to it: AppendWindowControl searches by it
// and the click routines switch on it.
ControlRef Button(DocWindow window, const Rect& r, const std::string& title, int16_t reference)
{
    Str255 s{};
    const size_t n = std::min<size_t>(title.size(), 255);
    s[0] = uint8_t(n);
    std::memcpy(s + 1, title.data(), n);
    return NewControl(window, &r, s, true, 0, 0, 1, pushButProc, reference);
}

}  // namespace

ControlRef AppendWindowControl(DocWindow window, int16_t reference)
{
    ControlRef root = 0;
    if (GetRootControl(window, &root) != noErr)
        return 0;
    uint16_t count = 0;
    CountSubControls(root, &count);
    for (uint16_t i = 1; i <= count; ++i) {
        ControlRef c = 0;
        if (GetIndexedSubControl(root, i, &c) == noErr && reinterpret_cast<intptr_t>(GetControlReference(c)) == reference)
            return c;
    }
    return 0;
}

namespace {

ControlRef ControlOf(DocWindow window, int16_t reference)
{
    return AppendWindowControl(window, reference);
}

int16_t TopOffset(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    return state ? (**state).topInset : int16_t(0);
}

std::string WindowTitle(DocWindow window)
{
    if (!window)
        return {};
    CFStringRef title = nullptr;
    if (CopyWindowTitleAsCFString(window, &title) != noErr || !title)
        return {};
    char buffer[512] = {};
    CFStringGetCString(title, buffer, sizeof buffer, kCFStringEncodingUTF8);
    CFRelease(title);
    return buffer;
}

// The message with its one placeholder (^0) replaced by the argument, at most 256 bytes; the text of the
// argument is never read as a pattern.
std::string FormatMessage(const std::string& pattern, const std::string& argument)
{
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '^' && i + 1 < pattern.size() && pattern[i + 1] == '0') {
            out += argument;
            ++i;
        } else {
            out += pattern[i];
        }
    }
    if (out.size() > 256) {
        // If a two-byte character occupies bytes 255 and 256, byte 256 is a continuation byte, so
        // the cut moves back to 255 and the whole character is dropped.
        size_t cut = 256;
        while (cut > 0 && (uint8_t(out[cut]) & 0xC0) == 0x80)
            --cut;   // never split a UTF-8 character
        out.resize(cut);
    }
    return out;
}

// Lays the window out from the widest button title, all seven buttons sharing the width w = widest
// + 30. A widest title of 50 gives w = 80, a text box 254 wide and a window 275 wide. The title
// buttons begin at 3 * 80 + 35 = 275, exactly at the right edge, so widening the window is enough
// to reveal them.
int16_t NewProc()
{
    WindowCreationRec rec{};
    rec.kind = kWindowKindFloat;
    if (FloatWindClass(kMsgNew, 0, &rec) != 1 || !rec.window)
        return 0;
    const DocWindow window = rec.window;
    ChangeWindowAttributes(window, 0, kWindowCloseBoxAttribute);
    HideShowLibraries(false);
    SetPortWindowPort(window);
    AppDataWindow = window;
    const int16_t t = TopOffset(window);

    // AppRsrcID must match the current request before the button titles are measured and created
    // from it.
    SetRsrcID();
    int16_t widest = 0;
    for (int16_t item = 2; item <= 4; ++item)
        widest = std::max(widest, TextWidthOf(IndString(AppRsrcID, item)));
    for (int16_t item = 5; item <= 8; ++item)
        widest = std::max(widest, TextWidthOf(IndString(kTitlesList, item)));
    const int16_t w = int16_t(widest + 30);

    // The push buttons start at the origin because their row depends on AppBoxHeight, which is
    // worked out further down; MoveControl places them then.
    for (int16_t i = 0; i < 3; ++i) {
        const Rect r{0, 0, kButtonHeight, w};
        ControlRef c = Button(window, r, IndString(AppRsrcID, int16_t(2 + i)), int16_t(kAppendPerform + i));
        if (i == 1 && c && !CheckForChartTitles())
            HiliteControl(c, kDisabled);
    }
    AppBoxWidth = int16_t(3 * w + 14);
    for (int16_t i = 0; i < 4; ++i) {
        const Rect r{int16_t(t + 10 + 30 * i), int16_t(3 * w + 35), int16_t(t + 30 + 30 * i), int16_t(4 * w + 35)};
        Button(window, r, IndString(kTitlesList, int16_t(5 + i)), int16_t(kAppendFirstTitleSlot + i));
    }
    // The last title button ends at t + 120, so t + 127 leaves 7 pixels below it. With t = 0 the
    // height is 127 and the box height 127 - 36 = 91, which puts the push buttons at y 98 to 118.
    AppWindowHeight = std::max<int16_t>(AppBoxHeight, int16_t(t + 127));
    AppBoxHeight = int16_t(AppWindowHeight - 36 - t);
    for (int16_t i = 0; i < 3; ++i)
        if (ControlRef c = ControlOf(window, int16_t(kAppendPerform + i)))
            MoveControl(c, int16_t(7 + i * (w + 7)), int16_t(AppBoxHeight + t + 7));

    if (WStateHandle state = GetWindowState(window)) {
        (**state).classProc = ProcedureID(AppDataWindClass);
        (**state).flags |= 0x20;   // no close box
    }
    SizeWindow(window, int16_t(AppBoxWidth + 21), AppWindowHeight, true);
    if (const DocWindow document = GetCurrentDocumentWindow()) {
        Rect bounds{};
        GetWindowBounds(document, kWindowContentRgn, &bounds);
        MoveWindow(window, int16_t(bounds.left + 40), int16_t(bounds.bottom - AppWindowHeight - 30), false);
    }
    if (AppendingType < 4) {
        ChangeWindowAttributes(window, 0, kWindowCloseBoxAttribute);
        ShowWindow(window);
        Rect all{};
        GetWindowPortBounds(window, &all);
        InvalWindowRect(window, &all);
    }
    return 1;
}

int16_t DrawProc(DocWindow window)
{
    // The type may have become 4 since the window was created, so the list is chosen again before
    // drawing from it.
    SetRsrcID();
    DrawControls(window);
    std::string argument;
    // The titles part names the perform button in its message; otherwise the argument is the title
    // of the AppendingWP window. When a title cannot be had, the placeholder becomes empty text.
    if (AppRsrcID == kTitlesList) {
        if (ControlRef perform = ControlOf(window, kAppendPerform)) {
            CFStringRef title = nullptr;
            if (CopyControlTitleAsCFString(perform, &title) == noErr && title) {
                char buffer[512] = {};
                CFStringGetCString(title, buffer, sizeof buffer, kCFStringEncodingUTF8);
                CFRelease(title);
                argument = buffer;
            }
        }
    } else {
        argument = WindowTitle(AppendingWP);
    }
    const std::string message = FormatMessage(IndString(AppRsrcID, 1), argument);
    const int16_t t = TopOffset(window);
    // The right edge lines up with that of the cancel button: for w = 80 both lie at x 261.
    Rect box{int16_t(t + 7), 7, int16_t(AppBoxHeight + t), int16_t(AppBoxWidth + 7)};
    FrameRect(&box);
    InsetRect(&box, 2, 2);
    TextFont(IntlSmallFont());
    TextSize(IntlSmallFontSize());
    if (CFStringRef text = MakeCFString(message)) {
        DrawThemeTextBox(text, kThemeCurrentPortFont, kThemeStateActive, true, &box, teFlushLeft, nullptr);
        CFRelease(text);
    }
    return 1;
}

// Back to the sheet the request started from.
void ShowStartSheet()
{
    DisplayToken(SheetToken(AppendingSheetToken));
}

void ShowDestinationDrawing()
{
    if (const NoteBookRec* nb = NotebookHeader(GetCurrentNoteBook()))
        if (nb->lastDrawingMade.id >= 0)
            DisplaySheet(GetCurrentDocumentWindow(), nb->lastDrawingMade.id, -1);
}

int16_t ClickProc(DocWindow window, ClickRec* click)
{
    if (FloatWindClass(kMsgClick, window, click) != 0)
        return 1;
    if (!click)
        return 0;
    SetPortWindowPort(window);
    // The click arrives in global coordinates, while FindControl and TrackControl work in the
    // window's own.
    Point local = click->where;
    WindowGlobalToLocal(window, &local);
    ControlRef control = 0;
    if (!FindControl(local, window, &control) || !control)
        return 0;
    if (!TrackControl(control, local, nullptr))
        return 0;
    switch (int16_t(reinterpret_cast<intptr_t>(GetControlReference(control)))) {
    case kAppendPerform: {
        TossAppendWind();
        DrawWindowDirty = 1;
        if (AppendingType == 1 || AppendingType == 2) {
            // An answer of 0 leaves AppendingChartID and AppendingType as they were, so reopening
            // the window lets the user choose other cells for the same request.
            if (ReviseLibraryAppend(1) == 0)
                AppDataWindClass(kMsgNew, 0, nullptr);
            return 1;
        }
        if (AppendingType == 3)
            return ChartAppend(1);
        return 1;
    }
    case kAppendTitles:
        return TitleWindClass(kMsgNew, window, nullptr);
    default:
        TossAppendWind();
        DrawWindowDirty = 1;
        if (AppendingType == 1 || AppendingType == 2) {
            AppendingChartID = -1;
            ShowStartSheet();
        } else if (AppendingType == 3) {
            ChartProtoSheetID = -1;
            ShowDestinationDrawing();
        }
        return 1;
    }
}

// The frontmost visible document-class window.
DocWindow FrontDocumentWindow()
{
    return GetFrontWindowOfClass(kDocumentWindowClass, true);
}

int16_t ActivationProc(DocWindow window)
{
    ControlRef perform = ControlOf(window, kAppendPerform);
    if (!perform)
        return 1;
    const DocWindow front = FrontDocumentWindow();
    // 0 is the normal state and 255 the inactive one. The comparison below avoids setting, and so
    // redrawing, a button that is already right.
    const ControlPartCode want = front && front == GetCurrentDocumentWindow() ? 0 : kDisabled;
    if (GetControlHilite(perform) != want)
        HiliteControl(perform, want);
    return 1;
}

}  // namespace

int16_t AppDataWindClass(int16_t message, DocWindow window, void* data)
{
    switch (message) {
    case kMsgNew:
        return NewProc();
    case kMsgDrawContent:
        return window ? DrawProc(window) : 0;
    case kMsgClick:
        return window ? ClickProc(window, static_cast<ClickRec*>(data)) : 0;
    // These messages concern document windows, so the window argument is ignored in favour of
    // AppDataWindow. The titles part forwards its own activation messages here too.
    case kMsgDocumentActivated:
    case kMsgDocumentDeactivated:
        return AppDataWindow ? ActivationProc(AppDataWindow) : 0;
    default:
        return FloatWindClass(message, AppDataWindow, data);
    }
}

int16_t TossAppendWind()
{
    if (!AppDataWindow)
        return 0;
    AppendingData = 0;
    // The chart id is -1 while the close message runs and returns afterwards: chart 12 becomes -1,
    // then 12 again. Without the restore, ReviseLibraryAppend would have no chart to rebuild.
    // AppendingType is not touched either.
    const int16_t kept = AppendingChartID;
    AppendingChartID = -1;
    FloatWindClass(kMsgClose, AppDataWindow, nullptr);
    AppDataWindow = 0;
    LockOut = 0;
    AppendingChartID = kept;
    // The closed window may have been the current port, so a document window takes its place.
    if (const DocWindow front = FrontDocumentWindow())
        SetPortWindowPort(front);
    else if (const DocWindow current = GetCurrentDocumentWindow())
        SetPortWindowPort(current);
    return 1;
}

int16_t CancelAppendWind()
{
    if (!TossAppendWind())
        return 0;
    AppendingChartID = -1;
    ProtoChartToUse = -1;
    ChartProtoItemID = -1;
    ChartProtoSheetID = -1;
    AppendingNew = 0;
    LockOut = 0;
    AppendingType = 0;
    return 1;
}

// The answer is 0 whether or not a chart was made, so callers cannot read success from it. With
// confirm 0 the request is just dropped.
int16_t ChartAppend(int16_t confirm)
{
    if (confirm) {
        ChartProtoSheetID = -1;
        if (const DocWindow window = GetCurrentDocumentWindow())
            SetPortWindowPort(window);
        if (NewChart(-1) == 0)
            ShowDestinationDrawing();
    }
    AppendingChartID = -1;
    AppendingType = 0;
    return 0;
}

int16_t ReviseLibraryAppend(int16_t)
{
    const DocWindow window = GetCurrentDocumentWindow();
    if (window) {
        SetPortWindowPort(window);
        QVSendMessage(ProcedureID(DataWindClass), kMsgBeforeSave, window, nullptr);
    }
    const int16_t chartId = AppendingChartID;
    ChartDataRec data{};
    if (!GetChartData(chartId, &data))
        FindChartInfo(chartId, AppendingSheetToken.id, &data);
    SheetRef front{};
    GetFrontSheet(window, &front);
    if (!UpdateOld(chartId, 0, 0))
        return 0;
    // Looked up again because the rebuild may have changed the chart's table or index. If its
    // element has a nonzero partId, the sheet that was in front before the rebuild is put back.
    if (GetChartData(chartId, &data)) {
        const ElementRec* e = FindChartElement(ElementTableHandle(data.elementTable), int16_t(data.elementIndex), chartId);
        if (e && e->partId != 0)
            SetFrontSheet(window, GetCurrentNoteBook(), front);
    }
    // The selection step searches the current window's drawing, so the start sheet has to be shown
    // first.
    ShowStartSheet();
    SelectChartAfterRevise(chartId);
    // A pending template resize is used once; going back to -1 keeps it from reaching the next
    // chart revised.
    if (fixedUpProto >= 0) {
        ResizeChartForTemplate(window, WindowDrawingTable(window), fixedUpProto, &fixUpRect);
        fixedUpProto = -1;
    }
    AppendingChartID = -1;
    AppendingType = 0;
    return 1;
}

void SelectChartAfterRevise(int16_t chartId)
{
    const DocWindow window = GetCurrentDocumentWindow();
    const ElementTableHandle table = WindowDrawingTable(window);
    int16_t found = -1;
    // Returning true goes on to the next element and false ends the walk, so at most one element
    // is selected even if several carry this series.
    ForEachLinked(table, [&](int16_t i) {
        ElementRec* e = ElementAt(table, i);
        const bool chart = e->type == kDrawingTypeChart || e->type == kDrawingTypeChart3D
                           || e->type == kDrawingTypeMultiChart;
        if (!chart || e->series != chartId)
            return true;
        e->flags |= kElemFlagSelected;
        found = i;
        return false;
    });
    if (found >= 0)
        SelectChart(window, table, found);
}

void SetRsrcID()
{
    // Types 3 and 4 take precedence over AppendingNew; type 2 with AppendingNew set gives 1498.
    // The list does not follow AppendingType by itself, so this has to run again after the type
    // changes.
    if (AppendingType == 3)
        AppRsrcID = 1499;
    else if (AppendingType == 4)
        AppRsrcID = kTitlesList;
    else
        AppRsrcID = AppendingNew ? 1498 : 1497;
}

int16_t CheckForChartTitles()
{
    // Judges the chart currently loaded in theGeneral, and refuses a type outside the known range.
    const int16_t type = theGeneral.chartType;
    if (type < 0 || type > kChartTypeLast)
        return 0;
    switch (type) {
    case kChartTypePie: case 15: case kChartTypeStackedPie: case kChartTypeTimeLine: case kChartTypePolar:
    case kChartTypeOrg: case kChartTypeBullet: case kChartTypeMultiPie: case kChartTypeTable2: case kChartTypeSpider:
    case kChartTypeMatrixSingle: case kChartTypeMatrixMultiple: case kChartTypeProbability:
    case kChartTypeXYProbability: case kChartTypeQCVariable:
        return 0;
    // Titles are the default: a type within the range but missing from the list above gets an
    // active titles button.
    default:
        return 1;
    }
}
