// ChartLevelRecords.cpp - stream operators of the chart-level records.
#include "fileio/chartrecords/ChartLevelRecords.h"

namespace QVIO {

// Gives the chart-level records their stream operators, each made from the record's Fields list
// and the alignment named beside it; Fields fixes the stored order, so reading and writing cannot
// drift apart.
QVIO_RECORD_STRUCT_IO(LegendInfoData, 8)
QVIO_RECORD_STRUCT_IO(GeneralData, 8)
QVIO_RECORD_STRUCT_IO(OverlayInfoData, 4)
QVIO_RECORD_STRUCT_IO(Int16Data, 2)
QVIO_RECORD_STRUCT_IO(TBlockHeadData, 4)

template <typename Self, typename IO>
void DocIDData::Fields(Self& d, IO& io)
{
    io.Bytes(d.bytes);
}
QVIO_RECORD_STRUCT_IO(DocIDData, 1)

template <typename Self, typename IO>
void TemplateDescData::Fields(Self& d, IO& io)
{
    io(d.flags, d.value1, d.sourceKind, d.chartType);
    io.Bytes(d.bytes);
    io(d.itemId1, d.itemId2, d.platform, d.value2);
}
// The fields take 4 + 32 + 4 + 2 = 42 bytes; alignment 4 rounds that to 44 where the packing
// allows it.
QVIO_RECORD_STRUCT_IO(TemplateDescData, 4)

template <typename Self, typename IO>
void TFileHeadData::Fields(Self& d, IO& io)
{
    io(d.head);
    io.Array(2, d.colors);
    io.Array(4, d.values);
}
QVIO_RECORD_STRUCT_IO(TFileHeadData, 4)

}  // namespace QVIO
