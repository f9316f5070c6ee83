// AdvisorScoring.cpp - scoring the collected templates against the data and the answers (see ChartAdvisor.h).
#include "chart/objects/chooser/ChartAdvisor.h"

#include "chart/objects/NewChart.h"
#include "chart/objects/chooser/TemplateCollection.h"
#include "formula/Sorting.h"
#include "framework/Alerts.h"
#include "toolbox/intl/ScriptManager.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"
#include "toolbox/resources/StringResources.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

// Ranks the collected chart templates by how well they suit the data and the five answers, and
// keeps the best as suggestions. The base table, read from a file or a resource into bctaHdl,
// describes each chart type; InitChartAdvisor then characterizes the data and builds ctlHdl, whose
// entries link a template to its table row. The table must come first, since those links depend on
// its row count. CalcChartAdvisor scores and sorts the entries and fills the sugChart arrays. A
// negative first answer selects the gallery instead, which filters and sorts the list and leaves
// the suggestions alone.
THandle<BaseChartAttrRec> bctaHdl;
int16_t numOfBaseChartTypes = 0;
THandle<ChartTypeListEntry> ctlHdl;
int16_t numOfChartTypes = 0;
ChartAdvisorSettings casCopy = {};
// The three sugChart arrays run in parallel, best suggestion first; after a ranking only the first
// numOfSuggestions elements belong to it.
int16_t sugChartIndex[kMaxSuggestions] = {};
int16_t sugChartScores[kMaxSuggestions] = {};
int16_t sugChartPICTs[kMaxSuggestions] = {};
int16_t numOfSuggestions = kMaxSuggestions;

namespace {

constexpr int32_t kRowSize = int32_t(sizeof(BaseChartAttrRec));
constexpr int16_t kTableFolderString = 23, kTableFileString = 24, kInterfaceTexts = 4000;
constexpr int32_t kMaxTableFile = 2 + kRowSize * kMaxBaseRows;

// Points into the handle's block, so it is fetched anew in each function rather than kept.
const TemplateDesc* Templates()
{
    return ChartFiller.handle ? reinterpret_cast<const TemplateDesc*>(*ChartFiller.handle) : nullptr;
}

// Null for a row outside the table, including the -1 that a chart type of 0 leads to. The scoring
// functions then leave the entry at 0.
const BaseChartAttrRec* Row(int16_t row)
{
    return bctaHdl && row >= 0 && row < numOfBaseChartTypes ? &(*bctaHdl)[row] : nullptr;
}

ChartTypeListEntry* Entries() { return ctlHdl ? &(*ctlHdl)[0] : nullptr; }

// The default branch also shuts out every type numbered from kChartTypeQCXBar upwards, so a new
// type with such a number is never suggested unless this changes.
bool NeverSuggested(int16_t t)
{
    switch (t) {
    case kChartTypeOrg: case kChartTypeBullet: case kChartTypeTable2: case kChartTypeVector: case kChartTypeXYVector:
    case kChartTypeCandle: case kChartTypeMatrixSingle: case kChartTypeMatrixMultiple: case kChartTypeRTVector:
    case kChartTypeProbability: case kChartTypeXYProbability: case kChartTypeBox:
        return true;
    default:
        return t >= kChartTypeQCXBar;
    }
}

bool ExcludedByNegatives(int16_t t)
{
    switch (t) {
    case kChartTypeArea: case kChartTypePie: case kChartTypeStackedPie: case kChartTypeTernary: case kChartTypeMultiPie:
    case kChartTypeBubble: case kChartTypeSpider: case kChartTypeTernary2: case kChartTypeWhisker:
    case kChartTypeHistogram: case kChartTypePareto: case kChartTypeOgive: case kChartTypeQCVariable:
        return true;
    default:
        return false;
    }
}

int16_t Sum16(int32_t v) { return int16_t(v); }

// The rows are checked before anything is resized, and bctaHdl is replaced only once the memory is
// there, so a refused table leaves the loaded one in use.
bool TakeRows(const BaseChartAttrRec* rows, int32_t count)
{
    if (!BaseTableUsable(rows, count))
        return false;
    Handle h = GetCAHdls(Handle(bctaHdl), Size(count) * kRowSize);
    if (!h)
        return false;
    bctaHdl = THandle<BaseChartAttrRec>(h);
    std::memcpy(*h, rows, size_t(count) * size_t(kRowSize));
    numOfBaseChartTypes = int16_t(count);
    return true;
}

// Returns 0 for no template. The limit of 32767 matches the number of entries InitChartAdvisor
// makes, as indexes are 16 bits wide.
int16_t TemplateType(int16_t index)
{
    const TemplateDesc* t = Templates();
    const int32_t count = ChartFiller.count;   // a copy: the packed record's field may be misaligned
    return t && index >= 0 && index < std::min<int32_t>(count, 32767) ? t[index].chartType : 0;
}

}  // namespace

