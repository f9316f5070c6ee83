// ElementCopy.cpp - CloneTable, CloneElement, AppendTable and the copying of a chart's previous build.
#include "drawing/core/ElementCopy.h"

#include "chart/objects/ChartObjects.h"
#include "core/MemReserve.h"
#include "core/SparseList.h"
#include "document/windows/DocumentWindows.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/core/PolyList.h"
#include "drawing/editor/ElementTables.h"
#include "framework/Alerts.h"
#include "framework/WindowState.h"

#include <cstring>

// Copies elements and whole element tables with the data they own. CloneTable walks a source table
// and hands each accepted element to CloneElement, which calls CloneTable again for member and
// parts tables; the nesting record they share stops a table that contains itself. AppendTable
// copies into an existing table instead and duplicates live charts through MakeDuplicateChart.
// CopyChartElement takes single elements from TheOldChart and renumbers label texts with
// rowCounter.
ElementTableHandle TheOldChart;
// The last text key given out; CopyChartElement raises it before use, so 4 means the next label
// gets key 5.
int16_t rowCounter = 0;
// New ids of duplicated charts that have an owner chart. MakeDuplicateChart fills the array and
// passes it, with the count by address, to UpdateMultiChartFormat when it duplicates a
// multi-chart.
int16_t chartIDs[kMaxDuplicatedSubCharts] = {};
int16_t chartCount = 0;

namespace {

// The tables the copy in progress has entered (CloneTable and CloneElement call each other for member and
// parts tables): a damaged drawing whose nested table holds itself is refused, not copied without end.
NestedTables* gCopyNest = nullptr;

// Enters a table into the copy in progress, starting the copy's record at the outermost CloneTable.
class CopyScope {
public:
    explicit CopyScope(Handle table)
    {
        if (!gCopyNest)
            gCopyNest = outer_ = &own_;
        entered_ = gCopyNest->Enter(table) == noErr;
    }
    ~CopyScope()
    {
        // A table that was refused was not entered, so it must not be left. The pointer is cleared
        // by the scope that set it, since own_ ends with that scope.
        if (entered_)
            gCopyNest->Leave();
        if (outer_)
            gCopyNest = nullptr;
    }
    bool Entered() const { return entered_; }

private:
    NestedTables own_;
    NestedTables* outer_ = nullptr;
    bool entered_ = false;
};

bool IsPolyListType(int16_t t)
{
    return t == kDrawingTypeCPolyLine || t == kDrawingTypeCPoly || t == kDrawingTypeCBezier
        || t == kDrawingTypeCMultiPoly;
}

bool IsLiveChartType(int16_t t)
{
    return t == kDrawingTypeChart || t == kDrawingTypeChart3D || t == kDrawingTypeMultiChart;
}

bool IsProtoOrMaster(const ElementRec* e)
{
    return e->classProc == ProcedureID(ProtoClass) || e->classProc == ProcedureID(MasterClass)
        || (e->flags & kElemFlagFromProto);
}

// The reasons an element of a table being cloned is left out.
bool SkipInClone(const ElementRec* e, int16_t selectedOnly, int16_t mode, bool* movieSeen)
{
    // Tested first, so an unselected movie raises no alert.
    if (selectedOnly && !(e->flags & kElemFlagSelected))
        return true;
    if (e->type == kDrawingTypeMoov) {
        // The flag lives in CloneTable, so several movies in one table raise a single alert.
        if (!*movieSeen)
            OKAlert(kMovieNotCopiedAlert);
        *movieSeen = true;
        return true;
    }
    // A chart goes into the clone only when the mode says how: unlinked, or duplicated under a new
    // id.
    if (IsItAChart(e->type) && !(mode & (kCloneUnlinkCharts | kCloneDuplicateCharts)))
        return true;
    if (e->type == kDrawingTypeSubscriber || e->type == kDrawingTypePublisher)
        return true;
    if (!(mode & kCloneProtoItems) && IsProtoOrMaster(e))
        return true;
    // An image larger than the biggest free block could not be copied, and would make the whole
    // clone fail.
    if (e->type == kDrawingTypeTIFF && IsValidHdl(e->data) && GetHandleSize(e->data) > MaxBlock())
        return true;
    return false;
}

// Leaves a copy that CloneElement gives up on holding nothing of its source.
int16_t GiveUp(ElementTableHandle destination, int16_t index)
{
    // The copy started with the source's field values, so its handles may still be the source's.
    // Clearing them and their flags keeps a later DeleteATable on the copy from disposing of the
    // source's data.
    ElementRec* e = ElementAt(destination, index);
    e->data = nullptr;
    e->subTable = nullptr;
    e->flags &= ~static_cast<uint32_t>(kElemFlagGroupTable | kElemFlagSubTable);
    return -1;
}

// Copies the lists a table owns into its clone; false when a copy cannot be made.
bool CloneLists(ElementTableHandle source, ElementTableHandle copy)
{
    Handle poly = CloneHandle((*source)->polyList);
    Handle text = CloneHandle((*source)->textList);
    (*copy)->polyList = poly;
    (*copy)->textList = text;
    if (!poly || !text)
        return false;
    (*copy)->listsOwned = 1;
    return true;
}

// Copies every item of the old chart's gather entry into the new one, in item-id order. Sub-list
// positions move as the list grows, so both are looked up again for every item.
bool CopyGatherEntry(Handle gather, int16_t oldId, int16_t newId)
{
    // The lowest 16-bit value, so the search for the next id begins below the other ids.
    int16_t id = -32768;
    while (true) {
        // Chart entries are filed under the negated chart id: chart 7 is entry -7.
        int32_t oldPos = GetItemOffset(gather, 0, static_cast<int16_t>(-oldId));
        if (oldPos == 0)
            return true;   // the old chart has no entry: nothing to copy
        if (GetNextOffset(gather, oldPos, &id) == 0)
            return true;
        Handle item = GetListItemHandle(gather, oldPos, id);
        if (!item)
            return false;
        int32_t newPos = GetItemOffset(gather, 0, static_cast<int16_t>(-newId));
        // A missing new entry counts as out of memory. The item handle is disposed of before the
        // error is looked at, so it goes on success and failure alike.
        OSErr err = newPos ? SetListItemHandle(gather, newPos, id, item) : OSErr(kFillNoMemory);
        DisposeHandle(item);
        if (err != noErr)
            return false;
    }
}

// Stores a copy of the old chart's chart-list record, with its own format list and data-type list, under
// the new id; false on failure.
bool CopyChartListRecord(int16_t oldId, int16_t newId, ChartListRec* out)
{
    Handle chartList = GetChartList();
    if (!chartList || GetListItem(chartList, 0, oldId, out, sizeof *out) != noErr)
        return false;
    // The record just read still names the old chart's lists; stored as it is under the new id, it
    // would make two charts share them.
    Handle formats = CloneHandle(out->formatList);
    Handle types = CloneHandle(out->dataTypeList);
    if ((out->formatList && !formats) || (out->dataTypeList && !types)) {
        DeleteHandle(formats);
        DeleteHandle(types);
        return false;
    }
    out->formatList = formats;
    out->dataTypeList = types;
    if (SetListItem(chartList, 0, newId, out, sizeof *out) != noErr) {
        DeleteHandle(formats);
        DeleteHandle(types);
        return false;
    }
    return true;
}

}  // namespace

