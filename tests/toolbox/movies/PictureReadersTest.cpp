// PictureReadersTest.cpp - every picture format the graphics importers read, told by its bytes: each
// format's fixture reads with its size, pixels and stated resolution; what the program exports reads back as
// the world it was made of; the first page, frame or image of a file of several is the picture; damaged and
// oversized pictures are refused before their pixels are decoded, with a reason in words; a picture's size
// in points follows its resolution.
#include "toolbox/movies/GraphicsImport.h"

#include "tests/support/PictureFixtures.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Packs the path into a Pascal string, a length byte followed by the characters with no closing
// zero, because FSMakeFSSpec takes its name in that form. The length has one byte, so a path may
// be at most 255 bytes long. The answer of FSMakeFSSpec is not looked at: the round-trip test asks
// for a spec before the file has been written.
FSSpec SpecOf(const std::string& path)
{
    Str255 name;
    name[0] = uint8_t(path.size());
    std::memcpy(name + 1, path.data(), path.size());
    FSSpec where{};
    FSMakeFSSpec(0, 0, name, &where);
    return where;
}

// What an importer made of bytes: its answer, kind, size, resolution and pixels (0xRRGGBB, drawn onto white).
struct Imported {
    OSErr err = noErr;
    // Holds the reason text as it stood right after the importer was asked for, before later
    // calls.
    std::string refusal;
    OSType kind = 0;
    int width = 0, height = 0;
    double hDpi = 0, vDpi = 0;
    std::vector<uint32_t> pixels;
    // Pixels lie row by row, so in a picture 7 wide At(2, 1) reads index 1 * 7 + 2 = 9. There is
    // no range check: call it after a successful import, with x and y inside the picture.
    uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// Opens an importer on the bytes, reads its description, then draws at natural size into a 32-bit
// world and copies the pixels out. On refusal it returns early with err and refusal set, sizes of
// 0 and no pixels, so a test has to check err before it looks at the picture.
Imported Import(const std::string& bytes)
{
    Imported out;
    GraphicsImportComponent importer = nullptr;
    out.err = GetGraphicsImporterForBytes(bytes.data(), bytes.size(), &importer);
    out.refusal = GraphicsImportRefusal();
    if (out.err != noErr)
        return out;
    ImageDescriptionHandle description;
    EXPECT_EQ(GraphicsImportGetImageDescription(importer, &description), noErr);
    out.kind = (**description).cType;
    out.width = (**description).width;
    out.height = (**description).height;
    // Resolutions are 16.16 fixed-point numbers: 72 dpi is stored as 4,718,592, and dividing by
    // 65,536 gives 72.0 back with its fraction kept.
    out.hDpi = (**description).hRes / 65536.0;
    out.vDpi = (**description).vRes / 65536.0;
    DisposeHandle(description);
    // A Rect runs top, left, bottom, right, so the height comes before the width. The importer's
    // destination is this same rectangle, which keeps the drawing unscaled and lets pixels be
    // compared one to one.
    const Rect natural = {0, 0, int16_t(out.height), int16_t(out.width)};
    GWorldPtr world = nullptr;
    EXPECT_EQ(NewGWorld(&world, 32, &natural, nullptr, nullptr, 0), noErr);
    GraphicsImportSetGWorld(importer, world, nullptr);
    GraphicsImportSetDestRect(importer, &natural);
    EXPECT_EQ(GraphicsImportDraw(importer), noErr);
    const PixMapHandle map = GetGWorldPixMap(world);
    // Rows are found through GetPixRowBytes and not through width * 4, since a row may be longer
    // than its pixels. The mask drops the top byte, which holds no colour, so values compare
    // directly with 0xRRGGBB constants.
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.pixels.push_back(reinterpret_cast<const uint32_t*>(GetPixBaseAddr(map) + y * GetPixRowBytes(map))[x] &
                                 0xFFFFFF);
    // The pixels have been copied by now, so the world and the importer can both go; the returned
    // Imported refers to neither.
    DisposeGWorld(world);
    CloseComponent(importer);
    return out;
}

// The largest difference of one channel between the picture and FixtureColour.
int LargestDifference(const Imported& picture)
{
    int largest = 0;
    // The shifts 0, 8 and 16 pick blue, green and red. The shift binds tighter than the mask:
    // 0x123456 >> 8 & 0xFF is 0x34. Both sides become int before the subtraction, so a negative
    // difference does not wrap.
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            for (int shift : {0, 8, 16})
                largest = std::max(largest, std::abs(int(picture.At(x, y) >> shift & 0xFF) -
                                                     int(test_support::FixtureColour(x, y) >> shift & 0xFF)));
    return largest;
}

// Runs one small test image through the formats, first telling the kind from the bytes and then
// importing them in full. A width of 7 makes rows of 21 bytes at 3 bytes a pixel, which is no
// multiple of 4, so wrong handling of padded rows would show in the pixels.
TEST(PictureReaders, EveryFormatReadsWithItsSizePixelsAndResolution)
{
    // TiffFixture works through a file, so the TIFF cases each get a name of their own in this
    // folder, which is declared first and outlives them.
    test_support::ScratchFolder folder("corvantine-picture-readers");
    test_support::TiffKind rgb16{.bits = 16, .dpi = 300};
    test_support::TiffKind cmyk{.cmyk = true};
    test_support::TiffKind cmyk16{.bits = 16, .cmyk = true};
    test_support::TiffKind cmykPlanes{.cmyk = true, .planes = true};
    test_support::TiffKind cmyk16Planes{.bits = 16, .cmyk = true, .planes = true};
    // Rows whose fixture names no resolution expect 72 dpi. The CMYK TIFF rows allow a difference
    // of 1 for rounding on the way from inks to RGB; the others have to match exactly.
    const struct {
        const char* what;
        std::string bytes;
        OSType kind;
        double dpi;
        int tolerance;   // in a channel: the lossy formats', and inks taken off white
    } cases[] = {
        {"PNG", test_support::PngFixture(7, 5), FOUR_CHAR_CODE("PNG "), 72, 0},
        {"8-bit RGB TIFF", test_support::TiffFixture(folder.Path("a.tif"), 7, 5, {}), FOUR_CHAR_CODE("TIFF"), 72, 0},
        {"16-bit RGB TIFF at 300 dpi", test_support::TiffFixture(folder.Path("b.tif"), 7, 5, rgb16), FOUR_CHAR_CODE("TIFF"), 300, 0},
        {"8-bit CMYK TIFF", test_support::TiffFixture(folder.Path("c.tif"), 7, 5, cmyk), FOUR_CHAR_CODE("TIFF"), 72, 1},
        {"16-bit CMYK TIFF", test_support::TiffFixture(folder.Path("d.tif"), 7, 5, cmyk16), FOUR_CHAR_CODE("TIFF"), 72, 1},
        {"CMYK TIFF in planes", test_support::TiffFixture(folder.Path("e.tif"), 7, 5, cmykPlanes), FOUR_CHAR_CODE("TIFF"), 72, 1},
        {"16-bit CMYK TIFF in planes", test_support::TiffFixture(folder.Path("f.tif"), 7, 5, cmyk16Planes),
         FOUR_CHAR_CODE("TIFF"), 72, 1},
        {"Targa", test_support::TargaFixture(7, 5), FOUR_CHAR_CODE("TPIC"), 72, 0},
        {"icon", test_support::PixbufFixture(7, 5, "ico"), FOUR_CHAR_CODE("ICO "), 72, 0},
        {"bitmap", test_support::PixbufFixture(7, 5, "bmp"), FOUR_CHAR_CODE("BMP "), 72, 0},
        {"WebP", test_support::WebPFixture(7, 5), FOUR_CHAR_CODE("WEBP"), 72, 0},
        {"layered image, RGB", test_support::PhotoshopFixture(7, 5, {.dpi = 150}), FOUR_CHAR_CODE("8BPS"), 150, 0},
        {"layered image, large kind, run-length coded 16-bit RGB with a spot channel",
         test_support::PhotoshopFixture(7, 5, {.version = 2, .bits = 16, .packed = true, .extra = 1}),
         FOUR_CHAR_CODE("8BPS"), 72, 0},
        {"layered image, CMYK", test_support::PhotoshopFixture(7, 5, {.mode = 4, .packed = true}), FOUR_CHAR_CODE("8BPS"), 72, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty string means the fixture itself could not be made; stopping here keeps that
        // apart from a failure of the importer.
        ASSERT_FALSE(c.bytes.empty());
        EXPECT_EQ(GraphicsImportKindOfBytes(c.bytes.data(), c.bytes.size()), c.kind) << "told by its first bytes";
        const Imported picture = Import(c.bytes);
        // This must stop the test: after a refusal the sizes are 0, and LargestDifference would
        // then answer 0 and seem to pass.
        ASSERT_EQ(picture.err, noErr) << picture.refusal;
        EXPECT_EQ(picture.kind, c.kind);
        EXPECT_EQ(picture.width, 7);
        EXPECT_EQ(picture.height, 5);
        // The margin is needed where a file counts pixels per metre: 72 dpi becomes 2,835 a metre,
        // which reads back as 72.009.
        EXPECT_NEAR(picture.hDpi, c.dpi, 0.01);
        EXPECT_NEAR(picture.vDpi, c.dpi, 0.01);
        EXPECT_LE(LargestDifference(picture), c.tolerance);
    }
}

// Formats of few colours: each pixel the colour its index or character names; transparency shows the white
// the picture is drawn on.
TEST(PictureReaders, PalettedAndTextFormatsGiveTheirColours)
{
    const std::vector<uint32_t> palette = {0xFF0000, 0x00FF00, 0x0000FF, 0x000000};
    // Two rows of four: 0 1 2 3, then 3 2 1 0. Looked up in the palette they give the pixels
    // listed in gif, so the second row mirrors the first and a swapped or flipped row shows.
    const std::vector<uint8_t> indices = {0, 1, 2, 3, 3, 2, 1, 0};
    const std::vector<uint32_t> gif = {0xFF0000, 0x00FF00, 0x0000FF, 0x000000, 0x000000, 0x0000FF, 0x00FF00, 0xFF0000};
    // In the XPM rows 'a' stands for black and 'b' for 0xFF8000, so "abab" is 0, 0xFF8000, 0,
    // 0xFF8000. In the XBM rows 'x' is black and '.' comes out white.
    const struct {
        const char* what;
        std::string bytes;
        OSType kind;
        std::vector<uint32_t> want;   // rows of 4 pixels
    } cases[] = {
        {"GIF", test_support::GifFixture(4, 2, palette, indices), FOUR_CHAR_CODE("GIFf"), gif},
        {"GIF of two frames: the first", test_support::GifFixture(4, 2, palette, indices, true), FOUR_CHAR_CODE("GIFf"), gif},
        {"XPM", test_support::XpmFixture({"abab", "bbaa"}), FOUR_CHAR_CODE("XPM "),
         {0, 0xFF8000, 0, 0xFF8000, 0xFF8000, 0xFF8000, 0, 0}},
        {"XBM", test_support::XbmFixture({"x..x", ".xx."}), FOUR_CHAR_CODE("XBM "),
         {0, 0xFFFFFF, 0xFFFFFF, 0, 0xFFFFFF, 0, 0, 0xFFFFFF}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(GraphicsImportKindOfBytes(c.bytes.data(), c.bytes.size()), c.kind) << "told by its first bytes";
        const Imported picture = Import(c.bytes);
        ASSERT_EQ(picture.err, noErr) << picture.refusal;
        EXPECT_EQ(picture.kind, c.kind);
        // The size is checked before the pixels because a flat list of 8 values could not tell 4 x
        // 2 from 2 x 4.
        ASSERT_EQ(picture.width, 4);
        ASSERT_EQ(picture.height, 2);
        EXPECT_EQ(picture.pixels, c.want);
    }
}

// A file of several pages gives its first; an unassociated alpha shows the white behind it, half through.
TEST(PictureReaders, ATiffGivesItsFirstPageAndItsTransparency)
{
    test_support::ScratchFolder folder("corvantine-picture-tiff");
    // A zero difference from FixtureColour, together with the size, shows which of the three pages
    // was taken.
    const Imported pages = Import(test_support::TiffFixture(folder.Path("pages.tif"), 6, 4, {.pages = 3}));
    ASSERT_EQ(pages.err, noErr) << pages.refusal;
    EXPECT_EQ(pages.width, 6);
    EXPECT_EQ(pages.height, 4);
    EXPECT_EQ(LargestDifference(pages), 0);
    const Imported half = Import(test_support::TiffFixture(folder.Path("alpha.tif"), 6, 4, {.alpha = true}));
    ASSERT_EQ(half.err, noErr) << half.refusal;
    // The expected channel mixes the colour at 128/255 with white at 127/255. A channel of 100
    // gives (100 * 128 + 255 * 127) / 255 = 177, and one of 0 gives 127. The margin of 2 leaves
    // room for different rounding.
    const uint32_t c = test_support::FixtureColour(2, 1), got = half.At(2, 1);
    for (int shift : {0, 8, 16})
        EXPECT_NEAR(int(got >> shift & 0xFF), (int(c >> shift & 0xFF) * 128 + 255 * 127) / 255, 2);
}

// What the program exports, it imports again: the same pixels (within the lossy format's error), size and
// resolution (where the format states one).
TEST(PictureReaders, EveryExportedFormatImportsAsTheWorldItWasMadeOf)
{
    constexpr int kWidth = 37, kHeight = 29;
    test_support::ScratchFolder folder("corvantine-picture-roundtrip");
    const Rect bounds{0, 0, kHeight, kWidth};
    GWorldPtr world = nullptr;
    ASSERT_EQ(NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0), noErr);
    const PixMapHandle map = GetGWorldPixMap(world);
    // Fills the world with FixtureColour, the same function LargestDifference measures against
    // later. The top byte is set to 0xFF here, and Import masks it off again when reading back.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            reinterpret_cast<uint32_t*>(GetPixBaseAddr(map) + y * GetPixRowBytes(map))[x] =
                0xFF000000u | test_support::FixtureColour(x, y);
    // A tolerance of 0 demands the pixels back bit for bit; the JPEG row alone may be off, by up
    // to 40 in a channel.
    const struct {
        OSType type;
        double dpi;      // as read back: JPEG 2000 files state none
        int tolerance;
    } formats[] = {
        {FOUR_CHAR_CODE("PNGf"), 144, 0}, {FOUR_CHAR_CODE("TIFF"), 144, 0}, {FOUR_CHAR_CODE("BMPf"), 144, 0},
        {FOUR_CHAR_CODE("8BPS"), 144, 0}, {FOUR_CHAR_CODE("jp2 "), 72, 0}, {FOUR_CHAR_CODE("JPEG"), 144, 40},
    };
    for (const auto& f : formats) {
        SCOPED_TRACE(f.type);
        // The same name serves in each round, so an export has to replace the file before it. It
        // carries no extension, so the name gives no hint of the format.
        const std::string path = folder.Path("exported");
        FSSpec spec = SpecOf(path);
        // The resolution is passed as 16.16 fixed point: 144 << 16 is 144 dpi.
        ASSERT_EQ(GraphicsExportWorldToFile(world, &bounds, 144 << 16, 144 << 16, f.type, FOUR_CHAR_CODE("test"), &spec),
                  noErr);
        // Opening by file is tried on its own and closed again; size and pixels are then checked
        // through the bytes, the path the other tests use.
        GraphicsImportComponent importer = nullptr;
        ASSERT_EQ(GetGraphicsImporterForFile(&spec, &importer), noErr) << GraphicsImportRefusal();
        CloseComponent(importer);
        const Imported picture = Import(test_support::FileBytes(path));
        ASSERT_EQ(picture.err, noErr) << picture.refusal;
        EXPECT_EQ(picture.width, kWidth);
        EXPECT_EQ(picture.height, kHeight);
        EXPECT_NEAR(picture.hDpi, f.dpi, 0.5);
        EXPECT_LE(LargestDifference(picture), f.tolerance);
    }
    DisposeGWorld(world);
}

// Overwrites four bytes, highest first, in a copy; the length stays the same. The value 30,000 is
// 0x7530 and is written as 00 00 75 30. The range from at to at + 3 must lie inside the string.
std::string WithBig32(std::string s, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s[at + size_t(i)] = char(v >> (24 - 8 * i));
    return s;
}
// Overwrites two bytes, lowest first: 40,000 is 0x9C40 and is written as 40 9C. Bits above the
// lowest 16 are dropped, which WithLittle32 avoids by splitting its value first.
std::string WithLittle16(std::string s, size_t at, uint32_t v)
{
    s[at] = char(v & 0xFF);
    s[at + 1] = char(v >> 8);
    return s;
}
// Writes the low half and then the high half two bytes further on: 100,000 is 0x000186A0 and ends
// up as A0 86 01 00.
std::string WithLittle32(std::string s, size_t at, uint32_t v)
{
    return WithLittle16(WithLittle16(std::move(s), at, v & 0xFFFF), at + 2, v >> 16);
}

// Each format's bytes that claim a picture too large, or that are cut short or damaged, are refused with a
// reason; bytes of no picture are left to other readers.
TEST(PictureReaders, DamagedAndOversizedPicturesAreRefusedWithAReason)
{
    test_support::ScratchFolder folder("corvantine-picture-refusals");
    const std::vector<uint32_t> palette = {0xFF0000, 0x00FF00};
    // In this fixture the image descriptor starts at 13 + 12 = 25, after the header and the
    // palette bytes. The cases below patch its width at 25 + 5 and its height at 25 + 7, or cut
    // the file at 25 to leave no image at all. A change of palette size would move these offsets.
    const std::string gif = test_support::GifFixture(4, 2, palette, {0, 1, 0, 1, 1, 0, 1, 0});
    const std::string targa = test_support::TargaFixture(7, 5), bmp = test_support::PixbufFixture(7, 5, "bmp");
    const std::string tiff = test_support::TiffFixture(folder.Path("t.tif"), 7, 5, {});
    const std::string psd = test_support::PhotoshopFixture(7, 5, {}), webp = test_support::WebPFixture(7, 5);
    const std::string ico = test_support::PixbufFixture(7, 5, "ico");
    // Two limits share this text. A side of 40,000 breaks the first; 30,000 x 30,000 keeps both
    // sides under 32,767 but makes 900 million pixels and breaks the second.
    const std::string tooLarge = "more than 32,767 a side or 64 million in all";
    // The cases start from a good fixture and change or cut a few bytes where possible, so that a
    // single fault is what gets refused. The bitmap of 4,000 rows, for one, is within the size
    // limits, so its refusal has to come from the missing rows.
    const struct {
        const char* what;
        std::string bytes;
        OSErr answer;
        std::string reason;   // a part of the reason given
    } cases[] = {
        {"a GIF whose screen is 40,000 pixels wide", WithLittle16(gif, 6, 40000), codecBadDataErr, tooLarge},
        {"a GIF whose image is 30,000 x 30,000 pixels", WithLittle16(WithLittle16(gif, 13 + 12 + 5, 30000), 13 + 12 + 7, 30000),
         codecBadDataErr, tooLarge},
        {"a GIF cut in its image", gif.substr(0, gif.size() - 6), codecBadDataErr, "GIF data are cut short"},
        {"a GIF with no image", gif.substr(0, 25) + ";", codecBadDataErr, "GIF data"},
        {"a Targa of 65,535 x 65,535 pixels", WithLittle16(WithLittle16(targa, 12, 65535), 14, 65535), codecBadDataErr, tooLarge},
        {"a Targa cut short", targa.substr(0, targa.size() - 10), codecBadDataErr, "Targa data"},
        {"a bitmap of 30,000 x 30,000 pixels", WithLittle32(WithLittle32(bmp, 18, 30000), 22, 30000), codecBadDataErr, tooLarge},
        {"a bitmap whose rows are not there", WithLittle32(bmp, 22, 4000), codecBadDataErr, "bitmap data"},
        {"a bitmap whose info header claims 2 GB", WithLittle32(bmp, 14, 0x80002800), codecBadDataErr, "bitmap data"},
        {"a bitmap whose info header is of no known size", WithLittle32(bmp, 14, 44), codecBadDataErr, "bitmap data"},
        {"a bitmap whose pixels start past the file", WithLittle32(bmp, 10, 0xFFFFFF00), codecBadDataErr, "bitmap data"},
        {"a bitmap of 8 bits that counts 3 billion colours", WithLittle32(WithLittle16(bmp, 28, 8), 46, 0xB30A717E),
         codecBadDataErr, "bitmap data"},
        {"a bitmap of 8 bits whose palette is not there", WithLittle32(WithLittle16(bmp, 28, 8), 46, 256), codecBadDataErr,
         "bitmap data"},
        {"an icon whose image lies past the file", WithLittle32(ico, 6 + 12, 1 << 30), codecBadDataErr, "icon data"},
        {"a TIFF 100,000 pixels wide", [&] {
             // The width entry of the first directory, found by its tag (256, a short or long value).
             std::string t = tiff;
             // Takes the low two bytes of the directory's offset, lowest first, so this holds for
             // a little-endian file whose directory starts below 65,536.
             const uint32_t ifd = uint32_t(uint8_t(t[4])) | uint32_t(uint8_t(t[5])) << 8;
             const size_t count = uint8_t(t[ifd]) | uint8_t(t[ifd + 1]) << 8;
             for (size_t i = 0; i < count; ++i) {
                 // A directory is a two-byte count followed by entries of 12 bytes, so entry 1
                 // starts 14 bytes after the directory does.
                 const size_t e = ifd + 2 + 12 * i;
                 if (uint8_t(t[e]) == 0 && uint8_t(t[e + 1]) == 1) {   // tag 256
                     // The type has to change along with the value, since 100,000 does not fit the
                     // 16 bits of a short.
                     t = WithLittle16(t, e + 2, 4);                    // a long
                     t = WithLittle32(t, e + 8, 100000);
                 }
             }
             return t;
         }(), codecBadDataErr, tooLarge},
        {"a TIFF cut short", tiff.substr(0, 40), codecBadDataErr, "TIFF data"},
        {"a WebP cut short", webp.substr(0, webp.size() / 2), codecBadDataErr, "WebP data"},
        {"a layered image of 30,000 x 30,000 pixels", WithBig32(WithBig32(psd, 14, 30000), 18, 30000), codecBadDataErr, tooLarge},
        {"a layered image cut in its planes", psd.substr(0, psd.size() - 20), codecBadDataErr, "layered-image data"},
        {"a layered image of Lab colours", test_support::PhotoshopFixture(7, 5, {.mode = 9}), codecBadDataErr,
         "Lab colours are not read"},
        {"a zip-coded layered image", test_support::PhotoshopFixture(7, 5, {.coding = 2}), codecBadDataErr, "zip-coded"},
        {"a layered image of 32-bit channels", test_support::PhotoshopFixture(7, 5, {.bits = 32}), codecBadDataErr,
         "32-bit channels"},
        {"an XPM of 40,000 x 2 pixels", test_support::XpmFixture({std::string(40000, 'a'), std::string(40000, 'b')}),
         codecBadDataErr, tooLarge},
        {"an XPM whose rows are missing", test_support::XpmFixture({"ab"}).replace(40, 1, "9"), codecBadDataErr,
         "XPM data"},
        {"a JPEG 2000 code stream cut short", std::string("\xFF\x4F\xFF\x51\0\x2F", 6), codecBadDataErr, "JPEG 2000 data"},
        {"text", "plain text, no picture", cantFindHandler, ""},
        {"C text with definitions", "#define WIDTH 3\n", cantFindHandler, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Imported picture = Import(c.bytes);
        EXPECT_EQ(picture.err, c.answer);
        // The kind must be non-zero exactly in the rows that expect codecBadDataErr: damage is
        // reported by the format's own reader, while plain text belongs to no reader at all.
        EXPECT_EQ(GraphicsImportKindOfBytes(c.bytes.data(), c.bytes.size()) != 0, c.answer == codecBadDataErr)
            << "a damaged picture is still told as one";
        // An empty reason is found in whatever text there is, so the two text rows rest on the
        // answer and the kind.
        EXPECT_NE(picture.refusal.find(c.reason), std::string::npos) << picture.refusal;
    }
}

// The picture in points: its pixels at the resolution it states; a side past what a frame holds is refused.
TEST(PictureReaders, APictureInPointsFollowsItsResolution)
{
    // Points are pixels * 72 / dpi: at 300 dpi 10 pixels are 2.4 points and give 2, and 3 pixels
    // are 0.72 and give 1. At 2 dpi 1,000 pixels would need about 36,000 points, more than a
    // 16-bit frame side can hold.
    const struct {
        int dpi, width, height;   // the PNG's resolution and pixels
        OSErr answer;
        int16_t frameWidth, frameHeight;
    } cases[] = {
        {72, 40, 30, noErr, 40, 30},
        {144, 40, 30, noErr, 20, 15},
        {300, 10, 3, noErr, 2, 1},          // whole points, at least 1
        {2, 1000, 2, paramErr, 0, 0},       // 36,000 points wide
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dpi);
        std::string png = test_support::PngFixture(c.width, c.height);
        // PNG states whole pixels per metre, so the value is rounded: 72 dpi gives 2,835. For 2
        // dpi it gives 79, about 2.007 dpi, which still leaves the picture too wide for a frame.
        const uint32_t perMetre = uint32_t(c.dpi / 0.0254 + 0.5);
        // The length of 8 is passed because the text starts with zero bytes, at which a plain C
        // string would end. The chunk opens with its data length, 9: two four-byte resolutions and
        // one unit byte.
        std::string chunk("\0\0\0\x09pHYs", 8);
        test_support::PutBig32(chunk, perMetre);
        test_support::PutBig32(chunk, perMetre);
        chunk.push_back(1);
        // The checksum covers the chunk's type and data but not its length field: 4 + 9 = 13
        // bytes, starting at offset 4.
        const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(chunk.data() + 4), 13);
        test_support::PutBig32(chunk, uint32_t(crc));
        // Offset 33 is the end of the 8-byte signature and the 25-byte header chunk. The
        // resolution has to come after the header and before the image data.
        png.insert(33, chunk);
        GraphicsImportComponent importer = nullptr;
        ASSERT_EQ(GetGraphicsImporterForBytes(png.data(), png.size(), &importer), noErr) << GraphicsImportRefusal();
        PicHandle picture;
        EXPECT_EQ(GraphicsImportGetAsPictureInPoints(importer, &picture), c.answer);
        if (c.answer == noErr) {
            ASSERT_TRUE(picture);
            const Rect frame = QDGetPictureFrame(picture);
            EXPECT_EQ(frame.right - frame.left, c.frameWidth);
            EXPECT_EQ(frame.bottom - frame.top, c.frameHeight);
            KillPicture(picture);
        } else {
            // A refused picture must also leave the handle null, so a caller has nothing to
            // dispose of.
            EXPECT_FALSE(picture);
        }
        CloseComponent(importer);
    }
}

}  // namespace
