// OutlineImport.cpp - tabbed text made outline items: a text file imported into the outline, and the
// pasting of such text that it goes through.
#include "document/windows/outline/OutlineItems.h"

#include "document/windows/outline/OutlineEditing.h"

#include "document/windows/outline/OutlineView.h"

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
#include "drawing/core/DrawingSetup.h"
#include "framework/WindowState.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int16_t kMessageNoMemory = 7;
constexpr int16_t kDeepestPastedLevel = 16;
constexpr char kTab = 9, kReturn = 13;


OutlineItemRec ItemAt(Handle outline, int16_t i) { return OutlineGet<OutlineItemRec>(outline, kOutlineHeaderSize + kOutlineItemSize * i); }
void PutItem(Handle outline, int16_t i, const OutlineItemRec& item) { OutlineSet(outline, kOutlineHeaderSize + kOutlineItemSize * i, item); }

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

namespace {

// One line of pasted text: its bytes and the level it asks for.
struct PastedLine {
    const char* text;
    int32_t length;
    int16_t level;
};

// Inserts the lines as items after the item at after (clamped to the last; -1 or an empty outline: first),
// each at most one deeper than the item it follows and taking its kind bits and icon (the first item of an
// outline is a page); with bulletsAndPages, an item deeper than level 0 is a bullet and one at level 0 a
// page instead. The texts are laid out and packed first, then stored with one growth of the text list and
// the items with one growth of the outline, so that a paste costs in proportion to its lines. The items
// made before a line whose text cannot be made, or before the memory reserve ran short, are inserted: how
// many.
int32_t InsertPastedItems(Handle outline, int16_t after, const std::vector<PastedLine>& lines, bool bulletsAndPages)
{
    const int16_t count = OutlineItemCount(outline);
    const Handle texts = OutlineTextList(outline);
    if (count < 0 || !texts || lines.empty())
        return 0;
    after = std::min<int16_t>(after, int16_t(count - 1));
    const bool follows = after >= 0;
    OutlineItemRec before{};
    if (follows)
        before = ItemAt(outline, after);
    const int32_t left = OutlineGet<int32_t>(outline, kOutlineLeftAt), right = OutlineGet<int32_t>(outline, kOutlineRightAt);
    int16_t nextId = OutlineGet<int16_t>(outline, kOutlineNextIdAt);
    int32_t top = follows ? before.start + before.height : 0;
    std::vector<OutlineItemRec> items;
    std::vector<int16_t> ids;
    std::vector<int32_t> lengths;
    std::vector<char> packed;
    items.reserve(lines.size());
    for (const PastedLine& line : lines) {
        if (MemOK() != 0 || nextId <= 0 || nextId == INT16_MAX || line.length < 0 || count + items.size() >= INT16_MAX)
            break;
        const bool first = items.empty();
        const OutlineItemRec& prior = first ? before : items.back();
        const bool behind = follows || !first;
        OutlineItemRec item{};
        item.itemId = nextId;
        item.level = int8_t(std::clamp<int16_t>(line.level, 0, behind ? int16_t(prior.level + 1) : int16_t(0)));
        item.start = top;
        const LargeRectRec frame{0, int32_t(int64_t(left) + int64_t(item.level) * kOutlineLevelIndent), 8192000, right};
        TXHandle record = NewOutlineTX(0, &frame);   // a stored text: no window
        if (!record)
            break;
        const bool set = TXSet(record, line.length > 0 ? line.text : " ", line.length > 0 ? line.length : 1);
        Handle pack;
        if (set) {
            const int32_t height = CalcTotalHeight(record);
            (**record).frameRect.bottom = (**record).frameRect.top + height;
            (**record).destRect.bottom = (**record).destRect.top + height;
            item.height = height + kOutlineItemMargin;
            pack = TXPack(record);
        }
        TXDispose(record);
        if (!pack)
            break;
        ids.push_back(nextId++);
        lengths.push_back(int32_t(GetHandleSize(pack)));
        packed.insert(packed.end(), *pack, *pack + GetHandleSize(pack));
        DisposeHandle(pack);
        item.flags = behind ? (prior.flags & kOutlineItemKinds) : kOutlineItemPage;
        item.icon = behind ? prior.icon : int8_t(0);
        if (bulletsAndPages)
            item.flags = item.level > 0 ? kOutlineItemBullet : kOutlineItemPage;
        top += item.height;
        items.push_back(item);
    }
    if (items.empty())
        return 0;
    // The texts first: nothing is inserted when they cannot be stored.
    if (AppendListItems(texts, 0, int32_t(items.size()), ids.data(), lengths.data(), packed.data()) != noErr) {
        // A list whose ids do not all lie below the new ones (a repaired document) takes them one by one.
        size_t stored = 0, at = 0;
        for (; stored < items.size(); at += size_t(lengths[stored]), ++stored)
            if (SetListItem(texts, 0, ids[stored], packed.data() + at, lengths[stored]) != noErr)
                break;
        items.resize(stored);
        if (items.empty())
            return 0;
    }
    const int16_t n = int16_t(items.size());
    SetHandleSize(outline, kOutlineHeaderSize + kOutlineItemSize * Size(count + n));
    if (MemError() != noErr) {
        for (int16_t k = 0; k < n; ++k)
            ClearListItem(texts, 0, items[size_t(k)].itemId);
        return 0;
    }
    const int16_t at = int16_t(after + 1);
    char* base = *outline + kOutlineHeaderSize;
    std::memmove(base + kOutlineItemSize * (at + n), base + kOutlineItemSize * at, size_t(kOutlineItemSize) * (count - at));
    std::memcpy(base + kOutlineItemSize * at, items.data(), size_t(kOutlineItemSize) * n);
    OutlineSet(outline, kOutlineNextIdAt, nextId);
    OutlineSet(outline, kOutlineCountAt, int16_t(count + n));
    ShiftItems(outline, int16_t(at + n), top - (follows ? before.start + before.height : 0));
    return n;
}

}  // namespace

