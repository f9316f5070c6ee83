// ChartRequestHeaderTest.cpp - the keyword line of a chart request arriving as text, and the request's
// cells after it.
#include "UI_Sources/UIFile/ChartRequestHeader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

Handle TextHandle(const std::string& text)
{
    Handle h = NewHandle(Size(text.size()));
    std::memcpy(*h, text.data(), text.size());
    return h;
}

TEST(ImportParams, KeywordsAndValues)
{
    ExternChartRequestRec r;
    ASSERT_EQ(ImportParams(&r, "chart; template = Pie ; width=300; height=200.7;color; hidden;note=keep me;"
                               "font=Serif Bold;fontsize=14;library=Mine.lib;"), noErr);
    EXPECT_STREQ(r.templateName, "Pie");
    EXPECT_EQ(r.width, 300);
    EXPECT_EQ(r.height, 200);   // toward zero
    EXPECT_EQ(r.flags, kChartRequestColor | kChartRequestHidden | kChartRequestNote);
    EXPECT_STREQ(r.note, "keep me");
    EXPECT_STREQ(r.fontName, "Serif Bold");
    EXPECT_EQ(r.fontSize, 14);
    EXPECT_STREQ(r.library, "Mine.lib");
}

TEST(ImportParams, EdgesOfTheLine)
{
    ExternChartRequestRec r;
    ASSERT_EQ(ImportParams(&r, "chart;"), noErr);
    const ExternChartRequestRec zero{};
    EXPECT_EQ(std::memcmp(&r, &zero, sizeof r), 0);
    EXPECT_EQ(ImportParams(&r, "template=Pie; chart;"), kErrNotAChartRequest);
    EXPECT_EQ(ImportParams(&r, "chart"), kErrNotAChartRequest);
    EXPECT_EQ(ImportParams(&r, ""), kErrNotAChartRequest);
    // A long text keeps its first 63 bytes; a number out of range or no number leaves its field.
    ASSERT_EQ(ImportParams(&r, ("chart;template=" + std::string(80, 'a') + ";width=70000;height=tall;").c_str()),
              noErr);
    EXPECT_EQ(std::string(r.templateName), std::string(63, 'a'));
    EXPECT_EQ(r.width, 0);
    EXPECT_EQ(r.height, 0);
    // Unknown keywords are passed over.
    ASSERT_EQ(ImportParams(&r, "chart;shape=round;width=5;"), noErr);
    EXPECT_EQ(r.width, 5);
}

TEST(ExtenalToCell, HeaderLineThenCells)
{
    for (const char* end : {"\r", "\n", "\r\n"}) {
        Handle text = TextHandle(std::string("chart;template=Bar;") + end + "a\tb" + end + "1\t2" + end);
        ExternChartRequestRec r;
        Handle block = ExtenalToCell(text, &r);
        ASSERT_TRUE(block);
        EXPECT_STREQ(r.templateName, "Bar");
        EXPECT_EQ(CellGetSize(block), (1 << 16) | 1);
        CellValueRec v;
        CellGet(block, &v, 1, 1);
        EXPECT_EQ(v.flags & (kCellNumber | kCellText | kCellDate), kCellNumber);
        const double number = v.n.number;   // a packed field: compared as a copy
        EXPECT_EQ(number, 2.0);
        EXPECT_EQ(GetHandleSize(text), Size(std::strlen(end) * 2 + 6));   // the header line left the text
        DisposeHandle(block);
        DisposeHandle(text);
    }
}

TEST(ExtenalToCell, LineOfAtMost1024Bytes)
{
    ExternChartRequestRec r;
    const std::string head = "chart;note=";
    for (size_t total : {size_t(1024), size_t(1025)}) {
        const std::string line = head + std::string(total - head.size() - 1, 'n') + ";";
        ASSERT_EQ(line.size(), total);
        Handle text = TextHandle(line + "\r1");
        Handle block = ExtenalToCell(text, &r);
        EXPECT_EQ(bool(block), total == 1024) << total;
        if (block)
            DisposeHandle(block);
        DisposeHandle(text);
    }
    // Text that is no request gives nothing and stays as it was.
    Handle text = TextHandle("1\t2\r3\t4");
    EXPECT_FALSE(ExtenalToCell(text, &r));
    EXPECT_EQ(GetHandleSize(text), 7);
    DisposeHandle(text);
}

}  // namespace
