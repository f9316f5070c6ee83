// OrgChartRecords.cpp - stream operators of the organisation-chart records.
#include "fileio/chartrecords/OrgChartRecords.h"

namespace QVIO {

// Defines the stream operators of the organisation-chart records, whose field lists stand in the
// header. The number is the structure's alignment; 8 goes to the one record here that holds
// PdFloat values.
QVIO_RECORD_STRUCT_IO(TreeBoxData, 4)
QVIO_RECORD_STRUCT_IO(OrgOptionsData, 8)
QVIO_RECORD_STRUCT_IO(OldOrgOptionsData, 4)
QVIO_RECORD_STRUCT_IO(OldTreeBoxData, 4)
QVIO_RECORD_STRUCT_IO(TreeBoxGraphicData, 4)
QVIO_RECORD_STRUCT_IO(TreeAttributesData, 2)
QVIO_RECORD_STRUCT_IO(TreeBoxOffsetData, 4)
QVIO_RECORD_STRUCT_IO(TreeLineData, 4)
QVIO_RECORD_STRUCT_IO(TreeTextData, 4)
QVIO_RECORD_STRUCT_IO(TreeLimitData, 4)
QVIO_RECORD_STRUCT_IO(TreeLevelInfoData, 4)
QVIO_RECORD_STRUCT_IO(TreeNodeData, 2)
QVIO_RECORD_STRUCT_IO(tXTreeNodeData, 2)

}  // namespace QVIO
