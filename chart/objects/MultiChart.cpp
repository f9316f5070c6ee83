// MultiChart.cpp - the multi-chart element class and the build of its sub-charts (see the header).
#include "chart/objects/MultiChart.h"

#include "chart/engine/ChartData.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/Dirt.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/Chart3D.h"
#include "chart/objects/ChartClass.h"
#include "chart/objects/ChartObjects.h"
#include "chart/objects/Gather.h"
#include "chart/objects/parts/PartAttributes.h"
#include "core/SparseList.h"
#include "document/windows/DocumentWindows.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/PolyList.h"
#include "drawing/editor/ChartEditing.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Selection.h"
#include "drawing/editor/Tracking.h"
#include "drawing/editor/AttributeChanges.h"
#include "drawing/elements/ElementClass.h"
#include "drawing/elements/GroupClass.h"
#include "framework/ClassMessages.h"
#include "framework/Utilities.h"

#include <cstring>
#include <vector>

namespace {

// Builds multi-charts and answers the messages sent to their elements. MultiChartClass receives
// each message: the new and old messages go through MakeProc, which picks a chart class from the
// chart's flags, while the others are forwarded to the group class, the ordinary chart class or a
// local handler. MakeMultiChart walks the sub-chart list in the format list, makes or rebuilds
// each sub-chart in its own parts table and installs it as an element of the multi-chart's table.
// The build switches the engine's current-chart globals to each sub-chart in turn, so it has to
// set them back to the multi-chart before it returns.
constexpr int32_t kMultiChartMargin = 10 * 256;   // around the union of the sub-charts
constexpr int32_t kPt = 256;
constexpr int16_t kHandleKind = 1;

// Tests the table before dereferencing it, so a null table gives false. The limit is the table's
// capacity: a true answer means that the slot exists, not that a live element occupies it.
bool ValidIndex(ElementTableHandle table, int16_t index)
{
    return IsElementTable(table) && index >= 0 && index < (*table)->capacity;
}

// The chart's general flags for the build message: 0 and the flags, or the code that ends the build.
int16_t BuildFlags(int16_t message, const ChartMessageRec* m, uint32_t* flags)
{
    // A new chart's flags come from the record carried in the message, because MakeMultiChart
    // stores that record in the chart list only later in the build.
    if (message == kMsgNew) {
        const ChartListRec* chart = static_cast<const ChartListRec*>(m->element);
        GeneralRec general{};
        if (!chart || !IsValidHdl(chart->formatList))
            return kListBadHandle;
        if (GetListItem(chart->formatList, 0, kPartGeneral, &general, sizeof general) != noErr)
            return ListError;
        *flags = general.flags;
        return 0;
    }
    // For a rebuild the collected data record is tried first, and the chart's full settings are
    // loaded only when there is no such record. Failing both, 1 ends the build.
    ChartDataRec record{};
    if (GetChartData(m->chartId, &record)) {
        *flags = record.generalFlags;
        return 0;
    }
    static ChartStuffRec stuff;   // 1,220 bytes: kept off the stack of deep rebuild paths
    if (!GetChartStuff(&stuff, m->chartId))
        return 1;
    *flags = stuff.general.flags;
    return 0;
}

// The multi-chart flag is tested before the 3D flag, so a chart with both set is built by
// MakeMultiChart. A non-zero code from BuildFlags becomes the answer and no class sees the
// message.
int16_t MakeProc(int16_t message, DocWindow window, void* data)
{
    ChartMessageRec* m = static_cast<ChartMessageRec*>(data);
    if (!m)
        return kListBadHandle;
    uint32_t flags = 0;
    if (int16_t err = BuildFlags(message, m, &flags))
        return err;
    if (flags & kGeneralFlagMultiChart)
        return MakeMultiChart(message, window, data);
    if (flags & kGeneralFlag3D)
        return Chart3DClass(message, window, data);
    return ChartClass(message, window, data);
}

// The sub-chart elements of a multi-chart's parts table, in display order.
template <typename Fn>
void ForEachSubChart(ElementTableHandle parts, Fn fn)
{
    ForEachLinked(parts, [&](int16_t i) {
        if (IsItAChart(ElementAt(parts, i)->type))
            fn(i);
    });
}

// The subTable field is read only when the element's flags say that it holds a table. Otherwise
// the result is a null table, which callers test for or treat as having no parts.
ElementTableHandle PartsOf(const ElementRec* e)
{
    const ElementTableHandle parts(HoldsSubTable(e->flags) ? e->subTable : Handle());
    return IsElementTable(parts) ? parts : ElementTableHandle();
}

int16_t TrashProc(DocWindow window, ChartMessageRec* m)
{
    // For this message chartId is compared with a drawing type, not used as a chart id. Any type
    // but the multi-chart's gets the plain table deletion.
    if (m->chartId != kDrawingTypeMultiChart)
        return DeleteATable(window, m->table, 0);
    // The sub-chart elements keep their charts (ids, formats, gathers): only their parts tables go, then
    // the multi-chart's table itself, without deleting the sub-charts' records.
    const ElementTableHandle parts = m->table;
    if (!IsElementTable(parts)) {
        DisposeHandle(parts);
        return 1;
    }
    ForEachSubChart(parts, [&](int16_t i) {
        ElementRec* e = ElementAt(parts, i);
        const ElementTableHandle sub = PartsOf(e);
        // The link and its flag are cleared before the sub-table is deleted, so the element no
        // longer refers to that table while it is being taken apart.
        e->subTable = Handle();
        e->flags &= ~uint32_t(kElemFlagSubTable);
        if (sub)
            DeleteATable(window, sub, 0);
    });
    // The poly and text lists are disposed of here only when the table owns them, and before the
    // table itself, since their handles are read from it.
    if ((*parts)->listsOwned) {
        DisposeHandle((*parts)->polyList);
        DisposeHandle((*parts)->textList);
    }
    DisposeHandle(parts);
    return 1;
}

// A group-like message through the group class. The group class finds a group's members in its data handle;
// a multi-chart keeps its sub-charts in its parts table, which is lent to the data handle for the message.
template <typename Element>
int16_t AsGroup(int16_t message, DocWindow window, void* data, Element element)
{
    // The element is passed as a callable rather than a pointer so that it can be looked up a
    // second time after the message. Without a parts table there is nothing to lend, and the group
    // class gets the message as it is.
    ElementRec* e = element();
    const ElementTableHandle parts = e ? PartsOf(e) : ElementTableHandle();
    if (!parts)
        return GroupClass(message, window, data);
    const Handle own = e->data;
    const uint32_t flags = e->flags;
    e->data = Handle(parts);
    e->flags |= kElemFlagGroupTable;
    const int16_t answer = GroupClass(message, window, data);
    e = element();   // the message may have moved the table that holds the element
    if (e) {
        e->data = own;
        // Only the borrowed group bit goes back to its earlier value. Changes that the message
        // made to the element's other flags are kept, which restoring the whole saved word would
        // undo.
        e->flags = (e->flags & ~uint32_t(kElemFlagGroupTable)) | (flags & kElemFlagGroupTable);
    }
    return answer;
}

// Draws or erases one highlight around the whole multi-chart's bounds instead of one for each
// sub-chart. A null message or element is accepted and does nothing.
int16_t HiliteProc(DocWindow, ElementMsgRec* m, int16_t erase)
{
    if (m && m->element) {
        const LargeRectRec bounds = m->element->bounds;
        HiliteRect(&bounds, kHandleKind, erase);
    }
    return 1;
}

int16_t GroupResizeProc(DocWindow window, ElementTrackRec* rec)
{
    if (!rec || !ValidIndex(rec->table, rec->index) || !rec->tracker)
        return 1;
    ElementRec* multi = ElementAt(rec->table, rec->index);
    const LargeRectRec old = multi->bounds;
    rec->tracker->startRect = old;   // the old group rectangle each sub-chart maps from
    const ElementTableHandle parts = PartsOf(multi);
    const ElementTableHandle table = rec->table;
    const int16_t index = rec->index;
    // Each sub-chart gets a tracking record of its own that names the parts table and its index
    // there, but shares the tracker. That is how startRect, set above, reaches all of them.
    ForEachSubChart(parts, [&](int16_t i) {
        ElementTrackRec sub{rec->tracker, parts, i, rec->clickPoint};
        QVSendMessage(ElementAt(parts, i)->classProc, kMsgGroupResize, window, &sub);
    });
    LargeRectRec all{};
    // A negative answer means that the parts gave no rectangle, and the multi-chart then keeps its
    // old bounds. Otherwise the element is looked up again by index, because the resize messages
    // may have moved the table's block.
    if (TableLRect(window, parts, &all, 0, nullptr) >= 0) {
        multi = ElementAt(table, index);
        multi->defRect = all;
        SetMultiChartBound(multi);
    }
    // Both rectangles are invalidated: the old one to erase what the multi-chart no longer covers,
    // the new one to draw it where it is now.
    InvalXRect(window, &old);
    const LargeRectRec now = ElementAt(table, index)->bounds;
    InvalXRect(window, &now);
    return 1;
}

int16_t ChangeProc(int16_t message, DocWindow window, AttribChangeRec* change)
{
    if (!change || !change->target)
        return 1;
    ElementRec* multi = change->target;
    const ElementTableHandle parts = PartsOf(multi);
    // The indices are collected before any change is sent, so what ChartClass does to the
    // selection or the table cannot disturb the walk.
    std::vector<int16_t> all, selected;
    ForEachSubChart(parts, [&](int16_t i) {
        all.push_back(i);
        if (ElementAt(parts, i)->flags & kElemFlagSelected)
            selected.push_back(i);
    });
    // With three sub-charts and one selected, only that one changes. With none selected, or all
    // three, the change goes to all of them.
    const std::vector<int16_t>& targets = selected.empty() || selected.size() == all.size() ? all : selected;
    for (int16_t i : targets) {
        change->target = ElementAt(parts, i);
        ChartClass(message, window, change);
    }
    // The caller's record is borrowed for the loop, so its target is set back to the multi-chart
    // before returning.
    change->target = multi;
    return 1;
}

}  // namespace

