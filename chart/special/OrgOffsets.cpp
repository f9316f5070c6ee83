// OrgOffsets.cpp - moves the stored user offsets of an organisation chart's boxes when the chart's
// direction changes, so that they stay with the right boxes: the tree is rebuilt from the level
// information, groups whose order flips pass their lateral offsets along the reversed order, and the
// members of two-column groups keep the along-direction part of their offsets, on their new side.
#include "chart/special/OrgChart.h"

#include "chart/engine/FormatExceptions.h"
#include "chart/engine/FormatList.h"
#include "chart/special/OrgTree.h"
#include "drawing/core/LargeCoords.h"
#include "formula/Sorting.h"

#include <algorithm>
#include <vector>

std::vector<TreeLevelInfoRec> optLevelHdl;

namespace {

OrgNodeRec& Node(int16_t i) { return gOrgTree->nodes[size_t(i)]; }
OrgMgrRec& GroupOf(int16_t node) { return gOrgTree->mgrs[size_t(Node(node).mgr)]; }

struct OffsetPair {
    int32_t v = 0, h = 0;
};

OffsetPair ReadOffset(int16_t node)
{
    int32_t pair[2] = {0, 0};
    GetFormat(-kPartTreeBoxOffset227, int16_t(Node(node).level + 1), Node(node).formatKey, pair, sizeof pair);
    return {pair[0], pair[1]};
}

OffsetPair Turned(OffsetPair p, int32_t angle)
{
    RotateLargeVec(&p.h, &p.v, angle);
    return p;
}

// The scratch records of one two-column group while its members are put back in build order.
std::vector<OrgNodeRec> tempNodes;

// Builds the temporary tree of the level records (in sequence order, manager angles at the new
// direction): every node's level, parent, list links and formatKey, every group's type, first node and
// angle before the change. false when a record names no tree.
bool RebuildTree(const std::vector<TreeLevelInfoRec>& records, int16_t change)
{
    OrgTree& t = *gOrgTree;
    const int16_t n = int16_t(records.size());
    std::vector<int16_t> lastChild(size_t(n), 0);
    Node(0).formatKey = records[0].key;
    t.nodeCnt = 1;
    int16_t depth = 0, lastParent = 0;
    for (int16_t i = 1; i < n; ++i) {
        const TreeLevelInfoRec& r = records[size_t(i)];
        OrgNodeRec& node = Node(i);
        node.index = i;
        node.formatKey = r.key;
        const int32_t rel = int32_t(r.level) - 1;
        if (rel > depth) {
            lastParent = int16_t(i - 1);
            ++depth;
            if (t.mgrCnt >= int16_t(t.mgrs.size()))
                return false;
            OrgMgrRec& m = t.mgrs[size_t(t.mgrCnt)];
            m.type = r.mgrType;
            m.firstNode = i;
            m.angle = SetAngle(int32_t(r.mgrAngle) - change - (r.mgrType > 1 ? 90 : 0));
            node.mgr = t.mgrCnt++;
            node.level = depth;
            node.parent = lastParent;
            node.firstSibling = i;
            node.position = node.siblingCount = 1;
            Node(lastParent).firstChild = i;
        } else {
            if (rel < 1)
                return false;   // a second top record
            while (lastParent > 0 && Node(lastParent).level >= rel)
                lastParent = Node(lastParent).parent;
            const int16_t head = Node(lastParent).firstChild, last = lastChild[size_t(lastParent)];
            if (head == 0)
                return false;
            node.level = int16_t(rel);
            node.parent = lastParent;
            node.firstSibling = head;
            node.mgr = Node(head).mgr;
            node.prevSibling = last;
            Node(last).nextSibling = i;
            Node(head).siblingCount = int16_t(Node(head).siblingCount + 1);
            node.position = Node(head).siblingCount;
            depth = int16_t(rel);
        }
        lastChild[size_t(lastParent)] = i;
        ++t.nodeCnt;
    }
    for (int16_t i = 1; i < n; ++i)
        if (Node(i).prevSibling == 0)
            for (int16_t m = Node(i).nextSibling; m; m = Node(m).nextSibling)
                Node(m).siblingCount = Node(i).siblingCount;
    return true;
}

// Where the members of a two-column group lie on its second side.
bool OnSecondSide(int16_t position, int16_t count) { return position >= (count + 1) / 2 + 1; }

// The order of a two-column group's members (by their keys, in build order) as the layout puts them at
// angle: swapped halves at 0, reversed at 90, each half reversed at 180, as built at -90.
void ReorderTwins(std::vector<int16_t>& keys, int16_t angle)
{
    const size_t n = keys.size(), first = (n + 1) / 2;
    switch (SetAngle(angle)) {
    case 0:
        if (n >= 2)
            std::rotate(keys.begin(), keys.begin() + ptrdiff_t(n / 2), keys.end());
        break;
    case 90: std::reverse(keys.begin(), keys.end()); break;
    case 180:
        std::reverse(keys.begin(), keys.begin() + ptrdiff_t(first));
        std::reverse(keys.begin() + ptrdiff_t(first), keys.end());
        break;
    default: break;
    }
}

}  // namespace

