// ElementTables.h - element tables as stored: the table header (ElementHeadClass), its slots
// (ElementTypeClass), the linked blocks hanging from them, and a whole table packed into one length-prefixed
// block that carries its own byte order (PackedElementHeadClass).
//
// Table header (A = 4; 20 bytes in memory and old Macintosh files, 24 in the wide layout):
//   OFFSET SIZE FIELD
//      0     4  label list: linked-handle placeholder (block kBlockLabelList 15)
//      4     1  byte-order flag: 1 little-endian, 0 big-endian; set to the order the table is written in
//      5     1  owns-handles flag
//      6     2  first display index (-1 none)
//      8     2  last display index
//     10     2  free-list head
//     12     4  spare data (poly list): linked-handle placeholder (block kBlockSpareData 12)
//     16     2  capacity (slots)
//     18     2  count (elements in use)
//     20     4  filler 0xCCCCCCCC, wide layout only
// Element record (A = 4; 128 bytes in memory, 98 in old Macintosh files, 112 in Windows version-5 and version-6
// common files, 132 in version-7 common files); memory offsets:
//     0 type, 2 value 2 and 4 value 4 (not in old Macintosh files), 8 class procedure, 12 flags, 16 bounds,
//    32 defining rectangle (an arc written older than version 7 stores its trailing rectangle here), 48 anchor,
//    56 text attributes (flag 0x20) or graphic attributes, 86 chart info, 92 data handle placeholder,
//    96 spare offset, 100 sub-table placeholder (flag 0x2000000), plain value (0x80000000) or the spare handle,
//   104 next, 106 previous, 108 value 108 and 112 trailing rectangle (version 7 and memory only).
//
// Linked blocks follow the table in this order, which is the stored format: spare data, label list, then for
// each displayed element in display order its data block and its sub-table block. A data block is translated by
// the element's type: points, nested tables, bitmaps, movies, multi-polygons, fast symbols, and packed text for
// text objects, bulleted texts, master and prototype items (TxPackedRecordClass, given the block's size);
// the bytes of any other type are carried unchanged.
//
// Values that mean something only in this process are never stored: in a file the class procedure and a
// label's owner table are written as 0 and rebuilt after reading; handle fields are presence marks. Slots that
// are not on the display list get no blocks, so their handle fields are written as 0 (a field saying "present"
// with no block behind it would read back as a stale id).
//
// Stored tables are checked before they drive anything: the capacity's slots must fit the bytes the input
// holds; the display list is walked at most capacity steps and a slot met twice or an index outside the table
// is a damaged table (kElemTableDamaged, 2190); nested tables lie at most kMaxTableNesting deep and a table met
// again inside itself is damaged (2190); a nested table that fails to translate fails the whole translation.
#pragma once

#include "fileio/drawingrecords/ElementPayloads.h"
#include "fileio/drawingrecords/LabelRecords.h"
#include "fileio/records/AttributeRecords.h"
#include "fileio/records/DataTranslator.h"

#include <vector>

namespace QVIO {

class ElementHeadClass;

// A handle member whose block is translated by F with an argument of type T. The source link, the
// destination link and the handle; the block type is chosen by the functor.
template <typename T, typename F>
class MixedHandle {
public:
    Handle GetHandle() const { return handle_; }
    void SetHandle(Handle h) { handle_ = h; }
    LinkInfo& GetDestinationLink() { return destination_; }
    void Translate(T& arg, QVStream& in, QVStream& out, TranslationData& td);

    friend QVStream& operator<<(QVStream& out, MixedHandle& h)
    {
        out.WriteLinkedHandle(h.destination_, h.handle_);
        return out;
    }
    friend QVStream& operator>>(QVStream& in, MixedHandle& h)
    {
        uint32_t raw = 0;
        in.ReadBlock(&raw, 4);
        h.handle_ = Handle::FromId(raw);
        return in;
    }

private:
    LinkInfo source_;
    LinkInfo destination_;
    BlockInfo block_;
    Handle handle_;
};

// A record field holding one further record by handle; the generic form lives with the stored lists.
template <typename Record>
class LinkHandle;

// A handle member whose block holds a nested element table.
template <>
class LinkHandle<ElementHeadClass> {
public:
    Handle GetHandle() const { return handle_; }
    void SetHandle(Handle h) { handle_ = h; }
    LinkInfo& GetDestinationLink() { return destination_; }
    void TranslateHandle(QVStream& in, QVStream& out, TranslationData& td, int16_t blockType);

