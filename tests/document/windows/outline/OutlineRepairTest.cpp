// OutlineRepairTest.cpp - the outline of a document just read made sound: item ids repaired (shared ids,
// ids below 1, items without texts), the sorter's slides renamed after the page items, drawing pages
// without an item given one, page items showing their drawings' window states; and an item opened for
// editing and closed again.
#include "document/windows/outline/OutlineItems.h"

#include "core/SparseList.h"
#include "document/notebook/Notebook.h"
#include "document/slides/Slides.h"
#include "document/windows/DocumentWindows.h"
#include "framework/Alerts.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr Size kHeader = 26, kItem = 22;

struct Item {
    int16_t id;
    int8_t level;
    uint32_t flags;
    int16_t pageId = 0;
    int32_t height = 1024;
};

class OutlineRepair : public ::testing::Test {
protected:
    test_support::WindowFixture window;
    test_support::NotebookFixture book{window};

    int16_t OutlinerIndex() const { return GetOutlinerIndex(book.notebook); }
    Handle Outline() const { return NotebookSheetAt(book.notebook, OutlinerIndex())->extra; }
    Handle Texts() const { return NotebookSheetAt(book.notebook, OutlinerIndex())->content; }

    // The outliner's outline holds these items (starts left 0), the next item id next; the text list the
    // header names is the sheet's.
    void SetItems(const std::vector<Item>& items, int16_t next)
    {
        Handle outline = Outline();
        SetHandleSize(outline, Size(kHeader + kItem * items.size()));
        ASSERT_EQ(MemError(), noErr);
        const int16_t count = int16_t(items.size());
        std::memcpy(*outline + 24, &count, 2);
        std::memcpy(*outline + 22, &next, 2);
        const uint32_t texts = Texts().Id();
        std::memcpy(*outline + 18, &texts, 4);
        for (size_t i = 0; i < items.size(); ++i) {
            OutlineItemRec r{};
            r.itemId = items[i].id;
            r.level = items[i].level;
            r.flags = items[i].flags;
            r.pageId = items[i].pageId;
            r.height = items[i].height;
            std::memcpy(*outline + kHeader + kItem * i, &r, sizeof r);
        }
    }
    // A one-line text stored as item id's text.
    void AddText(int16_t id, const std::string& text)
    {
        LargeRectRec rect{0, 0, 4096, 102400};
        const LargeRectRec rects[2] = {rect, rect};
        TXHandle tx = TXNew(0, rects, nullptr, nullptr);
        ASSERT_TRUE(tx);
        ASSERT_TRUE(TXSet(tx, text.data(), int32_t(text.size())));
        ASSERT_EQ(SetTxItem(id, tx, Texts()), 1);
        TXDispose(tx);
    }
    OutlineItemRec At(int16_t i) const
    {
        OutlineItemRec r{};
        EXPECT_TRUE(GetOutlineItem(Outline(), i, &r));
        return r;
    }
    std::vector<int16_t> Ids() const
    {
        std::vector<int16_t> ids;
        for (int16_t i = 0; i < OutlineItemCount(Outline()); ++i)
            ids.push_back(At(i).itemId);
        return ids;
    }
    template <typename T>
    T Header(Size at) const
    {
        T v;
        std::memcpy(&v, *Outline() + at, sizeof v);
        return v;
    }
    std::string TextOf(int16_t id) const
    {
        TXHandle text = GetTxItem(0, id, Texts());
        const char* p = nullptr;
        int32_t n = 0;
        const bool got = text && TXGetText(text, &p, &n);
        std::string s = got ? std::string(p, size_t(n)) : std::string();
        TXDispose(text);
        return s;
    }
    // The sorter record holds count slides, each with slide id 0.
    Handle SorterWithSlides(int16_t count)
    {
        Handle sorter = GetSorterHandle();
        EXPECT_TRUE(sorter);
        SetHandleSize(sorter, Size(sizeof(SorterRec) + sizeof(SorterSlideRec) * size_t(count)));
        std::memset(*sorter + sizeof(SorterRec), 0, sizeof(SorterSlideRec) * size_t(count));
        reinterpret_cast<SorterRec*>(*sorter)->slideCount = count;
        return sorter;
    }
};

