// OrgBuild.cpp - the build of an organisation chart: the outline range the chart's gather entry names, the
// tree and its formats (box sizes, texts, user offsets), the layout, the level information kept for the
// next build, the plot frame fitted to the tree, and the boxes, texts, bars, connectors and group frames
// made as elements of the chart's table.
#include "chart/special/OrgChart.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatExceptions.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/Gather.h"
#include "chart/special/OrgTree.h"
#include "chart/special/SpecialElements.h"
#include "chart/threed/ChartElements3d.h"
#include "core/MemReserve.h"
#include "core/SparseList.h"
#include "document/notebook/Notebook.h"
#include "document/slides/OutlineFamilies.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/outline/OutlineItems.h"
#include "drawing/core/PolyList.h"
#include "text/TextEngine.h"

#include <algorithm>
#include <cstring>
#include <vector>

// Turns a branch of the outline into chart elements by way of one shared tree, gOrgTree.
// BuildOrgChart fills its nodes and groups with sizes, texts and distances, has the layout place
// them, and DrawTree then walks the links and adds boxes, texts and lines to theEHH. Node 0 is the
// root, so 0 also ends the child and sibling links. The order of calls matters: counting sets
// firstSelectedIndex, from which the items are read, formats must be in the nodes before the
// spacing is calculated, and the tree is shifted onto the plot frame before elements copy its
// rectangles.
int16_t firstSelectedIndex = 0;

namespace {

constexpr int32_t kRoundedCorner = 8192;   // 32 points

// The reference points into the nodes of gOrgTree, so it is valid only while that tree exists and
// its node list is not resized.
OrgNodeRec& Node(int16_t i) { return gOrgTree->nodes[size_t(i)]; }
OrgMgrRec& GroupOf(int16_t node) { return gOrgTree->mgrs[size_t(Node(node).mgr)]; }
// At least 1 even when orgMinDist is 0, so that the frame put around a perfectly straight group
// line still has some height and width.
int32_t FrameInset() { return std::max<int32_t>(1, gOrgTree->orgMinDist); }
// The position from which the members of a two-column group lie on its second side.
int16_t SecondSide(const OrgNodeRec& n) { return int16_t((n.siblingCount + 1) / 2 + 1); }

// Adds (v, h) to the stored offset of a per-node or per-group part: the record read back then holds it.
OSErr AddOffset(int16_t partId, int16_t series, int16_t category, int32_t v, int32_t h)
{
    ElementRec e{};
    e.partId = partId;
    e.series = series;
    e.category = category;
    return SetXOffset(&e, LargePointRec{v, h}, 1);
}

// Turns the pair (v, h) by angle (a multiple of 90 degrees).
void TurnPair(int32_t* v, int32_t* h, int32_t angle) { RotateVec(h, v, SetAngle(angle)); }

// Formats are keyed from 1, hence level + 1 and index + 1. Only a positive result of GetFormat
// counts as a failure; the caller must test *err before it uses the graphic.
GraphicElement BoxGraphic(int16_t node, OSErr* err)
{
    OrgBoxRec box{};
    const OrgNodeRec& n = Node(node);
    *err = GetFormat(-kPartTreeBoxGraphic226, int16_t(n.level + 1), int16_t(n.index + 1), &box, sizeof box) > 0
               ? OSErr(1)
               : OSErr(noErr);
    return box.graphic;
}

// A rectangle element of the chart; 4022 when none can be made.
OSErr RectElement(int16_t type, const GraphicElement& graphic, const LargeRectRec& rect, int16_t partId,
                  int16_t series, int16_t category, int16_t* index)
{
    *index = NewChartElement(type);
    if (*index < 0)
        return kOrgOutOfMemory;
    ElementRec* e = ElementAt(theEHH, *index);
    LargeRectRec r = rect;
    NormalizeRect(r);
    // Both rectangles get the normalized copy, so callers may pass a box whose corners the layout
    // left in reverse order.
    e->defRect = r;
    e->bounds = r;
    e->attr.graphic = graphic;
    SetChartInfo(*index, partId, series, category);
    return noErr;
}

// A chart polyline of two points; 0 with nothing made when the item holds no points.
OSErr TwoPointLine(const GraphicElement& graphic, int16_t partId, int16_t series, int16_t category,
                   LargePointRec start, LargePointRec end)
{
    const int32_t item = OpenPolyListItem();
    if (item < 0 || AddPolyListItem(start.v, start.h) < 0 || AddPolyListItem(end.v, end.h) < 0) {
        // The item is open from OpenPolyListItem on, so the failure path closes it before leaving.
        ClosePolyListItem();
        return kOrgOutOfMemory;
    }
    const ChartInfoRec info{partId, series, category};
    return BuildPolyLineElement(&graphic, &info, item) < 0 ? OSErr(kOrgOutOfMemory) : OSErr(noErr);
}

}  // namespace

