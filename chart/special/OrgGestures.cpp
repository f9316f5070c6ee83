// OrgGestures.cpp - what a drag or a resize of an organisation chart's box does to the chart's records:
// moves become user offsets of the box (or of its level, its group frame or its twin), split between the
// box and the member before it; resizes become box sizes; the limits keep a dragged box from passing its
// parent or the member it is placed after. Nothing is moved directly: the chart is rebuilt from the records.
#include "chart/special/OrgGestures.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/FormatExceptions.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/SelectedChart.h"
#include "chart/objects/parts/PartSelection.h"
#include "chart/special/OrgChart.h"
#include "document/windows/DocumentWindows.h"
#include "framework/WindowState.h"

#include <algorithm>
#include <cstdlib>

// The gesture functions share these globals. Record numbers start at 1 and the vector at 0, so
// record r lies in element r - 1.
std::vector<TreeLevelInfoRec> levelHdl;
LargeRectRec LRDrag{};
LargePointRec LPSize{};
int16_t itsFirstSib = 0, itsNumOfSibs = 0, itsSibNum = 0, itsPrevSib = 0;

namespace {

constexpr int32_t kNoLimit = 4096000;   // 16,000 points

const TreeLevelInfoRec& Record(int16_t r) { return levelHdl[size_t(r - 1)]; }
bool IsRecord(int16_t r) { return r >= 1 && r <= int16_t(levelHdl.size()); }

// The record number of the box whose formats are kept at category (its key).
int16_t RecordOfKey(int16_t key)
{
    if (!IsRecord(key))
        return 0;
    // The entry at position key names the box's record in its sequence field; Record(r).key is
    // what the drag functions use for the way back. 0 can mean "none" because record numbers start
    // at 1.
    const int16_t s = Record(key).sequence;
    return IsRecord(s) ? s : int16_t(0);
}

// The record numbers of r's siblings in order (see GetItemInfo).
std::vector<int16_t> Siblings(int16_t r)
{
    std::vector<int16_t> out;
    if (!IsRecord(r))
        return out;
    const int16_t level = Record(r).level;
    int16_t from = r;
    // Goes back past equal or deeper levels and stops at the first shallower record, the parent.
    // With levels 1, 2, 3, 2 and r = 4 it stops at record 2; the loop below then collects 2 and 4
    // and passes over the deeper 3.
    while (from > 1 && Record(int16_t(from - 1)).level >= level)
        --from;
    for (int16_t i = from; IsRecord(i) && Record(i).level >= level; ++i)
        if (Record(i).level == level)
            out.push_back(i);
    return out;
}

// The first side takes the odd member: of 5 members, places 1 to 3 are on the first side and 4 and
// 5 on the second.
bool SecondSide(int16_t sibNum, int16_t count) { return sibNum >= (count + 1) / 2 + 1; }

OSErr AddOffset(int16_t partId, int16_t series, int16_t category, int32_t v, int32_t h)
{
    // A zero move stores nothing, so when a split leaves one box without a share, that box's
    // record is not touched.
    if (v == 0 && h == 0)
        return noErr;
    ElementRec e{};
    e.partId = partId;
    e.series = series;
    e.category = category;
    return SetXOffset(&e, LargePointRec{v, h}, 1);
}

OSErr ReadOptions(OrgOptionsRec* options)
{
    const OSErr err = GetFormat(kPartOrgOptions, 0, 0, options, sizeof *options);
    // A negative status becomes noErr, so callers can treat any nonzero result as a failure.
    return err > 0 ? err : OSErr(noErr);
}

// The chart rebuilt in the front window and its selection shown again.
void ShowAgain()
{
    const DocWindow window = GetCurrentDocumentWindow();
    UShowTheChart(window, theChartID, 0);
    ReselectPieces(window);
}

}  // namespace

void GetItemInfo(int16_t r)
{
    // Each call overwrites the four globals. A caller that still needs them after another helper
    // has run must copy them first. For a number that is no record the list is empty and the count
    // and place are 0.
    const std::vector<int16_t> siblings = Siblings(r);
    itsFirstSib = siblings.empty() ? r : siblings.front();
    itsNumOfSibs = int16_t(siblings.size());
    itsSibNum = 0;
    itsPrevSib = r;
    for (size_t k = 0; k < siblings.size(); ++k)
        if (siblings[k] == r) {
            itsSibNum = int16_t(k + 1);
            if (k > 0)
                itsPrevSib = siblings[k - 1];
        }
    // The member before this one in the list ends the other column and is no neighbour. With 5
    // members, place 4 names itself here, and OrgDragRect then leaves its move whole.
    if (IsRecord(r) && Record(r).mgrType > 3 && itsSibNum == (itsNumOfSibs + 1) / 2 + 1)
        itsPrevSib = r;
}

