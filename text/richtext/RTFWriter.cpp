// RTFWriter.cpp - the RTF document of an attributed text.
//
// The document is flat: one group, a font table of the names the runs use (a run's face when it names one,
// else its family), a colour table of the colours they use (the automatic colour first), then each run's
// changes from the run before as control words and its characters. Printable ASCII is written as itself
// (with "\", "{" and "}" escaped), every other character as "\u" with its UTF-16 unit and no substitute
// (the header says \uc0). Paragraphs start with "\pard" and their alignment word.
#include "text/richtext/AttributedText.h"
#include "text/richtext/RTFPrivate.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>

namespace {

// Collects the RTF text and remembers whether the last thing written was a control word. A control
// word runs on until a character that cannot belong to it, so "\b" followed directly by "a" would
// be read as "\ba". The space is added late, by Literal, because a following backslash ends the
// word without one.
struct Writer {
    std::string out;
    bool needDelimiter = false;   // the last thing written was a control word without its space

    void Word(const char* word)
    {
        out += word;
        needDelimiter = true;
    }
    // The format must hold exactly one %ld. The text is built in the local buffer and copied by
    // the other Word before the buffer goes away.
    void Word(const char* format, long value)
    {
        char buffer[48];
        std::snprintf(buffer, sizeof buffer, format, value);
        Word(buffer);
    }
    void Literal(char c)
    {
        // The reader swallows this one space as the delimiter. It matters for digits and spaces
        // too: "\f0" then "1" becomes "\f0 1", not font 1, and a text space after a word is
        // written as two.
        if (needDelimiter)
            out += ' ';
        out += c;
        needDelimiter = false;
    }
};

using ColorKey = std::tuple<long, long, long>;

ColorKey KeyOf(const RichColor& c)
{
    // Components are clamped to 0..1 and rounded to 0..255, so 0.5 gives 128 and 2.0 gives 255.
    // Colours that differ by less than such a step share one table entry.
    auto q = [](float v) { return std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f); };
    return {q(c.red), q(c.green), q(c.blue)};
}

const std::string& FontNameOf(const RichAttributes& a)
{
    return a.face.empty() ? a.family : a.face;
}

const char* AlignmentWord(uint8_t alignment)
{
    switch (alignment) {
    case kRichLeft: return "\\ql";
    case kRichCenter: return "\\qc";
    case kRichRight: return "\\qr";
    case kRichJustified: return "\\qj";
    // Natural alignment has no word: the "\pard" written before it has already reset the paragraph
    // to its default.
    default: return nullptr;
    }
}

}  // namespace

