// OutlineRules.cpp - the level and kind rules every outline edit ends with: pages at level 0, no level more
// than one below the item before, notes and chart texts at level 1 with the notes last in their family,
// one kind an item, icons that follow kind and depth, and default texts that follow the kind.
#include "document/windows/outline/OutlineEditing.h"

#include "core/ResourceStrings.h"
#include "document/notebook/Notebook.h"
#include "document/slides/OutlineFamilies.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/outline/OutlineView.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/ElementTable.h"
#include "drawing/core/LargeCoords.h"
#include "framework/WindowState.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

uint32_t KindOf(const OutlineItemRec* item) { return item->flags & kOutlineItemKindMask; }

bool IsBulletOrOrg(const OutlineItemRec* item) { return item->flags & (kOutlineItemBullet | kOutlineItemOrg); }

// The view points into the Pascal string itself, just past its length byte, so the buffer must
// outlive the view.
std::string_view Str(const unsigned char* pascal) { return {reinterpret_cast<const char*>(pascal + 1), pascal[0]}; }

// The default text of an item of level and flags: 'STR#' 8005 item 7 at level 0, item 7 + n for kind bit
// 0x10 << n; empty for a deeper item without a kind.
void DefaultTextFor(int8_t level, uint32_t flags, unsigned char* out)
{
    out[0] = 0;
    // Level 0 decides before any kind bit does. For a deeper item the lowest set kind bit wins:
    // kOutlineItemPage << 2 alone gives item 7 + 2 = 9. Index 0 means that nothing has been found
    // yet, and out then stays empty.
    int16_t index = level == 0 ? kOutlineDefaultFirst : int16_t(0);
    for (int16_t n = 0; n < 6 && index == 0; ++n)
        if (flags & (kOutlineItemPage << n))
            index = int16_t(kOutlineDefaultFirst + n);
    if (index)
        QVGetIndString(out, kOutlineDefaultTexts, index);
}

bool HoldsMarker(const char* text, int32_t length, std::string_view marker)
{
    // An empty marker would be found in every text, and SetDefaultOutlineText would then overwrite
    // words the user typed.
    if (marker.empty() || !text)
        return false;
    return std::string_view(text, size_t(std::min<int32_t>(length, 255))).find(marker) != std::string_view::npos;
}

}  // namespace

// Picks the icon by kind, the first match winning. Bullets and pages keep oldIcon, because theirs
// depends on more than the kind: CleanOutlineFlags works it out from the depth, GetSlideIconIndex
// from the elements on the page.
int8_t GetIconIndex(uint32_t flags, int8_t oldIcon)
{
    if (flags & kOutlineItemText)
        return kOutlineIconText;
    if (flags & kOutlineItemNote)
        return kOutlineIconNote;
    if (flags & kOutlineItemOrg)
        return kOutlineIconOrg;
    if (flags & kOutlineItemChartText)
        return kOutlineIconChartText;
    return oldIcon;
}

// Chooses among three page icons by looking at the page's drawing: blank when there is no page or
// no element, chart when at least one element is or stands for a chart, plain otherwise. The item
// is looked up in gOut.
int8_t GetSlideIconIndex(DocWindow, int16_t index)
{
    const OutlineItemRec* item = OutlineItemPtr(gOut, index);
    DrawRec drawing{};
    Handle notebook = GetCurrentNoteBook();
    if (!item || !notebook || !IDtoDrawHandle(notebook, item->pageId, &drawing))
        return kOutlineIconPageBlank;
    // The handle is checked before it is used as an element table; a page that fails here shows as
    // blank.
    if ((drawing.flags & kDrawRecNotInstalled) || !IsElementTable(drawing.elements))
        return kOutlineIconPageBlank;
    ElementTableHandle table(drawing.elements);
    if ((*table)->count <= 0)
        return kOutlineIconPageBlank;
    bool chart = false;
    ForEachLinked(table, [&](int16_t i) {
        const ElementRec* e = ElementAt(table, i);
        const int origin = e->reserved2 & 0xFF;   // the master kind a placed element stands for
        switch (e->type) {
        case kDrawingTypeChart: case kDrawingTypeChart3D: case kDrawingTypeUnChart: case kDrawingTypeUnChart3D:
        case kDrawingTypeMultiChart: case kDrawingTypeUnMultiChart: case kDrawingTypeMaster + 3:
            chart = true;
            break;
        default:
            chart = chart || origin == kDrawingTypeProto + 3;
        }
        // False once a chart is found, since no later element can change the answer.
        return !chart;
    });
    return chart ? kOutlineIconPageChart : kOutlineIconPagePlain;
}