TEST(OutlineIds, TheNextUnusedTextIsTheFirstFromTheStartThatExistsAndNoItemUses)
{
    const int16_t existing[] = {1, 0, 1, 1, 1};
    int16_t used[] = {0, 0, 1, 0, 0};
    struct Step {
        int16_t start, n, expected;
    } const steps[] = {
        {0, 5, 0},    // index 0 exists and is free
        {0, 5, 3},    // 0 is now used, 1 has no text, 2 was used
        {4, 4, -1},   // nothing from 4 below n = 4
        {-2, 5, 4},   // a negative start is 0
        {0, 5, -1},   // every text is used
    };
    for (const Step& s : steps)
        EXPECT_EQ(GetNextUnusedID(existing, used, s.start, s.n), s.expected) << s.start << " " << s.n;
    EXPECT_EQ((std::vector<int16_t>(used, used + 5)), (std::vector<int16_t>{1, 0, 1, 1, 1}));
    EXPECT_EQ(GetNextUnusedID(nullptr, used, 0, 5), -1);
}

TEST_F(OutlineRepair, DamagedIdsTakeTheUnusedTextsAndTheSlidesFollowThePageItems)
{
    for (int16_t id : {1, 2, 3, 4})
        AddText(id, "text " + std::to_string(id));
    // Item 1 shares item 0's id, item 2 has none, item 3 names no text, item 4 has a text no item uses
    // after the repair, item 5 is a second id below 1 when every text is taken.
    SetItems({{1, 0, kOutlineItemPage, 7},
              {1, 1, kOutlineItemBullet},
              {0, 0, kOutlineItemPage, 8},
              {9, 1, kOutlineItemBullet},
              {-4, 1, kOutlineItemBullet}},
             5);
    Handle sorter = SorterWithSlides(3);
    SorterSlideAt(sorter, 2)->slideId = 77;

    HeadlessResetInput();
    HeadlessScriptModal(HeadlessModal().Answer(1));
    EXPECT_EQ(FixSquashSparseListBug(book.notebook, OutlinerIndex()), 1);
    EXPECT_EQ(gOut, Outline()) << "the outline is made current";
    const std::vector<HeadlessModalOpening> alerts = HeadlessModalLog();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE((alerts[0].title + alerts[0].text).find("damaged"), std::string::npos) << alerts[0].text;
    EXPECT_EQ(Ids(), (std::vector<int16_t>{1, 2, 3, 4, -4})) << "the last keeps its id: no text is left";
    EXPECT_EQ(TextOf(2), "text 2") << "texts stay under their ids";
    EXPECT_GT(Header<int16_t>(22), 4) << "the next item id stays above every id given";
    EXPECT_EQ(SorterSlideAt(sorter, 0)->slideId, 1);
    EXPECT_EQ(SorterSlideAt(sorter, 1)->slideId, 3);
    EXPECT_EQ(SorterSlideAt(sorter, 2)->slideId, 77) << "more slides than page items: the rest stay";

    // Texts are put back at their items' levels, and the starts are running sums.
    TXHandle bullet = GetTxItem(0, 2, Texts());
    ASSERT_TRUE(bullet);
    EXPECT_EQ((**bullet).destRect.left, Header<int32_t>(0) + 5632);
    EXPECT_EQ((**bullet).destRect.right, Header<int32_t>(4));
    TXDispose(bullet);
    EXPECT_EQ(+At(3).start, 3 * 1024);
    EXPECT_EQ(Header<int32_t>(8), 5 * 1024);
}