int16_t GetTwin(int16_t r)
{
    const std::vector<int16_t> siblings = Siblings(r);
    const int16_t n = int16_t(siblings.size()), half = int16_t((n + 1) / 2);
    int16_t p = 0;
    for (size_t k = 0; k < siblings.size(); ++k)
        if (siblings[k] == r)
            p = int16_t(k + 1);
    if (p == 0)
        return 0;
    // With 5 members half is 3: places 1 and 4 are twins, as are 2 and 5, while place 3 would need
    // a sixth member and gets 0.
    const int16_t other = p < half + 1 ? int16_t(p + half) : int16_t(p - half);
    return other >= 1 && other <= n ? siblings[size_t(other - 1)] : int16_t(0);
}

void OrgGlobalToLocal(int32_t pair[2], int16_t r)
{
    if (!IsRecord(r) || (pair[0] == 0 && pair[1] == 0) || Record(r).angle == 0)
        return;
    // Replaces the shared sibling globals, but only for a move and an angle that are not zero; the
    // early return above leaves them as they were.
    GetItemInfo(r);
    const TreeLevelInfoRec& rec = Record(r);
    if (rec.mgrType == 2 || (rec.mgrType > 3 && SecondSide(itsSibNum, itsNumOfSibs))) {
        // The second side is a mirror image, so the vertical part changes sign before the turn.
        // OrgLocalToGlobal undoes the steps in the opposite order; change both together or a pair
        // will not come back to itself.
        pair[0] = -pair[0];
        RotateLargeVec(&pair[1], &pair[0], rec.angle);
    } else {
        RotateLargeVec(&pair[1], &pair[0], -rec.angle);
    }
}

void OrgLocalToGlobal(int32_t pair[2], int16_t r)
{
    if (!IsRecord(r) || (pair[0] == 0 && pair[1] == 0) || Record(r).angle == 0)
        return;
    GetItemInfo(r);
    const TreeLevelInfoRec& rec = Record(r);
    if (rec.mgrType == 2 || (rec.mgrType > 3 && SecondSide(itsSibNum, itsNumOfSibs))) {
        RotateLargeVec(&pair[1], &pair[0], -rec.angle);
        pair[0] = -pair[0];
    } else {
        RotateLargeVec(&pair[1], &pair[0], rec.angle);
    }
}

void FixOffsets(int16_t prev, int16_t own, int32_t hMove, int32_t vMove, int32_t prevPair[2], int32_t ownPair[2])
{
    int32_t local[2] = {vMove, hMove};
    OrgGlobalToLocal(local, own);
    // Asked again although OrgGlobalToLocal may have done it, because that function returns early
    // for a zero move or angle 0 and leaves the globals of some other record.
    GetItemInfo(own);
    const int16_t sibNum = itsSibNum, count = itsNumOfSibs;
    const TreeLevelInfoRec& p = Record(prev);
    int16_t type = p.mgrType;
    // A two-column type is reduced to the one-sided type of the member's column: of 5 members,
    // place 3 gives 3 - 3 = 0 and type 1, place 4 gives 1 and type 2.
    if (type > 3)
        type = sibNum - (count + 1) / 2 <= 0 ? 1 : 2;
    const int32_t h = local[1];
    const int32_t c = type == 2 ? (p.dragType == 2 ? -h : h) : (p.dragType == 1 ? -h : h);
    prevPair[0] = 0;
    // With both angles 0, type 1 and dragType 2, a move of 30 across and 20 down gives the member
    // before 30 across and leaves 20 down for the box itself.
    prevPair[1] = c;
    ownPair[0] = local[0];
    ownPair[1] = 0;
    // Each share goes back through the frame of the record that receives it, since the two boxes
    // may stand at different angles or on different sides.
    OrgLocalToGlobal(prevPair, prev);
    OrgLocalToGlobal(ownPair, own);
}