// Brings an angle into the range above -180 up to and including 180, so that callers can compare
// quarter turns with four fixed values: 270 becomes -90, -270 becomes 90, and -180 becomes 180.
int16_t SetAngle(int32_t angle)
{
    angle %= 360;
    if (angle > 180)
        angle -= 360;
    else if (angle <= -180)
        angle += 360;
    return int16_t(angle);
}

// ---- counting the outline range --------------------------------------------------------------------------

int16_t tqrCountLevels(Handle outline, int16_t familyId, int16_t item, int16_t* itemCount, int16_t* mgrCount)
{
    *itemCount = 0;
    *mgrCount = 0;
    // GetFamilyRange is not handed an outline, so gOut is pointed at the one to search and put
    // back before any return. The range of the second lookup, the branch of the item, is the one
    // counted.
    Handle was = gOut;
    gOut = outline;
    int16_t first = 0, last = -1;
    const bool found = GetFamilyRange(familyId, 0, 0, &first, &last) &&
                       GetFamilyRange(familyId, kFamilyOrgBranch, item, &first, &last);
    gOut = was;
    // Nothing found answers 1 with both counts still 0, so a caller must test itemCount as well as
    // the level count; BuildOrgChart does.
    if (!found || last < first)
        return 1;
    // Changed only when a range was found. BuildOrgChart adds its loop index to it to read the
    // same items again.
    firstSelectedIndex = first;
    std::vector<int16_t> levels;
    for (int16_t i = first; i <= last; ++i) {
        OutlineItemRec r{};
        GetOutlineItem(outline, i, &r);
        levels.push_back(r.level);
    }
    return CountOrgLevels(levels, itemCount, mgrCount);
}

// ---- formats of boxes and groups -------------------------------------------------------------------------

OSErr CalcItemOffsets(int16_t node, int32_t offset[2])
{
    // The stored offset is in chart directions. It is turned into the group's own directions,
    // where v runs along the connector and h across the members, limited there, added to the
    // node's distances, and turned back to see how much of it was really applied.
    OrgNodeRec& n = Node(node);
    if (node == 0 || (offset[0] == 0 && offset[1] == 0))
        return noErr;
    const OrgMgrRec& m = GroupOf(node);
    // Groups of type 4 and up have two sides. With 5 members SecondSide gives 4, so members 1 to 3
    // are on the first side and 4 and 5 on the second; with 4 members the second side starts at 3.
    const bool second = m.type == 2 || (m.type > 3 && n.position >= SecondSide(n));
    int32_t v = offset[0], h = offset[1];
    if (second) {
        // Negated in 64 bits because the smallest 32-bit value has no positive counterpart. The
        // way back further down undoes the two steps in the opposite order: turn first, then
        // negate.
        v = SaturateLCS(-int64_t(v));
        TurnPair(&v, &h, m.angle);
    } else {
        TurnPair(&v, &h, -m.angle);
    }
    // Along the connector: never nearer the parent than the layout puts the box.
    const int32_t distance = std::max<int32_t>(0, AddLCS(n.distance, v));
    v = SubLCS(distance, n.distance);
    n.distance = distance;
    // Across: never past the place of the member before it.
    const bool reversed = m.type >= 4 ? (n.prevSibling == 0 || n.position == SecondSide(n)) : n.prevSibling == 0;
    // The first member of a side measures its offset the other way, so a positive h makes it
    // smaller. With sibOffset 40 and h 60 the offset stops at 0 and h becomes 40; for a later
    // member h of -60 would stop at -40.
    if (reversed) {
        const int32_t sib = std::max<int32_t>(0, SubLCS(n.sibOffset, h));
        h = SubLCS(n.sibOffset, sib);
        n.sibOffset = sib;
    } else {
        const int32_t sib = std::max<int32_t>(0, AddLCS(n.sibOffset, h));
        h = SubLCS(sib, n.sibOffset);
        n.sibOffset = sib;
    }
    if (second) {
        TurnPair(&v, &h, -m.angle);
        v = SaturateLCS(-int64_t(v));
    } else {
        TurnPair(&v, &h, m.angle);
    }
    // The stored offset always equals what was applied.
    if (v != offset[0] || h != offset[1])
        return AddOffset(-kPartTreeBoxOffset227, int16_t(n.level + 1), int16_t(n.index + 1),
                         SubLCS(v, offset[0]), SubLCS(h, offset[1]));   // stored offsets may lie anywhere
    return noErr;
}