// Replaces the text of an item only while it still holds the marker string, so that typed text
// survives a change of kind. The text of the current item is changed in the edit handle, any other
// one in the text list.
void SetDefaultOutlineText(Handle outline, int16_t index)
{
    const OutlineItemRec* item = OutlineItemPtr(outline, index);
    if (!item)
        return;
    unsigned char marker[256], replacement[256];
    QVGetIndString(marker, kOutlineDefaultTexts, kOutlineDefaultMarker);
    DefaultTextFor(item->level, item->flags, replacement);
    // A deeper item without a kind has no default text, and what it holds stays.
    if (replacement[0] == 0 && item->level > 0)
        return;
    const std::string_view with = Str(replacement);
    const char* chars = nullptr;
    int32_t length = 0;
    // The current item's text is being edited, so the edit handle is changed and the list is left
    // alone.
    if (OutlineGet<int16_t>(outline, kOutlineCurrentItemAt) == index) {
        TXHandle edit(Handle::FromId(OutlineGet<uint32_t>(outline, kOutlineEditTextAt)));
        if (!IsValidHdl(edit) || !TXGetText(edit, &chars, &length))
            return;
        if (HoldsMarker(chars, length, Str(marker)))
            TXSet(edit, with.data(), int32_t(with.size()));
        return;
    }
    Handle texts = OutlineTextList(outline);
    const int16_t id = item->itemId;
    TXHandle text = GetTxItem(0, id, texts);
    if (!text)
        return;
    // The text goes back to the list only when TXSet succeeded; the handle got from the list is
    // disposed of either way.
    if (TXGetText(text, &chars, &length) && HoldsMarker(chars, length, Str(marker)) &&
        TXSet(text, with.data(), int32_t(with.size())))
        SetTxItem(id, text, texts);
    TXDispose(text);
}

// Marks the part of the item's symbol box that lies inside the view for redrawing. Does nothing
// unless the window shows the outliner.
void InvalOutlineIcon(DocWindow window, int16_t index)
{
    const OutlineItemRec* item = OutlineItemPtr(gOut, index);
    if (!item || !IsOutlinerWindow(window))
        return;
    // LUpdateRect is shared by the drawing code: it is narrowed to the item's row for the box
    // calculation and put back at the end, so that the area callers have gathered is not lost.
    const LargeRectRec saved = LUpdateRect;
    LUpdateRect = LargeRectRec{item->start, 0, item->start + item->height, 128000};
    LargeRectRec box{};
    GetSymbolBox(index, &box);
    Rect r{}, shown{};
    LargeRectToRect(window, &box, &r);
    WStateHandle state = GetWindowState(window);
    if (state && SectRect(&r, &(**state).viewRect, &shown))
        InvalWindowRect(window, &shown);
    LUpdateRect = saved;
}

// Gives an item of gOut its one kind and its icon, leaving the flags outside the kind mask as they
// are. kOutlineIconPageBlank is a request rather than a final value: the real page icon is then
// taken from the page's contents.
void SetItemFlags(DocWindow window, int16_t index, int8_t icon, uint32_t kind)
{
    OutlineItemRec* item = OutlineItemPtr(gOut, index);
    if (!item)
        return;
    bool changed = icon != item->icon || kind != KindOf(item);
    item->flags = (item->flags & ~kOutlineItemKindMask) | kind;
    if (icon == kOutlineIconPageBlank) {
        const int8_t page = GetSlideIconIndex(window, index);
        // Fetched again, so that no pointer into the outline is kept across the call.
        item = OutlineItemPtr(gOut, index);
        // With the page icon already right the item counts as unchanged, and neither its default
        // text nor its icon is redone.
        if (page == item->icon)
            changed = false;
        item->icon = page;
    } else {
        item->icon = std::max<int8_t>(icon, 1);
    }
    if (changed && (item->flags & kOutlineItemDefaultText)) {
        SetDefaultOutlineText(gOut, index);
        InvalOutlineItems(window, index, index);
    }
    if (changed)
        InvalOutlineIcon(window, index);
}

