// PlacedPDF.cpp - PDF data of a window through a temporary file.
#include "drawing/elements/placed/PlacedPDF.h"

#include "document/slides/Export.h"
#include "framework/ClassMessages.h"
#include "framework/FileClass.h"
#include "framework/StringUtilities.h"
#include "toolbox/files/Files.h"

Handle MakePDFData(DocWindow window, int16_t selectedOnly)
{
    FileParamRec file;
    ExportRequest request;
    request.file = &file;
    request.selectedOnly = selectedOnly;
    if (!NewTempFileSpec(reinterpret_cast<const unsigned char*>("\015corvantinepdf"), &file.spec))
        return nullptr;
    Handle data = nullptr;
    if (ExportToPDF(window, &request, 0, 0) && FileClass(kMsgOpenFile, 0, &file)) {
        file.dataIsHandle = 1;
        file.dataRef.handle = NewHandle(0);
        file.byteCount = file.logicalEOF;
        const bool read = file.dataRef.handle && FileClass(kMsgRead, 0, &file);
        FileClass(kMsgCloseFile, 0, &file);
        if (read)
            data = file.dataRef.handle;
        else if (file.dataRef.handle)
            DisposeHandle(file.dataRef.handle);
    }
    // The temporary file holds a copy of the drawing: it does not outlive the call.
    FSpDelete(&file.spec);
    return data;
}