TEST_F(OutlineRepair, AnOutlineWithSoundIdsIsLeftAsItIs)
{
    AddText(1, "page");
    AddText(2, "bullet");
    SetItems({{1, 0, kOutlineItemPage, 7}, {2, 1, kOutlineItemBullet}, {5, 1, kOutlineItemBullet}}, 6);
    const std::vector<char> outline(*Outline(), *Outline() + GetHandleSize(Outline()));
    const std::vector<char> texts(*Texts(), *Texts() + GetHandleSize(Texts()));
    HeadlessResetInput();
    EXPECT_EQ(FixSquashSparseListBug(book.notebook, OutlinerIndex()), 1);
    EXPECT_TRUE(std::vector<char>(*Outline(), *Outline() + GetHandleSize(Outline())) == outline)
        << "an item without a text is no damage";
    EXPECT_TRUE(std::vector<char>(*Texts(), *Texts() + GetHandleSize(Texts())) == texts);
    EXPECT_TRUE(HeadlessModalLog().empty()) << "and nobody is told";
}

TEST_F(OutlineRepair, PagesWithoutItemsGetThemAndPageItemsShowTheirDrawings)
{
    const Handle marker = Handle::FromId(kNoWindowMarker);
    const int16_t named = book.AddDrawing(0, nullptr, marker);
    const int16_t background = book.AddDrawing(kDrawRecBackground, nullptr, marker);
    const int16_t unnamed = book.AddDrawing(0, nullptr, marker);
    const int16_t layout = book.AddDrawing(kDrawRecTemplate, nullptr, marker);
    AddText(1, "first");
    // The item of the first page has lost its page flag: it names the page all the same.
    SetItems({{1, 0, kOutlineItemBullet, named}, {2, 1, kOutlineItemBullet}}, 3);

    EXPECT_EQ(FixupOutliner(book.notebook), 1);
    ASSERT_EQ(OutlineItemCount(Outline()), 3);
    EXPECT_EQ(+At(0).flags, kOutlineItemBullet | kOutlineItemPage);
    EXPECT_EQ(+At(0).windowState, kNoWindowMarker);
    EXPECT_EQ(+At(1).windowState, 0u) << "not a page";
    EXPECT_EQ(+At(2).pageId, unnamed) << "the page no item named is appended";
    EXPECT_EQ(+At(2).level, 0);
    EXPECT_TRUE(At(2).flags & kOutlineItemPage);
    EXPECT_EQ(+At(2).windowState, kNoWindowMarker);
    EXPECT_EQ(+At(2).itemId, 3) << "with the next item id";
    for (int16_t i = 0; i < 3; ++i) {
        EXPECT_NE(+At(i).pageId, background);
        EXPECT_NE(+At(i).pageId, layout);
    }

    EXPECT_EQ(FixupOutliner(book.notebook), 1);
    EXPECT_EQ(OutlineItemCount(Outline()), 3) << "a second run finds every page named";
}

TEST_F(OutlineRepair, ANotebookWithoutAnOutlinerGetsOneWithItsPages)
{
    const int16_t page = book.AddDrawing(0);
    NotebookSheetAt(book.notebook, OutlinerIndex())->flags = kSheetFlagText;   // no outliner any more
    book.Book().outlinerId = -1;
    ASSERT_LT(GetOutlinerIndex(book.notebook), 0);
    EXPECT_EQ(FixupOutliner(book.notebook), 1);
    ASSERT_GE(GetOutlinerIndex(book.notebook), 0);
    EXPECT_EQ(gOut, Outline());
    ASSERT_EQ(OutlineItemCount(gOut), 1);
    EXPECT_EQ(+At(0).pageId, page);
}

