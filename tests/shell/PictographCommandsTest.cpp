// PictographCommandsTest.cpp - pasting a picture as the pictograph of the selection and editing it: on a
// page beside a chart, a shape takes its own copy of the clipboard's drawing after the pictograph dialog, a
// line beside it is left as it was, the options remove it again; a chart part takes the picture into the
// chart's list; a selection that cannot take one is told so and nothing changes.
#include "tests/shell/AppCommandsFixture.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/Pictograms.h"
#include "chart/objects/SelectedChart.h"
#include "chart/objects/parts/PartSelection.h"
#include "document/notebook/Clipboard.h"
#include "drawing/dialogs/PictoDialog.h"
#include "drawing/editor/DrawClipboard.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/MenuCommands.h"
#include "drawing/editor/Pictographs.h"

#include <cstring>
#include <vector>

namespace {

using namespace app_commands;

constexpr uint32_t kPasteAsPicto = FOUR_CHAR_CODE("PSTP"), kPictoOptions = FOUR_CHAR_CODE("PCTO");
constexpr int16_t kOK = 1, kNone = 8, kPatterns = 12, kKind = 6;
constexpr int16_t kBarPart = -11;

std::vector<std::string> gFailures;
void RecordFailure(const std::string& message) { gFailures.push_back(message); }

class PictographCommands : public AppCommands {
protected:
    void SetUp() override
    {
        AppCommands::SetUp();
        gFailures.clear();
        HeadlessSetFailureProc(RecordFailure);
        window_ = ChartedQuarters();
        ASSERT_TRUE(window_);
        page_ = ElementTableHandle((**GetWindowState(window_)).classData);
        ASSERT_TRUE(IsElementTable(page_));
        ForEachLinked(page_, [&](int16_t i) {
            if (ElementAt(page_, i)->type == kDrawingTypeChart)
                chart_ = i;
        });
        ASSERT_GE(chart_, 0);
        // The picture to paste: a black square drawn on the page and copied, then taken off again.
        picture_ = Add(kDrawingTypeRect, 300, 300);
        ElementAt(page_, picture_)->attr.graphic.fillPattern = 3;
        Select({picture_});
        ASSERT_EQ(CopyDraw(window_), 1);
        ASSERT_EQ(ourClipBoard.kind, kClipDrawing);
        ElementAt(page_, picture_)->flags &= ~uint32_t(kElemFlagSelected);
        rect_ = Add(kDrawingTypeRect, 20, 20);
        line_ = Add(kDrawingTypeLine, 80, 20);
    }
    void TearDown() override
    {
        HeadlessResetModalScripts();
        AppCommands::TearDown();
    }
    int16_t Add(int16_t type, int32_t top, int32_t left)
    {
        ProcPtr proc = 0;
        ToolToClass(type, &proc);
        const int16_t i = MakeNewElement(window_, page_, type, proc);
        EXPECT_GE(i, 0);
        ElementRec* e = ElementAt(page_, i);
        SetLRect(&e->defRect, top * 256, left * 256, (top + 40) * 256, (left + 60) * 256);
        e->bounds = e->defRect;
        return i;
    }
    void Select(std::vector<int16_t> indexes)
    {
        ClearSelectedChart(window_);
        ForEachLinked(page_, [&](int16_t i) { ElementAt(page_, i)->flags &= ~uint32_t(kElemFlagSelected); });
        for (int16_t i : indexes)
            ElementAt(page_, i)->flags |= kElemFlagSelected;
        GetSelectedInfo(window_);
    }
    ElementRec& At(int16_t i) const { return *ElementAt(page_, i); }
    void ExpectNoFailures() const { EXPECT_TRUE(gFailures.empty()) << gFailures.front(); }

    DocWindow window_ = 0;
    ElementTableHandle page_;
    int16_t chart_ = -1, picture_ = -1, rect_ = -1, line_ = -1;
};

// A rectangle and a line selected: the rectangle takes a copy of the picture, stretched (the dialog's
// default), the line is left as it was; the clipboard still holds the drawing for the next paste.
TEST_F(PictographCommands, APasteFillsTheSelectedShapeAndLeavesALineAsItWas)
{
    Select({rect_, line_});
    ElementRec lineBefore = At(line_);
    HeadlessScriptModal(HeadlessModal().ClickItem(kOK));
    PastePicto(window_, ElementTableHandle());
    ExpectNoFailures();
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u) << "the dialog was shown";
    const ElementRec& r = At(rect_);
    ASSERT_TRUE(HoldsSubTable(r.flags));
    const ElementTableHandle fill(r.subTable);
    ASSERT_TRUE(IsElementTable(fill));
    EXPECT_EQ(CountTable(fill, 0), 1);
    const ElementRec& square = *ElementAt(fill, (**fill).first);
    EXPECT_EQ(square.type, kDrawingTypeRect);
    EXPECT_EQ(square.defRect.bottom - square.defRect.top, 40 * 256) << "the copied square";
    EXPECT_EQ(r.attr.graphic.blendKind, 0x80 | 51);
    EXPECT_EQ(r.attr.graphic.shadeLevels, 0);
    EXPECT_EQ(std::memcmp(&At(line_), &lineBefore, sizeof lineBefore), 0) << "the line is untouched";
    EXPECT_EQ(ourClipBoard.kind, kClipDrawing) << "the clipboard pastes again";

