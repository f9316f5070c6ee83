// OutlineFamilies.cpp - families and groups of the current outline.
#include "document/slides/OutlineFamilies.h"

#include "document/windows/DocumentWindows.h"
#include "document/windows/outline/OutlineEditing.h"
#include "document/windows/outline/OutlineItems.h"
#include "document/windows/outline/OutlineView.h"
#include "framework/InputUtilities.h"

#include <algorithm>

namespace {

// Finds index ranges in the outline gOut: a page's family, a numbered group inside it, or the
// subtree under one item. The bounds come from the item levels, by walking back to a level-0 head
// and forward until the level drops. GetFamilyRange keeps its latest whole-family answer in two
// file-level variables, so a request for a kind inside a family has to follow one with kind 0.
// AdjustNotes builds on these lookups to change the outline itself.
constexpr uint32_t kGroupKinds = kOutlineItemBullet | kOutlineItemNote | kOutlineItemOrgChart | kOutlineItemTextObject;

OutlineItemRec Item(int16_t index)
{
    // The result is a copy, so writing to it does not change the outline; AdjustNotes goes through
    // OutlineItemPtr to set a level.
    OutlineItemRec item{};
    GetOutlineItem(gOut, index, &item);
    return item;
}

// The last item of the family headed by head.
int16_t FamilyEnd(int16_t head, int16_t count)
{
    int16_t end = head;
    while (end + 1 < count && Item(int16_t(end + 1)).level > 0)
        ++end;
    return end;
}

// The family the latest whole-family request of GetFamilyRange found.
int16_t familyStart = 0, familyStop = -1;

}  // namespace

void GetFamily(int16_t* start, int16_t* stop)
{
    if (*start + 1 > *stop)
        return;
    const int16_t count = OutlineItemCount(gOut);
    const int8_t level = Item(*start).level;
    int16_t last = *start;
    // Both the caller's bound and the item count limit the walk. With levels 0, 1, 2, 1, 0, start
    // 1 and stop 4, it takes index 2 and ends before 3, whose level equals the start's, so stop
    // becomes 2.
    while (last + 1 <= *stop && last + 1 < count && Item(int16_t(last + 1)).level > level)
        ++last;
    *stop = last;
}

int16_t GetAbsItemInfo(int16_t pageId, int16_t n, uint32_t* kind, int16_t* start, int16_t* stop)
{
    const int16_t count = OutlineItemCount(gOut);
    if (count <= 0)
        return 0;
    int16_t head = -1;
    if (pageId != 0) {
        for (int16_t i = 0; i < count && head < 0; ++i)
            if (Item(i).pageId == pageId)
                head = i;
    } else {
        head = *start;
        if (head >= count)
            return 0;
        while (head > 0 && Item(head).level != 0)
            --head;
    }
    if (head < 0 || head >= count)
        return 0;
    const int16_t end = FamilyEnd(head, count);
    if (n <= 0) {
        *start = head;
        *kind = Item(head).flags & kOutlineItemKinds;
        *stop = end;
        return 1;
    }
    *kind = 0;
    int16_t group = 0;
    bool previousBullet = false;
    for (int16_t i = int16_t(head + 1); i <= end; ++i) {
        const OutlineItemRec item = Item(i);
        const uint32_t opening = item.flags & kGroupKinds;
        if (item.level != 1 || !opening)
            continue;
        const bool bullet = opening == kOutlineItemBullet;
        const bool opens = !(bullet && previousBullet) || (item.flags & kOutlineItemNewGroup);
        previousBullet = bullet;
        if (!opens)
            continue;
        ++group;
        // A group's end is known only when the next one opens. With level-1 bullets at 4 and 5 and
        // a text object at 6, n = 1 sets start to 4, passes 5 as a continuation and sets stop to 5
        // on reaching 6.
        if (group == n) {
            *start = i;
            *kind = item.flags & kOutlineItemKinds;
        } else if (group > n) {
            *stop = int16_t(i - 1);
            return 1;
        }
    }
    if (group < n)
        return 0;
    *stop = end;
    return 1;
}

int16_t GetFamilyRange(int16_t pageId, int16_t kind, int16_t n, int16_t* start, int16_t* stop)
{
    const int16_t count = OutlineItemCount(gOut);
    if (kind == 0) {
        int16_t head = -1;
        if (pageId != 0) {
            for (int16_t i = 0; i < count && head < 0; ++i)
                if (Item(i).pageId == pageId)
                    head = i;
        } else if (*start >= 0 && *start < count) {
            head = *start;
            while (head > 0 && Item(head).level != 0)
                --head;
        }
        if (head < 0)
            return 0;
        *start = head;
        *stop = int16_t(count - 1);
        GetFamily(start, stop);
        // Later kind requests search these bounds, so asking for another page's family redirects
        // them too.
        familyStart = *start;
        familyStop = *stop;
        return 1;
    }
    *start = familyStart;
    *stop = familyStop;
    // The remembered family may be of an outline that has since lost items.
    const int16_t last = std::min<int16_t>(familyStop, int16_t(count - 1));
    int16_t j = 0;
    // With last at 32767 the first test can never fail; the increment then wraps to a negative
    // index and the second test ends the loop. Before any whole-family request familyStop is -1
    // and the body does not run.
    for (int16_t i = int16_t(familyStart + 1); i <= last && i > familyStart; ++i) {
        const OutlineItemRec item = Item(i);
        if (kind == kFamilyTextObject) {
            if (item.flags & kOutlineItemTextObject)
                ++j;
            if (j == n && n > 0) {
                *start = *stop = i;
                return 1;
            }
        } else if (kind == kFamilyOrgBranch) {
            if ((item.flags & (kOutlineItemOrgChart | kOutlineItemPage)) && item.level == 1) {
                *start = i;
                *stop = last;
                GetFamily(start, stop);
                i = *stop;
                ++j;
            }
            if (j == n && n > 0)
                return 1;
        } else {
            return 0;
        }
    }
    return 0;
}

