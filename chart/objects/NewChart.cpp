// NewChart.cpp - new-chart generation: default frames and boxes, the chart's format list and size, the
// generation itself and the installation of the chart element.
#include "chart/objects/NewChart.h"

#include "chart/objects/chooser/PlotDialog.h"
#include "chart/objects/QuickCharts.h"

#include "chart/engine/ChartFonts.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartList.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartTypes.h"
#include "chart/objects/ChartClass.h"
#include "chart/objects/ChartObjects.h"
#include "chart/objects/Gather.h"
#include "chart/objects/MultiChart.h"
#include "core/SparseList.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/ShowSheets.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/DrawingPages.h"
#include "document/windows/library/LibraryRecords.h"
#include "document/windows/outline/OutlineItems.h"
#include "document/windows/SplitWindows.h"
#include "drawing/core/ElementCopy.h"
#include "drawing/core/PolyList.h"
#include "drawing/editor/ElementChanges.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Selection.h"
#include "drawing/elements/ChartLabels.h"
#include "fileio/library/LibraryItems.h"
#include "framework/Alerts.h"
#include "framework/ClassMessages.h"
#include "framework/Utilities.h"
#include "framework/WindowState.h"
#include "shell/preferences/Preferences.h"
#include "shell/WindowPositioning.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/Windows.h"

#include <cstring>

#include <algorithm>

// Makes a new chart from a chosen template and puts it on a drawing page. NewChart settles the
// page, the default frame and the 3D options, then either leaves the user to draw the frame or
// calls GenerateChart. The shared Generate routine takes a new chart id, prepares the format list
// and gathered data, builds the parts through MultiChartClass and installs the element; on failure
// it removes what it made. The steps pass their choices through the globals below, so the
// template, frame and 3D options must be set before generation starts, and ProtoChartToUse goes
// back to -1 once a chart is made or given up.
TemplateDesc NewChartToPlot = {};
int16_t NewChartToPlotOptions = 0;
LargeRectRec NewChartsPlotFrame = {};
// Owned by this code: MakeDef3DOptions replaces the handle, and whoever finishes the generation
// deletes it and sets it to null.
Handle NewCharts3dOptions = nullptr;
int16_t NewChartsToPlot = 1;
// Read by SpecialMove as a place in a grid ten cells wide: the tens give the row and the units the
// column.
int16_t NumChartToPlot = 0;
// Set to 0 when a generation starts, and afterwards holds the status of the step that failed.
int16_t LastChartError = 0;
// Non-zero when the target page existed before the chart and must stay if the chart fails. At 0
// the page was made for the chart and goes with it.
int16_t noTrashPlotWindow = 0;
int16_t UserMakePlotframe = 0;
int16_t ChartProtoSheetID = -1;

