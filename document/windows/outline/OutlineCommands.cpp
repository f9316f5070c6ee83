// OutlineCommands.cpp - the outline commands: expanding and collapsing, shifting the current item, showing
// and hiding the notes, and changing the current item's kind.
#include "document/windows/outline/OutlineEditing.h"

#include "document/windows/DocumentWindows.h"
#include "document/windows/outline/OutlineView.h"
#include "drawing/core/LargeCoords.h"
#include "framework/ScrollWindows.h"
#include "framework/WindowState.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>

namespace {

// An outliner window has its number strip to the left of viewRect, so the area is widened to the
// window's edge there to redraw the numbers too.
void InvalContent(DocWindow window)
{
    WStateHandle state = window ? GetWindowState(window) : WStateHandle();
    if (!state)
        return;
    Rect content = (**state).viewRect;
    if (IsOutlinerWindow(window))
        content.left = 0;
    InvalWindowRect(window, &content);
}

// Needed after any change of hidden flags: the starts are set right first, then the total height
// of the visible items, which also sets the window's docHeight.
void Refigure(DocWindow window, Handle outline)
{
    FixupOutlineStarts(outline);
    SetOutlineTotalHeight(window, outline);
}

// Expanding or collapsing the hilited families: every item of a family whose page item is hilited is
// shown (hide false) or hidden; the height that appeared or went, and how many families took part.
int32_t ShowFamilies(Handle outline, bool hide, int16_t* families)
{
    int32_t total = 0;
    bool inHilited = false;
    *families = 0;
    const int16_t count = OutlineItemCount(outline);
    for (int16_t i = 0; i < count; ++i) {
        OutlineItemRec* item = OutlineItemPtr(outline, i);
        // A level 0 item opens a family, and its hilite decides for the items up to the next level
        // 0 item. It is never hidden itself, so a collapsed family keeps a visible title.
        if (item->level == 0) {
            inHilited = item->flags & kOutlineItemHilited;
            *families += inHilited ? 1 : 0;
            continue;
        }
        if (!inHilited || (item->flags & kOutlineItemPage))
            continue;
        const bool hidden = item->flags & kOutlineItemHidden;
        // Only items whose state really changes add to the total. Of three items of height 300
        // with one hidden already, collapsing gives 600; collapsing again gives 0, which tells the
        // callers that nothing needs redrawing.
        if (hide && !hidden) {
            item->flags |= kOutlineItemHidden;
            total += item->height;
        } else if (!hide && hidden) {
            item->flags &= ~kOutlineItemHidden;
            total += item->height;
        }
    }
    return total;
}

// The current item closed, the hilited families shown or hidden; f the family of itemIndex.
int32_t ToggleFamilies(Handle outline, int16_t itemIndex, bool hide, int16_t* f, int16_t* families)
{
    // Closing the current item comes first, before its family can be hidden around the open text.
    DeSelectOutlineItem();
    int16_t l = 0;
    GetTitleItemSet(outline, itemIndex, f, &l);
    return ShowFamilies(outline, hide, families);
}

// Scrolls what lies below the bottom of item f by dv pixels, in the content and in the number strip.
void ScrollBelow(DocWindow window, Handle outline, int16_t f, int16_t dv)
{
    WStateHandle state = GetWindowState(window);
    const OutlineItemRec* item = OutlineItemPtr(outline, f);
    if (!state || !item)
        return;
    Point at{};
    LargeToLocal(window, item->start + item->height, 0, &at);
    Rect area = (**state).viewRect;
    // When the item's bottom lies above the view, the scroll area is held to the top of the view
    // and the whole content moves.
    area.top = std::max(area.top, at.v);
    DoScrollWindow(window, &area, dv);
    // The number strip is scrolled over the same vertical span by the same amount, so the numbers
    // stay beside their items.
    Rect strip{area.top, 0, area.bottom, int16_t((**state).labelWidth - 4)};
    DoScrollWindow(window, &strip, dv);
}

}  // namespace

