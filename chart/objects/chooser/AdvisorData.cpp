// AdvisorData.cpp - measuring the data a chart would be made from (see ChartAdvisor.h).
#include "chart/objects/chooser/ChartAdvisor.h"

#include "chart/engine/FormatList.h"
#include "chart/objects/ChartObjects.h"
#include "chart/objects/NewChart.h"
#include "chart/objects/SelectedChart.h"
#include "core/CellBlock.h"
#include "core/CellFormat.h"
#include "core/DocList.h"
#include "core/SparseList.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/outline/OutlineItems.h"
#include "toolbox/intl/DateWords.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

// Measures the data a chart would be made from and leaves the answer in cadi, which
// CharacterizeChartData also returns by value. For cells it takes a list of rectangles, sizes them
// without their label row and column, then reads the category labels, the series labels and last
// the values. The three range patterns start out set and are removed when the data contradicts
// them. The order counts: the label passes need the category and series counts, and the value pass
// may replace the style, shape and time kind that the labels suggested. Text sheets are measured
// from their outline instead.
ChartDataInfo cadi = {};

namespace {

// A rectangle with more rows than this is treated as whole columns and cut down to its used part
// in GetRowsAndCols.
constexpr int16_t kWholeColumnRows = 31990;
constexpr int16_t kStartPatterns = kPatternHiLo | kPatternHiLoClose | kPatternOHLC;

// When set, each column is a series and the rows are the categories; when clear, the two change
// places.
bool SeriesInColumns(const SheetRec* sheet) { return (sheet->flags & kSheetFlagSeriesInColumns) != 0; }

// A missing content, a position outside 0 to 32767 or a failed read gives a zeroed cell, which
// counts as empty. Positions come in as 32-bit sums and are checked before they are narrowed for
// CellGet.
CellValueRec ReadCell(const SheetRec* sheet, int32_t row, int32_t column)
{
    CellValueRec cell{};
    if (sheet->content && row >= 0 && column >= 0 && row <= 32767 && column <= 32767)
        if (CellGet(sheet->content, &cell, int16_t(row), int16_t(column)) != noErr)
            cell = CellValueRec{};
    return cell;
}

bool IsEmpty(const CellValueRec& c) { return !(c.flags & (kCellText | kCellNumber | kCellDate)); }
bool IsText(const CellValueRec& c) { return (c.flags & kCellText) != 0; }
bool IsDate(const CellValueRec& c)
{
    // A date is known by its flag or, for a number, by bit 0x8000 of its format.
    return (c.flags & kCellDate) || (!IsText(c) && !IsEmpty(c) && (uint16_t(c.n.format) & 0x8000));
}
// Dates count as numbers too, so their values take part in the order and pattern tests.
bool IsNumber(const CellValueRec& c) { return !IsEmpty(c) && !IsText(c); }

// The style a number cell's format gives: 2 currency-like, 1 scientific, else the style as it was.
int16_t StyleOf(const CellValueRec& c, int16_t style)
{
    // Handing back the old style lets a caller fold a whole range: the last cell with a telling
    // format decides, so currency followed by scientific ends as 1.
    if (!IsNumber(c) || (uint16_t(c.n.format) & 0x8000))
        return style;
    const int s = FormatNumberStyle(CellFormat(c.n.format));
    if (s == 1 || (s >= 7 && s <= 11))
        return 2;
    if (s == 3 || s == 4 || s == 13 || s == 14)
        return 1;
    return style;
}

// What one pass over a line of labels found. When the pass stopped at a text cell, the fields say
// nothing about the cells after it.
struct Walk {
    bool allEmpty = true;
    bool dates = false;
    int32_t stoppedAt = -1;   // the text cell that ended the walk; -1 none
};

// Walks the labels up to the first text cell, noting dates and, where the caller passes pointers
// for them, the number style and whether the values run one way. Either pointer may be null.
template <typename CellAt>
Walk WalkLabels(int32_t count, CellAt cellAt, int16_t* style, int16_t* order)
{
    Walk w;
    double previous = 0, difference = 0;
    int32_t numbers = 0;
    for (int32_t i = 0; i < count; ++i) {
        CellValueRec c = cellAt(i);
        if (!IsEmpty(c))
            w.allEmpty = false;
        if (IsDate(c))
            w.dates = true;
        if (IsText(c)) {
            w.stoppedAt = i;
            break;
        }
        // Empty cells are passed over, so the numbers on both sides of a gap are compared as
        // neighbours.
        if (!IsNumber(c))
            continue;
        if (style)
            *style = StyleOf(c, *style);
        if (numbers >= 1) {
            const double d = c.n.number - previous;
            // Two differences of opposite sign mean the values turn back: 1, 3, 2 gives 2 and -1,
            // product -2, so the order becomes 2. A repeated value gives difference 0, which is
            // not a turn. Three numbers are needed before the test can apply.
            if (numbers >= 2 && order && d * difference < 0)
                *order = 2;
            difference = d;
        }
        previous = c.n.number;
        ++numbers;
    }
    return w;
}

}  // namespace

