// PartSelection.cpp - selecting chart parts and the click list (see the header).
#include "chart/objects/parts/PartSelection.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/ChartObjects.h"
#include "chart/objects/ChartClass.h"
#include "chart/objects/ChartUpdate.h"
#include "chart/objects/SelectedChart.h"
#include "chart/objects/parts/DoubleClicks.h"
#include "chart/objects/parts/PartDrags.h"
#include "chart/special/TableCharts.h"
#include "document/notebook/Notebook.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/SplitWindows.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/editor/ChartEditing.h"
#include "drawing/editor/Rotation.h"
#include "drawing/editor/Selection.h"
#include "drawing/editor/WindowUpdate.h"
#include "framework/ClassMessages.h"
#include "framework/InputUtilities.h"
#include "framework/WindowState.h"
#include "toolbox/memory/Handles.h"
#include "toolbox/windows/Windows.h"

#include <cstdlib>
#include <cstring>

// One relocatable block: a ClickListHeader followed by count ChartInfoRec entries. It is made on
// first use and stays null if that allocation fails, so code that reads it through ListHeader has
// to test it first.
Handle Clicks;
// Set to 1 when ExceptionTry narrows the selection to a single piece. UnHiliteSubs clears it, so
// code that unhilites and still wants the flag must set or restore it afterwards.
int16_t ExceptionFlag = 0;
ChartInfoRec ClickedOnChartInfo{};

void HilitePart(DocWindow window, ElementTableHandle parts, int16_t index, int16_t message)
{
    ElementRec* e = ElementAt(parts, index);
    // Parts outside the update rectangle get no message, but their selected flag stays as it is
    // and HandlesOfSelected still counts them.
    if (!XIntersect(&e->bounds, &LUpdateRect))
        return;
    ElementMsgRec m{};
    m.window = window;
    m.table = parts;
    m.classProc = e->classProc;
    m.element = e;
    m.index = index;
    m.unhilite = message == kMsgUnhilite ? 1 : 0;
    QVSendMessage(e->classProc, message, window, &m);
}

