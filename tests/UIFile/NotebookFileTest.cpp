// NotebookFileTest.cpp - the pieces of reading and writing documents that callers see on their own: names
// upgraded to the version-6 extension, extensions taken from names, a saved window frame placed back on the
// screen, legacy element types and class procedures mended in a table just read, an outline brought to the
// current form, and the notice an older document's opening shows.
#include "tests/support/TextRecordFixture.h"
#include "UI_Sources/UIFile/LinkFile.h"
#include "UI_Sources/UIFile/NotebookFile.h"

#include "chart/objects/ChartClass.h"
#include "chart/objects/ChartObjects.h"
#include "core/SparseList.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/outline/OutlineItems.h"
#include "drawing/elements/ShapeClasses.h"
#include "drawing/elements/placed/PlacedPDF.h"
#include "shell/WindowPositioning.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/windows/Windows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// Passes the name through a Pascal string, a length byte followed by the text.
// UpgradeFilenameToQV6Filename edits the buffer in place and may change the length, so the result
// is cut by the new buffer[0] and not by the size of the input. A name may have at most 255 bytes,
// the most that a length byte and this buffer hold.
std::string Upgraded(const std::string& name)
{
    unsigned char buffer[256] = {};
    buffer[0] = uint8_t(name.size());
    std::memcpy(buffer + 1, name.data(), name.size());
    UpgradeFilenameToQV6Filename(buffer);
    return std::string(reinterpret_cast<const char*>(buffer + 1), buffer[0]);
}

TEST(NotebookFileNames, AnOlderDocumentsNameTakesTheVersion6Extension)
{
    struct Case {
        const char* name;
        const char* upgraded;
    };
    // Only the part after the last dot is replaced, so "a.b.c" keeps "a.b". A dot at the very
    // start begins no extension, which is why ".hidden" gains one and does not lose its whole
    // name.
    for (const Case& c : {Case{"Sales.qvd", "Sales.qv6"}, Case{"Sales", "Sales.qv6"}, Case{"a.b.c", "a.b.qv6"},
                          Case{".hidden", ".hidden.qv6"}, Case{"Report 2001.QV7", "Report 2001.qv6"}})
        EXPECT_EQ(Upgraded(c.name), c.upgraded) << c.name;
    const std::string longest(253, 'x');   // 253 + ".qv6" does not fit 255 bytes: the name stays
    EXPECT_EQ(Upgraded(longest), longest);
    // 251 + 4 is exactly 255, the longest result the length byte can express, so this name is
    // still upgraded.
    EXPECT_EQ(Upgraded(std::string(251, 'y')), std::string(251, 'y') + ".qv6");

    // The extension comes back without its dot. A dot in a folder's name does not count: in
    // "folder.d/Chart" the last path part has none, so the result is empty and not "d/Chart".
    EXPECT_EQ(CopyFileNameExtension("Chart.lbr7"), "lbr7");
    EXPECT_EQ(CopyFileNameExtension("folder.d/Chart"), "");
    EXPECT_EQ(CopyFileNameExtension("noextension"), "");
}

class WindowPlacement : public ::testing::Test {
protected:
    void SetUp() override { HeadlessResetScreens(); }
    // Reads the structure region, the window's outer frame with its title bar, because that is the
    // rectangle the tests compare with the saved one.
    Rect Frame() const
    {
        Rect r{};
        GetWindowBounds(WindowRef(window.window), kWindowStructureRgn, &r);
        return r;
    }
    // The area is asked for at each call, so the expected positions hold for whatever screen and
    // menu bar the headless display reports.
    Rect Available() const
    {
        Rect r{};
        QVGetAvailableWindowPositioningBounds(nullptr, WindowRef(window.window), &r);
        return r;
    }
    test_support::WindowFixture window;
};

TEST_F(WindowPlacement, AFrameOnTheScreenIsPlacedExactly)
{
    // A Rect lists top, left, bottom, right, so this frame is 400 high and 600 wide. Its top is
    // counted from the available area, which keeps the title bar inside it and leaves
    // SetWindowPosition nothing to correct.
    const Rect saved = {int16_t(Available().top + 10), 60, int16_t(Available().top + 410), 660};
    SetWindowPosition(window.window, saved);
    const Rect frame = Frame();
    EXPECT_EQ(frame.top, saved.top);
    EXPECT_EQ(frame.left, saved.left);
    EXPECT_EQ(frame.bottom, saved.bottom);
    EXPECT_EQ(frame.right, saved.right);
}

TEST_F(WindowPlacement, AFrameOffTheScreenMovesToItsTopLeftAndATinyOneGrows)
{
    const Rect available = Available();
    SetWindowPosition(window.window, Rect{-3000, -3000, -2960, -2950});   // 50 by 40, far off the screen
    const Rect frame = Frame();
    EXPECT_EQ(frame.top, available.top);
    EXPECT_EQ(frame.left, available.left);
    // Both corrections happen in one call: the width of 50 and the height of 40 are each raised to
    // 100, and the corner moves as well.
    EXPECT_EQ(frame.right - frame.left, 100);
    EXPECT_EQ(frame.bottom - frame.top, 100);
}

