// BulletText.cpp - bullet text; see the header for what is built.
#include "text/BulletText.h"

#include "drawing/core/DrawingSetup.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Tracking.h"
#include "drawing/elements/ElementClass.h"
#include "framework/ClassMessages.h"
#include "shell/preferences/Preferences.h"
#include "text/TextElementClass.h"
#include "text/TextEnginePrivate.h"
#include "text/richtext/AttributedText.h"
#include "framework/Utilities.h"
#include "toolbox/display/DisplayBackend.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Keeps bullet text as plain text whose ruler handle carries an extra block: a format per level,
// one record per paragraph with its level and bullet style, and trailing data. Edits to the
// paragraph records take the ruler apart with ReadRuler, change the copy and store it whole with
// WriteRuler, which lays nothing out. A return ends a paragraph, so records and returns have to
// stay matched; InsertBulletRecs and DeleteBulletRecs adjust the records for an edit.
// SetBulletContents replaces text and levels together and has ResetBulletFormats rebuild the
// format runs. TXBulletClass ties this to element messages and leaves the rest to TXClass.
constexpr int32_t kLevelStep = 2304;   // 9 points
constexpr char kCR = 13, kTab = 9;
// The block follows the RuleRecord directly and the paragraph records follow the block head. The
// trailing data comes after the last record, so its position depends on the count.
constexpr Size kHeadAt = Size(sizeof(RuleRecord));
constexpr Size kRecordsAt = kHeadAt + Size(sizeof(BulletBlockHead));

// A bullet text's ruler, taken apart; valid only when the block lies within the ruler.
struct BulletRuler {
    RuleRecord head{};
    BulletBlockHead block{};
    std::vector<BulletParaRec> paragraphs;
    std::string trailing;
};

// The block head of a bullet ruler whose block, records and trailing data lie within it.
bool ReadBlock(Handle ruler, BulletBlockHead* block)
{
    // The size test comes first because the block head itself is copied out of the handle next.
    if (!IsValidHdl(ruler) || GetHandleSize(ruler) < kRecordsAt)
        return false;
    std::memcpy(block, *ruler + kHeadAt, sizeof *block);
    // The sum is made in 64 bits so that a huge trailingLength cannot wrap round and pass as
    // fitting. A count of 0 is refused: a bullet text has at least one paragraph, even when empty.
    return block->count >= 1 && block->trailingLength >= 0
        && int64_t(kRecordsAt) + int64_t(sizeof(BulletParaRec)) * block->count + block->trailingLength
               <= int64_t(GetHandleSize(ruler));
}

// Answers false for text without the bullet flag as well as for a damaged block, so callers use it
// as the test for bullet text. Everything is copied out, so the result stays valid when handles
// move later. On false, out may be partly filled.
bool ReadRuler(TXHandle text, BulletRuler* out)
{
    if (!IsValidHdl(text) || GetHandleSize(text) < Size(sizeof(TXRec)) || !((**text).flags & kTXFlagBullet))
        return false;
    Handle ruler = (**text).hRuler;
    if (!ReadBlock(ruler, &out->block))
        return false;
    std::memcpy(&out->head, *ruler, sizeof out->head);
    const int32_t count = out->block.count;
    out->paragraphs.resize(size_t(count));
    std::memcpy(out->paragraphs.data(), *ruler + kRecordsAt, sizeof(BulletParaRec) * size_t(count));
    out->trailing.assign(*ruler + kRecordsAt + sizeof(BulletParaRec) * size_t(count), size_t(out->block.trailingLength));
    return true;
}

// Writes the ruler back into the record's ruler handle (no layout).
OSErr WriteRuler(TXHandle text, BulletRuler& r)
{
    // The count is stored in 8 bits, so callers hold the number of paragraphs within
    // kMaxBulletParagraphs before they get here.
    r.block.count = uint8_t(r.paragraphs.size());
    r.block.trailingLength = int32_t(r.trailing.size());
    // The new ruler is put together outside the handle, which is then resized once. If the resize
    // fails, the old contents have not been written over.
    std::string bytes(reinterpret_cast<const char*>(&r.head), sizeof r.head);
    bytes.append(reinterpret_cast<const char*>(&r.block), sizeof r.block);
    bytes.append(reinterpret_cast<const char*>(r.paragraphs.data()), sizeof(BulletParaRec) * r.paragraphs.size());
    bytes += r.trailing;
    Handle ruler = (**text).hRuler;
    SetHandleSize(ruler, Size(bytes.size()));
    if (MemError() != noErr)
        return memFullErr;
    // The handle is dereferenced only after the resize, since SetHandleSize can move its block.
    std::memcpy(*ruler, bytes.data(), bytes.size());
    return noErr;
}

