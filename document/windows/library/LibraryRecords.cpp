// LibraryRecords.cpp - the library handle, its look-ups and the version-7 library in memory (see the header).
#include "document/windows/library/LibraryRecords.h"

#include "chart/engine/ChartTypes.h"
#include "core/SparseList.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/library/LibraryEditing.h"
#include "document/windows/library/LibraryOldFiles.h"
#include "document/windows/library/LibraryWindows.h"
#include "drawing/core/ElementTable.h"
#include "drawing/core/FontRefs.h"
#include "fileio/library/LibraryFiles.h"
#include "fileio/library/LibraryItems.h"
#include "fileio/library/LibraryObjects.h"
#include "framework/ClassMessages.h"
#include "framework/Utilities.h"
#include "framework/WindowState.h"
#include "framework/WindowTable.h"
#include "shell/FileCommands.h"
#include "toolbox/memory/Procedures.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The chooser class of each chart type 1 ... 76 (index type - 1).
constexpr uint8_t kChartClasses[76] = {
    2,  1,  3,  5,  12, 12, 12, 13, 4,  3,  6,  0,  0,  3,  0,  14, 2,  1,  6,  3,  16, 17, 14, 9,  14, 4,
    4,  4,  14, 17, 7,  9,  8,  13, 13, 8,  7,  6,  4,  16, 17, 17, 17, 17, 3,  3,  0,  0,  10, 17, 0,  0,
    10, 10, 10, 10, 10, 10, 10, 10, 10, 1,  1,  2,  1,  2,  5,  1,  1,  1,  2,  1,  2,  3,  4,  4};

template <typename T>
T BagAt(const uint8_t* bag, int32_t offset)
{
    // Bags are 314-byte records packed end to end, so bag 1 starts at byte 314, which is not a
    // multiple of 4. Copying the bytes avoids reading a handle or a 32-bit number through a
    // misaligned pointer.
    T v;
    std::memcpy(&v, bag + offset, sizeof v);
    return v;
}

template <typename T>
void BagPut(uint8_t* bag, int32_t offset, T v)
{
    std::memcpy(bag + offset, &v, sizeof v);
}

constexpr int32_t kBagOwner = 0;
constexpr int32_t kBagItemId = 4;

// The bag field of a part type; -1 for any other type ('BACK', 'TEMP' and the untyped tags included).
int32_t BagFieldOfType(OSType type)
{
    // The field offsets come from the tag numbers 1 to 6, so a type and its tag must stay paired
    // as they are here. Callers that take a type from outside must test for -1 before using the
    // result as an offset.
    switch (type) {
    case FOUR_CHAR_CODE("CHRT"): return LibBagFieldOfTag(1);
    case FOUR_CHAR_CODE("PICT"): return LibBagFieldOfTag(2);
    case FOUR_CHAR_CODE("OBJT"): return LibBagFieldOfTag(3);
    case FOUR_CHAR_CODE("CHDA"): return LibBagFieldOfTag(4);
    case FOUR_CHAR_CODE("CHRN"): return LibBagFieldOfTag(5);
    case FOUR_CHAR_CODE("LFNT"): return LibBagFieldOfTag(6);
    default: return -1;
    }
}

uint8_t* BagPtr(Handle bags, int16_t index)
{
    // The result points into the handle's block, so it holds only until the array is resized or
    // freed; fetch it again after any SetHandleSize on bags.
    return reinterpret_cast<uint8_t*>(*bags) + int32_t(kLibItemBagSize) * index;
}

int16_t BagCount(Handle bags)
{
    // The count is derived from the handle size, as the array has no count field: 942 bytes are 3
    // bags. A trailing partial record is not counted.
    return bags ? int16_t(GetHandleSize(bags) / kLibItemBagSize) : 0;
}

bool IsLibClassWindow(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    // A window counts as a library window by its class procedure, and WindowLibrary depends on
    // this before it reads the class data as a library handle.
    return state && (**state).classProc == ProcPtr(ProcedureID(LibClass));
}

