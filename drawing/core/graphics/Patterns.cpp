#include "drawing/core/graphics/Patterns.h"

#include "toolbox/ByteOrder.h"
#include "toolbox/resources/Resources.h"

#include <cstring>

THandle<PatternEntryRec> PatternList;

namespace {

// 'PAT#' stays big-endian in memory: 0 int16 count, 2 count patterns of 8 bytes.
int32_t StoredPatternCount(Handle list)
{
    Size size = GetHandleSize(list);
    if (size < 2)
        return 0;
    const uint8_t* p = reinterpret_cast<const uint8_t*>(*list);
    int32_t count = ReadBE16(p);
    // A count that claims more patterns than the resource holds is cut to what is there.
    int32_t held = static_cast<int32_t>((size - 2) / 8);
    return count < 0 ? 0 : (count < held ? count : held);
}

// Copies patterns first.. of list into entries firstEntry.. (0-based), at most kResourcePatterns of them;
// entry k gets level levelBase + k when levelBase is nonzero.
void CopyPatterns(int16_t listId, int32_t first, int32_t firstEntry, int32_t levelBase)
{
    Handle list = GetResource(FOUR_CHAR_CODE("PAT#"), listId);
    if (!list)
        return;
    int32_t count = StoredPatternCount(list);
    for (int32_t k = 0; k < kResourcePatterns && first + k < count; ++k) {
        PatternEntryRec& entry = (*PatternList)[firstEntry + k];
        std::memcpy(&entry.pattern, *list + 2 + 8 * (first + k), sizeof(Pattern));
        entry.level = levelBase ? static_cast<uint8_t>(levelBase + k) : 0;
    }
}

}  // namespace

void InitPatterns()
{
    if (PatternList)
        return;
    Handle table = NewHandleClear(kPatternCount * static_cast<Size>(sizeof(PatternEntryRec)));
    if (!table)
        return;
    PatternList = THandle<PatternEntryRec>(table);
    HLock(PatternList);
    CopyPatterns(kPatternListId, 0, 0, 0);
    CopyPatterns(kGreyRampListId, 1, kResourcePatterns, 1);
    HUnlock(PatternList);
}

void GetMyPat(int16_t number, Pattern* out)
{
    // A pattern list that lost its block (emptied or purged) names no pattern.
    if (!PatternList || !*PatternList || number < 1 || number > kPatternCount) {
        std::memset(out, 0, sizeof(Pattern));
        return;
    }
    *out = (*PatternList)[number - 1].pattern;
}

int16_t SetMyPat(int16_t number)
{
    Pattern pattern;
    GetMyPat(number, &pattern);
    PenPat(&pattern);
    return number > 1 ? 1 : 0;
}

int16_t PatIsGray(int16_t number)
{
    // The level byte of number n in 33-64 is n - 32; answered from the number so that a missing grey
    // ramp resource still gives the ramp's levels.
    if (number < 33 || number > 64)
        return 0;
    return static_cast<int16_t>(65 - number);
}
