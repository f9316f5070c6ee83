// ChartClass.cpp - the chart element class (see the header's status table) and the parts table of a new
// chart.
#include "chart/objects/ChartClass.h"

#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartData.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartList.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/Dirt.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/Legends.h"
#include "chart/engine/Pictograms.h"
#include "chart/objects/ChartLists.h"
#include "chart/objects/ChartObjects.h"
#include "chart/objects/Gather.h"
#include "chart/objects/NewChart.h"
#include "chart/objects/PlotFrames.h"
#include "chart/objects/Chart3D.h"
#include "chart/objects/LinkedCharts.h"
#include "chart/objects/MultiChart.h"
#include "chart/objects/SelectedChart.h"
#include "chart/objects/parts/PartAttributes.h"
#include "chart/objects/parts/PartSelection.h"
#include "drawing/editor/ChartEditing.h"
#include "framework/AppendWindow.h"
#include "chart/types2d/MultiPies.h"
#include "chart/special/TableCharts.h"
#include "core/SparseList.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/Undo.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/outline/OutlineEditing.h"
#include "document/windows/outline/OutlineOrgCharts.h"
#include "document/windows/library/LibraryItems.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/core/FontRefs.h"
#include "drawing/core/PolyList.h"
#include "drawing/core/QuartzSwitch.h"
#include "drawing/core/color/ColorEntries.h"
#include "drawing/editor/AttributeChanges.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Pictographs.h"
#include "drawing/editor/Rotation.h"
#include "drawing/editor/Selection.h"
#include "drawing/editor/Tracking.h"
#include "drawing/editor/WindowUpdate.h"
#include "drawing/elements/DrawUndo.h"
#include "drawing/elements/ElementClass.h"
#include "drawing/elements/PageGrowth.h"
#include "drawing/elements/ShapeClasses.h"
#include "drawing/elements/ShapeDrawing.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "toolbox/memory/Handles.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

// Answers the messages that a chart element receives in a drawing, from its creation to its
// deletion. ChartClass at the end casts the data pointer to the record each message carries and
// calls the matching Proc; what it does not handle goes to ElementClass. The element has its parts
// table in subTable, its chart id in series and its chart type in category. Formats, frames and
// gathers live outside the drawing under the chart id, so moving or deleting a chart has to change
// both places. Resizing changes the stored frames and then sends kMsgShowChart to rebuild the
// parts, putting the saved frames back on failure.
int16_t LastChartElemIndex = -1;
int16_t LinkForTableChart = 0;
int16_t TableChartLink = 0;
// While nonzero, OffsetProc moves the element and its parts but leaves the stored plot and legend
// frames where they are.
int16_t DontOffsetPlotframe = 0;
// Filled by IsChartEditing when it meets a part being edited and read by SizeSetupProc straight
// after; it means nothing unless that search answered nonzero.
LargeRectRec editRect{};

