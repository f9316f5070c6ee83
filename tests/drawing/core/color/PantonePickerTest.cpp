// PantonePickerTest.cpp - the spot colour picker on the headless display: books in a stable order, the
// starting book and colour, book changes, picks by double click and by OK, deselection, Cancel, Help,
// the swatch pixels, and the failures PickAPantoneColor turns into false.
#include "drawing/core/color/PantonePicker.h"

#include "toolbox/cf/CFString.h"
#include "toolbox/controls/DataBrowser.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/resources/ShareFolder.h"
#include "toolbox/windows/Windows.h"

#include "tests/support/ScratchFiles.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The list is a function-local static, so it outlives each test; SetUp empties it, or messages
// from an earlier test would count in a later one.
std::vector<std::string>& Reported()
{
    static std::vector<std::string> messages;
    return messages;
}
// Failures are collected and do not fail the test at once, so a test can assert that there were
// none or look at the text of the one it expects.
void RecordFailure(const std::string& message) { Reported().push_back(message); }

// A text palette of count colours named "<stem> N"; colour N is RGB (N/count, 0.5, 0).
std::string Palette(const std::string& stem, int count)
{
    std::string text = "%AI5_BeginPalette\n0 0 Pb\n";
    // The cast to double matters: an integer n / count would be 0 for every colour but the last.
    // Palette("A", 2) gives "A 1" as 0.5 0.5 0 and "A 2" as 1 0.5 0.
    for (int n = 1; n <= count; ++n)
        text += std::to_string(double(n) / count) + " 0.5 0 Xa\n(" + stem + " " + std::to_string(n) + ") Pc\n";
    return text + "PB\n%AI5_EndPalette\n";
}

void Write(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
    // before a picker reads the folder.
    std::ofstream(path, std::ios::binary) << bytes;
}

// A share folder with the dialog's nib and three books: "A Book" (2 colours), "C Book" (3 colours, one
// with a long name) and, in a subfolder, "B Book" (30 colours). Every list starts with "Registration".
class PantonePickerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The installed share folder: $CORVANTINE_SHARE under ctest, else the one beside the test binary.
        hadShareVariable_ = std::getenv("CORVANTINE_SHARE") != nullptr;
        // Read before the variable is redirected below: the nib is copied from this folder, and
        // TearDown puts this path back.
        realShare_ = ShareFolderPath();
        fs::copy_file(fs::path(realShare_) / "pantonecolors.nib", folder_ / "pantonecolors.nib");
        const fs::path swatches = folder_ / "Color Swatches";
        Write(swatches / "A Book.txt", Palette("A", 2));
        // The literal is split because "c" is a hex digit and would otherwise be taken into the
        // \xA9 escape. The name starts with 8 bytes, and 31 more two-byte characters bring it to
        // 70.
        std::string longName = "Sp\xC3\xA9" "cial";
        while (longName.size() < 70)
            longName += "\xC3\xA9";   // two bytes each: a cut at 63 bytes must not split one
        // With "Registration" as item 1, "C 1" is item 2, the long name is item 3 and "C 3", grey
        // 0.25, is item 4; later tests name these colours by those numbers.
        Write(swatches / "C Book.txt",
              "%AI5_BeginPalette\n0 0 Pb\n0 0 1 Xa\n(C 1) Pc\n0 1 0 Xa\n(" + longName + ") Pc\n0.25 g\n(C 3) Pc\n"
              "PB\n%AI5_EndPalette\n");
        Write(swatches / "More" / "B Book.txt", Palette("B", 30));
        Write(swatches / "notes.md", "not a palette");
        // Done after the files are in place. Pickers built from here on find the scratch books and
        // not the installed ones.
        setenv("CORVANTINE_SHARE", folder_.c_str(), 1);
        // Input left queued by an earlier test would otherwise reach the first dialog this test
        // runs.
        HeadlessResetInput();
        Reported().clear();
        HeadlessSetFailureProc(RecordFailure);
    }
    // Undoes the process-wide changes of SetUp. A variable that was not set before is removed
    // again and not set to the old path, so the next SetUp sees the same state as this one did.
    void TearDown() override
    {
        HeadlessSetFailureProc(nullptr);
        HeadlessResetInput();
        if (hadShareVariable_)
            setenv("CORVANTINE_SHARE", realShare_.c_str(), 1);
        else
            unsetenv("CORVANTINE_SHARE");
    }

    // A Point holds the vertical coordinate first. The sums are made in int, so two int16_t edges
    // cannot overflow before the halving.
    static Point CentreOf(const Rect& r) { return Point{int16_t((r.top + r.bottom) / 2), int16_t((r.left + r.right) / 2)}; }
    // Gives a place to click in the name cell of an item. The check is an EXPECT because ASSERT
    // can only be used in functions that return void.
    static Point RowPoint(ControlRef list, DataBrowserItemID item)
    {
        Rect r{};
        EXPECT_EQ(GetDataBrowserItemPartBounds(list, item, kPantoneNameProperty, kDataBrowserPropertyEnclosingPart, &r),
                  noErr);
        return CentreOf(r);
    }
    static Point ControlPoint(ControlRef control)
    {
        Rect r{};
        GetControlBounds(control, &r);
        return CentreOf(r);
    }
    // The name is a Pascal string: byte 0 is the length and the text follows, so the length is
    // passed explicitly and no terminator is relied on.
    static std::string NameOf(const ExtendedPantoneColor& c)
    {
        return std::string(reinterpret_cast<const char*>(c.color.name + 1), c.color.name[0]);
    }
    // With the default state this counts every row, "Registration" included; with
    // kDataBrowserItemIsSelected it counts just the picked ones.
    static uint32_t Count(ControlRef list, DataBrowserItemState state = kDataBrowserItemNoState)
    {
        uint32_t n = 0;
        GetDataBrowserItemCount(list, kDataBrowserNoItem, false, state, &n);
        return n;
    }

    std::string realShare_;
    bool hadShareVariable_ = false;
    // Must stay declared before folder_, whose initialiser calls scratch_.Path(): members are
    // initialised in order of declaration.
    test_support::ScratchFolder scratch_{"pantone-picker"};
    fs::path folder_ = scratch_.Path();
};

