// DropOutsideTest.cpp - what another program drops on a data sheet: text with tabs and line ends becomes
// cells at the cell under the drop, bytes that are not UTF-8 are read as Latin-1, a text past 1,000,000
// bytes is refused with a message and changes nothing; a folder, a device, a missing file and a web
// address among dropped files are each refused by name; and the uri-list a drag of files carries.
#include "document/notebook/DragHandlers.h"

#include "chart/objects/ChartObjects.h"

#include "UI_Sources/UIFile/CellpumpImport.h"
#include "document/notebook/DocumentState.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/PrefsFixture.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/drag/UriList.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using test_support::DataDocumentFixture;

// Text drops and file drops share this fixture. The marker at (0, 0) and the cleared dirty flag
// let a refused drop be shown to have changed nothing.
struct DropOutside : ::testing::Test {
    DataDocumentFixture doc;
    test_support::PrefsFixture prefs;
    // Holds the global's value from before SetUp, for TearDown to restore.
    int16_t showWas = ShowNoWindows;

    void SetUp() override
    {
        ShowNoWindows = 0;   // the alerts are shown, and answered by script
        gCellpumpPath = CELLPUMP_PROGRAM;
        InstallDrapUPPs();
        doc.SetCells(0, 0, {{std::string("keep")}});
        SetDirty(0);
    }
    void TearDown() override
    {
        ShowNoWindows = showWas;
        gCellpumpPath.clear();
        HeadlessResetInput();
    }
    // The bytes travel as a std::string with their length, so a NUL inside them does not end the
    // text. The cells are there only after the pump.
    void DropText(const std::string& bytes, int16_t row, int16_t column)
    {
        HeadlessPostTextDrop(doc.window, doc.CellCentre(row, column), bytes);
        DataDocumentFixture::Pump();
    }
    // The modal log also records dialogs such as the import's link dialog; filtering by kind keeps
    // those out of the counts.
    static std::vector<std::string> Alerts()
    {
        std::vector<std::string> texts;
        for (const HeadlessModalOpening& opening : HeadlessModalLog())
            if (opening.kind == DisplayModalKind::Alert)
                texts.push_back(opening.text);
        return texts;
    }
};

TEST_F(DropOutside, TextWithTabsAndLineEndsBecomesCellsAtTheDropCell)
{
    DropText("North\tSouth\r\n12\t9\n15\t11\n", 3, 2);
    EXPECT_EQ(doc.Show(3, 2), "North");
    EXPECT_EQ(doc.Show(3, 3), "South");
    // The "\r\n" after South counts as one line end. Taken as two, it would push 12 down to row 5.
    EXPECT_EQ(doc.Show(4, 2), std::to_string(12.0));
    EXPECT_EQ(doc.Show(5, 3), std::to_string(11.0));
    EXPECT_EQ(doc.Show(0, 0), "keep");
    EXPECT_TRUE(CheckIfDirty());
    EXPECT_TRUE(Alerts().empty());

    // Latin-1 bytes (no UTF-8) and a NUL byte: the characters they stand for, nothing lost before it.
    DropText(std::string("caf\xe9\tna\xefve\n", 11) + std::string(1, '\0') + "x\n", 8, 1);
    // Byte E9 followed by a tab is not valid UTF-8, so the text is read as Latin-1: E9 is U+00E9,
    // which the cell gives back as the UTF-8 bytes C3 A9. In the next cell EF becomes C3 AF in the
    // same way.
    EXPECT_EQ(doc.Show(8, 1), "caf\xc3\xa9");
    EXPECT_EQ(doc.Show(8, 2), "na\xc3\xafve");
    EXPECT_EQ(doc.Show(0, 0), "keep");
}

TEST_F(DropOutside, AnItemWithOnlyPlainTextGivesItsCellsLikeUnicodeText)
{
    // A program's drag whose one item carries 'TEXT' alone (a text box of a page gives just that).
    DragRef drag = nullptr;
    ASSERT_EQ(NewDrag(&drag), noErr);
    const std::string latin1 = "caf\xe9\t7\r";
    // The item's only flavour: a receiver that accepted the drag but then asked for Unicode text
    // alone would find nothing to read.
    ASSERT_EQ(AddDragItemFlavor(drag, 1, FOUR_CHAR_CODE("TEXT"), latin1.data(), Size(latin1.size()), 0), noErr);
    Point target = doc.CellCentre(6, 1);
    WindowLocalToGlobal(doc.window, &target);
    Rect structure{};
    GetWindowBounds(doc.window, kWindowStructureRgn, &structure);
    // A point 60 pixels left of the window's frame, level with the target cell, so the drag starts
    // outside the window and has to enter it.
    const Point desktop = {target.v, int16_t(structure.left - 60)};
    // Three samples at the start and four over the cell: the path ends on the target, where the
    // button is released.
    std::vector<Point> path(3, desktop);
    path.insert(path.end(), 4, target);
    HeadlessResetInput();
    // Old events are flushed before the drag is posted, so the mouse-down fetched below is the one
    // that belongs to this path.
    FlushEvents(everyEvent, 0);
    HeadlessPostDrag(0, path.data(), path.size(), 0);
    EventRecord press{};
    ASSERT_TRUE(GetNextEvent(mDownMask, &press));
    RgnHandle outline = NewRgn();
    // A 10 x 10 square around the starting point serves as the drag outline.
    const Rect r = {int16_t(desktop.v - 5), int16_t(desktop.h - 5), int16_t(desktop.v + 5), int16_t(desktop.h + 5)};
    RectRgn(outline, &r);
    EXPECT_EQ(TrackDrag(drag, &press, outline), noErr) << "taken, not refused after acceptance";
    // The test made both the region and the drag, so it disposes of both, once TrackDrag has
    // returned.
    DisposeRgn(outline);
    DisposeDrag(drag);
    DataDocumentFixture::Pump();
    EXPECT_EQ(doc.Show(6, 1), "caf\xc3\xa9");
    EXPECT_EQ(doc.Show(6, 2), std::to_string(7.0));
    EXPECT_EQ(doc.Show(0, 0), "keep");
}