namespace {

constexpr uint16_t kCommandKey = 0x100;
// MatchSubs2 compares element part ids with the negated partner, so this value works as "none"
// because no element is expected to carry part id -10000. It must stay clear of real part ids.
constexpr int16_t kNoPartner = 10000;     // the part has no partner element
constexpr int16_t kLegendEntry = 10001;   // the part is a legend entry: the legend table decides
// Ends both match tables when found in their first column, so no real row may use 255 there. Rows
// placed after it would not be reached.
constexpr int16_t kTableEnd = 255;
constexpr int16_t kFilteredPart = -68;    // contour part 68: its clicks are ignored
constexpr uint16_t kSpiderLegendLines = 0x40;

// partner is the positive id of a second part to select along with the clicked one, and bySeries 1
// limits both to the clicked series. Clicking part -11 finds {11, 38, 1} and selects parts -11 and
// -38 of that series, while {274, 289, 0} joins -274 and -289 across all series.
struct MatchRow {
    int16_t part, partner, bySeries;
};

// The part matches, looked up with the clicked element's part id made positive.
constexpr MatchRow kSeriesMatch[] = {
    {2, kNoPartner, 1},   {3, kNoPartner, 1},   {4, kNoPartner, 1},   {10, kNoPartner, 1},  {12, kNoPartner, 1},
    {13, kNoPartner, 1},  {14, kNoPartner, 1},  {15, kNoPartner, 1},  {23, kNoPartner, 1},  {25, kNoPartner, 1},
    {26, kNoPartner, 1},  {27, kNoPartner, 1},  {43, kNoPartner, 1},  {44, kNoPartner, 1},  {45, kNoPartner, 1},
    {48, kNoPartner, 1},  {49, kNoPartner, 1},  {50, kNoPartner, 1},  {51, kNoPartner, 1},  {54, kNoPartner, 1},
    {58, kNoPartner, 1},  {59, kNoPartner, 1},  {61, kNoPartner, 1},  {69, kNoPartner, 1},  {70, kNoPartner, 1},
    {87, kNoPartner, 1},  {88, kNoPartner, 1},  {103, kNoPartner, 1}, {104, kNoPartner, 1}, {130, kNoPartner, 1},
    {173, kNoPartner, 1}, {175, kNoPartner, 1}, {176, kNoPartner, 1}, {177, kNoPartner, 1}, {178, kNoPartner, 1},
    {179, kNoPartner, 1}, {183, kNoPartner, 1}, {185, kNoPartner, 1}, {186, kNoPartner, 1}, {269, kNoPartner, 1},
    {270, kNoPartner, 1}, {271, kNoPartner, 1}, {301, kNoPartner, 1}, {302, kNoPartner, 1}, {303, kNoPartner, 1},
    {321, kNoPartner, 1},
    {11, 38, 1},          {24, 38, 1},          {33, 38, 1},          {152, 38, 1},         {174, 38, 1},
    {180, 38, 1},
    {21, 39, 1},
    {22, 40, 1},          {60, 40, 1},          {66, 40, 1},          {129, 40, 1},         {273, 40, 1},
    {298, 40, 1},
    {38, kLegendEntry, 1}, {39, kLegendEntry, 1}, {40, kLegendEntry, 1},
    {42, 0, 1},           {64, 0, 1},           {65, 0, 1},           {83, 0, 1},           {105, 0, 1},
    {111, 0, 1},          {112, 0, 1},          {113, 0, 1},          {114, 0, 1},
    {142, 11, 1},
    {274, 289, 0},        {275, 290, 0},        {289, 274, 0},        {290, 275, 0},
    {kTableEnd, 0, 0},
};

// From the legend side: the series parts a legend box (38), symbol (39) or line (40) stands for.
struct LegendRow {
    int16_t legend, series;
};
// One legend part may have many rows, and LegendToElements hands them out one per call in table
// order. The order does not affect what ends up selected.
constexpr LegendRow kLegendSeriesMatch[] = {
    {38, 10},  {38, 11},  {38, 12},  {38, 13},  {38, 14},  {38, 15},  {38, 23},  {38, 24},  {38, 25},
    {38, 26},  {38, 27},  {38, 61},  {38, 33},  {38, 152}, {38, 173}, {38, 174}, {38, 175}, {38, 176},
    {38, 177}, {38, 178}, {38, 179}, {38, 180}, {38, 183}, {38, 185}, {38, 186}, {38, 320}, {38, 35},
    {39, 21},
    {40, 22},  {40, 66},  {40, 129}, {40, 60},  {40, 298}, {40, 273},
    {kTableEnd, 0},
};

bool ValidIndex(ElementTableHandle table, int16_t index)
{
    // The table test has to come first because the capacity is read through the handle. The bound
    // covers the slots of the table, so a valid index says nothing about whether the slot is
    // linked.
    return IsElementTable(table) && index >= 0 && index < (*table)->capacity;
}

// Part id, series and category identify a part across a rebuild, when its index in the new table
// may differ. That is why the click list stores this triple and not indexes.
ChartInfoRec InfoOf(const ElementRec* e) { return ChartInfoRec{e->partId, e->series, e->category}; }

bool SameInfo(const ElementRec* e, const ChartInfoRec& info)
{
    return e->partId == info.partId && e->series == info.series && e->category == info.category;
}

// Selects every element of the table for which pick answers true.
template <typename Pick>
void SelectWhere(ElementTableHandle parts, Pick pick)
{
    // This only adds to the selection, so several calls in a row accumulate. A caller that wants a
    // fresh selection must run UnHiliteSubs first.
    ForEachLinked(parts, [&](int16_t i) {
        ElementRec* e = ElementAt(parts, i);
        if (pick(e))
            e->flags |= kElemFlagSelected;
    });
}

// Sends the hilite or unhilite message to every selected part inside the update rectangle.
int16_t HandlesOfSelected(DocWindow window, ElementTableHandle parts, int16_t message)
{
    int16_t count = 0;
    ForEachLinked(parts, [&](int16_t i) {
        ElementRec* e = ElementAt(parts, i);
        if (!(e->flags & kElemFlagSelected))
            return;
        ++count;
        HilitePart(window, parts, i, message);
    });
    return count;
}

// Drawing set-up and pane preparation around the handles of the parts.
class HandleDrawing {
public:
    HandleDrawing(DocWindow window, int16_t setup) : window_(window)
    {
        if (setup)
            setUp_ = SetupDrawing(window, 0) != 0;
        pane_ = PreparePane(ProcedureID(DrawWindClass), window);
    }
    ~HandleDrawing()
    {
        UnpreparePane(ProcedureID(DrawWindClass), window_, pane_);
        // CleanupDrawing runs only to balance a SetupDrawing that was asked for and succeeded.
        if (setUp_)
            CleanupDrawing();
    }
    HandleDrawing(const HandleDrawing&) = delete;
    HandleDrawing& operator=(const HandleDrawing&) = delete;

private:
    DocWindow window_;
    Handle pane_;
    bool setUp_ = false;
};

// Both accessors return pointers into the relocatable block, so they must be fetched again after
// anything that may resize it, and Clicks must not be null.
ClickListHeader* ListHeader() { return reinterpret_cast<ClickListHeader*>(*Clicks); }
ChartInfoRec* ListEntries() { return reinterpret_cast<ChartInfoRec*>(*Clicks + sizeof(ClickListHeader)); }

// Grows the click list to hold one more entry: false (and the list as it was) when it cannot.
bool ReserveClick()
{
    InitClicks();
    if (!Clicks)
        return false;
    // Room is asked for the present entries plus one: with count 2 the block must hold the header
    // and three records. Because only count is reduced when a click empties the list, a block that
    // is already large enough is reused.
    const Size want = Size(sizeof(ClickListHeader)) + Size(ListHeader()->count + 1) * Size(sizeof(ChartInfoRec));
    if (GetHandleSize(Clicks) >= want)
        return true;
    SetHandleSize(Clicks, want);
    // A failed SetHandleSize leaves the block at its old size, so the existing entries and count
    // are still valid when this answers false.
    return MemError() == noErr && GetHandleSize(Clicks) >= want;
}

OtherInfoHandle Selection(DocWindow window) { return WindowOtherInfo(window); }

bool IsRotated(const ElementRec* e) { return e->rotation > 100; }

}  // namespace