int16_t MakeDuplicateChart(DocWindow, ElementTableHandle, int16_t, int16_t oldChartId)
{
    Handle gather = GetGatherList();
    int16_t newId = 0;
    if (!gather || !GetNewChart(&newId))
        return -1;
    if (!NewGatherItem(gather, static_cast<int16_t>(-newId)))
        return -1;
    if (!CopyGatherEntry(gather, oldChartId, newId))
        return -1;
    ChartListRec listRec;
    if (!CopyChartListRecord(oldChartId, newId, &listRec))
        return -1;
    ChartDataRec* old = GetChartDataPtr(static_cast<int16_t>(-oldChartId));
    if (old) {
        ChartDataRec rec;
        std::memset(static_cast<void*>(&rec), 0, sizeof rec);
        rec.chartType = old->chartType;
        rec.generalFlags = old->generalFlags;
        rec.drawingId = old->drawingId;
        rec.sheetId = old->sheetId;
        rec.chartId = newId;
        rec.chartList = listRec;
        // The new chart is not tied to an element or a parts table yet; null tables and index -1
        // keep it from pointing at the old chart's.
        rec.elementTable = nullptr;
        rec.elementIndex = -1;
        rec.partsTable = nullptr;
        // The old record is read before AddChartData, in case adding a record moves the ones
        // already there.
        if (old->ownerChartId != 0 && chartCount < kMaxDuplicatedSubCharts)
            chartIDs[chartCount++] = newId;
        AddChartData(&rec);
    }
    ChartDataRec made;
    // A multi-chart needs the new ids of its sub-charts, so they must have been duplicated first.
    // CloneElement sees to this by copying a group's members before it duplicates the chart
    // itself.
    if (GetChartData(static_cast<int16_t>(-newId), &made) != 0 && made.chartType == kChartTypeQCVariable)
        UpdateMultiChartFormat(&made, chartIDs, &chartCount);
    return newId;
}

