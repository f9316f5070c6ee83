// SwatchFiles.cpp - colour books (binary) and text palettes read into named colour lists.
#include "drawing/core/color/SwatchFiles.h"

#include "toolbox/intl/TextEncoding.h"
#include "toolbox/resources/ShareFolder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <sys/stat.h>

namespace {

SwatchEntry RegistrationEntry()
{
    SwatchEntry e;
    e.name = "Registration";
    e.colour.space = SwatchSpace::Gray;   // black
    return e;
}

// A bounds-checked big-endian reader over a colour book's bytes.
class BookReader {
public:
    BookReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool Skip(uint64_t n)
    {
        if (n > size_ - pos_)
            return false;
        pos_ += size_t(n);
        return true;
    }
    bool Bytes(uint8_t* out, size_t n)
    {
        if (n > size_ - pos_)
            return false;
        std::copy(data_ + pos_, data_ + pos_ + n, out);
        pos_ += n;
        return true;
    }
    std::optional<uint16_t> U16()
    {
        uint8_t b[2];
        if (!Bytes(b, 2))
            return std::nullopt;
        return uint16_t(b[0] << 8 | b[1]);
    }
    std::optional<uint32_t> U32()
    {
        uint8_t b[4];
        if (!Bytes(b, 4))
            return std::nullopt;
        return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
    }
    // Skips one string: its count, then 2 bytes per unit.
    bool SkipString()
    {
        auto count = U32();
        return count && Skip(uint64_t(*count) * 2);
    }
    // One string: the count, then the units, keeping the first kMaxSwatchStringUnits. A localisation
    // key "$$$/...=Name" answers its display name, the text after the first "=".
    std::optional<std::string> String()
    {
        auto count = U32();
        if (!count || uint64_t(*count) * 2 > size_ - pos_)
            return std::nullopt;
        std::u16string units(std::min<size_t>(*count, kMaxSwatchStringUnits), u'\0');
        for (auto& u : units)
            u = char16_t(data_[pos_] << 8 | data_[pos_ + 1]), pos_ += 2;
        pos_ += (size_t(*count) - units.size()) * 2;
        std::string s = toolbox_intl::UTF8FromUTF16(units);
        if (s.starts_with("$$$")) {
            if (size_t eq = s.find('='); eq != std::string::npos)
                return s.substr(eq + 1);
        }
        return s;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

enum : uint16_t { kBookRGB = 0, kBookCMYK = 2, kBookLab = 7 };

// The components of one colour for the book's colour type; false on a short read.
bool ReadBookColour(BookReader& r, uint16_t type, SwatchColor* c)
{
    uint8_t b[4];
    switch (type) {
    case kBookRGB:
        if (!r.Bytes(b, 3))
            return false;
        c->space = SwatchSpace::RGB;
        for (int i = 0; i < 3; ++i)
            c->components[i] = b[i] / 255.0f;
        return true;
    case kBookCMYK:
        if (!r.Bytes(b, 4))
            return false;
        c->space = SwatchSpace::CMYK;
        for (int i = 0; i < 4; ++i)
            c->components[i] = 1.0f - b[i] / 255.0f;   // 255 is no ink
        return true;
    case kBookLab:
        if (!r.Bytes(b, 3))
            return false;
        c->space = SwatchSpace::Lab;
        c->components[0] = b[0] * 100.0f / 255.0f;
        c->components[1] = float(b[1]) - 128.0f;
        c->components[2] = float(b[2]) - 128.0f;
        return true;
    }
    return false;
}

// The whole file at path into bytes, at most kMaxSwatchFileSize.
OSErr ReadWholeFile(const std::string& path, std::string* bytes)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
        return swatchFileNotFoundErr;
    if (!S_ISREG(st.st_mode))
        return swatchIOErr;
    if (uint64_t(st.st_size) > kMaxSwatchFileSize)
        return swatchTooLargeErr;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return swatchIOErr;
    bytes->assign(size_t(st.st_size), '\0');
    size_t got = std::fread(bytes->data(), 1, bytes->size(), f);
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed)
        return swatchIOErr;
    bytes->resize(got);   // a file that shrank meanwhile: what was read
    return noErr;
}


// Text palettes: UTF-8 when the bytes are valid UTF-8, otherwise Latin-1.
bool IsValidUTF8(std::string_view s)
{
    for (size_t i = 0; i < s.size();) {
        uint8_t c = uint8_t(s[i]);
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || len > s.size() - i)
            return false;
        for (size_t k = 1; k < len; ++k)
            if ((uint8_t(s[i + k]) & 0xC0) != 0x80)
                return false;
        i += len;
    }
    return true;
}

std::string Latin1ToUTF8(std::string_view s)
{
    std::u16string units(s.size(), u'\0');
    for (size_t i = 0; i < s.size(); ++i)
        units[i] = uint8_t(s[i]);
    return toolbox_intl::UTF8FromUTF16(units);
}

// A scanner over palette text: white space between tokens is skipped.
class PaletteScanner {
public:
    explicit PaletteScanner(std::string_view text) : t_(text) {}

