// DragCellsTest.cpp - dragging selected cells of a data sheet with the mouse: moving them within the sheet
// (one undo restores both places), copying them with the option key, copying into another document's
// sheet, dropping them on the trash (a cut, unless the option key is held) and on another program (the
// cells as text, the sheet unchanged), and what a data sheet accepts.
#include "document/notebook/DragHandlers.h"

#include "document/notebook/Clipboard.h"
#include "document/notebook/Undo.h"
#include "document/notebook/sheetwindow/SheetSelection.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/files/Files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using test_support::DataDocumentFixture;
using test_support::ScopedEnv;
using test_support::ScratchFolder;

// A desktop whose data folder is a scratch folder, with its trash made: drops on the trash land there.
struct ScratchTrash {
    explicit ScratchTrash(const char* stem) : home(stem), dataHome("XDG_DATA_HOME", home.Path())
    {
        FSVolumeRefNum volume = 0;
        int32_t folder = 0;
        EXPECT_EQ(FindFolder(kOnSystemDisk, kTrashFolderType, kCreateFolder, &volume, &folder), noErr);
    }
    ScratchFolder home;
    ScopedEnv dataHome;
    const std::string trash = home.Path() + "/Trash/files";
};

struct DragCells : ::testing::Test {
    DataDocumentFixture doc;

    void SetUp() override
    {
        doc.SetCells(1, 1, {{1.0, 2.0}, {3.0, std::string("four")}});
        doc.Select(1, 1, 2, 2);
    }
    // A gesture queued on the headless display: a press on the first point, moves through the others
    // (each held for a few polls, as a hand is), a release at the last (window-local). The press is taken
    // from the queue as the application's event loop takes it; the answer is its classic record, which
    // Run gives to the window. Input is reset first, so a drop outside is scripted after this.
    static EventRecord Gesture(DocWindow window, const std::vector<Point>& local, EventModifiers modifiers = 0)
    {
        HeadlessResetInput();
        FlushEvents(everyEvent, 0);
        std::vector<Point> held;
        for (const Point& p : local)
            held.insert(held.end(), held.empty() ? 1 : 4, p);
        HeadlessPostDrag(window, held.data(), held.size(), modifiers);
        const EventTypeSpec pressKind{kEventClassMouse, kEventMouseDown};
        EventRef press = nullptr;
        EXPECT_EQ(ReceiveNextEvent(1, &pressKind, kEventDurationNoWait, true, &press), noErr);
        if (press)
            ReleaseEvent(press);
        EventRecord event{};
        event.what = mouseDown;
        event.where = local.front();
        WindowLocalToGlobal(window, &event.where);
        event.modifiers = modifiers;
        event.when = TickCount();
        return event;
    }
    static void Run(DocWindow window, EventRecord event)
    {
        ClickProc(window, &event);
        DataDocumentFixture::Pump();
    }
    static void DragIn(DocWindow window, const std::vector<Point>& local, EventModifiers modifiers = 0)
    {
        Run(window, Gesture(window, local, modifiers));
    }
    // A point right of the window, over no window of the application.
    Point Outside() const
    {
        Rect bounds{};
        GetWindowPortBounds(doc.window, &bounds);
        return Point{40, int16_t(bounds.right + 200)};
    }
    std::vector<std::string> Block(int16_t top, int16_t left) const
    {
        return {doc.Show(top, left), doc.Show(top, int16_t(left + 1)), doc.Show(int16_t(top + 1), left),
                doc.Show(int16_t(top + 1), int16_t(left + 1))};
    }
    const std::vector<std::string> kValues = {std::to_string(1.0), std::to_string(2.0), std::to_string(3.0), "four"};
    const std::vector<std::string> kEmpty = {"", "", "", ""};
};

TEST_F(DragCells, APressOnTheSelectionWithoutAMoveStartsNoDrag)
{
    const Point at = doc.CellCentre(1, 1);
    Gesture(doc.window, {at, at, at});
    ClickRec click{};
    click.where = at;
    RgnHandle region = NewRgn();
    SetPortWindowPort(doc.window);
    MakeSelection(doc.window, region);
    EXPECT_EQ(DragStuff(doc.window, region, 1, nullptr, nullptr, &click), 0);
    DisposeRgn(region);
    EXPECT_EQ(Block(1, 1), kValues);
    EXPECT_EQ(ourDragGlobals.sourceKind, kDragSourceNone);
}

