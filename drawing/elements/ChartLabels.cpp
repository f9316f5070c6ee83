// ChartLabels.cpp - chart label records, the label counter and the label word wrapper.
#include "drawing/elements/ChartLabels.h"

#include "chart/engine/ChartStatus.h"
#include "core/ListErrors.h"
#include "core/SparseList.h"
#include "core/UnicodeText.h"
#include "drawing/core/ElementCopy.h"
#include "drawing/elements/labels/LabelDraw.h"
#include "toolbox/memory/KeptTexts.h"
#include "toolbox/quickdraw/FixMath.h"
#include "toolbox/intl/UTF8.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

uint32_t RecalcBaseline = 0;
uint32_t newBaselineCalc = 0;

namespace {

constexpr UniChar kCarriageReturn = 13;
constexpr int32_t kMaxTextBytes = 0x7FFF;        // the record's 16-bit text length
constexpr size_t kMaxPlainBytes = 255;           // the plain text a label lays out and draws
constexpr int32_t kUnwrappedLinePoints = 32767;

}  // namespace

bool DecodeLabelUTF8(std::string_view text, std::u16string* out)
{
    out->clear();
    out->reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<uint8_t>(text[i]);
        if (b < 0x80) {
            out->push_back(b);
            ++i;
            continue;
        }
        int extra = 0;
        char32_t c = 0, least = 0;
        if ((b & 0xE0) == 0xC0) {
            extra = 1, c = b & 0x1F, least = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2, c = b & 0x0F, least = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3, c = b & 0x07, least = 0x10000;
        } else {
            return false;
        }
        if (i + size_t(extra) >= text.size())
            return false;
        for (int k = 1; k <= extra; ++k) {
            const auto t = static_cast<uint8_t>(text[i + k]);
            if ((t & 0xC0) != 0x80)
                return false;
            c = c << 6 | (t & 0x3F);
        }
        if (c < least || c > 0x10FFFF || toolbox_intl::IsSurrogate(c))
            return false;
        if (c >= 0x10000) {
            c -= 0x10000;
            out->push_back(char16_t(0xD800 + (c >> 10)));
            out->push_back(char16_t(0xDC00 + (c & 0x3FF)));
        } else {
            out->push_back(char16_t(c));
        }
        i += size_t(extra) + 1;
    }
    return true;
}

namespace {

// The UTF-16 units of plain[0, length) whose UTF-8 form fits limit bytes, never splitting a pair.
size_t UnitsWithinBytes(const UniChar* plain, size_t length, size_t limit)
{
    size_t bytes = 0;
    size_t i = 0;
    while (i < length) {
        const char32_t c = plain[i];
        size_t units = 1, need = c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
        if (toolbox_intl::IsLeadSurrogate(c) && i + 1 < length && toolbox_intl::IsTrailSurrogate(plain[i + 1]))
            units = 2, need = 4;
        if (bytes + need > limit)
            break;
        bytes += need;
        i += units;
    }
    return i;
}

struct Metrics {
    double left = 0, right = 0, ascent = 0, descent = 0;
};

// One line's bounds: the line [start, end) without a carriage return at its end, and without trailing
// blanks when it ends at a soft break.
Metrics MeasureLine(ATSUTextLayout layout, const std::u16string& plain, size_t start, size_t end, bool softEnd)
{
    if (end > start && plain[end - 1] == kCarriageReturn)
        --end;
    else if (softEnd)
        while (end > start && plain[end - 1] == ' ')
            --end;
    ATSUTextMeasurement before = 0, after = 0, ascent = 0, descent = 0;
    Metrics m;
    if (ATSUGetUnjustifiedBounds(layout, UniCharArrayOffset(start), UniCharCount(end - start), &before, &after,
                                 &ascent, &descent)
        != noErr)
        return m;
    m.left = FixedToDouble(before);
    m.right = FixedToDouble(after);
    m.ascent = FixedToDouble(ascent);
    m.descent = FixedToDouble(descent);
    return m;
}

int32_t ToUnits(double points) { return static_cast<int32_t>(std::floor(256.0 * points + 1.0)); }

void FillEmpty(LabelTextRec* header, const TextElement* attributes)
{
    header->width = 0;
    header->ascent = header->descent = int32_t(attributes->size) * 256;
    header->lineCount = 1;
    header->textLength = 0;
    header->height = header->ascent + header->descent;
}

std::string_view CutText(std::string_view text)
{
    return text.substr(0, toolbox_intl::UTF8CutLength(text.data(), text.size(), kMaxTextBytes));
}

}  // namespace

