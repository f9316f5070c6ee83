// OrgChartRecords.h - the part records of organisation charts: options (and their older form), boxes,
// box graphics, bars, offsets, lines, texts, limits, the level records of part 249, the tree structure,
// and the entry of the tree exception index.
//
// Stored sizes (memory / old Macintosh file / common and Windows version-5 file):
//   OrgOptionsClass 58/58/80   OldOrgOptionsClass 50/50/52   TreeBoxClass 8   OldTreeBoxClass 24
//   TreeBoxGraphicClass 38/34/40   OldTreeBoxGraphicClass, TreeBarClass 30/26/32   TreeBoxOffsetClass 8
//   TreeLineClass 36/32/40   TreeTextClass 34/30/36   TreeLimitClass 36/36/40   TreeLevelInfoClass 26/26/28
//   TreeNodeClass 4   tXTreeNodeClass 6
// Part 249 holds its levels one record after another, at format level 1 in the 26-byte form of older
// charts; the 40-byte records of part -249's series items are TreeLevelInfo40Class (ChartFormatAdapter.h).
// The tree exception index (item 1 of a tree part's per-point list) is a run of tXTreeNodeClass records.
#pragma once

#include "fileio/chartrecords/ChartRecordBase.h"

namespace QVIO {

struct TreeBoxData {
    int32_t value1 = 0, value2 = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.value1, d.value2); }
};
QVIO_RECORD_IO_DECL(TreeBoxData)
class TreeBoxClass : public FixedRecord<TreeBoxData> {};   // part 225, a tree part

// Fields 1 to 8, shared by both forms of the options. The three size values (box size and spacing) fall
// back to value 2 and the large point's coordinates where they are 0.
struct OrgOptionsHead {
    int32_t flags = 0;          // automatic box size and box rotation among them
    int32_t value2 = 0;
    int16_t frame = 0, grouping = 0, value5 = 0, structure = 0, value7 = 0;
    LargePointClass::data point{};
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io)
    {
        io(d.flags, d.value2, d.frame, d.grouping, d.value5, d.structure, d.value7, d.point);
    }
};

struct OrgOptionsData {
    OrgOptionsHead head{};
    PdFloat size1{}, size2{}, size3{};
    int16_t value12 = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io)
    {
        OrgOptionsHead::Fields(d.head, io); io(d.size1, d.size2, d.size3, d.value12);
    }
};
QVIO_RECORD_IO_DECL(OrgOptionsData)
class OrgOptionsClass : public FixedRecord<OrgOptionsData> {};   // part 224

struct OldOrgOptionsData {
    OrgOptionsHead head{};
    TreeBoxData boxes[3] = {};
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { OrgOptionsHead::Fields(d.head, io); io(d.boxes); }
};
QVIO_RECORD_IO_DECL(OldOrgOptionsData)
class OldOrgOptionsClass : public FixedRecord<OldOrgOptionsData> {};   // part 133

struct OldTreeBoxData {
    int32_t value1 = 0, value2 = 0;
    LargePointClass::data point1{}, point2{};
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.value1, d.value2, d.point1, d.point2); }
};
QVIO_RECORD_IO_DECL(OldTreeBoxData)
class OldTreeBoxClass : public FixedRecord<OldTreeBoxData> {};   // parts 140, 157

struct TreeBoxGraphicData {
    GraphicElementClass::data attributes{};
    LargePointClass::data boxSize{};   // height as v, width as h
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.attributes, d.boxSize); }
};
QVIO_RECORD_IO_DECL(TreeBoxGraphicData)
class TreeBoxGraphicClass : public FixedRecord<TreeBoxGraphicData> {};   // parts 226, 240, 247, 250

struct TreeAttributesData {
    GraphicElementClass::data attributes{};
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.attributes); }
};
QVIO_RECORD_IO_DECL(TreeAttributesData)
class OldTreeBoxGraphicClass : public FixedRecord<TreeAttributesData> {};   // part 184
class TreeBarClass : public FixedRecord<TreeAttributesData> {};             // part 228

struct TreeBoxOffsetData {
    LargePointClass::data offset{};
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.offset); }
};
QVIO_RECORD_IO_DECL(TreeBoxOffsetData)
class TreeBoxOffsetClass : public FixedRecord<TreeBoxOffsetData> {};   // parts 227, 248

struct TreeLineData {
    GraphicElementClass::data attributes{};
    int32_t value1 = 0;
    int16_t value2 = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.attributes, d.value1, d.value2); }
};
QVIO_RECORD_IO_DECL(TreeLineData)
class TreeLineClass : public FixedRecord<TreeLineData> {};   // parts 141, 251

struct TreeTextData {
    TextElementClass::data text{};
    int32_t value1 = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.text, d.value1); }
};
QVIO_RECORD_IO_DECL(TreeTextData)
class TreeTextClass : public FixedRecord<TreeTextData> {};   // part 145

struct TreeLimitData {
    int16_t value1 = 0;
    LargeRectClass::data rect1{}, rect2{};
    int16_t value2 = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.value1, d.rect1, d.rect2, d.value2); }
};
QVIO_RECORD_IO_DECL(TreeLimitData)
class TreeLimitClass : public FixedRecord<TreeLimitData> {};   // part 239

struct TreeLevelInfoData {
    int16_t values[5] = {};
    int32_t value6 = 0, value7 = 0;
    int16_t value8 = 0, value9 = 0;
    int32_t value10 = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io)
    {
        io(d.values, d.value6, d.value7, d.value8, d.value9, d.value10);
    }
};
QVIO_RECORD_IO_DECL(TreeLevelInfoData)
class TreeLevelInfoClass : public FixedRecord<TreeLevelInfoData> {};   // part 249, one record per level

struct TreeNodeData {
    int16_t value1 = 0, value2 = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.value1, d.value2); }
};
QVIO_RECORD_IO_DECL(TreeNodeData)
class TreeNodeClass : public FixedRecord<TreeNodeData> {};   // part 139, one record per node

struct tXTreeNodeData {
    int16_t value1 = 0, value2 = 0, value3 = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.value1, d.value2, d.value3); }
};
QVIO_RECORD_IO_DECL(tXTreeNodeData)
class tXTreeNodeClass : public FixedRecord<tXTreeNodeData> {};

}  // namespace QVIO