OSErr OrgDragRect(int32_t hMove, int32_t vMove, int16_t series, int16_t category, const ElementRec* box)
{
    const int16_t part = box && box->partId == -kPartTreeBoxGraphic247 ? -kPartTreeBoxOffset248
                                                                        : -kPartTreeBoxOffset227;
    const int16_t s = RecordOfKey(category);
    if (!s)
        return AddOffset(part, series, category, vMove, hMove);
    GetItemInfo(s);
    // With no member before it to take the part across, the box keeps the whole move.
    if (itsPrevSib == s)
        return AddOffset(part, series, category, vMove, hMove);
    int32_t prevPair[2], ownPair[2];
    // Copied because FixOffsets runs GetItemInfo for other records, and the key of this member is
    // still needed afterwards.
    const int16_t prev = itsPrevSib;
    FixOffsets(prev, s, hMove, vMove, prevPair, ownPair);
    if (OSErr err = AddOffset(part, series, Record(prev).key, prevPair[0], prevPair[1]))
        return err;
    return AddOffset(part, series, category, ownPair[0], ownPair[1]);
}

OSErr DragTwins(int32_t hMove, int32_t vMove, int16_t series, int16_t category, const ElementRec* box)
{
    OrgDragRect(hMove, vMove, series, category, box);
    const int16_t s = RecordOfKey(category), twin = s ? GetTwin(s) : int16_t(0);
    if (!twin)
        return noErr;
    int32_t pair[2] = {vMove, hMove};
    OrgGlobalToLocal(pair, twin);
    pair[0] = 0;   // the twin keeps its distance; only the move across goes to it
    OrgLocalToGlobal(pair, twin);
    // The pair holds the vertical part first, while OrgDragRect takes the horizontal one first.
    // The twin's share may be split again with the member before the twin.
    OrgDragRect(pair[1], pair[0], series, Record(twin).key, box);
    return noErr;   // a twin that cannot follow is no error of the drag
}

OSErr DragLevel(int32_t hMove, int32_t vMove, int16_t series, int16_t category, const OrgOptionsRec& options,
                const ElementRec*)
{
    const int16_t s = RecordOfKey(category);
    bool draggedSecond = false;
    if (s) {
        GetItemInfo(s);
        draggedSecond = SecondSide(itsSibNum, itsNumOfSibs);
    }
    const int16_t count = std::min<int16_t>(options.nodeCount, int16_t(levelHdl.size()));
    for (int16_t r = 1; r <= count; ++r) {
        const TreeLevelInfoRec& rec = Record(r);
        if (rec.level != series)
            continue;
        int32_t offset[2];
        // The offset read here is not used; the call only lets a positive status stop the loop
        // before this box is changed. Boxes handled earlier keep their new offsets.
        if (OSErr err = GetFormat(-kPartTreeBoxOffset227, series, rec.key, offset, sizeof offset); err > 0)
            return err;
        int32_t v = vMove, h = hMove;
        if (rec.mgrType > 3) {
            GetItemInfo(r);
            // A level can span several groups, so the side is looked up within each box's own
            // group. If the dragged box is on the first side and moves by 10, second-side boxes
            // move by -10.
            if (SecondSide(itsSibNum, itsNumOfSibs) != draggedSecond)
                v = -v, h = -h;
        }
        if (OSErr err = AddOffset(-kPartTreeBoxOffset227, series, rec.key, v, h))
            return err;
    }
    return noErr;
}

OSErr DragMgrLevel(ElementTableHandle table, int32_t hMove, int32_t vMove, int16_t series, int16_t,
                   const OrgOptionsRec&, const ElementRec*)
{
    if (!IsElementTable(table))
        return noErr;
    std::vector<int16_t> frames;
    // The step count ends the walk after capacity links even if the chain runs in a circle, and an
    // index outside the table ends it as well.
    for (int16_t i = (*table)->first, steps = 0; i >= 0 && i < (*table)->capacity && steps < (*table)->capacity;
         i = ElementAt(table, i)->next, ++steps) {
        const ElementRec* e = ElementAt(table, i);
        if (e->partId == -kPartTreeBoxGraphic247 && e->series == series)
            frames.push_back(e->category);
    }
    for (int16_t category : frames) {
        int32_t offset[2];
        if (OSErr err = GetFormat(-kPartTreeBoxOffset248, series, category, offset, sizeof offset); err > 0)
            return err;
        if (OSErr err = AddOffset(-kPartTreeBoxOffset248, series, category, vMove, hMove))
            return err;
    }
    return noErr;
}