namespace {

constexpr int16_t kUndoChartFrame = 11;       // the drawing undo kind of a change made through a chart
constexpr int16_t kPlotFrameHandle = 7;       // the handles of the plot frame's corners (axis ends)
constexpr int16_t kSpecialHandle = 8;         // the target frame's and the big bubble's handles
// Coordinates count 256 units to the point: 0x2F00 is 12032, and 12032 / 256 = 47.
constexpr int32_t kEditStrip = 0x2F00;        // 47 points: the strip above a part edited in place
constexpr int16_t kPrototypeChartItem = 124;
constexpr uint32_t kMasterKindMask = 0xFF;

bool IsRotated(const ElementRec* e) { return e->rotation > kRotationNone; }

// A null answer covers both an element whose flags announce no subtable and a subtable that is not
// an element table, so callers need just one test.
ElementTableHandle PartsOf(const ElementRec* e)
{
    const ElementTableHandle parts(HoldsSubTable(e->flags) ? e->subTable : Handle());
    return IsElementTable(parts) ? parts : ElementTableHandle();
}

// Checks the index against the capacity; it does not tell whether the slot is in use. The table
// test comes first because the last one dereferences the handle.
bool ValidIndex(ElementTableHandle table, int16_t index)
{
    return IsElementTable(table) && index >= 0 && index < (*table)->capacity;
}

// ---- New, old, create ---------------------------------------------------------------------------------------

int16_t NewProc(DocWindow window, ChartMessageRec* m)
{
    if (!GetChartList())
        return kChartErrNoChartList;
    // For this message the element field carries the chart's list record. When it is null, the
    // record is read from the chart list into stored, which lives until MakeNewChart has returned.
    const ChartListRec* record = static_cast<const ChartListRec*>(m->element);
    ChartListRec stored{};
    if (!record) {
        const OSErr status = GetListItem(GetChartList(), 0, m->chartId, &stored, sizeof stored);
        if (status != noErr)
            return status;
        record = &stored;
    }
    return MakeNewChart(m->chartId, window, record, &m->table);
}

int16_t OldProc(DocWindow window, ChartMessageRec* m)
{
    return MakeOldChart(m->chartId, window, &m->table);
}

int16_t OffsetElement(DocWindow window, ElementTableHandle table, int16_t index, int32_t h, int32_t v);

int16_t CreateProc(int16_t message, DocWindow window, ChartMessageRec* m)
{
    // Both the drawing and the finished parts table must exist before a slot is taken, so a
    // failure up to here leaves the drawing unchanged.
    const ElementTableHandle drawing = WindowDrawingTable(window);
    if (!IsElementTable(drawing) || !IsElementTable(m->table))
        return 0;
    auto stuff = std::make_unique<ChartStuffRec>();
    if (!GetChartStuff(stuff.get(), m->chartId))
        return 0;
    const GeneralRec general = stuff->general;
    // A ProtoChartToUse of 0 or more names the placeholder slot that the chart is to fill;
    // otherwise a new element is added.
    const bool reuse = ProtoChartToUse >= 0;
    const int16_t index = reuse ? ProtoChartToUse : NewElement(window, drawing);
    if (!ValidIndex(drawing, index))
        return 0;
    LastChartElemIndex = index;
    LargeRectRec r{};
    TableLRect(window, m->table, &r, 0, nullptr);
    LargeRectRec templateFrame{};
    ElementRec* e = ElementAt(drawing, index);
    const bool fromProto = reuse;
    if (reuse) {
        const int16_t placeholder = e->type;
        // The low byte of origin.h keeps the placeholder's type less 20, and the upper 24 bits
        // stay as they were. A placeholder of type 124 leaves 104 there.
        e->origin.h = int32_t((uint32_t(e->origin.h) & ~kMasterKindMask) | (uint32_t(placeholder - 20) & kMasterKindMask));
        e->flags |= kElemFlagFromProto;
        // The place the placeholder took up, noted before the bounds are overwritten; the finished
        // chart is fitted into it further down.
        templateFrame = e->bounds;
        InvalLRect(window, &templateFrame);
        // A placeholder's own data (its member or parts table) gives way to the chart's parts.
        if (HoldsSubTable(e->flags) && e->subTable && e->subTable != m->table)
            DeleteATable(window, ElementTableHandle(e->subTable), 0);
        // Deleting a table can move memory, so the element pointer is fetched again. The same is
        // done after the other calls below that may move the drawing's table.
        e = ElementAt(drawing, index);
    } else if (UserMakePlotframe) {
        templateFrame = NewChartsPlotFrame;
    }
    // From here on the element holds the parts table, and series is the key under which the other
    // handlers find the chart's format, frames and gather.
    e->subTable = m->table;
    e->series = m->chartId;
    // A flat chart's bounds also take in its plot frame, which can reach further than the parts
    // do. For a 3D chart the parts alone decide.
    if (!(general.flags & kGeneralFlag3D)) {
        LargeRectRec frame{};
        if (GetAPlotFrame(m->chartId, &frame))
            UnionLRect(&frame, &r);
    }
    e = ElementAt(drawing, index);
    e->defRect = r;
    e->bounds = r;
    // PartsOf looks at subTable only when the flags say there is one, so without these the chart
    // would seem to have no parts.
    e->flags |= kElemFlagGroupTable | kElemFlagSubTable;
    e->flags &= ~uint32_t(kElemFlagPlainValue);
    SetChartType(e, general.flags, message);
    e->category = general.chartType;
    // Tells the caller which slot the chart is in.
    m->walkIndex = index;
    // The chart's data record: where it lives and which sheet feeds it.
    if (SetFormatGlobals(m->chartId) == noErr)
        CollectChartData(m->chartId, index, drawing, m->table);

    // Organisation and bullet charts made several at a time are set out on the page.
    if ((general.chartType == kChartTypeBullet || general.chartType == kChartTypeOrg) && NewChartsToPlot > 1) {
        // The chart counts as selected just for the length of SpecialMove and does not stay
        // selected. The element is looked up again afterwards, as the move may shift the table.
        ElementAt(drawing, index)->flags |= kElemFlagSelected;
        SpecialMove(window, drawing);
        ElementAt(drawing, index)->flags &= ~uint32_t(kElemFlagSelected);
    }
    // Fits the chart to the placeholder's place or to the frame the user drew; multi-charts keep
    // the size they were built with.
    if ((fromProto || UserMakePlotframe) && !(general.flags & kGeneralFlagMultiChart))
        ResizeChartForTemplate(window, drawing, index, &templateFrame);

    // Keep the chart on the page: parts above or left of the origin move it down and right to 0.
    e = ElementAt(drawing, index);
    // With a top of -300 and a left of 50, v is 300 and h is 0, so the chart just moves down.
    // OffsetElement is used because the parts, plot frame and legends have to move with the
    // bounds.
    if (e->bounds.top < 0 || e->bounds.left < 0) {
        const int32_t v = e->bounds.top < 0 ? -e->bounds.top : 0;
        const int32_t h = e->bounds.left < 0 ? -e->bounds.left : 0;
        OffsetElement(window, drawing, index, h, v);
    }
    const LargeRectRec bounds = ElementAt(drawing, index)->bounds;
    InvalLRect(window, &bounds);
    AutoExpandPages(window, &bounds);
    // One more than the slot, so that 0 can mean failure: a chart in slot 0 answers 1.
    return int16_t(index + 1);
}

// ---- Drawing ------------------------------------------------------------------------------------------------

// The window's Quartz drawing: its context when the window has one set up, else one begun on the current
// port for the duration (held in the window's state so that the parts draw into it), flushed and ended.
class ChartQuartz {
public:
    explicit ChartQuartz(DocWindow window) : state_(GetWindowState(window))
    {
        // A context that is already set up is borrowed. port_ stays null in that case, and this is
        // how the destructor knows not to end it.
        if (state_ && (**state_).quartzContext) {
            context_ = (**state_).quartzContext;
            return;
        }
        GrafPtr current = nullptr;
        GetPort(&current);
        // On failure Context() is null, and DrawProc then draws without saving, rotating or
        // restoring a graphics state.
        if (!current || QDBeginCGContext(current, &context_) != noErr || !context_) {
            context_ = nullptr;
            return;
        }
        port_ = current;
        if (state_) {
            (**state_).quartzContext = context_;
            (**state_).quartzPort = port_;
        }
    }
    ~ChartQuartz()
    {
        // Null for a borrowed context and after a failed start; neither is to be ended here.
        if (!port_)
            return;
        // The drawing is flushed while the context still exists, and the window's fields are
        // cleared before it ends, so that nothing finds a dead context there.
        CGContextFlush(context_);
        if (state_) {
            (**state_).quartzContext = nullptr;
            (**state_).quartzPort = nullptr;
        }
        QDEndCGContext(port_, &context_);
    }
    CGContextRef Context() const { return context_; }
    // A copy would end the same context a second time.
    ChartQuartz(const ChartQuartz&) = delete;
    ChartQuartz& operator=(const ChartQuartz&) = delete;

private:
    WStateHandle state_;
    CGrafPtr port_ = nullptr;
    CGContextRef context_ = nullptr;
};

int16_t DrawProc(DocWindow window, ElementRec* e)
{
    const ElementTableHandle parts = PartsOf(e);
    if (!parts)
        return 1;   // nothing to draw: the rest of the page still draws
    // The id and bounds are globals that the parts read while they draw. The earlier values go
    // back at the end, so that drawing one chart during another does not upset the outer one.
    const int16_t savedId = ChartIDBeingDrawn;
    const LargeRectRec savedBound = ChartBoundBeingDrawn;
    ChartBoundBeingDrawn = e->bounds;
    ChartIDBeingDrawn = e->series;
    const int16_t rotation = WRotationToRealRotation(e->rotation);
    const LargePointRec centre = CalcCenterOfRotation(e);
    InitPictoCache();
    int16_t answer = 1;
    {
        // The block makes the destructor run after the graphics state is restored and before the
        // globals are put back.
        ChartQuartz quartz(window);
        CGContextRef c = quartz.Context();
        if (c) {
            // Paired with the restore below; without it this chart's rotation would carry over to
            // whatever is drawn next in the same context.
            QV_CGContextSaveGStateFunc(c);
            if (rotation != 0) {
                const Rect port = ShapePortBounds();
                RotateContextAboutCenterPoint(window, c, &port, rotation, centre);
            }
        }
        answer = UpdateATable(window, parts);
        ClearPictoCache();
        // The handles of selected parts belong to the screen, so they are left out when printing.
        // A rotated chart shows none for its parts.
        if (!IsRotated(e) && !IAmPrinting)
            HiliteSubs(window, parts, 0);
        StandardGraphics(c);
        if (c)
            QV_CGContextRestoreGStateFunc(c);
    }
    ChartIDBeingDrawn = savedId;
    ChartBoundBeingDrawn = savedBound;
    return answer;
}

// ---- Clicks and handles ---------------------------------------------------------------------------------------

int16_t ClickProc(DocWindow window, ElementMsgRec* m)
{
    ElementRec* e = m->element;
    if (!e)
        return 0;
    if (IsRotated(e)) {
        // A rotated chart is hit as its plain rectangle.
        ElementMsgRec copy = *m;
        // The class is changed in a copy, so the caller's record still names the chart's own
        // class.
        copy.classProc = ProcedureID(RectClass);
        return RectClass(kMsgClick, window, &copy);
    }
    const ElementTableHandle parts = PartsOf(e);
    if (!parts)
        return 0;
    // A part under the point wins. If there is none, the handles of highlighted parts are tried,
    // since a handle can stick out beyond its part.
    if (ClickATable(window, parts, &m->clickPoint, &m->click) >= 0)
        return 1;
    return CheckHilited(window, parts, m->clickPoint.v, m->clickPoint.h) >= 0 ? 1 : 0;
}

// Handles at a rectangle's top-left and bottom-right corners.
void CornerHandles(const LargeRectRec& r, int16_t kind, int16_t erase) { HiliteLine(&r, kind, erase); }

// Draws the chart's handles, or removes them when m->unhilite is set. Corner handles come first
// for the chart types that have them, then the square handles around the bounds, which each chart
// gets. Showing and removing must take the same path, or handles would be left on the screen.
int16_t HiliteProc(DocWindow window, ElementMsgRec* m)
{
    const ElementRec* e = m->element;
    if (!e)
        return 1;
    const int16_t erase = m->unhilite;
    const int16_t chartType = e->category;
    const LargeRectRec bounds = e->bounds;
    LargeRectRec frame{};
    // Rotated, bullet, organisation and table-like charts, and charts without a stored plot frame,
    // skip the corner handles.
    if (!IsRotated(e) && chartType != kChartTypeBullet && chartType != kChartTypeOrg && !IsTableLikeChart(chartType)
        && GetAPlotFrame(e->series, &frame)) {
        const ElementTableHandle parts = PartsOf(e);
        if (chartType == kChartTypeTimeLine) {
            // The ends of the first axis part.
            int16_t axis = -1;
            if (parts)
                ForEachLinked(parts, [&](int16_t i) {
                    // Axis parts carry the negated part kind as their id. True goes on to the next
                    // part and false stops the walk, so the first axis is the one used.
                    if (ElementAt(parts, i)->partId != -kPartAxis)
                        return true;
                    axis = i;
                    return false;
                });
            if (axis >= 0) {
                const LargeRectRec ends = ElementAt(parts, axis)->defRect;
                CornerHandles(ends, kPlotFrameHandle, erase);
            }
        } else {
            // A multi-chart shows the corners of its own bounds, and the others those of the plot
            // frame.
            CornerHandles(e->type == kDrawingTypeMultiChart ? bounds : frame, kPlotFrameHandle, erase);
            if (chartType == kChartTypeMultiPie && parts) {
                const int16_t target = FindTargetFrame(window, parts);
                if (target >= 0) {
                    const LargeRectRec r = ElementAt(parts, target)->bounds;
                    CornerHandles(r, kSpecialHandle, erase);
                }
            }
            if ((chartType == kChartTypeBubble || chartType == kChartTypeXYVector) && parts &&
                SetFormatGlobals(e->series) == noErr) {
                const int16_t big = FindBigBubble(window, parts);
                if (big >= 0) {
                    const LargeRectRec d = ElementAt(parts, big)->defRect;
                    // A rectangle without size at the bubble's bottom right. CornerHandles marks
                    // the top left and the bottom right, so both marks fall on one point: with
                    // right 700 and bottom 900, each is at (700, 900).
                    const LargeRectRec corner{d.bottom, d.right, d.bottom, d.right};
                    CornerHandles(corner, kSpecialHandle, erase);
                }
            }
        }
    }
    HiliteRect(&bounds, kHandleSquare, erase);
    return 1;
}

// ---- Attributes ---------------------------------------------------------------------------------------------

constexpr uint32_t kAttrOptionByte = 0x800000;   // the change carries the option byte (byte 26)

// A negative answer means that no part is selected; a window without the extra record answers the
// same.
int16_t SelectedPart(DocWindow window)
{
    OtherInfoHandle info = WindowOtherInfo(window);
    return info ? (**info).selPart : -1;
}

constexpr uint32_t kShadowOnByte = 21;   // the change's shadow-on byte (of its GraphicElement)

// Sends a graphic change to the right receiver. With no part selected, the option byte and
// switching on a shadow apply to the chart as a whole; other changes go to the table chart's cells
// or to the parts. The order of the tests matters, as the first match ends the call.
int16_t ChangeAttributeProc(DocWindow window, AttribChangeRec* change)
{
    ElementRec* e = change->target;
    if (!e)
        return 1;
    const bool noPart = SelectedPart(window) < 0;
    // Once the option byte has been stored the call ends, so any other bits in the same mask have
    // no effect here.
    if ((change->mask & kAttrOptionByte) && noPart) {
        e->attr.graphic.optionByte = change->graphic.optionByte;
        return 1;
    }
    // Just switching the shadow on is handled here; any other value of the byte goes on to the
    // tests below.
    if ((change->mask & kAttrShadow) && noPart
        && reinterpret_cast<const uint8_t*>(&change->graphic)[kShadowOnByte] == 1) {
        SetChartShadow(window, e, change);
        return 1;
    }
    const bool selected = GetSelectedChart(window) == e->series;
    if (IsTableLikeChart(e->category) && selected)
        return ChangeTableChart(window, e, change, 0);   // the table chart's own cells take the change
    // For category 40, a change without any selected chart is dropped, and the answer is still 1.
    if (e->category == 40 && GetSelectedChart(window) < 0)
        return 1;
    return ChangeChartTable(window, e, change, 0);
}

// The counterpart of ChangeAttributeProc for text. The last argument, 1 here and 0 there, tells
// the shared functions which kind of change it is.
int16_t ChangeTextProc(DocWindow window, AttribChangeRec* change)
{
    ElementRec* e = change->target;
    if (!e)
        return 1;
    if (IsTableLikeChart(e->category)) {
        if (GetSelectedChart(window) == e->series)
            return ChangeTableChart(window, e, change, 1);   // the table chart's own cells take the change
        // The flag is raised just around this call and must come down again, since it is a global
        // that later changes would also see. The call's own answer is ignored.
        ExceptionFlag = 1;
        ChangeChartTable(window, e, change, 1);
        ExceptionFlag = 0;
        return 1;
    }
    return ChangeChartTable(window, e, change, 1);
}

int16_t UnHiliteProc(DocWindow window, ElementMsgRec* m)
{
    // The parts lose their handles first and the element last, through the general class. A null
    // record or element skips the parts and is passed on as it is.
    if (m && m->element)
        if (const ElementTableHandle parts = PartsOf(m->element))
            UnHiliteSubs(window, parts, 0, 0);
    return ElementClass(kMsgUnhilite, window, m);
}

// ---- Delete ---------------------------------------------------------------------------------------------

int16_t DeleteProc(DocWindow window, ElementMsgRec* m)
{
    if (!ValidIndex(m->table, m->index))
        return 0;
    // The id is read first because the last call removes the element, and everything in between is
    // looked up by it.
    const int16_t chartId = ElementAt(m->table, m->index)->series;
    // An append window still aimed at this chart would otherwise refer to a chart that is gone.
    if (AppendingChartID == chartId)
        TossAppendWind();
    // The chart's data sits in three lists. For chart 5 the gather is item -5, while the format
    // and the info are filed under 5. A list that does not exist is skipped.
    if (Handle gathers = GetGatherList())
        ClearListItem(gathers, 0, int16_t(-chartId));
    if (Handle charts = GetChartList())
        DeleteChartFormat(charts, chartId);
    if (Handle infos = GetInfoList())
        ClearListItem(infos, 0, chartId);
    // The element can be deleted without a window; there is then no selection to reset and no
    // tables to unlink.
    if (window) {
        if (OtherInfoHandle info = WindowOtherInfo(window); info && (**info).selChartId == chartId)
            (**info).selChartId = -1;
        UnlinkTables(window, m->table, chartId);
    }
    // The current chart id must not go on naming a chart whose format has just been removed.
    theChartID = -1;
    return ElementClass(kMsgDelete, window, m);
}

// ---- Fonts ------------------------------------------------------------------------------------------------

// The fonts of the chart's pictographs (its stored pictures, rebuilt as temporary tables) join the font scan.
int16_t CollectProc(DocWindow window, ElementLoopRec* loop)
{
    const int16_t chartId = loop->element->series;
    LargeRectRec frame{};
    if (!GetAPlotFrame(chartId, &frame) || SetFormatGlobals(chartId) != noErr)
        return 1;
    // The numbers run from first to last inclusive, and a number without a picture is skipped.
    for (int16_t number = kPictoFirst; number <= kPictoLast; ++number) {
        Handle picture = GetPictoHandle(number);
        if (!picture)
            continue;
        ElementTableHandle table = MakeTableFromHandle(picture, window, 0);
        // The picture is needed only to build the table, so it is freed before the table is
        // tested; that way a failed build does not leak it.
        DisposeHandle(picture);
        if (!table)
            continue;
        CollectTableFonts(window, table, FontListCollecting);
        // The table exists just for this scan and is deleted in each round.
        DeleteATable(window, table, 0);
    }
    return 1;
}

// ---- Moves and resizes ----------------------------------------------------------------------------------------

void ShowPartner(DocWindow window, const ElementRec& e)
{
    // For a linked chart, partId is sent as the partner's chart id. The message takes a plain
    // number in its data pointer, which ChartClass turns back into 16 bits.
    QVSendMessage(e.classProc, kMsgShowChart, window, reinterpret_cast<void*>(intptr_t(e.partId)));
}

// Moves a chart by the tracker's distance: first the parts, then the element's two rectangles,
// then the plot frame and legends stored in the format. If the stored frames stayed behind, the
// next rebuild would put the chart back in its old place.
int16_t OffsetProc(DocWindow window, ElementTrackRec* rec)
{
    if (!ValidIndex(rec->table, rec->index) || !rec->tracker)
        return 1;
    const TrackerRec* t = rec->tracker;
    const int32_t h = t->current.h - t->anchor.h;
    const int32_t v = t->current.v - t->anchor.v;
    SetDirty(1);
    const ElementTableHandle table = rec->table;
    const int16_t index = rec->index;
    if (const ElementTableHandle parts = PartsOf(ElementAt(table, index))) {
        // The same record is lent to MoveATable with the parts table in it. Table and index are
        // both put back, because the caller goes on using the record.
        rec->table = parts;
        MoveATable(window, rec, 0);
        rec->table = table;
        rec->index = index;
    }
    // Looked up after the parts have moved, since that may shift the table.
    ElementRec* e = ElementAt(table, index);
    const LargeRectRec before = e->bounds;
    OffsetLRect(&e->bounds, h, v);
    OffsetLRect(&e->defRect, h, v);
    const LargeRectRec after = e->bounds;
    // The calls below can move memory, so they work from this copy and not from the pointer.
    const ElementRec element = *e;
    InvalLRect(window, &before);
    InvalLRect(window, &after);
    if (!DontOffsetPlotframe && SetNewPlotFrame(element.series, &before, &after) == noErr
        && SetFormatGlobals(element.series) == noErr) {
        // A chart has up to three legend frames, numbered from 1; those that do not exist are
        // skipped.
        for (int16_t which = 1; which <= 3; ++which) {
            LargeRectRec legend{};
            if (GetOneLegendFrame(&legend, which) != noErr)
                continue;
            OffsetLRect(&legend, h, v);
            SetOneLegendFrame(&legend, which);
        }
    }
    if ((element.flags & kElemFlagLinked) && element.category != 40)
        ShowPartner(window, element);
    return 1;
}

// Moves the element by (h, v) as a drag does.
int16_t OffsetElement(DocWindow window, ElementTableHandle table, int16_t index, int32_t h, int32_t v)
{
    // The tracker starts out zeroed, so the anchor is (0, 0) and the current point is itself the
    // distance. The point takes v first and then h.
    TrackerRec tracker{};
    tracker.current = LargePointRec{v, h};
    ElementTrackRec rec{&tracker, table, index, {}};
    return OffsetProc(window, &rec);
}

int16_t SizeSetupProc(DocWindow window, ElementTrackRec* rec)
{
    // A 0 from the general class ends the set-up here, before the tracker is changed.
    if (ElementClass(kMsgSizeSetup, window, rec) == 0)
        return 0;
    TrackerRec* t = rec->tracker;
    // Copied before the edit strip is added, so the strip enlarges startRect and not currentRect.
    t->currentRect = t->startRect;
    t->image.classProc = ProcedureID(RectClass);
    if (const ElementTableHandle parts = PartsOf(ElementAt(rec->table, rec->index))) {
        // The search sets editRect as it finds a part being edited; on 0 the rectangle may be left
        // over from an earlier search and must not be used.
        if (Process1Loop(window, IsChartEditing, parts))
            UnionLRect(&editRect, &t->startRect);
    }
    return 1;
}

// Re-shows the chart after its frames changed; a failure puts the saved frames back.
int16_t Reshow(DocWindow window, const ElementRec& e)
{
    // Callers must have called SaveFrames for this chart beforehand, because a failed rebuild
    // falls back on those frames.
    const int16_t shown = QVSendMessage(e.classProc, kMsgShowChart, window, reinterpret_cast<void*>(intptr_t(e.series)));
    if (!shown)
        RestoreFrames(e.series);
    return shown;
}

int16_t ResizeProc(DocWindow window, ElementTrackRec* rec)
{
    if (!ValidIndex(rec->table, rec->index) || !rec->tracker)
        return 1;
    // The rebuild replaces parts and can move the table, so the element is copied before anything
    // changes.
    const ElementRec element = *ElementAt(rec->table, rec->index);
    CommitUndo(window);
    // The frames, the format and the drawing are all saved before the first change; saving any of
    // them later would record the new state.
    SaveFrames(element.series);
    SaveBackupFormat(element.series);
    SaveDrawUndo(window, kUndoChartFrame);
    LargeRectRec to = rec->tracker->currentRect;
    // Dragging a corner past the opposite one leaves the rectangle inside out, with top below
    // bottom or left beyond right.
    NormalLRect(&to);
    MapChartFrame(element.series, &element.bounds, &to, 0);   // a table's rows and columns follow it
    if (Reshow(window, element)) {
        if ((element.flags & kElemFlagLinked) && element.category != 40)
            ShowPartner(window, element);
        // The rebuild has replaced the parts, so those selected in this chart have to be selected
        // again. Table-like charts are left out.
        OtherInfoHandle info = WindowOtherInfo(window);
        if (info && (**info).selChartId == element.series && !IsTableLikeChart(element.category))
            ReselectPieces(window);
    }
    // Dropped after success and failure alike, so that the backup does not outlive this resize.
    DeleteFormatBackup();
    // The slot is tested again because the rebuild may have changed the table.
    if (ValidIndex(rec->table, rec->index))
        UpdateLBounds(window, ElementAt(rec->table, rec->index));
    return 1;
}

int16_t GroupResizeProc(DocWindow window, ElementTrackRec* rec)
{
    if (!ValidIndex(rec->table, rec->index) || !rec->tracker)
        return 1;
    const ElementRec element = *ElementAt(rec->table, rec->index);
    SaveFrames(element.series);
    // Maps from the tracker's start rectangle and not from the chart's own bounds as ResizeProc
    // does, so that a chart inside a group keeps its relative place. No undo is saved here.
    LargeRectRec from = rec->tracker->startRect, to = rec->tracker->currentRect;
    NormalLRect(&from);
    NormalLRect(&to);
    MapChartFrame(element.series, &from, &to, 0);
    if (Reshow(window, element) && (element.flags & kElemFlagLinked) && IsTableLikeChart(element.category))
        ShowPartner(window, element);
    return 1;
}

int16_t AlignToGridProc(DocWindow window, ElementRec* e)
{
    const ElementRec element = *e;
    LargeRectRec frame{};
    if (!GetAPlotFrame(element.series, &frame))
        return 1;
    SaveFrames(element.series);
    // The two corners are snapped separately, so the plot frame can change in size as well as in
    // position.
    LargePointRec topLeft{frame.top, frame.left}, bottomRight{frame.bottom, frame.right};
    LargeToGrid(window, &topLeft);
    LargeToGrid(window, &bottomRight);
    SetLRect(&frame, topLeft.v, topLeft.h, bottomRight.v, bottomRight.h);
    SetAPlotFrame(element.series, &frame);
    // The new frame is already stored; the format is marked dirty so that the rebuild takes it up.
    MakeChartFormatDirty(element.series);
    // The call works on the loaded format, so this chart's globals have to be in place first.
    if (element.category == kChartTypeMultiPie && SetFormatGlobals(element.series) == noErr)
        MultiPieClearAutoSuperFrame();
    Reshow(window, element);
    return 1;
}

int16_t ShowChartProc(DocWindow window, int16_t chartId)
{
    const int16_t shown = UShowTheChart(window, chartId, 0);
    // Selected pieces are found again after the rebuild, whether or not it succeeded.
    ReselectPieces(window);
    return shown;
}

// ---- Views ------------------------------------------------------------------------------------------------

int16_t InProc(DocWindow window)
{
    // UpdateChart counts organisation charts during the walk, so the count has to start from 0.
    OrgCount = 0;
    ProcessLoop(window, UpdateChart, WindowDrawingTable(window));
    return 0;
}

int16_t OutProc(DocWindow window)
{
    // On leaving the view, each chart with changed parts has its data window marked for redrawing.
    ProcessLoop(window, UpdateOneChartsData, WindowDrawingTable(window));
    return 0;
}

}  // namespace

