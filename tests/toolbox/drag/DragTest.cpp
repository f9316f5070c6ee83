// DragTest.cpp - drags on the headless display: items and flavours (promised ones made once, on demand),
// the order of the tracking messages and the drop as two windows see them, a refused drop, and what a drop
// outside the application's windows is offered and where it lands; files dropped from the desktop.
#include "toolbox/drag/Drag.h"

#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/windows/Windows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Builds one drag with plain, sender-only and promised flavours over two windows side by side,
// then scripts pointer or file-drop input and compares what the handlers logged with an expected
// list. Input has to be posted before the drag is tracked or dispatched, since the handlers run
// inside those calls. Tracking and Receive write to the fixture's log through their refCon, and
// they name windows by their place in gWindows, so that list has to be filled first. File drops
// add a second receive handler with a log of its own.
constexpr FlavorType kText = FOUR_CHAR_CODE("TEXT");
constexpr FlavorType kPicture = FOUR_CHAR_CODE("PICT");
constexpr FlavorType kPrivate = FOUR_CHAR_CODE("DAZO");

struct DragLog {
    std::vector<std::string> lines;
    // Receive returns this, so a test chooses acceptance or refusal by setting it before the drag
    // runs.
    OSErr receiveAnswer = noErr;
};

// Turns a window into a letter by its index, 0 giving A and 1 giving B, so that expected logs
// don't depend on the actual references. A window that isn't in the list gives "?".
std::string Name(WindowRef w, const std::vector<WindowRef>& windows)
{
    for (size_t i = 0; i < windows.size(); i++)
        if (windows[i] == w)
            return std::string(1, char('A' + i));
    return "?";
}

std::vector<WindowRef> gWindows;

OSErr Tracking(DragTrackingMessage message, WindowRef window, void* refCon, DragRef drag)
{
    // Indexed directly by the message value, so the order must match the tracking constants, which
    // run from 1 to 5. The empty entry fills index 0.
    static const char* kNames[] = {"", "enter-handler", "enter", "in", "leave", "leave-handler"};
    auto* log = static_cast<DragLog*>(refCon);
    DragAttributes attributes = 0;
    GetDragAttributes(drag, &attributes);
    std::string line = std::string(kNames[message]) + " " + Name(window, gWindows);
    if (message == kDragTrackingInWindow)
        line += (attributes & kDragInsideSenderWindow) ? " own" : " other";
    // One line per run of in-window steps.
    if (log->lines.empty() || log->lines.back() != line)
        log->lines.push_back(line);
    return noErr;
}

OSErr Receive(WindowRef window, void* refCon, DragRef drag)
{
    auto* log = static_cast<DragLog*>(refCon);
    // The buffer is zeroed and one byte is held back from the size, so the text stays terminated.
    // The read's result is ignored: a drop without this text logs an empty string after the
    // window's letter.
    char text[16] = {};
    Size size = sizeof text - 1;
    GetFlavorData(drag, 1, kText, text, &size, 0);
    log->lines.push_back("receive " + Name(window, gWindows) + " " + text);
    return log->receiveAnswer;
}

int gSent = 0;
// Keeps the promise for the picture flavour by storing four bytes on the item. The count shows
// whether and how often the drag asked for them.
OSErr SendPicture(FlavorType type, void*, DragItemRef item, DragRef drag)
{
    gSent++;
    return SetDragItemFlavorData(drag, item, type, "pict", 4, 0);
}

class DragTest : public ::testing::Test {
protected:
    DragLog log;
    DragRef drag = nullptr;

