// TableContourRecords.cpp - stream operators of the table-chart and contour records.
#include "fileio/chartrecords/TableContourRecords.h"

namespace QVIO {

QVIO_RECORD_STRUCT_IO(Table2OptionsData, 2)
QVIO_RECORD_STRUCT_IO(Table2LineData, 4)
QVIO_RECORD_STRUCT_IO(tTableColumnsData, 4)
QVIO_RECORD_STRUCT_IO(Table2GenericTextData, 4)
QVIO_RECORD_STRUCT_IO(Table2GenericCellData, 2)
QVIO_RECORD_STRUCT_IO(ContourData, 2)
QVIO_RECORD_STRUCT_IO(ContourTableEntryData, 1)
QVIO_RECORD_STRUCT_IO(ContourRampData, 8)
QVIO_RECORD_STRUCT_IO(FreeContourOptionsData, 8)
QVIO_RECORD_STRUCT_IO(tPathCutPointData, 8)
QVIO_RECORD_STRUCT_IO(tContourStuffData, 8)
QVIO_RECORD_STRUCT_IO(tNetPointData, 8)

namespace {

// Windows version-5 files and Windows memory carry the edge fillers; common files have none.
bool EdgeFillers(const VPRInfo& vpr)
{
    return vpr.IsWin50File() || vpr.IsWinMem();
}

constexpr uint16_t kFiller16 = 0xCCCC;
constexpr uint32_t kFiller32 = 0xCCCCCCCC;

}  // namespace

QVStream& operator>>(QVStream& in, tEdgeEndData& d)
{
    in.BeginStructIO(4);
    in >> d.pointIndex >> d.value2;
    if (EdgeFillers(in.GetVPRInfo())) {
        uint16_t filler16 = 0;
        uint32_t filler32 = 0;
        in >> filler16 >> filler32;
    }
    in >> d.value3 >> d.linkedEdge1 >> d.linkedEdge2;
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const tEdgeEndData& d)
{
    if (!out.DataOutput())
        return out;
    out.BeginStructIO(4);
    out << d.pointIndex << d.value2;
    if (EdgeFillers(out.GetVPRInfo()))
        out << kFiller16 << kFiller32;
    out << d.value3 << d.linkedEdge1 << d.linkedEdge2;
    out.EndStructIO();
    return out;
}

QVStream& operator>>(QVStream& in, tEdgeData& d)
{
    in.BeginStructIO(4);
    in.BeginArrayIO(4);
    in >> d.end1 >> d.end2;
    in.EndArrayIO();
    in >> d.value1 >> d.value2 >> d.value3;
    if (EdgeFillers(in.GetVPRInfo())) {
        uint16_t filler = 0;
        in >> filler;
    }
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const tEdgeData& d)
{
    if (!out.DataOutput())
        return out;
    out.BeginStructIO(4);
    out.BeginArrayIO(4);
    out << d.end1 << d.end2;
    out.EndArrayIO();
    out << d.value1 << d.value2 << d.value3;
    if (EdgeFillers(out.GetVPRInfo()))
        out << kFiller16;
    out.EndStructIO();
    return out;
}

}  // namespace QVIO