// Walks back to the nearest page item and forward to just before the next one. With page items at
// 0 and 4 of six items, item 2 gives 0 to 3 and item 5 gives 4 to 5. An index out of range is
// clamped. An empty outline gives 0 and 0, so the result alone does not prove that an item exists.
void GetTitleItemSet(Handle outline, int16_t item, int16_t* first, int16_t* last)
{
    const int16_t count = OutlineItemCount(outline);
    item = std::clamp<int16_t>(item, 0, int16_t(std::max<int16_t>(count - 1, 0)));
    *first = item;
    while (*first > 0 && !(OutlineItemPtr(outline, *first)->flags & kOutlineItemPage))
        --*first;
    *last = int16_t(*first + 1);
    while (*last < count && !(OutlineItemPtr(outline, *last)->flags & kOutlineItemPage))
        ++*last;
    *last = int16_t(std::max<int16_t>(*last - 1, *first));
}

void ExpandEntireOutline(Handle outline, int16_t current, int16_t)
{
    const DocWindow window = GetCurrentDocumentWindow();
    bool any = false;
    for (int16_t i = 0; i < OutlineItemCount(outline); ++i) {
        OutlineItemRec* item = OutlineItemPtr(outline, i);
        // The hidden bit has to be read before the next line clears it; any decides whether the
        // content is redrawn at the end.
        any = any || (item->flags & kOutlineItemHidden);
        item->flags &= ~kOutlineItemHidden;
    }
    Refigure(window, outline);
    CleanOutlineLevels(window, outline);
    // A negative current leaves the selection alone.
    if (current >= 0)
        SelectOutlineItem(outline, current, 0);
    SetAScrollBar(window, true, false);
    if (any)
        InvalContent(window);
}

// Hides every item that is neither at level 0 nor a page item, then selects the nearest item still
// visible. The current item is closed before anything is hidden.
void CollapseEntireOutline(Handle outline, int16_t start, int16_t)
{
    const DocWindow window = GetCurrentDocumentWindow();
    DeSelectOutlineItem();
    bool changed = false;
    for (int16_t i = 0; i < OutlineItemCount(outline); ++i) {
        OutlineItemRec* item = OutlineItemPtr(outline, i);
        if (item->level > 0 && !(item->flags & kOutlineItemPage) && !(item->flags & kOutlineItemHidden)) {
            item->flags |= kOutlineItemHidden;
            changed = true;
        }
    }
    Refigure(window, outline);
    CleanOutlineLevels(window, outline);
    SetAScrollBar(window, true, false);
    // Searches upwards from start: if items 3 to 5 are now hidden and start is 5, item 2 is
    // selected. A start past the end is clamped, and an empty outline selects nothing.
    for (int16_t i = std::min<int16_t>(start, int16_t(OutlineItemCount(outline) - 1)); i >= 0; --i)
        if (!(OutlineItemPtr(outline, i)->flags & kOutlineItemHidden)) {
            SelectOutlineItem(outline, i, 1);
            break;
        }
    if (changed)
        InvalContent(window);
}

void ExpandOutlineItem(Handle outline, int16_t itemIndex, int16_t animate)
{
    const DocWindow window = GetCurrentDocumentWindow();
    int16_t f = 0, families = 0;
    const int32_t total = ToggleFamilies(outline, itemIndex, false, &f, &families);
    // Scrolling can stand in for a redraw only when one family opened, because the space then
    // appears in one place. With several families the whole content and the numbers are redrawn.
    if (animate && total > 0 && families == 1 && IsOutlinerWindow(window)) {
        // Heights are in 256ths of a point: a total of 5120 moves what lies below down by 20
        // pixels.
        ScrollBelow(window, outline, f, int16_t(total / 256));
    } else if (total > 0) {
        InvalContent(window);
        InvalOutlineNumbers(window, 0, OutlineItemCount(outline));
    }
    Refigure(window, outline);
    SetAScrollBar(window, true, false);
    // The family's title f is selected, not itemIndex, as in CollapseOutlineItem, where itemIndex
    // may just have been hidden.
    SelectOutlineItem(outline, f, 1);
}

