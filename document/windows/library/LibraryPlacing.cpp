// LibraryPlacing.cpp - placing collected parts in a drawing window.
#include "document/windows/library/LibraryPlacing.h"

#include "chart/engine/ChartData.h"
#include "chart/engine/ChartFonts.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartList.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/Dirt.h"
#include "chart/objects/ChartAppend.h"
#include "chart/objects/ChartClass.h"
#include "chart/objects/ChartObjects.h"
#include "chart/objects/ChartUpdate.h"
#include "chart/objects/Chart3D.h"
#include "chart/objects/Gather.h"
#include "chart/objects/PlotFrames.h"
#include "chart/objects/LibraryCharts.h"
#include "chart/objects/LinkedCharts.h"
#include "chart/objects/NewChart.h"
#include "chart/objects/SelectedChart.h"
#include "chart/threed/Parts3D.h"
#include "core/CellBlock.h"
#include "core/MemReserve.h"
#include "core/SparseList.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/SheetLimits.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/library/LibraryCollect.h"
#include "document/windows/library/LibraryItems.h"
#include "document/windows/library/LibraryRecords.h"
#include "document/windows/layout/Masters.h"
#include "document/windows/outline/OutlineOrgCharts.h"
#include "framework/Alerts.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/ElementCopy.h"
#include "drawing/core/FontRefs.h"
#include "drawing/editor/ElementChanges.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/core/color/PaletteOptimize.h"
#include "drawing/dialogs/PictoDialog.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Pictographs.h"
#include "drawing/editor/ToolPalette.h"
#include "drawing/editor/Selection.h"
#include "framework/Utilities.h"
#include "framework/WindowState.h"
#include "text/BulletPages.h"
#include "toolbox/resources/Resources.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int16_t kChartMasterKind = kDrawingTypeMaster + 3;   // 103: the chart master of a layout
constexpr int32_t kInvalGrowth = 37 * 256;       // the placed elements' bounds grown by 37 points
constexpr int16_t kAllChartsBuilding = 9999;     // AppendingChartID while the placed charts are built

bool IsLiveChartType(int16_t type)
{
    return type == kDrawingTypeChart || type == kDrawingTypeChart3D || type == kDrawingTypeMultiChart;
}

// A sound sparse list, or null (a damaged one is freed).
Handle SoundList(Handle list)
{
    if (!list)
        return nullptr;
    if (!IsValidHdl(list) || ListSanity(list, 0, 1) != noErr) {
        TerminateHandle(list);
        return nullptr;
    }
    return list;
}

// A font list of whole 68-byte records, or null (anything else is freed).
Handle SoundFonts(Handle fonts)
{
    if (!fonts)
        return nullptr;
    if (!IsValidHdl(fonts) || GetHandleSize(fonts) % int32_t(sizeof(FontRefRec)) != 0) {
        TerminateHandle(fonts);
        return nullptr;
    }
    return fonts;
}

// A chart element carried as an unlinked placeholder keeps its empty parts table in its data field; the
// page's placeholders hold it as their parts table, as the rebuild expects.
void NormalisePlaceholders(ElementTableHandle table)
{
    ForEachLinked(table, [&](int16_t i) {
        ElementRec* e = ElementAt(table, i);
        if (!IsItAChart(e->type) || HoldsSubTable(e->flags) || !e->data)
            return;
        if (!IsElementTable(e->data)) {
            DeleteHandle(e->data);
            e->data = nullptr;
            return;
        }
        e->subTable = e->data;
        e->data = nullptr;
        e->flags = (e->flags | kElemFlagSubTable | kElemFlagGroupTable) & ~uint32_t(kElemFlagPlainValue);
    });
}

// A chart element of the temporary table names a chart of the collected parts, which may be a chart of this
// very document: its id goes before the table is freed, so freeing it never touches that chart's records.
void ForgetChart(ElementRec* e)
{
    if (IsItAChart(e->type)) {
        e->series = 0;
        e->flags &= ~kElemFlagLinked;
    }
}

