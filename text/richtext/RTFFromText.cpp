// RTFFromText.cpp - the RTF a styled text record becomes before it is first edited as rich text.
//
// Colours are numbered by document colour index: the colour table lists the document's colours from index 0
// up to the highest index a run uses, so "\cf" n + 1 is colour index n whatever runs come before (an empty
// run or one with a colour outside the document's list shifts nothing); a colour index outside the list is
// written as the automatic colour, "\cf0". Font names are escaped ("\", "{", "}" and ";" would end or break
// the table entry otherwise).
#include "text/richtext/AttributedText.h"
#include "text/richtext/RTFPrivate.h"

#include "core/ResourceStrings.h"
#include "drawing/core/FontNumbers.h"
#include "drawing/core/color/ColorEntries.h"
#include "toolbox/cf/CFBase.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/fonts/Fonts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The texts the document's frame is made of.
constexpr const char* kStreamHeader = "{\\rtf1\\ansi\\ansicpg1252\\uc0";
constexpr const char* kViewKind = "\\viewkind0\\pard\\plain";
constexpr const char* kEnd = "}";

// "\\u" and the unit in decimal, without the cost of a formatted print (every character is one).
void AppendUnicodeEscape(std::string* out, char16_t unit)
{
    char digits[8];
    int n = 0;
    unsigned v = unit;
    do {
        digits[n++] = char('0' + v % 10);
        v /= 10;
    } while (v);
    out->append("\\u");
    while (n)
        *out += digits[--n];
}

// The format must hold exactly one %d. Output over 31 characters would be cut; the longest used
// here, "\fcharset%d ", needs at most 21.
void AppendFormat(std::string* out, const char* format, int value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, value);
    out->append(buffer);
}

// The UTF-16 units of bytes in encoding; false when they do not decode.
bool Decode(const char* bytes, int32_t length, CFStringEncoding encoding, std::u16string* units)
{
    units->clear();
    // An empty run counts as decoded, so it is never mistaken for a failure.
    if (length == 0)
        return true;
    CFStringRef s = CFStringCreateWithBytes(nullptr, reinterpret_cast<const UInt8*>(bytes), length, encoding,
                                            false);
    if (!s)
        return false;
    // The length is in UTF-16 units and can be smaller than the byte count, since a Shift-JIS
    // character may take two bytes.
    units->resize(size_t(CFStringGetLength(s)));
    CFStringGetCharacters(s, CFRange{0, CFIndex(units->size())}, reinterpret_cast<UniChar*>(units->data()));
    CFRelease(s);
    return true;
}

// Prefers the PostScript name and falls back to the family name; the result is empty when neither
// can be had. Both are Pascal strings, with the length in byte 0 and the text from byte 1.
std::string DocumentFontName(int16_t family)
{
    Str255 name;
    if (GetPSFntName(family, 0, name) && name[0] > 0)
        return std::string(reinterpret_cast<const char*>(name + 1), name[0]);
    GetFontName(family, name);
    if (name[0] == 0)
        return {};
    // Family names are Mac Roman.
    std::u16string units;
    if (!Decode(reinterpret_cast<const char*>(name + 1), name[0], kCFStringEncodingMacRoman, &units))
        return {};
    std::string utf8;
    // Mac Roman has no characters outside the basic plane, so each unit is a whole code point and
    // no surrogate pairs need joining.
    for (char16_t u : units)
        rtf::AppendUTF8(&utf8, u);
    return utf8;
}

}  // namespace

// Maps 0 to 10000 onto 0 to 255 and cuts the fraction: 5000 gives 127.5, written as 127.
int16_t Make8BitColor(int16_t component)
{
    return int16_t(float(component) / 10000.0f * 255.0f);
}

