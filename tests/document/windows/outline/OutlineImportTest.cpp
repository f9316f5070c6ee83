// OutlineImportTest.cpp - tabbed text made outline items: levels from the tabs against the first line's,
// clamped to one deeper than the item before and to 16; the kinds the new items take; the clipboard's
// continued lines; a text file imported whole; a line that cannot be stored stopping the paste.
#include "document/windows/outline/OutlineItems.h"

#include "UI_Sources/UIFile/File7Class.h"
#include "chart/objects/ChartObjects.h"
#include "core/SparseList.h"
#include "document/windows/DocumentWindows.h"
#include "framework/Alerts.h"
#include "tests/support/ScratchFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// What the tests compare of one outline item. Expect masks the flags with kOutlineItemKinds before
// comparing, so an expected item names its kind and nothing else.
struct Item {
    int level;
    std::string text;
    uint32_t flags;
};

// Builds a header-only outline by hand, with a text list of its own, and makes it the global gOut
// for the length of one test. The member initializers read the two globals before SetUp changes
// them, so TearDown can put the old values back.
struct OutlineImport : ::testing::Test {
    int16_t showWas = ShowNoWindows;
    bool writeWas = gWriteUnshownAlerts;
    Handle texts = NewListHandle(kListKindBS);
    Handle outline = NewHandleClear(kOutlineHeaderSize);

    void SetUp() override
    {
        ShowNoWindows = 1;
        gWriteUnshownAlerts = false;
        // The last alert of an earlier test (or of an earlier run of this one) is not taken for this
        // test's: a test that looks for an alert compares against this one.
        ContinueAlert("a test starts");
        // Offset 22 of the header holds the 16-bit id the next item will get.
        const int16_t next = 1;
        std::memcpy(*outline + 22, &next, 2);
        // The list's id at offset 18 ties the outline to texts, the same list Items looks in for
        // each item's text.
        const uint32_t id = texts.Id();
        std::memcpy(*outline + 18, &id, 4);
        gOut = outline;
    }
    void TearDown() override
    {
        // The edit text goes first, while the outline it is taken from still exists, and gOut is
        // cleared before the handle is freed so that it never names freed memory.
        DisposeOutlineEditText(outline);
        gOut = nullptr;
        DisposeHandle(outline);
        DisposeHandle(texts);
        ShowNoWindows = showWas;
        gWriteUnshownAlerts = writeWas;
    }
    // A page item at level 0 with the text "Page", as the outline of a new document holds.
    void AddPage()
    {
        ASSERT_EQ(MakeAnotherItem(0, outline, -1, "Page", 4, 0), 1);
    }
    // The handle is exactly as long as the text, without a closing zero, and stays the caller's to
    // free. The result is expected to be 1 even for a paste that stops early, so only the items
    // and the alert tell the two apart.
    void Paste(const std::string& text, int16_t mode)
    {
        Handle h = NewHandle(Size(text.size()));
        std::memcpy(*h, text.data(), text.size());
        EXPECT_EQ(PasteSomeText(0, h, 0, mode), 1);
        DisposeHandle(h);
    }
    std::vector<Item> Items() const
    {
        std::vector<Item> out;
        for (int16_t i = 0; i < OutlineItemCount(outline); ++i) {
            OutlineItemRec item{};
            EXPECT_TRUE(GetOutlineItem(outline, i, &item));
            TXHandle record = GetTxItem(0, item.itemId, texts);
            const char* chars = nullptr;
            int32_t length = 0;
            // The characters are copied before the record is disposed of, since chars may point
            // into it. A missing or unreadable text becomes "?", which no test expects, so it
            // shows up as a mismatch.
            std::string text = record && TXGetText(record, &chars, &length) ? std::string(chars, size_t(length)) : "?";
            if (record)
                TXDispose(record);
            out.push_back({item.level, text, item.flags});
        }
        return out;
    }
    void Expect(const std::vector<Item>& expected, const char* what) const
    {
        const std::vector<Item> items = Items();
        // Stops here on a different count, because the loop indexes both vectors by the same i.
        ASSERT_EQ(items.size(), expected.size()) << what;
        // Running sum of the heights: items 10, 12 and 12 high must start at 0, 10 and 22, and the
        // header's total at offset 8 must then be 34.
        int32_t top = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].level, expected[i].level) << what << ", item " << i;
            EXPECT_EQ(items[i].text, expected[i].text) << what << ", item " << i;
            EXPECT_EQ(items[i].flags & kOutlineItemKinds, expected[i].flags) << what << ", item " << i;
            OutlineItemRec item{};
            GetOutlineItem(outline, int16_t(i), &item);
            EXPECT_EQ(item.start, top) << what << ", item " << i << " stacked under the ones before";
            top += item.height;
        }
        int32_t total = -1;
        std::memcpy(&total, *outline + 8, 4);
        EXPECT_EQ(total, top) << what;
    }
};

constexpr uint32_t kPage = kOutlineItemPage, kBullet = kOutlineItemBullet;