int16_t MultiChartClass(int16_t message, DocWindow window, void* data)
{
    switch (message) {
    case kMsgNew:
    case kMsgOld:
        return MakeProc(message, window, data);
    case kMsgSetAttributes:
    case kMsgSetGraphics:
        return ChangeProc(message, window, static_cast<AttribChangeRec*>(data));
    case kMsgDraw:
    // The three AsGroup cases differ in how they find the element: here the data is the element
    // itself, for rotation it is a message record pointing to it, and for the moving and sizing
    // messages a table and an index.
    case kMsgAlignToGrid:
        return AsGroup(message, window, data, [&] { return static_cast<ElementRec*>(data); });
    case kMsgRotate:
        return AsGroup(message, window, data, [&] {
            return data ? static_cast<ElementMsgRec*>(data)->element : nullptr;
        });
    case kMsgOffset:
    case kMsgSizeSetup:
    case kMsgResize:
        return AsGroup(message, window, data, [&]() -> ElementRec* {
            const ElementTrackRec* rec = static_cast<ElementTrackRec*>(data);
            return rec && ValidIndex(rec->table, rec->index) ? ElementAt(rec->table, rec->index) : nullptr;
        });
    // These two reach the group class without the parts table being lent, so the element's data
    // handle and group flag are seen as they stand.
    case kMsgDelete:
    case kMsgDrawInContext:
        return GroupClass(message, window, data);
    case kMsgHilite:
        return HiliteProc(window, static_cast<ElementMsgRec*>(data), static_cast<ElementMsgRec*>(data)
                                                                          ? static_cast<ElementMsgRec*>(data)->unhilite
                                                                          : 0);
    case kMsgUnhilite:
        return HiliteProc(window, static_cast<ElementMsgRec*>(data), 1);
    case kMsgDuplicate:
        return 0;
    case kMsgTrash:
        return data ? TrashProc(window, static_cast<ChartMessageRec*>(data)) : 1;
    case kMsgGroupResize:
        return GroupResizeProc(window, static_cast<ElementTrackRec*>(data));
    // Any message not named above is handled as for an ordinary chart.
    default:
        return ChartClass(message, window, data);
    }
}