OSErr DragOrgBox(ElementTableHandle table, const ElementRec* box, int32_t hMove, int32_t vMove, int16_t mode)
{
    if (!box || (hMove == 0 && vMove == 0))
        return noErr;
    // A box of series 1 is handled as a whole level whatever mode was asked for.
    if (box->series == 1)
        mode = kOrgDragLevel;
    OrgOptionsRec options{};
    if (OSErr err = ReadOptions(&options))
        return err;
    OSErr status = noErr;
    if (mode == kOrgDragBox) {
        const int16_t s = RecordOfKey(box->category);
        const int16_t type = s ? Record(s).mgrType : int16_t(1);
        // Only types 4 and 5 from series 3 on take the twin along. A box without a record counts
        // as type 1 and is moved alone.
        if (type < 4 || type == 6 || box->series < 3)
            status = OrgDragRect(hMove, vMove, box->series, box->category, box);
        else
            status = DragTwins(hMove, vMove, box->series, box->category, box);
    } else if (box->partId == -kPartTreeBoxGraphic247) {
        status = DragMgrLevel(table, hMove, vMove, box->series, box->category, options, box);
    } else {
        status = DragLevel(hMove, vMove, box->series, box->category, options, box);
    }
    // Also runs after a failed store, because part of a split or level move may already be in the
    // records.
    ShowAgain();
    return status;
}

void CheckMinimumSize(int32_t* newSize, int32_t oldSize, int32_t, int32_t* change)
{
    // The change is worked out after the floor: from 12 points to a requested 8, the size becomes
    // 10 and the change -2, not -4.
    if (*newSize < kOrgSmallestBox)
        *newSize = kOrgSmallestBox;
    *change = *newSize - oldSize;
}

OSErr ResizeOrgBox(const ElementRec* box, int32_t widthChange, int32_t heightChange, int16_t mode)
{
    if (!box)
        return noErr;
    OrgOptionsRec options{};
    if (OSErr err = ReadOptions(&options))
        return err;
    options.flags |= kOrgNoAutoBoxSize;   // a box sized by hand no longer grows with its text
    if (OSErr err = SetFormat(kPartOrgOptions, 0, 0, &options, sizeof options); err > 0)
        return err;
    OrgBoxRec record{};
    if (OSErr err = GetFormat(-kPartTreeBoxGraphic226, box->series, box->category, &record, sizeof record); err > 0)
        return err;
    // The sum is taken in 64 bits and made positive, so a handle pulled past the opposite edge
    // gives a mirrored size: width 20 with change -50 becomes 30.
    int32_t width = int32_t(std::min<int64_t>(std::llabs(int64_t(record.width) + widthChange), INT32_MAX));
    int32_t height = int32_t(std::min<int64_t>(std::llabs(int64_t(record.height) + heightChange), INT32_MAX));
    int32_t dw = 0, dh = 0;
    CheckMinimumSize(&width, record.width, widthChange, &dw);
    CheckMinimumSize(&height, record.height, heightChange, &dh);
    OSErr status = noErr;
    const int16_t s = RecordOfKey(box->category);
    if (mode == kOrgDragBox && s && Record(s).mgrType == 6) {
        // A stacked group's members are equally wide: the width goes to every member, the height to this one.
        GetItemInfo(s);
        for (int16_t member : Siblings(s))
            if (status == noErr)
                status = AddOffset(-kPartTreeBoxGraphic226, box->series, Record(member).key, 0, dw);
        if (status == noErr)
            status = AddOffset(-kPartTreeBoxGraphic226, box->series, box->category, dh, 0);
    } else if (mode == kOrgDragBox) {
        status = AddOffset(-kPartTreeBoxGraphic226, box->series, box->category, dh, dw);
    } else {
        // The sizes of single boxes in the series are cleared first, so that the level's size,
        // kept at category 0, applies to all of them.
        status = ZeroSeriesXOffsets(theFormatList, -kPartTreeBoxGraphic226, box->series);
        OrgBoxRec level{};
        GetFormat(-kPartTreeBoxGraphic226, box->series, 0, &level, sizeof level);
        level.height = AddLCS(level.height, dh);
        level.width = AddLCS(level.width, dw);
        // Only a positive status keeps the level size from being written; a negative one is turned
        // into noErr below.
        if (status <= noErr)
            status = SetFormat(-kPartTreeBoxGraphic226, box->series, 0, &level, sizeof level);
        if (status < 0)
            status = noErr;
    }
    ShowAgain();
    return status;
}