    void SetUp() override
    {
        HeadlessResetInput();
        gSent = 0;
        gWindows.clear();
        // The first window, A, spans 50 to 350 across and the second, B, 450 to 750, leaving a gap
        // of 100 between them. Both run from 100 to 400 down. Points are written vertical first,
        // so {200, 600} lies in B.
        for (int16_t left : {50, 450}) {
            Rect content = {100, left, 400, int16_t(left + 300)};
            WindowRef w = 0;
            ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, 0, &content, &w), noErr);
            ShowWindow(w);
            gWindows.push_back(w);
            ASSERT_EQ(InstallTrackingHandler(Tracking, w, &log), noErr);
            ASSERT_EQ(InstallReceiveHandler(Receive, w, &log), noErr);
        }
        ASSERT_EQ(NewDrag(&drag), noErr);
        ASSERT_EQ(AddDragItemFlavor(drag, 1, kText, "cells", 5, 0), noErr);
        ASSERT_EQ(AddDragItemFlavor(drag, 1, kPrivate, "me", 2, flavorSenderOnly), noErr);
        ASSERT_EQ(AddDragItemFlavor(drag, 1, kPicture, nullptr, 0, 0), noErr);   // promised
        ASSERT_EQ(SetDragSendProc(drag, SendPicture, nullptr), noErr);
    }
    void TearDown() override
    {
        DisposeDrag(drag);
        // TearDown runs even when SetUp stopped at a failed assertion, so it walks the windows
        // recorded so far. The handlers come off before their window goes, and before the log they
        // point to is destroyed.
        for (WindowRef w : gWindows) {
            RemoveTrackingHandler(Tracking, w);
            RemoveReceiveHandler(Receive, w);
            DisposeWindow(w);
        }
        gWindows.clear();
        HeadlessResetInput();
    }
    // Presses at the first global point, moves through the others and releases at the last.
    OSErr Track(const std::vector<Point>& global, EventModifiers modifiers = 0)
    {
        // Three samples per point keep the pointer resting at each place for a few steps; four
        // points make twelve samples.
        std::vector<Point> held;
        for (const Point& p : global)
            held.insert(held.end(), 3, p);
        HeadlessPostDrag(0, held.data(), held.size(), modifiers);
        // TrackDrag needs the press that began the drag, so the mouse-down is pulled from the
        // queue first and the remaining samples are left for the tracking.
        EventRecord press{};
        EXPECT_TRUE(GetNextEvent(mDownMask, &press));
        RgnHandle outline = NewRgn();
        // A ten by ten square around the press: for {200, 150} it runs from 195 to 205 down and
        // 145 to 155 across.
        Rect r = {int16_t(global[0].v - 5), int16_t(global[0].h - 5), int16_t(global[0].v + 5), int16_t(global[0].h + 5)};
        RectRgn(outline, &r);
        const OSErr err = TrackDrag(drag, &press, outline);
        DisposeRgn(outline);
        return err;
    }
};

TEST_F(DragTest, FlavoursKeepTheirOrderAndAPromisedOneIsMadeOnceWhenRead)
{
    uint16_t count = 0;
    ASSERT_EQ(CountDragItemFlavors(drag, 1, &count), noErr);
    ASSERT_EQ(count, 3);
    FlavorType third = 0;
    EXPECT_EQ(GetFlavorType(drag, 1, 3, &third), noErr);
    EXPECT_EQ(third, kPicture);
    EXPECT_EQ(AddDragItemFlavor(drag, 1, kText, "x", 1, 0), duplicateFlavorErr);
    // Counting flavours, asking for a type and refusing a duplicate must all leave the promise
    // unkept.
    EXPECT_EQ(gSent, 0);

    char bytes[8] = {};
    // The size goes in as the room available and comes back as the bytes delivered, which is why
    // it is set again before the next read.
    Size size = sizeof bytes;
    ASSERT_EQ(GetFlavorData(drag, 1, kPicture, bytes, &size, 0), noErr);
    EXPECT_EQ(std::string(bytes, size_t(size)), "pict");
    // Room for two bytes from offset 2 of "pict" gives "ct". The data stored by the first read
    // serves this one.
    size = 2;
    ASSERT_EQ(GetFlavorData(drag, 1, kPicture, bytes, &size, 2), noErr);
    EXPECT_EQ(std::string(bytes, size_t(size)), "ct");
    EXPECT_EQ(gSent, 1) << "made once";

    EXPECT_EQ(GetFlavorData(drag, 2, kText, bytes, &size, 0), badDragItemErr);
    EXPECT_EQ(GetFlavorData(drag, 1, FOUR_CHAR_CODE("none"), bytes, &size, 0), badDragFlavorErr);
    EXPECT_EQ(InstallReceiveHandler(Receive, gWindows[0], &log), duplicateHandlerErr);
}

TEST_F(DragTest, WindowsHearTheDragPassAndTheOneUnderTheReleaseReceivesIt)
{
    const Point inA = {200, 150}, inB = {200, 600};
    // The pointer goes from A straight to B without a sample in the gap. Option is held
    // throughout, so it must show in the modifiers of both the press and the release.
    EXPECT_EQ(Track({inA, {200, 160}, inB, {210, 610}}, optionKey), noErr);
    // One procedure serves both windows, so the handler is entered once and left once, while the
    // window messages change between A and B. The receive comes before the leave messages.
    const std::vector<std::string> expected = {
        "enter-handler A", "enter A", "in A own", "leave A", "enter B", "in B other", "receive B cells",
        "leave B", "leave-handler B",
    };
    EXPECT_EQ(log.lines, expected);
    DragAttributes attributes = 0;
    int16_t down = 0, up = 0;
    GetDragAttributes(drag, &attributes);
    GetDragModifiers(drag, nullptr, &down, &up);
    // Having left the sender window stays recorded, while the flag for being inside it is clear
    // because the release was over B.
    EXPECT_EQ(attributes, DragAttributes(kDragHasLeftSenderWindow | kDragInsideSenderApplication));
    EXPECT_EQ(down & optionKey, optionKey);
    EXPECT_EQ(up & optionKey, optionKey);
    AEDesc location{};
    EXPECT_EQ(GetDropLocation(drag, &location), noErr);
    EXPECT_EQ(location.descriptorType, typeNull) << "a drop in a window has no location";
}

