// ListSanityTest.cpp - each ListSanity code on a block crafted to have exactly that fault.
#include "core/SparseList.h"

#include "framework/Utilities.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Damages one field of a valid list and checks that ListSanity names exactly that fault. SoundList
// builds the valid block, the Poke functions write raw values at byte offsets, and the table pairs
// each such write with the code expected. The offsets and values rely on the exact layout
// SoundList produces, so a change to its items means working out the table again. The remaining
// tests cover a list nested in another and an unknown kind passed as an argument.
const uint8_t kData[8] = {1, 2, 3, 4, 5, 6, 7, 8};

// BX: IDs 1 and 3 of 4 bytes: size 36, slots 28, 0, 32.  BS: IDs 2 and 5 of 4 bytes: entries {2, 28}, {5, 32}.
Handle SoundList(int16_t kind)
{
    Handle list = NewListHandle(kind);
    // The IDs leave a gap on purpose: ID 2 has no item in the BX list and so gives an empty slot,
    // and the BS list stores only the IDs it has.
    int16_t a = kind == kListKindBX ? 1 : 2, b = kind == kListKindBX ? 3 : 5;
    // After a 16-byte header come three slots of 4 bytes or two entries of 6, so the data begins
    // at 28 in both kinds and the block ends at 36.
    SetListItem(list, 0, a, kData, 4);
    SetListItem(list, 0, b, kData + 4, 4);
    return list;
}

void Poke16(Handle h, int32_t at, int16_t v) { std::memcpy(*h + at, &v, 2); }
// Some entries place a 4-byte field at an offset such as 18, which is not a multiple of 4, so the
// value is copied rather than stored through an integer pointer.
void Poke32(Handle h, int32_t at, int32_t v) { std::memcpy(*h + at, &v, 4); }

struct SanityCase {
    int16_t kind;
    int32_t at;      // byte offset in the block
    int width;       // 1, 2 or 4
    int32_t value;
    OSErr want;
    const char* why;
};

// The values sit just past a limit. Six slots would end at 16 + 6 * 4 = 40 and four entries at 16
// + 4 * 6 = 40, both beyond 36. The BX slots lie at 16, 20 and 24; the BS entries keep their IDs
// at 16 and 22 and their offsets at 18 and 24.
constexpr SanityCase kSanityCases[] = {
    {kListKindBX, 0, 4, 40, 2071, "size field beyond the handle"},
    {kListKindBX, 12, 4, 36, 2072, "spare not below the size"},
    {kListKindBX, 12, 4, -2, 2072, "negative spare"},
    {kListKindBX, 0, 4, 35, 2073, "odd size"},
    {kListKindBX, 12, 4, 1, 2074, "odd spare"},
    {kListKindBX, 4, 1, 3, 2075, "kind 3"},
    {kListKindBX, 8, 2, 6, 2081, "six slots do not fit"},
    {kListKindBX, 10, 2, 32766, 2082, "IDs run past 32767"},
    {kListKindBX, 16, 4, -4, 2083, "negative slot"},
    {kListKindBX, 24, 4, 0, 2084, "last slot empty"},
    {kListKindBX, 24, 4, 26, 2085, "slot below the previous one"},
    {kListKindBX, 24, 4, 38, 2086, "slot past the used end"},
    {kListKindBX, 24, 4, 36, 2086, "an empty last item (slot at the used end)"},
    {kListKindBX, 24, 4, 28, 2085, "an empty item (slot equal to the previous one)"},
    {kListKindBX, 24, 4, 33, 2087, "odd slot"},
    {kListKindBX, 16, 4, 20, 2088, "slot inside the table"},
    {kListKindBS, 8, 2, 4, 2091, "four entries do not fit"},
    {kListKindBS, 18, 4, 0, 2092, "zero offset"},
    {kListKindBS, 10, 2, 9, 2092, "table ends before the highest ID"},
    {kListKindBS, 24, 4, 26, 2093, "offset below the previous one"},
    {kListKindBS, 24, 4, 40, 2094, "offset past the used end"},
    {kListKindBS, 24, 4, 28, 2093, "an empty item (offset equal to the previous one)"},
    {kListKindBS, 24, 4, 33, 2095, "odd offset"},
    {kListKindBS, 22, 2, 2, 2096, "ID not ascending"},
    {kListKindBS, 16, 2, -32768, 2096, "first ID -32768"},
    {kListKindBS, 10, 2, 4, 2097, "ID above the highest"},
    {kListKindBS, 18, 4, 20, 2098, "offset inside the table"},
};

TEST(ListSanity, ReportsEachFaultOfACraftedBlock)
{
    for (const SanityCase& c : kSanityCases) {
        Handle list = SoundList(c.kind);
        // The list must pass before it is damaged; otherwise the code found afterwards could come
        // from something other than the one write.
        ASSERT_EQ(ListSanity(list, 0, 1), 0) << c.why;
        // The write has exactly the width of the field, so the neighbouring fields keep their
        // values and cannot raise another code.
        if (c.width == 1)
            (*list)[c.at] = static_cast<char>(c.value);
        else if (c.width == 2)
            Poke16(list, c.at, static_cast<int16_t>(c.value));
        else
            Poke32(list, c.at, c.value);
        EXPECT_EQ(ListSanity(list, 0, 1), c.want) << c.why;
        DeleteHandle(list);
    }
}

TEST(ListSanity, ChecksNestedSubListsOnlyWhenRecursive)
{
    Handle list = NewListHandle(kListKindBS);
    int32_t sub = NewListItem(list, 0, kListKindBX, -1);
    ASSERT_EQ(SetListItem(list, sub, 1, kData, 4), 0);
    // Storing an item made the sub-list grow and may have moved it, so its offset is asked for
    // again.
    sub = GetItemOffset(list, 0, -1);
    ASSERT_EQ(ListSanity(list, 0, 1), 0);
    (*list)[sub + 4] = 7;   // the sub-list's kind byte
    // Without recursion the sub-list is just the bytes of an item, and its wrong kind goes unseen.
    EXPECT_EQ(ListSanity(list, 0, 0), 0);
    EXPECT_EQ(ListSanity(list, 0, 1), kSanityBadKind);
    EXPECT_EQ(GetItemOffset(list, sub, 1), 0);   // an operation on it records the fault
    EXPECT_EQ(ListError, kSanityBadKind);
    (*list)[sub + 4] = kListKindBX;
    // The sub-list is 16 + 4 + 4 = 24 bytes long, so a size of 40 reaches past the item that holds
    // it. The kind was put right first, so that only the size is wrong.
    Poke32(list, sub, 40);   // the sub-list claims more than its item holds
    EXPECT_EQ(ListSanity(list, 0, 1), kSanitySizeBeyondBlock);
    DeleteHandle(list);
}

TEST(ListSanity, UnknownKindArgumentGivesNoFaultCode)
{
    Handle list = SoundList(kListKindBS);
    // The list is sound and only the argument is wrong, so the call returns 0 and ListError holds
    // kListBadKind rather than one of the sanity codes.
    EXPECT_EQ(NewListItem(list, 0, 9, -1), 0);
    EXPECT_EQ(ListError, kListBadKind);
    DeleteHandle(list);
}

}  // namespace