// The product is formed in 32 bits, where two 16-bit factors always fit; the quotient is truncated
// toward zero and then cut to 16 bits. A zero divisor gives 0.
int16_t MulDiv(int16_t x, int16_t y, int16_t z)
{
    if (z == 0)
        return 0;
    return int16_t(int32_t(x) * int32_t(y) / z);
}

// Here a is the wanted value and b the measured one. Operators 0 to 4 give 100 or 0; 5 to 9 fall
// off with distance and can go negative. Operator 5 with a = 10 gives 100 for b = 9, 200 * 8 / 10
// - 100 = 60 for 12 and 0 for 15.
int16_t GetTruth(int16_t op, int16_t a, int16_t b)
{
    // Capping b at twice a bounds the penalty for overshooting: with a = 10, operator 5 goes no
    // lower than -100 however large b is. With a = 0 there is no cap, and the MulDiv operators
    // give -100 when their test fails.
    if (op > 4 && a != 0 && int32_t(b) >= 2 * int32_t(a))
        b = int16_t(2 * a);
    const int16_t absA = int16_t(std::abs(int32_t(a)));
    switch (op) {
    case 0: return 100;
    case 1: return b < a ? 100 : 0;
    case 2: return b == a ? 100 : 0;
    case 3: return a != 0 && b % a == 0 ? 100 : 0;
    case 4: return b > a ? 100 : 0;
    case 5: return b < a ? 100 : Sum16(MulDiv(200, int16_t(2 * a - b), absA) - 100);
    case 6: return b == a ? 100 : Sum16(100 - 100 * std::abs(int32_t(b) - a));
    case 7: return b > a ? 100 : Sum16(MulDiv(200, b, absA) - 100);
    case 8: return b <= a ? 100 : Sum16(MulDiv(200, int16_t(2 * a - b), absA) - 100);
    case 9: return b >= a ? 100 : Sum16(MulDiv(200, b, absA) - 100);
    default: return 0;
    }
}

// More than kFallbackRow rows are demanded because InitChartAdvisor points types beyond the table
// at that row. Rule operators must be ones GetTruth knows.
bool BaseTableUsable(const BaseChartAttrRec* rows, int32_t count)
{
    if (!rows || count <= kFallbackRow || count > kMaxBaseRows)
        return false;
    for (int32_t i = 0; i < count; ++i) {
        if (!IsChartType(rows[i].chartType))
            return false;
        for (const BaseRule& rule : rows[i].rules)
            if (rule.op < 0 || rule.op > 9)
                return false;
    }
    return true;
}

// When resizing fails the result is null but the old block still belongs to the caller, so the
// result must be tested before it replaces the caller's handle.
Handle GetCAHdls(Handle handle, Size bytes)
{
    if (!handle)
        return NewHandleClear(bytes);
    SetHandleSize(handle, bytes);
    return MemError() == noErr ? handle : Handle();
}

// Expects a 16-bit row count followed by the rows and returns 0 for success. The rows start at
// offset 2, so they are copied into a vector to be properly aligned.
int16_t ReadBaseChartTable(const void* bytes, int32_t size)
{
    if (!bytes || size < 2 || size > kMaxTableFile)
        return 1;
    int16_t n = 0;
    std::memcpy(&n, bytes, 2);
    if (n <= kFallbackRow || n > kMaxBaseRows || size != 2 + kRowSize * n)
        return 1;   // too few rows to hold row 14, too many, or a count the size does not agree with
    std::vector<BaseChartAttrRec> rows(static_cast<size_t>(n));
    std::memcpy(rows.data(), static_cast<const char*>(bytes) + 2, size_t(n) * size_t(kRowSize));
    return TakeRows(rows.data(), n) ? 0 : 1;
}