// Levels run from 0 to kBulletLevels - 1. Stored levels pass through here before they index the
// level table, so a level out of range takes the nearest valid entry.
int16_t ClampLevel(int16_t level) { return std::clamp<int16_t>(level, 0, kBulletLevels - 1); }

// The default ruler of a bullet text: head with no tabs and level 0's first-line indent as left margin.
BulletRuler DefaultRuler()
{
    BulletRuler r;
    uint8_t block[kBulletDefaultBlockSize];
    // MakeBulletDefaults fills a flat buffer holding the block head and one paragraph record,
    // which is why the two parts are copied out separately.
    MakeBulletDefaults(block);
    std::memcpy(&r.block, block, sizeof r.block);
    r.paragraphs.resize(1);
    std::memcpy(r.paragraphs.data(), block + sizeof(BulletBlockHead), sizeof(BulletParaRec));
    r.head = TXDefaultRuler();
    r.head.tabCount = 0;
    r.head.leftMargin = r.block.levels[0].firstIndent;
    return r;
}

// Returns in bytes [from, to) of the record's text.
int32_t CountReturns(TXHandle text, int32_t from, int32_t to)
{
    const char* bytes = *(**text).hText;
    const int32_t length = (**text).textLength;   // a copy: the record's field is not aligned for a reference
    // Positions outside the text are pulled in, and a range that ends before it starts counts 0.
    // With "A" return "B", the range 0 to 2 counts 1, which is also the index of the paragraph at
    // position 2.
    from = std::clamp(from, 0, length);
    to = std::clamp(to, from, length);
    return int32_t(std::count(bytes + from, bytes + to, kCR));
}

}  // namespace

// A level outside the table takes the character of the nearest end: level 7 gives 114, the same as
// level 4.
void SetDefaultBulletStyle(BulletStyle* style, int16_t level)
{
    static constexpr int16_t kCharacters[kBulletLevels] = {113, 116, 115, 117, 114};
    *style = BulletStyle{kCharacters[ClampLevel(level)], -1, 12, 120, 0};
}

// The buffer must hold kBulletDefaultBlockSize bytes, all of which are cleared first. Without
// preferences the level texts start from a zeroed TextElement; the size is set per level either
// way.
void MakeBulletDefaults(void* block)
{
    std::memset(block, 0, kBulletDefaultBlockSize);
    BulletBlockHead head{};
    head.one = 1;
    static constexpr int8_t kSizes[kBulletLevels] = {12, 10, 10, 10, 10};
    const TextElement text = currentPrefs ? (**currentPrefs).drawingText : TextElement{};
    for (int16_t level = 0; level < kBulletLevels; ++level) {
        BulletLevelRec& l = head.levels[level];
        // Each level moves in by one step, with its text one step past the bullet. Level 0 has its
        // bullet at 2304 (9 points) and its text at 4608 (18 points); level 2 has 6912 and 9216.
        l.bulletIndent = kLevelStep * (level + 1);
        l.firstIndent = l.restIndent = kLevelStep * (level + 2);
        SetDefaultBulletStyle(&l.style, level);
        l.text = text;
        l.text.size = kSizes[level];
        l.value50 = 100;
    }
    head.count = 1;
    BulletParaRec first{0, head.levels[0].style};
    std::memcpy(block, &head, sizeof head);
    std::memcpy(static_cast<char*>(block) + sizeof head, &first, sizeof first);
}

