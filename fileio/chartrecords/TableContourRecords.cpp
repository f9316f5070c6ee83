// TableContourRecords.cpp - stream operators of the table-chart and contour records.
#include "fileio/chartrecords/TableContourRecords.h"

namespace QVIO {

// Defines the stream operators of the table-chart and contour records. Most field lists are in the
// header; the two edge records have theirs here because their layout varies with the stream, and
// both ask EdgeFillers.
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

template <typename Self, typename IO>
void tEdgeEndData::Fields(Self& d, IO& io)
{
    io(d.pointIndex, d.value2);
    if (EdgeFillers(io.Vpr())) {
        // With both fillers an end takes 4 + 2 + 2 + 4 + 12 = 24 bytes; without them its fields
        // come to 18.
        io.Filler(kFiller16);
        io.Filler(kFiller32);
    }
    io(d.value3, d.linkedEdge1, d.linkedEdge2);
}
QVIO_RECORD_STRUCT_IO(tEdgeEndData, 4)

template <typename Self, typename IO>
void tEdgeData::Fields(Self& d, IO& io)
{
    // Two 24-byte ends, three 16-bit values and the closing filler make 48 + 6 + 2 = 56 bytes.
    io.ArrayOf(4, [&] { io(d.end1, d.end2); });
    io(d.value1, d.value2, d.value3);
    if (EdgeFillers(io.Vpr()))
        io.Filler(kFiller16);
}
QVIO_RECORD_STRUCT_IO(tEdgeData, 4)

}  // namespace QVIO
