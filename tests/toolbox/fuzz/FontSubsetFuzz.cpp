// FontSubsetFuzz.cpp - font files as PDF output embeds them: a font subset to some glyphs is either a font
// that reads back with every glyph asked for (and a six-letter tag) or the whole font; a PDF document that
// used those glyphs writes its font objects (file, descriptor, widths, ToUnicode map) and closes cleanly.
//
// Input: byte 0 the number of glyph ids (at most 16), then that many big-endian 16-bit glyph ids; the rest
// is the font file.
#include "toolbox/quartz/PDFWriter.h"

#include <hb.h>

#include <cstdint>
#include <set>
#include <string>

namespace {

void Check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

size_t Append(void* info, const void* buffer, size_t count)
{
    static_cast<std::string*>(info)->append(static_cast<const char*>(buffer), count);
    return count;
}

void CheckSubset(hb_face_t* face, const std::set<uint32_t>& glyphs)
{
    const pdf::FontFile subset = pdf::SubsetFontFile(face, glyphs);
    if (subset.tag.empty()) {   // the whole font went in
        Check(subset.bytes == pdf::WholeFontFile(face).bytes);
        return;
    }
    Check(subset.tag.size() == 6);
    for (char ch : subset.tag)
        Check(ch >= 'A' && ch <= 'Z');
    hb_blob_t* blob = hb_blob_create(subset.bytes.data(), unsigned(subset.bytes.size()), HB_MEMORY_MODE_READONLY,
                                     nullptr, nullptr);
    hb_face_t* back = hb_face_create(blob, 0);
    hb_blob_destroy(blob);
    const unsigned count = hb_face_get_glyph_count(face), countBack = hb_face_get_glyph_count(back);
    for (uint32_t g : glyphs)
        Check(g >= count || g < countBack);
    hb_face_destroy(back);
}

void WriteDocument(hb_face_t* face, const std::set<uint32_t>& glyphs)
{
    std::string out;
    const CGDataConsumerCallbacks callbacks = {Append, nullptr};
    CGDataConsumerRef consumer = CGDataConsumerCreate(&out, &callbacks);
    Check(consumer != nullptr);
    {
        pdf::Document document(consumer);
        pdf::FontEntry* font = document.Font(face);
        Check(font != nullptr && document.Font(face) == font);
        char16_t text = u'A';
        for (uint32_t g : glyphs)
            font->used[g] = std::u16string(1, text++);
        Check(document.Close() == noErr);
    }
    CGDataConsumerRelease(consumer);
    Check(out.compare(0, 8, "%PDF-1.4") == 0 && out.find("%%EOF") != std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > (1u << 20))
        return 0;
    const size_t count = data[0] % 17;
    if (size < 1 + 2 * count)
        return 0;
    std::set<uint32_t> glyphs;
    for (size_t i = 0; i < count; ++i)
        glyphs.insert(uint32_t(data[1 + 2 * i]) << 8 | data[2 + 2 * i]);
    const size_t at = 1 + 2 * count;
    hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(data + at), unsigned(size - at),
                                     HB_MEMORY_MODE_DUPLICATE, nullptr, nullptr);
    hb_face_t* face = hb_face_create(blob, 0);
    hb_blob_destroy(blob);
    CheckSubset(face, glyphs);
    WriteDocument(face, glyphs);
    hb_face_destroy(face);
    return 0;
}
