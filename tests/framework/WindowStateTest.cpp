// WindowStateTest.cpp - the window-state record's stored layout, the root window class's creation, close
// and click, its page and layout routines, and the floating palettes' creation.
#include "tests/framework/WindowTableFixture.h"

#include "framework/ClassMessages.h"
#include "framework/Utilities.h"
#include "framework/WindowClasses.h"
#include "framework/WindowState.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/PrefsFixture.h"
#include "toolbox/cf/CFString.h"

#include <cstring>
#include <string>

namespace {

// Drives the window class procedures by sending them class messages directly, then checks the
// return value, the window and its state record. Most window tests fill a creation record, send
// New, and read back the window that New stored in that same record. The state comes from
// GetWindowState and is often copied, so a group of checks reads one snapshot. The page and view
// tests skip New and use fixtures that supply a window and a notebook. At copies a value out of
// the raw bytes of a record, which lets the layout be checked apart from the field names.
template <typename T>
T At(const WStateRec& s, size_t offset)
{
    // Copying bytes avoids a misaligned read: four-byte values are taken from offsets such as 86,
    // 90 and 158, none of which is a multiple of 4.
    T v;
    std::memcpy(&v, reinterpret_cast<const char*>(&s) + offset, sizeof v);
    return v;
}

// Stored records are read by position, so a field that is moved, widened or padded must fail here.
// Each field gets its own value, which means a swap of two fields shows up as well.
TEST(WStateRec, NamedFieldsSitAtTheStoredOffsets)
{
    WStateRec s{};
    s.scaleNum = 2;
    s.scaleDen = 1;
    s.undo = Handle::FromId(0x11223344);
    s.otherInfo = Handle::FromId(0x55);
    s.classData = Handle::FromId(0x66);
    s.fileSpec.parID = 0x778899;
    s.invalRect = {1, 2, 3, 4};
    s.mapSource = {5, 6, 7, 8};
    s.docIndex = 3;
    s.drawingID = 9;
    s.signature[0] = 0xAB;
    // The two 16-bit scale fields share storage with the 32-bit scale. With 1 in the low half and
    // 2 in the high half it reads 2 * 65536 + 1 = 0x00020001.
    EXPECT_EQ(s.scale, 0x00020001) << "numerator in the high half";
    EXPECT_EQ(At<int16_t>(s, 64), 1) << "denominator first";
    EXPECT_EQ(At<uint32_t>(s, 72), 0x11223344u);
    EXPECT_EQ(At<uint32_t>(s, 86), 0x55u);
    EXPECT_EQ(At<uint32_t>(s, 90), 0x66u);
    EXPECT_EQ(At<int32_t>(s, 158), 0x778899);
    // The rectangle holds four 4-byte fields from offset 232, so its last field, set to 4, starts
    // 12 bytes in, at 244. The map rectangle is checked the same way at 270 and 270 + 12 = 282.
    EXPECT_EQ(At<int32_t>(s, 232 + 12), 4);
    EXPECT_EQ(At<int32_t>(s, 270), 5);
    EXPECT_EQ(At<int32_t>(s, 282), 8);
    EXPECT_EQ(At<int16_t>(s, 286), 3);
    EXPECT_EQ(At<int16_t>(s, 288), 9);
    EXPECT_EQ(At<uint8_t>(s, 294), 0xAB);
}

TEST(WStateRec, AStateRecordIsALiveFilledHandleOfAtLeastTheRecordsSize)
{
    // Each case against IsValidHdl and GetHandleSize, which the check stands for, and against its own answer.
    const Size full = Size(sizeof(WStateRec));
    // The three sizes straddle the limit: equal to it, ten bytes over and one byte under. Only the
    // last of these must be refused for its size.
    Handle exact = NewHandleClear(full), larger = NewHandleClear(full + 10), shorter = NewHandleClear(full - 1);
    Handle emptied = NewHandleClear(full), disposed = NewHandleClear(full);
    EmptyHandle(emptied);
    DisposeHandle(disposed);
    // Flipping bit 22 leaves the low bits that pick the slot and changes only the generation, so a
    // check that looked at the slot alone would wrongly accept this handle.
    const Handle foreign = Handle::FromId(exact.Id() ^ (1u << 22));   // the slot of a live one, another generation
    struct Case { Handle h; bool expected; const char* what; };
    for (const Case& c : {Case{exact, true, "exact"}, Case{larger, true, "larger"}, Case{shorter, false, "shorter"},
                          Case{emptied, false, "emptied"}, Case{disposed, false, "disposed"},
                          Case{foreign, false, "foreign"}, Case{Handle(), false, "null"}}) {
        // Worked out before MemError is primed below, because these calls can set the memory error
        // themselves and would spoil the comparison.
        const bool slow = IsValidHdl(c.h) && GetHandleSize(c.h) >= full;
        // Resizing a handle that does not exist forces an error. A valid handle must then bring
        // MemError back to noErr, while an invalid one must leave the forced error standing.
        SetHandleSize(Handle::FromId(0x3FFFFF), 1);
        const OSErr before = MemError();   // memWZErr: the check below sets noErr only for a valid handle
        EXPECT_EQ(IsWindowState(c.h), c.expected) << c.what;
        EXPECT_EQ(slow, c.expected) << c.what;
        EXPECT_EQ(MemError(), IsValidHdl(c.h) ? OSErr(noErr) : before) << c.what;
    }
    // The disposed handle is already gone, the foreign one is only an altered id that owns
    // nothing, and the null one needs no disposal.
    for (Handle h : {exact, larger, shorter, emptied})
        DisposeHandle(h);
}

// A class under WindClass that records what reaches it.
std::vector<int16_t> gSeen;
// The message is stored before it is passed on, so messages that WindClass sends while handling it
// are listed after the one that caused them.
int16_t RecordingClass(int16_t message, DocWindow window, void* data)
{
    gSeen.push_back(message);
    return WindClass(message, window, data);
}

// Each number differs from the others, so a value that New puts in the wrong field is noticed. The
// window field starts at zero and is filled in by New.
WindowCreationRec Creation(int16_t kind, const char* title = "")
{
    WindowCreationRec rec{};
    rec.kind = kind;
    rec.flags = 0x4000;
    rec.docHeight = 1000;
    rec.docWidth = 2000;
    rec.topInset = 3;
    rec.leftInset = 4;
    rec.labelHeight = 16;
    rec.labelWidth = 40;
    // The title is a Pascal string: one length byte, then the text without a closing zero. It must
    // therefore be at most 255 bytes long, counted in bytes and not in characters.
    rec.title[0] = uint8_t(std::strlen(title));
    std::memcpy(rec.title + 1, title, rec.title[0]);
    return rec;
}

std::string Title(WindowRef w) { return WindowTitleUTF8(w); }

// New uses the creation record both ways. It reads the kind, sizes and title from it, and writes
// back the window and, for kind 8, the changed kind.
TEST_F(WindowTableTest, NewMakesTheWindowAndItsStateRecord)
{
    WindowCreationRec rec = Creation(kWindowKindPlain, "Sales \xE2\x80\x93 2024");
    ASSERT_EQ(WindClass(kMsgNew, 0, &rec), 1);
    ASSERT_TRUE(rec.window);
    EXPECT_EQ(IsMyWindow(rec.window, nullptr), kWindowKindPlain);
    EXPECT_EQ(Title(rec.window), "Sales \xE2\x80\x93 2024");
    WStateHandle state = GetWindowState(rec.window);
    ASSERT_TRUE(state);
    // Copies the whole record, so the checks that follow do not go through the handle again.
    const WStateRec s = **state;
    EXPECT_EQ(s.classProc, ProcedureID(WindClass));
    EXPECT_EQ(s.flags, 0x4000u);
    EXPECT_EQ(s.docHeight, 1000);
    EXPECT_EQ(s.docWidth, 2000);
    EXPECT_EQ(s.labelWidth, 40);
    // A scale of 1 to 1 has 1 in both halves: 65536 + 1 = 0x00010001.
    EXPECT_EQ(s.scale, 0x00010001);
    EXPECT_EQ(s.previousScale, 0x00010001u);
    EXPECT_EQ(s.lineAmount, 5120);
    EXPECT_EQ(s.docIndex, -1);
    EXPECT_EQ(s.guideFlags, 0) << "no preferences: the zero-filled values stand";

    // Kind 8 is a kind-4 palette from 'WIND' 139.
    WindowCreationRec small = Creation(kWindowKindFloatSmall);
    ASSERT_EQ(WindClass(kMsgNew, 0, &small), 1);
    EXPECT_EQ(small.kind, kWindowKindFloat);
    EXPECT_EQ(IsMyWindow(small.window, nullptr), kWindowKindFloat);
    Rect expect = WindBounds(139), got = Content(small.window);
    EXPECT_TRUE(EqualRect(&got, &expect));

    // A title that is not UTF-8 is taken as Mac Roman.
    WindowCreationRec roman = Creation(kWindowKindPlain, "Caf\x8E");
    // Byte 0x8E can only continue a UTF-8 sequence, and here it follows a plain letter, so the
    // title is not valid UTF-8. In Mac Roman it is an e with an acute accent, which UTF-8 writes
    // as C3 A9.
    ASSERT_EQ(WindClass(kMsgNew, 0, &roman), 1);
    EXPECT_EQ(Title(roman.window), "Caf\xC3\xA9");
}

TEST_F(WindowTableTest, NewTakesGridSettingsFromThePreferences)
{
    // The preferences must exist before New is sent, since New copies the grid settings while it
    // fills the record. Without them guideFlags stays 0, as the test above shows.
    test_support::PrefsFixture prefs;
    (**currentPrefs).optionFlags &= ~kPrefsPlainGridFlags;
    WindowCreationRec rec = Creation(kWindowKindPlain);
    ASSERT_EQ(WindClass(kMsgNew, 0, &rec), 1);
    const WStateRec s = **GetWindowState(rec.window);
    EXPECT_EQ(s.guideFlags, 24);
    // In metric the whole-number field holds 3629 where the real field holds 3628.5, a half
    // rounded up. Otherwise 4608 is exact in both.
    EXPECT_EQ(s.gridV, s.metric ? 3629 : 4608);
    // The unary plus makes a plain copy of the value. The test macro takes its arguments by
    // reference, and a reference cannot be bound to a field of a packed record.
    EXPECT_EQ(+s.gridHReal, s.metric ? 3628.5 : 4608.0);
}

// At every heap limit New either makes the window with its state record or leaves nothing behind.
TEST_F(WindowTableTest, NewThatCannotMakeTheStateRecordLeavesNoWindow)
{
    // Counts the windows that were there before, so the loop can compare against that number
    // without assuming an empty window list.
    int windowsBefore = 0;
    for (WindowRef w = GetWindowList(); w; w = GetNextWindow(w))
        ++windowsBefore;
    int failures = 0;
    // Each round allows 8 bytes more than are in use, which moves the point of failure step by
    // step through the allocations New makes. The first success ends the loop.
    for (int64_t extra = 0; extra <= 4096; extra += 8) {
        WindowCreationRec rec = Creation(kWindowKindPlain);
        SetHeapLimit(HeapBytesInUse() + extra);
        const int16_t made = WindClass(kMsgNew, 0, &rec);
        // The limit comes off before any check runs, so that only New is short of memory and not
        // the test's own calls.
        SetHeapLimit(0);
        if (made) {
            EXPECT_TRUE(GetWindowState(rec.window));
            break;
        }
        ++failures;
        // A failed New must undo both of its effects: the entry in the window table and the window
        // in the system's list, which is counted below.
        EXPECT_EQ(windowCount, 0) << extra;
        int windows = 0;
        for (WindowRef w = GetWindowList(); w; w = GetNextWindow(w))
            ++windows;
        EXPECT_EQ(windows, windowsBefore) << extra;
    }
    // At least one failure proves that the limit was reached, and a count of one window proves
    // that the loop ended with a success and did not just run out at 4096.
    EXPECT_GT(failures, 0);
    EXPECT_EQ(windowCount, 1);
}

TEST_F(WindowTableTest, CloseDisposesOfTheStateAndTheWindow)
{
    WindowCreationRec rec = Creation(kWindowKindPlain);
    ASSERT_EQ(WindClass(kMsgNew, 0, &rec), 1);
    // The handle is fetched before the close, because afterwards there is no window left from
    // which to look it up.
    Handle state = GetWindowState(rec.window);
    EXPECT_EQ(WindClass(kMsgClose, rec.window, nullptr), 1);
    EXPECT_FALSE(IsValidHdl(state));
    EXPECT_FALSE(IsValidWindowRef(rec.window));
    EXPECT_EQ(windowCount, 0);

    // A window made directly through the toolbox has no entry in the table. The class must answer
    // 0 and leave it alone, so the test disposes of it itself; the fixture's clean-up closes only
    // table windows and the shared drawing window.
    WindowRef foreign = 0;
    const Rect bounds = {100, 100, 200, 300};
    ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, 0, &bounds, &foreign), noErr);
    EXPECT_EQ(WindClass(kMsgClose, foreign, nullptr), 0) << "not one of ours";
    EXPECT_TRUE(IsValidWindowRef(foreign));
    DisposeWindow(foreign);
}

