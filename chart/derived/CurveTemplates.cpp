// CurveTemplates.cpp - curve templates: building, byte order, checking and applying.
#include "chart/derived/CurveTemplates.h"

#include "core/SparseList.h"
#include "shell/FileCommands.h"

#include <cstring>
#include <vector>

namespace {

uint32_t gLoadFlags = 0;
// Kept apart from the flags because 0, nothing chosen, is itself a possible choice.
bool gLoadFlagsChosen = false;

uint16_t Read16(const uint8_t* p, bool big)
{
    return big ? uint16_t(p[0] << 8 | p[1]) : uint16_t(p[1] << 8 | p[0]);
}
uint32_t Read32(const uint8_t* p, bool big)
{
    return big ? uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]
               : uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}
void Write16(uint8_t* p, uint16_t v, bool big)
{
    p[big ? 0 : 1] = uint8_t(v >> 8);
    p[big ? 1 : 0] = uint8_t(v);
}
void Write32(uint8_t* p, uint32_t v, bool big)
{
    for (int i = 0; i < 4; ++i)
        p[big ? i : 3 - i] = uint8_t(v >> (24 - 8 * i));
}

// Checks the list's structure as it lies in the byte order given: 0 or 4042.
OSErr CheckTemplate(const uint8_t* bytes, int32_t size, bool big)
{
    // The list starts with 16 bytes: total size at 0, kind at 4, blocking at 6, item count at 8,
    // highest key at 10, spare bytes at 12. A table of 6-byte entries follows, a 2-byte key and a
    // 4-byte offset each, and then the items.
    if (size < 16)
        return kCurveDefErrNotTemplate;
    const uint32_t total = Read32(bytes, big), spare = Read32(bytes + 12, big);
    const uint16_t count = Read16(bytes + 8, big), highest = Read16(bytes + 10, big);
    // spare must not exceed total, or the unsigned subtraction below would wrap.
    if (total != uint32_t(size) || bytes[4] != kListKindBS || (total & 1) || spare > total || count > 6)
        return kCurveDefErrNotTemplate;
    // Six items put the first one at 16 + 36 = 52. Once the table is known to end within the used
    // bytes, the loop can read its entries without leaving the block.
    const uint32_t itemsStart = 16 + 6u * count, used = total - spare;
    if (itemsStart > used)
        return kCurveDefErrNotTemplate;
    int32_t lastKey = 0;
    uint32_t lastOffset = itemsStart;
    for (uint16_t i = 0; i < count; ++i) {
        const uint8_t* entry = bytes + 16 + 6 * i;
        const int16_t key = int16_t(Read16(entry, big));
        const uint32_t offset = Read32(entry + 2, big);
        // Keys must rise strictly from above 0, which rules out duplicates and negative keys.
        // Offsets must be even and may repeat, an empty item having the offset of the next one.
        if (key <= lastKey || key > kCurveTemplateReport || offset < lastOffset || offset > used || (offset & 1))
            return kCurveDefErrNotTemplate;
        if (i == 0 && offset != itemsStart)
            return kCurveDefErrNotTemplate;
        lastKey = key;
        lastOffset = offset;
    }
    // For a list without items lastKey is still 0, and so must highest be.
    if (highest != uint16_t(lastKey))
        return kCurveDefErrNotTemplate;
    return 0;
}

// Turns the list's structure (header and table) between the byte orders.
void SwapStructure(uint8_t* bytes, bool toBig)
{
    const bool fromBig = !toBig;
    // All header fields are read before one is written, because count also governs the table loop.
    // The kind at byte 4 is a single byte and needs no turning.
    const uint32_t total = Read32(bytes, fromBig), spare = Read32(bytes + 12, fromBig);
    const uint16_t blocking = Read16(bytes + 6, fromBig), count = Read16(bytes + 8, fromBig);
    const uint16_t highest = Read16(bytes + 10, fromBig);
    Write32(bytes, total, toBig);
    Write16(bytes + 6, blocking, toBig);
    Write16(bytes + 8, count, toBig);
    Write16(bytes + 10, highest, toBig);
    Write32(bytes + 12, spare, toBig);
    for (uint16_t i = 0; i < count; ++i) {
        uint8_t* entry = bytes + 16 + 6 * i;
        const uint16_t key = Read16(entry, fromBig);
        const uint32_t offset = Read32(entry + 2, fromBig);
        Write16(entry, key, toBig);
        Write32(entry + 2, offset, toBig);
    }
}