// Changes the text in place and only touches a to z; accented letters stay as they are. Null is
// accepted.
void capstr(char* text)
{
    for (; text && *text; ++text)
        if (*text >= 'a' && *text <= 'z')
            *text = char(*text - 'a' + 'A');
}

// Looks for a day, month, quarter or half-day word anywhere in the text. The cell's text is put
// into capitals in place, so callers should pass a copy. The word list is built on the first call
// and kept, so a later change of the locale words is not seen. Matching is by substring: with MAY
// in the list, MAYBE counts as a date.
int16_t IsTextADateStr(CellValueRec* cell)
{
    static std::vector<std::string> words;
    static bool built = false;
    static bool usable = false;
    if (!built) {
        // Set before the words are checked, so that an unusable set is not tried again on each
        // call.
        built = true;
        const DateWordsRec locale = CurrentDateWords();
        size_t length = locale.months.empty() ? 0 : locale.months[0].size();
        // Without seven days and twelve months, or with a first month name over 10 bytes, no text
        // is taken for a date.
        usable = length <= 10 && locale.days.size() == 7 && locale.months.size() == 12;
        if (usable) {
            auto add = [](std::string w) {
                w.resize(std::min<size_t>(w.size(), 15));
                std::vector<char> buffer(w.begin(), w.end());
                buffer.push_back(0);
                capstr(buffer.data());
                // An empty word would be found in every text and turn all labels into dates.
                if (buffer[0])
                    words.emplace_back(buffer.data());
            };
            for (const std::string& d : locale.days)
                add(d);
            for (const std::string& m : locale.months)
                add(m);
            for (int q = 1; q <= 4; ++q)
                add("Q" + std::to_string(q));
            // The space after the word keeps letters inside a longer word, such as the AM in
            // EXAMPLE, from matching.
            if (!locale.am.empty())
                add(locale.am + " ");
            if (!locale.pm.empty())
                add(locale.pm + " ");
        }
    }
    if (!usable || !cell || !IsText(*cell))
        return 0;
    // strstr and capstr run to the terminator, so one is forced into the last byte first.
    cell->text[sizeof cell->text - 1] = 0;
    capstr(cell->text);
    for (const std::string& w : words)
        if (std::strstr(cell->text, w.c_str()))
            return 1;
    return 0;
}

