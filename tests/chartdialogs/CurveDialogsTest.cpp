// CurveDialogsTest.cpp - the curve-fit dialog (3002) and the curve-define dialog (3003) driven as a user
// drives them: a user formula typed and fitted with Calculate Now, its report, Reinitialize, a template saved
// and loaded, OK storing the definition and Cancel taking everything back; the series pop-up with an
// overlay's divider, the kind radios, Copy; which series of the menu take error bars.
#include "chart/derived/CurveDefineDialog.h"
#include "chart/derived/CurveFitDialog.h"
#include "chart/derived/Curves.h"
#include "chart/derived/ErrorBars.h"
#include "chart/derived/UserFit.h"
#include "document/notebook/Clipboard.h"
#include "tests/chartdialogs/DialogPictures.h"
#include "tests/support/ScratchFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace dialog_test;

std::string Part(int16_t part, int16_t series = 1)
{
    Handle h = GetFormatHandle(int16_t(-part), series, 0, 0, 0);
    if (!h)
        return "(none)";
    std::string out(*h, strnlen(*h, size_t(GetHandleSize(h))));
    DisposeHandle(h);
    return out;
}

CurveInfoRec Info(int16_t series = 1)
{
    CurveInfoRec info{};
    EXPECT_LE(GetFormat(int16_t(-kPartCurveInfo), series, 0, &info, sizeof info), 0);
    return info;
}

class CurveDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_GE(chart.index, 0);
        SetFormatGlobals(chart.chartId);
        CurveInfoRec info = Info();
        info.kind = kCurveFitUser;
        info.digits = 3;
        ASSERT_LE(SetFormat(int16_t(-kPartCurveInfo), 1, 0, &info, sizeof info), 0);
        HeadlessResetModalScripts();
    }
    // The define dialog over the chart for series 1, on the script, then the scripts of what it opens.
    int16_t Define(const HeadlessModal& script, const std::vector<HeadlessModal>& inner = {})
    {
        HeadlessScriptModal(script);
        for (const HeadlessModal& m : inner)
            HeadlessScriptModal(m);
        const int16_t answer = CurveDefineDialog(kDialogLevelChart, chart.Window(), 1);
        SetFormatGlobals(chart.chartId);
        return answer;
    }
    HeadlessModal Typed() const
    {
        return HeadlessModal()
            .ClickItem(kCDDataName).Type("x")
            .ClickItem(kCDModel).Type("y = a*x + b")
            .ClickItem(kCDParameters).Type("a = 1; b = 1");
    }
    DialogChart chart{kChartTypeScatter};
};

TEST_F(CurveDialogs, DefineFitAndKeepAUserCurve)
{
    // Typed, fitted at once (Calculate Now), then OK: the definition and the fit are the chart's.
    EXPECT_EQ(Define(Typed().ClickItem(kCDCalculateNow).ClickItem(1)), 1);
    EXPECT_EQ(Info().kind, kCurveFitUser);
    EXPECT_NE(Part(kPartCurveFormula).find("R^2 = "), std::string::npos) << Part(kPartCurveFormula);
    EXPECT_NE(Part(kPartCurveDefineOutput).find("Chi^2 = "), std::string::npos) << Part(kPartCurveDefineOutput);
    CurveDefinitionTexts texts;
    ASSERT_EQ(CurveDefinitionTextsOf(1, &texts), 0);
    EXPECT_EQ(texts.model, "y = a*x + b");
    EXPECT_EQ(texts.start, "a = 1; b = 1");
    EXPECT_EQ(texts.dataName, "x");
    EXPECT_EQ(Info().flags & kCurveFlagUserFitCurrent, kCurveFlagUserFitCurrent);

    // Reinitialize writes the fitted values into the parameters; Cancel then leaves the definition as it was.
    EXPECT_EQ(Define(HeadlessModal().ClickItem(kCDReinitialize).Escape()), 0);
    ASSERT_EQ(CurveDefinitionTextsOf(1, &texts), 0);
    EXPECT_EQ(texts.start, "a = 1; b = 1");
    EXPECT_EQ(Define(HeadlessModal().ClickItem(kCDReinitialize).Return()), 1);
    ASSERT_EQ(CurveDefinitionTextsOf(1, &texts), 0);
    EXPECT_EQ(texts.start.rfind("a=", 0), 0u) << texts.start;
    EXPECT_NE(texts.start.find("b="), std::string::npos) << texts.start;
}

TEST_F(CurveDialogs, TheDialogAfterAFitShowsItsReport)
{
    DialogSnapshots snaps;
    EXPECT_EQ(Define(Typed().ClickItem(kCDShowPartials).ClickItem(kCDCalculateNow).Command(kSnapCommand).ClickItem(1)),
              1);
    ASSERT_EQ(snaps.size(), 1u);
    EXPECT_EQ(snaps[0].Value(kCDShowPartials), 1);
    const render_support::GoldenResult picture =
        render_support::CompareWithGolden(snaps[0].picture, "tests/chartdialogs/golden/curve-define-dialog.png");
    EXPECT_TRUE(picture.matches) << picture.message;
}