// A converted copy of a part: the conversion consumes what it is given, so it is given a clone.
Handle LibraryCopy(Handle part, Handle (*convert)(Handle, int))
{
    if (!part)
        return nullptr;
    Handle copy = CloneHandle(part);
    if (!copy)
        return nullptr;
    Handle converted = convert(copy, kLibFormatV7);
    // A null result is taken to mean that the clone was not consumed, so it is freed here. The
    // caller's own part is untouched in both cases.
    if (!converted)
        DisposeHandle(copy);
    return converted;
}

}  // namespace

LibHeaderRec* LibHeader(Handle library)
{
    // Only the size is tested, so a handle shorter than the 344-byte header is refused. The
    // returned pointer goes stale as soon as the library handle is resized, which is why the code
    // below calls LibHeader again after such steps.
    if (!library || GetHandleSize(library) < Size(sizeof(LibHeaderRec)))
        return nullptr;
    return reinterpret_cast<LibHeaderRec*>(*library);
}

LibItemDescRec* LibItem(Handle library, int16_t index)
{
    LibHeaderRec* header = LibHeader(library);
    // The handle must hold the whole descriptor as well as count it: index 2 starts at 344 + 604 =
    // 948 and needs a handle of at least 1250 bytes.
    if (!header || index < 0 || index >= header->count
        || GetHandleSize(library) < kLibHeaderSize + kLibItemDescSize * (int32_t(index) + 1))
        return nullptr;
    return reinterpret_cast<LibItemDescRec*>(*library + kLibHeaderSize + kLibItemDescSize * index);
}

Handle WindowLibrary(DocWindow window)
{
    if (!IsLibClassWindow(window))
        return nullptr;
    Handle library = (**GetWindowState(window)).classData;
    return LibHeader(library) ? library : nullptr;
}

LibItemDescRec GetLibraryItem(DocWindow window, int16_t index)
{
    LibItemDescRec copy{};
    if (const LibItemDescRec* desc = LibItem(WindowLibrary(window), index))
        copy = *desc;
    return copy;
}

DocWindow GetLibWindowForLibraryFile(int16_t fileRef)
{
    if (const LibHeaderRec* header = LibHeader(WindowLibrary(StandardLibraryWindow)))
        if (header->fileRef == fileRef)
            return StandardLibraryWindow;
    DocWindow found = 0;
    // The loop runs on after a match, so the last window in the table wins. Free slots are
    // skipped, and so is the standard library window, which was tested before the loop.
    for (int16_t i = 0; Windows && i < WindowsAllocated; ++i) {
        const DocWindow window = DocWindow((*Windows)[i].window);
        if (!window || window == DocWindow(kFreeWindowSlot) || window == StandardLibraryWindow)
            continue;
        if (const LibHeaderRec* header = LibHeader(WindowLibrary(window)))
            if (header->fileRef == fileRef)
                found = window;
    }
    return found;
}

Handle GetLibHandle(OSType type, int16_t fileRef, int16_t itemId)
{
    const DocWindow window = GetLibWindowForLibraryFile(fileRef);
    const LibHeaderRec* header = LibHeader(WindowLibrary(window));
    if (!header)
        return nullptr;
    // The two formats keep their parts in different places: an old library is asked through its
    // file reference, a version-7 library through the bags of its window. Both answers belong to
    // the caller.
    if (header->oldFormat)
        return GetOldLibHandle(header->fileRef, type, itemId);
    return GetV7LibHandle(window, type, itemId);
}

bool CheckForDupLibName(DocWindow window, const unsigned char* name, int16_t* index)
{
    Handle library = WindowLibrary(window);
    const LibHeaderRec* header = LibHeader(library);
    if (!header || !name)
        return false;
    for (int16_t i = 0; i < header->count; ++i) {
        const LibItemDescRec* desc = LibItem(library, i);
        // The length bytes are compared first, so memcmp never reads past the shorter name. Two
        // empty names are equal. When nothing matches, *index is left as it was.
        if (desc && desc->name[0] == name[0] && std::memcmp(desc->name + 1, name + 1, name[0]) == 0) {
            if (index)
                *index = i;
            return true;
        }
    }
    return false;
}