// "B Book" comes third although B sorts before C, because it lies in the subfolder "More" and the
// files beside that folder are listed ahead of it.
TEST_F(PantonePickerTest, BooksAreListedDepthFirstInNameOrder)
{
    CPantonePicker picker(nullptr);
    ASSERT_EQ(picker.books().size(), 3u);   // notes.md is no palette
    EXPECT_EQ(picker.books()[0].bookname, "A Book");
    EXPECT_EQ(picker.books()[1].bookname, "C Book");
    EXPECT_EQ(picker.books()[2].bookname, "B Book");

    // Menu items count from 1 and books() from 0, so menu item 3 is books()[2]. Item number,
    // control value, currentBook() and the record's bookNumber all use the same numbering.
    MenuRef menu = GetControlPopupMenuHandle(picker.bookMenu());
    ASSERT_EQ(CountMenuItems(menu), 3);
    CFStringRef third = nullptr;
    ASSERT_EQ(CopyMenuItemTextAsCFString(menu, 3, &third), noErr);
    EXPECT_EQ(CFStringToUTF8(third), "B Book");
    // A Copy call hands over a reference, so the test has to release the string itself.
    CFRelease(third);
    EXPECT_EQ(GetControl32BitMaximum(picker.bookMenu()), 3);

    // No starting colour: book 1, nothing selected, OK disabled.
    EXPECT_EQ(picker.currentBook(), 1);
    EXPECT_EQ(GetControl32BitValue(picker.bookMenu()), 1);
    EXPECT_EQ(Count(picker.colorList()), 3u);
    EXPECT_EQ(Count(picker.colorList(), kDataBrowserItemIsSelected), 0u);
    EXPECT_FALSE(IsControlEnabled(picker.okButton()));
    CFStringRef name = CopyDataBrowserItemText(picker.colorList(), 2, kPantoneNameProperty);
    EXPECT_EQ(CFStringToUTF8(name), "A 1");
    CFRelease(name);
}