TEST_F(OutlineImport, FileLinesBecomeItemsAtTheLevelsOfTheirTabs)
{
    // Thirty tabs against none on the line "A" ask for level 30 every time, but each line may go
    // only one deeper than the last: 1, 2 and so on to 16, where the 17th and 18th lines stay.
    const std::string thirty(30, '\t');
    std::string climbing = "A\r";
    for (int k = 0; k < 18; ++k)
        climbing += thirty + "x\r";
    std::vector<Item> climbed = {{0, "Page", kPage}, {0, "A", kPage}};
    for (int k = 0; k < 18; ++k)
        climbed.push_back({std::min(k + 1, 16), "x", kBullet});
    // Lines that end at level 0 become page items and deeper ones bullets. In the second case "A"
    // has five tabs and "B" two, which would give -3, so "B" is held at the base level 0.
    struct Case {
        const char* what;
        std::string text;
        std::vector<Item> items;
    } const cases[] = {
        {"one tab a level", "A\r\tB\r\t\tC\r", {{0, "Page", kPage}, {0, "A", kPage}, {1, "B", kBullet}, {2, "C", kBullet}}},
        {"the first line's tabs are the reference, fewer never go below the base",
         "\t\t\t\t\tA\r\t\tB\r", {{0, "Page", kPage}, {0, "A", kPage}, {0, "B", kPage}}},
        {"one level deeper at most, climbing to 16", climbing, climbed},
        {"an empty line is a space; a last line without a return is kept", "A\r\rB",
         {{0, "Page", kPage}, {0, "A", kPage}, {0, " ", kPage}, {0, "B", kPage}}},
        {"a single line", "Solo", {{0, "Page", kPage}, {0, "Solo", kPage}}},
        {"a single line with a tab", "\tSolo", {{0, "Page", kPage}, {0, "Solo", kPage}}},
    };
    for (const Case& c : cases) {
        // Empties the outline for the next case by cutting it to its header and zeroing the count
        // at offset 24. The total at offset 8 keeps the last case's value, so Expect passes only
        // if adding items sets it anew.
        DisposeOutlineEditText(outline);
        SetHandleSize(outline, kOutlineHeaderSize);
        const int16_t none = 0;
        std::memcpy(*outline + 24, &none, 2);
        AddPage();
        Paste(c.text, kPasteFromFile);
        Expect(c.items, c.what);
    }
}

TEST_F(OutlineImport, ClipboardLinesWithoutATabContinueTheItemBefore)
{
    AddPage();
    Paste("A\rB\r\tC", kPasteFromClipboard);
    // "B" has no tab, so it joins "A" in one item with the return kept between them, while the tab
    // before "C" starts an item one level deeper.
    Expect({{0, "Page", kPage}, {0, "A\rB", kPage}, {1, "C", kBullet}}, "clipboard");
    Paste("\tD\r\tE", kPasteFromClipboardToTop);
    Expect({{0, "Page", kPage}, {0, "A\rB", kPage}, {1, "D", kBullet}, {1, "E", kBullet}, {1, "C", kBullet}},
           "base level 1, after the item the first paste left open");
}

TEST_F(OutlineImport, ATextFileIsImportedWholeAndAMissingOneImportsNothing)
{
    test_support::ScratchFile file("outline-import", ".txt");
    {
        // Binary mode keeps the mixed line ends (LF, CR LF and CR) as written; each must end
        // exactly one line.
        std::ofstream out(file.Path(), std::ios::binary);
        out << "Sales\n\tNorth\r\n\tSouth\n\t\tStores\rCosts\n";
    }
    FileParamRec record;
    Str255 name{};
    // A Pascal string: the length byte comes first, so the path must fit in 255 bytes.
    name[0] = uint8_t(file.Path().size());
    std::memcpy(name + 1, file.Path().data(), name[0]);
    ASSERT_EQ(FSMakeFSSpec(0, 0, name, &record.spec), noErr);
    EXPECT_EQ(ImportIntoOutline(0, &record), 1);
    Expect({{0, "Sales", kPage}, {1, "North", kBullet}, {1, "South", kBullet}, {2, "Stores", kBullet}, {0, "Costs", kPage}},
           "file");

    const std::string gone = file.Path() + ".missing";
    name[0] = uint8_t(gone.size());
    std::memcpy(name + 1, gone.data(), name[0]);
    // No file has this name, so the result is not held to noErr as above. The import still returns
    // 1, and the count of 5 shows that nothing was added.
    FSMakeFSSpec(0, 0, name, &record.spec);
    EXPECT_EQ(ImportIntoOutline(0, &record), 1);
    EXPECT_EQ(OutlineItemCount(outline), 5);
}

TEST_F(OutlineImport, ALineThatCannotBeStoredStopsThePasteWithTheItemsBeforeIt)
{
    AddPage();
    // Taken right before the paste, so a different text afterwards can come only from the paste.
    const std::string before = LastUnshownAlertText();
    // The outline's edges are both 0: every byte of the long line is a line of its own, more than a text holds.
    Paste("A\r\t" + std::string(kTXMaxLines + 10, 'x') + "\rC\r", kPasteFromFile);
    // "C" would fit but is absent too: the paste ends at the failing line instead of skipping it.
    Expect({{0, "Page", kPage}, {0, "A", kPage}}, "stopped");
    EXPECT_NE(LastUnshownAlertText(), before);
}

}  // namespace