int16_t ExtractChartType(Handle formatList)
{
    int16_t type = 0;
    if (!formatList || GetListItem(formatList, 0, kPartGeneral, &type, sizeof type) != noErr)
        return 0;
    return type;
}

uint8_t ChartClassOfType(int16_t chartType)
{
    // The table starts at type 1, so type 5 reads entry 4, class 12. The test must admit no type
    // above 76, or the read passes the end. A 0 can also come from the table itself, as for types
    // 12 and 13.
    return IsChartType(chartType) ? kChartClasses[chartType - 1] : 0;
}

bool MakeLibItemDesc(Handle charts, Handle picture, Handle objects, Handle data, Handle gather, Handle fonts,
                     const unsigned char* name, int16_t elaborate, LibItemDescRec* desc)
{
    *desc = LibItemDescRec{};
    // With neither charts nor objects, for example a picture alone, kind stays 0.
    if (charts && objects)
        desc->kind = kLibItemChartAndDrawing;
    else if (charts)
        desc->kind = kLibItemChart;
    else if (objects)
        desc->kind = kLibItemDrawing;
    if (elaborate > 0)
        desc->flags |= kLibItemElaborate;
    if (charts) {
        int16_t firstId = 0;
        int32_t count = 0;
        // Only positive keys count as charts; the others in the list are passed over. If the keys
        // met are 3 and then 7, firstId is 3, count is 2 and the item is marked as holding many
        // charts.
        for (int16_t key = 0; GetNextOffset(charts, 0, &key) != 0;)
            if (key > 0) {
                if (count++ == 0)
                    firstId = key;
            }
        if (count > 1)
            desc->flags |= kLibItemManyCharts;
        desc->flags |= kLibItemHasCharts;
        // A charts list without any positive key gives a null handle here, so the whole
        // description fails rather than describing an item with no chart.
        Handle first = count > 0 ? GetListItemHandle(charts, 0, firstId) : nullptr;
        if (!first)
            return false;
        // A chart whose type cannot be extracted gives 0, which is not a failure: the type and the
        // class both stay 0.
        desc->chartType = uint8_t(ExtractChartType(first));
        DisposeHandle(first);
        if (desc->chartType != 0)
            desc->chartClass = ChartClassOfType(desc->chartType);
    }
    if (picture)
        desc->flags |= kLibItemHasPicture;
    if (objects)
        desc->flags |= kLibItemHasObjects;
    // The data flag needs both handles. Data without gather, or the reverse, is still stored in
    // the bag by NewStuffIntoLibrary but leaves the flag clear.
    if (data && gather)
        desc->flags |= kLibItemHasData;
    if (fonts)
        desc->flags |= kLibItemHasFonts;
    if (name) {
        const uint8_t n = std::min<uint8_t>(name[0], 255);
        desc->name[0] = n;
        std::memcpy(desc->name + 1, name + 1, n);
    }
    return true;
}

bool StuffIntoLibrary(DocWindow window, int16_t position, Handle charts, PicHandle picture, Handle objects,
                      Handle data, Handle gather, Handle fonts, const unsigned char* name, int16_t elaborate)
{
    const LibHeaderRec* header = LibHeader(WindowLibrary(window));
    if (!header)
        return false;
    // The read-only test is made here for both formats; NewStuffIntoLibrary does not repeat it.
    if (header->readOnly)
        return false;
    if (header->oldFormat)
        return OldStuffIntoLibrary(window, position, charts, picture, objects, data, gather, fonts, name, elaborate);
    return NewStuffIntoLibrary(window, position, charts, picture, objects, data, gather, fonts, name, elaborate);
}

