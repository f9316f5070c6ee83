// OutlineOrgCharts.cpp - organisation-chart groups of the outline.
#include "document/windows/outline/OutlineOrgCharts.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/ChartClass.h"
#include "chart/objects/ChartObjects.h"
#include "chart/objects/ChartUpdate.h"
#include "chart/objects/Gather.h"
#include "chart/objects/NewChart.h"
#include "core/ResourceStrings.h"
#include "core/SparseList.h"
#include "document/notebook/Notebook.h"
#include "document/slides/OutlineFamilies.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/outline/OutlineEditing.h"
#include "drawing/core/ElementTable.h"
#include "framework/WindowState.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <cstdio>
#include <vector>

// Ties organisation charts and placeholders on a drawing page to their groups of text in the
// outline by position. CountPage walks the page's elements and leaves in OrgInsert the ordinal of
// the element ProtoChartToUse names, and the insert, convert and library paths use that ordinal to
// find the group. The default text is then written item by item into gOut, while the chart's
// gather entry receives a link of page and group number. OrgInsert therefore has to be settled
// before the link is written. The remaining functions follow the link the other way, from a chart
// to its text, to rebuild or mark it.
int16_t orgMasterCount = 0;
int16_t OrgInsert = -1;

namespace {

constexpr int16_t kOrgLevelList = 215;   // the chart's format item of its boxes' levels
constexpr int16_t kOrgGroupText = 5;
constexpr int16_t kTypeOrgProto = kDrawingTypeProto + 4;

// Counts the organisation charts of the window's page; its drawing id, or 0 without a page.
int16_t CountPage(DocWindow window)
{
    // Both counters are reset before the first early return, so a window without a page cannot
    // leave the ordinal of an earlier count behind.
    orgMasterCount = 0;
    OrgInsert = -1;
    WStateHandle state = window ? GetWindowState(window) : WStateHandle();
    DrawRec* drawing = nullptr;
    if (!state || !IDtoPDrawHandle(GetCurrentNoteBook(), (**state).drawingID, &drawing))
        return 0;
    const int16_t id = (**state).drawingID;
    // A page without an element table still answers its id, with a count of 0 and OrgInsert at -1.
    if (IsElementTable(drawing->elements))
        ProcessLoop(window, CountOrgChartsAndProtos, ElementTableHandle(drawing->elements));
    return id;
}

}  // namespace

Ptr GetRangeListPtr(int16_t chartId, Handle list, int16_t itemId)
{
    if (chartId == 0 || !IsValidHdl(list))
        return nullptr;
    // Sub-lists are keyed by the negated chart id, so chart 7 is found under -7; id 0 has no such
    // key and is turned away above.
    const int32_t sub = GetItemOffset(list, 0, int16_t(-chartId));
    if (sub <= 0)
        return nullptr;
    const int32_t at = GetItemOffset(list, sub, itemId);
    // With the sub-list at 100 and the item at 24 inside it, the answer is *list + 124.
    return at > 0 ? *list + sub + at : nullptr;   // an item's offset counts from its sub-list
}

int16_t CountOrgChartsAndProtos(DocWindow, ElementLoopRec* loop)
{
    const ElementRec* e = loop->element;
    const bool org = (IsItAChart(e->type) && e->category == kChartTypeOrg) || e->type == kTypeOrgProto;
    if (!org)
        return 1;
    ++orgMasterCount;
    // With three organisation elements on the page and ProtoChartToUse naming the second,
    // OrgInsert ends at 2 and orgMasterCount at 3. If it names none of them, OrgInsert keeps the
    // -1 set by CountPage.
    if (loop->index == ProtoChartToUse)
        OrgInsert = orgMasterCount;
    // The answer is 1 for other elements too, so the walk goes on and the count covers the whole
    // page.
    return 1;
}

