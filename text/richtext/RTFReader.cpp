// RTFReader.cpp - reads RTF documents, ours and the common control words other programs write.
//
// The input is outside data. Every count it holds is checked against what follows: groups nest at most
// kRTFMaxGroupDepth deep, \binN skips at most the bytes left, \ucN skips at most what the current group
// holds, numbers are clamped to 32 bits, font and colour numbers outside their tables are ignored. Unknown
// control words are skipped, as are destinations marked \* and the destinations known to hold no text of
// the document (style sheets, document information, pictures, headers and footers ...). Input that ends
// inside groups gives the text read so far. A paragraph's alignment is the one in force at its end.
// Bytes outside ASCII, as themselves or as \'hh, are characters of the code page of the font in force when its
// \fcharset (or \cpg) names one, else of the document's (\ansicpgN, \mac; Windows Latin 1 unless told);
// \uN gives a UTF-16 unit whatever the code page. A table's \cell ends in a tab and its \row in a line end.
#include "text/richtext/AttributedText.h"
#include "text/richtext/RTFPrivate.h"

#include "toolbox/cf/CFBase.h"
#include "toolbox/cf/CFString.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <string_view>

void AttributedText::Append(std::u16string_view chars, const RichAttributes& attributes)
{
    if (chars.empty())
        return;
    if (runs.empty() || !(runs.back().attributes == attributes))
        runs.push_back({uint32_t(text.size()), attributes});
    text.append(chars);
}

const RichAttributes& AttributedText::AttributesAt(uint32_t offset) const
{
    static const RichAttributes defaults;
    if (runs.empty())
        return defaults;
    auto it = std::upper_bound(runs.begin(), runs.end(), offset,
                               [](uint32_t o, const RichRun& r) { return o < r.start; });
    return it == runs.begin() ? runs.front().attributes : std::prev(it)->attributes;
}

namespace {

// The 256 characters of a one-byte code page.
using CodePage = std::array<char16_t, 256>;

CodePage MakeCodePage(CFStringEncoding encoding)
{
    CodePage page{};
    for (int b = 0; b < 256; b++) {
        UInt8 byte = UInt8(b);
        CFStringRef s = CFStringCreateWithBytes(nullptr, &byte, 1, encoding, false);
        page[size_t(b)] = s && CFStringGetLength(s) == 1 ? char16_t(CFStringGetCharacterAtIndex(s, 0))
                                                         : char16_t(0xFFFD);
        if (s)
            CFRelease(s);
    }
    return page;
}

// The one-byte code page of a Windows code page number (437, 850, 1250 to 1258, 10000 the Mac's ...), read once
// through the program's text encodings; null for a number they do not read as one byte a character.
const CodePage* WindowsCodePage(int32_t number)
{
    static std::map<CFStringEncoding, CodePage> pages;
    const CFStringEncoding encoding = number > 0 ? CFStringConvertWindowsCodepageToEncoding(UInt32(number))
                                                 : kCFStringEncodingInvalidId;
    if (encoding == kCFStringEncodingInvalidId || encoding == kCFStringEncodingUTF8 ||
        encoding == kCFStringEncodingShiftJIS || encoding == kCFStringEncodingMacJapanese)
        return nullptr;
    auto it = pages.find(encoding);
    if (it == pages.end())
        it = pages.emplace(encoding, MakeCodePage(encoding)).first;
    return &it->second;
}

const CodePage& WindowsLatin1() { return *WindowsCodePage(1252); }
const CodePage& MacRoman() { return *WindowsCodePage(10000); }

// The Windows code page of a font's character set (\fcharsetN); 0 for a set that names none of its own
// (default, symbol, OEM) or one of several bytes a character.
int32_t CharsetCodePage(int32_t charset)
{
    switch (charset) {
    case 0: return 1252;      // ANSI
    case 77: return 10000;    // Mac
    case 161: return 1253;    // Greek
    case 162: return 1254;    // Turkish
    case 163: return 1258;    // Vietnamese
    case 177: return 1255;    // Hebrew
    case 178: return 1256;    // Arabic
    case 186: return 1257;    // Baltic
    case 204: return 1251;    // Russian
    case 238: return 1250;    // Eastern European
    case 254: return 437;     // PC 437
    default: return 0;
    }
}

enum class Destination : uint8_t { kText, kSkip, kFontTable, kColorTable };

struct GroupState {
    RichAttributes attributes;
    Destination destination = Destination::kText;
    int unicodeSkip = 1;
    int fontNumber = -1;          // inside the font table: the entry being read
    int32_t font = -1;            // in text: the font selected (\f), -1 the document's default font
};

struct TableColor {
    bool automatic = true;
    RichColor color;
};

constexpr int kMaxUnicodeSkip = 255;

class Reader {
public:
    Reader(const uint8_t* bytes, size_t length, AttributedText* out) : p_(bytes), end_(bytes + length), out_(out) {}

