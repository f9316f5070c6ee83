// OrgGestures.h - the records a gesture on an organisation chart changes: a box dragged alone, with its
// twin, as its whole level or as its group's frame becomes user offsets (parts -227 and -248); a box
// resized becomes its box size (part -226), and from then on the chart's boxes keep their sizes; the limits
// of a drag keep a box from passing its parent or the member it is placed after. The level records of the
// chart (part -249, levelHdl) are read for the gesture; record numbers count from 1, and the box kept at
// category k has record number s = the sequence of record k.
//
// | function                                                   | status | built by                       |
// |------------------------------------------------------------|--------|--------------------------------|
// | GetItemInfo, GetTwin, OrgGlobalToLocal, OrgLocalToGlobal,  | built  |                                |
// | FixOffsets, OrgDragRect, DragTwins, DragLevel,             |        |                                |
// | DragMgrLevel, DragOrgBox, CheckMinimumSize, ResizeOrgBox,  |        |                                |
// | RotateRect, GetOrgDragRect, OrgBoxLimiter                  |        |                                |
// | OrgSelection, FindOrgBox, SelectOrgPieces, CheckMoveOrDrag, | built (OrgClicks.cpp; ClickOrg and     |                |
// | ClickOrg, ReselectOrg (declared in TableCharts.h)          | ReselectOrg declared in TableCharts.h) |                |
//
// A drag is tracked as the drawing editor drags a rectangle's outline; the limits are applied where the
// box is dropped (the outline itself is not held back while the mouse moves).
#pragma once

#include "chart/special/OrgTree.h"
#include "drawing/core/ElementTable.h"
#include "framework/WindowEvents.h"

#include <cstdint>
#include <vector>

struct OrgOptionsRec;

#pragma pack(push, 2)
// The window's org selection (its drawing information's selection handle, 10 bytes): mode 0 nothing, 1 a
// whole level, 2 a single box; the series (level + 1), part id and category of the selected box and the
// index of its box element in the chart's element table.
struct OrgSelectionRec {
    int16_t mode;
    int16_t series;
    int16_t partId;
    int16_t category;
    int16_t boxIndex;
};
static_assert(sizeof(OrgSelectionRec) == 10);
#pragma pack(pop)

// Drag modes: the whole level of the box, or the box alone.
constexpr int16_t kOrgDragLevel = 2;
constexpr int16_t kOrgDragBox = 3;

// The chart's level records while a gesture lasts.
extern std::vector<TreeLevelInfoRec> levelHdl;
// The limits of the drag in progress (the dragged rectangle's outer bounds) and the dragged box's size
// (height, width).
extern LargeRectRec LRDrag;
extern LargePointRec LPSize;
// The siblings of the record GetItemInfo was asked about: the first one's record number, their number,
// its place among them (from 1) and the record number of the member before it (its own for the first, and
// for the first member of the second side of a two-column group).
extern int16_t itsFirstSib, itsNumOfSibs, itsSibNum, itsPrevSib;

void GetItemInfo(int16_t record);
// The record number of the member across a two-column group from record, or 0.
int16_t GetTwin(int16_t record);
// A pair (vertical, horizontal) turned between chart space and the frame of record's box.
void OrgGlobalToLocal(int32_t pair[2], int16_t record);
void OrgLocalToGlobal(int32_t pair[2], int16_t record);
// Splits a move of record own (after record prev) into the part its box keeps (along its connector) and the
// part that goes to the member before it (across), both in chart space.
void FixOffsets(int16_t prev, int16_t own, int32_t hMove, int32_t vMove, int32_t prevPair[2], int32_t ownPair[2]);
// Stores a move of one box (or of its group frame when box is one, part -248): 0 or the store's status.
OSErr OrgDragRect(int32_t hMove, int32_t vMove, int16_t series, int16_t category, const ElementRec* box);
// The box moved, and its twin by the part of the move across the group only. 0.
OSErr DragTwins(int32_t hMove, int32_t vMove, int16_t series, int16_t category, const ElementRec* box);
// Every box of the level moved (the other side of a two-column group the opposite way): 0 or a status.
OSErr DragLevel(int32_t hMove, int32_t vMove, int16_t series, int16_t category, const OrgOptionsRec& options,
                const ElementRec* box);
// Every group frame of the level moved: 0 or a status.
OSErr DragMgrLevel(ElementTableHandle table, int32_t hMove, int32_t vMove, int16_t series, int16_t category,
                   const OrgOptionsRec& options, const ElementRec* box);
// A finished drag of the box element (of the chart whose format list is current) by (hMove, vMove) in mode;
// the chart is rebuilt and its selection shown again. The first status.
OSErr DragOrgBox(ElementTableHandle table, const ElementRec* box, int32_t hMove, int32_t vMove, int16_t mode);
// A new size below 10 points becomes 10 points; change is what the size moves by.
void CheckMinimumSize(int32_t* newSize, int32_t oldSize, int32_t requested, int32_t* change);
// A finished resize of the box element by the changes, in mode: the chart's boxes stop growing with their
// texts; a box alone (a stacked group's member: its width goes to the whole group), or the level's size.
// The chart is rebuilt. The first status.
OSErr ResizeOrgBox(const ElementRec* box, int32_t widthChange, int32_t heightChange, int16_t mode);
// The rectangle turned by angle in quarter turns: each maps (top, left, bottom, right) to
// (-right, top, -left, bottom).
void RotateRect(LargeRectRec* out, int16_t angle, int32_t top, int32_t left, int32_t bottom, int32_t right);
// Sets LRDrag and LPSize (and *limit) for a drag of the box element in mode: the root keeps its bounds; a
// box may move away from its parent without end but towards it by its distance at most, and across only
// away from the member it is placed after; a group frame along its direction; a stacked member not at all.
// Nothing is set when the options cannot be read.
void GetOrgDragRect(const ElementRec* box, LargeRectRec* limit, int16_t mode, ElementTableHandle table);
// Keeps the dragged rectangle within LRDrag at its size LPSize (the upper and left limits first).
void OrgBoxLimiter(LargeRectRec* dragged);

// The window's org selection record; null when it has none.
OrgSelectionRec* OrgSelection(DocWindow window);
// The box element (a rectangle of part -226 or -250; of part -247, the group frame, for a connector) of
// the clicked piece's series and category: its index, or -1.
int16_t FindOrgBox(DocWindow window, ElementTableHandle parts, int16_t clicked);
// Selects the box pieces (or, for a clicked connector or group frame, the connectors) of the series, of
// one category or (category -1) of the whole level, and deselects everything else; the handles of what
// changed are drawn or erased. 1.
int16_t SelectOrgPieces(DocWindow window, ElementTableHandle parts, int16_t series, int16_t category,
                        const int16_t* clickedPart);
// A click at point on the selected box element: tracks a resize on its handles or a drag elsewhere (the
// root drags the whole chart) and stores it. 1 when the gesture was handled, else 0 (alert 86 when the
// chart has no level records); *move 1 for a drag, 0 for a resize.
int16_t CheckMoveOrDrag(DocWindow window, ElementTableHandle parts, int16_t box, LargePointRec point, int16_t* move,
                        ClickRec* click);
