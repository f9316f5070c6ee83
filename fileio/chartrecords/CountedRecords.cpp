// CountedRecords.cpp - runs and counted chart parts.
#include "fileio/chartrecords/CountedRecords.h"

#include <algorithm>

namespace QVIO {

namespace {

// What the source has left from its mark.
int64_t BytesLeft(QVStream& in)
{
    // The length is widened to 64 bits before the subtraction, and a mark past the end gives 0
    // rather than a negative room.
    return std::max<int64_t>(0, static_cast<int64_t>(in.GetLength()) - in.GetMarker());
}

// The count that fits: stored, lowered to what room holds of elements of width bytes, never below 0.
int32_t CapCount(int32_t stored, int64_t room, int32_t width)
{
    // Tested before the division, so a zero or negative stored count and an item too short for its
    // own head both come out as 0.
    if (stored <= 0 || room <= 0)
        return 0;
    // The minimum is taken in 64 bits and never exceeds stored, so the cast loses nothing. Stored
    // 10 with room 50 and width 16 gives 3, since a partial element does not count.
    return static_cast<int32_t>(std::min<int64_t>(stored, room / width));
}

}  // namespace

void ByteClass::Translate(QVStream& in, QVStream& out, TranslationData&)
{
    for (int32_t i = 0; i < size_; ++i) {
        int8_t v = 0;
        in >> v;
        out << v;
    }
}

void ShortClass::Translate(QVStream& in, QVStream& out, TranslationData&)
{
    for (int32_t i = 0; i < size_ / 2; ++i) {
        int16_t v = 0;
        in >> v;
        out << v;
    }
}

void LongClass::Translate(QVStream& in, QVStream& out, TranslationData&)
{
    for (int32_t i = 0; i < size_ / 4; ++i) {
        int32_t v = 0;
        in >> v;
        out << v;
    }
}

void LevelInfoTypeClass::Translate(QVStream& in, QVStream& out, TranslationData&)
{
    int16_t v = 0;
    in >> v;
    out << v;
}

void MultiChartRectsClass::Translate(QVStream& in, QVStream& out, TranslationData& td)
{
    // The room is clamped before it is narrowed, so a very long source cannot turn into a negative
    // size.
    Translate(in, out, static_cast<int32_t>(std::min<int64_t>(BytesLeft(in), INT32_MAX)), td);
}

void MultiChartRectsClass::Translate(QVStream& in, QVStream& out, int32_t size, TranslationData& td)
{
    int16_t stored = 0;
    in >> stored;
    // The count is already read, so BytesLeft starts after it. Adding kHeadSize puts it on the
    // same base as size, which includes the head; the head then comes off whichever is smaller. An
    // item of 40 bytes in a long enough source holds (40 - 2) / 16 = 2 rectangles.
    const int16_t count = static_cast<int16_t>(CapCount(stored, std::min<int64_t>(size, BytesLeft(in) + kHeadSize) - kHeadSize,
                                                        16));
    // A count of 0 or less is written as it stood; a count lowered to fit is written lowered.
    out << (stored <= 0 ? stored : count);
    LargeRectClass rect;
    for (int16_t i = 0; i < count; ++i)
        rect.Translate(in, out, td);
}

void LCSTickListClass::Translate(QVStream& in, QVStream& out, int32_t size, TranslationData& td)
{
    LongClass ticks(size, "Ticks");
    ticks.Translate(in, out, td);
}

namespace {

void TranslateValueList(QVStream& in, QVStream& out, int32_t size, const char* label, TranslationData& td)
{
    // Kept so that a rejected list can put the source back where the item began.
    const int32_t mark = in.GetMarker();
    int16_t count = 0;
    in >> count;
    // The count's own 2 bytes belong to the item: 5 values need 12 bytes, so a size of 11 rejects
    // the list.
    if (count <= 0 || 2 + 2 * static_cast<int64_t>(count) > size) {
        in.SetMarker(mark, kStreamFromStart);
        return;
    }
    // Written only after the check, so a dropped list leaves not even a count in the destination.
    out << count;
    ShortClass(2 * count, label).Translate(in, out, td);
}

}  // namespace

void DefaultColorsClass::Translate(QVStream& in, QVStream& out, int32_t size, TranslationData& td)
{
    TranslateValueList(in, out, size, "Color Data", td);
}

void DefaultPatternsClass::Translate(QVStream& in, QVStream& out, int32_t size, TranslationData& td)
{
    TranslateValueList(in, out, size, "Pattern Data", td);
}

void ScriptEntryClass::Translate(QVStream& in, QVStream& out, TranslationData& td)
{
    data d;
    ReadData(d, in, td);
    WriteData(d, out, td);
}

QVStream& ScriptEntryClass::ReadData(data& d, QVStream& in, TranslationData&)
{
    return in >> d;
}

QVStream& ScriptEntryClass::WriteData(const data& d, QVStream& out, TranslationData&)
{
    return out << d;
}

template <typename Self, typename IO>
void ScriptEntryClass::data::Fields(Self& d, IO& io)
{
    io(d.op, d.args);
}
QVIO_RECORD_STRUCT_IO(ScriptEntryClass::data, 4)

void ChartScriptClass::ReadBaseData(BaseData& base, QVStream& in, TranslationData&)
{
    in >> base.count;
}

void ChartScriptClass::WriteBaseData(const BaseData& base, QVStream& out, TranslationData&)
{
    if (out.DataOutput())
        out << base.count;
}

void ChartScriptClass::Translate(QVStream& in, QVStream& out, TranslationData& td)
{
    // Measured before the count is read, so this room includes the head that TranslateCapped takes
    // off.
    TranslateCapped(in, out, BytesLeft(in), td);
}

void ChartScriptClass::Translate(QVStream& in, QVStream& out, int32_t size, TranslationData& td)
{
    TranslateCapped(in, out, std::min<int64_t>(size, BytesLeft(in)), td);
}

void ChartScriptClass::TranslateCapped(QVStream& in, QVStream& out, int64_t room, TranslationData& td)
{
    BeginIO(in, out, 4);
    BaseData base;
    ReadBaseData(base, in, td);
    const int32_t stored = base.count;
    // With a room of 50 and a stored count of 5, (50 - 4) / 20 lowers the count to 2.
    base.count = CapCount(stored, room - kHeadSize, kEntrySize);
    if (stored <= 0)
        base.count = stored;   // written as it stood; no entries follow
    // The count goes out before the entries, so it must be capped by now to agree with the number
    // the loop writes.
    WriteBaseData(base, out, td);
    ScriptEntryClass entry;
    // The array bracket lies inside the structure bracket and closes first; keep the two pairs
    // nested, also when there are no entries.
    BeginArrayIO(in, out, 4);
    for (int32_t i = 0; i < base.count; ++i)
        entry.Translate(in, out, td);
    EndArrayIO(in, out);
    EndIO(in, out);
}

}  // namespace QVIO