int32_t CountUTF8Chars(std::string_view text)
{
    std::u16string units;
    return DecodeLabelUTF8(text, &units) ? int32_t(text.size()) : 0;
}

namespace {

// What a label's layout is made from besides its text and wrap width: the attributes it reads, the font the
// family and face give, the port's fore colour (its styles are made in it), the script percent a text
// without its own takes and the new-baseline bit. A label laid out again with the same of all of them
// (re-wrapped after turning, measured for its drawing) gets the same lines and measurements.
struct WrapInputs {
    int16_t font, size;
    uint8_t face;
    bool newBaseline;
    int16_t defaultPercent;
    FMFont fmFont;
    uint16_t red, green, blue;

    bool operator==(const WrapInputs&) const = default;
};

WrapInputs InputsOf(const TextElement* attributes)
{
    WrapInputs in{};
    in.font = attributes->font;
    in.size = attributes->size;
    in.face = attributes->style;
    in.fmFont = kInvalidFont;
    FMGetFontFromFontFamilyInstance(attributes->font, attributes->style, &in.fmFont, nullptr);
    RGBColor color{};
    GetForeColor(&color);
    in.red = color.red, in.green = color.green, in.blue = color.blue;
    in.defaultPercent = DefaultScriptPercent();
    in.newBaseline = newBaselineCalc != 0;
    return in;
}

// The key a label's layout is kept under: its inputs' fields, then its text (the reference holds until the
// next call).
std::string_view WrapKey(const WrapInputs& in, std::string_view text)
{
    static std::string& key = *new std::string;
    key.clear();
    auto put = [](auto v) { key.append(reinterpret_cast<const char*>(&v), sizeof v); };
    put(in.font), put(in.size), put(in.face), put(in.newBaseline), put(in.defaultPercent), put(in.fmFont);
    put(in.red), put(in.green), put(in.blue);
    key.append(text);
    return key;
}

// A laid-out label: its header and line breaks.
struct WrapResult {
    LabelTextRec header;
    std::vector<int16_t> breaks;
};

// The labels laid out lately, by their inputs and text. A chart lays out each of thousands of labels when it
// builds them at their width and again when it turns them and re-wraps them to none: a text on one line (no
// hard break, and the width broke it nowhere) lays out the same with no width, which the width only breaks,
// so a label keeps that one layout and the width it was found at, and up to four layouts of more lines.
// It keeps as many texts as the text layer keeps line facts for: the passes go over the labels in the same
// order, so a table that holds fewer than one pass's labels has let each go before the next pass asks.
class KeptWraps {
public:
    // The layout of text at wrapWidth (0: none), into *out; false when it is not kept.
    bool Find(const WrapInputs& in, std::string_view text, int32_t wrapWidth, WrapResult* out)
    {
        const Layouts* e = kept_.Find(WrapKey(in, text));
        if (e == nullptr)
            return false;
        if (e->oneLineKnown && (wrapWidth == 0 || wrapWidth == e->oneLineWidth)) {
            out->header = e->oneLine;
            out->breaks.clear();
            return true;
        }
        for (const auto& [width, result] : e->broken)
            if (width == wrapWidth) {
                *out = result;
                return true;
            }
        return false;
    }