// Compares tabbed input with stored text that has no leading tabs, checking the tabs counted in
// each line against the paragraph's level. With "A" return "B" stored at levels 0 and 1, the input
// "A" return tab "B" return matches.
Boolean TextEqual(const char* current, const char* newText, int32_t currentLength, int32_t newLength,
                  const BulletParaRec* paragraphs, int16_t count)
{
    if (newLength < currentLength || count < 1)
        return false;
    int32_t tabs = 0, j = 0;
    int16_t p = 0;
    // The last character of the input is left out of the comparison, being the place of a closing
    // return. SetBulletContents passes the current length plus 1 to allow for it.
    for (int32_t i = 0; i < newLength - 1; ++i) {
        const char c = newText[i];
        if (c == kTab) {
            ++tabs;
            continue;
        }
        if (j >= currentLength || current[j] != c)
            return false;
        ++j;
        if (c == kCR) {
            // The paragraph's level is checked at its return, once its tabs are all counted. The
            // second test keeps p inside the records when the input has more lines than there are
            // paragraphs.
            if (tabs != paragraphs[p].level || p + 1 >= count)
                return false;
            tabs = 0;
            ++p;
        }
    }
    return tabs == paragraphs[p].level;
}

// Works in place and answers the new length; the text can only shrink, so writing never overtakes
// reading. "A" return tab tab "B" return becomes "A" return "B", length 3, with levels 0 and 2.
// One closing return is dropped so that it does not start an empty paragraph.
int32_t StripTabsAndMakeIndents(char* text, int32_t length, uint8_t levels[256])
{
    std::memset(levels, 0, 256);
    if (length > 0 && text[length - 1] == kCR)
        --length;
    int32_t out = 0, paragraph = 0;
    bool atStart = true;
    for (int32_t i = 0; i < length; ++i) {
        const char c = text[i];
        // Only tabs at the start of a paragraph count as indents; later ones stay in the text.
        // Counts stop at 255 and are not cut to the valid levels here, which is left to the code
        // that stores them.
        if (atStart && c == kTab) {
            if (paragraph < 256 && levels[paragraph] < 255)
                ++levels[paragraph];
            continue;
        }
        atStart = c == kCR;
        if (atStart)
            ++paragraph;
        text[out++] = c;
    }
    return out;
}

// The caller provides room for as many records as the block counts. Neither output is touched when
// the answer is false.
bool GetBulletBlock(TXHandle text, BulletBlockHead* head, BulletParaRec* paragraphs)
{
    BulletRuler r;
    if (!ReadRuler(text, &r))
        return false;
    *head = r.block;
    std::copy(r.paragraphs.begin(), r.paragraphs.end(), paragraphs);
    return true;
}

// Changes levels only: bullet styles, format runs and layout stay as they were until
// FixupBulletStyles, ResetBulletFormats and a new layout bring them into line.
int16_t FixupIndents(TXHandle text, const uint8_t levels[256])
{
    BulletRuler r;
    if (!ReadRuler(text, &r))
        return 0;
    for (size_t i = 0; i < r.paragraphs.size(); ++i)
        r.paragraphs[i].level = ClampLevel(levels[i]);
    return WriteRuler(text, r) == noErr ? 1 : 0;
}

// Each paragraph holds its own copy of its level's bullet style, so the copies must be renewed
// after levels change. Answers the number of paragraphs, or 0 when the text is not bullet text or
// cannot be stored.
int16_t FixupBulletStyles(TXHandle text)
{
    BulletRuler r;
    if (!ReadRuler(text, &r))
        return 0;
    for (BulletParaRec& p : r.paragraphs)
        std::memcpy(&p.style, &r.block.levels[ClampLevel(p.level)].style, 6);
    return WriteRuler(text, r) == noErr ? int16_t(r.paragraphs.size()) : int16_t(0);
}

