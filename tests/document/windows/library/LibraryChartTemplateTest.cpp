// LibraryChartTemplateTest.cpp - a chart template chosen from a chart library: the new chart of the
// sheet's selection takes the library chart's formats; a template whose item is not in the library makes
// nothing and says so.
#include "tests/document/windows/ChartPageFixture.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/FormatList.h"
#include "document/windows/library/LibraryCollect.h"
#include "drawing/core/ElementCopy.h"
#include "document/windows/library/LibraryItems.h"
#include "document/windows/library/LibraryRecords.h"
#include "document/windows/library/LibraryWindows.h"
#include "framework/Alerts.h"
#include "framework/FileClass.h"
#include "tests/support/ScratchFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using namespace test_support::chart_page;

constexpr uint32_t kMarkedFlag = 0x40000000;   // values shown on the bars: the stored chart's own setting

// Each test starts with a library holding one item, stored from the page's own chart after its
// format was changed. A chart made from that item can then be told from a plain column chart by
// the one flag.
struct LibraryTemplate : ChartPage {
    test_support::ScratchFolder dir{"corvantine-library-template"};
    // Zero until SetUp has opened the library. TearDown tests it, so a SetUp that stopped early
    // closes nothing.
    DocWindow library = 0;

    void SetUp() override
    {
        ChartPage::SetUp();
        // The page's chart is given a setting of its own and stored as the library's item.
        ASSERT_EQ(SetFormatGlobals(chartId), noErr);
        GeneralRec general{};
        ASSERT_LE(GetFormat(kPartGeneral, 0, 0, &general, sizeof general), 0);
        // The flag must start clear. Were it already set, finding it on the new chart would prove
        // nothing about the library.
        ASSERT_FALSE(general.flags & kMarkedFlag);
        general.flags |= kMarkedFlag;
        ASSERT_EQ(SetFormat(kPartGeneral, 0, 0, &general, sizeof general), noErr);
        library = NewLibrary("Templates.lb7");
        ASSERT_TRUE(library);
        Handle charts, objects, data, gather, fonts;
        PicHandle picture;
        Boolean elaborate = false;
        // Collection works on the selection, so the page's chart must still be selected here. It
        // fills in the handles, which start out uninitialised.
        ASSERT_TRUE(CollectDrawingData(doc.window, &charts, &picture, &objects, &data, &gather, &fonts, 0, &elaborate,
                                       kCloneUnlinkCharts));
        Str255 name{};
        Pascal("Marked", name);
        ASSERT_TRUE(StuffIntoLibrary(library, -1, charts, picture, objects, data, gather, fonts, name, elaborate));
        // The collected handles are still the fixture's after storing, and a part that was not
        // collected is null and skipped.
        for (Handle h : {charts, Handle(picture), objects, data, gather, fonts})
            if (h)
                DisposeHandle(h);
    }
    void TearDown() override
    {
        if (library)
            CloseALibrary(library);
        ChartPage::TearDown();
    }
    // Writes a length byte followed by the characters, with no terminator: "Marked" becomes 6 and
    // then six letters. The text may have at most 255 bytes, the most that one length byte and a
    // Str255 can hold.
    static void Pascal(const std::string& text, unsigned char* out)
    {
        out[0] = uint8_t(text.size());
        std::memcpy(out + 1, text.data(), text.size());
    }
    DocWindow NewLibrary(const std::string& name)
    {
        FileParamRec record{};
        Str255 path{};
        Pascal(dir.Path(name), path);
        // fnfErr is the wanted answer: the folder exists, the file does not yet, and the spec is
        // still filled in for creating it.
        EXPECT_EQ(FSMakeFSSpec(0, 0, path, &record.spec), fnfErr);
        EXPECT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(dir.Path().c_str()), &record.parentRef, nullptr), noErr);
        Pascal(name, record.utf8Name);
        EXPECT_TRUE(MakeNewV7Library(&record));
        EXPECT_TRUE(OpenALibraryAt(dir.Path(name).c_str()));
        // Opening reports only success, so the window is looked up in the window table. Empty and
        // free slots are passed over before WindowLibrary is asked.
        for (int16_t i = 0; Windows && i < WindowsAllocated; ++i) {
            const DocWindow w = DocWindow((*Windows)[i].window);
            if (w && w != DocWindow(kFreeWindowSlot) && WindowLibrary(w) && w != library)
                return w;
        }
        return 0;
    }
    // Chooses the library's item as the template of the next chart, as the chart chooser leaves it.
    void ChooseItem(int16_t itemId)
    {
        // Read from item 0 whatever itemId is, so that type, file, platform and version are real
        // and only the id can fail to match.
        const LibItemDescRec item = GetLibraryItem(library, 0);
        // Comes first, because the lines below overwrite parts of the choice it sets up.
        ChooseColumnChart();
        NewChartToPlot.flags = kTemplateFromLibrary;
        NewChartToPlot.sourceKind = 2;
        NewChartToPlot.chartType = uint8_t(item.chartType);
        NewChartToPlot.itemId = itemId;
        NewChartToPlot.libraryRef = item.fileRef;
        NewChartToPlot.platform = item.platform;
        NewChartToPlot.version = item.formatCode;
    }
};

TEST_F(LibraryTemplate, TheNewChartTakesTheLibraryChartsFormats)
{
    ChooseItem(GetLibraryItem(library, 0).itemId);
    doc.Select(0, 0, 3, 2);
    ASSERT_EQ(GenerateChart(), 1) << LastChartError;
    const int16_t made = justMadeChartID;
    ASSERT_NE(made, chartId);
    // Loads the new chart's formats into theGeneral, which would otherwise still describe another
    // chart.
    ASSERT_EQ(SetFormatGlobals(made), noErr);
    EXPECT_TRUE(theGeneral.flags & kMarkedFlag) << "the library chart's setting";
    EXPECT_EQ(theGeneral.chartType, kChartTypeColumn);
    EXPECT_EQ(OtherChart(Page(), chartId) >= 0, true) << "on the page beside the first";
}

TEST_F(LibraryTemplate, AnItemMissingFromTheLibraryMakesNothingAndSaysSo)
{
    // The library holds a single item, so its id plus 40 matches none.
    ChooseItem(int16_t(GetLibraryItem(library, 0).itemId + 40));
    const int before = int(ChartsOf(Page()).size());
    // The alert's text is read from stderr, so capturing has to begin before GenerateChart runs.
    testing::internal::CaptureStderr();
    const int16_t made = GenerateChart();
    const std::string told = testing::internal::GetCapturedStderr();
    ASSERT_EQ(made, 0);
    EXPECT_EQ(LastChartError, 17);
    EXPECT_NE(told.find(AlertMessageText(82, "")), std::string::npos) << told;
    // An unchanged count shows that no half-made chart stays on the page.
    EXPECT_EQ(int(ChartsOf(Page()).size()), before);
}

}  // namespace
