// AppleEvents.cpp - events, their parameters and attributes, and the in-process handler table.
#include "toolbox/appleevents/AppleEvents.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

namespace {

constexpr size_t kHeaderSize = 8;
constexpr size_t kItemHeaderSize = 16;
constexpr uint32_t kItemAttribute = 1;
constexpr uint32_t kItemRead = 2;

struct HandlerEntry {
    AEEventHandlerUPP handler;
    SRefCon refcon;
};

std::map<std::pair<AEEventClass, AEEventID>, HandlerEntry>& Handlers()
{
    static std::map<std::pair<AEEventClass, AEEventID>, HandlerEntry> table;
    return table;
}

size_t Padded(size_t n) { return (n + 3) & ~size_t(3); }

bool IsEvent(const AppleEvent* event)
{
    return event && event->descriptorType == typeAppleEvent && event->dataHandle &&
           IsValidHandleId(event->dataHandle) && GetHandleSize(event->dataHandle) >= Size(kHeaderSize);
}

uint32_t Read32(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// The item of that keyword and kind: its offset in the handle, or 0 when there is none. Every item's
// recorded size is checked against the handle before it is stepped over.
size_t FindItem(const AppleEvent* event, AEKeyword keyword, bool attribute)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(*event->dataHandle);
    const size_t size = static_cast<size_t>(GetHandleSize(event->dataHandle));
    size_t at = kHeaderSize;
    while (at + kItemHeaderSize <= size) {
        const uint32_t dataSize = Read32(bytes + at + 8);
        if (dataSize > size - at - kItemHeaderSize)
            return 0;
        const bool isAttribute = (Read32(bytes + at + 12) & kItemAttribute) != 0;
        if (Read32(bytes + at) == keyword && isAttribute == attribute)
            return at;
        at += kItemHeaderSize + Padded(dataSize);
    }
    return 0;
}

void RemoveItem(AppleEvent* event, size_t at)
{
    auto* bytes = reinterpret_cast<uint8_t*>(*event->dataHandle);
    const size_t size = static_cast<size_t>(GetHandleSize(event->dataHandle));
    const size_t length = kItemHeaderSize + Padded(Read32(bytes + at + 8));
    std::memmove(bytes + at, bytes + at + length, size - at - length);
    SetHandleSize(event->dataHandle, static_cast<Size>(size - length));
}

OSErr PutItem(AppleEvent* event, AEKeyword keyword, DescType type, const void* data, Size size, bool attribute)
{
    if (!IsEvent(event) || size < 0 || (!data && size > 0))
        return paramErr;
    if (const size_t at = FindItem(event, keyword, attribute))
        RemoveItem(event, at);
    const Size old = GetHandleSize(event->dataHandle);
    const size_t length = kItemHeaderSize + Padded(static_cast<size_t>(size));
    SetHandleSize(event->dataHandle, old + static_cast<Size>(length));
    if (MemError() != noErr)
        return MemError();
    uint8_t* item = reinterpret_cast<uint8_t*>(*event->dataHandle) + old;
    std::memset(item, 0, length);
    const uint32_t head[4] = {keyword, type, static_cast<uint32_t>(size), attribute ? kItemAttribute : 0u};
    std::memcpy(item, head, sizeof head);
    if (size > 0)
        std::memcpy(item + kItemHeaderSize, data, static_cast<size_t>(size));
    return noErr;
}

// The item's descriptor (a copy), marking a parameter read.
OSErr GetItemDesc(const AppleEvent* event, AEKeyword keyword, bool attribute, AEDesc* out)
{
    if (!IsEvent(event))
        return errAENotAppleEvent;
    const size_t at = FindItem(event, keyword, attribute);
    if (!at)
        return errAEDescNotFound;
    auto* bytes = reinterpret_cast<uint8_t*>(*event->dataHandle);
    const uint32_t flags = Read32(bytes + at + 12) | kItemRead;
    std::memcpy(bytes + at + 12, &flags, 4);
    return AECreateDesc(Read32(bytes + at + 4), bytes + at + kItemHeaderSize,
                        static_cast<Size>(Read32(bytes + at + 8)), out);
}

OSErr DescToPtr(const AEDesc& stored, DescType desiredType, DescType* typeCode, void* dataPtr, Size maximumSize,
                Size* actualSize)
{
    AEDesc coerced{typeNull, nullptr};
    const bool asStored = desiredType == typeWildCard || desiredType == stored.descriptorType;
    if (!asStored) {
        if (const OSErr err = AECoerceDesc(&stored, desiredType, &coerced); err != noErr)
            return err;
    }
    const AEDesc& source = asStored ? stored : coerced;
    if (typeCode)
        *typeCode = source.descriptorType;
    if (actualSize)
        *actualSize = AEGetDescDataSize(&source);
    OSErr err = noErr;
    if (maximumSize > 0)
        err = AEGetDescData(&source, dataPtr, maximumSize);
    if (!asStored)
        AEDisposeDesc(&coerced);
    return err;
}

}  // namespace

