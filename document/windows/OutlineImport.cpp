// OutlineImport.cpp - tabbed text made outline items: a text file imported into the outline, and the
// pasting of such text that it goes through.
#include "document/windows/OutlineItems.h"

#include "UI_Sources/UIFile/File7Class.h"
#include "chart/engine/Dirt.h"
#include "core/MemReserve.h"
#include "core/SparseList.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "document/windows/DocumentWindows.h"
#include "framework/Alerts.h"
#include "framework/ClassMessages.h"
#include "framework/FileClass.h"
#include "framework/InterfaceUtilities.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int16_t kMessageNoMemory = 7;
constexpr int16_t kDeepestPastedLevel = 16;
constexpr char kTab = 9, kReturn = 13;


OutlineItemRec ItemAt(Handle outline, int16_t i) { return OutlineGet<OutlineItemRec>(outline, kOutlineHeaderSize + kOutlineItemSize * i); }
void PutItem(Handle outline, int16_t i, const OutlineItemRec& item) { OutlineSet(outline, kOutlineHeaderSize + kOutlineItemSize * i, item); }

// After a paste: the item starts as the running sum of the visible heights, their total into the header.
// (The outline view is not drawn from items yet: there is no edit text to open or band to redraw.)
void UpdateWindowAfterPaste(Handle outline)
{
    FixupOutlineStarts(outline);
}

// Text files here end their lines with line feeds (or carriage return and line feed pairs): each such end
// becomes the carriage return that ends an item, in place.
void EndLinesWithReturns(Handle text)
{
    const Size size = GetHandleSize(text);
    char* p = *text;
    Size out = 0;
    for (Size i = 0; i < size; ++i) {
        if (p[i] == '\n' && out > 0 && p[out - 1] == kReturn && i > 0 && p[i - 1] == kReturn)
            continue;   // the line feed of a pair
        p[out++] = p[i] == '\n' ? kReturn : p[i];
    }
    SetHandleSize(text, out);
}

}  // namespace

int32_t CountTabs(const char* text, int32_t start, int32_t end)
{
    int32_t n = 0;
    while (start + n <= end && text[start + n] == kTab)
        ++n;
    return n;
}

int32_t FindCR(const char* text, int32_t start, int32_t end)
{
    for (int32_t i = start; i <= end; ++i)
        if (text[i] == kReturn)
            return i;
    return end + 1;
}

int32_t GetNextPasteString(const char* text, int32_t start, int32_t end, int16_t mode)
{
    if (mode == kPasteFromFile)
        return FindCR(text, start, end);
    // From the clipboard a line without tabs continues the item before it.
    for (int32_t i = FindCR(text, start, end); i <= end; i = FindCR(text, i + 1, end))
        if (i + 1 <= end && text[i + 1] == kTab)
            return i;
    return end + 1;
}

int16_t MakeAnotherItem(DocWindow, Handle outline, int16_t after, const char* text, int32_t length, int16_t level)
{
    const int16_t count = OutlineItemCount(outline);
    const Handle texts = OutlineTextList(outline);
    if (count < 0 || !texts || length < 0 || MemOK() != 0)
        return 0;
    after = std::min<int16_t>(after, int16_t(count - 1));
    OutlineItemRec before{};
    const bool follows = after >= 0;
    if (follows)
        before = ItemAt(outline, after);
    const int16_t at = int16_t(after + 1);
    OutlineItemRec item{};
    item.itemId = OutlineGet<int16_t>(outline, kOutlineNextIdAt);
    item.level = int8_t(std::clamp<int16_t>(level, 0, follows ? int16_t(before.level + 1) : int16_t(0)));
    item.height = kOutlineItemMargin;
    item.start = follows ? before.start + before.height : 0;
    item.windowState = kNoWindowMarker;
    if (item.itemId <= 0)
        return 0;

    // The item's text first: nothing is inserted when it cannot be stored.
    LargeRectRec frame{item.start, OutlineGet<int32_t>(outline, kOutlineLeftAt), item.start + item.height, OutlineGet<int32_t>(outline, kOutlineRightAt)};
    const LargeRectRec rects[2] = {frame, frame};
    TXHandle record = TXNew(0, rects, nullptr, nullptr);   // a stored text: no window
    if (!record)
        return 0;
    const bool stored = TXSet(record, length > 0 ? text : " ", length > 0 ? length : 1) &&
                        SetTxItem(item.itemId, record, texts) == 1;
    TXDispose(record);
    if (!stored)
        return 0;
    SetHandleSize(outline, kOutlineHeaderSize + kOutlineItemSize * Size(count + 1));
    if (MemError() != noErr) {
        ClearListItem(texts, 0, item.itemId);
        return 0;
    }
    char* items = *outline + kOutlineHeaderSize;
    std::memmove(items + kOutlineItemSize * (at + 1), items + kOutlineItemSize * at, size_t(kOutlineItemSize) * (count - at));
    // The new item is of the kind of the one it follows; the first item of an outline is a page.
    item.flags = follows ? (before.flags & kOutlineItemKinds) : kOutlineItemPage;
    item.icon = follows ? before.icon : int8_t(0);
    PutItem(outline, at, item);
    OutlineSet(outline, kOutlineNextIdAt, int16_t(item.itemId + 1));
    OutlineSet(outline, kOutlineCountAt, int16_t(count + 1));
    return 1;
}

