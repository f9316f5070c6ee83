// IACParameters.cpp - the parameter layer (see the header).
#include "toolbox/appleevents/IACParameters.h"

#include "toolbox/events/Events.h"
#include "toolbox/gestalt/Gestalt.h"

#include <algorithm>
#include <cstring>
#include <vector>

// Reads and writes typed Apple event parameters for the handlers, and matches queued replies to
// callbacks. Fixed-size gets go through GetItem, variable-length ones through GetDesc; Stored
// turns their status into a Boolean and leaves it in IACglobals.errorcode, where ParamResult picks
// it up for the error report. A handler's event and reply must be in IACglobals before any param
// or return call, since those calls take their target from there. An asynchronous send first books
// a slot under the event's return id; IAChandleanswer later finds the callback by that id.
IACglobalsRec IACglobals{};
// Zero-initialised, so each slot starts out free.
IACReplyHandlerRec replyhandlers[kIACReplySlots]{};

namespace {

bool gInitialised = false;        // IACinit ran once with Apple events present
bool gAsynchInitialised = false;  // the answer handler has been installed

constexpr AEKeyword keyErrorText = FOUR_CHAR_CODE("errs");

// The status has to pass through here before a param call ends: ParamResult takes the code it
// reports from errorcode, not from an argument.
Boolean Stored(OSErr err)
{
    IACglobals.errorcode = err;
    return err == noErr;
}

// Into a list at index key, else into the event as the parameter key.
Boolean PushItem(AEDesc* target, DescType type, const void* data, Size size, AEKeyword key)
{
    // A param or return call made with no event or reply in IACglobals arrives here with null and
    // fails with paramErr.
    if (!target)
        return Stored(paramErr);
    // The same key argument has two meanings: for a list, 3 is the position of the item; for an
    // event it is a keyword.
    if (target->descriptorType == typeAEList)
        return Stored(AEPutPtr(target, int32_t(key), type, data, size));
    return Stored(AEPutParamPtr(target, key, type, data, size));
}

// A fixed-size value of a list's item key, else of the parameter key, else of the parameter numbered key.
Boolean GetItem(const AEDesc* source, AEKeyword key, DescType type, void* out, Size size)
{
    if (!source)
        return Stored(paramErr);
    DescType actualType = 0;
    Size actual = 0;
    // The manager coerces the item to the requested type, so a failed coercion comes back as an
    // error like a missing item does.
    if (source->descriptorType == typeAEList)
        return Stored(AEGetNthPtr(source, int32_t(key), type, nullptr, &actualType, out, size, &actual));
    OSErr err = AEGetParamPtr(source, key, type, &actualType, out, size, &actual);
    // Only a missing parameter is tried again by number; a parameter that is there but cannot be
    // coerced keeps its own error. Key 2 can thus mean the second parameter, while a real keyword
    // such as 'errn' becomes index 1701999214, which no event reaches, so the second try fails as
    // well.
    if (err == errAEDescNotFound)
        err = AEGetNthParamPtr(source, int32_t(key), type, nullptr, &actualType, out, size, &actual);
    return Stored(err);
}

// A descriptor of any type (or the one asked for) of a list's item key, else of the parameter key, else of
// the parameter numbered key.
OSErr GetDesc(const AEDesc* source, AEKeyword key, DescType type, AEDesc* out)
{
    // The status is returned rather than stored, because the callers have further steps, such as
    // allocating a handle, that can still fail.
    if (!source)
        return paramErr;
    if (source->descriptorType == typeAEList)
        return AEGetNthDesc(source, int32_t(key), type, nullptr, out);
    OSErr err = AEGetParamDesc(source, key, type, out);
    if (err == errAEDescNotFound) {
        AEKeyword found = 0;
        Size size = 0;
        // Run with no buffer and size 0, to learn which keyword stands at that position; the
        // descriptor itself is then fetched by that keyword. On an error nothing has been put in
        // out.
        err = AEGetNthParamPtr(source, int32_t(key), type, &found, nullptr, nullptr, 0, &size);
        if (err == noErr)
            err = AEGetParamDesc(source, found, type, out);
    }
    return err;
}

// A new handle of the descriptor's bytes.
Handle HandleOfDesc(const AEDesc& desc)
{
    // An empty descriptor gives an empty handle, not null, so callers can take null to mean that
    // memory ran out.
    const Size size = AEGetDescDataSize(&desc);
    Handle h = NewHandle(size);
    if (h && size > 0)
        AEGetDescData(&desc, *h, size);
    return h;
}

void PString(const char* text, Str255 out)
{
    // Text over 255 bytes is cut, as the length must fit in one byte: "The '" is stored as 5 and
    // five characters, with no terminator.
    const size_t length = std::min<size_t>(std::strlen(text), 255);
    out[0] = uint8_t(length);
    std::memcpy(out + 1, text, length);
}

// The get-param tail: success clears the optional flag; failure reports the parameter error.
Boolean ParamResult(Boolean ok, const char* typeName, AEKeyword key)
{
    // Success clears the flag too, so an optional mark covers one fetch and cannot hide the
    // failure of a later one.
    if (ok) {
        IACglobals.nextparamoptional = false;
        return true;
    }
    Str255 name;
    PString(typeName, name);
    // The code is passed by value because the report's own puts into the reply store a new
    // errorcode. After a reported failure errorcode therefore tells how the report went; after a
    // silent, optional one it still holds the fetch error.
    IACparamerror(IACglobals.errorcode, name, key);
    return false;
}

void AppendCode(OSType code, Str255 to)
{
    // Shifting takes the high byte first whatever the machine's byte order: 'long' is 0x6C6F6E67
    // and is appended as 6C 6F 6E 67. The leading 4 is the length byte IACpushstring expects.
    const unsigned char chars[5] = {4, uint8_t(code >> 24), uint8_t(code >> 16), uint8_t(code >> 8), uint8_t(code)};
    IACpushstring(chars, to);
}

}  // namespace

