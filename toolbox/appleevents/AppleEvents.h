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
// size query); the attribute keyMissedKeywordAttr answers the first parameter no one read.
#pragma once

#include "toolbox/appleevents/AEDataModel.h"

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
// Sends an event to this application: the handler runs at once; reply (may be null) receives the reply event
// (the caller disposes of it). sendMode and the rest are accepted as given.
OSErr AESend(const AppleEvent* theAppleEvent, AppleEvent* reply, int32_t sendMode, int16_t sendPriority,
             int32_t timeOutInTicks, void* idleProc, void* filterProc);
enum : int32_t { kAENoReply = 0x1, kAEWaitReply = 0x3 };
enum : int16_t { kAENormalPriority = 0 };
enum : int32_t { kAEDefaultTimeout = -1 };
enum : int16_t { kAutoGenerateReturnID = -1 };
enum : int32_t { kAnyTransactionID = 0 };
