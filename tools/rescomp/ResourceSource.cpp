// ResourceSource.cpp - tokenizer, definition parser and the typed templates of the resource compiler.
//
// Tokens: words (runs of anything but white space, braces, quotes and '#'), "strings" (UTF-8 in the
// source, stored as Mac Roman; \xHH puts a raw byte), 'type' literals (exactly four bytes), braces.
// '#' starts a comment up to the end of the line, outside strings and type literals.
#include "tools/rescomp/ResourceSource.h"

#include "framework/DialogDescription.h"
#include "toolbox/ByteOrder.h"
#include "toolbox/intl/TextEncoding.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>

namespace rescomp {

namespace {

using toolbox_resources::StoredResource;

enum class TokenKind { Word, String, Type, Open, Close, End };

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;   // words as written; strings and types as stored bytes
    int line = 0;
};

struct ParseError {
    int line;
    std::string message;
};

// UTF-8 to Mac Roman; nullopt when a character has no Mac Roman form or the UTF-8 is malformed (its
// replacement character has none either).
std::optional<std::string> ToMacRoman(const std::string& utf8)
{
    std::string out;
    if (!toolbox_intl::EncodeText(kTextEncodingMacRoman, toolbox_intl::UTF16FromUTF8(utf8), out))
        return std::nullopt;
    return out;
}

class Lexer {
public:
    explicit Lexer(const std::string& text) : text_(text) {}

    Token Next()
    {
        SkipBlanks();
        Token token;
        token.line = line_;
        if (pos_ >= text_.size())
            return token;
        char c = text_[pos_];
        if (c == '{' || c == '}') {
            ++pos_;
            token.kind = c == '{' ? TokenKind::Open : TokenKind::Close;
            return token;
        }
        if (c == '"' || c == '\'') {
            token.kind = c == '"' ? TokenKind::String : TokenKind::Type;
            token.text = Quoted(c);
            if (token.kind == TokenKind::Type && token.text.size() != 4)
                throw ParseError{token.line, "a resource type is exactly four characters"};
            return token;
        }
        token.kind = TokenKind::Word;
        while (pos_ < text_.size() && !IsSeparator(text_[pos_]))
            token.text += text_[pos_++];
        return token;
    }

private:
    static bool IsSeparator(char c)
    {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '{' || c == '}' || c == '"' || c == '\''
               || c == '#';
    }

    void SkipBlanks()
    {
        while (pos_ < text_.size()) {
            char c = text_[pos_];
            if (c == '\n')
                ++line_;
            if (c == '#') {
                while (pos_ < text_.size() && text_[pos_] != '\n')
                    ++pos_;
            } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                ++pos_;
            } else {
                return;
            }
        }
    }

    // The quoted text from pos_ (at the opening quote): literal runs converted to Mac Roman, escapes raw.
    std::string Quoted(char quote)
    {
        int startLine = line_;
        ++pos_;
        std::string result, run;
        auto flush = [&] {
            std::optional<std::string> roman = ToMacRoman(run);
            if (!roman)
                throw ParseError{startLine, "text has a character with no Mac Roman form (use \\xHH)"};
            result += *roman;
            run.clear();
        };
        while (true) {
            if (pos_ >= text_.size() || text_[pos_] == '\n')
                throw ParseError{startLine, "unterminated quoted text"};
            char c = text_[pos_++];
            if (c == quote)
                break;
            if (c != '\\') {
                run += c;
                continue;
            }
            char e = pos_ < text_.size() ? text_[pos_++] : '\0';
            switch (e) {
            case '\\': case '"': case '\'': run += e; break;
            case 'n': run += '\n'; break;
            case 'r': run += '\r'; break;
            case 't': run += '\t'; break;
            case 'x': {
                std::string digits = text_.substr(pos_, 2);
                char* end = nullptr;
                long value = std::strtol(digits.c_str(), &end, 16);
                if (digits.size() != 2 || end != digits.c_str() + 2)
                    throw ParseError{startLine, "\\x takes two hexadecimal digits"};
                pos_ += 2;
                flush();
                result += static_cast<char>(value);
                break;
            }
            default:
                throw ParseError{startLine, std::string("unknown escape \\") + e};
            }
        }
        flush();
        return result;
    }

    const std::string& text_;
    size_t pos_ = 0;
    int line_ = 1;
};

// One definition's body: a token stream up to its closing brace, with typed readers.
class Body {
public:
    explicit Body(Lexer& lexer) : lexer_(lexer) { Advance(); }

    const Token& Peek() const { return current_; }
    bool AtEnd() const { return current_.kind == TokenKind::Close; }
    bool PeekWord(const char* word) const { return current_.kind == TokenKind::Word && current_.text == word; }

    Token Take()
    {
        if (current_.kind == TokenKind::End)
            throw ParseError{current_.line, "missing '}'"};
        Token token = current_;
        Advance();
        return token;
    }

    std::string Keyword()
    {
        Token token = Take();
        if (token.kind != TokenKind::Word)
            throw ParseError{token.line, "expected a keyword"};
        return token.text;
    }

    std::string String()
    {
        Token token = Take();
        if (token.kind != TokenKind::String)
            throw ParseError{token.line, "expected quoted text"};
        return token.text;
    }

    long Integer(long low, long high, const char* what)
    {
        Token token = Take();
        if (token.kind != TokenKind::Word)
            throw ParseError{token.line, std::string("expected ") + what};
        errno = 0;
        char* end = nullptr;
        long value = std::strtol(token.text.c_str(), &end, 0);
        if (errno != 0 || end == token.text.c_str() || *end != '\0')
            throw ParseError{token.line, "'" + token.text + "' is not a number"};
        if (value < low || value > high)
            throw ParseError{token.line, std::string(what) + " " + token.text + " is out of range " +
                                             std::to_string(low) + " to " + std::to_string(high)};
        return value;
    }

    bool PeekNumber() const
    {
        if (current_.kind != TokenKind::Word || current_.text.empty())
            return false;
        char c = current_.text[0];
        return (c >= '0' && c <= '9') || c == '-' || c == '+';
    }

    int Line() const { return current_.line; }

private:
    void Advance() { current_ = lexer_.Next(); }

    Lexer& lexer_;
    Token current_;
};

void Put8(std::vector<uint8_t>& data, long v) { data.push_back(static_cast<uint8_t>(v)); }

void PutPString(std::vector<uint8_t>& data, const std::string& text, int line)
{
    if (text.size() > 255)
        throw ParseError{line, "a length-prefixed string holds at most 255 bytes"};
    Put8(data, static_cast<long>(text.size()));
    data.insert(data.end(), text.begin(), text.end());
}