// ForgetChart for every chart of the table: in groups and in charts' parts tables (a multi-chart's
// sub-charts) too.
void ForgetCharts(DocWindow, ElementTableHandle table, int depth = 0)
{
    if (depth > kMaxTableNesting)
        return;
    ForEachLinked(table, [&](int16_t i) {
        ElementRec* e = ElementAt(table, i);
        ForgetChart(e);
        if ((e->flags & kElemFlagGroupTable) && IsElementTable(e->data) && e->type == kDrawingTypeGroup)
            ForgetCharts(DocWindow(), ElementTableHandle(e->data), depth + 1);
        else if (IsItAChart(e->type) && HoldsSubTable(e->flags) && IsElementTable(e->subTable))
            ForgetCharts(DocWindow(), ElementTableHandle(e->subTable), depth + 1);
    });
}

// Frees the temporary table of the placing without unlinking or deleting any chart of the document.
void FreeTemporary(DocWindow window, ElementTableHandle table)
{
    ForgetCharts(window, table);
    const int16_t kept = DontUnlink;
    DontUnlink = 1;
    DeleteATable(window, table, 0);
    DontUnlink = kept;
}

// Frees what a copied element holds and its slot, without messages: its chart is not the document's.
void DropCopy(DocWindow window, ElementTableHandle page, int16_t index)
{
    ElementRec* e = ElementAt(page, index);
    const Handle data = e->data;
    const Handle sub = HoldsSubTable(e->flags) ? e->subTable : Handle();
    const bool group = e->flags & kElemFlagGroupTable;
    e->data = nullptr;
    e->subTable = nullptr;
    e->flags &= ~uint32_t(kElemFlagSubTable | kElemFlagGroupTable);
    if (group && IsElementTable(data))
        ForgetCharts(window, ElementTableHandle(data));
    if (IsElementTable(sub))
        ForgetCharts(window, ElementTableHandle(sub));
    if (group && IsElementTable(data))
        DeleteATable(window, ElementTableHandle(data), 0);
    else
        DeleteHandle(data);
    if (IsElementTable(sub))
        DeleteATable(window, ElementTableHandle(sub), 0);
    DeleteAnElement(page, index);
}

// Appends copies of the source's elements to the page, selected; layout items only in the layout window.
// The charts are copied as they are (their ids are the collected ones until ConnectCharts). False when an
// element cannot be copied; the copies made so far are removed again.
bool AppendPlaced(DocWindow window, ElementTableHandle source, ElementTableHandle page)
{
    if (MemOK() != 0 || !IsElementTable(source) || !IsElementTable(page))
        return false;
    WStateHandle state = GetWindowState(window);
    const bool templateWindow = state && (**state).classProc == ProcedureID(TemplateWindClass);
    std::vector<int16_t> made;
    bool ok = true;
    const OSErr err = ForEachLinked(source, [&](int16_t i) {
        if (ElementAt(source, i)->type >= kDrawingTypeMaster && !templateWindow)
            return true;
        const int16_t copy = CloneElement(window, source, i, page, 0);
        if (copy < 0)
            return ok = false;
        ElementAt(page, copy)->flags |= kElemFlagSelected;
        made.push_back(copy);
        return true;
    });
    if (ok && err == noErr)
        return true;
    for (int16_t index : made) {
        ForgetChart(ElementAt(page, index));
        DropCopy(window, page, index);
    }
    return false;
}

constexpr int16_t kPlacedDataCutMessage = 47;   // ^1 what of a placed item's data its sheet left out