TEST_F(WindowTableTest, ClickInTheFrontDocumentBelongsToTheContent)
{
    WindowCreationRec back = Creation(kWindowKindPlain), front = Creation(kWindowKindPlain);
    ASSERT_EQ(WindClass(kMsgNew, 0, &back), 1);
    ASSERT_EQ(WindClass(kMsgNew, 0, &front), 1);
    ShowWindow(back.window);
    ShowWindow(front.window);
    SelectWindow(front.window);
    // A result of 0 means the class did not use up the click, so it is left for the window's
    // content.
    EXPECT_EQ(WindClass(kMsgClick, front.window, nullptr), 0);

    (**GetWindowState(back.window)).updateInterrupted = 1234;
    (**GetWindowState(back.window)).activeRect = {10, 20, 50, 80};
    // A click on a document further back is used up by bringing that window forward, hence 1. It
    // also clears the interrupted-update mark, set to 1234 above.
    EXPECT_EQ(WindClass(kMsgClick, back.window, nullptr), 1);
    EXPECT_EQ(FrontNonFloatingWindow(), back.window);
    EXPECT_EQ((**GetWindowState(back.window)).updateInterrupted, 0u);
}

TEST_F(WindowTableTest, SizeChangesInvalidateControlsAndLabelStrips)
{
    WindowCreationRec rec = Creation(kWindowKindPlain);
    ASSERT_EQ(WindClass(kMsgNew, 0, &rec), 1);
    (**GetWindowState(rec.window)).classProc = ProcedureID(RecordingClass);
    gSeen.clear();
    // Two things route messages through the recorder: this call names it directly, and the state's
    // classProc points to it, so messages WindClass sends to the window's own class are caught
    // too. After a size change the controls are invalidated first and the structure is sized
    // second.
    EXPECT_EQ(QVSendMessage(ProcedureID(RecordingClass), kMsgJustChangedSize, rec.window, nullptr), 1);
    EXPECT_EQ(gSeen, (std::vector<int16_t>{kMsgJustChangedSize, kMsgInvalidateControls, kMsgSizeStructure}));
    gSeen.clear();
    QVSendMessage(ProcedureID(RecordingClass), kMsgAboutToChangeSize, rec.window, nullptr);
    EXPECT_EQ(gSeen, (std::vector<int16_t>{kMsgAboutToChangeSize, kMsgInvalidateControls}));
    EXPECT_EQ(WindClass(kMsgShowHide, 0, nullptr), 1) << "a null window";
    // The window has not been shown since New made it, so this message with null data must turn it
    // visible.
    EXPECT_EQ(WindClass(kMsgShowHide, rec.window, nullptr), 1);
    EXPECT_TRUE(IsWindowVisible(rec.window));
}