int16_t CloneElement(DocWindow window, ElementTableHandle source, int16_t index, ElementTableHandle destination,
                     int16_t mode)
{
    int16_t copy = NewElement(window, destination);
    if (copy < 0)
        return -1;
    int16_t chartId = ElementAt(source, index)->series;
    CopyElement(ElementAt(source, index), ElementAt(destination, copy));
    // Element pointers are fetched again after calls that can allocate, because the table's handle
    // may move.
    ElementRec* e = ElementAt(destination, copy);
    if ((mode & kCloneUnlinkCharts) && IsItAChart(e->type)) {
        // These handles still belong to the source, so they are dropped, not disposed of. The
        // unlinked chart gets an empty parts table in data instead, and its class and type change
        // to the unlinked kind.
        e->data = nullptr;
        e->subTable = nullptr;
        e->flags &= ~static_cast<uint32_t>(kElemFlagSubTable | kElemFlagGroupTable);
        ElementTableHandle parts;
        if (!MakeNewElemTable(&parts, 0))
            return GiveUp(destination, copy);
        e = ElementAt(destination, copy);
        e->data = parts;
        e->classProc = ProcedureID(UnChartClass);
        if (e->type == kDrawingTypeChart)
            e->type = kDrawingTypeUnChart;
        else if (e->type == kDrawingTypeChart3D)
            e->type = kDrawingTypeUnChart3D;
        else if (e->type == kDrawingTypeMultiChart)
            e->type = kDrawingTypeUnMultiChart;
        e->flags &= ~static_cast<uint32_t>(kElemFlagLiveChart);
        e->polyOffset = 0;
        return copy;
    }
    if (e->data) {
        Handle data = e->data;
        bool group = e->flags & kElemFlagGroupTable;
        e->data = nullptr;
        if (group) {
            ElementTableHandle members;
            // Selection matters just at the top level: a copied group takes its members whether
            // selected or not.
            if (!CloneTable(window, ElementTableHandle(data), &members, 0, mode))
                return GiveUp(destination, copy);
            ElementAt(destination, copy)->data = members;
        } else {
            if (HandToHand(&data) != noErr)
                return GiveUp(destination, copy);
            ElementAt(destination, copy)->data = data;
        }
    }
    e = ElementAt(destination, copy);
    if ((mode & kCloneDuplicateCharts) && IsLiveChartType(e->type)) {
        int16_t newId = MakeDuplicateChart(window, destination, copy, chartId);
        e = ElementAt(destination, copy);
        if (newId < 0) {
            // Nothing of the source may stay in the copy: its own data copy goes, the parts table is not
            // yet copied and is dropped from the copy.
            if (e->flags & kElemFlagGroupTable)
                DeleteATable(window, ElementTableHandle(e->data), 0);
            else
                DeleteHandle(e->data);
            e = ElementAt(destination, copy);
            return GiveUp(destination, copy);
        }
        e->series = newId;
    }
    if (e->flags & kElemFlagSubTable) {
        Handle parts = e->subTable;
        e->subTable = nullptr;
        if (!parts) {
            e->flags &= ~static_cast<uint32_t>(kElemFlagSubTable);
        } else {
            ElementTableHandle partsCopy;
            // With mode 0, charts and prototype or master items inside a parts table are left out
            // of its copy.
            if (!CloneTable(window, ElementTableHandle(parts), &partsCopy, 0, 0)) {
                ElementAt(destination, copy)->flags &= ~static_cast<uint32_t>(kElemFlagSubTable);
                return GiveUp(destination, copy);
            }
            ElementAt(destination, copy)->subTable = partsCopy;
        }
    }
    return copy;
}

