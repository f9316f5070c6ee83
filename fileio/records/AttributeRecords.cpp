// AttributeRecords.cpp - stream operators of the shared attribute records.
#include "fileio/records/AttributeRecords.h"

namespace QVIO {

namespace {

bool WideLayout(const VPRInfo& vpr)
{
    return vpr.IsWin50FileOrCommonFile() || vpr.IsWinMem();
}

}  // namespace

// Translate reads a local data and writes it; ReadData and WriteData apply the record's operators.
#define QVIO_FIXED_TRANSLATOR(Class)                                                            \
    void Class::Translate(QVStream& in, QVStream& out, TranslationData& td)                     \
    {                                                                                           \
        data d;                                                                                 \
        ReadData(d, in, td);                                                                    \
        WriteData(d, out, td);                                                                  \
    }                                                                                           \
    QVStream& Class::ReadData(data& d, QVStream& in, TranslationData&) { return in >> d; }      \
    QVStream& Class::WriteData(const data& d, QVStream& out, TranslationData&) { return out << d; }

QVIO_FIXED_TRANSLATOR(AColorClass)
QVIO_FIXED_TRANSLATOR(ASheetTokenClass)
QVIO_FIXED_TRANSLATOR(LargePointClass)
QVIO_FIXED_TRANSLATOR(LargeRectClass)
QVIO_FIXED_TRANSLATOR(RulerRecClass)
QVIO_FIXED_TRANSLATOR(Point3dClass)
QVIO_FIXED_TRANSLATOR(tFillHandleControlClass)
QVIO_FIXED_TRANSLATOR(TextShadowRecClass)
QVIO_FIXED_TRANSLATOR(TextElementClass)
QVIO_FIXED_TRANSLATOR(ShadowRecClass)
QVIO_FIXED_TRANSLATOR(GraphicElementClass)

#undef QVIO_FIXED_TRANSLATOR

// ---- Colours -----------------------------------------------------------------------------------------------

template <typename Self, typename IO>
void AColorClass::data::Fields(Self& d, IO& io)
{
    io.Struct(2, [&] { io(d.red, d.green, d.blue, d.cyan, d.magenta, d.yellow, d.black, d.marker); });
    if constexpr (IO::kReading) {
        if (io.Vpr().IsWin50File())
            d.marker = 0;   // every colour of a version-5 file is a plain colour
    }
}
QVIO_RECORD_IO(AColorClass::data)

void AColorListClass::ReadBaseData(BaseData& base, QVStream& in, TranslationData&)
{
    int16_t count = 0;
    in >> count;
    base.count = count;
}

void AColorListClass::WriteBaseData(const BaseData& base, QVStream& out, TranslationData&)
{
    if (out.DataOutput())
        out << static_cast<int16_t>(base.count);
}

void AColorListClass::Translate(QVStream& in, QVStream& out, TranslationData& td)
{
    BeginIO(in, out, 2);
    BaseData base;
    ReadBaseData(base, in, td);
    WriteBaseData(base, out, td);
    CheckCount(in, base.count, 16);
    AColorClass entry;
    BeginArrayIO(in, out, 2);
    for (int32_t i = 0; i < base.count; ++i)
        entry.Translate(in, out, td);
    EndArrayIO(in, out);
    EndIO(in, out);
}

// ---- Tokens, points, rectangles ----------------------------------------------------------------------------

template <typename Self, typename IO>
void ASheetTokenClass::data::Fields(Self& d, IO& io)
{
    io(d.value1, d.value2);
}
QVIO_RECORD_STRUCT_IO(ASheetTokenClass::data, 2)

template <typename Self, typename IO>
void LargePointClass::data::Fields(Self& d, IO& io)
{
    io(d.v, d.h);
}
QVIO_RECORD_STRUCT_IO(LargePointClass::data, 4)

template <typename Self, typename IO>
void LargeRectClass::data::Fields(Self& d, IO& io)
{
    io(d.top, d.left, d.bottom, d.right);
}
QVIO_RECORD_STRUCT_IO(LargeRectClass::data, 4)

template <typename Self, typename IO>
void RulerRecClass::data::Fields(Self& d, IO& io)
{
    io(d.byte1, d.byte2, d.point, d.float1, d.float2);
}
QVIO_RECORD_STRUCT_IO(RulerRecClass::data, 8)

template <typename Self, typename IO>
void Point3dClass::data::Fields(Self& d, IO& io)
{
    io(d.coordinate);
}
QVIO_RECORD_STRUCT_IO(Point3dClass::data, 8)

template <typename Self, typename IO>
void tFillHandleControlClass::data::Fields(Self& d, IO& io)
{
    io(d.fill, d.value);
}
QVIO_RECORD_STRUCT_IO(tFillHandleControlClass::data, 4)

// ---- Text attributes ---------------------------------------------------------------------------------------

template <typename Self, typename IO>
void TextShadowRecClass::data::Fields(Self& d, IO& io)
{
    const bool oldMac = io.Vpr().IsMFile();
    io.Struct(oldMac ? 1 : 4, [&] {
        io(d.value1, d.value2, d.value3, d.value4);
        io.OnlyIf(!oldMac, d.value5);
    });
}
QVIO_RECORD_IO(TextShadowRecClass::data)

// The wide layout stores value 10 after values 14 and 15, and carries its own copy of value 29 and a 16-bit
// value of its own.
template <typename Self, typename IO>
void TextElementClass::data::Fields(Self& d, IO& io)
{
    const bool wide = WideLayout(io.Vpr());
    io.Struct(4, [&] {
        io(d.font, d.size, d.style, d.alignment, d.colorIndex, d.value6, d.value8);
        if (wide)
            io(d.value14, d.value15, d.value10);
        else
            io(d.value10, d.value14, d.value15);
        io(d.shadow, d.values24);
        io.Pair(wide, d.value29, d.wideValue29);
        io.OnlyIf(wide, d.wideValue);
    });
}
QVIO_RECORD_IO(TextElementClass::data)

// ---- Graphic attributes ------------------------------------------------------------------------------------

template <typename Self, typename IO>
void ShadowRecClass::data::Fields(Self& d, IO& io)
{
    const bool oldMac = io.Vpr().IsMFile();
    io.Struct(oldMac ? 1 : 2, [&] {
        io(d.value1, d.value2, d.value3, d.value4, d.value5, d.value6);
        if (!oldMac)
            io.Filler(uint16_t{0xCCCC});
    });
}
QVIO_RECORD_IO(ShadowRecClass::data)

// The wide layout moves values 14 and 15 and the trailing values up and puts a 32-bit filler between the point
// and the shadow; Macintosh memory ends in a 16-bit filler.
template <typename Self, typename IO>
void GraphicElementClass::data::Fields(Self& d, IO& io)
{
    const VPRInfo& vpr = io.Vpr();
    const bool wide = WideLayout(vpr);
    io.Struct(wide ? 4 : 2, [&] {
        io(d.values, d.penWidth, d.value8, d.value9);
        if (wide) {
            io(d.value14, d.value15, d.trailing, d.point);
            io.Filler(uint32_t{0});
            io(d.shadow);
        } else {
            io(d.point, d.value14, d.value15, d.shadow, d.trailing);
            if (vpr.IsMacMem())
                io.Filler(uint16_t{0});
        }
    });
}
QVIO_RECORD_IO(GraphicElementClass::data)

}  // namespace QVIO
