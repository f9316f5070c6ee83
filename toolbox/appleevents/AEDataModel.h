// AEDataModel.h - descriptors: typed data in a handle, and lists of them, with the coercions between the
// ways a file is named.
//
// A descriptor owns its handle (AEDisposeDesc frees it and sets the descriptor to typeNull). A list
// (typeAEList) keeps its items in its handle one after another, each as type (4 bytes), size (4 bytes)
// and data, native byte order, and lives in memory only. Items are numbered from 1. Coercions offered:
// any type to itself or to typeWildCard, typeFSRef <-> typeFSS (toolbox/files), 'TEXT' <-> 'utf8' (both
// UTF-8 here), 'bool', 'shor' and 'long' among themselves when the value fits ('bool' only from 0 and 1)
// and to 'doub' and 'exte', 'doub' <-> 'exte' (an 'exte' holds a double in its first 8 bytes), 'type',
// 'enum' and 'keyw' among themselves, and any value that is no list to typeAEList, as a list of that one item.
#pragma once

#include "toolbox/Types.h"
#include "toolbox/events/CarbonEvents.h"   // typeWildCard, typeChar
#include "toolbox/memory/Handles.h"

using DescType = FourCharCode;
using AEKeyword = FourCharCode;
using AEDataStorage = Handle;

#pragma pack(push, 2)
struct AEDesc {
    DescType descriptorType;
    AEDataStorage dataHandle;
};
#pragma pack(pop)
static_assert(sizeof(AEDesc) == 8);
using AEDescList = AEDesc;

enum : DescType {
    typeNull = FOUR_CHAR_CODE("null"),
    typeAEList = FOUR_CHAR_CODE("list"),
    typeFSS = FOUR_CHAR_CODE("fss "),
    typeFSRef = FOUR_CHAR_CODE("fsrf"),
};

enum : OSErr {
    errAECoercionFail = -1700,     // the data cannot be given as the type asked for
    errAEDescNotFound = -1701,
    errAEWrongDataType = -1703,    // a list call on a descriptor that is no list
    errAEIllegalIndex = -1719,     // no item of that number
};

// A new descriptor holding a copy of dataSize bytes.
OSErr AECreateDesc(DescType typeCode, const void* dataPtr, Size dataSize, AEDesc* result);
// A new, empty list. Only plain lists: factoringPtr null, factoredSize 0, isRecord false (else paramErr).
OSErr AECreateList(const void* factoringPtr, Size factoredSize, Boolean isRecord, AEDescList* resultList);
OSErr AECountItems(const AEDescList* list, int32_t* count);
// Puts an item at index: 1 to count replaces that item, 0 or count + 1 appends.
OSErr AEPutPtr(AEDescList* list, int32_t index, DescType typeCode, const void* dataPtr, Size dataSize);
OSErr AEPutDesc(AEDescList* list, int32_t index, const AEDesc* desc);
// Item index as desiredType into dataPtr (at most maximumSize bytes copied; *actualSize the whole size);
// theAEKeyword, typeCode and actualSize may be null (a list's keyword is typeWildCard).
OSErr AEGetNthPtr(const AEDescList* list, int32_t index, DescType desiredType, AEKeyword* theAEKeyword,
                  DescType* typeCode, void* dataPtr, Size maximumSize, Size* actualSize);
OSErr AEGetNthDesc(const AEDescList* list, int32_t index, DescType desiredType, AEKeyword* theAEKeyword,
                   AEDesc* result);
OSErr AECoerceDesc(const AEDesc* desc, DescType toType, AEDesc* result);
Size AEGetDescDataSize(const AEDesc* desc);
OSErr AEGetDescData(const AEDesc* desc, void* dataPtr, Size maximumSize);
// Frees the data and sets *desc to {typeNull, null}.
OSErr AEDisposeDesc(AEDesc* desc);