// Cuts a placed item's block to the sheet's rows 0 to 32000 and columns 0 to 255 (a library file may carry
// more) and tells the user what holding data was left out.
void CutToTheSheet(Handle cells)
{
    const int32_t extent = CellGetSize(cells);
    const int16_t lastRow = int16_t(extent & 0xFFFF), lastColumn = int16_t(extent >> 16);
    if (lastRow <= kSheetLastRow && lastColumn <= kSheetLastColumn)
        return;
    const int16_t keptRow = std::min(lastRow, kSheetLastRow), keptColumn = std::min(lastColumn, kSheetLastColumn);
    int32_t rows = 0, columns = 0;
    Rect below{int16_t(kSheetLastRow + 1), 0, lastRow, lastColumn};
    if (below.top <= below.bottom && CellLastInRect(cells, kCellText | kCellNumber, &below) == 0)
        rows = below.bottom - kSheetLastRow;
    Rect right{0, int16_t(kSheetLastColumn + 1), keptRow, lastColumn};
    if (right.left <= right.right && CellLastInRect(cells, kCellText | kCellNumber, &right) == 0)
        columns = right.right - kSheetLastColumn;
    CellNewSize(cells, keptRow, keptColumn);
    CellTrim(cells);
    if (rows == 0 && columns == 0)
        return;
    auto counted = [](int32_t n, const char* one, const char* many, const char* where) {
        return n <= 0 ? std::string() : std::to_string(n) + (n == 1 ? one : many) + where;
    };
    const std::string a = counted(rows, " row", " rows", " past row 32,000");
    const std::string b = counted(columns, " column", " columns", " past column IV");
    const std::string what = a + (a.empty() || b.empty() ? "" : " and ") + b;
    Str255 text;
    text[0] = uint8_t(std::min<size_t>(what.size(), 255));
    std::memcpy(text + 1, what.data(), text[0]);
    OK3Alert(kPlacedDataCutMessage, text, nullptr, nullptr);
}

// The cell block for a placed chart's new sheet, cut to what a sheet holds (CutToTheSheet), or null when the
// carried one is missing or damaged.
Handle PlacedCells(Handle data, int16_t oldId)
{
    if (!data || GetItemOffset(data, 0, int16_t(oldId + 10000)) != 0)
        return nullptr;   // no data, or an organisation chart's text page
    Handle cells = GetListItemHandle(data, 0, oldId);
    if (cells && CellSanity(cells) != noErr) {
        DisposeHandle(cells);
        return nullptr;
    }
    if (cells)
        CutToTheSheet(cells);
    return cells;
}

struct PlacedChart {
    ChartIdPair pair;
    int16_t sheetId = 0;
    int16_t orgNumber = 0;   // 1-based position of an organisation chart among those placed; 0 others
};

}  // namespace

void TerminateHandle(Handle h)
{
    if (!h || !IsValidHdl(h))
        return;
    if (HomeResFile(h) >= 0)
        ReleaseResource(h);
    else
        DisposeHandle(h);
}

int16_t ConvertID(const ChartIdPair* pairs, int16_t count, int16_t oldId)
{
    for (int16_t i = 0; i < count; ++i)
        if (pairs[i].oldId == oldId)
            return pairs[i].newId;
    return 0;
}

int16_t ConvertRanges(void* item, int32_t size, int16_t sheetId)
{
    if (!item || size < 2)
        return 0;
    auto* bytes = static_cast<uint8_t*>(item);
    int16_t count = 0;
    std::memcpy(&count, bytes, 2);
    const int32_t held = (size - 2) / int32_t(sizeof(GatherRangeRec));
    const int16_t n = int16_t(count < 0 ? 0 : (count > held ? held : count));
    for (int16_t k = 0; k < n; ++k)
        std::memcpy(bytes + 2 + k * int32_t(sizeof(GatherRangeRec)), &sheetId, 2);
    return n;
}

