// The chart-format dialog (Chart > Axis Display): its pop-ups open the axis, grid and label dialogs of the
// selected chart; OK keeps everything as one undo step, Cancel puts the chart back with nothing to undo.
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/MenuCommands.h"
#include "core/SparseList.h"
#include "shell/ChartMenus.h"
#include "tests/shell/AppCommandsFixture.h"

#include <string>

namespace {

using namespace app_commands;

using ChartFormat = AppCommands;

// The chart's format list item by item, without its rebuild bookkeeping (the dirty record, part 131),
// which a rebuild rewrites.
std::string Formats(int16_t chartId)
{
    SetFormatGlobals(chartId);
    std::string bytes;
    int16_t id = -32768;
    while (GetNextOffset(theFormatList, 0, &id) != 0) {
        if (id == kPartDirty)
            continue;
        Handle item = GetListItemHandle(theFormatList, 0, id);
        bytes += std::to_string(id) + ":";
        if (item) {
            bytes.append(*item, size_t(GetHandleSize(item)));
            DisposeHandle(item);
        }
    }
    return bytes;
}

// Where two lists differ (empty when they do not), so a failure shows the place, not the whole list.
std::string Difference(const std::string& a, const std::string& b)
{
    if (a == b)
        return "";
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    return "sizes " + std::to_string(a.size()) + "/" + std::to_string(b.size()) + ", first difference at " + std::to_string(i);
}

}  // namespace

TEST_F(ChartFormat, CancelAfterAChangePutsTheChartBackWithNothingToUndo)
{
    const DocWindow window = ChartedQuarters();
    ASSERT_TRUE(window);
    ASSERT_TRUE(ChartMenuCheck());
    const int16_t chartId = ChartID;
    EXPECT_EQ(SpecialHCheck(nullptr, FOUR_CHAR_CODE("CSTA")), 1);
    const std::string before = Formats(chartId);
    HeadlessScriptModal(HeadlessModal().ChoosePopupItem(4, 2).Escape());   // the first axis, then Cancel
    HeadlessScriptModal(HeadlessModal().Type("-50").Return());             // its dialog: a new minimum
    EXPECT_EQ(MultiMenuDo(FOUR_CHAR_CODE("CSTA")), 0);
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    std::vector<std::string> titles;
    for (const HeadlessModalOpening& o : HeadlessModalLog())
        titles.push_back(o.title);
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[0], "Axis Display");
    EXPECT_EQ(Difference(Formats(chartId), before), "");
    EXPECT_FALSE((**GetWindowState(window)).undo) << "nothing to undo";
    EXPECT_FALSE(BackupFormat);
}

TEST_F(ChartFormat, OKKeepsTheChangesAsOneUndoStep)
{
    const DocWindow window = ChartedQuarters();
    ASSERT_TRUE(window);
    ASSERT_TRUE(ChartMenuCheck());
    const int16_t chartId = ChartID;
    const std::string before = Formats(chartId);
    HeadlessScriptModal(HeadlessModal().Return());   // untouched
    EXPECT_EQ(MultiMenuDo(FOUR_CHAR_CODE("CSTA")), 1);
    EXPECT_EQ(Difference(Formats(chartId), before), "");

    HeadlessScriptModal(HeadlessModal().ChoosePopupItem(4, 2).Return());
    HeadlessScriptModal(HeadlessModal().Type("-50").Return());
    EXPECT_EQ(MultiMenuDo(FOUR_CHAR_CODE("CSTA")), 1);
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    const std::string changed = Formats(chartId);
    EXPECT_NE(Difference(changed, before), "");
    ASSERT_TRUE((**GetWindowState(window)).undo);
    HandleCommandFromMenu(FromMenu(FOUR_CHAR_CODE("undo")));
    EXPECT_EQ(Difference(Formats(chartId), before), "") << "one undo takes back everything done in the dialog";
}
