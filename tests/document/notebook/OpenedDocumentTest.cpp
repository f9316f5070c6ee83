// OpenedDocumentTest.cpp - a document read from its file and given its window (the data-sheet window's
// kMsgOld): a damaged outline is repaired with an alert, a page the outline lost gets its item again, the
// slides follow the page items, the outliner saved in front opens its first item for typing; the
// document so opened saves as the file it opens from, and closing it lets its file go.
#include "UI_Sources/UIFile/NavServices.h"
#include "UI_Sources/UIFile/NotebookFile.h"
#include "document/notebook/SheetMenus.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "document/slides/Slides.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/outline/OutlineItems.h"
#include "drawing/core/ElementTable.h"
#include "fileio/sheetrecords/StoredCells.h"
#include "text/BulletText.h"
#include "shell/DocumentCommand.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/ScratchFiles.h"
#include "tests/support/TextRecordFixture.h"
#include "tests/support/WindowFixture.h"
#include "tests/support/render/ElementRender.h"
#include "drawing/core/DrawingSetup.h"
#include "toolbox/display/headless/HeadlessModalScript.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using test_support::DataDocumentFixture;
using test_support::ScratchFolder;

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Whether a descriptor of this process names the file at path.
bool HoldsOpen(const std::string& path)
{
    const std::filesystem::path file = std::filesystem::canonical(path);
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        if (std::filesystem::read_symlink(entry.path(), error) == file)
            return true;
    }
    return false;
}

OutlineItemRec ItemOf(int16_t i)
{
    OutlineItemRec r{};
    EXPECT_TRUE(GetOutlineItem(gOut, i, &r)) << i;
    return r;
}

class OpenedDocument : public ::testing::Test {
protected:
    void TearDown() override
    {
        while (GetCurrentDocumentWindow() && GetCurrentDocumentWindow() != doc.window)
            DataWindClass(kMsgClose, GetCurrentDocumentWindow(), nullptr);
    }
    // Closes the front document and opens the file at path as a user's Open does; with outlinerInFront
    // the notebook read has the outliner as its current sheet when its window is made (as a file saved
    // while the outliner view was in front has).
    void Reopen(const std::string& path, bool outlinerInFront = false)
    {
        DataWindClass(kMsgClose, GetCurrentDocumentWindow(), nullptr);
        if (!GetCurrentDocumentWindow() || !GetWindowState(doc.window))
            doc.window = 0;
        FileParamRec record{};
        Str255 name{};
        name[0] = uint8_t(path.size());
        std::memcpy(name + 1, path.data(), path.size());
        ASSERT_EQ(FSMakeFSSpec(0, 0, name, &record.spec), noErr);
        if (!outlinerInFront) {
            ASSERT_EQ(LoadNotebook(&record), 1);
            return;
        }
        ASSERT_EQ(DataWindClass(kMsgRead, GetCurrentDocumentWindow(), &record), 1);
        ASSERT_TRUE(LoadedNoteBook);
        NoteBookRec* nb = NotebookHeader(LoadedNoteBook);
        nb->currentSheetIndex = GetOutlinerIndex(LoadedNoteBook);
        nb->currentSheetId = GetOutlinerID(LoadedNoteBook);
        WindowCreationRec creation{};
        creation.kind = kWindowKindData;
        creation.title[0] = 1;
        creation.title[1] = 'D';
        ASSERT_EQ(DataWindClass(kMsgOld, DocWindow(uint16_t(kDocumentVersion)), &creation), 1);
    }
    // Two drawing pages with their page items (texts stored under their ids), the sorter with a slide for
    // each.
    void MakePages()
    {
        pageA = NewPage();
        pageB = NewPage();
        ASSERT_EQ(OutlineItemCount(gOut), 2);
        Handle texts = OutlineTextList(gOut);
        for (int16_t i = 0; i < 2; ++i) {
            TXHandle tx = test_support::MakeTextRecord(i == 0 ? "First" : "Second", LargeRectRec{0, 5632, 4096, 102400});
            ASSERT_TRUE(tx);
            ASSERT_EQ(SetTxItem(ItemOf(i).itemId, tx, texts), 1);
            TXDispose(tx);
        }
        Handle sorter = GetSorterHandle();
        ASSERT_TRUE(sorter);
        SetHandleSize(sorter, Size(sizeof(SorterRec) + 2 * sizeof(SorterSlideRec)));
        std::memset(*sorter + sizeof(SorterRec), 0, 2 * sizeof(SorterSlideRec));
        reinterpret_cast<SorterRec*>(*sorter)->slideCount = 2;
        for (int16_t i = 0; i < 2; ++i) {
            SorterSlideAt(sorter, i)->slideId = ItemOf(i).itemId;
            SorterSlideAt(sorter, i)->sheetId = i == 0 ? pageA : pageB;
        }
    }
    int16_t NewPage()
    {
        EXPECT_EQ(ChooseNewSheet(kSheetMenuDrawing), 1);
        return NotebookHeader(doc.Notebook())->lastDrawingId;
    }