// A record naming both a book and a colour must bring the dialog up as if the user had just made
// that pick. Colour numbers are row numbers, so 25 is the item to select as well.
TEST_F(PantonePickerTest, StartingColourShowsItsBookScrolledAndSelected)
{
    ExtendedPantoneColor start{};
    start.bookNumber = 3;
    start.colorNumber = 25;
    CPantonePicker picker(&start);
    EXPECT_EQ(GetControl32BitValue(picker.bookMenu()), 3);
    // 30 colours and "Registration".
    EXPECT_EQ(Count(picker.colorList()), 31u);
    EXPECT_TRUE(IsDataBrowserItemSelected(picker.colorList(), 25));
    uint32_t top = 0, left = 0;
    GetDataBrowserScrollPosition(picker.colorList(), &top, &left);
    EXPECT_GT(top, 0u);   // row 25 lies below the first screenful
    EXPECT_TRUE(IsControlEnabled(picker.okButton()));
    ExtendedPantoneColor picked = picker.GetPantoneColorPicked();
    EXPECT_EQ(NameOf(picked), "B 24");   // item 1 is "Registration"
    EXPECT_EQ(picked.bookNumber, 3);
    EXPECT_EQ(picked.colorNumber, 25);

}

TEST_F(PantonePickerTest, NumbersNamingNoColourStartWithNothingPicked)
{
    // Books: 1 "A Book" (3 rows), 2 "C Book" (4 rows), 3 "B Book" (31 rows). A book number naming no
    // book (a book file since removed) shows the first book; a colour number past its book picks nothing.
    const struct {
        // Both ends are tried: {2, 5} is one past the four rows of book 2, and {2, 0} and {2, -1}
        // lie below its first. In {9, 2} and {-2, 2} the colour number would fit book 1, yet it is
        // not carried over to the book shown instead.
        int16_t book, colour, shownBook;
        uint32_t rows;
    } cases[] = {
        {0, 0, 1, 3}, {0, 3, 1, 3}, {9, 2, 1, 3}, {-2, 2, 1, 3}, {2, 0, 2, 4}, {2, 5, 2, 4}, {2, -1, 2, 4},
    };
    for (const auto& c : cases) {
        ExtendedPantoneColor start{};
        start.bookNumber = c.book;
        start.colorNumber = c.colour;
        CPantonePicker picker(&start);
        SCOPED_TRACE(testing::Message() << "book " << c.book << " colour " << c.colour);
        EXPECT_EQ(picker.currentBook(), c.shownBook);
        EXPECT_EQ(GetControl32BitValue(picker.bookMenu()), c.shownBook);
        EXPECT_EQ(Count(picker.colorList()), c.rows);
        EXPECT_EQ(Count(picker.colorList(), kDataBrowserItemIsSelected), 0u);
        EXPECT_EQ(picker.currentColor(), 0);
        EXPECT_FALSE(IsControlEnabled(picker.okButton()));
        // A bookNumber of 0 in the returned record stands for "nothing picked", as real books
        // count from 1.
        EXPECT_EQ(picker.GetPantoneColorPicked().bookNumber, 0);
    }
}

TEST_F(PantonePickerTest, ABookWhoseNameCannotBeShownGetsAPlaceholder)
{
    // Palette("X", 1) is a readable palette, so the book itself is listed and just its title
    // fails. The placeholder keeps one menu item for each book, which keeps menu numbers in step
    // with books().
    Write(folder_ / "Color Swatches" / "\xFF\xFE.txt", Palette("X", 1));   // not UTF-8: no title to show
    CPantonePicker picker(nullptr);
    ASSERT_EQ(picker.books().size(), 4u);
    MenuRef menu = GetControlPopupMenuHandle(picker.bookMenu());
    ASSERT_EQ(CountMenuItems(menu), 4);
    CFStringRef title = nullptr;
    ASSERT_EQ(CopyMenuItemTextAsCFString(menu, 4, &title), noErr);
    EXPECT_EQ(CFStringToUTF8(title), "No Name - YET!");
    CFRelease(title);
}