// ---- The click list ------------------------------------------------------------------------------------

void InitClicks()
{
    if (!Clicks)
        Clicks = NewHandleClear(sizeof(ClickListHeader));
}

// Unlike setting count to 0, this also gives back the room of the entries. The next click must
// therefore grow the block again through ReserveClick.
void ClearClicks()
{
    InitClicks();
    if (!Clicks)
        return;
    SetHandleSize(Clicks, sizeof(ClickListHeader));
    ListHeader()->count = 0;
    ListHeader()->exception = 0;
}

// Records a part for the replay after a rebuild and answers false when the index is invalid or
// there is no room. An exception click replaces the whole list, because MatchSubs replays an
// exception only when it is the single entry. As the list is emptied before room is reserved, a
// failed exception click leaves it empty.
bool AddClick(ElementTableHandle parts, int16_t index, int16_t exception)
{
    if (!ValidIndex(parts, index))
        return false;
    const ChartInfoRec info = InfoOf(ElementAt(parts, index));
    InitClicks();
    if (exception && Clicks)
        ListHeader()->count = 0;   // emptied, keeping its room
    if (!ReserveClick())
        return false;
    // The header pointer is taken after ReserveClick because growing the block may move it.
    ClickListHeader* header = ListHeader();
    header->exception = exception;
    // A part already listed is not added twice and still counts as recorded. The comparison is
    // bytewise, so padding in ChartInfoRec could make equal entries look different.
    for (int16_t i = 0; i < header->count; ++i)
        if (std::memcmp(&ListEntries()[i], &info, sizeof info) == 0)
            return true;
    ListEntries()[header->count] = info;
    ++ListHeader()->count;
    return true;
}

