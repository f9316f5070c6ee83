// DesktopCurveFitTest.cpp - a curve of the user's own formula fitted on the desktop as a person fits it: a
// saved scatter chart opened on its page, the chart clicked, Chart > Curve Fit chosen with clicks, User defined and
// Define clicked in the curve-fit dialog, the data name, the formula and the start values typed into the
// definition dialog, Calculate Now clicked. The report then shows the fit on the screen as the dialog's own
// dump draws it, OK keeps it, and the curve-fit dialog shows the fitted formula.
#include "tests/desktop/app/AppFixture.h"

#include "chart/derived/CurveDefineDialog.h"
#include "chart/derived/CurveFitDialog.h"
#include "chart/derived/Curves.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypeChange.h"
#include "chart/engine/Dirt.h"
#include "chart/objects/ChartClass.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/SelectedChart.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "document/windows/DocumentWindows.h"
#include "framework/dialogs/DialogData.h"
#include "framework/dialogs/DialogLifeCycle.h"
#include "framework/dialogs/TextItems.h"
#include "shell/MenuBar.h"
#include "tests/support/render/ElementRender.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/menus/Menus.h"

#include <X11/keysym.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace desktop_test;
using DesktopCurveFit = DesktopApp;

// The dialog the modal loop runs, once shown (and on the screen as its dump draws it, when drawn is set),
// else null.
void ClickItem(DialogDataHandle data, int16_t n)
{
    const Rect r = DialogItem(data, n)->rect;
    ClickAt((**data).window, Point{int16_t((r.top + r.bottom) / 2), int16_t(r.left + 12)});
}

std::string FieldText(DialogDataHandle data, int16_t n)
{
    Handle text = nullptr;
    const TextEncoding utf8 = kTextEncodingUTF8;
    TextEncoding used = 0;
    if (GetTEText(data, n, &text, &utf8, &used) != noErr || !text)
        return {};
    std::string out(*text, size_t(GetHandleSize(text)));
    DisposeHandle(text);
    return out;
}

// The text of a one-line field as its control holds it.
std::string EditText(DialogDataHandle data, int16_t n)
{
    char text[256] = {};
    Size size = 0;
    const ControlRef control = DialogItem(data, n)->control;
    if (!control || GetControlData(control, 0, kControlEditTextTextTag, sizeof text - 1, text, &size) != noErr)
        return {};
    return std::string(text, size_t(std::min<Size>(size, sizeof text - 1)));
}

std::string CurvePart(int16_t part)
{
    Handle h = GetFormatHandle(int16_t(-part), 1, 0, 0, 0);
    if (!h)
        return {};
    std::string out(*h, strnlen(*h, size_t(GetHandleSize(h))));
    DisposeHandle(h);
    return out;
}

