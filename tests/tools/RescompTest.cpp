// RescompTest.cpp - the resource compiler: each template's stored bytes, its errors, and its output read
// back byte-exact through the Resource Manager.
#include "tools/rescomp/ResourceSource.h"

#include "toolbox/appearance/Icons.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"
#include "toolbox/resources/StringResources.h"
#include "toolbox/windows/Windows.h"

#include "tests/support/ScratchFiles.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

using Bytes = std::vector<uint8_t>;

// Each row is used twice: parsed in memory, then compiled by the tool into a file that is read
// back. Both tests expect a source to give exactly one resource, and the second pairs rows with
// resources by index, so a row with two would shift the rows after it.
struct CompileCase {
    // The first apostrophe has to open the resource type and the id has to be followed by a space,
    // because the read-back test finds and replaces the id by searching for those characters.
    const char* source;
    Bytes want;
    const char* why;
};

// In the first 'MENU' row the enable bits end in 0x0B, or 1 + 2 + 8: bit 0 for the menu, bit 1 for
// "New", bit 3 for "S", while bit 2 stays clear for the disabled "-". Padding depends on the
// title: "Ab" with its length byte takes three bytes and gets a zero, "A" takes two and gets none.
// In the 'DLGI' row the text length is 7, six characters and the closing zero.
const CompileCase kCompileCases[] = {
    {R"(resource 'STR ' 1 { "Hi" })", {2, 'H', 'i'}, "one string"},
    {R"(resource 'STR#' 1 { "a" "" "bc" })", {0, 3, 1, 'a', 0, 2, 'b', 'c'}, "count, then strings"},
    {R"(resource 'STR#' 1 { })", {0, 0}, "an empty list"},
    {R"(resource 'STR ' 1 { "\x00\"\\\n" })", {4, 0, '"', '\\', '\n'}, "escapes"},
    {"resource 'STR ' 1 { \"caf\xC3\xA9 \xE2\x80\xA2\" }", {6, 'c', 'a', 'f', 0x8E, ' ', 0xA5},
     "UTF-8 is stored as Mac Roman: e acute 0x8E, bullet 0xA5"},
    {R"(resource 'vers' 1 { version 12.3.4 stage beta prerelease 7 region 2 short "s" long "lo" })",
     {0x12, 0x34, 0x60, 7, 0, 2, 1, 's', 2, 'l', 'o'}, "binary-coded decimal version"},
    {R"(resource 'vers' 1 { long "x" version 0.1 })", {0x00, 0x10, 0x80, 0, 0, 0, 0, 1, 'x'},
     "defaults: release stage, region 0; fields in any order"},
    {R"(resource 'PAT#' 1 { pattern AA55AA55AA55AA55 pattern 0000000000000001 })",
     {0, 2, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0, 0, 0, 0, 0, 0, 0, 1}, "count, then 8-byte rows"},
    {R"(resource 'DASH' 128 { dash 4 2 dash 1 2 3 4 5 6 })",
     {0, 2, 2, 4, 2, 0, 0, 0, 0, 6, 1, 2, 3, 4, 5, 6}, "count, then 7-byte entries"},
    {R"(resource 'WSTR' 128 { row "" "Q1" row "East" "20.4" row row "x" })",
     {0, 16, '\t', 'Q', '1', '\r', 'E', 'a', 's', 't', '\t', '2', '0', '.', '4', '\r', '\r', 'x'},
     "'WSTR': byte count, cells joined by tabs, rows by returns, empty rows and cells kept"},
    {R"(resource 'CNFG' 128 { int16 -2 byte 1 2 100 0 int16 0x1234 })", {0xFF, 0xFE, 1, 2, 100, 0, 0x12, 0x34},
     "int16, four bytes, int16"},
    {R"(resource 'abcd' 1 { hex 00ff 12 byte -1 int16 513 int32 -2 pstring "p" hex DEAD })",
     {0, 0xFF, 0x12, 0xFF, 2, 1, 0xFF, 0xFF, 0xFF, 0xFE, 1, 'p', 0xDE, 0xAD}, "fields of any other type"},
    {R"(resource 'MENU' 130 { id 130 title "F" item "New" key "N" style bold item "-" disabled item "S" submenu 131 })",
     {0, 130, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x0B, 1, 'F', 3, 'N', 'e', 'w', 0, 'N', 0, 1, 1, '-', 0, 0, 0, 0, 1,
      'S', 0, 0x1B, 131, 0, 0},
     "'MENU': id, enable bits 0, 1 and 3, keys, styles, the 0x1B submenu form, end byte"},
    {R"(resource 'MENU' 5 { id 7 proc 300 disabled title "" })",
     {0, 7, 0, 0, 0, 0, 0x01, 0x2C, 0, 0, 0, 0, 0, 0, 0, 0}, "'MENU': id, proc id, a disabled empty menu"},
    {"# comment\nresource 'abcd' 1 { # more\n}", {}, "comments and an empty body"},
    {R"(resource 'WIND' 128 { title "Ab" bounds 40 50 340 550 proc 1031 visible yes goaway yes refcon 0x01020304 })",
     {0, 40, 0, 50, 1, 84, 2, 38, 4, 7, 1, 0, 1, 0, 1, 2, 3, 4, 2, 'A', 'b', 0},
     "window: rectangle, proc id, flags with fill bytes, reference constant, title padded to even"},
    {R"(resource 'WIND' 129 { bounds 0 0 10 20 proc 1057 title "A" position 0x280A })",
     {0, 0, 0, 0, 0, 10, 0, 20, 4, 33, 0, 0, 0, 0, 0, 0, 0, 0, 1, 'A', 0x28, 0x0A},
     "window with defaults and a placement code after an even-length title"},
    {R"(resource 'CURS' 1000 { hotspot 1 15 image "#..............." "o..............." "o..............." "o..............." "o..............." "o..............." "o..............." "o..............." "o..............." "o..............." "o..............." "o..............." "o..............." "o..............." "o..............." "...............#" })",
     {0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1,
      0x80, 0, 0x80, 0, 0x80, 0, 0x80, 0, 0x80, 0, 0x80, 0, 0x80, 0, 0x80, 0, 0x80, 0, 0x80, 0, 0x80, 0, 0x80, 0,
      0x80, 0, 0x80, 0, 0x80, 0, 0, 1, 0, 1, 0, 15},
     "cursor: image rows, mask rows ('o' is drawn white), hot spot"},
    {R"(resource 'CNTL' 128 { title "Go" bounds 10 20 30 120 proc 16 value 5 maximum 100 refcon 7 })",
     {0, 10, 0, 20, 0, 30, 0, 120, 0, 5, 1, 0, 0, 100, 0, 0, 0, 16, 0, 0, 0, 7, 2, 'G', 'o'},
     "control: rectangle, value, visible and fill bytes, maximum, minimum, proc id, reference constant, title"},
    {R"(resource 'CNTL' 129 { bounds 0 0 20 80 proc 0 visible no minimum -3 maximum -1 value -2 })",
     {0, 0, 0, 0, 0, 20, 0, 80, 0xFF, 0xFE, 0, 0, 0xFF, 0xFF, 0xFF, 0xFD, 0, 0, 0, 0, 0, 0, 0},
     "hidden control with a negative range and no title"},
    {R"(resource 'DLGI' 5 { size 300 200
          item { bounds 1 2 3 4 kind kItemCheckBox flags 0x22 res -2 extra 1 2 3 255 value -1 text "On\x00Off" }
          item { bounds 0 0 5 5 kind 21 } })",
     {0, 1, 0x01, 0x2C, 0, 200, 0, 0,
      0, 1, 0, 2, 0, 3, 0, 4, 3, 0x22, 0xFF, 0xFE, 1, 2, 3, 255, 0xFF, 0xFF, 0xFF, 0xFF, 7, 'O', 'n', 0, 'O', 'f', 'f', 0,
      0, 0, 0, 0, 0, 5, 0, 5, 21, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     "dialog description: count less one, size, unused word; items of 21 bytes and a text counting its closing zero"},
    {"resource 'DLOG' 485 { bounds 40 50 340 550 proc 1043 items 485 title \"Caf\xC3\xA9\" refcon 2 }",
     {0, 40, 0, 50, 1, 84, 2, 38, 4, 19, 1, 0, 0, 0, 0, 0, 0, 2, 1, 229, 4, 'C', 'a', 'f', 0x8E, 0},
     "dialog: rectangle, proc id, visible (default yes) and go-away flags, refcon, item list, title padded"},
    {R"(resource 'ALRT' 1000 { items 1000 bounds 0 0 100 300 position 0x300A })",
     {0, 0, 0, 0, 0, 100, 1, 44, 3, 232, 0x44, 0x44, 0x30, 0x0A},
     "alert: rectangle, item list, default stages 0x4444, placement"},
    {R"(resource 'DITL' 1000 { button 1 2 3 4 "OK" static 5 6 7 8 "abc" disabled icon 0 0 32 32 -2 user 0 0 0 0 })",
     {0, 3,
      0, 0, 0, 0, 0, 1, 0, 2, 0, 3, 0, 4, 4, 2, 'O', 'K',
      0, 0, 0, 0, 0, 5, 0, 6, 0, 7, 0, 8, 136, 3, 'a', 'b', 'c', 0,
      0, 0, 0, 0, 0, 0, 0, 0, 0, 32, 0, 32, 32, 2, 0xFF, 0xFE,
      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     "item list: count - 1; placeholder, rectangle, kind (+128 disabled), length, data, fill to even"},
};