Handle GetClickInfoHandle()
{
    InitClicks();
    return Clicks;
}

int16_t ClickCount()
{
    return Clicks && GetHandleSize(Clicks) >= Size(sizeof(ClickListHeader)) ? ListHeader()->count : int16_t(0);
}

ChartInfoRec ClickAt(int16_t i)
{
    // An index outside the list gives a zeroed record, which callers cannot tell from an entry
    // holding zeros, so they should loop up to ClickCount.
    return i >= 0 && i < ClickCount() ? ListEntries()[i] : ChartInfoRec{};
}

// ---- Handles -------------------------------------------------------------------------------------------

int16_t UnHiliteSubs(DocWindow window, ElementTableHandle parts, int16_t setup, int16_t keep)
{
    // Cleared before the table is checked, so the flag drops even when there is no table to
    // unhilite.
    ExceptionFlag = 0;
    if (!IsElementTable(parts))
        return 0;
    HandleDrawing drawing(window, setup);
    // The messages go out first because HandlesOfSelected finds its parts by the selected flag.
    // Clearing the flags earlier would leave the old handles on screen. With keep set the flags
    // survive, so a later HiliteSubs draws the old parts together with newly matched ones.
    const int16_t count = HandlesOfSelected(window, parts, kMsgUnhilite);
    if (!keep)
        ForEachLinked(parts, [&](int16_t i) {
            ElementRec* e = ElementAt(parts, i);
            if (e->flags & kElemFlagSelected) {
                e->flags &= ~uint32_t(kElemFlagSelected);
                // Symbols also carry the flag that ExceptionTry sets on a single picked symbol,
                // and it must go together with the selection.
                if (e->type == kDrawingTypeFSymbol)
                    e->flags &= ~kElemFlagException;
            }
        });
    return count;
}

int16_t HiliteSubs(DocWindow window, ElementTableHandle parts, int16_t setup)
{
    if (!IsElementTable(parts))
        return 0;
    HandleDrawing drawing(window, setup);
    return HandlesOfSelected(window, parts, kMsgHilite);
}

// ---- Matching ------------------------------------------------------------------------------------------

int16_t MakeMatch(int16_t partId, int16_t* partner)
{
    // Expects a positive part id and takes the first row that fits. Part 11 gives partner 38 and
    // answers 1; a part without a row gives partner -1 and answers 0, so MatchSubs2 then selects
    // equal part ids in any series.
    for (const MatchRow& row : kSeriesMatch) {
        if (row.part == kTableEnd)
            break;
        if (row.part == partId) {
            *partner = row.partner;
            return row.bySeries;
        }
    }
    *partner = -1;
    return 0;
}

// Works as a cursor: the caller starts with *position at 0 and repeats the call until it answers
// 0. For legend part 39 the first call finds row 27, sets the series part to 21 and the position
// to 28. The second call finds nothing and moves the position past the table, so further calls
// also answer 0.
int16_t LegendToElements(int16_t legendPart, int16_t* position, int16_t* seriesPart)
{
    constexpr int16_t rows = int16_t(sizeof kLegendSeriesMatch / sizeof kLegendSeriesMatch[0]);
    for (int16_t i = *position; i < rows; ++i) {
        const LegendRow& row = kLegendSeriesMatch[i];
        if (row.legend == kTableEnd)
            break;
        if (row.legend == legendPart) {
            *position = int16_t(i + 1);
            *seriesPart = row.series;
            return 1;
        }
    }
    *position = rows;
    return 0;
}