TEST_F(PantonePickerTest, WithoutBooksTheMenuAndListAreEmpty)
{
    const fs::path swatches = folder_ / "Color Swatches";
    // The first pass runs with the folder gone. The second makes it again through Write, holding a
    // file that is no palette. Both must behave alike, even with a starting record that names book
    // 2, colour 3.
    for (int withFolder = 0; withFolder < 2; ++withFolder) {
        fs::remove_all(swatches);
        if (withFolder)
            Write(swatches / "notes.md", "not a palette");
        ExtendedPantoneColor start{};
        start.bookNumber = 2;
        start.colorNumber = 3;
        CPantonePicker picker(&start);
        SCOPED_TRACE(withFolder ? "no readable book" : "no folder");
        EXPECT_TRUE(picker.books().empty());
        EXPECT_EQ(CountMenuItems(GetControlPopupMenuHandle(picker.bookMenu())), 0);
        EXPECT_EQ(GetControl32BitMaximum(picker.bookMenu()), 0);
        EXPECT_EQ(Count(picker.colorList()), 0u);
        EXPECT_FALSE(IsControlEnabled(picker.okButton()));
        // Posted before the call, since PickAPantoneColor runs the dialog until something ends it
        // and the test has no turn in between.
        HeadlessPostCommand(picker.window(), kPantoneCancelCommand);
        EXPECT_FALSE(picker.PickAPantoneColor());
        EXPECT_EQ(picker.result(), userCanceledErr);
    }
    EXPECT_TRUE(Reported().empty());
}

TEST_F(PantonePickerTest, DoubleClickPicksAndEndsTheDialog)
{
    CPantonePicker picker(nullptr);
    // Taken while the window still exists: after the pick window() is 0, and there is no list left
    // to ask for bounds.
    Point row = RowPoint(picker.colorList(), 2);
    HeadlessPostClick(picker.window(), row, 1);
    // A double click arrives as two clicks at one place with counts 1 and 2; the first selects the
    // row and the second ends the dialog.
    HeadlessPostClick(picker.window(), row, 2);
    ASSERT_TRUE(picker.PickAPantoneColor());
    EXPECT_TRUE(Reported().empty());
    EXPECT_EQ(picker.window(), 0u);
    // The pick can still be read from the picker after its window is gone.
    ExtendedPantoneColor picked = picker.GetPantoneColorPicked();
    EXPECT_EQ(NameOf(picked), "A 1");
    EXPECT_EQ(picked.bookNumber, 1);
    EXPECT_EQ(picked.colorNumber, 2);
    // RGB (0.5, 0.5, 0): truncated 16-bit components, and its device CMYK.
    EXPECT_EQ(picked.color.rgb.red, 32767);
    EXPECT_EQ(picked.color.rgb.green, 32767);
    EXPECT_EQ(picked.color.rgb.blue, 0);
    // Black is 1 - max(0.5, 0.5, 0) = 0.5. Cyan is (1 - 0.5 - 0.5) / 0.5 = 0 and yellow is (1 - 0
    // - 0.5) / 0.5 = 1, stored as 65535.
    EXPECT_EQ(picked.color.cmyk.cyan, 0);
    EXPECT_EQ(picked.color.cmyk.yellow, 65535);
    EXPECT_EQ(picked.color.cmyk.black, 32767);
}

TEST_F(PantonePickerTest, ChoosingTheLastBookThenOKWithReturn)
{
    CPantonePicker picker(nullptr);
    // The choice has to be scripted before the dialog runs, so that it is ready when the queued
    // click opens the menu.
    HeadlessScriptPopupChoice(3);
    HeadlessPostClick(picker.window(), ControlPoint(picker.bookMenu()), 1);
    // The list shows book 3 once the choice is made: its row 4 lies two rows below book 1's row 2.
    uint16_t rowHeight = 0;
    GetDataBrowserTableViewRowHeight(picker.colorList(), &rowHeight);
    // All input is queued before the dialog runs, while the list still shows book 1, which has
    // just three rows. Row 4 therefore cannot be asked for and its place is computed from row 2.
    Point row4 = RowPoint(picker.colorList(), 2);
    row4.v = int16_t(row4.v + 2 * rowHeight);
    HeadlessPostClick(picker.window(), row4, 1);
    HeadlessPostKey(picker.window(), kVK_Return, '\r');
    ASSERT_TRUE(picker.PickAPantoneColor());
    EXPECT_EQ(picker.currentBook(), 3);
    // The menu opened on the book shown at the time, book 1, and not on the choice that followed.
    EXPECT_EQ(HeadlessLastPopupCurrentItem(), 1);
    ExtendedPantoneColor picked = picker.GetPantoneColorPicked();
    EXPECT_EQ(NameOf(picked), "B 3");
    EXPECT_EQ(picked.bookNumber, 3);
    EXPECT_EQ(picked.colorNumber, 4);
}