// ---- version-7 libraries ----

bool BuildNewLibraryStuff(DocWindow window)
{
    Handle library = WindowLibrary(window);
    if (!library)
        return false;
    if (ReadV7LibraryFile(library) != 0)
        return false;
    // The header is fetched only after the read, because reading the items may resize the library
    // handle and move its block.
    LibHeaderRec* header = LibHeader(library);
    header->ownerWindow = window;
    header->selected = -1;
    header->oldFormat = 0;
    header->readOnly = 0;
    // Later code pairs descriptors with bags, so a file that yields fewer bags than descriptors is
    // refused. An empty library may have no bag array at all.
    if (header->count > 0 && BagCount(header->bags) < header->count)
        return false;
    for (int16_t i = 0; i < header->count; ++i)
        BagPut<uint32_t>(BagPtr(header->bags, i), kBagOwner, uint32_t(window));
    return true;
}

bool UpdateNewLibrary(DocWindow window)
{
    Handle library = WindowLibrary(window);
    LibHeaderRec* header = LibHeader(library);
    if (!header)
        return false;
    FSRef ref{};
    FileParamRec target{};
    // The location is copied by value because the header's own field is overwritten during the
    // write and has to be put back from this copy.
    const FSSpec spec = header->spec;
    if (FSpMakeFSRef(&spec, &ref) != noErr || FillFileNames(ref, &target) != noErr)
        return false;
    target.fileType = FOUR_CHAR_CODE("LBR7");
    target.fileCreator = FOUR_CHAR_CODE("VAZ7");
    // The writer receives only the file reference and the library, so the header names the
    // temporary file while it runs. The old location is restored at once, whether or not the write
    // succeeded.
    const bool written = WriteFileBeside(&target, [&](FileParamRec* temp) {
        LibHeader(library)->spec = temp->spec;
        const bool ok = WriteV7LibraryFile(LibHeader(library)->fileRef, library) == 0;
        LibHeader(library)->spec = spec;
        return ok;
    });
    // After a successful write the header takes the location left in target; after a failure it
    // keeps the old one.
    LibHeader(library)->spec = written ? target.spec : spec;
    return written;
}

int16_t UniqueDescID(Handle library)
{
    const LibHeaderRec* header = LibHeader(library);
    if (!header)
        return -1;
    // With count descriptors, the count + 1 ids from 1 to count + 1 cannot all be taken, so larger
    // ids can be ignored. For ids 1, 2 and 5 the vector has 5 entries, the 5 falls outside it, and
    // the answer is 3.
    std::vector<bool> used(size_t(header->count) + 2, false);
    for (int16_t i = 0; i < header->count; ++i)
        if (const LibItemDescRec* desc = LibItem(library, i))
            if (desc->itemId > 0 && size_t(desc->itemId) < used.size())
                used[size_t(desc->itemId)] = true;
    for (size_t id = 1; id < used.size(); ++id)
        if (!used[id])
            return int16_t(id);
    return -1;
}

