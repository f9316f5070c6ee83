// SlideDeck.h - a presentation made in a document for tests as a user makes one: drawing pages made by the
// new-page command (each with its outline page item), titled "Slide k" in the outline, each with a 24-point
// title "Title of slide k" and a rectangle, the sorter following the outline as its views make it; slides left
// out of the show; speaker notes typed into the outline under their slides.
#pragma once

#include "document/notebook/Notebook.h"
#include "document/notebook/SheetMenus.h"
#include "document/slides/SlideManagement.h"
#include "document/slides/SlideOrder.h"
#include "document/slides/Slides.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/outline/OutlineEditing.h"
#include "document/windows/outline/OutlineItems.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/elements/ChartLabels.h"
#include "drawing/elements/LabelText.h"
#include "tests/document/windows/ChartPageFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace test_support {

class SlideDeck {
public:
    explicit SlideDeck(DocWindow window) : window_(window) { EXPECT_GT(GetASorter(1), 0); }

    Handle Notebook() const { return WindowNotebook(window_); }
    SorterRec& Record() const { return *reinterpret_cast<SorterRec*>(*GetSorterHandle()); }
    const std::vector<int16_t>& Pages() const { return pages_; }

    // n more slides.
    void Add(int n)
    {
        for (int i = 0; i < n; ++i) {
            ASSERT_EQ(ChooseNewSheet(kSheetMenuDrawing), 1);
            const int16_t id = NotebookHeader(Notebook())->lastDrawingId;
            chart_page::ChartPage::AddRect(window_, 100, 100, 300, 400);
            const std::string number = std::to_string(pages_.size() + 1);
            AddTitle("Title of slide " + number);
            const std::string name = "Slide " + number;
            unsigned char title[64] = {uint8_t(name.size())};
            std::memcpy(title + 1, name.data(), name.size());
            ASSERT_TRUE(SetOutlinerPTitle(window_, id, title));
            pages_.push_back(id);
        }
        FollowOutline();
    }
    // Slide k (from 1) left out of the show.
    void LeaveOut(int k)
    {
        DrawRec* rec = Drawing(pages_.at(size_t(k - 1)));
        ASSERT_TRUE(rec);
        rec->flags |= kDrawRecLeftOutOfShow;
    }
    // The notes given for slide k (from 1), each typed into the outline as an item under the slide's page item.
    void Outline(const std::vector<std::pair<int, std::string>>& notes)
    {
        gOut = GetOutlineHandleV2(Notebook(), GetOutlinerIndex(Notebook()));
        ASSERT_TRUE(gOut);
        for (const auto& [slide, text] : notes) {
            const int16_t page = PageItem(pages_.at(size_t(slide - 1)));
            ASSERT_GE(page, 0);
            ASSERT_EQ(MakeAnotherItem(window_, gOut, page, text.data(), int32_t(text.size()), 1), 1);
            OutlineItemRec* item = OutlineItemPtr(gOut, int16_t(page + 1));
            item->flags = (item->flags & ~kOutlineItemKinds) | kOutlineItemNote;
            FixupOutlineStarts(gOut);
        }
        SetOutlinerDirty(1);
        FollowOutline();
    }

private:
    DrawRec* Drawing(int16_t id) const
    {
        for (int16_t i = 0; DrawRec* rec = NotebookDrawingAt(Notebook(), i); ++i)
            if (rec->id == id)
                return rec;
        return nullptr;
    }
    // The index of the outline's page item of the page, -1 when none.
    static int16_t PageItem(int16_t pageId)
    {
        for (int16_t i = 0; i < OutlineItemCount(gOut); ++i)
            if (const OutlineItemRec* item = OutlineItemPtr(gOut, i);
                item && (item->flags & kOutlineItemPage) && item->pageId == pageId)
                return i;
        return -1;
    }
    // The sorter's entries made to follow the outline, as its views make them.
    static void FollowOutline()
    {
        gSorterList = GetSorterHandle();
        gOut = GetOutlineHandleV2(GetCurrentNoteBook(), GetOutlinerIndex(GetCurrentNoteBook()));
        ASSERT_EQ(UpdateSorterList(), 1);
        SortSlides();
    }
    // A label without a box at (72, 60) points of the page in front.
    void AddTitle(const std::string& text)
    {
        ElementTableHandle table = WindowDrawingTable(window_);
        ProcPtr proc = 0;
        ToolToClass(kDrawingTypeLabel, &proc);
        const int16_t label = MakeNewElement(window_, table, kDrawingTypeLabel, proc);
        ASSERT_GE(label, 0);
        ElementRec* e = ElementAt(table, label);
        e->attr.text = TextElement{};
        e->attr.text.font = 21;
        e->attr.text.size = 24;
        e->attr.text.color = 1;
        e->attr.text.option2 = 1;
        ASSERT_EQ(AddChartLabel(table, text, label, 0), noErr);
        e = ElementAt(table, label);
        OffsetLabel(e, 72 * 256, 60 * 256);
        e->flags &= ~uint32_t(kElemFlagSelected);
    }
    DocWindow window_;
    std::vector<int16_t> pages_;
};

}  // namespace test_support
