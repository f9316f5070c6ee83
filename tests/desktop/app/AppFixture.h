// AppFixture.h - the application on the desktop for a test: its start-up (once a process), resources,
// handlers and menu bars on the GTK backend under the tests' Xvfb, a private configuration home with new
// preferences, and the hands a person's use needs: clicks on cells and controls, keys and chords, typed
// text, answers to the desktop's questions.
#pragma once

#include "tests/desktop/DesktopFixture.h"
#include "tests/desktop/XTestInput.h"

#include "core/DocList.h"
#include "document/notebook/Notebook.h"
#include "shell/Preferences.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFiles.h"

#include <gtk/gtk.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace desktop_test {

// Runs step at each 50 ms tick of whatever loop runs (a modal loop included) until it answers true.
void EveryTick(std::function<bool(int)> step);
// The shown GTK message dialog (the desktop's questions), null when none is mapped.
GtkWidget* ShownQuestion();
// A real click on the centre of a question's button for response.
void ClickResponse(GtkWidget* dialog, gint response);
// The global point of a point local to window.
Point Global(WindowRef window, Point local);
// A real click at a point local to window.
void ClickAt(WindowRef window, Point local);
// A modifier held while key is tapped.
void Chord(uint32_t modifier, uint32_t key);
// The centre of a cell of the window's sheet, local to the window.
Point CellCentre(DocWindow window, int16_t row, int16_t column);
// Types rows of cells into the window's sheet as a person does, from (top, left): a click on each row's
// first cell, then each cell's text and Tab. Answers once the last cell holds what was typed.
bool TypeCells(DocWindow window, int16_t top, int16_t left, const std::vector<std::vector<std::string>>& rows);
// The labels-and-numbers fixture the chart tests type: a label row, a label column, three series.
const std::vector<std::vector<std::string>>& QuarterCells();

class DesktopApp : public DesktopTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // File > New at a given place and size, shown, its screen matching its dump: the new window.
    DocWindow NewDocument(int16_t left = 60, int16_t top = 80, int16_t width = 480, int16_t height = 360);

    int16_t resources_ = 0;
    bool installed_ = false;
    test_support::ScratchFolder folder_{"corvantine-desktop-app"};
    test_support::ScopedEnv home_{"XDG_CONFIG_HOME", folder_.Path("home")};
    PrefsHandle savedPrefs_ = nullptr;
};

}  // namespace desktop_test
