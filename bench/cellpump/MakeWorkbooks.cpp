// MakeWorkbooks.cpp - writes the XML workbooks the cellpump timings convert, and the bundled sample.
//
//   cellpump_makeworkbooks numbers PATH ROWS    ROWS x 10 cells: full-precision doubles, money, counts, dates
//   cellpump_makeworkbooks strings PATH COUNT   COUNT distinct texts of a few words, 10 to a row
//   cellpump_makeworkbooks sample PATH          a small sheet of monthly figures with a header
// The values come from a fixed seed, so every run converts the same cells, of the kinds that
// make_other_workbooks.py gives the other producers. The cells are written row by row in
// libxlsxwriter's constant-memory mode; shared strings need the normal mode (constant-memory writes
// inline strings).
#include <xlsxwriter.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace {

const char* const kWords[] = {"north", "south", "east", "west", "total", "net", "gross", "margin", "revenue",
                              "cost", "units", "price", "region", "store", "week", "quarter", "forecast",
                              "actual", "budget", "variance", "caf\xC3\xA9", "Z\xC3\xBCrich", "na\xC3\xAFve",
                              "\xC3\x85lesund", "Krak\xC3\xB3w", "S\xC3\xA3o", "Paulo",
                              "\xE6\x9D\xB1\xE4\xBA\xAC", "d\xC3\xA9lai", "\xC3\xBC\x62\x65\x72"};

int Numbers(const char* path, long rows)
{
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(path, &options);
    lxw_format* date = workbook_add_format(book);
    format_set_num_format(date, "yyyy-mm-dd hh:mm:ss");
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Numbers");
    std::mt19937_64 random(20240611);
    std::uniform_real_distribution<double> unit(0, 1);
    std::normal_distribution<double> normal(0, 1);
    for (long r = 0; r < rows; ++r) {
        lxw_row_t row = lxw_row_t(r);
        const double values[] = {
            unit(random),                                     // 0.123456789012345...
            unit(random) * 2e5 - 1e5,                         // -12345.6789012345
            normal(random) * 1e-3,                            // small, often in exponent form
            unit(random) * 1e9,
            std::exp(normal(random) * 3),
            std::round((unit(random) * 2000 - 1000) * 100) / 100,   // money
            std::floor(unit(random) * 99999) + 1,             // a count
        };
        for (lxw_col_t c = 0; c < 7; ++c)
            worksheet_write_number(sheet, row, c, values[c], nullptr);
        double serial = 34700 + std::floor(unit(random) * 30 * 365 * 86400) / 86400;   // 1995 on, to the second
        worksheet_write_number(sheet, row, 7, serial, date);
        worksheet_write_number(sheet, row, 8, (unit(random) * 2 - 1) * std::pow(10.0, std::floor(unit(random) * 40) - 20), nullptr);
        worksheet_write_number(sheet, row, 9, unit(random) * 100, nullptr);
    }
    return workbook_close(book) == LXW_NO_ERROR ? 0 : 1;
}

int Strings(const char* path, long count)
{
    lxw_workbook* book = workbook_new(path);
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Strings");
    std::mt19937_64 random(20240611);
    const size_t words = sizeof kWords / sizeof kWords[0];
    for (long i = 0; i < count; ++i) {
        std::string text;
        size_t n = 1 + random() % 5, at = random() % (n + 1);
        for (size_t k = 0; k <= n; ++k) {
            text += text.empty() ? "" : " ";
            text += k == at ? std::to_string(i) : kWords[random() % words];
        }
        worksheet_write_string(sheet, lxw_row_t(i / 10), lxw_col_t(i % 10), text.c_str(), nullptr);
    }
    return workbook_close(book) == LXW_NO_ERROR ? 0 : 1;
}

int Sample(const char* path)
{
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    static const double kNorth[] = {12.5, 14.1, 15.8, 17.2, 19.9, 23.4, 25.0, 24.1, 20.3, 16.7, 13.2, 11.9};
    static const double kSouth[] = {8.2, 9.0, 11.4, 13.9, 15.1, 18.6, 21.2, 20.8, 17.5, 12.4, 9.9, 8.1};
    lxw_workbook* book = workbook_new(path);
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Sales");
    worksheet_write_string(sheet, 0, 0, "Month", nullptr);
    worksheet_write_string(sheet, 0, 1, "North", nullptr);
    worksheet_write_string(sheet, 0, 2, "South", nullptr);
    for (int m = 0; m < 12; ++m) {
        worksheet_write_string(sheet, lxw_row_t(m + 1), 0, kMonths[m], nullptr);
        worksheet_write_number(sheet, lxw_row_t(m + 1), 1, kNorth[m], nullptr);
        worksheet_write_number(sheet, lxw_row_t(m + 1), 2, kSouth[m], nullptr);
    }
    return workbook_close(book) == LXW_NO_ERROR ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "numbers") == 0)
        return Numbers(argv[2], std::atol(argv[3]));
    if (argc == 4 && std::strcmp(argv[1], "strings") == 0)
        return Strings(argv[2], std::atol(argv[3]));
    if (argc == 3 && std::strcmp(argv[1], "sample") == 0)
        return Sample(argv[2]);
    std::fprintf(stderr, "usage: %s numbers PATH ROWS | strings PATH COUNT | sample PATH\n", argv[0]);
    return 2;
}
