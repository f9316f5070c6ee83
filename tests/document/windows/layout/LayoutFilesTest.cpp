// LayoutFilesTest.cpp - layout files: a notebook's backgrounds and layouts written, read into another
// notebook and written again byte for byte; the stored layout against its field table; a file of the other
// byte order; a longer block skipped; name conflicts; damaged and unknown files refused.
#include "document/windows/layout/LayoutFiles.h"

#include "document/notebook/MenuCommands.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/SheetMenus.h"
#include "document/notebook/ShowSheets.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/Rulers.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/elements/ShapeClasses.h"
#include "fileio/streams/PlatformConversion.h"
#include "framework/WindowState.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/PackedFields.h"
#include "tests/support/PrefsFixture.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

namespace {

using test_support::DataDocumentFixture;
// Drawing coordinates are held at 256 units to the point, so a left edge of 20 points is stored as
// 5120.
constexpr int32_t kPt = 256;

// Binary mode keeps line-end bytes from being translated. A file that can't be opened gives an
// empty string rather than an error, so check the size before reading at fixed offsets.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
// Truncating matters because a test may write the same path twice with contents of different
// lengths. The temporary stream closes at the end of the statement, so the bytes are on file
// before the next call loads them.
void WriteAll(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}
// Copies the bytes out instead of casting the pointer, because fields in the file need not be
// aligned for T. The value is taken in the machine's own byte order, and offset + sizeof(T) must
// lie within s, as nothing here checks it.
template <typename T> T At(const std::string& s, size_t offset)
{
    T v;
    std::memcpy(&v, s.data() + offset, sizeof v);
    return v;
}
// The casts to uint8_t keep a byte above 0x7F from being sign-extended before the two are joined;
// bytes 3F FD give 0x3FFD.
uint16_t BE16(const std::string& s, size_t offset) { return uint16_t(uint8_t(s[offset]) << 8 | uint8_t(s[offset + 1])); }

// Holds no document of its own: a test makes one in an inner scope, so the notebook that wrote a
// file is gone before another reads it. The members are built in the order declared, which opens
// the resource file ahead of the preferences.
struct LayoutFiles : ::testing::Test {
    int16_t resources = OpenApplicationResFile();
    test_support::PrefsFixture prefs;
    test_support::ScratchFolder folder{"layout-files"};
    void SetUp() override { ASSERT_GT(resources, 0); }
    void TearDown() override
    {
        // A script still pending means that an alert the test had prepared an answer for did not
        // come up.
        EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
        CloseResFile(resources);
    }
    static SheetRef Front(DocWindow window)
    {
        SheetRef r{};
        GetFrontSheet(window, &r);
        return r;
    }
    // Gives null for an id the notebook doesn't hold, so tests that look up a loaded drawing
    // assert the pointer before reading through it.
    static DrawRec* Record(Handle notebook, int16_t id)
    {
        DrawRec* d = nullptr;
        return IDtoPDrawHandle(notebook, id, &d) ? d : nullptr;
    }
    // Stores a length byte followed by the characters, with no terminator: "Title slide" becomes
    // 11 and then its 11 letters. The length is not checked against the field, so the text has to
    // fit.
    static void Name(DrawRec* d, const char* text)
    {
        d->name[0] = uint8_t(std::strlen(text));
        std::memcpy(d->name + 1, text, d->name[0]);
    }
    static std::string NameOf(const DrawRec* d) { return std::string(reinterpret_cast<const char*>(d->name + 1), d->name[0]); }
    // The assertion inside returns from this helper alone; a caller carries on after a failure,
    // though the test is still marked as failed.
    static void AddRect(Handle notebook, int16_t id, int32_t top, int32_t left, int32_t bottom, int32_t right)
    {
        ElementTableHandle table(Record(notebook, id)->elements);
        const int16_t i = MakeNewElement(0, table, kDrawingTypeRect, ProcedureID(RectClass));
        ASSERT_GE(i, 0);
        // Both rectangles get the same value, so the element's bounds agree with the rectangle it
        // is defined by.
        ElementAt(table, i)->bounds = ElementAt(table, i)->defRect = {top * kPt, left * kPt, bottom * kPt, right * kPt};
    }
    // In doc: a second background, two layouts (the second on that background), each with a rectangle; the
    // first layout's ruler spacing a value a double holds exactly but no shorter decimal does.
    struct Made { int16_t background, layout1, layout2; };
    // Fills the notebook in a fixed order and returns the ids the tests later look up. Together
    // with the default background this makes four drawings, two of them backgrounds, and the block
    // counts and offsets in the tests below depend on those numbers.
    static Made Populate(DataDocumentFixture& doc)
    {
        Made m{};
        Handle nb = doc.Notebook();
        EXPECT_EQ(ChooseNewSheet(kSheetMenuBackground), 1);
        // The new sheet becomes the front one, so its id has to be read before the next sheet is
        // made.
        m.background = Front(doc.window).id;
        EXPECT_EQ(ChooseNewSheet(kSheetMenuLayout), 1);
        m.layout1 = Front(doc.window).id;
        EXPECT_EQ(ChooseNewSheet(kSheetMenuLayout), 1);
        m.layout2 = Front(doc.window).id;
        Name(Record(nb, m.layout1), "Title slide");
        Name(Record(nb, m.layout2), "Two columns");
        // The top edge depends on the id, so no two drawings hold the same rectangle: id 3 gives a
        // top of 13 points, stored as 3328. Contents written under the wrong drawing would
        // therefore show up as different bytes.
        for (int16_t id : {m.background, m.layout1, m.layout2, NotebookHeader(nb)->backgroundId})
            AddRect(nb, id, 10 + id, 20, 60, 120);
        // The link to a background is kept twice, as an id and as a window state handle, and both
        // are set so that they name the same sheet.
        OtherInfoRec* info = reinterpret_cast<OtherInfoRec*>(*Record(nb, m.layout2)->drawInfo);
        info->backgroundId = m.background;
        info->backgroundState = Record(nb, m.background)->windowState;
        WStateRec& s = **WStateHandle(Record(nb, m.layout1)->windowState);
        RulerRec ruler{};
        // The ruler is copied out whole, changed and copied back, so the fields not set here keep
        // their values.
        std::memcpy(&ruler, &s.metric, sizeof ruler);
        // Text with 15 significant digits would turn this into 0.3, which is a different double,
        // so an exact comparison after loading exposes any rounding on the way.
        ruler.hSpacing = 0.1 + 0.2;   // 0.30000000000000004
        ruler.vSpacing = 1234.5678901234567;
        std::memcpy(&s.metric, &ruler, sizeof ruler);
        return m;
    }
};

// Comparing the two files covers fields that have no check of their own: whatever the reader drops
// or the writer changes makes them differ. The ids from the first notebook are used in the second
// as well, so loaded drawings must keep the ids they were saved under.
TEST_F(LayoutFiles, TwoLayoutsAndTwoBackgroundsComeBackAndAreWrittenAgainByteForByte)
{
    const std::string first = folder.Path("first.qlo"), second = folder.Path("second.qlo");
    Made made{};
    {
        DataDocumentFixture doc;
        made = Populate(doc);
        ASSERT_EQ(SaveLayoutFile(first.c_str()), noErr);
    }
    const std::string written = ReadAll(first);
    // 308 bytes come before the first block: 268 bytes of fields and 40 zero bytes. This also
    // stops the test if the file could not be read.
    ASSERT_GE(written.size(), 308u);
    {
        DataDocumentFixture doc;
        Handle nb = doc.Notebook();
        const int16_t drawingsBefore = NotebookHeader(nb)->drawingCount;
        ASSERT_EQ(LoadLayoutFile(first.c_str(), kLoadLayouts | kLoadBackgrounds | kLoadColors), 1);
        // The default background took the file's default; one background and two layouts were added.
        EXPECT_EQ(NotebookHeader(nb)->drawingCount, drawingsBefore + 3);
        DrawRec* layout2 = Record(nb, made.layout2);
        ASSERT_TRUE(layout2);
        EXPECT_EQ(NameOf(layout2), "Two columns");
        EXPECT_TRUE(layout2->flags & kDrawRecTemplate);
        const OtherInfoRec* info = reinterpret_cast<const OtherInfoRec*>(*layout2->drawInfo);
        EXPECT_EQ(info->backgroundId, made.background) << "the layout keeps its background";
        // A handle from the saving notebook means nothing in this one, so loading has to point the
        // layout at the state of the background found here.
        EXPECT_EQ(info->backgroundState, Record(nb, made.background)->windowState);
        RulerRec ruler{};
        std::memcpy(&ruler, &(**WStateHandle(Record(nb, made.layout1)->windowState)).metric, sizeof ruler);
        EXPECT_EQ(test_support::Unpacked(ruler.hSpacing), 0.1 + 0.2) << "reals are kept exactly";
        EXPECT_EQ(test_support::Unpacked(ruler.vSpacing), 1234.5678901234567);
        EXPECT_EQ(CountTable(ElementTableHandle(layout2->elements), 0), 1);
        ASSERT_EQ(SaveLayoutFile(second.c_str()), noErr);
    }
    EXPECT_EQ(ReadAll(second), written);
}

// Checks the bytes directly, without the reader. A mistake made alike in writing and reading would
// pass the round trip above but fail here.
TEST_F(LayoutFiles, TheFileFollowsItsFieldTable)
{
    const std::string path = folder.Path("fields.qlo");
    Made made{};
    int16_t defaultBackground = -1;
    {
        DataDocumentFixture doc;
        made = Populate(doc);
        defaultBackground = NotebookHeader(doc.Notebook())->backgroundId;
        ASSERT_EQ(SaveLayoutFile(path.c_str()), noErr);
    }
    const std::string f = ReadAll(path);
    // The byte-order mark, read in the machine's order; a file of the other order gives 0x0201
    // here.
    EXPECT_EQ(At<uint16_t>(f, 0), 0x0102);
    EXPECT_EQ(At<int16_t>(f, 2), 9);
    EXPECT_EQ(At<int16_t>(f, 6), 2) << "layouts";
    // The default background counts too, which makes two with the one Populate adds.
    EXPECT_EQ(At<int16_t>(f, 8), 2) << "backgrounds";
    EXPECT_EQ(At<int16_t>(f, 10), defaultBackground);
    EXPECT_EQ(f.substr(268, 40), std::string(40, '\0'));
    // Blocks: page format, fonts, 4 names, then 4 x (page record, drawing).
    size_t at = 308;
    std::vector<uint32_t> lengths;
    // A block is a 4-byte code, a 4-byte length and the data; the length leaves out those 8
    // leading bytes. The walk ending exactly at the file's size shows that no block runs over and
    // nothing trails the last one.
    while (at + 8 <= f.size()) {
        EXPECT_EQ(At<uint32_t>(f, at), 0x44415a4fu) << at;
        lengths.push_back(At<uint32_t>(f, at + 4));
        at += 8 + lengths.back();
    }
    EXPECT_EQ(at, f.size());
    // Fourteen blocks: the page format and the fonts, a name for each of the four drawings, then a
    // page record and a drawing for each.
    ASSERT_EQ(lengths.size(), 2u + 4u + 8u);
    EXPECT_EQ(lengths[0], 20u);
    // A font entry takes 68 bytes, and the header's field at 4 must give the same count as the
    // length does; three fonts would make a block of 204 bytes.
    EXPECT_EQ(lengths[1] % 68, 0u);
    EXPECT_EQ(At<int16_t>(f, 308 + 8 + 4), 0) << "no reserved field in the page format";
    EXPECT_EQ(lengths[1] / 68, At<uint16_t>(f, 4));
    for (size_t i = 2; i < 6; ++i)
        EXPECT_EQ(lengths[i], 64u);
    // The names in notebook order: backgrounds, then the layouts.
    size_t name3 = 308 + 8 + 20 + 8 + lengths[1] + 2 * (8 + 64) + 8;
    // name3 steps over the page format, the fonts and the two background names, then the third
    // name's own code and length. With one font that is 308 + 28 + 76 + 144 + 8 = 564. The byte
    // found there is the name's length.
    EXPECT_EQ(f.substr(name3 + 1, uint8_t(f[name3])), "Title slide");
    // The first layout's page record: its id at 2, its reals big-endian 80-bit at 18 and 28.
    size_t record = 308 + 8 + 20 + 8 + lengths[1] + 4 * (8 + 64);
    // Skips the record and drawing of both backgrounds: blocks 6 and 7, then 8 and 9. That leaves
    // record at the start of block 10, on its code, so the reads below add 8 to reach the data.
    for (int k = 0; k < 2; ++k)
        record += 8 + lengths[6 + 2 * k] + 8 + lengths[7 + 2 * k];
    ASSERT_EQ(lengths[10], 62u);
    EXPECT_EQ(At<int16_t>(f, record + 8 + 2), made.layout1);
    const double spacing = 0.1 + 0.2;
    const QVIO::PdFloat x = QVIO_dtox80(&spacing);
    // The converted value has its lowest byte first and the file its highest, hence the reversed
    // index: file byte 0 is compared with bytes[9].
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(uint8_t(f[record + 8 + 18 + size_t(i)]), x.bytes[9 - i]) << i;
    // 0.3 is 1.2 times 2 to the power -2, and the 80-bit format adds 16383 (0x3FFF) to the
    // exponent, which gives 0x3FFD with a clear sign bit.
    EXPECT_EQ(BE16(f, record + 8 + 18), uint16_t(0x3FFD)) << "sign and exponent first";
    // The second real ends at 38, and the remaining 24 bytes of the 62-byte record are written as
    // zeros.
    EXPECT_EQ(f.substr(record + 8 + 38, 24), std::string(24, '\0'));
}

// The same file as the big-endian writer makes it: every field swapped, the reals as they are.
std::string ToBigEndian(const std::string& f)
{
    // Values are read from f while b is being changed. A count or length taken from b after its
    // swap would be wrong: a count of 2 would read as 512.
    std::string b = f;
    auto swap16 = [&](size_t at) { std::swap(b[at], b[at + 1]); };
    auto swap32 = [&](size_t at) {
        std::swap(b[at], b[at + 3]);
        std::swap(b[at + 1], b[at + 2]);
    };
    // The first 268 bytes are swapped as 16-bit fields, the byte-order mark among them, which is
    // how the reader can tell the file's order. The 40 bytes after them are zero and need no swap.
    for (size_t at = 0; at < 268; at += 2)
        swap16(at);
    const int16_t backgrounds = At<int16_t>(f, 8), layouts = At<int16_t>(f, 6);
    size_t at = 308;
    int block = 0;
    while (at + 8 <= f.size()) {
        const uint32_t n = At<uint32_t>(f, at + 4);
        swap32(at);
        swap32(at + 4);
        const size_t d = at + 8;
        if (block == 0) {
            // The first two bytes of the page format stay as they are; three 16-bit fields follow
            // at 2, 4 and 6, then three 32-bit ones at 8, 12 and 16.
            for (size_t k = 2; k < 8; k += 2)
                swap16(d + k);
            for (size_t k = 8; k < 20; k += 4)
                swap32(d + k);
        } else if (block == 1) {
            // In a 68-byte font entry the first 64 bytes are left alone and the two 16-bit fields
            // at its end are swapped.
            for (size_t r = 0; r + 68 <= n; r += 68) {
                swap16(d + r + 64);
                swap16(d + r + 66);
            }
        } else if (block >= 2 + backgrounds + layouts && (block - 2 - backgrounds - layouts) % 2 == 0) {
            // With two backgrounds and two layouts the page records are blocks 6, 8, 10 and 12.
            // Bytes 8 and 9 stay unswapped, as do the reals from 18 on, which are big-endian in
            // both kinds of file. Blocks 2 to 5, the names, match no branch and pass through
            // unchanged.
            swap16(d);
            swap16(d + 2);
            swap32(d + 4);
            swap32(d + 10);
            swap32(d + 14);
        }
        // Drawings carry their own byte-order byte and are read as they stand.
        at = d + n;
        ++block;
    }
    return b;
}

// Both altered files must save back as the original little-endian bytes, not as the bytes that
// were loaded, so the comparison also shows that neither the foreign order nor the extra data
// lingers in the notebook.
TEST_F(LayoutFiles, AFileOfTheOtherByteOrderLoadsEqualAndALongerBlockIsSkipped)
{
    const std::string path = folder.Path("little.qlo");
    Made made{};
    {
        DataDocumentFixture doc;
        made = Populate(doc);
        ASSERT_EQ(SaveLayoutFile(path.c_str()), noErr);
    }
    const std::string little = ReadAll(path);
    // The page format block grown by 4 bytes: the reader skips them.
    std::string longer = little.substr(0, 308 + 4);
    // The new length replaces the old 20. The 20 real bytes follow, then four filler bytes, then
    // the rest of the file from the fonts block on. The filler is not zero, so a reader that
    // stopped at 20 would take it for the next block's code.
    const uint32_t grown = 24;
    longer.append(reinterpret_cast<const char*>(&grown), 4);
    longer += little.substr(308 + 8, 20) + std::string("\x7F\x7F\x7F\x7F", 4) + little.substr(308 + 8 + 20);
    struct Case { const char* what; std::string bytes; };
    for (const Case& c : {Case{"big-endian", ToBigEndian(little)}, Case{"longer block", longer}}) {
        SCOPED_TRACE(c.what);
        const std::string other = folder.Path("other.qlo"), again = folder.Path("again.qlo");
        WriteAll(other, c.bytes);
        // A new document for each case, so that nothing loaded by the first is there to clash with
        // the second.
        DataDocumentFixture doc;
        ASSERT_EQ(LoadLayoutFile(other.c_str(), kLoadLayouts | kLoadBackgrounds | kLoadColors), 1);
        Handle nb = doc.Notebook();
        ASSERT_TRUE(Record(nb, made.layout1));
        EXPECT_EQ(NameOf(Record(nb, made.layout1)), "Title slide");
        RulerRec ruler{};
        std::memcpy(&ruler, &(**WStateHandle(Record(nb, made.layout1)->windowState)).metric, sizeof ruler);
        EXPECT_EQ(test_support::Unpacked(ruler.hSpacing), 0.1 + 0.2);
        ASSERT_EQ(SaveLayoutFile(again.c_str()), noErr);
        EXPECT_EQ(ReadAll(again), little) << "loaded equal";
    }
}

// Edits a good file in place without changing a length, so the block structure stays valid and
// what is tested is the treatment of the contents.
TEST_F(LayoutFiles, NamesAreCleanedAndRealsOfAnyPatternKept)
{
    const std::string path = folder.Path("names.qlo");
    {
        DataDocumentFixture doc;
        Populate(doc);
        ASSERT_EQ(SaveLayoutFile(path.c_str()), noErr);
    }
    std::string f = ReadAll(path);
    LayoutFileImage image{};
    // Shows that the file reads well before it is altered. The image is freed before the second
    // read because the same struct is filled again.
    ASSERT_EQ(ReadLayoutImage(reinterpret_cast<const uint8_t*>(f.data()), f.size(), &image), kLayoutFileOK);
    const size_t fonts = At<uint32_t>(f, 308 + 8 + 20 + 4);
    const size_t firstName = 308 + 8 + 20 + 8 + fonts + 8;
    FreeLayoutImage(&image);
    // A length byte of 255 and a NUL inside; a NaN and an infinity as the first drawing's spacings.
    f.replace(firstName, 64, std::string(64, 'x'));
    // The 64-byte field has room for 63 characters after the length byte, so 255 reaches far past
    // its end.
    f[firstName] = char(255);
    f[firstName + 2] = '\0';
    // The last 8 steps over the block's code and length, so this offset, unlike the one in the
    // field table test, points at the record's data.
    size_t record = 308 + 8 + 20 + 8 + fonts + 4 * (8 + 64) + 8;
    // The explicit length of 10 is needed because the bytes contain zeros, which would end an
    // ordinary literal early. An exponent of 0x7FFF with fraction bits set is a NaN; with the
    // fraction clear it is an infinity.
    const std::string nan("\x7F\xFF\xC0\x00\x00\x00\x00\x00\x00\x01", 10), inf("\x7F\xFF\x80\x00\x00\x00\x00\x00\x00\x00", 10);
    f.replace(record + 18, 10, nan);
    f.replace(record + 28, 10, inf);
    ASSERT_EQ(ReadLayoutImage(reinterpret_cast<const uint8_t*>(f.data()), f.size(), &image), kLayoutFileOK);
    const unsigned char* name = image.items[0].name;
    EXPECT_EQ(name[0], 62);   // 63 characters of the 64-byte field, less the NUL
    for (int i = 1; i <= name[0]; ++i)
        EXPECT_NE(name[i], 0) << i;
    double h, v;
    // In the image the reals have become 8-byte doubles, still starting at 18 and 28, so 8 bytes
    // are copied here where the file holds 10.
    std::memcpy(&h, image.items[0].record + 18, 8);
    std::memcpy(&v, image.items[0].record + 28, 8);
    EXPECT_TRUE(std::isnan(h));
    EXPECT_EQ(v, std::numeric_limits<double>::infinity());
    FreeLayoutImage(&image);
}

TEST_F(LayoutFiles, DamagedShortAndUnknownFilesAreRefusedWithNothingMade)
{
    const std::string path = folder.Path("good.qlo");
    {
        DataDocumentFixture doc;
        Populate(doc);
        ASSERT_EQ(SaveLayoutFile(path.c_str()), noErr);
    }
    const std::string f = ReadAll(path);
    // Copies of the good file, each damaged in one place, so that a refusal can be put down to
    // that place.
    std::string version = f, code = f, length = f;
    version[2] = 10;
    code[308] = 'X';
    // Still positive as a signed 32-bit number, but adding 16 or more passes the limit of that
    // type, so a bounds check that adds the offset in 32 signed bits would overflow.
    const uint32_t huge = 0x7FFFFFF0;
    std::memcpy(length.data() + 308 + 8 + 20 + 4, &huge, 4);
    struct Case { const char* what; std::string bytes; LayoutFileError error; };
    const Case cases[] = {
        {"empty", "", kLayoutFileDamaged},
        {"header only", f.substr(0, 308), kLayoutFileDamaged},
        {"cut in a drawing", f.substr(0, f.size() - 5), kLayoutFileDamaged},
        {"version 10", version, kLayoutFileVersion},
        {"wrong block code", code, kLayoutFileDamaged},
        {"a block past the end", length, kLayoutFileDamaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LayoutFileImage image{};
        EXPECT_EQ(ReadLayoutImage(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size(), &image), c.error);
        // A failed read leaves nothing in the image, which is why the loop doesn't free it.
        EXPECT_TRUE(image.items.empty());
        EXPECT_EQ(image.fonts, nullptr);
    }
    // A page record whose scale has a zero divisor: the drawing keeps a scale it can be drawn at.
    {
        std::string zero = f;
        const size_t fonts = At<uint32_t>(f, 308 + 8 + 20 + 4);
        const size_t record = 308 + 8 + 20 + 8 + fonts + 4 * (8 + 64) + 8;
        // The scale is two 16-bit halves, here 3 over 0.
        const uint32_t scale = 0x00030000;
        std::memcpy(zero.data() + record + 4, &scale, 4);
        const std::string path0 = folder.Path("zero-scale.qlo");
        WriteAll(path0, zero);
        DataDocumentFixture doc;
        // Loading the backgrounds is enough, because the record altered is that of the first
        // drawing, and backgrounds come first.
        ASSERT_EQ(LoadLayoutFile(path0.c_str(), kLoadBackgrounds), 1);
        const int16_t id = At<int16_t>(f, record + 2);
        DrawRec* d = Record(doc.Notebook(), id);
        ASSERT_TRUE(d);
        const int32_t kept = (**WStateHandle(d->windowState)).scale;
        EXPECT_NE(kept & 0xFFFF, 0);
        EXPECT_NE(kept >> 16, 0);
    }
    // Loading the unknown version says so and changes nothing.
    DataDocumentFixture doc;
    const std::string bad = folder.Path("bad.qlo");
    WriteAll(bad, version);
    const int16_t before = NotebookHeader(doc.Notebook())->drawingCount;
    // The answer has to be queued before the load, which puts up its alert while it runs.
    HeadlessScriptModal(HeadlessModal().Answer(1));
    EXPECT_EQ(LoadLayoutFile(bad.c_str(), 7), 0);
    EXPECT_EQ(NotebookHeader(doc.Notebook())->drawingCount, before);
    // A notebook without layouts and backgrounds writes no file.
    const std::string none = folder.Path("none.qlo");
    // Setting the count to 0 makes the notebook look empty without deleting a sheet; it is put
    // back below so the document closes with its real count.
    NotebookHeader(doc.Notebook())->drawingCount = 0;
    EXPECT_NE(SaveLayoutFile(none.c_str()), noErr);
    EXPECT_FALSE(std::ifstream(none).good());
    NotebookHeader(doc.Notebook())->drawingCount = before;
}

TEST_F(LayoutFiles, ConflictingLayoutNamesAreRenamedWithThePrefixOrReplaceTheirNamesakes)
{
    const std::string path = folder.Path("conflict.qlo");
    {
        DataDocumentFixture doc;
        const Made m = Populate(doc);
        Name(Record(doc.Notebook(), m.layout2), "A name long enough to pass thirty-one");
        ASSERT_EQ(SaveLayoutFile(path.c_str()), noErr);
    }
    // The answers stand for renaming (3), replacing (1) and cancelling (2), as the branches below
    // check. The load returns 1 for each of them, a cancelled one included.
    for (int16_t answer : {int16_t(3), int16_t(1), int16_t(2)}) {
        SCOPED_TRACE(answer);
        DataDocumentFixture doc;
        Handle nb = doc.Notebook();
        EXPECT_EQ(ChooseNewSheet(kSheetMenuLayout), 1);
        const int16_t a = Front(doc.window).id;
        EXPECT_EQ(ChooseNewSheet(kSheetMenuLayout), 1);
        const int16_t b = Front(doc.window).id;
        // Both names match ones in the file, so there are two conflicts but one scripted answer.
        Name(Record(nb, a), "Title slide");
        Name(Record(nb, b), "A name long enough to pass thirty-one");
        const int16_t before = NotebookHeader(nb)->drawingCount;
        HeadlessScriptModal(HeadlessModal().Answer(answer));   // one alert for both
        EXPECT_EQ(LoadLayoutFile(path.c_str(), kLoadLayouts), 1);
        std::vector<std::string> layouts;
        // Backgrounds lack the template flag and are passed over. The notebook's own two layouts
        // come first, so the loaded ones are at 2 and 3.
        for (int16_t i = 0; DrawRec* d = NotebookDrawingAt(nb, i); ++i)
            if (d->flags & kDrawRecTemplate)
                layouts.push_back(NameOf(d));
        if (answer == 3) {
            EXPECT_EQ(NotebookHeader(nb)->drawingCount, before + 2);
            ASSERT_EQ(layouts.size(), 4u);
            EXPECT_EQ(layouts[2], "Copy of Title slide");
            // The prefix adds 8 characters to a name of 37, and the 45 are cut to 31: "Copy of A
            // name long enough to p".
            EXPECT_EQ(layouts[3], std::string("Copy of A name long enough to pass thirty-one").substr(0, 31));
        } else if (answer == 1) {
            EXPECT_EQ(NotebookHeader(nb)->drawingCount, before) << "replaced in place";
            // The old id now leads to the rectangle that came from the file.
            EXPECT_EQ(CountTable(ElementTableHandle(Record(nb, a)->elements), 0), 1);
        } else {
            EXPECT_EQ(NotebookHeader(nb)->drawingCount, before) << "cancelled";
        }
    }
}

}  // namespace
