// PDFFonts.cpp - fonts embedded in the PDF as CID-keyed Type 0 fonts (Identity-H, glyph ids as codes),
// with the widths of the glyphs used and a ToUnicode map so that text can be extracted. The font file is
// subset to the glyphs used with their ids kept (unused glyphs left empty), and named "TAGTAG+Name".
#include "toolbox/quartz/PDFWriter.h"
#include "toolbox/SharedObjects.h"

#include <hb-ot.h>
#include <hb-subset.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace pdf {

namespace {

// HarfBuzz's subsetter, a library of its own loaded the first time a PDF embeds a font, not at start-up:
// a chart drawn to a picture never needs it. Null when it cannot be loaded, and the whole font goes in.
struct SubsetLibraryRec {
    decltype(&hb_subset_input_create_or_fail) input_create_or_fail;
    decltype(&hb_subset_input_glyph_set) input_glyph_set;
    decltype(&hb_subset_input_set_flags) input_set_flags;
    decltype(&hb_subset_input_set) input_set;
    decltype(&hb_subset_or_fail) subset_or_fail;
    decltype(&hb_subset_input_destroy) input_destroy;
};

const SubsetLibraryRec* SubsetLibrary()
{
    static const SubsetLibraryRec* const calls = []() -> const SubsetLibraryRec* {
        void* library = dlopen(CORVANTINE_HARFBUZZ_SUBSET_SONAME, RTLD_NOW | RTLD_LOCAL);
        static SubsetLibraryRec loaded;
        const bool all = library && ResolveSymbol(library, "hb_subset_input_create_or_fail", &loaded.input_create_or_fail) &&
                         ResolveSymbol(library, "hb_subset_input_glyph_set", &loaded.input_glyph_set) &&
                         ResolveSymbol(library, "hb_subset_input_set_flags", &loaded.input_set_flags) &&
                         ResolveSymbol(library, "hb_subset_input_set", &loaded.input_set) &&
                         ResolveSymbol(library, "hb_subset_or_fail", &loaded.subset_or_fail) &&
                         ResolveSymbol(library, "hb_subset_input_destroy", &loaded.input_destroy);
        return all ? &loaded : nullptr;
    }();
    return calls;
}

std::string PostScriptName(hb_face_t* face)
{
    char name[128];
    unsigned len = sizeof name;
    if (hb_ot_name_get_utf8(face, HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, &len, name) == 0)
        return "Font";
    std::string s(name);
    return s.empty() ? "Font" : s;
}

bool HasTable(hb_face_t* face, hb_tag_t tag)
{
    hb_blob_t* blob = hb_face_reference_table(face, tag);
    bool has = hb_blob_get_length(blob) > 0;
    hb_blob_destroy(blob);
    return has;
}

// Six capital letters from a 64-bit FNV-1a hash of the font's name and its glyph ids (big-endian).
std::string SubsetTag(const std::string& name, const std::set<uint32_t>& glyphs)
{
    uint64_t h = 14695981039346656037ull;
    auto mix = [&](uint8_t byte) { h = (h ^ byte) * 1099511628211ull; };
    for (unsigned char ch : name)
        mix(ch);
    mix(0);
    for (uint32_t g : glyphs)
        for (int shift : {24, 16, 8, 0})
            mix(static_cast<uint8_t>(g >> shift));
    std::string tag(6, 'A');
    for (char& ch : tag) {
        ch = static_cast<char>('A' + h % 26);
        h /= 26;
    }
    return tag;
}

std::string Hex4(uint32_t v)
{
    char buf[8];
    snprintf(buf, sizeof buf, "%04X", v & 0xFFFF);
    return buf;
}

std::string ToUnicodeCMap(const std::map<uint32_t, std::u16string>& used)
{
    std::string s = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                    "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                    "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                    "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    std::vector<std::pair<uint32_t, std::u16string>> entries;
    for (const auto& e : used)
        if (!e.second.empty())
            entries.push_back(e);
    for (size_t i = 0; i < entries.size(); i += 100) {   // at most 100 entries per block
        size_t end = std::min(entries.size(), i + 100);
        s += std::to_string(end - i) + " beginbfchar\n";
        for (size_t k = i; k < end; ++k) {
            s += "<" + Hex4(entries[k].first) + "> <";
            for (char16_t u : entries[k].second)
                s += Hex4(u);
            s += ">\n";
        }
        s += "endbfchar\n";
    }
    return s + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

}  // namespace

FontFile WholeFontFile(hb_face_t* face)
{
    hb_blob_t* blob = hb_face_reference_blob(face);
    unsigned length = 0;
    const char* data = hb_blob_get_data(blob, &length);
    FontFile file{std::string(data ? data : "", data ? length : 0), ""};
    hb_blob_destroy(blob);
    return file;
}

FontFile SubsetFontFile(hb_face_t* face, const std::set<uint32_t>& used)
{
    std::set<uint32_t> glyphs = used;
    glyphs.insert(0);
    const unsigned count = hb_face_get_glyph_count(face);
    uint32_t highest = 0;   // the highest glyph asked for that the font has
    for (uint32_t g : glyphs)
        if (g < count)
            highest = std::max(highest, g);

    const SubsetLibraryRec* subsetter = SubsetLibrary();
    hb_subset_input_t* input = subsetter ? subsetter->input_create_or_fail() : nullptr;
    if (!input)
        return WholeFontFile(face);
    hb_set_t* set = subsetter->input_glyph_set(input);
    for (uint32_t g : glyphs)
        hb_set_add(set, g);
    // Glyph ids stay as the content streams wrote them; glyph 0 keeps its outline (a missing glyph shows).
    subsetter->input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_NOTDEF_OUTLINE);
    // A PDF viewer shows glyphs by id and never shapes: the layout tables go, and with them the glyphs
    // that substitutions alone would reach.
    hb_set_t* drop = subsetter->input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (hb_tag_t tag : {HB_TAG('G', 'S', 'U', 'B'), HB_TAG('G', 'P', 'O', 'S'), HB_TAG('G', 'D', 'E', 'F')})
        hb_set_add(drop, tag);
    hb_face_t* subset = subsetter->subset_or_fail(face, input);
    subsetter->input_destroy(input);
    if (!subset)
        return WholeFontFile(face);
    hb_blob_t* blob = hb_face_reference_blob(subset);
    hb_face_destroy(subset);
    unsigned length = 0;
    const char* data = hb_blob_get_data(blob, &length);
    std::string bytes(data ? data : "", data ? length : 0);
    hb_blob_destroy(blob);