TEST(LinkTables, LegacyTypesAndClassProceduresAreMendedAfterReading)
{
    ElementTableHandle table;
    ASSERT_EQ(MakeNewElemTable(&table, 0), 1);
    // The two middle numbers are the legacy ones: 55 must come out as kDrawingTypePDF and 30 as
    // type 1. The rectangle and the chart keep their types and only need their class procedures.
    const int16_t types[] = {kDrawingTypeRect, 55, 30, kDrawingTypeChart};
    for (const int16_t type : types) {
        const int16_t index = NewElement(0, table);
        ASSERT_GE(index, 0);
        // The record pointer is fetched anew for each element and not kept across NewElement,
        // since a table that grows may move in memory.
        ElementRec* e = ElementAt(table, index);
        e->type = type;
        // With the procedure cleared, a right value afterwards can only have been worked out from
        // the element's type.
        e->classProc = 0;
        e->flags = kElemFlagSelected;
    }
    HookupRefValues(table);
    FixupTable(table, false);
    // The pairs are gathered in link order and compared as one list, so a lost, added or reordered
    // element fails the test as surely as a wrong type.
    std::vector<std::pair<int16_t, ProcPtr>> got;
    ForEachLinked(table, [&](int16_t index) {
        const ElementRec* e = ElementAt(table, index);
        got.emplace_back(e->type, e->classProc);
        EXPECT_EQ(e->flags & kElemFlagSelected, 0u) << "a document opens with nothing selected";
    });
    const std::vector<std::pair<int16_t, ProcPtr>> want = {{kDrawingTypeRect, ProcedureID(RectClass)},
                                                           {kDrawingTypePDF, ProcedureID(PDFClass)},
                                                           {1, ProcPtr(0)},
                                                           {kDrawingTypeChart, ProcedureID(ChartClass)}};
    EXPECT_EQ(got, want);
    DisposeHandle(table);
}

// An outline as read from a file: its header's run-time fields stale, in the old form of 12-byte items whose
// texts sit at a smaller indent. Afterwards the header is current, the items are 22 bytes, and each text's
// left edges stand at the base indent plus its level's.
TEST(OutlineAfterReading, TheHeaderIsResetAndAnOldOutlineIsConvertedAndReindented)
{
    test_support::WindowFixture window;
    test_support::NotebookFixture book(window);
    const int16_t index = GetOutlinerIndex(book.notebook);
    ASSERT_GE(index, 0);
    Handle textList = book.Sheet(index).content;
    struct Item {
        int16_t id;
        int8_t level;
    };
    // With a base indent and a level step of 5632 each, level 0 puts item 1 at 5632 and level 3
    // puts item 2 at 22,528. Item 3 checks that an item without a text is passed over and gets
    // none.
    const Item items[] = {{1, 0}, {2, 3}, {3, 1}};   // item 3 has no text
    for (const Item& item : items) {
        if (item.id == 3)
            continue;
        TXHandle text = test_support::MakeTextRecord("Item", LargeRectRec{0, 100, 2560, 40000});
        ASSERT_TRUE(text);
        (**text).frameRect = LargeRectRec{0, 200, 2560, 40000};
        // The list must hold the text on its own after this, because the local one is disposed at
        // once and GetTxItem fetches it again by the item's id later.
        ASSERT_EQ(SetTxItem(item.id, text, textList), 1);
        TXDispose(text);
    }
    // The old form is a 26-byte header and 12 bytes an item, 62 bytes for three; the converted one
    // takes 26 + 66 = 92.
    Handle old = NewHandleClear(26 + 12 * 3);
    char* header = *old;
    const int32_t staleIndent = 2816, staleEdit = 0x1234;
    const int16_t staleCurrent = 2, count = 3;
    // The fields are copied byte by byte because some, such as those at 14 and 18, are not on a
    // four-byte boundary. The layout used is: indent at 0, current item at 12, edit field at 14,
    // text list at 18, item count at 24.
    std::memcpy(header, &staleIndent, 4);
    std::memcpy(header + 12, &staleCurrent, 2);
    std::memcpy(header + 14, &staleEdit, 4);
    std::memcpy(header + 18, &staleEdit, 4);
    std::memcpy(header + 24, &count, 2);
    for (int i = 0; i < 3; ++i) {
        // An old item starts with its two-byte id, and its level is the third byte. For the last
        // item that is offset 50 for the id and 52 for the level.
        std::memcpy(header + 26 + 12 * i, &items[i].id, 2);
        header[26 + 12 * i + 2] = char(items[i].level);
    }
    // The sheet's own outline is disposed before its field is overwritten; otherwise nothing would
    // refer to it any more.
    DisposeHandle(book.Sheet(index).extra);
    book.Sheet(index).extra = old;
    ASSERT_EQ(GetOutlineHandleVersion(old), 1);

    Handle outline = old;
    // The outline is passed by address because conversion may put another handle in its place. The
    // caller's variable and the sheet's field must then name the same one.
    FixupOutline(book.notebook, index, &outline, textList);
    ASSERT_TRUE(IsValidHdl(outline));
    EXPECT_EQ(book.Sheet(index).extra, outline) << "the sheet holds the converted outline";
    EXPECT_EQ(GetOutlineHandleVersion(outline), 2);
    EXPECT_EQ(GetHandleSize(outline), Size(26 + 22 * 3));
    int32_t indent = 0, edit = -1;
    int16_t current = 0;
    Handle list{};
    std::memcpy(&indent, *outline, 4);
    std::memcpy(&current, *outline + 12, 2);
    std::memcpy(&edit, *outline + 14, 4);
    std::memcpy(&list, *outline + 18, sizeof list);
    EXPECT_EQ(indent, 5632);
    EXPECT_EQ(current, -1);
    EXPECT_EQ(edit, 0);
    EXPECT_EQ(list, textList);
    for (const Item& item : items) {
        SCOPED_TRACE(item.id);
        TXHandle text = GetTxItem(0, item.id, textList);
        if (item.id == 3) {
            EXPECT_FALSE(text);
            continue;
        }
        ASSERT_TRUE(text);
        // destRect and frameRect began at different left edges, 100 and 200, so both checks pass
        // only if each rectangle was set and not merely shifted.
        EXPECT_EQ((**text).destRect.left, 5632 + 5632 * item.level);   // level 3: 22,528
        EXPECT_EQ((**text).frameRect.left, 5632 + 5632 * item.level);
        EXPECT_EQ((**text).destRect.right, 40000) << "only the left edges move";
        TXDispose(text);
    }

    // A current outline keeps its items' texts where they are.
    TXHandle moved = GetTxItem(0, 1, textList);
    (**moved).destRect.left = 777;
    // The changed text is stored back before the second fixup. 777 is no level's indent, so if the
    // texts were indented again, item 1 would return to 5632 and show it.
    ASSERT_EQ(SetTxItem(1, moved, textList), 1);
    TXDispose(moved);
    FixupOutline(book.notebook, index, &outline, textList);
    TXHandle kept = GetTxItem(0, 1, textList);
    ASSERT_TRUE(kept);
    EXPECT_EQ((**kept).destRect.left, 777);
    TXDispose(kept);
}

