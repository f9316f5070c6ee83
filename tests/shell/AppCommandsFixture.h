// AppCommandsFixture.h - the application's commands run headless as its menus run them: the handlers and
// menu bars installed, a private configuration home with new preferences and one recent document, and the
// documents the command tests start from (quarters with their labels in a data sheet; the same charted on a
// page, the chart selected).
#pragma once

#include "tests/support/NewChartAnswer.h"
#include "chart/objects/NewChart.h"
#include "core/CellBlock.h"
#include "core/DocList.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "document/slides/SlideShow.h"
#include "document/windows/DocumentWindows.h"
#include "drawing/core/ElementTable.h"
#include "drawing/editor/ElementChanges.h"
#include "framework/WindowState.h"
#include "shell/CommandTable.h"
#include "shell/EditCommands.h"
#include "shell/FileCommands.h"
#include "shell/MenuBar.h"
#include "shell/preferences/Preferences.h"
#include "shell/RecentItems.h"
#include "shell/RequiredEvents.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace app_commands {

using test_support::DataDocumentFixture;

// The command as a menu item gives it.
inline HICommand FromMenu(uint32_t id)
{
    HICommand c{};
    c.attributes = kHICommandFromMenu;
    c.commandID = id;
    return c;
}

inline void CloseEveryDocument()
{
    EndSlideShow();   // a show a command started goes with its document
    for (DocWindow window = GetCurrentDocumentWindow(), last = 0; window && window != last;
         last = window, window = GetCurrentDocumentWindow())
        DataWindClass(kMsgClose, window, nullptr);
    if (gSharedDrawingWindow && IsValidWindowRef(gSharedDrawingWindow))
        DisposeWindow(gSharedDrawingWindow);
    gSharedDrawingWindow = 0;
}

// A new document whose data sheet holds quarters with their labels, all selected, and a copy of one of
// them on the clipboard.
inline DocWindow NewQuarters()
{
    CloseEveryDocument();
    NoLoadDefault = 1;
    NewItemDo(kNewCommand);
    NoLoadDefault = 0;
    const DocWindow window = GetCurrentDocumentWindow();
    SheetRec* sheet = WindowSheet(window);
    if (!sheet)
        return 0;
    CellExpandSize(sheet->content, 3, 3);
    const char* const rows[4][4] = {{"", "North", "South", "West"}, {"Q1", "12", "9", "4"},
                                    {"Q2", "15", "11", "7"}, {"Q3", "9", "14", "10"}};
    for (int16_t r = 0; r < 4; r++)
        for (int16_t c = 0; c < 4; c++) {
            CellValueRec v{};
            if (!*rows[r][c])
                continue;
            if (r == 0 || c == 0) {
                v.flags = kCellText;
                std::strcpy(v.text, rows[r][c]);
            } else {
                v.flags = kCellNumber;
                v.n.number = std::atof(rows[r][c]);
            }
            CellSet(WindowSheet(window)->content, &v, r, c);
        }
    sheet = WindowSheet(window);
    sheet->selection = {1, 1, 1, 1};
    sheet->currentCell = {1, 1};
    HandleCommandFromMenu(FromMenu(FOUR_CHAR_CODE("copy")));
    sheet = WindowSheet(window);
    sheet->selection = {0, 0, 3, 3};
    sheet->currentCell = {0, 0};
    SetDirty(0);
    DataDocumentFixture::Pump();
    return window;
}

// The quarters charted on a new page, the chart selected.
inline DocWindow ChartedQuarters()
{
    const DocWindow window = NewQuarters();
    test_support::AnswerNewChartWithReturn();
    if (!window || HandleCommandFromMenu(FromMenu(FOUR_CHAR_CODE("CHTN"))) != noErr || !IsDrawWindow(window))
        return 0;
    HeadlessResetInput();   // the New Chart dialog's opening leaves the log as it was
    DataDocumentFixture::Pump();
    ElementTableHandle page((**GetWindowState(window)).classData);
    for (int16_t i = (**page).first; i >= 0; i = ElementAt(page, i)->next)
        if (ElementAt(page, i)->type == kDrawingTypeChart)
            ElementAt(page, i)->flags |= kElemFlagSelected;
    GetSelectedInfo(window);
    SetDirty(0);
    return window;
}

// The application's handlers and menu bars, a private configuration home with new preferences and one
// recent document.
class AppCommands : public ::testing::Test {
protected:
    int16_t resources_ = OpenApplicationResFile();
    test_support::ScratchFolder folder_{"corvantine-commands"};
    test_support::ScopedEnv home_{"XDG_CONFIG_HOME", folder_.Path("home")};
    PrefsHandle savedPrefs_ = currentPrefs;

    void SetUp() override
    {
        ASSERT_GT(resources_, 0);
        ASSERT_TRUE(InstallAppleEvents());
        currentPrefs = PrefsHandle();
        ASSERT_TRUE(OpenPrefs());
        ASSERT_EQ(InstallMenuBars(), noErr) << MenuBarFailure();
        ASSERT_EQ(InstallCommandHandlers(), noErr);
        InitRecentItemsMenu();
        HeadlessResetInput();
        FSSpec recent{};
        Str255 name{};
        const std::string path = std::string(CORVANTINE_SOURCE_DIR) + "/tests/fixtures/three-series.txt";
        name[0] = uint8_t(path.size());
        std::memcpy(name + 1, path.data(), name[0]);
        FSMakeFSSpec(0, 0, name, &recent);
        AddRecentItem(&recent);
    }
    void TearDown() override
    {
        CloseEveryDocument();
        test_support::NotebookFixture::DisposeDocumentRegistry();
        for (AEEventID id : {kAEOpenApplication, kAEOpenDocuments, kAEPrintDocuments, kAEQuitApplication})
            AERemoveEventHandler(kCoreEventClass, id, nullptr, false);
        ClearMenuBar();
        DisposeHandle(currentPrefs);
        currentPrefs = savedPrefs_;
        notDone = true;
        HeadlessSetFailureProc(nullptr);
        HeadlessResetInput();
        CloseResFile(resources_);
    }
};

}  // namespace app_commands
