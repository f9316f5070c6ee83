// SlideDeck.h - a presentation made in a document for tests: drawing pages named "Slide k", each with a
// 24-point title "Title of slide k" and a rectangle, and a slide for each in the document's sorter record (in
// page order, pages of the document's page size); slides left out of the show; notes in the outline.
#pragma once

#include "document/notebook/Notebook.h"
#include "document/slides/Slides.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/OutlineEditing.h"
#include "document/windows/OutlineItems.h"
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
        const NoteBookRec* nb = NotebookHeader(Notebook());
        const int16_t height = int16_t(nb->pageSetup.pageHeight / 256), width = int16_t(nb->pageSetup.pageWidth / 256);
        for (int i = 0; i < n; ++i) {
            const int16_t id = chart_page::ChartPage::NewPage(window_, Notebook());
            chart_page::ChartPage::AddRect(window_, 100, 100, 300, 400);
            const std::string number = std::to_string(pages_.size() + 1);
            AddTitle("Title of slide " + number);
            const std::string name = "Slide " + number;
            DrawRec* rec = Drawing(id);
            ASSERT_TRUE(rec);
            rec->name[0] = uint8_t(name.size());
            std::memcpy(rec->name + 1, name.data(), name.size());
            pages_.push_back(id);

            Handle sorter = GetSorterHandle();
            const int16_t count = SorterSlideCount(sorter);
            SetHandleSize(sorter, Size(sizeof(SorterRec) + sizeof(SorterSlideRec) * size_t(count + 1)));
            ASSERT_EQ(MemError(), noErr);
            SorterSlideRec slide{};
            slide.sheetId = id;
            slide.slideId = int16_t(count + 1);
            slide.name[0] = uint8_t(name.size());
            std::memcpy(slide.name + 1, name.data(), name.size());
            const int16_t rect[4] = {0, 0, height, width};
            std::memcpy(slide.pageRect, rect, sizeof rect);
            std::memcpy(*sorter + sizeof(SorterRec) + sizeof(SorterSlideRec) * size_t(count), &slide, sizeof slide);
            reinterpret_cast<SorterRec*>(*sorter)->slideCount = int16_t(count + 1);
        }
    }
    // Slide k (from 1) left out of the show.
    void LeaveOut(int k)
    {
        DrawRec* rec = Drawing(pages_.at(size_t(k - 1)));
        ASSERT_TRUE(rec);
        rec->flags |= kDrawRecLeftOutOfShow;
    }
    // The outline made current, with a page item for every slide and the notes given for slide k (from 1).
    void Outline(const std::vector<std::pair<int, std::string>>& notes)
    {
        gOut = GetOutlineHandleV2(Notebook(), GetOutlinerIndex(Notebook()));
        ASSERT_TRUE(gOut);
        for (size_t k = 1; k <= pages_.size(); ++k) {
            AddItem(0, kOutlineItemPage, "Slide " + std::to_string(k), pages_[k - 1]);
            for (const auto& [slide, text] : notes)
                if (size_t(slide) == k)
                    AddItem(1, kOutlineItemNote, text, 0);
        }
    }

private:
    DrawRec* Drawing(int16_t id) const
    {
        for (int16_t i = 0; DrawRec* rec = NotebookDrawingAt(Notebook(), i); ++i)
            if (rec->id == id)
                return rec;
        return nullptr;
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
    void AddItem(int level, uint32_t kind, const std::string& text, int16_t pageId)
    {
        SheetRec* outliner = NotebookSheetAt(Notebook(), GetOutlinerIndex(Notebook()));
        NewOutlineItemRec request{};
        SetNewItem(&request, outliner, -1, OutlineGet<int32_t>(gOut, kOutlineTotalHeightAt), int16_t(level));
        request.text = text.data();
        request.textLength = int32_t(text.size());
        ASSERT_EQ(InsertNewOutlineItem(0, &request), 1);
        OutlineItemRec* item = OutlineItemPtr(gOut, int16_t(OutlineItemCount(gOut) - 1));
        item->flags = kind;
        item->pageId = pageId;
        FixupOutlineStarts(gOut);
    }

    DocWindow window_;
    std::vector<int16_t> pages_;
};

}  // namespace test_support