    // Keeps the layout of text at wrapWidth; oneLine as LayOutText tells.
    void Keep(const WrapInputs& in, std::string_view text, int32_t wrapWidth, const WrapResult& result, bool oneLine)
    {
        const std::string_view key = WrapKey(in, text);
        Layouts* e = kept_.Find(key);
        if (e == nullptr)
            e = &kept_.Add(key, Layouts{});
        if (oneLine) {
            e->oneLineKnown = true;
            e->oneLine = result.header;
            if (wrapWidth != 0)
                e->oneLineWidth = wrapWidth;
            return;
        }
        constexpr size_t kBroken = 4;   // widths a text is kept broken at
        if (e->broken.size() == kBroken)
            e->broken.erase(e->broken.begin());
        e->broken.emplace_back(wrapWidth, result);
    }

private:
    struct Layouts {
        bool oneLineKnown = false;
        int32_t oneLineWidth = 0;   // a width it was found on one line at; 0: none
        LabelTextRec oneLine{};
        std::vector<std::pair<int32_t, WrapResult>> broken{};   // by width: layouts of more than one line
    };
    toolbox_memory::KeptTexts<char, Layouts, 32768> kept_;
};

KeptWraps& Wraps()
{
    static KeptWraps& wraps = *new KeptWraps;   // never destroyed: no walk over every entry at exit
    return wraps;
}

// Lays the valid UTF-8 text (cut) out: the record header and the line breaks (at most kMaxLabelBreaks).
// *oneLine: the text has no hard break and the width broke it nowhere, so it is laid out as it is with no
// width at all.
void LayOutText(std::string_view text, const std::u16string& units, const TextElement* attributes,
                int32_t wrapWidth, WrapResult* out, bool* oneLine)
{
    LabelTextRec* header = &out->header;
    *header = LabelTextRec{};
    out->breaks.clear();
    *oneLine = false;
    header->textLength = int16_t(text.size());

    std::u16string plain(units.size() + 1, u'\0');
    std::vector<uint8_t> codes(units.size() + 1, 0);
    int16_t percent = 100;
    StripUniCharCodes(reinterpret_cast<const UniChar*>(units.data()), int32_t(units.size()),
                      reinterpret_cast<UniChar*>(plain.data()), codes.data(), &percent, true);
    size_t length = std::char_traits<char16_t>::length(plain.c_str());
    length = UnitsWithinBytes(reinterpret_cast<const UniChar*>(plain.data()), length, kMaxPlainBytes);
    plain.resize(length);
    if (length == 0) {
        FillEmpty(header, attributes);
        return;
    }

    // The label's own layout: normal, raised and lowered styles over the plain text, as it is drawn.
    const int16_t size = attributes->size > 0 ? attributes->size : 12;
    LabelWorkRec work{};
    work.font = attributes->font;
    work.percent = percent;
    std::string utf8;
    toolbox_intl::AppendUTF8FromUTF16(plain, utf8);   // within 255 bytes: UnitsWithinBytes above
    std::memcpy(work.text, utf8.data(), std::min<size_t>(utf8.size(), kMaxPlainBytes));
    std::memcpy(work.codes, codes.data(), std::min<size_t>(length, kLabelCodeCount));
    LabelLayoutRec rec;
    InitLayoutStuff(&rec, Long2Fix(size), attributes->style, attributes->font);
    if (MakeLabelLayout(&work, &rec) != noErr || rec.layout == nullptr) {
        DoneWithLayoutStuff(&rec);
        FillEmpty(header, attributes);
        return;
    }
    ATSUTextLayout layout = rec.layout;
    // The width goes to the breaking directly; nothing measured here reads the layout's controls (its width
    // and flush), so the layout, let go below, gets none.
    Fixed lineWidth = wrapWidth > 0 ? Fixed(std::min<int64_t>(int64_t(wrapWidth) * 256, 0x7FFFFFFF))
                                    : IntToFixed(kUnwrappedLinePoints);

    // Lines: at most 256 soft breaks. Text without a wrap width and without a carriage return is one line
    // (no 255-byte text is 32767 points long), so it skips the breaking pass.
    std::vector<UniCharArrayOffset> lineBreaks;
    const bool hardBreaks = plain.find(char16_t(kCarriageReturn)) != std::u16string::npos;
    if (wrapWidth > 0 || hardBreaks) {
        UniCharArrayOffset start = 0;
        while (start < length) {
            UniCharArrayOffset next = UniCharArrayOffset(length);
            const OSStatus status = ATSUBreakLine(layout, start, lineWidth, true, &next);
            if ((status != noErr && status != kATSULineBreakInWord) || next <= start || next >= length)
                break;
            start = next;
        }
        lineBreaks.resize(kMaxLabelBreaks);
        ItemCount count = 0;
        ATSUGetSoftLineBreaks(layout, kATSUFromTextBeginning, kATSUToTextEnd, kMaxLabelBreaks, lineBreaks.data(),
                              &count);
        lineBreaks.resize(std::min<ItemCount>(count, kMaxLabelBreaks));
    }
    *oneLine = !hardBreaks && lineBreaks.empty();

    // Width: the widest line; ascent and descent: the first line's.
    Metrics whole;
    size_t start = 0;
    for (size_t line = 0; line <= lineBreaks.size(); ++line) {
        const size_t end = line < lineBreaks.size() ? lineBreaks[line] : length;
        const bool softEnd = line < lineBreaks.size() && !(end > start && plain[end - 1] == kCarriageReturn);
        const Metrics m = MeasureLine(layout, plain, start, end, softEnd);
        if (line == 0) {
            whole = m;
        } else {
            whole.left = std::min(whole.left, m.left);
            whole.right = std::max(whole.right, m.right);
        }
        start = end;
    }
    const double lineAscent = FixedToDouble(rec.lineAscent), lineDescent = FixedToDouble(rec.lineDescent);
    const bool newBaseline = rec.newBaseline;
    DoneWithLayoutStuff(&rec);

    out->breaks.assign(lineBreaks.begin(), lineBreaks.end());
    header->lineCount = int16_t(lineBreaks.size() + 1);
    header->width = ToUnits(whole.right - whole.left);
    double ascent = std::fabs(whole.ascent), descent = std::fabs(whole.descent);
    if (newBaseline) {
        // Room for a superscript raised and a subscript lowered by half the ascent, each in the script size.
        ascent = lineAscent;
        descent = lineDescent;
    }
    header->ascent = ToUnits(ascent);
    header->descent = ToUnits(descent);
    header->height = (header->ascent + header->descent) * header->lineCount;
}

}  // namespace