// Answers 0 on success and -1 on failure, whereas the two table calls inside answer 1 for success.
// The table gets its own text list and polygon list. *table is set only once all three exist;
// until then a failure disposes of what was already made.
int16_t MakeNewChartElementTable(ElementTableHandle* table, int16_t count)
{
    // Both link globals are cleared on failure, so that a link meant for this table is not picked
    // up by the next one.
    auto fail = [] {
        TableChartLink = 0;
        LinkForTableChart = 0;
        return int16_t(-1);
    };
    ElementTableHandle made;
    if (MakeNewElemTable(&made, 0) != 1)
        return fail();
    // A count of 0 or less leaves an empty table, which is not an error.
    if (count > 0 && AddElements(made, count) != 1) {
        DisposeHandle(made);
        return fail();
    }
    Handle texts = NewListHandle(kListKindBX);
    if (!texts) {
        DisposeHandle(made);
        return fail();
    }
    Handle poly = StartPolyList();
    if (!poly) {
        DisposeHandle(texts);
        DisposeHandle(made);
        return fail();
    }
    (*made)->listsOwned = 1;
    (*made)->textList = texts;
    (*made)->polyList = poly;
    *table = made;
    return 0;
}

// Sets the class and type from the format flags and returns the pointer it was given. The
// multi-chart flag is tested before the 3D flag, so a chart with both is treated as a multi-chart.
ElementRec* SetChartType(ElementRec* element, uint32_t generalFlags, int16_t message)
{
    // These elements get their own class and types and leave before the live flag is set.
    if (message == kMsgCreateUnChart) {
        element->classProc = ProcedureID(UnChartClass);
        element->type = (generalFlags & kGeneralFlagMultiChart) ? kDrawingTypeUnMultiChart
                        : (generalFlags & kGeneralFlag3D)       ? kDrawingTypeUnChart3D
                                                                : kDrawingTypeUnChart;
        return element;
    }
    if (generalFlags & kGeneralFlagMultiChart) {
        element->classProc = ProcedureID(MultiChartClass);
        element->type = kDrawingTypeMultiChart;
        SetMultiChartBound(element);
    } else if (generalFlags & kGeneralFlag3D) {
        element->classProc = ProcedureID(Chart3DClass);
        element->type = kDrawingTypeChart3D;
    } else {
        element->classProc = ProcedureID(ChartClass);
        element->type = kDrawingTypeChart;
    }
    element->flags |= kElemFlagChartLive;
    return element;
}