TEST(Rescomp, TemplatesStoreTheirLayouts)
{
    for (const CompileCase& c : kCompileCases) {
        // The list is new for each row because parsing adds to what the list already holds; with a
        // shared one, out[0] would stay the first row's resource.
        std::vector<rescomp::SourceResource> out;
        std::string error;
        // A source that does not parse ends the test, while a wrong layout is only recorded below,
        // so one run can show several of them.
        ASSERT_TRUE(rescomp::ParseResourceSource(c.source, "t.r", &out, &error)) << c.why << ": " << error;
        ASSERT_EQ(out.size(), 1u) << c.why;
        EXPECT_EQ(out[0].resource.data, c.want) << c.why;
    }
}

TEST(Rescomp, DrawingsStoreAnElementTableInTheOldLibraryForm)
{
    std::vector<rescomp::SourceResource> out;
    std::string error;
    ASSERT_TRUE(rescomp::ParseResourceSource(
        "resource 'OBJT' 7 \"7\" { rect 1 2 3 4 fill 1 frame 3 pen 2\n poly 0 0  0 10  10 5 open }", "t.r", &out,
        &error)) << error;
    ASSERT_EQ(out.size(), 1u);
    const Bytes& b = out[0].resource.data;
    // The cast to int16_t restores the sign, so the bytes FF FF read as -1, the value that ends
    // the links between elements.
    auto be16 = [&](size_t at) { return int(int16_t(b[at] << 8 | b[at + 1])); };
    // The top byte is made unsigned before it moves up 24 bits; as a plain int, a byte of 0x80 or
    // more would be shifted into the sign bit.
    auto be32 = [&](size_t at) { return int32_t(uint32_t(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3]); };
    // A length (4), the table header (20), two element records (196), a second length (4) and
    // three points (24) make 248 bytes. A wrong size has to stop the test, because the reads below
    // index the vector without a bounds check.
    ASSERT_EQ(b.size(), 4u + 20 + 2 * 98 + 4 + 3 * 8);
    EXPECT_EQ(be32(0), 20 + 2 * 98) << "the table block's length";
    EXPECT_EQ(b[8], 0) << "big-endian";
    EXPECT_EQ(be16(4 + 6), 0) << "first displayed";
    EXPECT_EQ(be16(4 + 8), 1) << "last displayed";
    EXPECT_EQ(be16(4 + 10), -1) << "no free slot";
    EXPECT_EQ(be16(4 + 16), 2) << "capacity";
    const size_t rect = 4 + 20, poly = rect + 98;
    EXPECT_EQ(be16(rect), 5);
    // Coordinates are stored times 256, so the source's top of 1 becomes 256 and its right edge of
    // 4 becomes 1024.
    EXPECT_EQ(be32(rect + 10), 1 * 256) << "bounds top";
    EXPECT_EQ(be32(rect + 22), 4 * 256) << "bounds right";
    EXPECT_EQ(be32(rect + 38), 4 * 256) << "defining rectangle right";
    EXPECT_EQ(b[rect + 50], 1) << "fill pattern";
    EXPECT_EQ(b[rect + 51], 3) << "line pattern";
    EXPECT_EQ(be16(rect + 56), 2 * 256) << "pen width";
    EXPECT_EQ(be32(rect + 82), 0) << "no data";
    // Links are slot indexes: the rectangle in slot 0 points on to slot 1, and the polygon there
    // points back to 0 and on to -1, the end.
    EXPECT_EQ(be16(rect + 94), 1) << "next";
    EXPECT_EQ(be16(poly), 9);
    EXPECT_EQ(be32(poly + 6), 0) << "an open polygon";
    // Points are written vertical first: (0, 0), (0, 10), (10, 5). The largest horizontal value is
    // 10, stored as 2560.
    EXPECT_EQ(be32(poly + 22), 10 * 256) << "bounds right: the box of the points";
    EXPECT_EQ(be32(poly + 82), 1) << "its points follow";
    EXPECT_EQ(be16(poly + 94), -1);
    EXPECT_EQ(be16(poly + 96), 0) << "previous";
    // Three points of 8 bytes. The polygon is the last element, so its points block starts where
    // the table ends, at offset 220.
    EXPECT_EQ(be32(poly + 98), 24) << "the points block";
    // Skips the block's length (4), the first point (8) and the second point's vertical value (4),
    // which leads to offset 236.
    EXPECT_EQ(be32(poly + 98 + 4 + 8 + 4), 10 * 256) << "second point, horizontal";
}

