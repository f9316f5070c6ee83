// PDFFontSubsetTest.cpp - fonts embedded subset to the glyphs used: the PDF reads and renders as it does
// with whole fonts, far smaller; a subset is reproducible and keeps glyph ids; a font the subsetter cannot
// handle goes in whole.
#include "toolbox/quartz/CGContext.h"
#include "toolbox/quartz/PDFWriter.h"
#include "tests/toolbox/quartz/PopplerRender.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <poppler.h>

#include <cstring>
#include <regex>
#include <string>

namespace {

// Draws one page of text through the PDF writer twice, with whole fonts and with subsets, and
// compares what poppler reads and renders from the two files. TwoFontPage collects a document's
// bytes in a string through the Append callback, and ReadBack turns such bytes into text and
// pixels. The later tests also call the subsetter directly on HarfBuzz faces, from FaceOf for
// installed fonts or FaceOfBytes for font files in memory.
size_t Append(void* info, const void* data, size_t count)
{
    static_cast<std::string*>(info)->append(static_cast<const char*>(data), count);
    return count;
}

// A face of the font fontconfig picks for family; the caller destroys it.
hb_face_t* FaceOf(const char* family)
{
    // Both substitution steps have to run before FcFontMatch. The match is the closest installed
    // font, so an absent family yields some other face rather than null.
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    // file will point into match's own storage, so match is destroyed only after the blob has been
    // opened from that path.
    FcChar8* file = nullptr;
    int index = 0;
    hb_face_t* face = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        hb_blob_t* blob = hb_blob_create_from_file_or_fail(reinterpret_cast<const char*>(file));
        if (blob) {
            face = hb_face_create(blob, static_cast<unsigned>(index));
            hb_blob_destroy(blob);
        }
    }
    if (match)
        FcPatternDestroy(match);
    return face;
}

hb_face_t* FaceOfBytes(const std::string& bytes)
{
    // Duplicating the bytes lets the face outlive the string it was made from.
    hb_blob_t* blob = hb_blob_create(bytes.data(), static_cast<unsigned>(bytes.size()), HB_MEMORY_MODE_DUPLICATE,
                                     nullptr, nullptr);
    hb_face_t* face = hb_face_create(blob, 0);
    hb_blob_destroy(blob);
    return face;
}

constexpr CGFloat kWidth = 320, kHeight = 100;

// One page: a line in a TrueType font and a line in an OpenType font with CFF outlines.
std::string TwoFontPage(pdf::FontEmbedding embedding)
{
    std::string out;
    CGDataConsumerCallbacks cb = {Append, nullptr};
    CGDataConsumerRef consumer = CGDataConsumerCreate(&out, &cb);
    {
        pdf::Document doc(consumer, embedding);
        pdf::Canvas canvas;
        const CGRect box = CGRectMake(0, 0, kWidth, kHeight);
        CGContextRef c = NewContext(NewPDFBackend(&doc, &canvas, box));
        CGContextSetRGBFillColor(c, 0, 0, 0, 1);
        CGContextSelectFont(c, "DejaVu Sans", 20, kCGEncodingMacRoman);
        CGContextShowTextAtPoint(c, 10, 60, "Sphinx of black quartz", 22);
        CGContextSelectFont(c, "Nimbus Sans", 20, kCGEncodingMacRoman);
        CGContextShowTextAtPoint(c, 10, 20, "judge my vow 0123", 17);
        CGContextRelease(c);
        doc.AddPage(box, canvas);
        EXPECT_EQ(doc.Close(), noErr);
    }
    CGDataConsumerRelease(consumer);
    return out;
}

struct Read {
    std::string text;
    std::string pixels;   // RGB24 rows of the page drawn at 3 pixels per point
};