int16_t FixupGather(ChartIdPair pair, int16_t sheetId, int16_t orgNumber, Handle gatherCopy)
{
    Handle gather = GetGatherList();
    const int32_t from = gatherCopy ? GetItemOffset(gatherCopy, 0, int16_t(-pair.oldId)) : 0;
    if (!gather || !from || pair.newId <= 0)
        return 0;
    if (GetItemOffset(gather, 0, int16_t(-pair.newId)) == 0 && !NewGatherItem(gather, int16_t(-pair.newId)))
        return 0;
    int16_t key = -32768;
    bool ok = true;
    while (ok && GetNextOffset(gatherCopy, GetItemOffset(gatherCopy, 0, int16_t(-pair.oldId)), &key) != 0) {
        Handle item = GetListItemHandle(gatherCopy, GetItemOffset(gatherCopy, 0, int16_t(-pair.oldId)), key);
        if (!item)
            break;
        const int32_t size = GetHandleSize(item);
        if (key == kGatherHeader) {
            if (size >= int32_t(sizeof(GatherHeaderRec))) {
                GatherHeaderRec header;
                std::memcpy(&header, *item, sizeof header);
                header.sheetId = sheetId;
                header.flags |= 0x1;
                header.state |= kGatherStateDirty;   // the placed chart reads its new sheet
                std::memcpy(*item, &header, sizeof header);
            }
        } else if (key >= kGatherTitleLink && key <= kGatherTitleLink + 2) {
            // A title linked to a cell: the cell is now on the new sheet, a copy of the old one.
            if (size >= int32_t(sizeof(GatherTitleLinkRec)))
                std::memcpy(*item + offsetof(GatherTitleLinkRec, sheetId), &sheetId, 2);
        } else {
            ConvertRanges(*item, size, sheetId);
            if (orgNumber > 0 && size >= int32_t(sizeof(OrgLinkRec))) {
                // An organisation chart's link names its page and its number among the placed charts
                // (InsertDefaultOrgText then points it at the text it gives the chart).
                OrgLinkRec link;
                std::memcpy(&link, *item, sizeof link);
                link.flags |= kOrgLinkFromOutline;
                if (WStateHandle state = GetWindowState(GetCurrentDocumentWindow()))
                    link.pageId = (**state).drawingID;
                link.orgIndex = orgNumber;
                std::memcpy(*item, &link, sizeof link);
            }
        }
        const int32_t to = GetItemOffset(gather, 0, int16_t(-pair.newId));
        ok = to != 0 && SetListItemHandle(gather, to, key, item) == noErr;
        DisposeHandle(item);
    }
    if (!ok) {
        DeleteListItem(gather, 0, int16_t(-pair.newId));
        return 0;
    }
    return 1;
}

int16_t ConnectCharts(DocWindow window, ElementTableHandle table, const ChartIdPair* pairs, int16_t count)
{
    int16_t last = -1;
    struct Walk {
        static void Run(DocWindow window, ElementTableHandle table, bool selectedOnly, const ChartIdPair* pairs,
                        int16_t count, int16_t* last, int depth)
        {
            if (depth > kMaxTableNesting)
                return;
            std::vector<int16_t> charts;
            ForEachLinked(table, [&](int16_t i) {
                ElementRec* e = ElementAt(table, i);
                if (selectedOnly && !(e->flags & kElemFlagSelected))
                    return;
                if (IsItAChart(e->type)) {
                    e->series = ConvertID(pairs, count, e->series);
                    if (e->flags & kElemFlagLinked) {
                        e->partId = ConvertID(pairs, count, e->partId);
                        if (e->partId == 0)
                            e->flags &= ~kElemFlagLinked;
                    }
                    charts.push_back(i);
                } else if (e->type == kDrawingTypeGroup && (e->flags & kElemFlagGroupTable) && IsElementTable(e->data)) {
                    Run(window, ElementTableHandle(e->data), false, pairs, count, last, depth + 1);
                }
            });
            for (int16_t i : charts) {
                const ElementRec* e = ElementAt(table, i);
                if (e->series > 0)
                    UpdateChartData(e->series, i, table, HoldsSubTable(e->flags) ? e->subTable : Handle());
                *last = i;
            }
        }
    };
    if (IsElementTable(table))
        Walk::Run(window, table, true, pairs, count, &last, 0);
    return last;
}

void CheckContoursForOldFormatData(int16_t chartId)
{
    if (chartId <= 0 || IsChartDataDirty(chartId))
        return;
    Handle formats = GetTheFormat(chartId);
    if (!formats || GetItemOffset(formats, 0, kPartContourStuff) == 0)
        return;
    DeleteListItem(formats, 0, kPartNetPoint);
    DeleteListItem(formats, 0, kPartEdge);
}

