// DesktopTextBoxTest.cpp - a text box on a drawing page on the desktop: with the text tool a person clicks on
// the page, types "Hello" with Ctrl+B around "ell" in the editor that opens over the new box and confirms;
// Ctrl+C copies the box, Ctrl+V pastes it into a second document; both are saved and opened again, and their
// boxes hold the same runs.
#include "tests/desktop/app/AppFixture.h"

#include "UI_Sources/UIFile/NavServices.h"
#include "document/notebook/ShowSheets.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/DrawingPages.h"
#include "drawing/editor/ElementTables.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "shell/DocumentCommand.h"
#include "text/TextElementClass.h"
#include "text/richtext/AttributedText.h"
#include "text/richtext/RTFEditor.h"
#include "toolbox/windows/Windows.h"

#include <X11/keysym.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace desktop_test;
using DesktopTextBox = DesktopApp;

constexpr int16_t kTextTool = 34;

// The runs of the first text box of the window's page as "characters:bold" pieces (empty without one).
std::vector<std::string> BoxRuns(DocWindow window)
{
    std::vector<std::string> out;
    const ElementTableHandle table = WindowDrawingTable(window);
    if (!IsElementTable(table))
        return out;
    int16_t box = -1;
    // The callback answers true while no box is found, so the walk ends at the first text box in
    // link order and box stays -1 on a page without one.
    ForEachLinked(table, [&](int16_t i) {
        if (IsClassTX(ElementAt(table, i)->classProc))
            box = i;
        return box < 0;
    });
    // With box at -1 the handle is null: the conversion below is skipped and the list comes back
    // empty.
    TXHandle text = box >= 0 ? ExtractTX(window, ElementAt(table, box), 1) : TXHandle();
    AttributedText rich;
    if (text && CreateRTFString(text, &rich))
        for (size_t k = 0; k < rich.runs.size(); ++k) {
            // A run stores only its start, so it ends where the next one starts, and the last ends
            // with the text. For "Hello" with starts 0, 1 and 4 the pieces are 0-1 "H", 1-4 "ell"
            // and 4-5 "o".
            const uint32_t end = k + 1 < rich.runs.size() ? rich.runs[k + 1].start : uint32_t(rich.text.size());
            std::string piece;
            for (uint32_t u = rich.runs[k].start; u < end; ++u)
                piece += char(rich.text[u]);
            // Only the bold trait is recorded, so runs that differ in another attribute still show
            // up as separate pieces but not why they differ.
            out.push_back(piece + ":" + ((rich.runs[k].attributes.traits & kRichBold) ? "b" : "-"));
        }
    TXDispose(text);
    return out;
}

void ShowNewPage(DocWindow window)
{
    ASSERT_EQ(MakeNewDrawingWindow(GetCurrentNoteBook(), 0, kPageKindDrawing), 1);
    // The page made last is found through the notebook header, so this has to follow the creation
    // directly.
    ASSERT_EQ(DisplaySheet(window, NotebookHeader(GetCurrentNoteBook())->lastDrawingMade.id, -1), 1);
    ASSERT_TRUE(RunLoopUntil([&] { return !WindowsNeedUpdate(); }, 10));
}

