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

QVStream& operator>>(QVStream& in, AColorClass::data& d)
{
    in.BeginStructIO(2);
    in >> d.red >> d.green >> d.blue >> d.cyan >> d.magenta >> d.yellow >> d.black >> d.marker;
    in.EndStructIO();
    if (in.GetVPRInfo().IsWin50File())
        d.marker = 0;
    return in;
}

QVStream& operator<<(QVStream& out, const AColorClass::data& d)
{
    if (!out.DataOutput())
        return out;
    out.BeginStructIO(2);
    out << d.red << d.green << d.blue << d.cyan << d.magenta << d.yellow << d.black << d.marker;
    out.EndStructIO();
    return out;
}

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

QVStream& operator>>(QVStream& in, ASheetTokenClass::data& d)
{
    in.BeginStructIO(2);
    in >> d.value1 >> d.value2;
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const ASheetTokenClass::data& d)
{
    if (!out.DataOutput())
        return out;
    out.BeginStructIO(2);
    out << d.value1 << d.value2;
    out.EndStructIO();
    return out;
}

QVStream& operator>>(QVStream& in, LargePointClass::data& d)
{
    in.BeginStructIO(4);
    in >> d.v >> d.h;
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const LargePointClass::data& d)
{
    if (!out.DataOutput())
        return out;
    out.BeginStructIO(4);
    out << d.v << d.h;
    out.EndStructIO();
    return out;
}

QVStream& operator>>(QVStream& in, LargeRectClass::data& d)
{
    in.BeginStructIO(4);
    in >> d.top >> d.left >> d.bottom >> d.right;
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const LargeRectClass::data& d)
{
    if (!out.DataOutput())
        return out;
    out.BeginStructIO(4);
    out << d.top << d.left << d.bottom << d.right;
    out.EndStructIO();
    return out;
}

QVStream& operator>>(QVStream& in, RulerRecClass::data& d)
{
    in.BeginStructIO(8);
    in >> d.byte1 >> d.byte2 >> d.point >> d.float1 >> d.float2;
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const RulerRecClass::data& d)
{
    if (!out.DataOutput())
        return out;
    out.BeginStructIO(8);
    out << d.byte1 << d.byte2 << d.point << d.float1 << d.float2;
    out.EndStructIO();
    return out;
}

QVStream& operator>>(QVStream& in, Point3dClass::data& d)
{
    in.BeginStructIO(8);
    in >> d.coordinate[0] >> d.coordinate[1] >> d.coordinate[2];
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const Point3dClass::data& d)
{
    if (!out.DataOutput())
        return out;
    out.BeginStructIO(8);
    out << d.coordinate[0] << d.coordinate[1] << d.coordinate[2];
    out.EndStructIO();
    return out;
}

QVStream& operator>>(QVStream& in, tFillHandleControlClass::data& d)
{
    in.BeginStructIO(4);
    in >> d.fill;
    for (int32_t& v : d.value)
        in >> v;
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const tFillHandleControlClass::data& d)
{
    if (!out.DataOutput())
        return out;
    out.BeginStructIO(4);
    out << d.fill;
    for (int32_t v : d.value)
        out << v;
    out.EndStructIO();
    return out;
}

// ---- Text attributes ---------------------------------------------------------------------------------------

QVStream& operator>>(QVStream& in, TextShadowRecClass::data& d)
{
    const bool oldMac = in.GetVPRInfo().IsMFile();
    in.BeginStructIO(oldMac ? 1 : 4);
    in >> d.value1 >> d.value2 >> d.value3 >> d.value4;
    if (!oldMac)
        in >> d.value5;
    in.EndStructIO();
    if (oldMac)
        d.value5 = 0;
    return in;
}

QVStream& operator<<(QVStream& out, const TextShadowRecClass::data& d)
{
    if (!out.DataOutput())
        return out;
    const bool oldMac = out.GetVPRInfo().IsMFile();
    out.BeginStructIO(oldMac ? 1 : 4);
    out << d.value1 << d.value2 << d.value3 << d.value4;
    if (!oldMac)
        out << d.value5;
    out.EndStructIO();
    return out;
}

