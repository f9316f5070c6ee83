// GatherRecords.cpp - the stored ranges of a chart's gather entry and the gather list's adapter.
#include "fileio/chartrecords/GatherRecords.h"

#include "fileio/streams/StreamUtils.h"

#include <algorithm>

namespace QVIO {

namespace {

constexpr int16_t kTitleLinkFirst = 0x6001;
constexpr int16_t kTitleLinkLast = 0x6003;
constexpr int16_t kOrgLinkId = 0x1000;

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
    auto low = [](int32_t v) { return static_cast<int16_t>(static_cast<uint32_t>(v) & 0xFFFF); };
    return Rect{low(r.top), low(r.left), low(r.bottom), low(r.right)};
}

tagDataRect Widened(const Rect& r)
{
    return tagDataRect{r.top, r.left, r.bottom, r.right};
}

// The rectangle of one range or extended head in the stream's form.
void ReadRect(QVStream& in, Rect& cells, tagDataRect& dataCells)
{
    if (WindowsForm(in.GetVPRInfo())) {
        in >> dataCells;
        cells = LowHalves(dataCells);
    } else {
        in >> cells;
        dataCells = Widened(cells);
    }
}

void WriteRect(QVStream& out, const Rect& cells, const tagDataRect& dataCells)
{
    if (WindowsForm(out.GetVPRInfo()))
        out << dataCells;
    else
        out << cells;
}

// Opens a structure (or array) on each stream with the alignment of its own form.
void BeginBoth(QVStream& in, QVStream& out, bool array)
{
    if (array)
        in.BeginArrayIO(FormAlignment(in));
    else
        in.BeginStructIO(FormAlignment(in));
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
    int16_t first = 1;
    in >> first;
    in.SetMarker(-2, kStreamFromCurrent);
    return first == 0;
}

}  // namespace

// ---- Plain head ---------------------------------------------------------------------------------------------

QVStream& operator>>(QVStream& in, RangeHeadClass::data& d)
{
    const bool windows = WindowsForm(in.GetVPRInfo());
    in.BeginStructIO(windows ? 4 : 2);
    in >> d.selectionCount >> d.gatherState;
    if (windows)
        in >> d.winHeadExtra;
    else
        d.winHeadExtra = 0;
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const RangeHeadClass::data& d)
{
    if (!out.DataOutput())
        return out;
    const bool windows = WindowsForm(out.GetVPRInfo());
    out.BeginStructIO(windows ? 4 : 2);
    out << d.selectionCount << d.gatherState;
    if (windows)
        out << d.winHeadExtra;
    out.EndStructIO();
    return out;
}

void RangeHeadClass::Translate(QVStream& in, QVStream& out, TranslationData&)
{
    data d;
    in >> d;
    out << d;
}

// ---- One range ----------------------------------------------------------------------------------------------

QVStream& operator>>(QVStream& in, RangeClass::data& d)
{
    const bool windows = WindowsForm(in.GetVPRInfo());
    in.BeginStructIO(windows ? 4 : 2);
    in >> d.sheetID >> d.rangeFlags;
    if (windows)
        in >> d.winRangeExtra;
    else
        d.winRangeExtra = 0;
    ReadRect(in, d.cells, d.dataCells);
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const RangeClass::data& d)
{
    if (!out.DataOutput())
        return out;
    const bool windows = WindowsForm(out.GetVPRInfo());
    out.BeginStructIO(windows ? 4 : 2);
    out << d.sheetID << d.rangeFlags;
    if (windows)
        out << d.winRangeExtra;
    WriteRect(out, d.cells, d.dataCells);
    out.EndStructIO();
    return out;
}

void RangeClass::Translate(QVStream& in, QVStream& out, TranslationData&)
{
    data d;
    in >> d;
    out << d;
}

// ---- Counted translators ------------------------------------------------------------------------------------

void ItemBoundTranslator::CheckRecords(QVStream& in, int32_t count, int32_t recordBytes) const
{
    if (count < 0)
        LException::Throw(kQVErrReadingFile, "a negative range count");
    if (itemSize_ < 0) {
        CheckCount(in, count, recordBytes);
        return;
    }
    const int64_t left = static_cast<int64_t>(itemStart_) + itemSize_ - in.GetMarker();
    if (static_cast<int64_t>(count) * recordBytes > left)
        LException::Throw(kQVErrReadingFile, "ranges past their item");
}

void XRangeHeadClass::ReadBaseData(BaseData& base, QVStream& in, TranslationData&)
{
    Base& b = static_cast<Base&>(base);
    int16_t count = 0;
    in >> b.head >> b.gatherFlags >> b.sheetID >> count;
    b.count = count;
    if (WindowsForm(in.GetVPRInfo()))
        in >> b.winTailExtra;
    else
        b.winTailExtra = 0;
}