    ScratchFolder folder{"opened-document"};
    DataDocumentFixture doc;
    int16_t pageA = 0, pageB = 0;
};

TEST_F(OpenedDocument, ADamagedOutlineIsRepairedAndTheOutlinerOpensItsFirstItem)
{
    MakePages();
    // The first item has lost its id, and the outline its second page's item.
    const int16_t firstId = ItemOf(0).itemId, secondId = ItemOf(1).itemId;
    std::memset(*gOut + 26, 0, 2);
    const int16_t one = 1;
    std::memcpy(*gOut + 24, &one, 2);
    SetHandleSize(gOut, 26 + 22);
    SorterSlideAt(GetSorterHandle(), 0)->slideId = 0;
    const std::string path = folder.Path("damaged.qv7");
    ASSERT_EQ(SaveFrontDocumentTo(path), "");

    HeadlessResetInput();
    HeadlessScriptModal(HeadlessModal().Answer(1));
    Reopen(path, true);
    const std::vector<HeadlessModalOpening> alerts = HeadlessModalLog();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE((alerts[0].title + alerts[0].text).find("damaged"), std::string::npos);

    ASSERT_TRUE(gOut);
    ASSERT_EQ(OutlineItemCount(gOut), 2);
    // The lost id is the text no item used; the second page is named again, with a new id.
    EXPECT_TRUE(ItemOf(0).itemId == firstId || ItemOf(0).itemId == secondId);
    EXPECT_EQ(+ItemOf(0).pageId, pageA);
    EXPECT_EQ(+ItemOf(1).pageId, pageB);
    EXPECT_TRUE(ItemOf(1).flags & kOutlineItemPage);
    EXPECT_NE(+ItemOf(1).itemId, ItemOf(0).itemId);
    EXPECT_NE(+ItemOf(0).windowState, 0u) << "page items show their drawings";
    EXPECT_EQ(+SorterSlideAt(GetSorterHandle(), 0)->slideId, ItemOf(0).itemId) << "the slides follow";

    // The outliner was in front: its first item is open for typing, its text at the item.
    EXPECT_TRUE(ItemOf(0).flags & kOutlineItemSelected);
    EXPECT_FALSE(ItemOf(1).flags & kOutlineItemSelected);
    int16_t current;
    uint32_t edit;
    std::memcpy(&current, *gOut + 12, 2);
    std::memcpy(&edit, *gOut + 14, 4);
    EXPECT_EQ(current, 0);
    const TXHandle text = TXHandle::FromId(edit);
    ASSERT_TRUE(IsValidHdl(text));
    const char* chars = nullptr;
    int32_t length = 0;
    ASSERT_TRUE(TXGetText(text, &chars, &length));
    EXPECT_EQ(std::string(chars, size_t(length)), "First");
    EXPECT_EQ((**text).destRect.top, ItemOf(0).start + 256);

    // Repaired, the document saves as the file it then opens from (opened as it was, the outliner in front).
    const std::string again = folder.Path("again.qv7"), third = folder.Path("third.qv7");
    ASSERT_EQ(SaveFrontDocumentTo(again), "");
    HeadlessResetInput();
    Reopen(again, true);
    EXPECT_TRUE(HeadlessModalLog().empty()) << "nothing left to repair";
    ASSERT_EQ(SaveFrontDocumentTo(third), "");
    EXPECT_TRUE(ReadAll(again) == ReadAll(third));
}