QVStream& operator>>(QVStream& in, TextElementClass::data& d)
{
    const bool wide = WideLayout(in.GetVPRInfo());
    in.BeginStructIO(4);
    in >> d.font >> d.size >> d.style >> d.alignment >> d.colorIndex >> d.value6 >> d.value8;
    if (wide)
        in >> d.value14 >> d.value15 >> d.value10;
    else
        in >> d.value10 >> d.value14 >> d.value15;
    in >> d.shadow;
    for (uint8_t& v : d.values24)
        in >> v;
    if (wide)
        in >> d.wideValue29 >> d.wideValue;
    else
        in >> d.value29;
    in.EndStructIO();
    if (wide) {
        d.value29 = d.wideValue29;
    } else {
        d.wideValue29 = d.value29;
        d.wideValue = 0;
    }
    return in;
}

QVStream& operator<<(QVStream& out, const TextElementClass::data& d)
{
    if (!out.DataOutput())
        return out;
    const bool wide = WideLayout(out.GetVPRInfo());
    out.BeginStructIO(4);
    out << d.font << d.size << d.style << d.alignment << d.colorIndex << d.value6 << d.value8;
    if (wide)
        out << d.value14 << d.value15 << d.value10;
    else
        out << d.value10 << d.value14 << d.value15;
    out << d.shadow;
    for (uint8_t v : d.values24)
        out << v;
    if (wide)
        out << d.wideValue29 << d.wideValue;
    else
        out << d.value29;
    out.EndStructIO();
    return out;
}

// ---- Graphic attributes ------------------------------------------------------------------------------------

QVStream& operator>>(QVStream& in, ShadowRecClass::data& d)
{
    const bool oldMac = in.GetVPRInfo().IsMFile();
    in.BeginStructIO(oldMac ? 1 : 2);
    in >> d.value1 >> d.value2 >> d.value3 >> d.value4 >> d.value5 >> d.value6;
    if (!oldMac) {
        uint16_t filler = 0;
        in >> filler;
    }
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const ShadowRecClass::data& d)
{
    if (!out.DataOutput())
        return out;
    const bool oldMac = out.GetVPRInfo().IsMFile();
    out.BeginStructIO(oldMac ? 1 : 2);
    out << d.value1 << d.value2 << d.value3 << d.value4 << d.value5 << d.value6;
    if (!oldMac)
        out << uint16_t{0xCCCC};
    out.EndStructIO();
    return out;
}

QVStream& operator>>(QVStream& in, GraphicElementClass::data& d)
{
    const VPRInfo& vpr = in.GetVPRInfo();
    const bool wide = WideLayout(vpr);
    in.BeginStructIO(wide ? 4 : 2);
    for (uint8_t& v : d.values)
        in >> v;
    in >> d.penWidth >> d.value8 >> d.value9;
    if (wide) {
        in >> d.value14 >> d.value15;
        for (uint8_t& v : d.trailing)
            in >> v;
        uint32_t filler = 0;
        in >> d.point >> filler >> d.shadow;
    } else {
        in >> d.point >> d.value14 >> d.value15 >> d.shadow;
        for (uint8_t& v : d.trailing)
            in >> v;
        if (vpr.IsMacMem()) {
            uint16_t filler = 0;
            in >> filler;
        }
    }
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const GraphicElementClass::data& d)
{
    if (!out.DataOutput())
        return out;
    const VPRInfo& vpr = out.GetVPRInfo();
    const bool wide = WideLayout(vpr);
    out.BeginStructIO(wide ? 4 : 2);
    for (uint8_t v : d.values)
        out << v;
    out << d.penWidth << d.value8 << d.value9;
    if (wide) {
        out << d.value14 << d.value15;
        for (uint8_t v : d.trailing)
            out << v;
        out << d.point << uint32_t{0} << d.shadow;
    } else {
        out << d.point << d.value14 << d.value15 << d.shadow;
        for (uint8_t v : d.trailing)
            out << v;
        if (vpr.IsMacMem())
            out << uint16_t{0};
    }
    out.EndStructIO();
    return out;
}

}  // namespace QVIO