void XRangeHeadClass::WriteBaseData(const BaseData& base, QVStream& out, TranslationData&)
{
    if (!out.DataOutput())
        return;
    const Base& b = static_cast<const Base&>(base);
    out << b.head << b.gatherFlags << b.sheetID << static_cast<int16_t>(b.count);
    if (WindowsForm(out.GetVPRInfo()))
        out << b.winTailExtra;
}

void XRangeHeadClass::Translate(QVStream& in, QVStream& out, TranslationData& td)
{
    StartItem(in);
    BeginBoth(in, out, false);
    Base base;
    ReadBaseData(base, in, td);
    WriteBaseData(base, out, td);
    CheckRecords(in, base.count, WindowsForm(in.GetVPRInfo()) ? 16 : 8);
    BeginBoth(in, out, true);
    for (int32_t i = 0; i < base.count; ++i) {
        Rect cells{};
        tagDataRect dataCells{};
        ReadRect(in, cells, dataCells);
        if (out.DataOutput())
            WriteRect(out, cells, dataCells);
    }
    EndArrayIO(in, out);
    EndIO(in, out);
}

void RangeListClass::ReadBaseData(BaseData& base, QVStream& in, TranslationData&)
{
    Base& b = static_cast<Base&>(base);
    int16_t count = 0;
    in >> count;
    b.count = count;
    if (WindowsForm(in.GetVPRInfo())) {
        in >> b.winListExtra1 >> b.winListExtra2;
    } else {
        b.winListExtra1 = 0;
        b.winListExtra2 = 0;
    }
}

void RangeListClass::WriteBaseData(const BaseData& base, QVStream& out, TranslationData&)
{
    if (!out.DataOutput())
        return;
    const Base& b = static_cast<const Base&>(base);
    out << static_cast<int16_t>(b.count);
    if (WindowsForm(out.GetVPRInfo()))
        out << b.winListExtra1 << b.winListExtra2;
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
    RangeClass range;
    for (int32_t i = 0; i < base.count; ++i)
        range.Translate(in, out, td);
    EndArrayIO(in, out);
    EndIO(in, out);
}

// ---- Dialog range -------------------------------------------------------------------------------------------

QVStream& operator>>(QVStream& in, DlgRangeListClass::data& d)
{
    in.BeginStructIO(4);
    in >> d.value1 >> d.value2;
    if (WindowsForm(in.GetVPRInfo())) {
        in >> d.winValue3 >> d.winValue4;
    } else {
        d.winValue3 = 0;
        d.winValue4 = 0;
    }
    in >> d.range;
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const DlgRangeListClass::data& d)
{
    if (!out.DataOutput())
        return out;
    out.BeginStructIO(4);
    out << d.value1 << d.value2;
    if (WindowsForm(out.GetVPRInfo()))
        out << d.winValue3 << d.winValue4;
    out << d.range;
    out.EndStructIO();
    return out;
}

void DlgRangeListClass::Translate(QVStream& in, QVStream& out, TranslationData&)
{
    data d;
    in >> d;
    out << d;
}

// ---- Title links --------------------------------------------------------------------------------------------

QVStream& operator>>(QVStream& in, GatherTitleLinkClass::data& d)
{
    in.BeginStructIO(4);
    in >> d.zero >> d.sheetId >> d.one >> d.kind >> d.row >> d.column;
    for (uint8_t& b : d.text)
        in >> b;
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const GatherTitleLinkClass::data& d)
{
    if (!out.DataOutput())
        return out;
    out.BeginStructIO(4);
    out << d.zero << d.sheetId << d.one << d.kind << d.row << d.column;
    for (uint8_t b : d.text)
        out << b;
    out.EndStructIO();
    return out;
}

void GatherTitleLinkClass::Translate(QVStream& in, QVStream& out, TranslationData&)
{
    data d;
    in >> d;
    out << d;
}

// ---- Organisation-chart links -------------------------------------------------------------------------------

QVStream& operator>>(QVStream& in, OrgLinkClass::data& d)
{
    in.BeginStructIO(2);
    in >> d.zero >> d.pageId >> d.flags >> d.orgIndex;
    for (int16_t& r : d.reserved)
        in >> r;
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const OrgLinkClass::data& d)
{
    if (!out.DataOutput())
        return out;
    out.BeginStructIO(2);
    out << d.zero << d.pageId << d.flags << d.orgIndex;
    for (int16_t r : d.reserved)
        out << r;
    out.EndStructIO();
    return out;
}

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
        OrgLinkClass().Translate(in, out, td);
    } else {
        RangeListClass(size).Translate(in, out, td);
    }
    // Every item ends at its own end: bytes the records did not use are skipped, and records that would
    // reach into the next item are refused.
    const int32_t consumed = in.GetMarker() - itemStart;
    if (consumed > size)
        LException::Throw(kQVErrReadingFile, "gather records past their item");
    if (consumed < size)
        in.SetMarker(size - consumed, kStreamFromCurrent);
}

}  // namespace QVIO