void SetMultiChartBound(ElementRec* element)
{
    // The margin is added to whatever defRect holds, so a second call grows it again: a left edge
    // at 25600 becomes 23040, then 20480. Callers therefore put the bare union of the sub-charts
    // into defRect first.
    LargeRectRec r = element->defRect;
    InsetLRect(&r, -kMultiChartMargin, -kMultiChartMargin);
    element->defRect = r;
    element->bounds = r;
}

int16_t ClearGatherDirtyFlag(int16_t chartId)
{
    // A chart's gather entry is a sub-list filed under the negated chart id. An offset of 0 means
    // that there is none.
    Handle gather = GetGatherList();
    const int32_t entry = gather ? GetItemOffset(gather, 0, int16_t(-chartId)) : 0;
    Ptr header = entry ? GetListItemPtr(gather, entry, kGatherHeader, 4) : nullptr;
    if (!header)
        return 1;
    // The state word occupies bytes 2 and 3 of the header. It is copied out and back with memcpy
    // because the header is a plain byte pointer, and the write goes straight into the list's own
    // block.
    uint16_t state;
    std::memcpy(&state, header + 2, sizeof state);
    state &= uint16_t(~kGatherStateDirty);
    std::memcpy(header + 2, &state, sizeof state);
    return 0;
}