// Answers 1 in every case, so callers cannot learn from it whether the chart was found. The size
// test comes before the read, so that a short item is not taken for a full record.
int16_t MakeChartFormatDirty(int16_t chartId)
{
    ChartListRec chart{};
    Handle list = GetChartList();
    if (list && GetItemSize(list, 0, chartId) >= int32_t(sizeof chart)
        && GetListItem(list, 0, chartId, &chart, sizeof chart) == noErr && chart.formatList)
        FilthifyFormat(chart.formatList);
    return 1;
}

int16_t IsChartDirty(DocWindow, ElementLoopRec* loop)
{
    return (loop->element->flags & kElemFlagDirty) ? 1 : 0;
}

int16_t IsChartEditing(DocWindow, ElementLoopRec* loop)
{
    const ElementRec* e = loop->element;
    if (!(e->flags & kElemFlagEditing))
        return 0;
    // The strip keeps the part's left and right edges and lies directly above it: for a part with
    // top 20000 it runs from 20000 - 12032 = 7968 to 20000.
    editRect = e->bounds;
    editRect.bottom = e->bounds.top;
    editRect.top = e->bounds.top - kEditStrip;
    return 1;
}

int16_t UpdateChart(DocWindow window, ElementLoopRec* loop)
{
    ElementRec* e = loop->element;
    if (!IsItAChart(e->type) && e->type != kPrototypeChartItem)
        return 0;
    // The count starts again at the first element of a table, so a walk that did not begin in
    // InProc also counts from 0.
    if (loop->table && loop->index == (*loop->table)->first)
        OrgCount = 0;
    const bool organisation = IsItAChart(e->type) && e->category == 31;
    if (organisation || loop->index == ProtoChartToUse
        || (e->type == kPrototypeChartItem && (e->flags & kElemFlagDirty))) {
        // Each such element counts, changed or not, so the number gives its place among them: the
        // second organisation chart is passed as 2 even when the first needed no update.
        ++OrgCount;
        // The outline's text changed (since the outliner was left, for an organisation chart): its boxes
        // follow.
        if (OrgCount != 0 && (GetOutlinerDirty() || (organisation && (e->flags & kElemFlagDirty))))
            UpdateOneOrgChart(window, loop, OrgCount);
        // These elements leave here and do not reach the ordinary rebuild below.
        return 0;
    }
    if (!IsItAChart(e->type) || !(e->flags & kElemFlagDirty))
        return 0;
    // The flag is cleared and the id read before UpdateOne, since the rebuild can move the table
    // and leave e pointing at old memory.
    e->flags &= ~kElemFlagDirty;
    const int16_t chartId = e->series;
    if (NoteBookHandle book = NoteBookHandle(GetCurrentNoteBook())) {
        // The view in front is recorded in the notebook before the rebuild starts.
        SheetRef front{};
        GetFrontSheet(window, &front);
        (*book)->chartState = front;
    }
    UpdateOne(window, chartId, 1);
    return 0;
}