OSErr AECreateAppleEvent(AEEventClass theAEEventClass, AEEventID theAEEventID, const AEAddressDesc* target, int16_t,
                         int32_t, AppleEvent* result)
{
    if (!result)
        return paramErr;
    const uint32_t header[2] = {theAEEventClass, theAEEventID};
    OSErr err = AECreateDesc(typeAppleEvent, header, sizeof header, result);
    if (err == noErr && target && target->dataHandle)
        err = PutItem(result, keyAddressAttr, target->descriptorType, *target->dataHandle,
                      GetHandleSize(target->dataHandle), true);
    return err;
}

OSErr AEPutParamPtr(AppleEvent* theAppleEvent, AEKeyword theAEKeyword, DescType typeCode, const void* dataPtr,
                    Size dataSize)
{
    return PutItem(theAppleEvent, theAEKeyword, typeCode, dataPtr, dataSize, false);
}

OSErr AEPutParamDesc(AppleEvent* theAppleEvent, AEKeyword theAEKeyword, const AEDesc* theAEDesc)
{
    if (!theAEDesc)
        return paramErr;
    const Size size = AEGetDescDataSize(theAEDesc);
    std::vector<char> data(static_cast<size_t>(size));
    if (size > 0)
        AEGetDescData(theAEDesc, data.data(), size);
    return PutItem(theAppleEvent, theAEKeyword, theAEDesc->descriptorType, data.data(), size, false);
}

OSErr AEPutAttributePtr(AppleEvent* theAppleEvent, AEKeyword theAEKeyword, DescType typeCode, const void* dataPtr,
                        Size dataSize)
{
    return PutItem(theAppleEvent, theAEKeyword, typeCode, dataPtr, dataSize, true);
}

OSErr AEGetParamDesc(const AppleEvent* theAppleEvent, AEKeyword theAEKeyword, DescType desiredType, AEDesc* result)
{
    if (!result)
        return paramErr;
    AEDesc stored{typeNull, nullptr};
    OSErr err = GetItemDesc(theAppleEvent, theAEKeyword, false, &stored);
    if (err != noErr)
        return err;
    if (desiredType == typeWildCard || desiredType == stored.descriptorType) {
        *result = stored;
        return noErr;
    }
    err = AECoerceDesc(&stored, desiredType, result);
    AEDisposeDesc(&stored);
    return err;
}

OSErr AEGetParamPtr(const AppleEvent* theAppleEvent, AEKeyword theAEKeyword, DescType desiredType,
                    DescType* typeCode, void* dataPtr, Size maximumSize, Size* actualSize)
{
    AEDesc stored{typeNull, nullptr};
    OSErr err = GetItemDesc(theAppleEvent, theAEKeyword, false, &stored);
    if (err != noErr)
        return err;
    err = DescToPtr(stored, desiredType, typeCode, dataPtr, maximumSize, actualSize);
    AEDisposeDesc(&stored);
    return err;
}

OSErr AEGetAttributePtr(const AppleEvent* theAppleEvent, AEKeyword theAEKeyword, DescType desiredType,
                        DescType* typeCode, void* dataPtr, Size maximumSize, Size* actualSize)
{
    if (!IsEvent(theAppleEvent))
        return errAENotAppleEvent;
    const auto* bytes = reinterpret_cast<const uint8_t*>(*theAppleEvent->dataHandle);
    uint32_t value = 0;
    bool computed = true;
    if (theAEKeyword == keyEventClassAttr) {
        value = Read32(bytes);
    } else if (theAEKeyword == keyEventIDAttr) {
        value = Read32(bytes + 4);
    } else if (theAEKeyword == keyMissedKeywordAttr) {
        const size_t size = static_cast<size_t>(GetHandleSize(theAppleEvent->dataHandle));
        bool found = false;
        for (size_t at = kHeaderSize; at + kItemHeaderSize <= size && !found;) {
            const uint32_t dataSize = Read32(bytes + at + 8);
            if (dataSize > size - at - kItemHeaderSize)
                break;
            if ((Read32(bytes + at + 12) & (kItemAttribute | kItemRead)) == 0) {
                value = Read32(bytes + at);
                found = true;
            }
            at += kItemHeaderSize + Padded(dataSize);
        }
        if (!found)
            return errAEDescNotFound;
    } else {
        computed = false;
    }
    if (computed) {
        AEDesc desc{typeNull, nullptr};
        OSErr err = AECreateDesc(typeType, &value, sizeof value, &desc);
        if (err == noErr)
            err = DescToPtr(desc, desiredType, typeCode, dataPtr, maximumSize, actualSize);
        AEDisposeDesc(&desc);
        return err;
    }
    AEDesc stored{typeNull, nullptr};
    OSErr err = GetItemDesc(theAppleEvent, theAEKeyword, true, &stored);
    if (err != noErr)
        return err;
    err = DescToPtr(stored, desiredType, typeCode, dataPtr, maximumSize, actualSize);
    AEDisposeDesc(&stored);
    return err;
}