TEST_F(DesktopTextBox, TypedStylesSurviveCopyPasteSaveAndOpen)
{
    const DocWindow window = NewDocument(40, 60, 700, 520);
    ShowNewPage(window);
    (**GetWindowState(window)).currentTool = kTextTool;   // the tool the palette's text button chooses
    const Rect view = (**GetWindowState(window)).viewRect;
    const Point onPage{int16_t(view.top + 80), int16_t(view.left + 100)};

    std::string failure;
    WindowRef editor = 0;
    int step = 0, waited = 0;
    // The steps run from the event loop while the test waits below. Returning false without
    // reaching the end of the lambda repeats the same step at the next tick; a break moves on to
    // the next step and restarts waited; returning true ends the sequence.
    EveryTick([&](int) {
        ++waited;
        switch (step) {
        case 0:
            ClickAt(window, onPage);
            XTestSync();
            break;
        case 1:
            editor = FrontWindow();
            if (editor == window || !IsWindowVisible(editor)) {
                if (waited > 100) {
                    // Only noted here; the assertion that waits for the typed runs prints it when
                    // its time is up.
                    failure = "the click opens the editor over a new box";
                    return true;
                }
                return false;
            }
            // The count runs from the click, not from the editor's appearance, so a slowly opened
            // editor is typed into at once.
            if (waited < 6)
                return false;
            XTestType("H");
            // Ctrl+B switches bold on before "ell" and off again after it, which gives three runs.
            Chord(XK_Control_L, XK_b);
            XTestType("ell");
            Chord(XK_Control_L, XK_b);
            XTestType("o");
            XTestSync();
            break;
        case 2: {
            if (waited < 10)
                return false;
            const ControlID id{kEditorOK, 0};
            ControlRef ok = 0;
            Rect r{};
            if (GetControlByID(editor, &id, &ok) == noErr)
                GetControlBounds(ok, &r);
            ClickAt(editor, Point{int16_t((r.top + r.bottom) / 2), int16_t((r.left + r.right) / 2)});
            XTestSync();
            return true;
        }
        }
        step++;
        waited = 0;
        return false;
    });
    const std::vector<std::string> typed = {"H:-", "ell:b", "o:-"};
    // The page must also be in front again, because the Ctrl+C below is meant for it and not for
    // the editor.
    ASSERT_TRUE(RunLoopUntil([&] { return BoxRuns(window) == typed && FrontWindow() == window; }, 15)) << failure;
    RunLoopUntil([] { return !WindowsNeedUpdate(); }, 10);
    EXPECT_EQ(WaitForScreenToMatch(window), 0) << "the page shows the box as its dump does";

    // Copied with Ctrl+C (the box is the selection), pasted with Ctrl+V into a second document.
    Chord(XK_Control_L, XK_c);
    XTestSync();
    // The condition is never true, so the loop runs for its full limit and the copy is handled
    // before a new document takes the front.
    RunLoopUntil([] { return false; }, 1);
    const DocWindow second = NewDocument(120, 100, 700, 520);
    ShowNewPage(second);
    Chord(XK_Control_L, XK_v);
    XTestSync();
    ASSERT_TRUE(RunLoopUntil([&] { return BoxRuns(second) == typed; }, 10)) << "pasted into the second document";

    // The second document comes first because saving works on the front document, and the first
    // one reaches the front only once the second is closed.
    const std::string paths[2] = {folder_.Path("second.qv7"), folder_.Path("first.qv7")};
    ASSERT_EQ(SaveFrontDocumentTo(paths[0]), "");
    DataWindClass(kMsgClose, second, nullptr);
    ASSERT_TRUE(RunLoopUntil([&] { return GetCurrentDocumentWindow() == window; }, 5));
    ASSERT_EQ(SaveFrontDocumentTo(paths[1]), "");
    DataWindClass(kMsgClose, window, nullptr);

    for (const std::string& path : paths) {
        FileParamRec record{};
        Str255 name{};
        // A Pascal string: the length goes in byte 0 and the characters follow from byte 1, so the
        // path may have at most 255 bytes.
        name[0] = uint8_t(path.size());
        std::memcpy(name + 1, path.data(), path.size());
        ASSERT_EQ(FSMakeFSSpec(0, 0, name, &record.spec), noErr);
        ASSERT_EQ(LoadNotebook(&record), 1);
        const DocWindow opened = GetCurrentDocumentWindow();
        const NoteBookRec* nb = NotebookHeader(GetCurrentNoteBook());
        ASSERT_TRUE(nb);
        bool found = false;
        for (int16_t k = 0; k < nb->drawingCount && !found; ++k) {
            const DrawRec* d = NotebookDrawingAt(GetCurrentNoteBook(), k);
            // BoxRuns reads the page the window is showing, so each drawing is displayed before
            // its runs are compared.
            if (d && DisplaySheet(opened, d->id, -1) == 1)
                found = BoxRuns(opened) == typed;
            // Fetched again after the sheet change, so the loop's condition reads the count from
            // the current header.
            nb = NotebookHeader(GetCurrentNoteBook());
        }
        EXPECT_TRUE(found) << path;
        // Closed before the next path is loaded, so the current document is then the one just
        // opened.
        DataWindClass(kMsgClose, opened, nullptr);
    }
}

}  // namespace