// Handles one item below an org item and tells whether the branch goes on: 1 after making a deeper
// item a bullet, 0 at the first item at or above baseLevel. The bullet icons repeat every three
// levels: with baseLevel 1, levels 2, 3, 4 and 5 get icons 1, 2, 3 and 1.
int16_t CleanOrgFlags(DocWindow window, int16_t index, int16_t baseLevel, int16_t continuing)
{
    const OutlineItemRec* item = OutlineItemPtr(gOut, index);
    if (!continuing || !item || item->level <= baseLevel)
        return 0;
    SetItemFlags(window, index, int8_t(((item->level - baseLevel - 1) % 3) + 1), kOutlineItemBullet);
    return 1;
}

// Corrects all levels in one pass from the top, each item measured against the already corrected
// one before it. Bullets at levels 3 and 3 under a page end at 1 and 2: the first follows no
// bullet and drops to 1, the second may be one deeper than that.
void CleanOutlineLevels(DocWindow window, Handle outline)
{
    const int16_t count = OutlineItemCount(outline);
    // Starting at -1 limits the first item to level 0.
    int16_t p = -1;
    bool drawing = false;
    for (int16_t i = 0; i < count; ++i) {
        OutlineItemRec* item = OutlineItemPtr(outline, i);
        const OutlineItemRec* before = i > 0 ? OutlineItemPtr(outline, int16_t(i - 1)) : nullptr;
        const int16_t l0 = item->level;
        int16_t l = l0;
        if ((item->flags & kOutlineItemPage) && l > 0) {
            l = 0;
        } else if ((item->flags & (kOutlineItemNote | kOutlineItemChartText)) && l > 1) {
            l = 1;
        } else if ((item->flags & kOutlineItemOrg) && l > 1) {
            // Under a level 1 bullet or org item an org item may stay deep, but only as a bullet;
            // elsewhere it keeps its kind and comes up to level 1.
            if (before && IsBulletOrOrg(before) && before->level == 1)
                item->flags = (item->flags & ~kOutlineItemOrg) | kOutlineItemBullet;
            else
                l = 1;
        } else if ((item->flags & kOutlineItemBullet) && l > 1 && before && !IsBulletOrOrg(before)) {
            l = 1;
        }
        const int16_t level = std::min<int16_t>(l, int16_t(p + 1));
        if (level != l0) {
            item->level = int8_t(level);
            // The text moves by as many levels as the item did.
            if (IsOutlinerWindow(window)) {
                // Drawing is set up once, at the first item that changes, and cleaned up once
                // after the loop.
                if (!drawing)
                    TXWSetupDrawing(window, 0);
                drawing = true;
                AdjustTxLevel(window, outline, i, OutlineItemPtr(outline, i)->itemId, int16_t(level - l0));
                InvalOutlineItems(window, i, i);
            }
        }
        p = OutlineItemPtr(outline, i)->level;
    }
    if (drawing)
        CleanupDrawing();
}

// Sorts the notes of one family to its end. With a page at 4, notes at 5 and 7 and bullets at 6
// and 8, the note at 7 goes to 8 first, then the one at 5 goes to 7.
void CleanNoteFlags(DocWindow window, int16_t index)
{
    int16_t famFirst = index, famLast = index;
    if (!OutlineItemPtr(gOut, index) || !GetFamilyRange(0, 0, 0, &famFirst, &famLast))
        return;
    // Notes found from the family's end upwards are placed there one by one, keeping their order.
    const int16_t t = famLast;
    // k counts the notes already in place, so t - k is the next slot to fill from the end.
    for (int16_t k = 0;; ++k) {
        int16_t found = -1;
        for (int16_t i = int16_t(t - k); i > famFirst && found < 0; --i)
            if (OutlineItemPtr(gOut, i)->flags & kOutlineItemNote)
                found = i;
        if (found < 0)
            return;
        if (found == t - k)
            continue;
        InvalOutlineItems(window, found, int16_t(t - k));
        DeSelectOutlineItem();
        // MoveFamily comes back here through CleanOutlineFlags. That ends, because the nested pass
        // finds this note already in its slot.
        MoveFamily(window, found, int16_t(t - k), 1);
    }
}