// The last record only marks where the run before it ends, so count records describe count - 1
// runs.
std::string CreateStreamHeader(const FmtRecord* runs, int count, const RTFDocumentInfo& info, int charset)
{
    std::string fonts, colors;
    int highest = -1;
    for (int i = 0; i + 1 < count; i++) {
        if (runs[i].start >= runs[i + 1].start)
            continue;
        if (runs[i].color >= 0 && runs[i].color < info.colorCount)
            highest = std::max<int>(highest, runs[i].color);
        // The font number is the run's index, not a running count. RTFFromRuns writes the same
        // index and skips the same empty runs, so the two loops must keep the same test. Starts of
        // 0, 5, 5, 9 give entries f0 and f2.
        AppendFormat(&fonts, "\\f%d\\fnil", i);
        AppendFormat(&fonts, "\\fprq%d", 0);
        AppendFormat(&fonts, "\\fcharset%d ", charset);
        rtf::AppendEscapedName(&fonts, info.fontName ? info.fontName(runs[i].font) : std::string());
        fonts += ';';
    }
    for (int n = 0; n <= highest; n++) {
        const ColorEntryRec& c = info.colors[n];
        // Full white is written as 0, 0, 0, so text in that colour reads back as black.
        bool white = c.red == 10000 && c.green == 10000 && c.blue == 10000;
        AppendFormat(&colors, "\\red%d", white ? 0 : Make8BitColor(c.red));
        AppendFormat(&colors, "\\green%d", white ? 0 : Make8BitColor(c.green));
        AppendFormat(&colors, "\\blue%d;", white ? 0 : Make8BitColor(c.blue));
    }
    std::string out = kStreamHeader;
    out += "{\\fonttbl" + fonts + "}\n";
    out += "{\\colortbl;" + colors + "}\n";
    out += kViewKind;
    out += '\n';
    return out;
}

// The length must not be negative, as the clamp of each start needs a valid range. Attributes are
// written as changes from the last run written, while colour and font are written for every run.
std::string RTFFromRuns(const char* text, int32_t length, const FmtRecord* runs, int count,
                        const RTFDocumentInfo& info)
{
    std::string out = CreateStreamHeader(runs, count, info, 0);
    // Only an estimate to save reallocations; the string still grows when escapes take more.
    out.reserve(out.size() + size_t(std::max(length, 0)) * 5 + size_t(std::max(count, 0)) * 24);
    // All zero matches the state after "\plain": the first run names only the styles it turns on,
    // and its size unless that is 0.
    FmtRecord previous{};
    int32_t end = 0;
    std::u16string units;
    for (int j = 0; j + 1 < count; j++) {
        const FmtRecord& run = runs[j];
        if (run.start >= runs[j + 1].start)
            continue;
        int32_t start = std::clamp(run.start, 0, length);
        int32_t runLength = runs[j + 1].start - run.start;
        // Here end is the sum of the run lengths so far, capped at the text's length. With 10
        // bytes and runs 0 to 6 and 6 to 15, it reaches 15, so the second run is cut from 9 to 4.
        end += runLength;
        if (end > length) {
            runLength -= end - length;
            end = length;
        }
        // The sum misses runs that do not begin at 0. A single run from 4 to 12 in 10 bytes sums
        // to 8, and only this limit cuts it to the 6 bytes left.
        runLength = std::max(0, std::min(runLength, length - start));

        AppendFormat(&out, "\\cf%d", run.color >= 0 && run.color < info.colorCount ? run.color + 1 : 0);
        auto flip = [&](uint8_t now, uint8_t before, uint8_t bit, const char* on, const char* off) {
            if ((now & bit) != (before & bit))
                out += (now & bit) ? on : off;
        };
        flip(run.face, previous.face, 0x01, "\\b", "\\b0");
        flip(run.face, previous.face, 0x02, "\\i", "\\i0");
        flip(run.face, previous.face, 0x04, "\\ul", "\\ulnone");
        flip(run.scriptStyle, previous.scriptStyle, 0x01, "\\super", "\\nosupersub");
        flip(run.scriptStyle, previous.scriptStyle, 0x02, "\\sub", "\\nosupersub");
        AppendFormat(&out, "\\f%d", j);
        // RTF counts font sizes in half points: 12 becomes "\fs24".
        if (run.size != previous.size)
            AppendFormat(&out, "\\fs%d", run.size * 2);

        const char* bytes = text + start;
        bool last = j + 2 >= count;
        // The encoding is judged for each run from its own bytes, so one text can mix both.
        CFStringEncoding encoding =
            MacRomanOrShiftJIS(reinterpret_cast<const uint8_t*>(bytes), uint32_t(runLength)) ==
                    kTextEncodingShiftJIS
                ? kCFStringEncodingShiftJIS
                : kCFStringEncodingMacRoman;
        // The closing space every text record ends in is the engine's own, never shown: not written.
        if (last && start + runLength == length && runLength > 0 && bytes[runLength - 1] == ' ')
            runLength--;
        if (Decode(bytes, runLength, encoding, &units)) {
            for (char16_t u : units) {
                if (u == 13)
                    out += "\\par\n";
                else if (u == 9)
                    out += "\\tab ";
                else if (u != 10)
                    AppendUnicodeEscape(&out, u);
            }
        } else {
            // Bytes that do not decode are kept one by one as "\'hh", with returns, tabs and line
            // feeds treated as above.
            int32_t n = runLength;
            for (int32_t k = 0; k < n; k++) {
                uint8_t b = uint8_t(bytes[k]);
                if (b == 13)
                    out += "\\par\n";
                else if (b == 9)
                    out += "\\tab ";
                else if (b != 10) {
                    char hex[8];
                    std::snprintf(hex, sizeof hex, "\\'%02x", b);
                    out += hex;
                }
            }
        }
        // Empty runs never get here, so the next comparison is with formatting that was really
        // written.
        previous = run;
    }
    out += kEnd;
    return out;
}