TEST_F(DragTest, ARefusedDropIsCancelled)
{
    log.receiveAnswer = dragNotAcceptedErr;
    // The caller sees a cancelled drag, not the error the handler answered.
    EXPECT_EQ(Track({{200, 150}, {200, 170}}), userCanceledErr);
}

TEST_F(DragTest, ADropOutsideIsOfferedAllButTheSenderOnlyFlavoursAndSaysItsFolder)
{
    // mkdtemp writes the final name into this array, so it has to be writable.
    char folder[] = "/tmp/corvantine-drag-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const Point inA = {200, 150}, desktop = {700, 1500};

    HeadlessScriptDropOutside(folder, false);   // a folder that refuses: nothing is read
    EXPECT_EQ(Track({inA, desktop}), userCanceledErr);
    HeadlessDropRec drop = HeadlessLastDropOutside();
    ASSERT_TRUE(drop.dropped);
    // Three flavours were added; the sender-only one is withheld and the other two keep their
    // order.
    ASSERT_EQ(drop.flavors.size(), 2u);
    EXPECT_EQ(drop.flavors[0].type, kText);
    EXPECT_EQ(drop.flavors[1].type, kPicture);
    EXPECT_EQ(gSent, 0) << "a promise is kept only for a taker";
    AEDesc location{};
    // The location is set even though the folder refused the drop.
    ASSERT_EQ(GetDropLocation(drag, &location), noErr);
    EXPECT_EQ(location.descriptorType, typeFSRef);
    AEDisposeDesc(&location);

    // With a taker the promise is kept and its bytes arrive. With no folder named, the location
    // goes back to null, although the same drag had a folder after its previous run.
    HeadlessScriptDropOutside(nullptr, true);
    EXPECT_EQ(Track({inA, desktop}), noErr);
    drop = HeadlessLastDropOutside();
    ASSERT_EQ(drop.flavors.size(), 2u);
    EXPECT_EQ(std::string(drop.flavors[1].data.begin(), drop.flavors[1].data.end()), "pict");
    DragAttributes attributes = 0;
    GetDragAttributes(drag, &attributes);
    EXPECT_EQ(attributes & kDragInsideSenderApplication, 0u);
    ASSERT_EQ(GetDropLocation(drag, &location), noErr);
    EXPECT_EQ(location.descriptorType, typeNull);
    rmdir(folder);
}

// What a receive handler read of a drop of files: per item its type and the file its FSSpec names, the
// attributes and the keys.
struct FileDropLog {
    std::vector<std::pair<OSType, std::string>> files;
    DragAttributes attributes = 0;
    int16_t downModifiers = 0;
};

// Reads a file drop the way an application would: items are numbered from 1, each index is turned
// into a reference, and the reference gives the file flavour. A flavour that is missing or of
// another size ends the walk with an error.
OSErr ReceiveFiles(WindowRef, void* refCon, DragRef drag)
{
    auto* log = static_cast<FileDropLog*>(refCon);
    uint16_t items = 0;
    CountDragItems(drag, &items);
    for (uint16_t i = 1; i <= items; i++) {
        DragItemRef item = 0;
        GetDragItemReferenceNumber(drag, i, &item);
        HFSFlavor file{};
        Size size = sizeof file;
        if (GetFlavorData(drag, item, flavorTypeHFS, &file, &size, 0) != noErr || size != Size(sizeof file))
            return cantGetFlavorErr;
        // Going from FSSpec to FSRef to path recovers the full name, even when it is longer than
        // the FSSpec's own name field.
        FSRef ref{};
        UInt8 path[4096] = {};
        FSpMakeFSRef(&file.fileSpec, &ref);
        FSRefMakePath(&ref, path, sizeof path);
        log->files.emplace_back(file.fileType, reinterpret_cast<const char*>(path));
    }
    GetDragAttributes(drag, &log->attributes);
    GetDragModifiers(drag, nullptr, &log->downModifiers, nullptr);
    return noErr;
}

