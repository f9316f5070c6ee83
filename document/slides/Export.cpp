// Export.cpp - the export of drawings; see the header for what is built.
#include "document/slides/Export.h"

int16_t ExportToPDF(DocWindow, ExportRequest*, uint8_t, uint8_t)
{
    return 0;   // no PDF output driver yet: nothing is written, which the callers see as a failure
}