// Choosing the book already shown must leave the selection alone. Were the pick cleared, OK would
// be disabled and colour 25 lost.
TEST_F(PantonePickerTest, ChoosingTheShownBookAgainKeepsThePick)
{
    ExtendedPantoneColor start{};
    start.bookNumber = 3;
    start.colorNumber = 25;
    CPantonePicker picker(&start);
    HeadlessScriptPopupChoice(3);
    HeadlessPostClick(picker.window(), ControlPoint(picker.bookMenu()), 1);
    HeadlessPostCommand(picker.window(), kPantoneOKCommand);
    ASSERT_TRUE(picker.PickAPantoneColor());
    EXPECT_TRUE(Reported().empty());
    // Proves that the click did open the menu, on item 3; without this the test would also pass if
    // the click had missed the control.
    EXPECT_EQ(HeadlessLastPopupCurrentItem(), 3);
    EXPECT_EQ(picker.currentColor(), 25);
    EXPECT_EQ(picker.GetPantoneColorPicked().colorNumber, 25);
    EXPECT_EQ(NameOf(picker.GetPantoneColorPicked()), "B 24");
}

TEST_F(PantonePickerTest, DeselectingThePickedColourDisablesOK)
{
    ExtendedPantoneColor start{};
    start.bookNumber = 2;
    start.colorNumber = 2;
    CPantonePicker picker(&start);
    ASSERT_TRUE(IsControlEnabled(picker.okButton()));
    // A command-click on a selected row takes it out of the selection. It is sent straight to the
    // control, so the effect can be checked without running the dialog.
    HandleControlClick(picker.colorList(), RowPoint(picker.colorList(), 2), cmdKey, 1);
    EXPECT_FALSE(IsDataBrowserItemSelected(picker.colorList(), 2));
    EXPECT_EQ(picker.currentColor(), 0);
    EXPECT_FALSE(IsControlEnabled(picker.okButton()));
    EXPECT_FALSE(IsControlActive(picker.okButton()));
    ExtendedPantoneColor picked = picker.GetPantoneColorPicked();
    EXPECT_EQ(picked.bookNumber, 0);
    EXPECT_EQ(picked.color.name[0], 0);
    // Return presses OK only while it is enabled: the dialog goes on until Escape cancels it.
    HeadlessPostKey(picker.window(), kVK_Return, '\r');
    HeadlessPostKey(picker.window(), kVK_Escape, 0x1B);
    // Had Return been accepted while OK was disabled, this would give true and Escape would never
    // be needed.
    EXPECT_FALSE(picker.PickAPantoneColor());
    EXPECT_EQ(picker.result(), userCanceledErr);
}

TEST_F(PantonePickerTest, LongNamesAreCutAtACharacterBoundary)
{
    ExtendedPantoneColor start{};
    start.bookNumber = 2;
    start.colorNumber = 3;   // Registration, "C 1", then the long name
    CPantonePicker picker(&start);
    ExtendedPantoneColor picked = picker.GetPantoneColorPicked();
    std::string name = NameOf(picked);
    // The first 8 bytes are followed by two-byte characters that start at even offsets. Byte 62
    // begins one of them, so a cut at 63 would keep half of it and the name ends at 62.
    EXPECT_EQ(name.size(), 62u);   // 63 would split the last two-byte character
    EXPECT_EQ(name.substr(0, 7), "Sp\xC3\xA9" "cia");
    // 0xA9 is the second byte of the accented letter, so the last character kept is whole.
    EXPECT_EQ(uint8_t(name.back()), 0xA9);
}

