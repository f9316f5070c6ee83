// OutlineRepair.cpp - the outline of a document just read brought in step with its pages and texts.
#include "core/SparseList.h"
#include "document/notebook/Notebook.h"
#include "document/slides/Slides.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/outline/OutlineItems.h"
#include "framework/Alerts.h"
#include "framework/Utilities.h"
#include "UI_Sources/UIFile/Convert20.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

namespace {

constexpr int16_t kOutlineRepairedAlert = 8006;   // the outline's item ids were damaged and are repaired
constexpr int32_t kLevelIndent = 5632;            // 22 points a level (LCS)

OutlineItemRec ItemAt(Handle outline, int16_t i)
{
    OutlineItemRec item;
    GetOutlineItem(outline, i, &item);
    return item;
}
void PutItem(Handle outline, int16_t i, const OutlineItemRec& item)
{
    std::memcpy(*outline + kOutlineHeaderSize + kOutlineItemSize * i, &item, sizeof item);
}


// Each item's text laid out again at its level: from the outline's left edge plus the level's indent to the
// outline's right edge.
void RewrapTexts(Handle outline)
{
    Handle texts = OutlineTextList(outline);
    const int16_t count = OutlineItemCount(outline);
    if (!texts || count <= 0)
        return;
    const SignedByte state = HGetState(outline);
    HLock(outline);
    for (int16_t i = 0; i < count; ++i) {
        const OutlineItemRec item = ItemAt(outline, i);
        TXHandle text = GetTxItem(0, item.itemId, texts);
        if (!text)
            continue;
        // A stored edge may lie anywhere: the sum wraps as coordinate offsets do, never overflowing.
        const int32_t left = int32_t(int64_t(OutlineGet<int32_t>(outline, kOutlineLeftAt)) + int64_t(item.level) * kLevelIndent);
        const int32_t right = OutlineGet<int32_t>(outline, kOutlineRightAt);
        (**text).destRect.left = (**text).frameRect.left = left;
        (**text).destRect.right = (**text).frameRect.right = right;
        TXRewrap(text, nullptr);
        SetTxItem(item.itemId, text, texts);
        TXDispose(text);
    }
    HSetState(outline, state);
    FixupOutlineStarts(outline);
}

}  // namespace

int16_t GetNextUnusedID(const int16_t* existing, int16_t* used, int16_t start, int16_t n)
{
    if (!existing || !used)
        return -1;
    for (int16_t i = start < 0 ? int16_t(0) : start; i < n; ++i)
        if (existing[i] != 0 && used[i] == 0) {
            used[i] = 1;
            return i;
        }
    return -1;
}

int16_t FixSquashSparseListBug(Handle notebook, int16_t index)
{
    gOut = GetOutlineHandleV2(notebook, index);
    const int16_t count = OutlineItemCount(gOut);
    bool damaged = false;
    for (int16_t i = 0; i < count && !damaged; ++i)
        damaged = ItemAt(gOut, i).itemId < 1;
    if (!damaged)
        return 1;
    OKAlert(kOutlineRepairedAlert);

    Handle texts = OutlineTextList(gOut);
    const int16_t highest = texts ? GetLastID(texts, 0) : int16_t(0);
    THandle<int16_t> map = highest > 0 ? MakeSparseList(texts, 0) : THandle<int16_t>();
    std::vector<int16_t> existing(size_t(highest > 0 ? highest : 0), 0);
    if (map)
        std::memcpy(existing.data(), *map, existing.size() * sizeof(int16_t));
    DeleteHandle(Handle(map));
    std::vector<int16_t> used(existing.size(), 0);
    const auto hasText = [&](int16_t id) { return id >= 1 && id <= highest && existing[size_t(id - 1)] != 0; };

    // An id a second item shares goes from the later item.
    for (int16_t i = 0; i < count; ++i) {
        OutlineItemRec item = ItemAt(gOut, i);
        if (!hasText(item.itemId))
            continue;
        if (++used[size_t(item.itemId - 1)] > 1) {
            item.itemId = 0;
            PutItem(gOut, i, item);
        }
    }
    // Every item without a valid id or a text takes the next text no item uses.
    int16_t from = 0;
    int16_t largest = 0;
    for (int16_t i = 0; i < count; ++i) {
        OutlineItemRec item = ItemAt(gOut, i);
        if (item.itemId < 1 || !hasText(item.itemId)) {
            const int16_t unused = GetNextUnusedID(existing.data(), used.data(), from, highest);
            if (unused >= 0) {
                item.itemId = int16_t(unused + 1);
                from = int16_t(unused + 1);
                PutItem(gOut, i, item);
            } else {
                from = 0;
            }
        }
        largest = std::max(largest, item.itemId);
    }
    // New items must never take an id already given.
    if (OutlineGet<int16_t>(gOut, kOutlineNextIdAt) <= largest && largest < INT16_MAX)
        OutlineSet(gOut, kOutlineNextIdAt, int16_t(largest + 1));

    // The slides name the page items in outline order.
    if (Handle sorter = GetSorterHandle()) {
        const int16_t slides = SorterSlideCount(sorter);
        int16_t slide = 0;
        for (int16_t i = 0; i < count && slide < slides; ++i) {
            const OutlineItemRec item = ItemAt(gOut, i);
            if (item.flags & kOutlineItemPage)
                SorterSlideAt(sorter, slide++)->slideId = item.itemId;
        }
    }
    RewrapTexts(gOut);
    return 1;
}

int16_t FixupOutliner(Handle notebook)
{
    const DocWindow window = GetCurrentDocumentWindow();
    if (GetAnOutliner(window, notebook) < 0)
        return 0;
    const int16_t outliner = GetOutlinerIndex(notebook);
    gOut = GetOutlineHandleV2(notebook, outliner);
    if (!gOut)
        return 0;
    FixSquashSparseListBug(notebook, outliner);
    if (!gOut)
        return 0;

    // Drawing pages no item names get theirs; backgrounds and layouts never have one.
    const NoteBookRec* nb = NotebookHeader(notebook);
    const int16_t drawings = nb ? nb->drawingCount : int16_t(0);
    int16_t k = 0;
    for (int16_t step = 0; step < drawings; ++step) {
        const DrawRec* rec = NotebookDrawingAt(notebook, k);
        if (!rec)
            break;
        const int16_t count = OutlineItemCount(gOut);
        const bool named = count > 0
                           && GetAnIndex(*gOut + kOutlineHeaderSize + offsetof(OutlineItemRec, pageId),
                                         kOutlineItemSize, count, rec->id) >= 0;
        if (named || (rec->flags & (kDrawRecBackground | kDrawRecTemplate)))
            ++k;
        else
            k = Process20Page(window, notebook, *rec, k);
    }
    for (int16_t i = 0; const DrawRec* rec = NotebookDrawingAt(notebook, i); ++i)
        UpdateOutliner(rec->id, rec->windowState);
    return 1;
}