namespace {

constexpr int32_t kPoint = 256;
constexpr int16_t kNarrowScreenPixels = 600;
constexpr int16_t kTypeChartProto = 123;
constexpr int16_t kErrorContextChart = 11;     // "The chart could not be made ... (error ^1)."
constexpr int16_t kAlertLibraryChartMissing = 82;
constexpr OSErr kLibraryChartMissing = 17;
constexpr double kTriangleHeight = 0.8660254037844386;   // of an equilateral triangle of side 1

// The larger of the window's screen's available width and its port's width is at most 600 pixels.
bool NarrowScreen(DocWindow window)
{
    Rect available{};
    QVGetAvailableWindowPositioningBounds(GDHandle(), window, &available);
    Rect port{};
    if (window)
        GetWindowPortBounds(window, &port);
    // Taking the larger width means that a window wider than 600 pixels is not narrow even on a
    // small screen. Without a window the port rectangle stays empty and the screen decides alone.
    const int32_t width = std::max<int32_t>(available.right - available.left, port.right - port.left);
    return width <= kNarrowScreenPixels;
}

// The frame of a chart type from the table of default frames, in points from the active area's origin:
// left, top, right, bottom.
struct FrameRow {
    int16_t left, top, right, bottom;
};

// The rows differ in shape: {72, 72, 360, 288} is 288 points wide and 216 high, while {108, 72,
// 324, 288} is a square of 216.
FrameRow DefaultFrameOfType(int16_t type)
{
    switch (type) {
    case kChartTypeBar: case kChartTypeColumn: case kChartTypeLine: case kChartTypeArea: case kChartTypeHiLo:
    case kChartTypeStep: case kChartTypeStackedBar: case kChartTypeStackedColumn: case kChartTypeRange:
    case kChartTypeContourLine: case kChartTypeContourFill: case kChartTypeQCXBar: case kChartTypeQCRS:
    case kChartTypeQCP: case kChartTypeQCUC: case kChartTypeColumnSegmentation: case kChartTypeBarSegmentation:
    case kChartTypeStackedColumnSegmentation: case kChartTypeStackedBarSegmentation: case kChartTypeCake:
    case kChartTypeStackedCake: case kChartTypeFloatingColumn: case kChartTypeFloatingBar:
    case kChartTypeFloatingStackedColumn: case kChartTypeFloatingStackedBar:
        return {72, 72, 360, 288};
    case kChartTypeScatter: case kChartTypePie: case kChartTypeStackedPie: case kChartTypePolar:
    case kChartTypeScatter1XnY: case kChartTypeScatterLine: case kChartTypeScatterLine1XnY: case kChartTypeTernary:
    case kChartTypeSpider: case kChartTypeTernary2: case kChartTypeSurvival: case kChartTypeXYColumn:
    case kChartTypeWaterfall: case kChartTypeIntensityScatter: case kChartTypePairedIntensityScatter:
        return {108, 72, 324, 288};
    case kChartTypeTimeLine: case kChartTypeBullet:
        return {72, 72, 360, 360};
    case kChartTypeOrg: case kChartTypeMultiPie:
        return {36, 36, 288, 288};
    case kChartTypeQCVariable:
        return {72, 72, 360, 576};
    default: {
        // DefaultPlotFrame moved so that its top-left is at (72, 72).
        const int16_t w = int16_t((DefaultPlotFrame.right - DefaultPlotFrame.left) / kPoint);
        // Whole points only: the division by 256 drops any fraction, so a side of 73856 units,
        // 288.5 points, becomes 288.
        const int16_t h = int16_t((DefaultPlotFrame.bottom - DefaultPlotFrame.top) / kPoint);
        return {72, 72, int16_t(72 + w), int16_t(72 + h)};
    }
    }
}

bool IsTernary(int16_t type) { return type == kChartTypeTernary || type == kChartTypeTernary2; }

// The window's element table; null without one.
ElementTableHandle PageTable(DocWindow window)
{
    ElementTableHandle table = WindowDrawingTable(window);
    return IsElementTable(table) ? table : ElementTableHandle();
}

// The general record (part 1) of a format list: 0 or the list error.
OSErr ReadGeneral(Handle formatList, GeneralRec* general)
{
    if (!IsValidHdl(formatList))
        return kListBadHandle;
    return GetListItem(formatList, 0, kPartGeneral, general, sizeof *general);
}

// Removes what a failed chart left in the document's lists: its gather entry and its chart record.
void ForgetChart(int16_t chartId)
{
    // The gather entry is filed under the negated id, the chart record under the id itself.
    if (Handle gather = GetGatherList())
        ClearListItem(gather, 0, int16_t(-chartId));
    DeleteChartItem(chartId, nullptr);
}

}  // namespace

int16_t ScanForChartProto(DocWindow window, LargeRectRec* frame)
{
    // Finds the chart prototype in the window's table. The caller's frame is written only when one
    // is found, and a window without a table gives 0.
    ElementTableHandle table = PageTable(window);
    int16_t found = 0;
    ForEachLinked(table, [&](int16_t i) {
        const ElementRec* e = ElementAt(table, i);
        // With a prototype already chosen, only that index matches, whatever the element's type.
        // Otherwise the first element of the prototype type is taken and remembered in
        // ProtoChartToUse, so later steps use the same one until it is reset to -1.
        if (ProtoChartToUse >= 0 ? i == ProtoChartToUse : e->type == kTypeChartProto) {
            *frame = e->bounds;
            ProtoChartToUse = i;
            found = 1;
        }
        // A false answer ends the walk, so nothing after the first match is looked at.
        return found == 0;
    });
    return found;
}

