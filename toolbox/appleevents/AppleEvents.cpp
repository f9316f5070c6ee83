// AppleEvents.cpp - events, their parameters and attributes, and the in-process handler table.
#include "toolbox/appleevents/AppleEvents.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <list>
#include <map>
#include <utility>
#include <vector>

namespace {

// Keeps each Apple event as one flat handle, its class and id followed by padded items, and runs
// the handlers registered for it inside this process. PutItem writes parameters and attributes;
// FindItem and GetItemDesc bring them back. AEProcessAppleEvent and AESend duplicate the caller's
// event and pass the copy to AEDispatchWithReply, which gives it an in-flight record, calls the
// handler Lookup chooses and ends in Finish unless the event was suspended. A suspended record
// stays listed until AEResumeTheCurrentEvent finishes it. The handler table, the record list and
// the counters are process-wide and unlocked, so calls belong on one thread.
constexpr size_t kHeaderSize = 8;
// Four 32-bit words precede the data. A 5-byte parameter therefore takes 16 + 8 = 24 bytes, and if
// it is the first item, at offset 8, the next one starts at 32.
constexpr size_t kItemHeaderSize = 16;
constexpr uint32_t kItemAttribute = 1;
// PutItem writes new items without this bit, so replacing a parameter makes it unread again.
// GetItemDesc sets it on attributes too, where nothing looks at it.
constexpr uint32_t kItemRead = 2;

int32_t gNextReturnID = 1;   // the return id of the next event made with kAutoGenerateReturnID

struct HandlerEntry {
    AEEventHandlerUPP handler;
    SRefCon refcon;
};

std::map<std::pair<AEEventClass, AEEventID>, HandlerEntry>& Handlers()
{
    // Built on first use, so a handler can be installed even from another file's static
    // initialiser. The pair is the key, which leaves room for one handler per class and id.
    static std::map<std::pair<AEEventClass, AEEventID>, HandlerEntry> table;
    return table;
}

// Rounds up to a multiple of 4: 0 stays 0, 5 becomes 8 and 8 stays 8.
size_t Padded(size_t n) { return (n + 3) & ~size_t(3); }

// The gate before the handle is dereferenced: once it passes, the 8 bytes of class and id can be
// read without another check.
bool IsEvent(const AppleEvent* event)
{
    return event && event->descriptorType == typeAppleEvent && event->dataHandle &&
           IsValidHandleId(event->dataHandle) && GetHandleSize(event->dataHandle) >= Size(kHeaderSize);
}

uint32_t Read32(const uint8_t* p)
{
    // Copied byte by byte, so the pointer needs no particular alignment.
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// The item of that keyword and kind: its offset in the handle, or 0 when there is none. Every item's
// recorded size is checked against the handle before it is stepped over.
size_t FindItem(const AppleEvent* event, AEKeyword keyword, bool attribute)
{
    // This pointer holds only while the handle keeps its size and place; callers keep the offset,
    // not an address.
    const auto* bytes = reinterpret_cast<const uint8_t*>(*event->dataHandle);
    const size_t size = static_cast<size_t>(GetHandleSize(event->dataHandle));
    size_t at = kHeaderSize;
    while (at + kItemHeaderSize <= size) {
        const uint32_t dataSize = Read32(bytes + at + 8);
        // The loop condition guarantees a whole item header here, so the subtraction cannot wrap
        // below zero.
        if (dataSize > size - at - kItemHeaderSize)
            return 0;
        const bool isAttribute = (Read32(bytes + at + 12) & kItemAttribute) != 0;
        if (Read32(bytes + at) == keyword && isAttribute == attribute)
            return at;
        at += kItemHeaderSize + Padded(dataSize);
    }
    // The event class occupies offset 0 and items start at 8, so 0 can never be a real item and
    // callers may test the result as a truth value.
    return 0;
}

void RemoveItem(AppleEvent* event, size_t at)
{
    auto* bytes = reinterpret_cast<uint8_t*>(*event->dataHandle);
    const size_t size = static_cast<size_t>(GetHandleSize(event->dataHandle));
    const size_t length = kItemHeaderSize + Padded(Read32(bytes + at + 8));
    // The later items slide down over the gap before the handle shrinks; the other way round the
    // tail would be cut off. With a 24-byte item at 8 in a 52-byte handle, 20 bytes move from 32
    // to 8 and the size becomes 28.
    std::memmove(bytes + at, bytes + at + length, size - at - length);
    SetHandleSize(event->dataHandle, static_cast<Size>(size - length));
}

OSErr PutItem(AppleEvent* event, AEKeyword keyword, DescType type, const void* data, Size size, bool attribute)
{
    // Null data is accepted for a size of 0, which is how an empty value is stored.
    if (!IsEvent(event) || size < 0 || (!data && size > 0))
        return paramErr;
    // At most one item exists per keyword and kind. The replacement is appended, so a replaced
    // parameter moves to the end of the order AEGetNthParamPtr counts in.
    if (const size_t at = FindItem(event, keyword, attribute))
        RemoveItem(event, at);
    // Measured after the removal, because this is the offset at which the new item begins.
    const Size old = GetHandleSize(event->dataHandle);
    const size_t length = kItemHeaderSize + Padded(static_cast<size_t>(size));
    SetHandleSize(event->dataHandle, old + static_cast<Size>(length));
    if (MemError() != noErr)
        return MemError();
    // Dereferenced only after the resize, which may have moved the block.
    uint8_t* item = reinterpret_cast<uint8_t*>(*event->dataHandle) + old;
    // Clears the padding as well, so no leftover memory ends up in the event.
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
    // The mark is made before the value is copied or coerced, so a size query or a failed coercion
    // also counts as a read. The const on the event covers the descriptor, not the bytes behind
    // its handle.
    const uint32_t flags = Read32(bytes + at + 12) | kItemRead;
    std::memcpy(bytes + at + 12, &flags, 4);
    return AECreateDesc(Read32(bytes + at + 4), bytes + at + kItemHeaderSize,
                        static_cast<Size>(Read32(bytes + at + 8)), out);
}

// Delivers a descriptor into a caller's buffer, coercing it first if needed. The stored descriptor
// remains the caller's to dispose of; only the coerced one made here is disposed of here.
OSErr DescToPtr(const AEDesc& stored, DescType desiredType, DescType* typeCode, void* dataPtr, Size maximumSize,
                Size* actualSize)
{
    AEDesc coerced{typeNull, nullptr};
    const bool asStored = desiredType == typeWildCard || desiredType == stored.descriptorType;
    if (!asStored) {
        // A failed coercion returns before any output is written.
        if (const OSErr err = AECoerceDesc(&stored, desiredType, &coerced); err != noErr)
            return err;
    }
    const AEDesc& source = asStored ? stored : coerced;
    if (typeCode)
        *typeCode = source.descriptorType;
    // The size and type are reported before the copy, so they are set whatever the copy returns.
    if (actualSize)
        *actualSize = AEGetDescDataSize(&source);
    OSErr err = noErr;
    // A maximumSize of 0 makes the call a pure size query, and dataPtr may then be null.
    if (maximumSize > 0)
        err = AEGetDescData(&source, dataPtr, maximumSize);
    if (!asStored)
        AEDisposeDesc(&coerced);
    return err;
}

}  // namespace

// The transaction id is accepted but not stored. If an attribute cannot be added, the event made
// so far stays in *result for the caller to dispose of.
OSErr AECreateAppleEvent(AEEventClass theAEEventClass, AEEventID theAEEventID, const AEAddressDesc* target,
                         int16_t returnID, int32_t, AppleEvent* result)
{
    if (!result)
        return paramErr;
    const uint32_t header[2] = {theAEEventClass, theAEEventID};
    OSErr err = AECreateDesc(typeAppleEvent, header, sizeof header, result);
    // The id is widened to 32 bits for storage, so readers ask for typeSInt32. The counter
    // advances even when the descriptor could not be made, so numbers can be skipped.
    const int32_t id = returnID == kAutoGenerateReturnID ? gNextReturnID++ : returnID;
    if (err == noErr)
        err = PutItem(result, keyReturnIDAttr, typeSInt32, &id, sizeof id, true);
    // A null target, or one without data, leaves the event with no address attribute.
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
    // PutItem resizes a handle, which can move memory, so the value is first copied to a buffer
    // that stays put. A list travels the same way, as the flat bytes of its descriptor.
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
    // GetItemDesc already made a private copy, so its handle simply passes to the caller, who
    // disposes of it.
    if (desiredType == typeWildCard || desiredType == stored.descriptorType) {
        *result = stored;
        return noErr;
    }
    err = AECoerceDesc(&stored, desiredType, result);
    // The temporary copy goes whether or not the coercion worked.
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

OSErr AEGetNthParamPtr(const AppleEvent* theAppleEvent, int32_t index, DescType desiredType, AEKeyword* keyword,
                       DescType* typeCode, void* dataPtr, Size maximumSize, Size* actualSize)
{
    if (!IsEvent(theAppleEvent))
        return errAENotAppleEvent;
    const auto* bytes = reinterpret_cast<const uint8_t*>(*theAppleEvent->dataHandle);
    const size_t size = static_cast<size_t>(GetHandleSize(theAppleEvent->dataHandle));
    int32_t seen = 0;
    for (size_t at = kHeaderSize; at + kItemHeaderSize <= size;) {
        const uint32_t dataSize = Read32(bytes + at + 8);
        if (dataSize > size - at - kItemHeaderSize)
            break;
        // Attributes are stepped over without being counted. The count is 1 at the first
        // parameter, so an index of 0 or less matches nothing and ends in errAEIllegalIndex.
        if ((Read32(bytes + at + 12) & kItemAttribute) == 0 && ++seen == index) {
            const AEKeyword found = Read32(bytes + at);
            if (keyword)
                *keyword = found;
            // Looking it up again by keyword reaches the same item, since PutItem keeps keywords
            // unique among parameters, and it marks the parameter read.
            return AEGetParamPtr(theAppleEvent, found, desiredType, typeCode, dataPtr, maximumSize, actualSize);
        }
        at += kItemHeaderSize + Padded(dataSize);
    }
    return errAEIllegalIndex;
}

OSErr AEGetAttributePtr(const AppleEvent* theAppleEvent, AEKeyword theAEKeyword, DescType desiredType,
                        DescType* typeCode, void* dataPtr, Size maximumSize, Size* actualSize)
{
    if (!IsEvent(theAppleEvent))
        return errAENotAppleEvent;
    const auto* bytes = reinterpret_cast<const uint8_t*>(*theAppleEvent->dataHandle);
    uint32_t value = 0;
    bool computed = true;
    // Class, id and missed keyword are worked out from the handle before stored attributes are
    // consulted, so an attribute put under one of these three keywords is never returned.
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
            // Both bits must be clear: flags of 0 match, while 1 (attribute), 2 (read parameter)
            // and 3 (read attribute) do not. The scan sets no flag, so the answer stays the same
            // until that parameter is read.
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
        // Wrapped in a descriptor so that a computed value gets the same coercion and size
        // reporting as a stored one.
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
    // CallHandler calls whatever the table holds, so a null entry must not get in.
    if (!handler)
        return paramErr;
    // Handler and refcon are replaced together. The system-handler flag is ignored: there is one
    // table.
    Handlers()[{theAEEventClass, theAEEventID}] = HandlerEntry{handler, handlerRefcon};
    return noErr;
}

OSErr AERemoveEventHandler(AEEventClass theAEEventClass, AEEventID theAEEventID, AEEventHandlerUPP handler, Boolean)
{
    const auto found = Handlers().find({theAEEventClass, theAEEventID});
    // A null handler removes whatever is installed. A non-null one must match, so code removing
    // its own handler cannot take out another that has since replaced it.
    if (found == Handlers().end() || (handler && found->second.handler != handler))
        return errAEHandlerNotFound;
    Handlers().erase(found);
    return noErr;
}

OSErr AEGetEventHandler(AEEventClass theAEEventClass, AEEventID theAEEventID, AEEventHandlerUPP* handler,
                        SRefCon* handlerRefcon, Boolean)
{
    // Exact match only; wildcard entries are found here only when asked for by typeWildCard
    // itself.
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
    // Tried from most to least specific. With handlers under 'aevt'/any and any/'quit', an
    // 'aevt'/'quit' event goes to the first, because a matching class outranks a matching id.
    for (const auto& key : {std::make_pair(eventClass, eventID), std::make_pair(eventClass, AEEventID(typeWildCard)),
                            std::make_pair(AEEventClass(typeWildCard), eventID),
                            std::make_pair(AEEventClass(typeWildCard), AEEventID(typeWildCard))}) {
        const auto found = Handlers().find(key);
        if (found != Handlers().end())
            return &found->second;
    }
    return nullptr;
}

// One event being handled: its own copy of the event and its reply, kept at one address from dispatch until
// the reply is final, so that a handler that suspends the event can hold pointers to both until it resumes it.
struct InFlightRec {
    AppleEvent event{typeNull, nullptr};
    AppleEvent reply{typeNull, nullptr};
    AEReplyProcPtr done = nullptr;
    void* context = nullptr;
    // Recognises the record after a handler has run, when an iterator or address kept from before
    // may belong to a record already erased.
    uint64_t serial = 0;
    bool suspended = false;
};

uint64_t gNextSerial = 1;

std::list<InFlightRec>& InFlight()
{
    // A list, because its elements stay where they are while nested dispatches add and erase
    // others.
    static std::list<InFlightRec> records;
    return records;
}

std::list<InFlightRec>::iterator FindInFlight(const AppleEvent* event)
{
    auto& records = InFlight();
    // Matches the record's own descriptor or a plain struct copy sharing its handle. An event
    // duplicated with a new handle is not recognised, and a null handle is never compared.
    for (auto it = records.begin(); it != records.end(); ++it)
        if (event && (&it->event == event || (event->dataHandle && it->event.dataHandle == event->dataHandle)))
            return it;
    return records.end();
}

OSErr CallHandler(const AppleEvent* event, AppleEvent* reply)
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

// The reply is final: a failure's number goes into it when the handler put none, the one waiting is told,
// and the record goes.
void Finish(std::list<InFlightRec>::iterator record, OSErr result)
{
    // An error number the handler put itself is kept, even if it differs from the result; the
    // callback receives both.
    AEDesc number{typeNull, nullptr};
    if (result != noErr && AEGetParamDesc(&record->reply, keyErrorNumber, typeWildCard, &number) != noErr)
        AEPutParamPtr(&record->reply, keyErrorNumber, typeSInt16, &result, sizeof result);
    AEDisposeDesc(&number);
    // Called while the reply still exists. It is disposed of right after, so a callback that wants
    // to keep it must duplicate the handle.
    if (record->done)
        record->done(&record->reply, result, record->context);
    AEDisposeDesc(&record->event);
    AEDisposeDesc(&record->reply);
    InFlight().erase(record);
}

}  // namespace

Boolean AEHasEventHandler(AEEventClass theAEEventClass, AEEventID theAEEventID)
{
    return Lookup(theAEEventClass, theAEEventID) != nullptr;
}

OSErr AEDispatchWithReply(AppleEvent* event, AEReplyProcPtr done, void* context)
{
    // The event is taken over even when it is refused, so the caller never has to dispose of it
    // after this call.
    if (!event || !IsEvent(event)) {
        if (event)
            AEDisposeDesc(event);
        return errAENotAppleEvent;
    }
    auto& records = InFlight();
    // The record enters the list before it is filled, so the event and reply already have their
    // final addresses when the handler sees them.
    records.emplace_back();
    const auto record = std::prev(records.end());
    record->event = *event;
    *event = AppleEvent{typeNull, nullptr};
    record->done = done;
    record->context = context;
    AECreateAppleEvent(kCoreEventClass, kAEAnswer, nullptr, kAutoGenerateReturnID, kAnyTransactionID, &record->reply);
    // The sender can match the reply by this id. An event without one leaves the reply with the id
    // generated for it above.
    int32_t returnID = 0;
    if (AEGetAttributePtr(&record->event, keyReturnIDAttr, typeSInt32, nullptr, &returnID, sizeof returnID,
                          nullptr) == noErr)
        AEPutAttributePtr(&record->reply, keyReturnIDAttr, typeSInt32, &returnID, sizeof returnID);
    // Kept in a local as well, because the record may no longer exist once the handler returns.
    const uint64_t serial = record->serial = gNextSerial++;
    const OSErr result = CallHandler(&record->event, &record->reply);
    // The handler may have suspended the event and resumed it already, which finished the record.
    const auto after = std::find_if(records.begin(), records.end(),
                                    [serial](const InFlightRec& r) { return r.serial == serial; });
    // The resumption already informed whoever was waiting, so only the handler's own return value
    // is left to pass on.
    if (after == records.end())
        return result;
    if (after->suspended)
        return noErr;   // answered when the handler resumes it
    Finish(after, result);
    return result;
}

OSErr AESuspendTheCurrentEvent(const AppleEvent* theAppleEvent)
{
    const auto record = FindInFlight(theAppleEvent);
    if (record == InFlight().end() || record->suspended)
        return errAEEventNotHandled;
    // Only a flag: the handler runs on and returns normally, and AEDispatchWithReply then ignores
    // its result.
    record->suspended = true;
    return noErr;
}

OSErr AEResumeTheCurrentEvent(const AppleEvent* theAppleEvent, const AppleEvent* reply, AEEventHandlerUPP dispatcher,
                              SRefCon handlerRefcon)
{
    const auto record = FindInFlight(theAppleEvent);
    if (record == InFlight().end() || !record->suspended)
        return errAEEventNotHandled;
    (void)reply;   // the record's own reply: the one its handler was given
    // Cleared before the dispatcher runs, since AESuspendTheCurrentEvent refuses a record still
    // marked suspended and the handler could not suspend again.
    record->suspended = false;
    OSErr result = noErr;
    // kAEUseStandardDispatch is the null pointer and kAENoDispatch is a marker, not a function, so
    // both are sorted out before the pointer is called.
    if (dispatcher == kAEUseStandardDispatch)
        result = CallHandler(&record->event, &record->reply);
    else if (dispatcher != kAENoDispatch)
        result = dispatcher(&record->event, &record->reply, handlerRefcon);
    if (record->suspended)
        return noErr;   // suspended again by the handler that ran
    Finish(record, result);
    return result;
}

size_t AESuspendedEventCount()
{
    size_t count = 0;
    for (const InFlightRec& record : InFlight())
        count += record.suspended;
    return count;
}

OSErr AEProcessAppleEvent(const AppleEvent* theAppleEvent)
{
    if (!IsEvent(theAppleEvent))
        return errAENotAppleEvent;
    // Shares the caller's handle until HandToHand swaps in a duplicate. The dispatch consumes the
    // duplicate, and read flags are set there, leaving the caller's event as it was.
    AppleEvent copy = *theAppleEvent;
    if (HandToHand(&copy.dataHandle) != noErr)
        return memFullErr;
    return AEDispatchWithReply(&copy, nullptr, nullptr);
}

namespace {

// Lives on AESend's stack, so no record may still refer to it once AESend returns.
struct SendRec {
    AppleEvent* reply = nullptr;   // the sender's, when it waits for the reply
    bool answered = false;
};

// The reply of a send whose sender waits: a copy for it.
void SendDone(const AppleEvent* reply, OSErr, void* context)
{
    auto* send = static_cast<SendRec*>(context);
    send->answered = true;
    if (send->reply) {
        *send->reply = *reply;
        // If the duplicate fails, the sender gets an empty descriptor instead of the record's
        // handle, which Finish is about to dispose of.
        if (HandToHand(&send->reply->dataHandle) != noErr)
            *send->reply = AppleEvent{typeNull, nullptr};
    }
}

// The reply of a send that asked for it to be queued: it goes to the answer handler ('aevt'/'ansr') as an
// event of its own, whenever it comes (at once, or when a suspended event is resumed).
void QueuedDone(const AppleEvent* reply, OSErr, void*)
{
    AppleEvent answer = *reply;
    // The answer is dispatched with no callback, so its own reply is dropped and answers do not
    // breed further answers.
    if (HandToHand(&answer.dataHandle) == noErr)
        AEDispatchWithReply(&answer, nullptr, nullptr);
}

}  // namespace

OSErr AESend(const AppleEvent* theAppleEvent, AppleEvent* reply, int32_t sendMode, int16_t, int32_t, void*, void*)
{
    if (!IsEvent(theAppleEvent))
        return errAENotAppleEvent;
    AppleEvent copy = *theAppleEvent;
    if (HandToHand(&copy.dataHandle) != noErr)
        return memFullErr;
    // The low two bits hold the reply mode: 0x12 & 3 is 2, a queued reply, whereas 3 means the
    // sender waits.
    const bool queueReply = (sendMode & kAEWaitReply) == kAEQueueReply;
    // Cleared before the dispatch, so a queued or timed-out send leaves an empty descriptor that
    // can be disposed of.
    if (reply)
        *reply = AppleEvent{typeNull, nullptr};
    if (queueReply)
        return AEDispatchWithReply(&copy, QueuedDone, nullptr);
    SendRec send{reply, false};
    const OSErr result = AEDispatchWithReply(&copy, SendDone, &send);
    // SendDone did not run, so a suspended record still points at the local send. Detaching its
    // callback keeps the later resumption from writing to a stack frame that is gone.
    if (!send.answered) {
        // The handler suspended the event: the sender is not waiting any more when it is resumed.
        for (InFlightRec& record : InFlight())
            if (record.context == &send)
                record.done = nullptr;
        // No time is spent waiting: a suspended event counts as timed out at once.
        return (sendMode & kAEWaitReply) == kAEWaitReply ? OSErr(errAETimeout) : OSErr(noErr);
    }
    return result;
}
