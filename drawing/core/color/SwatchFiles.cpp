// SwatchFiles.cpp - colour books (binary) and text palettes read into named colour lists.
#include "drawing/core/color/SwatchFiles.h"

#include "toolbox/ByteOrder.h"
#include "toolbox/intl/UTF8.h"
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

// One string of a colour book: the count, then the units, keeping the first kMaxSwatchStringUnits. A
// localisation key "$$$/...=Name" answers its display name, the text after the first "=". A string cut
// short answers "" and leaves the reader bad.
std::string BookString(BigEndianReader& r)
{
    const uint32_t count = r.U32();
    const uint8_t* units = r.Take(size_t(count) * 2);
    if (!units)
        return {};
    std::string s;
    toolbox_intl::AppendUTF8FromUTF16BE(units, std::min<size_t>(count, kMaxSwatchStringUnits), s);
    if (s.starts_with("$$$")) {
        if (size_t eq = s.find('='); eq != std::string::npos)
            return s.substr(eq + 1);
    }
    return s;
}

void SkipBookString(BigEndianReader& r)
{
    r.Skip(size_t(r.U32()) * 2);
}

enum : uint16_t { kBookRGB = 0, kBookCMYK = 2, kBookLab = 7 };

// The components of one colour for the book's colour type; false on a short read.
bool ReadBookColour(BigEndianReader& r, uint16_t type, SwatchColor* c)
{
    switch (type) {
    case kBookRGB: {
        const uint8_t* b = r.Take(3);
        if (!b)
            return false;
        c->space = SwatchSpace::RGB;
        for (int i = 0; i < 3; ++i)
            c->components[i] = b[i] / 255.0f;
        return true;
    }
    case kBookCMYK: {
        const uint8_t* b = r.Take(4);
        if (!b)
            return false;
        c->space = SwatchSpace::CMYK;
        for (int i = 0; i < 4; ++i)
            c->components[i] = 1.0f - b[i] / 255.0f;   // 255 is no ink
        return true;
    }
    case kBookLab: {
        const uint8_t* b = r.Take(3);
        if (!b)
            return false;
        c->space = SwatchSpace::Lab;
        c->components[0] = b[0] * 100.0f / 255.0f;
        c->components[1] = float(b[1]) - 128.0f;
        c->components[2] = float(b[2]) - 128.0f;
        return true;
    }
    }
    return false;
}

// The whole file at path into bytes, at most kMaxSwatchFileSize.
OSErr ReadWholeFile(const std::string& path, std::string* bytes)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
        return fnfErr;
    if (!S_ISREG(st.st_mode))
        return ioErr;
    if (uint64_t(st.st_size) > kMaxSwatchFileSize)
        return swatchTooLargeErr;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return ioErr;
    bytes->assign(size_t(st.st_size), '\0');
    size_t got = std::fread(bytes->data(), 1, bytes->size(), f);
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed)
        return ioErr;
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
    std::string out;
    toolbox_intl::AppendUTF8FromLatin1(reinterpret_cast<const uint8_t*>(s.data()), s.size(), out);
    return out;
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
    BigEndianReader r{data, size};
    const uint8_t* signature = r.Take(4);
    if (!signature || !std::equal(signature, signature + 4, "8BCB"))
        return swatchBadFormatErr;
    r.Skip(4);           // version, book identifier
    SkipBookString(r);   // title
    const std::string prefix = BookString(r);
    const std::string postfix = BookString(r);
    SkipBookString(r);   // description
    const uint16_t count = r.U16();
    r.Skip(4);           // page size, page selector offset
    const uint16_t type = r.U16();
    if (r.bad)
        return swatchBadFormatErr;

    SwatchList list;
    list.reserve(std::min<size_t>(count, size / 8) + 1);   // each colour takes at least 13 bytes
    list.push_back(RegistrationEntry());
    if (type == kBookRGB || type == kBookCMYK || type == kBookLab) {
        for (uint16_t i = 0; i < count; ++i) {
            // A name, code or components cut short end the list: keep the colours read so far.
            const std::string name = BookString(r);
            r.Skip(6);   // colour code
            SwatchColor colour;
            if (!ReadBookColour(r, type, &colour))
                break;
            if (!name.empty())
                list.push_back({prefix + name + postfix, colour});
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