void RotateLargeVec(int32_t* h, int32_t* v, int32_t angle)
{
    RotateVec(h, v, SetAngle(angle));
}

OSErr SetOffset(int16_t node, int32_t v, int32_t h)
{
    ElementRec e{};
    e.partId = -kPartTreeBoxOffset227;
    e.series = int16_t(Node(node).level + 1);
    e.category = Node(node).formatKey;
    return SetXOffset(&e, LargePointRec{v, h}, 1);
}

bool ChartIsRotated(int16_t mgrType, int32_t angle)
{
    const int16_t a = SetAngle(angle);
    switch (mgrType) {
    case 1:
    case 2:
    case 3: return a == 90 || a == 180;
    case 4:
    case 5: return a == 0 || a == 180;
    case 6: return a == 90;
    default: return false;
    }
}

int16_t NodeTempCompare(int16_t i, int16_t j)
{
    if (i == j)
        return 0;
    const int16_t a = tempNodes[size_t(i)].formatKey, b = tempNodes[size_t(j)].formatKey;
    return a < b ? -1 : a > b ? 1 : 0;
}

int16_t NodeTempSwap(int16_t i, int16_t j)
{
    if (i == j)
        return 0;
    std::swap(tempNodes[size_t(i)], tempNodes[size_t(j)]);
    return 1;
}