TEST_F(DragTest, FilesFromTheDesktopAreOneFileItemEachOverTheWindowTheyLandOn)
{
    char made[] = "/tmp/corvantine-drop-XXXXXX";
    ASSERT_NE(mkdtemp(made), nullptr);
    // The canonical form keeps the comparison with the handler's paths independent of whether the
    // temporary directory is reached through a link.
    const std::string folder = std::filesystem::canonical(made).string();
    const std::string text = folder + "/figures.csv";
    const std::string longName = folder + "/" + std::string(120, 'n') + ".xlsx";   // past an FSSpec's 63 bytes
    std::ofstream(text) << "1,2\n";
    std::ofstream(longName) << "PK";

    FileDropLog files;
    log.receiveAnswer = dragNotAcceptedErr;   // the window's first handler refuses; the next one takes it
    ASSERT_EQ(InstallReceiveHandler(ReceiveFiles, gWindows[1], &files), noErr);
    HeadlessPostFileDrop(gWindows[1], Point{40, 60}, {text, folder, folder + "/gone", longName}, optionKey);
    DisplayInputRec input;
    // Takes whatever input is ready without waiting; the drag handlers run inside the dispatch.
    while (DisplayWaitForInput(kEventDurationNoWait, &input))
        DispatchDisplayInput(input);
    RemoveReceiveHandler(ReceiveFiles, gWindows[1]);

    const std::vector<std::string> expected = {"enter-handler B", "enter B", "in B other", "receive B ", "leave B",
                                               "leave-handler B"};
    EXPECT_EQ(log.lines, expected);
    const std::vector<std::pair<OSType, std::string>> dropped = {{FOUR_CHAR_CODE("TEXT"), text},
                                                                 {FOUR_CHAR_CODE("XLSX"), longName}};
    EXPECT_EQ(files.files, dropped) << "the folder and the missing file are left out";
    // The drag came from elsewhere, so neither of the flags for being inside the sender is set.
    EXPECT_EQ(files.attributes, DragAttributes(kDragHasLeftSenderWindow));
    EXPECT_EQ(files.downModifiers & optionKey, optionKey);
    std::filesystem::remove_all(folder);
}

// The window reference travels as an integer inside the user data pointer and is converted back
// here. The command's ID isn't looked at.
OSStatus QuitModalOnCommand(EventHandlerCallRef, EventRef, void* window)
{
    QuitAppModalLoopForWindow(WindowRef(reinterpret_cast<uintptr_t>(window)));
    return noErr;
}

TEST_F(DragTest, FilesDroppedOnAnotherWindowWhileAModalLoopRunsAreRefusedWithABeep)
{
    char made[] = "/tmp/corvantine-drop-XXXXXX";
    ASSERT_NE(mkdtemp(made), nullptr);
    const std::string file = std::string(made) + "/a.txt";
    std::ofstream(file) << "x";
    WindowRef modal = 0;
    const Rect content = {500, 100, 600, 300};
    ASSERT_EQ(CreateNewWindow(kMovableModalWindowClass, 0, &content, &modal), noErr);
    ShowWindow(modal);
    const EventTypeSpec command = {kEventClassCommand, kEventCommandProcess};
    ASSERT_EQ(InstallWindowEventHandler(modal, QuitModalOnCommand, 1, &command,
                                        reinterpret_cast<void*>(uintptr_t(modal)), nullptr),
              noErr);
    FileDropLog files;
    ASSERT_EQ(InstallReceiveHandler(ReceiveFiles, gWindows[0], &files), noErr);
    // The drop is queued ahead of the command that ends the loop, so the modal loop has to deal
    // with it while still running.
    HeadlessPostFileDrop(gWindows[0], Point{40, 60}, {file});
    HeadlessPostCommand(modal, FOUR_CHAR_CODE("done"));
    // Taken just before the loop, so the check measures this drop's beep and not earlier ones.
    const uint32_t beeps = HeadlessBeepCount();
    EXPECT_EQ(RunAppModalLoopForWindow(modal), noErr);
    EXPECT_EQ(HeadlessBeepCount(), beeps + 1);
    EXPECT_TRUE(log.lines.empty()) << "the window never heard of the drag";
    EXPECT_TRUE(files.files.empty());
    RemoveReceiveHandler(ReceiveFiles, gWindows[0]);
    DisposeWindow(modal);
    std::filesystem::remove_all(made);
}

}  // namespace
