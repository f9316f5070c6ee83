// TreeExceptions.cpp - exception trees of tree-chart parts: paths from the level list, node and entry
// slots, and the exception operations on them.
//
// Offsets: every position here is a byte offset from the start of the format list's block. Any call that
// makes or grows an item may move the block, so positions are looked up again after each such call and no
// pointer into the block is held across one; fields are read and written through memcpy (the list's
// items are 2-byte aligned only).
#include "chart/engine/TreeExceptions.h"

#include "chart/engine/ChartFonts.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/FormatExceptions.h"
#include "core/SparseList.h"
#include "drawing/core/LargeCoords.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int16_t kTreeSubList = -1;   // the tree's sub-list inside the part's item
constexpr int16_t kNodeItem = 1;
constexpr int16_t kEntryItem = 2;
constexpr uint32_t kFreeEntry = 0xFFFFFFFF;   // offsetFlags of a free entry; mask of the header entry

int16_t TreeKey(int16_t partId)
{
    int32_t p = std::abs(int32_t(partId));
    return static_cast<int16_t>(p > 32767 ? -32767 : -p);
}

// The position of the tree's sub-list (keyed -1 inside the part's item), or 0.
int32_t TreeSubList(Handle list, int16_t partId)
{
    int16_t key = TreeKey(partId);
    if (key == 0 || GetListType(list, 0, key) == 0)
        return 0;
    int32_t part = GetItemOffset(list, 0, key);
    if (part == 0 || GetListType(list, part, kTreeSubList) == 0)
        return 0;
    int32_t sub = GetItemOffset(list, part, kTreeSubList);
    return sub ? part + sub : 0;
}

// One of the two arrays of a tree: where it starts and how many slots it truly holds. The stored count
// is believed only as far as the item's size bears it out.
struct TreeArray {
    int32_t at = 0;       // byte of slot 0, 0 when the array is absent
    int16_t count = 0;    // slots within the item
};

TreeArray NodeArray(Handle list, int32_t sub)
{
    TreeArray a;
    int32_t off = GetItemOffset(list, sub, kNodeItem);
    int32_t size = off ? GetItemSize(list, sub, kNodeItem) : 0;
    if (size < int32_t(sizeof(XTreeNodeRec)))
        return a;
    int16_t stored;
    std::memcpy(&stored, *list + sub + off, sizeof stored);
    int32_t fits = size / int32_t(sizeof(XTreeNodeRec));
    a.at = sub + off;
    a.count = static_cast<int16_t>(stored < 1 ? 1 : (stored > fits ? fits : stored));
    return a;
}

TreeArray EntryArray(Handle list, int32_t sub)
{
    TreeArray a;
    int32_t off = GetItemOffset(list, sub, kEntryItem);
    int32_t size = off ? GetItemSize(list, sub, kEntryItem) : 0;
    if (size < int32_t(sizeof(XFormatRec)))
        return a;
    uint32_t stored;
    std::memcpy(&stored, *list + sub + off + offsetof(XFormatRec, offsetFlags), sizeof stored);
    int32_t fits = size / int32_t(sizeof(XFormatRec));
    if (fits > 32767)
        fits = 32767;
    a.at = sub + off;
    a.count = static_cast<int16_t>(stored < 1 || stored > uint32_t(fits) ? fits : stored);
    return a;
}

XTreeNodeRec ReadNode(Handle list, const TreeArray& nodes, int16_t i)
{
    XTreeNodeRec n{};
    std::memcpy(&n, *list + nodes.at + sizeof(XTreeNodeRec) * i, sizeof n);
    return n;
}

void WriteNode(Handle list, const TreeArray& nodes, int16_t i, const XTreeNodeRec& n)
{
    std::memcpy(*list + nodes.at + sizeof(XTreeNodeRec) * i, &n, sizeof n);
}

int32_t EntryAt(const TreeArray& entries, int16_t i)
{
    return entries.at + int32_t(sizeof(XFormatRec)) * i;
}

// A link read from the tree is followed only when it names a slot of the array.
bool InArray(int16_t i, const TreeArray& a)
{
    return i > 0 && i < a.count;
}