namespace {

void ExchangeOffset(int16_t self, OffsetPair selfOffset, int16_t other, OffsetPair otherOffset, int32_t angle)
{
    const OffsetPair s = Turned(selfOffset, -angle), o = Turned(otherOffset, -angle);
    const OrgNodeRec& n = Node(self);
    const bool flip = n.prevSibling == 0 || n.siblingCount == n.position + 1;
    const int64_t lateral = flip ? -int64_t(s.h) : int64_t(s.h);   // stored offsets may lie anywhere
    if (lateral == o.h)
        return;
    const OffsetPair change = Turned(OffsetPair{0, SaturateLCS(lateral - o.h)}, angle);
    SetOffset(other, change.v, change.h);   // an update that fails leaves this box's offset as it was
}

void ReverseNodeOffsets(int16_t head, int16_t change)
{
    const int32_t angle = int32_t(GroupOf(head).angle) + change;
    int16_t self = head, next = Node(head).nextSibling;
    OffsetPair selfOffset = ReadOffset(head), nextOffset = next ? ReadOffset(next) : OffsetPair{};
    for (int32_t steps = 0; next && steps < gOrgTree->nodeCnt; ++steps) {
        const int16_t after = Node(next).nextSibling;
        const OffsetPair afterOffset = after ? ReadOffset(after) : OffsetPair{};
        ExchangeOffset(self, selfOffset, next, nextOffset, angle);
        self = next;
        selfOffset = nextOffset;   // as read before the exchange changed it
        next = after;
        nextOffset = afterOffset;
    }
}

void ExchangeTwinOffsets(int16_t head, OrgMgrRec* mgr, int16_t change)
{
    struct Member {
        int16_t level, key, angle, newKey, newAngle;
        OffsetPair offset;
    };
    const int16_t count = Node(head).siblingCount;
    std::vector<Member> members;
    try {
        tempNodes.assign(size_t(count) + 1, OrgNodeRec{});
        members.reserve(size_t(count));
    } catch (const std::bad_alloc&) {
        tempNodes.clear();
        return;   // this group keeps its offsets
    }
    const int32_t newAngle = int32_t(mgr->angle) + change;
    int16_t j = 0;
    for (int16_t m = head; m && j < count; m = Node(m).nextSibling) {
        tempNodes[size_t(++j)] = Node(m);
        members.push_back(Member{Node(m).level, Node(m).formatKey,
                                 SetAngle(newAngle + (OnSecondSide(Node(m).position, count) ? 180 : 0)), 0, 0,
                                 ReadOffset(m)});
    }
    // Back into the order in which the group was first built (the zero record stays first), then as the
    // layout orders the group at its new angle.
    DoShellSort(int16_t(j + 1), [](int16_t a, int16_t b) { return NodeTempCompare(a, b); },
                [](int16_t a, int16_t b) { NodeTempSwap(a, b); });
    std::vector<int16_t> order;
    for (int16_t i = 1; i <= j; ++i)
        order.push_back(tempNodes[size_t(i)].formatKey);
    ReorderTwins(order, int16_t(SetAngle(newAngle)));
    for (size_t k = 0; k < members.size() && k < order.size(); ++k) {
        members[k].newKey = order[k];
        members[k].newAngle = SetAngle(newAngle + (OnSecondSide(int16_t(k + 1), count) ? 180 : 0));
    }
    int16_t m = head;
    for (const Member& member : members) {
        int32_t turn = 0;
        for (const Member& other : members)
            if (other.newKey == member.key)
                turn = other.newAngle;
        OffsetPair local = Turned(member.offset, -member.angle);
        local.h = 0;
        const OffsetPair placed = Turned(local, turn);
        if (placed.v != member.offset.v || placed.h != member.offset.h)
            SetOffset(m, SubLCS(placed.v, member.offset.v), SubLCS(placed.h, member.offset.h));
        m = Node(m).nextSibling;
    }
    tempNodes.clear();
}

}  // namespace

OSErr ReverseUserOffsets(int16_t change)
{
    const std::vector<TreeLevelInfoRec>& records = optLevelHdl;
    if (records.size() < 2)
        return noErr;
    if (gOrgTree || records.size() > 32767)
        return kOrgOutOfMemory;   // a chart is being built with the same arrays, or the records name no tree
    if (!AllocateOrgStorage(int16_t(records.size()), int16_t(records.size())))
        return kOrgOutOfMemory;
    if (RebuildTree(records, change)) {
        // Every group below a node before the node's own group.
        std::vector<int16_t> heads, pending{0};
        while (!pending.empty()) {
            const int16_t n = pending.back();
            pending.pop_back();
            if (n != 0 && Node(n).prevSibling == 0)
                heads.push_back(n);
            for (int16_t c = Node(n).firstChild; c; c = Node(c).nextSibling)
                pending.push_back(c);
        }
        for (auto it = heads.rbegin(); it != heads.rend(); ++it) {
            OrgMgrRec& m = GroupOf(*it);
            if (m.type == 4 || m.type == 5)
                ExchangeTwinOffsets(*it, &m, change);
            else if (ChartIsRotated(m.type, m.angle) != ChartIsRotated(m.type, int32_t(m.angle) + change))
                ReverseNodeOffsets(*it, change);
        }
    }
    DisposeOrgStorage(0);
    return noErr;
}