Read ReadBack(const std::string& pdf)
{
    GBytes* bytes = g_bytes_new(pdf.data(), pdf.size());
    GError* error = nullptr;
    PopplerDocument* doc = poppler_document_new_from_bytes(bytes, nullptr, &error);
    g_bytes_unref(bytes);
    EXPECT_NE(doc, nullptr) << (error ? error->message : "");
    // EXPECT_NE only records the failure, so this return keeps poppler from being handed a null
    // document; the caller then compares an empty Read.
    if (!doc)
        return {};
    PopplerPage* page = poppler_document_get_page(doc, 0);
    Read read;
    char* text = poppler_page_get_text(page);
    read.text = text ? text : "";
    g_free(text);
    const int w = int(kWidth) * 3, h = int(kHeight) * 3;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(s);
    // A new RGB24 surface is black and poppler paints no paper, so without this white fill the
    // black text would be invisible and Inked would count the background.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_scale(cr, 3, 3);
    poppler_page_render(page, cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    // Copies the rows with any padding, here 3840 bytes times 300, before the surface that owns
    // them is destroyed.
    read.pixels.assign(reinterpret_cast<const char*>(data), size_t(cairo_image_surface_get_stride(s)) * size_t(h));
    cairo_surface_destroy(s);
    g_object_unref(page);
    g_object_unref(doc);
    return read;
}

// Counts the pixels whose first byte is not full; one channel is enough for black text on white,
// and antialiased greys count too. The mask undoes a signed char: 0xFF reads as -1, and unmasked,
// white would count as ink.
size_t Inked(const std::string& pixels)
{
    size_t n = 0;
    for (size_t i = 0; i + 4 <= pixels.size(); i += 4)
        n += (pixels[i] & 0xFF) != 0xFF;
    return n;
}

}  // namespace

TEST(PDFFontSubset, ReadsAndRendersAsWithWholeFontsFarSmaller)
{
    const std::string whole = TwoFontPage(pdf::FontEmbedding::Whole);
    const std::string subset = TwoFontPage(pdf::FontEmbedding::Subset);
    // Both font kinds are there, each in its own format.
    for (const std::string* pdf : {&whole, &subset}) {
        EXPECT_NE(pdf->find("/FontFile2 "), std::string::npos);
        EXPECT_NE(pdf->find("/FontFile3 "), std::string::npos);
        EXPECT_NE(pdf->find("/Subtype /OpenType"), std::string::npos);
    }
    // Subset names carry six capitals and a plus sign before the font name; the space that ends
    // the pattern keeps a longer name from matching.
    EXPECT_TRUE(std::regex_search(subset, std::regex("/FontName /[A-Z]{6}\\+DejaVuSans ")));
    EXPECT_TRUE(std::regex_search(subset, std::regex("/FontName /[A-Z]{6}\\+NimbusSans-Regular ")));
    EXPECT_TRUE(std::regex_search(whole, std::regex("/FontName /DejaVuSans ")));

    const Read before = ReadBack(whole), after = ReadBack(subset);
    EXPECT_NE(after.text.find("Sphinx of black quartz"), std::string::npos) << after.text;
    EXPECT_NE(after.text.find("judge my vow 0123"), std::string::npos) << after.text;
    EXPECT_EQ(after.text, before.text);
    // Of 288,000 pixels more than 2000 must be inked; otherwise two blank renderings would pass
    // the comparison below.
    EXPECT_GT(Inked(after.pixels), 2000u);
    EXPECT_TRUE(after.pixels == before.pixels) << "the subset fonts draw other pixels";
    // The two whole fonts make some 800 KB; their subsets a few KB.
    EXPECT_LT(subset.size() * 20, whole.size()) << subset.size() << " bytes against " << whole.size();
    EXPECT_LT(subset.size(), 40000u);
    RecordProperty("whole_bytes", std::to_string(whole.size()));
    RecordProperty("subset_bytes", std::to_string(subset.size()));
}

TEST(PDFFontSubset, OneGlyphSetGivesOneFileAndTag)
{
    // Each call builds its own document, so a time stamp or an address leaking into the output
    // would show up here.
    EXPECT_EQ(TwoFontPage(pdf::FontEmbedding::Subset), TwoFontPage(pdf::FontEmbedding::Subset));

    for (const char* family : {"DejaVu Sans", "Nimbus Sans"}) {
        SCOPED_TRACE(family);
        hb_face_t* face = FaceOf(family);
        ASSERT_NE(face, nullptr);
        // a and b name one set in different order, without and with glyph 0, and must agree in tag
        // and bytes; other swaps 70 for 71 and must get another tag.
        const pdf::FontFile a = pdf::SubsetFontFile(face, {40, 12, 70});
        const pdf::FontFile b = pdf::SubsetFontFile(face, {70, 40, 12, 0});   // glyph 0 goes in anyway
        const pdf::FontFile other = pdf::SubsetFontFile(face, {40, 12, 71});
        EXPECT_TRUE(std::regex_match(a.tag, std::regex("[A-Z]{6}"))) << a.tag;
        EXPECT_EQ(a.tag, b.tag);
        EXPECT_TRUE(a.bytes == b.bytes);
        EXPECT_NE(a.tag, other.tag);
        EXPECT_LT(a.bytes.size() * 10, pdf::WholeFontFile(face).bytes.size());

        // Glyph ids are kept: a used glyph has its outline at its own id, an unused one is empty.
        hb_face_t* sub = FaceOfBytes(a.bytes);
        hb_font_t* original = hb_font_create(face);
        hb_font_t* reduced = hb_font_create(sub);
        // Kept ids need slots up to the highest one, 70, so at least 71 glyphs. A renumbering
        // subset would hold four: 0, 12, 40 and 70.
        EXPECT_GT(hb_face_get_glyph_count(sub), 70u);
        for (hb_codepoint_t g : {0u, 12u, 40u, 70u}) {
            hb_glyph_extents_t want = {}, got = {};
            EXPECT_TRUE(hb_font_get_glyph_extents(original, g, &want));
            EXPECT_TRUE(hb_font_get_glyph_extents(reduced, g, &got));
            EXPECT_EQ(got.width, want.width) << g;
            EXPECT_EQ(got.height, want.height) << g;
            EXPECT_EQ(hb_font_get_glyph_h_advance(reduced, g), hb_font_get_glyph_h_advance(original, g)) << g;
        }
        // Glyph 41 lies between the used 40 and 70, so its slot exists but must have no outline.
        hb_glyph_extents_t unused = {};
        hb_font_get_glyph_extents(reduced, 41, &unused);
        EXPECT_EQ(unused.width, 0);
        hb_font_destroy(reduced);
        hb_font_destroy(original);
        hb_face_destroy(sub);
        hb_face_destroy(face);
    }
}