// Walks the path from the root: the node index it reaches, or -1 when a step is missing or the walk takes
// more steps than the tree has nodes (a cycle).
int16_t WalkPath(Handle list, const TreeArray& nodes, const int16_t* path)
{
    if (nodes.at == 0 || path[0] == kTreeNoNode)
        return -1;
    int16_t b = 0;
    int32_t steps = 0;
    for (int16_t k = 0; k < kTreePathMax && path[k] != 0; ++k) {
        if (path[k] < 1)
            return -1;
        b = ReadNode(list, nodes, b).firstChild;
        for (int16_t c = 1; InArray(b, nodes) && c < path[k]; ++c) {
            b = ReadNode(list, nodes, b).nextSibling;
            if (++steps > nodes.count)
                return -1;
        }
        if (!InArray(b, nodes) || ++steps > nodes.count)
            return -1;
    }
    return b;
}

int32_t TreeEntryOffset(Handle list, int16_t partId, const int16_t* path)
{
    int32_t sub = TreeSubList(list, partId);
    if (sub == 0)
        return 0;
    TreeArray nodes = NodeArray(list, sub);
    int16_t b = WalkPath(list, nodes, path);
    if (b < 0)
        return 0;
    int16_t e = ReadNode(list, nodes, b).entry;
    TreeArray entries = EntryArray(list, sub);
    return InArray(e, entries) ? EntryAt(entries, e) : 0;
}

// The level list of the list: its offset and number of levels; false when absent.
bool LevelList(Handle list, int32_t* at, int32_t* count)
{
    int32_t off = GetItemOffset(list, 0, kPartLevelInfoType);
    if (off == 0)
        return false;
    *at = off;
    *count = GetItemSize(list, 0, kPartLevelInfoType) / 2;
    return true;
}

// The walk of the level list as far as the latest path asked for: a build asks for its nodes in order, so
// each path continues the walk instead of starting it again (a tree of n nodes would cost n^2 steps). The
// walk is kept only for the same level list, compared whole.
struct LevelWalk {
    std::vector<int16_t> levels;
    int32_t done = 0;   // levels walked
    int16_t depth = 0;
    int16_t path[kTreePathMax] = {};
    bool valid = false;
};
LevelWalk gWalk;

OSErr TreePath(Handle list, int16_t n, int16_t path[kTreePathMax])
{
    path[0] = 0;
    int32_t at, count;
    if (!LevelList(list, &at, &count))
        return kChartErrNoLevelList;
    if (n < 0 || n > count) {
        path[0] = kTreeNoNode;
        return noErr;
    }
    LevelWalk& w = gWalk;
    const bool same = w.valid && int32_t(w.levels.size()) == count &&
                      (count == 0 || std::memcmp(w.levels.data(), *list + at, size_t(count) * 2) == 0);
    if (!same || n < w.done) {
        w.levels.resize(size_t(count));
        if (count)
            std::memcpy(w.levels.data(), *list + at, size_t(count) * 2);
        w.done = 0;
        w.depth = 0;
        w.valid = true;
    }
    int16_t j = w.depth;
    for (int32_t i = w.done; i < n; ++i) {
        const int16_t level = w.levels[size_t(i)];
        if (level == j + 1) {
            if (j == kTreePathMax - 1) {   // a 256th level leaves no room for the ending 0
                w.valid = false;
                path[0] = kTreeNoNode;
                return noErr;
            }
            w.path[j++] = 1;
        } else if (level >= 1 && level <= j) {
            if (w.path[level - 1] == 32767) {
                w.valid = false;
                path[0] = kTreeNoNode;
                return noErr;
            }
            ++w.path[level - 1];
            j = level;
        }
        // a level below 1 or more than one deeper than j is skipped
    }
    w.done = n;
    w.depth = j;
    std::memcpy(path, w.path, size_t(j) * sizeof path[0]);
    path[j] = 0;
    return noErr;
}

// Makes the part's item and the tree's sub-list when absent; the sub-list's position or 0.
int32_t MakeTreeSubList(Handle list, int16_t partId)
{
    int16_t key = TreeKey(partId);
    int32_t part = GetItemOffset(list, 0, key);
    if (part == 0 && (part = NewListItem(list, 0, kListKindBS, key)) == 0)
        return 0;
    if (GetListType(list, 0, key) == 0)
        return 0;   // the key holds a record, not a sub-list
    int32_t sub = GetItemOffset(list, part, kTreeSubList);
    if (sub == 0 && (sub = NewListItem(list, part, kListKindBS, kTreeSubList)) == 0)
        return 0;
    return GetListType(list, part, kTreeSubList) ? part + sub : 0;
}