int16_t CloneTable(DocWindow window, ElementTableHandle source, ElementTableHandle* out, int16_t selectedOnly,
                   int16_t mode)
{
    *out = nullptr;
    if (MemOK() != 0 || !IsElementTable(source))
        return 0;
    CopyScope scope(source);
    if (!scope.Entered())
        return 0;
    MoveHHi(source);
    ElementTableHandle copy;
    if (!MakeNewElemTable(&copy, 0))
        return 0;
    bool ok = true;
    // The lists are copied whole, so poly offsets and label text ids in the clone stay valid
    // without change.
    if ((*source)->listsOwned == 1)
        ok = CloneLists(source, copy);
    int16_t n = CountTable(source, selectedOnly);
    if (ok && n > 0 && AddElements(copy, n) != 1)
        ok = false;
    // Zeroed, so that status reads as no error when the walk is not entered.
    ElementLoopRec loop{};
    bool movieSeen = false;
    if (ok && StartLoop(window, source, &loop, 1, 0)) {
        do {
            // In a do-while loop continue goes to the condition, so a skipped element still
            // advances the walk.
            if (SkipInClone(loop.element, selectedOnly, mode, &movieSeen))
                continue;
            int16_t index = CloneElement(window, source, loop.index, copy, mode);
            if (index < 0) {
                ok = false;
                break;
            }
            // CloneElement left the source's list references in the element. They are turned to
            // the copy's own lists if it has them; otherwise they stay as they are.
            if ((*copy)->listsOwned) {
                ElementRec* e = ElementAt(copy, index);
                if (e->type == kDrawingTypeLabel)
                    e->attr.text.labelTable = copy;
                else if (IsPolyListType(e->type))
                    e->subTable = (*copy)->polyList;
            }
        } while (NextInLoop(&loop));
        EndLoop(&loop);
    }
    if (loop.status != noErr)
        ok = false;   // a damaged source is not copied in part
    if (!ok) {
        DeleteATable(window, copy, 0);
        return 0;
    }
    *out = copy;
    return 1;
}

int16_t AppendTable(DocWindow window, ElementTableHandle source, ElementTableHandle destination,
                    LargeRectRec* bounds)
{
    if (MemOK() != 0 || !IsValidHdl(source) || !IsValidHdl(destination))
        return 0;
    int32_t needed = 0;
    GetTableMemory(window, source, &needed);
    // One free block must be able to hold the whole copy before the first element is added; if
    // not, the destination is left unchanged.
    if (CompactMem(8388608) < needed)
        return 0;
    int16_t backMost = 0;
    TableLRect(window, source, bounds, 0, &backMost);
    WStateHandle state = GetWindowState(window);
    bool templateWindow = state && (*state)->classProc == ProcedureID(TemplateWindClass);
    bool ok = true;
    OSErr err = ForEachLinked(source, [&](int16_t i) {
        // Types from kDrawingTypeMaster up are appended in template windows alone; elsewhere they
        // are skipped and the walk goes on.
        if (ElementAt(source, i)->type >= kDrawingTypeMaster && !templateWindow)
            return true;
        int16_t copy = CloneElement(window, source, i, destination, kCloneDuplicateCharts);
        if (copy < 0)
            return ok = false;
        ElementAt(destination, copy)->flags |= kElemFlagSelected;
        return true;
    });
    return ok && err == noErr ? 1 : 0;
}

int16_t SetupForChartCopying()
{
    if (!TheOldChart)
        return 0;
    // Moving the lists high in the heap first keeps them out of the way of the blocks the copying
    // allocates.
    if ((*TheOldChart)->polyList)
        MoveHHi((*TheOldChart)->polyList);
    if ((*TheOldChart)->textList)
        MoveHHi((*TheOldChart)->textList);
    return 1;
}

int16_t CopyChartElement(DocWindow window, int16_t index, ElementTableHandle destination)
{
    if (!TheOldChart || !destination)
        return 0;
    // A label copy takes the next text key; past 32767 there is none, and the label is not copied.
    if (rowCounter == INT16_MAX && index >= 0 && index < (*TheOldChart)->capacity
        && ElementAt(TheOldChart, index)->type == kDrawingTypeLabel)
        return 0;
    // Mode 0 neither unlinks nor duplicates a chart, so series keeps the old chart's id.
    int16_t copy = CloneElement(window, TheOldChart, index, destination, 0);
    if (copy < 0)
        return 0;
    ElementRec* e = ElementAt(destination, copy);
    if (e->type == kDrawingTypeLabel) {
        rowCounter += 1;
        Handle text = GetListItemHandle((*TheOldChart)->textList, 0, e->attr.text.labelTextId);
        if (!text)
            return 0;
        // The text goes under a fresh key, as the old one may already be taken in the
        // destination's list.
        OSErr err = SetListItemHandle((*destination)->textList, 0, rowCounter, text);
        DisposeHandle(text);
        if (err != noErr)
            return 0;
        e = ElementAt(destination, copy);
        e->attr.text.labelTextId = rowCounter;
        e->attr.text.labelTable = destination;
    } else if (IsPolyListType(e->type)) {
        // CloneTable copies the poly list whole, but here a single item is carried over, so its
        // offset changes and the returned one must replace it; a negative offset means failure.
        int32_t offset = CopyPolyListItem(e->type, (*TheOldChart)->polyList, e->polyOffset);
        if (offset < 0)
            return 0;
        e = ElementAt(destination, copy);
        e->polyOffset = offset;
        e->subTable = (*destination)->polyList;
    }
    return 1;
}
