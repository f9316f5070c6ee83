// ClipboardFlavorFuzz.cpp - any bytes arriving on the clipboard from another program, in each flavour the
// application takes (Unicode text, plain text, PICT, PDF), drawn by the clipboard window and pasted where they
// can go: text into a data sheet, pictures and text onto a drawing page. Nothing may crash or overrun; the
// sheet's cells stay sound.
//
// Input: byte 0 picks the flavour (bits 0-1: 'utxt', 'TEXT', 'PICT', 'PDF ') and the destination (bit 2: the data
// sheet, else the drawing page); the rest is the flavour's data.
#include "chart/objects/ChartObjects.h"
#include "core/CellBlock.h"
#include "core/DocList.h"
#include "document/notebook/CellCommands.h"
#include "document/notebook/Clipboard.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/ShowSheets.h"
#include "document/notebook/Undo.h"
#include "document/notebook/sheetwindow/DataWindow.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/DrawingPages.h"
#include "drawing/editor/DrawClipboard.h"
#include "framework/Alerts.h"
#include "framework/ClassMessages.h"
#include "framework/WindowTable.h"
#include "shell/Startup.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/scrap/Scrap.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void Check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

constexpr OSType kFlavors[] = {FOUR_CHAR_CODE("utxt"), FOUR_CHAR_CODE("TEXT"), FOUR_CHAR_CODE("PICT"),
                               FOUR_CHAR_CODE("PDF ")};
constexpr uint32_t kPaste = FOUR_CHAR_CODE("past");

// A new document made as the New command makes it: its data window.
DocWindow NewDocument()
{
    WindowCreationRec rec{};
    rec.kind = kWindowKindData;
    rec.title[0] = 4;
    std::memcpy(rec.title + 1, "Fuzz", 4);
    Check(DataWindClass(kMsgNew, kDocumentVersion, &rec) == 1);
    return rec.window;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > (1u << 18))
        return 0;
    static const bool started = [] {
        static test_support::ScratchFolder settings("clipboard-fuzz-settings");
        ::setenv("XDG_CONFIG_HOME", settings.Path().c_str(), 1);
        // A small screen: every input makes and draws whole windows, and drawing a full-screen window's
        // cells, rulers and controls pixel by pixel took most of each execution.
        const ScreenDeviceRec screen = {{0, 0, 240, 320}, 32, false, 22};
        return HeadlessSetScreens(&screen, 1) == noErr && InitSystem(StartupScope::kWithoutUserState) == 1 &&
               ClipWindClass(kMsgNew, 0, nullptr) == 1;
    }();
    Check(started);
    ShowNoWindows = 1;
    gWriteUnshownAlerts = false;
    const DocWindow window = NewDocument();
    Handle notebook = GetCurrentNoteBook();
    KillScraps();
    ScrapRef scrap = 0;
    Check(GetCurrentScrap(&scrap) == noErr);
    Check(PutScrapFlavor(scrap, kFlavors[data[0] & 3], 0, Size(size - 1), data + 1) == noErr);
    // The clipboard window draws the other program's data as it came.
    SetPortWindowPort(ClipWindow);
    Check(ClipWindClass(kMsgDrawContent, ClipWindow, nullptr) == 1);
    ScrapToClip();
    if (data[0] & 4) {
        DoDataMenus(kPaste, window);
    } else if (MakeNewDrawingWindow(notebook, 0, kPageKindDrawing) == 1 &&
               DisplaySheet(window, NotebookHeader(notebook)->lastDrawingMade.id, -1) == 1) {
        PasteDraw(window);
    }
    CommitUndo(window);
    for (int16_t i = 0; i < NotebookHeader(notebook)->sheetCount; ++i)
        if (const SheetRec* sheet = NotebookSheetAt(notebook, i);
            sheet && !(sheet->flags & kSheetFlagsNotData) && IsValidHdl(sheet->content))
            Check(CellSanity(sheet->content) == noErr);
    KillScraps();
    if (GetWindowState(window))
        DataWindClass(kMsgClose, window, nullptr);
    if (gSharedDrawingWindow && IsValidWindowRef(gSharedDrawingWindow))
        DisposeWindow(gSharedDrawingWindow);
    gSharedDrawingWindow = 0;
    return 0;
}