void SelectChartIfSelected(DocWindow window)
{
    ElementTableHandle table = WindowDrawingTable(window);
    LargeRectRec bounds{};
    if (!IsElementTable(table) || TableLRect(window, table, &bounds, 1, nullptr) != 0)
        return;
    int16_t only = -1;
    ForEachLinked(table, [&](int16_t i) {
        if (ElementAt(table, i)->flags & kElemFlagSelected)
            only = i;
    });
    if (only >= 0 && IsLiveChartType(ElementAt(table, only)->type))
        SelectChart(window, table, only);
}

Boolean PutTemplateIntoWindow(DocWindow window, int32_t h, int32_t v, int16_t* selected, int16_t* firstChartId,
                              int16_t chartsOnly, Handle fonts, Handle objects, Handle charts, Handle data,
                              Handle gather)
{
    *selected = -1;
    *firstChartId = 0;
    auto freeAll = [&] {
        TerminateHandle(fonts);
        TerminateHandle(objects);
        TerminateHandle(charts);
        TerminateHandle(data);
        TerminateHandle(gather);
        fonts = objects = charts = data = gather = nullptr;
    };
    ElementTableHandle page = WindowDrawingTable(window);
    if (MemOK() > 0 || !IsElementTable(page)) {
        freeAll();
        return false;
    }
    SheetRef front{};
    GetFrontSheet(window, &front);
    Handle notebook = GetCurrentNoteBook();
    fonts = SoundFonts(fonts);
    charts = SoundList(charts);
    data = SoundList(data);
    gather = SoundList(gather);

    // Fonts: each entry's installed number by name.
    if (fonts)
        FixupOldFonts(fonts);

    // Elements.
    bool placedElements = false;
    if (objects) {
        ElementTableHandle table = IsValidHdl(objects) ? MakeTableFromHandle(objects, window, front.id)
                                                       : ElementTableHandle();
        TerminateHandle(objects);
        objects = nullptr;
        if (!table) {
            freeAll();
            return false;
        }
        NormalisePlaceholders(table);
        if (fonts) {
            Handle saved = textFontHandle;
            textFontHandle = fonts;
            FindAndFixFonts(window, table);
            textFontHandle = saved;
        }
        // Placed where asked (the plot frames are moved below, with the carried frames).
        LargeRectRec before{}, after{};
        TableLRect(window, table, &before, 0, nullptr);
        DontOffsetPlotframe = 1;
        if (h == 0 && v == 0)
            SpecialMove(window, table);
        else if (h >= 0 && v >= 0)
            TableTo(window, table, 0, v, h);
        DontOffsetPlotframe = 0;
        TableLRect(window, table, &after, 0, nullptr);
        UnHiliteAll(window, ElementTableHandle());
        const bool appended = AppendPlaced(window, table, page);
        FreeTemporary(window, table);
        if (!appended) {
            freeAll();
            return false;
        }
        placedElements = true;
        LargeRectRec inval = after;
        inval.top -= kInvalGrowth;
        inval.left -= kInvalGrowth;
        inval.bottom += kInvalGrowth;
        inval.right += kInvalGrowth;
        InvalXRect(window, &inval);
        const int32_t dv = after.top - before.top, dh = after.left - before.left;
        if (charts && (dv || dh)) {
            const int32_t frames = GetItemOffset(charts, 0, kCollectedFrames);
            int16_t key = 0;
            while (frames && GetNextOffset(charts, GetItemOffset(charts, 0, kCollectedFrames), &key) != 0) {
                const int32_t at = GetItemOffset(charts, 0, kCollectedFrames);
                LargeRectRec frame{};
                if (GetItemSize(charts, at, key) == int32_t(sizeof frame)
                    && GetListItem(charts, at, key, &frame, sizeof frame) == noErr) {
                    frame.top += dv;
                    frame.bottom += dv;
                    frame.left += dh;
                    frame.right += dh;
                    SetListItem(charts, at, key, &frame, sizeof frame);
                }
            }
        }
    }

    // Charts: a new chart of the document for every carried format list, in key order.
    std::vector<PlacedChart> made;
    if (charts) {
        int16_t key = 0;   // formats are keyed by their chart id (above 0)
        int16_t position = 0;
        while (GetNextOffset(charts, 0, &key) != 0 && int16_t(made.size()) < kMaxPlacedCharts) {
            ++position;
            Handle format = GetListItemHandle(charts, 0, key);
            if (!format)
                break;
            FilthifyFormat(format);
            if (fonts)
                FixAChartFormat(format, fonts);
            LargeRectRec frame{};
            if (const int32_t frames = GetItemOffset(charts, 0, kCollectedFrames);
                frames && GetItemSize(charts, frames, key) == int32_t(sizeof frame))
                GetListItem(charts, frames, key, &frame, sizeof frame);
            int16_t newId = 0;
            if (!SetupChartFromLibrary(format, &frame, &newId)) {
                DisposeHandle(format);
                continue;   // this chart's element stays a placeholder of no chart
            }
            // A bullet chart is not made: its items become outline items of a text sheet. The new chart has
            // no gather entry yet, so making it current loads no more than its format list. An organisation
            // chart is made: it takes its boxes from a group of the page's outline (below).
            if (GeneralRec general{}; GetListItem(format, 0, kPartGeneral, &general, sizeof general) == noErr
                                      && general.chartType == kChartTypeBullet) {
                SetFormatGlobals(newId);
                if (theFormatList == format && BuildBulletTextPage(newId, &general) == 0) {
                    DeleteChartItem(newId, nullptr);
                    theChartID = -1;
                    theFormatList = nullptr;
                    continue;
                }
            }
            PlacedChart chart;
            chart.pair = {key, newId};
            // The chart type from its own format list: the new chart cannot be made current before it has
            // its ranges.
            if (ExtractChartType(format) == kChartTypeOrg)
                chart.orgNumber = position;
            made.push_back(chart);
        }
        TerminateHandle(charts);
        charts = nullptr;
    }
    std::vector<ChartIdPair> pairs;
    for (const PlacedChart& chart : made)
        pairs.push_back(chart.pair);
    if (!made.empty())
        *firstChartId = made.front().pair.newId;

    // Data and ranges, while memory lasts: each chart reads a sheet of its own, a copy of the one it read.
    bool orgText = false;   // organisation charts were given text: no element is selected for them
    if (!chartsOnly && !made.empty() && MemOK() == 0) {
        if (data) {
            for (PlacedChart& chart : made) {
                if (chart.orgNumber > 0)
                    continue;
                Handle cells = PlacedCells(data, chart.pair.oldId);
                if (!cells)
                    continue;
                const int16_t sheetId = NewOrEmptySheet(window, 0, 0);
                SheetRec* sheet = sheetId > 0 ? SheetToPtr(GetCurrentNoteBook(), sheetId) : nullptr;
                if (!sheet) {
                    DisposeHandle(cells);
                    continue;
                }
                DeleteHandle(sheet->content);
                sheet->content = cells;
                if (NoteBookRec* nb = NotebookHeader(GetCurrentNoteBook()))
                    nb->lastDataSheetId = sheetId;
                chart.sheetId = sheetId;
            }
        }
        if (gather)
            for (const PlacedChart& chart : made)
                if (chart.sheetId > 0 || chart.orgNumber > 0)
                    FixupGather(chart.pair, chart.sheetId, chart.orgNumber, gather);
        // Organisation text: each placed organisation chart gets a default group in the page's outline
        // family, which its link names.
        for (const PlacedChart& chart : made) {
            if (chart.orgNumber <= 0)
                continue;
            InsertDefaultOrgText(window, chart.pair.newId, orgText ? 1 : 0, 0);
            orgText = true;
        }
    }

    // Connecting: the placed elements take their new chart ids and are recorded with their sheets.
    // Every placed chart element is connected, also without charts: an element naming a chart that was not
    // placed gets none (0), never a chart it would share with another element.
    if (placedElements) {
        const int16_t last = ConnectCharts(window, page, pairs.data(), int16_t(pairs.size()));
        if (last >= 0 && !pairs.empty() && (data == nullptr || chartsOnly) && !orgText
            && (pairs.size() == 1 || (ElementAt(page, last)->flags & kElemFlagLinked)))
            *selected = last;
    }
    if (!pairs.empty())
        CheckContoursForOldFormatData(pairs.front().newId);

    // A selected chart placeholder of a layout: the first placed chart takes its place and size.
    if (ProtoIsSelected && ProtoChartToUse >= 0 && !pairs.empty()) {
        int16_t firstElement = -1;
        ForEachLinked(page, [&](int16_t i) {
            const ElementRec* e = ElementAt(page, i);
            if (firstElement < 0 && (e->flags & kElemFlagSelected) && IsItAChart(e->type)
                && e->series == pairs.front().newId)
                firstElement = i;
        });
        if (firstElement >= 0)
            FixChartProto(window, pairs.front().newId, firstElement);
    }

    // Building: every placed chart, placeholders included, from its new data.
    if (!chartsOnly && !made.empty()) {
        const int16_t kept = AppendingChartID;
        AppendingChartID = kAllChartsBuilding;
        UpdateAll(1, 1);
        AppendingChartID = kept;
        SelectChartIfSelected(window);
    }

    SetFrontSheet(window, notebook, front);
    GetSelectedInfo(window);
    UpdatePaletteFor(window);
    freeAll();
    return true;
}

