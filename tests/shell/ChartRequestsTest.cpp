// Chart requests from other programs through the clipboard: off unless asked for; a request makes its chart
// at the size it names and puts it on the clipboard; the preferences it changes come back in every outcome.
#include "chart/objects/ChartObjects.h"
#include "chart/objects/ChartRequests.h"
#include "document/notebook/Clipboard.h"
#include "tests/shell/AppCommandsFixture.h"

#include <string>

namespace {

using namespace app_commands;

class ChartRequests : public AppCommands {
protected:
    void TearDown() override
    {
        ChartRequestsAllowed = 0;
        AppCommands::TearDown();
    }
    // The request's text parsed as the clipboard code parses it, then carried out.
    int16_t Request(const std::string& text)
    {
        Handle h = NewHandle(Size(text.size()));
        std::memcpy(*h, text.data(), text.size());
        auto request = THandle<ExternChartRequestRec>(NewHandleClear(sizeof(ExternChartRequestRec)));
        Handle cells = ExtenalToCell(h, *request);
        DisposeHandle(h);
        EXPECT_TRUE(cells) << text;
        const int16_t made = ProcessExternData(cells, request);
        DisposeHandle(Handle(request));
        return made;
    }
    int Documents() const
    {
        int n = 0;
        for (int16_t i = NextDocIndex(-1); i >= 0; i = NextDocIndex(i))
            ++n;
        return n;
    }
    static bool OnScrap(OSType flavor)
    {
        Handle h = NewHandle(0);
        const bool there = QVGetScrap(h, flavor, nullptr) > 0;
        DisposeHandle(h);
        return there;
    }
};

const std::string kColumn = "chart; template=Column; width=200; fontsize=18;\r\tNorth\tSouth\rQ1\t1\t2\rQ2\t3\t4\rQ3\t5\t3";

}  // namespace

TEST_F(ChartRequests, AreIgnoredUnlessAskedFor)
{
    CloseEveryDocument();
    EXPECT_EQ(Request(kColumn), 0);
    EXPECT_EQ(Documents(), 0);
}

TEST_F(ChartRequests, MakeTheChartAtTheSizeAskedAndPutItOnTheClipboard)
{
    CloseEveryDocument();
    ChartRequestsAllowed = 1;
    const TextElement before = (**currentPrefs).chartText;
    EXPECT_EQ(Request(kColumn), 1);
    EXPECT_EQ(Documents(), 1);
    LargeRectRec frame{};
    ASSERT_TRUE(GetAPlotFrame(justMadeChartID, &frame));
    EXPECT_EQ(frame.right - frame.left, 200 * 256);
    EXPECT_TRUE(OnScrap(FOUR_CHAR_CODE("PDF ")));
    EXPECT_TRUE(OnScrap(FOUR_CHAR_CODE("PICT")));
    EXPECT_EQ((**currentPrefs).chartText.size, before.size) << "the font size holds for the request only";
    EXPECT_FALSE(ICLInProgress);
}

// A template that does not exist, or a library that is no plain file name, makes nothing and leaves the
// preferences as they were.
TEST_F(ChartRequests, FailedRequestsChangeNothing)
{
    CloseEveryDocument();
    ChartRequestsAllowed = 1;
    const PrefsRec before = **currentPrefs;
    for (const char* line : {"chart; template=No Such Chart; fontsize=30;", "chart; template=Column; library=../Secret; fontsize=30;",
                             "chart; fontsize=30;"}) {
        EXPECT_EQ(Request(std::string(line) + "\r\tA\rQ1\t1"), 0) << line;
        EXPECT_EQ(std::memcmp(&before, *currentPrefs, sizeof before), 0) << line;
        EXPECT_EQ(Documents(), 0) << line;
    }
    struct Case { const char* name; bool plain; };
    for (const Case& c : {Case{"../x", false}, Case{"a/b", false}, Case{".hidden", false}, Case{"", false},
                          Case{"ok\x01", false}, Case{"Missing Library", false}}) {
        std::string path;
        EXPECT_EQ(ChartRequestLibraryPath(c.name, &path), c.plain) << c.name;
        EXPECT_TRUE(path.empty());
    }
}
