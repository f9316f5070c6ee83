// ExceptionRecords.cpp - by-value and per-point exceptions and value labels.
#include "fileio/chartrecords/ExceptionRecords.h"

#include "fileio/streams/StreamUtils.h"

#include <cstring>

namespace QVIO {

namespace {

// ShowValuesClass::data uses this for reading and writing alike, so the field order follows the
// stream at hand, not the direction.
bool WideLayout(const VPRInfo& vpr)
{
    return vpr.IsWin50FileOrCommonFile() || vpr.IsWinMem();
}

}  // namespace

// ---- By-value and short per-point exceptions ---------------------------------------------------------------

void byValueFormatClass::Translate(QVStream& in, QVStream& out, TranslationData& td)
{
    data d;
    ReadData(d, in, td);
    WriteData(d, out, td);
}
QVStream& byValueFormatClass::ReadData(data& d, QVStream& in, TranslationData&) { return in >> d; }
QVStream& byValueFormatClass::WriteData(const data& d, QVStream& out, TranslationData&) { return out << d; }

template <typename Self, typename IO>
void byValueFormatClass::data::Fields(Self& d, IO& io)
{
    io(d.attributes, d.value1, d.flags, d.first, d.second);
}
QVIO_RECORD_STRUCT_IO(byValueFormatClass::data, 8)

void tXShortFormatClass::Translate(QVStream& in, QVStream& out, TranslationData& td)
{
    data d;
    ReadData(d, in, td);
    WriteData(d, out, td);
}
QVStream& tXShortFormatClass::ReadData(data& d, QVStream& in, TranslationData&) { return in >> d; }
QVStream& tXShortFormatClass::WriteData(const data& d, QVStream& out, TranslationData&) { return out << d; }

template <typename Self, typename IO>
void tXShortFormatClass::data::Fields(Self& d, IO& io)
{
    io(d.flags, d.attributes);
}
QVIO_RECORD_STRUCT_IO(tXShortFormatClass::data, 4)

// ---- Full per-point exceptions -----------------------------------------------------------------------------

// The attribute area holds graphic attributes, or text attributes when flag bit 30 is set: a reader takes both
// views of the same bytes, a writer writes the text view unless told to put it in graphic places.
template <typename Self, typename IO>
void tXFormatClass::data::Fields(Self& d, IO& io)
{
    // The flags must come first in both directions, because bit 30 decides how the bytes after
    // them are handled.
    io(d.flags);
    const bool text = (d.flags & tXFormatClass::kTextFlag) != 0;
    if constexpr (IO::kReading) {
        // Marks the start of the attribute area so that it can be read a second time.
        const int32_t area = io.Stream().GetMarker();
        if (text) {
            io(d.text);
            // Without this step back the graphic view would be read from the bytes after the area,
            // and value and point would be displaced as well.
            io.Stream().SetMarker(area, kStreamFromStart);
        }
        // Read for text records too. It comes last, so it is the graphic read that leaves the mark
        // at value.
        io(d.graphic);
    } else {
        // A writer puts out exactly one view; writeAsGraphic matters only when the text flag is
        // set.
        if (text && !d.writeAsGraphic)
            io(d.text);
        else
            io(d.graphic);
    }
    io(d.value, d.point);
}
QVIO_RECORD_STRUCT_IO(tXFormatClass::data, 4)

QVStream& tXFormatClass::ReadData(data& d, QVStream& in, TranslationData&) { return in >> d; }
QVStream& tXFormatClass::WriteData(const data& d, QVStream& out, TranslationData&) { return out << d; }

namespace {

// The two views of the attribute area, member by member, in the order of the flag table: each step
// copies one attribute in the direction asked when its flag bit is set.
template <bool kToText>
void CopyFlagged(tXFormatClass::data& d)
{
    TextElementClass::data& t = d.text;
    GraphicElementClass::data& g = d.graphic;
    const uint32_t f = static_cast<uint32_t>(d.flags);
    // The paired members may differ in type, so their bytes are copied rather than their values
    // converted; the assertion stops a pairing of unequal widths at compile time.
    auto copy = [](auto& text, auto& graphic) {
        static_assert(sizeof(text) == sizeof(graphic));
        if constexpr (kToText)
            std::memcpy(&text, &graphic, sizeof text);
        else
            std::memcpy(&graphic, &text, sizeof text);
    };
    // The font number is graphic values 0 and 1 taken as one 16-bit value, value 0 the low byte.
    auto font = [&] {
        if constexpr (kToText) {
            // Values 0x14 and 0x01 give 0x0114, font 276.
            t.font = static_cast<int16_t>(g.values[0] | (g.values[1] << 8));
        } else {
            // Going through uint16_t keeps the sign out of the shift: font -2 is 0xFFFE and splits
            // into 0xFE and 0xFF.
            g.values[0] = static_cast<uint8_t>(static_cast<uint16_t>(t.font) & 0xFF);
            g.values[1] = static_cast<uint8_t>(static_cast<uint16_t>(t.font) >> 8);
        }
    };
    // The text shadow's four values against the 4 bytes of the graphic point, in memory order.
    auto shadowPoint = [&] {
        uint8_t shadow[4] = {t.shadow.value1, static_cast<uint8_t>(t.shadow.value2),
                             static_cast<uint8_t>(t.shadow.value3), t.shadow.value4};
        uint8_t point[4];
        std::memcpy(point, &g.point, 4);
        if constexpr (kToText) {
            t.shadow.value1 = point[0];
            t.shadow.value2 = static_cast<int8_t>(point[1]);
            t.shadow.value3 = static_cast<int8_t>(point[2]);
            t.shadow.value4 = point[3];
        } else {
            std::memcpy(&g.point, shadow, 4);
        }
    };
    // Moves a single bit and leaves the destination's other style bits alone. With bit 0x02, a
    // text style of 0x05 and a graphic value 3 of 0x02 give a text style of 0x07.
    auto styleBit = [&](uint8_t bit) {
        if constexpr (kToText)
            t.style = static_cast<uint8_t>((t.style & ~bit) | (g.values[3] & bit));
        else
            g.values[3] = static_cast<uint8_t>((g.values[3] & ~bit) | (t.style & bit));
    };

    // This one flag moves a whole group. Later flags may copy some of the same members again,
    // which changes nothing because the source view is never altered.
    if (f & 0x400000u) {
        font();
        copy(t.size, g.values[2]);
        copy(t.colorIndex, g.values[5]);
        copy(t.style, g.values[3]);
        copy(t.alignment, g.values[4]);
        shadowPoint();
    }
    if (f & 0x100u)
        font();
    if (f & 0x200u)
        copy(t.size, g.values[2]);
    if (f & 0x400u)
        copy(t.colorIndex, g.values[5]);
    // Flags 0x800 to 0x20000 stand for style bits 0 to 6 in turn: flag 0x2000 is step 2 and moves
    // style bit 0x04.
    for (int bit = 0; bit < 7; ++bit) {
        if (f & (0x800u << bit))
            styleBit(static_cast<uint8_t>(1u << bit));
    }
    // Clears the destination's style instead of copying it. It must follow the style steps above,
    // so that it wins when both kinds of flag are set.
    if (f & 0x40000u) {
        if constexpr (kToText)
            t.style = 0;
        else
            g.values[3] = 0;
    }
    if (f & 0x100000u)
        copy(t.value6, g.penWidth);
    if (f & 0x1000000u)
        copy(t.value15, g.value9);
    if (f & 0x2000000u)
        copy(t.value14, g.value8);
    if (f & 0x10000000u)
        copy(t.values24[1], g.shadow.value2);
    if (f & 0x800000u)
        shadowPoint();
    // Only bit 0x2 of this byte is governed by the flag; the rest of the destination byte stays as
    // read.
    if (f & 0x20u) {
        if constexpr (kToText)
            t.values24[0] = static_cast<uint8_t>((t.values24[0] & ~0x2u) | (g.shadow.value1 & 0x2u));
        else
            g.shadow.value1 = static_cast<uint8_t>((g.shadow.value1 & ~0x2u) | (t.values24[0] & 0x2u));
    }
    if (f & 0x200000u) {
        copy(t.values24[2], g.shadow.value3);
        copy(t.values24[3], g.shadow.value4);
        copy(t.values24[4], g.shadow.value5);
    }
    if (f & 0x4u)
        copy(t.wideValue29, g.shadow.value6);
}

}  // namespace

// Only flagged members change. The others keep what the read of the raw area put in the text view,
// so the record must have been read before this is called.
void tXFormatClass::CopyGraphicToText(data& d)
{
    CopyFlagged<true>(d);
}

void tXFormatClass::CopyTextToGraphic(data& d)
{
    CopyFlagged<false>(d);
}

void tXFormatClass::Translate(QVStream& in, QVStream& out, TranslationData& td)
{
    data d;
    d.writeAsGraphic = false;
    // For a text record this fills both views from the same bytes, which gives either copy below a
    // complete destination to work on.
    ReadData(d, in, td);
    const VPRInfo& from = in.GetVPRInfo();
    const VPRInfo& to = out.GetVPRInfo();
    const bool text = (d.flags & kTextFlag) != 0;
    // Text attributes from Windows memory lie in graphic places, so they are moved to the text
    // view, the one written while writeAsGraphic is false. A Windows version-5 file going to
    // Macintosh memory gets the same move.
    if (from.IsWinMem() || (from.IsWin50File() && to.IsMacMem())) {
        if (text)
            CopyGraphicToText(d);
    } else if ((from.IsMFile() || from.IsCommonFile()) && to.IsWinMem()) {
        // The opposite direction: the flagged text attributes are moved into graphic places and
        // that view is written. Setting this for a graphic record has no effect. Any other pair of
        // streams passes the record on without a move.
        d.writeAsGraphic = true;
        if (text)
            CopyTextToGraphic(d);
    }
    WriteData(d, out, td);
}

// ---- Value labels ------------------------------------------------------------------------------------------

// The wide layout moves value 1 near the end and adds an option byte.
template <typename Self, typename IO>
void ShowValuesClass::data::Fields(Self& d, IO& io)
{
    // In a common file the wide order leaves no gaps: label at 0, four option bytes at 32, value 2
    // at 36, values 3 to 5 from 40, flags at 52, value 1 at 56 and option 4 at 58, 60 bytes in
    // all.
    const bool wide = WideLayout(io.Vpr());
    io(d.label);
    if (!wide)
        io(d.value1, d.value2);
    io(d.option1, d.option2, d.option3);
    io.OnlyIf(wide, d.wideOption);
    if (wide)
        io(d.value2);
    io(d.value3, d.value4, d.value5, d.flags);
    if (wide)
        io(d.value1);
    io(d.option4);
}
QVIO_RECORD_STRUCT_IO(ShowValuesClass::data, 4)

template <typename Self, typename IO>
void ShowValuesClass::dataV3::Fields(Self& d, IO& io)
{
    io(d.label, d.value1, d.value2, d.option1, d.option2, d.option3, d.value3, d.value4, d.value5, d.flags);
}
QVIO_RECORD_STRUCT_IO(ShowValuesClass::dataV3, 4)

void ShowValuesClass::Translate(QVStream&, QVStream&, TranslationData&)
{
    // The size is what tells the two layouts apart, so without it there is no way to choose one.
    LException::Throw(kQVErrHandleStreamed, "a show-values record translated without its size");
}

void ShowValuesClass::Translate(QVStream& in, QVStream& out, int32_t size, TranslationData&)
{
    const TranslationParams& params = in.GetTranslationParams();
    const VPRInfo& vpr = in.GetVPRInfo();
    data d;
    // Both sizes are worked out for the source's own alignment and version. The order of the tests
    // matters: in common files both layouts take 60 bytes, and the newer one is then chosen. In
    // Macintosh memory 58 and 56 keep them apart.
    if (size == StreamUtils::GetSizeForAlignment(data{}, params, vpr)) {
        in >> d;
    } else if (size == StreamUtils::GetSizeForAlignment(dataV3{}, params, vpr)) {
        // The older record is carried over member by member; wideOption has no counterpart and
        // keeps its 0.
        dataV3 old;
        in >> old;
        d.label = old.label;
        d.value1 = old.value1;
        d.value2 = old.value2;
        d.option1 = old.option1;
        d.option2 = old.option2;
        d.option3 = old.option3;
        d.value3 = old.value3;
        d.value4 = old.value4;
        d.value5 = old.value5;
        // Bit 0 marks the record as the newer layout, the form in which it is written: flags 2
        // become 3.
        d.flags = old.flags | 1;
        // The older layout has no option 4, so option 3 supplies it.
        d.option4 = old.option3;
    } else {
        // Reached before anything is read or written, since both tests look only at the size.
        LException::Throw(kQVErrWrongItemSize, "a show-values item of neither layout");
    }
    // Only bits 0 and 1 may be set. Any other flags are replaced by 1, and values 4 and 5 are
    // cleared with them while value 3 is kept; an older record with flags 4 arrives here as 5 and
    // is reset.
    if (d.flags > 3 || d.flags < 0) {
        d.flags = 1;
        d.value4 = 0;
        d.value5 = 0;
    }
    // Only part 77 has its options forced into range, each one on its own. An older record with
    // option 3 at 7 also has option 4 at 7, and both become 1.
    if (partId_ == 77) {
        if (d.option1 != 2 && d.option1 != 3)
            d.option1 = 3;
        if (d.option2 < 1 || d.option2 > 11)
            d.option2 = 3;
        if (d.option3 < 1 || d.option3 > 4)
            d.option3 = 1;
        if (d.option4 < 1 || d.option4 > 4)
            d.option4 = 1;
    }
    // Written in the newer layout whichever was read; the destination's kind decides between the
    // wide and the Macintosh field order.
    out << d;
}

}  // namespace QVIO