TEST(WindowPages, SetPageDataTakesTheNotebookPage)
{
    test_support::WindowFixture window;
    test_support::NotebookFixture doc(window);
    // Page sizes are kept in 1/256 point. US Letter gives 792 * 256 = 202752 for the height and
    // 612 * 256 = 156672 for the width.
    doc.Book().pageSetup.pageHeight = 792 * 256;
    doc.Book().pageSetup.pageWidth = 612 * 256;
    // Two pages across and three down make a document 2 * 156672 = 313344 wide and 3 * 202752 =
    // 608256 high.
    SetPageData(window.window, 2, 3);
    const WStateRec s = window.State();
    EXPECT_EQ(s.pageWidth, 156672);
    EXPECT_EQ(s.pageHeight, 202752);
    EXPECT_EQ(s.docWidth, 2 * 156672);
    EXPECT_EQ(s.docHeight, 3 * 202752);
    EXPECT_EQ(s.pagesAcross, 2);
    EXPECT_EQ(s.pagesDown, 3);

    // No page size and no page format: nothing changes; with the window's page format, its printable area
    // (US Letter less quarter-inch margins: 576 x 756 points).
    doc.Book().pageSetup.pageHeight = 0;
    window.State().pageFormat = nullptr;
    // With neither source available the new counts are dropped along with the sizes: the document
    // stays two pages wide and three down, not five by five.
    SetPageData(window.window, 5, 5);
    EXPECT_EQ(window.State().docWidth, 2 * 156672);
    EXPECT_EQ(window.State().pagesDown, 3);
    PMPageFormat format;
    ASSERT_EQ(PMCreatePageFormat(&format), noErr);
    window.State().pageFormat = format;
    SetPageData(window.window, 1, 1);
    // Only the notebook's page height was set to 0; its width is still 612 * 256. The expected 576
    // shows that both measures are then taken from the page format and the two sources are not
    // mixed.
    EXPECT_EQ(window.State().pageWidth, 576 * 256);
    EXPECT_EQ(window.State().pageHeight, 756 * 256);
    // The state record must let go of the format before it is released; otherwise it would still
    // hold a dead reference when the fixtures are torn down.
    window.State().pageFormat = nullptr;
    PMRelease(format);
}

