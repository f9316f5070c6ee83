// OutlineFamilies.h - families and groups of the current outline (gOut). A family is a level-0 page item
// with every following deeper item up to the next level-0 item; inside it the level-1 items open groups,
// one per outline-driven object of the page (a bullet text, an organisation chart, a text object) or note.
//
// | function        | status | built by |
// |-----------------|--------|----------|
// | GetFamily       | built  |          |
// | GetAbsItemInfo  | built  |          |
// | GetFamilyRange  | built  |          |
// | GetItemInfo,    | built  |          |
// | GetOutlinerRange|        |          |
// | AdjustNotes     | built  |          |
//
// Groups are numbered from 1 among the family's level-1 items: a level-1 item of a group-opening kind
// (bullet, note, organisation chart, text object) opens a group, except that a bullet item continues a
// bullet group (the previous group-opening item was a bullet) unless it carries kOutlineItemNewGroup.
// Other level-1 items and all deeper items belong to the current group.
#pragma once

#include "toolbox/memory/Handles.h"

#include <cstdint>

// On entry start is an item index and stop a bound; stop becomes the last index of start's subtree (start
// and the following items deeper than it) within the bound. Nothing changes when start + 1 > stop.
void GetFamily(int16_t* start, int16_t* stop);
// The family of page pageId (its first item carrying that id), or with pageId 0 the family holding item
// *start. n = 0: the whole family, kind the page item's kind bits (flags & 0x3F0). n > 0: group n of the
// family, kind its first item's kind bits. 1 when found, 0 when not (start, stop and kind then as far as
// the search got).
int16_t GetAbsItemInfo(int16_t pageId, int16_t n, uint32_t* kind, int16_t* start, int16_t* stop);

// The kinds GetFamilyRange answers besides the whole family (0).
constexpr int16_t kFamilyOrgBranch = 0x100;    // the n-th organisation-chart or page item at level 1, with its subtree
constexpr int16_t kFamilyTextObject = 0x200;   // the n-th text-object item
// Kind 0: the family of page pageId (the first item carrying it), or with pageId 0 the family holding item
// *start; it is remembered for the kind requests after it. Kinds kFamilyOrgBranch and kFamilyTextObject:
// the n-th such item (from 1) of the remembered family, its first and last index in start and stop (the
// page id is not read). 1 when found, else 0; a kind request starts from the remembered family's range.
int16_t GetFamilyRange(int16_t pageId, int16_t kind, int16_t n, int16_t* start, int16_t* stop);
// The item at index of the current outline: its family's page id, its kind bits (flags & 0x3F0), its
// level, and the range it heads: for a level-0 item its family; for any other item the item with the
// following items deeper than it, or the item alone for a note or chart text item; with the Command key
// down, for a level-1 item its whole group. 0 for no such item.
int16_t GetItemInfo(int16_t index, int16_t* pageId, uint32_t* kind, int16_t* depth, int16_t* first, int16_t* last);
// The range GetItemInfo gives for the item at index of outline (which must be the current outline).
void GetOutlinerRange(Handle outline, int16_t index, int16_t* first, int16_t* last);
// After item index of the current outline became a note: it takes level 1 (its text indented to match) and
// moves after its family's last item that is not a note, so that the notes end the family. Nothing for an
// item that is no note or lies in no page's family.
void AdjustNotes(Handle outline, int16_t index);
