// BulletRecords.cpp - level formats, bullets, pictograph tables and bullet data.
#include "fileio/sheetrecords/BulletRecords.h"

#include "fileio/drawingrecords/ElementTables.h"
#include "toolbox/display/DisplayBackend.h"

namespace QVIO {

namespace {

// Streams the records of a bulleted text between two layouts, which differ in field order and in
// the fields they hold. Each record is read whole into a working copy and written from it, and
// WideLayout is asked of the stream at hand, so source and destination may differ.
// ABulletDataClass drives the rest: head, bullets, then pictographs, whose new sizes are known
// only once written. It therefore writes the head twice, at the same place.
bool WideLayout(const VPRInfo& vpr)
{
    return vpr.IsWin50FileOrCommonFile();
}

constexpr int16_t kPictographBullet = -2;
constexpr int kPictographs = 5;

}  // namespace

// Defines Translate for a fixed record: `data` is the class's own nested type, and the conversion
// comes from the two operators choosing their layouts separately.
#define QVIO_FIXED_TRANSLATE(Class)                                      \
    void Class::Translate(QVStream& in, QVStream& out, TranslationData&) \
    {                                                                    \
        data d;                                                          \
        in >> d;                                                         \
        out << d;                                                        \
    }
QVIO_FIXED_TRANSLATE(BulletStyleClass)
QVIO_FIXED_TRANSLATE(ABulletClass)
QVIO_FIXED_TRANSLATE(LevelInfoClass)
QVIO_FIXED_TRANSLATE(PictoOffsetsClass)
#undef QVIO_FIXED_TRANSLATE

QVStream& operator>>(QVStream& in, BulletStyleClass::data& d)
{
    in.BeginStructIO(2);
    in >> d.index >> d.kind >> d.value4 >> d.value5 >> d.value6;
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const BulletStyleClass::data& d)
{
    if (!out.DataOutput())
        return out;
    out.BeginStructIO(2);
    out << d.index << d.kind << d.value4 << d.value5 << d.value6;
    out.EndStructIO();
    return out;
}

QVStream& operator>>(QVStream& in, ABulletClass::data& d)
{
    in.BeginStructIO(4);
    in >> d.value0;
    // The wide layout holds 6 more bytes between value0 and the style, which makes 16 bytes
    // instead of 10. They are read and dropped, since leaving them unread would shift the style.
    if (WideLayout(in.GetVPRInfo())) {
        uint16_t filler = 0;
        in >> filler;
        in.BeginArrayIO(2);
        in >> filler >> filler;
        in.EndArrayIO();
    }
    in >> d.style;
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const ABulletClass::data& d)
{
    if (!out.DataOutput())
        return out;
    out.BeginStructIO(4);
    out << d.value0;
    if (WideLayout(out.GetVPRInfo())) {
        // Zeros fill the 6 bytes that the reader drops, so the style lands where a wide reader
        // looks for it.
        out << uint16_t{0};
        out.BeginArrayIO(2);
        out << uint16_t{0} << uint16_t{0};
        out.EndArrayIO();
    }
    out << d.style;
    out.EndStructIO();
    return out;
}

// Does the work of Translate but hands back the style, so the caller can note pictograph bullets
// without reading the source again.
BulletStyleClass::data ABulletClass::TranslateBullet(QVStream& in, QVStream& out)
{
    data d;
    in >> d;
    out << d;
    return d.style;
}

QVStream& operator>>(QVStream& in, LevelInfoClass::data& d)
{
    in.BeginStructIO(4);
    // The two layouts order the fields differently: the wide one starts with style and text, the
    // other with the three longs. The writer below has to keep the same two orders.
    if (WideLayout(in.GetVPRInfo())) {
        in >> d.style >> d.text >> d.longs[0] >> d.longs[1] >> d.longs[2] >> d.shorts[0] >> d.shorts[1]
            >> d.shorts[2];
        in.BeginArrayIO(2);
        in >> d.wideShorts[0] >> d.wideShorts[1] >> d.wideShorts[2];
        in.EndArrayIO();
        // Cleared because the source has no such field; a working copy used before would otherwise
        // pass its old value on to a narrow destination.
        d.macShort = 0;
    } else {
        in >> d.longs[0] >> d.longs[1] >> d.longs[2] >> d.style >> d.text >> d.shorts[0] >> d.shorts[1] >> d.shorts[2]
            >> d.macShort;
        d.wideShorts[0] = d.wideShorts[1] = d.wideShorts[2] = 0;
    }
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const LevelInfoClass::data& d)
{
    if (!out.DataOutput())
        return out;
    out.BeginStructIO(4);
    if (WideLayout(out.GetVPRInfo())) {
        out << d.style << d.text << d.longs[0] << d.longs[1] << d.longs[2] << d.shorts[0] << d.shorts[1]
            << d.shorts[2];
        out.BeginArrayIO(2);
        out << d.wideShorts[0] << d.wideShorts[1] << d.wideShorts[2];
        out.EndArrayIO();
    } else {
        out << d.longs[0] << d.longs[1] << d.longs[2] << d.style << d.text << d.shorts[0] << d.shorts[1]
            << d.shorts[2] << d.macShort;
    }
    out.EndStructIO();
    return out;
}

QVStream& operator>>(QVStream& in, PictoOffsetsClass::data& d)
{
    in.BeginStructIO(4);
    in >> d.value0;
    in.BeginArrayIO(4);
    for (int32_t& v : d.offsets)
        in >> v;
    in.EndArrayIO();
    in.BeginArrayIO(4);
    for (int32_t& v : d.sizes)
        in >> v;
    in.EndArrayIO();
    in.BeginArrayIO(4);
    in >> d.trailing;
    // Cleared before the test, so a wide source leaves 0 here. In the other layout the value
    // stands in the same array bracket as trailing and accounts for the 4 bytes between 48 and 52.
    d.macTrailing = 0;
    if (!WideLayout(in.GetVPRInfo()))
        in >> d.macTrailing;
    in.EndArrayIO();
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const PictoOffsetsClass::data& d)
{
    if (!out.DataOutput())
        return out;
    out.BeginStructIO(4);
    out << d.value0;
    out.BeginArrayIO(4);
    for (int32_t v : d.offsets)
        out << v;
    out.EndArrayIO();
    out.BeginArrayIO(4);
    for (int32_t v : d.sizes)
        out << v;
    out.EndArrayIO();
    out.BeginArrayIO(4);
    out << d.trailing;
    if (!WideLayout(out.GetVPRInfo()))
        out << d.macTrailing;
    out.EndArrayIO();
    out.EndStructIO();
    return out;
}

// ---- Bullet data -----------------------------------------------------------------------------------------------

void ABulletDataClass::ReadBaseData(BaseData& base, QVStream& in, TranslationData&)
{
    // The base passed in has to be a Head, as Translate's head_ is; the cast does not check it.
    Head& h = static_cast<Head&>(base);
    // The count is stored in one byte, so the bullet loop in Translate runs at most 255 times.
    uint8_t count = 0;
    in >> count >> h.value1;
    h.count = count;
    if (WideLayout(in.GetVPRInfo())) {
        in >> h.value;
        in.BeginArrayIO(2);
        in >> h.shorts[0] >> h.shorts[1];
        in.EndArrayIO();
        // The wide layout stores two of the seven shorts; the other five become 0, which is what a
        // narrow destination then receives.
        for (int k = 2; k < 7; ++k)
            h.shorts[k] = 0;
        in.BeginArrayIO(4);
        for (LevelInfoClass::data& level : h.levels)
            in >> level;
        in.EndArrayIO();
        in >> h.pictographs;
    } else {
        in.BeginArrayIO(4);
        for (LevelInfoClass::data& level : h.levels)
            in >> level;
        in.EndArrayIO();
        in >> h.pictographs >> h.value;
        in.BeginArrayIO(2);
        for (int16_t& v : h.shorts)
            in >> v;
        in.EndArrayIO();
    }
}

void ABulletDataClass::WriteBaseData(const BaseData& base, QVStream& out, TranslationData&)
{
    if (!out.DataOutput())
        return;
    const Head& h = static_cast<const Head&>(base);
    out << static_cast<uint8_t>(h.count) << h.value1;
    if (WideLayout(out.GetVPRInfo())) {
        out << h.value;
        out.BeginArrayIO(2);
        out << h.shorts[0] << h.shorts[1];
        out.EndArrayIO();
        out.BeginArrayIO(4);
        for (const LevelInfoClass::data& level : h.levels)
            out << level;
        out.EndArrayIO();
        out << h.pictographs;
    } else {
        out.BeginArrayIO(4);
        for (const LevelInfoClass::data& level : h.levels)
            out << level;
        out.EndArrayIO();
        out << h.pictographs << h.value;
        out.BeginArrayIO(2);
        for (int16_t v : h.shorts)
            out << v;
        out.EndArrayIO();
    }
}

void ABulletDataClass::Translate(QVStream& in, QVStream& out, TranslationData& td)
{
    BeginIO(in, out, 4);
    // Head and marks start afresh, so one translator can take several records without carrying
    // values over.
    head_ = Head{};
    ReadBaseData(head_, in, td);
    for (bool& used : used_)
        used = false;
    // Taken before the head is written, because the second writing has to start at exactly this
    // position.
    const int32_t headMark = out.GetMarker();
    // A first writing that reserves the head's space; its pictograph sizes and offsets are still
    // those of the source.
    WriteBaseData(head_, out, td);

    BeginArrayIO(in, out, 2);
    ABulletClass bullet;
    for (int32_t i = 0; i < head_.count; ++i) {
        const BulletStyleClass::data style = bullet.TranslateBullet(in, out);
        // The index comes from the stream, so its range is tested before it selects a mark: kind
        // -2 with index 3 sets used_[3], while index 7 sets nothing.
        if (style.kind == kPictographBullet && style.index >= 0 && style.index < kPictographs)
            used_[style.index] = true;
    }
    EndArrayIO(in, out);

    const bool anyUsed = used_[0] || used_[1] || used_[2] || used_[3] || used_[4];
    // Without a pictograph bullet nothing more is read from the source, and the table goes out as
    // it came in. One mark is enough to enter the loop, which goes by the table's sizes and not by
    // the single marks.
    if (anyUsed) {
        PictoOffsetsClass::data& table = head_.pictographs;
        if (table.offsets[0] != 0) {
            SysBeep(1);   // a table this reader does not understand: the pictographs stay untranslated
        } else {
            const int32_t start = out.GetMarker();
            for (int k = 0; k < kPictographs; ++k) {
                if (table.sizes[k] == 0)
                    continue;
                const int32_t before = out.GetMarker();
                PackedElementHeadClass().Translate(in, out, td);
                // Sizes are measured on the destination, as an element table can change length
                // between layouts. If the first two pictographs come out as 120 and 80 bytes,
                // sizes[0] and offsets[1] become 120, sizes[1] becomes 80 and offsets[2] becomes
                // 200.
                table.sizes[k] = out.GetMarker() - before;
                if (k < kPictographs - 1)
                    table.offsets[k + 1] = out.GetMarker() - start;
            }
        }
    }
    if (out.DataOutput()) {
        // The end is kept because writing the head moves the marker back to the front; without the
        // return to it, whatever is written next would land on the bullets.
        const int32_t end = out.GetMarker();
        out.SetMarker(headMark, kStreamFromStart);
        // Overwrites the first head with the final table. Its length is the same both times, since
        // the layout depends on the stream and not on the values, so the bullets behind it stay
        // intact.
        WriteBaseData(head_, out, td);
        out.SetMarker(end, kStreamFromStart);
    }
    EndIO(in, out);
}

}  // namespace QVIO