TEST_F(OpenedDocument, APageItemThatLostItsPageGetsANewOneAndThePageItsOwn)
{
    MakePages();
    const int16_t none = 0;
    std::memcpy(*gOut + 26 + 22 + 16, &none, 2);   // the second item names no page
    std::vector<int16_t> keys;
    for (int16_t i = 0; const DrawRec* d = NotebookDrawingAt(doc.Notebook(), i); ++i)
        keys.push_back(d->order);
    const std::string path = folder.Path("lost.qv7");
    ASSERT_EQ(SaveFrontDocumentTo(path), "");
    HeadlessResetInput();
    Reopen(path);
    EXPECT_TRUE(HeadlessModalLog().empty()) << "no id was damaged";

    Handle notebook = GetCurrentNoteBook();
    ASSERT_EQ(OutlineItemCount(gOut), 3);
    EXPECT_EQ(+ItemOf(0).pageId, pageA);
    const int16_t made = ItemOf(1).pageId;
    EXPECT_TRUE(made != 0 && made != pageA && made != pageB) << made;
    EXPECT_NE(IDtoPDrawHandle(notebook, made, nullptr), 0) << "a page was made for the item";
    EXPECT_EQ(+ItemOf(2).pageId, pageB) << "the page no item named is appended";
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(NotebookDrawingAt(notebook, int16_t(i))->order, keys[i]) << "drawings keep their keys";
}

TEST_F(OpenedDocument, ASoundDocumentWithPagesAndSlidesOpensAndSavesUnchanged)
{
    MakePages();
    const std::string first = folder.Path("first.qv7"), second = folder.Path("second.qv7");
    ASSERT_EQ(SaveFrontDocumentTo(first), "");
    HeadlessResetInput();
    Reopen(first);
    EXPECT_TRUE(HeadlessModalLog().empty());
    ASSERT_EQ(OutlineItemCount(gOut), 2);
    EXPECT_EQ(SorterSlideCount(GetSorterHandle()), 2);
    ASSERT_EQ(SaveFrontDocumentTo(second), "");
    EXPECT_TRUE(ReadAll(first) == ReadAll(second)) << "a document opened and saved again is the same file";
}

// The cells remembered as stored in the file read, and the file they hold open, go as the document closes.
TEST_F(OpenedDocument, ClosingADocumentLetsGoOfTheFileItWasReadFrom)
{
    const std::string path = folder.Path("held.qv7");
    const size_t before = QVIO::StoredCellsCount();
    // The saved document's data sheet copies from its new file from now on; the same sheet read again
    // (the saved document closed first) does as well.
    ASSERT_EQ(SaveFrontDocumentTo(path), "");
    ASSERT_EQ(QVIO::StoredCellsCount(), before + 1);
    Reopen(path);
    ASSERT_EQ(QVIO::StoredCellsCount(), before + 1);
    ASSERT_TRUE(HoldsOpen(path));
    DataWindClass(kMsgClose, GetCurrentDocumentWindow(), nullptr);
    doc.window = 0;
    // Looked at before the count, which drops entries of blocks no longer live on its way.
    EXPECT_FALSE(HoldsOpen(path)) << "the closed document's file is still open";
    EXPECT_EQ(QVIO::StoredCellsCount(), before);
}