// Rows of text for an icon: row r is drawn by rowOf(r).
std::string IconRows(int size, const std::function<std::string(int)>& rowOf)
{
    // The space before each quoted row lets the result follow a word such as 'image' or 'icon'
    // directly. The width of a row is up to rowOf; nothing here checks it against size.
    std::string out;
    for (int r = 0; r < size; r++)
        out += " \"" + rowOf(r) + "\"";
    return out;
}

TEST(Rescomp, IconListsAndSmallIconsStoreTheirRows)
{
    // ICN#: a black top-left pixel, a white (masked) top-right pixel, the rest not drawn; the image's 128
    // bytes come before the mask's.
    const std::string blank32(32, '.');
    const std::string icn = "resource 'ICN#' 128 { image" + IconRows(32, [&](int r) {
        return r == 0 ? "#" + std::string(30, '.') + "o" : blank32;
    }) + " }";
    std::vector<rescomp::SourceResource> out;
    std::string error;
    ASSERT_TRUE(rescomp::ParseResourceSource(icn, "t.r", &out, &error)) << error;
    // 32 rows of 4 bytes make 128 for the image and as many for the mask. Starting from zeros,
    // only the bytes named below may be set.
    Bytes want(256, 0);
    want[0] = 0x80;          // image row 0: the black pixel only
    want[128] = 0x80;        // mask row 0: both drawn pixels
    // Pixel 31 is the lowest bit of the row's fourth byte, 128 + 3. The 'o' sets this mask bit but
    // no image bit, so want[3] stays 0.
    want[131] = 0x01;
    EXPECT_EQ(out[0].resource.data, want);

    // ics#: the same at 16 pixels, 2 bytes a row: 32 bytes of image, then the mask.
    const std::string ics = "resource 'ics#' 130 { image" + IconRows(16, [&](int r) {
        return r == 15 ? "o" + std::string(14, '.') + "#" : std::string(16, '.');
    }) + " }";
    // Without this, out[0] would still be the 'ICN#' resource.
    out.clear();
    ASSERT_TRUE(rescomp::ParseResourceSource(ics, "t.r", &out, &error)) << error;
    Bytes small(64, 0);
    // Row 15 starts at 15 * 2 = 30 in the image and at 32 + 30 = 62 in the mask.
    small[31] = 0x01;        // image row 15: the black last pixel
    small[62] = 0x80;        // mask row 15: both drawn pixels
    small[63] = 0x01;
    EXPECT_EQ(out[0].resource.data, small);

    // SICN: two icons, 32 bytes each, no count: a diagonal and a full first row.
    const std::string sicn = "resource 'SICN' 129 { icon" + IconRows(16, [](int r) {
        std::string row(16, '.');
        // Row r blackens pixel r, so the bytes come out right only if both the row order and the
        // bit order are right.
        row[size_t(r)] = '#';
        return row;
    }) + " icon" + IconRows(16, [](int r) { return std::string(16, r == 0 ? '#' : '.'); }) + " }";
    out.clear();
    ASSERT_TRUE(rescomp::ParseResourceSource(sicn, "t.r", &out, &error)) << error;
    // Two icons of 16 rows at 2 bytes a row, with no mask. The reads below need the full length,
    // so a shorter result stops the test.
    ASSERT_EQ(out[0].resource.data.size(), 64u);
    const Bytes& data = out[0].resource.data;
    EXPECT_EQ(data[0], 0x80);
    EXPECT_EQ(data[1], 0x00);
    EXPECT_EQ(data[30], 0x00);
    EXPECT_EQ(data[31], 0x01);   // row 15: the last pixel
    EXPECT_EQ(data[32], 0xFF);
    EXPECT_EQ(data[33], 0xFF);
    EXPECT_EQ(data[34], 0x00);
}