OSErr CalcDisplayRect(LargeRectRec* frame, int16_t n, int16_t previousId)
{
    // Only the first two sub-charts are given a share. Any other number leaves the frame untouched
    // and still counts as success.
    if (n >= 3 || n < 1)
        return noErr;
    LargeRectRec previous{};
    // The previous sub-chart's frame is read before anything is written to the caller's frame, so
    // an error here leaves that frame intact.
    if (n == 2) {
        ChartListRec chart{};
        Handle list = GetChartList();
        const OSErr status = list ? GetListItem(list, 0, previousId, &chart, sizeof chart) : OSErr(kChartErrNoChartList);
        if (status != noErr)
            return status;
        previous = chart.plotFrame;
    }
    const int32_t height = frame->bottom - frame->top, width = frame->right - frame->left;
    // A square frame counts as tall and is divided top and bottom. In points, a frame from top 72
    // to bottom 360 has its middle at 216: the first sub-chart ends at 188 and the second starts
    // at 236.
    if (height >= width) {
        const int32_t middle = (frame->top + frame->bottom) / 2;
        if (n == 1) {
            frame->bottom = middle - 28 * kPt;
        } else {
            frame->top = middle + 20 * kPt;
            // The second takes its height from the first one's stored frame rather than from the
            // space left, so the two come out the same size even if the first has been resized.
            frame->bottom = frame->top + (previous.bottom - previous.top);
        }
    } else {
        // In points, a frame from left 72 to right 432 has its middle at 252: the first sub-chart
        // ends at 232, 160 wide, and the second starts at 284 with the width of the first.
        const int32_t middle = (frame->left + frame->right) / 2;
        if (n == 1) {
            frame->right = middle - 20 * kPt;
        } else {
            frame->left = middle + 32 * kPt;
            frame->right = frame->left + (previous.right - previous.left);
        }
    }
    return noErr;
}

