// ThermometerTest.cpp - the progress window on the virtual clock: the delay that hides short work, the bar's
// value, Cancel clicked, clicks elsewhere, no-cancel mode, the pause of a finished update, and the text
// import stopped by its Cancel.
#include "framework/dialogs/Thermometer.h"

#include "UI_Sources/UIFile/ImportDriver.h"
#include "chart/objects/ChartObjects.h"
#include "core/CellBlock.h"
#include "framework/WindowTable.h"
#include "framework/dialogs/DialogItems.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/events/Events.h"
#include "toolbox/windows/Windows.h"

#include "tests/framework/dialogs/DialogToolkitFixture.h"

#include <fstream>

namespace dialog_toolkit_test {
namespace {

// Drives the progress window without a person at the screen: a test makes a thermometer, posts
// clicks or moves the virtual clock, then calls an update and reads back its result, the window's
// controls and the event queue. A posted click waits in the queue until an update polls for it, so
// the post has to come before the update that should see it. The tests share process-wide state
// (ShowNoWindows, ThermIsUp, the event queue and the thermometer globals), which the fixture
// resets in part and each test tidies by disposing what it made. Titles are Pascal strings, with
// the length in the first byte.
const unsigned char kTitle[] = "\x07Reading";

class ThermometerTest : public DialogToolkitTest {
protected:
    void SetUp() override
    {
        DialogToolkitTest::SetUp();
        // Saved before it is overwritten, so that TearDown can put back the value the test found.
        showWas_ = ShowNoWindows;
        ShowNoWindows = 0;
        // Tests compare this with exactly 1 and 0, so it has to start from a known value.
        ThermIsUp = 0;
        FlushEvents(everyEvent, 0);
    }
    void TearDown() override
    {
        FlushEvents(everyEvent, 0);   // a press left queued would reach the next test's window
        ShowNoWindows = showWas_;
        DialogToolkitTest::TearDown();
    }
    static DialogDataHandle Data(ThermometerHandle t) { return GetDialogData((**t).dialog); }
    // Reads the control, not the thermometer's own count. The bar runs from 0 to 1000 whatever the
    // maximum is, so 150 of 200 reads as 750.
    static int32_t Bar(ThermometerHandle t)
    {
        return GetControl32BitValue(DialogItem(Data(t), kThermometerBarItem)->control);
    }
    // The centre of item n of the thermometer's window, window-local.
    static Point Centre(ThermometerHandle t, int16_t n)
    {
        const Rect r = DialogItem(Data(t), n)->rect;
        // A Point holds the vertical coordinate first.
        return Point{int16_t((r.top + r.bottom) / 2), int16_t((r.left + r.right) / 2)};
    }
    // A thermometer shown now, polled every tick (so each update may redraw and look for clicks).
    static ThermometerHandle Shown(int32_t maximum)
    {
        ThermometerHandle t = NewThermometer(kTitle, maximum);
        EXPECT_TRUE(t);
        SetThermoField(t, kThermoDrawInterval, 0);
        SetThermoField(t, kThermoEventInterval, 0);
        PutUpThermometer(t, 0);
        return t;
    }

private:
    int16_t showWas_ = 0;
};

TEST_F(ThermometerTest, ShortWorkNeverShowsTheWindowAndDisposingClosesIt)
{
    const int16_t before = windowCount;
    ThermometerHandle t = NewThermometer(kTitle, 1000);
    ASSERT_TRUE(t);
    EXPECT_EQ(ThermIsUp, 1);
    const WindowRef window = (**t).dialog;
    EXPECT_FALSE(HeadlessIsWindowShown(window));
    EXPECT_EQ(ItemTextString(DialogItem(Data(t), kThermometerTitleItem)), "Reading");
    // The delay is in ticks, 60 to the second, so 120 is two seconds.
    PutUpThermometer(t, 120);
    // These add up to 550 of 1000. Nothing in the loop advances the clock itself, so progress
    // alone must not bring the window up.
    for (int32_t v = 10; v <= 100; v += 10)
        EXPECT_EQ(UpdateThermValue(t, v), 0);
    EXPECT_FALSE(HeadlessIsWindowShown(window)) << "the work ended before the delay";
    DisposeThermometer(t);
    EXPECT_EQ(ThermIsUp, 0);
    EXPECT_EQ(windowCount, before) << "the hidden dialog is closed too";

    t = NewThermometer(kTitle, 1000);
    PutUpThermometer(t, 120);
    // 121 ticks given in seconds, one tick more than the delay.
    HeadlessAdvanceClock(121.0 / 60);
    UpdateThermValue(t, 5);
    EXPECT_TRUE(HeadlessIsWindowShown((**t).dialog)) << "past the delay the next update shows it";
    DisposeThermometer(t);
}

TEST_F(ThermometerTest, TheBarFollowsTheValue)
{
    ThermometerHandle t = Shown(200);
    EXPECT_EQ(UpdateThermValue(t, 100), 0);
    // Values are steps added to the count, and may be negative: 0 + 100 - 50 gives 150.
    EXPECT_EQ(UpdateThermValue(t, -50), 0);
    // The unary plus passes a copy of the field, as the test macro takes its arguments by
    // reference.
    EXPECT_EQ(+(**t).curValue, 150);
    EXPECT_EQ(Bar(t), 750);
    UpdateThermValue(t, 0);
    EXPECT_EQ(+(**t).curValue, 150) << "0 only polls";
    UpdateThermValue(t, 999);
    EXPECT_EQ(Bar(t), 1000) << "past the maximum: full";
    SetThermoField(t, kThermoMaxValue, 0);
    UpdateThermValue(t, 7);
    EXPECT_EQ(Bar(t), 0) << "a maximum of 0: empty";
    SetThermoField(t, 9, 55);   // no such field
    // The count is 7 without the earlier steps of 150 and 999, so it has started again by now, and
    // the 55 given for the unknown field has not reached it.
    EXPECT_EQ(+(**t).curValue, 7);
    DisposeThermometer(t);
}

TEST_F(ThermometerTest, CancelIsStickyAndAClickElsewhereIsTakenWithoutCancelling)
{
    ThermometerHandle t = Shown(100);
    const WindowRef window = (**t).dialog;
    Rect content{};
    GetWindowBounds(window, kWindowContentRgn, &content);
    // With window 0 the point is in global coordinates, here 40 pixels below and to the right of
    // the content.
    HeadlessPostClick(0, Point{int16_t(content.bottom + 40), int16_t(content.right + 40)});
    EXPECT_EQ(UpdateThermValue(t, 10), 0);
    EventRecord event{};
    // EventAvail looks without removing, so finding nothing means the update above took the press.
    EXPECT_FALSE(EventAvail(mDownMask, &event)) << "the click outside was taken from the queue";
    EXPECT_EQ(+(**t).cancelled, 0);

    // Given a window, the point is local to it. Item 1 is the Cancel button.
    HeadlessPostClick(window, Centre(t, 1));
    EXPECT_EQ(UpdateThermValue(t, 20), kThermometerCancelled);
    // No second click is posted: the cancel is remembered from the update before.
    EXPECT_EQ(UpdateThermValue(t, 30), kThermometerCancelled);
    EXPECT_EQ(UpdateThermometer(t, nullptr, 1, 1), kThermometerCancelled) << "finished after a cancel";
    EXPECT_NE(+(**t).curValue, 100) << "the bar is not filled after a cancel";
    DisposeThermometer(t);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(Failures().empty()) << Failures().front();
}

TEST_F(ThermometerTest, WithNoCancelTheButtonIsHiddenAndNoClickIsTaken)
{
    ThermometerHandle t = NewThermometer(kTitle, 100);
    SetThermoField(t, kThermoNoCancel, 0x10001);   // the low 16 bits
    // Polling on every update makes sure the press stays because of no-cancel mode, not because a
    // poll was not yet due.
    SetThermoField(t, kThermoEventInterval, 0);
    PutUpThermometer(t, 0);
    EXPECT_FALSE(IsControlVisible(DialogItem(Data(t), 1)->control));
    HeadlessPostClick((**t).dialog, Centre(t, 1));
    // The steps add up to 150, past the maximum of 100, and the result still stays 0.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(UpdateThermValue(t, 10 * (i + 1)), 0);
    EventRecord event{};
    EXPECT_TRUE(EventAvail(mDownMask, &event)) << "the press stays queued";
    DisposeThermometer(t);
}

TEST_F(ThermometerTest, AFinishedUpdateFillsTheBarAndPausesOnce)
{
    ThermometerHandle t = Shown(80);
    UpdateThermValue(t, 20);
    const uint32_t before = TickCount();
    // The step is 0, so the jump from 20 of 80 to a full bar comes from the finished flag alone.
    EXPECT_EQ(UpdateThermometer(t, nullptr, 0, 1), 0);
    const uint32_t after = TickCount();
    EXPECT_EQ(Bar(t), 1000);
    EXPECT_GE(after - before, kThermometerFullPause);
    // Under two pauses' worth of ticks, so the pause ran once.
    EXPECT_LT(after - before, 2 * kThermometerFullPause);
    const unsigned char title[] = "\x05Saved";
    UpdateThermometer(t, title, 0, 0);
    EXPECT_EQ(ItemTextString(DialogItem(Data(t), kThermometerTitleItem)), "Saved");
    EXPECT_EQ(+(**t).textSet, 1);
    DisposeThermometer(t);
}

TEST_F(ThermometerTest, TheApplicationWideThermometerIsMadeOnceAndNullCallsDoNothing)
{
    const unsigned char empty[] = "";
    InitThermometer(empty, 2101, 17, 500, 0, 0);
    ASSERT_TRUE(thermHdl);
    const ThermometerHandle first = thermHdl;
    EXPECT_EQ(ItemTextString(DialogItem(Data(first), kThermometerTitleItem)), "Importing data…");
    InitThermometer(kTitle, 0, 0, 10, 0, 0);
    EXPECT_EQ(thermHdl, first) << "a second one while one is up does nothing";
    SetThermometer(250, nullptr, 1, 0);
    EXPECT_EQ(+(**thermHdl).curValue, 250);
    TrashThermometer();
    EXPECT_FALSE(thermHdl);
    TrashThermometer();

    // Null gives 0, the same result as work that was not cancelled.
    EXPECT_EQ(UpdateThermValue(nullptr, 5), 0);
    EXPECT_EQ(UpdateThermometer(nullptr, kTitle, 1, 1), 0);
    EXPECT_EQ(PutUpThermometer(nullptr, 0), 0);
    DisposeThermometer(nullptr);
    // Left set here; TearDown restores it.
    ShowNoWindows = 1;
    EXPECT_FALSE(NewThermometer(kTitle, 10)) << "no window while windows are not shown";
}

// The text import shows the window after its delay and stops at its Cancel: the block is left empty.
TEST_F(ThermometerTest, TheTextImportStopsAtCancel)
{
    // Where the window comes up: dialogs open where they last closed.
    ThermometerHandle probe = Shown(1);
    Rect content{};
    GetWindowBounds((**probe).dialog, kWindowContentRgn, &content);
    // Taken while the probe is open, since the item's rectangle is read from its dialog.
    const Point local = Centre(probe, 1);
    DisposeThermometer(probe);

    const std::string path = scratch_.Path() + "/long.txt";
    {
        std::ofstream out(path, std::ios::binary);
        for (int i = 0; i < 3000; ++i)
            out << i << '\t' << i * 2 << '\n';
    }
    auto import = [&](ImportRec* request) {
        *request = ImportRec{};
        Str255 name{};
        // One byte holds the length, so the path has to fit in 255 bytes.
        name[0] = uint8_t(path.size());
        std::memcpy(name + 1, path.data(), name[0]);
        EXPECT_EQ(FSMakeFSSpec(0, 0, name, &request->source), noErr);
        request->textKind = 1;
        // Each run gets a new block, so the caller disposes the old one before importing again.
        request->cells = CellNewHandle();
        return Import(request, true);
    };
    ImportRec request{};
    EXPECT_EQ(import(&request), noErr);
    // The low 16 bits hold the row count, one row for each line written.
    EXPECT_EQ(CellGetSize(request.cells) & 0xFFFF, 3000);
    DisposeHandle(request.cells);
    EXPECT_FALSE(gImportThermometer);

    // Import does not return until it ends, so the click is queued beforehand. The window does not
    // exist yet, so the point is global: the probe's content origin plus the button's local
    // centre.
    HeadlessPostClick(0, Point{int16_t(content.top + local.v), int16_t(content.left + local.h)});
    EXPECT_EQ(import(&request), kThermometerCancelled);
    EXPECT_EQ(CellGetSize(request.cells), 0) << "a cancelled import leaves the block empty";
    EventRecord event{};
    EXPECT_FALSE(EventAvail(mDownMask, &event)) << "the click was the window's";
    DisposeHandle(request.cells);
    EXPECT_EQ(ThermIsUp, 0);
}

// Telling a text file's kind reads it block by block, moving the import's bar; Cancel there stops it at
// the next block, with the import's "nothing" status, and the file rewound.
TEST_F(ThermometerTest, DetectingATextFilesKindStopsAtCancel)
{
    const std::string path = scratch_.Path() + "/commas.txt";
    {
        std::ofstream out(path, std::ios::binary);
        for (int i = 0; i < 400; ++i)
            out << i << ',' << i * 2 << '\n';   // no tab: every block is read
    }
    Str255 name{};
    name[0] = uint8_t(path.size());
    std::memcpy(name + 1, path.data(), name[0]);
    FSSpec spec{};
    ASSERT_EQ(FSMakeFSSpec(0, 0, name, &spec), noErr);
    FSIORefNum ref = 0;
    ASSERT_EQ(FSpOpenDF(&spec, fsRdPerm, &ref), noErr);
    int32_t size = 0;
    ASSERT_EQ(GetEOF(ref, &size), noErr);

    // The maximum is the file's size, so the bar counts bytes read.
    gImportThermometer = Shown(size);
    EXPECT_EQ(GetTextFileType(ref, 0), kImportTextComma);
    EXPECT_EQ(+(**gImportThermometer).curValue, size) << "the bar reached the file's end";
    HeadlessPostClick((**gImportThermometer).dialog, Centre(gImportThermometer, 1));
    EXPECT_EQ(GetTextFileType(ref, 0), kImportNothing);
    // Starts at -1 so that a 0 below must have come from GetFPos.
    int32_t mark = -1;
    GetFPos(ref, &mark);
    EXPECT_EQ(mark, 0);
    EXPECT_EQ(GetTextFileType(ref, kImportTextTab), kImportNothing) << "a cancel holds for the given kind too";
    DisposeThermometer(gImportThermometer);
    // The global must not keep the disposed handle, as the next call looks at it.
    gImportThermometer = nullptr;
    EXPECT_EQ(GetTextFileType(ref, 0), kImportTextComma) << "no progress window: nothing to cancel";
    FSClose(ref);
}

}  // namespace
}  // namespace dialog_toolkit_test