TEST(Rescomp, HeaderCarriesNameAndAttributes)
{
    std::vector<rescomp::SourceResource> out;
    std::string error;
    // The id is a negative hexadecimal number, -0x10 for -16. The body is one empty string, since
    // only the header matters here.
    ASSERT_TRUE(rescomp::ParseResourceSource("resource 'STR ' -0x10 \"Name\" purgeable locked { \"\" }", "t.r", &out, &error));
    EXPECT_EQ(out[0].resource.type, FOUR_CHAR_CODE("STR "));
    EXPECT_EQ(out[0].resource.id, -16);
    EXPECT_TRUE(out[0].resource.hasName);
    EXPECT_EQ(out[0].resource.name, "Name");
    // Tested for equality, so an attribute bit set beyond the two named in the source fails as
    // well.
    EXPECT_EQ(out[0].resource.attributes, resPurgeable | resLocked);
}

struct ErrorCase {
    const char* source;
    const char* want;   // the whole message, file and line first
};

const ErrorCase kErrorCases[] = {
    {"resource 'STR' 1 { }", "t.r:1: a resource type is exactly four characters"},
    {"resource 'STR ' 40000 { \"\" }", "t.r:1: expected a resource id from -32768 to 32767"},
    {"resource 'STR ' 1 {\n \"a\" \"b\" }", "t.r:2: 'STR ' holds one string"},
    {"resource 'STR#' 1 {\n \"unterminated\n }", "t.r:2: unterminated quoted text"},
    {"resource 'STR#' 1 { \"\xE2\x82\xAC\xF0\x9F\x98\x80\" }", "t.r:1: text has a character with no Mac Roman form (use \\xHH)"},
    {"resource 'vers' 1 { short \"x\" }", "t.r:1: 'vers' needs a version"},
    {"resource 'vers' 1 { version 1.10.0 }", "t.r:1: version is M.m.b: major 0-99, minor and bug fix 0-9"},
    {"resource 'vers' 1 { version 1.0.0 version 1.0.0 }", "t.r:1: 'version' is given twice"},
    {"resource 'DASH' 1 { dash 1 2 3 4 5 6 7 }", "t.r:1: a dash has 1 to 6 lengths"},
    {"resource 'DASH' 1 { dash 256 }", "t.r:1: dash length 256 is out of range 0 to 255"},
    {"resource 'WSTR' 1 { \"a\" }", "t.r:1: 'WSTR' holds 'row' lines of quoted cells"},
    {"resource 'WSTR' 1 {\n row \"a\\tb\" }", "t.r:2: a cell holds no tab or line break"},
    {"resource 'PAT#' 1 { pattern AA55 }", "t.r:1: a pattern is 16 hexadecimal digits (eight rows)"},
    {"resource 'CNFG' 1 { int16 0 byte 0 0 0 int16 0 }", "t.r:1: 'CNFG' is int16, byte, byte, byte, byte, int16 (8 bytes)"},
    {"resource 'WIND' 1 { proc 0 }", "t.r:1: 'WIND' needs bounds and proc"},
    {"resource 'WIND' 1 { bounds 10 10 5 20 proc 0 }",
     "t.r:1: bounds are top left bottom right, with bottom below top and right of left"},
    {"resource 'WIND' 1 { bounds 0 0 5 5 proc 0 visible maybe }", "t.r:1: a 'WIND' flag is yes or no"},
    {"resource 'CURS' 1 { hotspot 0 0 }", "t.r:1: 'CURS' needs an image"},
    {"resource 'CURS' 1 { image \"#\" }", "t.r:1: a cursor row is 16 of '#' (black), 'o' (white) and '.' (not drawn)"},
    {"resource 'CURS' 1 { hotspot 16 0 }", "t.r:1: hot spot coordinate 16 is out of range 0 to 15"},
    {"resource 'CNTL' 1 { proc 16 }", "t.r:1: 'CNTL' needs bounds and proc"},
    {"resource 'DLOG' 1 { bounds 0 0 9 9 proc 1 }", "t.r:1: 'DLOG' needs bounds, proc and items"},
    {"resource 'ALRT' 1 { bounds 0 0 9 9 stages 70000 }", "t.r:1: stages 70000 is out of range 0 to 65535"},
    {"resource 'DITL' 1 { button 0 0 9 9 }", "t.r:1: expected quoted text"},
    {"resource 'DITL' 1 {\n slider 0 0 9 9 }",
     "t.r:2: a 'DITL' item is button, checkbox, radio, control, static, edit, icon, picture or user"},
    {"resource 'DITL' 1 { user 9 0 0 9 }",
     "t.r:1: bounds are top left bottom right, with bottom not above top nor right left of left"},
    {"resource 'CNTL' 1 { bounds 0 0 9 9 proc 16 value 5 }", "t.r:1: 'CNTL' needs minimum <= value <= maximum"},
    {"resource 'CNTL' 1 { bounds 0 0 9 9 proc 16 visible on }", "t.r:1: a 'CNTL' flag is yes or no"},
    {"resource 'ICN#' 1 { }", "t.r:1: 'ICN#' needs an image"},
    {"resource 'ICN#' 1 { image \"#o.\" }",
     "t.r:1: an icon row is 32 of '#' (black), 'o' (white) and '.' (not drawn)"},
    {"resource 'SICN' 1 { }", "t.r:1: 'SICN' needs an icon"},
    {"resource 'SICN' 1 { icon \"################\" \"o\" }", "t.r:1: an icon row is 16 of '#' (black) and '.' (white)"},
    {"resource 'SICN' 1 { mask }", "t.r:1: 'SICN' holds 'icon' entries"},
    {"resource 'abcd' 1 { hex 0 }", "t.r:1: '0' is not an even number of hexadecimal digits"},
    {"resource 'abcd' 1 { int16 70000 }", "t.r:1: int16 70000 is out of range -32768 to 65535"},
    {"resource 'abcd' 1 { word 1 }", "t.r:1: unknown field 'word' (hex, byte, int16, int32 or pstring)"},
    {"resource 'abcd' 1 hidden { }", "t.r:1: expected '{' or an attribute (sysheap purgeable locked protected preload)"},
    {"resource 'abcd' 1 {\n hex 00\n", "t.r:3: missing '}'"},
    {"resources 'abcd' 1 { }", "t.r:1: expected 'resource'"},
    {"resource 'MENU' 1 { item \"a\" }", "t.r:1: 'MENU' needs a title"},
    {"resource 'MENU' 1 { title \"t\"\n item \"a\" key \"ab\" }", "t.r:2: a key is one character"},
    {"resource 'MENU' 1 { title \"t\" item \"\" }", "t.r:1: an item's text is not empty (a zero length ends the list)"},
    {"resource 'DLGI' 1 { size 10 10 }", "t.r:1: 'DLGI' needs a size and at least one item"},
    {"resource 'DLGI' 1 { size 1 1\n item { kind 0 } }", "t.r:2: a 'DLGI' item needs bounds and kind"},
    {"resource 'DLGI' 1 { size 1 1 item kind 0 }", "t.r:1: 'item' is followed by '{'"},
    {"resource 'DLGI' 1 { size 1 1 item { bounds 0 0 1 1 kind kItemBogus } }",
     "t.r:1: unknown item kind 'kItemBogus' (0 to 22, or kItemDefaultButton ...)"},
    {"resource 'DLGI' 1 { size 1 1 item { bounds 0 0 1 1 kind 23 } }", "t.r:1: item kind 23 is out of range 0 to 22"},
    {"resource 'DLGI' 1 { size 1 1 item { bounds 0 0 1 1 kind 7 text \""
     "1234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890"
     "123456789012345678901234567\" } }",
     "t.r:1: an item text holds at most 126 bytes"},
    {"resource 'OBJT' 1 { fill 3 }", "t.r:1: 'fill' before any element"},
    {"resource 'OBJT' 1 { poly 0 0 1 1 }", "t.r:1: 'poly' takes three or more v h pairs"},
    {"resource 'OBJT' 1 { rect 0 0 1 1 shade 2 }", "t.r:1: unknown 'OBJT' word 'shade'"},
    {"resource 'OBJT' 1 { }", "t.r:1: 'OBJT' holds 1 to 1000 elements"},
    {"resource 'MENU' 1 { title \"t\" item \"a\" style loud }",
     "t.r:1: style is one or more of bold italic underline outline shadow condense extend"},
};