TEST(WindowPages, ViewRectsAreTheLabelStripsAroundTheActiveRect)
{
    test_support::WindowFixture window;
    test_support::NotebookFixture doc(window);
    // Row height is in 1/256 units, so this is 18 pixels and view 4 ends at 50 + 18 = 68.
    doc.Sheet(0).rowHeight = 18 * 256;
    // Rectangles are top, left, bottom, right. With labels 20 high and 45 wide, the strips start
    // at 50 - 20 = 30 from the top and 60 - 45 = 15 from the left.
    window.State().activeRect = {50, 60, 300, 400};
    window.State().labelHeight = 20;
    window.State().labelWidth = 45;
    struct Case { int16_t which; Rect expect; };
    const Case cases[] = {
        {1, {50, 15, 300, 60}},    // row labels
        {2, {30, 60, 50, 400}},    // column labels
        {3, {30, 15, 50, 60}},     // the corner: labelWidth x labelHeight
        {4, {50, 15, 68, 400}},    // down to the sheet's header height
        {0, {50, 60, 300, 400}},
    };
    for (const Case& c : cases) {
        Rect r{};
        GetViewRect(window.window, &r, c.which);
        EXPECT_TRUE(EqualRect(&r, &c.expect)) << "which " << c.which << ": " << r.top << " " << r.left << " "
                                              << r.bottom << " " << r.right;
    }
    Rect active{};
    // The last argument, 1, asks for the label strips to be included: top and left move out to 30
    // and 15, while bottom and right stay where they are.
    GetActiveRect(window.window, &active, 1);
    const Rect adjusted = {30, 15, 300, 400};
    EXPECT_TRUE(EqualRect(&active, &adjusted));
}

