// PolyPoints.cpp - polygon and multi-polygon items.
#include "fileio/sheetrecords/PolyPoints.h"

#include "fileio/records/AttributeRecords.h"

namespace QVIO {

namespace {

constexpr uint16_t kFiller16 = 0xCCCC;
constexpr uint32_t kFiller32 = 0xCCCCCCCCu;
constexpr int32_t kLargePointBytes = 8;
constexpr int32_t kSmallestPolygonBytes = 2;   // a polygon with no points, memory form

bool HasFillers(const VPRInfo& vpr)
{
    return vpr.IsWin50FileOrCommonFile();
}

}  // namespace

void PolyPointsClass::ReadBaseData(BaseData& base, QVStream& in, TranslationData&)
{
    uint16_t count = 0;
    in >> count;
    base.count = count;
    if (HasFillers(in.GetVPRInfo())) {
        uint16_t filler16 = 0;
        uint32_t filler32 = 0;
        in >> filler16 >> filler32;
    }
}

void PolyPointsClass::WriteBaseData(const BaseData& base, QVStream& out, TranslationData&)
{
    if (!out.DataOutput())
        return;
    out << static_cast<uint16_t>(base.count);
    if (HasFillers(out.GetVPRInfo()))
        out << kFiller16 << kFiller32;
}

void PolyPointsClass::Translate(QVStream& in, QVStream& out, TranslationData& td)
{
    BeginIO(in, out, 4);
    BaseData head;
    ReadBaseData(head, in, td);
    WriteBaseData(head, out, td);
    CheckCount(in, head.count, kLargePointBytes);
    BeginArrayIO(in, out, 4);
    LargePointClass point;
    for (int32_t i = 0; i < head.count; ++i)
        point.Translate(in, out, td);
    EndArrayIO(in, out);
    EndIO(in, out);
}

void MultiPolyClass::ReadBaseData(BaseData& base, QVStream& in, TranslationData&)
{
    Head& head = static_cast<Head&>(base);
    in >> head.byteSize >> head.count;
}

void MultiPolyClass::WriteBaseData(const BaseData& base, QVStream& out, TranslationData&)
{
    if (!out.DataOutput())
        return;
    const Head& head = static_cast<const Head&>(base);
    out << head.byteSize << head.count;
}

void MultiPolyClass::Translate(QVStream& in, QVStream& out, TranslationData& td)
{
    BeginIO(in, out, 4);
    Head head;
    ReadBaseData(head, in, td);
    WriteBaseData(head, out, td);
    // Every polygon takes at least its count: a stored count larger than the bytes left is damage.
    CheckCount(in, head.count, kSmallestPolygonBytes);
    BeginArrayIO(in, out, 4);
    PolyPointsClass polygon;
    for (int32_t i = 0; i < head.count; ++i)
        polygon.Translate(in, out, td);
    EndArrayIO(in, out);
    EndIO(in, out);
}

}  // namespace QVIO