void PutHex(std::vector<uint8_t>& data, const Token& token)
{
    const std::string& t = token.text;
    if (t.size() % 2 != 0 || t.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        throw ParseError{token.line, "'" + t + "' is not an even number of hexadecimal digits"};
    for (size_t i = 0; i < t.size(); i += 2)
        Put8(data, std::strtol(t.substr(i, 2).c_str(), nullptr, 16));
}

// The next keyword of a template whose keys are each given once; seen records them.
std::string UniqueKey(Body& body, std::map<std::string, bool>& seen, int line)
{
    const std::string key = body.Keyword();
    if (seen[key])
        throw ParseError{line, "'" + key + "' is given twice"};
    seen[key] = true;
    return key;
}

// Typed fields, for any type without a template of its own (and the 'CNFG' template):
//   hex HH..., byte N..., int16 N..., int32 N..., pstring "text"
// Appends the field's kind once per value to *kinds.
void ParseField(Body& body, std::vector<uint8_t>& data, std::vector<std::string>* kinds)
{
    int line = body.Line();
    std::string kind = body.Keyword();
    if (kind == "hex") {
        if (body.Peek().kind != TokenKind::Word)
            throw ParseError{line, "hex needs digits"};
        while (body.Peek().kind == TokenKind::Word && !body.PeekWord("hex") && !body.PeekWord("byte")
               && !body.PeekWord("int16") && !body.PeekWord("int32") && !body.PeekWord("pstring"))
            PutHex(data, body.Take());
    } else if (kind == "byte" || kind == "int16" || kind == "int32") {
        if (!body.PeekNumber())
            throw ParseError{line, kind + " needs at least one number"};
        while (body.PeekNumber()) {
            if (kind == "byte")
                Put8(data, body.Integer(-128, 255, "byte"));
            else if (kind == "int16")
                AppendBE16(data, static_cast<uint16_t>(body.Integer(-32768, 65535, "int16")));
            else
                AppendBE32(data, static_cast<uint32_t>(body.Integer(-2147483648L, 4294967295L, "int32")));
            if (kinds)
                kinds->push_back(kind);
        }
        return;
    } else if (kind == "pstring") {
        PutPString(data, body.String(), line);
    } else {
        throw ParseError{line, "unknown field '" + kind + "' (hex, byte, int16, int32 or pstring)"};
    }
    if (kinds)
        kinds->push_back(kind);
}

void ParseRaw(Body& body, std::vector<uint8_t>& data)
{
    while (!body.AtEnd())
        ParseField(body, data, nullptr);
}

// 'CNFG': 8 bytes: int16, four bytes, int16.
void ParseCNFG(Body& body, std::vector<uint8_t>& data)
{
    int line = body.Line();
    std::vector<std::string> kinds;
    while (!body.AtEnd())
        ParseField(body, data, &kinds);
    const std::vector<std::string> want{"int16", "byte", "byte", "byte", "byte", "int16"};
    if (kinds != want)
        throw ParseError{line, "'CNFG' is int16, byte, byte, byte, byte, int16 (8 bytes)"};
}

void ParseStrings(Body& body, std::vector<uint8_t>& data)
{
    std::vector<std::string> strings;
    while (!body.AtEnd()) {
        int line = body.Line();
        strings.push_back(body.String());
        if (strings.back().size() > 255)
            throw ParseError{line, "a length-prefixed string holds at most 255 bytes"};
    }
    if (strings.size() > 32767)
        throw ParseError{body.Line(), "a string list holds at most 32767 strings"};
    AppendBE16(data, static_cast<uint16_t>(strings.size()));
    for (const std::string& s : strings)
        PutPString(data, s, body.Line());
}

void ParseString(Body& body, std::vector<uint8_t>& data)
{
    int line = body.Line();
    PutPString(data, body.String(), line);
    if (!body.AtEnd())
        throw ParseError{body.Line(), "'STR ' holds one string"};
}

// 'WSTR' (sample data of a sheet): row "cell" ... per row, top row first; a row may be empty, a cell may
// be "". Stored as the text's length in bytes (16 bits), then the text: cells separated by tabs, rows by
// carriage returns, none after the last.
void ParseSampleData(Body& body, std::vector<uint8_t>& data)
{
    std::string text;
    bool first = true;
    while (!body.AtEnd()) {
        int line = body.Line();
        if (!body.PeekWord("row"))
            throw ParseError{line, "'WSTR' holds 'row' lines of quoted cells"};
        body.Take();
        if (!first)
            text += '\r';
        first = false;
        bool firstCell = true;
        while (body.Peek().kind == TokenKind::String) {
            const int cellLine = body.Line();
            const std::string cell = body.String();
            if (cell.find_first_of("\t\r\n") != std::string::npos)
                throw ParseError{cellLine, "a cell holds no tab or line break"};
            if (!firstCell)
                text += '\t';
            firstCell = false;
            text += cell;
        }
    }
    if (text.size() > 65535)
        throw ParseError{body.Line(), "sample data holds at most 65535 bytes"};
    AppendBE16(data, static_cast<uint16_t>(text.size()));
    data.insert(data.end(), text.begin(), text.end());
}

// 'PAT#': pattern HHHHHHHHHHHHHHHH (eight rows, top first) per pattern; the count is computed.
void ParsePatterns(Body& body, std::vector<uint8_t>& data)
{
    std::vector<uint8_t> patterns;
    long count = 0;
    while (!body.AtEnd()) {
        int line = body.Line();
        if (body.Keyword() != "pattern")
            throw ParseError{line, "'PAT#' holds 'pattern' lines"};
        Token rows = body.Take();
        if (rows.kind != TokenKind::Word || rows.text.size() != 16)
            throw ParseError{line, "a pattern is 16 hexadecimal digits (eight rows)"};
        PutHex(patterns, rows);
        ++count;
    }
    AppendBE16(data, static_cast<uint16_t>(count));
    data.insert(data.end(), patterns.begin(), patterns.end());
}

// 'DASH': dash L1 [L2 ... L6] per entry (lengths in points, 0-255); each entry is 7 bytes: the number
// of lengths, then six lengths (unused ones zero). The count is computed.
void ParseDashes(Body& body, std::vector<uint8_t>& data)
{
    std::vector<uint8_t> entries;
    long count = 0;
    while (!body.AtEnd()) {
        int line = body.Line();
        if (body.Keyword() != "dash")
            throw ParseError{line, "'DASH' holds 'dash' lines"};
        std::vector<long> lengths;
        while (body.PeekNumber())
            lengths.push_back(body.Integer(0, 255, "dash length"));
        if (lengths.empty() || lengths.size() > 6)
            throw ParseError{line, "a dash has 1 to 6 lengths"};
        Put8(entries, static_cast<long>(lengths.size()));
        for (size_t i = 0; i < 6; ++i)
            Put8(entries, i < lengths.size() ? lengths[i] : 0);
        ++count;
    }
    AppendBE16(data, static_cast<uint16_t>(count));
    data.insert(data.end(), entries.begin(), entries.end());
}

// 'vers': version M.m.b (major 0-99, minor and bug-fix 0-9, stored as binary-coded decimal),
// stage development|alpha|beta|release, prerelease N (0-255), region N, short "text", long "text".
void ParseVersion(Body& body, std::vector<uint8_t>& data)
{
    int startLine = body.Line();
    std::map<std::string, bool> seen;
    long major = -1, minor = 0, fix = 0, stage = 0x80, prerelease = 0, region = 0;
    std::string shortText, longText;
    while (!body.AtEnd()) {
        int line = body.Line();
        std::string key = body.Keyword();
        if (seen[key])
            throw ParseError{line, "'" + key + "' is given twice"};
        seen[key] = true;
        if (key == "version") {
            Token v = body.Take();
            char dot1 = 0, dot2 = 0, extra = 0;
            int a = -1, b = 0, c = 0;
            int n = std::sscanf(v.text.c_str(), "%d%c%d%c%d%c", &a, &dot1, &b, &dot2, &c, &extra);
            bool ok = (n == 1 || (n == 3 && dot1 == '.') || (n == 5 && dot1 == '.' && dot2 == '.'));
            if (!ok || a < 0 || a > 99 || b < 0 || b > 9 || c < 0 || c > 9)
                throw ParseError{line, "version is M.m.b: major 0-99, minor and bug fix 0-9"};
            major = a, minor = b, fix = c;
        } else if (key == "stage") {
            static const std::map<std::string, long> stages{
                {"development", 0x20}, {"alpha", 0x40}, {"beta", 0x60}, {"release", 0x80}};
            std::string name = body.Keyword();
            if (!stages.count(name))
                throw ParseError{line, "stage is development, alpha, beta or release"};
            stage = stages.at(name);
        } else if (key == "prerelease") {
            prerelease = body.Integer(0, 255, "prerelease");
        } else if (key == "region") {
            region = body.Integer(-32768, 32767, "region");
        } else if (key == "short") {
            shortText = body.String();
        } else if (key == "long") {
            longText = body.String();
        } else {
            throw ParseError{line, "unknown 'vers' field '" + key + "'"};
        }
    }
    if (major < 0)
        throw ParseError{startLine, "'vers' needs a version"};
    Put8(data, (major / 10) << 4 | (major % 10));
    Put8(data, minor << 4 | fix);
    Put8(data, stage);
    Put8(data, prerelease);
    AppendBE16(data, static_cast<uint16_t>(region));
    PutPString(data, shortText, startLine);
    PutPString(data, longText, startLine);
}

// bounds T L B R: a rectangle with bottom below top and right of left.
void ReadBounds(Body& body, int line, long bounds[4])
{
    for (int i = 0; i < 4; i++)
        bounds[i] = body.Integer(-32768, 32767, "bounds coordinate");
    if (bounds[2] <= bounds[0] || bounds[3] <= bounds[1])
        throw ParseError{line, "bounds are top left bottom right, with bottom below top and right of left"};
}

// A flag of a template of type: yes or no.
bool ReadYesNo(Body& body, int line, const char* type)
{
    const std::string word = body.Keyword();
    if (word != "yes" && word != "no")
        throw ParseError{line, std::string("a '") + type + "' flag is yes or no"};
    return word == "yes";
}

// The fields 'WIND' and 'DLOG' share: bounds T L B R (global content rectangle), proc N (definition proc
// id), visible yes|no, goaway yes|no, refcon N, title "text", position N (optional placement code); any
// order, each once, bounds and proc required. A 'DLOG' also has items N (its 'DITL', required) and is
// visible unless it says not. Stored: the rectangle (four 16-bit values), the proc id, the visible and
// go-away flags as a byte each followed by a zero byte, the 32-bit reference constant, for a 'DLOG' the
// 'DITL' id, the title as a length-prefixed string padded to an even length, then the placement code when
// given.
void ParseWindowFields(Body& body, std::vector<uint8_t>& data, const char* type, bool withItems)
{
    const int startLine = body.Line();
    std::map<std::string, bool> seen;
    long bounds[4] = {0, 0, 0, 0}, procID = 0, items = 0, refCon = 0, position = -1;
    bool visible = withItems, goAway = false;
    std::string title;
    auto flag = [&](int line) { return ReadYesNo(body, line, type); };
    while (!body.AtEnd()) {
        const int line = body.Line();
        const std::string key = body.Keyword();
        if (seen[key])
            throw ParseError{line, "'" + key + "' is given twice"};
        seen[key] = true;
        if (key == "bounds") {
            ReadBounds(body, line, bounds);
        } else if (key == "proc") {
            procID = body.Integer(0, 32767, "proc id");
        } else if (key == "items" && withItems) {
            items = body.Integer(-32768, 32767, "'DITL' id");
        } else if (key == "visible") {
            visible = flag(line);
        } else if (key == "goaway") {
            goAway = flag(line);
        } else if (key == "refcon") {
            refCon = body.Integer(-2147483648L, 4294967295L, "refcon");
        } else if (key == "title") {
            title = body.String();
        } else if (key == "position") {
            position = body.Integer(0, 65535, "position");
        } else {
            throw ParseError{line, std::string("unknown '") + type + "' field '" + key + "'"};
        }
    }
    if (!seen["bounds"] || !seen["proc"] || (withItems && !seen["items"]))
        throw ParseError{startLine, std::string("'") + type + (withItems ? "' needs bounds, proc and items"
                                                                          : "' needs bounds and proc")};
    for (long v : bounds)
        AppendBE16(data, static_cast<uint16_t>(v));
    AppendBE16(data, static_cast<uint16_t>(procID));
    Put8(data, visible ? 1 : 0);
    Put8(data, 0);
    Put8(data, goAway ? 1 : 0);
    Put8(data, 0);
    AppendBE32(data, static_cast<uint32_t>(refCon));
    if (withItems)
        AppendBE16(data, static_cast<uint16_t>(items));
    PutPString(data, title, startLine);
    if (data.size() % 2)
        Put8(data, 0);
    if (position >= 0)
        AppendBE16(data, static_cast<uint16_t>(position));
}

void ParseWindow(Body& body, std::vector<uint8_t>& data)
{
    ParseWindowFields(body, data, "WIND", false);
}

void ParseDialog(Body& body, std::vector<uint8_t>& data)
{
    ParseWindowFields(body, data, "DLOG", true);
}

// 'CURS': image followed by 16 rows of 16 characters ('#' black, 'o' white, '.' not drawn), hotspot V H
// (default 0 0); any order, each once, image required. Stored: the 16 rows of image bits, the 16 rows of
// mask bits (16 bits each, the leftmost pixel the high bit), then the hot spot's v and h.
void ParseCursor(Body& body, std::vector<uint8_t>& data)
{
    const int startLine = body.Line();
    std::map<std::string, bool> seen;
    uint16_t image[16] = {}, mask[16] = {};
    long hotSpot[2] = {0, 0};
    while (!body.AtEnd()) {
        const int line = body.Line();
        const std::string key = UniqueKey(body, seen, line);
        if (key == "hotspot") {
            for (long& v : hotSpot)
                v = body.Integer(0, 15, "hot spot coordinate");
        } else if (key == "image") {
            for (int row = 0; row < 16; row++) {
                const int rowLine = body.Line();
                const std::string text = body.String();
                if (text.size() != 16 || text.find_first_not_of("#o.") != std::string::npos)
                    throw ParseError{rowLine, "a cursor row is 16 of '#' (black), 'o' (white) and '.' (not drawn)"};
                for (int h = 0; h < 16; h++) {
                    const uint16_t bit = uint16_t(0x8000u >> h);
                    if (text[h] == '#')
                        image[row] |= bit;
                    if (text[h] != '.')
                        mask[row] |= bit;
                }
            }
        } else {
            throw ParseError{line, "unknown 'CURS' field '" + key + "'"};
        }
    }
    if (!seen["image"])
        throw ParseError{startLine, "'CURS' needs an image"};
    for (uint16_t bits : image)
        AppendBE16(data, bits);
    for (uint16_t bits : mask)
        AppendBE16(data, bits);
    AppendBE16(data, static_cast<uint16_t>(hotSpot[0]));
    AppendBE16(data, static_cast<uint16_t>(hotSpot[1]));
}

// 'CNTL': bounds T L B R (window-local), proc N (control definition id), value N, minimum N, maximum N
// (default 0), visible yes|no (default yes), refcon N, title "text"; any order, each once, bounds and proc
// required, the value inside minimum..maximum. Stored: the rectangle, the value, the visible byte and a
// fill byte, the maximum, the minimum, the proc id, the 32-bit reference constant and the title as a
// length-prefixed string.
void ParseControl(Body& body, std::vector<uint8_t>& data)
{
    const int startLine = body.Line();
    std::map<std::string, bool> seen;
    long bounds[4] = {0, 0, 0, 0}, procID = 0, value = 0, minimum = 0, maximum = 0, refCon = 0;
    bool visible = true;
    std::string title;
    while (!body.AtEnd()) {
        const int line = body.Line();
        const std::string key = UniqueKey(body, seen, line);
        if (key == "bounds") {
            ReadBounds(body, line, bounds);
        } else if (key == "proc") {
            procID = body.Integer(0, 32767, "proc id");
        } else if (key == "value") {
            value = body.Integer(-32768, 32767, "value");
        } else if (key == "minimum") {
            minimum = body.Integer(-32768, 32767, "minimum");
        } else if (key == "maximum") {
            maximum = body.Integer(-32768, 32767, "maximum");
        } else if (key == "visible") {
            visible = ReadYesNo(body, line, "CNTL");
        } else if (key == "refcon") {
            refCon = body.Integer(-2147483648L, 4294967295L, "refcon");
        } else if (key == "title") {
            title = body.String();
        } else {
            throw ParseError{line, "unknown 'CNTL' field '" + key + "'"};
        }
    }
    if (!seen["bounds"] || !seen["proc"])
        throw ParseError{startLine, "'CNTL' needs bounds and proc"};
    if (minimum > maximum || value < minimum || value > maximum)
        throw ParseError{startLine, "'CNTL' needs minimum <= value <= maximum"};
    for (long v : bounds)
        AppendBE16(data, static_cast<uint16_t>(v));
    AppendBE16(data, static_cast<uint16_t>(value));
    Put8(data, visible ? 1 : 0);
    Put8(data, 0);
    AppendBE16(data, static_cast<uint16_t>(maximum));
    AppendBE16(data, static_cast<uint16_t>(minimum));
    AppendBE16(data, static_cast<uint16_t>(procID));
    AppendBE32(data, static_cast<uint32_t>(refCon));
    PutPString(data, title, startLine);
}

// One 'DLGI' item: item { bounds T L B R  kind K  flags N  res N  extra B B B B  value N  text "..." }.
// bounds and kind required (kind a number or its name, kItemPushButton ...); the rest default to 0 and no
// text. A given text is stored with the closing zero byte its count includes, so it holds at most 126
// bytes; without one the item's text length is 0.
DialogItemDesc ParseDialogItem(Body& body)
{
    const int startLine = body.Line();
    Token open = body.Take();
    if (open.kind != TokenKind::Open)
        throw ParseError{open.line, "'item' is followed by '{'"};
    std::map<std::string, bool> seen;
    DialogItemDesc item;
    while (!body.AtEnd()) {
        const int line = body.Line();
        const std::string key = UniqueKey(body, seen, line);
        if (key == "bounds") {
            int16_t* sides[4] = {&item.rect.top, &item.rect.left, &item.rect.bottom, &item.rect.right};
            for (int16_t* side : sides)
                *side = static_cast<int16_t>(body.Integer(-32768, 32767, "bounds coordinate"));
        } else if (key == "kind") {
            if (body.PeekNumber()) {
                item.kind = static_cast<uint8_t>(body.Integer(0, kDialogItemKindCount - 1, "item kind"));
            } else {
                const std::string name = body.Keyword();
                uint8_t k = 0;
                while (k < kDialogItemKindCount && name != DialogItemKindName(k))
                    ++k;
                if (k == kDialogItemKindCount)
                    throw ParseError{line, "unknown item kind '" + name + "' (0 to 22, or kItemDefaultButton ...)"};
                item.kind = k;
            }
        } else if (key == "flags") {
            item.flags = static_cast<uint8_t>(body.Integer(0, 255, "flags"));
        } else if (key == "res") {
            item.resID = static_cast<int16_t>(body.Integer(-32768, 32767, "res"));
        } else if (key == "extra") {
            for (uint8_t& b : item.extra)
                b = static_cast<uint8_t>(body.Integer(-128, 255, "extra byte"));
        } else if (key == "value") {
            item.value = static_cast<int32_t>(body.Integer(-2147483648L, 2147483647L, "value"));
        } else if (key == "text") {
            item.text = body.String();
            if (item.text.size() > kDialogItemTextMax - 1u)
                throw ParseError{line, "an item text holds at most 126 bytes"};
            item.text.push_back('\0');
        } else {
            throw ParseError{line, "unknown 'DLGI' item field '" + key + "'"};
        }
    }
    body.Take();
    if (!seen["bounds"] || !seen["kind"])
        throw ParseError{startLine, "a 'DLGI' item needs bounds and kind"};
    return item;
}

// 'DLGI': size W H (required), then one or more items in order (ParseDialogItem). Stored as the dialog
// toolkit reads it: header (item count less one, width, height, 0), then the item descriptions.
void ParseDialogDescription(Body& body, std::vector<uint8_t>& data)
{
    const int startLine = body.Line();
    DialogDescription description;
    bool sized = false;
    while (!body.AtEnd()) {
        const int line = body.Line();
        const std::string key = body.Keyword();
        if (key == "size") {
            if (sized)
                throw ParseError{line, "'size' is given twice"};
            sized = true;
            description.width = static_cast<int16_t>(body.Integer(0, 32767, "width"));
            description.height = static_cast<int16_t>(body.Integer(0, 32767, "height"));
        } else if (key == "item") {
            if (description.items.size() == 32768)
                throw ParseError{line, "a 'DLGI' holds at most 32768 items"};
            description.items.push_back(ParseDialogItem(body));
        } else {
            throw ParseError{line, "unknown 'DLGI' field '" + key + "' (size or item)"};
        }
    }
    if (!sized || description.items.empty())
        throw ParseError{startLine, "'DLGI' needs a size and at least one item"};
    data = WriteDialogDescription(description);
}

// 'ALRT': bounds T L B R (global), items N (the 'DITL'), stages N (16 bits, four nibbles, stage 1 lowest:
// bit 3 item 2 is the default button, bit 2 the alert is drawn, bits 0-1 the beeps; default 0x4444,
// drawn with item 1 the default and silent at every stage), position N (optional placement code); any
// order, each once, bounds and items required. Stored: the rectangle, the 'DITL' id, the stages, then
// the placement code when given.
void ParseAlert(Body& body, std::vector<uint8_t>& data)
{
    const int startLine = body.Line();
    std::map<std::string, bool> seen;
    long bounds[4] = {0, 0, 0, 0}, items = 0, stages = 0x4444, position = -1;
    while (!body.AtEnd()) {
        const int line = body.Line();
        const std::string key = body.Keyword();
        if (seen[key])
            throw ParseError{line, "'" + key + "' is given twice"};
        seen[key] = true;
        if (key == "bounds") {
            ReadBounds(body, line, bounds);
        } else if (key == "items") {
            items = body.Integer(-32768, 32767, "'DITL' id");
        } else if (key == "stages") {
            stages = body.Integer(0, 65535, "stages");
        } else if (key == "position") {
            position = body.Integer(0, 65535, "position");
        } else {
            throw ParseError{line, "unknown 'ALRT' field '" + key + "'"};
        }
    }
    if (!seen["bounds"] || !seen["items"])
        throw ParseError{startLine, "'ALRT' needs bounds and items"};
    for (long v : bounds)
        AppendBE16(data, static_cast<uint16_t>(v));
    AppendBE16(data, static_cast<uint16_t>(items));
    AppendBE16(data, static_cast<uint16_t>(stages));
    if (position >= 0)
        AppendBE16(data, static_cast<uint16_t>(position));
}

// 'DITL': one line per item, in item order: a kind, bounds T L B R (window-local), then
//   button|checkbox|radio|static|edit "text"      control|icon|picture N (a resource id)      user
// and optionally `disabled`. Stored: the count minus one, then per item four zero bytes, the rectangle,
// the kind byte (4 button, 5 check box, 6 radio, 7 resource control, 8 static text, 16 edit text,
// 32 icon, 64 picture, 0 user item; +128 disabled), the data's length, the data (the text, or the id as
// 16 bits) and a zero byte when the length is odd.
void ParseItemList(Body& body, std::vector<uint8_t>& data)
{
    static const std::map<std::string, uint8_t> kinds{{"button", 4}, {"checkbox", 5}, {"radio", 6},
                                                      {"control", 7}, {"static", 8}, {"edit", 16},
                                                      {"icon", 32}, {"picture", 64}, {"user", 0}};
    std::vector<uint8_t> items;
    long count = 0;
    while (!body.AtEnd()) {
        const int line = body.Line();
        const std::string kind = body.Keyword();
        const auto it = kinds.find(kind);
        if (it == kinds.end())
            throw ParseError{line, "a 'DITL' item is button, checkbox, radio, control, static, edit, icon, picture or user"};
        long bounds[4];
        for (long& v : bounds)
            v = body.Integer(-32768, 32767, "bounds coordinate");
        if (bounds[2] < bounds[0] || bounds[3] < bounds[1])
            throw ParseError{line, "bounds are top left bottom right, with bottom not above top nor right left of left"};
        std::vector<uint8_t> itemData;
        if (it->second == 7 || it->second == 32 || it->second == 64) {
            AppendBE16(itemData, static_cast<uint16_t>(body.Integer(-32768, 32767, "resource id")));
        } else if (it->second != 0) {
            std::vector<uint8_t> text;
            PutPString(text, body.String(), line);
            itemData.assign(text.begin() + 1, text.end());
        }
        uint8_t type = it->second;
        if (body.PeekWord("disabled")) {
            body.Take();
            type |= 0x80;
        }
        if (++count > 1000)
            throw ParseError{line, "a 'DITL' holds at most 1000 items"};
        AppendBE32(items, 0);
        for (long v : bounds)
            AppendBE16(items, static_cast<uint16_t>(v));
        Put8(items, type);
        Put8(items, static_cast<long>(itemData.size()));
        items.insert(items.end(), itemData.begin(), itemData.end());
        if (itemData.size() % 2)
            Put8(items, 0);
    }
    AppendBE16(data, static_cast<uint16_t>(count - 1));
    data.insert(data.end(), items.begin(), items.end());
}

// Reads `size` rows of `size` characters into image and mask bits, a row of each being size / 8 bytes
// with the leftmost pixel the high bit: '#' is black, 'o' white (masked, not set), '.' not drawn.
// withMask false: only '#' and '.' are taken and the mask is not kept.
void ParseIconRows(Body& body, int size, bool withMask, std::vector<uint8_t>& image, std::vector<uint8_t>& mask)
{
    const size_t rowBytes = size_t(size) / 8;
    for (int row = 0; row < size; row++) {
        const int rowLine = body.Line();
        const std::string text = body.String();
        if (int(text.size()) != size || text.find_first_not_of(withMask ? "#o." : "#.") != std::string::npos)
            throw ParseError{rowLine, "an icon row is " + std::to_string(size) + " of '#' (black)" +
                                          (withMask ? ", 'o' (white)" : "") + " and '.' (" +
                                          (withMask ? "not drawn" : "white") + ")"};
        std::vector<uint8_t> bits(rowBytes, 0), maskBits(rowBytes, 0);
        for (int h = 0; h < size; h++) {
            const uint8_t bit = uint8_t(0x80u >> (h % 8));
            if (text[size_t(h)] == '#')
                bits[size_t(h / 8)] |= bit;
            if (text[size_t(h)] != '.')
                maskBits[size_t(h / 8)] |= bit;
        }
        image.insert(image.end(), bits.begin(), bits.end());
        mask.insert(mask.end(), maskBits.begin(), maskBits.end());
    }
}

// 'ICN#' (size 32) and 'ics#' (size 16): image followed by size rows of size characters ('#' black, 'o'
// white, '.' not drawn). Stored: the rows of image bits, then the rows of mask bits (size / 8 bytes a row,
// the leftmost pixel the high bit).
void ParseIconList(Body& body, std::vector<uint8_t>& data, int size, const std::string& typeName)
{
    const int startLine = body.Line();
    std::vector<uint8_t> image, mask;
    while (!body.AtEnd()) {
        const int line = body.Line();
        const std::string key = body.Keyword();
        if (key != "image")
            throw ParseError{line, "unknown '" + typeName + "' field '" + key + "'"};
        if (!image.empty())
            throw ParseError{line, "'image' is given twice"};
        ParseIconRows(body, size, true, image, mask);
    }
    if (image.empty())
        throw ParseError{startLine, "'" + typeName + "' needs an image"};
    data.insert(data.end(), image.begin(), image.end());
    data.insert(data.end(), mask.begin(), mask.end());
}

// 'SICN': one or more `icon` followed by 16 rows of 16 characters ('#' black, '.' white). Stored: each
// icon's 16 rows of 16 bits in turn, with no count and no mask.
void ParseSmallIcons(Body& body, std::vector<uint8_t>& data)
{
    const int startLine = body.Line();
    std::vector<uint8_t> unused;
    while (!body.AtEnd()) {
        const int line = body.Line();
        const std::string key = body.Keyword();
        if (key != "icon")
            throw ParseError{line, "'SICN' holds 'icon' entries"};
        ParseIconRows(body, 16, false, data, unused);
    }
    if (data.empty())
        throw ParseError{startLine, "'SICN' needs an icon"};
}

// 'MENU': [id N] (default: the resource id), [proc N] (menu definition, default 0), [disabled], title
// "text", then per item: item "text" followed by any of key "K" (one character), mark N, submenu N
// (the submenu's id: the classic 0x1B command byte with the id in the mark byte), style bold|italic|...,
// icon N, disabled. "-" is a separator. Stored: id, 4 bytes of zero size, proc id, 2 bytes filler, the
// 32-bit enable flags (bit 0 the menu, bit i item i; items above 31 are always enabled), the title, each
// item's text, icon, key, mark and style bytes, and a zero byte at the end.
void ParseMenu(Body& body, int16_t resourceID, std::vector<uint8_t>& data)
{
    const int startLine = body.Line();
    long id = resourceID, proc = 0;
    bool menuEnabled = true, haveTitle = false;
    std::string title;
    std::vector<uint8_t> items;
    uint32_t enableFlags = 0;
    long count = 0;
    static const std::map<std::string, uint8_t> styles{{"bold", 1},    {"italic", 2},   {"underline", 4},
                                                       {"outline", 8}, {"shadow", 16},  {"condense", 32},
                                                       {"extend", 64}};
    while (!body.AtEnd()) {
        const int line = body.Line();
        const std::string key = body.Keyword();
        if (key == "id") {
            id = body.Integer(-32768, 32767, "menu id");
        } else if (key == "proc") {
            proc = body.Integer(-32768, 32767, "menu definition id");
        } else if (key == "disabled") {
            menuEnabled = false;
        } else if (key == "title") {
            title = body.String();
            haveTitle = true;
        } else if (key == "item") {
            const std::string text = body.String();
            if (text.empty())
                throw ParseError{line, "an item's text is not empty (a zero length ends the list)"};
            long icon = 0, cmd = 0, mark = 0, style = 0;
            bool enabled = true;
            for (;;) {
                if (body.PeekWord("key")) {
                    body.Take();
                    const std::string k = body.String();
                    if (k.size() != 1)
                        throw ParseError{line, "a key is one character"};
                    cmd = static_cast<uint8_t>(k[0]);
                } else if (body.PeekWord("mark")) {
                    body.Take();
                    mark = body.Integer(0, 255, "mark");
                } else if (body.PeekWord("submenu")) {
                    body.Take();
                    mark = body.Integer(0, 255, "submenu id (0-255)");
                    cmd = 0x1B;
                } else if (body.PeekWord("icon")) {
                    body.Take();
                    icon = body.Integer(0, 255, "icon");
                } else if (body.PeekWord("disabled")) {
                    body.Take();
                    enabled = false;
                } else if (body.PeekWord("style")) {
                    body.Take();
                    bool any = false;
                    while (body.Peek().kind == TokenKind::Word && styles.count(body.Peek().text)) {
                        style |= styles.at(body.Take().text);
                        any = true;
                    }
                    if (!any)
                        throw ParseError{line, "style is one or more of bold italic underline outline shadow condense extend"};
                } else {
                    break;
                }
            }
            ++count;
            if (count > 0x7FFF)
                throw ParseError{line, "a menu holds at most 32767 items"};
            if (enabled && count <= 31)
                enableFlags |= 1u << count;
            PutPString(items, text, line);
            Put8(items, icon);
            Put8(items, cmd);
            Put8(items, mark);
            Put8(items, style);
        } else {
            throw ParseError{line, "unknown 'MENU' field '" + key + "' (id, proc, disabled, title, item)"};
        }
    }
    if (!haveTitle)
        throw ParseError{startLine, "'MENU' needs a title"};
    if (menuEnabled)
        enableFlags |= 1u;
    AppendBE16(data, static_cast<uint16_t>(id));
    AppendBE32(data, 0);
    AppendBE16(data, static_cast<uint16_t>(proc));
    AppendBE16(data, 0);
    AppendBE32(data, enableFlags);
    PutPString(data, title, startLine);
    data.insert(data.end(), items.begin(), items.end());
    Put8(data, 0);
}

// 'OBJT': a drawing stored as a library object of the old Macintosh form (fileio/library/LibraryObjects.h),
// big-endian. One statement per element, drawn back to front in the order written; coordinates in points:
//   rect T L B R | oval T L B R | rrect T L B R | line V1 H1 V2 H2 | poly V H V H ... (three points at least)
// each followed by any of: fill N (fill pattern, default 3 solid; 1 none), frame N (line pattern, default
// 1 none), color N (fill colour index, default 1), linecolor N (default 1), back N (fill back colour, default
// 0), pen P (pen width in points, default 1), corner P (rounded-corner size in points, default 8),
// open (a poly is not closed).
void ParseObjects(Body& body, std::vector<uint8_t>& data)
{
    struct Element {
        int16_t type;
        uint32_t flags = 0;
        long rect[4] = {0, 0, 0, 0};   // top, left, bottom, right in points
        std::vector<long> points;      // v, h pairs in points (poly)
        long fill = 3, frame = 1, color = 1, lineColor = 1, back = 0, pen = 1, corner = 8;
    };
    static const std::map<std::string, int16_t> kinds{
        {"line", 3}, {"oval", 4}, {"rect", 5}, {"rrect", 7}, {"poly", 9}};
    std::vector<Element> elements;
    while (!body.AtEnd()) {
        const int line = body.Line();
        const std::string word = body.Keyword();
        auto kind = kinds.find(word);
        if (kind != kinds.end()) {
            Element e;
            e.type = kind->second;
            if (e.type == 9) {
                while (body.PeekNumber())
                    e.points.push_back(body.Integer(-32768, 32767, "point coordinate"));
                if (e.points.size() < 6 || e.points.size() % 2 != 0)
                    throw ParseError{line, "'poly' takes three or more v h pairs"};
                e.flags = 0x100000;   // closed
            } else {
                for (long& side : e.rect)
                    side = body.Integer(-32768, 32767, "coordinate");
            }
            elements.push_back(e);
            continue;
        }
        if (elements.empty())
            throw ParseError{line, "'" + word + "' before any element"};
        Element& e = elements.back();
        if (word == "open")
            e.flags &= ~0x100000u;
        else if (word == "fill")
            e.fill = body.Integer(1, 255, "fill pattern");
        else if (word == "frame")
            e.frame = body.Integer(1, 255, "line pattern");
        else if (word == "color")
            e.color = body.Integer(0, 255, "colour index");
        else if (word == "linecolor")
            e.lineColor = body.Integer(0, 255, "colour index");
        else if (word == "back")
            e.back = body.Integer(0, 255, "colour index");
        else if (word == "pen")
            e.pen = body.Integer(0, 127, "pen width");
        else if (word == "corner")
            e.corner = body.Integer(0, 127, "corner size");
        else
            throw ParseError{line, "unknown 'OBJT' word '" + word + "'"};
    }
    if (elements.empty() || elements.size() > 1000)
        throw ParseError{body.Line(), "'OBJT' holds 1 to 1000 elements"};
    const long n = static_cast<long>(elements.size());
    std::vector<uint8_t> table;
    AppendBE32(table, 0);                                  // label list: none
    Put8(table, 0);                                        // big-endian
    Put8(table, 1);                                        // owns its handles
    AppendBE16(table, 0);                                  // first displayed
    AppendBE16(table, static_cast<uint16_t>(n - 1));       // last displayed
    AppendBE16(table, 0xFFFF);                             // no free slot
    AppendBE32(table, 0);                                  // spare data: none
    AppendBE16(table, static_cast<uint16_t>(n));           // capacity
    AppendBE16(table, static_cast<uint16_t>(n));           // count
    std::vector<std::vector<uint8_t>> blocks;
    for (long i = 0; i < n; ++i) {
        Element& e = elements[static_cast<size_t>(i)];
        if (e.type == 9) {
            long box[4] = {e.points[0], e.points[1], e.points[0], e.points[1]};
            std::vector<uint8_t> block;
            for (size_t k = 0; k < e.points.size(); k += 2) {
                box[0] = std::min(box[0], e.points[k]);
                box[1] = std::min(box[1], e.points[k + 1]);
                box[2] = std::max(box[2], e.points[k]);
                box[3] = std::max(box[3], e.points[k + 1]);
                AppendBE32(block, static_cast<uint32_t>(e.points[k] * 256));
                AppendBE32(block, static_cast<uint32_t>(e.points[k + 1] * 256));
            }
            std::copy(box, box + 4, e.rect);
            blocks.push_back(block);
        }
        long bounds[4] = {e.rect[0], e.rect[1], e.rect[2], e.rect[3]};
        if (e.type == 3) {   // a line's bounds are its normalised defining rectangle
            bounds[0] = std::min(e.rect[0], e.rect[2]);
            bounds[2] = std::max(e.rect[0], e.rect[2]);
            bounds[1] = std::min(e.rect[1], e.rect[3]);
            bounds[3] = std::max(e.rect[1], e.rect[3]);
        }
        AppendBE16(table, static_cast<uint16_t>(e.type));
        AppendBE32(table, 0);                              // class procedure: given by the reader
        AppendBE32(table, e.flags);
        for (long v : bounds)
            AppendBE32(table, static_cast<uint32_t>(v * 256));
        for (long v : e.rect)
            AppendBE32(table, static_cast<uint32_t>(v * 256));
        AppendBE32(table, 0);                              // anchor point
        AppendBE32(table, 0);
        for (long v : {e.fill, e.frame, e.color, e.lineColor, e.back, 0L})
            Put8(table, v);
        AppendBE16(table, static_cast<uint16_t>(e.pen * 256));
        Put8(table, 0);                                    // blend kind
        Put8(table, 0);                                    // dash code
        AppendBE16(table, 0);                              // arrow half-width
        AppendBE16(table, static_cast<uint16_t>(e.type == 7 ? e.corner * 256 : 0));
        for (int k = 0; k < 12; ++k)                       // bytes 14-15, shadow, bytes 24-27
            Put8(table, 0);
        for (int k = 0; k < 3; ++k)                        // chart part, series, category
            AppendBE16(table, 0);
        AppendBE32(table, e.type == 9 ? 1 : 0);            // data handle mark
        AppendBE32(table, 0);                              // spare offset
        AppendBE32(table, 0);                              // sub-table
        AppendBE16(table, static_cast<uint16_t>(i + 1 < n ? i + 1 : -1));
        AppendBE16(table, static_cast<uint16_t>(i - 1));
    }
    AppendBE32(data, static_cast<uint32_t>(table.size()));
    data.insert(data.end(), table.begin(), table.end());
    for (const std::vector<uint8_t>& block : blocks) {
        AppendBE32(data, static_cast<uint32_t>(block.size()));
        data.insert(data.end(), block.begin(), block.end());
    }
}

void ParseBody(ResType type, int16_t resourceID, Body& body, std::vector<uint8_t>& data)
{
    if (type == FOUR_CHAR_CODE("MENU"))
        ParseMenu(body, resourceID, data);
    else if (type == FOUR_CHAR_CODE("STR#"))
        ParseStrings(body, data);
    else if (type == FOUR_CHAR_CODE("STR "))
        ParseString(body, data);
    else if (type == FOUR_CHAR_CODE("vers"))
        ParseVersion(body, data);
    else if (type == FOUR_CHAR_CODE("PAT#"))
        ParsePatterns(body, data);
    else if (type == FOUR_CHAR_CODE("DASH"))
        ParseDashes(body, data);
    else if (type == FOUR_CHAR_CODE("CNFG"))
        ParseCNFG(body, data);
    else if (type == FOUR_CHAR_CODE("OBJT"))
        ParseObjects(body, data);
    else if (type == FOUR_CHAR_CODE("WIND"))
        ParseWindow(body, data);
    else if (type == FOUR_CHAR_CODE("CURS"))
        ParseCursor(body, data);
    else if (type == FOUR_CHAR_CODE("CNTL"))
        ParseControl(body, data);
    else if (type == FOUR_CHAR_CODE("DLOG"))
        ParseDialog(body, data);
    else if (type == FOUR_CHAR_CODE("ALRT"))
        ParseAlert(body, data);
    else if (type == FOUR_CHAR_CODE("DITL"))
        ParseItemList(body, data);
    else if (type == FOUR_CHAR_CODE("ICN#"))
        ParseIconList(body, data, 32, "ICN#");
    else if (type == FOUR_CHAR_CODE("ics#"))
        ParseIconList(body, data, 16, "ics#");
    else if (type == FOUR_CHAR_CODE("SICN"))
        ParseSmallIcons(body, data);
    else if (type == FOUR_CHAR_CODE("WSTR"))
        ParseSampleData(body, data);
    else if (type == kDialogDescResType)
        ParseDialogDescription(body, data);
    else
        ParseRaw(body, data);
}

uint8_t Attribute(const Token& token)
{
    static const std::map<std::string, uint8_t> names{{"sysheap", resSysHeap}, {"purgeable", resPurgeable},
                                                     {"locked", resLocked}, {"protected", resProtected},
                                                     {"preload", resPreload}};
    auto it = names.find(token.text);
    if (token.kind != TokenKind::Word || it == names.end())
        throw ParseError{token.line, "expected '{' or an attribute (sysheap purgeable locked protected preload)"};
    return it->second;
}

// resource 'TYPE' ID ["name"] [attributes] { body }
SourceResource ParseDefinition(Lexer& lexer, const Token& first, const std::string& fileName)
{
    if (first.kind != TokenKind::Word || first.text != "resource")
        throw ParseError{first.line, "expected 'resource'"};
    Token type = lexer.Next();
    if (type.kind != TokenKind::Type)
        throw ParseError{type.line, "expected a resource type such as 'STR#'"};
    SourceResource out;
    out.where = fileName + ":" + std::to_string(first.line);
    StoredResource& r = out.resource;
    for (char c : type.text)
        r.type = (r.type << 8) | static_cast<uint8_t>(c);
    Token id = lexer.Next();
    errno = 0;
    char* end = nullptr;
    long value = id.kind == TokenKind::Word ? std::strtol(id.text.c_str(), &end, 0) : 0;
    if (id.kind != TokenKind::Word || errno || *end != '\0' || value < -32768 || value > 32767)
        throw ParseError{id.line, "expected a resource id from -32768 to 32767"};
    r.id = static_cast<int16_t>(value);
    Token next = lexer.Next();
    if (next.kind == TokenKind::String) {
        if (next.text.size() > 255)
            throw ParseError{next.line, "a resource name holds at most 255 bytes"};
        r.hasName = true;
        r.name = next.text;
        next = lexer.Next();
    }
    for (; next.kind != TokenKind::Open; next = lexer.Next())
        r.attributes |= Attribute(next);
    Body body(lexer);
    ParseBody(r.type, r.id, body, r.data);
    if (!body.AtEnd())
        throw ParseError{body.Line(), "missing '}'"};
    return out;
}

}  // namespace

bool ParseResourceSource(const std::string& text, const std::string& fileName, std::vector<SourceResource>* out,
                         std::string* error)
{
    Lexer lexer(text);
    try {
        for (Token token = lexer.Next(); token.kind != TokenKind::End; token = lexer.Next())
            out->push_back(ParseDefinition(lexer, token, fileName));
    } catch (const ParseError& e) {
        *error = fileName + ":" + std::to_string(e.line) + ": " + e.message;
        return false;
    }
    return true;
}

bool CheckDuplicates(const std::vector<SourceResource>& resources, std::string* error)
{
    std::map<std::pair<ResType, int16_t>, const SourceResource*> seen;
    for (const SourceResource& r : resources) {
        auto [it, inserted] = seen.emplace(std::make_pair(r.resource.type, r.resource.id), &r);
        if (!inserted) {
            *error = r.where + ": resource id " + std::to_string(r.resource.id) + " of this type is already defined at " +
                     it->second->where;
            return false;
        }
    }
    return true;
}

}  // namespace rescomp