void MatchLegendElements(DocWindow, ElementTableHandle parts, int16_t bySeries, ChartInfoRec info)
{
    const int16_t legend = int16_t(std::abs(info.partId));
    int16_t position = 0, seriesPart = 0;
    // The legend entry itself is selected inside the loop, so a legend part without rows in the
    // table selects nothing at all.
    while (LegendToElements(legend, &position, &seriesPart)) {
        SelectWhere(parts, [&](const ElementRec* e) {
            // The clicked id must agree in sign, while the series part is matched with either
            // sign. A click on -38 of series 2 thus selects the -38 entries and elements such as
            // -10 and 10 of series 2.
            const bool part = e->partId == info.partId || std::abs(e->partId) == seriesPart;
            return part && (!bySeries || e->series == info.series);
        });
    }
}

// Adds to the selection everything that belongs with one clicked part. MakeMatch supplies the
// partner and the series rule, then the chart type or the part may override them before the
// elements are compared. chartType may be negative, which MatchSubs uses to mark a replay.
void MatchSubs2(DocWindow window, ElementTableHandle parts, int16_t chartType, int16_t chartId, ChartInfoRec info)
{
    int16_t partner = -1;
    int16_t bySeries = MakeMatch(int16_t(-info.partId), &partner);
    // The spider chart's legend-line rule applies on a fresh click and on the replay after a rebuild alike.
    if (std::abs(chartType) == kChartTypeSpider && bySeries) {
        uint8_t options[20] = {};
        // The format globals must point at this chart before GetFormat is called. The options
        // buffer starts zeroed, so a read that fills nothing leaves the bit clear and the partner
        // from the table stands.
        if (SetFormatGlobals(chartId) == noErr) {
            const OSErr read = GetFormat(kPartSpiderOptions, 0, 0, options, sizeof options);
            uint16_t first = 0;
            std::memcpy(&first, options, sizeof first);
            if ((read == 0 || read == -1) && (first & kSpiderLegendLines))
                partner = 40;
        }
    } else if (info.partId == -70 && info.category == 0) {
        // Part -70 with category 0 drops the series rule, so one click selects the -70 elements of
        // every series.
        bySeries = 0;
    } else if (partner == kLegendEntry && chartType != 0) {
        // A legend entry stands for several series parts, more than one partner can express, so
        // the legend table takes over. With chart type 0 this is skipped, and the entry selects
        // its own part id within its series.
        MatchLegendElements(window, parts, bySeries, info);
        return;
    }
    SelectWhere(parts, [&](const ElementRec* e) {
        // Ids in the match table are positive while the partner elements carry negative ones,
        // hence the sign change. A partner of 0 is a real value here and matches elements whose
        // part id is 0; only a negative partner means none.
        const bool part = e->partId == info.partId || (partner >= 0 && e->partId == -partner);
        return part && (!bySeries || e->series == info.series);
    });
}

void RefindException(DocWindow window, ElementTableHandle parts, ChartInfoRec info)
{
    // UnHiliteSubs clears ExceptionFlag, so its value is saved here and put back before the
    // handles are drawn again.
    const int16_t kept = ExceptionFlag;
    UnHiliteSubs(window, parts, 1, 0);
    SelectWhere(parts, [&](const ElementRec* e) { return SameInfo(e, info); });
    ExceptionFlag = kept;
    HiliteSubs(window, parts, 1);
}

void SelectBackItem(DocWindow, ElementTableHandle parts, ChartInfoRec info)
{
    // Series and category are compared without regard to sign: a click with series 3 and category
    // 2 also takes elements marked -3 or -2. ExceptionTry uses this for parts -142 and -145.
    SelectWhere(parts, [&](const ElementRec* e) {
        const bool part = e->partId == -11 || e->partId == -226 || e->partId == -250 || e->partId == -251;
        return part && (e->series == info.series || e->series == -info.series)
               && (e->category == info.category || e->category == -info.category);
    });
}

