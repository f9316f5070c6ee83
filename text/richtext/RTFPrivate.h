// RTFPrivate.h - helpers the RTF writers share.
#pragma once

#include <cstdio>
#include <string>

namespace rtf {

inline void AppendUTF8(std::string* out, char32_t c)
{
    if (c < 0x80) {
        *out += char(c);
    } else if (c < 0x800) {
        *out += char(0xC0 | (c >> 6));
        *out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out += char(0xE0 | (c >> 12));
        *out += char(0x80 | ((c >> 6) & 0x3F));
        *out += char(0x80 | (c & 0x3F));
    } else {
        *out += char(0xF0 | (c >> 18));
        *out += char(0x80 | ((c >> 12) & 0x3F));
        *out += char(0x80 | ((c >> 6) & 0x3F));
        *out += char(0x80 | (c & 0x3F));
    }
}

// A font or face name in a font table entry, given in UTF-8: "\", "{" and "}" escaped with a backslash, ";"
// (which ends the entry) as "\'3b", anything outside printable ASCII as "\u" escapes, each ended by its space.
inline void AppendEscapedName(std::string* out, const std::string& utf8)
{
    size_t i = 0;
    while (i < utf8.size()) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        char32_t cp = c;
        size_t extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (c >= 0x80) {
            cp = c & (0x3F >> extra);
            for (size_t k = 1; k <= extra && i + k < utf8.size(); k++)
                cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        i += 1 + extra;
        if (cp == '\\' || cp == '{' || cp == '}') {
            *out += '\\';
            *out += char(cp);
        } else if (cp == ';') {
            *out += "\\'3b";
        } else if (cp >= 0x20 && cp < 0x7F) {
            *out += char(cp);
        } else {
            char buffer[40];
            if (cp >= 0x10000) {
                char32_t v = cp - 0x10000;
                std::snprintf(buffer, sizeof buffer, "\\u%d\\u%d ", int(0xD800 + (v >> 10)),
                              int(0xDC00 + (v & 0x3FF)));
            } else {
                std::snprintf(buffer, sizeof buffer, "\\u%d ", int(cp));
            }
            *out += buffer;
        }
    }
}

}  // namespace rtf