// A styled item text (a bold run, tab stops, a selection, right alignment) packed, saved, opened and unpacked: the
// same runs, lines, ruler, selection and flags, byte for byte.
TEST_F(OpenedDocument, AStyledTextComesBackAsItWasSaved)
{
    MakePages();
    Handle texts = OutlineTextList(gOut);
    const int16_t id = ItemOf(0).itemId;
    TXHandle text = GetTxItem(0, id, texts);
    ASSERT_TRUE(text);
    ASSERT_TRUE(TXSet(text, "Styled\titem text", 16));
    RuleRecord ruler = TXDefaultRuler();
    ruler.tabCount = 1;
    std::string rulerBytes(reinterpret_cast<const char*>(&ruler), sizeof ruler);
    const TabRecord stop{9216, 2, 0};
    rulerBytes.append(reinterpret_cast<const char*>(&stop), sizeof stop);
    ASSERT_EQ(TXSetRuler(text, rulerBytes.data(), int32_t(rulerBytes.size())), noErr);
    TXSetSelect(text, 7, 11);
    FmtRecord bold{};
    TXModFormat(text, &bold, kTXModBold | kTXModUnderline);
    (**text).flags |= kTXFlagAlignRight;
    TXSetSelect(text, 3, 9);
    ASSERT_EQ(SetTxItem(id, text, texts), 1);
    Handle before = TXPack(text);
    TXDispose(text);
    const std::string path = folder.Path("styled.qv7");
    ASSERT_EQ(SaveFrontDocumentTo(path), "");
    HeadlessResetInput();
    Reopen(path);

    TXHandle opened = GetTxItem(0, id, OutlineTextList(gOut));
    ASSERT_TRUE(opened);
    EXPECT_EQ((**opened).formatCount, 4);
    EXPECT_EQ((**opened).selStart, 3);
    EXPECT_EQ((**opened).selEnd, 9);
    Handle after = TXPack(opened);
    ASSERT_TRUE(before && after);
    EXPECT_EQ(std::string(*before, size_t(GetHandleSize(before))), std::string(*after, size_t(GetHandleSize(after))));
    TXDispose(opened);
    DisposeHandle(before);
    DisposeHandle(after);
}

// A document of a sorter and an outline only, the sorter in front: no data sheet and no page to show. It opens
// on its outline, and the data view never takes the sorter for a sheet of cells (drawing its window read the
// sorter's record as a cell block, past its end).
TEST_F(OpenedDocument, ADocumentWithNoDataSheetAndNoPageOpensOnItsOutline)
{
    const std::string path = folder.Path("sorter-and-outline.qv7");
    std::ofstream(path, std::ios::binary) << ReadAll(std::string(CORVANTINE_SOURCE_DIR) +
                                                     "/tests/document/notebook/fixtures/sorter-and-outline-only.qv7");
    HeadlessResetInput();
    HeadlessScriptModal(HeadlessModal().ClickControl(FOUR_CHAR_CODE("flbm"), kFileLibMsgOK));   // an older file's notice
    Reopen(path);
    const DocWindow window = GetCurrentDocumentWindow();
    ASSERT_TRUE(window);
    EXPECT_FALSE(IsDataWindow(window));
    SheetRef front;
    GetFrontSheet(window, &front);
    EXPECT_EQ(front.kind, kSheetOutliner);
    EXPECT_EQ(front.id, GetOutlinerID(WindowNotebook(window)));
    DrawWindowContent(window);   // the outline's view draws, not cells
}

// A document saved by the build before this text engine: its outline items' texts and a bullet text on a page
// in that build's packed form. Opened, every text is whole; the bullet text keeps its levels.
TEST_F(OpenedDocument, TextsOfTheEarlierBuildOpenWhole)
{
    const std::string path = folder.Path("earlier.qv7");
    std::ofstream(path, std::ios::binary)
        << ReadAll(std::string(CORVANTINE_SOURCE_DIR) + "/tests/document/notebook/fixtures/earlier-texts.qv7");
    HeadlessResetInput();
    Reopen(path);
    ASSERT_TRUE(gOut);
    ASSERT_EQ(OutlineItemCount(gOut), 2);
    const char* names[] = {"First", "Second"};
    for (int16_t i = 0; i < 2; ++i) {
        TXHandle text = GetTxItem(0, ItemOf(i).itemId, OutlineTextList(gOut));
        ASSERT_TRUE(text) << i;
        EXPECT_EQ(test_support::TextOf(text), names[i]);
        EXPECT_GE((**text).lineCount, 1);
        TXDispose(text);
    }
    Handle notebook = GetCurrentNoteBook();
    TXHandle bullets;
    for (int16_t d = 0; const DrawRec* page = NotebookDrawingAt(notebook, d); ++d) {
        const ElementTableHandle table(page->elements);
        for (int16_t e = 0; IsElementTable(table) && e < (**table).capacity && !bullets; ++e)
            if (ElementAt(table, e)->type == kDrawingTypeTXBullet)
                bullets = TXUnpack(0, ElementAt(table, e)->data);
    }
    ASSERT_TRUE(bullets) << "the bullet text unpacks";
    EXPECT_EQ(test_support::TextOf(bullets), "One\rTwo\rThree");
    BulletBlockHead head;
    BulletParaRec paragraphs[255];
    ASSERT_TRUE(GetBulletBlock(bullets, &head, paragraphs));
    ASSERT_EQ(head.count, 3);
    EXPECT_EQ(paragraphs[2].level, 2);
    EXPECT_EQ((**bullets).lineCount, 3);
    TXDispose(bullets);
}

