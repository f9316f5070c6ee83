// ImportCommand.cpp - the Import command's check and the import mask of the window in front; the command
// itself not built yet (see the header's status table).
#include "shell/ImportCommand.h"

#include "UI_Sources/UIFile/ImportTypes.h"
#include "core/DocList.h"
#include "document/windows/DocumentWindows.h"
#include "framework/WindowState.h"
#include "shell/Shell.h"

namespace {

constexpr uint32_t kDataImports = 0x4F3;          // text of every delimiter, the spreadsheets (services 1, 2, 5-8, 11)
constexpr uint32_t kDrawingImports = 0x1FFED800;  // pictures and drawings (12, 13, 15, 16, 18-29)
constexpr uint32_t kMovieImports = 0x2000;        // movies (14)
constexpr uint32_t kPDFImports = 0x20000000;      // PDF (30)
constexpr uint32_t kOutlineImports = 0x1;         // tab-delimited text (1)
constexpr int32_t kPDFSystem = 0x1010;            // the system version that reads PDF

bool HasClassProc(DocWindow window, ProcPtr cls)
{
    WStateHandle state = GetWindowState(window);
    return state && (**state).classProc == cls;
}

}  // namespace

int16_t SetupImportBits()
{
    const DocWindow window = GetCurrentDocumentWindow();
    if (!window)
        return 0;
    uint32_t mask = 0;
    if (IsDataWindow(window)) {
        mask = kDataImports;
    } else if (IsDrawWindow(window) || HasClassProc(window, ProcedureID(BackgroundWindClass))) {
        mask = kDrawingImports;
        if (QuickTimeAvail && !HasClassProc(window, ProcedureID(BackgroundWindClass)))
            mask |= kMovieImports;
        if (Features && Features->systemVersion >= kPDFSystem)
            mask |= kPDFImports;
    } else if (HasClassProc(window, ProcedureID(OutlinerClass))) {
        mask = kOutlineImports;
    } else {
        return 0;
    }
    SetImportTypes(mask);
    return 1;
}

int16_t ImportItemCheck(MenuRef, uint32_t) { return SetupImportBits(); }
int16_t NSImportItemDo(uint32_t) { return 0; }