// Two passes over the runs: the first numbers the fonts and colours, since both tables stand in
// the header, and the second writes the words that refer to those numbers.
std::string WriteRTF(const AttributedText& text)
{
    std::map<std::string, int> fonts;
    std::vector<const std::string*> fontOrder;
    std::map<ColorKey, int> colors;
    std::vector<ColorKey> colorOrder;
    auto addColor = [&](const RichColor& c) {
        ColorKey k = KeyOf(c);
        // Indexes start at 1 because entry 0 is the automatic colour, the bare ";" after
        // "\colortbl". A repeated colour fails to insert and keeps its first index.
        if (colors.emplace(k, int(colorOrder.size()) + 1).second)
            colorOrder.push_back(k);
    };
    for (const RichRun& run : text.runs) {
        const std::string& name = FontNameOf(run.attributes);
        if (fonts.emplace(name, int(fontOrder.size())).second)
            fontOrder.push_back(&name);
        if (run.attributes.hasColor)
            addColor(run.attributes.color);
        if (run.attributes.hasUnderlineColor)
            addColor(run.attributes.underlineColor);
    }

    Writer w;
    w.out.reserve(64 + text.text.size() * 2 + text.runs.size() * 24);
    w.out = "{\\rtf1\\ansi\\ansicpg1252\\uc0\\deff0{\\fonttbl";
    for (size_t i = 0; i < fontOrder.size(); i++) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "\\f%zu\\fnil ", i);
        w.out += buffer;
        rtf::AppendEscapedName(&w.out, *fontOrder[i]);
        w.out += ';';
    }
    w.out += "}{\\colortbl;";
    for (const ColorKey& k : colorOrder) {
        char buffer[48];
        std::snprintf(buffer, sizeof buffer, "\\red%ld\\green%ld\\blue%ld;", std::get<0>(k), std::get<1>(k),
                      std::get<2>(k));
        w.out += buffer;
    }
    w.out += "}\n";
    w.needDelimiter = false;

    RichAttributes previous;
    bool paragraphStart = true;
    for (size_t r = 0; r < text.runs.size(); r++) {
        const RichAttributes& a = text.runs[r].attributes;
        size_t start = text.runs[r].start;
        // A run ends where the next one starts, and the last at the end of the text, so the runs
        // must be ordered by start.
        size_t end = r + 1 < text.runs.size() ? text.runs[r + 1].start : text.text.size();
        bool first = r == 0;
        if (first || FontNameOf(a) != FontNameOf(previous))
            w.Word("\\f%ld", fonts[FontNameOf(a)]);
        // RTF counts font sizes in half points: 12 is written as "\fs24", 12.5 as "\fs25".
        if (first || a.size != previous.size)
            w.Word("\\fs%ld", std::lround(a.size * 2));
        auto flip = [&](bool now, bool before, const char* on, const char* off) {
            // The first run has nothing before it, so it writes just the traits that are on; later
            // runs write a word when the trait changes.
            if (first ? now : now != before)
                w.Word(now ? on : off);
        };
        flip(a.traits & kRichBold, previous.traits & kRichBold, "\\b", "\\b0");
        flip(a.traits & kRichItalic, previous.traits & kRichItalic, "\\i", "\\i0");
        flip(a.traits & kRichCondensed, previous.traits & kRichCondensed, "\\condensed", "\\condensed0");
        flip(a.traits & kRichExpanded, previous.traits & kRichExpanded, "\\expanded", "\\expanded0");
        flip(a.underline, previous.underline, "\\ul", "\\ulnone");
        if (first || a.hasUnderlineColor != previous.hasUnderlineColor ||
            (a.hasUnderlineColor && KeyOf(a.underlineColor) != KeyOf(previous.underlineColor)))
            w.Word("\\ulc%ld", a.hasUnderlineColor ? colors[KeyOf(a.underlineColor)] : 0);
        // Only the sign of the level is written. Levels 1 and 2 both give "\super", and a step
        // from 1 to 2 writes nothing.
        int script = a.scriptLevel > 0 ? 1 : a.scriptLevel < 0 ? -1 : 0;
        int previousScript = previous.scriptLevel > 0 ? 1 : previous.scriptLevel < 0 ? -1 : 0;
        if (first ? script != 0 : script != previousScript)
            w.Word(script > 0 ? "\\super" : script < 0 ? "\\sub" : "\\nosupersub");
        if (first ? a.obliqueness != 0 : a.obliqueness != previous.obliqueness)
            w.Word("\\obli%ld", std::lround(a.obliqueness * 100));
        // The unit is a twentieth of a point, so an expansion of 1.5 becomes "\expndtw30".
        if (first ? a.expansion != 0 : a.expansion != previous.expansion)
            w.Word("\\expndtw%ld", std::lround(a.expansion * 20));
        if (first || a.hasColor != previous.hasColor ||
            (a.hasColor && KeyOf(a.color) != KeyOf(previous.color)))
            w.Word("\\cf%ld", a.hasColor ? colors[KeyOf(a.color)] : 0);
        previous = a;

        for (size_t i = start; i < end; i++) {
            // Tested before the character is looked at, so that an empty paragraph gets its
            // "\pard" as well. The alignment comes from the run that holds the paragraph's first
            // character.
            if (paragraphStart) {
                w.Word("\\pard");
                if (const char* word = AlignmentWord(text.runs[r].attributes.alignment))
                    w.Word(word);
                paragraphStart = false;
            }
            char16_t u = text.text[i];
            if (u == u'\n') {
                w.Word("\\par");
                // The raw line break ends "\par" and is not text to an RTF reader, so no delimiter
                // space is needed after it.
                w.out += '\n';
                w.needDelimiter = false;
                paragraphStart = true;
            } else if (u == u'\t') {
                w.Word("\\tab");
            } else if (u == u'\\' || u == u'{' || u == u'}') {
                // Literal puts out any pending space before the backslash; the escaped character
                // must then follow it directly.
                w.Literal('\\');
                w.out += char(u);
            } else if (u >= 0x20 && u < 0x7F) {
                w.Literal(char(u));
            } else {
                w.Word("\\u%ld", long(u));
            }
        }
    }
    w.out += '}';
    return w.out;
}
