// OutlineImport.cpp - a text file imported into the outline (see OutlineItems.h for what it does yet).
#include "document/windows/OutlineItems.h"

#include "UI_Sources/UIFile/File7Class.h"
#include "framework/Alerts.h"
#include "framework/ClassMessages.h"
#include "framework/FileClass.h"

#include <algorithm>

int16_t ImportIntoOutline(DocWindow, FileParamRec* record)
{
    constexpr int16_t kMessageNoMemory = 7;
    if (!record)
        return 1;
    FileParamRec file;
    file.spec = record->spec;
    file.quiet = 1;
    if (!FileClass(kMsgOpenFile, 0, &file))
        return 1;
    // The whole file in one block, as the paste will want it.
    Handle text = NewHandle(Size(std::max<int32_t>(file.logicalEOF, 0)));
    if (!text) {
        OKAlert(kMessageNoMemory);
    } else {
        SetHandleSize(text, 0);
        file.dataIsHandle = 1;
        file.dataRef.handle = text;
        file.byteCount = file.logicalEOF;
        FileClass(kMsgRead, 0, &file);
        DisposeHandle(file.dataRef.handle);
    }
    FileClass(kMsgCloseFile, 0, &file);
    return 1;
}