// Settles kinds, icons and default texts for the family around start, or for the whole outline
// when that family is the first. The helpers it calls work on gOut, so outline has to be the
// current outline.
void CleanOutlineFlags(DocWindow window, Handle outline, int16_t start)
{
    const int16_t count = OutlineItemCount(outline);
    if (count <= 0)
        return;
    const SignedByte lock = HGetState(outline);
    HLock(outline);
    int16_t s = std::clamp<int16_t>(start, 0, int16_t(count - 1));
    while (s > 0 && OutlineItemPtr(outline, s)->level > 0)
        --s;
    int16_t e = count;
    if (s != 0) {
        e = std::min<int16_t>(int16_t(count - 1), int16_t(s + 1));
        while (e < count) {
            const OutlineItemRec* item = OutlineItemPtr(outline, e);
            // A bullet at level 0 does not end the range: it is an item the loop below still has
            // to turn into a page.
            if (!(item->level > 0 || (item->level == 0 && (item->flags & kOutlineItemBullet))))
                break;
            ++e;
        }
        if (e == s)
            e = int16_t(s + 1);
        e = std::min(e, count);
    }
    // The lock state is restored while notes are moved, since that can run this method again; the
    // block is locked anew for the item pointers used below.
    HSetState(outline, lock);
    CleanNoteFlags(GetCurrentDocumentWindow(), s);
    HLock(outline);

    // b is the level that bullet depth is counted from, r tells whether the loop is inside an org
    // item's branch, and o is the level of that org item.
    int16_t b = 0, o = 1;
    int16_t r = 0;
    for (int16_t i = s; i < e && i < OutlineItemCount(outline); ++i) {
        OutlineItemRec* item = OutlineItemPtr(outline, i);
        const int8_t iconWas = item->icon;
        if (KindOf(item) == 0)
            item->flags |= kOutlineItemBullet;
        const int16_t l = item->level;
        if (l != 0 && l <= b)
            b = int16_t(l - 1);
        // An item becomes a page when it stands at level 0 without the page kind or a page icon,
        // and at any level when it has a window state.
        if ((l == 0 && (!(item->flags & kOutlineItemPage) || item->icon < kOutlineIconPageBlank)) || item->windowState != 0) {
            SetItemFlags(window, i, kOutlineIconPageBlank, kOutlineItemPage);
        } else {
            if (r)
                r = CleanOrgFlags(window, i, o, 1);
            item = OutlineItemPtr(outline, i);
            if (!r && (item->flags & kOutlineItemOrg)) {
                r = 1;
                item->level = 1;
                o = 1;
                item->icon = kOutlineIconOrg;
            } else if (!r && (item->flags & kOutlineItemBullet)) {
                // Counted from b, icons run 1, 2, 3 and start over: with b at 0, a bullet at level
                // 4 gets icon 1 again.
                item->icon = int8_t(((item->level - b - 1) % 3) + 1);
            } else if ((item->flags & kOutlineItemChartText) && item->level > b + 1) {
                item->level = int8_t(b + 1);
                InvalOutlineItems(window, i, i);
            }
        }
        item = OutlineItemPtr(outline, i);
        if (item->flags & kOutlineItemPage)
            b = item->level;
        else if (item->level < b)
            b = std::max<int16_t>(int16_t(item->level - 1), 0);
        if (item->icon != iconWas)
            InvalOutlineIcon(window, i);
        // Comes last, because the default text is chosen by the level and kind settled above.
        if (item->flags & kOutlineItemDefaultText)
            SetDefaultOutlineText(outline, i);
    }
    HSetState(outline, lock);
}
