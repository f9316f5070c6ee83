// ElementTable.h - the element table: one relocatable handle holding a 20-byte header and 128-byte element
// slots, slot i at byte 20 + 128 * i. Slots are reused through a free list threaded through their next
// links; the drawing order is a doubly linked display list threaded through the same slots.
//
// This layout is also the stored form of a drawing (libraries and templates keep tables as they are,
// marked with their platform), so every record below is packed and its size checked. Handle and class
// procedure fields are 32-bit ids. Indexes are signed 16-bit; -1 means none.
//
// Invariants (kept by every operation here):
//  (1) first/last and the next/previous links of linked slots form one acyclic doubly linked list. A table
//      read from a document may break this; every walk is bounded by the slot count (ForEachLinked).
//  (2) The free list, from free head through next links, holds exactly the free slots.
//  (3) count = capacity - number of free slots; a table holds at most 32,000 elements (indexes 0-31,999).
#pragma once

#include "core/DocList.h"
#include "drawing/core/LargeCoords.h"
#include "framework/Utilities.h"

#include <set>
#include <type_traits>

#pragma pack(push, 2)

// Graphic attributes (30 bytes). Offsets: 0 fill pattern, 1 line pattern, 2 fill colour, 3 line colour,
// 4 fill back colour, 5 line back colour, 6 pen width (LCS), 8 blend kind, 9 dash code, 10 first shape
// size (a line's arrow half-width), 12 second shape size (its arrow length), 14 blend centre, 15 shade
// levels, 16-23 shadow record, 24 fill flags, 25 shade level, 26 option byte, 27 transparency, 28 spare.
struct GraphicElement {
    uint8_t fillPattern;
    uint8_t linePattern;
    uint8_t fillColor;
    uint8_t lineColor;
    uint8_t fillBackColor;
    uint8_t lineBackColor;
    int16_t penWidth;
    uint8_t blendKind;
    uint8_t dashCode;
    int16_t firstShapeSize;    // arrow-head half-width (points)
    int16_t secondShapeSize;   // arrow-head length (points); rounded-corner size (LCS)
    uint8_t blendCentre;
    uint8_t shadeLevels;
    uint8_t shadowColor;
    uint8_t shadowBackColor;
    uint8_t shadowPattern;
    int8_t shadowH;            // points
    int8_t shadowV;
    uint8_t shadowKind;        // 0 none, 1 drop, 2 outline echo, 3 soft; 255 in the copy that draws a shadow
    uint8_t shadowExtra[2];
    uint8_t fillFlags;
    uint8_t shadeLevel;
    uint8_t optionByte;
    uint8_t transparency;
    int16_t spare;
};
static_assert(sizeof(GraphicElement) == 30);

// Text attributes (30 bytes). Offsets: 0 font, 2 size, 3 style, 4 alignment, 5 colour, 6 number format,
// 8 label text id, 10 label table, 14-15 option bytes 1-2, 16 drop shadow (4 bytes), 20 format locale,
// 24 text flags, 25 option byte 3, 26-28 option bytes 4-6, 29 option byte 7.
struct TextElement {
    int16_t font;
    int8_t size;
    uint8_t style;
    uint8_t alignment;
    uint8_t color;
    int16_t numberFormat;
    int16_t labelTextId;
    Handle labelTable;
    uint8_t option1;
    uint8_t option2;
    uint8_t dropShadow[4];
    int32_t formatLocale;
    uint8_t textFlags;
    uint8_t option3;
    uint8_t option4to6[3];
    uint8_t option7;
};
static_assert(sizeof(TextElement) == 30);

union ElementAttributes {
    GraphicElement graphic;
    TextElement text;
};
static_assert(sizeof(ElementAttributes) == 30);