int16_t MakeDefPlotFrame(DocWindow window, int16_t chartType, LargeRectRec* frame)
{
    const bool narrow = NarrowScreen(window);
    OtherInfoHandle info = WindowOtherInfo(window);
    // On a drawing window in its master state, a prototype's bounds become the frame as they are:
    // neither the table of defaults nor the narrow-screen reduction is applied.
    if (IsDrawWindow(window) && info && (**info).masterState && ScanForChartProto(window, frame))
        return 1;
    // The origin stays at 0, 0 when the window has no state, and the frame is then measured from
    // there.
    LargePointRec origin{0, 0};
    if (WStateHandle state = GetWindowState(window)) {
        const Point topLeft = {(**state).activeRect.top, (**state).activeRect.left};
        LocalToLarge(window, topLeft, &origin);
    }
    const FrameRow row = DefaultFrameOfType(chartType);
    // Points become units of 1/256 point, and the members run top, left, bottom, right, unlike the
    // order in FrameRow.
    LargeRectRec r = {origin.v + row.top * kPoint, origin.h + row.left * kPoint, origin.v + row.bottom * kPoint,
                      origin.h + row.right * kPoint};
    // Makes the frame 36 points smaller each way, then moves it 18 left and 36 up. From an origin
    // of 0, a bar chart's 72, 72, 360, 288 (left, top, right, bottom) becomes 54, 36, 306, 216.
    if (narrow) {
        r.bottom -= 36 * kPoint;
        r.right -= 36 * kPoint;
        OffsetLRect(&r, -18 * kPoint, -36 * kPoint);
    }
    // Done after the reduction so that the height fits the final width: 216 points wide gives
    // about 187 high. The bottom edge stays and the top moves.
    if (IsTernary(chartType))
        r.top = r.bottom - int32_t(double(r.right - r.left) * kTriangleHeight);
    *frame = r;
    return 1;
}

// Fits a 3D box to a frame: the centre goes to the middle, the vertical extent is half the height,
// and the other two are two thirds of the width. A frame 360 by 240 points gives extents of 240,
// 120 and 240. The product is taken in 64 bits so that doubling a large width cannot overflow.
void Make3DFromRect(const LargeRectRec* frame, Options3dRec* options)
{
    const int32_t w = frame->right - frame->left;
    const int32_t h = frame->bottom - frame->top;
    options->centreH = frame->left + int32_t(w * 0.5);
    options->centreV = frame->top + int32_t(h * 0.5);
    options->boxExtent[1] = int32_t(h * 0.5);
    options->boxExtent[0] = options->boxExtent[2] = int32_t(int64_t(2) * w / 3);
}

OSErr MakeDef3DOptions(DocWindow window, int16_t chartType, const LargeRectRec* frame)
{
    // A complete default format list is made just to read the type's 3D options from it, and is
    // deleted again at once.
    ChartListRec made{};
    if (OSErr err = InitChFormat(chartType, &made))
        return err;
    Options3dRec options{};
    GetListItem(made.formatList, 0, kPartOptions3d, &options, sizeof options);   // absent for flat types
    DeleteHandle(made.formatList);
    DeleteHandle(made.dataTypeList);
    theFormatList = nullptr;   // the engine loads its current chart again on next use
    theChartID = -1;
    // The default centre is replaced by the middle of the frame, for flat types too, whose other
    // options stay zero.
    options.centreV = frame->top + (frame->bottom - frame->top) / 2;
    options.centreH = frame->left + (frame->right - frame->left) / 2;
    // On a narrow screen the box keeps three quarters of each extent, so 240 points become 180.
    if (NarrowScreen(window))
        for (int32_t& extent : options.boxExtent)
            extent = extent * 3 / 4;
    // The new handle is filled before the old one is deleted, so running out of memory leaves the
    // earlier options in place.
    Handle copy = NewHandle(sizeof options);
    if (!copy)
        return MemError() != noErr ? MemError() : OSErr(memFullErr);
    BlockMoveData(&options, *copy, sizeof options);
    DeleteHandle(NewCharts3dOptions);
    NewCharts3dOptions = copy;
    return noErr;
}