int16_t PasteSomeText(DocWindow window, Handle text, int16_t noRedraw, int16_t mode)
{
    Handle outline = gOut;
    const int16_t count = OutlineItemCount(outline);
    const int32_t size = text ? int32_t(GetHandleSize(text)) : 0;
    if (count < 0 || size <= 0)
        return 1;
    const SignedByte state = HGetState(text);
    HLock(text);
    const char* s = *text;
    const int32_t e = size - 1;
    const int32_t g = CountTabs(s, 0, e);
    // No item is opened for editing yet, so there is no current item's selection to paste a single line
    // into: the items always follow the last item, whose level is the base.
    int16_t after = int16_t(count - 1);
    const int16_t base = mode == kPasteFromClipboardToTop ? int16_t(1)
                         : after >= 0                     ? int16_t(ItemAt(outline, after).level)
                                                          : int16_t(0);
    bool inserted = false;
    for (int32_t p = 0; p <= e;) {
        const int32_t o = GetNextPasteString(s, p, e, mode);
        const int32_t t = CountTabs(s, p, o - 1);
        const int16_t level = int16_t(std::min<int32_t>(base + std::max<int32_t>(0, t - g), kDeepestPastedLevel));
        if (!MakeAnotherItem(window, outline, after, s + p + t, o - p - t, level)) {
            OKAlert(kMessageNoMemory);
            break;
        }
        ++after;
        // Deeper items are bullet lines; one at level 0 is a page whatever it followed (the outline's rule
        // that its level-0 items are its pages).
        OutlineItemRec item = ItemAt(outline, after);
        item.flags = item.level > 0 ? kOutlineItemBullet : kOutlineItemPage;
        PutItem(outline, after, item);
        inserted = true;
        p = o + 1;
    }
    HSetState(text, state);
    if (inserted && !(mode == kPasteFromClipboardToTop && noRedraw))
        UpdateWindowAfterPaste(outline);
    return 1;
}

int16_t ImportIntoOutline(DocWindow window, FileParamRec* record)
{
    if (!record)
        return 1;
    SetWatch();
    FileParamRec file;
    file.spec = record->spec;
    file.quiet = 1;
    if (!FileClass(kMsgOpenFile, 0, &file))
        return 1;
    // The whole file in one block.
    Handle text = NewHandle(Size(std::max<int32_t>(file.logicalEOF, 0)));
    if (!text) {
        OKAlert(kMessageNoMemory);
    } else {
        SetHandleSize(text, 0);
        file.dataIsHandle = 1;
        file.dataRef.handle = text;
        file.byteCount = file.logicalEOF;
        if (FileClass(kMsgRead, 0, &file) && file.dataRef.handle) {
            EndLinesWithReturns(file.dataRef.handle);
            PasteSomeText(window, file.dataRef.handle, 0, kPasteFromFile);
            if (Handle notebook = WindowNotebook(window); notebook && GetOutlinerID(notebook) >= 0)
                NewDirt(GetOutlinerID(notebook), 0, 0);
        }
        DisposeHandle(file.dataRef.handle);
    }
    FileClass(kMsgCloseFile, 0, &file);
    return 1;
}