int16_t MakeAnotherItem(DocWindow, Handle outline, int16_t after, const char* text, int32_t length, int16_t level)
{
    return InsertPastedItems(outline, after, {PastedLine{text, length, level}}, false) == 1 ? 1 : 0;
}

int16_t UpdateWindowAfterPaste(DocWindow window, int16_t noRedraw, int16_t inserted, TXHandle, int32_t oldHeight, int16_t,
                               int16_t first, int16_t last, int16_t mode)
{
    const DocWindow w = noRedraw ? DocWindow(0) : window;
    Handle outline = gOut;
    // The open item stayed open through a one-character paste: its caret goes after what was pasted.
    const bool keptOpen = !oldHeight && OutlineGet<int16_t>(outline, kOutlineCurrentItemAt) == first;
    int32_t caret = -1;
    if (keptOpen)
        if (TXHandle edit = TXHandle(Handle::FromId(OutlineGet<uint32_t>(outline, kOutlineEditTextAt))); IsValidHdl(edit))
            caret = (**edit).selEnd;
    InitOutlineLeafFlags(outline);
    FixupOutlineStarts(outline);
    SetOutlineTotalHeight(w, outline);
    CleanOutlineLevels(w, outline);
    CleanOutlineFlags(w, outline, 0);
    if (oldHeight == 0)
        SelectOutlineItem(outline, first, 0);
    UnHiliteAllItems(w);
    bool shrank = false;
    if (oldHeight) {
        shrank = MassageOutline(w, oldHeight) < 0;
        SaveOutlineItem();
    }
    TXHandle edit(Handle::FromId(OutlineGet<uint32_t>(outline, kOutlineEditTextAt)));
    if (w && IsValidHdl(edit)) {
        CheckForScroll(w, edit, 0);
        if (caret >= 0)
            TXSetSelect(edit, caret, caret);
    }
    WStateHandle state = w ? GetWindowState(w) : WStateHandle();
    if (state && !((**state).flags & kWindowNoSelectionFrame)) {
        TXWSetupDrawing(w, 0);
        if (mode == kPasteFromFile)
            EraseOutlineItems(w, first, first);
        if (inserted || shrank) {
            InvalOutlineItems(w, first, kOutlineToEnd);
            EraseOutlineItems(w, int16_t(first + 1), kOutlineToEnd);
            InvalOutlineNumbers(w, first, kOutlineToEnd);
        } else {
            InvalOutlineItems(w, first, first);
        }
    }
    if (w && inserted)
        HilitePaste(w, first, last);
    if (state)
        CleanupDrawing();
    return 1;
}