Handle SetupSubchartFormat(int16_t multiId, int16_t chartType, int16_t subId, int16_t n, int16_t previousId,
                           LargeRectRec* frame)
{
    ChartListRec multi{};
    Handle list = GetChartList();
    if (!list || GetListItem(list, 0, multiId, &multi, sizeof multi) != noErr || !multi.formatList)
        return nullptr;
    const int32_t members = GetItemOffset(multi.formatList, 0, int16_t(-kPartMultipleChart));
    // The member list is checked before the gather is copied, so this exit has no copied entry to
    // remove. Once the copy is made, every failure must leave through fail.
    if (!members || !CopyGather(multiId, subId))
        return nullptr;
    auto fail = [&](Handle made) {
        // Nothing of the failed sub-chart stays: its gather entry goes, its item keeps what it held.
        if (Handle gathers = GetGatherList())
            ClearListItem(gathers, 0, int16_t(-subId));
        DisposeHandle(made);
        return Handle();
    };
    // The caller's rectangle is overwritten with the sub-chart's frame below, while the
    // multi-chart's frame is still needed as the target of the mapping.
    const LargeRectRec multiFrame = *frame;
    Handle formats = nullptr;
    // A two-byte item is an id still to be filled in, so the sub-chart starts from its type's
    // default formats. An item of any other size is itself the format list to use.
    if (GetItemSize(multi.formatList, members, chartType) == 2) {
        ChartListRec record{};
        record.plotFrame = *frame;
        if (InitChFormat(chartType, &record) != noErr || !record.formatList)
            return fail(nullptr);
        formats = record.formatList;
        DisposeHandle(record.dataTypeList);
        if (CalcDisplayRect(frame, n, previousId) != noErr)
            return fail(formats);
    } else {
        formats = GetListItemHandle(multi.formatList, members, chartType);
        if (!formats)
            return fail(nullptr);
        FilthifyFormat(formats);
        const int32_t rectsSize = GetItemSize(multi.formatList, 0, kPartMultiChartRects);
        // An int16 comes first, then 16-byte rectangles, so the entry for n = 2 starts at byte 34
        // and needs an item of at least 50 bytes. A missing or shorter item falls back to the
        // default layout.
        const int32_t at = 2 + 16 * int32_t(n);
        if (rectsSize >= at + 16) {
            std::vector<char> bytes(static_cast<size_t>(rectsSize), 0);
            GetListItem(multi.formatList, 0, kPartMultiChartRects, bytes.data(), rectsSize);
            LargeRectRec reference{}, mine{};
            std::memcpy(&reference, bytes.data() + 2, sizeof reference);
            std::memcpy(&mine, bytes.data() + at, sizeof mine);
            // Scales the stored rectangle from the reference frame to the actual one: a sub-chart
            // filling the right half of the reference gets the right half of the multi-chart's
            // frame.
            MapLRect(&mine, &reference, &multiFrame);
            *frame = mine;
        } else if (CalcDisplayRect(frame, n, previousId) != noErr) {
            return fail(formats);
        }
    }
    if (SetListItem(formats, 0, kPartMultipleChart, &multiId, sizeof multiId) != noErr)
        return fail(formats);
    // The chart list may have moved: the multi-chart's item is read again.
    if (GetListItem(GetChartList(), 0, multiId, &multi, sizeof multi) != noErr
        || SetListItem(multi.formatList, GetItemOffset(multi.formatList, 0, int16_t(-kPartMultipleChart)), chartType,
                       &subId, sizeof subId) != noErr)
        return fail(formats);
    // By now the multi-chart's item is the two-byte id, whatever it held before, so the next build
    // finds an existing sub-chart under this key and does not make another.
    return formats;
}

int16_t InstallMultiSubChart(DocWindow window, ElementTableHandle multiParts, ElementTableHandle subParts,
                             int16_t subId, int16_t chartType)
{
    const int16_t index = NewElement(window, multiParts);
    if (!ValidIndex(multiParts, index))
        return 0;
    // These are the flags of the engine's current chart, so the caller must have made the
    // sub-chart current with SetFormatGlobals first.
    const uint32_t flags = theGeneral.flags;
    LargeRectRec r{};
    TableLRect(window, subParts, &r, 0, nullptr);
    // A flat sub-chart's rectangle also takes in its plot frame, so the element covers the frame
    // even where no part reaches its edge.
    if (!(flags & kGeneralFlag3D)) {
        LargeRectRec frame{};
        if (GetAPlotFrame(subId, &frame))
            UnionLRect(&frame, &r);
    }
    ElementRec* e = ElementAt(multiParts, index);
    e->flags |= kElemFlagGroupTable | kElemFlagSubTable;
    e->flags &= ~uint32_t(kElemFlagPlainValue);
    e->subTable = subParts;
    // The multi-chart bit is masked out so that the new element is typed as an ordinary chart and
    // not as another multi-chart.
    SetChartType(e, flags & ~uint32_t(kGeneralFlagMultiChart), kMsgCreate);
    // In a chart element series holds the chart id, which is what UpdateMultiChartBounds later
    // looks the chart up by.
    e->series = subId;
    e->category = chartType;
    e->bounds = r;
    e->defRect = r;
    CollectChartData(subId, index, multiParts, subParts);
    return int16_t(index + 1);
}

