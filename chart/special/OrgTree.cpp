// OrgTree.cpp - the organisation chart's tree: working storage, the tree from the outline's levels, manager
// records, and the reordering of sibling groups for rotated layouts.
#include "chart/special/OrgTree.h"

#include <algorithm>
#include <new>

OrgTree* gOrgTree = nullptr;

namespace {

OrgNodeRec& Node(int16_t i) { return gOrgTree->nodes[size_t(i)]; }

int32_t MinDist() { return std::max<int32_t>(2, gOrgTree->orgMinDist); }

int16_t Fold(int32_t angle)
{
    if (angle > 180)
        angle -= 360;
    else if (angle < -180)
        angle += 360;
    return int16_t(angle);
}

void AddOrgMgrItem(int16_t node, const OrgTreeOptions& options)
{
    OrgTree& t = *gOrgTree;
    if (size_t(t.mgrCnt) >= t.mgrs.size())
        return;
    OrgMgrRec& m = t.mgrs[size_t(t.mgrCnt)];
    m = {};
    m.type = t.mgrCnt == 0 ? 1 : ConvertOldGroupingToManager(options.grouping);
    if (m.type == 6)
        t.type6Flag = true;
    m.firstNode = node;
    m.minDistance = MinDist() + 1;
    int32_t angle = 0;
    switch (options.structure) {
    case 2: angle = 180; break;
    case 3: angle = 90; break;
    case 4: angle = -90; break;
    default: break;
    }
    if (t.mgrCnt > 0 && m.type > 1)
        angle -= 90;
    m.angle = Fold(angle);
    ++t.mgrCnt;
}

OrgNodeRec NewNode(int16_t n, int16_t level, int16_t parent, int16_t item, const OrgTreeOptions& options)
{
    OrgNodeRec r{};
    r.index = n;
    r.item = item;
    r.level = level;
    r.parent = parent;
    r.sequence = r.formatKey = int16_t(n + 1);
    r.minDistance = MinDist();
    r.boxShape = options.frame;
    return r;
}

void AddOrgChild(int16_t level, int16_t parent, int16_t item, const OrgTreeOptions& options)
{
    OrgTree& t = *gOrgTree;
    int16_t n = t.nodeCnt;
    OrgNodeRec r = NewNode(n, level, parent, item, options);
    r.mgr = std::min<int16_t>(t.mgrCnt, int16_t(t.mgrs.size() - 1));
    r.firstSibling = n;
    r.position = r.siblingCount = 1;
    Node(n) = r;
    Node(parent).firstChild = n;  // the root writes its own field with 0
    if (level > 0)
        AddOrgMgrItem(n, options);
    ++t.nodeCnt;
}

void AddOrgSibling(int16_t rel, int16_t* lastParent, int16_t item, const OrgTreeOptions& options)
{
    OrgTree& t = *gOrgTree;
    while (*lastParent > 0 && Node(*lastParent).level >= rel)
        *lastParent = Node(*lastParent).parent;
    int16_t n = t.nodeCnt;
    int16_t head = Node(*lastParent).firstChild;
    int16_t last = head;
    while (Node(last).nextSibling)
        last = Node(last).nextSibling;
    OrgNodeRec r = NewNode(n, rel, *lastParent, item, options);
    r.firstSibling = head;
    r.mgr = Node(head).mgr;
    r.prevSibling = last;
    Node(n) = r;
    Node(last).nextSibling = n;
    int16_t count = int16_t(Node(head).siblingCount + 1);
    int16_t position = 1;
    for (int16_t m = head; m; m = Node(m).nextSibling) {
        Node(m).position = position++;
        Node(m).siblingCount = count;
    }
    ++t.nodeCnt;
}

}  // namespace

bool AllocateOrgStorage(int16_t nodeCount, int16_t mgrCount)
{
    DisposeOrgStorage(0);
    gOrgTree = new (std::nothrow) OrgTree;
    if (!gOrgTree)
        return false;
    try {
        gOrgTree->nodes.assign(size_t(std::max<int16_t>(nodeCount, 1)), OrgNodeRec{});
        gOrgTree->mgrs.assign(size_t(std::max<int16_t>(mgrCount, 1)), OrgMgrRec{});
    } catch (const std::bad_alloc&) {
        DisposeOrgStorage(0);
        return false;
    }
    gOrgTree->scratch = NewOrgRgn();
    if (!gOrgTree->scratch || AllocateOrgRgnStorage(nodeCount) != noErr) {
        DisposeOrgStorage(0);
        return false;
    }
    return true;
}

void DisposeOrgStorage(int16_t freeTexts)
{
    if (!gOrgTree)
        return;
    for (OrgNodeRec& n : gOrgTree->nodes) {
        DisposeOrgRgn(n.region);
        n.region = nullptr;
        if (freeTexts && n.text) {
            DisposeHandle(n.text);
            n.text = nullptr;
        }
    }
    DisposeOrgRgn(gOrgTree->scratch);
    delete gOrgTree;
    gOrgTree = nullptr;
    DisposeOrgRgnStorage();
}