int16_t NodeIndexIn(Handle list, int32_t subList);
int16_t EntryIndexIn(Handle list, int32_t subList);

// A new node linked in place of a 0 link; -1 on failure. which: 0 first child, 1 next sibling.
int16_t LinkNewNode(Handle list, int32_t sub, int16_t from, int which)
{
    int16_t fresh = NodeIndexIn(list, sub);
    if (fresh == 0)
        return -1;
    TreeArray nodes = NodeArray(list, sub);
    XTreeNodeRec n = ReadNode(list, nodes, from);
    (which == 0 ? n.firstChild : n.nextSibling) = fresh;
    WriteNode(list, nodes, from, n);
    return fresh;
}

int16_t MakePath(Handle list, int32_t sub, const int16_t* path)
{
    int16_t b = 0;
    int32_t steps = 0;
    for (int16_t k = 0; k < kTreePathMax && path[k] != 0; ++k) {
        if (path[k] < 1)
            return -1;
        int16_t child = ReadNode(list, NodeArray(list, sub), b).firstChild;
        if (child == 0)
            child = LinkNewNode(list, sub, b, 0);
        if (!InArray(child, NodeArray(list, sub)))
            return -1;
        b = child;
        for (int16_t c = 1; c < path[k]; ++c) {
            int16_t next = ReadNode(list, NodeArray(list, sub), b).nextSibling;
            if (next == 0)
                next = LinkNewNode(list, sub, b, 1);
            if (!InArray(next, NodeArray(list, sub)) || ++steps > NodeArray(list, sub).count)
                return -1;
            b = next;
        }
        if (++steps > NodeArray(list, sub).count)
            return -1;
    }
    return b;
}

bool MakeNodeArray(Handle list, int32_t sub)
{
    if (GetItemOffset(list, sub, kNodeItem) != 0)
        return NodeArray(list, sub).at != 0;
    const XTreeNodeRec root = {1, 0, 0};
    return SetListItem(list, sub, kNodeItem, &root, sizeof root) == noErr;
}

bool MakeEntryArray(Handle list, int32_t sub)
{
    if (GetItemOffset(list, sub, kEntryItem) != 0)
        return EntryArray(list, sub).at != 0;
    XFormatRec two[2] = {};
    two[0].mask = kFreeEntry;
    two[0].offsetFlags = 2;
    two[1].offsetFlags = kFreeEntry;
    return SetListItem(list, sub, kEntryItem, two, sizeof two) == noErr;
}

int32_t TreeEntry(Handle list, int16_t partId, const int16_t* path, int16_t create)
{
    if (int32_t found = TreeEntryOffset(list, partId, path); found != 0 || !create)
        return found;
    if (path[0] == kTreeNoNode)
        return 0;
    int32_t sub = MakeTreeSubList(list, partId);
    if (sub == 0 || !MakeNodeArray(list, TreeSubList(list, partId)))
        return 0;
    int16_t b = MakePath(list, TreeSubList(list, partId), path);
    if (b < 0 || !MakeEntryArray(list, TreeSubList(list, partId)))
        return 0;
    sub = TreeSubList(list, partId);
    int16_t e = ReadNode(list, NodeArray(list, sub), b).entry;
    if (!InArray(e, EntryArray(list, sub))) {
        if ((e = EntryIndexIn(list, sub)) == 0)
            return 0;
        sub = TreeSubList(list, partId);
        TreeArray nodes = NodeArray(list, sub);
        XTreeNodeRec n = ReadNode(list, nodes, b);
        n.entry = e;
        WriteNode(list, nodes, b, n);
    }
    return EntryAt(EntryArray(list, sub), e);
}

XFormatRec ReadEntry(Handle list, int32_t at)
{
    XFormatRec x{};
    std::memcpy(&x, *list + at, sizeof x);
    return x;
}

void WriteEntry(Handle list, int32_t at, const XFormatRec& x)
{
    std::memcpy(*list + at, &x, sizeof x);
}

