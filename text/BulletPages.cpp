// BulletPages.cpp - bullet charts made into outline items of a text sheet.
#include "text/BulletPages.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "core/DocList.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/OutlineEditing.h"
#include "text/TextEngine.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The levels of part 215, one a item; empty when the chart has none.
std::vector<int16_t> ReadLevelList()
{
    std::vector<int16_t> levels;
    Handle list = GetFormatHandle(kPartLevelInfoType, 0, 0, 0, 0);
    if (!list)
        return levels;
    const Size size = GetHandleSize(list);
    if (size >= Size(sizeof(int16_t))) {
        levels.resize(size_t(size) / sizeof(int16_t));
        std::memcpy(levels.data(), *list, levels.size() * sizeof(int16_t));
    }
    DisposeHandle(list);
    return levels;
}

// The outline level of a stored level (1 the top): never below 0 nor past the deepest level.
int16_t OutlineLevelOf(int16_t stored)
{
    return int16_t(std::clamp<int32_t>(int32_t(stored) - 1, 0, kBulletMaxLevel));
}

// Whether the only item of the outline holds no text worth keeping (fewer than two characters).
bool OnlyItemIsEmpty(DocWindow window, Handle outline, Handle textList)
{
    OutlineItemRec item{};
    if (OutlineItemCount(outline) != 1 || !GetOutlineItem(outline, 0, &item))
        return false;
    TXHandle text = GetTxItem(window, item.itemId, textList);
    if (!text)
        return false;
    const char* chars = nullptr;
    int32_t length = 0;
    const bool empty = TXGetText(text, &chars, &length) && length < 2;
    TXDispose(text);
    return empty;
}

// The level-info entry whose element ordinal is ordinal: its field at `field` (0 item number, 1 item id).
int16_t LevelInfoField(Handle levelInfo, int16_t ordinal, int field)
{
    if (!IsValidHdl(levelInfo))
        return -1;
    const Size count = GetHandleSize(levelInfo) / kLevelInfoEntrySize;
    for (Size i = 0; i < count; ++i) {
        int16_t entry[3];
        std::memcpy(entry, *levelInfo + i * kLevelInfoEntrySize, sizeof entry);
        if (entry[2] == ordinal)
            return entry[field];
    }
    return -1;
}

}   // namespace

int16_t BuildBulletTextPage(int16_t chartId, const GeneralRec* general)
{
    if (general && !IsBulletChartType(general->chartType))
        return 1;
    (void)chartId;   // the chart whose format list is current: every part is read from that list
    // Everything that can refuse the conversion is read before the document changes.
    uint8_t options[kBulletOptionsSize] = {};
    if (const OSErr err = GetFormat(kPartBulletOptions, 0, 0, options, kBulletOptionsSize); err > 0)
        return int16_t(err);
    int16_t count = 0;
    std::memcpy(&count, options + kBulletOptionsCountAt, sizeof count);
    const std::vector<int16_t> levels = ReadLevelList();
    // A count larger than the level list is cut to the levels it holds.
    count = int16_t(std::min<Size>(count, Size(levels.size())));
    if (levels.empty() || count <= 0)
        return 1;

    Handle notebook = GetCurrentNoteBook();
    DocWindow window = GetCurrentDocumentWindow();
    NoteBookRec* nb = NotebookHeader(notebook);
    if (!nb)
        return 1;
    const SheetRec* current = CurrentSheet(notebook);
    int16_t sheetId = -1;
    bool added = false;
    if (current && current->id == nb->currentSheetId && (current->flags & kSheetFlagsNotData) == kSheetFlagText) {
        sheetId = current->id;
    } else {
        sheetId = AddSheet(window, notebook, kContentText);
        if (sheetId < 0)
            return 1;
        added = true;
    }
    const int16_t index = SheetToIndex(notebook, sheetId);
    Handle outline = GetOutlineHandleV2(notebook, index);
    const SheetRec* sheet = NotebookSheetAt(notebook, index);
    if (!outline || !sheet) {
        if (added)
            DeleteTextOrData(sheetId);
        return 1;
    }
    Handle textList = sheet->content;
    const int16_t n = OutlineItemCount(outline);
    const bool reuse = OnlyItemIsEmpty(window, outline, textList);

    DefaultFmt.font = sheet->font;
    DefaultFmt.size = sheet->size;
    DefaultFmt.face = sheet->face;
    DefaultFmt.color = sheet->textColor;

    // Reusing the empty item, items 1 to count - 1 follow it; otherwise all of them go after the n there.
    const int16_t first = reuse ? int16_t(1) : int16_t(0);
    const int16_t base = reuse ? int16_t(0) : n;
    int16_t inserted = 0;
    for (int16_t k = first; k < count; ++k) {
        OutlineItemRec before{};
        const int16_t at = int16_t(base + k);
        const int32_t top = at > 0 && GetOutlineItem(outline, int16_t(at - 1), &before) ? before.start + before.height : 0;
        NewOutlineItemRec request{};
        request.insertIndex = at;
        request.nextTop = top;
        request.level = OutlineLevelOf(levels[size_t(k)]);
        request.outline = outline;
        request.textList = textList;
        if (!InsertNewOutlineItem(window, &request))
            break;
        ++inserted;
    }
    if (inserted == 0 && !reuse) {
        if (added)
            DeleteTextOrData(sheetId);
        return 1;
    }
    if (added) {
        nb = NotebookHeader(notebook);
        nb->currentSheetId = sheetId;
        nb->currentSheetIndex = index;
    }

    InitOutlineLeafFlags(outline);
    UpdateItemStarts(nullptr, outline);
    OutlineSet(outline, kOutlineCurrentItemAt, int16_t(n - 1));
    ClearFormatItem(kPartLevelInfo, 0);
    return 0;
}

int32_t UpdateItemStarts(SheetRec* sheet, Handle outline)
{
    if (sheet)
        outline = sheet->extra;
    const int16_t count = OutlineItemCount(outline);
    if (count < 0)
        return 0;
    int32_t total = 0;
    for (int16_t i = 0; i < count; ++i) {
        OutlineItemRec* item = OutlineItemPtr(outline, i);
        if (i > 0)
            item->start = total;
        total = item->start + item->height;
    }
    OutlineSet(outline, kOutlineTotalHeightAt, total);
    return total;
}

OutlineItemRec* GetItemPtr(SheetRec* sheet, int16_t itemId)
{
    if (!sheet)
        return nullptr;
    const int16_t count = OutlineItemCount(sheet->extra);
    for (int16_t i = 0; i < count; ++i)
        if (OutlineItemRec* item = OutlineItemPtr(sheet->extra, i); item->itemId == itemId)
            return item;
    return nullptr;
}

int16_t GetIDNum(Handle levelInfo, int16_t ordinal) { return LevelInfoField(levelInfo, ordinal, 1); }

int16_t GetItemNum(Handle levelInfo, int16_t ordinal) { return LevelInfoField(levelInfo, ordinal, 0); }