// Levels come from leading tabs, or, with levelsInOrder, from the paragraph's position. Answers 1
// when the text holds the contents, 0 when nothing was changed or the earlier state was put back.
// A null chars with length 0 makes one empty paragraph at level 0.
int16_t SetBulletContents(TXHandle text, const char* chars, int32_t length, int16_t levelsInOrder)
{
    if (length < 0 || (length > 0 && !chars) || !IsValidHdl(text) || GetHandleSize(text) < Size(sizeof(TXRec)))
        return 0;
    const char* current;
    int32_t currentLength;
    if (!TXGetText(text, &current, &currentLength))
        return 0;
    BulletRuler r;
    if (!ReadRuler(text, &r)) {
        // A text that is not bullet text yet becomes one: it gets the default block, keeping its own ruler head's
        // settings but its tab stops.
        const RuleRecord head = TXRulerOf(text);
        r = DefaultRuler();
        r.head = head;
        r.head.tabCount = 0;
        r.head.leftMargin = r.block.levels[0].firstIndent;
    } else if (length > 0 && TextEqual(current, chars, currentLength + 1, length, r.paragraphs.data(),
                                       int16_t(r.paragraphs.size()))) {
        // Input that matches what is stored ends here, so the existing format runs are not reset.
        return 1;
    }
    // Works on a copy, because stripping the tabs edits the characters in place and the caller's
    // are const.
    std::string t(chars ? chars : "", size_t(length));
    uint8_t levels[256] = {};
    if (!t.empty() && !levelsInOrder)
        t.resize(size_t(StripTabsAndMakeIndents(t.data(), int32_t(t.size()), levels)));
    // There is one more paragraph than there are returns. The limit is tested before the text is
    // touched, so a refusal needs no restoring.
    if (1 + std::count(t.begin(), t.end(), kCR) > kMaxBulletParagraphs)
        return 0;

    // Taken before the flags and ruler change, since the steps below can fail after the old text
    // is already gone.
    TXSnapshot before;
    if (!before.Take(text))
        return 0;
    const uint16_t flags = (**text).flags;
    (**text).flags = uint16_t(flags | kTXFlagNoDraw | kTXFlagBullet);
    // One paragraph at level 0, the trailing data kept; the new text's returns add the rest.
    r.paragraphs.assign(1, BulletParaRec{0, r.block.levels[0].style});
    bool done = WriteRuler(text, r) == noErr && TXSet(text, "", 0);
    if (done && !t.empty()) {
        (**text).selStart = (**text).selEnd = 0;
        done = TXInsert(text, t.data(), int32_t(t.size())) != 0;
    }
    if (done) {
        BulletRuler after;
        // The ruler is read again because inserting the text has changed its paragraph records; r
        // still describes the single empty paragraph.
        done = ReadRuler(text, &after);
        for (size_t i = 0; done && i < after.paragraphs.size(); ++i) {
            // With levelsInOrder the first five paragraphs get levels 0 to 4 and later ones keep
            // the level they were given on insertion.
            if (levelsInOrder && i >= size_t(kBulletLevels))
                break;
            after.paragraphs[i].level = levelsInOrder ? int16_t(i) : ClampLevel(levels[std::min<size_t>(i, 255)]);
        }
        done = done && WriteRuler(text, after) == noErr;
    }
    if (done) {
        (**text).selStart = (**text).selEnd = 0;
        TXRelayOut(text);
        ResetBulletFormats(text);
        // ResetBulletFormats replaces the format runs, so the lines have to be laid out again from
        // the new sizes.
        TXRelayOut(text);
    }
    if (!done) {
        before.Restore(text);
        return 0;
    }
    (**text).flags = uint16_t(((**text).flags & ~kTXFlagNoDraw) | (flags & kTXFlagNoDraw));
    return 1;
}

// Adds one record for each return about to be inserted. Answers 0 when the insertion must not go
// ahead, and 1 also when there is nothing to do, as for text without bullets. NumParaDiff is set
// only when records were added.
int16_t InsertBulletRecs(TXHandle text, const char* inserted, int32_t n)
{
    const int32_t k = n > 0 && inserted ? int32_t(std::count(inserted, inserted + n, kCR)) : 0;
    if (k == 0)
        return 1;
    BulletRuler r;
    if (!ReadRuler(text, &r))
        return 1;
    if (int64_t(r.paragraphs.size()) + k > kMaxBulletParagraphs) {
        SysBeep(1);
        return 0;
    }
    // The new records go after the paragraph holding selStart and copy its level and style. In "A"
    // return "B" with selStart at 3, a is 2, so one inserted return adds a copy of B's record at
    // index 2.
    const int32_t a = 1 + CountReturns(text, 0, (**text).selStart);
    const size_t at = size_t(std::clamp<int32_t>(a, 1, int32_t(r.paragraphs.size())));
    const BulletParaRec split = r.paragraphs[at - 1];
    r.paragraphs.insert(r.paragraphs.begin() + std::ptrdiff_t(at), size_t(k), split);
    if (WriteRuler(text, r) != noErr)
        return 0;
    NumParaDiff = int16_t(k);
    return 1;
}

