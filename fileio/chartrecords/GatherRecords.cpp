// GatherRecords.cpp - the stored ranges of a chart's gather entry and the gather list's adapter.
#include "fileio/chartrecords/GatherRecords.h"

#include "fileio/streams/StreamUtils.h"

#include <algorithm>

namespace QVIO {

namespace {

// Copies the items of a chart's gather list from one stream to another, writing each record in the
// output stream's own form. GatherAdapter::Translate picks a translator from the item's id and
// size, then leaves the input mark at the item's end. Fixed records pass through a data struct
// whose Fields template serves both reading and writing; counted ones read a base, check its count
// against the bytes left, then loop over their records. Each stream's VPRInfo decides its layout,
// so the two sides may differ in alignment and rectangle width.
constexpr int16_t kTitleLinkFirst = 0x6001;
constexpr int16_t kTitleLinkLast = 0x6003;
constexpr int16_t kOrgLinkId = 0x1000;

// Alignment, optional fields, rectangle width and the record sizes given to CheckRecords all hang
// on this one test, so they change together. Whatever it rejects is handled as a Macintosh form.
bool WindowsForm(const VPRInfo& vpr)
{
    return vpr.IsWin50FileOrCommonFile() || vpr.IsWinMem();
}

uint32_t FormAlignment(QVStream& s)
{
    return WindowsForm(s.GetVPRInfo()) ? 4 : 2;
}

// A rectangle of a Windows form kept beside its Macintosh form: the low 16 bits of each value.
Rect LowHalves(const tagDataRect& r)
{
    // 70000 (0x11170) becomes 4464 and 40000 becomes -25536, while -1 stays -1. Going through
    // uint32_t masks the bit pattern, so negative values need no special case.
    auto low = [](int32_t v) { return static_cast<int16_t>(static_cast<uint32_t>(v) & 0xFFFF); };
    return Rect{low(r.top), low(r.left), low(r.bottom), low(r.right)};
}

// Signs are kept, but high halves dropped by LowHalves do not come back: 70000 saved in a
// Macintosh form returns as 4464.
tagDataRect Widened(const Rect& r)
{
    return tagDataRect{r.top, r.left, r.bottom, r.right};
}

// The rectangle of one range or extended head in the stream's form: a Windows form stores the 32-bit rectangle,
// a Macintosh form the QuickDraw one; reading either sets the other.
template <typename IO, typename R, typename D>
void RectFields(IO& io, R& cells, D& dataCells)
{
    // The assignments sit under if constexpr because WriteRect passes const rectangles, for which
    // they would not compile.
    if (WindowsForm(io.Vpr())) {
        io(dataCells);
        if constexpr (IO::kReading)
            cells = LowHalves(dataCells);
    } else {
        io(cells);
        if constexpr (IO::kReading)
            dataCells = Widened(cells);
    }
}

void ReadRect(QVStream& in, Rect& cells, tagDataRect& dataCells)
{
    FieldReader io(in);
    RectFields(io, cells, dataCells);
}

void WriteRect(QVStream& out, const Rect& cells, const tagDataRect& dataCells)
{
    FieldWriter io(out);
    RectFields(io, cells, dataCells);
}

// Opens a structure (or array) on each stream with the alignment of its own form.
void BeginBoth(QVStream& in, QVStream& out, bool array)
{
    if (array)
        in.BeginArrayIO(FormAlignment(in));
    else
        in.BeginStructIO(FormAlignment(in));
    // The input structure is opened even when the output takes no data, since the item must still
    // be read through.
    if (!out.DataOutput())
        return;
    if (array)
        out.BeginArrayIO(FormAlignment(out));
    else
        out.BeginStructIO(FormAlignment(out));
}

// Whether the next 16-bit value of the stream is 0; the mark stays where it was.
bool FirstWordIsZero(QVStream& in)
{
    // Starts at 1 so that a read which leaves it unset does not count as a 0.
    int16_t first = 1;
    in >> first;
    // Takes back the two bytes just read, so the chosen translator starts at the item's first
    // byte.
    in.SetMarker(-2, kStreamFromCurrent);
    return first == 0;
}

}  // namespace

// ---- Plain head ---------------------------------------------------------------------------------------------

template <typename Self, typename IO>
void RangeHeadClass::data::Fields(Self& d, IO& io)
{
    const bool windows = WindowsForm(io.Vpr());
    io.Struct(windows ? 4 : 2, [&] {
        io(d.selectionCount, d.gatherState);
        io.OnlyIf(windows, d.winHeadExtra);
    });
}
// This record's alignment depends on the form, so Fields opens the structure itself; records with
// one fixed alignment name it in QVIO_RECORD_STRUCT_IO instead.
QVIO_RECORD_IO(RangeHeadClass::data)

void RangeHeadClass::Translate(QVStream& in, QVStream& out, TranslationData&)
{
    // A fresh data starts zeroed, which is where the 0 for winHeadExtra comes from when a
    // Macintosh source goes to a Windows form.
    data d;
    in >> d;
    out << d;
}

// ---- One range ----------------------------------------------------------------------------------------------

template <typename Self, typename IO>
void RangeClass::data::Fields(Self& d, IO& io)
{
    // The fields add up to 2 + 2 + 8 = 12 bytes in a Macintosh form and 2 + 2 + 4 + 16 = 24 in a
    // Windows form. RangeListClass::Translate passes these sizes to CheckRecords, so a field added
    // here must be counted there too.
    const bool windows = WindowsForm(io.Vpr());
    io.Struct(windows ? 4 : 2, [&] {
        io(d.sheetID, d.rangeFlags);
        io.OnlyIf(windows, d.winRangeExtra);
        RectFields(io, d.cells, d.dataCells);
    });
}
QVIO_RECORD_IO(RangeClass::data)

void RangeClass::Translate(QVStream& in, QVStream& out, TranslationData&)
{
    data d;
    in >> d;
    out << d;
}

// ---- Counted translators ------------------------------------------------------------------------------------

void ItemBoundTranslator::CheckRecords(QVStream& in, int32_t count, int32_t recordBytes) const
{
    // Tested first because a negative count would pass the size test below: its product is never
    // more than the bytes left.
    if (count < 0)
        LException::Throw(kQVErrReadingFile, "a negative range count");
    // Without an item size, only the stream itself limits the count.
    if (itemSize_ < 0) {
        CheckCount(in, count, recordBytes);
        return;
    }
    // A 26-byte Macintosh range list at 100 has its mark at 102 after the count, leaving 24 bytes:
    // two 12-byte ranges fit, three (36) are refused. The 64-bit arithmetic keeps a large count
    // from overflowing the product.
    const int64_t left = static_cast<int64_t>(itemStart_) + itemSize_ - in.GetMarker();
    if (static_cast<int64_t>(count) * recordBytes > left)
        LException::Throw(kQVErrReadingFile, "ranges past their item");
}

namespace {

template <typename IO, typename B>
void XRangeHeadBaseFields(IO& io, B& b)
{
    // The count is 16 bits in the stream though the loop uses an int32_t. In a Windows form the
    // base takes 8 + 2 + 2 + 2 + 2 = 16 bytes, so the rectangles start on a multiple of 4.
    io(b.head, b.gatherFlags, b.sheetID, StoredAs<int16_t>(b.count));
    io.OnlyIf(WindowsForm(io.Vpr()), b.winTailExtra);
}

template <typename IO, typename B>
void RangeListBaseFields(IO& io, B& b)
{
    const bool windows = WindowsForm(io.Vpr());
    io(StoredAs<int16_t>(b.count));
    io.OnlyIf(windows, b.winListExtra1);
    io.OnlyIf(windows, b.winListExtra2);
}

}  // namespace

void XRangeHeadClass::ReadBaseData(BaseData& base, QVStream& in, TranslationData&)
{
    // The cast requires that the caller pass this class's own Base, as Translate does.
    FieldReader io(in);
    XRangeHeadBaseFields(io, static_cast<Base&>(base));
}

void XRangeHeadClass::WriteBaseData(const BaseData& base, QVStream& out, TranslationData&)
{
    if (!out.DataOutput())
        return;
    FieldWriter io(out);
    XRangeHeadBaseFields(io, static_cast<const Base&>(base));
}

void XRangeHeadClass::Translate(QVStream& in, QVStream& out, TranslationData& td)
{
    // Must come before any read, because CheckRecords measures the item's end from this mark.
    StartItem(in);
    BeginBoth(in, out, false);
    Base base;
    ReadBaseData(base, in, td);
    WriteBaseData(base, out, td);
    // The mark now stands at the first rectangle, so the bytes left are those for rectangles
    // alone. The sizes are those of the input form, whatever the output's.
    CheckRecords(in, base.count, WindowsForm(in.GetVPRInfo()) ? 16 : 8);
    BeginBoth(in, out, true);
    for (int32_t i = 0; i < base.count; ++i) {
        Rect cells{};
        tagDataRect dataCells{};
        // Sets both rectangles whichever form was read, so WriteRect can write either one.
        ReadRect(in, cells, dataCells);
        if (out.DataOutput())
            WriteRect(out, cells, dataCells);
    }
    EndArrayIO(in, out);
    EndIO(in, out);
}

void RangeListClass::ReadBaseData(BaseData& base, QVStream& in, TranslationData&)
{
    FieldReader io(in);
    RangeListBaseFields(io, static_cast<Base&>(base));
}

void RangeListClass::WriteBaseData(const BaseData& base, QVStream& out, TranslationData&)
{
    if (!out.DataOutput())
        return;
    FieldWriter io(out);
    RangeListBaseFields(io, static_cast<const Base&>(base));
}

void RangeListClass::Translate(QVStream& in, QVStream& out, TranslationData& td)
{
    StartItem(in);
    BeginBoth(in, out, false);
    Base base;
    ReadBaseData(base, in, td);
    WriteBaseData(base, out, td);
    CheckRecords(in, base.count, WindowsForm(in.GetVPRInfo()) ? 24 : 12);
    BeginBoth(in, out, true);
    // One object serves all passes: its Translate builds new data each time, so nothing carries
    // over between ranges.
    RangeClass range;
    for (int32_t i = 0; i < base.count; ++i)
        range.Translate(in, out, td);
    EndArrayIO(in, out);
    EndIO(in, out);
}

// ---- Dialog range -------------------------------------------------------------------------------------------

template <typename Self, typename IO>
void DlgRangeListClass::data::Fields(Self& d, IO& io)
{
    const bool windows = WindowsForm(io.Vpr());
    io(d.value1, d.value2);
    io.OnlyIf(windows, d.winValue3);
    io.OnlyIf(windows, d.winValue4);
    io(d.range);
}
QVIO_RECORD_STRUCT_IO(DlgRangeListClass::data, 4)

void DlgRangeListClass::Translate(QVStream& in, QVStream& out, TranslationData&)
{
    data d;
    in >> d;
    out << d;
}

// ---- Title links --------------------------------------------------------------------------------------------

template <typename Self, typename IO>
void GatherTitleLinkClass::data::Fields(Self& d, IO& io)
{
    // No field depends on the form: 4 x 2 + 2 x 4 + 128 = 144 bytes, the size the adapter compares
    // with before choosing this record.
    io(d.zero, d.sheetId, d.one, d.kind, d.row, d.column, d.text);
}
QVIO_RECORD_STRUCT_IO(GatherTitleLinkClass::data, 4)

void GatherTitleLinkClass::Translate(QVStream& in, QVStream& out, TranslationData&)
{
    data d;
    in >> d;
    out << d;
}

// ---- Organisation-chart links -------------------------------------------------------------------------------

template <typename Self, typename IO>
void OrgLinkClass::data::Fields(Self& d, IO& io)
{
    io(d.zero, d.pageId, d.flags, d.orgIndex, d.reserved);
}
QVIO_RECORD_STRUCT_IO(OrgLinkClass::data, 2)

void OrgLinkClass::Translate(QVStream& in, QVStream& out, TranslationData&)
{
    data d;
    in >> d;
    out << d;
}

// ---- The adapter --------------------------------------------------------------------------------------------

void GatherAdapter::Translate(QVStream& in, QVStream& out, int32_t size, int16_t id, int16_t, int16_t,
                              TranslationData& td)
{
    if (size <= 0)
        return;
    // Comes before the id tests, so it also catches id 1. No head or range list fills exactly 92
    // bytes: a Macintosh list, for one, would need 7.5 ranges.
    if (size == kBlockItemSize) {
        for (int32_t i = 0; i < size; ++i) {
            unsigned char b = 0;
            in >> b;
            out << b;
        }
        return;
    }
    const int32_t itemStart = in.GetMarker();
    if (id == 1) {
        // Measured in the input's form. From a Macintosh source, 4 bytes is a plain head and 18 an
        // extended head with one rectangle.
        const int32_t headSize = StreamUtils::GetSizeForAlignment(RangeHeadClass::data{}, in.GetTranslationParams(),
                                                                  in.GetVPRInfo());
        if (size < headSize)
            LException::Throw(kQVErrItemMismatch, "a gather head smaller than its record");
        if (size == headSize)
            RangeHeadClass().Translate(in, out, td);
        else
            XRangeHeadClass(size).Translate(in, out, td);
    } else if (id >= kTitleLinkFirst && id <= kTitleLinkLast &&
               size == StreamUtils::GetSizeForAlignment(GatherTitleLinkClass::data{}, in.GetTranslationParams(),
                                                        in.GetVPRInfo())) {
        // A title link begins with a 0 that reads as an empty range list: as one, its cell and text
        // would be lost on every save.
        GatherTitleLinkClass().Translate(in, out, td);
    } else if (id == kOrgLinkId && size == OrgLinkClass::kSize && FirstWordIsZero(in)) {
        // A Macintosh range list with one range is also 2 + 12 = 14 bytes, so size cannot tell the
        // two apart; the first word does. It is looked at only once id and size match.
        OrgLinkClass().Translate(in, out, td);
    } else {
        // Also takes title-link and organisation-link ids whose size or first word did not match.
        RangeListClass(size).Translate(in, out, td);
    }
    // Every item ends at its own end: bytes the records did not use are skipped, and records that would
    // reach into the next item are refused.
    const int32_t consumed = in.GetMarker() - itemStart;
    if (consumed > size)
        LException::Throw(kQVErrReadingFile, "gather records past their item");
    // A 40-byte item holding a 26-byte range list moves on by 14. The skipped bytes are not copied
    // to the output.
    if (consumed < size)
        in.SetMarker(size - consumed, kStreamFromCurrent);
}

}  // namespace QVIO