// One element slot (128 bytes); offsets in the comments.
struct ElementRec {
    int16_t type;               //   0 EDrawingType; 255 on a freed slot
    int16_t rotation;           //   2 rotation code: 0-100 none, 101-459 (code - 100) degrees clockwise
    int32_t reserved2;          //   4
    ProcPtr classProc;          //   8
    uint32_t flags;             //  12 ElementFlags
    LargeRectRec bounds;        //  16
    LargeRectRec defRect;       //  32
    LargePointRec origin;       //  48
    ElementAttributes attr;     //  56
    int16_t partId;             //  86 chart info
    int16_t series;             //  88
    int16_t category;           //  90
    Handle data;                //  92 point handle, member table, picture data ...
    int32_t polyOffset;         //  96 offset of the poly-list item, or a value of the class
    Handle subTable;            // 100 parts table, poly list of a poly-list element, or a plain value
    int16_t next;               // 104 display list; on a free slot, the next free slot
    int16_t previous;           // 106
    int32_t typeData[5];        // 108
};
static_assert(sizeof(ElementRec) == 128);

// Arc elements (kDrawingTypeArc): the origin is the ellipse's centre; typeData[1] and [2] are the
// horizontal and vertical radii (LCS, signed: drawing takes their absolute values), typeData[3] and [4]
// the start and end angles (1/256 degree, clockwise from twelve o'clock; 92160 is a full turn).
enum : int { kArcHRadius = 1, kArcVRadius = 2, kArcStartAngle = 3, kArcEndAngle = 4 };

// The table header (20 bytes).
struct ElementTableRec {
    Handle textList;            //  0 sparse list of label texts keyed by 16-bit text id
    uint8_t platform;           //  4 EPlatform of the maker
    uint8_t listsOwned;         //  5 1: text list and poly list belong to the table
    int16_t first;              //  6
    int16_t last;               //  8
    int16_t freeHead;           // 10
    Handle polyList;            // 12
    int16_t capacity;           // 16
    int16_t count;              // 18
};
static_assert(sizeof(ElementTableRec) == 20);

// Drawing defaults and chart selection of a drawing window (180 bytes, zero-filled when made).
struct OtherInfoRec {
    int16_t selTableChartElem;  //   0
    int16_t selElement;         //   2 the selected element's index
    int16_t selChartId;         //   4
    int16_t selChartElem;       //   6
    int16_t selPart;            //   8 kept
    uint8_t oneSelected;        //  10 set when a new element was selected alone
    uint8_t specialKinds;       //  11
    uint8_t severalSelected;    //  12 more than one element is selected
    uint8_t singleType;         //  13 the type of the single selected element, 0 unless exactly one
    GraphicElement graphicDefaults;   //  14
    TextElement textDefaults;         //  44
    GraphicElement newGraphic;        //  74
    TextElement newText;              // 104
    uint8_t pad134[2];          // 134
    Handle selTableChartTable;  // 136 kept
    Handle selectionHandle;     // 140
    Handle backgroundState;     // 144 kept
    int16_t backgroundId;       // 148 kept
    int16_t pad150;             // 150
    Handle masterState;         // 152 kept
    int16_t masterId;           // 156 kept
    int16_t pad158;             // 158
    Handle selChartTable;       // 160
    uint8_t rest[16];           // 164
};
static_assert(sizeof(OtherInfoRec) == 180);

#pragma pack(pop)

constexpr int32_t kElementTableHeaderSize = 20;
constexpr int32_t kElementSlotSize = 128;
constexpr int16_t kMaxElements = 32000;
constexpr int16_t kElementGrowth = 12;
constexpr uint8_t gl_Platform = 1;

using ElementTableHandle = THandle<ElementTableRec>;
using OtherInfoHandle = THandle<OtherInfoRec>;