TEST(Rescomp, ErrorsNameFileAndLine)
{
    for (const ErrorCase& c : kErrorCases) {
        std::vector<rescomp::SourceResource> out;
        std::string error;
        EXPECT_FALSE(rescomp::ParseResourceSource(c.source, "t.r", &out, &error)) << c.source;
        // The whole message is compared, so rewording one in the parser means changing its row
        // here too.
        EXPECT_EQ(error, c.want) << c.source;
    }
}

TEST(Rescomp, RefusesATypeAndIdDefinedTwice)
{
    std::vector<rescomp::SourceResource> out;
    std::string error;
    // Both sources go into one list. Parsing does not object to a repeated type and id;
    // CheckDuplicates, run over the combined list, is what finds the clash.
    ASSERT_TRUE(rescomp::ParseResourceSource("resource 'STR ' 1 { \"a\" }", "a.r", &out, &error));
    ASSERT_TRUE(rescomp::ParseResourceSource("\nresource 'STR ' 2 { \"b\" }\nresource 'STR ' 1 { \"c\" }", "b.r", &out, &error));
    EXPECT_FALSE(rescomp::CheckDuplicates(out, &error));
    EXPECT_EQ(error, "b.r:3: resource id 1 of this type is already defined at a.r:1");
}

// The tests that call Run start the built program as a separate process, so they cover its command
// line and its file writing, which the tests above do not reach.
class RescompRun : public ::testing::Test {
protected:
    void SetUp() override
    {
    }
    void TearDown() override
    {
        // A failed ASSERT returns from a test before the test's own CloseResFile call; this one
        // runs after the test in either case.
        CloseResFile(kSystemResFile);
    }
    // Gives back the result of std::system, which the tests compare only with zero, for success.
    // The program's error messages are thrown away, and a second call overwrites in.r.
    int Run(const std::string& source, const std::string& output)
    {
        // The stream is a temporary that is destroyed at the semicolon, which flushes and closes
        // the file before the program reads it.
        std::ofstream((dir_ / "in.r").string()) << source;
        std::string command = std::string(CORVANTINE_BINARY_DIR) + "/bin/rescomp -o '" + output + "' '" +
                              (dir_ / "in.r").string() + "' 2>/dev/null";
        return std::system(command.c_str());
    }
    test_support::ScratchFolder scratch_{"rescomp"};
    // Members are initialised in the order they are declared, so scratch_ has to stand before
    // dir_, which reads its path.
    std::filesystem::path dir_ = scratch_.Path();
};