Boolean DropTemplateIntoWindow(const LibItemDescRec* desc, DocWindow window, int32_t h, int32_t v,
                               int16_t* selected, int16_t* firstChartId, int16_t chartsOnly)
{
    if (selected)
        *selected = -1;
    if (firstChartId)
        *firstChartId = 0;
    if (!desc || !window)
        return false;
    if ((desc->flags & kLibItemHasCharts) && !IsDrawWindow(window)) {
        OKAlert(kChartItemNeedsPageAlert);
        return false;
    }
    LibItemParts parts;
    if (!ReadLibItemParts(*desc, &parts)) {
        OKAlert(kLibraryItemDamagedAlert);
        return false;
    }
    if (parts.picture)
        DisposeHandle(Handle(parts.picture));
    if (ProtoIsSelected && ProtoChartToUse >= 0)
        if (const ElementRec* proto = ElementAt(WindowDrawingTable(window), ProtoChartToUse)) {
            h = proto->bounds.left;
            v = proto->bounds.top;
        }
    int16_t chosen = -1, first = 0;
    const Boolean placed = PutTemplateIntoWindow(window, h, v, &chosen, &first, chartsOnly, parts.fonts,
                                                 parts.objects, parts.charts, parts.data, parts.gather);
    if (selected)
        *selected = chosen;
    if (firstChartId)
        *firstChartId = first;
    return placed;
}