// Sizes the text to the inside of the box: a width of 1000 with an hMargin of 50 leaves 900. The
// node's width, height and margins must therefore be set beforehand, and the height measured
// afterwards depends on them.
OSErr tqrSetTreeTextHandle(TXHandle text, const OrgNodeRec& node, const OrgTextRec& attributes)
{
    (**text).window = theChartWindow;
    LargeRectRec r{};
    // Margins come from stored charts, any size: the frame is held at the ends of the range.
    SetLargeRect(r, 0, 0, SaturateLCS(int64_t(node.width) - 2 * int64_t(node.hMargin)),
                 SaturateLCS(int64_t(node.height) - 2 * int64_t(node.vMargin)));
    (**text).frameRect = r;
    (**text).destRect = r;
    (**text).flags |= 0x18;
    FmtRecord run{};
    uint32_t mask = 0;
    ConvertAttribToTX(&attributes.text, 0xFFFFFFFF, &run, &mask);
    TXSetFormatAt(text, 0, run);
    return noErr;
}

// Fills one node from its stored formats and makes its text. The unpacked text lives only within
// this method and is disposed of on each path after it is made; the node keeps the packed handle,
// or a null one when the item has no text.
OSErr GetItemFormats(int16_t node, Handle textList, int16_t textId, const OrgOptionsRec& options)
{
    OrgNodeRec& n = Node(node);
    const int16_t series = int16_t(n.level + 1), category = int16_t(n.index + 1);
    OrgBoxRec box{};
    int32_t offset[2] = {0, 0};
    if (GetFormat(-kPartTreeBoxGraphic226, series, category, &box, sizeof box) > 0 ||
        GetFormat(-kPartTreeBoxOffset227, series, category, offset, sizeof offset) > 0)
        return 1;
    n.height = box.height;
    n.width = box.width;
    n.vMargin = options.vMargin;
    n.hMargin = options.hMargin;
    // Cleared before anything can fail, so an early return leaves no stale handle in the node.
    n.text = Handle();
    if (OSErr err = CalcItemOffsets(node, offset))
        return err;
    OrgTextRec attributes{};
    if (GetFormat(-kPartTreeText, series, category, &attributes, sizeof attributes) > 0)
        return 1;
    // An item whose text the outline lost (a damaged document) is an empty box, not a failure.
    if (textId <= 0 || !textList || GetItemSize(textList, 0, textId) <= 0)
        return noErr;
    TXHandle text = GetTxItem(theChartWindow, textId, textList);
    if (!text)
        return kOrgOutOfMemory;
    tqrSetTreeTextHandle(text, n, attributes);
    // Set again from its own characters, so that the format codes of the outline text apply.
    const char* chars = nullptr;
    int32_t length = 0;
    TXGetText(text, &chars, &length);
    // The characters belong to the text that is about to be set again, so they are copied first
    // instead of being read while they are replaced.
    const std::string copy(chars ? chars : "", size_t(std::max<int32_t>(length, 0)));
    if (!TXSetWithCodes(text, copy.data(), int32_t(copy.size()))) {
        TXDispose(text);
        return kOrgOutOfMemory;
    }
    TXSetAlign(text, &attributes.text);
    const int32_t textHeight = SaturateLCS(int64_t(CalcTotalHeight(text)) + 2 * int64_t(n.vMargin));
    // The box follows its text in both directions. A text 500 high with a vMargin of 100 needs
    // 700; a stored height of 600 then grows by 100, and a stored height of 900 shrinks by 200.
    // The difference also goes into the stored format, so the next build starts from the fitted
    // height.
    if (!(options.flags & kOrgNoAutoBoxSize) && textHeight != n.height) {
        const int32_t grow = SubLCS(textHeight, n.height);
        n.height = textHeight;
        if (OSErr err = AddOffset(-kPartTreeBoxGraphic226, series, category, grow, 0); err > 0) {
            TXDispose(text);
            return err;
        }
    }
    n.text = TXPack(text);
    TXDispose(text);
    return n.text ? OSErr(noErr) : OSErr(kOrgOutOfMemory);
}