bool NewStuffIntoLibrary(DocWindow window, int16_t position, Handle charts, PicHandle picture, Handle objects,
                         Handle data, Handle gather, Handle fonts, const unsigned char* name, int16_t elaborate)
{
    Handle library = WindowLibrary(window);
    if (!library)
        return false;
    LibItemDescRec desc{};
    if (!MakeLibItemDesc(charts, picture, objects, data, gather, fonts, name, elaborate, &desc))
        return false;
    desc.itemId = UniqueDescID(library);
    if (desc.itemId <= 0)
        return false;
    // The platform and format code describe the converted copies made below. ReadLibItemParts
    // later uses them to choose the byte swap and the conversion, so they must match what the bag
    // holds.
    desc.platform = gl_Platform;
    desc.formatCode = kLibFormatV7;

    // The bag holds converted copies, and its own copy of the picture: the caller frees what it gave
    // whatever the answer, and an item kept in memory after a failed write must not lose its picture.
    uint8_t bag[kLibItemBagSize] = {};
    BagPut<uint32_t>(bag, kBagOwner, uint32_t(window));
    BagPut<int16_t>(bag, kBagItemId, desc.itemId);
    struct Part {
        Handle given;
        OSType type;
        Handle made;
    } parts[] = {
        {charts, FOUR_CHAR_CODE("CHRT"), LibraryCopy(charts, MakeALibraryChartHandle)},
        {Handle(picture), FOUR_CHAR_CODE("PICT"), picture ? CloneHandle(Handle(picture)) : nullptr},
        {objects, FOUR_CHAR_CODE("OBJT"), LibraryCopy(objects, MakeALibraryObjectHandle)},
        {data, FOUR_CHAR_CODE("CHDA"), LibraryCopy(data, MakeALibraryDataHandle)},
        {gather, FOUR_CHAR_CODE("CHRN"), LibraryCopy(gather, MakeALibraryGatherHandle)},
        {fonts, FOUR_CHAR_CODE("LFNT"), LibraryCopy(fonts, MakeALibraryFontHandle)},
    };
    bool complete = true;
    for (const Part& part : parts) {
        // One failed copy does not end the loop: the copies that were made still go into the bag,
        // so that EmptyBag can free them all in one place.
        if (part.given && !part.made)
            complete = false;
        BagPut<Handle>(bag, BagFieldOfType(part.type), part.made);
    }
    // The position asked for, kept after the 44 bytes of owner, id and the ten parts; the format code after.
    BagPut<int16_t>(bag, 46, position);
    BagPut<int32_t>(bag, 48, int32_t(kLibFormatV7));
    if (!complete || !InsertIntoNewLibrary(window, position, desc, bag)) {
        EmptyBag(bag);
        return false;
    }
    // From here the part handles belong to the library's bag array, so the local bag must not be
    // emptied, even when the write fails.
    if (!UpdateNewLibrary(window))
        return false;   // the item stays in memory; the next successful write saves it
    InvalLibraryView(window);
    return true;
}

int16_t InsertLibDescriptor(Handle library, int16_t position, const LibItemDescRec& given)
{
    LibHeaderRec* header = LibHeader(library);
    if (!header || header->count >= INT16_MAX)
        return -1;
    const int16_t count = header->count;
    // The position is brought into 0 to count: in a library of 4 items, -1 becomes 0 and 9 becomes
    // 4, which appends.
    position = position < 0 ? 0 : std::min(position, count);
    // The copy is taken before the handle is resized, so given may refer to a descriptor inside
    // this same library.
    LibItemDescRec desc = given;
    if (desc.chartType != 0)
        desc.chartClass = ChartClassOfType(desc.chartType);
    desc.fileRef = header->fileRef;
    SetHandleSize(library, kLibHeaderSize + kLibItemDescSize * (int32_t(count) + 1));
    if (MemError() != noErr)
        return -1;
    uint8_t* descs = reinterpret_cast<uint8_t*>(*library) + kLibHeaderSize;
    // Inserting at 1 among 4 moves descriptors 1 to 3 up to 2 to 4. The ranges overlap, hence
    // memmove; when appending, nothing is moved.
    std::memmove(descs + kLibItemDescSize * (position + 1), descs + kLibItemDescSize * position,
                 size_t(kLibItemDescSize) * size_t(count - position));
    std::memcpy(descs + kLibItemDescSize * position, &desc, sizeof desc);
    LibHeader(library)->count = int16_t(count + 1);
    return position;
}

