// XlsxSheetParser.cpp - SAX parsing of sheet and shared-string parts, fed as the zip inflates them.
//
// libxml2's SAX2 parser takes the part a chunk at a time through a read callback, the zip member
// inflating as it is read, so neither the inflated XML nor a tree of it is ever held. (Feeding the
// same chunks through xmlParseChunk measured up to three times slower on long shared strings.) Entities declared in a document type are never expanded (no entity callbacks),
// the network is never used, and libxml2 prints nothing: errors end the parse and come back as one line.
//
// Cells in a sheet part (namespaces ignored, so transitional and strict files read alike):
//   <row r="5">                 1-based row; without r, the row after the previous one
//   <c r="B5" s="3" t="s">      reference (without it: the column after the previous cell), cell
//                               format index, type: n number (default), s shared string, str formula
//                               text, inlineStr, b boolean, e error, d ISO 8601 date
//   <v>..</v>                   the value; for a formula cell its cached result
//   <is><t>..</t><r><t>..</t></r><rPh>..</rPh></is>   inline text: plain and run texts, not phonetic
#include "cellpump/XlsxPrivate.h"

#include "cellpump/CellText.h"
#include "cellpump/PartPrefetch.h"
#include "cellpump/PieceParse.h"
#include "cellpump/SheetText.h"
#include "cellpump/ZipCheck.h"

#include "toolbox/intl/UTF8.h"

#include <gsf/gsf.h>
#include <libxml/parser.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