TEST_F(CurveDialogs, ACompileErrorKeepsTheDialogOpen)
{
    // The first OK finds a formula that does not compile (the compiler's alert), the dialog stays open; the
    // corrected text is then taken. (Return in a formula field is a new line: OK is clicked.)
    EXPECT_EQ(Define(HeadlessModal()
                         .ClickItem(kCDDataName).Type("x")
                         .ClickItem(kCDModel).Type("y = a*")
                         .ClickItem(kCDParameters).Type("a = 1")
                         .ClickItem(1)
                         .ClickItem(kCDModel).Type("x")
                         .ClickItem(1),
                     {HeadlessModal().Return()}),   // the compiler's alert
              1);
    CurveDefinitionTexts texts;
    ASSERT_EQ(CurveDefinitionTextsOf(1, &texts), 0);
    EXPECT_EQ(texts.model, "y = a*x");
}

TEST_F(CurveDialogs, TemplatesSavedAndLoadedFromTheDialog)
{
    const test_support::ScratchFolder dir("curve-dialog-templates");
    const std::string path = dir.Path("line.qcf");
    EXPECT_EQ(Define(Typed().ClickItem(kCDSave).ClickItem(2), {HeadlessModal().Reply({path})}), 0);
    ASSERT_TRUE(std::ifstream(path).good()) << "the template is written";
    // Into an empty definition: OK stores what the template held.
    EXPECT_EQ(Define(HeadlessModal().ClickItem(kCDLoad).ClickItem(1), {HeadlessModal().Reply({path})}), 1);
    CurveDefinitionTexts texts;
    ASSERT_EQ(CurveDefinitionTextsOf(1, &texts), 0);
    EXPECT_EQ(texts.model, "y = a*x + b ") << "with the blank that made the stored text even";
    EXPECT_EQ(texts.start, "a = 1; b = 1");
}

TEST_F(CurveDialogs, TheCurveFitDialogAppliesTheKindAndCopiesTheFormula)
{
    CurveInfoRec info = Info();
    info.kind = kCurveFitNone;
    ASSERT_LE(SetFormat(int16_t(-kPartCurveInfo), 1, 0, &info, sizeof info), 0);
    HeadlessScriptModal(HeadlessModal().ClickItem(6).ClickItem(25).Return());   // linear, Copy, OK
    EXPECT_EQ(CurveFitDialog(kDialogLevelChart, chart.Window()), 1);
    SetFormatGlobals(chart.chartId);
    EXPECT_EQ(Info().kind, kCurveFitLinear);
    const std::string formula = Part(kPartCurveFormula);
    EXPECT_EQ(formula.rfind("y = ", 0), 0u) << formula;
    Handle scrap = NewHandle(0);
    int32_t offset = 0;
    ASSERT_GT(QVGetScrap(scrap, FOUR_CHAR_CODE("TEXT"), &offset), 0);
    EXPECT_EQ(std::string(*scrap, size_t(GetHandleSize(scrap))), formula);
    DisposeHandle(scrap);
    // Cancel takes the change back.
    HeadlessScriptModal(HeadlessModal().ClickItem(7).Escape());   // polynomial, Cancel
    EXPECT_EQ(CurveFitDialog(kDialogLevelChart, chart.Window()), 0);
    SetFormatGlobals(chart.chartId);
    EXPECT_EQ(Info().kind, kCurveFitLinear);
}

TEST_F(CurveDialogs, TheSeriesMenuHasTheOverlaysDividerAndSaysWhichSeriesTakeErrorBars)
{
    MenuRef menu = NewMenu(kCurveFitSeriesMenu, reinterpret_cast<const unsigned char*>("\0"));
    ASSERT_TRUE(menu);
    gl_baseOverlayDivision = 0;
    AddCurveFitMenuItems(menu);
    EXPECT_EQ(CountMenuItems(menu), theNumSeries);
    // A divider at the overlay's first series: one position more, its label "-".
    gl_baseOverlayDivision = 2;
    DeleteMenuItems(menu, 1, CountMenuItems(menu));
    AddCurveFitMenuItems(menu);
    EXPECT_EQ(CountMenuItems(menu), theNumSeries + 1);
    unsigned char label[256] = {};
    GetCurveFitMenuString(menu, 0, 2, label);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(label + 1), label[0]), "-");
    GetCurveFitMenuString(menu, 0, -3, label);
    unsigned char second[256] = {};
    GetDataLabel(2, second);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(label + 1), label[0]),
              std::string(reinterpret_cast<char*>(second + 1), second[0])) << "position 3 stands for series 2";
    EXPECT_EQ(EnableErrorBarsMenuItem(menu, 1), 1) << "a scatter chart's series";
    EXPECT_EQ(EnableErrorBarsMenuItem(menu, 2), 0) << "the divider";
    EXPECT_EQ(EnableErrorBarsMenuItem(menu, -1), 0);
    EXPECT_EQ(EnableErrorBarsMenuItem(menu, int16_t(theNumSeries + 2)), 0);
    gl_baseOverlayDivision = 0;
    DisposeMenu(menu);
}

}  // namespace