TEST_F(DropOutside, TextPastAMillionBytesIsRefusedWithAMessageAndChangesNothing)
{
    std::string big;
    big.reserve(1100000);
    // Each line is 6 bytes, so the loop stops after 175,000 lines at exactly 1,050,000 bytes,
    // 50,000 past the limit.
    while (big.size() < 1050000)
        big += "1\t2\t3\n";
    HeadlessScriptModal(HeadlessModal().Answer(1));
    DropText(big, 2, 2);
    const std::vector<std::string> alerts = Alerts();
    ASSERT_EQ(alerts.size(), 1u);
    // The text also has far more rows than a sheet, so the wording matters: the refusal must be
    // for its size in bytes.
    EXPECT_NE(alerts[0].find("1,000,000 bytes"), std::string::npos) << alerts[0];
    EXPECT_EQ(doc.Show(2, 2), "");
    EXPECT_FALSE(CheckIfDirty());
}

TEST_F(DropOutside, AFolderADeviceAMissingFileAndAWebAddressAreEachRefusedByName)
{
    const test_support::ScratchFolder folder("drop-outside");
    const std::string good = folder.Path("more.txt");
    std::ofstream(good) << "7\t8\n";
    // Four answers for the four refusals, then the OK for the one file that is imported; the
    // scripts must be queued in the order the modals open.
    for (int i = 0; i < 4; ++i)
        HeadlessScriptModal(HeadlessModal().Answer(1));
    HeadlessScriptModal(HeadlessModal().ClickControl(FOUR_CHAR_CODE("okok"), 0));   // the import's link dialog
    HeadlessPostFileDrop(doc.window, doc.CellCentre(2, 1),
                         {folder.Path(), "/dev/null", folder.Path("gone.txt"), "https://example.invalid/a.csv", good});
    DataDocumentFixture::Pump();
    const std::vector<std::string> alerts = Alerts();
    ASSERT_EQ(alerts.size(), 4u);
    // The alert names the folder by its last path component, so "/tmp/x" is looked for as "x".
    // This relies on Path() having no slash at its end.
    const std::string base = folder.Path().substr(folder.Path().rfind('/') + 1);
    EXPECT_NE(alerts[0].find(base + "” was not taken: it is a folder"), std::string::npos) << alerts[0];
    EXPECT_NE(alerts[1].find("“null” was not taken: it is not a plain file"), std::string::npos) << alerts[1];
    EXPECT_NE(alerts[2].find("“gone.txt” was not taken: it no longer exists"), std::string::npos) << alerts[2];
    // Unlike the paths above, which are shortened to their last component, a web address is quoted
    // whole.
    EXPECT_NE(alerts[3].find("“https://example.invalid/a.csv” was not taken: it is not a file on this computer"),
              std::string::npos)
        << alerts[3];
    EXPECT_EQ(doc.Show(2, 1), std::to_string(7.0)) << "the plain file among them is imported";
}

TEST(UriList, FileAddressesBecomePathsAndEveryOtherLineIsRefused)
{
    // The length is given because the list holds a raw NUL, where a plain C string would end. It
    // is the exact byte count, so it must change with any line of the list.
    const std::string list = std::string("# dragged from the file manager\r\n"
                             "file:///home/ann/Q1%20figures.txt\r\n"
                             "FILE://localhost/tmp/caf%C3%A9.csv\r\n"
                             "\r\n"
                             "file:/tmp/short-form.txt\n"
                             "https://example.invalid/data.csv\r\n"
                             "file://server/share/x.txt\r\n"
                             "file:///bad%zzescape\r\n"
                             "file:///nul%00byte\r\n"
                             "file:///raw\0nul\r\n"
                             "file:///tmp/query?x=1\r\n"
                             "file:relative.txt\r\n"
                             "file:///last-line-without-end.txt",
                             326);
    const UriListRec parsed = ParseUriList(list.data(), list.size());
    // The scheme matches in either case, an empty host and localhost both count as this computer,
    // and escapes become bytes: %20 a space, %C3%A9 the two bytes of é. A lone "\n" ends a line,
    // and the last line needs no end.
    EXPECT_EQ(parsed.paths, (std::vector<std::string>{"/home/ann/Q1 figures.txt", "/tmp/caf\xc3\xa9.csv",
                                                      "/tmp/short-form.txt", "/last-line-without-end.txt"}));
    // Refused lines keep their order and their text undecoded, so %00 stays as written and the raw
    // NUL stays inside its 15-byte string. Blank lines and # lines appear in neither list.
    EXPECT_EQ(parsed.refused,
              (std::vector<std::string>{"https://example.invalid/data.csv", "file://server/share/x.txt",
                                        "file:///bad%zzescape", "file:///nul%00byte", std::string("file:///raw\0nul", 15),
                                        "file:///tmp/query?x=1",
                                        "file:relative.txt"}));
    // A null pointer gives an empty result even with a length of 5, so the pointer must be checked
    // before any byte is read.
    EXPECT_TRUE(ParseUriList(nullptr, 5).paths.empty());
    EXPECT_TRUE(ParseUriList("\r\n\r\n#\n", 6).refused.empty());
}

}  // namespace