// Turns the record's plain text into RTF in the same handle. The rich text flag is set only once
// the bytes are in place; every failure returns 0 with the flag untouched.
int32_t MakeRTFFromTXHandle(TXHandle text)
{
    if (!text || !*text)
        return 0;
    TXRec& r = **text;
    // One run needs two records, its own and the one that ends it.
    if (r.formatCount < 2 || !r.hFormats || !r.hText)
        return 0;
    Size runBytes = GetHandleSize(r.hFormats);
    // The record's count is trusted only as far as the handle really holds that many records.
    int count = int(std::min<Size>(r.formatCount, runBytes / Size(sizeof(FmtRecord))));
    std::vector<FmtRecord> runs(size_t(std::max(count, 0)));
    if (count > 0)
        std::memcpy(runs.data(), *r.hFormats, runs.size() * sizeof(FmtRecord));
    int32_t length = int32_t(std::min<Size>(+r.textLength, GetHandleSize(r.hText)));
    std::string textBytes(*r.hText, size_t(std::max(length, 0)));

    // The document's colour list, copied entry by entry (drawing a colour may move the notebook).
    std::vector<ColorEntryRec> colors;
    for (int16_t i = 0; i < 32767; i++) {
        const ColorEntryRec* e = DocumentColorEntry(i);
        if (!e)
            break;
        colors.push_back(*e);
    }
    // The info points into the colors vector, which must stay unchanged until the RTF is made.
    RTFDocumentInfo info{colors.data(), int16_t(colors.size()), DocumentFontName};
    std::string rtf = RTFFromRuns(textBytes.data(), int32_t(textBytes.size()), runs.data(), count, info);

    // Fetched again through the handle, because r may be stale if the record moved during the
    // calls above.
    Handle h = (**text).hText;
    SetHandleSize(h, Size(rtf.size()));
    if (MemError() != noErr || GetHandleSize(h) != Size(rtf.size()))
        return 0;
    std::memcpy(*h, rtf.data(), rtf.size());
    (**text).flags |= kTXFlagRichText;
    return 1;
}

namespace {

bool ReadRecordRTF(TXHandle text, AttributedText* out)
{
    if (!text || !*text || !(**text).hText)
        return false;
    // The bytes are copied so that parsing does not depend on the block staying in place. The
    // handle's size gives the length; a closing zero byte does no harm, as the reader stops at the
    // end of the outer group.
    Handle h = (**text).hText;
    std::string bytes(*h, size_t(GetHandleSize(h)));
    std::string error;
    return ReadRTF(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out, &error);
}

}  // namespace

// Replaces the whole text and gives all of it the attributes of the old first character; other
// formatting is lost.
int32_t SetRTFChars(TXHandle text, const char* utf8)
{
    AttributedText old;
    if (!utf8 || !ReadRecordRTF(text, &old))
        return 0;
    std::u16string units;
    if (!Decode(utf8, int32_t(std::strlen(utf8)), kCFStringEncodingUTF8, &units))
        return 0;
    AttributedText fresh;
    fresh.Append(units, old.AttributesAt(0));
    std::string rtf = WriteRTF(fresh);
    // The new handle is filled before the old one is disposed of, so a failed allocation leaves
    // the record as it was.
    Handle h = NewHandle(Size(rtf.size() + 1));
    if (!h)
        return 0;
    std::memcpy(*h, rtf.data(), rtf.size());
    (*h)[rtf.size()] = 0;
    DisposeHandle((**text).hText);
    (**text).hText = h;
    return 1;
}

bool CreateRTFString(TXHandle text, AttributedText* out)
{
    // ReadRTF clears its output first, so reading into a local keeps the caller's text intact on
    // failure.
    AttributedText read;
    if (!ReadRecordRTF(text, &read))
        return false;
    *out = std::move(read);
    return true;
}