TEST_F(DragCells, MovingWithinTheSheetClearsTheSourceAndOneUndoRestoresBothPlaces)
{
    DragIn(doc.window, {doc.CellCentre(1, 1), doc.CellCentre(3, 2), doc.CellCentre(5, 4)});
    EXPECT_EQ(Block(1, 1), kEmpty);
    EXPECT_EQ(Block(5, 4), kValues);
    EXPECT_EQ(doc.Sheet().selection.top, 5);
    EXPECT_EQ(doc.Sheet().selection.left, 4);
    EXPECT_EQ(ourDragGlobals.sourceKind, kDragSourceNone);
    EXPECT_EQ(mouseOffset.h, 0);

    EXPECT_EQ(DoUndo(doc.window), 1);
    EXPECT_EQ(Block(1, 1), kValues);
    EXPECT_EQ(Block(5, 4), kEmpty);
    EXPECT_EQ(DoUndo(doc.window), 1);   // redo: moved again
    EXPECT_EQ(Block(1, 1), kEmpty);
    EXPECT_EQ(Block(5, 4), kValues);
}

TEST_F(DragCells, OptionDraggingCopiesAndUndoTakesBackOnlyTheCopy)
{
    // Pressed on the block's lower-right cell: the copy keeps the pointer's place inside the block, so
    // the block's top-left lands one row up and one column left of the release.
    DragIn(doc.window, {doc.CellCentre(2, 2), doc.CellCentre(4, 4), doc.CellCentre(7, 6)}, optionKey);
    EXPECT_EQ(Block(1, 1), kValues);
    EXPECT_EQ(Block(6, 5), kValues);

    EXPECT_EQ(DoUndo(doc.window), 1);
    EXPECT_EQ(Block(1, 1), kValues);
    EXPECT_EQ(Block(6, 5), kEmpty);
}

TEST_F(DragCells, DroppedOnTheTrashTheCellsAreCutUnlessOptionIsHeldAndOnAnotherFolderNever)
{
    const ScratchTrash scratch("drag-trash");
    const ScratchFolder& home = scratch.home;
    const std::string& trash = scratch.trash;

    const std::vector<Point> path = {doc.CellCentre(1, 1), doc.CellCentre(1, 3), Outside()};
    auto dragTo = [&](const std::string& folder, EventModifiers modifiers) {
        const EventRecord press = Gesture(doc.window, path, modifiers);
        HeadlessScriptDropOutside(folder.c_str(), true);
        Run(doc.window, press);
    };
    auto dragToTrash = [&](EventModifiers modifiers) { dragTo(trash, modifiers); };

    dragTo(home.Path(), 0);
    EXPECT_EQ(Block(1, 1), kValues) << "another folder: the cells are copied there, not cut";
    dragToTrash(optionKey);
    EXPECT_TRUE(HeadlessLastDropOutside().dropped);
    EXPECT_EQ(Block(1, 1), kValues) << "option held: the trash takes nothing";

    doc.Select(1, 1, 2, 2);
    dragToTrash(0);
    EXPECT_EQ(Block(1, 1), kEmpty);
    ASSERT_EQ(ourClipBoard.kind, kClipCells) << "the cut cells are on the clipboard";
    EXPECT_EQ(DoUndo(doc.window), 1);
    EXPECT_EQ(Block(1, 1), kValues);
}

TEST_F(DragCells, AnotherProgramIsOfferedTheCellsAsTextAndTheSheetStaysAsItWas)
{
    const EventRecord press = Gesture(doc.window, {doc.CellCentre(1, 1), Outside()});
    HeadlessScriptDropOutside(nullptr, true);   // a program, not a folder, takes it
    Run(doc.window, press);

    const HeadlessDropRec drop = HeadlessLastDropOutside();
    ASSERT_TRUE(drop.dropped);
    ASSERT_EQ(drop.flavors.size(), 1u);
    EXPECT_EQ(drop.flavors[0].type, FOUR_CHAR_CODE("utxt"));
    const std::u16string expected = u"1\t2\r3\tfour";
    const std::u16string offered(reinterpret_cast<const char16_t*>(drop.flavors[0].data.data()),
                                 drop.flavors[0].data.size() / 2);
    EXPECT_EQ(offered, expected);
    EXPECT_EQ(Block(1, 1), kValues);
}