int16_t MakeMultiChart(int16_t message, DocWindow window, void* data)
{
    ChartMessageRec* m = static_cast<ChartMessageRec*>(data);
    Handle list = GetChartList();
    if (!list)
        return kChartErrNoChartList;
    if (!IsElementTable(m->table))
        return 1;
    // Any poly list still under construction is closed and given to the multi-chart's table now,
    // before the sub-charts collect theirs.
    if (Handle poly = EndPolyList())
        (*m->table)->polyList = poly;
    // The id may arrive negated, so -7 and 7 both mean chart 7 here. The lists below are addressed
    // with the positive form.
    const int16_t multiId = int16_t(m->chartId < 0 ? -m->chartId : m->chartId);
    ChartListRec chart{};
    if (message == kMsgOld) {
        const OSErr status = GetListItem(list, 0, multiId, &chart, sizeof chart);
        if (status != noErr)
            return status;
    } else {
        chart = *static_cast<const ChartListRec*>(m->element);
    }
    // The general record is read only as a check: a chart whose format list cannot supply one is
    // refused before any list is changed.
    GeneralRec general{};
    if (!chart.formatList || GetListItem(chart.formatList, 0, kPartGeneral, &general, sizeof general) != noErr)
        return ListError ? ListError : int16_t(-1);
    // Taken before a prototype can replace plotFrame below, so new sub-charts are laid out in the
    // frame that the record came with.
    const LargeRectRec multiFrame = chart.plotFrame;
    // On a rebuild the stored chart item still names the list disposed of here, until SetListItem
    // below writes the updated copy back.
    DisposeHandle(chart.dataTypeList);
    chart.dataTypeList = NewListHandle(kListKindBS);
    if (ProtoChartToUse >= 0) {
        const ElementTableHandle drawing = WindowDrawingTable(window);
        if (ValidIndex(drawing, ProtoChartToUse))
            chart.plotFrame = ElementAt(drawing, ProtoChartToUse)->defRect;
    }
    ClearGatherDirtyFlag(multiId);
    if (SetListItem(list, 0, multiId, &chart, sizeof chart) != noErr)
        return ListError;
    const ElementTableHandle multiParts = m->table;

    int16_t n = 0, previous = 0, last = 0;
    // The lowest int16 starts the walk ahead of the keys. Each pass continues from the last key,
    // not from an offset, because making a sub-chart rewrites the list and can shift its items.
    int16_t key = -32768;
    int16_t status = 0;
    for (;;) {
        ChartListRec now{};
        if (GetListItem(GetChartList(), 0, multiId, &now, sizeof now) != noErr)
            break;
        const int32_t members = GetItemOffset(now.formatList, 0, int16_t(-kPartMultipleChart));
        if (!members || GetNextOffset(now.formatList, members, &key) == 0)
            break;
        const int16_t chartType = key;
        int16_t subId = 0;
        const bool twoBytes = GetItemSize(now.formatList, members, chartType) == 2;
        if (twoBytes)
            GetListItem(now.formatList, members, chartType, &subId, sizeof subId);
        // A skipped member is passed over before n is raised, so it takes up no place in the
        // layout: with ids 5, -3 and 0, the last one is sub-chart 2.
        if (twoBytes && subId < 0)
            continue;
        ++n;
        int16_t subMessage = kMsgOld;
        ChartListRec subRecord{};
        if (!twoBytes || subId == 0) {
            subMessage = kMsgNew;
            if (!GetNewChart(&subId)) {
                status = 1;
                break;
            }
            LargeRectRec frame = multiFrame;
            Handle formats = SetupSubchartFormat(multiId, chartType, subId, n, previous, &frame);
            if (!formats) {
                // SetupSubchartFormat has already removed its gather entry, so only the chart-list
                // item of the new id is left to clear.
                ClearListItem(GetChartList(), 0, subId);
                status = 1;
                break;
            }
            subRecord.formatList = formats;
            subRecord.plotFrame = frame;
        }
        ElementTableHandle subParts;
        if (MakeNewChartElementTable(&subParts, 1) != 0) {
            DisposeHandle(subRecord.formatList);
            status = 1;
            break;
        }
        ChartMessageRec sub{};
        sub.target = m->target;
        sub.table = subParts;
        // An existing sub-chart is named by its negated id and brings no record. A new one has its
        // positive id and the record with the formats and frame prepared above.
        sub.chartId = subMessage == kMsgOld ? int16_t(-subId) : subId;
        sub.element = subMessage == kMsgNew ? &subRecord : nullptr;
        status = ChartClass(subMessage, window, &sub);
        // The build may have put another table into the message, so the handle is read back before
        // it is used or deleted.
        subParts = sub.table;
        if (Handle poly = EndPolyList())
            if (IsElementTable(subParts))
                (*subParts)->polyList = poly;
        if (status != 0) {
            DeleteATable(window, subParts, 0);
            break;
        }
        // Makes the sub-chart current, which InstallMultiSubChart relies on, and sets its chart
        // type to the key it is listed under. The value goes to both the format list and
        // theGeneral so that the two agree.
        if (SetFormatGlobals(subId) == noErr) {
            GeneralRec subGeneral = theGeneral;
            subGeneral.chartType = chartType;
            SetFormat(kPartGeneral, 0, 0, &subGeneral, sizeof subGeneral);
            theGeneral = subGeneral;
        }
        InstallMultiSubChart(window, multiParts, subParts, subId, chartType);
        ClearGatherDirtyFlag(subId);
        // Records which multi-chart the sub-chart belongs to. UpdateMultiChartBounds follows this
        // field from a sub-chart to its owner.
        if (ChartDataRec* record = GetChartDataPtr(int16_t(-subId)))
            record->ownerChartId = multiId;
        previous = subId;
        last = subId;
    }
    // At least one sub-chart was built, and the multi-chart's gather is taken from the latest of
    // them.
    if (last)
        CopyMultiGather(last, multiId);
    m->chartId = message == kMsgOld ? m->chartId : multiId;
    m->table = multiParts;
    theChartID = -1;   // the multi-chart is current again
    SetFormatGlobals(multiId);
    theEHH = multiParts;
    ClearGatherDirtyFlag(multiId);
    // A new multi-chart whose type lays out its own sub-charts (the variable-control chart) does so now, in
    // the prototype's place when the chart is made over one (-1: against the plot frame).
    if (status == 0 && message == kMsgNew && last) {
        const int16_t type = theGeneral.chartType;
        // The type is checked against the table's size before it is used as an index, and a type
        // without a layout routine has a null entry.
        if (type > 0 && type < kChartTypeSlots && ResizeParts[type])
            ResizeParts[type](ProtoChartToUse);
        theEHH = multiParts;
    }
    return status;
}