TEST_F(DesktopCurveFit, AUserFormulaIsDefinedAndFittedThroughTheChartMenusDialogs)
{
    // A scatter chart of four points whose least-squares line is y = 2.1x + 1.
    const DocWindow window = OpenChartDocument("scatter", "\tx\ty\n1\t1\t3\n2\t2\t6\n3\t3\t6\n4\t4\t10\n");
    ASSERT_TRUE(window);

    ASSERT_TRUE(ClickChart(window)) << "a click on the chart selects it";
    const int16_t chartId = GetSelectedChart(window);

    // The dialogs driven from inside their loops: each step waits for what the last one did to show.
    int stage = 0;
    std::string report, formulaBlock;
    long reportDifference = -1;
    int framed = 0, framedWidth = -1;
    int stalledAt = 0;
    std::string stall;
    EveryTick([&](int tick) {
        if (tick > 600 && stage < 8) {   // 30 s: the dialogs are closed, the test fails at its step
            if (!stalledAt) {
                stalledAt = stage;
                if (WindowRef w = GetModalLoopWindow(); w && GetDialogData(w) && (**GetDialogData(w)).dialogID == 3003)
                    stall = "stop below '" + EditText(GetDialogData(w), kCDStopBelow) + "', parameters '" +
                            FieldText(GetDialogData(w), kCDParameters) + "'";
            }
            WindowRef w = GetModalLoopWindow();
            if (!w)
                return true;
            XTestTap(GetDialogData(w) ? XK_Escape : XK_Return);   // an alert takes its default button
            return false;
        }
        switch (stage) {
        case 0:   // the curve-fit dialog: User defined
            if (DialogDataHandle d = ShownDialog(kCurveFitDialogId, true)) {
                ClickItem(d, 27);
                stage = 1;
            }
            return false;
        case 1:   // ... which enables Define
            if (DialogDataHandle d = ShownDialog(kCurveFitDialogId)) {
                if (DialogItem(d, 27)->value == 1 && !(DialogItem(d, 26)->flags & kItemFlagDisabled)) {
                    ClickItem(d, 26);
                    stage = 2;
                }
            }
            return false;
        case 2:   // the definition dialog: the data name and the formula
            if (DialogDataHandle d = ShownDialog(3003, true)) {
                ClickItem(d, kCDDataName);
                XTestType("x");
                ClickItem(d, kCDModel);
                XTestType("y = a*x + b");
                XTestSync();
                stage = 3;
            }
            return false;
        case 3:   // the start values, once the formula is in
            if (DialogDataHandle d = ShownDialog(3003)) {
                if (FieldText(d, kCDModel) == "y = a*x + b") {
                    ClickItem(d, kCDParameters);
                    XTestType("a = 1; b = 0.5");
                    XTestSync();
                    stage = 4;
                }
            }
            return false;
        case 4:   // a lower chi-square to stop at: 0.1 taken out and 0.0001 typed at the end of its field
            if (DialogDataHandle d = ShownDialog(3003)) {
                if (FieldText(d, kCDParameters) == "a = 1; b = 0.5") {
                    const Rect r = DialogItem(d, kCDStopBelow)->rect;
                    ClickAt((**d).window, Point{int16_t((r.top + r.bottom) / 2), int16_t(r.right - 4)});
                    for (int i = 0; i < 3; i++)
                        XTestTap(XK_BackSpace);
                    XTestType("0.0001");
                    XTestSync();
                    stage = 5;
                }
            }
            return false;
        case 5:   // Calculate Now
            if (DialogDataHandle d = ShownDialog(3003)) {
                if (EditText(d, kCDStopBelow) == "0.0001") {
                    ClickItem(d, kCDCalculateNow);
                    stage = 6;
                }
            }
            return false;
        case 6:   // the report on the screen, the empty definitions field framed there too; OK
            if (DialogDataHandle d = ShownDialog(3003)) {
                if (FieldText(d, kCDReport).find("Chi^2") == std::string::npos)
                    return false;
                reportDifference = WaitForScreenToMatch((**d).window);
                report = FieldText(d, kCDReport);
                const Rect field = DialogItem(d, kCDDefinitions)->rect;
                const render_support::Picture dump = render_support::ReadPort(DocWindow((**d).window));
                for (int x = field.left; x < field.right; x++)
                    framed += (dump.RGB(x, field.top - 1) & 0xFF) < 0x80;
                framedWidth = field.right - field.left;
                ClickItem(d, 1);
                stage = 7;
            }
            return false;
        case 7:   // back in the curve-fit dialog, the fitted formula in its block; OK
            if (DialogDataHandle d = ShownDialog(kCurveFitDialogId, true)) {
                formulaBlock = FieldText(d, 24);
                if (formulaBlock.find("R^2") == std::string::npos)
                    return false;
                ClickItem(d, 1);
                stage = 8;
                return true;
            }
            return false;
        }
        return true;
    });

    // Chart > Curve Fit, by clicks.
    ASSERT_TRUE(gChartMenu);
    MenuItemIndex curveFit = 0;
    ASSERT_EQ(GetIndMenuItemWithCommandID(gChartMenu, FOUR_CHAR_CODE("CRVF"), 1, nullptr, &curveFit), noErr);
    const MenuTargetWatch targets;
    const Point title = MenuTitlePoint(WindowRef(window), gChartMenu);
    const MenuID chartMenu = GetMenuID(gChartMenu);
    std::atomic<bool> chosen{false}, handDone{false};
    std::thread hand([&] {
        chosen = ClickMenuItem(title, chartMenu, curveFit, targets);
        handDone = true;
    });
    RunLoopUntil([&] { return handDone && (stage == 8 || stalledAt) && !GetModalLoopWindow(); }, 40);
    hand.join();
    EXPECT_TRUE(chosen) << "the click on Curve Fit reached its item";
    ASSERT_EQ(stalledAt, 0) << "the dialogs stopped at step " << stalledAt << ": " << stall;

    EXPECT_EQ(reportDifference, 0) << "the report on the screen as the dialog's dump draws it";
    EXPECT_EQ(framed, framedWidth) << "the frame along the top of the empty definitions field";
    // Every one of the five iterations reported, the last at the least-squares line (chi-square 0.01 + 0.64
    // + 1.69 + 0.36 = 2.7; R^2 = 1 - 2.7 / 24.75).
    EXPECT_EQ(report.rfind("1:\ra = ", 0), 0u) << report;
    EXPECT_NE(report.find("5:\ra = 2.100000E+0\rb = 1.000000E+0\rChi^2 = 2.700000E+0\rR^2 = 8.909091E-1"),
              std::string::npos) << report;
    EXPECT_EQ(formulaBlock.rfind("y = 2.100000E+0*x + 1.000000E+0", 0), 0u) << formulaBlock;

    SetFormatGlobals(chartId);
    CurveInfoRec info{};
    ASSERT_LE(GetFormat(int16_t(-kPartCurveInfo), 1, 0, &info, sizeof info), 0);
    EXPECT_EQ(info.kind, kCurveFitUser) << "OK kept the user-defined curve";
    EXPECT_EQ(CurvePart(kPartCurveFormula), formulaBlock);
    CurveDefinitionTexts texts;
    ASSERT_EQ(CurveDefinitionTextsOf(1, &texts), 0);
    EXPECT_EQ(texts.model, "y = a*x + b");
    EXPECT_EQ(texts.dataName, "x");
}