OSErr SetupChartRec(const TemplateDesc* desc, ChartListRec* record)
{
    if (OSErr err = InitChFormat(desc->chartType, record))
        return err;
    if (!(desc->flags & kTemplateFromLibrary))
        return noErr;
    // The library item's charts, in this machine's form: its first chart's format list replaces the type's
    // defaults.
    Handle formats = nullptr;
    if (Handle stored = GetLibHandle(FOUR_CHAR_CODE("CHRT"), desc->libraryRef, desc->itemId)) {
        // If this gives nothing, the stored handle is still to be disposed of here. Otherwise only
        // the converted handle is, further down.
        Handle charts = MakeANativeChartHandle(stored, desc->version, desc->platform != gl_Platform);
        if (!charts)
            DisposeHandle(stored);
        else if (ListSanity(charts, 0, 1) == noErr) {
            // Starting from key 0 finds the first chart with a positive key. Both the chart list
            // and the format list taken from it must pass ListSanity, and an empty format list
            // counts as missing.
            int16_t key = 0;
            if (GetNextOffset(charts, 0, &key) != 0 && key > 0)
                formats = GetListItemHandle(charts, 0, key);
            if (formats && (GetHandleSize(formats) == 0 || ListSanity(formats, 0, 1) != noErr)) {
                DisposeHandle(formats);
                formats = nullptr;
            }
        }
        if (charts)
            DisposeHandle(charts);
    }
    // The engine's current chart may be the default list about to go: it is loaded again when needed.
    if (theFormatList == record->formatList) {
        theFormatList = nullptr;
        theChartID = -1;
    }
    // The defaults are given up even when the library chart could not be read. The record then
    // holds null, so the caller is not left with a deleted handle.
    DeleteHandle(record->formatList);
    record->formatList = formats;
    if (formats)
        return noErr;
    OKAlert(kAlertLibraryChartMissing);
    return kLibraryChartMissing;
}

int16_t CopyChartSize(int16_t, ChartListRec* record)
{
    GeneralRec general{};
    // For a flat chart the size is its plot frame. A format list whose general record cannot be
    // read is treated the same way.
    if (ReadGeneral(record->formatList, &general) != noErr || !(general.flags & kGeneralFlag3D)) {
        record->plotFrame = NewChartsPlotFrame;
        return 1;
    }
    // Without a complete options record the chart keeps the 3D options already in its format list,
    // and the call still answers 1.
    if (!IsValidHdl(NewCharts3dOptions) || GetHandleSize(NewCharts3dOptions) < Size(sizeof(Options3dRec)))
        return 1;
    Options3dRec options;
    BlockMoveData(*NewCharts3dOptions, &options, sizeof options);
    // Over a prototype the box is worked out again from the prototype's frame, and the result is
    // also written back to the shared handle so that both copies agree.
    if (ProtoChartToUse >= 0) {
        Make3DFromRect(&NewChartsPlotFrame, &options);
        BlockMoveData(&options, *NewCharts3dOptions, sizeof options);
    }
    SetListItem(record->formatList, 0, kPartOptions3d, &options, sizeof options);
    return 1;
}