// ---- binary ----

Boolean IACpushbinaryitem(AEDesc* target, Handle data, DescType type, AEKeyword key)
{
    if (!target || !data)
        return Stored(paramErr);
    AEDesc desc{typeNull, nullptr};
    // The descriptor gets its own copy of the bytes; the caller's handle is neither kept nor
    // disposed of.
    OSErr err = AECreateDesc(type, *data, GetHandleSize(data), &desc);
    if (err == noErr)
        err = target->descriptorType == typeAEList ? AEPutDesc(target, int32_t(key), &desc)
                                                   : AEPutParamDesc(target, key, &desc);
    // Reached on failure too; desc began as a null descriptor, so there is nothing to release if
    // it was never created.
    AEDisposeDesc(&desc);
    return Stored(err);
}

Boolean IACpushbinaryparam(Handle data, DescType type, AEKeyword key)
{
    return IACpushbinaryitem(IACglobals.event, data, type, key);
}

Boolean IACreturnbinary(Handle data, DescType type)
{
    return IACpushbinaryitem(IACglobals.reply, data, type, keyDirectObject);
}

Boolean IACgetbinaryitem(const AEDesc* source, AEKeyword key, Handle* data, DescType* type)
{
    *data = nullptr;
    *type = 0;
    AEDesc desc{typeNull, nullptr};
    // The wild card asks for no coercion, so the caller gets the bytes and type as they were sent.
    const OSErr err = GetDesc(source, key, typeWildCard, &desc);
    if (err != noErr)
        return Stored(err);
    *data = HandleOfDesc(desc);
    *type = desc.descriptorType;
    // The type and bytes must be taken before this, since disposing gives up the descriptor's
    // data.
    AEDisposeDesc(&desc);
    if (!*data) {
        *type = 0;
        // The type is put back to 0 as well, so a failure never leaves a type without data.
        return Stored(memFullErr);
    }
    return Stored(noErr);
}

