// OrgChart.cpp - the defaults of an organisation chart's parts and the older per-level records they carry
// forward.
#include "chart/special/OrgChart.h"

#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DefaultParts.h"
#include "chart/engine/FormatList.h"
#include "chart/special/OrgTree.h"
#include "toolbox/memory/Handles.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int16_t kOldLevelCounters = 257;
constexpr int32_t kDefaultBoxHeight = 9216;   // 36 points
constexpr int32_t kDefaultBoxWidth = 23040;   // 90 points

// Whether the chart still carries the tree structure of an older chart.
bool HasOldTreeStructure()
{
    Handle h = GetFormatHandle(kPartTreeNode, 0, 0, 0, 0);
    const bool present = h && GetHandleSize(h) > 0;
    if (h)
        DisposeHandle(h);
    return present;
}

// The chart's default graphic with its fill pattern and colour (its first and third bytes) set.
GraphicElement DefaultGraphic(uint8_t fillPattern, uint8_t fillColor)
{
    GraphicElement graphic{};
    GetDefaultGraphic(&graphic, 0);
    graphic.fillPattern = fillPattern;
    graphic.fillColor = fillColor;
    return graphic;
}

// The older records of the node a request is about, looked up once per request.
struct OldRecords {
    int16_t level = -1;
    int16_t count = -1;

    bool Found() const { return count >= 0; }

    // The older box of the node (its own default when it is not stored): 0 or the read's status.
    OSErr Box(OldOrgBoxRec* box) const
    {
        *box = OldOrgBoxRec{};
        return GetFormat(-kPartOldTreeBox140, int16_t(-level), count, box, sizeof *box);
    }
    OSErr Graphic(GraphicElement* graphic) const
    {
        *graphic = GraphicElement{};
        return GetFormat(-kPartOldTreeBoxGraphic, int16_t(-level), count, graphic, sizeof *graphic);
    }
};

OldRecords LookUpOldRecords(const FormatRequestRec* request)
{
    OldRecords old;
    if (!gOrgTree || gOrgTree->nodes.empty() || !HasOldTreeStructure())
        return old;
    const int16_t node = request->category > 0 ? int16_t(request->category - 1) : request->category;
    FindOldLevelAndCount(node, &old.level, &old.count);
    return old;
}

// The box of part 226 (and the size of 240): the older graphic and size when found.
OSErr DefaultBox(const OldRecords& old, uint8_t fillPattern, uint8_t fillColor, OrgBoxRec* box)
{
    box->graphic = DefaultGraphic(fillPattern, fillColor);
    box->height = kDefaultBoxHeight;
    box->width = kDefaultBoxWidth;
    if (!old.Found())
        return noErr;
    if (OSErr err = old.Graphic(&box->graphic); err > 0)
        return err;
    OldOrgBoxRec oldBox;
    if (OSErr err = old.Box(&oldBox); err > 0)
        return err;
    box->height = oldBox.height;
    box->width = oldBox.width;
    return noErr;
}

OSErr DefaultOptions(FormatRequestRec* request)
{
    OldOrgOptionsRec old{};
    if (OSErr err = GetFormat(kPartOldOrgOptions, 0, 0, &old, sizeof old); err > 0)
        return err;
    // The older record's leading fields are those of the options; a missing one answers the same defaults.
    OrgOptionsRec options{};
    std::memcpy(&options, old.head, sizeof old.head);
    options.flags |= kOrgRotateBox;
    options.nodeCount = 0;
    options.levelCount = 0;
    options.spacingShown.value = 4608.0;
    options.hMarginShown.value = 1843.2;
    options.vMarginShown.value = 1843.2;
    return AnswerDefault(request, &options, sizeof options);
}

}  // namespace