void RemoveLibDescriptor(Handle library, int16_t index)
{
    if (!LibItem(library, index))
        return;
    const int16_t count = LibHeader(library)->count;
    uint8_t* descs = reinterpret_cast<uint8_t*>(*library) + kLibHeaderSize;
    // The tail must move down before the handle shrinks, or the last descriptor would be cut off.
    // Removing index 1 of 4 moves descriptors 2 and 3 to 1 and 2.
    std::memmove(descs + kLibItemDescSize * index, descs + kLibItemDescSize * (index + 1),
                 size_t(kLibItemDescSize) * size_t(count - index - 1));
    SetHandleSize(library, kLibHeaderSize + kLibItemDescSize * (int32_t(count) - 1));
    LibHeader(library)->count = int16_t(count - 1);
}

bool InsertIntoNewLibrary(DocWindow window, int16_t position, const LibItemDescRec& given, const uint8_t* bag)
{
    Handle library = WindowLibrary(window);
    LibHeaderRec* header = LibHeader(library);
    if (!header || !bag)
        return false;
    const int16_t count = header->count;
    Handle bags = header->bags;
    if (!bags) {
        bags = NewHandle(0);
        if (!bags)
            return false;
        LibHeader(library)->bags = bags;
    }
    // The bag array grows before the descriptor goes in. Until then a memory failure leaves the
    // descriptors and their count untouched, and if the descriptor insertion fails the array only
    // has to shrink back.
    SetHandleSize(bags, Size(kLibItemBagSize) * (count + 1));
    if (MemError() != noErr)
        return false;
    const int16_t at = InsertLibDescriptor(library, position, given);
    if (at < 0) {
        SetHandleSize(bags, Size(kLibItemBagSize) * count);
        return false;
    }
    uint8_t* base = BagPtr(bags, 0);
    // The bag goes to the index the descriptor really took, not to the position asked for, which
    // keeps both arrays in the same order.
    std::memmove(base + kLibItemBagSize * (at + 1), base + kLibItemBagSize * at,
                 size_t(kLibItemBagSize) * size_t(count - at));
    std::memcpy(base + kLibItemBagSize * at, bag, kLibItemBagSize);
    // The message is sent once the descriptors and the bags agree again, so the window class does
    // not see a half-inserted item.
    QVSendMessage(ProcPtr(ProcedureID(LibClass)), kMsgSizeStructure, window, nullptr);
    return true;
}

bool RenameItemInNewLib(DocWindow window, const LibItemDescRec& desc)
{
    Handle library = WindowLibrary(window);
    const LibHeaderRec* header = LibHeader(library);
    if (!header)
        return false;
    // The whole descriptor is replaced, not just its name, so desc should start as a copy of the
    // current one. The bag needs no change because the item id stays the same. If no id matches,
    // the file is still rewritten.
    for (int16_t i = 0; i < header->count; ++i)
        if (LibItemDescRec* item = LibItem(library, i); item && item->itemId == desc.itemId) {
            *item = desc;
            break;
        }
    return UpdateNewLibrary(window);
}

int16_t FindItemBagIndex(Handle library, const LibItemDescRec& desc)
{
    const LibHeaderRec* header = LibHeader(library);
    if (!header || !header->bags)
        return -1;
    const int16_t n = std::min(BagCount(header->bags), header->count);
    for (int16_t i = 0; i < n; ++i)
        if (BagAt<int16_t>(BagPtr(header->bags, i), kBagItemId) == desc.itemId)
            return i;
    return -1;
}

int16_t DeleteItemInNewLib(DocWindow window, int16_t index)
{
    Handle library = WindowLibrary(window);
    const LibItemDescRec* item = LibItem(library, index);
    if (!item)
        return LibHeader(library) ? LibHeader(library)->count : 0;
    const LibItemDescRec desc = *item;
    // The bag must be found before the descriptor is removed: FindItemBagIndex searches no further
    // than the header's count, so after the removal it would miss the last bag.
    const int16_t bagIndex = FindItemBagIndex(library, desc);
    RemoveLibDescriptor(library, index);
    if (bagIndex >= 0) {
        Handle bags = LibHeader(library)->bags;
        const int16_t bagCount = BagCount(bags);
        // The parts are freed before the following bags slide over this record; otherwise the only
        // references to those handles would be lost.
        EmptyBag(BagPtr(bags, bagIndex));
        uint8_t* base = BagPtr(bags, 0);
        std::memmove(base + kLibItemBagSize * bagIndex, base + kLibItemBagSize * (bagIndex + 1),
                     size_t(kLibItemBagSize) * size_t(bagCount - bagIndex - 1));
        SetHandleSize(bags, Size(kLibItemBagSize) * (bagCount - 1));
    }
    // The result of the write is not reported: the count returned is that of the library in
    // memory.
    UpdateNewLibrary(window);
    return LibHeader(library)->count;
}