OSErr BuildTreeFromLevels(const std::vector<int16_t>& levels, const OrgTreeOptions& options)
{
    // Counts first: nodes, groups and depth of the range (items at or above the top item's level after it
    // do not belong to the tree).
    int16_t top = levels.empty() ? 0 : levels[0];
    int32_t nodeCount = levels.empty() ? 0 : 1, mgrCount = 0, depth = 0, most = 0;
    for (size_t j = 1; j < levels.size() && nodeCount < 32767; ++j) {
        int32_t rel = levels[j] - top;
        if (rel <= 0)
            continue;
        if (rel > depth) {
            ++depth;
            ++mgrCount;
        } else {
            depth = rel;
        }
        most = std::max(most, depth);
        ++nodeCount;
    }
    if (nodeCount == 0)
        return paramErr;
    if (!AllocateOrgStorage(int16_t(nodeCount), int16_t(std::max<int32_t>(mgrCount, 1))))
        return kOrgOutOfMemory;
    OrgTree& t = *gOrgTree;
    t.numOfLevels = int16_t(most + 1);
    t.orgMinDist = options.spacing >> 1;

    AddOrgChild(0, 0, 0, options);
    int16_t lastParent = 0;
    depth = 0;
    for (size_t j = 1; j < levels.size() && t.nodeCnt < nodeCount; ++j) {
        int32_t rel = levels[j] - top;
        if (rel <= 0)
            continue;
        int16_t item = int16_t(std::min<size_t>(j, 32767));
        if (rel > depth) {
            lastParent = int16_t(t.nodeCnt - 1);
            ++depth;
            AddOrgChild(int16_t(depth), lastParent, item, options);
        } else {
            AddOrgSibling(int16_t(rel), &lastParent, item, options);
            depth = rel;
        }
    }
    if (options.flags & kOrgRotateBox) {
        AdjustTree(0);
        CalcTreeCounts();
    }
    if (t.nodeCnt == 1)
        Node(0).firstChild = 0;
    for (int16_t j = 0; j < t.nodeCnt; ++j) {
        Node(j).angle = CalcSibAngle(j);
        if (j > 0 && Node(j).position == 1) {
            OrgMgrRec& m = t.mgrs[size_t(Node(j).mgr)];
            m.distance = std::max<int32_t>(m.distance, 1);
        }
    }
    return noErr;
}

int16_t ConvertOldGroupingToManager(int16_t grouping)
{
    switch (grouping) {
    case 3: return 2;
    case 4: return 3;
    case 5: return 4;
    case 6: return 5;
    default: return 1;  // 1, 2 and any code outside 1 to 6
    }
}

int16_t CountTree(int16_t start, int16_t target, int16_t* counter)
{
    // Pre-order over the first-child and next-sibling links, without recursion: sibling lists may be long.
    std::vector<int16_t> stack{start};
    while (!stack.empty()) {
        int16_t n = stack.back();
        stack.pop_back();
        ++*counter;
        if (n == target)
            return 1;
        if (Node(n).nextSibling && n != start)
            stack.push_back(Node(n).nextSibling);
        if (Node(n).firstChild)
            stack.push_back(Node(n).firstChild);
    }
    return 0;
}

void CalcTreeCounts()
{
    // One pre-order walk gives every node its 1-based position in the current order.
    OrgTree& t = *gOrgTree;
    for (int16_t i = 0; i < t.nodeCnt; ++i)
        Node(i).sequence = 0;
    int16_t counter = 0;
    std::vector<int16_t> stack{0};
    while (!stack.empty()) {
        int16_t n = stack.back();
        stack.pop_back();
        Node(n).sequence = ++counter;
        if (n != 0 && Node(n).nextSibling)
            stack.push_back(Node(n).nextSibling);
        if (Node(n).firstChild)
            stack.push_back(Node(n).firstChild);
    }
}

bool RotateThisManager(int16_t node)
{
    const OrgMgrRec& m = gOrgTree->mgrs[size_t(Node(node).mgr)];
    int16_t angle = m.angle == -180 ? 180 : m.angle;
    switch (m.type) {
    case 1:
    case 2:
    case 3:
        return angle == 90 || angle == 180;
    case 4:
    case 5:
        if (angle == 0)
            ExchangeTwins(node);
        else if (angle == 180)
            ExchangeHalfTwins(node);
        return angle == 90;
    case 6:
        return angle == 90;
    default:
        return false;
    }
}