void MatchBrokenAxisSubs(DocWindow, ElementTableHandle parts, ChartInfoRec info)
{
    // One picked part can consist of several elements that share the same part id, series and
    // category, so all of them are selected together.
    SelectWhere(parts, [&](const ElementRec* e) { return SameInfo(e, info); });
}

// The sign of chartType chooses the source. Zero or more matches the element at index, as on a
// fresh click; a negative type replays the click list and ignores index. Type 0 cannot be marked
// by its sign, so a replay for it goes through index as well.
void MatchSubs(DocWindow window, ElementTableHandle parts, int16_t index, int16_t chartType, int16_t chartId)
{
    if (!IsElementTable(parts))
        return;
    if (chartType >= 0) {
        if (!ValidIndex(parts, index))
            return;
        MatchSubs2(window, parts, chartType, chartId, InfoOf(ElementAt(parts, index)));
        return;
    }
    const int16_t count = ClickCount();
    // An exception is restored as the exact piece. Sending it through MatchSubs2 would widen it to
    // the whole series again.
    if (count == 1 && ListHeader()->exception) {
        RefindException(window, parts, ClickAt(0));
        return;
    }
    for (int16_t i = 0; i < count; ++i)
        MatchSubs2(window, parts, chartType, chartId, ClickAt(i));
}

// Restores the part selection in the newly built parts table, LastBuiltChart, from the click list.
// Each early return leaves that table's selection untouched.
void ReselectPieces(DocWindow window)
{
    OtherInfoHandle info = Selection(window);
    if (!info || (**info).selChartId < 0 || !IsElementTable(LastBuiltChart))
        return;
    const ElementTableHandle table((**info).selChartTable);
    const int16_t index = (**info).selChartElem;
    if (!ValidIndex(table, index))
        return;
    // For a chart element, category holds the chart type, whereas for the parts inside a chart it
    // is the part's category.
    const int16_t chartType = ElementAt(table, index)->category;
    const int16_t chartId = (**info).selChartId;
    if (chartType == kChartTypeOrg) {
        ReselectOrg(window);
        return;
    }
    if (IsTableLikeChart(chartType))
        return;
    // The negated type asks MatchSubs for a replay. selPart matters only for type 0, whose
    // negation is still 0.
    MatchSubs(window, LastBuiltChart, (**info).selPart, int16_t(-chartType), chartId);
}

// ---- Clicks --------------------------------------------------------------------------------------------

int16_t FilteredOut(DocWindow, ElementTableHandle parts, int16_t index)
{
    return ValidIndex(parts, index) && ElementAt(parts, index)->partId == kFilteredPart ? 1 : 0;
}

// Narrows the selection to one piece when an already selected part is clicked again, and answers 1
// if it did. With part -10, the first click selects that part across its whole series; a second
// click on series 2, category 3 leaves just the elements with those values. On an answer of 0 the
// selection has not been changed here, and ClickChart goes on with normal matching.
int16_t ExceptionTry(DocWindow window, ElementTableHandle parts, int16_t index, int32_t v, int32_t h, int16_t chartType)
{
    if (!ValidIndex(parts, index))
        return 0;
    ElementRec* e = ElementAt(parts, index);
    if (!(e->flags & kElemFlagSelected))
        return 0;
    const int16_t part = e->partId;
    // These parts cannot be picked singly, so clicking them again repeats the normal match.
    if (part == 63 || part == -63 || part == -24 || (chartType == kChartTypeBullet && part == -21))
        return 0;
    ElementMsgRec m{};
    m.window = window;
    m.table = parts;
    m.classProc = e->classProc;
    m.element = e;
    m.index = index;
    m.clickPoint = LargePointRec{v, h};
    const int16_t answer = QVSendMessage(e->classProc, kMsgException, window, &m);
    // The element's class can refuse by answering 1, but a rotate command set in the message
    // overrides the refusal.
    if (answer == 1 && m.rotateCommand == 0)
        return 0;
    UnHiliteSubs(window, parts, 1, 0);
    // The element is fetched again because the pointer leads into a relocatable table and the
    // unhilite messages ran in between. Its flag must be set after UnHiliteSubs, which has just
    // cleared it.
    e = ElementAt(parts, index);
    e->flags |= kElemFlagSelected;
    const ChartInfoRec info = InfoOf(e);
    if (part == -142 || part == -145)
        SelectBackItem(window, parts, info);
    // For part 46 in the two intensity scatter types, only the clicked element stays selected,
    // without others that share its part id, series and category.
    if (!(std::abs(part) == 46 &&
          (chartType == kChartTypeIntensityScatter || chartType == kChartTypePairedIntensityScatter)))
        MatchBrokenAxisSubs(window, parts, info);
    e = ElementAt(parts, index);
    if (e->type == kDrawingTypeFSymbol)
        e->flags |= kElemFlagException;
    // Must come after UnHiliteSubs, which resets the flag to 0.
    ExceptionFlag = 1;
    AddClick(parts, index, 1);
    return 1;
}