bool WrapUnicodeText(LabelTextRec* header, int16_t* breaks, int32_t wrapWidth, std::string_view text,
                     const TextElement* attributes)
{
    text = CutText(text);
    wrapWidth = std::max(wrapWidth, 0);
    const WrapInputs in = InputsOf(attributes);
    WrapResult made;
    const WrapResult* result = &made;
    if (!Wraps().Find(in, text, wrapWidth, &made)) {
        std::u16string units;
        if (!DecodeLabelUTF8(text, &units))
            return false;
        bool oneLine = false;
        LayOutText(text, units, attributes, wrapWidth, &made, &oneLine);
        Wraps().Keep(in, text, wrapWidth, made, oneLine);
    }
    *header = result->header;
    if (breaks)
        std::copy(result->breaks.begin(), result->breaks.end(), breaks);
    return true;
}

bool MakeUnicodeLabel(std::string_view text, const TextElement* attributes, Handle record, int32_t wrapWidth)
{
    text = CutText(text);
    LabelTextRec header{};
    if (!WrapUnicodeText(&header, nullptr, wrapWidth, text, attributes)) {
        FillEmpty(&header, attributes);
        text = {};
    }
    const int32_t size = kLabelTextHeaderSize + int32_t(text.size()) + 1;
    SetHandleSize(record, size);
    if (MemError() != noErr || GetHandleSize(record) != size)
        return false;
    std::memcpy(*record, &header, sizeof header);
    if (!text.empty())
        std::memcpy(*record + kLabelTextHeaderSize, text.data(), text.size());
    (*record)[size - 1] = 0;
    return true;
}

void SetupLabelElement(Handle record, ElementTableHandle table, int16_t index, int16_t key, int32_t width)
{
    if (!record || GetHandleSize(record) < kLabelTextHeaderSize || !table || index < 0
        || index >= (*table)->capacity)
        return;
    LabelTextRec header;
    std::memcpy(&header, *record, sizeof header);
    if (width != 0) {
        header.width = width;
        std::memcpy(*record, &header, sizeof header);
    }
    ElementRec* e = ElementAt(table, index);
    e->bounds = LargeRectRec{0, 0, header.height, header.width};
    e->defRect = e->bounds;
    e->attr.text.labelTextId = key;
    e->attr.text.labelTable = table;
    e->polyOffset = header.descent;
    e->flags |= kElemFlagChartLabel;
}