TEST_F(RescompRun, OutputReadsBackByteExactThroughTheResourceManager)
{
    // All the template cases in one file, each renumbered to an id of its own.
    std::vector<rescomp::SourceResource> parsed;
    std::string error;
    // Several rows share a type and an id, as the three 'STR ' rows with id 1 do, and one file
    // holding them unchanged would be refused for its duplicates.
    int16_t next = 1000;
    std::string renumbered;
    for (const CompileCase& c : kCompileCases) {
        std::string text = c.source;
        // Finds the quote that closes the type, then the id after it. In "resource 'STR ' 1 {" the
        // opening quote is at 9, the search from 10 finds quote and space at 14, so at is 16 and
        // end is 17, and "1" becomes "1000".
        size_t at = text.find("' ", text.find('\'') + 1) + 2;
        size_t end = text.find(' ', at);
        // Only the id in the header changes. An id inside a body, such as the 130 in a 'MENU' row,
        // stays as it was, so the expected bytes still hold.
        text.replace(at, end - at, std::to_string(next++));
        renumbered += text + "\n";
    }
    ASSERT_TRUE(rescomp::ParseResourceSource(renumbered, "in.r", &parsed, &error)) << error;
    std::string output = (dir_ / "out.rsrc").string();
    ASSERT_EQ(Run(renumbered, output), 0);

    int16_t ref = OpenResFile(output, fsRdPerm);
    ASSERT_GT(ref, 0) << ResError();
    for (size_t i = 0; i < parsed.size(); ++i) {
        // Get1Resource looks in the current resource file alone, here the one just opened, so a
        // resource of the same type and id in another open file cannot stand in for a missing one.
        Handle h = Get1Resource(parsed[i].resource.type, parsed[i].resource.id);
        ASSERT_TRUE(h) << kCompileCases[i].why;
        // The handle's size sets the length of the copy, so extra bytes at the end of a resource
        // fail the comparison too.
        EXPECT_EQ(Bytes(*h, *h + GetHandleSize(h)), kCompileCases[i].want) << kCompileCases[i].why;
    }
    CloseResFile(ref);
}