int16_t fixedUpProtoID = 0;

OSErr Map3DChartFrame(int16_t chartId, const LargeRectRec* rect)
{
    if (!rect)
        return paramErr;
    Options3dRec options{};
    if (OSErr err = Get3dOpt(chartId, &options); err != noErr)
        return err;
    Make3DFromRect(rect, &options);
    return Set3dOpt(chartId, &options);
}

Boolean FixChartProto(DocWindow window, int16_t chartId, int16_t chartElement)
{
    ElementTableHandle page = WindowDrawingTable(window);
    const int16_t proto = ProtoChartToUse;
    const ElementRec* placeholder = ElementAt(page, proto);
    const ElementRec* chart = ElementAt(page, chartElement);
    if (!IsElementTable(page) || !placeholder || !chart || proto == chartElement || !IsItAChart(chart->type)
        || SetFormatGlobals(chartId) != noErr)
        return false;
    const LargeRectRec bounds = placeholder->bounds;
    ElementRec* e = ElementAt(page, chartElement);
    SetMasterOrigin(e, kChartMasterKind, 0);   // it stands for the layout's chart master now
    e->flags |= kElemFlagFromProto;
    e->series = chartId;
    fixUpRect = bounds;
    LastChartElemIndex = chartElement;
    if (theGeneral.flags & kGeneralFlag3D)
        Map3DChartFrame(chartId, &bounds);
    else
        ResetPlotFrame(chartId, &bounds);
    // The chart takes the placeholder's place in the display order, and the placeholder goes.
    RemoveElement(page, chartElement);
    InsertAfter(page, chartElement, proto);
    InvalXRect(window, &bounds);
    ElementMsgRec message{};
    message.window = window;
    message.table = page;
    message.index = proto;
    message.element = ElementAt(page, proto);
    message.classProc = message.element->classProc;
    QVSendMessage(message.classProc, kMsgDelete, window, &message);
    fixedUpProto = chartElement;
    fixedUpProtoID = chartId;
    ProtoChartToUse = -1;
    ProtoIsSelected = 0;
    return true;
}

