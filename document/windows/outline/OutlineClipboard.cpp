// OutlineClipboard.cpp - the outline as tabbed text: ranges and organisation-chart branches copied out,
// the selected family put on the clipboard with its kinds, and the clipboard pasted back.
//
// 'FLAG' (the kinds of a copied family): one 16-bit word an item, in the machine's order, flags & 0x3F0.
// It comes from outside (the clipboard), so its length is never trusted: an odd byte and words beyond the
// items pasted are left out.
#include "document/windows/outline/OutlineItems.h"

#include "document/windows/outline/OutlineEditing.h"

#include "core/FillHandle.h"
#include "document/notebook/Clipboard.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/Notebook.h"
#include "document/slides/OutlineFamilies.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/outline/OutlineView.h"
#include "framework/WindowState.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// An item's indentation is written as one run of tabs from kTabs, so its level is clamped to this
// many: level 3 gives three tabs, level 40 gives 31.
constexpr int16_t kMostTabs = 31;
constexpr char kTabs[kMostTabs] = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
constexpr OSType kTextFlavor = FOUR_CHAR_CODE("TEXT"), kFlagFlavor = FOUR_CHAR_CODE("FLAG");

// The edit text is kept in the outline header as a 32-bit handle id, 0 or stale when nothing is
// being edited. The validity check turns both cases into a null handle, which callers must test
// for.
TXHandle EditText()
{
    const Handle h = gOut ? Handle::FromId(OutlineGet<uint32_t>(gOut, kOutlineEditTextAt)) : Handle();
    return IsValidHdl(h) ? TXHandle(h) : TXHandle();
}

bool FamilyHilited() { return GetSelectedFamily() >= 0; }

}  // namespace

// The range starts as the whole outline, is narrowed to the selected family when whole is 0, and
// in a drawing window gives way to the page's branch. first and last tell the caller which items
// were chosen. The text belongs to the caller; null means an empty outline (last is then -1) or a
// failed buffer.
Handle CopyPageToText(DocWindow window, int16_t whole, int16_t branch, int16_t* first, int16_t* last)
{
    const int16_t count = OutlineItemCount(gOut);
    *first = 0;
    *last = int16_t(count - 1);
    if (count <= 0)
        return nullptr;
    // From here each way out has to pass UnlockOutliner; the return for an empty outline comes
    // before the lock for that reason.
    const SignedByte lock = LockOutliner();
    const int16_t hilited = GetSelectedFamily();
    if (!whole && hilited >= 0) {
        *first = hilited;
        const int8_t level = OutlineItemPtr(gOut, hilited)->level;
        *last = hilited;
        // The family runs on over deeper items and over neighbours that are hilited themselves.
        // With levels 1, 2, 2, 1, 1 and items 0 and 3 hilited, it starts at 0 and ends at 3, since
        // item 4 is neither deeper nor hilited.
        while (*last + 1 < count) {
            const OutlineItemRec* next = OutlineItemPtr(gOut, int16_t(*last + 1));
            if (next->level <= level && !(next->flags & kOutlineItemHilited))
                break;
            ++*last;
        }
    }
    if (IsDrawWindow(window)) {
        WStateHandle state = GetWindowState(window);
        const int16_t page = state ? (**state).drawingID : int16_t(0);
        int16_t f = 0, l = 0;
        // Both lookups have to succeed before the range is replaced; otherwise the one chosen
        // above stands.
        if (GetFamilyRange(page, 0, 0, &f, &l) && GetFamilyRange(page, kFamilyOrgBranch, branch, &f, &l)) {
            *first = f;
            *last = l;
        }
    }
    FillHandleRec fill{};
    InitFillHandle(&fill, 256);
    bool ok = bool(fill.handle);
    for (int16_t i = *first; ok && i <= *last; ++i) {
        const OutlineItemRec item = *OutlineItemPtr(gOut, i);
        const char* chars = nullptr;
        int32_t length = 0;
        JustGetText(gOut, item.itemId, &chars, &length);
        const std::vector<char> text(chars, chars + length);   // the list must not move under the pointer
        const int32_t tabs = std::clamp<int32_t>(item.level, 0, kMostTabs);
        const char cr = 13;
        // An item is written as tabs, text and a return. An empty text still gets its tabs and
        // return, which keeps its place among the lines.
        ok = FillHandle(&fill, kTabs, tabs) == noErr && (text.empty() || FillHandle(&fill, text.data(), length) == noErr) &&
             FillHandle(&fill, &cr, 1) == noErr;
    }
    UnlockOutliner(lock);
    // A buffer that could not take everything is thrown away, so a caller never gets part of the
    // range.
    if (!ok) {
        DestroyFillHandle(&fill);
        return nullptr;
    }
    return EndFillHandle(&fill);
}

// Outside drawing windows the asked sheet is brought to the front for the copy and the former one
// put back afterwards, even when the copy fails. Without a window or notebook, or in a drawing
// window, nothing is switched and sheetId has no effect.
Handle CopyTextPage(DocWindow window, int16_t sheetId, int16_t branch)
{
    Handle notebook = GetCurrentNoteBook();
    SheetRef front{-1, -1};
    const bool switched = window && !IsDrawWindow(window) && notebook;
    if (switched) {
        GetFrontSheet(window, &front);
        SetFrontSheet(window, notebook, SheetRef{sheetId, kSheetDrawing});
    }
    int16_t first = 0, last = 0;
    Handle text = CopyPageToText(window, 1, branch, &first, &last);
    if (switched)
        SetFrontSheet(window, notebook, front);
    return text;
}