    bool AtEnd()
    {
        SkipSpace();
        return pos_ >= t_.size();
    }
    bool At(std::string_view s)
    {
        SkipSpace();
        return t_.substr(pos_).starts_with(s);
    }
    // Moves just past the next occurrence of s; false (at the end) when there is none.
    bool SkipPast(std::string_view s)
    {
        size_t at = t_.find(s, pos_);
        if (at == std::string_view::npos) {
            pos_ = t_.size();
            return false;
        }
        pos_ = at + s.size();
        return true;
    }
    // Moves to the next occurrence of s (it stays next), or to the end.
    void SkipTo(std::string_view s) { pos_ = std::min(t_.find(s, pos_), t_.size()); }

    // A decimal number: [+-] digits [. digits] [e [+-] digits], at least one digit.
    bool Number(float* value)
    {
        SkipSpace();
        size_t p = pos_;
        if (p < t_.size() && (t_[p] == '+' || t_[p] == '-'))
            ++p;
        size_t digits = 0;
        for (; p < t_.size() && IsDigit(t_[p]); ++p)
            ++digits;
        if (p < t_.size() && t_[p] == '.')
            for (++p; p < t_.size() && IsDigit(t_[p]); ++p)
                ++digits;
        if (digits == 0)
            return false;
        if (p < t_.size() && (t_[p] == 'e' || t_[p] == 'E')) {
            size_t q = p + 1;
            if (q < t_.size() && (t_[q] == '+' || t_[q] == '-'))
                ++q;
            if (q < t_.size() && IsDigit(t_[q])) {
                while (q < t_.size() && IsDigit(t_[q]))
                    ++q;
                p = q;
            }
        }
        *value = std::strtof(std::string(t_.substr(pos_, p - pos_)).c_str(), nullptr);
        pos_ = p;
        return true;
    }
    // A string in parentheses: the text up to the first ")".
    bool String(std::string* s)
    {
        SkipSpace();
        if (pos_ >= t_.size() || t_[pos_] != '(')
            return false;
        size_t close = t_.find(')', pos_ + 1);
        size_t end = std::min(close, t_.size());
        *s = std::string(t_.substr(pos_ + 1, end - pos_ - 1));
        pos_ = close == std::string_view::npos ? t_.size() : close + 1;
        return true;
    }
    // An operator: the characters up to white space or "(".
    std::string_view Word()
    {
        SkipSpace();
        size_t p = pos_;
        while (p < t_.size() && !IsSpace(t_[p]) && t_[p] != '(')
            ++p;
        std::string_view w = t_.substr(pos_, p - pos_);
        pos_ = p;
        return w;
    }

private:
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
    void SkipSpace()
    {
        while (pos_ < t_.size() && IsSpace(t_[pos_]))
            ++pos_;
    }

    std::string_view t_;
    size_t pos_ = 0;
};

constexpr std::string_view kPaletteBegin = "%AI5_BeginPalette";
constexpr std::string_view kPaletteEnd = "%AI5_EndPalette";
constexpr int kSwatchSlots = 20;

// A palette component: 0 to 1, anything else (including infinities and NaN) pinned.
float PaletteComponent(float v)
{
    return v >= 0 && v <= 1 ? v : v > 1 ? 1 : 0;
}

SwatchColor PaletteColour(SwatchSpace space, const float* values)
{
    SwatchColor c;
    c.space = space;
    for (int i = 0; i < c.ComponentCount(); ++i)
        c.components[i] = PaletteComponent(values[i]);
    return c;
}

// The colour operator op over the numbers num[0..n-1]. Answers false when the swatch ends; colour is
// set when the operator makes one ("Xs" clears it).
bool PaletteOperator(std::string_view op, const float* num, int n, std::optional<SwatchColor>* colour)
{
    if (op == "g" && n >= 1)
        *colour = PaletteColour(SwatchSpace::Gray, num + n - 1);
    else if (op == "k" && n >= 4)
        *colour = PaletteColour(SwatchSpace::CMYK, num + n - 4);
    else if (op == "Xk" && n >= 6)
        *colour = PaletteColour(SwatchSpace::CMYK, num + n - 6);
    else if (op == "Xa" && n >= 3)
        *colour = PaletteColour(SwatchSpace::RGB, num + n - 3);
    else if (op == "Xx" && n >= 5 && num[n - 1] == 1)
        *colour = PaletteColour(SwatchSpace::RGB, num + n - 5);
    else if (op == "Xx" && n >= 6 && num[n - 1] == 0)
        *colour = PaletteColour(SwatchSpace::CMYK, num + n - 6);
    else if (op == "x" && n >= 5)
        *colour = PaletteColour(SwatchSpace::CMYK, num + n - 5);
    else if (op == "Xs") {
        colour->reset();
        return false;
    } else
        return false;   // "Pc", "Pn", "Bb", "Bg", or too few numbers
    return true;
}

bool IsPaletteOperator(std::string_view w)
{
    for (std::string_view op : {"g", "k", "Xk", "Xa", "Xx", "x", "Xs", "Pc", "Pn", "Bb", "Bg"})
        if (w == op)
            return true;
    return false;
}