TEST_F(RescompRun, FailedRunLeavesNoFile)
{
    std::string output = (dir_ / "out.rsrc").string();
    // The two runs fail at different stages: this source parses but defines one id twice, while
    // the next is refused by the parser because 5 is not quoted text.
    EXPECT_NE(Run("resource 'STR ' 1 { \"a\" }\nresource 'STR ' 1 { \"b\" }", output), 0);
    EXPECT_NE(Run("resource 'STR ' 1 { 5 }", output), 0);
    EXPECT_FALSE(std::filesystem::exists(output));
    // The one entry left in the folder is in.r, so no temporary file remains beside it either.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), std::filesystem::directory_iterator()), 1);
}

TEST_F(RescompRun, ApplicationResourceFileHoldsVersionAndLabel)
{
    int16_t ref = OpenApplicationResFile();
    ASSERT_GT(ref, 0) << "share folder " << ShareFolderPath() << ": " << ResError();
    Str255 label;
    GetIndString(label, 1136, 12);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(label + 1), label[0]), "Version ");
    Handle vers = Get1Resource(FOUR_CHAR_CODE("vers"), 1);
    ASSERT_TRUE(vers);
    // Bytes up to v[5] are read below, and this check keeps those reads inside the block.
    ASSERT_GE(GetHandleSize(vers), 8);
    const auto* v = reinterpret_cast<const uint8_t*>(*vers);
    EXPECT_EQ(v[0], 0x00);   // 0.1.0 in binary-coded decimal
    EXPECT_EQ(v[1], 0x10);
    EXPECT_EQ((v[4] << 8) | v[5], 0) << "region code: United States";
    CloseResFile(ref);
}