// Has to run while the text to be deleted is still there, since the returns in it are counted. A
// caret stands for deleting the character before it, which matters only when that is a return.
int16_t DeleteBulletRecs(TXHandle text)
{
    BulletRuler r;
    if (!ReadRuler(text, &r))
        return 1;
    const int32_t s = std::min((**text).selStart, (**text).selEnd), e = std::max((**text).selStart, (**text).selEnd);
    const char* bytes = *(**text).hText;
    if (s == e && (s == 0 || s > (**text).textLength || bytes[s - 1] != kCR))
        return 1;
    // Index of the record after the paragraph where the deletion starts. That paragraph survives
    // the merge and keeps its level. Selecting from 1 to 4 in "A" return "B" return "C" gives a =
    // 1 and k = 2, leaving A's record alone.
    int32_t a = 1 + CountReturns(text, 0, s);
    int32_t k = 0;
    if (s == e) {
        k = 1;
        // The return before the caret was counted too, so the index steps back. In "A" return "B"
        // with the caret at 2, a goes from 2 to 1 and B's record is the one removed.
        --a;
    } else {
        k = CountReturns(text, s, e);
    }
    const int32_t count = int32_t(r.paragraphs.size());
    if (k <= 0 || a < 1 || a >= count)
        return 1;
    k = std::min(k, count - a);
    r.paragraphs.erase(r.paragraphs.begin() + a, r.paragraphs.begin() + a + k);
    if (WriteRuler(text, r) == noErr)
        NumParaDiff = int16_t(-k);
    return 1;
}

// Leaves run->start alone; ResetBulletFormats sets it for each paragraph.
void CopyDefaultToFormat(const BulletBlockHead* block, FmtRecord* run, int16_t level)
{
    const TextElement& t = block->levels[ClampLevel(level)].text;
    run->font = t.font;
    run->size = t.size;
    run->face = t.style;
    run->color = t.color;
    std::memcpy(run->shadow, reinterpret_cast<const uint8_t*>(&t) + 16, sizeof run->shadow);
    run->scriptStyle = 0;
    run->baseline = 0;
    run->reserved14 = 0;
}

// The reverse of CopyDefaultToFormat, with size and colour cut to 8 bits. It changes only the
// block passed in; runs already in a text follow once the block is stored and ResetBulletFormats
// runs.
void CopyFormatToDefault(const FmtRecord* run, BulletBlockHead* block, int16_t level)
{
    TextElement& t = block->levels[ClampLevel(level)].text;
    t.font = run->font;
    t.size = int8_t(run->size);
    t.style = run->face;
    t.color = uint8_t(run->color);
    std::memcpy(reinterpret_cast<uint8_t*>(&t) + 16, run->shadow, sizeof run->shadow);
}

// Gives each paragraph one run in its level's format, so character formatting within paragraphs is
// lost. "A" return "B" gets runs at 0 and 2 and a closing run at 3.
void ResetBulletFormats(TXHandle text)
{
    BulletRuler r;
    if (!ReadRuler(text, &r))
        return;
    const FmtRecord closing = TXFormatAt(text, (**text).formatCount - 1);
    std::vector<FmtRecord> runs;
    const char* bytes = *(**text).hText;
    const int32_t length = (**text).textLength;
    int32_t start = 0;
    // A last paragraph that is empty starts at the text's end, so it gets no run and its bullet
    // style is not renewed here.
    for (size_t p = 0; p < r.paragraphs.size() && start < length; ++p) {
        FmtRecord run = closing;
        CopyDefaultToFormat(&r.block, &run, r.paragraphs[p].level);
        run.start = start;
        runs.push_back(run);
        r.paragraphs[p].style = r.block.levels[ClampLevel(r.paragraphs[p].level)].style;
        const char* cr = static_cast<const char*>(std::memchr(bytes + start, kCR, size_t(length - start)));
        start = cr ? int32_t(cr - bytes) + 1 : length;
    }
    FmtRecord last = closing;
    last.start = length;
    // Empty text still gets two runs, both at 0: a first one and the closing one.
    if (runs.empty()) {
        FmtRecord first = last;
        first.start = 0;
        runs.push_back(first);
    }
    runs.push_back(last);
    Handle h = (**text).hFormats;
    SetHandleSize(h, Size(sizeof(FmtRecord) * runs.size()));
    // Nothing has been stored yet, so on failure the run count and the ruler are unchanged.
    if (MemError() != noErr)
        return;
    std::memcpy(*h, runs.data(), sizeof(FmtRecord) * runs.size());
    (**text).formatCount = int16_t(runs.size());
    ZapBumFormats(nullptr, text);
    // Stores the bullet styles renewed in the loop; until here they were changed only in the copy.
    WriteRuler(text, r);
}