enum ElementFlags : uint32_t {
    kElemFlagSelected = 0x1,
    kElemFlagRightAngleTurn = 0x2,
    kElemFlagGroupTable = 0x10,
    kElemFlagText = 0x20,
    kElemFlagTurned = 0x40,
    kElemFlagLocked = 0x80,
    kElemFlagHidden = 0x100,
    kElemFlagUnlinked = 0x200,
    kElemFlagArcNoStartSide = 0x800,
    kElemFlagArcNoEndSide = 0x1000,
    kElemFlagPolyList = 0x2000,
    kElemFlagHitDrawing = 0x4000,
    kElemFlagLiveChart = 0x8000,
    kElemFlagEditing = 0x10000,          // the element is in the editor's edit mode
    kElemFlagFromProto = 0x20000,
    kElemFlagRotationMask = 0xC0000,
    kElemFlagClosed = 0x100000,
    kElemFlagPlotFrameBounds = 0x200000,
    kElemFlagHitFilled = 0x1000000,
    kElemFlagSubTable = 0x2000000,
    kElemFlagDataPart = 0x10000000,
    kElemFlagTracking = 0x40000000,      // the tracked image of a mouse tracking
    kElemFlagPlainValue = 0x80000000,
    kElemFlagPDFIndex = 0x80000000,     // placed EPS: the sub-table word is its index in the document's PDF list
};

// Whether an element's sub-table field holds a table of its own (not a plain value stored there).
constexpr bool HoldsSubTable(uint32_t flags)
{
    return (flags & kElemFlagSubTable) && !(flags & kElemFlagPlainValue);
}

enum EDrawingType : int16_t {
    kDrawingTypeBezier = 2,
    kDrawingTypeLine = 3,
    kDrawingTypeOval = 4,
    kDrawingTypeRect = 5,
    kDrawingTypeArc = 6,
    kDrawingTypeRRect = 7,
    kDrawingTypePolyLine = 8,
    kDrawingTypePoly = 9,
    kDrawingTypeChart = 10,
    kDrawingTypeSymbol = 11,
    kDrawingTypePict = 13,
    kDrawingTypeEPS = 14,
    kDrawingTypeTIFF = 15,
    kDrawingTypeGroup = 16,
    kDrawingTypeLabel = 17,
    kDrawingTypeChart3D = 18,
    kDrawingTypeCPolyLine = 24,
    kDrawingTypeCPoly = 25,
    kDrawingTypeCBezier = 26,
    kDrawingTypeLineArrow = 29,
    kDrawingTypeNSymbol = 31,
    kDrawingTypeTX = 34,
    kDrawingTypeCMultiPoly = 35,
    kDrawingTypeSubscriber = 36,
    kDrawingTypePublisher = 37,
    kDrawingTypeUnChart = 41,
    kDrawingTypeUnChart3D = 42,
    kDrawingTypeMoov = 43,
    kDrawingTypeMultiPoly = 48,
    kDrawingTypeTXBullet = 49,
    kDrawingTypeMultiChart = 50,
    kDrawingTypeUnMultiChart = 51,
    kDrawingTypeOLE = 52,
    kDrawingTypeFSymbol = 53,
    kDrawingTypePict54 = 54,
    kDrawingTypePDF = 75,
    kDrawingTypeMetaFile = 76,
    kDrawingTypeValueLabel = 78,
    kDrawingTypeMaster = 100,   // 100-105
    kDrawingTypeProto = 120,    // 120-125
    kDrawingTypeFree = 255,
};

// The slot of index i in a locked or freshly dereferenced table.
inline ElementRec* ElementAt(ElementTableRec* table, int16_t index)
{
    return reinterpret_cast<ElementRec*>(reinterpret_cast<char*>(table) + kElementTableHeaderSize
                                         + kElementSlotSize * index);
}
inline ElementRec* ElementAt(ElementTableHandle table, int16_t index) { return ElementAt(*table, index); }

// True when h is a live handle holding a table header and every slot its capacity names: a stored or
// damaged table that fails this must not be walked.
bool IsElementTable(Handle h);