// With sub false this is the share folder itself, with true the folder inside it named by the
// string list. *folder is written only when the directory exists.
bool LookForCAFolder(bool sub, std::string* folder)
{
    std::string path = ShareFolderPath();
    if (sub) {
        Str255 name{};
        GetIndString(name, kInterfaceTexts, kTableFolderString);
        if (name[0] == 0)
            return false;
        path += "/" + std::string(reinterpret_cast<const char*>(name + 1), name[0]);
    }
    struct stat st{};
    if (stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    *folder = path;
    return true;
}

int16_t ReadQVBaseChartAttributes()
{
    Str255 name{};
    GetIndString(name, kInterfaceTexts, kTableFileString);
    if (name[0] == 0)
        return 1;
    const std::string file(reinterpret_cast<const char*>(name + 1), name[0]);
    // A name with a slash would lead out of the folder being searched, so it counts as no table.
    if (file.find('/') != std::string::npos)
        return 1;
    for (bool sub : {false, true}) {
        std::string folder;
        if (!LookForCAFolder(sub, &folder))
            continue;
        const std::string path = folder + "/" + file;
        struct stat st{};
        if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        // The first folder holding a regular file of this name decides: if that file can't be
        // opened or is refused, the second folder is not tried.
        FILE* f = std::fopen(path.c_str(), "rb");
        if (!f)
            return 1;
        // At most one byte past the largest table is read: a longer file is refused by its size.
        std::vector<char> bytes(size_t(kMaxTableFile) + 1);
        const size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        return ReadBaseChartTable(bytes.data(), int32_t(got));
    }
    return 1;
}

int16_t UseDefaultCAS()
{
    Handle resource = GetResource(kBaseTableType, kBaseTableID);
    if (!resource)
        return 0;
    const Size size = GetHandleSize(resource);
    // The resource has no leading count, so the number of rows comes from its size, which must be
    // a whole multiple of the row size. Returns 1 for success, unlike ReadQVBaseChartAttributes.
    if (size % kRowSize != 0)
        return 0;
    const int32_t n = int32_t(size / kRowSize);
    std::vector<BaseChartAttrRec> rows(size_t(std::max<int32_t>(n, 0)));
    if (n > 0)
        std::memcpy(rows.data(), *resource, size_t(n) * size_t(kRowSize));
    return TakeRows(rows.data(), n) ? 1 : 0;
}

int16_t InitChartAdvisor()
{
    bool found = true;
    CharacterizeChartData(&found);
    if (cadi.categoryCount < 1 || cadi.seriesCount < 1 || !found) {
        OKAlert(kAdvisorNoDataAlert);
        return 0;
    }
    const int32_t collected = ChartFiller.count;
    const int16_t records = int16_t(std::min<int32_t>(collected, 32767));
    // At least one entry is allocated, so ctlHdl exists even when no templates were collected.
    Handle h = GetCAHdls(Handle(ctlHdl), std::max<Size>(Size(records), 1) * Size(sizeof(ChartTypeListEntry)));
    if (!h)
        return 0;
    ctlHdl = THandle<ChartTypeListEntry>(h);
    numOfChartTypes = records;
    const TemplateDesc* t = Templates();
    for (int16_t i = 0; i < records; ++i) {
        ChartTypeListEntry& e = (*ctlHdl)[i];
        e.templateIndex = i;
        // Types count from 1 and rows from 0: type 3 uses row 2. With 20 rows, type 25 falls back
        // to kFallbackRow.
        e.baseRow = t[i].chartType <= numOfBaseChartTypes ? int16_t(t[i].chartType - 1) : kFallbackRow;
        // Source is 1 without a library reference and 2 with one; the advisor mark overrides both
        // with 3.
        e.source = t[i].libraryRef != 0 ? 2 : 1;
        if (t[i].flags & kTemplateAdvisorMark)
            e.source = 3;
        e.score = 0;
    }
    cadi.source = 0;
    return 1;
}

// Emptying the handles makes InitChartAdvisorDialog load afresh. The picture numbers are cleared
// too, as the next ranking compares itself with them.
void DeleteChartAdvisor()
{
    if (bctaHdl)
        DisposeHandle(Handle(bctaHdl));
    if (ctlHdl)
        DisposeHandle(Handle(ctlHdl));
    bctaHdl = THandle<BaseChartAttrRec>();
    ctlHdl = THandle<ChartTypeListEntry>();
    numOfBaseChartTypes = 0;
    numOfChartTypes = 0;
    std::memset(sugChartIndex, 0, sizeof sugChartIndex);
    std::memset(sugChartScores, 0, sizeof sugChartScores);
    std::memset(sugChartPICTs, 0, sizeof sugChartPICTs);
    numOfSuggestions = kMaxSuggestions;
}

// The score is a sum of matches, mostly 100 each. Every early return leaves 0, which
// CalcChartAdvisor reads as not to be suggested.
void CalcChartValue(const ChartAdvisorSettings* s, const ChartDataInfo* d, ChartTypeListEntry* entry, int16_t)
{
    entry->score = 0;
    const BaseChartAttrRec* b = Row(entry->baseRow);
    const int16_t t = TemplateType(entry->templateIndex);
    if (!b || t == 0)
        return;   // a type with no row gets no score
    const int16_t* a = s->answers;
    // A negative source means there is no data to judge, and the tests and bonuses under this flag
    // are skipped.
    const bool data = d->source >= 0;
    int32_t score = 0;
    if ((a[1] != 3 && a[1] != b->dimension) || NeverSuggested(t))
        return;
    if (data) {
        if (d->seriesCount == 0)
            return;
        if ((d->patternFlags & kPatternNegative) && ExcludedByNegatives(t))
            return;
        // These types need their pattern in the data and are dropped without it; with it, the
        // bonus lifts them above general types. The spider type below only gains from its pattern
        // and does not require it.
        if (t == kChartTypeHiLo) {
            if (!(d->patternFlags & kPatternHiLo))
                return;
            score += 800;
        }
        if (t == kChartTypeWhisker) {
            if (!(d->patternFlags & kPatternOHLC))
                return;
            score += 800;
        }
        if (t == kChartTypeRange) {
            if (!(d->patternFlags & kPatternHiLoClose))
                return;
            score += 300;
        }
        if (t == kChartTypeSpider && (d->patternFlags & kPatternTimes))
            score += 800;
    }
    // The first answer weighs five times as much as a plain match. Answer 2 gives 500 for data
    // kind 2, 0 for kind 3 and -500 for kind 4; answer 1 gives 0 for kind 4, since GetTruth caps
    // that at 2.
    if (a[0] == 1 || a[0] == 2)
        score += 5 * GetTruth(6, a[0], b->dataKind);
    else if (a[0] == 3)
        score += b->dataKind == 4 ? 500 : -500;
    else if (a[0] == 4)
        score += b->dataKind < 3 ? 500 : 0;
    score += GetTruth(6, a[2], b->answer3);
    const int16_t source = GetTruth(6, a[3], entry->source);
    score += source;
    // For dimension 2 the source counts twice and gains 100 more: a match brings 100 + 200 = 300
    // instead of 100.
    if (a[3] > 1 && b->dimension == 2)
        score += source + 100;
    if (a[4] != 3)
        score += b->answer5 == 3 ? 100 : GetTruth(6, a[4], b->answer5);
    if (data) {
        // Rules 0 and 1 test the series count, 2 and 3 the category count, which leaves room for a
        // lower and an upper bound on each.
        const int16_t measures[4] = {d->seriesCount, d->seriesCount, d->categoryCount, d->categoryCount};
        for (int k = 0; k < 4; ++k) {
            const int16_t v = GetTruth(b->rules[k].op, b->rules[k].value, measures[k]);
            // A rule with soft 0 is a condition: anything short of a full 100 drops the type.
            // Other rules only add their graded value, which may be negative.
            if (b->rules[k].soft == 0 && v < 100)
                return;
            score += v;
        }
        // The count is saturated: cut to 16 bits, a large selection would wrap to a small or negative one.
        const int32_t values = d->valueCount;
        score += GetTruth(5, b->valueLimit, int16_t(std::min<int32_t>(values, 32767)));
    }
    if (a[4] != 3)
        score += GetTruth(2, d->shape, b->answer5);
    if (data) {
        if (d->categoryLabels == 1 && b->labelWish == 1)
            score += 100;
        if (d->timeKind == 3)
            score += GetTruth(6, 3, b->dateValue);
        // The 201 points taken off outweigh two full matches of 100, so these types need a clear
        // lead to come first.
        if (t == kChartTypePolar || t == kChartTypeTernary || t == kChartTypeBubble || t == kChartTypeSpider)
            score -= 201;
    }
    entry->score = int16_t(score);
}

// The gallery filters instead of grading: an entry passes with 300 or stays at 0. The dimension
// must match exactly; answer 3 does not mean any dimension here.
void CalcPlotDialogValue(const ChartAdvisorSettings* s, const ChartDataInfo*, ChartTypeListEntry* entry, int16_t)
{
    entry->score = 0;
    const BaseChartAttrRec* b = Row(entry->baseRow);
    const int16_t t = TemplateType(entry->templateIndex);
    if (!b || t == 0 || t == kChartTypeOrg || t == kChartTypeBullet || t == kChartTypeQCXBar || t == kChartTypeQCRS)
        return;
    // The negated first answer is a bit mask of data kinds. An answer of -3 gives mask 3, which
    // accepts kinds 1, 2 and 3, and also kind 8 through the second test; kind 4 is refused.
    const int16_t m = int16_t(-s->answers[0]);
    if ((m & b->dataKind) == 0 && !((m & 3) && b->dataKind == 8))
        return;
    if (s->answers[1] != b->dimension || (s->answers[3] & entry->source) == 0)
        return;
    // extra holds one bit per category, so category 5 needs the bit worth 32. The range is tested
    // first because shifting a 32-bit value by 32 or more is undefined.
    if (b->category < 0 || b->category > 31 || !(uint32_t(s->extra) & (1u << b->category)))
        return;
    entry->score = 300;
}

int16_t CACompare(int16_t answer, int16_t x, int16_t y)
{
    if (x == y)
        return 0;
    return x == answer ? -1 : 1;
}

// i and j are positions in the list, not template indexes; a negative result puts i first. Equal
// scores are settled by the answers in their order, then by the label wish, and last by name.
int16_t ChartTypeCompare(int16_t i, int16_t j)
{
    const ChartTypeListEntry* e = Entries();
    if (e[i].score != e[j].score)
        return e[i].score > e[j].score ? -1 : 1;
    const BaseChartAttrRec* x = Row(e[i].baseRow);
    const BaseChartAttrRec* y = Row(e[j].baseRow);
    if (x && y) {
        const int16_t* a = casCopy.answers;
        const int16_t pairs[6][3] = {{a[0], x->dataKind, y->dataKind},     {a[1], x->dimension, y->dimension},
                                     {a[2], x->answer3, y->answer3},       {a[3], x->sourceValue, y->sourceValue},
                                     {a[4], x->answer5, y->answer5},
                                     {int16_t(cadi.categoryLabels ? 1 : 2), x->labelWish, y->labelWish}};
        for (const auto& p : pairs)
            if (const int16_t c = CACompare(p[0], p[1], p[2]))
                return c;
    }
    const TemplateDesc* t = Templates();
    // The two false arguments make RelString ignore case and diacritical marks.
    const int16_t order = RelString(t[e[i].templateIndex].name, t[e[j].templateIndex].name, false, false);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// Passing gallery entries all score 300, so the score merely moves the refused ones to the end.
// Category and chart type then keep related templates together.
int16_t ChartTypeCompare2(int16_t i, int16_t j)
{
    const ChartTypeListEntry* e = Entries();
    if (e[i].score != e[j].score)
        return e[i].score > e[j].score ? -1 : 1;
    const BaseChartAttrRec* x = Row(e[i].baseRow);
    const BaseChartAttrRec* y = Row(e[j].baseRow);
    if (x && y && x->category != y->category)
        return x->category < y->category ? -1 : 1;
    const int16_t ti = TemplateType(e[i].templateIndex), tj = TemplateType(e[j].templateIndex);
    if (ti != tj)
        return ti < tj ? -1 : 1;
    if (x && y)
        if (const int16_t c = CACompare(casCopy.answers[2], x->answer3, y->answer3))
            return c;
    const TemplateDesc* t = Templates();
    const int16_t order = RelString(t[e[i].templateIndex].name, t[e[j].templateIndex].name, false, false);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

namespace {
void SwapEntries(int16_t i, int16_t j) { std::swap(Entries()[i], Entries()[j]); }
int16_t AdvisorOrder(int16_t i, int16_t j) { return ChartTypeCompare(i, j); }
int16_t GalleryOrder(int16_t i, int16_t j) { return ChartTypeCompare2(i, j); }
}  // namespace

int16_t SortChartTypeList(int16_t count)
{
    // The order depends on the sign in casCopy, not on the caller's settings, so casCopy must be
    // set before sorting.
    if (ctlHdl)
        DoShellSort(count, casCopy.answers[0] >= 0 ? AdvisorOrder : GalleryOrder, SwapEntries);
    return 1;
}

int16_t CalcChartAdvisor(ChartAdvisorSettings* settings, int16_t update)
{
    const int16_t before = numOfSuggestions;
    if (update)
        UpdateCAS(settings, &cadi);
    casCopy = *settings;
    if (!ctlHdl || !bctaHdl || !Templates())
        return 0;
    const bool advisor = casCopy.answers[0] > 0;
    for (int16_t i = 0; i < numOfChartTypes; ++i) {
        if (advisor)
            CalcChartValue(&casCopy, &cadi, &Entries()[i], i);
        else
            CalcPlotDialogValue(&casCopy, &cadi, &Entries()[i], i);
    }
    SortChartTypeList(numOfChartTypes);
    // The gallery stops here with its sorted list, and the suggestions of the last advisor ranking
    // remain untouched.
    if (casCopy.answers[0] < 0)
        return 0;
    const ChartTypeListEntry* e = Entries();
    // When the two best scores are equal, every entry sharing that score gets the tieBonus of its
    // row, and a second sort puts them in their new order.
    if (numOfChartTypes >= 2 && e[0].score != 0 && e[0].score == e[1].score) {
        const int16_t top = e[0].score;
        if (advisor)
            for (int16_t i = 0; i < numOfChartTypes && Entries()[i].score == top; ++i)
                if (const BaseChartAttrRec* b = Row(Entries()[i].baseRow))
                    Entries()[i].score = int16_t(Entries()[i].score + b->tieBonus);
        SortChartTypeList(numOfChartTypes);
    }
    bool changed = false;
    int16_t taken = 0;
    const int16_t top = numOfChartTypes > 0 ? Entries()[0].score : 0;
    const TemplateDesc* t = Templates();
    for (int16_t i = 0; i < kMaxSuggestions && i < numOfChartTypes; ++i) {
        const ChartTypeListEntry& entry = Entries()[i];
        // The list is sorted, so the first entry that fails ends the search. With a best score of
        // 1200, entries below 300 are left out; a negative best score yields no suggestions at
        // all.
        if (entry.score == 0 || entry.score < top / 4)
            break;
        sugChartIndex[i] = entry.templateIndex;
        sugChartScores[i] = entry.score;
        const int16_t picture = t[entry.templateIndex].itemId;
        // A change is judged by picture number and count, not by score, so new scores in the same
        // order cause no redraw.
        if (sugChartPICTs[i] != picture)
            changed = true;
        sugChartPICTs[i] = picture;
        ++taken;
    }
    numOfSuggestions = taken;
    return taken != before || changed ? 1 : 0;
}

int16_t SortPlotGallery(ChartAdvisorSettings* settings)
{
    CalcChartAdvisor(settings, 0);
    if (settings->answers[0] > 0)
        return numOfSuggestions;
    int16_t n = 0;
    // Sorting has put the passing entries in front, so the count up to the first 0 tells the
    // caller how many leading entries of ctlHdl make up the gallery.
    while (n < numOfChartTypes && Entries()[n].score != 0)
        ++n;
    return n;
}
