// OrgChartRecords.cpp - stream operators of the organisation-chart records.
#include "fileio/chartrecords/OrgChartRecords.h"

namespace QVIO {

QVIO_CHART_RECORD_IO(TreeBoxData, 4)
QVIO_CHART_RECORD_IO(OrgOptionsData, 8)
QVIO_CHART_RECORD_IO(OldOrgOptionsData, 4)
QVIO_CHART_RECORD_IO(OldTreeBoxData, 4)
QVIO_CHART_RECORD_IO(TreeBoxGraphicData, 4)
QVIO_CHART_RECORD_IO(TreeAttributesData, 2)
QVIO_CHART_RECORD_IO(TreeBoxOffsetData, 4)
QVIO_CHART_RECORD_IO(TreeLineData, 4)
QVIO_CHART_RECORD_IO(TreeTextData, 4)
QVIO_CHART_RECORD_IO(TreeLimitData, 4)
QVIO_CHART_RECORD_IO(TreeLevelInfoData, 4)
QVIO_CHART_RECORD_IO(TreeNodeData, 2)
QVIO_CHART_RECORD_IO(tXTreeNodeData, 2)

}  // namespace QVIO
