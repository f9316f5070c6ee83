// CommandWalkTest.cpp - no enabled command does nothing. The walk takes every row of the command table in
// each kind of window a user has in front (none, a data sheet with cells selected, a drawing page with a chart
// selected, the sorter's list and slide views with a slide selected, the outline with a page item hilited):
// where the row's Check enables it, its Do must change something the user could see (the
// windows, the document, its sheet and page, the selection, the clipboard, the preferences, or a dialog
// shown).
#include "tests/shell/AppCommandsFixture.h"

#include "chart/engine/Dirt.h"
#include "chart/objects/SelectedChart.h"
#include "document/notebook/SheetMenus.h"
#include "document/notebook/ShowSheets.h"
#include "document/slides/SorterViews.h"
#include "document/windows/outline/OutlineView.h"
#include "framework/WindowEvents.h"
#include "shell/SlideCommands.h"
#include "shell/ViewCommands.h"
#include "text/FontPanel.h"
#include "toolbox/scrap/Scrap.h"

#include <functional>
#include <set>
#include <string>

namespace {

using namespace app_commands;

// Rows that hold a submenu: the menu never sends their own command, only the submenu's items.
const std::set<uint32_t> kSubmenuHolders = {
    FOUR_CHAR_CODE("LYOM"), FOUR_CHAR_CODE("DSSB"), FOUR_CHAR_CODE("SCAL"), FOUR_CHAR_CODE("DSHS"),
    FOUR_CHAR_CODE("CSHS"), FOUR_CHAR_CODE("TEXC"), FOUR_CHAR_CODE("CAXS"), FOUR_CHAR_CODE("CTGD"),
    FOUR_CHAR_CODE("CLBL"),
};

// Rows that choose one of several settings: choosing the one in force (its item marked) changes nothing.
const std::set<uint32_t> kChoices = {
    FOUR_CHAR_CODE("SINC"), FOUR_CHAR_CODE("SINR"), FOUR_CHAR_CODE("SCL1"), FOUR_CHAR_CODE("SC15"),
    FOUR_CHAR_CODE("SCL4"), FOUR_CHAR_CODE("SCL2"), FOUR_CHAR_CODE("SCL7"), FOUR_CHAR_CODE("SCL6"),
    FOUR_CHAR_CODE("SCL5"), FOUR_CHAR_CODE("SC25"), FOUR_CHAR_CODE("TPLN"), FOUR_CHAR_CODE("TALD"),
    FOUR_CHAR_CODE("TALL"), FOUR_CHAR_CODE("TALC"), FOUR_CHAR_CODE("TALR"), FOUR_CHAR_CODE("TALJ"),
    FOUR_CHAR_CODE("TALT"), FOUR_CHAR_CODE("TALM"), FOUR_CHAR_CODE("TALU"), FOUR_CHAR_CODE("TALB"),
    FOUR_CHAR_CODE("GOLS"), FOUR_CHAR_CODE("GOTH"),
};

bool ChoiceInForce(uint32_t command)
{
    if (!kChoices.count(command))
        return false;
    if (command == FOUR_CHAR_CODE("SINC") || command == FOUR_CHAR_CODE("SINR")) {
        const SheetRec* sheet = CurrentSheet(GetCurrentNoteBook());
        return sheet && ((sheet->flags & kSheetFlagSeriesInColumns) != 0) == (command == FOUR_CHAR_CODE("SINC"));
    }
    if (command == FOUR_CHAR_CODE("GOLS") || command == FOUR_CHAR_CODE("GOTH")) {
        // The sorter's view in front.
        const WStateHandle state = GetWindowState(GetCurrentDocumentWindow());
        return state && (**state).classProc == ProcedureID(command == FOUR_CHAR_CODE("GOLS") ? SorterClass : SlideClass);
    }
    if (command == FOUR_CHAR_CODE("TALD") && IsDataWindow(GetCurrentDocumentWindow())) {
        // The default alignment is never marked: in force while the current cell has no alignment of its own.
        const SheetRec* sheet = CurrentSheet(GetCurrentNoteBook());
        CellValueRec v{};
        return sheet && CellGet(sheet->content, &v, sheet->currentCell.row, sheet->currentCell.column) == noErr &&
               !(v.flags & kCellJustSet);
    }
    MenuRef menu = 0;
    MenuItemIndex item = 0;
    CharParameter mark = 0;
    if (GetIndMenuItemWithCommandID(nullptr, command, 1, &menu, &item) != noErr)
        return false;
    GetItemMark(menu, item, &mark);
    return mark != noMark;
}

std::string Name(uint32_t command)
{
    const char c[5] = {char(command >> 24), char(command >> 16), char(command >> 8), char(command), 0};
    return c;
}

// FNV-1a over bytes.
struct Fingerprint {
    uint64_t h = 1469598103934665603ull;
    void Add(const void* bytes, size_t n)
    {
        for (const uint8_t* p = static_cast<const uint8_t*>(bytes); n--; ++p)
            h = (h ^ *p) * 1099511628211ull;
    }
    template <typename T> void Add(const T& value) { Add(&value, sizeof value); }
    void AddHandle(Handle handle)
    {
        if (!IsValidHdl(handle))
            return Add(int32_t(-1));
        const Size size = GetHandleSize(handle);
        Add(size);
        Add(*handle, size_t(size));
    }
};

// What the user could see change: the windows in front to back with their titles and bounds, the document's
// window state (its view and zoom; the moments of drawing left out), notebook, current sheet and cells, the
// page's element table, the clipboard, the preferences, and the dialogs shown.
uint64_t Observable()
{
    Fingerprint f;
    for (WindowRef w = FrontWindow(); w; w = GetNextWindow(w)) {
        Rect bounds{};
        GetWindowBounds(w, kWindowStructureRgn, &bounds);
        f.Add(w);
        f.Add(bounds);
        f.Add(IsWindowVisible(w));
        CFStringRef title = nullptr;
        CopyWindowTitleAsCFString(w, &title);
        if (title) {
            const std::string text = CFStringToUTF8(title);
            f.Add(text.data(), text.size());
            CFRelease(title);
        }
    }
    if (const DocWindow window = GetCurrentDocumentWindow(); window && GetWindowState(window)) {
        WStateRec state = **GetWindowState(window);
        state.updateInterrupted = 0;
        state.pageDrawn = 0;
        f.Add(state);
        if (IsElementTable((**GetWindowState(window)).classData))
            f.AddHandle((**GetWindowState(window)).classData);
        f.AddHandle((**GetWindowState(window)).otherInfo);
    }
    if (Handle notebook = GetCurrentNoteBook(); IsValidHdl(notebook)) {
        f.AddHandle(notebook);
        for (int16_t i = 0; const DrawRec* page = NotebookDrawingAt(notebook, i); i++) {
            f.Add(page->flags);   // the page's own settings (its place in the slide show ...)
            f.Add(page->name);
            if (IsElementTable(page->elements))
                f.AddHandle(page->elements);   // every page's elements: a chart rebuilt on a page not shown
        }
        if (const SheetRec* sheet = CurrentSheet(notebook)) {
            f.AddHandle(sheet->content);
            f.AddHandle(sheet->extra);
        }
    }
    ScrapRef scrap = 0;
    GetCurrentScrap(&scrap);
    f.Add(scrap);
    for (ScrapFlavorType flavor : {FOUR_CHAR_CODE("TEXT"), FOUR_CHAR_CODE("utxt"), FOUR_CHAR_CODE("PICT")}) {
        Size size = -1;
        GetScrapFlavorSize(scrap, flavor, &size);
        f.Add(size);
    }
    if (currentPrefs)
        f.AddHandle(Handle(currentPrefs));
    if (gRecentItemsMenu)
        f.Add(CountMenuItems(gRecentItemsMenu));
    f.Add(QVIsFontPanelVisible());
    f.Add(HeadlessModalLog().size());
    return f.h;
}

// Every dialog the Do opens is dismissed: a window or alert by Escape, a standard dialog cancelled.
void HidePalettes()
{
    for (DocWindow palette : {ClipWindow, TheTemplateFloater})
        if (palette && IsWindowVisible(palette))
            HideWindow(palette);
}

void DismissWhatOpens()
{
    HeadlessResetModalScripts();
    HeadlessSetFailureProc([](const std::string&) {});   // Cancel does not fit a window, nor Escape a chooser
    for (int i = 0; i < 4; i++)
        HeadlessScriptModal(HeadlessModal().Escape().Cancel());
}

class CommandWalk : public app_commands::AppCommands {
protected:
    // Runs every row in the view setUp makes (made again whenever a row took it away), answering what each
    // enabled row did.
    void Walk(const char* view, const std::function<void()>& setUp, const std::function<bool()>& holds)
    {
        setUp();
        for (size_t i = 0; i + 1 < appCommandTableCount; ++i) {
            const CommandTableRec& row = appCommandTable[i];
            if (!holds())
                setUp();
            const int16_t enabled = row.check(nullptr, row.command);
            if (!enabled || kSubmenuHolders.count(row.command) || ChoiceInForce(row.command))
                continue;
            DismissWhatOpens();
            // The clipboard window and the layout floater live for the whole run: one an earlier row or test
            // showed is hidden first, so that a row that shows it is seen to act, and again afterwards.
            HidePalettes();
            const uint64_t before = Observable();
            row.doProc(row.command);
            DataDocumentFixture::Pump();
            SendWindowUpdates();
            DataDocumentFixture::Pump();
            const uint64_t after = Observable();
            HeadlessResetModalScripts();
            HidePalettes();
            EXPECT_NE(before, after) << Name(row.command) << " is enabled in " << view << " but does nothing";
        }
    }
};

TEST_F(CommandWalk, EveryCommandEnabledWithNoDocumentDoesSomething)
{
    Walk("no document", CloseEveryDocument, [] { return GetCurrentDocumentWindow() == 0; });
}

// The quarters charted, back in the data sheet, one of the chart's cells changed since.
void QuartersWithAStaleChart()
{
    const DocWindow window = ChartedQuarters();
    if (!window)
        return;
    GotoDataView(window);
    CellValueRec v{};
    v.flags = kCellNumber;
    v.n.number = 30;
    CellSet(WindowSheet(window)->content, &v, 2, 2);
    NewDirt(WindowSheet(window)->id, 2, 2);   // sheet, first and last column
    WindowSheet(window)->selection = {1, 1, 2, 2};
    SetDirty(0);
    DataDocumentFixture::Pump();
}

TEST_F(CommandWalk, EveryCommandEnabledOnADataSheetDoesSomething)
{
    QuartersWithAStaleChart();
    ASSERT_TRUE(IsDataWindow(GetCurrentDocumentWindow()));
    Walk("a data sheet", QuartersWithAStaleChart, [] { return IsDataWindow(GetCurrentDocumentWindow()) != 0; });
}

TEST_F(CommandWalk, EveryCommandEnabledOnAPageWithASelectedChartDoesSomething)
{
    ASSERT_NE(ChartedQuarters(), 0u);
    Walk("a page with a selected chart", [] { ChartedQuarters(); }, [] {
        const DocWindow window = GetCurrentDocumentWindow();
        return IsDrawWindow(window) && GetSelectedChart(window) != -1;
    });
}

// The charted quarters on two pages, shown in the sorter's view (command 'GOLS' the list, 'GOTH' the
// slides) with the first slide selected.
void TwoSlidesInTheSorter(uint32_t view)
{
    if (!ChartedQuarters() || ChooseNewSheet(kSheetMenuDrawing) != 1)
        return;
    HandleCommandFromMenu(FromMenu(view));
    DataDocumentFixture::Pump();
    for (int16_t i = 0; SorterSlideRec* slide = SorterSlideAt(gSorterList, i); ++i)
        slide->flags = uint16_t(i == 0 ? slide->flags | kSlideSelected : slide->flags & ~kSlideSelected);
    SetSelectOrder();
    SetDirty(0);
}

bool Shows(ProcPtr classProc)
{
    const WStateHandle state = GetWindowState(GetCurrentDocumentWindow());
    return state && (**state).classProc == classProc;
}

TEST_F(CommandWalk, EveryCommandEnabledInTheSortersListDoesSomething)
{
    TwoSlidesInTheSorter(FOUR_CHAR_CODE("GOLS"));
    ASSERT_TRUE(Shows(ProcedureID(SorterClass)));
    ASSERT_EQ(SorterSlideCount(gSorterList), 2);
    Walk("the sorter's list", [] { TwoSlidesInTheSorter(FOUR_CHAR_CODE("GOLS")); }, [] {
        return Shows(ProcedureID(SorterClass)) && SorterSlideCount(gSorterList) == 2 && AlwaysSlideSorter();
    });
}

TEST_F(CommandWalk, EveryCommandEnabledInTheSlideViewDoesSomething)
{
    TwoSlidesInTheSorter(FOUR_CHAR_CODE("GOTH"));
    ASSERT_TRUE(Shows(ProcedureID(SlideClass)));
    Walk("the slide view", [] { TwoSlidesInTheSorter(FOUR_CHAR_CODE("GOTH")); }, [] {
        return Shows(ProcedureID(SlideClass)) && SorterSlideCount(gSorterList) == 2 && AlwaysSlideSorter();
    });
}

// The charted quarters' outline in front, the page item hilited.
void TheOutlineWithItsPageHilited()
{
    const DocWindow window = ChartedQuarters();
    if (!window || !DisplaySheet(window, NotebookHeader(GetCurrentNoteBook())->outlinerId, 1))
        return;
    DataDocumentFixture::Pump();
    for (int16_t i = 0; OutlineItemRec* item = OutlineItemPtr(gOut, i); ++i)
        if (item->level == 0 && item->pageId > 0) {
            item->flags |= kOutlineItemHilited;
            break;
        }
    SetDirty(0);
}

TEST_F(CommandWalk, EveryCommandEnabledInTheOutlineDoesSomething)
{
    TheOutlineWithItsPageHilited();
    ASSERT_TRUE(IsOutlinerWindow(GetCurrentDocumentWindow()));
    ASSERT_GE(GetSelectedFamily(), 0) << "the page's item hilited";
    Walk("the outline", TheOutlineWithItsPageHilited, [] {
        return IsOutlinerWindow(GetCurrentDocumentWindow()) && GetSelectedFamily() >= 0;
    });
}

}  // namespace