bool RearrangeItemsInNewLib(DocWindow window, int16_t from, int16_t to)
{
    Handle library = WindowLibrary(window);
    const LibItemDescRec* moved = LibItem(library, from);
    const LibItemDescRec* target = LibItem(library, to);
    if (!moved || !target || from == to)
        return false;
    // Both descriptors are copied first, because moved and target point at slots whose contents
    // change with the move. The copies keep the ids by which the bags are then found.
    const LibItemDescRec movedDesc = *moved, targetDesc = *target;
    MoveLibDescriptor(library, from, to);
    const int16_t movedBag = FindItemBagIndex(library, movedDesc);
    const int16_t targetBag = FindItemBagIndex(library, targetDesc);
    if (movedBag >= 0 && targetBag >= 0) {
        uint8_t* base = BagPtr(LibHeader(library)->bags, 0);
        // The bag is moved as raw bytes, handles included, so ownership goes with it and no part
        // is cloned or freed.
        uint8_t kept[kLibItemBagSize];
        std::memcpy(kept, base + kLibItemBagSize * movedBag, sizeof kept);
        // Moving towards the front: with bags A B C D, from 3 to 1, B and C shift up one place and
        // D lands at 1, giving A D B C.
        if (targetBag < movedBag) {
            std::memmove(base + kLibItemBagSize * (targetBag + 1), base + kLibItemBagSize * targetBag,
                         size_t(kLibItemBagSize) * size_t(movedBag - targetBag));
            std::memcpy(base + kLibItemBagSize * targetBag, kept, sizeof kept);
        } else {
            // Moving towards the end: with A B C D, from 0 to 3, B and C shift down and A lands at
            // 2, just before D, giving B C A D. The target itself stays put, hence targetBag - 1.
            std::memmove(base + kLibItemBagSize * movedBag, base + kLibItemBagSize * (movedBag + 1),
                         size_t(kLibItemBagSize) * size_t(targetBag - movedBag - 1));
            std::memcpy(base + kLibItemBagSize * (targetBag - 1), kept, sizeof kept);
        }
    }
    UpdateNewLibrary(window);
    return true;
}

namespace {

// The typed part of item itemId's bag as the bag holds it; null when absent.
Handle BagPart(DocWindow window, OSType type, int16_t itemId)
{
    const LibHeaderRec* header = LibHeader(WindowLibrary(window));
    const int32_t field = BagFieldOfType(type);
    if (!header || field < 0 || !header->bags)
        return nullptr;
    const int16_t n = std::min(BagCount(header->bags), header->count);
    for (int16_t i = 0; i < n; ++i) {
        const uint8_t* bag = BagPtr(header->bags, i);
        // Items are matched by id rather than by index. The handle returned still belongs to the
        // bag, so GetV7LibHandle clones it, while PeekLibHandle passes it on for reading only.
        if (BagAt<int16_t>(bag, kBagItemId) == itemId)
            return BagAt<Handle>(bag, field);
    }
    return nullptr;
}

}  // namespace

Handle GetV7LibHandle(DocWindow window, OSType type, int16_t itemId)
{
    Handle part = BagPart(window, type, itemId);
    return part ? CloneHandle(part) : nullptr;
}

