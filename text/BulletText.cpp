// BulletText.cpp - bullet text; see the header for what is built.
#include "text/BulletText.h"

#include "drawing/elements/ElementClass.h"
#include "framework/ClassMessages.h"
#include "shell/Preferences.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int32_t kLevelStep = 2304;   // 9 points
constexpr char kCR = 13, kTab = 9;
constexpr Size kHeadAt = Size(sizeof(TXRulerHead));

// A bullet text's ruler, taken apart; valid only when the block lies within the ruler.
struct BulletRuler {
    TXRulerHead head{};
    BulletBlockHead block{};
    std::vector<BulletParaRec> paragraphs;
    std::string trailing;
};

bool ReadRuler(TXHandle text, BulletRuler* out)
{
    if (!IsValidHdl(text) || GetHandleSize(text) < Size(sizeof(TXRec))
        || !((**text).flags & kTXFlagBullet))
        return false;
    const char* ruler;
    int32_t length;
    if (!TXGetRuler(text, &ruler, &length) || length < int32_t(kHeadAt + sizeof(BulletBlockHead)))
        return false;
    std::memcpy(&out->head, ruler, sizeof out->head);
    std::memcpy(&out->block, ruler + kHeadAt, sizeof out->block);
    const int32_t count = out->block.count;
    const int64_t recordsAt = int64_t(kHeadAt) + int64_t(sizeof(BulletBlockHead));
    const int64_t trailingAt = recordsAt + int64_t(sizeof(BulletParaRec)) * count;
    if (count < 1 || out->block.trailingLength < 0 || trailingAt + out->block.trailingLength > length)
        return false;
    out->paragraphs.resize(size_t(count));
    std::memcpy(out->paragraphs.data(), ruler + recordsAt, sizeof(BulletParaRec) * size_t(count));
    out->trailing.assign(ruler + trailingAt, size_t(out->block.trailingLength));
    return true;
}

OSErr WriteRuler(TXHandle text, BulletRuler& r)
{
    r.block.count = uint8_t(r.paragraphs.size());
    r.block.trailingLength = int32_t(r.trailing.size());
    std::string bytes(reinterpret_cast<const char*>(&r.head), sizeof r.head);
    bytes.append(reinterpret_cast<const char*>(&r.block), sizeof r.block);
    bytes.append(reinterpret_cast<const char*>(r.paragraphs.data()), sizeof(BulletParaRec) * r.paragraphs.size());
    bytes += r.trailing;
    return TXSetRuler(text, bytes.data(), int32_t(bytes.size()));
}

int16_t ClampLevel(int16_t level) { return std::clamp<int16_t>(level, 0, kBulletLevels - 1); }

// The default ruler of a bullet text: head with no tabs and level 0's first-line indent as left margin.
BulletRuler DefaultRuler()
{
    BulletRuler r;
    uint8_t block[kBulletDefaultBlockSize];
    MakeBulletDefaults(block);
    std::memcpy(&r.block, block, sizeof r.block);
    r.paragraphs.resize(1);
    std::memcpy(r.paragraphs.data(), block + sizeof(BulletBlockHead), sizeof(BulletParaRec));
    r.head.minLineHeight = kTXDefaultMinLineHeight;
    r.head.tabCount = 0;
    r.head.leftMargin = r.block.levels[0].firstIndent;
    return r;
}

}  // namespace

void SetDefaultBulletStyle(BulletStyle* style, int16_t level)
{
    static constexpr int16_t kCharacters[kBulletLevels] = {113, 116, 115, 117, 114};
    *style = BulletStyle{kCharacters[ClampLevel(level)], -1, 12, 120, 0};
}

void MakeBulletDefaults(void* block)
{
    std::memset(block, 0, kBulletDefaultBlockSize);
    BulletBlockHead head{};
    head.one = 1;
    static constexpr int8_t kSizes[kBulletLevels] = {12, 10, 10, 10, 10};
    const TextElement text = currentPrefs ? (**currentPrefs).drawingText : TextElement{};
    for (int16_t level = 0; level < kBulletLevels; ++level) {
        BulletLevelRec& l = head.levels[level];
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

Boolean TextEqual(const char* current, const char* newText, int32_t currentLength, int32_t newLength,
                  const BulletParaRec* paragraphs, int16_t count)
{
    if (newLength < currentLength || count < 1)
        return false;
    int32_t tabs = 0, j = 0;
    int16_t p = 0;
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
            if (tabs != paragraphs[p].level || p + 1 >= count)
                return false;
            tabs = 0;
            ++p;
        }
    }
    return tabs == paragraphs[p].level;
}