// With a window, returns the rectangles its selected chart was gathered from; without one, the
// selection of the current sheet. The caller disposes of the pointer. A null result can still come
// with a valid sheetIndex: the index is set before text sheets are refused, and
// CharacterizeChartData relies on that to recognise them.
Ptr GetSelectionList(DocWindow window, int16_t* sheetIndex)
{
    *sheetIndex = -1;
    Handle notebook = GetCurrentNoteBook();
    const NoteBookRec* book = NotebookHeader(notebook);
    if (!book)
        return nullptr;
    std::vector<CellRect> rects;
    if (window) {
        const int16_t chartId = GetSelectedChart(window);
        if (chartId <= 0)
            return nullptr;
        ChartStuffRec stuff{};
        if (!GetChartStuff(&stuff, chartId))
            return nullptr;
        if (stuff.general.chartType == kChartTypeOrg || stuff.general.chartType == kChartTypeBullet)
            return nullptr;
        Handle gathers = GetGatherList();
        // A chart's gather entry is filed under its negated id; offset 0 means there is none.
        const int32_t entry = gathers ? GetItemOffset(gathers, 0, int16_t(-chartId)) : 0;
        const int32_t size = entry ? GetItemSize(gathers, entry, kGatherHeader) : 0;
        // The entry must hold a full header, since that many bytes are copied out of it below.
        if (size <= 4 || size < int32_t(sizeof(GatherHeaderRec)))
            return nullptr;
        std::vector<char> bytes(size_t(size), 0);
        if (GetListItem(gathers, entry, kGatherHeader, bytes.data(), size) != noErr)
            return nullptr;
        GatherHeaderRec header{};
        std::memcpy(&header, bytes.data(), sizeof header);
        *sheetIndex = SheetToIndex(notebook, header.sheetId);
        const SheetRec* sheet = NotebookSheetAt(notebook, *sheetIndex);
        if (!sheet || (sheet->flags & kSheetFlagText))
            return nullptr;
        rects.push_back(CellRect{header.top, header.left, header.bottom, header.right});
        const int32_t held = (size - int32_t(sizeof header)) / int32_t(sizeof(CellRect));
        // The header carries the first rectangle itself, so rectCount - 1 more should follow. The
        // clamp keeps the reading inside the entry: a count of 5 with room for 3 further
        // rectangles reads 3.
        const int32_t further = std::clamp<int32_t>(header.rectCount - 1, 0, held);
        for (int32_t i = 0; i < further; ++i) {
            CellRect r{};
            std::memcpy(&r, bytes.data() + sizeof header + size_t(i) * sizeof r, sizeof r);
            rects.push_back(r);
        }
    } else {
        *sheetIndex = book->currentSheetIndex;
        const SheetRec* sheet = NotebookSheetAt(notebook, *sheetIndex);
        if (!sheet || (sheet->flags & kSheetFlagText))
            return nullptr;
        rects.push_back(sheet->selection);
        // On a cell sheet this handle holds the further selected rectangles. On a text sheet it
        // holds the outline, so the text test above has to come first.
        if (IsValidHdl(sheet->extra)) {
            const int32_t n = int32_t(GetHandleSize(sheet->extra) / int32_t(sizeof(CellRect)));
            for (int32_t i = 0; i < n; ++i) {
                CellRect r{};
                std::memcpy(&r, *sheet->extra + size_t(i) * sizeof r, sizeof r);
                rects.push_back(r);
            }
        }
    }
    // The size is exactly the rectangles, because the caller gets their number back from
    // GetPtrSize.
    Ptr list = NewPtr(Size(rects.size() * sizeof(CellRect)));
    if (list)
        std::memcpy(list, rects.data(), rects.size() * sizeof(CellRect));
    return list;
}

// Counts the items with flag 0x2 in the first level-0 branch whose head has that flag, and reports
// them as the categories of a single series. Without an outline the count is 0.
void CharacterizeTextData(ChartDataInfo* info, const SheetRec* sheet)
{
    Handle outline = sheet && IsValidHdl(sheet->extra) ? sheet->extra : Handle();
    const int16_t items = outline ? std::max<int16_t>(OutlineItemCount(outline), 0) : 0;
    int16_t count = 0;
    bool inBranch = false;
    for (int16_t i = 0; i < items; ++i) {
        OutlineItemRec item{};
        if (!GetOutlineItem(outline, i, &item))
            break;
        if (item.level == 0) {
            // The next level-0 item ends the branch. Flagged items at levels 0, 1, 1, 0 give 3; an
            // unflagged head before the branch is skipped together with its children.
            if (inBranch)
                break;
            if (!(item.flags & 0x2))
                continue;
            inBranch = true;
        }
        if (inBranch && (item.flags & 0x2))
            ++count;
    }
    info->categoryCount = count;
    info->seriesCount = 1;
    info->valueCount = count;
    info->style = 2;
    info->grouping = 1;
    info->sizeClass = 1;
    info->shape = 1;
    info->timeKind = 1;
}