// Applies the user offset of a whole group, stored under its first member. Only the part along the
// group's direction is used and limited; the part across it is turned back unchanged. With a
// distance of 200 and a v of -300 the distance becomes 0, v becomes -200, and 100 is added to the
// stored offset.
OSErr GetMgrFormats(int16_t node, OrgMgrRec* mgr, int16_t level, const OrgOptionsRec&)
{
    if (node == 0)
        return noErr;
    const int16_t series = int16_t(level + 1), category = int16_t(mgr->firstNode + 1);
    int32_t offset[2] = {0, 0};
    if (GetFormat(-kPartTreeBoxOffset248, series, category, offset, sizeof offset) > 0)
        return 1;
    if (offset[0] == 0 && offset[1] == 0)
        return noErr;
    const int32_t angle = mgr->type > 1 ? mgr->angle + 90 : mgr->angle;
    int32_t v = offset[0], h = offset[1];
    TurnPair(&v, &h, -angle);
    const int32_t distance = std::max<int32_t>(0, mgr->distance + v);
    v = distance - mgr->distance;
    mgr->distance = distance;
    TurnPair(&v, &h, angle);
    if (v != offset[0] || h != offset[1])
        return AddOffset(-kPartTreeBoxOffset248, series, category, v - offset[0], h - offset[1]);
    return noErr;
}

// ---- level information and the plot frame ----------------------------------------------------------------

OSErr tqrAdjustPlotFrame()
{
    // The top left corner of the frame stays and only its size follows the tree, so the region
    // must already be laid out. The same size is also stored under kPartOldFrame.
    const LargeRectRec b = OrgRgnBox(Node(0).region);
    LargeRectRec frame = theChart.plotFrame;
    frame.bottom = AddLCS(frame.top, SubLCS(b.bottom, b.top));
    frame.right = AddLCS(frame.left, SubLCS(b.right, b.left));
    if (OSErr err = SetPlotFrame(&frame))
        return err;
    const int32_t size[2] = {SubLCS(b.bottom, b.top), SubLCS(b.right, b.left)};
    return SetFormat(kPartOldFrame, 0, 0, size, sizeof size);
}

// ---- elements --------------------------------------------------------------------------------------------

OSErr MakeItemLineElement(int16_t node, LargePointRec start, LargePointRec end)
{
    const OrgNodeRec& n = Node(node);
    // The category comes from the group's first member, not from the node, so the connectors of
    // all members of a group share one format record and one chart info.
    const int16_t series = int16_t(n.level + 1), category = int16_t(GroupOf(node).firstNode + 1);
    OrgLineRec line{};
    if (GetFormat(-kPartTreeLine141, series, category, &line, sizeof line) > 0)
        return 1;
    return TwoPointLine(line.graphic, -kPartTreeLine141, series, category, start, end);
}