int32_t NodeEntry(Handle list, int16_t partId, int16_t n)
{
    int16_t path[kTreePathMax];
    TreePath(list, n, path);
    return TreeEntryOffset(list, partId, path);
}

int16_t NodeIndexIn(Handle list, int32_t subList)
{
    TreeArray nodes = NodeArray(list, subList);
    if (nodes.at == 0)
        return 0;
    // Slots are never given back, so the free ones are those the last growth added, at the end: the
    // first of them is taken (a search from the start made every new node cost the whole array).
    int16_t free = 0;
    for (int16_t i = int16_t(nodes.count - 1); i >= 1 && ReadNode(list, nodes, i).nextSibling < 0; --i)
        free = i;
    if (free) {
        XTreeNodeRec n = ReadNode(list, nodes, free);
        n.nextSibling = 0;
        WriteNode(list, nodes, free, n);
        return free;
    }
    int16_t first = nodes.count;
    if (first > 32767 - kTreeGrowth)
        return 0;
    int32_t bytes = int32_t(sizeof(XTreeNodeRec)) * (first + kTreeGrowth);
    if (SetItemSize(list, subList, kNodeItem, bytes) != noErr)
        return 0;
    nodes = NodeArray(list, subList);
    XTreeNodeRec root = ReadNode(list, nodes, 0);
    root.nextSibling = static_cast<int16_t>(first + kTreeGrowth);
    nodes.count = root.nextSibling;
    WriteNode(list, nodes, 0, root);
    for (int16_t i = 0; i < kTreeGrowth; ++i)
        WriteNode(list, nodes, static_cast<int16_t>(first + i), {static_cast<int16_t>(i == 0 ? 0 : -1), 0, 0});
    return first;
}

int16_t EntryIndexIn(Handle list, int32_t subList)
{
    TreeArray entries = EntryArray(list, subList);
    if (entries.at == 0)
        return 0;
    // As for nodes: the free entries are the last growth's, at the end.
    int16_t free = 0;
    for (int16_t i = int16_t(entries.count - 1); i >= 1 && ReadEntry(list, EntryAt(entries, i)).offsetFlags == kFreeEntry;
         --i)
        free = i;
    if (free) {
        XFormatRec x = ReadEntry(list, EntryAt(entries, free));
        x.offsetFlags = 0;
        WriteEntry(list, EntryAt(entries, free), x);
        return free;
    }
    int16_t first = entries.count;
    if (first > 32767 - kTreeGrowth)
        return 0;
    if (SetItemSize(list, subList, kEntryItem, int32_t(sizeof(XFormatRec)) * (first + kTreeGrowth)) != noErr)
        return 0;
    entries = EntryArray(list, subList);
    XFormatRec header = ReadEntry(list, entries.at);
    header.offsetFlags = uint32_t(first + kTreeGrowth);
    WriteEntry(list, entries.at, header);
    entries.count = static_cast<int16_t>(first + kTreeGrowth);
    for (int16_t i = 0; i < kTreeGrowth; ++i) {
        XFormatRec x = {};
        x.offsetFlags = i == 0 ? 0 : kFreeEntry;
        WriteEntry(list, EntryAt(entries, static_cast<int16_t>(first + i)), x);
    }
    return first;
}

}  // namespace

int16_t IsTreeID(int16_t partId, int16_t chartType)
{
    int32_t p = std::abs(int32_t(partId));
    if (chartType == kChartTypeBullet)
        return p == 11 || p == 142;
    if (chartType == kChartTypeOrg) {
        switch (p) {
        case 145: case 225: case 226: case 227: case 228: case 240: case 247: case 248: case 250: case 251:
            return 1;
        default:
            return 0;
        }
    }
    return 0;
}

OSErr GetTreeXPath(int16_t, int16_t n, int16_t path[kTreePathMax])
{
    return TreePath(theFormatList, n, path);
}

int32_t GetTreeXOffset(int16_t partId, const int16_t* path)
{
    return TreeEntryOffset(theFormatList, partId, path);
}

int32_t NewTreeXEntry(int16_t partId, const int16_t* path, int16_t create)
{
    return TreeEntry(theFormatList, partId, path, create);
}