    bool Run(std::string* error);

private:
    void Char(char16_t u);
    void FlushText();
    void EndParagraph();
    void ControlWord(std::string_view word, bool hasParameter, int32_t parameter);
    void ControlSymbol(uint8_t c);
    void SkipAfterUnicode();
    void FinishFontEntry();
    void ApplyAlignments();

    GroupState& State() { return stack_.back(); }
    // The code page of bytes written as themselves or as \'hh: the font's character set, else the document's.
    const CodePage& Page()
    {
        const auto it = fontPages_.find(stack_.empty() || State().font < 0 ? defaultFont_ : State().font);
        return it != fontPages_.end() ? *it->second : *codePage_;
    }

    const uint8_t* p_;
    const uint8_t* end_;
    AttributedText* out_;
    std::vector<GroupState> stack_;
    const CodePage* codePage_ = &WindowsLatin1();
    std::map<int32_t, std::string> fonts_;
    std::map<int32_t, const CodePage*> fontPages_;   // fonts whose character set gives a code page of its own
    std::vector<TableColor> colors_;
    TableColor pendingColor_;
    int defaultFont_ = -1;
    std::u16string pending_;        // characters not yet appended, all in the current attributes
    std::u16string fontName_;       // the font table entry being read
    std::vector<std::pair<uint32_t, uint8_t>> paragraphs_;   // end (exclusive) and alignment
    uint8_t alignment_ = kRichNatural;
    bool nextIsDestination_ = false;   // \* was read at the start of this group
    bool groupStart_ = false;
};

void Reader::FlushText()
{
    if (pending_.empty())
        return;
    RichAttributes a = stack_.back().attributes;
    a.alignment = kRichNatural;
    out_->Append(pending_, a);
    pending_.clear();
}

void Reader::Char(char16_t u)
{
    GroupState& s = State();
    if (s.destination == Destination::kFontTable) {
        fontName_ += u;   // a literal ";" ends the entry (Run); an escaped one is part of the name
        return;
    }
    if (s.destination != Destination::kText)
        return;
    pending_ += u;
    if (u == u'\n')
        EndParagraph();
}

void Reader::EndParagraph()
{
    FlushText();
    paragraphs_.emplace_back(uint32_t(out_->text.size()), alignment_);
}

void Reader::FinishFontEntry()
{
    std::string name;
    for (size_t i = 0; i < fontName_.size(); i++) {
        char32_t c = fontName_[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < fontName_.size() && fontName_[i + 1] >= 0xDC00 &&
            fontName_[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (fontName_[i + 1] - 0xDC00);
            i++;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        rtf::AppendUTF8(&name, c);
    }
    if (State().fontNumber >= 0)
        fonts_[State().fontNumber] = name;
    fontName_.clear();
}

// After \u, skip the substitute: unicodeSkip characters, a \'hh or a control word counting as one; a group
// boundary or the input's end stops the skip.
void Reader::SkipAfterUnicode()
{
    int n = State().unicodeSkip;
    while (n > 0 && p_ < end_) {
        uint8_t c = *p_;
        if (c == '{' || c == '}')
            return;
        if (c == '\r' || c == '\n') {
            p_++;
            continue;
        }
        if (c == '\\') {
            if (p_ + 1 >= end_) {
                p_ = end_;
                return;
            }
            uint8_t d = p_[1];
            if (d == '\'') {
                p_ = std::min(p_ + 4, end_);
            } else if ((d >= 'a' && d <= 'z') || (d >= 'A' && d <= 'Z')) {
                p_ += 1;
                while (p_ < end_ && ((*p_ >= 'a' && *p_ <= 'z') || (*p_ >= 'A' && *p_ <= 'Z')))
                    p_++;
                if (p_ < end_ && *p_ == '-')
                    p_++;
                while (p_ < end_ && *p_ >= '0' && *p_ <= '9')
                    p_++;
                if (p_ < end_ && *p_ == ' ')
                    p_++;
            } else {
                p_ += 2;
            }
        } else {
            p_++;
        }
        n--;
    }
}

void Reader::ControlSymbol(uint8_t c)
{
    switch (c) {
    case '\\': case '{': case '}': Char(char16_t(c)); break;
    case '~': Char(0x00A0); break;
    case '-': Char(0x00AD); break;
    case '_': Char(0x2011); break;
    case '\r': case '\n': Char(u'\n'); break;
    case '*': nextIsDestination_ = groupStart_; break;
    default: break;
    }
}

void Reader::ControlWord(std::string_view w, bool has, int32_t n)
{
    GroupState& s = State();
    RichAttributes& a = s.attributes;
    bool on = !has || n != 0;

    // Characters first: they do not end pending text.
    if (w == "u") {
        Char(n < -32768 || n > 65535 ? char16_t(0xFFFD) : char16_t(n < 0 ? n + 65536 : n));
        SkipAfterUnicode();
        return;
    }
    struct Special {
        std::string_view word;
        char16_t unit;
    };
    static constexpr Special kSpecials[] = {
        {"par", u'\n'},      {"sect", u'\n'},      {"page", u'\n'},        {"line", 0x2028},
        {"tab", u'\t'},      {"emdash", 0x2014},   {"endash", 0x2013},     {"bullet", 0x2022},
        {"lquote", 0x2018},  {"rquote", 0x2019},   {"ldblquote", 0x201C},  {"rdblquote", 0x201D},
        {"emspace", 0x2003}, {"enspace", 0x2002},  {"qmspace", 0x2005},
        // A table's cells end in tabs and its rows in line ends, so its text keeps its columns.
        {"cell", u'\t'},    {"row", u'\n'},
    };
    for (const Special& sp : kSpecials)
        if (w == sp.word) {
            Char(sp.unit);
            return;
        }

    // Destinations, at the start of their group.
    if (groupStart_) {
        static constexpr std::string_view kSkipped[] = {
            "stylesheet", "info", "pict", "object", "header", "headerl", "headerr", "headerf", "footer",
            "footerl", "footerr", "footerf", "footnote", "listtable", "listoverridetable", "revtbl",
            "rsidtbl", "generator", "xmlnstbl", "themedata", "colorschememapping", "latentstyles",
            "datastore", "fldinst", "filetbl", "pgdsctbl", "mmathPr", "nonshppict", "private"};
        if (w == "fonttbl") {
            s.destination = Destination::kFontTable;
            return;
        }
        if (w == "colortbl") {
            FlushText();
            s.destination = Destination::kColorTable;
            return;
        }
        if (std::find(std::begin(kSkipped), std::end(kSkipped), w) != std::end(kSkipped)) {
            s.destination = Destination::kSkip;
            return;
        }
        if (nextIsDestination_) {
            // An optional destination this reader does not know.
            s.destination = Destination::kSkip;
            return;
        }
    }

    if (s.destination == Destination::kFontTable) {
        if (w == "f")
            s.fontNumber = n;
        else if ((w == "fcharset" || w == "cpg") && s.fontNumber >= 0) {
            if (const CodePage* page = WindowsCodePage(w == "cpg" ? n : CharsetCodePage(n)))
                fontPages_[s.fontNumber] = page;
        }
        return;
    }
    if (s.destination == Destination::kColorTable) {
        auto component = [&](float* c) {
            pendingColor_.automatic = false;
            *c = float(std::clamp(n, 0, 255)) / 255.0f;
        };
        if (w == "red")
            component(&pendingColor_.color.red);
        else if (w == "green")
            component(&pendingColor_.color.green);
        else if (w == "blue")
            component(&pendingColor_.color.blue);
        return;
    }

    // Code pages and counts.
    if (w == "ansi" || w == "pc" || w == "pca") {
        codePage_ = w == "ansi" ? &WindowsLatin1() : WindowsCodePage(w == "pc" ? 437 : 850);
        return;
    }
    if (w == "mac") {
        codePage_ = &MacRoman();
        return;
    }
    if (w == "ansicpg") {
        const CodePage* page = WindowsCodePage(n);
        codePage_ = page ? page : &WindowsLatin1();
        return;
    }
    if (w == "uc") {
        s.unicodeSkip = std::clamp(n, 0, kMaxUnicodeSkip);
        return;
    }
    if (w == "deff") {
        defaultFont_ = n;
        return;
    }

    // Formatting: ends the text in the attributes before it.
    auto set = [&](auto change) {
        RichAttributes before = a;
        change();
        if (!(before == a)) {
            RichAttributes after = a;
            a = before;
            FlushText();
            a = after;
        }
    };
    if (w == "f") {
        auto it = fonts_.find(n);
        if (has)
            s.font = n;
        if (has && it != fonts_.end())
            set([&] { a.family = it->second; a.face.clear(); });
    } else if (w == "fs") {
        if (has && n > 0)
            set([&] { a.size = std::min(n, 3276) / 2.0; });
    } else if (w == "b") {
        set([&] { a.traits = on ? a.traits | kRichBold : a.traits & ~kRichBold; });
    } else if (w == "i") {
        set([&] { a.traits = on ? a.traits | kRichItalic : a.traits & ~kRichItalic; });
    } else if (w == "condensed") {
        set([&] { a.traits = on ? a.traits | kRichCondensed : a.traits & ~kRichCondensed; });
    } else if (w == "expanded") {
        set([&] { a.traits = on ? a.traits | kRichExpanded : a.traits & ~kRichExpanded; });
    } else if (w == "ul" || w == "uld" || w == "uldb" || w == "ulw" || w == "ulth" || w == "uldash" ||
               w == "ulwave" || w == "uldashd" || w == "uldashdd" || w == "ulhwave" || w == "ulthd") {
        set([&] { a.underline = on; });
    } else if (w == "ulnone") {
        set([&] { a.underline = false; });
    } else if (w == "ulc") {
        if (has && n >= 0 && size_t(n) < colors_.size())
            set([&] {
                a.hasUnderlineColor = !colors_[size_t(n)].automatic;
                a.underlineColor = a.hasUnderlineColor ? colors_[size_t(n)].color : RichColor{};
            });
    } else if (w == "cf") {
        if (has && n >= 0 && size_t(n) < colors_.size())
            set([&] {
                a.hasColor = !colors_[size_t(n)].automatic;
                a.color = a.hasColor ? colors_[size_t(n)].color : RichColor{};
            });
    } else if (w == "super") {
        set([&] { a.scriptLevel = 1; });
    } else if (w == "sub") {
        set([&] { a.scriptLevel = -1; });
    } else if (w == "nosupersub") {
        set([&] { a.scriptLevel = 0; });
    } else if (w == "up") {
        set([&] { a.scriptLevel = has && n == 0 ? 0 : 1; });
    } else if (w == "dn") {
        set([&] { a.scriptLevel = has && n == 0 ? 0 : -1; });
    } else if (w == "obli") {
        set([&] { a.obliqueness = std::clamp(n, -1000, 1000) / 100.0; });
    } else if (w == "expnd") {
        set([&] { a.expansion = std::clamp(n, -6552, 6552) / 4.0; });
    } else if (w == "expndtw") {
        set([&] { a.expansion = std::clamp(n, -32767, 32767) / 20.0; });
    } else if (w == "plain") {
        s.font = -1;
        set([&] {
            RichAttributes fresh;
            auto it = fonts_.find(defaultFont_);
            if (it != fonts_.end())
                fresh.family = it->second;
            a = fresh;
        });
    } else if (w == "pard") {
        alignment_ = kRichNatural;
    } else if (w == "ql") {
        alignment_ = kRichLeft;
    } else if (w == "qc") {
        alignment_ = kRichCenter;
    } else if (w == "qr") {
        alignment_ = kRichRight;
    } else if (w == "qj") {
        alignment_ = kRichJustified;
    }
    // Any other word is skipped.
}

void Reader::ApplyAlignments()
{
    paragraphs_.emplace_back(uint32_t(out_->text.size()), alignment_);
    std::vector<RichRun> runs;
    runs.reserve(out_->runs.size() + paragraphs_.size());
    size_t r = 0;
    uint32_t paragraphStart = 0;
    for (auto [paragraphEnd, alignment] : paragraphs_) {
        while (r < out_->runs.size() && out_->runs[r].start < paragraphEnd) {
            RichRun run = out_->runs[r];
            run.start = std::max(run.start, paragraphStart);
            run.attributes.alignment = alignment;
            if (runs.empty() || !(runs.back().attributes == run.attributes))
                runs.push_back(std::move(run));
            uint32_t runEnd = r + 1 < out_->runs.size() ? out_->runs[r + 1].start : uint32_t(out_->text.size());
            if (runEnd > paragraphEnd)
                break;   // the run goes on into the next paragraph
            r++;
        }
        paragraphStart = paragraphEnd;
    }
    out_->runs = std::move(runs);
}

bool Reader::Run(std::string* error)
{
    static constexpr char kMagic[] = "{\\rtf";
    const uint8_t* q = p_;
    while (q < end_ && (*q == ' ' || *q == '\t' || *q == '\r' || *q == '\n'))
        q++;
    if (size_t(end_ - q) < sizeof kMagic - 1 || std::memcmp(q, kMagic, sizeof kMagic - 1) != 0) {
        *error = "The text is not in RTF: it does not begin with \"{\\rtf\".";
        return false;
    }
    p_ = q;
    while (p_ < end_) {
        uint8_t c = *p_++;
        if (c == '{') {
            if (int(stack_.size()) >= kRTFMaxGroupDepth) {
                *error = "The RTF nests groups more than " + std::to_string(kRTFMaxGroupDepth) +
                         " deep, which this program does not read.";
                return false;
            }
            stack_.push_back(stack_.empty() ? GroupState{} : stack_.back());
            if (stack_.back().destination == Destination::kFontTable)
                stack_.back().fontNumber = -1;
            groupStart_ = true;
            nextIsDestination_ = false;
            continue;
        }
        if (stack_.empty())
            break;   // text after the document's group
        if (c == '}') {
            GroupState& s = State();
            if (s.destination == Destination::kFontTable && !fontName_.empty())
                FinishFontEntry();
            if (stack_.size() == 1 || !(stack_[stack_.size() - 2].attributes == s.attributes))
                FlushText();
            stack_.pop_back();
            groupStart_ = false;
            if (stack_.empty())
                break;
            continue;
        }
        if (c == '\\') {
            if (p_ >= end_)
                break;
            uint8_t d = *p_;
            bool letter = (d >= 'a' && d <= 'z') || (d >= 'A' && d <= 'Z');
            if (!letter) {
                p_++;
                if (d == '\'') {
                    auto hex = [](uint8_t h) -> int {
                        return h >= '0' && h <= '9' ? h - '0'
                               : h >= 'a' && h <= 'f' ? h - 'a' + 10
                               : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                                      : -1;
                    };
                    if (end_ - p_ >= 2 && hex(p_[0]) >= 0 && hex(p_[1]) >= 0) {
                        Char(Page()[size_t(hex(p_[0]) * 16 + hex(p_[1]))]);
                        p_ += 2;
                    } else {
                        p_ = std::min(p_ + 2, end_);
                    }
                } else {
                    ControlSymbol(d);
                }
                if (d != '*')
                    groupStart_ = false;
                continue;
            }
            const uint8_t* wordStart = p_;
            while (p_ < end_ && ((*p_ >= 'a' && *p_ <= 'z') || (*p_ >= 'A' && *p_ <= 'Z')))
                p_++;
            std::string_view word(reinterpret_cast<const char*>(wordStart),
                                  size_t(std::min<ptrdiff_t>(p_ - wordStart, 32)));
            bool has = false, negative = false;
            int64_t value = 0;
            if (p_ < end_ && *p_ == '-' && p_ + 1 < end_ && p_[1] >= '0' && p_[1] <= '9') {
                negative = true;
                p_++;
            }
            while (p_ < end_ && *p_ >= '0' && *p_ <= '9') {
                has = true;
                if (value < (int64_t(1) << 32))
                    value = value * 10 + (*p_ - '0');
                p_++;
            }
            if (negative)
                value = -value;
            int32_t n = int32_t(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
            if (p_ < end_ && *p_ == ' ')
                p_++;
            if (word == "bin") {
                // Binary data: never text; at most the bytes the input still holds.
                size_t skip = size_t(std::max(n, 0));
                p_ += std::min(skip, size_t(end_ - p_));
                groupStart_ = false;
                continue;
            }
            ControlWord(word, has, n);
            groupStart_ = false;
            continue;
        }
        if (c == '\r' || c == '\n')
            continue;
        groupStart_ = false;
        if (c == ';' && State().destination == Destination::kFontTable) {
            FinishFontEntry();
            continue;
        }
        if (State().destination == Destination::kColorTable) {
            if (c == ';') {
                colors_.push_back(pendingColor_);
                pendingColor_ = TableColor{};
            }
            continue;
        }
        if (c < 0x80) {
            if (c == 0)
                continue;
            Char(char16_t(c));
        } else {
            // A byte outside ASCII written as itself: in the document's code page.
            Char(Page()[c]);
        }
    }
    if (!stack_.empty())
        FlushText();
    ApplyAlignments();
    return true;
}

}  // namespace

bool ReadRTF(const uint8_t* bytes, size_t length, AttributedText* text, std::string* error)
{
    *text = AttributedText{};
    Reader reader(bytes, length, text);
    std::string message;
    if (!reader.Run(&message)) {
        *text = AttributedText{};
        if (error)
            *error = message;
        return false;
    }
    return true;
}