// Finds a chart nested in multi-chart frames under the point and selects it. Each pass hits a
// frame and then looks inside it; if another frame lies there, its table becomes the one to search
// and the next pass finds that frame again. The number of passes is bounded by kMaxTableNesting,
// and anything other than a chart at the end answers 0.
int16_t ReselectMultiChartPiece(DocWindow window, ElementTableHandle table, int32_t v, int32_t h, ClickRec* click)
{
    const LargePointRec point{v, h};
    for (int depth = 0; depth < kMaxTableNesting && IsElementTable(table); ++depth) {
        const int16_t hit = ClickATable(window, table, &point, click);
        if (!ValidIndex(table, hit) || ElementAt(table, hit)->type != kDrawingTypeMultiChart)
            return 0;
        const ElementRec* multi = ElementAt(table, hit);
        const ElementTableHandle sub(HoldsSubTable(multi->flags) ? multi->subTable : Handle());
        const int16_t inner = ClickATable(window, sub, &point, click);
        if (!ValidIndex(sub, inner))
            return 0;
        const ElementRec* e = ElementAt(sub, inner);
        // Frames are tested before charts, so a nested frame is entered and not itself selected.
        if (e->type == kDrawingTypeMultiChart) {
            table = sub;
            continue;
        }
        return IsItAChart(e->type) ? SelectNewOne(window, sub, inner) : int16_t(0);
    }
    return 0;
}