// Gives the first hilited item only; CopyPageToText takes in hilited items that follow it. -1 when
// none is hilited or the outline is empty.
int16_t GetSelectedFamily()
{
    for (int16_t i = 0; i < OutlineItemCount(gOut); ++i)
        if (OutlineItemPtr(gOut, i)->flags & kOutlineItemHilited)
            return i;
    return -1;
}

// The range is clamped to the outline, and word 0 belongs to the clamped first item. Items 2 to 4
// give 6 bytes; an empty range gives an empty handle, while null means no memory. The caller
// disposes of the result.
Handle GetPageItemFlags(DocWindow, int16_t first, int16_t last)
{
    const int16_t count = OutlineItemCount(gOut);
    first = std::max<int16_t>(first, 0);
    last = std::min<int16_t>(last, int16_t(count - 1));
    Handle words = NewHandle(Size(std::max(0, last - first + 1)) * 2);
    if (!words)
        return nullptr;
    for (int16_t i = first; i <= last; ++i) {
        const uint16_t kind = uint16_t(OutlineItemPtr(gOut, i)->flags & kOutlineItemKinds);
        std::memcpy(*words + 2 * (i - first), &kind, 2);
    }
    return words;
}

// The old clipboard is cleared first, so no kinds of an earlier copy can stay beside new text. The
// range CopyPageToText reports is passed to GetPageItemFlags, which pairs the words with the
// copied items. If the words cannot be made, the text alone stays.
void CopyFamilyToScrap(DocWindow window)
{
    KillScraps();
    int16_t first = 0, last = -1;
    Handle text = CopyPageToText(window, 0, IsDrawWindow(window) ? int16_t(1) : int16_t(0), &first, &last);
    if (!text)
        return;
    QVPutScrap(int32_t(GetHandleSize(text)), kTextFlavor, *text);
    DisposeHandle(text);
    if (Handle words = GetPageItemFlags(window, first, last)) {
        QVPutScrap(int32_t(GetHandleSize(words)), kFlagFlavor, *words);
        DisposeHandle(words);
    }
}

int16_t PasteClip(DocWindow window)
{
    Handle text = NewHandle(0);
    if (!text)
        return 0;
    int32_t offset = 0;
    // One byte or less counts as nothing to paste, and the outline is left as it was.
    if (QVGetScrap(text, kTextFlavor, &offset) <= 1) {
        DisposeHandle(text);
        return 0;
    }
    // The pasted items are known by their ids, the ones given from here on: the rules after the paste may
    // have moved notes past them.
    const int16_t firstNewId = OutlineGet<int16_t>(gOut, kOutlineNextIdAt);
    const int16_t answer = PasteSomeText(window, text, 0, kPasteFromClipboard);
    DisposeHandle(text);
    std::vector<int16_t> pasted;
    // The scan runs in outline order, so pasted[k] is the present index of the k-th new item,
    // whatever moved meanwhile. With 20 as the next id before the paste, ids 20 and up are
    // collected.
    for (int16_t i = 0; i < OutlineItemCount(gOut); ++i)
        if (OutlineItemPtr(gOut, i)->itemId >= firstNewId)
            pasted.push_back(i);
    Handle words = NewHandle(0);
    if (words && !pasted.empty() && QVGetScrap(words, kFlagFlavor, &offset) > 1) {
        // Seven bytes of kinds for five pasted items give three words: the first three items take
        // their kinds, the other two keep what the paste gave them.
        const size_t n = std::min<size_t>(size_t(GetHandleSize(words) / 2), pasted.size());
        for (size_t k = 0; k < n; ++k) {
            uint16_t kind = 0;
            std::memcpy(&kind, *words + 2 * k, 2);
            OutlineItemRec* item = OutlineItemPtr(gOut, pasted[k]);
            // Only the kind bits are replaced; bits such as hidden and hilited stay. The icon is
            // worked out afterwards because it depends on the new flags.
            item->flags = (item->flags & ~kOutlineItemKinds) | (kind & kOutlineItemKinds);
            item->icon = GetIconIndex(item->flags, item->icon);
        }
        CleanOutlineFlags(window, gOut, int16_t(std::max(pasted.front() - 1, 0)));
    }
    DisposeHandle(words);
    return answer;
}

// A hilited family goes before the text being edited: copy, cut and clear act on the text only
// when no family is hilited. 1 means the command was taken, 0 that it is none of the four.
int16_t OutlineEditCommand(DocWindow window, uint32_t command)
{
    const bool family = FamilyHilited();
    TXHandle edit = EditText();
    switch (command) {
    case FOUR_CHAR_CODE("copy"):
        if (family)
            CopyFamilyToScrap(window);
        else if (edit)
            TXEdit(edit, 1);
        return 1;
    case FOUR_CHAR_CODE("cut "):
    case FOUR_CHAR_CODE("clea"):
        if (family) {
            if (command == FOUR_CHAR_CODE("cut "))
                CopyFamilyToScrap(window);
            MultipleDeleteBranch(window, 1, 5, 6);
        } else if (edit) {
            SetTypingUndo(window);
            TXEdit(EditText(), command == FOUR_CHAR_CODE("cut ") ? int16_t(0) : int16_t(3));
            SaveOutlineItem();
            // Redrawing runs to the end of the outline because a changed text height moves the
            // items below it.
            InvalOutlineItems(window, OutlineGet<int16_t>(gOut, kOutlineCurrentItemAt), kOutlineToEnd);
        }
        SetDirty(1);
        return 1;
    case FOUR_CHAR_CODE("past"):
        CommitUndo(window);
        // The undo state has to be saved before PasteClip adds items and changes their kinds.
        SaveOutlineUndo(window, 4);
        PasteClip(window);
        SetDirty(1);
        return 1;
    default:
        return 0;
    }
}
