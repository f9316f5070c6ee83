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
#include "tests/support/FuzzApplication.h"
#include "text/richtext/RTFEditor.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/scrap/Scrap.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

using test_support::FuzzCheck;

constexpr OSType kFlavors[] = {FOUR_CHAR_CODE("utxt"), FOUR_CHAR_CODE("TEXT"), FOUR_CHAR_CODE("PICT"),
                               FOUR_CHAR_CODE("PDF ")};
constexpr uint32_t kPaste = FOUR_CHAR_CODE("past");

// A document the inputs are pasted into: made as the New command makes it and kept for a run of inputs
// (making and drawing a document window took most of an execution), then closed and made anew so that
// what earlier inputs left behind stays bounded. One shows its data sheet, the other its drawing page, so
// that neither switches its view for each input.
struct FuzzDocument {
    DocWindow window = 0;
    int16_t dataSheet = -1;     // the data sheet the document opens on
    int16_t drawingSheet = -1;  // its drawing page, once an input has needed one
    int16_t showing = -1;       // the sheet its window shows
    int uses = 0;

    void Close()
    {
        if (window && GetWindowState(window))
            DataWindClass(kMsgClose, window, nullptr);
        // Only the document that made a drawing page made the shared drawing window.
        if (drawingSheet >= 0) {
            if (gSharedDrawingWindow && IsValidWindowRef(gSharedDrawingWindow))
                DisposeWindow(gSharedDrawingWindow);
            gSharedDrawingWindow = 0;
        }
        *this = FuzzDocument{};
    }
    void Renew()
    {
        Close();
        window = test_support::NewFuzzDocument();
        const Handle notebook = GetCurrentNoteBook();
        dataSheet = showing = NotebookHeader(notebook)->currentSheetId;
    }
    bool Show(int16_t id, int16_t kind)
    {
        if (showing == id)
            return true;
        if (DisplaySheet(window, id, kind) != 1)
            return false;
        showing = id;
        return true;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > (1u << 18))
        return 0;
    // A small screen: every input draws the clipboard window and the pasted cells or elements pixel by pixel.
    test_support::StartFuzzApplication("clipboard-fuzz-settings", 240, 320);
    static const bool clipWindowMade = ClipWindClass(kMsgNew, 0, nullptr) == 1;
    FuzzCheck(clipWindowMade);
    static FuzzDocument documents[2];
    FuzzDocument& document = documents[(data[0] >> 2) & 1];
    if (!document.window || !GetWindowState(document.window) || ++document.uses % 200 == 0)
        document.Renew();
    const DocWindow window = document.window;
    SwitchToDoc(GetDocumentIndexForQVDocWindow(window));
    Handle notebook = GetCurrentNoteBook();
    KillScraps();
    ScrapRef scrap = 0;
    FuzzCheck(GetCurrentScrap(&scrap) == noErr);
    FuzzCheck(PutScrapFlavor(scrap, kFlavors[data[0] & 3], 0, Size(size - 1), data + 1) == noErr);
    // The clipboard window draws the other program's data as it came.
    SetPortWindowPort(ClipWindow);
    FuzzCheck(ClipWindClass(kMsgDrawContent, ClipWindow, nullptr) == 1);
    ScrapToClip();
    if (data[0] & 4) {
        if (document.Show(document.dataSheet, 0)) {
            DoDataMenus(kPaste, window);
            CommitUndo(window);
        }
    } else {
        if (document.drawingSheet < 0 && MakeNewDrawingWindow(notebook, 0, kPageKindDrawing) == 1)
            document.drawingSheet = NotebookHeader(notebook)->lastDrawingMade.id;
        if (document.drawingSheet >= 0 && document.Show(document.drawingSheet, -1)) {
            // Text goes into a new text element through its editor, which the user closes with OK.
            const bool text = (data[0] & 3) < 2;
            if (text)
                HeadlessScriptModal(HeadlessModal().ClickControl(kEditorOK, 0));
            // What was pasted is selected: deleting it leaves the page as the next input finds it.
            if (PasteDraw(window))
                DeleteDraw(window);
            if (text)
                HeadlessResetInput();   // a script no editor took is not left for the next input
            CommitUndo(window);
        }
    }
    for (int16_t i = 0; i < NotebookHeader(notebook)->sheetCount; ++i)
        if (const SheetRec* sheet = NotebookSheetAt(notebook, i);
            sheet && !(sheet->flags & kSheetFlagsNotData) && IsValidHdl(sheet->content)) {
            FuzzCheck(CellSanity(sheet->content) == noErr);
            CellInit(sheet->content);
        }
    KillScraps();
    return 0;
}