void AdjustTree(int16_t root)
{
    // Post-order: every group below a node is reordered before the node's own list.
    std::vector<int16_t> heads;
    std::vector<int16_t> stack{root};
    while (!stack.empty()) {
        int16_t n = stack.back();
        stack.pop_back();
        if (n != 0 && Node(n).position == 1)
            heads.push_back(n);
        for (int16_t c = Node(n).firstChild; c; c = Node(c).nextSibling)
            stack.push_back(c);
    }
    // Children were pushed after their parents: reverse for children first.
    for (auto it = heads.rbegin(); it != heads.rend(); ++it) {
        int16_t head = *it;
        if (Node(head).position != 1 || Node(head).prevSibling != 0)
            continue;
        if (RotateThisManager(head)) {
            ReverseTreeList(head);
            CleanList(Node(Node(head).parent).firstChild);
        }
    }
}

int16_t ReverseTreeList(int16_t head)
{
    int16_t parent = Node(head).parent;
    int16_t prev = 0, n = head;
    while (n) {
        int16_t next = Node(n).nextSibling;
        Node(n).nextSibling = prev;
        Node(n).prevSibling = next;
        prev = n;
        n = next;
    }
    // prev is the new head; the old head is the new last node.
    Node(prev).siblingCount = Node(head).siblingCount;
    Node(parent).firstChild = prev;
    return head;
}

int16_t CleanList(int16_t head)
{
    int16_t n = Node(head).siblingCount;
    Node(head).prevSibling = 0;
    Node(Node(head).parent).firstChild = head;
    int16_t cur = head;
    for (int16_t i = 1; i <= n; ++i) {
        Node(cur).firstSibling = head;
        Node(cur).position = i;
        Node(cur).siblingCount = n;
        int16_t next = Node(cur).nextSibling;
        if (i == n || !next)
            break;
        Node(next).prevSibling = cur;
        cur = next;
    }
    Node(cur).nextSibling = 0;
    return cur;
}

void ExchangeTwins(int16_t head)
{
    int16_t count = Node(head).siblingCount;
    int16_t k = int16_t(Node(head).position + count / 2);
    if (k > count || k == 0 || count < 2)
        return;
    int16_t before = head, last = head;
    for (int16_t m = head; m; m = Node(m).nextSibling) {
        if (Node(m).position == k - 1)
            before = m;
        last = m;
    }
    int16_t lead = Node(before).nextSibling;
    if (!lead)
        return;
    Node(last).nextSibling = head;
    Node(before).nextSibling = 0;
    Node(lead).siblingCount = count;
    CleanList(lead);
}

void ExchangeHalfTwins(int16_t head)
{
    int16_t count = Node(head).siblingCount;
    int16_t k = int16_t(Node(head).position + (count + 1) / 2);
    if (k > count || k < 2)
        return;
    std::vector<int16_t> order;
    for (int16_t m = head; m; m = Node(m).nextSibling)
        order.push_back(m);
    std::reverse(order.begin(), order.begin() + (k - 1));
    std::reverse(order.begin() + (k - 1), order.end());
    int16_t parent = Node(head).parent;
    for (size_t i = 0; i < order.size(); ++i)
        Node(order[i]).nextSibling = i + 1 < order.size() ? order[i + 1] : 0;
    Node(order[0]).siblingCount = count;
    Node(parent).firstChild = order[0];
    CleanList(order[0]);
}

void ClearTreeSettings()
{
    OrgTree& t = *gOrgTree;
    for (int16_t i = 0; i < t.nodeCnt; ++i) {
        OrgNodeRec& n = Node(i);
        DisposeOrgRgn(n.region);
        n.region = nullptr;
        n.minDistance = MinDist();
        n.sibPosition = 0;
    }
    Node(0).minDistance = 0;
    for (int16_t i = 0; i < t.mgrCnt; ++i) {
        t.mgrs[size_t(i)].spacingWork = 0;
        t.mgrs[size_t(i)].minDistance = MinDist() + 1;
    }
    ClearOrgRgnLists();
    if (t.type6Flag)
        AdjustType6Rects();
}

void AdjustType6Rects()
{
    OrgTree& t = *gOrgTree;
    for (int16_t i = 1; i < t.nodeCnt; ++i) {
        OrgNodeRec& head = Node(i);
        if (head.prevSibling != 0 || t.mgrs[size_t(head.mgr)].type != 6)
            continue;
        bool leaves = true;
        int32_t widest = 0;
        for (int16_t m = i; m; m = Node(m).nextSibling) {
            leaves &= Node(m).firstChild == 0 && Node(m).level + 1 == t.numOfLevels;
            widest = std::max(widest, std::max(Node(m).width, kOrgSmallestBox));
        }
        if (leaves) {
            for (int16_t m = i; m; m = Node(m).nextSibling) {
                Node(m).width = widest;
                Node(m).distance = 0;
                Node(m).minDistance = -(widest >> 1);
                Node(m).sibOffset = 0;
            }
        } else {
            OrgMgrRec& g = t.mgrs[size_t(head.mgr)];
            g.angle = Fold(g.angle + 90);
            g.type = 1;
            for (int16_t m = i; m; m = Node(m).nextSibling)
                Node(m).angle = Fold(Node(m).angle + 90);
        }
    }
}
