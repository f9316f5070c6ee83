// Convert20.cpp - version-2 documents brought to the current form; see the header.
#include "UI_Sources/UIFile/Convert20.h"

#include "UI_Sources/UIFile/LinkFile.h"
#include "chart/engine/ChartList.h"
#include "chart/engine/ChartTypes.h"
#include "chart/objects/ChartObjects.h"
#include "core/SparseList.h"
#include "document/notebook/NewDocument.h"
#include "document/notebook/ShowSheets.h"
#include "document/slides/OutlineFamilies.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/outline/OutlineItems.h"
#include "drawing/editor/AttributeChanges.h"
#include "drawing/editor/ElementTables.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "text/BulletText.h"
#include "text/TextElementClass.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstring>
#include <vector>

int16_t FamilyNum = 0;
int16_t CurrentWindowID = 0;

namespace {

constexpr uint32_t kConvertedAttributeMask = 0x40400300;
constexpr uint32_t kBulletElementFlags = 0x20000;
constexpr int32_t kBulletTextOffsetH = 0x266;
constexpr char kTab = 9, kCR = 13;

}  // namespace

Handle GetOutlinerText(int16_t first, int16_t last, int16_t* pageItem)
{
    *pageItem = 0;
    const Handle texts = OutlineTextList(gOut);
    const SignedByte state = texts ? HGetState(texts) : SignedByte(0);
    if (texts)
        HLock(texts);   // JustGetText's pointers stay put while the result grows
    Handle result;
    OutlineItemRec item;
    for (int16_t i = std::max<int16_t>(first, 0); i <= last && GetOutlineItem(gOut, i, &item); ++i) {
        *pageItem = (item.flags & kOutlineItemPage) ? 1 : 0;
        if (*pageItem)
            break;
        const char* text;
        int32_t length;
        JustGetText(gOut, item.itemId, &text, &length);
        const int32_t tabs = std::max(item.level - 1, 0);
        if (!result && !(result = NewHandle(0)))
            break;
        const Size at = GetHandleSize(result);
        SetHandleSize(result, at + tabs + length + 1);
        if (MemError() != noErr) {
            DisposeHandle(result);
            result = Handle();
            break;
        }
        std::memset(*result + at, kTab, size_t(tabs));
        if (length > 0)
            std::memcpy(*result + at + tabs, text, size_t(length));
        (*result)[at + tabs + length] = kCR;
    }
    if (texts)
        HSetState(texts, state);
    return result;
}

int16_t SetTemplateText2t3(DocWindow window, ElementTableHandle table, int16_t index, int16_t first, int16_t last)
{
    int16_t pageItem = 0;
    const Handle text = GetOutlinerText(first, last, &pageItem);
    if (!text)
        return 0;
    int16_t replaced = 0;
    const SignedByte state = HGetState(table);
    if (IsElementTable(table) && index >= 0 && index < (*table)->capacity) {
        HLock(table);
        if (TXHandle record = ExtractTX(window, ElementAt(table, index), 1)) {
            const SignedByte textState = HGetState(text);
            HLock(text);
            const int16_t set = SetBulletContents(record, *text, int32_t(GetHandleSize(text)), 0);
            HSetState(text, textState);
            // Stored box-relative: the first rectangle starts at (0, 0), the second moves with it.
            TXRec* r = *record;
            const int32_t h = int32_t(-int64_t(r->destRect.left)), v = int32_t(-int64_t(r->destRect.top));
            OffsetLRect(&r->destRect, h, v);
            OffsetLRect(&r->frameRect, h, v);
            if (set)
                if (Handle packed = TXPack(record)) {
                    ElementRec* e = ElementAt(table, index);
                    DisposeHandle(e->data);
                    e->data = packed;
                    replaced = 1;
                }
            TXDispose(record);
        }
    }
    HSetState(table, state);
    DisposeHandle(text);
    return replaced;
}

