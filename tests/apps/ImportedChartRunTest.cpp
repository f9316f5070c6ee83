// ImportedChartRunTest.cpp - charts of imported workbooks (written at test time): a column of dates labels
// the category axis with the dates as the cells show them, never their seconds or a time of day put first;
// a line of 20,000 categories keeps a readable axis, its labels and grid lines thinned to the axis length
// (compared with a reference picture).
#include "tests/apps/RunProgram.h"
#include "tests/support/ScratchFiles.h"
#include "tests/support/render/ElementRender.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#ifdef CORVANTINE_HAVE_XLSXWRITER
#include <xlsxwriter.h>
#endif

namespace {

using test_support::RunCorvantine;
using test_support::ScratchFolder;

#ifdef CORVANTINE_HAVE_XLSXWRITER

TEST(ImportedChartRun, ADateColumnLabelsTheCategoriesWithItsDates)
{
    ScratchFolder folder("imported-dates");
    const std::string book = folder.Path("dates.xlsx"), pdf = folder.Path("dates.pdf");
    lxw_workbook* workbook = workbook_new(book.c_str());
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    lxw_format* dates = workbook_add_format(workbook);
    format_set_num_format(dates, "yyyy-mm-dd");
    worksheet_write_string(sheet, 0, 1, "Sales", nullptr);
    for (int day = 0; day < 5; day++) {
        lxw_datetime when = {2024, 1, 1 + day, 0, 0, 0};
        worksheet_write_datetime(sheet, lxw_row_t(1 + day), 0, &when, dates);
        worksheet_write_number(sheet, lxw_row_t(1 + day), 1, 10 + 3 * day, nullptr);
    }
    ASSERT_EQ(workbook_close(workbook), LXW_NO_ERROR);
    const auto r = RunCorvantine({"--headless", "--import", book, "--chart", "line", "--out", pdf});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<render_support::PdfPage> pages;
    ASSERT_TRUE(render_support::ReadPdf(pdf, &pages));
    ASSERT_EQ(pages.size(), 1u);
    for (const char* date : {"1/1/24", "1/2/24", "1/3/24", "1/4/24", "1/5/24"})
        EXPECT_NE(pages[0].text.find(date), std::string::npos) << date << " in " << pages[0].text;
    EXPECT_EQ(pages[0].text.find("3786912000"), std::string::npos) << "no seconds for a date";
    EXPECT_EQ(pages[0].text.find("12:00:00"), std::string::npos) << "no time of day before a date alone";
}

// Some seconds of import and build: the fault (a label and a grid line for every category) shows only with
// categories far denser than an axis can label.
TEST(ImportedChartRun, TwentyThousandCategoriesKeepAReadableAxis)
{
    ScratchFolder folder("imported-many");
    const std::string book = folder.Path("many.xlsx"), png = folder.Path("many.png");
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* workbook = workbook_new_opt(book.c_str(), &options);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    worksheet_write_string(sheet, 0, 0, "Day", nullptr);
    worksheet_write_string(sheet, 0, 1, "Level", nullptr);
    for (int i = 0; i < 20000; i++) {
        const std::string name = "D" + std::to_string(i + 1);
        worksheet_write_string(sheet, lxw_row_t(1 + i), 0, name.c_str(), nullptr);
        worksheet_write_number(sheet, lxw_row_t(1 + i), 1, 50 + 40 * std::sin(i / 2000.0), nullptr);
    }
    ASSERT_EQ(workbook_close(workbook), LXW_NO_ERROR);
    const auto r = RunCorvantine({"--headless", "--import", book, "--chart", "line", "--out", png});
    ASSERT_EQ(r.status, 0) << r.err;
    render_support::Picture picture;
    ASSERT_TRUE(render_support::ReadPNG(png, &picture));
    const render_support::GoldenResult golden =
        render_support::CompareWithGolden(picture, "tests/apps/golden/twenty-thousand-categories.png");
    EXPECT_TRUE(golden.matches) << golden.message;
}

#endif

}  // namespace