// A font whose CFF table is garbage: the subsetter gives nothing sound, and the font goes in whole.
TEST(PDFFontSubset, AFontTheSubsetterCannotHandleGoesInWhole)
{
    hb_face_t* real = FaceOf("DejaVu Sans");
    ASSERT_NE(real, nullptr);
    hb_face_t* builder = hb_face_builder_create();
    // These tables come sound from a real font, so the CFF table added below is the only bad one.
    for (hb_tag_t tag : {HB_TAG('h', 'e', 'a', 'd'), HB_TAG('m', 'a', 'x', 'p'), HB_TAG('h', 'h', 'e', 'a'),
                         HB_TAG('h', 'm', 't', 'x')}) {
        hb_blob_t* table = hb_face_reference_table(real, tag);
        hb_face_builder_add_table(builder, tag, table);
        hb_blob_destroy(table);
    }
    static const char garbage[] = "\x01\x00\x04\x04\xFF\xFF\xFF\xFF\x00\x07not a compact font at all";
    // sizeof counts the string's terminating zero, which is left out. The array is static, so the
    // blob can refer to it without a copy.
    hb_blob_t* cff = hb_blob_create(garbage, sizeof garbage - 1, HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_builder_add_table(builder, HB_TAG('C', 'F', 'F', ' '), cff);
    hb_blob_destroy(cff);
    hb_blob_t* built = hb_face_reference_blob(builder);
    unsigned length = 0;
    const char* data = hb_blob_get_data(built, &length);
    const std::string bytes(data, length);
    hb_blob_destroy(built);
    hb_face_destroy(builder);
    hb_face_destroy(real);
    hb_face_t* face = FaceOfBytes(bytes);

    const pdf::FontFile file = pdf::SubsetFontFile(face, {3, 5});
    // An empty tag marks a font that was not subset; the bytes must then be the input file,
    // unchanged.
    EXPECT_EQ(file.tag, "");
    EXPECT_TRUE(file.bytes == bytes);

    // Through a document: the whole file is the font's stream, and the font's name carries no tag.
    std::string out;
    CGDataConsumerCallbacks cb = {Append, nullptr};
    CGDataConsumerRef consumer = CGDataConsumerCreate(&out, &cb);
    {
        pdf::Document doc(consumer);
        // Glyph 3 is entered as used by hand, standing for the letter A, in place of drawing text
        // through a context.
        doc.Font(face)->used.emplace(3, std::u16string(1, u'A'));
        EXPECT_EQ(doc.Close(), noErr);
    }
    CGDataConsumerRelease(consumer);
    hb_face_destroy(face);
    // The length entry, the stream keyword and the raw bytes are matched as one run, so the length
    // has to agree with the font data and the data has to be uncompressed.
    std::string stream = "/Subtype /OpenType /Length ";
    stream += std::to_string(bytes.size());
    stream += " >>\nstream\n";
    stream += bytes;
    EXPECT_NE(out.find(stream), std::string::npos);
    // The built font has no name table to take a name from, and Font is the name expected then.
    EXPECT_NE(out.find("/FontName /Font "), std::string::npos);
    EXPECT_EQ(out.find("+Font"), std::string::npos);
}