int16_t DeleteBulletCharts(DocWindow window, ElementLoopRec* loop)
{
    ElementRec* e = loop->element;
    e->flags &= ~uint32_t(kElemFlagSelected);
    if (e->type == kDrawingTypeTX || e->category == kChartTypeOrg || e->category == kChartTypeBullet)
        ++FamilyNum;
    if (e->type != kDrawingTypeChart || e->category != kChartTypeBullet)
        return 1;

    const int16_t chartId = e->series;
    if (Handle gathers = GetGatherList())
        ClearListItem(gathers, 0, int16_t(-chartId));
    if (Handle charts = GetChartList())
        DeleteChartFormat(charts, chartId);
    if (HoldsSubTable(e->flags) && IsValidHdl(e->subTable))
        DeleteATable(window, ElementTableHandle(e->subTable), 0);

    e = ElementAt(loop->table, loop->index);
    e->subTable = Handle();
    e->polyOffset = 0;   // a text element's live record: none (the chart's value there means nothing to it)
    e->flags = kBulletElementFlags;
    e->type = kDrawingTypeTXBullet;
    e->classProc = ProcedureID(TXBulletClass);
    e->origin.h = kBulletTextOffsetH;
    reinterpret_cast<uint8_t*>(&e->attr)[0] = 1;
    reinterpret_cast<uint8_t*>(&e->attr)[1] = 1;
    InitATXClassObject(window, loop->table, loop->index, "");

    uint32_t kind = 0;
    int16_t start = 0, stop = 0;
    if (GetAbsItemInfo(CurrentWindowID, FamilyNum, &kind, &start, &stop) && kind == kOutlineItemBullet)
        SetTemplateText2t3(window, loop->table, loop->index, start, stop);
    return 1;
}

int16_t Process20Page(DocWindow window, Handle notebook, DrawRec page, int16_t index)
{
    WStateHandle pageState(page.windowState);
    if (!IsWindowState(pageState))
        pageState = WStateHandle();
    if (pageState && int16_t((**pageState).pagesDown * (**pageState).pagesAcross) != 0 && page.id == 0
        && IDtoPDrawHandle(notebook, 0, nullptr)) {
        NoteBookRec* nb = NotebookHeader(notebook);
        const int16_t id = ++nb->lastDrawingId;
        if (DrawRec* stored = NotebookDrawingAt(notebook, index))
            stored->id = id;
        page.id = id;
        (**pageState).drawingID = id;
        SetIndexTable(notebook);
    }

    const uint32_t refCon = GetWRefCon(window);
    if (pageState)
        SetWRefCon(window, pageState.Id());
    const NoteBookRec* nb = NotebookHeader(notebook);
    AppendNewOutlineItem(notebook, window, gOut, nb ? nb->outlinerId : int16_t(-1), page.id);
    FamilyNum = 0;
    CurrentWindowID = page.id;
    if (IsElementTable(page.elements))
        ProcessLoop(window, DeleteBulletCharts, ElementTableHandle(page.elements));
    SetWRefCon(window, refCon);
    return int16_t(index + 1);
}

int16_t Convert20to30(DocWindow window, Handle notebook)
{
    NoteBookRec* nb = NotebookHeader(notebook);
    if (!nb)
        return 1;
    nb->options |= kNotebookOptionNewDocument;   // the header is in the current layout
    if (nb->outlinerId == 0)
        nb->outlinerId = -1;

    if (GetAnOutliner(window, notebook) < 0)
        return 1;
    const int16_t outliner = GetOutlinerIndex(notebook);
    gOut = GetOutlineHandleV2(notebook, outliner);
    const SheetRec* sheet = NotebookSheetAt(notebook, outliner);
    if (!gOut || !sheet)
        return 1;

    AttribChangeRec attributes{};
    attributes.mask = kConvertedAttributeMask;
    attributes.text.font = sheet->font;
    attributes.text.style = sheet->face;
    attributes.text.color = sheet->textColor;
    const int16_t outlinerId = sheet->id;

    for (int16_t i = 0; i < NotebookHeader(notebook)->drawingCount; ++i) {
        const DrawRec* page = NotebookDrawingAt(notebook, i);
        if (!page)
            break;
        if (page->flags & (kDrawRecBackground | kDrawRecTemplate))
            continue;
        Process20Page(window, notebook, *page, i);
    }

    Handle textList = OutlineTextList(gOut);
    FixupOutlineIndents(notebook, GetOutlinerIndex(notebook), &gOut, textList);

    std::vector<int16_t> textSheets;
    for (int16_t i = 0; const SheetRec* s = NotebookSheetAt(notebook, i); ++i)
        if (s->flags & kSheetFlagText)
            textSheets.push_back(s->id);
    for (auto it = textSheets.rbegin(); it != textSheets.rend(); ++it)
        DeleteAnySheetID(*it, nullptr, kSheetText);

    SheetRef front;
    GetFrontSheet(window, &front);
    SetFrontSheet(window, notebook, SheetRef{outlinerId, kSheetOutliner});
    if (WStateHandle state = GetWindowState(window))
        QVSendMessage((**state).classProc, kMsgSetAttributes, window, &attributes);
    SetFrontSheet(window, notebook, front);
    return 1;
}