// Draws one edge of the node's box, chosen by n.angle: 0 the top, 90 the left, -90 the right, 180
// the bottom. partId is passed positive and negated here for the format and the chart info.
OSErr MakeItemBarredElement(int16_t node, int16_t partId, int16_t category)
{
    const OrgNodeRec& n = Node(node);
    const int16_t series = int16_t(n.level + 1);
    const LargeRectRec& b = n.box;
    LargePointRec start{}, end{};
    switch (SetAngle(n.angle)) {
    case 0: start = {b.top, b.left}, end = {b.top, b.right}; break;
    case -90: start = {b.top, b.right}, end = {b.bottom, b.right}; break;
    case 90: start = {b.top, b.left}, end = {b.bottom, b.left}; break;
    case 180: start = {b.bottom, b.left}, end = {b.bottom, b.right}; break;
    default: return noErr;   // the layout turns boxes by quarter turns only
    }
    OrgLineRec line{};
    if (GetFormat(int16_t(-partId), series, category, &line, sizeof line) > 0)
        return 1;
    GraphicElement graphic = line.graphic;
    // Outline bars of a bulleted box take the look of the box itself, and only the line pattern
    // comes from their own format.
    if (partId == kPartTreeLine251) {
        OSErr err;
        graphic = BoxGraphic(node, &err);
        if (err)
            return err;
        graphic.linePattern = line.graphic.linePattern;
    }
    return TwoPointLine(graphic, int16_t(-partId), series, category, start, end);
}

// Makes the text element inside the margins of the box and hands the node's packed text to it. If
// the element cannot be made, the node still holds the text.
OSErr MakeItemTextElement(int16_t node, const LargeRectRec* box)
{
    OrgNodeRec& n = Node(node);
    OSErr err;
    GraphicElement graphic = BoxGraphic(node, &err);
    if (err)
        return err;
    graphic.fillPattern = 1;
    graphic.linePattern = 1;
    graphic.shadowKind = 0;
    LargeRectRec r = *box;
    NormalizeRect(r);
    r.top = AddLCS(r.top, n.vMargin);
    r.bottom = SubLCS(r.bottom, n.vMargin);
    r.left = AddLCS(r.left, n.hMargin);
    r.right = SubLCS(r.right, n.hMargin);
    int16_t index;
    if (OSErr made = RectElement(kDrawingTypeTX, graphic, r, -kPartTreeText, int16_t(n.level + 1),
                                 int16_t(n.index + 1), &index))
        return made;
    // The element owns the packed text from here on.
    ElementAt(theEHH, index)->data = n.text;
    n.text = Handle();
    return noErr;
}

namespace {

// The box element of a node, of the part given, and its text element when it has a text.
OSErr BoxWithText(int16_t node, int16_t type, const GraphicElement& graphic, int16_t partId)
{
    OrgNodeRec& n = Node(node);
    int16_t index;
    if (OSErr made = RectElement(type, graphic, n.box, partId, int16_t(n.level + 1), int16_t(n.index + 1), &index))
        return made;
    return n.text ? MakeItemTextElement(node, &n.box) : OSErr(noErr);
}

}  // namespace

// Members of a type 6 group have no outline of their own; it is put together from bars. For shapes
// below 3 the first box gets the starting edge, every box both sides, and the last box the closing
// edge, so three stacked boxes make 3 + 2 + 3 = 8 bars with none doubled between neighbours.
OSErr MakeItemBulletBoxElement(int16_t node)
{
    OrgNodeRec& n = Node(node);
    const OrgMgrRec& m = GroupOf(node);
    OSErr err;
    GraphicElement graphic = BoxGraphic(node, &err);
    if (err)
        return err;
    graphic.penWidth = 0;
    if (OSErr made = BoxWithText(node, kDrawingTypeRect, graphic, -kPartTreeBoxGraphic250))
        return made;
    const int16_t angle = n.angle;
    const int16_t own = int16_t(n.index + 1);
    auto bar = [&](int32_t at, int16_t partId, int16_t category) {
        // MakeItemBarredElement reads the edge from the node, so the angle is changed for the one
        // call and put back whether or not the call succeeded.
        n.angle = SetAngle(at);
        OSErr made = MakeItemBarredElement(node, partId, category);
        n.angle = angle;
        return made;
    };
    // In a group turned by 90 the first member has the bottom edge as its outer one and the last
    // member the top edge, so the two end bars swap.
    const bool turned = SetAngle(m.angle) == 90;
    if (n.boxShape < 3) {
        if (n.prevSibling == 0)
            if (OSErr made = bar(turned ? 180 : 0, kPartTreeLine251, own))
                return made;
        for (int32_t side : {-90, 90})
            if (OSErr made = bar(side, kPartTreeLine251, own))
                return made;
        if (n.position == n.siblingCount)
            if (OSErr made = bar(turned ? 0 : 180, kPartTreeLine251, own))
                return made;
    } else if (n.boxShape == 4) {
        // A node angle of 0 gives 90, a side edge, and every member gets its bar. A node angle of
        // 90 gives 180, a bottom edge, and only the first member gets one.
        const int16_t at = SetAngle(angle + 90);
        if (n.prevSibling == 0 || at == 90 || at == -90)
            return bar(at, kPartTreeLine141, int16_t(m.firstNode + 1));
    }
    return noErr;
}