// Gives the rows and columns of data in rect, whose bounds are inclusive, without label row 0 and
// label column 0: rows 0 to 5 give 5. It may shorten rect itself, which later readers depend on.
// The label flags assume series in columns; the caller swaps them otherwise.
void GetRowsAndCols(const SheetRec* sheet, ChartDataInfo* info, CellRect* rect, int16_t* rows, int16_t* columns)
{
    // Worked out in 32 bits, as rows 0 to 32767 make 32768, one more than int16_t holds.
    int32_t r = int32_t(rect->bottom) - rect->top + 1;
    int32_t c = int32_t(rect->right) - rect->left + 1;
    if (r > kWholeColumnRows) {
        Rect area{rect->top, rect->left, rect->bottom, rect->right};
        if (sheet->content && CellLastInRect(sheet->content, 0xF0, &area) == 0) {
            r = area.bottom - rect->top + 1;
            rect->bottom = area.bottom;
        } else {
            // Nothing usable was found: the rectangle is turned inside out, bottom above top, so
            // that GetDataInfo counts no points and returns.
            r = c = 0;
            *rect = CellRect{1, 1, 0, 0};
        }
    }
    if (rect->left == 0 && c > 0) {
        info->categoryLabels = 1;
        --c;
    }
    if (rect->top == 0 && r > 0) {
        info->seriesNames = 1;
        --r;
    }
    *rows = int16_t(std::clamp<int32_t>(r, 0, 32767));
    *columns = int16_t(std::clamp<int32_t>(c, 0, 32767));
}

// Reads the labels of the first rectangle only, starting one cell past its corner, and sets style,
// shape and time kind from them. GetDataInfo runs later and may replace all three.
void GetCatLabelInfo(ChartDataInfo* info, const SheetRec* sheet, int16_t, const CellRect* list)
{
    const CellRect r = list[0];
    const bool down = SeriesInColumns(sheet);
    auto cellAt = [&](int32_t i) {
        return down ? ReadCell(sheet, r.top + 1 + i, r.left) : ReadCell(sheet, r.top, r.left + 1 + i);
    };
    info->timeKind = 1;
    // 8 means that no format has said anything yet; order 1 is a steady run, 2 one that turns
    // back.
    int16_t style = 8, order = 1;
    const Walk w = WalkLabels(info->categoryCount, cellAt, &style, &order);
    bool dates = w.dates;
    if (w.stoppedAt >= 0 || dates) {
        info->categoryLabels = 1;
        if (w.stoppedAt >= 0) {
            CellValueRec text = cellAt(w.stoppedAt);
            // Only the text that stopped the walk is tested for a date word. cellAt returns a
            // copy, so the sheet keeps its text unchanged.
            if (IsTextADateStr(&text))
                dates = true;
            else
                info->textCategories = 1;
        }
        order = dates ? 1 : 2;
        // The cells before the stopping text hold no text, so the search for a colon, as in 9:30,
        // can start there.
        for (int32_t i = std::max<int32_t>(w.stoppedAt, 0); i < info->categoryCount; ++i) {
            const CellValueRec c = cellAt(i);
            if (IsText(c) && std::strchr(c.text, ':')) {
                info->patternFlags |= kPatternTimes;
                break;
            }
        }
    } else if (w.allEmpty) {
        // Plain numbers reach neither branch and keep the flag that GetRowsAndCols set from the
        // position.
        info->categoryLabels = 0;
    }
    info->style = style;
    info->shape = order;
    // Labels with times keep the style found and time kind 1 even when dates were seen.
    if (dates && !(info->patternFlags & kPatternTimes)) {
        info->style = 2;
        info->timeKind = 3;
    }
}