int16_t GetItemInfo(int16_t index, int16_t* pageId, uint32_t* kind, int16_t* depth, int16_t* first, int16_t* last)
{
    const int16_t count = OutlineItemCount(gOut);
    if (index < 0 || index >= count)
        return 0;
    const OutlineItemRec item = Item(index);
    int16_t head = index;
    while (head > 0 && Item(head).level != 0)
        --head;
    *pageId = Item(head).pageId;
    *kind = item.flags & kOutlineItemKinds;
    *depth = item.level;
    *first = index;
    *last = count > 0 ? int16_t(count - 1) : index;
    if (item.level == 1 && CommandKey()) {
        // A Command-click on a level-1 line takes its whole group: the groups are counted back to the head.
        constexpr uint32_t kGroupKinds = 0x3C0, kOwnGroupKinds = 0x380;
        uint32_t previous = item.flags & kGroupKinds;
        int16_t group = previous == kOutlineItemBullet ? 1 : 0;
        bool newBulletGroup = false;   // the level-1 line after this one started a bullet group of its own
        for (int16_t i = index; i > 0 && Item(i).level != 0; --i) {
            const OutlineItemRec line = Item(i);
            if (line.level != 1)
                continue;
            const uint32_t lineKind = line.flags & kGroupKinds;
            // The walk goes upwards, so a bullet's new-group flag separates it from the line
            // above. With three bullets of which the third carries the flag, a click on the third
            // starts at 1, the second adds 1 and the first nothing: group 2.
            if (lineKind != previous || (line.flags & kOwnGroupKinds) ||
                (newBulletGroup && lineKind == kOutlineItemBullet)) {
                previous = lineKind;
                ++group;
            }
            newBulletGroup = lineKind == kOutlineItemBullet && (line.flags & kOutlineItemNewGroup);
        }
        uint32_t groupKind = 0;
        int16_t start = index, stop = index;
        // A count of 0, for a line with no group-kind line at or above it, brings back the whole
        // family. start goes in as index because a page id of 0 finds the family from it.
        if (!GetAbsItemInfo(*pageId, group, &groupKind, &start, &stop))
            return 0;
        *first = start;
        *last = stop;
        return 1;
    }
    if (item.level != 0 && (item.flags & (kOutlineItemNote | kOutlineItemTextObject)))
        *last = index;
    else
        GetFamily(first, last);
    return 1;
}

void GetOutlinerRange(Handle outline, int16_t index, int16_t* first, int16_t* last)
{
    int16_t pageId = 0, depth = 0;
    uint32_t kind = 0;
    *first = *last = index;
    if (outline == gOut)
        GetItemInfo(index, &pageId, &kind, &depth, first, last);
}

void AdjustNotes(Handle, int16_t index)
{
    const int16_t count = OutlineItemCount(gOut);
    if (index < 0 || index >= count || !(Item(index).flags & kOutlineItemNote))
        return;
    int16_t head = index;
    while (head > 0 && Item(head).level != 0)
        --head;
    // A page id of 0 would make GetFamilyRange look the family up from first, which is 0 here, and
    // so pick the outline's first one.
    if (Item(head).level != 0 || Item(head).pageId == 0)
        return;
    int16_t first = 0, last = 0;
    if (!GetFamilyRange(Item(head).pageId, 0, 0, &first, &last))
        return;
    const DocWindow window = GetCurrentDocumentWindow();
    const OutlineItemRec note = Item(index);
    if (note.level > 1) {
        AdjustTxLevel(window, gOut, index, note.itemId, int16_t(1 - note.level));
        InvalOutlineItems(window, index, index);
    }
    OutlineItemPtr(gOut, index)->level = 1;
    // The notes end the family: this one goes after the family's last item that is not a note.
    int16_t j = last;
    while (j > first && (Item(j).flags & kOutlineItemNote))
        --j;
    // In a family from 5 to 8 with notes at 6 and 8 and a bullet at 7, j goes from 8 to 7. The
    // note at 6 moves behind the bullet, while the one at 8 stays where it is.
    if (index < j)
        MoveFamily(window, index, j, 1);
}