Boolean IACgetbinaryparam(AEKeyword key, Handle* data, DescType* type)
{
    return ParamResult(IACgetbinaryitem(IACglobals.event, key, data, type), "binary", key);
}

// ---- boolean ----

Boolean IACpushbooleanitem(AEDesc* target, Boolean value, AEKeyword key)
{
    const uint8_t byte = value ? 1 : 0;
    return PushItem(target, typeIACBoolean, &byte, 1, key);
}
Boolean IACpushbooleanparam(Boolean value, AEKeyword key) { return IACpushbooleanitem(IACglobals.event, value, key); }
Boolean IACreturnboolean(Boolean value) { return IACpushbooleanitem(IACglobals.reply, value, keyDirectObject); }

Boolean IACgetbooleanitem(const AEDesc* source, AEKeyword key, Boolean* out)
{
    // Fetched into a local so that a failure leaves *out alone; a caller may preset a default
    // there before an optional fetch.
    uint8_t byte = 0;
    const Boolean ok = GetItem(source, key, typeIACBoolean, &byte, 1);
    if (ok)
        *out = byte != 0;
    return ok;
}
Boolean IACgetbooleanparam(AEKeyword key, Boolean* out)
{
    return ParamResult(IACgetbooleanitem(IACglobals.event, key, out), "boolean", key);
}

// ---- long ----

Boolean IACpushlongitem(AEDesc* target, int32_t value, AEKeyword key)
{
    return PushItem(target, typeIACLong, &value, sizeof value, key);
}
Boolean IACpushlongparam(int32_t value, AEKeyword key) { return IACpushlongitem(IACglobals.event, value, key); }
Boolean IACreturnlong(int32_t value) { return IACpushlongitem(IACglobals.reply, value, keyDirectObject); }
Boolean IACgetlongitem(const AEDesc* source, AEKeyword key, int32_t* out)
{
    return GetItem(source, key, typeIACLong, out, sizeof *out);
}
Boolean IACgetlongparam(AEKeyword key, int32_t* out)
{
    return ParamResult(IACgetlongitem(IACglobals.event, key, out), "long", key);
}

// ---- short ----

Boolean IACpushshortitem(AEDesc* target, int16_t value, AEKeyword key)
{
    return PushItem(target, typeIACShort, &value, sizeof value, key);
}
Boolean IACpushshortparam(int16_t value, AEKeyword key) { return IACpushshortitem(IACglobals.event, value, key); }
Boolean IACreturnshort(int16_t value) { return IACpushshortitem(IACglobals.reply, value, keyDirectObject); }
Boolean IACgetshortitem(const AEDesc* source, AEKeyword key, int16_t* out)
{
    return GetItem(source, key, typeIACShort, out, sizeof *out);
}
Boolean IACgetshortparam(AEKeyword key, int16_t* out)
{
    return ParamResult(IACgetshortitem(IACglobals.event, key, out), "short", key);
}

// ---- point ----

Boolean IACpushpointitem(AEDesc* target, Point value, AEKeyword key)
{
    return PushItem(target, typeIACPoint, &value, sizeof value, key);
}
Boolean IACpushpointparam(Point value, AEKeyword key) { return IACpushpointitem(IACglobals.event, value, key); }
Boolean IACreturnpoint(Point value) { return IACpushpointitem(IACglobals.reply, value, keyDirectObject); }
Boolean IACgetpointitem(const AEDesc* source, AEKeyword key, Point* out)
{
    return GetItem(source, key, typeIACPoint, out, sizeof *out);
}
Boolean IACgetpointparam(AEKeyword key, Point* out)
{
    return ParamResult(IACgetpointitem(IACglobals.event, key, out), "point", key);
}

// ---- string4 ----