Handle PeekLibHandle(OSType type, int16_t fileRef, int16_t itemId)
{
    const DocWindow window = GetLibWindowForLibraryFile(fileRef);
    const LibHeaderRec* header = LibHeader(WindowLibrary(window));
    return header && !header->oldFormat ? BagPart(window, type, itemId) : nullptr;
}

void EmptyBag(uint8_t* bag)
{
    if (!bag)
        return;
    // Each field is cleared after its handle is freed, so a second call on the same bag finds
    // nothing to free. The owner and the item id are left in place.
    for (int tag = 1; tag <= kLibTagCount; ++tag) {
        const int32_t field = LibBagFieldOfTag(tag);
        if (Handle part = BagAt<Handle>(bag, field))
            DisposeHandle(part);
        BagPut<Handle>(bag, field, nullptr);
    }
}

void DisposeV7Library(Handle library)
{
    LibHeaderRec* header = LibHeader(library);
    if (!header)
        return;
    // The parts go first, then the array, then the library: the bags hold the only references to
    // the parts, and the header holds the one to the array.
    if (Handle bags = header->bags) {
        const int16_t n = BagCount(bags);
        for (int16_t i = 0; i < n; ++i)
            EmptyBag(BagPtr(bags, i));
        DisposeHandle(bags);
    }
    DisposeHandle(library);
}

bool ReadLibItemParts(const LibItemDescRec& desc, LibItemParts* parts)
{
    *parts = LibItemParts{};
    // The byte order is decided per item, as one library may hold items written on different
    // platforms.
    const bool swap = desc.platform != gl_Platform;
    const int code = desc.formatCode;
    struct Step {
        OSType type;
        Handle* out;
        Handle (*convert)(Handle, int, bool);
    } steps[] = {
        {FOUR_CHAR_CODE("CHRT"), &parts->charts, MakeANativeChartHandle},
        {FOUR_CHAR_CODE("CHDA"), &parts->data, MakeANativeDataHandle},
        {FOUR_CHAR_CODE("CHRN"), &parts->gather, MakeANativeGatherHandle},
        {FOUR_CHAR_CODE("LFNT"), &parts->fonts, MakeANativeFontHandle},
    };
    bool ok = true;
    for (const Step& step : steps) {
        // This is a copy the converter may consume. An absent part is no error: its field stays
        // null and the loop goes on.
        Handle stored = GetLibHandle(step.type, desc.fileRef, desc.itemId);
        if (!stored)
            continue;
        *step.out = step.convert(stored, code, swap);
        // A failed conversion leaves the stored copy to be freed here. The remaining parts are
        // still read, and whatever was gathered is released together at the end.
        if (!*step.out) {
            DisposeHandle(stored);
            ok = false;
        }
    }
    // Objects are handled outside the table because their converter takes one more argument. The
    // picture below is used as stored, with no conversion.
    if (Handle stored = GetLibHandle(FOUR_CHAR_CODE("OBJT"), desc.fileRef, desc.itemId)) {
        parts->objects = MakeANativeObjectHandle(stored, code, swap, false);
        if (!parts->objects) {
            DisposeHandle(stored);
            ok = false;
        }
    }
    parts->picture = PicHandle(GetLibHandle(FOUR_CHAR_CODE("PICT"), desc.fileRef, desc.itemId));
    if (ok && parts->fonts) {
        // The result replaces the font handle. If it is null, the field is null too, so
        // FreeLibItemParts does not touch the old handle.
        parts->fonts = ResolveFontReferences(parts->fonts);
        ok = parts->fonts != nullptr;
    }
    if (!ok)
        FreeLibItemParts(parts);
    return ok;
}

void FreeLibItemParts(LibItemParts* parts)
{
    // The list holds copies of the handles, so the fields are cleared separately afterwards;
    // calling this again on the same record then frees nothing.
    for (Handle h : {parts->charts, Handle(parts->picture), parts->objects, parts->data, parts->gather, parts->fonts})
        if (h)
            DisposeHandle(h);
    *parts = LibItemParts{};
}