void RotateRect(LargeRectRec* out, int16_t angle, int32_t top, int32_t left, int32_t bottom, int32_t right)
{
    // A negative angle is taken round the other way: -90 becomes 270 and so three quarter turns.
    const int32_t a = angle < 0 ? angle + 360 : angle;
    for (int32_t step = 0; step < (a / 90) % 4; ++step) {
        const int32_t t = top, l = left, b = bottom, r = right;
        // One turn takes (-10, 0, 100, 0) to (0, -10, 0, 100): room downwards becomes room to the
        // right, and top and left stay the smaller sides.
        top = -r, left = t, bottom = -l, right = b;
    }
    *out = LargeRectRec{top, left, bottom, right};
}

void GetOrgDragRect(const ElementRec* box, LargeRectRec* limit, int16_t mode, ElementTableHandle)
{
    OrgOptionsRec options{};
    if (!box || ReadOptions(&options))
        return;   // nothing set: no move is stored
    const LargeRectRec& b = box->bounds;
    // OrgBoxLimiter restores this size, so this function has to run before the limiter does.
    LPSize = LargePointRec{SubLCS(b.bottom, b.top), SubLCS(b.right, b.left)};
    const int16_t s = RecordOfKey(box->category);
    // Covers the root, record 1, and a box without a record, 0: the limits equal the bounds and no
    // move is left.
    if (s <= 1) {
        LRDrag = b;
        *limit = LRDrag;
        return;
    }
    const TreeLevelInfoRec& rec = Record(s);
    LargeRectRec allowed{};
    int16_t angle = rec.angle;
    if (box->partId == -kPartTreeBoxGraphic247 || box->partId == -kPartTreeLine141) {
        // The room is written as if the parent stood above: a negative top is the way towards it,
        // bottom the way away from it. A frame or its line gets no room across and follows the
        // manager's angle.
        allowed = {-rec.mgrDistance, 0, kNoLimit, 0};
        angle = rec.mgrAngle;
    } else if (rec.mgrType == 6) {
        allowed = {0, 0, 0, 0};
    } else if (mode == kOrgDragLevel) {
        // The whole level moves together, so its shortest connector sets the limit: distances 30,
        // 20 and 45 allow 20 towards the parent.
        int32_t least = rec.distance;
        for (const TreeLevelInfoRec& r : levelHdl)
            if (r.level == rec.level)
                least = std::min(least, int32_t{r.distance});   // a copy: the record is packed
        allowed = {-least, 0, kNoLimit, 0};
    } else if (rec.dragType == 1) {
        // Drag type 1 is open to the left and held on the right by dragReference; the other case
        // is the reverse.
        allowed = {-rec.distance, -kNoLimit, kNoLimit, rec.dragReference};
    } else {
        allowed = {-rec.distance, -rec.dragReference, kNoLimit, kNoLimit};
    }
    // The sides are passed by value, so the result may go into the rectangle they came from.
    RotateRect(&allowed, angle, allowed.top, allowed.left, allowed.bottom, allowed.right);
    LRDrag = LargeRectRec{AddLCS(b.top, allowed.top), AddLCS(b.left, allowed.left), AddLCS(b.bottom, allowed.bottom),
                          AddLCS(b.right, allowed.right)};
    *limit = LRDrag;
}

void OrgBoxLimiter(LargeRectRec* dragged)
{
    // The upper and left limits first; the size stays.
    if (dragged->top < LRDrag.top)
        dragged->top = LRDrag.top;
    if (dragged->left < LRDrag.left)
        dragged->left = LRDrag.left;
    // Rebuilt from the size so that the limiter shifts the box and never stretches it: a box 50
    // high dropped at 60 under a top limit of 80 ends at 80 to 130.
    dragged->bottom = AddLCS(dragged->top, LPSize.v);
    dragged->right = AddLCS(dragged->left, LPSize.h);
    // Applied last, so where the room is smaller than the box the lower and right limits win.
    if (dragged->bottom > LRDrag.bottom) {
        dragged->bottom = LRDrag.bottom;
        dragged->top = SubLCS(dragged->bottom, LPSize.v);
    }
    if (dragged->right > LRDrag.right) {
        dragged->right = LRDrag.right;
        dragged->left = SubLCS(dragged->right, LPSize.h);
    }
}