OSErr AEInstallEventHandler(AEEventClass theAEEventClass, AEEventID theAEEventID, AEEventHandlerUPP handler,
                            SRefCon handlerRefcon, Boolean)
{
    if (!handler)
        return paramErr;
    Handlers()[{theAEEventClass, theAEEventID}] = HandlerEntry{handler, handlerRefcon};
    return noErr;
}

OSErr AERemoveEventHandler(AEEventClass theAEEventClass, AEEventID theAEEventID, AEEventHandlerUPP handler, Boolean)
{
    const auto found = Handlers().find({theAEEventClass, theAEEventID});
    if (found == Handlers().end() || (handler && found->second.handler != handler))
        return errAEHandlerNotFound;
    Handlers().erase(found);
    return noErr;
}

OSErr AEGetEventHandler(AEEventClass theAEEventClass, AEEventID theAEEventID, AEEventHandlerUPP* handler,
                        SRefCon* handlerRefcon, Boolean)
{
    const auto found = Handlers().find({theAEEventClass, theAEEventID});
    if (found == Handlers().end())
        return errAEHandlerNotFound;
    if (handler)
        *handler = found->second.handler;
    if (handlerRefcon)
        *handlerRefcon = found->second.refcon;
    return noErr;
}

namespace {

const HandlerEntry* Lookup(AEEventClass eventClass, AEEventID eventID)
{
    for (const auto& key : {std::make_pair(eventClass, eventID), std::make_pair(eventClass, AEEventID(typeWildCard)),
                            std::make_pair(AEEventClass(typeWildCard), eventID),
                            std::make_pair(AEEventClass(typeWildCard), AEEventID(typeWildCard))}) {
        const auto found = Handlers().find(key);
        if (found != Handlers().end())
            return &found->second;
    }
    return nullptr;
}

OSErr Dispatch(const AppleEvent* event, AppleEvent* reply)
{
    if (!IsEvent(event))
        return errAENotAppleEvent;
    const auto* bytes = reinterpret_cast<const uint8_t*>(*event->dataHandle);
    const HandlerEntry* entry = Lookup(Read32(bytes), Read32(bytes + 4));
    if (!entry)
        return errAEEventNotHandled;
    // Copied: the handler may install or remove handlers.
    const HandlerEntry call = *entry;
    return call.handler(event, reply, call.refcon);
}

}  // namespace

Boolean AEHasEventHandler(AEEventClass theAEEventClass, AEEventID theAEEventID)
{
    return Lookup(theAEEventClass, theAEEventID) != nullptr;
}

OSErr AEProcessAppleEvent(const AppleEvent* theAppleEvent)
{
    AppleEvent reply{typeNull, nullptr};
    AECreateAppleEvent(kCoreEventClass, kAEAnswer, nullptr, kAutoGenerateReturnID, kAnyTransactionID, &reply);
    const OSErr result = Dispatch(theAppleEvent, &reply);
    AEDisposeDesc(&reply);
    return result;
}

OSErr AESend(const AppleEvent* theAppleEvent, AppleEvent* reply, int32_t, int16_t, int32_t, void*, void*)
{
    AppleEvent answer{typeNull, nullptr};
    AECreateAppleEvent(kCoreEventClass, kAEAnswer, nullptr, kAutoGenerateReturnID, kAnyTransactionID, &answer);
    const OSErr result = Dispatch(theAppleEvent, &answer);
    if (result != noErr)
        AEPutParamPtr(&answer, keyErrorNumber, typeSInt16, &result, sizeof result);
    if (reply)
        *reply = answer;
    else
        AEDisposeDesc(&answer);
    return result;
}