TEST_F(PantonePickerTest, ColoursPastTheLastStorableNumberAreNotListed)
{
    // 32770 grey swatches and "Registration": the record's colour number holds at most 32767.
    std::string text = "%AI5_BeginPalette\n0 0 Pb\n";
    for (int n = 1; n <= 32770; ++n)
        text += "0 g\n(G" + std::to_string(n) + ") Pc\n";
    // "Z Huge" sorts after "B Book" inside "More" and so becomes book 4, leaving the numbers of
    // the fixture's books as they were.
    Write(folder_ / "Color Swatches" / "More" / "Z Huge.txt", text + "%AI5_EndPalette\n");
    ExtendedPantoneColor start{};
    start.bookNumber = 4;
    start.colorNumber = 32767;
    CPantonePicker picker(&start);
    ASSERT_EQ(picker.books().size(), 4u);
    // The limit applies to the rows and not to the reading: the book holds all 32770 + 1 entries
    // while the list shows the first 32767. Row 32767 is "G32766", as "Registration" takes row 1.
    EXPECT_EQ(picker.books()[3].colorlist.size(), 32771u);
    EXPECT_EQ(Count(picker.colorList()), 32767u);
    ExtendedPantoneColor picked = picker.GetPantoneColorPicked();
    EXPECT_EQ(picked.colorNumber, 32767);
    EXPECT_EQ(NameOf(picked), "G32766");
}

// Stands in for the application's help handler. It stores the topic through userData, which points
// at a local of the test, and returns noErr to mark the event as handled.
OSStatus TakeHelp(EventHandlerCallRef, EventRef event, void* userData)
{
    uint32_t topic = 0;
    EventParamType type = 0;
    GetEventParameter(event, kPantoneHelpParam, kPantoneHelpParam, &type, sizeof topic, nullptr, &topic);
    *static_cast<uint32_t*>(userData) = topic;
    return noErr;
}

TEST_F(PantonePickerTest, HelpAsksTheApplicationForItsTopicAndCancelPicksNothing)
{
    uint32_t topic = 0;
    const EventTypeSpec help = {kPantoneHelpEventClass, kPantoneHelpEventKind};
    EventHandlerRef handler = nullptr;
    ASSERT_EQ(InstallApplicationEventHandler(TakeHelp, 1, &help, &topic, &handler), noErr);

    ExtendedPantoneColor start{};
    start.bookNumber = 1;
    start.colorNumber = 2;
    CPantonePicker picker(&start);
    ControlPartCode part = kControlNoPart;
    // The point is 390 down and 50 across. The button is looked up by position, and the ASSERT
    // below catches a nib in which nothing lies there.
    ControlRef helpButton = FindControlUnderMouse(Point{390, 50}, picker.window(), &part);   // the nib's Help
    ControlRef cancelButton = 0;
    GetWindowCancelButton(picker.window(), &cancelButton);
    ASSERT_NE(helpButton, 0u);
    ASSERT_NE(cancelButton, 0u);
    // Help must not end the dialog: the click on Cancel queued after it has to be the one that
    // does. The result is a cancel even though the starting record had colour 2 picked.
    HeadlessPostClick(picker.window(), ControlPoint(helpButton), 1);
    HeadlessPostClick(picker.window(), ControlPoint(cancelButton), 1);
    EXPECT_FALSE(picker.PickAPantoneColor());
    EXPECT_EQ(picker.result(), userCanceledErr);
    EXPECT_EQ(topic, uint32_t(kPantoneHelpTopic));
    // Removed before topic goes out of scope, since the handler holds its address.
    RemoveEventHandler(handler);
}

TEST_F(PantonePickerTest, SwatchesArePaintedInTheirColours)
{
    CPantonePicker picker(nullptr);
    // The test does not run the dialog, so it shows the window and has it drawn itself before any
    // pixel can be read.
    ShowWindow(picker.window());
    SendWindowUpdates();   // the idle pass draws the shown window
    Rect cell{};
    ASSERT_EQ(GetDataBrowserItemPartBounds(picker.colorList(), 3, kPantoneSwatchProperty,
                                           kDataBrowserPropertyEnclosingPart, &cell), noErr);
    GrafPtr saved = nullptr;
    GetPort(&saved);
    // GetCPixel reads from the current port, so the window's port is made current for the read and
    // the former one is put back afterwards.
    SetPortWindowPort(picker.window());
    RGBColor c{};
    // GetCPixel takes the horizontal coordinate first, the reverse of the order in a Point.
    GetCPixel(int16_t((cell.left + cell.right) / 2), int16_t((cell.top + cell.bottom) / 2), &c);
    SetPort(saved);
    // "A 2" is RGB (1, 0.5, 0).
    EXPECT_GT(c.red, 0xF000);
    // The range leaves room for an 8-bit screen channel, where a half widens to 0x7F7F or 0x8080,
    // about 0x80 away from 0x7FFF.
    EXPECT_NEAR(c.green, 0x7FFF, 0x200);
    EXPECT_LT(c.blue, 0x1000);
}