OSErr MakePlotFrame(DocWindow window, int16_t chartType, ChartListRec* record, int16_t newChart, int16_t keepSize,
                    int16_t noShrink, const LargePointRec* position)
{
    GeneralRec general{};
    if (OSErr err = ReadGeneral(record->formatList, &general))
        return err;
    LargeRectRec frame;
    MakeDefPlotFrame(window, chartType, &frame);
    // A given position becomes the frame's top-left corner. The size is unchanged.
    if (position)
        OffsetLRect(&frame, position->h - frame.left, position->v - frame.top);
    record->plotFrame = frame;
    if (general.flags & kGeneralFlag3D) {
        Options3dRec options{};
        GetListItem(record->formatList, 0, kPartOptions3d, &options, sizeof options);
        // A new chart that need not keep its size takes its type's default box instead of the one
        // in the format list. If the defaults cannot be made, the options read above stay.
        if (newChart && !keepSize) {
            ChartListRec defaults{};
            if (InitChFormat(chartType, &defaults) == noErr) {
                GetListItem(defaults.formatList, 0, kPartOptions3d, &options, sizeof options);
                DeleteHandle(defaults.formatList);
                DeleteHandle(defaults.dataTypeList);
            }
            theFormatList = nullptr;
            theChartID = -1;
            if (!noShrink && NarrowScreen(window))
                for (int32_t& extent : options.boxExtent)
                    extent = extent * 3 / 4;
        }
        // With a position given, the 3D box is centred on that point itself. Otherwise it is
        // centred in the frame.
        options.centreV = position ? position->v : frame.top + (frame.bottom - frame.top) / 2;
        options.centreH = position ? position->h : frame.left + (frame.right - frame.left) / 2;
        return SetListItem(record->formatList, 0, kPartOptions3d, &options, sizeof options);
    }
    // The saved size is applied only when both its sides are positive, so a format without one
    // keeps the default frame. The top-left corner stays and the bottom and right edges move.
    if (newChart && keepSize && general.plotSize.v > 0 && general.plotSize.h > 0) {
        record->plotFrame.bottom = frame.top + general.plotSize.v;
        record->plotFrame.right = frame.left + general.plotSize.h;
    }
    return noErr;
}

Handle GetTheFormat(int16_t chartId)
{
    // Returns the handle that the chart list itself holds, not a copy, so the caller must not
    // dispose of it. An item shorter than a full record gives null, as does one whose format
    // handle is not valid.
    ChartListRec chart{};
    Handle list = GetChartList();
    if (!list || GetItemSize(list, 0, chartId) < int32_t(sizeof chart)
        || GetListItem(list, 0, chartId, &chart, sizeof chart) != noErr || !IsValidHdl(chart.formatList))
        return nullptr;
    return chart.formatList;
}

int16_t InstallTheChart(int16_t chartId, ElementTableHandle table, int16_t, int16_t placeholder)
{
    const DocWindow window = GetCurrentDocumentWindow();
    // The port is saved here and set back below, since creating and selecting the element may
    // change it.
    GrafPtr savedPort = nullptr;
    GetPort(&savedPort);
    ChartMessageRec m{};
    m.table = table;
    m.chartId = chartId;
    const int16_t answer = ChartClass(placeholder ? kMsgCreateUnChart : kMsgCreate, window, &m);
    // The answer is the new element's index plus one, so 1 stands for index 0, and 0 or less means
    // that nothing was installed.
    if (answer > 0) {
        SelectNewOne(window, WindowDrawingTable(window), int16_t(answer - 1));
        if (OtherInfoHandle info = WindowOtherInfo(window))
            (**info).oneSelected = 1;
    }
    SetPort(savedPort);
    SetDirty(1);
    return answer;
}