int16_t NewXTreeNodeIndex(int32_t subList)
{
    return NodeIndexIn(theFormatList, subList);
}

int16_t NewXTreeEntryIndex(int32_t subList)
{
    return EntryIndexIn(theFormatList, subList);
}

int16_t GetTreeXFlags(uint32_t* mask, int16_t partId, int16_t, int16_t n)
{
    int32_t at = NodeEntry(theFormatList, partId, n);
    if (at == 0)
        return 0;
    *mask = ReadEntry(theFormatList, at).mask;
    return 1;
}

OSErr GetTreeXFormat(FormatRequestRec* request)
{
    int32_t at = NodeEntry(theFormatList, request->partId, request->category);
    if (at == 0)
        return noErr;
    XFormatRec x = ReadEntry(theFormatList, at);
    if (request->size >= int32_t(sizeof(ElementAttributes)))
        ApplyChangeMask(static_cast<ElementAttributes*>(request->buffer), &x.attr, x.mask);
    if (x.mask & kXMaskOffset)
        SetOtherXInfo(request, &x);
    return noErr;
}

OSErr SetTreeXFormat(const ElementRec* element, uint32_t mask, const LargePointRec* offset, int16_t addFlag)
{
    Handle list = theFormatList;
    int16_t path[kTreePathMax];
    TreePath(list, element->category, path);
    int32_t at = TreeEntry(list, element->partId, path, addFlag);
    if (at == 0)   // nothing to withdraw, or no place for the node: nothing to do
        return addFlag && path[0] != kTreeNoNode ? OSErr(kListNoMemory) : OSErr(noErr);
    XFormatRec x = ReadEntry(list, at);
    if (mask != 0) {
        if (addFlag) {
            ElementAttributes from = StoredAttributes(element);
            ApplyChangeMask(&x.attr, &from, mask);
            x.mask |= mask;
        } else {
            x.mask &= ~(mask & ~kXMaskText);
        }
    }
    if (offset) {
        if (std::abs(int32_t(element->partId)) == kPartPieTopFace33) {
            x.hOffset = offset->h;
        } else {
            // The stored offset and the move may each lie anywhere in the range: the sum is held at its ends.
            x.vOffset = AddLCS(x.vOffset, offset->v);
            x.hOffset = AddLCS(x.hOffset, offset->h);
        }
        x.offsetFlags |= 0x1;
        x.mask |= kXMaskOffset;
        if (x.vOffset == 0 && x.hOffset == 0)
            x.mask &= ~kXMaskOffset;
    }
    if (!addFlag)
        x.mask &= ~(mask & ~kXMaskText);
    WriteEntry(list, at, x);
    if (!addFlag && (x.mask & ~kXMaskText) == 0)
        CleanupXTree(element->partId);
    return noErr;
}

OSErr CleanupXTree(int16_t partId)
{
    int32_t sub = TreeSubList(theFormatList, partId);
    if (sub != 0) {
        NodeArray(theFormatList, sub);
        EntryArray(theFormatList, sub);
    }
    return noErr;
}

OSErr TreeIDFontFixup(Handle list, int16_t partId, Handle fontMap)
{
    int32_t sub = TreeSubList(list, partId);
    TreeArray entries = sub ? EntryArray(list, sub) : TreeArray{};
    for (int16_t i = 1; i < entries.count; ++i) {
        if (ReadEntry(list, EntryAt(entries, i)).offsetFlags != kFreeEntry)
            FixAnExceptionFont(list, EntryAt(entries, i), fontMap, 0);
    }
    return noErr;
}

OSErr ZeroSeriesTreeXOffsets(Handle list, int16_t partId, int16_t level)
{
    int32_t at, count;
    if (!LevelList(list, &at, &count))
        return kChartErrNoLevelList;
    for (int32_t i = 0; i < count && i < 32767; ++i) {
        int16_t l;
        std::memcpy(&l, *list + at + 2 * i, sizeof l);
        if (l != level)
            continue;
        if (int32_t entry = NodeEntry(list, partId, static_cast<int16_t>(i + 1)); entry != 0)
            ZeroExceptionOffset(list, entry);
        LevelList(list, &at, &count);   // ZeroExceptionOffset moves nothing, but stay safe
    }
    return noErr;
}