Boolean DropTemplate(const LibItemDescRec* desc, DocWindow window, int32_t, int32_t)
{
    if (!desc || !window)
        return false;
    const OtherInfoHandle infoHandle = WindowOtherInfo(window);
    if (!infoHandle)
        return false;
    const OtherInfoRec info = **infoHandle;
    // The selected chart's kind and the dialog's hint for its selected part.
    const bool chart = info.selChartId > 0;
    bool solid = false;
    int16_t partHint = 0;
    if (chart) {
        if (SetFormatGlobals(info.selChartId) != noErr)
            return false;
        solid = (theGeneral.flags & kGeneralFlag3D) != 0;
        if (info.selPart > 2)
            partHint = 2;
    }
    // Only drawings without charts fill a selected chart or a lone selected element.
    if ((!chart && !info.oneSelected) || (desc->flags & (kLibItemHasObjects | kLibItemHasCharts)) != kLibItemHasObjects)
        return false;
    LibItemParts parts;
    if (!ReadLibItemParts(*desc, &parts))
        return false;
    if (parts.fonts)
        FixupOldFonts(parts.fonts);
    SheetRef front{};
    GetFrontSheet(window, &front);
    ElementTableHandle table = parts.objects && IsValidHdl(parts.objects)
                                   ? MakeTableFromHandle(parts.objects, window, front.id)
                                   : ElementTableHandle();
    if (table && parts.fonts) {
        Handle saved = textFontHandle;
        textFontHandle = parts.fonts;
        FindAndFixFonts(window, table);
        textFontHandle = saved;
    }
    FreeLibItemParts(&parts);
    if (!table)
        return false;
    if (chart) {
        GraphicElement attributes{};
        if (attributes.blendKind == 0)
            attributes.blendKind = solid ? kPictoDropStretched : kPictoDropGridProportional;
        int16_t mode = 0;
        if (IsJustSymbols(&attributes, &mode)) {
            PictoToChart(window, table, &attributes, 0);
        } else {
            int16_t options = 0;
            if (PictoDialog(&attributes, int16_t(1 + (solid ? 1 : 0) + partHint), table, &options))
                PictoToChart(window, table, &attributes, options);
        }
    } else {
        PastePicto(window, table);
    }
    DeleteATable(window, table, 0);
    OptimizeColors(window, 0, nullptr);
    GetSelectedInfo(window);
    UpdatePaletteFor(window);
    return true;
}

Boolean IsJustSymbols(GraphicElement* graphic, int16_t* mode)
{
    const DocWindow window = GetCurrentDocumentWindow();
    const OtherInfoHandle info = WindowOtherInfo(window);
    const ElementTableHandle table = WindowDrawingTable(window);
    if (!info || !table || !IsElementTable(table))
        return false;
    const int16_t index = (**info).selElement;
    if (index < 0 || index >= (**table).capacity || !HoldsSubTable(ElementAt(table, index)->flags))
        return false;
    const ElementTableHandle parts(ElementAt(table, index)->subTable);
    int16_t lastType = 0;
    ForEachLinked(parts, [&](int16_t i) {
        const ElementRec* part = ElementAt(parts, i);
        if (part->flags & kElemFlagSelected)
            lastType = part->type;
    });
    if (lastType != kDrawingTypeNSymbol)
        return false;
    if (graphic)
        graphic->blendKind = 179;
    if (mode)
        *mode = 2;
    return true;
}