    // Pasted again with the option to hide the shape's own fill and frame: a new copy replaces the old one.
    HeadlessScriptModal(HeadlessModal().ChoosePopupItem(kKind, 3).ClickItem(kPatterns).ClickItem(kOK));
    PastePicto(window_, ElementTableHandle());
    ExpectNoFailures();
    EXPECT_NE(At(rect_).subTable, Handle(fill));
    EXPECT_FALSE(IsValidHdl(Handle(fill))) << "the old picture is freed";
    EXPECT_EQ(At(rect_).attr.graphic.blendKind, 0x80 | 52);
    EXPECT_EQ(At(rect_).attr.graphic.fillPattern, 1);
    EXPECT_EQ(At(rect_).attr.graphic.linePattern, 1);
}

// The menu commands on one selected shape: paste as pictograph while a drawing is on the clipboard, the
// options once it has one; "No pictograph" in the options frees its picture and clears its flag.
TEST_F(PictographCommands, TheOptionsRemoveAPictographAndItsPicture)
{
    Select({line_});
    EXPECT_EQ(PastePictoCheck(nullptr, kPasteAsPicto), 0) << "a line takes no pictograph";
    Select({rect_});
    EXPECT_EQ(PastePictoCheck(nullptr, kPasteAsPicto), 1);
    EXPECT_EQ(PictoCheck(nullptr, kPictoOptions), 0) << "no pictograph yet";
    HeadlessScriptModal(HeadlessModal().ClickItem(kOK));
    EXPECT_EQ(HandleCommandFromMenu(FromMenu(kPasteAsPicto)), noErr);
    ExpectNoFailures();
    ASSERT_TRUE(HoldsSubTable(At(rect_).flags));
    const Handle fill = At(rect_).subTable;
    GetSelectedInfo(window_);
    EXPECT_EQ(PictoCheck(nullptr, kPictoOptions), 1);

    HeadlessScriptModal(HeadlessModal().ClickItem(kNone).ClickItem(kOK));
    EXPECT_EQ(HandleCommandFromMenu(FromMenu(kPictoOptions)), noErr);
    ExpectNoFailures();
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    EXPECT_FALSE(At(rect_).flags & kElemFlagSubTable);
    EXPECT_FALSE(At(rect_).subTable);
    EXPECT_FALSE(IsValidHdl(fill));
    EXPECT_EQ(At(rect_).attr.graphic.blendKind, 0);
    GetSelectedInfo(window_);
    EXPECT_EQ(PictoCheck(nullptr, kPictoOptions), 0);

    KillScraps();
    EXPECT_EQ(PastePictoCheck(nullptr, kPasteAsPicto), 0) << "nothing to paste";
}

// A line alone cannot take a pictograph: the alert says so and nothing changes.
TEST_F(PictographCommands, ASelectionThatCannotTakeAPictographIsToldSo)
{
    Select({line_});
    const ElementRec before = At(line_);
    HeadlessScriptModal(HeadlessModal().Answer(1));
    PastePicto(window_, ElementTableHandle());
    ExpectNoFailures();
    const std::vector<HeadlessModalOpening> log = HeadlessModalLog();
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().text.find("A picture can fill only a shape"), std::string::npos) << log.back().text;
    EXPECT_EQ(std::memcmp(&At(line_), &before, sizeof before), 0);
}

// A bar of the chart selected: the picture goes into the chart's pictograph list and the bars name it.
TEST_F(PictographCommands, AChartPartTakesThePictureIntoTheChartsList)
{
    Select({chart_});
    SelectChart(window_, page_, chart_);
    const ElementTableHandle parts(At(chart_).subTable);
    int16_t bar = -1;
    ForEachLinked(parts, [&](int16_t i) {
        if (bar < 0 && ElementAt(parts, i)->partId == kBarPart)
            bar = i;
    });
    ASSERT_GE(bar, 0);
    const LargeRectRec b = ElementAt(parts, bar)->bounds;
    ClickRec click{};
    click.clickCount = 1;
    ClickChart(window_, page_, (b.top + b.bottom) / 2, (b.left + b.right) / 2, &click);
    GetSelectedInfo(window_);
    const OtherInfoRec info = **WindowOtherInfo(window_);
    ASSERT_NE(info.selChartId, -1);
    ASSERT_GE(info.selPart, 0);
    const int16_t series = ElementAt(ElementTableHandle(At(chart_).subTable), info.selPart)->series;
    EXPECT_EQ(PastePictoCheck(nullptr, kPasteAsPicto), 1);

    HeadlessScriptModal(HeadlessModal().ClickItem(kOK));
    EXPECT_EQ(HandleCommandFromMenu(FromMenu(kPasteAsPicto)), noErr);
    ExpectNoFailures();
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    ASSERT_EQ(SetFormatGlobals(info.selChartId), noErr);
    Handle stored = GetPictoHandle(1);
    ASSERT_TRUE(stored) << "pictograph 1 of the chart";
    DisposeHandle(stored);
    int bars = 0;
    const ElementTableHandle now(At(chart_).subTable);
    ForEachLinked(now, [&](int16_t i) {
        const ElementRec* e = ElementAt(now, i);
        if (e->partId != kBarPart || e->series != series)
            return;
        ++bars;
        EXPECT_EQ(e->attr.graphic.fillFlags & 0x20, 0x20) << "bar " << e->category;
        EXPECT_EQ(e->attr.graphic.shadeLevel, 1);
        EXPECT_EQ(e->attr.graphic.blendKind & 0x7F, 55) << "one copy per grid cell, the 2-D default";
    });
    EXPECT_EQ(bars, 3);
}

}  // namespace