void FindOldLevelAndCount(int16_t target, int16_t* level, int16_t* count)
{
    *level = -1;
    *count = -1;
    if (!gOrgTree || gOrgTree->nodes.empty())
        return;
    const std::vector<OrgNodeRec>& nodes = gOrgTree->nodes;
    const int32_t n = int32_t(nodes.size());
    int16_t counter[kOldLevelCounters] = {1, 1};
    int32_t node = 0, depth = 0;
    bool backing = false;
    // Every step moves down, across to a higher index, or back to the root, so the walk is bounded by
    // the nodes twice over.
    for (int32_t steps = 0; steps <= 2 * n + 2; ++steps) {
        if (node < 0 || node >= n)
            return;
        const OrgNodeRec& p = nodes[size_t(node)];
        if (node == target) {
            *level = int16_t(depth);
            *count = counter[depth];
            return;
        }
        if (p.firstChild > 0 && !backing) {
            if (++depth >= kOldLevelCounters)
                return;   // deeper than the older charts could be
            ++counter[depth];
            node = p.firstChild;
        } else if (p.nextSibling > node) {
            ++counter[depth];
            backing = false;
            node = p.nextSibling;
        } else {
            backing = true;
            --depth;
            node = p.nextSibling;
            if (depth < 1)
                return;
        }
    }
}

int16_t CountOrgLevels(const std::vector<int16_t>& levels, int16_t* itemCount, int16_t* mgrCount)
{
    *itemCount = 0;
    *mgrCount = 0;
    if (levels.empty())
        return 1;
    int32_t depth = 0, deepest = 0, groups = 0;
    for (int16_t level : levels) {
        const int32_t rel = int32_t(level) - levels[0];
        if (rel > depth) {
            ++depth;
            ++groups;
            deepest = std::max(deepest, depth);
        } else {
            depth = rel;
        }
    }
    *itemCount = int16_t(std::min<size_t>(levels.size(), 32767));
    *mgrCount = int16_t(std::clamp<int32_t>(groups, 1, 32767));
    return int16_t(std::min<int32_t>(deepest + 1, 32767));
}

OSErr SaveOrgLevels(const std::vector<int16_t>& levels)
{
    const Size bytes = Size(levels.size() * sizeof(int16_t));
    Handle h = NewHandle(bytes);
    if (!h)
        return kOrgOutOfMemory;
    int16_t* out = reinterpret_cast<int16_t*>(*h);
    for (size_t i = 0; i < levels.size(); ++i)
        out[i] = int16_t(levels[i] - levels[0] + 1);
    OSErr err = SetFormatHandle(h, kPartLevelInfoType, 0, 0, 0);
    DisposeHandle(h);
    return err;
}

OSErr FormatOrgChart()
{
    return InitPartFormat(kPartGeneral, 0, 0, sizeof(GeneralRec));
}

