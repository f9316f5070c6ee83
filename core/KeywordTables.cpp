// KeywordTables.cpp - sorted keyword indexes over 'STR#' resources, and the tokenizer's token strings.
#include "core/KeywordTables.h"

#include "toolbox/ByteOrder.h"
#include "toolbox/intl/ScriptManager.h"
#include "toolbox/intl/TextEncoding.h"
#include "toolbox/memory/Handles.h"
#include "toolbox/resources/Resources.h"

#include <cstring>
#include <vector>

// These records and the token string handle are shared by every lookup and start out null. A table
// answers lookups only after InitKeywords has filled it; until then KeyLoadCheck fails, ResKeyword
// gives 0 and GetKeyString gives an empty text.
KeywordTableRec LexKeyControl;
KeywordTableRec CanonKeyControl;
KeywordTableRec formulaKeyControl;
Handle hTokenStrings;

namespace {

constexpr ResType kSTRList = FOUR_CHAR_CODE("STR#");
constexpr ResType kSTRIndex = FOUR_CHAR_CODE("STRx");

// Offsets of the strings of a 'STR#' block, or false when the block is damaged (a string running past
// its end or a negative count).
bool StringOffsets(Handle list, std::vector<int>* offsets) {
    const Size size = GetHandleSize(list);
    if (!list || !*list || size < 2) return false;
    const auto* p = reinterpret_cast<const uint8_t*>(*list);
    const int count = ReadBE16(p);
    if (count < 0) return false;
    offsets->clear();
    Size at = 2;
    for (int i = 0; i < count; ++i) {
        // The start is tested before the length byte is read, so p[at] lies inside the block.
        // Starts above 0x7FFF are refused because index entries hold offsets as int16. A string
        // may end exactly at the block's end: at 2 with length 3 it needs 6 bytes, so size 6
        // passes and size 5 fails.
        if (at >= size || at > 0x7FFF || at + 1 + p[at] > size) return false;
        offsets->push_back(static_cast<int>(at));
        at += 1 + p[at];
    }
    return true;
}

// Index entry i of a table: {offset, keyword}.
void Entry(const KeywordTableRec& t, int i, int* offset, int* keyword) {
    // There is no range check here: callers keep i from 0 to IndexCount - 1 and run KeyLoadCheck
    // first, so the master pointer is not null.
    const auto* p = reinterpret_cast<const uint8_t*>(*t.index) + 4 * i;
    if (t.builtIndex) {
        int16_t v[2];
        std::memcpy(v, p, 4);
        *offset = v[0];
        *keyword = v[1];
    } else {
        *offset = ReadBE16(p);
        *keyword = ReadBE16(p + 2);
    }
}

// The system script's order of two length-prefixed strings: 0 when identical.
int PIntcmp(const uint8_t* a, const uint8_t* b) {
    // The sort in IndexSTRs and the search in ResKeyword both go through this comparison; a
    // different order in either one would make the binary search miss keywords.
    if (IdenticalText(a + 1, b + 1, a[0], b[0], nullptr) == 0) return 0;
    return CompareText(a + 1, b + 1, a[0], b[0], nullptr);
}

int IndexCount(const KeywordTableRec& t) { return static_cast<int>(GetHandleSize(t.index) / 4); }

}  // namespace

// The caller owns the returned handle. Null also comes back when StringOffsets rejects the list.
Handle IndexSTRs(Handle strList) {
    std::vector<int> offsets;
    if (!StringOffsets(strList, &offsets)) return nullptr;
    const int count = static_cast<int>(offsets.size());
    Handle index = NewHandle(4 * count);
    if (!index) return nullptr;
    // Both blocks stay locked while raw pointers into them are held across the comparisons; a
    // block that moved would leave e or base dangling.
    HLock(index);
    HLock(strList);
    auto* e = reinterpret_cast<int16_t*>(*index);
    const auto* base = reinterpret_cast<const uint8_t*>(*strList);
    for (int i = 0; i < count; ++i) {
        e[2 * i] = static_cast<int16_t>(offsets[static_cast<size_t>(i)]);
        // The keyword number is the position before sorting and moves with its offset, so sorting
        // does not renumber keywords.
        e[2 * i + 1] = static_cast<int16_t>(i + 1);
    }
    // Shell sort with the gaps ..., 40, 13, 4, 1.
    int gap = 1;
    while (gap < count) gap = 3 * gap + 1;
    // The loop above stops at the first gap not below count, so one division gives the first
    // useful gap. For 10 strings it stops at 13 and the passes use 4, then 1; for 0 or 1 strings
    // the gap becomes 0 and nothing is sorted.
    for (gap /= 3; gap > 0; gap /= 3) {
        for (int i = gap; i < count; ++i) {
            for (int j = i - gap; j >= 0 && PIntcmp(base + e[2 * j], base + e[2 * (j + gap)]) > 0; j -= gap) {
                std::swap(e[2 * j], e[2 * (j + gap)]);
                std::swap(e[2 * j + 1], e[2 * (j + gap) + 1]);
            }
        }
    }
    HUnlock(strList);
    HUnlock(index);
    return index;
}

