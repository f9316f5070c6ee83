// OrgTree.cpp - the organisation chart's tree: working storage, the tree from the outline's levels, manager
// records, and the reordering of sibling groups for rotated layouts.
#include "chart/special/OrgTree.h"

#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"

#include <algorithm>
#include <cstring>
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
    m.type = t.mgrCnt == 0 ? 1 : GetTreeLevelMgrInfo(node, Node(node).level, options);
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

OrgNodeRec NewNode(int16_t n, int16_t level, int16_t parent, int16_t item)
{
    OrgNodeRec r{};
    r.index = n;
    r.item = item;
    r.level = level;
    r.parent = parent;
    r.sequence = r.formatKey = int16_t(n + 1);
    r.minDistance = MinDist();
    return r;
}

void AddOrgChild(int16_t level, int16_t parent, int16_t item, const OrgTreeOptions& options)
{
    OrgTree& t = *gOrgTree;
    int16_t n = t.nodeCnt;
    OrgNodeRec r = NewNode(n, level, parent, item);
    r.mgr = std::min<int16_t>(t.mgrCnt, int16_t(t.mgrs.size() - 1));
    r.firstSibling = n;
    r.position = r.siblingCount = 1;
    Node(n) = r;
    Node(n).boxShape = GetTreeLevelRectInfo(n, level, options);
    Node(parent).firstChild = n;  // the root writes its own field with 0
    t.lastChild[size_t(parent)] = n;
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
    int16_t last = t.lastChild[size_t(*lastParent)];
    OrgNodeRec r = NewNode(n, rel, *lastParent, item);
    r.firstSibling = head;
    r.mgr = Node(head).mgr;
    r.prevSibling = last;
    Node(n) = r;
    Node(n).boxShape = GetTreeLevelRectInfo(n, rel, options);
    Node(last).nextSibling = n;
    t.lastChild[size_t(*lastParent)] = n;
    // The new member's place; the members' counts follow the head's once the tree is made (renumbering
    // the whole list at every member made a group of 32,000 cost half a billion steps).
    Node(head).siblingCount = int16_t(Node(head).siblingCount + 1);
    Node(n).position = Node(head).siblingCount;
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

OSErr BuildTreeFromLevels(const std::vector<int16_t>& levels, const OrgTreeOptions& options,
                          const std::vector<TreeLevelInfoRec>& levelInfo)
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
    t.numOfNodes = int16_t(nodeCount);
    t.levelInfo = levelInfo;
    t.lastChild.assign(size_t(nodeCount), 0);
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
    for (int16_t j = 1; j < t.nodeCnt; ++j)
        if (Node(j).prevSibling == 0)
            for (int16_t m = Node(j).nextSibling; m; m = Node(m).nextSibling)
                Node(m).siblingCount = Node(j).siblingCount;
    t.lastChild.clear();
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

namespace {

// The lengths the layout takes from every node and group (box sides, margins, distances, the offset across,
// the spacing) come from stored records and may hold any 32-bit value, while the layout adds a few of them
// for each node on its way across the tree. Each is held within a bound at which their sum over the whole
// tree stays below 2^30, inside the 32-bit coordinates: 5,000 points in a tree of up to 128 boxes, less in
// larger ones, far beyond any box or distance a chart shows.
int32_t LongestTreeLength(int16_t nodeCount)
{
    return std::min<int32_t>(kOrgFarReach / 4, (1 << 27) / std::max<int32_t>(1, nodeCount));
}

void HoldLength(int32_t* length, int32_t longest) { *length = std::clamp(*length, -longest, longest); }

void HoldTreeLengths()
{
    OrgTree& t = *gOrgTree;
    const int32_t longest = LongestTreeLength(t.nodeCnt);
    HoldLength(&t.orgMinDist, longest);
    for (int16_t i = 0; i < t.nodeCnt; ++i) {
        OrgNodeRec& n = Node(i);
        for (int32_t* length : {&n.width, &n.height, &n.vMargin, &n.hMargin, &n.distance, &n.sibOffset})
            HoldLength(length, longest);
    }
    for (int16_t i = 0; i < t.mgrCnt; ++i)
        HoldLength(&t.mgrs[size_t(i)].distance, longest);
}

}  // namespace

void ClearTreeSettings()
{
    OrgTree& t = *gOrgTree;
    HoldTreeLengths();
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

// ---- level information -----------------------------------------------------------------------------------

namespace {

// Field offsets of a stored level record: the packed forms (40 and 26 bytes) and the older one with its
// 32-bit fields aligned to 4 (28 bytes).
struct LevelForm {
    size_t size;
    size_t distance, dragReference, mgrType, mgrAngle, mgrDistance;
    bool maps;
};
constexpr LevelForm kLevelForms[] = {
    {40, 10, 14, 18, 20, 22, true},
    {28, 12, 16, 20, 22, 24, false},
    {26, 10, 14, 18, 20, 22, false},
};

template <typename T>
T ReadField(const uint8_t* record, size_t offset)
{
    T value;
    std::memcpy(&value, record + offset, sizeof value);
    return value;
}

// True when every record's sequence names a record whose key names it back, and the keys are distinct.
bool MapsAreSound(const std::vector<TreeLevelInfoRec>& records)
{
    const int32_t count = int32_t(records.size());
    std::vector<bool> keySeen(size_t(count), false);
    for (int32_t k = 0; k < count; ++k) {
        int32_t s = records[size_t(k)].sequence;
        if (s < 1 || s > count || records[size_t(s - 1)].key != k + 1)
            return false;
        int32_t key = records[size_t(k)].key;
        if (key < 1 || key > count || keySeen[size_t(key - 1)])
            return false;
        keySeen[size_t(key - 1)] = true;
    }
    return true;
}

}  // namespace

std::vector<TreeLevelInfoRec> ReadTreeLevelInfo(const uint8_t* bytes, size_t size, int32_t expectedCount)
{
    const LevelForm* form = nullptr;
    for (const LevelForm& f : kLevelForms)
        if (size >= f.size && size % f.size == 0 && expectedCount > 0 && size / f.size == size_t(expectedCount))
            form = &f;
    for (const LevelForm& f : kLevelForms)
        if (!form && size >= f.size && size % f.size == 0)
            form = &f;
    std::vector<TreeLevelInfoRec> records;
    if (!form || !bytes)
        return records;
    const size_t count = std::min<size_t>(size / form->size, 32767);
    records.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = bytes + i * form->size;
        TreeLevelInfoRec& r = records[i];
        r = {};
        r.level = ReadField<int16_t>(p, 0);
        r.boxShape = ReadField<int16_t>(p, 2);
        r.dragType = ReadField<int16_t>(p, 4);
        r.prevSequence = ReadField<int16_t>(p, 6);
        r.angle = ReadField<int16_t>(p, 8);
        r.distance = ReadField<int32_t>(p, form->distance);
        r.dragReference = ReadField<int32_t>(p, form->dragReference);
        r.mgrType = ReadField<int16_t>(p, form->mgrType);
        r.mgrAngle = ReadField<int16_t>(p, form->mgrAngle);
        r.mgrDistance = ReadField<int32_t>(p, form->mgrDistance);
        if (form->maps) {
            r.sequence = ReadField<int16_t>(p, 26);
            r.key = ReadField<int16_t>(p, 28);
        }
    }
    // Older records carry no maps: they are the identity, 1-based as the new records' are.
    if (!form->maps || !MapsAreSound(records))
        for (size_t i = 0; i < count; ++i)
            records[i].sequence = records[i].key = int16_t(i + 1);
    return records;
}

std::vector<TreeLevelInfoRec> RetrieveTreeLevelInfo(int32_t expectedCount)
{
    for (int16_t part : {int16_t(-kPartTreeLevelInfo), int16_t(kPartTreeLevelInfo)}) {
        Handle stored = part < 0 ? GetFormatHandle(part, kPartTreeLevelInfoSeries, 0, 0, 0)
                                 : GetFormatHandle(part, 0, 0, 0, 0);
        if (!stored)
            continue;
        const size_t size = size_t(std::max<Size>(GetHandleSize(stored), 0));
        std::vector<uint8_t> bytes(size);
        if (size)
            std::memcpy(bytes.data(), *stored, size);
        DisposeHandle(stored);
        std::vector<TreeLevelInfoRec> records = ReadTreeLevelInfo(bytes.data(), size, expectedCount);
        if (part > 0)  // part 249 holds only the 26-byte form
            for (size_t i = 0; i < records.size(); ++i)
                records[i].sequence = records[i].key = int16_t(i + 1);
        if (!records.empty())
            return records;
    }
    return {};
}

namespace {

// The stored value for a node being added at level (0 the root): the record at its pre-order place when
// the records are one per node and that record lies at the level; else, scanning in order, the value of
// the record that last raised the deepest level seen, up to the first record at the level.
template <typename Field>
int16_t LevelLookup(int16_t node, int16_t level, int16_t fallback, Field field)
{
    const std::vector<TreeLevelInfoRec>& records = gOrgTree->levelInfo;
    if (records.empty())
        return fallback;
    // Nodes are made in outline order, so a node's pre-order place is its index; a first child is linked
    // to its parent only after the lookup, so it takes its parent's place.
    const OrgNodeRec& n = gOrgTree->nodes[size_t(node)];
    int32_t place = node > 0 && n.prevSibling == 0 && n.parent == node - 1 ? node - 1 : node;
    const int32_t wanted = level + 1;
    if (int32_t(records.size()) == gOrgTree->numOfNodes && place >= 0 && place < int32_t(records.size()) &&
        records[size_t(place)].level == wanted)
        return field(records[size_t(place)]);
    int16_t result = fallback;
    int32_t deepest = records[0].level;
    for (const TreeLevelInfoRec& r : records) {
        if (r.level > deepest) {
            result = field(r);
            deepest = r.level;
        }
        if (r.level == wanted) {
            result = field(r);
            break;
        }
    }
    return result;
}

}  // namespace

int16_t GetTreeLevelRectInfo(int16_t node, int16_t level, const OrgTreeOptions& options)
{
    int16_t shape = LevelLookup(node, level, options.frame, [](const TreeLevelInfoRec& r) { return r.boxShape; });
    return shape >= 1 && shape <= 4 ? shape : 1;
}

int16_t GetTreeLevelMgrInfo(int16_t node, int16_t level, const OrgTreeOptions& options)
{
    // Without level information the options hold an older grouping code; with it, a manager type.
    if (gOrgTree->levelInfo.empty())
        return ConvertOldGroupingToManager(options.grouping);
    int16_t type = LevelLookup(node, level, options.grouping, [](const TreeLevelInfoRec& r) { return r.mgrType; });
    return type >= 1 && type <= 6 ? type : 1;
}

const TreeLevelInfoRec* TreeLevelRecordForKey(int16_t key)
{
    const std::vector<TreeLevelInfoRec>& records = gOrgTree->levelInfo;
    if (key < 1 || key > int32_t(records.size()))
        return nullptr;
    int32_t s = records[size_t(key - 1)].sequence;
    return s >= 1 && s <= int32_t(records.size()) ? &records[size_t(s - 1)] : nullptr;
}

int16_t CalcDragType(int16_t node, int32_t* reference)
{
    const OrgNodeRec& n = Node(node);
    const int16_t type = gOrgTree->mgrs[size_t(n.mgr)].type;
    const int32_t own = n.sibOffset, previous = n.prevSibling ? Node(n.prevSibling).sibOffset : 0;
    const bool head = n.prevSibling == 0;
    const int32_t h = (n.siblingCount + 1) / 2 + 1;
    int16_t drag = 0;
    bool ownReference = true;
    switch (type) {
    case 1:
    case 3:
        drag = head ? 1 : 2;
        ownReference = head;
        break;
    case 2:
        drag = head ? 2 : 1;
        ownReference = head;
        break;
    case 4:
    case 5:
    case 6:
        if (n.position < h) {
            drag = head ? 1 : 2;
            ownReference = head;
        } else {
            drag = n.position == h ? 2 : 1;
            ownReference = n.position == h;
        }
        break;
    default:
        *reference = 0;
        return 0;
    }
    *reference = ownReference ? own : previous;
    return drag;
}

std::vector<TreeLevelInfoRec> MakeTreeLevelInfo(const std::vector<int16_t>& levels)
{
    const OrgTree& t = *gOrgTree;
    const int16_t top = levels.empty() ? 0 : levels[0];
    std::vector<TreeLevelInfoRec> records(size_t(std::max<int16_t>(t.nodeCnt, 0)), TreeLevelInfoRec{});
    for (int16_t i = 0; i < t.nodeCnt; ++i) {
        const OrgNodeRec& n = Node(i);
        if (n.sequence < 1 || n.sequence > t.nodeCnt)
            continue;  // the sequences are a pre-order numbering; never out of range after a build
        const OrgMgrRec& m = t.mgrs[size_t(n.mgr)];
        TreeLevelInfoRec& r = records[size_t(n.sequence - 1)];
        size_t item = size_t(std::max<int16_t>(n.item, 0));
        r.level = int16_t((item < levels.size() ? levels[item] : top) - top + 1);
        r.boxShape = n.boxShape;
        int32_t reference = 0;   // the stored record's field is not aligned for a pointer
        r.dragType = CalcDragType(i, &reference);
        r.dragReference = reference;
        r.prevSequence = int16_t(n.prevSibling + 1);
        r.angle = n.angle;
        r.distance = n.distance;
        r.mgrType = m.type;
        r.mgrAngle = m.type > 1 ? Fold(m.angle + 90) : m.angle;
        r.mgrDistance = m.distance;
        r.key = int16_t(i + 1);
        records[size_t(i)].sequence = n.sequence;
    }
    return records;
}

OSErr SaveTreeLevelInfo(const std::vector<TreeLevelInfoRec>& records)
{
    const Size bytes = Size(records.size() * sizeof(TreeLevelInfoRec));
    Handle h = NewHandle(bytes);
    if (!h)
        return kOrgOutOfMemory;
    if (bytes)
        std::memcpy(*h, records.data(), size_t(bytes));
    OSErr err = SetFormatHandle(h, int16_t(-kPartTreeLevelInfo), kPartTreeLevelInfoSeries, 0, 0);
    DisposeHandle(h);
    return err;
}