TEST_F(PantonePickerTest, DisplayColourWorldIsKeptUntilTheMainDisplayChanges)
{
    // The share folder is the scratch one by now, and SetUp does not put any profiles into it.
    fs::copy(fs::path(realShare_) / "Profiles", folder_ / "Profiles", fs::copy_options::recursive);
    CPantonePicker picker(nullptr);
    CMWorldRef world = picker.GetMyColorConversionWorld();
    ASSERT_NE(world, nullptr);
    // The second call must return the very same world, not an equal one built anew.
    EXPECT_EQ(picker.GetMyColorConversionWorld(), world);
    EXPECT_EQ(picker.colorWorldDisplay(), CPantonePicker::GetCurrentDeviceAVID());
    // CMColor is a union: the same two elements go in as CMYK and come back as RGB. The zeroed
    // first element is a colour without ink.
    CMColor colours[2] = {};
    colours[1].cmyk = {0, 0, 0, 65535};
    ASSERT_EQ(CWMatchColors(world, colours, 2), noErr);   // CMYK in, display RGB out
    EXPECT_GT(colours[0].rgb.green, 0xE000);               // no ink: paper white
    EXPECT_LT(colours[1].rgb.green, 0x5000);               // full black

    // Another main display: the world is made again for it.
    const DisplayIDType before = CPantonePicker::GetCurrentDeviceAVID();
    const ScreenDeviceRec screen = {{0, 0, 768, 1024}, 32, false};
    ASSERT_EQ(QDSetScreenDevices(&screen, 1), noErr);
    // Checks the premise of what follows: with an unchanged display identifier, no new world would
    // be called for.
    EXPECT_NE(CPantonePicker::GetCurrentDeviceAVID(), before);
    EXPECT_NE(picker.GetMyColorConversionWorld(), nullptr);
    // The recorded display is compared and not the world's address, since a new world may well be
    // placed where the old one was.
    EXPECT_EQ(picker.colorWorldDisplay(), CPantonePicker::GetCurrentDeviceAVID());
    // The screen list belongs to the whole process, so the default is put back for the tests that
    // follow.
    QDResetScreenDevices();
}

TEST_F(PantonePickerTest, FailuresGiveFalseAndLeaveTheRecord)
{
    ExtendedPantoneColor record{};
    record.bookNumber = 1;
    record.colorNumber = 2;
    // Length byte 3 and three letters. "Old" is not the name of book 1's colour 2, so any write of
    // the pick into the record would show in the byte comparison.
    std::memcpy(record.color.name, "\x03" "Old", 4);
    const ExtendedPantoneColor before = record;

    // Nobody answers the dialog: the headless display reports it by title, and nothing is picked.
    EXPECT_FALSE(PickAPantoneColor(&record));
    ASSERT_EQ(Reported().size(), 1u);
    EXPECT_NE(Reported()[0].find("Spot Colors"), std::string::npos) << Reported()[0];
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);

    // No nib: building fails and is caught.
    fs::remove(folder_ / "pantonecolors.nib");
    // The constructor throws when the nib is missing, while PickAPantoneColor turns the same
    // failure into false for its callers.
    EXPECT_THROW(CPantonePicker picker(&record), PantonePickerFailure);
    EXPECT_FALSE(PickAPantoneColor(&record));
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
    EXPECT_FALSE(PickAPantoneColor(nullptr));
}