// Does for the series names what GetCatLabelInfo does for the categories, without style or order.
// It must run after that function, which resets timeKind to 1 and would wipe out a 3 set here.
void GetSerLabelInfo(ChartDataInfo* info, const SheetRec* sheet, int16_t, const CellRect* list)
{
    const CellRect r = list[0];
    const bool down = SeriesInColumns(sheet);
    auto cellAt = [&](int32_t j) {
        return down ? ReadCell(sheet, r.top, r.left + 1 + j) : ReadCell(sheet, r.top + 1 + j, r.left);
    };
    const Walk w = WalkLabels(info->seriesCount, cellAt, nullptr, nullptr);
    if (w.stoppedAt >= 0 || w.dates)
        info->seriesNames = 1;
    else if (w.allEmpty)
        info->seriesNames = 0;
    if (w.dates)
        info->timeKind = 3;
}

// Checks whether each group of neighbouring series can be a range: high and low, high, low and
// close, or four price values. A rowStep other than 0 means the points run down the rows. Flags
// are only ever removed, and one text cell in the values removes all three.
void GetRangeInfo(ChartDataInfo*, const SheetRec* sheet, int16_t points, int16_t series, int16_t firstRow,
                  int16_t rowStep, int16_t firstColumn, int16_t columnStep, int16_t* flags)
{
    // Series s, point p: rows step with the points when the series run down columns.
    auto cellAt = [&](int32_t s, int32_t p) {
        return rowStep ? ReadCell(sheet, firstRow + p * rowStep, firstColumn + s * columnStep)
                       : ReadCell(sheet, firstRow + s, firstColumn + p * columnStep);
    };
    auto clearAll = [&] { *flags &= int16_t(~(kPatternHiLo | kPatternHiLoClose | kPatternOHLC)); };
    if (series % 4 != 0)
        *flags &= int16_t(~kPatternOHLC);
    // The group width is that of the pattern to test first: 4, else 2, else 3 series.
    int16_t g = (*flags & kPatternOHLC) ? 4 : (*flags & kPatternHiLo) ? 2 : (*flags & kPatternHiLoClose) ? 3 : 0;
    if (g == 0)
        return;
    double v[4];
    auto read = [&](int32_t s, int32_t p, int16_t n) {
        for (int16_t k = 0; k < n; ++k) {
            const CellValueRec c = cellAt(s + k, p);
            if (IsText(c))
                return false;
            // An empty cell counts as 0, so a blank high beside a low of 5 rules the pattern out.
            v[k] = IsNumber(c) ? c.n.number : 0;
        }
        return true;
    };
    if (g == 4) {
        for (int32_t s = 0; s < series; s += 4)
            for (int32_t p = 0; p < points; ++p) {
                if (!read(s, p, 4)) {
                    clearAll();
                    return;
                }
                // The third value of a group may not exceed the second: 10, 12, 13, 11 fails as 13
                // is above 12. The break leaves only this group's points; later groups are still
                // read, and text in them still clears everything.
                if (v[2] > v[1]) {
                    *flags &= int16_t(~kPatternOHLC);
                    break;
                }
            }
        // Four-series data is then tested again in pairs for high and low.
        g = 2;
    }
    for (int32_t s = 0; s < series; s += g)
        for (int32_t p = 0; p < points; ++p) {
            if (!read(s, p, g)) {
                clearAll();
                return;
            }
            if (*flags & kPatternHiLo) {
                // The first of a pair must be the larger: 12, 9 keeps the pattern and 9, 12 drops
                // it. Reading goes on afterwards, since text further on clears the other flags
                // too.
                if (v[1] > v[0])
                    *flags &= int16_t(~kPatternHiLo);
            } else if ((*flags & kPatternHiLoClose) && g >= 3) {
                // The close must lie between low and high: 12, 9, 10 passes, while 12, 9, 13
                // fails.
                if (v[1] > v[0] || v[1] > v[2] || v[2] > v[0])
                    *flags &= int16_t(~kPatternHiLoClose);
            }
        }
}