void CollapseOutlineItem(Handle outline, int16_t itemIndex, int16_t animate)
{
    const DocWindow window = GetCurrentDocumentWindow();
    int16_t f = 0, families = 0;
    const int32_t total = ToggleFamilies(outline, itemIndex, true, &f, &families);
    if (animate && total > 0 && families == 1 && IsOutlinerWindow(window)) {
        // The amount is negative, so what lies below moves up over the space the hidden items
        // leave.
        ScrollBelow(window, outline, f, int16_t(-(total / 256)));
        Refigure(window, outline);
        SelectOutlineItem(outline, f, 1);
        WStateHandle state = GetWindowState(window);
        // The origin is noted before SetAScrollBar, which can pull it back now that the outline is
        // shorter. If it drops from 7680 to 5120, the difference of 2560 is converted to pixels
        // and scrolled, with the number strip included, so the picture agrees with the new origin.
        const int32_t originWas = (**state).originV;
        SetAScrollBar(window, true, false);
        if ((**state).originV < originWas) {
            const int16_t dv = int16_t(LCStoQD(window, originWas - (**state).originV));
            Rect area = (**state).viewRect;
            area.left = 0;
            DoScrollWindow(window, &area, dv);
        }
        return;
    }
    Refigure(window, outline);
    SelectOutlineItem(outline, f, 1);
    if (total > 0) {
        InvalContent(window);
        InvalOutlineNumbers(window, 0, OutlineItemCount(outline));
    }
}

// Answers 1 in every case, also for a command out of range, which changes nothing. The undo state
// is saved before the command runs, so 5, 8 and 10 save one too although they do nothing else than
// the cleaning at the end.
int16_t OutlinerDo(int16_t command)
{
    const DocWindow window = GetCurrentDocumentWindow();
    Handle outline = gOut;
    if (!outline || command < 1 || command > 15)
        return 1;
    SaveOutlineUndo(window, kOutlineUndoCommand);
    const int16_t k = OutlineGet<int16_t>(outline, kOutlineCurrentItemAt);
    // Null when the outline has no current item; the commands that work on a single item test it
    // first.
    const OutlineItemRec* current = OutlineItemPtr(outline, k);
    switch (command) {
    case 1: ExpandEntireOutline(outline, k, 0); break;
    case 2: CollapseEntireOutline(outline, k, 0); break;
    case 3: if (current) ExpandOutlineItem(outline, k, 1); break;
    case 4: if (current) CollapseOutlineItem(outline, k, 1); break;
    case 6: OutlineItemDo(kOutlineShiftOut); break;
    case 7: OutlineItemDo(kOutlineShiftIn); break;
    // Each note's hidden bit is flipped by itself, so a mixture of shown and hidden notes stays a
    // mixture, the other way round.
    case 9: {
        for (int16_t i = 0; i < OutlineItemCount(outline); ++i) {
            OutlineItemRec* item = OutlineItemPtr(outline, i);
            if (!(item->flags & kOutlineItemNote))
                continue;
            if (i == k)
                DeSelectOutlineItem();
            // The item is looked up again because a pointer into the outline does not survive the
            // block being moved, and DeSelectOutlineItem has run in between.
            item = OutlineItemPtr(outline, i);
            item->flags ^= kOutlineItemHidden;
        }
        Refigure(window, outline);
        CleanOutlineLevels(window, outline);
        InvalContent(window);
        break;
    }
    case 11:
        if (current)
            SetItemFlags(window, k, GetIconIndex(kOutlineItemPage, current->icon), kOutlineItemPage);
        break;
    case 12: case 13: case 14: case 15:
        if (current && current->level > 0) {
            // Commands 12 to 15 give the kind bits 0x40, 0x80, 0x100 and 0x200. Level 0 items are
            // left out and keep their kind.
            const uint32_t kind = 1u << (command - 6);
            SetItemFlags(window, k, GetIconIndex(kind, current->icon), kind);
            if (command == 13)
                CleanNoteFlags(window, k);
        }
        break;
    default:
        break;
    }
    // Levels and flags are put in order after every accepted command, with gOut read afresh and
    // not through the handle taken at the start.
    CleanOutlineLevels(window, gOut);
    CleanOutlineFlags(window, gOut, k);
    return 1;
}