void UpdateMultiChartBounds(DocWindow window, ElementTableHandle table, int16_t index)
{
    if (!ValidIndex(table, index))
        return;
    const ElementRec* e = ElementAt(table, index);
    if (!IsItAChart(e->type))
        return;
    ChartDataRec data{};
    if (!GetChartData(e->series, &data))
        return;
    // A sub-chart leads to its owner, whose record then replaces its own in data. An owner id of 0
    // means a chart standing alone, with nothing to refit.
    if (!(data.generalFlags & kGeneralFlagMultiChart)) {
        if (data.ownerChartId == 0 || !GetChartData(data.ownerChartId, &data))
            return;
    }
    const int16_t multiId = data.chartId;
    // The multi-chart is found through the table in its data record, not the table passed in,
    // which for a sub-chart is the parts table inside the multi-chart.
    ElementRec* multi = FindChartElement(ElementTableHandle(data.elementTable), int16_t(data.elementIndex), multiId);
    if (!multi || multi->type != kDrawingTypeMultiChart)
        return;
    const ElementTableHandle parts = PartsOf(multi);
    LargeRectRec all{};
    if (!parts || TableLRect(window, parts, &all, 0, nullptr) < 0)
        return;
    // Looked up a second time after the parts have been measured, so that the writes below do not
    // depend on the earlier pointer.
    multi = FindChartElement(ElementTableHandle(data.elementTable), int16_t(data.elementIndex), multiId);
    const LargeRectRec old = multi->bounds;
    multi->defRect = all;
    SetMultiChartBound(multi);
    const LargeRectRec now = multi->bounds;
    InvalXRect(window, &old);
    InvalXRect(window, &now);
}