// The dialog's window is made inside PickAPantoneColor: a command posted to the application is passed on
// to the window of the running modal loop, as its buttons would send it.
OSStatus RelayToModalWindow(EventHandlerCallRef, EventRef event, void*)
{
    HICommand command{};
    GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr, &command);
    // There is no modal window until a dialog runs. The command is then reported as not handled,
    // so that others may still take it.
    WindowRef modal = GetModalLoopWindow();
    return modal ? ProcessHICommandToTarget(&command, GetWindowEventTarget(modal)) : eventNotHandledErr;
}

TEST_F(PantonePickerTest, EntryPointCopiesThePickAndCancelLeavesTheRecord)
{
    const EventTypeSpec commands = {kEventClassCommand, kEventCommandProcess};
    EventHandlerRef relay = nullptr;
    ASSERT_EQ(InstallApplicationEventHandler(RelayToModalWindow, 1, &commands, nullptr, &relay), noErr);

    ExtendedPantoneColor record{};
    record.bookNumber = 2;
    record.colorNumber = 4;   // "C 3", grey 0.25
    std::memcpy(record.color.name, "\x03" "Old", 4);
    const ExtendedPantoneColor before = record;

    // Target 0 posts to the application, because the window does not exist yet; the relay passes
    // the command on once the dialog is running.
    HeadlessPostCommand(0, kPantoneCancelCommand);
    EXPECT_FALSE(PickAPantoneColor(&record));
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);

    // The starting colour comes up picked: OK takes it with its stored equivalents.
    HeadlessPostCommand(0, kPantoneOKCommand);
    const Boolean picked = PickAPantoneColor(&record);
    // Removed before the ASSERT, which would leave the function on failure and keep the handler
    // installed for later tests.
    RemoveEventHandler(relay);
    ASSERT_TRUE(picked);
    EXPECT_TRUE(Reported().empty());
    EXPECT_EQ(NameOf(record), "C 3");
    EXPECT_EQ(record.bookNumber, 2);
    EXPECT_EQ(record.colorNumber, 4);
    // 0.25 * 65535 is 16383.75, truncated to 16383. Black is 0.75 * 65535 = 49151.25, truncated to
    // 49151.
    EXPECT_EQ(record.color.rgb.red, 16383);
    EXPECT_EQ(record.color.rgb.blue, 16383);
    EXPECT_EQ(record.color.cmyk.cyan, 0);
    EXPECT_EQ(record.color.cmyk.black, 49151);
}

TEST(SwatchDeviceColours, EachSpaceConverts)
{
    // Pure black is the edge case of the CMYK conversion: with black at 1 the divisor 1 - black is
    // 0, and the other inks must come out as 0. In the CMYK case red is (1 - 0) * (1 - 0.5) = 0.5.
    struct Case {
        SwatchColor colour;
        float rgb[3];
        float cmyk[4];
    } cases[] = {
        {{SwatchSpace::Gray, {0.25f, 0, 0, 0}}, {0.25f, 0.25f, 0.25f}, {0, 0, 0, 0.75f}},
        {{SwatchSpace::RGB, {1, 0, 0, 0}}, {1, 0, 0}, {0, 1, 1, 0}},
        {{SwatchSpace::RGB, {0, 0, 0, 0}}, {0, 0, 0}, {0, 0, 0, 1}},
        {{SwatchSpace::CMYK, {0, 1, 1, 0.5f}}, {0.5f, 0, 0}, {0, 1, 1, 0.5f}},
        {{SwatchSpace::Lab, {100, 0, 0, 0}}, {1, 1, 1}, {0, 0, 0, 0}},
        {{SwatchSpace::Lab, {0, 0, 0, 0}}, {0, 0, 0}, {0, 0, 0, 1}},
    };
    // Each colour goes through both conversions, the one into its own space included, which must
    // return the components as they were.
    for (const Case& c : cases) {
        float rgb[3], cmyk[4];
        ASSERT_TRUE(SwatchColorToDeviceRGB(c.colour, rgb));
        ASSERT_TRUE(SwatchColorToDeviceCMYK(c.colour, cmyk));
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(rgb[i], c.rgb[i], 0.01) << int(c.colour.space) << " rgb " << i;
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(cmyk[i], c.cmyk[i], 0.01) << int(c.colour.space) << " cmyk " << i;
    }
}

}   // namespace