// Handles a click inside the selected chart. Double-clicks and drags get their turn first, and the
// selection changes only if they all decline. The answer is 1 for a filtered part and 0 after a
// drag, a miss or a changed part selection; org charts, table charts and selections of nested
// charts return their own answers.
int16_t ClickChart(DocWindow window, ElementTableHandle windowTable, int32_t v, int32_t h, ClickRec* click)
{
    OtherInfoHandle info = Selection(window);
    if (!info)
        return 0;
    const ElementTableHandle chartTable((**info).selChartTable);
    const int16_t chartIndex = (**info).selChartElem;
    if (!ValidIndex(chartTable, chartIndex))
        return 0;
    // A copy, not a pointer, because the calls below may move the table, and the rotation is still
    // read near the end.
    const ElementRec chart = *ElementAt(chartTable, chartIndex);
    if (chart.flags & kElemFlagLocked)
        return 0;
    const int16_t chartType = chart.category;
    ElementTableHandle parts(HoldsSubTable(chart.flags) ? chart.subTable : Handle());
    const int16_t chartId = (**info).selChartId;
    // The clicked chart's parts are hit-tested against its plot frame while the click lasts.
    struct BeingClicked {
        // Takes the old id when the guard is constructed, so it must be declared before
        // ChartIDBeingDrawn is set. Its destructor restores the id on each of the many returns
        // below.
        int16_t was = ChartIDBeingDrawn;
        ~BeingClicked() { ChartIDBeingDrawn = was; }
    } beingClicked;
    ChartIDBeingDrawn = chartId;
    SetFormatGlobals(chartId);
    if (chartType == kChartTypeOrg)
        return ClickOrg(window, chartTable, chartIndex, v, h, click);
    if (IsTableLikeChart(chartType))
        return ClickTableChart(window, chartTable, chartIndex, v, h, click);
    const LargePointRec point{v, h};
    int16_t index = -1;
    if (chart.type == kDrawingTypeMultiChart) {
        // In a multi-chart the drag is tried before the hit test, so a drag does not also select a
        // chart inside the frame.
        if (DragElements(window, chartTable, v, h))
            return 0;
        index = ClickATable(window, parts, &point, click);
        if (ValidIndex(parts, index) && IsItAChart(ElementAt(parts, index)->type))
            return SelectNewOne(window, parts, index);
    } else {
        index = ClickATable(window, parts, &point, click);
    }
    if (index < 0) {
        // If the selected chart lies in a nested table, a click that misses its parts may be meant
        // for a neighbouring chart, so the search starts again from the window's table.
        if (windowTable != chartTable)
            return ReselectMultiChartPiece(window, windowTable, v, h, click);
        index = CheckHilited(window, parts, v, h);
        if (index < 0)
            return 0;
    }
    Point local{};
    if (click) {
        // The conversion works on a copy, so the click record keeps its global point.
        local = click->where;
        WindowGlobalToLocal(window, &local);
    }
    if (CheckForEyeDblClick(window, click, local, 1))
        return 0;
    if (click && click->clickCount == 2 && DoubleClickedPiece(window, parts, index))
        return 0;
    if (SpecialClicks(window, chartTable, parts, index, v, h, chartType))
        return 0;
    if (DragElements(window, chartTable, v, h))
        return 0;
    // Needs the matching DoneWithQuartzDrawing at the end, so no return may be added between the
    // two.
    const Boolean quartz = PrepareForQuartzDrawing(window);
    int16_t answer = 0;
    if (FilteredOut(window, parts, index)) {
        answer = 1;
    } else {
        // The whole modifier value is compared, so command together with another modifier counts
        // as a plain click. A command click extends the selection and does not try for a single
        // piece.
        const bool commandOnly = GetModKeys() == kCommandKey;
        bool exception = !commandOnly && ExceptionTry(window, parts, index, v, h, chartType);
        if (!exception) {
            // The list grows before the selection changes: a click that cannot be recorded leaves the
            // selection as it was, so that a rebuild still restores what is shown.
            if (ReserveClick()) {
                if (!commandOnly)
                    ListHeader()->count = 0;   // emptied, keeping the room just made
                // With command held, keep is 1: the old parts stay flagged and MatchSubs adds the
                // new ones. Otherwise the old selection is dropped first.
                UnHiliteSubs(window, parts, 1, commandOnly ? 1 : 0);
                MatchSubs(window, parts, index, chartType, chartId);
                AddClick(parts, index, 0);
            }
        }
        // In a rotated chart the parts get no handles and selPart keeps its earlier value,
        // although the flags and the click list have changed.
        if (!IsRotated(&chart)) {
            HiliteSubs(window, parts, 1);
            if ((info = Selection(window)))
                (**info).selPart = index;
        }
    }
    DoneWithQuartzDrawing(window, quartz);
    return answer;
}

int16_t UpdateChartFromData(DocWindow window, ElementLoopRec* loop)
{
    ElementRec* e = loop ? loop->element : nullptr;
    if (!e || !IsItAChart(e->type) || !(e->flags & kElemFlagDirty))
        return 0;
    // The flag is cleared and the chart id read before UpdateOne, because the element pointer may
    // no longer be good after the chart is rebuilt. For a chart element, series holds the chart
    // id.
    e->flags &= ~kElemFlagDirty;
    const int16_t chartId = e->series;
    if (NoteBookRec* nb = NotebookHeader(GetCurrentNoteBook()))
        GetFrontSheet(window, &nb->chartState);
    UpdateOne(window, chartId, 0);
    return 0;
}