int16_t UpdateOneChartsData(DocWindow window, ElementLoopRec* loop)
{
    const ElementRec* e = loop->element;
    if (!IsItAChart(e->type))
        return 0;
    const ElementTableHandle parts = PartsOf(e);
    // One dirty part is enough, and the chart sends a single message however many there are.
    if (!parts || !Process1Loop(window, IsChartDirty, parts))
        return 0;
    const int16_t chartType = loop->element->category;
    // Organisation and bullet charts take their data from a text window, the others from the data
    // window or from the class that stands in for it when the window is split.
    const ProcPtr target = (chartType == kChartTypeOrg || chartType == kChartTypeBullet) ? ProcedureID(TXWindowClass)
                                                                : ChangeClassIfSplit(window, ProcedureID(DataWindClass));
    QVSendMessage(target, kMsgInvalidateWindow, window, loop);
    return 0;
}

// Works through two switches. The first holds messages that ignore data or carry a plain number in
// it, so null is valid there; the second casts data to a record and must come after the null test.
// A new message belongs in the first group if its data can be null.
int16_t ChartClass(int16_t message, DocWindow window, void* data)
{
    switch (message) {
    case kMsgDuplicate:
        return 1;
    case kMsgIn:
        return InProc(window);
    case kMsgOut:
        return OutProc(window);
    case kMsgShowChart:
        return ShowChartProc(window, int16_t(reinterpret_cast<intptr_t>(data)));
    case kMsgCanFlip:
        return 0;   // a chart is turned by its own options, never mirrored
    case kMsgTableBorderInval:
        TableBorderInval(window, int16_t(reinterpret_cast<intptr_t>(data)));
        return 1;
    case kMsgTableBorderDraw:
        TableBorderDraw(window);
        return 1;
    case kMsgTableBorderClick:
        return TableBorderClick(window, static_cast<ClickRec*>(data));
    default:
        break;
    }
    // A null pointer stops here and goes to the general class, because the handlers below read
    // their record without testing the pointer itself.
    if (!data)
        return ElementClass(message, window, data);
    switch (message) {
    case kMsgNew:
        return NewProc(window, static_cast<ChartMessageRec*>(data));
    case kMsgOld:
        return OldProc(window, static_cast<ChartMessageRec*>(data));
    // Both messages share one handler; the message is passed along because SetChartType chooses
    // the class from it.
    case kMsgCreate:
    case kMsgCreateUnChart:
        return CreateProc(message, window, static_cast<ChartMessageRec*>(data));
    case kMsgDraw:
        return DrawProc(window, static_cast<ElementRec*>(data));
    case kMsgClick:
        return ClickProc(window, static_cast<ElementMsgRec*>(data));
    case kMsgHilite:
        return HiliteProc(window, static_cast<ElementMsgRec*>(data));
    case kMsgUnhilite:
        return UnHiliteProc(window, static_cast<ElementMsgRec*>(data));
    // The names are easy to confuse: this message changes graphics through ChangeAttributeProc,
    // and kMsgSetAttributes below changes text.
    case kMsgSetGraphics:
        return ChangeAttributeProc(window, static_cast<AttribChangeRec*>(data));
    case kMsgSetAttributes:
        return ChangeTextProc(window, static_cast<AttribChangeRec*>(data));
    case kMsgDelete:
        return DeleteProc(window, static_cast<ElementMsgRec*>(data));
    case kMsgCollect:
        return CollectProc(window, static_cast<ElementLoopRec*>(data));
    case kMsgOffset:
        return OffsetProc(window, static_cast<ElementTrackRec*>(data));
    case kMsgSizeSetup:
        return SizeSetupProc(window, static_cast<ElementTrackRec*>(data));
    case kMsgResize:
        return ResizeProc(window, static_cast<ElementTrackRec*>(data));
    case kMsgGroupResize:
        return GroupResizeProc(window, static_cast<ElementTrackRec*>(data));
    case kMsgAlignToGrid:
        return AlignToGridProc(window, static_cast<ElementRec*>(data));
    default:
        return ElementClass(message, window, data);
    }
}