// Looks up the format a paragraph takes from its level, reading the ruler handle directly without
// needing the text record. The index handed back is the clamped one; levelIndex may be null.
bool BulletLevelOf(Handle ruler, int32_t paragraph, BulletLevelRec* level, int16_t* levelIndex)
{
    BulletBlockHead block;
    if (!ReadBlock(ruler, &block) || paragraph < 0 || paragraph >= block.count)
        return false;
    BulletParaRec record;
    std::memcpy(&record, *ruler + kRecordsAt + sizeof(BulletParaRec) * size_t(paragraph), sizeof record);
    const int16_t index = ClampLevel(record.level);
    *level = block.levels[index];
    if (levelIndex)
        *levelIndex = index;
    return true;
}

// Hands back the record as stored, so unlike in BulletLevelOf its level is not clamped.
bool BulletParagraphOf(Handle ruler, int32_t paragraph, BulletParaRec* record)
{
    BulletBlockHead block;
    if (!ReadBlock(ruler, &block) || paragraph < 0 || paragraph >= block.count)
        return false;
    std::memcpy(record, *ruler + kRecordsAt + sizeof(BulletParaRec) * size_t(paragraph), sizeof *record);
    return true;
}

// Overwrites one level's format in place; the ruler keeps its size. Paragraph records still hold
// their earlier copy of the bullet style until FixupBulletStyles or ResetBulletFormats runs.
void SetBulletLevel(Handle ruler, int16_t levelIndex, const BulletLevelRec& level)
{
    BulletBlockHead block;
    if (!ReadBlock(ruler, &block) || levelIndex < 0 || levelIndex >= kBulletLevels)
        return;
    std::memcpy(*ruler + kHeadAt + offsetof(BulletBlockHead, levels) + sizeof(BulletLevelRec) * size_t(levelIndex),
                &level, sizeof level);
}

// The record's rich text flag decides whether chars is read as RTF or as plain characters; null
// means empty text. Drawing is held off during the change, and the caller's no-draw setting is
// then put back.
int16_t SetTextContents(TXHandle text, const char* chars)
{
    if (!IsValidHdl(text) || GetHandleSize(text) < Size(sizeof(TXRec)))
        return 0;
    const uint16_t flags = (**text).flags;
    (**text).flags |= kTXFlagNoDraw;
    int16_t done = 0;
    if (flags & kTXFlagRichText) {
        done = SetRTFChars(text, chars ? chars : "") ? 1 : 0;
        if (done)
            TXSettleRichText(text);
    } else {
        done = TXSet(text, chars ? chars : "", chars ? int32_t(std::strlen(chars)) : 0);
    }
    (**text).flags = uint16_t(((**text).flags & ~kTXFlagNoDraw) | (flags & kTXFlagNoDraw));
    return done;
}