// A missing item, an empty one and a failed read all give an empty text; the caller cannot tell
// them apart.
std::string ItemText(Handle list, int16_t key)
{
    const int32_t size = GetItemOffset(list, 0, key) ? GetItemSize(list, 0, key) : 0;
    if (size <= 0)
        return {};
    std::string text(size_t(size), '\0');
    if (GetListItem(list, 0, key, text.data(), size) != noErr)
        return {};
    return text;
}

}  // namespace

// Reversing the 4-byte magic and the 2-byte version is its own inverse, so both directions use it.
// It goes through the list calls, so the structure must be in native order at the time. A missing
// or short header is passed over with 0.
OSErr SwapCurveHeaderTypeFromListHandle(Handle list)
{
    if (!list || GetItemOffset(list, 0, kCurveTemplateHeader) == 0 || GetItemSize(list, 0, kCurveTemplateHeader) < 6)
        return 0;
    uint8_t header[6];
    if (OSErr err = GetListItem(list, 0, kCurveTemplateHeader, header, sizeof header))
        return err;
    for (int i = 0; i < 2; ++i)
        std::swap(header[i], header[3 - i]);
    std::swap(header[4], header[5]);
    return SetListItem(list, 0, kCurveTemplateHeader, header, sizeof header);
}

OSErr AddSavedHeader(Handle list)
{
    uint8_t header[6];
    Write32(header, kCurveTemplateMagic, false);
    Write16(header + 4, uint16_t(kCurveTemplateVersion), false);
    return SetListItem(list, 0, kCurveTemplateHeader, header, sizeof header);
}

// Items are padded to an even length, as CheckTemplate refuses odd offsets. The data name carries
// a length byte, so its pad is dropped on loading; the other texts have none, and "abc" comes back
// as "abc" with a blank after it.
OSErr AddSavedText(Handle list, const std::string& text, int16_t key)
{
    std::string bytes;
    if (key == kCurveTemplateDataName) {
        const size_t length = std::min<size_t>(text.size(), 255);
        bytes.push_back(char(length));
        bytes.append(text, 0, length);
        if (bytes.size() & 1)
            bytes.push_back(' ');
    } else {
        // An empty text gets no item, so loading leaves the reader's text as it was. An empty data
        // name is stored as length 0 and does replace it.
        if (text.empty())
            return 0;
        bytes = text;
        if (bytes.size() & 1)
            bytes.push_back(' ');
    }
    return SetListItem(list, 0, key, bytes.data(), int32_t(bytes.size()));
}

// The caller owns the list returned and disposes of it. If an item cannot be added, the partial
// list is released and null returned.
Handle StuffCurveTemplateHandle(const CurveDefinitionTexts& texts)
{
    Handle list = NewListHandle(kListKindBS);
    if (!list)
        return nullptr;
    OSErr err = AddSavedHeader(list);
    const std::pair<const std::string*, int16_t> items[] = {{&texts.model, kCurveTemplateFormula},
                                                            {&texts.dataName, kCurveTemplateDataName},
                                                            {&texts.constants, kCurveTemplateDefinitions},
                                                            {&texts.start, kCurveTemplateParameters},
                                                            {&texts.report, kCurveTemplateReport}};
    for (const auto& [text, key] : items)
        if (err == 0)
            err = AddSavedText(list, *text, key);
    if (err) {
        DisposeHandle(list);
        return nullptr;
    }
    return list;
}

OSErr ExtractSaved(Handle list, int16_t key, CurveDefinitionTexts* texts)
{
    if (key == kCurveTemplateHeader) {
        uint8_t header[6];
        if (GetItemOffset(list, 0, key) == 0 || GetItemSize(list, 0, key) < int32_t(sizeof header))
            return kListNoItem;
        if (OSErr err = GetListItem(list, 0, key, header, sizeof header))
            return err;
        return Read32(header, false) == kCurveTemplateMagic ? OSErr(0) : OSErr(kCurveDefErrNotTemplate);
    }
    const std::string text = ItemText(list, key);
    if (text.empty())
        return 0;   // a missing item leaves the text as it is
    switch (key) {
    case kCurveTemplateDataName: {
        // The length byte is limited to the bytes really present, in case it claims more than the
        // item holds.
        const size_t length = std::min<size_t>(uint8_t(text[0]), text.size() - 1);
        texts->dataName = text.substr(1, length);
        return 0;
    }
    case kCurveTemplateFormula: texts->model = text; return 0;
    case kCurveTemplateDefinitions: texts->constants = text; return 0;
    case kCurveTemplateParameters: texts->start = text; return 0;
    case kCurveTemplateReport: texts->report = text; return 0;
    default: return 0;
    }
}