// A chart made from the label column and the numbers alone (the sheet's row of series titles left out of the
// selection): its series have no names, and the curve-fit dialog's Series pop-up names them "Series 1",
// "Series 2" on the screen.
TEST_F(DesktopCurveFit, TheSeriesPopUpNamesSeriesThatHaveNoNames)
{
    const DocWindow window = NewDocument();
    ASSERT_TRUE(window);
    ASSERT_TRUE(TypeCells(window, 1, 0, {{"Q1", "12", "9"}, {"Q2", "15", "11"}, {"Q3", "9", "14"}}));
    ASSERT_TRUE(HandStep(
        [&] { DragFromTo(Global(window, CellCentre(window, 1, 0)), Global(window, CellCentre(window, 3, 2))); },
        [&] { return WindowSheet(window)->selection.bottom == 3 && WindowSheet(window)->selection.right == 2; }));
    NewChartByItsKey();
    ASSERT_TRUE(RunLoopUntil([&] { return IsDrawWindow(window) && GetSelectedChart(window) > 0; }, 10));
    // A line chart of them: curves are fitted to lines.
    const int16_t chartId = GetSelectedChart(window);
    ASSERT_EQ(ChangeChartType(chartId, kChartTypeLine), noErr);
    MakeChartFormatDirty(chartId);
    SetDirtyFlags(chartId, 3);
    UShowTheChart(window, chartId, 0);
    ASSERT_TRUE(RunLoopUntil([] { return !WindowsNeedUpdate(); }, 10));

    std::vector<std::string> items;
    std::string shown;
    bool seen = false;
    auto watching = std::make_shared<bool>(true);
    EveryTick([&, watching](int tick) {
        if (!*watching)
            return true;
        if (tick > 300) {
            XTestTap(XK_Escape);
            return true;
        }
        const DialogDataHandle d = ShownDialog(kCurveFitDialogId, true);
        if (!d)
            return false;
        if (MenuRef menu = GetMenuHandle(kCurveFitSeriesMenu))
            for (MenuItemIndex i = 1; i <= CountMenuItems(menu); i++) {
                CFStringRef text = nullptr;
                CopyMenuItemTextAsCFString(menu, i, &text);
                items.push_back(text ? CFStringToUTF8(text) : std::string());
                if (text)
                    CFRelease(text);
            }
        // The pop-up on the screen: as much ink as its first item's name drawn whole.
        const Rect r = DialogItem(d, 18)->rect;
        const render_support::Picture dump = render_support::ReadPort(DocWindow((**d).window));
        int ink = 0;
        for (int y = r.top + 2; y < r.bottom - 2; y++)
            for (int x = r.left + 4; x < r.right - 24; x++)
                ink += (dump.RGB(x, y) & 0xFF) < 0x60;
        shown = ink > 20 ? "text" : "nothing";
        seen = true;
        XTestTap(XK_Escape);
        return true;
    });
    ASSERT_TRUE(gChartMenu);
    MenuItemIndex curveFit = 0;
    ASSERT_EQ(GetIndMenuItemWithCommandID(gChartMenu, FOUR_CHAR_CODE("CRVF"), 1, nullptr, &curveFit), noErr);
    const MenuTargetWatch targets;
    const Point title = MenuTitlePoint(WindowRef(window), gChartMenu);
    bool chosen = false;
    EXPECT_TRUE(HandStep([&] { chosen = ClickMenuItem(title, GetMenuID(gChartMenu), curveFit, targets); },
                         [&] { return seen && !GetModalLoopWindow(); }));
    *watching = false;
    EXPECT_TRUE(chosen);
    ASSERT_TRUE(seen) << "the curve-fit dialog shown as its dump draws it";
    EXPECT_EQ(items, (std::vector<std::string>{" Series 1", " Series 2"}));
    EXPECT_EQ(shown, "text") << "the pop-up shows the first series' name";
}

}  // namespace