// Runs once for each rectangle and adds to the same info, so a pattern dropped by one stays
// dropped for the rest. found is only ever set to true here, by the first number or date.
void GetDataInfo(ChartDataInfo* info, const SheetRec* sheet, int16_t, const CellRect* rect, bool* found)
{
    // Row 0 and column 0 hold labels and are left out of the values.
    const int16_t firstRow = rect->top == 0 ? 1 : rect->top;
    const int16_t firstColumn = rect->left == 0 ? 1 : rect->left;
    const bool down = SeriesInColumns(sheet);
    const int32_t points = down ? rect->bottom - firstRow + 1 : rect->right - firstColumn + 1;
    const int32_t series = down ? rect->right - firstColumn + 1 : rect->bottom - firstRow + 1;
    if (points <= 0 || series <= 0)
        return;
    // The number of series decides which patterns can fit: 6 is even and drops high-low-close, 3
    // drops the other two, and 5 leaves all of them to the value test.
    if (info->patternFlags & (kPatternHiLo | kPatternHiLoClose | kPatternOHLC)) {
        if (series % 2 == 0)
            info->patternFlags &= int16_t(~kPatternHiLoClose);
        else if (series % 3 == 0)
            info->patternFlags &= int16_t(~(kPatternHiLo | kPatternOHLC));
    }
    int16_t style = 8, grouping = 1, shape = 3;
    // Large data starts from other defaults: 120 values in 3 series give style 1, grouping 2 and
    // shape 2. The total of all rectangles counts, and a telling cell format can still change the
    // style.
    if (info->valueCount > 100) {
        style = 1;
        grouping = info->seriesCount % 3 == 0 ? 2 : 1;
        shape = 2;
    }
    if (info->patternFlags & (kPatternHiLo | kPatternHiLoClose)) {
        int16_t flags = info->patternFlags;
        if (down)
            GetRangeInfo(info, sheet, int16_t(points), int16_t(series), firstRow, 1, firstColumn, 1, &flags);
        else
            GetRangeInfo(info, sheet, int16_t(points), int16_t(series), firstRow, 0, firstColumn, 1, &flags);
        info->patternFlags = flags;
    }
    bool dates = false;
    for (int32_t s = 0; s < series; ++s)
        for (int32_t p = 0; p < points; ++p) {
            const CellValueRec c = down ? ReadCell(sheet, firstRow + p, firstColumn + s)
                                        : ReadCell(sheet, firstRow + s, firstColumn + p);
            if (IsEmpty(c))
                continue;
            if (IsDate(c))
                dates = true;
            if (IsText(c))
                continue;
            *found = true;
            style = StyleOf(c, style);
            if (c.n.number < 0)
                info->patternFlags |= kPatternNegative;   // so the scoring's exclusions of negative data apply
        }
    // 8 means the values said nothing about style, so the one from the labels stays.
    if (style != 8)
        info->style = style;
    info->grouping = grouping;
    // 24 values are class 1, 99 are class 2 and 100 are class 3.
    info->sizeClass = info->valueCount < 25 ? 1 : info->valueCount < 100 ? 2 : 3;
    info->shape = shape;
    // Comes last because dates among the values override the style and size class just chosen.
    if (dates) {
        info->style = 2;
        info->sizeClass = 2;
        info->timeKind = 3;
    }
}