OSErr UnstuffCurveTemplateHandle(Handle list, uint32_t flags, CurveDefinitionTexts* texts)
{
    // Bit key - 1 selects the item. The loop begins with the header, the one key for which
    // ExtractSaved can fail, so an error leaves the texts unchanged.
    for (int16_t key = kCurveTemplateHeader; key <= kCurveTemplateReport; ++key)
        if (flags & (1u << (key - 1)))
            if (OSErr err = ExtractSaved(list, key, texts))
                return err;
    return 0;
}

OSErr SwapUserCurve(Handle list, int16_t direction)
{
    if (!list)
        return kCurveDefErrNotTemplate;
    const int32_t size = int32_t(GetHandleSize(list));
    if (direction == 0) {
        // The header item is turned first, while the list calls can still read the structure.
        // After SwapStructure the handle is only bytes to be written or disposed of. The pointer
        // is taken after the item was set, which may move the block.
        if (OSErr err = SwapCurveHeaderTypeFromListHandle(list))
            return err;
        uint8_t* bytes = reinterpret_cast<uint8_t*>(*list);
        SwapStructure(bytes, true);
        Write16(bytes + 6, 2, true);   // the stored blocking
        return 0;
    }
    // Bytes from a file: nothing is used before the whole structure is known to hold.
    if (OSErr err = CheckTemplate(reinterpret_cast<const uint8_t*>(*list), size, true))
        return err;
    SwapStructure(reinterpret_cast<uint8_t*>(*list), false);
    if (ListSanity(list, 0, 0) != noErr)
        return kCurveDefErrNotTemplate;
    // Now that the structure is native, the header item can be reached and turned, and its magic
    // compared below. A template without a header item is refused there.
    if (OSErr err = SwapCurveHeaderTypeFromListHandle(list))
        return err;
    CurveDefinitionTexts ignored;
    return ExtractSaved(list, kCurveTemplateHeader, &ignored) ? OSErr(kCurveDefErrNotTemplate) : OSErr(0);
}

OSErr SaveCurveTemplate(const CurveDefinitionTexts& texts)
{
    Handle list = StuffCurveTemplateHandle(texts);
    if (!list)
        return 0;   // no memory: nothing is written, no message
    // A list that could not be turned is not written; the status is 0 in that case too.
    if (SwapUserCurve(list, 0) == 0)
        SaveCurve(list);
    DisposeHandle(list);
    return 0;
}

OSErr LoadCurveTemplate(CurveDefinitionTexts* texts)
{
    int32_t bits = DoFlagsToDialogBits(GetCurrentDoFlags());
    Handle list = LoadCurve(&bits);
    // No list counts as nothing to do: the texts and the remembered flags stay as they are.
    if (!list)
        return 0;
    OSErr err = SwapUserCurve(list, 1);
    // The choice of items is remembered only once the template has passed its checks, so a refused
    // one does not change it.
    if (err == 0) {
        const uint32_t flags = DialogBitsToDoFlags(bits);
        SetCurrentDoFlags(flags);
        err = UnstuffCurveTemplateHandle(list, flags, texts);
    }
    DisposeHandle(list);
    if (err)
        ShowCurveError(err);
    return err;
}

uint32_t GetDefaultCurveLoadDoFlags()
{
    return 63;
}

uint32_t GetCurrentDoFlags()
{
    return gLoadFlagsChosen ? gLoadFlags : GetDefaultCurveLoadDoFlags();
}

void SetCurrentDoFlags(uint32_t flags)
{
    gLoadFlags = flags;
    gLoadFlagsChosen = true;
}

// Positions count from 1, and the limits keep the shifts within 32 bits. Bits are only added to
// out, so the caller clears it first. Word 2 with source 2 and target 1 adds 1.
void When1Has2Or3Into4(uint32_t word, int16_t source, int16_t target, uint32_t* out)
{
    if (source >= 1 && source <= 32 && target >= 1 && target <= 32 && (word & (1u << (source - 1))))
        *out |= 1u << (target - 1);
}

// Box n stands for flag bit n + 1, both counted from 1. The first and sixth flags have no box, so
// 63 becomes 15 here, and DialogBitsToDoFlags makes 30 of that.
int32_t DoFlagsToDialogBits(uint32_t flags)
{
    uint32_t bits = 0;
    for (int16_t box = 1; box <= 4; ++box)
        When1Has2Or3Into4(flags, int16_t(box + 1), box, &bits);
    return int32_t(bits);
}

uint32_t DialogBitsToDoFlags(int32_t bits)
{
    uint32_t flags = 0;
    for (int16_t box = 1; box <= 4; ++box)
        When1Has2Or3Into4(uint32_t(bits), box, int16_t(box + 1), &flags);
    return flags;
}