namespace {

// The generation of GenerateChart and GenerateOrgChart: a text gather of organisation-chart branch
// orgIndex of the outline when orgIndex is 1 or more, else the current sheet's selection.
int16_t Generate(int16_t orgIndex)
{
    TheOldChart = ElementTableHandle();
    LastChartError = 0;
    int16_t chartId = 0;
    if (!GetNewChart(&chartId))
        return 0;
    justMadeChartID = chartId;
    const DocWindow window = GetCurrentDocumentWindow();
    UnHiliteAll(window, ElementTableHandle());
    const int16_t type = NewChartToPlot.chartType;
    ChartListRec chart{};
    ElementTableHandle table;
    bool listIsOurs = false;   // the local record's format list belongs to us until the build takes it
    // The count of refused elements before the build. If it has changed by the time an error is
    // reported, the table turned an element away during this generation.
    const int32_t refusals = ElementTableRefusals();
    if (NewChartToPlot.sourceKind == kSourceCustom) {
        // A custom chart brings its own chart record: the new id's goes again.
        if ((LastChartError = NewPlotFromCustom(window, &NewChartToPlot, NewChartToPlotOptions & 0xA)) == 0) {
            ForgetChart(chartId);
            ProtoChartToUse = -1;
            return 1;
        }
    } else if ((LastChartError = SetupChartRec(&NewChartToPlot, &chart)) == 0) {
        listIsOurs = true;
        Show_Watch();
        // From here on the gather entry exists under the new id, which is why the failure branch
        // below goes through ForgetChart.
        LastChartError = orgIndex >= 1 ? MakeTextGather(chartId, type, orgIndex)
                                       : SelectToGather(chartId, type, NewChartToPlotOptions & kPlotWholeSheet);
        if (LastChartError == 0 && MakeNewChartElementTable(&table, 0) != 0)
            LastChartError = -1;
    }
    if (LastChartError == 0) {
        // The frame or 3D options must be in the record before the message is sent, because the
        // build reads them from there.
        CopyChartSize(type, &chart);
        ResetLabelCounter(0);
        ChartMessageRec m{};
        m.table = table;
        m.element = &chart;
        m.chartId = chartId;
        // Given up before the message goes out: once the build has seen the record, this routine
        // must not delete the format list itself, even if the build fails.
        listIsOurs = false;
        // Goes through the multi-chart class for every type but a custom chart, since that class
        // reads the flags and picks the class that does the building.
        LastChartError = MultiChartClass(kMsgNew, window, &m);
        table = m.table;
        // A multi-chart's build finishes its own poly list: nothing is under construction then.
        if (Handle poly = EndPolyList(); poly && IsElementTable(table))
            (*table)->polyList = poly;
        if (LastChartError != 0)
            DeleteATable(window, table, 0);
    }
    if (LastChartError != 0) {
        if (listIsOurs)
            DeleteHandle(chart.formatList);
        // A build reports an element it could not have as memory; when the table refused it for holding
        // its most elements already, the alert says that instead. LastChartError keeps the build's status.
        const bool full = ElementTableRefusals() != refusals
                          && (LastChartError == kChartErrNoMemory || LastChartError == memFullErr
                              || LastChartError == kChartErrLegendMemory || LastChartError == -1);
        ShowError(kErrorContextChart, full ? int16_t(kChartErrTooManyElements) : LastChartError);
        ForgetChart(chartId);
        ProtoChartToUse = -1;
        return 0;
    }

    int16_t installed = 0;
    if (orgIndex >= 1) {
        // The outline's chart goes on the page in front, which becomes the chart target.
        if (NoteBookRec* nb = NotebookHeader(GetCurrentNoteBook()))
            GetFrontSheet(window, &nb->chartState);
        installed = InstallTheChart(chartId, table, type, 0);
    } else {
        // The pane is prepared for drawing before the chart target is taken and the chart
        // installed, and the same handle is given back afterwards.
        const ProcPtr drawClass = ProcedureID(DrawWindClass);
        Handle pane = PreparePane(drawClass, window);
        if (pane)
            if (NoteBookRec* nb = NotebookHeader(GetCurrentNoteBook()))
                GetFrontSheet(window, &nb->chartState);
        installed = InstallTheChart(chartId, table, type, 0);
        UnpreparePane(drawClass, window, pane);
    }
    if (installed > 0) {
        ProtoChartToUse = -1;
        return 1;
    }
    // Not installed: nothing is shown, and nothing of the chart stays behind in the document's lists.
    DeleteATable(window, table, 0);
    ForgetChart(chartId);
    return 0;
}

}  // namespace

int16_t GenerateChart()
{
    return Generate(0);
}