    // The subset must read back as a font with the outlines of the original and every glyph asked for;
    // anything less would lose text, and the whole font goes in instead.
    hb_blob_t* back = hb_blob_create(bytes.data(), static_cast<unsigned>(bytes.size()), HB_MEMORY_MODE_READONLY,
                                     nullptr, nullptr);
    hb_face_t* parsed = hb_face_create(back, 0);
    hb_blob_destroy(back);
    bool sound = !bytes.empty() && hb_face_get_glyph_count(parsed) > highest;
    for (hb_tag_t tag : {HB_TAG('g', 'l', 'y', 'f'), HB_TAG('l', 'o', 'c', 'a'), HB_TAG('C', 'F', 'F', ' '),
                         HB_TAG('C', 'F', 'F', '2')})
        if (HasTable(face, tag) && !HasTable(parsed, tag))
            sound = false;
    hb_face_destroy(parsed);
    if (!sound)
        return WholeFontFile(face);
    return {std::move(bytes), SubsetTag(PostScriptName(face), glyphs)};
}

FontEntry* Document::Font(hb_face_t* face)
{
    auto it = fonts_.find(face);
    if (it != fonts_.end())
        return &it->second;
    FontEntry& f = fonts_[face];
    f.face = hb_face_reference(face);
    f.upem = std::max(1u, hb_face_get_upem(face));
    f.type0 = NewObject();
    f.resourceName = "F" + std::to_string(fonts_.size());
    return &f;
}

void Document::WriteFonts()
{
    // In the order the fonts were first used (their Type 0 objects were numbered then), not in the order of
    // their faces' addresses: the same drawing gives the same file.
    std::vector<FontEntry*> order;
    for (auto& [face, font] : fonts_)
        order.push_back(&font);
    std::sort(order.begin(), order.end(), [](const FontEntry* a, const FontEntry* b) { return a->type0 < b->type0; });
    for (FontEntry* font : order)
        WriteFont(*font);
}

void Document::WriteFont(FontEntry& font)
{
    const bool isCFF = HasTable(font.face, HB_TAG('C', 'F', 'F', ' '));
    std::set<uint32_t> glyphs;
    for (const auto& [glyph, text] : font.used)
        glyphs.insert(glyph);
    FontFile fontFile = embedding_ == FontEmbedding::Whole ? WholeFontFile(font.face)
                                                           : SubsetFontFile(font.face, glyphs);
    int file = NewObject();
    WriteStreamObject(file, isCFF ? "/Subtype /OpenType" : "/Length1 " + std::to_string(fontFile.bytes.size()),
                      fontFile.bytes);
    fontFile.bytes = std::string();

    hb_font_t* hb = hb_font_create(font.face);   // scale: font units
    hb_font_extents_t ext = {};
    hb_font_get_h_extents(hb, &ext);
    auto units = [&](double v) { return v * 1000.0 / font.upem; };
    std::string ps = Name(fontFile.tag.empty() ? PostScriptName(font.face)
                                               : fontFile.tag + "+" + PostScriptName(font.face));
    int descriptor = NewObject();
    BeginObject(descriptor);
    Write("<< /Type /FontDescriptor /FontName " + ps + " /Flags 32 /FontBBox [-1000 " + Num(units(ext.descender))
          + " 2000 " + Num(units(ext.ascender)) + "] /ItalicAngle 0 /Ascent " + Num(units(ext.ascender))
          + " /Descent " + Num(units(ext.descender)) + " /CapHeight " + Num(units(ext.ascender))
          + " /StemV 80 " + (isCFF ? "/FontFile3 " : "/FontFile2 ") + std::to_string(file) + " 0 R >>");
    EndObject();

    std::string widths = "[";
    for (const auto& [glyph, text] : font.used)
        widths += std::to_string(glyph) + " [" + Num(units(hb_font_get_glyph_h_advance(hb, glyph))) + "] ";
    widths += "]";
    hb_font_destroy(hb);

    int cid = NewObject();
    BeginObject(cid);
    Write(std::string("<< /Type /Font /Subtype ") + (isCFF ? "/CIDFontType0" : "/CIDFontType2") + " /BaseFont " + ps
          + " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor "
          + std::to_string(descriptor) + " 0 R /W " + widths + (isCFF ? "" : " /CIDToGIDMap /Identity") + " >>");
    EndObject();
    int toUnicode = NewObject();
    WriteStreamObject(toUnicode, "", ToUnicodeCMap(font.used));
    BeginObject(font.type0);
    Write("<< /Type /Font /Subtype /Type0 /BaseFont " + ps + " /Encoding /Identity-H /DescendantFonts ["
          + std::to_string(cid) + " 0 R] /ToUnicode " + std::to_string(toUnicode) + " 0 R >>");
    EndObject();
}

}  // namespace pdf