int16_t SetNewOutlinerText(int16_t index, int16_t level, uint32_t kind, int8_t icon, const char* text, int32_t length)
{
    if (!gOut)
        return 0;
    // The insertion has to grow gOut, which a locked handle can prevent, so it is unlocked here
    // and the caller's lock state is put back at the end.
    const SignedByte lock = HGetState(gOut);
    HUnlock(gOut);
    // An index of 10 in an outline of 4 items becomes 4, which appends.
    index = std::clamp<int16_t>(index, 0, OutlineItemCount(gOut));
    Handle notebook = GetCurrentNoteBook();
    const SheetRec* outliner = NotebookSheetAt(notebook, GetOutlinerIndex(notebook));
    const OutlineItemRec* before = OutlineItemPtr(gOut, int16_t(index - 1));
    NewOutlineItemRec request{};
    // The new item starts where the one before it ends, or at 0 when there is none.
    SetNewItem(&request, outliner, index, before ? before->start + before->height : 0, level);
    if (!request.textList)
        request.textList = OutlineTextList(gOut);
    SetDefaultFormat(outliner);
    request.text = text;
    request.textLength = length;
    int16_t answer = 0;
    if (InsertNewOutlineItem(GetCurrentDocumentWindow(), &request)) {
        OutlineItemRec* item = OutlineItemPtr(gOut, index);
        // This replaces the whole flag word, so it comes before the passes below that work out
        // levels, leaf flags and starts.
        item->flags = kind;
        item->icon = icon;
        CleanOutlineLevels(0, gOut);
        InitOutlineLeafFlags(gOut);
        FixupOutlineStarts(gOut);
        // Cleaning starts one item early, because the item before the new one may have gained a
        // child; max keeps the start at 0 for an insertion at the top.
        CleanOutlineFlags(0, gOut, int16_t(std::max(index - 1, 0)));
        answer = 1;
    }
    HSetState(gOut, lock);
    return answer;
}

void InsertDefaultOrgGroup(Handle levelList, int16_t after)
{
    unsigned char pattern[256];
    QVGetIndString(pattern, kOutlineDefaultTexts, kOrgGroupText);
    std::vector<int16_t> levels;
    // Reads whole 16-bit entries, so an odd trailing byte is ignored. An invalid or empty handle
    // leaves the vector empty, which selects the three-item default.
    if (IsValidHdl(levelList))
        for (Size k = 0; k + 2 <= GetHandleSize(levelList); k += 2) {
            int16_t v;
            std::memcpy(&v, *levelList + k, 2);
            levels.push_back(v);
        }
    // The cap of 1000 bounds the item numbers to four digits, so at most 40 characters of pattern,
    // a space and the number fit the 64-byte buffer.
    const int16_t n = levels.empty() ? int16_t(3) : int16_t(std::min<size_t>(levels.size(), 1000));
    for (int16_t i = 0; i < n; ++i) {
        // The pattern is a Pascal string: byte 0 holds its length and the characters start at byte
        // 1, hence the explicit precision instead of a terminator.
        char text[64];
        const int length = std::snprintf(text, sizeof text, "%.*s %d", std::min<int>(pattern[0], 40),
                                         reinterpret_cast<const char*>(pattern + 1), i + 1);
        const bool head = i == 0;
        // Levels are taken relative to the first entry: 2, 3, 3, 4 becomes 1, 2, 2, 3. The head
        // thus lands on level 1, and an entry shallower than the first is raised to 1.
        const int16_t level = levels.empty() ? int16_t(head ? 1 : 2)
                                             : int16_t(std::clamp(levels[size_t(i)] - levels[0] + 1, 1, 16));
        const uint32_t kind = head ? kOutlineItemOrg : kOutlineItemBullet;
        if (SetNewOutlinerText(int16_t(after + 1 + i), level, kind, head ? int8_t(kOutlineIconOrg) : int8_t(1), text,
                               std::min(length, 50)))
            OutlineItemPtr(gOut, int16_t(after + 1 + i))->flags = kind | kOutlineItemDefaultText;
    }
    // The flags of the items were assigned afresh after SetNewOutlinerText had run its own passes,
    // so the passes are repeated once over the finished group.
    CleanOutlineLevels(0, gOut);
    InitOutlineLeafFlags(gOut);
    FixupOutlineStarts(gOut);
    CleanOutlineFlags(0, gOut, after);
}