struct OldFormatNotice : ::testing::Test {
    // Both globals are saved while the fixture is constructed, which is before SetUp overwrites
    // them, so TearDown can put back what earlier tests left.
    const uint8_t shownWas = showFileLibMsg;
    const int16_t windowsWas = ShowNoWindows;
    std::vector<std::string> failures;
    void SetUp() override
    {
        HeadlessResetInput();
        showFileLibMsg = 1;
        ShowNoWindows = 0;
    }
    void TearDown() override
    {
        HeadlessResetInput();
        showFileLibMsg = shownWas;
        ShowNoWindows = windowsWas;
    }
};

TEST_F(OldFormatNotice, OKClosesItAndTheCheckBoxTurnsItOffUntilQuit)
{
    // OK alone keeps the notice for the next older document.
    HeadlessScriptModal(HeadlessModal().ClickControl(FOUR_CHAR_CODE("flbm"), kFileLibMsgOK));
    ShowFileLibMessage();
    EXPECT_EQ(showFileLibMsg, 1);
    // Ticking the box, then unticking and ticking it again, leaves it off.
    HeadlessScriptModal(HeadlessModal()
                            .ClickControl(FOUR_CHAR_CODE("flbm"), kFileLibMsgDontShow)
                            .ClickControl(FOUR_CHAR_CODE("flbm"), kFileLibMsgDontShow)
                            .ClickControl(FOUR_CHAR_CODE("flbm"), kFileLibMsgDontShow)
                            .ClickControl(FOUR_CHAR_CODE("flbm"), kFileLibMsgOK));
    ShowFileLibMessage();
    EXPECT_EQ(showFileLibMsg, 0);
    // The log has one entry for each time the notice opened. Two entries show that the second call
    // still opened it, since OK alone had left the flag at 1.
    const auto log = HeadlessModalLog();
    ASSERT_EQ(log.size(), 2u);
    for (const auto& opening : log) {
        EXPECT_TRUE(opening.scripted);
        EXPECT_EQ(opening.title, "Older Document");
        EXPECT_FALSE(IsValidWindowRef(opening.window));   // disposed once its loop returned
    }
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
}

TEST_F(OldFormatNotice, AWindowlessRunShowsNothing)
{
    // No script is queued here, and the empty log shows that no dialog was opened. The flag stays
    // 1, so a windowless run does not use up the notice.
    ShowNoWindows = 1;
    ShowFileLibMessage();
    EXPECT_TRUE(HeadlessModalLog().empty());
    EXPECT_EQ(showFileLibMsg, 1);
}

}  // namespace