namespace {

// The steps of AddChartLabel before the store: the record of the label at index, fitted to its element under
// the next key (rowCounter afterwards). Null, with *status set, when nothing is to be stored.
Handle MakeLabelRecord(ElementTableHandle table, std::string_view text, int16_t index, OSErr* status)
{
    *status = noErr;
    if (!table || !*table || index < 0 || index >= (*table)->capacity) {
        *status = paramErr;
        return nullptr;
    }
    if (rowCounter == INT16_MAX) {
        *status = kChartErrTooManyLabels;   // the next key would wrap to a negative one
        return nullptr;
    }
    ElementRec* e = ElementAt(table, index);
    e->flags |= RecalcBaseline;
    newBaselineCalc = e->flags & kElemFlagNewBaseline;
    rowCounter = int16_t(rowCounter + 1);

    Handle record = NewHandleClear(4);
    if (!record) {
        *status = memFullErr;
        return nullptr;
    }
    const TextElement attributes = e->attr.text;
    const int32_t wrapWidth = e->defRect.right;
    if (!MakeUnicodeLabel(text, &attributes, record, wrapWidth)) {
        DisposeHandle(record);
        *status = memFullErr;
        return nullptr;
    }
    SetupLabelElement(record, table, index, rowCounter, 0);
    return record;
}

// The table's text list, made when it has none (a chart's table gets it with its first label); null when
// memory runs out.
Handle TextListOf(ElementTableHandle table)
{
    if (!(*table)->textList)
        (*table)->textList = NewListHandle(kListKindBS);
    return (*table)->textList;
}

}  // namespace

OSErr AddChartLabel(ElementTableHandle table, std::string_view text, int16_t index, int16_t /*unused*/)
{
    OSErr status = noErr;
    Handle record = MakeLabelRecord(table, text, index, &status);
    if (!record)
        return status;
    Handle list = TextListOf(table);
    status = list ? SetListItemHandle(list, 0, rowCounter, record) : OSErr(memFullErr);
    DisposeHandle(record);
    return status;
}

OSErr AddChartLabel(ChartLabelBatch* batch, std::string_view text, int16_t index, int16_t /*unused*/)
{
    ElementTableHandle table = batch->table_;
    OSErr status = noErr;
    Handle record = MakeLabelRecord(table, text, index, &status);
    if (!record)
        return status;
    if (batch->keys_.empty() || rowCounter > batch->keys_.back()) {
        const int32_t size = GetHandleSize(record);
        batch->keys_.push_back(rowCounter);
        batch->lengths_.push_back(size);
        batch->records_.append(*record, size_t(size));
        DisposeHandle(record);
        return noErr;
    }
    // A key at or below one waiting (the counter was set back to replace a label): what waits goes first.
    status = batch->Store();
    Handle list = TextListOf(table);
    if (status == noErr)
        status = list ? SetListItemHandle(list, 0, rowCounter, record) : OSErr(memFullErr);
    DisposeHandle(record);
    return status;
}

OSErr ChartLabelBatch::Store()
{
    if (keys_.empty())
        return noErr;
    OSErr status = memFullErr;
    if (IsElementTable(table_))
        if (Handle list = TextListOf(table_))
            status = AppendListItems(list, 0, int32_t(keys_.size()), keys_.data(), lengths_.data(), records_.data());
    keys_.clear();
    lengths_.clear();
    records_.clear();
    return status;
}

void RecoverText(Handle record, char* buffer, int16_t count)
{
    if (!buffer || count <= 0)
        return;
    buffer[0] = 0;
    if (!record)
        return;
    const int32_t size = GetHandleSize(record);
    if (size <= kLabelTextHeaderSize)
        return;
    const char* text = *record + kLabelTextHeaderSize;
    const size_t available = size_t(size - kLabelTextHeaderSize);
    const size_t length = strnlen(text, available);
    const size_t limit = std::min<size_t>({size_t(count) - 1, 255});
    const size_t n = toolbox_intl::UTF8CutLength(text, length, limit);
    std::memcpy(buffer, text, n);
    buffer[n] = 0;
}

OSErr RewrapLabel(ElementTableHandle table, int16_t index, int32_t newWidth)
{
    if (!table || !*table || index < 0 || index >= (*table)->capacity)
        return paramErr;
    ElementRec* e = ElementAt(table, index);
    newBaselineCalc = e->flags & kElemFlagNewBaseline;
    const int16_t key = e->attr.text.labelTextId;
    const TextElement attributes = e->attr.text;

    Handle record = GetLabelRecord(e);
    if (!record)
        return kListNoItem;
    char text[256];
    RecoverText(record, text, sizeof text);
    if (!MakeUnicodeLabel(text, &attributes, record, newWidth)) {
        DisposeHandle(record);
        return memFullErr;
    }
    LabelTextRec header;
    std::memcpy(&header, *record, sizeof header);
    SetupLabelElement(record, table, index, key, std::max(newWidth, header.width));
    const OSErr status = SetListItemHandle((*table)->textList, 0, key, record);
    DisposeHandle(record);
    return status;
}

void ResetLabelCounter(int16_t value) { rowCounter = value; }