namespace {

// Types text into a record key by key: "*" toggles bold at the caret, "^" superscript, as a user's style
// commands between keys do.
void TypeInto(TXHandle text, const std::string& keys)
{
    for (char c : keys) {
        FmtRecord change{};
        if (c == '*')
            TXModFormat(text, &change, kTXModBold);
        else if (c == '^')
            TXModFormat(text, &change, kTXModSuperscript);
        else
            TXKey(text, uint8_t(c));
    }
}

render_support::Picture Drawn(TXHandle text, test_support::WindowFixture& window)
{
    SetPort(window.Port());
    const Rect all = {0, 0, 300, 400};
    EraseRect(&all);
    const LargeRectRec updateWas = LUpdateRect;
    LUpdateRect = LargeRectRec{0, 0, 300 * 256, 400 * 256};
    const uint16_t flags = (**text).flags;
    (**text).flags = uint16_t((flags | kTXFlagSetUp) & ~kTXFlagActive);
    const DocWindow was = (**text).window;
    (**text).window = window.window;
    TXDraw(text, nullptr);
    (**text).window = was;
    (**text).flags = flags;
    LUpdateRect = updateWas;
    return render_support::ReadPort(window.window);
}

}  // namespace

// A styled text typed key by key (bold and a superscript switched on and off at the caret, a tab, returns, a
// correction with backspace) draws as its reference picture, is saved as an item's text, and opened draws the
// same.
TEST_F(OpenedDocument, ATypedStyledTextDrawsSavesOpensAndDrawsTheSame)
{
    MakePages();
    Handle texts = OutlineTextList(gOut);
    const int16_t id = ItemOf(0).itemId;
    const LargeRectRec r{5 * 256, 5 * 256, 250 * 256, 390 * 256};
    const LargeRectRec rects[2] = {r, r};
    FmtRecord f{};
    f.font = kFontFamilyHelvetica;
    f.size = 14;
    f.color = 1;
    TXHandle text = TXNew(0, rects, &f, nullptr);
    ASSERT_TRUE(text && TXSet(text, "", 0));
    TypeInto(text, "A *bold* claim\rE = mc^2^ holds\tafter a tab\rTypoo\x08 fixed, and a line long enough to wrap "
                   "onto the next one.");
    EXPECT_EQ(test_support::TextOf(text),
              "A bold claim\rE = mc2 holds\tafter a tab\rTypo fixed, and a line long enough to wrap onto the next one.");
    test_support::WindowFixture window;
    const render_support::Picture typed = Drawn(text, window);
    const render_support::GoldenResult golden =
        render_support::CompareWithGolden(typed, "tests/document/notebook/golden/typed-styled-text.png");
    EXPECT_TRUE(golden.matches) << golden.message;

    ASSERT_EQ(SetTxItem(id, text, texts), 1);
    TXDispose(text);
    const std::string path = folder.Path("typed.qv7");
    ASSERT_EQ(SaveFrontDocumentTo(path), "");
    HeadlessResetInput();
    Reopen(path);
    TXHandle opened = GetTxItem(0, id, OutlineTextList(gOut));
    ASSERT_TRUE(opened);
    EXPECT_EQ(render_support::DifferentPixels(typed, Drawn(opened, window), 0), 0) << "drawn the same once opened";
    TXDispose(opened);
}

}  // namespace