// 2190: an element table is damaged: a link names no slot of the table, a walk over a display list takes
// more steps than the table has slots (a cycle), or nested tables meet themselves or nest too deep. Every
// walk over a table ends with this code instead of looping or reading outside the handle.
constexpr OSErr kElemTableDamaged = 2190;

// Calls fn(index) for every element of the display list, front of the list first; when fn answers a bool,
// false ends the walk. The next link is read before fn runs, so fn may take the element out; the table
// is dereferenced afresh for every step. noErr, or kElemTableDamaged when the handle does not hold the
// slots its capacity names, a link lies outside the table, or the list has more elements than the table
// has slots: a damaged stored table is never read outside its slots and never walked without end.
template <typename Fn>
OSErr ForEachLinked(ElementTableHandle table, Fn fn)
{
    if (!IsElementTable(table))
        return kElemTableDamaged;
    int16_t i = (*table)->first;
    for (int32_t steps = 0; i != -1; ++steps) {
        if (i < 0 || i >= (*table)->capacity || steps >= (*table)->capacity)
            return kElemTableDamaged;
        int16_t next = ElementAt(table, i)->next;
        if constexpr (std::is_same_v<std::invoke_result_t<Fn&, int16_t>, bool>) {
            if (!fn(i))
                return noErr;
        } else {
            fn(i);
        }
        i = next;
    }
    return noErr;
}

// Nested tables deeper than this are taken for a damaged drawing: groups of groups and multi-charts nest a
// few levels, and the bound keeps a recursive walk's stack small.
constexpr int kMaxTableNesting = 64;

// The nested tables (member tables of groups, parts tables of charts) that one recursive walk has entered.
// In a sound drawing every nested table belongs to exactly one element, so a walk that meets a table a
// second time (a table holding itself, or two elements sharing one) is walking a damaged drawing: Enter
// answers kElemTableDamaged and the walk ends, where it would otherwise recurse without end or visit a
// shared table once per path to it.
class NestedTables {
public:
    // noErr when the table was not met before in this walk and lies at most kMaxTableNesting deep; it then
    // counts as met and the caller calls Leave when its walk of the table is over.
    OSErr Enter(Handle table);
    void Leave() { --depth_; }
    // True when the walk has entered the table (it may be walking it now).
    bool Met(Handle table) const { return met_.count(table.Id()) != 0; }

private:
    std::set<uint32_t> met_;
    int depth_ = 0;
};

// The window's drawing defaults and chart selection; null when the window has none or its block is too
// short to hold an OtherInfoRec.
OtherInfoHandle WindowOtherInfo(DocWindow window);

void InitOtherInfo(DocWindow window, int16_t make);
void InitDefaults(GraphicElement* graphic, TextElement* text);
int16_t MakeNewElemTable(ElementTableHandle* table, int16_t flag);
int16_t NewElement(DocWindow window, ElementTableHandle table);
int16_t AddElements(ElementTableHandle table, int16_t n);
// How many times, since start-up, a table was refused a slot because it already holds its most elements
// (kMaxElements): work that fails compares the count before and after, to tell a full table from a lack of
// memory (both answer a negative index).
int32_t ElementTableRefusals();
void InitAnElement(DocWindow window, ElementRec* element, int16_t text);
void InitFreeList(ElementTableHandle table, int16_t first);
void DeleteAnElement(ElementTableHandle table, int16_t index);
void MakeFree(ElementTableHandle table, int16_t index);
void RemoveElement(ElementTableHandle table, int16_t index);
void InsertBefore(ElementTableHandle table, int16_t index, int16_t before);
void InsertAfter(ElementTableHandle table, int16_t index, int16_t after);
void CopyElement(const ElementRec* source, ElementRec* destination);
void TakeOut(ElementTableHandle table, int16_t index, int16_t* chainHead);
int16_t CountTable(ElementTableHandle table, int16_t selectedOnly);
int16_t MakeNewElement(DocWindow window, ElementTableHandle table, int16_t type, ProcPtr classProc);