OSErr MakeItemBoxElement(int16_t node)
{
    OrgNodeRec& n = Node(node);
    // The root is tested first because it belongs to no parent's group; for the same reason it
    // gets no bar for shape 4 below.
    if (node != 0 && GroupOf(node).type == 6)
        return MakeItemBulletBoxElement(node);
    OSErr err;
    GraphicElement graphic = BoxGraphic(node, &err);
    if (err)
        return err;
    int16_t type = kDrawingTypeRect;
    if (n.boxShape == 2) {
        type = kDrawingTypeRRect;
        graphic.secondShapeSize = int16_t(kRoundedCorner);
    } else if (n.boxShape == 3 || n.boxShape == 4) {
        graphic.linePattern = 1;
    }
    if (OSErr made = BoxWithText(node, type, graphic, -kPartTreeBoxGraphic226))
        return made;
    if (node != 0 && n.boxShape == 4)
        return MakeItemBarredElement(node, kPartTreeLine141, int16_t(GroupOf(node).firstNode + 1));
    return noErr;
}

// The rectangle serves twice: its two corners are the ends of the group line, and, normalized and
// widened by FrameInset, it is the group frame. Normalizing must come first, because widening a
// reversed rectangle would shrink it.
OSErr MakeMgrLineElement(int16_t node, const LargeRectRec* rect)
{
    const OrgNodeRec& n = Node(node);
    const OrgMgrRec& m = GroupOf(node);
    if (m.type != 6)   // the frame is made whatever becomes of the line
        MakeItemLineElement(node, LargePointRec{rect->top, rect->left}, LargePointRec{rect->bottom, rect->right});
    GraphicElement graphic{};
    const int16_t series = int16_t(n.level + 1), category = int16_t(m.firstNode + 1);
    if (GetFormat(-kPartTreeBoxGraphic247, series, category, &graphic, sizeof graphic) > 0)
        return 1;
    graphic.fillPattern = 1;
    graphic.linePattern = 1;
    LargeRectRec r = *rect;
    NormalizeRect(r);
    InsetLargeRect(r, -FrameInset(), -FrameInset());
    int16_t index;
    return RectElement(kDrawingTypeRect, graphic, r, -kPartTreeBoxGraphic247, series, category, &index);
}

// Members of a type 6 group get no connector of their own; for the others the connector is made
// before the box.
OSErr DrawItem(int16_t node, int16_t flag)
{
    if (!flag)
        return noErr;
    const OrgNodeRec& n = Node(node);
    if (node != 0 && GroupOf(node).type < 6)
        if (OSErr err = MakeItemLineElement(node, LargePointRec{n.connector.top, n.connector.left},
                                            LargePointRec{n.connector.bottom, n.connector.right}))
            return err;
    return MakeItemBoxElement(node);
}

