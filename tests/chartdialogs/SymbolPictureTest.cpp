// SymbolPictureTest.cpp - a series symbol taken from a library's drawing in the symbol dialog: the
// picture radio, then the picture pop-up's menu of the open libraries' symbols, a symbol chosen; the
// drawing becomes one of the chart's pictographs and the selected series' symbol shows it.
#include "tests/document/windows/ChartPageFixture.h"

#include "chart/engine/ChartRecords.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/Pictograms.h"
#include "chart/objects/SelectedChart.h"
#include "chartdialogs/ChartOptionDialogs.h"
#include "chart/engine/ChartGlobals.h"
#include "document/windows/library/LibraryCollect.h"
#include "document/windows/library/LibraryRecords.h"
#include "drawing/core/ElementCopy.h"
#include "document/windows/library/LibraryItems.h"
#include "document/windows/library/LibraryWindows.h"
#include "fileio/library/LibraryFiles.h"
#include "framework/Alerts.h"
#include "framework/FileClass.h"
#include "tests/support/DialogSnapshots.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using namespace test_support::chart_page;

// Stores a drawing in a library, then has a scripted symbol dialog turn it into a series' symbol.
// StoreRectangleAsSymbol builds the library in the scratch folder and leaves its window open, and
// the test then drives SymbolDialog through queued steps. Snapshots show the controls during the
// dialog, while GetFormat and GetPictoHandle show what the chart holds before and after. The
// selection is shared state: the rectangle must be selected while it is collected, and the chart
// when the dialog opens.
struct SymbolPictures : ChartPage {
    test_support::ScratchFolder dir{"corvantine-symbol-pictures"};
    DocWindow library = 0;

    void TearDown() override
    {
        if (library)
            CloseALibrary(library);
        ChartPage::TearDown();
    }
    // A new library holding the page's rectangle as its one symbol.
    bool StoreRectangleAsSymbol()
    {
        const std::string name = "Symbols.lb7";
        FileParamRec record{};
        Str255 path{};
        const std::string full = dir.Path(name);
        path[0] = uint8_t(full.size());
        std::memcpy(path + 1, full.data(), full.size());
        // The file must not exist yet, so fnfErr is the expected answer; the call still fills
        // record.spec for the file about to be made.
        EXPECT_EQ(FSMakeFSSpec(0, 0, path, &record.spec), fnfErr);
        EXPECT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(dir.Path().c_str()), &record.parentRef, nullptr), noErr);
        record.utf8Name[0] = uint8_t(name.size());
        std::memcpy(record.utf8Name + 1, name.data(), name.size());
        if (!MakeNewV7Library(&record) || !OpenALibraryAt(full.c_str()))
            return false;
        // Finds the library's window in the window table, passing over empty and free slots. If
        // several libraries were open, the last would win.
        for (int16_t i = 0; Windows && i < WindowsAllocated; ++i) {
            const DocWindow w = DocWindow((*Windows)[i].window);
            if (w && w != DocWindow(kFreeWindowSlot) && WindowLibrary(w))
                library = w;
        }
        if (!library)
            return false;
        // Takes the chart out of the selection so that the rectangle alone is collected; the mask
        // leaves the chart's other flags as they were.
        ElementAt(Page(), chart)->flags &= ~uint32_t(kElemFlagSelected);
        Handle charts, objects, data, gather, fonts;
        PicHandle picture;
        Boolean elaborate = false;
        if (!CollectDrawingData(doc.window, &charts, &picture, &objects, &data, &gather, &fonts, 0, &elaborate,
                                kCloneUnlinkCharts))
            return false;
        // The length byte and the text are separate literals because B is a hex digit: "\x03Box"
        // would start with the single character 0x3B.
        const unsigned char box[] = "\x03" "Box";
        const bool stored = StuffIntoLibrary(library, -1, charts, picture, objects, data, gather, fonts, box, elaborate);
        // Runs after a failed store too, since the result is held in stored until the handles are
        // released.
        for (Handle h : {charts, Handle(picture), objects, data, gather, fonts})
            if (h)
                DisposeHandle(h);
        return stored;
    }
};

// The picture radio, then the pop-up's first library and its first symbol: the selected series' symbol is
// that picture at its size; its character stays for a later font symbol.
TEST_F(SymbolPictures, ALibrarySymbolBecomesTheSeriesPicture)
{
    ASSERT_TRUE(StoreRectangleAsSymbol());
    ElementAt(Page(), rect)->flags &= ~uint32_t(kElemFlagSelected);
    SelectChart(doc.window, Page(), chart);
    const int16_t chartId = GetSelectedChart(doc.window);
    ASSERT_GT(chartId, 0);
    SetFormatGlobals(chartId);
    SymbolRec before{};
    ASSERT_LE(GetFormat(int16_t(-kPartSymbol21), 1, 0, &before, sizeof before), 0);
    // With no pictograph 1 beforehand, the one found after the dialog must have come from it.
    ASSERT_FALSE(GetPictoHandle(1));

    HeadlessResetModalScripts();
    OKAlert(0);
    test_support::DialogSnapshots snaps;
    // Snapshots fall as the dialog opens, after radio 20 is clicked and after a choice in pop-up
    // 18. The whole script is queued first because SymbolDialog returns only once the dialog ends.
    HeadlessScriptModal(HeadlessModal().Command(test_support::kSnapCommand).ClickItem(20).Command(test_support::kSnapCommand)
                            .ChoosePopupItem(18, 1).Command(test_support::kSnapCommand).Return());
    HeadlessScriptPopupChoice(1);   // the symbol of the library's submenu
    EXPECT_EQ(SymbolDialog(doc.window, 1, 0, 0), 1);
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    // Stops the test here on a wrong count, as the lines below index snapshots 0 to 2.
    ASSERT_EQ(snaps.size(), 3u);
    EXPECT_TRUE(snaps[0].Disabled(18)) << "a font symbol has no picture to choose";
    EXPECT_FALSE(snaps[1].Disabled(18)) << "the picture pop-up serves the picture radio";
    EXPECT_EQ(snaps[1].Value(20), 1);
    EXPECT_EQ(snaps[2].Value(20), 1);

    SetFormatGlobals(chartId);
    SymbolRec after{};
    ASSERT_LE(GetFormat(int16_t(-kPartSymbol21), 1, 0, &after, sizeof after), 0);
    // Both bits must be set: flags of 0x08 alone would give 0x08 and fail.
    EXPECT_EQ(after.text.textFlags & 0x0C, 0x0C) << "drawn as a picture";
    EXPECT_EQ(after.text.option4to6[0], 1) << "the chart's first pictograph";
    EXPECT_EQ(after.text.option4to6[1], 0);
    EXPECT_EQ(after.text.option4to6[2], 180);
    EXPECT_EQ(after.text.labelTextId, before.text.labelTextId);
    EXPECT_EQ(after.text.size, before.text.size);
    Handle pictograph = GetPictoHandle(1);
    EXPECT_TRUE(pictograph) << "the drawing stored with the chart";
    // The check above doesn't end the test on a null handle, so disposal needs its own guard.
    if (pictograph)
        DisposeHandle(pictograph);
    SymbolRec second{};
    ASSERT_LE(GetFormat(int16_t(-kPartSymbol21), 2, 0, &second, sizeof second), 0);
    EXPECT_EQ(second.text.textFlags & 0x08, 0) << "the series not selected keeps its symbol";
}

}  // namespace