TEST_F(RescompRun, ControlsAndIconsCompiledAreWhatTheToolboxReads)
{
    std::string rows32, rows16a, rows16b;
    for (int r = 0; r < 32; r++)
        rows32 += r == 0 ? " \"#" + std::string(30, '.') + "o\"" : " \"" + std::string(32, '.') + "\"";
    // The first small icon is blank and the second is black in its last row only, so drawing the
    // first by mistake would leave the probed pixel red.
    for (int r = 0; r < 16; r++) {
        rows16a += " \"" + std::string(16, '.') + "\"";
        rows16b += " \"" + std::string(16, r == 15 ? '#' : '.') + "\"";
    }
    const std::string source =
        "resource 'CNTL' 128 { bounds 10 20 26 220 proc 16 minimum 0 maximum 50 value 5 refcon 9 title \"S\" }\n"
        "resource 'ICN#' 129 { image" + rows32 + " }\n"
        "resource 'SICN' 130 { icon" + rows16a + " icon" + rows16b + " }\n";
    const std::string output = (dir_ / "ui.rsrc").string();
    ASSERT_EQ(Run(source, output), 0);
    const int16_t ref = OpenResFile(output, fsRdPerm);
    ASSERT_GT(ref, 0) << ResError();

    const Rect content = {100, 100, 200, 400};
    WindowRef window = 0;
    ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, 0, &content, &window), noErr);
    const ControlRef bar = GetNewControl(128, window);
    ASSERT_TRUE(bar);
    EXPECT_EQ(GetControlProcID(bar), scrollBarProc);
    EXPECT_EQ(GetControl32BitValue(bar), 5);
    EXPECT_EQ(GetControl32BitMaximum(bar), 50);
    EXPECT_EQ(GetControlReference(bar), reinterpret_cast<SRefCon>(9));
    Rect bounds{};
    GetControlBounds(bar, &bounds);
    EXPECT_EQ(bounds.left, 20);
    EXPECT_EQ(bounds.bottom, 26);

    {
        WindowPortSwitch use(GetWindowPort(window));
        const RGBColor red = {0xFFFF, 0, 0};
        // On a red ground the two channels that are probed tell three results apart: black has
        // neither, white has both in full, and an untouched pixel has red without green.
        RGBForeColor(&red);
        const Rect all = {0, 0, 100, 300};
        PaintRect(&all);
        const Rect icon = {40, 0, 72, 32};
        EXPECT_EQ(PlotIconID(&icon, kAlignTopLeft, kTransformNone, 129), noErr);
        const Rect small = {40, 100, 56, 116};
        // The last argument counts from 0, so 1 is the second icon.
        EXPECT_EQ(PlotSICNHandle(&small, kAlignTopLeft, kTransformNone, 130, 1), noErr);
    }
    struct Probe {
        int16_t h, v;
        uint16_t red, green;
        const char* why;
    };
    // Points are given as h then v, the reverse of a Rect's top and left. Both icons have their
    // top at 40, so row 0 is at v 40 and row 15 of the small one at 40 + 15 = 55. The point (15,
    // 50) lies in row 10 of the large icon, which is drawn nowhere.
    const Probe probes[] = {
        {0, 40, 0, 0, "the icon's black pixel"},
        {31, 40, 0xFFFF, 0xFFFF, "its white, masked pixel"},
        {15, 50, 0xFFFF, 0, "outside the mask: left alone"},
        {100, 55, 0, 0, "the second small icon's last row"},
    };
    for (const Probe& p : probes) {
        RGBColor c{};
        ASSERT_TRUE(HeadlessReadPixel(window, p.h, p.v, &c)) << p.why;
        EXPECT_EQ(c.red, p.red) << p.why;
        EXPECT_EQ(c.green, p.green) << p.why;
    }
    DisposeWindow(window);
    CloseResFile(ref);
}

}  // namespace