// One swatch: numbers, a name and operators until the swatch ends. name keeps the last name read
// (it carries over to a following swatch without one).
std::optional<SwatchColor> ReadSwatch(PaletteScanner& sc, std::string* name)
{
    std::optional<SwatchColor> colour;
    float num[kSwatchSlots] = {};
    for (int n = 0; n < kSwatchSlots; ++n) {
        if (sc.AtEnd())
            break;
        if (sc.Number(&num[n]))
            continue;
        if (sc.String(name)) {
            --n;   // a name takes no slot
            continue;
        }
        std::string_view w = sc.Word();
        if (!IsPaletteOperator(w)) {
            sc.SkipTo(kPaletteEnd);   // the palette ends after this swatch
            break;
        }
        if (!PaletteOperator(w, num, n, &colour))
            break;
    }
    return colour;
}

} // namespace

int SwatchColor::ComponentCount() const
{
    switch (space) {
    case SwatchSpace::Gray: return 1;
    case SwatchSpace::RGB: return 3;
    case SwatchSpace::CMYK: return 4;
    case SwatchSpace::Lab: return 3;
    }
    return 0;
}

const SwatchLabSpaceRec& SwatchLabSpace()
{
    static const SwatchLabSpaceRec lab = {{0.9642, 1.0, 0.8249},
                                          {0.003357, 0.003479, 0.002869},
                                          {-180, 180, -180, 180}};
    return lab;
}

OSErr SpotPickerReadColoursFromACBData(const uint8_t* data, size_t size, SwatchList* out)
{
    out->clear();
    if (size > kMaxSwatchFileSize)
        return swatchTooLargeErr;
    BookReader r(data, size);
    uint8_t sig[4];
    if (!r.Bytes(sig, 4) || !std::equal(sig, sig + 4, "8BCB") || !r.Skip(4) || !r.SkipString())
        return swatchBadFormatErr;
    auto prefix = r.String();
    auto postfix = r.String();
    if (!prefix || !postfix || !r.SkipString())
        return swatchBadFormatErr;
    auto count = r.U16(), pageSize = r.U16(), pageOffset = r.U16(), type = r.U16();
    if (!count || !pageSize || !pageOffset || !type)
        return swatchBadFormatErr;

    SwatchList list;
    list.reserve(std::min<size_t>(*count, size / 8) + 1);   // each colour takes at least 13 bytes
    list.push_back(RegistrationEntry());
    if (*type == kBookRGB || *type == kBookCMYK || *type == kBookLab) {
        for (uint16_t i = 0; i < *count; ++i) {
            // A name, code or components cut short end the list: keep the colours read so far.
            auto name = r.String();
            SwatchColor colour;
            if (!name || !r.Skip(6) || !ReadBookColour(r, *type, &colour))
                break;
            if (!name->empty())
                list.push_back({*prefix + *name + *postfix, colour});
        }
    }
    *out = std::move(list);
    return noErr;
}

OSErr SpotPickerReadColoursFromACBFile(const std::string& path, SwatchList* out)
{
    out->clear();
    std::string bytes;
    if (OSErr err = ReadWholeFile(path, &bytes))
        return err;
    return SpotPickerReadColoursFromACBData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                            out);
}

OSErr SpotPickerReadColoursFromAIFile(const std::string& path, SwatchList* out)
{
    out->clear();
    std::string bytes;
    if (OSErr err = ReadWholeFile(path, &bytes))
        return err;
    return SpotPickerReadColoursFromAIText(bytes, out);
}

OSErr SpotPickerReadColoursFromFile(const std::string& path, SwatchList* out)
{
    out->clear();
    std::string_view file(path);
    if (size_t slash = file.rfind('/'); slash != std::string_view::npos)
        file.remove_prefix(slash + 1);
    std::string_view ext;
    if (size_t dot = file.rfind('.'); dot != std::string_view::npos && dot > 0)
        ext = file.substr(dot + 1);
    if (ext == "acb" || ext == "qvc")
        return SpotPickerReadColoursFromACBFile(path, out);
    return SpotPickerReadColoursFromAIFile(path, out);
}

std::string SwatchFolderPath()
{
    return ShareFolderPath() + "/Color Swatches";
}

OSErr SpotPickerReadColoursFromAIText(std::string_view text, SwatchList* out)
{
    out->clear();
    if (text.size() > kMaxSwatchFileSize)
        return swatchTooLargeErr;
    std::string converted;
    if (!IsValidUTF8(text)) {
        converted = Latin1ToUTF8(text);
        text = converted;
    }
    PaletteScanner sc(text);
    if (!sc.SkipPast(kPaletteBegin) || !sc.SkipPast("Pb"))
        return swatchBadFormatErr;
    SwatchList list;
    list.reserve(200);
    list.push_back(RegistrationEntry());
    std::string name;
    while (!sc.AtEnd() && !sc.At(kPaletteEnd)) {
        if (auto colour = ReadSwatch(sc, &name))
            list.push_back({name, *colour});
    }
    *out = std::move(list);
    return noErr;
}