int16_t ShiftBullets(TXHandle text, int16_t outdent)
{
    BulletRuler r;
    if (!ReadRuler(text, &r) || r.paragraphs.empty())
        return 0;
    const int32_t count = int32_t(r.paragraphs.size());
    // The paragraph is the one holding selStart; a selection over several paragraphs still shifts
    // just that one and its sub-items.
    const int32_t p = std::min(CountReturns(text, 0, (**text).selStart), count - 1);
    const int16_t level = ClampLevel(r.paragraphs[size_t(p)].level);
    // The paragraph's sub-items are the paragraphs after it that lie deeper; each is visited once, however
    // many lines it wraps onto.
    auto subItems = [&](auto&& change) {
        for (int32_t q = p + 1; q < count && ClampLevel(r.paragraphs[size_t(q)].level) > level; ++q)
            change(r.paragraphs[size_t(q)]);
    };
    if (outdent) {
        if (level == 0)
            return 0;
        // Sub-items move along so that the outline keeps its shape: levels 1, 2, 2 become 0, 1, 1.
        subItems([](BulletParaRec& q) { q.level = ClampLevel(int16_t(q.level - 1)); });
        r.paragraphs[size_t(p)].level = int16_t(level - 1);
    } else {
        if (level >= kBulletLevels - 1)
            return 0;
        if (p > 0 && ClampLevel(r.paragraphs[size_t(p - 1)].level) < level) {
            SysBeep(1);   // already one level below the paragraph before
            return 0;
        }
        // Clamping holds sub-items already at the deepest level where they are: levels 3, 4 become
        // 4, 4. The first paragraph moves without its sub-items.
        if (p > 0)
            subItems([](BulletParaRec& q) { q.level = ClampLevel(int16_t(q.level + 1)); });
        r.paragraphs[size_t(p)].level = int16_t(level + 1);
    }
    if (WriteRuler(text, r) != noErr)
        return 0;
    // Reads the ruler back from the record, so it has to come after WriteRuler; it gives the moved
    // paragraphs the bullets of their new levels.
    FixupBulletStyles(text);
    const uint16_t flags = (**text).flags;
    TXRelayOut(text);
    (**text).flags = flags;
    return 1;
}

int16_t TXBulletClass(int16_t message, DocWindow window, void* data)
{
    switch (message) {
    case kMsgKey: {
        const auto* key = static_cast<const TXKeyRec*>(data);
        // Tab shifts the paragraph's level, outward with Shift, and is used up here even when no
        // element is being edited, so it never enters the text.
        if (key && key->character == kTab) {
            ElementTableHandle table;
            const int16_t index = TXEditedElement(window, &table);
            if (index >= 0 && IsElementTable(table) && index < (**table).capacity)
                if (TXHandle text = TXLiveRecord(ElementAt(table, index))) {
                    ShiftBullets(text, (key->modifiers & shiftKey) ? 1 : 0);
                    // The element is looked up again rather than held in a pointer across
                    // ShiftBullets, which resizes handles and can move memory.
                    InvalXRect(window, &ElementAt(table, index)->bounds);
                }
            return 1;
        }
        return TXClass(message, window, data);
    }
    case kMsgCreate: {
        auto* t = static_cast<TrackerRec*>(data);
        if (!t)
            return 0;
        // The box is made as a text box, then becomes bullet text; it opens once, as bullet text.
        const int16_t mark = t->pointIndex;
        // Clearing pointIndex keeps TXClass from seeing the request to open for editing; the value
        // is put back afterwards and acted on below.
        t->pointIndex = 0;
        const int16_t number = TXClass(kMsgCreate, window, t);
        t->pointIndex = mark;
        if (number <= 0)
            return number;
        ElementTableHandle table(WindowDrawingTable(window));
        // The answer of TXClass is the element's index plus 1, with 0 or less meaning none was
        // made.
        const int16_t index = int16_t(number - 1);
        ElementRec* e = ElementAt(table, index);
        e->type = kDrawingTypeTXBullet;
        e->classProc = ProcedureID(TXBulletClass);
        if (TXHandle text = ExtractTX(window, e, 0)) {
            if (SetBulletContents(text, nullptr, 0, 0)) {
                (**text).flags |= kTXFlagBullet;
                if (Handle packed = TXPack(text)) {
                    // Packing allocates memory and can move the table, so the element pointer is
                    // fetched again. The old data is released only once its replacement exists.
                    e = ElementAt(table, index);
                    DisposeHandle(e->data);
                    e->data = packed;
                }
            }
            TXDispose(text);
        }
        // Editing starts after the packed bullet text is in the element and the working record is
        // disposed of.
        if (mark == 1)
            TXBeginInPlaceEdit(window, table, index);
        return number;
    }
    case kMsgSelect: {
        auto* m = static_cast<ElementMsgRec*>(data);
        return m ? TXBeginInPlaceEdit(window, m->table, m->index) : int16_t(0);
    }
    case kMsgTextClick:
        // TXClass still handles the click, but its answer is dropped and 0 is given.
        TXClass(message, window, data);
        return 0;
    case kMsgTableBorderClick:
        return 0;
    case kMsgTableBorderDraw:
    case kMsgTableBorderInval:
        return 1;
    default:
        return TXClass(message, window, data);
    }
}
