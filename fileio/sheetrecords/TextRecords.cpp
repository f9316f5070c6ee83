// TextRecords.cpp - packed text, rulers, bullets and font entries.
#include "fileio/sheetrecords/TextRecords.h"

#include "fileio/drawingrecords/ElementTables.h"
#include "fileio/streams/StreamUtils.h"
#include "toolbox/display/DisplayBackend.h"

#include <algorithm>
#include <iterator>

namespace QVIO {

namespace {

// Chooses between two stored layouts from one stream's own VPRInfo. Readers ask it of the input
// and writers of the output, so a single translation can read one layout and write the other.
bool Wide(const VPRInfo& vpr)
{
    return vpr.IsWin50FileOrCommonFile();
}

// Reads the first count elements, N by default. Elements from count upwards keep what they held,
// so a caller passing a smaller count has to clear the tail itself; count is not checked against
// N.
template <typename T, size_t N>
void ReadArray(QVStream& in, T (&a)[N], size_t count = N)
{
    in.BeginArrayIO(sizeof(T));
    for (size_t i = 0; i < count; ++i)
        in >> a[i];
    in.EndArrayIO();
}

template <typename T, size_t N>
void WriteArray(QVStream& out, const T (&a)[N], size_t count = N)
{
    out.BeginArrayIO(sizeof(T));
    for (size_t i = 0; i < count; ++i)
        out << a[i];
    out.EndArrayIO();
}

// The conversion pattern behind the fixed records: D is filled according to the input's layout and
// byte order, then stored according to the output's. A value the input layout lacks must therefore
// get a definite value while reading, or the writer has nothing sensible to store.
template <typename D>
void Copy(QVStream& in, QVStream& out)
{
    D d;
    in >> d;
    out << d;
}

// Bytes carried unchanged: right only between streams of one byte order.
void CopyUnchanged(QVStream& in, QVStream& out, int32_t count)
{
    // Tested before the byte order, so a record that its translators consumed completely passes
    // between streams of different order; an exception needs at least one leftover byte.
    if (count <= 0)
        return;
    if (in.ShouldSwap() != out.ShouldSwap())
        LException::Throw(kQVErrReadingFile, "packed text bytes that cannot change byte order");
    list_detail::CopyRaw(in, out, count);
}

// Size of one D in the form the given stream uses, not sizeof(D). Callers pass the input stream to
// test a stored count against the bytes available before looping over records.
template <typename D>
int32_t StoredSize(QVStream& s)
{
    return StreamUtils::GetSizeForAlignment(D{}, s.GetTranslationParams(), s.GetVPRInfo());
}

}  // namespace

// ---- rulers ---------------------------------------------------------------------------------------------

template <typename Self, typename IO>
void TabRecordClass::data::Fields(Self& d, IO& io)
{
    // The order of the arguments is the stored order. The same list drives both reading and
    // writing, so moving a member here changes the record's form in both directions.
    io(d.position, d.kind, d.leader);
}
QVIO_RECORD_STRUCT_IO(TabRecordClass::data, 4)

void TabRecordClass::Translate(QVStream& in, QVStream& out, TranslationData&)
{
    Copy<data>(in, out);
}

template <typename Self, typename IO>
void RulerHead::Fields(Self& h, IO& io)
{
    io(h.values, h.tabCount);
}

// tabCount is the 16-bit value in the stored form, while count is the copy that
// RuleRecordClass::Translate loops on. WriteRulerHead stores tabCount, so changing count alone
// does not alter the output.
void ReadRulerHead(RulerHead& h, QVStream& in)
{
    ReadFields(in, h);
    h.count = h.tabCount;
}

void WriteRulerHead(const RulerHead& h, QVStream& out)
{
    WriteFields(out, h);
}

void RuleRecordClass::ReadBaseData(BaseData& base, QVStream& in, TranslationData&)
{
    ReadRulerHead(static_cast<RulerHead&>(base), in);
}

void RuleRecordClass::WriteBaseData(const BaseData& base, QVStream& out, TranslationData&)
{
    WriteRulerHead(static_cast<const RulerHead&>(base), out);
}

// Reads and writes the head first, then converts head.count tab records one at a time. The count
// is checked against the input's tab size before the loop, so a damaged count is dealt with before
// any tab is read.
void RuleRecordClass::Translate(QVStream& in, QVStream& out, TranslationData& td)
{
    RulerHead head;
    BeginIO(in, out, 4);
    ReadBaseData(head, in, td);
    WriteBaseData(head, out, td);
    CheckCount(in, head.count, StoredSize<TabRecordClass::data>(in));
    BeginArrayIO(in, out, 4);
    TabRecordClass tab;
    for (int32_t i = 0; i < head.count; ++i)
        tab.Translate(in, out, td);
    EndArrayIO(in, out);
    EndIO(in, out);
}

// ---- bullets --------------------------------------------------------------------------------------------

template <typename Self, typename IO>
void BulletStyleClass::data::Fields(Self& d, IO& io)
{
    io(d.index, d.kind, d.value1, d.value2, d.value3);
}
QVIO_RECORD_STRUCT_IO(BulletStyleClass::data, 2)

void BulletStyleClass::Translate(QVStream& in, QVStream& out, TranslationData&)
{
    Copy<data>(in, out);
}

template <typename Self, typename IO>
void ABulletClass::data::Fields(Self& d, IO& io)
{
    io(d.value);
    // The fillers hold no data: they are written as zero and have no member in the struct. The
    // branch keeps style at its place in the wide layout, and the nested array must stay because
    // it is part of how that layout is aligned.
    if (Wide(io.Vpr())) {   // three 16-bit fillers, the last two in an array of their own
        io.Filler(uint16_t{0});
        io.ArrayOf(2, [&] {
            io.Filler(uint16_t{0});
            io.Filler(uint16_t{0});
        });
    }
    io(d.style);
}
QVIO_RECORD_STRUCT_IO(ABulletClass::data, 4)

void ABulletClass::Translate(QVStream& in, QVStream& out, TranslationData&)
{
    Copy<data>(in, out);
}

// Both layouts share most members but order them differently: the wide one begins with style and
// text, the other with values. Members found in just one layout need care when the source is of
// the other kind.
template <typename Self, typename IO>
void LevelInfoClass::data::Fields(Self& d, IO& io)
{
    const bool wide = Wide(io.Vpr());
    if (wide)
        io(d.style, d.text, d.values, d.shorts);
    else
        io(d.values, d.style, d.text, d.shorts);
    // Present in the non-wide layout only, as a fourth 16-bit value directly after shorts.
    io.OnlyIf(!wide, d.macShort);
    // The wide layout ends with three values of its own. Reading the other layout sets them to
    // zero, so a translation from memory to a wide file stores zeros there.
    if (wide)
        io.Array(2, d.wideShorts);
    else if constexpr (IO::kReading)
        std::fill(std::begin(d.wideShorts), std::end(d.wideShorts), int16_t{0});
}
QVIO_RECORD_STRUCT_IO(LevelInfoClass::data, 4)

void LevelInfoClass::Translate(QVStream& in, QVStream& out, TranslationData&)
{
    Copy<data>(in, out);
}

template <typename Self, typename IO>
void PictoOffsetsClass::data::Fields(Self& d, IO& io)
{
    io(d.value);
    io.Array(4, d.offsets);
    io.Array(4, d.sizes);
    const bool wide = Wide(io.Vpr());   // wide layouts hold the first trailing value only
    // Cleared before the array is read because a wide source supplies one trailing value. A
    // non-wide source then overwrites the zero with its second value.
    if constexpr (IO::kReading)
        d.trailing[1] = 0;
    io.Array(4, d.trailing, wide ? 1 : 2);
}
QVIO_RECORD_STRUCT_IO(PictoOffsetsClass::data, 4)

void PictoOffsetsClass::Translate(QVStream& in, QVStream& out, TranslationData&)
{
    Copy<data>(in, out);
}

// The caller must pass a Head, since the cast is unchecked. Wide order is value2, two shorts,
// levels, pictos; the other is levels, pictos, value2, seven shorts. WriteBaseData mirrors both,
// and a change to one method needs the same change in the other.
void ABulletDataClass::ReadBaseData(BaseData& base, QVStream& in, TranslationData&)
{
    auto& h = static_cast<Head&>(base);
    in >> h.bulletCount >> h.value;
    if (Wide(in.GetVPRInfo())) {
        in >> h.value2;
        // The wide layout supplies two of the seven shorts, so the other five are zeroed here in
        // case the head is written to a non-wide stream.
        for (int16_t& s : h.shorts)
            s = 0;
        ReadArray(in, h.shorts, 2);
        ReadArray(in, h.levels);
        in >> h.pictos;
    } else {
        ReadArray(in, h.levels);
        in >> h.pictos >> h.value2;
        ReadArray(in, h.shorts);
    }
    h.count = h.bulletCount;
}

// Called twice for one record: first to reserve the head's place, then to overwrite it. It must
// produce the same number of bytes both times, or the second call would run into the bullets that
// follow.
void ABulletDataClass::WriteBaseData(const BaseData& base, QVStream& out, TranslationData&)
{
    if (!out.DataOutput())
        return;
    const auto& h = static_cast<const Head&>(base);
    out << h.bulletCount << h.value;
    if (Wide(out.GetVPRInfo())) {
        out << h.value2;
        WriteArray(out, h.shorts, 2);
        WriteArray(out, h.levels);
        out << h.pictos;
    } else {
        WriteArray(out, h.levels);
        out << h.pictos << h.value2;
        WriteArray(out, h.shorts);
    }
}

// Head, bullets and pictographs are translated in stored order, with head_ shared with
// TranslatePictographs, which changes its offsets and sizes. That is why the head is written a
// second time once the pictographs are out.
void ABulletDataClass::Translate(QVStream& in, QVStream& out, TranslationData& td)
{
    BeginIO(in, out, 4);
    // Both members are reset because they belong to the object, and a second call on the same
    // object would otherwise start with the previous record's values.
    head_ = Head();
    ReadBaseData(head_, in, td);
    for (bool& used : used_)
        used = false;
    // Remembered so that the output can return here for the second write of the head.
    const int32_t headAt = out.GetMarker();
    WriteBaseData(head_, out, td);
    CheckCount(in, head_.count, StoredSize<ABulletClass::data>(in));
    BeginArrayIO(in, out, 2);
    for (int32_t i = 0; i < head_.count; ++i) {
        ABulletClass::data bullet;
        in >> bullet;
        out << bullet;
        // The index test also bounds the write to used_, which has five entries. Kind -2 with
        // index 3 marks used_[3]; kind -2 with index 5 marks nothing, though the bullet itself is
        // still copied.
        if (bullet.style.kind == -2 && bullet.style.index >= 0 && bullet.style.index <= 4)
            used_[bullet.style.index] = true;
    }
    EndArrayIO(in, out);
    bool any = false;
    for (bool used : used_)
        any = any || used;
    // One marked bullet is enough to have the whole table handled; used_ does not select among the
    // pictographs. With none marked, bytes after the bullets stay unread here and fall to the
    // caller.
    if (any) {
        if (head_.pictos.offsets[0] != 0) {
            // A table that does not start at its first pictograph: left to the packed text's ruler part,
            // which carries what the ruler did not read.
            SysBeep(1);
        } else {
            TranslatePictographs(in, out, td);
        }
    }
    // The head again, now with the pictographs' places and sizes in the destination.
    if (out.DataOutput()) {
        // The end position is restored after the rewrite, so that later output continues behind
        // the pictographs instead of over the bullets.
        const int32_t end = out.GetMarker();
        out.SetMarker(headAt, kStreamFromStart);
        WriteBaseData(head_, out, td);
        out.SetMarker(end, kStreamFromStart);
    }
    EndIO(in, out);
}

// Each stored pictograph is one packed element table, at its offset from the first. Offsets and sizes come
// from the stored head: a pictograph must start at or after the end of the one before it and lie within its
// stored size (-31110 otherwise); bytes a size counts past its table are not carried. The destination's
// offsets and sizes are those of what was written; an offset of a pictograph not stored names where the next
// one would begin.
void ABulletDataClass::TranslatePictographs(QVStream& in, QVStream& out, TranslationData& td)
{
    PictoOffsetsClass::data& pictos = head_.pictos;
    // Held in 64 bits so that adding a stored offset and size cannot overflow before the
    // comparison with the stream's length. The caller has made sure that offsets[0] is 0, so the
    // marker on entry is the origin of the table.
    const int64_t inFirst = in.GetMarker();
    const int32_t outFirst = out.GetMarker();
    for (int k = 0; k < 5; ++k) {
        const int32_t size = pictos.sizes[k];
        if (size == 0)
            continue;
        const int64_t at = inFirst + pictos.offsets[k];
        if (size < 0 || pictos.offsets[k] < 0 || at < in.GetMarker() || at + size > in.GetLength())
            LException::Throw(kQVErrReadingFile, "pictograph outside its bullet data");
        if (at > in.GetMarker())
            in.SetMarker(static_cast<int32_t>(at), kStreamFromStart);
        const int32_t outStart = out.GetMarker();
        PackedElementHeadClass().Translate(in, out, td);
        if (in.GetMarker() > at + size)
            LException::Throw(kQVErrReadingFile, "pictograph runs past its stored size");
        in.SetMarker(static_cast<int32_t>(at + size), kStreamFromStart);
        pictos.offsets[k] = outStart - outFirst;
        pictos.sizes[k] = out.GetMarker() - outStart;
        if (k < 4)
            pictos.offsets[k + 1] = out.GetMarker() - outFirst;
    }
}

// The bulleted form of a ruler: the same head as RuleRecordClass, but followed by bullet data
// instead of tab records. The tab count in the head is carried over and not used for a loop. The
// outer structure encloses the bullet data's own.
void BulletRuleRecordClass::Translate(QVStream& in, QVStream& out, TranslationData& td)
{
    in.BeginStructIO(4);
    if (out.DataOutput())
        out.BeginStructIO(4);
    RulerHead head;
    ReadRulerHead(head, in);
    WriteRulerHead(head, out);
    ABulletDataClass().Translate(in, out, td);
    in.EndStructIO();
    if (out.DataOutput())
        out.EndStructIO();
}

// ---- the text record copy ----------------------------------------------------------------------------

template <typename Self, typename IO>
void TxRectClass::data::Fields(Self& d, IO& io)
{
    io(d.frame, d.view);
}
QVIO_RECORD_STRUCT_IO(TxRectClass::data, 4)

void TxRectClass::Translate(QVStream& in, QVStream& out, TranslationData&)
{
    Copy<data>(in, out);
}

template <typename Self, typename IO>
void SelRecordClass::data::Fields(Self& d, IO& io)
{
    io(d.start, d.end, d.value1, d.value2, d.value3, d.caret);
}
QVIO_RECORD_STRUCT_IO(SelRecordClass::data, 4)

void SelRecordClass::Translate(QVStream& in, QVStream& out, TranslationData&)
{
    Copy<data>(in, out);
}

// The version decides whether optional2 is stored, so reader and writer must be given versions on
// the same side of 3. The packed text passes its header's version; Translate, for a record on its
// own, uses 3.
QVStream& TxRecordClass::ReadData(data& d, QVStream& in, uint8_t version, TranslationData&)
{
    in.BeginStructIO(4);
    in >> d.window >> d.flags >> d.value >> d.rects >> d.selection >> d.textLength >> d.text >> d.lineCount
       >> d.lines >> d.formatCount >> d.formats >> d.ruler >> d.optional;
    if (version >= 3)
        in >> d.optional2;
    in.EndStructIO();
    // Applies to Windows version-5 files alone, a narrower test than Wide, which also accepts
    // common files. Flags of 0x800 from such a file become 0x801, and the changed value is what
    // gets written.
    if (in.GetVPRInfo().IsWin50File())
        d.flags |= 0x1;
    return in;
}

QVStream& TxRecordClass::WriteData(const data& d, QVStream& out, uint8_t version, TranslationData&)
{
    if (!out.DataOutput())
        return out;
    out.BeginStructIO(4);
    out << d.window << d.flags << d.value << d.rects << d.selection << d.textLength << d.text << d.lineCount
        << d.lines << d.formatCount << d.formats << d.ruler << d.optional;
    if (version >= 3)
        out << d.optional2;
    out.EndStructIO();
    return out;
}

void TxRecordClass::Translate(QVStream& in, QVStream& out, TranslationData& td)
{
    data d;
    ReadData(d, in, 3, td);
    WriteData(d, out, 3, td);
}

// ---- parts ---------------------------------------------------------------------------------------------

template <typename Self, typename IO>
void FmtRecordClass::data::Fields(Self& d, IO& io)
{
    io(d.start, d.font, d.size, d.style, d.raise, d.value1, d.baseline, d.value2, d.shadow);
    // Masked on reading, so the bit reaches no output: a stored style of 0x41 is written as 0x01.
    if constexpr (IO::kReading)
        d.style &= static_cast<uint8_t>(~0x40);
}
QVIO_RECORD_STRUCT_IO(FmtRecordClass::data, 4)

void FmtRecordClass::Translate(QVStream& in, QVStream& out, TranslationData&)
{
    Copy<data>(in, out);
}

template <typename Self, typename IO>
void LnRecordClass::data::Fields(Self& d, IO& io)
{
    io(d.values, d.bytes);
}
QVIO_RECORD_STRUCT_IO(LnRecordClass::data, 4)

void LnRecordClass::Translate(QVStream& in, QVStream& out, TranslationData&)
{
    Copy<data>(in, out);
}

template <typename Self, typename IO>
void TxRotationInfoClass::data::Fields(Self& d, IO& io)
{
    io(d.bounds, d.values, d.flags, d.angles, d.frame, d.points, d.tail);
}
QVIO_RECORD_STRUCT_IO(TxRotationInfoClass::data, 8)

void TxRotationInfoClass::Translate(QVStream& in, QVStream& out, TranslationData&)
{
    Copy<data>(in, out);
}

// ---- packed text -------------------------------------------------------------------------------------

void TxPackedRecordClass::ReadBaseData(BaseData& base, QVStream& in, TranslationData& td)
{
    auto& h = static_cast<Head&>(base);
    in >> h.version >> h.value >> h.height >> h.rulerSize >> h.formatSize >> h.lineSize;
    // Versions before 3 store no optional size. Zero makes Translate skip the rotation part for
    // them.
    h.optionalSize.SetValue(0);
    if (h.version >= 3)
        in >> h.optionalSize;
    in >> h.textSize;
    TxRecordClass().ReadData(h.record, in, h.version, td);
}

// The four part sizes go out first with the source's values. Translate replaces them through
// WriteNewValue once the length of a converted part is known.
void TxPackedRecordClass::WriteBaseData(const BaseData& base, QVStream& out, TranslationData& td)
{
    if (!out.DataOutput())
        return;
    const auto& h = static_cast<const Head&>(base);
    const VPRInfo& vpr = out.GetVPRInfo();
    // Only the version byte is lowered. The tests below still use h.version, which gives the same
    // layout because 3 and 4 are both at least 3.
    const uint8_t version = (vpr.IsMFile() || vpr.IsRepresentationMemory()) && h.version == 4 ? 3 : h.version;
    out << version << h.value << h.height << h.rulerSize << h.formatSize << h.lineSize;
    if (h.version >= 3)
        out << h.optionalSize;
    out << h.textSize;
    TxRecordClass().WriteData(h.record, out, h.version, td);
}

// The size-less form required by the base class cannot find the end of the record, so it throws.
// Lists reach the sized form through SizeTranslateAPI.
void TxPackedRecordClass::Translate(QVStream&, QVStream&, TranslationData&)
{
    LException::Throw(kQVErrHandleStreamed, "packed text translated without its size");
}

namespace {

// One part: its records through translate, then the rest of the part's stored bytes carried (keepRest)
// or dropped; answers the bytes written for it. Records that read past the part are -31110.
template <typename Fn>
int32_t TranslatePart(QVStream& in, QVStream& out, int32_t size, bool keepRest, Fn translate)
{
    const int32_t inStart = in.GetMarker();
    const int32_t outStart = out.GetMarker();
    translate();
    // With a part of 40 bytes whose records consumed 34, rest is 6. With keepRest those 6 are
    // copied and counted in the result; otherwise the input skips them and the result covers the
    // converted records alone. Either way the input ends exactly at the part's end.
    const int32_t rest = size - (in.GetMarker() - inStart);
    if (rest < 0)
        LException::Throw(kQVErrReadingFile, "packed text part read past its size");
    if (keepRest)
        CopyUnchanged(in, out, rest);
    else
        in.SetMarker(rest, kStreamFromCurrent);
    return out.GetMarker() - outStart;
}

}  // namespace

// Converts the head, then the ruler, format, line and rotation parts in that order, then the
// characters. Nothing in the input marks where a part begins, so each relies on the one before it
// having consumed exactly its stored size.
void TxPackedRecordClass::Translate(QVStream& in, QVStream& out, int32_t size, TranslationData& td)
{
    if (size == 0)
        return;
    const int32_t start = in.GetMarker();
    // Compares with the bytes remaining instead of adding size to start, a sum that could overflow
    // for a damaged size.
    if (size < 0 || size > in.GetLength() - start)
        LException::Throw(kQVErrReadingFile, "packed text larger than its stream");
    BeginIO(in, out, 4);
    if (size >= 162) {
        Head h;
        ReadBaseData(h, in, td);
        if (h.record.textLength != h.textSize)
            h.record.textLength = h.textSize;
        WriteBaseData(h, out, td);
        // Summed in 64 bits because several large 32-bit sizes could overflow. Negative part sizes
        // count as zero here, matching the tests below that skip them.
        int64_t total = h.textSize;
        for (const LinkValue<int32_t>* part : {&h.rulerSize, &h.formatSize, &h.lineSize, &h.optionalSize})
            total += std::max(0, part->GetValue());
        // By this point the head has already been written in the destination's form. If the test
        // fails, just the bytes after the head go through the unchanged copy at the end.
        if (total <= size && in.GetMarker() - start <= size) {
            const bool bulleted = (h.record.flags & 0x800) != 0;
            if (h.rulerSize.GetValue() > 0) {
                // The rest is kept for the ruler because bullet data may leave pictographs unread.
                // If such a rest exists, it can be carried only when both streams have the same
                // byte order.
                const int32_t written = TranslatePart(in, out, h.rulerSize.GetValue(), true, [&] {
                    if (bulleted)
                        BulletRuleRecordClass().Translate(in, out, td);
                    else
                        RuleRecordClass().Translate(in, out, td);
                });
                if (out.DataOutput())
                    h.rulerSize.WriteNewValue(written);
            }
            if (h.formatSize.GetValue() > 0) {
                // A negative count is treated as no runs. The product is formed in 64 bits and
                // compared before reading, so an excessive count fails before any run is written.
                const int32_t count = std::max<int32_t>(0, h.record.formatCount);
                if (static_cast<int64_t>(count) * StoredSize<FmtRecordClass::data>(in) > h.formatSize.GetValue())
                    LException::Throw(kQVErrReadingFile, "more format runs than their part holds");
                const int32_t written = TranslatePart(in, out, h.formatSize.GetValue(), false, [&] {
                    FmtRecordClass run;
                    for (int32_t i = 0; i < count; ++i)
                        run.Translate(in, out, td);
                });
                if (out.DataOutput())
                    h.formatSize.WriteNewValue(written);
            }
            if (h.lineSize.GetValue() > 0) {
                // One record more than lineCount is stored: a lineCount of 3 gives four records,
                // and -1 gives none.
                const int32_t count = std::max<int32_t>(0, h.record.lineCount + 1);
                if (static_cast<int64_t>(count) * StoredSize<LnRecordClass::data>(in) > h.lineSize.GetValue())
                    LException::Throw(kQVErrReadingFile, "more lines than their part holds");
                const int32_t written = TranslatePart(in, out, h.lineSize.GetValue(), false, [&] {
                    LnRecordClass line;
                    for (int32_t i = 0; i < count; ++i)
                        line.Translate(in, out, td);
                });
                if (out.DataOutput())
                    h.lineSize.WriteNewValue(written);
            }
            // Holds a single rotation record, so there is no count to check; TranslatePart still
            // rejects a part shorter than that record.
            if (h.optionalSize.GetValue() > 0) {
                const int32_t written = TranslatePart(in, out, h.optionalSize.GetValue(), false,
                                                      [&] { TxRotationInfoClass().Translate(in, out, td); });
                if (out.DataOutput())
                    h.optionalSize.WriteNewValue(written);
            }
            // The structure is closed before the characters, which follow as an array of alignment
            // 1. Any bytes taken by closing it are therefore included when the remaining room is
            // measured below.
            EndIO(in, out);
            if (h.textSize > 0) {
                if (h.textSize > size - (in.GetMarker() - start))
                    LException::Throw(kQVErrReadingFile, "packed text characters past its size");
                BeginArrayIO(in, out, 1);
                // Single-byte units need no swapping, so the characters are copied without the
                // byte-order test in CopyUnchanged.
                list_detail::CopyRaw(in, out, h.textSize);
                // Takes one more byte after the text if the stored size has room. With size 300
                // and 299 bytes consumed, this finishes the record, and the copy at the end has
                // nothing left that could fail across byte orders.
                if (in.GetMarker() - start < size)
                    list_detail::CopyRaw(in, out, 1);
                EndArrayIO(in, out);
            }
        } else {
            EndIO(in, out);
        }
    } else {
        EndIO(in, out);
    }
    // What the parts did not cover is carried unchanged; the whole takes exactly its stored size.
    const int32_t consumed = in.GetMarker() - start;
    // The last guard on the record's length, needed because the earlier sum of the parts leaves
    // out the head. When it passes, the input finishes at start + size, which is where a list
    // expects its next item.
    if (consumed > size)
        LException::Throw(kQVErrReadingFile, "packed text read past its stored size");
    CopyUnchanged(in, out, size - consumed);
}

// ---- fonts -------------------------------------------------------------------------------------------

QVStream& operator>>(QVStream& in, FileFontListClass::data& d)
{
    const EStructAlignment saved = in.GetAlignment();
    in.SetPackValue(kAlign2);
    in.BeginStructIO(2);
    if (Wide(in.GetVPRInfo())) {
        ReadArray(in, d.name, 62);
        // The wide name is two bytes shorter. Clearing the last two gives a non-wide destination a
        // fully defined 64-byte name.
        d.name[62] = d.name[63] = 0;
        in >> d.wide;
    } else {
        ReadArray(in, d.name);
        d.wide = 0;
    }
    in >> d.values[0] >> d.values[1];
    in.EndStructIO();
    in.SetPackValue(saved);
    return in;
}

QVStream& operator<<(QVStream& out, const FileFontListClass::data& d)
{
    if (!out.DataOutput())
        return out;
    const EStructAlignment saved = out.GetAlignment();
    out.SetPackValue(kAlign2);
    out.BeginStructIO(2);
    // Both branches come to the same length: 62 + 2 + 4 = 68 bytes, or 64 + 4 = 68. Going to the
    // wide form drops the last two name bytes, and wide takes their place.
    if (Wide(out.GetVPRInfo())) {
        WriteArray(out, d.name, 62);
        out << d.wide;
    } else {
        WriteArray(out, d.name);
    }
    out << d.values[0] << d.values[1];
    out.EndStructIO();
    out.SetPackValue(saved);
    return out;
}

void FileFontListClass::Translate(QVStream& in, QVStream& out, TranslationData&)
{
    Copy<data>(in, out);
}

}  // namespace QVIO