OSErr DefaultOrgParts(FormatRequestRec* request)
{
    const int16_t part = int16_t(std::abs(int32_t(request->partId)));
    switch (part) {
    case kPartGeneral: return DefaultGeneral(request, kChartTypeOrg, 0x2000, false);
    case kPartAxis:         // the two axis fields the chart clears are 0 in the cleared buffer
    case kPartTreeNode:
    case kPartOldFrame:
    case kPartTreeLimit: return noErr;
    case kPartOldOrgOptions: {
        OldOrgOptionsRec old{};
        OrgOptionsRec head{};
        head.flags = 0x420;
        head.structure = 1;
        head.spacing = 4608;
        head.frame = 1;
        head.vMargin = 1843;
        head.hMargin = 1843;
        head.grouping = 1;
        std::memcpy(old.head, &head, sizeof old.head);
        uint8_t* bytes = reinterpret_cast<uint8_t*>(&old);
        // Each older record is read over the end of the one before it.
        uint8_t box[sizeof(OldOrgBoxRec)] = {};
        if (OSErr err = GetFormat(-kPartOldTreeBox157, 257, 0, box, sizeof box); err > 0)
            return err;
        std::memcpy(bytes + 26, box, sizeof box);
        OrgTextRec text{};
        if (OSErr err = GetFormat(-kPartTreeText, 257, 0, &text, sizeof text); err > 0)
            return err;
        StripTextTable(&text.text);
        std::memcpy(bytes + 34, &text, sizeof text);
        OrgLineRec line{};
        if (OSErr err = GetFormat(-kPartTreeLine141, 257, 0, &line, sizeof line); err > 0)
            return err;
        std::memcpy(bytes + 68, &line, sizeof line);
        return AnswerDefault(request, &old, sizeof old);
    }
    case kPartOldTreeBox140:
    case kPartOldTreeBox157: {
        const OldOrgBoxRec box{1032, 4608, kDefaultBoxHeight, kDefaultBoxWidth, 0, 0};
        return AnswerDefault(request, &box, sizeof box);
    }
    case kPartTreeLine141:
    case kPartTreeLine251: {
        OrgLineRec line{};
        GetDefaultGraphic(&line.graphic, 0);
        line.weight = 50;
        return AnswerDefault(request, &line, sizeof line);
    }
    case kPartTreeText: {
        OrgTextRec text{};
        GetDefaultText(&text.text);
        text.text.alignment = 2;
        return AnswerDefault(request, &text, sizeof text);
    }
    case kPartOldTreeBoxGraphic: {
        GraphicElement graphic{};
        GetDefaultGraphic(&graphic, 0);
        graphic.fillPattern = 2;
        graphic.fillColor = 1;
        return AnswerDefault(request, &graphic, sizeof graphic);
    }
    case kPartOrgOptions: return DefaultOptions(request);
    case kPartTreeBox: {
        const OldRecords old = LookUpOldRecords(request);
        if (old.Found()) {
            OldOrgBoxRec oldBox;
            if (OSErr err = old.Box(&oldBox); err > 0)
                return err;
        }
        const int32_t box[2] = {8, 4608};
        return AnswerDefault(request, box, sizeof box);
    }
    case kPartTreeBoxGraphic226: {
        OrgBoxRec box;
        if (OSErr err = DefaultBox(LookUpOldRecords(request), 3, 0, &box))
            return err;
        return AnswerDefault(request, &box, sizeof box);
    }
    case kPartTreeBoxOffset227:
    case kPartTreeBoxOffset248: {
        int32_t offset[2] = {0, 0};
        if (const OldRecords old = LookUpOldRecords(request); old.Found()) {
            OldOrgBoxRec oldBox;
            if (OSErr err = old.Box(&oldBox); err > 0)
                return err;
            offset[0] = oldBox.offsetV;
            offset[1] = oldBox.offsetH;
        }
        return AnswerDefault(request, offset, sizeof offset);
    }
    case kPartTreeBar: {
        GraphicElement graphic{};
        GetDefaultGraphic(&graphic, 0);
        return AnswerDefault(request, &graphic, sizeof graphic);
    }
    case kPartTreeBoxGraphic240: {
        // The node's box: a stored one lends its graphic and size, a defaulted one gives way to the second
        // box's own defaults. Line pattern 1 either way.
        OrgBoxRec box{};
        const OSErr read =
            GetFormat(-kPartTreeBoxGraphic226, request->series, request->category, &box, sizeof box);
        if (read > 0)
            return read;
        if (read == kChartDefaulted)
            if (OSErr err = DefaultBox(LookUpOldRecords(request), 2, 1, &box))
                return err;
        box.graphic.linePattern = 1;
        return AnswerDefault(request, &box, sizeof box);
    }
    case kPartTreeBoxGraphic247: {
        if (!LookUpOldRecords(request).Found())
            return noErr;   // the caller's buffer stands
        GraphicElement graphic{};
        GetDefaultGraphic(&graphic, 0);
        graphic.fillPattern = 1;
        graphic.linePattern = 1;
        return AnswerDefault(request, &graphic, sizeof graphic);
    }
    case kPartTreeBoxGraphic250: {
        OrgBoxRec box{};
        box.graphic = DefaultGraphic(3, 0);
        box.graphic.linePattern = 1;
        box.height = kDefaultBoxHeight;
        box.width = kDefaultBoxWidth;
        return AnswerDefault(request, &box, sizeof box);
    }
    default: return DefaultPart(request);
    }
}
