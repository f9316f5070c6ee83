// PDFFonts.cpp - fonts embedded whole in the PDF as CID-keyed Type 0 fonts (Identity-H, glyph ids as
// codes), with the widths of the glyphs used and a ToUnicode map so that text can be extracted.
#include "toolbox/quartz/PDFWriter.h"

#include <hb-ot.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace pdf {

namespace {

std::string PostScriptName(hb_face_t* face)
{
    char name[128];
    unsigned len = sizeof name;
    if (hb_ot_name_get_utf8(face, HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, &len, name) == 0)
        return "Font";
    std::string s(name);
    return s.empty() ? "Font" : s;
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
    hb_blob_t* cff = hb_face_reference_table(font.face, HB_TAG('C', 'F', 'F', ' '));
    bool isCFF = hb_blob_get_length(cff) > 0;
    hb_blob_destroy(cff);
    hb_blob_t* blob = hb_face_reference_blob(font.face);
    unsigned length = 0;
    const char* data = hb_blob_get_data(blob, &length);
    int file = NewObject();
    WriteStreamObject(file, isCFF ? "/Subtype /OpenType" : "/Length1 " + std::to_string(length),
                      std::string(data ? data : "", length));
    hb_blob_destroy(blob);

    hb_font_t* hb = hb_font_create(font.face);   // scale: font units
    hb_font_extents_t ext = {};
    hb_font_get_h_extents(hb, &ext);
    auto units = [&](double v) { return v * 1000.0 / font.upem; };
    std::string ps = Name(PostScriptName(font.face));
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