TEST_F(OutlineRepair, AnItemOpensForEditingAtItsPlaceAndClosesStoringItsText)
{
    for (int16_t id = 1; id <= 5; ++id)
        AddText(id, "item " + std::to_string(id));
    SetItems({{1, 0, kOutlineItemPage | kOutlineItemHilited, 7},
              {2, 1, kOutlineItemBullet | kOutlineItemSelected},
              {3, 1, kOutlineItemBullet | kOutlineItemHidden},
              {4, 1, kOutlineItemBullet | kOutlineItemHilited},
              {5, 1, kOutlineItemBullet}},
             6);
    InitFlags(Outline());
    EXPECT_EQ(+At(0).flags, kOutlineItemPage);
    EXPECT_EQ(+At(1).flags, kOutlineItemBullet);
    EXPECT_EQ(+At(2).flags, kOutlineItemBullet | kOutlineItemHidden) << "only the hilite and open flags go";
    EXPECT_EQ(+At(3).flags, kOutlineItemBullet);

    // Item 7 of five opens item 4, its text moved down to it.
    const int32_t start = 3072;
    std::memcpy(*Outline() + kHeader + kItem * 4 + 8, &start, 4);
    EXPECT_EQ(SelectOutlineItem(Outline(), 7, 1), 0);
    EXPECT_EQ(Header<int16_t>(12), 4);
    EXPECT_TRUE(At(4).flags & kOutlineItemSelected);
    const TXHandle first = TXHandle::FromId(Header<uint32_t>(14));
    ASSERT_TRUE(IsValidHdl(first));
    EXPECT_EQ((**first).destRect.top, 3072 + 256);
    EXPECT_EQ((**first).frameRect.top, 3072 + 256);
    EXPECT_TRUE((**first).flags & kTXFlagQuickDraw);

    // Opening another closes the first: one edit text at a time.
    EXPECT_EQ(SelectOutlineItem(Outline(), -3, 0), 0);
    EXPECT_EQ(Header<int16_t>(12), 0);
    EXPECT_FALSE(At(4).flags & kOutlineItemSelected);
    EXPECT_FALSE(IsValidHdl(first)) << "the first edit text is gone";
    const TXHandle edit = TXHandle::FromId(Header<uint32_t>(14));
    ASSERT_TRUE(IsValidHdl(edit));

    // Typing changes the edit text; closing stores it at top 0 and records no item.
    ASSERT_TRUE(TXSet(edit, "typed", 5));
    gOut = Outline();
    EXPECT_EQ(SaveOutlineItem(), 1);
    EXPECT_EQ(TextOf(1), "typed");
    DeSelectOutlineItem();
    EXPECT_EQ(Header<int16_t>(12), -1);
    EXPECT_EQ(Header<uint32_t>(14), 0u);
    EXPECT_FALSE(IsValidHdl(edit));
    EXPECT_FALSE(At(0).flags & kOutlineItemSelected);
    TXHandle stored = GetTxItem(0, 1, Texts());
    ASSERT_TRUE(stored);
    EXPECT_EQ((**stored).destRect.top, 0) << "stored texts lie at top 0";
    TXDispose(stored);
    EXPECT_EQ(SaveOutlineItem(), 1) << "no item open";
}

TEST_F(OutlineRepair, AnEmptyOutlineOrAMissingTextOpensNoEditText)
{
    SetItems({}, 1);
    EXPECT_EQ(SelectOutlineItem(Outline(), 0, 0), 0);
    EXPECT_EQ(Header<int16_t>(12), -1) << "nothing recorded";
    EXPECT_EQ(Header<uint32_t>(14), 0u);

    SetItems({{3, 0, kOutlineItemPage, 7}}, 4);   // no text under id 3
    std::memset(*Outline() + 12, 0xFF, 2);
    EXPECT_EQ(SelectOutlineItem(Outline(), 0, 0), 0);
    EXPECT_EQ(Header<int16_t>(12), 0) << "the index stays recorded";
    EXPECT_EQ(Header<uint32_t>(14), 0u);

    // A sheet's edit text goes with the sheet.
    AddText(3, "page");
    EXPECT_EQ(SelectOutlineItem(Outline(), 0, 0), 0);
    const TXHandle edit = TXHandle::FromId(Header<uint32_t>(14));
    ASSERT_TRUE(IsValidHdl(edit));
    DisposeOutlineEditText(Outline());
    EXPECT_FALSE(IsValidHdl(edit));
    EXPECT_EQ(Header<uint32_t>(14), 0u);
    EXPECT_EQ(Header<int16_t>(12), -1);
    DisposeOutlineEditText(nullptr);
}

}  // namespace