// Reads OrgInsert as the group number, so the caller must have set it first; InsertDefaultOrgText
// does so on both of its paths.
void MakeDefaultOrgGather(DocWindow window, int16_t chartId)
{
    Handle gather = GetGatherList();
    const int32_t entry = gather && chartId != 0 ? GetItemOffset(gather, 0, int16_t(-chartId)) : 0;
    if (entry <= 0)
        return;
    GatherHeaderRec header{};
    // A stored header shorter than the fixed record counts as missing and is replaced by a new one
    // below.
    if (GetItemSize(gather, entry, kGatherHeader) >= int32_t(sizeof header)) {
        GetListItem(gather, entry, kGatherHeader, &header, sizeof header);
        header.state |= kGatherStateDirty;
        // Only the fixed head is rewritten: the rectangles after it stay.
        if (Ptr stored = GetListItemPtr(gather, entry, kGatherHeader, sizeof header))
            std::memcpy(stored, &header, sizeof header);
    } else {
        // A chart without a header reads the outline's text from now on.
        header.seriesCount = 1;
        header.state = kGatherStateDirty;
        header.flags = kGatherFlagAlways | kGatherFlagSeriesInRows | kGatherFlagText;
        const NoteBookRec* nb = NotebookHeader(GetCurrentNoteBook());
        // Without a notebook header the sheet is -1, which ChartIDToTXData reads as no sheet.
        header.sheetId = nb ? nb->outlinerId : int16_t(-1);
        header.rectCount = 1;
        if (!AddItemToList(gather, &header, sizeof header, entry, kGatherHeader))
            return;
    }
    WStateHandle state = window ? GetWindowState(window) : WStateHandle();
    const int32_t at = GetItemOffset(gather, 0, int16_t(-chartId));   // the list may have moved
    WriteOrgLink(gather, at, state ? (**state).drawingID : int16_t(-1), OrgInsert);
}

int16_t InsertDefaultOrg(DocWindow window, int16_t after, int16_t chartId, int16_t)
{
    if (const OSErr err = SetFormatGlobals(chartId))
        return err;
    // The levels are fetched before anything is changed, so a chart without a level list leaves
    // both its link and the outline as they were.
    Handle levels = GetFormatHandle(kOrgLevelList, 0, 0, 0, 0);
    if (!levels)
        return 0;
    MakeDefaultOrgGather(window, chartId);
    InsertDefaultOrgGroup(levels, after);
    // The handle is this function's to free; InsertDefaultOrgGroup only reads it.
    DisposeHandle(levels);
    return 1;
}

int16_t InsertDefaultOrgText(DocWindow window, int16_t chartId, int16_t, int16_t)
{
    const int16_t page = CountPage(window);
    int16_t first = 0, last = 0;
    if (!page || !GetFamilyRange(page, 0, 0, &first, &last))
        return 0;
    // Unless a placeholder's group is found, the text goes after the family's last item.
    int16_t at = last;
    if (OrgInsert > 0) {
        int16_t f = first, l = last;
        if (!GetFamilyRange(page, kFamilyOrgBranch, OrgInsert, &f, &l))
            return 0;
        at = l;
    } else {
        // No placeholder names the group: the text goes to the family's end as a group of its own, and
        // the chart's link names that group, also for the second and later charts of one drop (force).
        int16_t groups = 0;
        // Asks for group 1, 2, 3 and so on until one is missing. A family with two groups ends
        // with groups at 2, and the new one becomes number 3.
        for (int16_t f = first, l = last; GetFamilyRange(page, kFamilyOrgBranch, int16_t(groups + 1), &f, &l);) {
            ++groups;
            f = first;
            l = last;
        }
        // Set before InsertDefaultOrg, because MakeDefaultOrgGather writes this number into the
        // chart's link.
        OrgInsert = int16_t(groups + 1);
    }
    return InsertDefaultOrg(window, at, chartId, 0);
}

// Picks the place by the same rule as InsertDefaultOrgText but inserts nothing, and leaves
// OrgInsert at -1 when no placeholder was matched.
int16_t GetLibraryInsert(DocWindow window)
{
    const int16_t page = CountPage(window);
    int16_t first = 0, last = 0;
    if (!page || !GetFamilyRange(page, 0, 0, &first, &last))
        return 0;
    if (OrgInsert > 0) {
        int16_t f = first, l = last;
        return GetFamilyRange(page, kFamilyOrgBranch, OrgInsert, &f, &l) ? l : int16_t(0);
    }
    return last;
}

int16_t ConvertOrgProto(DocWindow window)
{
    const int16_t page = CountPage(window);
    int16_t first = 0, last = 0;
    if (!page || OrgInsert < 1 || !GetFamilyRange(page, 0, 0, &first, &last) ||
        !GetFamilyRange(page, kFamilyOrgBranch, OrgInsert, &first, &last))
        return 0;
    // The default group goes after the old one, which then goes: the group's items are the default text.
    InsertDefaultOrgGroup(Handle(), last);
    // Inserting behind the old group kept first and last valid for this deletion. An old group at
    // 3 to 6 gets its default at 7 to 9, which moves up to 3 to 5 and so keeps the group's number.
    DeleteOutlineItems(gOut, first, last);
    InitOutlineLeafFlags(gOut);
    FixupOutlineStarts(gOut);
    WStateHandle state = GetWindowState(window);
    // The drawing is looked up only now, after the outline edits, so no pointer into it is held
    // across them.
    DrawRec* drawing = nullptr;
    if (!state || !IDtoPDrawHandle(GetCurrentNoteBook(), (**state).drawingID, &drawing) ||
        !IsElementTable(drawing->elements) || ProtoChartToUse < 0 ||
        ProtoChartToUse >= (**ElementTableHandle(drawing->elements)).capacity)
        return 0;
    // The bounds are copied, so the pointer handed on does not point into the element table while
    // a chart is being added.
    const LargeRectRec bounds = ElementAt(ElementTableHandle(drawing->elements), ProtoChartToUse)->bounds;
    return GenerateOrgChart(window, page, &bounds, OrgInsert);
}