// Must be called with the first member of a group, since it follows nextSibling from there and
// DrawTree calls it only where prevSibling is 0.
OSErr DrawMgr(int16_t node, int16_t flag)
{
    if (!flag)
        return noErr;
    const OrgMgrRec& m = GroupOf(node);
    if (m.type != 6) {
        if (OSErr err = MakeMgrLineElement(node, &m.frame1))
            return err;
        return MakeItemLineElement(node, LargePointRec{m.frame2.top, m.frame2.left},
                                   LargePointRec{m.frame2.bottom, m.frame2.right});
    }
    int16_t last = node;
    // The step limit ends the walk even if the links form a loop.
    for (int32_t steps = 0; Node(last).nextSibling && steps < gOrgTree->nodeCnt; ++steps)
        last = Node(last).nextSibling;
    const bool turned = SetAngle(m.angle) == 90;
    // The frame spans from the top left of one end box to the bottom right of the other; a group
    // turned by 90 runs the other way, so the ends are exchanged.
    const LargeRectRec& from = Node(turned ? last : node).box;
    const LargeRectRec& to = Node(turned ? node : last).box;
    LargeRectRec frame{from.top, from.left, to.bottom, to.right};
    // MakeMgrLineElement widens the frame by the same amount, so the two cancel out and the frame
    // lies on the outer edges of the boxes: a top of 100 with an inset of 10 goes to 110 and back
    // to 100.
    InsetLargeRect(frame, FrameInset(), FrameInset());
    if (OSErr err = MakeItemLineElement(node, LargePointRec{m.frame2.top, m.frame2.left},
                                        LargePointRec{m.frame2.bottom, m.frame2.right}))
        return err;
    return MakeMgrLineElement(node, &frame);
}

OSErr DrawTree(int16_t root, int16_t flag)
{
    if (!flag)
        return noErr;
    // Post-order over the first-child and next-sibling links (children, then the siblings after a node,
    // then the node), without recursion: a group may hold thousands of members.
    std::vector<int16_t> pending{root}, order;
    order.reserve(size_t(gOrgTree->nodeCnt));
    // Each node is listed before its siblings and children, and the list is then read backwards. A
    // root with children 1 and 2, where 1 has child 3, is listed as 0, 1, 2, 3 and drawn as 3, 2,
    // 1, 0. The size test stops the walk if damaged links lead round in a circle.
    while (!pending.empty() && order.size() <= size_t(gOrgTree->nodeCnt)) {
        const int16_t n = pending.back();
        pending.pop_back();
        order.push_back(n);
        if (Node(n).firstChild)
            pending.push_back(Node(n).firstChild);
        // The siblings of the starting node are left out, so a subtree can be drawn without its
        // neighbours.
        if (Node(n).nextSibling && n != root)
            pending.push_back(Node(n).nextSibling);
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const int16_t n = *it;
        // Each group is drawn once, just before its first member.
        if (n != 0 && Node(n).prevSibling == 0)
            if (OSErr err = DrawMgr(n, flag))
                return err;
        if (OSErr err = DrawItem(n, flag))
            return err;
    }
    return noErr;
}

OSErr DrawOrgChart(int16_t flag)
{
    const LargeRectRec b = OrgRgnBox(Node(0).region);
    // Shifts the whole tree so that the corner of its region meets that of the plot frame: a
    // region left of 200 and a frame left of 500 move everything by 300. Elements copy the
    // rectangles, so a later shift would not reach them.
    AdjustAllRects(0, SubLCS(theChart.plotFrame.left, b.left), SubLCS(theChart.plotFrame.top, b.top));
    return DrawTree(0, flag);
}

// ---- the build -------------------------------------------------------------------------------------------

namespace {

// Whether the elements the tree makes at the least (every box, every text, every connector, the frame and
// lines of every group) fit the chart's table: a tree too large for it is refused before it is laid out.
bool FitsTheTable(const std::vector<bool>& hasText)
{
    // A root with two children in a group of type below 6, all with texts, counts 3 boxes, 3
    // texts, 2 connectors and 3 group elements, 11 in all. Bars are not counted, so the sum is a
    // lower bound.
    int64_t least = 0;
    for (int16_t i = 0; i < gOrgTree->nodeCnt; ++i) {
        const OrgNodeRec& n = Node(i);
        least += 1 + (size_t(n.item) < hasText.size() && hasText[size_t(n.item)] ? 1 : 0);
        if (i != 0 && GroupOf(i).type < 6)
            ++least;
        if (i != 0 && n.prevSibling == 0)
            least += GroupOf(i).type == 6 ? 2 : 3;
    }
    // Elements already in the table take up part of the limit.
    const int32_t made = theEHH && IsElementTable(theEHH) ? (*theEHH)->count : 0;
    return least <= int64_t(kMaxElements) - made;
}

}  // namespace