int16_t GenerateOrgChart(DocWindow window, int16_t, const LargeRectRec* frame, int16_t index)
{
    // Describes a built-in organisation chart in the same globals that NewChart fills, replacing
    // whatever template was chosen before.
    NewChartToPlot = TemplateDesc{};
    NewChartToPlot.sourceKind = kSourceBuiltIn;
    NewChartToPlot.chartType = kChartTypeOrg;
    NewChartToPlot.itemId = int16_t(1000 + kChartTypeOrg);
    NewChartsPlotFrame = *frame;
    if (OSErr err = MakeDef3DOptions(window, kChartTypeOrg, frame)) {
        LastChartError = err;
        return 0;
    }
    // The index is raised to at least 1, because Generate takes anything lower as a request to
    // chart the sheet's selection.
    const int16_t made = Generate(std::max<int16_t>(index, 1));
    // The options belong to this one chart, so they go whether or not it was made.
    DeleteHandle(NewCharts3dOptions);
    NewCharts3dOptions = nullptr;
    return made;
}

// Moves a chart's elements to their cell in a grid ten cells wide. Without a window state or a
// rectangle to measure, nothing moves and the answer is still 1.
int16_t SpecialMove(DocWindow window, ElementTableHandle table)
{
    WStateHandle state = GetWindowState(window);
    LargeRectRec bounds;
    if (!state || TableLRect(window, table, &bounds, 0, nullptr) < 0)
        return 1;
    const int32_t cellHeight = (**state).pageHeight, cellWidth = (**state).pageWidth;
    // Chart number 23 goes in row 2 and column 3, both counted from 0.
    const int32_t top = (NumChartToPlot / 10) * cellHeight, left = (NumChartToPlot % 10) * cellWidth;
    int32_t toTop = top + 72 * kPoint, toLeft = left + 72 * kPoint;
    // A single chart sits 72 points in from its cell's corner. Several are centred, and one larger
    // than its cell starts at the cell's edge: a height of 400 in a cell of 600 leaves 100 above
    // it, a height of 700 leaves none.
    if (NewChartsToPlot > 1) {
        const int32_t h = bounds.bottom - bounds.top, w = bounds.right - bounds.left;
        toTop = h < cellHeight ? top + (cellHeight - h) / 2 : top;
        toLeft = w < cellWidth ? left + (cellWidth - w) / 2 : left;
    }
    TableTo(window, table, 0, toTop, toLeft);
    return 1;
}

namespace {

// Shows the remembered front view again and the chart target as the window's page.
void ShowTarget(DocWindow window, Handle notebook, SheetRef front, SheetRef target)
{
    SetFrontSheet(window, notebook, front);
    DisplaySheet(window, target.id, -1);
}

// Removes a page made for a chart that failed, with its outline item; the front view is restored first, so
// that the page is not in front when it goes.
void TrashTargetPage(DocWindow window, Handle notebook, SheetRef front, SheetRef target)
{
    SetFrontSheet(window, notebook, front);
    DeleteAnySheetID(target.id, nullptr, kSheetDrawing);
    // The outline block has a 16-bit count at byte 24 and 22-byte items from byte 26, so a shorter
    // block has no items to search.
    if (IsValidHdl(gOut) && GetHandleSize(gOut) >= 26) {
        int16_t count;
        BlockMoveData(*gOut + 24, &count, sizeof count);
        // The count is limited to the items that fit in the block: at 92 bytes that is (92 - 26) /
        // 22 = 3, whatever the stored count says. This keeps the search inside the handle.
        count = int16_t(std::clamp<Size>(count, 0, (GetHandleSize(gOut) - 26) / 22));
        // Compares the id at byte 16 of each item. A negative result means that the page has no
        // outline item, and the outline is left alone.
        const int16_t index = GetAnIndex(*gOut + 26 + 16, 22, count, target.id);
        if (index >= 0)
            DeleteBranch(window, gOut, index, 0);
    }
}

}  // namespace