TEST_F(WindowTableTest, FloatingPalettesDropTheTitleAndSetTheirBoxesFromTheFlags)
{
    struct Case { uint32_t flags; bool closeBox, zoomBox; };
    // The two flags act independently and in opposite directions: 0x20 takes away the close box
    // that is there by default, and 0x100 adds a zoom box. 0x120 combines them.
    const Case cases[] = {{0, true, false}, {0x20, false, false}, {0x100, true, true}, {0x120, false, true}};
    for (const Case& c : cases) {
        WindowCreationRec rec = Creation(kWindowKindFloat, "Library");
        rec.flags = c.flags;
        // A non-zero inset and a title are passed in on purpose, to show that the palette class
        // replaces them with 0 and an empty title.
        rec.topInset = 30;
        ASSERT_EQ(FloatWindClass(kMsgNew, 0, &rec), 1);
        EXPECT_EQ(Title(rec.window), "") << c.flags;
        const WStateRec s = **GetWindowState(rec.window);
        EXPECT_EQ(s.classProc, ProcedureID(FloatWindClass));
        EXPECT_EQ(s.topInset, 0);
        WindowAttributes a = 0;
        GetWindowAttributes(rec.window, &a);
        EXPECT_EQ(bool(a & kWindowCloseBoxAttribute), c.closeBox) << c.flags;
        // The full-zoom constant is made of two bits, horizontal and vertical. Comparing with the
        // whole constant requires both, where a plain test for non-zero would accept just one.
        EXPECT_EQ((a & kWindowFullZoomAttribute) == kWindowFullZoomAttribute, c.zoomBox) << c.flags;
        EXPECT_EQ(FloatWindClass(kMsgClick, rec.window, nullptr), 0) << "the subclass handles the click";
    }
}