Boolean IACpushstring4item(AEDesc* target, OSType value, AEKeyword key)
{
    return PushItem(target, typeIACType, &value, sizeof value, key);
}
Boolean IACpushstring4param(OSType value, AEKeyword key) { return IACpushstring4item(IACglobals.event, value, key); }
Boolean IACreturnstring4(OSType value) { return IACpushstring4item(IACglobals.reply, value, keyDirectObject); }
Boolean IACgetstring4item(const AEDesc* source, AEKeyword key, OSType* out)
{
    return GetItem(source, key, typeIACType, out, sizeof *out);
}
Boolean IACgetstring4param(AEKeyword key, OSType* out)
{
    return ParamResult(IACgetstring4item(IACglobals.event, key, out), "string4", key);
}

// ---- string ----

Boolean IACpushstringitem(AEDesc* target, ConstStr255Param value, AEKeyword key)
{
    // The length byte gives the size and is not sent itself; an empty string becomes a parameter
    // of zero bytes.
    return PushItem(target, typeIACText, value + 1, value[0], key);
}
Boolean IACpushstringparam(ConstStr255Param value, AEKeyword key)
{
    return IACpushstringitem(IACglobals.event, value, key);
}
Boolean IACreturnstring(ConstStr255Param value) { return IACpushstringitem(IACglobals.reply, value, keyDirectObject); }

Boolean IACgetstringitem(const AEDesc* source, AEKeyword key, Str255 out)
{
    AEDesc desc{typeNull, nullptr};
    const OSErr err = GetDesc(source, key, typeIACText, &desc);
    if (err != noErr)
        return Stored(err);
    // Longer text is cut without an error: 300 bytes arrive as the first 255 and the call still
    // answers true. IACgettextitem returns the whole text.
    const Size size = std::min<Size>(AEGetDescDataSize(&desc), 255);
    AEGetDescData(&desc, out + 1, size);
    out[0] = uint8_t(size);
    AEDisposeDesc(&desc);
    return Stored(noErr);
}
Boolean IACgetstringparam(AEKeyword key, Str255 out)
{
    return ParamResult(IACgetstringitem(IACglobals.event, key, out), "string", key);
}

// ---- text ----

Boolean IACpushtextitem(AEDesc* target, Handle text, AEKeyword key)
{
    return IACpushbinaryitem(target, text, typeIACText, key);
}
Boolean IACpushtextparam(Handle text, AEKeyword key) { return IACpushtextitem(IACglobals.event, text, key); }
Boolean IACreturntext(Handle text) { return IACpushtextitem(IACglobals.reply, text, keyDirectObject); }

Boolean IACgettextitem(const AEDesc* source, AEKeyword key, Handle* text)
{
    *text = nullptr;
    AEDesc desc{typeNull, nullptr};
    const OSErr err = GetDesc(source, key, typeIACText, &desc);
    if (err != noErr)
        return Stored(err);
    *text = HandleOfDesc(desc);
    AEDisposeDesc(&desc);
    // Null here means the descriptor was found but no handle could be made for it.
    return Stored(*text ? OSErr(noErr) : OSErr(memFullErr));
}
Boolean IACgettextparam(AEKeyword key, Handle* text)
{
    return ParamResult(IACgettextitem(IACglobals.event, key, text), "text", key);
}

// ---- errors ----

Boolean IACreturnerror(int16_t code, ConstStr255Param message)
{
    // The reply stands in for the event while the errors are written, so the ordinary param pushes
    // land in it. Any path added between here and the restore must still reach the restore, or the
    // handler's later fetches would read from the reply.
    AppleEvent* const saved = IACglobals.event;
    IACglobals.event = IACglobals.reply;
    Boolean ok = true;
    if (message && message[0] > 0)
        ok = IACpushstringparam(message, keyErrorText);
    // The number is not written when the text could not be, and the call then answers false.
    if (ok)
        ok = IACpushshortparam(code, keyErrorNumber);
    IACglobals.event = saved;
    return ok;
}

Boolean IACnothandlederror() { return IACreturnerror(errAEEventNotHandled, nullptr); }