// The record is written only after every check has passed, so a failure leaves the table as it
// was.
OSErr InitKeywords(KeywordTableRec* table, int16_t resID) {
    Handle list = GetResource(kSTRList, resID);
    std::vector<int> offsets;
    if (!list || ResError() != 0 || !StringOffsets(list, &offsets)) return kErrKeywords;
    // Loading or building the index below may need memory; a purgeable list could be emptied to
    // provide it.
    HNoPurge(list);
    Handle index = GetResource(kSTRIndex, resID);
    bool built = false;
    if (index) {
        const Size size = GetHandleSize(index);
        if (size != static_cast<Size>(4 * offsets.size())) return kErrKeywords;
        // Every entry must point at a string of the list.
        const auto* p = reinterpret_cast<const uint8_t*>(*index);
        for (size_t i = 0; i < offsets.size(); ++i) {
            int off = ReadBE16(p + 4 * i), key = ReadBE16(p + 4 * i + 2);
            // The range of key is tested first because key - 1 subscripts offsets.
            if (key < 1 || key > static_cast<int>(offsets.size()) || off != offsets[static_cast<size_t>(key - 1)])
                return kErrKeywords;
        }
    } else {
        index = IndexSTRs(list);
        if (!index) return kErrKeywords;
        built = true;
    }
    table->index = index;
    table->strings = list;
    table->resID = resID;
    table->builtIndex = built;
    return 0;
}

// An index built in memory is a plain handle and is disposed of, while a resource goes back
// through ReleaseResource. Clearing the record makes a second call do nothing.
OSErr DestroyKeywords(KeywordTableRec* table) {
    if (table->index) {
        if (table->builtIndex) DisposeHandle(table->index);
        else ReleaseResource(table->index);
        if (table->strings) ReleaseResource(table->strings);
    }
    *table = KeywordTableRec{};
    return 0;
}

OSErr KeyLoadCheck(KeywordTableRec* table) {
    if (!table->index || !table->strings) return kErrKeywords;
    // Closing the resource file a table was read from disposes of its lists: the table is read again from
    // the files open now (an index built here outlives the file and goes with the old list).
    if (!IsValidHandleId(table->strings) || !IsValidHandleId(table->index)) {
        // The id is saved because the record is cleared before the reload. If that reload fails,
        // the table stays empty and later calls fail at the first test.
        const int16_t resID = table->resID;
        if (table->builtIndex && IsValidHandleId(table->index)) DisposeHandle(table->index);
        *table = KeywordTableRec{};
        if (InitKeywords(table, resID) != 0) return kErrKeywords;
    }
    // A valid handle with a null master pointer is a purged resource, which LoadResource reads
    // back into the same handle.
    if (!*table->strings) {
        LoadResource(table->strings);
        if (!*table->strings) return kErrKeywords;
    }
    if (!*table->index) {
        // A built index has no resource behind it to load again.
        if (table->builtIndex) return kErrKeywords;
        LoadResource(table->index);
        if (!*table->index) return kErrKeywords;
    }
    return 0;
}

// Positions run from 1 to the entry count, hence middle - 1 for Entry. With 3 entries the first
// probe is entry 1, the middle one. Keyword numbers start at 1, so 0 can only mean no match.
int16_t ResKeyword(KeywordTableRec* table, ConstStr255Param text) {
    if (KeyLoadCheck(table) != 0) return 0;
    const Size listSize = GetHandleSize(table->strings);
    int low = 1, high = IndexCount(*table);
    while (low <= high) {
        const int middle = (low + high) / 2;
        int offset, keyword;
        Entry(*table, middle - 1, &offset, &keyword);
        const auto* s = reinterpret_cast<const uint8_t*>(*table->strings) + offset;
        if (offset < 2 || offset >= listSize) return 0;
        const int c = PIntcmp(text, s);
        if (c == 0) return static_cast<int16_t>(keyword);
        if (c < 0) high = middle - 1;
        else low = middle + 1;
    }
    return 0;
}

int16_t TokenKeyword(KeywordTableRec* table, const char* text, int32_t len) {
    // The length must fit the single length byte of the string built below.
    if (!text || len <= 0 || text[0] == 0 || len > 255) return 0;
    uint8_t p[256];
    p[0] = static_cast<uint8_t>(len);
    std::memcpy(p + 1, text, static_cast<size_t>(len));
    return ResKeyword(table, p);
}

