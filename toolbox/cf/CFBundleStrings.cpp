// CFBundleStrings.cpp - the string-table text format of the bundle's localizations.
//
// A table is UTF-8 text holding entries of the form
//     "key" = "value";
// separated by any white space. Comments are /* ... */ blocks or run from // to the end of the line.
// Inside the quotes: \" \\ \n \t \r, and \uXXXX (four hexadecimal digits, a UTF-16 unit; a surrogate pair
// is written as two). A later entry with the same key replaces the earlier one. A malformed entry is
// skipped up to its ";" and reported; an unterminated string or comment ends the table.
#include "toolbox/cf/CFBundle.h"

#include "toolbox/cf/CFString.h"
#include "toolbox/intl/TextEncoding.h"

namespace {

struct Reader {
    const std::string& text;
    size_t pos = 0;
    int line = 1;

    bool AtEnd() const { return pos >= text.size(); }
    char Peek() const { return text[pos]; }
    void Advance()
    {
        if (text[pos] == '\n')
            ++line;
        ++pos;
    }

    // Skips white space and comments; false on an unterminated comment.
    bool SkipBlank()
    {
        while (!AtEnd()) {
            const char c = Peek();
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                Advance();
            } else if (text.compare(pos, 2, "//") == 0) {
                while (!AtEnd() && Peek() != '\n')
                    Advance();
            } else if (text.compare(pos, 2, "/*") == 0) {
                const size_t end = text.find("*/", pos + 2);
                if (end == std::string::npos)
                    return false;
                while (pos < end + 2)
                    Advance();
            } else
                return true;
        }
        return true;
    }

    // Reads a quoted string at pos into out (UTF-16). 0 ok, 1 not a string here, 2 unterminated or bad escape.
    int QuotedString(std::u16string& out)
    {
        if (AtEnd() || Peek() != '"')
            return 1;
        Advance();
        std::string raw;
        while (!AtEnd() && Peek() != '"') {
            if (Peek() != '\\') {
                raw.push_back(Peek());
                Advance();
                continue;
            }
            Advance();
            if (AtEnd())
                return 2;
            const char e = Peek();
            Advance();
            switch (e) {
            case 'n': raw.push_back('\n'); break;
            case 't': raw.push_back('\t'); break;
            case 'r': raw.push_back('\r'); break;
            case 'u': {
                if (pos + 4 > text.size())
                    return 2;
                unsigned v = 0;
                for (int k = 0; k < 4; ++k) {
                    const char h = Peek();
                    Advance();
                    v <<= 4;
                    if (h >= '0' && h <= '9') v |= static_cast<unsigned>(h - '0');
                    else if (h >= 'a' && h <= 'f') v |= static_cast<unsigned>(h - 'a' + 10);
                    else if (h >= 'A' && h <= 'F') v |= static_cast<unsigned>(h - 'A' + 10);
                    else return 2;
                }
                // The UTF-8 text before the escape is decoded first, so the units stay in order.
                out += toolbox_intl::UTF16FromUTF8(raw);
                raw.clear();
                out.push_back(static_cast<char16_t>(v));
                break;
            }
            default: raw.push_back(e); break;
            }
        }
        if (AtEnd())
            return 2;
        Advance();   // closing quote
        out += toolbox_intl::UTF16FromUTF8(raw);
        return 0;
    }

    void SkipPastSemicolon()
    {
        while (!AtEnd() && Peek() != ';')
            Advance();
        if (!AtEnd())
            Advance();
    }
};

void Report(std::string* errors, int line, const char* what)
{
    if (errors)
        *errors += "line " + std::to_string(line) + ": " + what + "\n";
}

}  // namespace

bool ParseStringTable(const std::string& text, CFMutableDictionaryRef into, std::string* errors)
{
    Reader r{text};
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        r.pos = 3;
    bool clean = true;
    while (true) {
        if (!r.SkipBlank()) {
            Report(errors, r.line, "unterminated comment");
            return false;
        }
        if (r.AtEnd())
            return clean;
        const int line = r.line;
        std::u16string key, value;
        int status = r.QuotedString(key);
        if (status == 0 && r.SkipBlank() && !r.AtEnd() && r.Peek() == '=') {
            r.Advance();
            status = r.SkipBlank() ? r.QuotedString(value) : 2;
            if (status == 0 && r.SkipBlank() && !r.AtEnd() && r.Peek() == ';') {
                r.Advance();
                CFStringRef k = CFStringCreateWithCharacters(nullptr, reinterpret_cast<const UniChar*>(key.data()),
                                                             static_cast<CFIndex>(key.size()));
                CFStringRef v = CFStringCreateWithCharacters(nullptr, reinterpret_cast<const UniChar*>(value.data()),
                                                             static_cast<CFIndex>(value.size()));
                CFDictionarySetValue(into, k, v);
                CFRelease(k);
                CFRelease(v);
                continue;
            }
        } else if (status == 0) {
            status = 1;
        }
        clean = false;
        if (status == 2) {
            Report(errors, line, "unterminated string or bad escape");
            return false;
        }
        Report(errors, line, "expected \"key\" = \"value\";");
        r.SkipPastSemicolon();
    }
}