Boolean IACnextparamisoptional()
{
    // Answering false lets the call stand before a fetch in an || expression, which then still
    // runs the fetch. The flag lasts until the next param get, whether that succeeds or fails.
    IACglobals.nextparamoptional = true;
    return false;
}

void IACparamerror(OSErr code, ConstStr255Param typeName, AEKeyword key)
{
    // Leaves the reply untouched, so a missing optional parameter does not turn into an error for
    // the sender.
    if (IACglobals.nextparamoptional) {
        IACglobals.nextparamoptional = false;
        return;
    }
    // Starts at length 0 because every piece below is appended. The fixed words and two codes take
    // 58 bytes, so with "long" the message is 62 long, well under the 255 limit.
    Str255 message = {0};
    Str255 part;
    PString("The '", part);
    IACpushstring(part, message);
    // The verb is read from IACglobals.event, so this must come before IACreturnerror, which puts
    // the reply there for a while. An unreadable id adds four zero bytes.
    AppendCode(IACgetverbtoken(), message);
    PString("' verb requires a ", part);
    IACpushstring(part, message);
    IACpushstring(typeName, message);
    PString(" parameter with a key of '", part);
    IACpushstring(part, message);
    AppendCode(key, message);
    PString("'", part);
    IACpushstring(part, message);
    IACreturnerror(code, message);
}

// ---- attributes ----

Boolean IACgetlongattr(const AppleEvent* event, AEKeyword attribute, DescType type, int32_t* out)
{
    // Does not go through Stored, so reading an attribute leaves errorcode as the last parameter
    // call set it.
    return AEGetAttributePtr(event, attribute, type, nullptr, out, sizeof *out, nullptr) == noErr;
}

OSType IACgetverbtoken()
{
    int32_t value = 0;
    // A four-character code fills the same four bytes as the long it is read into; the cast only
    // changes the sign.
    return IACgetlongattr(IACglobals.event, keyEventIDAttr, typeType, &value) ? OSType(value) : 0;
}

OSType IACgetverbclass()
{
    int32_t value = 0;
    return IACgetlongattr(IACglobals.event, keyEventClassAttr, typeType, &value) ? OSType(value) : 0;
}

OSType IACgetsender()
{
    int32_t value = 0;
    return IACgetlongattr(IACglobals.event, keyAddressAttr, typeType, &value) ? OSType(value) : 0;
}

// ---- handlers, set-up ----

Boolean IACinstallhandler(AEEventClass eventClass, AEEventID eventID, AEEventHandlerUPP handler)
{
    // The last argument, false, puts the handler in the application's table rather than the
    // system's.
    return Stored(AEInstallEventHandler(eventClass, eventID, handler, nullptr, false));
}

Boolean IAChandlerinstalled(AEEventClass eventClass, AEEventID eventID, Boolean system)
{
    // The handler and its reference constant are not wanted, only whether the lookup succeeds.
    return AEGetEventHandler(eventClass, eventID, nullptr, nullptr, system) == noErr;
}

Boolean IAChaveappleevents()
{
    int32_t response = 0;
    return Gestalt(FOUR_CHAR_CODE("evnt"), &response) == noErr && response != 0;
}

OSType IACgetprocesscreator() { return FOUR_CHAR_CODE("VAZ7"); }

Boolean IACinit()
{
    // Marked done only once it succeeded: a first call made before Apple events were there is not final.
    if (gInitialised)
        return true;
    if (!IAChaveappleevents())
        return false;
    gInitialised = true;
    IACglobals.appcreator = IACgetprocesscreator();
    // A wait routine set before the first successful call is lost here; later calls return early
    // and leave it in place.
    IACglobals.waitroutine = nullptr;
    IACglobals.nextparamoptional = false;
    return true;
}

// ---- asynchronous send ----

