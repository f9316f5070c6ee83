// MakeWorkbooks.cpp - writes the XML workbooks the cellpump timings convert, and the bundled sample.
//
//   cellpump_makeworkbooks numbers PATH ROWS COLUMNS   ROWS x COLUMNS distinct non-integral numbers
//   cellpump_makeworkbooks strings PATH COUNT           COUNT distinct shared strings, 10 to a row
//   cellpump_makeworkbooks sample PATH                  a small sheet of monthly figures with a header
// The cells are written row by row in libxlsxwriter's constant-memory mode; shared strings need the
// normal mode (constant-memory writes inline strings).
#include <xlsxwriter.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int Numbers(const char* path, long rows, long columns)
{
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(path, &options);
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Numbers");
    for (long r = 0; r < rows; ++r)
        for (long c = 0; c < columns; ++c)
            worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c), double(r) * 1.25 + double(c) / 7.0, nullptr);
    return workbook_close(book) == LXW_NO_ERROR ? 0 : 1;
}

int Strings(const char* path, long count)
{
    lxw_workbook* book = workbook_new(path);
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Strings");
    char text[64];
    for (long i = 0; i < count; ++i) {
        std::snprintf(text, sizeof text, "item %ld of the catalogue", i);
        worksheet_write_string(sheet, lxw_row_t(i / 10), lxw_col_t(i % 10), text, nullptr);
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
    if (argc == 5 && std::strcmp(argv[1], "numbers") == 0)
        return Numbers(argv[2], std::atol(argv[3]), std::atol(argv[4]));
    if (argc == 4 && std::strcmp(argv[1], "strings") == 0)
        return Strings(argv[2], std::atol(argv[3]));
    if (argc == 3 && std::strcmp(argv[1], "sample") == 0)
        return Sample(argv[2]);
    std::fprintf(stderr, "usage: %s numbers PATH ROWS COLUMNS | strings PATH COUNT | sample PATH\n", argv[0]);
    return 2;
}