int16_t PasteInsertAfter(Handle outline)
{
    const int16_t count = OutlineItemCount(outline);
    const int16_t current = OutlineGet<int16_t>(outline, kOutlineCurrentItemAt);
    TXHandle edit(Handle::FromId(OutlineGet<uint32_t>(outline, kOutlineEditTextAt)));
    if (current < 0 || current >= count || !IsValidHdl(edit))
        return int16_t(count - 1);
    if ((**edit).textLength == 1)
        return current;
    int16_t after = current;
    while (after + 1 < count && (ItemAt(outline, int16_t(after + 1)).flags & (kOutlineItemHilited | kOutlineItemSelected)))
        ++after;
    return after;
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
    // The return that ends copied text ends its last item: from the clipboard it would otherwise stay in
    // that item's text, one more with each copy and paste.
    const int32_t e = mode != kPasteFromFile && size > 1 && s[size - 1] == kReturn ? size - 2 : size - 1;
    const int32_t f = GetNextPasteString(s, 0, e, mode);
    const int32_t g = CountTabs(s, 0, e);
    const int16_t current = OutlineGet<int16_t>(outline, kOutlineCurrentItemAt);
    TXHandle edit(Handle::FromId(OutlineGet<uint32_t>(outline, kOutlineEditTextAt)));
    const bool open = current >= 0 && current < count && IsValidHdl(edit);

    if (open && f > e && g == 0) {
        // One string without a tab goes into the open item at its selection.
        if ((**edit).selStart != (**edit).selEnd)
            TXEdit(edit, 3);
        const int32_t at = (**edit).selStart;
        TXSpellPaste(edit, s, e + 1, at, at, e + 1);
        const int32_t oldHeight = ItemAt(outline, current).height;
        OutlineItemRec item = ItemAt(outline, current);
        item.flags &= ~kOutlineItemDefaultText;
        PutItem(outline, current, item);
        SaveOutlineItem();
        HSetState(text, state);
        UpdateWindowAfterPaste(window, noRedraw, 0, edit, oldHeight, 0, current, current, mode);
        return 1;
    }

    // Several items: after the open item and the hilited ones that follow it (directly after it when its
    // text is a single character, which stays open), else after the last item.
    int16_t after = PasteInsertAfter(outline);
    const bool keepOpen = open && (**edit).textLength == 1;
    if (open && !keepOpen)
        DeSelectOutlineItem();
    const int16_t first = keepOpen ? current : int16_t(after + 1);
    const int16_t base = mode == kPasteFromClipboardToTop ? int16_t(1)
                         : open                           ? int16_t(ItemAt(outline, current).level)
                         : after >= 0                     ? int16_t(ItemAt(outline, after).level)
                                                          : int16_t(0);
    std::vector<PastedLine> lines;
    for (int32_t p = 0; p <= e;) {
        const int32_t o = GetNextPasteString(s, p, e, mode);
        const int32_t t = CountTabs(s, p, o - 1);
        lines.push_back({s + p + t, o - p - t,
                         int16_t(std::min<int32_t>(base + std::max<int32_t>(0, t - g), kDeepestPastedLevel))});
        p = o + 1;
    }
    // Deeper items are bullet lines; one at level 0 is a page whatever it followed (the outline's rule that
    // its level-0 items are its pages).
    const int32_t made = InsertPastedItems(outline, after, lines, true);
    if (made < int32_t(lines.size()))
        OKAlert(kMessageNoMemory);
    const bool inserted = made > 0;
    after = int16_t(std::min<int32_t>(after + made, OutlineItemCount(outline) - 1));
    HSetState(text, state);
    if (inserted && !(mode == kPasteFromClipboardToTop && noRedraw))
        UpdateWindowAfterPaste(window, noRedraw, 1, edit, 0, 0, std::min<int16_t>(first, int16_t(OutlineItemCount(outline) - 1)), after, mode);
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