Boolean IACasynchinitcheck()
{
    if (gAsynchInitialised)
        return true;
    // Runs again on each call until the install succeeds, and never after that, so slots booked by
    // pending sends are not wiped.
    for (IACReplyHandlerRec& slot : replyhandlers)
        slot = IACReplyHandlerRec{0, nullptr};
    gAsynchInitialised = IACinstallhandler(kCoreEventClass, kAEAnswer, IAChandleanswer);
    return gAsynchInitialised;
}

Boolean IACaddreplyhandler(IACReplyProcPtr callback, int32_t returnID)
{
    // returnID must not be 0, as a slot holding 0 still counts as free. Ids are not checked for
    // duplicates; two sends with the same id take two slots.
    for (IACReplyHandlerRec& slot : replyhandlers)
        if (slot.returnID == 0) {
            slot = IACReplyHandlerRec{returnID, callback};
            return true;
        }
    return false;
}

Boolean IACsendasynch(AppleEvent* event, IACReplyProcPtr callback)
{
    if (!IACasynchinitcheck())
        return false;
    int32_t returnID = 0;
    // The slot is booked before the send, so that the answer finds its callback whenever it
    // arrives. Without a return id or a free slot nothing is sent, and the event is disposed of
    // here.
    if (!IACgetlongattr(event, keyReturnIDAttr, typeIACLong, &returnID) || !IACaddreplyhandler(callback, returnID)) {
        AEDisposeDesc(event);
        return false;
    }
    // 0x02 queues the reply, 0x20 allows interaction and 0x40 allows a layer switch, which add up
    // to 0x62.
    constexpr int32_t kQueueReplyCanInteractCanSwitch = 0x62;
    const OSErr err = AESend(event, nullptr, kQueueReplyCanInteractCanSwitch, kAENormalPriority, -2,
                             reinterpret_cast<void*>(IACwaitroutine), nullptr);
    AEDisposeDesc(event);
    return Stored(err);
}

OSErr IAChandleanswer(const AppleEvent* answer, AppleEvent*, SRefCon)
{
    int32_t returnID = 0;
    // An id of 0 has to be left out, because it would match every free slot.
    if (IACgetlongattr(answer, keyReturnIDAttr, typeIACLong, &returnID) && returnID != 0) {
        for (IACReplyHandlerRec& slot : replyhandlers)
            if (slot.returnID == returnID) {
                // The callback is copied and the slot freed before the call, so a callback that
                // starts another asynchronous send can use this slot even when the rest are taken.
                const IACReplyProcPtr callback = slot.callback;
                slot = IACReplyHandlerRec{0, nullptr};
                if (callback)
                    callback(answer);
            }
    }
    return errAEEventNotHandled;
}

Boolean IACbreakembrace()
{
    KeyMap keys;
    // One snapshot of the keyboard is tested for all three keys, so they must be down at the same
    // moment.
    GetKeys(keys);
    return KeyMapHolds(keys, kVK_Shift) && KeyMapHolds(keys, kVK_Command) && KeyMapHolds(keys, kVK_Option);
}

Boolean IACwaitroutine(void* eventRecord, int32_t*, void*)
{
    // Asked before the wait routine, so the user can break off a wait even when that routine would
    // go on waiting.
    if (IACbreakembrace())
        return true;
    return IACglobals.waitroutine ? IACglobals.waitroutine(eventRecord) : false;
}

// ---- strings ----

void IACcopystring(ConstStr255Param source, Str255 destination)
{
    // The extra byte is the length byte; an empty string copies just that. memmove lets the two
    // strings overlap.
    std::memmove(destination, source, size_t(source[0]) + 1);
}

void IACpushstring(ConstStr255Param source, Str255 destination)
{
    // What does not fit is dropped without notice: with 250 characters in destination and 10 in
    // source, room is 5, five are copied and the length becomes 255. A full destination is left
    // unchanged.
    const size_t room = 255 - destination[0];
    const size_t length = std::min<size_t>(source[0], room);
    std::memmove(destination + 1 + destination[0], source + 1, length);
    // Updated last, because the copy above uses the old length to find where to append.
    destination[0] = uint8_t(destination[0] + length);
}