ChartDataInfo CharacterizeChartData(bool* found)
{
    cadi = ChartDataInfo{};
    cadi.patternFlags = kStartPatterns;
    if (ChartProtoSheetID >= 0) {
        cadi.categoryCount = 1;
        cadi.seriesCount = 1;
        *found = true;
        return cadi;
    }
    const DocWindow window = GetCurrentDocumentWindow();
    int16_t index = -1;
    // Only a drawing window is passed on; otherwise the null window asks for the current sheet's
    // selection.
    Ptr list = GetSelectionList(window && IsDrawWindow(window) ? window : 0, &index);
    Handle notebook = GetCurrentNoteBook();
    const SheetRec* sheet = NotebookSheetAt(notebook, index);
    if (sheet && (sheet->flags & kSheetFlagText)) {
        cadi.source = 2;
        CharacterizeTextData(&cadi, sheet);
    } else if (sheet && list) {
        *found = false;
        const int16_t count = int16_t(std::min<Size>(GetPtrSize(list) / Size(sizeof(CellRect)), 32767));
        std::vector<CellRect> rects(static_cast<size_t>(count));
        std::memcpy(rects.data(), list, size_t(count) * sizeof(CellRect));
        int16_t rows = 0, columns = 0;
        CellValueRec corner1{}, corner2{};
        if (count > 0 && rects[0].bottom >= rects[0].top && rects[0].right >= rects[0].left) {
            GetRowsAndCols(sheet, &cadi, &rects[0], &rows, &columns);
            int32_t values = int32_t(rows) * columns;
            const bool down = SeriesInColumns(sheet);
            // Further rectangles add series and stretch the categories to the longest. With series
            // in columns, 5 by 2 and 4 by 1 give 5 categories, 3 series and 14 values.
            for (int16_t k = 1; k < count; ++k) {
                int16_t r = 0, c = 0;
                // The label flags of further rectangles go into a scratch copy, so that only the
                // first one decides them.
                ChartDataInfo scratch = cadi;
                GetRowsAndCols(sheet, &scratch, &rects[size_t(k)], &r, &c);
                if (down) {
                    rows = std::max(rows, r);
                    columns = int16_t(std::min<int32_t>(int32_t(columns) + c, 32767));
                } else {
                    columns = std::max(columns, c);
                    rows = int16_t(std::min<int32_t>(int32_t(rows) + r, 32767));
                }
                values += int32_t(r) * c;
            }
            cadi.valueCount = values;
            // Read after the rectangle has been trimmed. The corners let a selection of nothing
            // but a label cell still count as something to chart.
            corner1 = ReadCell(sheet, rects[0].top, rects[0].left);
            corner2 = ReadCell(sheet, rects[0].bottom, rects[0].right);
        }
        if ((rows >= 1 && columns >= 1) || !IsEmpty(corner1) || !IsEmpty(corner2)) {
            if (SeriesInColumns(sheet)) {
                cadi.categoryCount = rows;
                cadi.seriesCount = columns;
            } else {
                cadi.categoryCount = columns;
                cadi.seriesCount = rows;
                // GetRowsAndCols set the flags by position; they must carry their real roles
                // before the label passes correct them.
                std::swap(cadi.categoryLabels, cadi.seriesNames);
            }
            GetCatLabelInfo(&cadi, sheet, count, rects.data());
            GetSerLabelInfo(&cadi, sheet, count, rects.data());
            for (int16_t k = 0; k < count; ++k)
                GetDataInfo(&cadi, sheet, k, &rects[size_t(k)], found);
            // There are labels but no usable values: the chart is treated as one category by one
            // series, and as found.
            if ((cadi.categoryCount < 1 || cadi.seriesCount < 1 || !*found) &&
                (!IsEmpty(corner1) || !IsEmpty(corner2))) {
                cadi.categoryCount = 1;
                cadi.seriesCount = 1;
                *found = true;
            }
        }
    } else {
        *found = false;
    }
    if (list)
        DisposePtr(list);
    if (cadi.categoryCount <= 1 && cadi.seriesCount <= 1 && !*found) {
        cadi.categoryCount = 1;
        cadi.seriesCount = 1;
        cadi.valueCount = 1;
        cadi.categoryLabels = 0;
        cadi.textCategories = 0;
        cadi.seriesNames = 0;
        cadi.style = 2;
        cadi.grouping = 1;
        cadi.sizeClass = 3;
        cadi.shape = 1;
        cadi.patternFlags = kStartPatterns;
        *found = true;
        // Marks that stand-alone defaults were used because nothing was selected. The value is
        // negative, so the next call measures again.
        ChartProtoSheetID = -2;
    }
    return cadi;
}