TEST_F(DragCells, DroppedOnAnotherDocumentsSheetTheCellsAreCopiedThere)
{
    // A second document's window beside the first: the drag leaves its sheet for the other one.
    WindowCreationRec rec{};
    rec.kind = kWindowKindData;
    rec.title[0] = 5;
    std::memcpy(rec.title + 1, "Other", 5);
    ASSERT_EQ(DataWindClass(kMsgNew, kDocumentVersion, &rec), 1);
    const DocWindow other = rec.window;
    Rect bounds{};
    GetWindowBounds(doc.window, kWindowStructureRgn, &bounds);
    MoveWindow(other, int16_t(bounds.right + 20), bounds.top + 30, false);
    DataDocumentFixture::Pump();

    // The target cell (2, 3) of the other sheet, as a point of the first window.
    Rect cell{};
    SetPortWindowPort(other);
    const int16_t otherIndex = GetDocumentIndexForQVDocWindow(other);
    PushDoc();
    SwitchToDoc(otherIndex);
    CellToRect(other, CellPos{2, 3}, &cell);
    PopDoc();
    Point target{int16_t((cell.top + cell.bottom) / 2), int16_t((cell.left + cell.right) / 2)};
    WindowLocalToGlobal(other, &target);
    WindowGlobalToLocal(doc.window, &target);

    SelectWindow(doc.window);
    DataDocumentFixture::Pump();
    DragIn(doc.window, {doc.CellCentre(1, 1), doc.CellCentre(1, 4), target});

    EXPECT_EQ(Block(1, 1), kValues) << "a drop on another window copies";
    SheetRec* otherSheet = WindowSheet(other);
    ASSERT_NE(otherSheet, nullptr);
    CellValueRec v{};
    ASSERT_EQ(CellGet(otherSheet->content, &v, 2, 3), noErr);
    EXPECT_EQ(+v.n.number, 1.0);
    ASSERT_EQ(CellGet(otherSheet->content, &v, 3, 4), noErr);
    EXPECT_STREQ(v.text, "four");
    DataWindClass(kMsgClose, other, nullptr);
}

TEST(DataSheetDrops, EveryItemMustCarryTextOrAFile)
{
    struct Case {
        std::vector<std::vector<FlavorType>> items;
        bool data, drawing, library;
    } cases[] = {
        {{{FOUR_CHAR_CODE("utxt")}}, true, false, false},
        {{{FOUR_CHAR_CODE("TEXT"), FOUR_CHAR_CODE("styl")}}, true, true, false},
        // A file and a picture clipping: the picture item carries nothing a sheet takes.
        {{{FOUR_CHAR_CODE("hfs ")}, {FOUR_CHAR_CODE("PICT")}}, false, true, false},
        {{{FOUR_CHAR_CODE("DAZO")}}, false, true, true},
        {{{FOUR_CHAR_CODE("QLib")}}, false, true, true},
        {{}, true, true, true},   // no items: nothing is refused
    };
    for (const Case& c : cases) {
        DragRef drag = nullptr;
        ASSERT_EQ(NewDrag(&drag), noErr);
        DragItemRef ref = 1;
        for (const auto& flavors : c.items) {
            for (FlavorType type : flavors)
                ASSERT_EQ(AddDragItemFlavor(drag, ref, type, "x", 1, 0), noErr);
            ref++;
        }
        EXPECT_EQ(bool(IsDataPageTypeAvailable(drag)), c.data) << c.items.size();
        EXPECT_EQ(bool(IsDrawPageTypeAvailable(drag)), c.drawing) << c.items.size();
        EXPECT_EQ(bool(IsLibraryTypeAvailable(drag)), c.library) << c.items.size();
        DisposeDrag(drag);
    }
}

TEST(DataSheetDrops, OnlyTheTrashFolderItselfIsTheTrash)
{
    const ScratchTrash scratch("drag-trash-kinds");
    const ScratchFolder& home = scratch.home;
    const std::string& trash = scratch.trash;
    const std::string inTrash = trash + "/a file";
    FILE* f = std::fopen(inTrash.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    auto location = [](const std::string& path) {
        AEDesc desc{typeNull, nullptr};
        FSRef ref{};
        Boolean isFolder = false;
        if (FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), &ref, &isFolder) == noErr)
            AECreateDesc(typeFSRef, &ref, sizeof ref, &desc);
        return desc;
    };
    struct Case {
        std::string path;
        bool trash;
    } const cases[] = {{trash, true}, {inTrash, false}, {home.Path(), false}, {home.Path() + "/none", false}};
    for (const Case& c : cases) {
        AEDesc desc = location(c.path);
        EXPECT_EQ(bool(DropLocationIsFinderTrash(&desc)), c.trash) << c.path;
        AEDisposeDesc(&desc);
    }
    const AEDesc none{typeNull, nullptr};
    EXPECT_FALSE(DropLocationIsFinderTrash(&none));
    EXPECT_FALSE(DropLocationIsFinderTrash(nullptr));
}

}  // namespace