TEST_F(WindowTableTest, AClickOnAPaletteBehindAnotherBringsItToTheFrontAndLeavesTheClickToTheSubclass)
{
    WindowCreationRec back = Creation(kWindowKindFloat), front = Creation(kWindowKindFloat);
    ASSERT_EQ(FloatWindClass(kMsgNew, 0, &back), 1);
    ASSERT_EQ(FloatWindClass(kMsgNew, 0, &front), 1);
    ShowWindow(back.window);
    ShowWindow(front.window);
    // The order is set explicitly and then asserted, so the click below really does start from a
    // palette that is behind another.
    BringToFront(front.window);
    ASSERT_EQ(GetFrontWindowOfClass(kFloatingWindowClass, true), front.window);
    // Unlike the document class, which answers 1 when a click only brings a window forward, the
    // palette class raises the window and still answers 0, so one click both raises the palette
    // and works in it.
    EXPECT_EQ(FloatWindClass(kMsgClick, back.window, nullptr), 0) << "the subclass handles the click";
    EXPECT_EQ(GetFrontWindowOfClass(kFloatingWindowClass, true), back.window);
    CGrafPtr port = nullptr;
    GetPort(&port);
    // The click must also make the palette's port the current one, so that drawing which follows
    // lands in that window.
    EXPECT_EQ(port, GetWindowPort(back.window));
    EXPECT_EQ(FloatWindClass(kMsgClick, back.window, nullptr), 0) << "the front palette stays in front";
    EXPECT_EQ(GetFrontWindowOfClass(kFloatingWindowClass, true), back.window);
}

}  // namespace