// Runs the build in stages that share one status: once a stage fails, the later ones are skipped
// and control falls through to the disposal at the end. The returns before the tree is built need
// no such cleanup.
OSErr BuildOrgChart()
{
    if (MemOK())
        return kOrgOutOfMemory;
    Handle notebook = GetCurrentNoteBook();
    const NoteBookRec* nb = NotebookHeader(notebook);
    OrgLinkRec link{};
    if (!nb || !theGatherList || !ReadOrgLink(theGatherList, theGatherOffset, &link) || nb->outlinerId < 0 ||
        link.orgIndex < 1)
        return kChartErrNoDataSheet;
    const int16_t familyId = link.pageId, itemNumber = link.orgIndex;
    Handle textList, outline;
    if (!SheetIDToOutlineData(notebook, nb->outlinerId, &textList, &outline) || !textList)
        return kOrgOutOfMemory;

    int16_t itemCount = 0, mgrCount = 0;
    const int16_t levelCount = tqrCountLevels(outline, familyId, itemNumber, &itemCount, &mgrCount);
    if (levelCount < 1 || itemCount < 1 || mgrCount < 0)
        return kChartErrNoDataSheet;
    std::vector<int16_t> levels(static_cast<size_t>(itemCount));
    std::vector<int16_t> textIds(static_cast<size_t>(itemCount));
    for (int16_t i = 0; i < itemCount; ++i) {
        OutlineItemRec r{};
        GetOutlineItem(outline, int16_t(firstSelectedIndex + i), &r);
        levels[size_t(i)] = r.level;
        textIds[size_t(i)] = r.itemId;
    }
    if (OSErr err = SaveOrgLevels(levels))
        return err;

    OrgOptionsRec options{};
    if (OSErr err = GetFormat(kPartOrgOptions, 0, 0, &options, sizeof options); err > 0)
        return err;
    options.levelCount = levelCount;
    options.nodeCount = itemCount;
    options.firstIndex = firstSelectedIndex;
    if (OSErr err = SetFormat(kPartOrgOptions, 0, 0, &options, sizeof options); err > 0)
        return err;

    OrgTreeOptions tree;
    tree.flags = options.flags;
    tree.spacing = options.spacing;
    tree.frame = options.frame;
    tree.grouping = options.grouping;
    tree.structure = options.structure;
    // The level information of the previous build is read here and replaced only after the new
    // layout succeeded, so a build that fails earlier leaves it as it was.
    OSErr status = BuildTreeFromLevels(levels, tree, RetrieveTreeLevelInfo(itemCount));
    if (status == noErr && gOrgTree) {
        std::vector<bool> hasText(textIds.size());
        for (size_t i = 0; i < textIds.size(); ++i)
            hasText[i] = textIds[i] > 0 && GetItemSize(textList, 0, textIds[i]) > 0;
        if (!FitsTheTable(hasText))
            status = kChartErrTooManyElements;
    }
    if (status == noErr && gOrgTree) {
        for (int16_t j = 0; j < gOrgTree->nodeCnt && status == noErr; ++j) {
            const OrgNodeRec& n = Node(j);
            // Keeps the index inside textIds even when a node carries an item number outside the
            // range.
            const size_t item = size_t(std::clamp<int16_t>(n.item, 0, int16_t(itemCount - 1)));
            status = GetItemFormats(j, textList, textIds[item], options);
            // The group's distance is read once, at its first member, and raised to at least 1
            // after a user offset may have brought it down to 0.
            if (status == noErr && j > 0 && n.position == 1) {
                OrgMgrRec& m = GroupOf(j);
                status = GetMgrFormats(j, &m, n.level, options);
                m.distance = std::max<int32_t>(m.distance, 1);
            }
        }
    }
    if (status == noErr)
        status = MemOK();
    if (status == noErr) {
        ClearTreeSettings();
        status = CalcTreeSpacing(0);
    }
    if (status == noErr)
        status = SaveTreeLevelInfo(MakeTreeLevelInfo(levels));
    if (status == noErr) {
        // The frame is fitted before drawing, because DrawOrgChart aligns the tree to it.
        tqrAdjustPlotFrame();
        status = DrawOrgChart(1);
    }
    // Reached on success and on failure alike, so the tree does not outlive the build; the status
    // is passed along.
    if (gOrgTree)
        DisposeOrgStorage(status);
    return status;
}