int16_t NewChart(int32_t request)
{
    NewChartsToPlot = 1;
    // For a prepared request the flag was set before the call and still says whether the page may
    // be removed.
    if (request != kNewChartPrepared)
        noTrashPlotWindow = 0;
    TheOldChart = ElementTableHandle();
    const DocWindow window = GetCurrentDocumentWindow();
    Handle notebook = GetCurrentNoteBook();
    if (!NotebookHeader(notebook))
        return 0;
    SheetRef front;
    GetFrontSheet(window, &front);
    bool madePage = false;
    if (request == kNewChartDialog) {
        // The dialog chooses the chart and its page: a new page (to be removed again should the chart fail)
        // or an existing one, kept whatever happens.
        if (!PlotPanelDialog(request, &NewChartToPlot, NewChartsToPlot, 0, &NewChartToPlotOptions)) {
            return 0;
        }
        // The dialog leaves the flag at 0 when the page is a new one.
        madePage = noTrashPlotWindow == 0;
    }
    // A plain request uses the default frame. From a data sheet it makes a drawing page with its
    // outline item; otherwise the chart goes on the page in front, which is then marked to be
    // kept.
    if (request == 0) {
        NewChartToPlotOptions = kPlotAtDefaultFrame;
        if (front.kind == kSheetData) {
            if (!MakeNewDrawingWindow(notebook, 0, kPageKindDrawing))
                return 0;
            madePage = true;
            const NoteBookRec* nb = NotebookHeader(notebook);
            AppendNewOutlineItem(notebook, window, gOut, nb->outlinerId, nb->lastDrawingMade.id);
        } else {
            NotebookHeader(notebook)->lastDrawingMade = front;
            noTrashPlotWindow = 1;
        }
    }
    AddToQuickChart(&NewChartToPlot);
    // Whichever way the page was chosen, it is found in lastDrawingMade. It is copied here because
    // the steps below may change the notebook's record.
    const SheetRef target = NotebookHeader(notebook)->lastDrawingMade;
    if (front.kind == kSheetData)
        SaveCurrentSheet(window);
    // The target page has to be in front before the frame is worked out, since MakeDefPlotFrame
    // searches the window's own table for a prototype.
    SetFrontSheet(window, notebook, target);
    const int16_t type = NewChartToPlot.chartType;
    MakeDefPlotFrame(window, type, &NewChartsPlotFrame);
    if (OSErr err = MakeDef3DOptions(window, type, &NewChartsPlotFrame)) {
        // Nothing is made: the window shows what it showed, and a page made for the chart goes again.
        if (madePage && !noTrashPlotWindow)
            TrashTargetPage(window, notebook, front, target);
        else
            SetFrontSheet(window, notebook, front);
        ProtoChartToUse = -1;
        return err;
    }
    // The user is to draw the frame, so the call ends with the page shown and no chart yet. The 3D
    // options and the chosen prototype are kept on purpose for the generation that follows.
    if (!(NewChartToPlotOptions & kPlotAtDefaultFrame)) {
        ShowTarget(window, notebook, front, target);
        UserMakePlotframe = 1;
        return 1;
    }
    // The flag is raised just for the generation and lowered straight after it, whether or not a
    // chart was made.
    chartFromNewChart = 1;
    const int16_t made = GenerateChart();
    chartFromNewChart = 0;
    if (made)
        ShowTarget(window, notebook, front, target);
    else if (!noTrashPlotWindow)
        TrashTargetPage(window, notebook, front, target);
    else
        SetFrontSheet(window, notebook, front);
    // Both outcomes end here: the options are freed, and the prototype is forgotten so that the
    // next chart does not land on it.
    DeleteHandle(NewCharts3dOptions);
    NewCharts3dOptions = nullptr;
    ProtoChartToUse = -1;
    GetSelectedInfo(window);
    return made;
}

TemplateDesc QuickPlot[10] = {};

void InitQuickChart()
{
    // Zeroes all ten entries, which is also how they start out.
    std::memset(QuickPlot, 0, sizeof QuickPlot);
}
