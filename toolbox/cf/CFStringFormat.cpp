// CFStringFormat.cpp - printf-style formatting of CFStrings.
//
// Specifiers: %[flags][width][.precision][length]conversion with flags "-+ #0'", width and precision as
// digits or "*", lengths hh h l ll q L z t j. Conversions: d i u o x X (D U O as d u o), e E f F g G a A,
// c (a byte, read as Mac Roman), C (a UTF-16 unit), s (a zero-terminated C string, UTF-8, else Mac
// Roman), S (a zero-terminated UTF-16 string), @ (any CF object: its description; a string stands as
// itself), p and %%. Width and precision of s, S and @ count characters. Numbers are written with the C
// library, so "%8.8U" of 1033 gives "00001033". Positional arguments ("%1$d") are not supported: such a
// specifier is copied out as it stands and ends the formatting.
//
// Integer lengths: "l" names a 32-bit value (int32_t or uint32_t, passed as int), the width of a long on
// the platform the format strings were written for; 64-bit values are written with "ll" or "q".
#include "toolbox/cf/CFStringPrivate.h"

#include <cstdio>
#include <cstring>
#include <string>

using namespace toolbox_intl;

namespace {

struct Spec {
    std::string flags;
    int width = -1;
    int precision = -1;
    std::string length;   // "", "hh", "h", "l", "ll", "L", "z", "t", "j"
    char conversion = 0;
};

void Pad(std::u16string& out, std::u16string text, const Spec& spec)
{
    if (spec.width > 0 && text.size() < static_cast<size_t>(spec.width)) {
        const std::u16string fill(static_cast<size_t>(spec.width) - text.size(), u' ');
        text = spec.flags.find('-') != std::string::npos ? text + fill : fill + text;
    }
    out += text;
}

void Truncate(std::u16string& text, const Spec& spec)
{
    if (spec.precision >= 0 && text.size() > static_cast<size_t>(spec.precision))
        text.resize(static_cast<size_t>(spec.precision));
}

std::string NarrowSpec(const Spec& spec, const char* length, char conversion)
{
    std::string f = "%" + spec.flags;
    if (spec.width >= 0)
        f += std::to_string(spec.width);
    if (spec.precision >= 0)
        f += "." + std::to_string(spec.precision);
    return f + length + conversion;
}

template <typename T>
void AppendNumber(std::u16string& out, const Spec& spec, const char* length, char conversion, T value)
{
    const std::string f = NarrowSpec(spec, length, conversion);
    char buf[512];
    int n = std::snprintf(buf, sizeof buf, f.c_str(), value);
    if (n < 0)
        return;
    std::string text;
    if (static_cast<size_t>(n) < sizeof buf)
        text.assign(buf, static_cast<size_t>(n));
    else {   // a wide field or a long precision: format again at full size
        text.resize(static_cast<size_t>(n) + 1);
        std::snprintf(text.data(), text.size(), f.c_str(), value);
        text.resize(static_cast<size_t>(n));
    }
    for (char c : text)
        out.push_back(static_cast<unsigned char>(c));
}

void FormatInteger(std::u16string& out, const Spec& spec, va_list& args)
{
    const bool isSigned = spec.conversion == 'd' || spec.conversion == 'i';
    const char conv = spec.conversion;
    const std::string& len = spec.length;
    if (isSigned) {
        long long v;
        if (len == "ll" || len == "L") v = va_arg(args, long long);
        else if (len == "z" || len == "t") v = va_arg(args, ptrdiff_t);
        else if (len == "j") v = va_arg(args, intmax_t);
        else if (len == "h") v = static_cast<short>(va_arg(args, int));
        else if (len == "hh") v = static_cast<signed char>(va_arg(args, int));
        else v = va_arg(args, int);   // no length, or "l"
        AppendNumber(out, spec, "ll", conv, v);
    } else {
        unsigned long long v;
        if (len == "ll" || len == "L") v = va_arg(args, unsigned long long);
        else if (len == "z" || len == "t") v = va_arg(args, size_t);
        else if (len == "j") v = va_arg(args, uintmax_t);
        else if (len == "h") v = static_cast<unsigned short>(va_arg(args, unsigned));
        else if (len == "hh") v = static_cast<unsigned char>(va_arg(args, unsigned));
        else v = va_arg(args, unsigned);   // no length, or "l"
        AppendNumber(out, spec, "ll", conv, v);
    }
}

std::u16string DecodeCString(const char* text, int precision)
{
    size_t n = std::strlen(text);
    if (precision >= 0 && n > static_cast<size_t>(precision))
        n = static_cast<size_t>(precision);
    std::u16string out;
    const auto* p = reinterpret_cast<const uint8_t*>(text);
    if (!DecodeText(kTextEncodingUTF8, p, n, out))
        DecodeText(kTextEncodingMacRoman, p, n, out);
    return out;
}

// Parses the specifier after '%' at format[i]; returns the index after it, or npos when malformed.
size_t ParseSpec(std::u16string_view format, size_t i, Spec& spec, va_list& args)
{
    while (i < format.size() && format[i] != 0 && format[i] < 0x80
           && std::strchr("-+ #0'", static_cast<char>(format[i])) != nullptr) {
        if (format[i] != u'\'')   // grouping flag: accepted, the C library's grouping is off in the C locale
            spec.flags.push_back(static_cast<char>(format[i]));
        ++i;
    }
    auto number = [&](int& value) {
        if (i < format.size() && format[i] == u'*') {
            value = va_arg(args, int);
            ++i;
            return;
        }
        int v = 0;
        bool any = false;
        while (i < format.size() && format[i] >= u'0' && format[i] <= u'9' && v < 100000) {
            v = v * 10 + (format[i++] - u'0');
            any = true;
        }
        if (any)
            value = v;
    };
    number(spec.width);
    if (spec.width < -1) {   // "*" with a negative value: left-justified
        spec.flags.push_back('-');
        spec.width = -spec.width;
    }
    if (i < format.size() && format[i] == u'$')
        return std::u16string_view::npos;
    if (i < format.size() && format[i] == u'.') {
        ++i;
        spec.precision = 0;
        number(spec.precision);
        if (spec.precision < 0)
            spec.precision = -1;
    }
    static const char* const kLengths[] = {"hh", "ll", "h", "l", "q", "L", "z", "t", "j"};
    for (const char* l : kLengths) {
        const size_t n = std::strlen(l);
        bool match = i + n <= format.size();
        for (size_t k = 0; match && k < n; ++k)
            match = format[i + k] == static_cast<char16_t>(l[k]);
        if (match) {
            spec.length = std::strcmp(l, "q") == 0 ? "ll" : l;
            i += n;
            break;
        }
    }
    if (i >= format.size() || format[i] >= 0x80)
        return std::u16string_view::npos;
    spec.conversion = static_cast<char>(format[i]);
    return i + 1;
}

void FormatOne(std::u16string& out, Spec& spec, va_list& args)
{
    switch (spec.conversion) {
    case 'D': spec.conversion = 'd'; [[fallthrough]];
    case 'd':
    case 'i': FormatInteger(out, spec, args); break;
    case 'U': spec.conversion = 'u'; FormatInteger(out, spec, args); break;
    case 'O': spec.conversion = 'o'; FormatInteger(out, spec, args); break;
    case 'u':
    case 'o':
    case 'x':
    case 'X': FormatInteger(out, spec, args); break;
    case 'e': case 'E': case 'f': case 'F': case 'g': case 'G': case 'a': case 'A':
        if (spec.length == "L")
            AppendNumber(out, spec, "L", spec.conversion, va_arg(args, long double));
        else
            AppendNumber(out, spec, "", spec.conversion, va_arg(args, double));
        break;
    case 'c': {
        const auto byte = static_cast<uint8_t>(va_arg(args, int));
        Pad(out, std::u16string(1, MacRomanToUnicode(byte)), spec);
        break;
    }
    case 'C': Pad(out, std::u16string(1, static_cast<char16_t>(va_arg(args, unsigned))), spec); break;
    case 's': {
        const char* text = va_arg(args, const char*);
        Pad(out, text != nullptr ? DecodeCString(text, spec.precision) : u"(null)", spec);
        break;
    }
    case 'S': {
        const auto* text = va_arg(args, const char16_t*);
        std::u16string t = text != nullptr ? std::u16string(text) : u"(null)";
        Truncate(t, spec);
        Pad(out, t, spec);
        break;
    }
    case '@': {
        CFTypeRef object = va_arg(args, CFTypeRef);
        std::u16string t = object != nullptr ? AsObject(object)->Description() : u"(null)";
        Truncate(t, spec);
        Pad(out, t, spec);
        break;
    }
    case 'p': AppendNumber(out, spec, "", 'p', va_arg(args, void*)); break;
    default:
        out.push_back(u'%');
        out.push_back(static_cast<char16_t>(spec.conversion));
        break;
    }
}

}  // namespace

std::u16string FormatCFString(std::u16string_view format, va_list args)
{
    va_list ap;
    va_copy(ap, args);
    std::u16string out;
    size_t i = 0;
    while (i < format.size()) {
        const char16_t c = format[i];
        if (c != u'%') {
            out.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == u'%') {
            out.push_back(u'%');
            i += 2;
            continue;
        }
        Spec spec;
        const size_t next = ParseSpec(format, i + 1, spec, ap);
        if (next == std::u16string_view::npos) {
            out.append(format.substr(i));
            break;
        }
        FormatOne(out, spec, ap);
        i = next;
    }
    va_end(ap);
    return out;
}

CFStringRef CFStringCreateWithFormatAndArguments(CFAllocatorRef, CFDictionaryRef, CFStringRef format, va_list args)
{
    const OpaqueCFString* f = StringObject(format);
    if (f == nullptr)
        return nullptr;
    return MakeCFString(FormatCFString(f->chars, args));
}

CFStringRef CFStringCreateWithFormat(CFAllocatorRef alloc, CFDictionaryRef options, CFStringRef format, ...)
{
    va_list args;
    va_start(args, format);
    CFStringRef s = CFStringCreateWithFormatAndArguments(alloc, options, format, args);
    va_end(args);
    return s;
}