    friend QVStream& operator<<(QVStream& out, LinkHandle& h)
    {
        out.WriteLinkedHandle(h.destination_, h.handle_);
        return out;
    }
    friend QVStream& operator>>(QVStream& in, LinkHandle& h)
    {
        uint32_t raw = 0;
        in.ReadBlock(&raw, 4);
        h.handle_ = Handle::FromId(raw);
        return in;
    }

private:
    LinkInfo source_;
    LinkInfo destination_;
    Handle handle_;
};

// The argument of a data handle's functor: the element's type and whether its data is a nested table.
struct HTypeData {
    int16_t type = 0;
    bool groupTable = false;
};

class DrawDataFunctor {
public:
    static void TranslateHandle(HTypeData& arg, const BlockInfo& block, QVStream& in, QVStream& out,
                                TranslationData& td, int16_t& blockType);
};

using DataHandle = MixedHandle<HTypeData, DrawDataFunctor>;
using SpareHandle = MixedHandle<SpareQueue, SpareDataFunctor>;

// What the later passes of a table translation need of one slot.
class ElementHandleInfo {
public:
    uint32_t GetFlags() const { return flags_; }
    int16_t GetDrawingType() const { return type_; }
    const LinkValue<int32_t>& GetOffsetInSpare() const { return spareLink_; }
    DataHandle& GetElementDataHandle() { return dataHandle_; }
    LinkHandle<ElementHeadClass>& GetSubTable() { return subTable_; }
    int16_t GetNextIndex() const { return next_; }

private:
    friend class ElementTypeClass;
    friend class ElementHeadClass;
    uint32_t flags_ = 0;
    int16_t type_ = 0;
    LinkValue<int32_t> spareLink_;
    int32_t spareOffsetRead_ = 0;
    DataHandle dataHandle_;
    LinkHandle<ElementHeadClass> subTable_;
    SpareHandle spareHandle_;
    bool field13IsSpareHandle_ = false;
    bool field13HandleSet_ = false;
    int32_t field13Mark_ = LinkInfo::kUnsetMark;   // output position of field 13 when it is the spare handle
    int16_t next_ = -1;
};

class ElementTypeClass : public DataTranslator {
public:
    struct data {
        uint16_t type = 0;
        uint16_t value2 = 0;
        uint32_t value4 = 0;
        uint32_t classProc = 0;
        uint32_t flags = 0;
        LargeRectClass::data bounds{};
        LargeRectClass::data defRect{};
        LargePointClass::data anchor{};
        TextElementClass::data text{};
        GraphicElementClass::data graphic{};
        ChartInfoClass::data chartInfo;
        DataHandle dataHandle;
        LinkValue<int32_t> spareOffset;
        LinkHandle<ElementHeadClass> subTable;
        SpareHandle spareHandle;
        int32_t plainValue = 0;
        int16_t next = -1;
        int16_t previous = -1;
        uint32_t value108 = 0;
        int32_t trailing[4] = {};   // left, top, right, bottom
    };

    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
    void Translate(ElementHandleInfo& info, QVStream& in, QVStream& out, TranslationData& td);
    void ReadData(data& d, uint32_t& flags, QVStream& in, TranslationData& td);
    void ReadData(data& d, QVStream& in, TranslationData& td);
    void WriteData(data& d, uint32_t flags, QVStream& out, TranslationData& td);
    void WriteData(data& d, QVStream& out, TranslationData& td);
    static void TranslateDrawData(int16_t type, const BlockInfo& block, QVStream& in, QVStream& out,
                                  TranslationData& td);
    // The stored size of one element record in a stream of these parameters.
    static int32_t StoredSize(const TranslationParams& params, const VPRInfo& vpr);
};

class ElementHeadClass : public VarDataTranslator {
public:
    struct data : BaseData {
        LabelListHandle labelList;
        int8_t byteOrder = 0;
        int8_t ownsHandles = 0;
        int16_t first = -1;
        int16_t last = -1;
        int16_t freeHead = -1;
        SpareHandle spare;
        int16_t capacity = 0;
        int16_t elementCount = 0;
    };

    const char* GetName() const { return "ElementHead"; }
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
    void ReadBaseData(BaseData& base, QVStream& in, TranslationData& td) override;
    void WriteBaseData(const BaseData& base, QVStream& out, TranslationData& td) override;
};

// A whole table in one length-prefixed block, read in the byte order its flag names whatever the order of
// the stream around it.
class PackedElementHeadClass : public DataTranslator {
public:
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
};

// Scans forward to the next block header and answers its type; the stream's end ends the scan with its
// end-of-data exception.
int16_t findNextBlockType(QVStream& stream);

}  // namespace QVIO