namespace cellpump {

namespace {

// UTF-8 bytes of one cell's text; a cell holds at most 32,767 characters.
constexpr size_t kMaxCellTextBytes = size_t(1) << 20;

// Element names are compared first by their first byte: a sheet is mostly <c> and <v>.
inline bool Is(const xmlChar* name, const char* literal)
{
    return name[0] == xmlChar(literal[0]) && std::strcmp(reinterpret_cast<const char*>(name), literal) == 0;
}

// The value of the attribute with this local name, whatever its namespace.
bool FindAttribute(int count, const xmlChar** attributes, const char* localName, std::string_view& value)
{
    for (int i = 0; i < count; ++i, attributes += 5) {
        if (Is(attributes[0], localName)) {
            const char* start = reinterpret_cast<const char*>(attributes[3]);
            value = std::string_view(start, size_t(reinterpret_cast<const char*>(attributes[4]) - start));
            return true;
        }
    }
    return false;
}

template <class T>
bool ParseUnsigned(std::string_view text, T& value)
{
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// "B12" to column 1, row 11.
bool ParseReference(std::string_view ref, uint32_t& col, uint32_t& row)
{
    size_t i = 0;
    uint32_t letters = 0;
    for (; i < ref.size() && i < 4; ++i) {
        char c = char(ref[i] & ~0x20);
        if (c < 'A' || c > 'Z')
            break;
        letters = letters * 26 + uint32_t(c - 'A' + 1);
    }
    uint32_t rowNumber;
    if (i == 0 || letters > kMaxColumns || !ParseUnsigned(ref.substr(i), rowNumber) || rowNumber == 0 ||
        rowNumber > kMaxRows)
        return false;
    col = letters - 1;
    row = rowNumber - 1;
    return true;
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' ||
                             text.front() == '\r' || text.front() == '+'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' ||
                             text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// "2021-03-05T14:07:09.250" (time optional) as the date text of the sheet; false when it is not one.
bool IsoDateText(std::string_view iso, std::string& out)
{
    int part[6] = {0, 0, 0, 0, 0, 0};
    const char* p = iso.data();
    const char* end = p + iso.size();
    const char separators[6] = {'-', '-', 'T', ':', ':', '.'};
    int fields = 0;
    for (; fields < 6 && p < end; ++fields) {
        auto [next, ec] = std::from_chars(p, end, part[fields]);
        if (ec != std::errc() || part[fields] < 0)
            return false;
        p = next;
        if (p < end && *p == separators[fields])
            ++p;
        else
            break;
    }
    if (fields < 2 || part[1] < 1 || part[1] > 12 || part[2] < 1 || part[2] > 31)
        return false;
    out = std::to_string(part[1]) + "/" + std::to_string(part[2]) + "/" + std::to_string(part[0]) + " " +
          std::to_string(part[3]) + ":" + std::to_string(part[4]) + ":" + std::to_string(part[5]);
    return true;
}

void IgnoreError(void*, xmlErrorPtr) {}

// libxml2 asks for the next bytes of the part.
int ReadPartChunk(void* context, char* buffer, int length)
{
    try {
        return static_cast<PartPrefetch*>(context)->Read(buffer, length);
    } catch (const std::exception&) {   // nothing may unwind through libxml2
        return -1;
    }
}

int ClosePart(void*)
{
    return 0;
}

// Parses part with sax as libxml2 pulls its bytes; parseError is the callbacks' own first error.
bool ParsePart(GsfInput* part, xmlSAXHandler& sax, void* user, xmlParserCtxtPtr& ctxt,
               const std::string& parseError, std::string& error)
{
    gsf_off_t size = gsf_input_size(part);
    if (size < 0 || uint64_t(size) > kMaxPartBytes) {
        error = "a part of the workbook is too large";
        return false;
    }
    sax.initialized = XML_SAX2_MAGIC;
    sax.serror = IgnoreError;
    PartPrefetch reader(part, size);
    ctxt = xmlCreateIOParserCtxt(&sax, user, ReadPartChunk, ClosePart, &reader, XML_CHAR_ENCODING_NONE);
    if (!ctxt) {
        error = "out of memory";
        return false;
    }
    xmlCtxtUseOptions(ctxt, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    bool ok = xmlParseDocument(ctxt) == 0 && ctxt->wellFormed && parseError.empty() && !reader.Failed();
    if (ok) {
        // The part is taken to its end, whatever follows the document, so that its check (ZipCheck.h)
        // has seen every byte.
        char rest[4096];
        while (reader.Read(rest, int(sizeof rest)) > 0) {
        }
        ok = !reader.Failed();
    }
    if (!ok) {
        if (reader.Failed()) {
            error = PartDamage(part);
            if (error.empty())
                error = "the workbook is truncated or damaged";
        } else if (!parseError.empty()) {
            error = parseError;
        } else {
            const xmlError* last = xmlCtxtGetLastError(ctxt);
            error = "bad XML in the workbook";
            if (last && last->line > 0)
                error += " (line " + std::to_string(last->line) + ")";
        }
    }
    if (ctxt->myDoc)
        xmlFreeDoc(ctxt->myDoc);
    xmlFreeParserCtxt(ctxt);
    ctxt = nullptr;
    return ok;
}

struct SheetState {
    xmlParserCtxtPtr ctxt = nullptr;
    CellSink* sink = nullptr;
    const std::vector<uint8_t>* dateStyles = nullptr;
    const SharedStrings* strings = nullptr;   // with wantValues: what shared-string indexes may name
    size_t heldLimit = 0;                     // bytes the sink may hold beside the strings
    bool wantValues = false;
    bool piece = false;      // parsing one piece of the rows (PieceParse.h)
    PieceSheetText* pieceText = nullptr;
    bool relative = false;   // in a piece, rows without number before the first with one
    std::string error;

    int64_t row = -1;        // the current row element's 0-based index
    uint32_t nextCol = 0;    // the column a cell without reference takes
    bool inCell = false;
    uint32_t cellRow = 0, cellCol = 0, style = 0;
    char type = 'n';
    bool hasValue = false;
    bool collect = false;    // inside <v> or an inline text's <t>
    int phonetic = 0;        // depth of <rPh>
    std::string text;
    std::string scratch;

    void Fail(const char* message)
    {
        if (error.empty())
            error = message;
        xmlStopParser(ctxt);
    }
    // True when nothing of the state carries into what follows but the row: a piece must end so.
    bool Neutral() const { return !inCell && !collect && phonetic == 0; }
};

void StartRow(SheetState& s, int count, const xmlChar** attributes)
{
    std::string_view value;
    uint32_t number;
    if (FindAttribute(count, attributes, "r", value)) {
        if (!ParseUnsigned(value, number) || number == 0 || number > kMaxRows)
            return s.Fail("bad row number in a sheet");
        s.row = int64_t(number) - 1;
        if (s.relative)
            s.pieceText->EndRelativeRows();
        s.relative = false;
    } else if (s.piece && s.row < 0) {   // it follows the row before, in a piece before: counted from 0
        s.relative = true;
        s.row = 0;
    } else if (++s.row >= int64_t(kMaxRows)) {
        return s.Fail("too many rows in a sheet");
    }
    s.nextCol = 0;
}

void StartCell(SheetState& s, int count, const xmlChar** attributes)
{
    std::string_view value;
    if (FindAttribute(count, attributes, "r", value)) {
        if (!ParseReference(value, s.cellCol, s.cellRow))
            return s.Fail("bad cell reference in a sheet");
        if (s.relative)   // its row is known, that of the rows counted from 0 is not
            return s.Fail("a cell with a reference in a piece's row without number");
    } else {
        if (s.nextCol >= kMaxColumns)
            return s.Fail("too many columns in a sheet");
        s.cellCol = s.nextCol;
        s.cellRow = uint32_t(std::max<int64_t>(s.row, 0));
    }
    s.style = 0;
    if (FindAttribute(count, attributes, "s", value) && !ParseUnsigned(value, s.style))
        s.style = 0;
    s.type = 'n';
    if (FindAttribute(count, attributes, "t", value) && !value.empty())
        s.type = value == "str" ? 't' : value == "inlineStr" ? 'i' : value[0];
    s.inCell = true;
    s.hasValue = false;
    s.text.clear();
}

// <dimension ref="A1:J100"/>: the width the sheet claims; false when it claims none.
bool DimensionColumns(int count, const xmlChar** attributes, uint32_t& columns)
{
    std::string_view ref;
    uint32_t col, row;
    if (!FindAttribute(count, attributes, "ref", ref))
        return false;
    size_t colon = ref.find(':');
    if (!ParseReference(colon == std::string_view::npos ? ref : ref.substr(colon + 1), col, row))
        return false;
    columns = col + 1;
    return true;
}

// The width the sheet claims, handed on as a hint.
void Dimension(SheetState& s, int count, const xmlChar** attributes)
{
    uint32_t columns;
    if (s.piece)   // the prologue's claim holds for every piece
        return s.Fail("a dimension among the rows");
    if (DimensionColumns(count, attributes, columns))
        s.sink->Dimension(columns);
}

void EndCell(SheetState& s)
{
    s.inCell = false;
    s.nextCol = s.cellCol + 1;
    CellSink& sink = *s.sink;
    if (!s.wantValues)
        return sink.NoText(s.cellRow, s.cellCol);
    switch (s.type) {
    case 'n': {
        std::string_view text = Trim(s.text);
        if (!s.hasValue || text.empty())
            return sink.NoText(s.cellRow, s.cellCol);
        bool isDate = s.style < s.dateStyles->size() && (*s.dateStyles)[s.style];
        return sink.NumberText(s.cellRow, s.cellCol, text, isDate);
    }
    case 's': {
        uint32_t index;
        if (!s.hasValue)
            return sink.Text(s.cellRow, s.cellCol, {});
        if (!ParseUnsigned(Trim(s.text), index) || index >= s.strings->Count())
            return s.Fail("a cell names a shared string the workbook does not have");
        return sink.SharedText(s.cellRow, s.cellCol, index);
    }
    case 't':
    case 'i':
        s.scratch.clear();
        AppendUnescaped(s.text, s.scratch);
        return sink.Text(s.cellRow, s.cellCol, s.scratch);
    case 'd':
        if (IsoDateText(Trim(s.text), s.scratch))
            return sink.Text(s.cellRow, s.cellCol, s.scratch);
        return sink.Text(s.cellRow, s.cellCol, s.text);
    default:   // b, e and types we do not know: no text
        return sink.NoText(s.cellRow, s.cellCol);
    }
}

void DoSheetStart(void* user, const xmlChar* name, const xmlChar*, const xmlChar*, int, const xmlChar**,
                int count, int, const xmlChar** attributes)
{
    SheetState& s = *static_cast<SheetState*>(user);
    if (Is(name, "c"))
        StartCell(s, count, attributes);
    else if (Is(name, "row"))
        StartRow(s, count, attributes);
    else if (Is(name, "dimension"))
        Dimension(s, count, attributes);
    else if (!s.inCell || !s.wantValues)
        return;
    else if (Is(name, "v"))
        s.collect = s.type != 'i';
    else if (Is(name, "rPh"))
        ++s.phonetic;
    else if (Is(name, "t"))
        s.collect = s.type == 'i' && s.phonetic == 0;
}

void DoSheetEnd(void* user, const xmlChar* name, const xmlChar*, const xmlChar*)
{
    SheetState& s = *static_cast<SheetState*>(user);
    if (!s.inCell)
        return;
    if (Is(name, "c")) {
        EndCell(s);
        if (s.sink->Overflowed())
            s.Fail("the sheet is too large to convert");
        else if (s.sink->HeldBytes() > s.heldLimit)
            s.Fail("the sheet holds more than a workbook of this size can");
    } else if (Is(name, "v") || Is(name, "t")) {
        s.hasValue |= s.collect;
        s.collect = false;
    } else if (Is(name, "is")) {
        s.hasValue = true;
    } else if (Is(name, "rPh")) {
        --s.phonetic;
    }
}

void DoSheetCharacters(void* user, const xmlChar* bytes, int length)
{
    SheetState& s = *static_cast<SheetState*>(user);
    if (!s.collect)
        return;
    if (s.text.size() + size_t(length) > kMaxCellTextBytes)
        return s.Fail("a cell's text is too long");
    s.text.append(reinterpret_cast<const char*>(bytes), size_t(length));
}

// The strings of one piece of the shared strings, in order.
struct PieceStrings final : PieceResult {
    std::string bytes;
    std::vector<uint32_t> ends;
    void Add(std::string_view text)
    {
        bytes.append(text);
        ends.push_back(uint32_t(bytes.size()));
    }
};

const char kStringsOverLimit[] = "the shared strings are larger than a workbook of this size holds";

struct StringsState {
    xmlParserCtxtPtr ctxt = nullptr;
    SharedStrings* strings = nullptr;
    PieceStrings* piece = nullptr;   // instead of strings, for one piece
    std::string error;
    bool inItem = false;
    bool collect = false;
    int phonetic = 0;
    std::string text;
    std::string scratch;

    void Fail(const char* message)
    {
        if (error.empty())
            error = message;
        xmlStopParser(ctxt);
    }
    bool Neutral() const { return !inItem && !collect; }
};

void DoStringsStart(void* user, const xmlChar* name, const xmlChar*, const xmlChar*, int, const xmlChar**,
                  int, int, const xmlChar**)
{
    StringsState& s = *static_cast<StringsState*>(user);
    if (Is(name, "si")) {
        s.inItem = true;
        s.phonetic = 0;
        s.text.clear();
    } else if (Is(name, "rPh")) {
        ++s.phonetic;
    } else if (Is(name, "t")) {
        s.collect = s.inItem && s.phonetic == 0;
    }
}

void DoStringsEnd(void* user, const xmlChar* name, const xmlChar*, const xmlChar*)
{
    StringsState& s = *static_cast<StringsState*>(user);
    if (Is(name, "t")) {
        s.collect = false;
    } else if (Is(name, "rPh")) {
        --s.phonetic;
    } else if (Is(name, "si") && s.inItem) {
        s.inItem = false;
        s.scratch.clear();
        AppendUnescaped(s.text, s.scratch);
        if (s.piece)   // the table's limits are checked as the pieces are joined
            s.piece->Add(s.scratch);
        else if (!s.strings->Add(s.scratch))
            s.Fail("a shared string is too long");
        else if (s.strings->OverLimit())
            s.Fail(kStringsOverLimit);
    }
}

void DoStringsCharacters(void* user, const xmlChar* bytes, int length)
{
    StringsState& s = *static_cast<StringsState*>(user);
    if (!s.collect)
        return;
    if (s.text.size() + size_t(length) > kMaxCellTextBytes)
        return s.Fail("a shared string is too long");
    s.text.append(reinterpret_cast<const char*>(bytes), size_t(length));
}



// libxml2 is C: nothing may unwind through it. NoUnwind<State, Do>::Call is a SAX callback that runs Do
// and turns an escaping exception (memory) into a failure of the parse's state.
template <typename State, auto Do>
struct NoUnwind;

template <typename State, typename... Args, void (*Do)(void*, Args...)>
struct NoUnwind<State, Do> {
    static void Call(void* user, Args... args)
    {
        try {
            Do(user, args...);
        } catch (const std::exception&) {
            static_cast<State*>(user)->Fail("out of memory");
        }
    }
};

xmlSAXHandler SheetSax()
{
    xmlSAXHandler sax{};
    sax.startElementNs = NoUnwind<SheetState, DoSheetStart>::Call;
    sax.endElementNs = NoUnwind<SheetState, DoSheetEnd>::Call;
    sax.characters = NoUnwind<SheetState, DoSheetCharacters>::Call;
    sax.cdataBlock = NoUnwind<SheetState, DoSheetCharacters>::Call;
    return sax;
}

xmlSAXHandler StringsSax()
{
    xmlSAXHandler sax{};
    sax.startElementNs = NoUnwind<StringsState, DoStringsStart>::Call;
    sax.endElementNs = NoUnwind<StringsState, DoStringsEnd>::Call;
    sax.characters = NoUnwind<StringsState, DoStringsCharacters>::Call;
    sax.cdataBlock = NoUnwind<StringsState, DoStringsCharacters>::Call;
    return sax;
}

// Results given back for reuse, their memory with them; shared by the workers and the caller.
template <class T>
class Spares {
public:
    std::unique_ptr<T> Get()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (spare_.empty())
            return std::make_unique<T>();
        std::unique_ptr<T> result = std::move(spare_.back());
        spare_.pop_back();
        return result;
    }
    void Put(std::unique_ptr<T> result)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        spare_.push_back(std::move(result));
    }

private:
    std::mutex mutex_;
    std::vector<std::unique_ptr<T>> spare_;
};

// A sheet in pieces: each piece becomes its rows' text on a worker thread, and the rows are
// written in order, padded to the sheet's width. The frame may only hold the dimension, a hint of
// the width.
class SheetPieces final : public PieceJob {
public:
    SheetPieces(const std::vector<uint8_t>& dateStyles, const SharedStrings& strings, bool uses1904,
                TextOutput& out, uint32_t width)
        : dateStyles_(dateStyles), strings_(strings), uses1904_(uses1904), out_(out), width_(width)
    {
    }
    bool FrameElement(const xmlChar* name, int count, const xmlChar** attributes, bool tail) override
    {
        if (Is(name, "c") || Is(name, "row"))
            return false;
        if (Is(name, "dimension") && !tail && !width_)
            DimensionColumns(count, attributes, claimedColumns_);
        return true;
    }
    std::unique_ptr<PieceResult> Parse(std::string_view xml) override
    {
        std::unique_ptr<Piece> piece = spare_.Get();
        PieceSheetText text(strings_, uses1904_, *piece, xml.size());
        SheetState state;
        state.sink = &text;
        state.dateStyles = &dateStyles_;
        state.strings = &strings_;
        state.wantValues = true;
        state.piece = true;
        state.pieceText = &text;
        xmlSAXHandler sax = SheetSax();
        if (!ParseXmlInMemory(xml, sax, &state, state.ctxt) || !state.error.empty() || !state.Neutral() ||
            !text.Finish(state.row, state.relative))
            return nullptr;
        return piece;
    }
    bool Take(PieceResult& result) override
    {
        if (!writer_)   // the prologue, and so the dimension, has been parsed
            writer_ = std::make_unique<SheetPieceWriter>(width_ ? width_ : claimedColumns_, out_);
        return writer_->Add(static_cast<const Piece&>(result));
    }
    void Recycle(std::unique_ptr<PieceResult> result) override
    {
        spare_.Put(std::unique_ptr<Piece>(static_cast<Piece*>(result.release())));
    }
    SheetPieceWriter::Outcome Finish(uint32_t& width)
    {
        if (!writer_)
            return SheetPieceWriter::Outcome::kWritten;
        width = writer_->SheetWidth();
        return writer_->Finish();
    }

private:
    struct Piece final : PieceResult, PieceRows {};
    Spares<Piece> spare_;

    const std::vector<uint8_t>& dateStyles_;
    const SharedStrings& strings_;
    bool uses1904_;
    TextOutput& out_;
    uint32_t width_;                // the width to write for, when known
    uint32_t claimedColumns_ = 0;   // set while the prologue parses, before any piece
    std::unique_ptr<SheetPieceWriter> writer_;
};

// The shared strings in pieces, joined in order into the table.
class StringPieces final : public PieceJob {
public:
    explicit StringPieces(SharedStrings& strings) : strings_(strings) {}
    bool FrameElement(const xmlChar* name, int, const xmlChar**, bool) override { return !Is(name, "si"); }
    std::unique_ptr<PieceResult> Parse(std::string_view xml) override
    {
        std::unique_ptr<PieceStrings> piece = spare_.Get();
        piece->bytes.clear();
        piece->ends.clear();
        piece->bytes.reserve(xml.size());
        StringsState state;
        state.piece = piece.get();
        xmlSAXHandler sax = StringsSax();
        if (!ParseXmlInMemory(xml, sax, &state, state.ctxt) || !state.error.empty() || !state.Neutral())
            return nullptr;
        return piece;
    }
    bool Take(PieceResult& result) override
    {
        const PieceStrings& piece = static_cast<const PieceStrings&>(result);
        if (strings_.HeldBytes() + piece.bytes.size() + piece.ends.size() * sizeof(uint32_t) > strings_.Limit()) {
            overLimit_ = true;   // the strings so far are the table's first ones: it is too large read any way
            return false;
        }
        return strings_.AddMany(piece.bytes, piece.ends.data(), piece.ends.size());
    }
    bool OverLimit() const { return overLimit_; }
    void Recycle(std::unique_ptr<PieceResult> result) override
    {
        spare_.Put(std::unique_ptr<PieceStrings>(static_cast<PieceStrings*>(result.release())));
    }

private:
    SharedStrings& strings_;
    Spares<PieceStrings> spare_;
    std::atomic<bool> overLimit_{false};
};

}  // namespace

namespace {

// The UTF-16 unit of the escape "_xHHHH_" at `at`, or -1 when the seven characters there are not one.
int32_t EscapedUnitAt(std::string_view text, size_t at)
{
    if (at + 7 > text.size() || text[at] != '_' || text[at + 1] != 'x' || text[at + 6] != '_')
        return -1;
    uint32_t unit;
    auto [end, ec] = std::from_chars(text.data() + at + 2, text.data() + at + 6, unit, 16);
    if (ec != std::errc() || end != text.data() + at + 6)
        return -1;
    return int32_t(unit);
}

}  // namespace

// An escape holds one UTF-16 unit: a character beyond U+FFFF is two escapes, lead then trail surrogate,
// side by side. A surrogate without its partner becomes U+FFFD.
void AppendUnescaped(std::string_view text, std::string& out)
{
    size_t start = 0;
    for (size_t at = text.find("_x"); at != std::string_view::npos; at = text.find("_x", at)) {
        int32_t unit = EscapedUnitAt(text, at);
        if (unit < 0) {
            ++at;
            continue;
        }
        out.append(text.substr(start, at - start));
        char32_t code = char32_t(unit);
        at += 7;
        if (toolbox_intl::IsLeadSurrogate(code)) {
            int32_t trail = EscapedUnitAt(text, at);
            if (trail >= 0 && toolbox_intl::IsTrailSurrogate(char32_t(trail))) {
                code = toolbox_intl::CombineSurrogates(code, char32_t(trail));
                at += 7;
            }
        }
        toolbox_intl::AppendUTF8(code, out);
        start = at;
    }
    out.append(text.substr(start));
}

bool ParseSheetPart(GsfInput* part, const std::vector<uint8_t>& dateStyles, const SharedStrings& strings,
                    bool wantValues, CellSink& sink, std::string& error)
{
    SheetState state;
    state.sink = &sink;
    state.dateStyles = &dateStyles;
    state.strings = &strings;
    state.heldLimit = strings.Limit() - std::min(strings.Limit(), strings.HeldBytes());
    state.wantValues = wantValues;
    xmlSAXHandler sax = SheetSax();
    return ParsePart(part, sax, &state, state.ctxt, state.error, error);
}

PieceOutcome WriteSheetPartInPieces(GsfInput* part, const std::vector<uint8_t>& dateStyles,
                                    const SharedStrings& strings, bool uses1904, TextOutput& out,
                                    const PieceOptions& options, uint32_t& width)
{
    SheetPieces job(dateStyles, strings, uses1904, out, width);
    if (!ParseInPieces(part, "sheetData", "row", job, options))
        return PieceOutcome::kDeclined;
    switch (job.Finish(width)) {
    case SheetPieceWriter::Outcome::kWritten: return PieceOutcome::kWritten;
    case SheetPieceWriter::Outcome::kWrongWidth: return PieceOutcome::kWrongWidth;
    default: return PieceOutcome::kDeclined;
    }
}

bool ParseSharedStringsPart(GsfInput* part, SharedStrings& strings, const PieceOptions& options, std::string& error)
{
    if (options.enabled) {
        StringPieces job(strings);
        if (ParseInPieces(part, "sst", "si", job, options))
            return true;
        strings.Clear();
        if (job.OverLimit()) {
            error = kStringsOverLimit;
            return false;
        }
        // declined: read it again on one thread, which tells what is wrong
        if (gsf_input_seek(part, 0, G_SEEK_SET)) {
            error = "the workbook is truncated or damaged";
            return false;
        }
    }
    StringsState state;
    state.strings = &strings;
    xmlSAXHandler sax = StringsSax();
    return ParsePart(part, sax, &state, state.ctxt, state.error, error);
}

}  // namespace cellpump
