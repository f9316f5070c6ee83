// ElementPayloads.h - the records an element table's linked blocks hold that are particular to drawings:
// chart info, the table's spare data (the point items of chart polylines, polygons, Bezier curves and
// multi-polygons, addressed by offset), fast-symbol lists, movie records, bitmaps and a page's extra draw
// data.
//
// Stored sizes (memory / old Macintosh file / wide layout = Windows version-5 and common files):
//   ChartInfoClass 6/6/8        FastSymbolRecordClass 16/16/20 (after a 4-byte count)
//   ImageClass header 128/128/136, then (bottom - top) x bytes-per-row pixel bytes
//   OtherDrawDataClass 160/144/188
//   movie record: memory 102 bytes; files a 90-byte big-endian structure, the poster picture's bytes, a
//   big-endian uint32 alias size and the alias record's bytes, whatever the file's own byte order.
//
// Bounds on stored data: spare items must lie in ascending order inside their block (-31110 for an item
// before the end of the one translated last or at an offset outside the block, -31119 for items running
// past the block, -31121 for an element type that has no spare item); a bitmap's pixel bytes, a fast-symbol
// list's records and a movie's poster and alias must fit the block that holds them (-31110).
#pragma once

#include "fileio/lists/LinkValue.h"
#include "fileio/records/AttributeRecords.h"
#include "fileio/records/DataTranslator.h"
#include "fileio/records/RecordFields.h"

#include <functional>
#include <queue>
#include <vector>

namespace QVIO {

// Which chart part, series and category built an element or a fast symbol. A = 2; a 0xCCCC filler follows
// in the wide layout.
class ChartInfoClass : public FixedDataTranslator {
public:
    struct data {
        int16_t partId = 0;
        int16_t series = 0;
        int16_t category = 0;
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
    QVStream& ReadData(data& d, QVStream& in, TranslationData& td);
    QVStream& WriteData(const data& d, QVStream& out, TranslationData& td);
};
QVIO_RECORD_IO_DECL(ChartInfoClass::data)

// One pending spare item: the element's type and its spare-offset link as written to the output element
// record (it knows where to rewrite the offset once the item's new place is known).
class PolygonBlocks;

class OffsetInSpareInfo {
public:
    OffsetInSpareInfo(int16_t type, const LinkValue<int32_t>& link) : type_(type), link_(link) {}
    int16_t GetDrawingType() const { return type_; }
    int32_t GetOffsetValue() const { return link_.GetValue(); }
    // Rewrites the offset in the output record; the output's mark is restored.
    void SetOffsetValue(int32_t offset) const { link_.WriteNewValue(offset); }
    bool operator>(const OffsetInSpareInfo& other) const { return GetOffsetValue() > other.GetOffsetValue(); }

private:
    int16_t type_;
    LinkValue<int32_t> link_;
};

// Smallest offset first.
using SpareQueue =
    std::priority_queue<OffsetInSpareInfo, std::vector<OffsetInSpareInfo>, std::greater<OffsetInSpareInfo>>;

// The functor of a table's spare handle: the output block holds the referenced items back to back in the
// order of their old offsets, then whatever followed the last of them; every referencing element's offset
// is rewritten to its item's new place (offsets count from the block's first data byte).
class SpareDataFunctor {
public:
    static void TranslateHandle(SpareQueue& queue, const BlockInfo& block, QVStream& in, QVStream& out,
                                TranslationData& td, int16_t& blockType);
    // blocks: made once for the pair of streams, the items' way as blocks where it can be taken.
    static void TranslateSpareData(int16_t type, QVStream& in, QVStream& out, TranslationData& td,
                                   PolygonBlocks& blocks);
};

class FastSymbolRecordClass : public FixedDataTranslator {
public:
    struct data {
        int16_t value0 = 0;
        ChartInfoClass::data chartInfo;
        LargePointClass::data position{};
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
};
QVIO_RECORD_IO_DECL(FastSymbolRecordClass::data)

// A fast-symbol block: an int32 count (copied, not used), then as many records as the block holds.
class FastSymbolClass : public VarDataTranslator {
public:
    void Translate(QVStream&, QVStream&, TranslationData&) override {}
    void Translate(const BlockInfo& block, QVStream& in, QVStream& out, TranslationData& td);
    void ReadBaseData(BaseData& base, QVStream& in, TranslationData& td) override;
    void WriteBaseData(const BaseData& base, QVStream& out, TranslationData& td) override;
};

// A movie element's data: the memory form (live references 0 when stored, the poster picture and the
// file's alias as handles) or the file form (always big-endian, packing 2). blockSize bounds what a file
// form may hold.
class MovieInstanceClass : public FixedDataTranslator {
public:
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
};

// A bitmap element's data: the header, then the pixel rows unchanged.
class ImageClass : public VarDataTranslator {
public:
    struct Header : BaseData {
        Rect bounds{};
        int16_t value8 = 0;
        int16_t rowBytes = 0;
        int16_t value12 = 0;
        int16_t value14 = 0;
        PdFloat value16{};
        PdFloat value26{};
        int32_t value36 = 0;
        int32_t value40 = 0;
        int32_t value44 = 0;
        int32_t values48[20] = {};
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
    void ReadBaseData(BaseData& base, QVStream& in, TranslationData& td) override;
    void WriteBaseData(const BaseData& base, QVStream& out, TranslationData& td) override;
    static void TranslateImageData(QVStream& in, QVStream& out, int16_t, int32_t, int32_t byteCount,
                                   TranslationData);
};

// A drawing page's extra draw data. The Macintosh layout (old Macintosh files, Macintosh memory) and the wide
// layout hold the same first members in another order; each has members of its own, zero from the other.
class OtherDrawDataClass : public FixedDataTranslator {
public:
    struct data {
        int16_t values0[5] = {};
        int8_t values10[4] = {};
        GraphicElementClass::data graphic1{};
        TextElementClass::data text1{};
        GraphicElementClass::data graphic2{};
        TextElementClass::data text2{};
        uint16_t value134 = 0;
        NoSaveHandle<ZeroAlways> handles136[3] = {};
        int16_t value148 = 0;
        uint16_t value150 = 0;
        NoSaveHandle<ZeroIfZero> handle152{};
        int16_t value156 = 0;
        uint8_t value158 = 0;
        uint8_t value159 = 0;
        int16_t wide1 = 0;
        NoSaveHandle<ZeroAlways> wideHandle{};
        int32_t wide2 = 0;
        int32_t wide3to5[3] = {};
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
    QVStream& ReadData(data& d, QVStream& in, TranslationData& td);
    QVStream& WriteData(const data& d, QVStream& out, TranslationData& td);
};
QVIO_RECORD_IO_DECL(OtherDrawDataClass::data)

namespace element_detail {
// Bytes from the input's mark to end, or throws -31110 when fewer than need remain.
void RequireBytes(QVStream& in, int32_t end, int64_t need);
// Copies count bytes unchanged in chunks.
void CopyBytes(QVStream& in, QVStream& out, int32_t count);
}  // namespace element_detail

}  // namespace QVIO