int32_t StripTabsAndMakeIndents(char* text, int32_t length, uint8_t levels[256])
{
    std::memset(levels, 0, 256);
    if (length > 0 && text[length - 1] == kCR)
        --length;
    int32_t out = 0, paragraph = 0;
    bool atStart = true;
    for (int32_t i = 0; i < length; ++i) {
        const char c = text[i];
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

bool GetBulletBlock(TXHandle text, BulletBlockHead* head, BulletParaRec* paragraphs)
{
    BulletRuler r;
    if (!ReadRuler(text, &r))
        return false;
    *head = r.block;
    std::copy(r.paragraphs.begin(), r.paragraphs.end(), paragraphs);
    return true;
}

int16_t FixupIndents(TXHandle text, const uint8_t levels[256])
{
    BulletRuler r;
    if (!ReadRuler(text, &r))
        return 0;
    for (size_t i = 0; i < r.paragraphs.size(); ++i)
        r.paragraphs[i].level = ClampLevel(levels[i]);
    return WriteRuler(text, r) == noErr ? 1 : 0;
}

int16_t FixupBulletStyles(TXHandle text)
{
    BulletRuler r;
    if (!ReadRuler(text, &r))
        return 0;
    for (BulletParaRec& p : r.paragraphs)
        std::memcpy(&p.style, &r.block.levels[ClampLevel(p.level)].style, 6);
    return WriteRuler(text, r) == noErr ? int16_t(r.paragraphs.size()) : int16_t(0);
}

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
        // A text that is not bullet text yet becomes one: it gets the default block, keeping its own
        // ruler head's settings but its tab stops.
        const char* ruler;
        int32_t rulerLength;
        r = DefaultRuler();
        if (TXGetRuler(text, &ruler, &rulerLength) && rulerLength >= int32_t(kHeadAt)) {
            std::memcpy(&r.head, ruler, kHeadAt);
            r.head.tabCount = 0;
            r.head.leftMargin = r.block.levels[0].firstIndent;
        }
    } else if (length > 0 && TextEqual(current, chars, currentLength + 1, length, r.paragraphs.data(),
                                       int16_t(r.paragraphs.size()))) {
        return 1;
    }

    // The new text and its levels, worked out before anything changes.
    std::string t(chars ? chars : "", size_t(length));
    uint8_t levels[256] = {};
    if (!t.empty() && !levelsInOrder)
        t.resize(size_t(StripTabsAndMakeIndents(t.data(), int32_t(t.size()), levels)));
    const int64_t paragraphs = 1 + std::count(t.begin(), t.end(), kCR);
    if (paragraphs > kMaxBulletParagraphs || int64_t(t.size()) >= kTXMaxTextLength)
        return 0;

    const std::string backup(*Handle(text), *Handle(text) + GetHandleSize(text));
    (**text).flags = uint16_t((**text).flags | kTXFlagNoDraw | kTXFlagBullet);
    BulletParaRec first{0, r.block.levels[0].style};
    r.paragraphs.assign(size_t(paragraphs), first);   // new paragraphs inherit the first record
    for (int64_t i = 0; i < paragraphs; ++i) {
        const int16_t level = levelsInOrder ? int16_t(i < kBulletLevels ? i : 0) : ClampLevel(levels[i]);
        r.paragraphs[size_t(i)].level = level;
        r.paragraphs[size_t(i)].style = r.block.levels[level].style;
    }
    if (TXSet(text, t.data(), int32_t(t.size())) != noErr || WriteRuler(text, r) != noErr) {
        SetHandleSize(text, Size(backup.size()));
        if (MemError() == noErr)
            std::memcpy(*Handle(text), backup.data(), backup.size());
        return 0;
    }
    (**text).flags = uint16_t((**text).flags & ~kTXFlagNoDraw);
    return 1;
}

int16_t TXBulletClass(int16_t message, DocWindow window, void* data)
{
    switch (message) {
    case kMsgTextClick:
    case kMsgTableBorderClick:
        return 0;
    case kMsgTableBorderDraw:
    case kMsgTableBorderInval:
        return 1;
    default:
        return ElementClass(message, window, data);
    }
}