int16_t UpdateOneOrgChart(DocWindow window, ElementLoopRec* loop, int16_t flag)
{
    if (!loop || !loop->element)
        return 0;
    ElementRec* e = loop->element;
    e->flags |= kElemFlagDirty;   // while it is rebuilt
    if (IsItAChart(e->type) && e->category == kChartTypeOrg) {
        const int16_t chartId = e->series;
        Handle gather = GetGatherList();
        OrgLinkRec link{};
        // The page stays -1 without a gather list, a chart id or a link.
        const int16_t page = gather && chartId != 0 && ReadOrgLink(gather, GetItemOffset(gather, 0, int16_t(-chartId)), &link)
                                 ? link.pageId : int16_t(-1);
        WStateHandle state = window ? GetWindowState(window) : WStateHandle();
        if (!state || page != (**state).drawingID || !UpdateOne(DocWindow(), chartId, 1))
            return 0;
        // The rebuild may have moved the table: the element is found again by its index.
        if (loop->table && IsElementTable(loop->table))
            if (ElementRec* again = ElementAt(loop->table, loop->index))
                again->flags &= ~kElemFlagDirty;
        return 1;
    }
    // Only placeholders and other non-chart elements get here. The bounds are copied and the mark
    // cleared first, as e is not used once the chart is generated.
    const LargeRectRec bounds = e->bounds;
    e->flags &= ~kElemFlagDirty;
    // A placeholder already chosen is kept; only the unset value -1 is replaced by this element.
    if (ProtoChartToUse == -1)
        ProtoChartToUse = loop->index;
    return GenerateOrgChart(window, -1, &bounds, flag);
}

void MarkOrgChartsChanged(Handle notebook)
{
    Handle gather = GetGatherList();
    const NoteBookRec* nb = NotebookHeader(notebook);
    if (!nb || !gather)
        return;
    for (int16_t d = 0; d < nb->drawingCount; ++d) {
        DrawRec* drawing = NotebookDrawingAt(notebook, d);
        if (!drawing || !IsElementTable(drawing->elements))
            continue;
        const ElementTableHandle table(drawing->elements);
        // Only sets marks and rebuilds nothing. Charts without an id or a readable link are passed
        // over, and so are placeholders.
        ForEachLinked(table, [&](int16_t i) {
            ElementRec* e = ElementAt(table, i);
            OrgLinkRec link{};
            if (IsItAChart(e->type) && e->category == kChartTypeOrg && e->series != 0
                && ReadOrgLink(gather, GetItemOffset(gather, 0, int16_t(-e->series)), &link))
                e->flags |= kElemFlagDirty;
        });
    }
}

int16_t ChartIDToTXData(int16_t chartId, Handle* textList, Handle* outline)
{
    *textList = Handle();
    *outline = Handle();
    Handle gather = GetGatherList();
    const int32_t sub = chartId != 0 && gather ? GetItemOffset(gather, 0, int16_t(-chartId)) : 0;
    if (sub <= 0)
        return 0;
    const int32_t at = GetItemOffset(gather, sub, 1);
    // Only the part of the header up to and including the sheet id has to be present, so a shorter
    // header is accepted here.
    if (at <= 0 || GetItemSize(gather, sub, 1) < int32_t(offsetof(GatherHeaderRec, sheetId) + sizeof(int16_t)))
        return 0;
    int16_t sheetId = -1;
    // The item's offset counts from the chart's entry, so both offsets are added; memcpy makes no
    // demand on the alignment of the field.
    std::memcpy(&sheetId, *gather + sub + at + offsetof(GatherHeaderRec, sheetId), sizeof sheetId);
    if (sheetId < 0)
        return 0;
    return SheetIDToOutlineData(GetCurrentNoteBook(), sheetId, textList, outline);
}
