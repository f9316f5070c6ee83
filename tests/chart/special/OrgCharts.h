// OrgCharts.h - an organisation chart of a test document: the outline branch of its boxes on a new page
// (as the chart command makes it from cells), the chart made of it, rebuilt after its records change, and
// its built pieces.
#pragma once

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/FormatExceptions.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/SelectedChart.h"
#include "chart/special/OrgChart.h"
#include "chart/special/OrgTree.h"
#include "document/slides/ChartCommand.h"
#include "tests/chart/objects/ChartDocument.h"
#include "text/TextElementClass.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

struct OrgChartDocument : ChartDocument {
    // Makes the chart of branch `branch` of a new page whose branch holds the boxes (level, text): 1 made,
    // 0 not (LastChartError says why). `before`, when set, then changes the chart's records and the chart
    // is rebuilt.
    int16_t Make(const std::vector<std::pair<int16_t, std::string>>& boxes, int16_t branch = 1)
    {
        texts = boxes;
        EXPECT_TRUE(book.UseApplicationColors());   // the colours a new document has
        std::vector<OrgBox> rows;
        for (const auto& [level, text] : texts)
            rows.push_back(OrgBox{level, text});
        SheetRef page{};
        EXPECT_EQ(MakeOrgChartPage(window.window, book.notebook, rows, &page), "");
        LargeRectRec frame{36 * 256, 36 * 256, 288 * 256, 288 * 256};
        const int16_t made = GenerateOrgChart(window.window, 0, &frame, branch);
        if (made != 1)
            return made;
        FindChart();
        return before ? Remake() : made;
    }
    // Changes the chart's records (before) and rebuilds it: 1 when rebuilt.
    int16_t Remake()
    {
        EXPECT_EQ(SetFormatGlobals(chartId), noErr);
        if (before)
            before();
        const int16_t shown = UShowTheChart(window.window, chartId, 0);
        FindChart();
        return shown;
    }
    void FindChart()
    {
        page = WindowDrawingTable(window.window);
        index = -1;
        ForEachLinked(page, [&](int16_t i) {
            if (IsItAChart(ElementAt(page, i)->type))
                index = i;
        });
        ASSERT_GE(index, 0);
        chartId = ElementAt(page, index)->series;
    }
    ElementTableHandle Parts() const { return ElementTableHandle(ElementAt(page, index)->subTable); }
    void ForEachPart(const std::function<void(const ElementRec&)>& f) const
    {
        ForEachLinked(Parts(), [&](int16_t i) { f(*ElementAt(Parts(), i)); });
    }
    int Count(int16_t partId) const
    {
        int n = 0;
        ForEachPart([&](const ElementRec& e) { n += e.partId == partId ? 1 : 0; });
        return n;
    }
    // The texts of the boxes in the order their elements were made.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> out;
        ForEachPart([&](const ElementRec& e) {
            if (e.partId != -kPartTreeText)
                return;
            TXHandle text = ExtractTX(window.window, &e, 0);
            const char* chars = nullptr;
            int32_t length = 0;
            if (text && TXGetText(text, &chars, &length))
                out.emplace_back(chars, size_t(length));
            if (text)
                TXDispose(text);
        });
        return out;
    }
    std::vector<LargeRectRec> Boxes() const
    {
        std::vector<LargeRectRec> out;
        ForEachPart([&](const ElementRec& e) {
            if (e.partId == -kPartTreeBoxGraphic226 || e.partId == -kPartTreeBoxGraphic250)
                out.push_back(e.bounds);
        });
        return out;
    }
    // The box of the node whose formats are kept at category (its place in the branch, from 1).
    LargeRectRec BoxOf(int16_t category) const
    {
        LargeRectRec box{};
        ForEachPart([&](const ElementRec& e) {
            if ((e.partId == -kPartTreeBoxGraphic226 || e.partId == -kPartTreeBoxGraphic250) &&
                e.category == category)
                box = e.bounds;
        });
        return box;
    }
    LargeRectRec PlotFrame()
    {
        EXPECT_EQ(SetFormatGlobals(chartId), noErr);
        return theChart.plotFrame;
    }
    template <typename T>
    T Stored(int16_t partId, int16_t series = 0, int16_t category = 0)
    {
        EXPECT_EQ(SetFormatGlobals(chartId), noErr);
        T record{};
        EXPECT_LE(GetFormat(partId, series, category, &record, sizeof record), 0);
        return record;
    }
    std::vector<TreeLevelInfoRec> LevelInfo()
    {
        EXPECT_EQ(SetFormatGlobals(chartId), noErr);
        return RetrieveTreeLevelInfo(int32_t(texts.size()));
    }
    // Adds (v, h) to the stored offset of part partId (negative) at series and category of the current chart.
    static void AddOffset(int16_t partId, int16_t series, int16_t category, int32_t v, int32_t h)
    {
        ElementRec e{};
        e.partId = partId;
        e.series = series;
        e.category = category;
        EXPECT_EQ(SetXOffset(&e, LargePointRec{v, h}, 1), noErr);
    }
    // Changes the chart-wide options record.
    static void ChangeOptions(const std::function<void(OrgOptionsRec&)>& change)
    {
        OrgOptionsRec options{};
        EXPECT_LE(GetFormat(kPartOrgOptions, 0, 0, &options, sizeof options), 0);
        change(options);
        EXPECT_EQ(SetFormat(kPartOrgOptions, 0, 0, &options, sizeof options), noErr);
    }

    // Changes the options' frame or grouping, which the chart takes once it keeps no level information.
    static void ChangeLayout(const std::function<void(OrgOptionsRec&)>& change)
    {
        ChangeOptions(change);
        ClearFormatItem(-kPartTreeLevelInfo, kPartTreeLevelInfoSeries);
    }

    // The page drawn into a window of its own.
    render_support::Picture Picture()
    {
        picture.State().classData = page;
        const LargeRectRec updateWas = LUpdateRect;
        LUpdateRect = LargeRectRec{-1000 * 256, -1000 * 256, 2000 * 256, 2000 * 256};   // all is drawn
        auto drawn = render_support::RenderTable(picture.window, page, render_support::DrawPath::Quartz);
        LUpdateRect = updateWas;
        picture.State().classData = Handle();
        return drawn;
    }

    std::vector<std::pair<int16_t, std::string>> texts;
    std::function<void()> before;
    WindowFixture picture{0, Rect{40, 40, 440, 680}};
    ElementTableHandle page;
    int16_t index = -1;
    int16_t chartId = 0;
};

}  // namespace test_support