OSErr GetKeyString(KeywordTableRec* table, char* buf, int16_t keyword) {
    buf[0] = 0;
    if (KeyLoadCheck(table) != 0) return kErrKeywords;
    const int n = IndexCount(*table);
    // The index is sorted by text, not by keyword number, so finding a number takes a linear scan.
    for (int i = 0; i < n; ++i) {
        int offset, key;
        Entry(*table, i, &offset, &key);
        if (key != keyword) continue;
        const auto* s = reinterpret_cast<const uint8_t*>(*table->strings) + offset;
        std::memcpy(buf, s + 1, s[0]);
        buf[s[0]] = 0;
        return 0;
    }
    return kErrKeywords;
}

// ---- token strings ----

Handle InitTokenStrings() {
    Handle itl4 = GetResource(FOUR_CHAR_CODE("itl4"), 0);
    if (!itl4 || !*itl4) return nullptr;
    const Size size = GetHandleSize(itl4);
    // The fields read below end at byte 59: the table offset at 32 and the fallback length at 58.
    if (size < 60) return nullptr;
    const auto* p = reinterpret_cast<const uint8_t*>(*itl4);
    const uint32_t offset = ReadBEU32(p + 32);
    if (offset + 4 > static_cast<uint32_t>(size)) return nullptr;
    int length = ReadBEU16(p + offset);
    // A zero length word in the table means the length is taken from the header instead.
    if (length == 0) length = ReadBEU16(p + 58);
    if (length < 4 || offset + static_cast<uint32_t>(length) > static_cast<uint32_t>(size)) return nullptr;
    Handle copy = nullptr;
    if (PtrToHand(p + offset, &copy, length) != 0) return nullptr;
    return copy;
}

// A failed load stores null, after which GetIUTokenString yields empty strings.
OSErr SKeyInit() {
    // Start-up loads the table once; a second start (a test binary's, after its resources were read
    // again) replaces the copy instead of leaving the first behind.
    Handle loaded = InitTokenStrings();
    if (IsValidHandleId(hTokenStrings)) DisposeHandle(hTokenStrings);
    hTokenStrings = loaded;
    return 0;
}

OSErr GetIUTokenString(char* buf, int16_t code) {
    buf[0] = 0;
    if (!hTokenStrings || !*hTokenStrings || code < 0) return 0;
    const Size size = GetHandleSize(hTokenStrings);
    const auto* t = reinterpret_cast<const uint8_t*>(*hTokenStrings);
    const int last = ReadBE16(t + 2);
    // The offset word of this code must lie inside the table: code 3 uses bytes 10 and 11, so at
    // least 12 bytes are needed.
    if (code > last || 4 + 2 * code + 2 > size) return 0;
    const int off = ReadBEU16(t + 4 + 2 * code);
    if (off <= 0 || off >= size || off + 1 + t[off] > size) return 0;
    std::memcpy(buf, t + off + 1, t[off]);
    buf[t[off]] = 0;
    return 0;
}

// The caller provides room in str for up to 255 more bytes and the terminator.
int16_t CatIUTokenString(char* str, int16_t code) {
    char buf[256];
    GetIUTokenString(buf, code);
    std::strcat(str, buf);
    return 1;
}

int16_t CatUTF8TokenString(char* str, int16_t code) {
    unsigned char p[256];
    char buf[256];
    GetIUTokenString(buf, code);
    p[0] = static_cast<unsigned char>(std::strlen(buf));
    std::memcpy(p + 1, buf, p[0]);
    ConvertToUTF8String(p);
    // The converted text has no terminating zero, so its length byte bounds the append.
    std::strncat(str, reinterpret_cast<const char*>(p + 1), p[0]);
    return 1;
}

// The text can grow, since a Mac Roman byte above 0x7F takes two or three bytes in UTF-8, so pstr
// needs room for 256 bytes whatever its present length.
void ConvertToUTF8String(unsigned char* pstr) {
    if (pstr[0] == 0) return;
    std::u16string u;
    for (int i = 1; i <= pstr[0]; ++i) u.push_back(toolbox_intl::MacRomanToUnicode(pstr[i]));
    std::string utf8 = toolbox_intl::UTF8FromUTF16(u);
    if (utf8.size() > 255) {   // cut at a character boundary
        // Byte n is the first one dropped; while it is a continuation byte, the cut would split a
        // character. With 128 two-byte characters, byte 255 is a continuation, so n falls to 254
        // and 127 whole characters remain.
        size_t n = 255;
        while (n > 0 && (static_cast<uint8_t>(utf8[n]) & 0xC0) == 0x80) --n;
        utf8.resize(n);
    }
    pstr[0] = static_cast<unsigned char>(utf8.size());
    std::memcpy(pstr + 1, utf8.data(), utf8.size());
}
