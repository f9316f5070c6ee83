// AppleEvents.h - Apple events inside this process: an event is a descriptor of type typeAppleEvent holding
// its class, its id, its attributes and its keyed parameters; handlers are found in one application table
// by class and id (typeWildCard matches any) and called directly by AEProcessAppleEvent and AESend.
//
// Storage of an event's handle (memory only, native byte order):
//   OFFSET SIZE FIELD
//      0    4  event class
//      4    4  event id
//      8       items, one after another: keyword (4), type (4), size (4), flags (4: 1 attribute, 2 read),
//              then the data padded to a multiple of 4
// A parameter counts as read once a handler asked for it (AEGetParamPtr, AEGetParamDesc, or a
// size query); the attribute keyMissedKeywordAttr answers the first parameter no one read. Every event
// carries its return id as the attribute keyReturnIDAttr ('long'), and its reply the same one.
//
// Dispatch. A handler is given the event and a new reply, both kept by this layer from dispatch until the
// reply is final. A handler that cannot answer yet suspends the event (AESuspendTheCurrentEvent): both
// pointers then stay valid, and the reply is final only when the event is resumed
// (AEResumeTheCurrentEvent), which is when its sender hears of it: one that waits for the reply gets
// errAETimeout at once instead, one that asked for the reply to be queued gets it at resumption as an
// 'aevt'/'ansr' event, and a transport (AEDispatchWithReply) is called back then.
#pragma once

#include "toolbox/appleevents/AEDataModel.h"

#include <cstddef>
#include <cstdint>

using AEEventClass = FourCharCode;
using AEEventID = FourCharCode;
using AppleEvent = AEDesc;
using AEAddressDesc = AEDesc;
using SRefCon = void*;   // as the control manager's

enum : DescType {
    typeAppleEvent = FOUR_CHAR_CODE("aevt"),
    typeProcessSerialNumber = FOUR_CHAR_CODE("psn "),
    typeSInt16 = FOUR_CHAR_CODE("shor"),
};

enum : AEKeyword {
    keyDirectObject = FOUR_CHAR_CODE("----"),
    keyMissedKeywordAttr = FOUR_CHAR_CODE("miss"),
    keyEventClassAttr = FOUR_CHAR_CODE("evcl"),
    keyEventIDAttr = FOUR_CHAR_CODE("evid"),
    keyAddressAttr = FOUR_CHAR_CODE("addr"),
    keyErrorNumber = FOUR_CHAR_CODE("errn"),
    keyErrorString = FOUR_CHAR_CODE("errs"),
    keyReturnIDAttr = FOUR_CHAR_CODE("rtid"),
};

enum : AEEventClass { kCoreEventClass = FOUR_CHAR_CODE("aevt") };
enum : AEEventID {
    kAEOpenApplication = FOUR_CHAR_CODE("oapp"),
    kAEOpenDocuments = FOUR_CHAR_CODE("odoc"),
    kAEPrintDocuments = FOUR_CHAR_CODE("pdoc"),
    kAEQuitApplication = FOUR_CHAR_CODE("quit"),
    kAEAnswer = FOUR_CHAR_CODE("ansr"),
};

enum : OSErr {
    errAEEventNotHandled = -1708,       // no handler, or the handler did not handle it (also: a parameter unread)
    errAEHandlerNotFound = -1717,
    errAENotAppleEvent = -1707,
    errAETimeout = -1712,
    errAEEventFailed = -10000,          // the handler could not carry the event out
};

using AEEventHandlerProcPtr = OSErr (*)(const AppleEvent* theAppleEvent, AppleEvent* reply, SRefCon handlerRefcon);
using AEEventHandlerUPP = AEEventHandlerProcPtr;
inline AEEventHandlerUPP NewAEEventHandlerUPP(AEEventHandlerProcPtr proc) { return proc; }
inline void DisposeAEEventHandlerUPP(AEEventHandlerUPP) {}

// A new event of that class and id with no parameters. target (may be null) becomes its address attribute.
OSErr AECreateAppleEvent(AEEventClass theAEEventClass, AEEventID theAEEventID, const AEAddressDesc* target,
                         int16_t returnID, int32_t transactionID, AppleEvent* result);
// Adds (or replaces) a parameter.
OSErr AEPutParamPtr(AppleEvent* theAppleEvent, AEKeyword theAEKeyword, DescType typeCode, const void* dataPtr,
                    Size dataSize);
OSErr AEPutParamDesc(AppleEvent* theAppleEvent, AEKeyword theAEKeyword, const AEDesc* theAEDesc);
OSErr AEPutAttributePtr(AppleEvent* theAppleEvent, AEKeyword theAEKeyword, DescType typeCode, const void* dataPtr,
                        Size dataSize);
