// GatherRecords.h - the cell ranges a chart gathers its data from, as the document's gather list stores
// them, and the adapter of that list.
//
// The gather list holds one sub-list per chart (keyed by minus the chart id). Its items, by the adapter's
// rules (first that applies):
//   size 0                   nothing read or written
//   size 92                  92 bytes copied unchanged (whatever the id)
//   id 1, the entry's head   R = the plain head's size in the source (4 Macintosh forms, 8 Windows forms):
//                            smaller than R -31108; exactly R a plain head; larger an extended head
//   ids 0x6001-0x6003 of the title-link record's size: a title link (a cell of a data sheet or the title's
//                            own text)
//   id 0x1000 of 14 bytes starting with 0: an organisation chart's link to the outline (a count of 1 there
//                            is the older one-range form, a range list)
//   any other                a range list; the source's mark then moves to the item's end
// Windows forms: Windows version-5 files, common files, Windows memory (structures of alignment 4, 32-bit
// rectangles); Macintosh forms: old Macintosh files and Macintosh memory (alignment 2, QuickDraw Rects).
// Fields one form lacks are 0 when written to a form that has them. A 32-bit rectangle value read from a
// Windows form keeps its low 16 bits in the Macintosh form.
//   RangeHeadClass   selection count, gather state; + uint32 (Windows)               4 / 8
//   XRangeHeadClass  the plain head in its own structure, gather flags, sheet id, range count;
//                    + uint16 (Windows); then range count rectangles                   10 + 8n / 16 + 16n
//   RangeListClass   range count; + uint16, uint32 (Windows); then count ranges        2 + 12n / 8 + 24n
//   RangeClass       sheet id, range flags, then Rect (Macintosh) or uint32 + tagDataRect (Windows)
//   GatherTitleLinkClass  four int16, row and column int32, 128 text bytes             144 everywhere
//   OrgLinkClass     id 0x1000 of 14 bytes whose first int16 is 0: seven int16         14 everywhere
// A stored count drives a loop only when its records fit in the item: else -31110, and a range list that
// would end past its item is -31110 (never a record read from the next item).
#pragma once

#include "fileio/lists/ListClass.h"
#include "fileio/records/DataTranslator.h"
#include "fileio/records/RecordFields.h"

namespace QVIO {

class RangeHeadClass : public FixedDataTranslator {
public:
    struct data {
        int16_t selectionCount = 0;   // rows or columns of the gathered selection, by its orientation
        uint16_t gatherState = 0;
        uint32_t winHeadExtra = 0;    // Windows forms only
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
};
QVIO_RECORD_IO_DECL(RangeHeadClass::data)

class RangeClass : public FixedDataTranslator {
public:
    struct data {
        int16_t sheetID = 0;
        uint16_t rangeFlags = 0;
        Rect cells{};
        uint32_t winRangeExtra = 0;
        tagDataRect dataCells{};
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
};
QVIO_RECORD_IO_DECL(RangeClass::data)

// A bound on what a counted translator may read: the item's end, or none (-1: only the stream's end).
class ItemBoundTranslator : public VarDataTranslator {
public:
    explicit ItemBoundTranslator(int32_t itemSize = -1) : itemSize_(itemSize) {}

protected:
    ~ItemBoundTranslator() = default;
    // Notes where the item starts (call at its first byte).
    void StartItem(QVStream& in) { itemStart_ = in.GetMarker(); }
    // -31110 unless count records of recordBytes each fit between the mark and the item's (or stream's) end.
    void CheckRecords(QVStream& in, int32_t count, int32_t recordBytes) const;

private:
    int32_t itemSize_;
    int32_t itemStart_ = 0;
};

class XRangeHeadClass : public ItemBoundTranslator {
public:
    struct Base : BaseData {   // count: the range count
        RangeHeadClass::data head{};
        uint16_t gatherFlags = 0;
        int16_t sheetID = 0;
        uint16_t winTailExtra = 0;   // Windows forms only
    };
    using ItemBoundTranslator::ItemBoundTranslator;
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
    void ReadBaseData(BaseData& base, QVStream& in, TranslationData& td) override;
    void WriteBaseData(const BaseData& base, QVStream& out, TranslationData& td) override;
};

class RangeListClass : public ItemBoundTranslator {
public:
    struct Base : BaseData {   // count: the range count
        uint16_t winListExtra1 = 0;   // Windows forms only
        uint32_t winListExtra2 = 0;
    };
    using ItemBoundTranslator::ItemBoundTranslator;
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
    void ReadBaseData(BaseData& base, QVStream& in, TranslationData& td) override;
    void WriteBaseData(const BaseData& base, QVStream& out, TranslationData& td) override;
};

// The range record the range dialogs keep; no list stores it.
class DlgRangeListClass : public FixedDataTranslator {
public:
    struct data {
        int16_t value1 = 0;
        int8_t value2 = 0;
        uint8_t winValue3 = 0;    // Windows forms only
        uint32_t winValue4 = 0;   // Windows forms only
        RangeClass::data range{};
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
};
QVIO_RECORD_IO_DECL(DlgRangeListClass::data)

// Items 0x6001-0x6003 of a gather entry: an axis title's link to a cell, or its own text.
class GatherTitleLinkClass : public FixedDataTranslator {
public:
    struct data {
        int16_t zero = 0, sheetId = 0, one = 0, kind = 0;
        int32_t row = 0, column = 0;
        uint8_t text[128] = {};   // zero-terminated UTF-8, moved as bytes
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
};
QVIO_RECORD_IO_DECL(GatherTitleLinkClass::data)

// Item 0x1000 of an organisation chart's entry when it starts with 0: its link to the outline (zero, page
// id, flags, organisation index, three reserved). Taken for a range list it would read as an empty one and
// the page and index would be lost on every save.
class OrgLinkClass : public FixedDataTranslator {
public:
    struct data {
        int16_t zero = 0, pageId = 0;
        uint16_t flags = 0;
        int16_t orgIndex = 0;
        int16_t reserved[3] = {};
        template <typename Self, typename IO>
        static void Fields(Self& d, IO& io);
    };
    static constexpr int32_t kSize = 14;   // in every form
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
};
QVIO_RECORD_IO_DECL(OrgLinkClass::data)

class GatherAdapter : public ListAdapter {
public:
    static constexpr int32_t kBlockItemSize = 92;

    const char* GetName() const override { return "GatherAdapter"; }
    void Translate(QVStream& in, QVStream& out, int32_t size, int16_t id, int16_t currentId, int16_t level,
                   TranslationData& td) override;
};

}  // namespace QVIO