// A parameter as desiredType (the coercions of AECoerceDesc; typeWildCard: as stored): errAEDescNotFound
// when the event has none, errAECoercionFail when it cannot be given so. Marks it read.
OSErr AEGetParamPtr(const AppleEvent* theAppleEvent, AEKeyword theAEKeyword, DescType desiredType,
                    DescType* typeCode, void* dataPtr, Size maximumSize, Size* actualSize);
OSErr AEGetParamDesc(const AppleEvent* theAppleEvent, AEKeyword theAEKeyword, DescType desiredType, AEDesc* result);
// An attribute: keyEventClassAttr, keyEventIDAttr, keyMissedKeywordAttr (the first parameter not read,
// as typeType; errAEDescNotFound when every one was read) or one put with AEPutAttributePtr.
OSErr AEGetAttributePtr(const AppleEvent* theAppleEvent, AEKeyword theAEKeyword, DescType desiredType,
                        DescType* typeCode, void* dataPtr, Size maximumSize, Size* actualSize);

// The application's handler table. Installing replaces the handler of that class and id.
OSErr AEInstallEventHandler(AEEventClass theAEEventClass, AEEventID theAEEventID, AEEventHandlerUPP handler,
                            SRefCon handlerRefcon, Boolean isSysHandler);
OSErr AERemoveEventHandler(AEEventClass theAEEventClass, AEEventID theAEEventID, AEEventHandlerUPP handler,
                           Boolean isSysHandler);
// errAEHandlerNotFound when none is installed for exactly that class and id.
OSErr AEGetEventHandler(AEEventClass theAEEventClass, AEEventID theAEEventID, AEEventHandlerUPP* handler,
                        SRefCon* handlerRefcon, Boolean isSysHandler);
// True when a handler would take the event (exact, or a wildcard class or id).
Boolean AEHasEventHandler(AEEventClass theAEEventClass, AEEventID theAEEventID);

// Calls the handler of the event's class and id with a new reply; its result, or errAEEventNotHandled when
// there is none.
OSErr AEProcessAppleEvent(const AppleEvent* theAppleEvent);
// A transport's way in: dispatches event (its handle is taken: *event becomes typeNull) with a new reply and
// calls done (may be null) with the final reply and the handler's result: before this returns, or when the
// suspended event is resumed. A reply without 'errn' gets the result there when it is not 0. Answers the
// handler's result (0 for an event it suspended).
using AEReplyProcPtr = void (*)(const AppleEvent* reply, OSErr result, void* context);
OSErr AEDispatchWithReply(AppleEvent* event, AEReplyProcPtr done, void* context);

// The event being handled (the one a handler was given) waits to be resumed; errAEEventNotHandled for an
// event that is not being handled or is suspended already.
OSErr AESuspendTheCurrentEvent(const AppleEvent* theAppleEvent);
// Resumes a suspended event: kAENoDispatch takes its reply as it stands, kAEUseStandardDispatch runs its
// handler again, any other dispatcher is called with the event, its reply and handlerRefcon; the reply is
// then final (unless the event was suspended again). reply is the one the handler was given.
// errAEEventNotHandled for an event that is not suspended.
inline const AEEventHandlerUPP kAENoDispatch = reinterpret_cast<AEEventHandlerUPP>(intptr_t(-1));
inline const AEEventHandlerUPP kAEUseStandardDispatch = nullptr;
OSErr AEResumeTheCurrentEvent(const AppleEvent* theAppleEvent, const AppleEvent* reply, AEEventHandlerUPP dispatcher,
                              SRefCon handlerRefcon);
// Events suspended and not resumed yet.
size_t AESuspendedEventCount();
// Parameter index (1-based, in the order they were put) as desiredType: errAEIllegalIndex when the event has
// fewer. Marks it read.
OSErr AEGetNthParamPtr(const AppleEvent* theAppleEvent, int32_t index, DescType desiredType, AEKeyword* keyword,
                       DescType* typeCode, void* dataPtr, Size maximumSize, Size* actualSize);
// Sends an event to this application: the handler runs at once; reply (may be null) receives the reply event
// (the caller disposes of it). sendMode and the rest are accepted as given.
OSErr AESend(const AppleEvent* theAppleEvent, AppleEvent* reply, int32_t sendMode, int16_t sendPriority,
             int32_t timeOutInTicks, void* idleProc, void* filterProc);
enum : int32_t { kAENoReply = 0x1, kAEQueueReply = 0x2, kAEWaitReply = 0x3 };
enum : int16_t { kAENormalPriority = 0 };
enum : int32_t { kAEDefaultTimeout = -1 };
enum : int16_t { kAutoGenerateReturnID = -1 };
enum : int32_t { kAnyTransactionID = 0 };
