// IACParameters.h - the parameter layer the scripting handlers read their parameters and write their results
// through: the event being handled, its reply and the handler's reference constant in one global record, so
// that each call needs only a keyword and a value; typed families of calls for eight kinds of value; the
// standard error report ('errn', 'errs') with the text that names the verb, the kind and the keyword; optional
// parameters; event attributes; handler installation; and an asynchronous send with reply callbacks.
//
// Each typed family (binary, boolean, long, short, point, string4, string, text) has five calls:
//   IACpushKINDitem (target, value, key): into a list at index key (0 appends), else into the event as the
//       parameter key; IACpushKINDparam (value, key): into IACglobals.event; IACreturnKIND (value): into
//       IACglobals.reply as the direct parameter;
//   IACgetKINDitem (source, key, out): a list's item key, else the parameter key coerced to the kind's type,
//       tried once more as a 1-based parameter index when the event has no such parameter;
//   IACgetKINDparam (key, out): from IACglobals.event; success clears nextparamoptional, failure reports the
//       parameter error (IACparamerror) with the kind's name.
// Every call stores the status of its last Apple Event Manager call in IACglobals.errorcode and answers true
// when it is 0. Main thread only, as every handler is.
#pragma once

#include "toolbox/appleevents/AppleEvents.h"

#include <cstdint>

// Asked while an asynchronous send waits, with the idle routine's event record: true stops waiting.
using IACWaitRoutinePtr = Boolean (*)(void* eventRecord);
// Told the answer of an asynchronous send.
using IACReplyProcPtr = void (*)(const AppleEvent* answer);

struct IACglobalsRec {
    IACWaitRoutinePtr waitroutine;   // null: none
    AppleEvent* event;               // the event being handled: every param call reads or writes it
    AppleEvent* reply;               // its reply
    int32_t refcon;                  // the handler's reference constant
    OSType appcreator;               // the application's own signature
    OSErr errorcode;                 // status of the layer's last Apple Event Manager call
    Boolean nextparamoptional;       // set: the next failing parameter fetch reports nothing
};
extern IACglobalsRec IACglobals;

constexpr int kIACReplySlots = 10;
struct IACReplyHandlerRec {
    int32_t returnID;   // 0: free slot
    IACReplyProcPtr callback;
};
extern IACReplyHandlerRec replyhandlers[kIACReplySlots];

enum : DescType {
    typeIACBoolean = FOUR_CHAR_CODE("bool"),
    typeIACShort = FOUR_CHAR_CODE("shor"),
    typeIACLong = FOUR_CHAR_CODE("long"),
    typeIACPoint = FOUR_CHAR_CODE("QDpt"),
    typeIACType = FOUR_CHAR_CODE("type"),
    typeIACText = FOUR_CHAR_CODE("TEXT"),
    typeIACUTF8 = FOUR_CHAR_CODE("utf8"),
    typeIACEnumerated = FOUR_CHAR_CODE("enum"),
    typeIACPicture = FOUR_CHAR_CODE("PICT"),
    typeIACAlias = FOUR_CHAR_CODE("alis"),
    typeIACFileURLPath = FOUR_CHAR_CODE("file"),   // an absolute POSIX path, UTF-8
};

// ---- binary: a handle's bytes under the caller's type; a get takes any type and answers it ----
Boolean IACpushbinaryitem(AEDesc* target, Handle data, DescType type, AEKeyword key);
Boolean IACpushbinaryparam(Handle data, DescType type, AEKeyword key);
Boolean IACreturnbinary(Handle data, DescType type);
// *data a new handle (the caller owns it) and *type the descriptor's type; null and 0 on failure.
Boolean IACgetbinaryitem(const AEDesc* source, AEKeyword key, Handle* data, DescType* type);
Boolean IACgetbinaryparam(AEKeyword key, Handle* data, DescType* type);

// ---- boolean: 'bool', one byte, any non-zero value stored as 1 ----
Boolean IACpushbooleanitem(AEDesc* target, Boolean value, AEKeyword key);
Boolean IACpushbooleanparam(Boolean value, AEKeyword key);
Boolean IACreturnboolean(Boolean value);
Boolean IACgetbooleanitem(const AEDesc* source, AEKeyword key, Boolean* out);
Boolean IACgetbooleanparam(AEKeyword key, Boolean* out);

// ---- long: 'long' ----
Boolean IACpushlongitem(AEDesc* target, int32_t value, AEKeyword key);
Boolean IACpushlongparam(int32_t value, AEKeyword key);
Boolean IACreturnlong(int32_t value);
Boolean IACgetlongitem(const AEDesc* source, AEKeyword key, int32_t* out);
Boolean IACgetlongparam(AEKeyword key, int32_t* out);

// ---- short: 'shor' ----
Boolean IACpushshortitem(AEDesc* target, int16_t value, AEKeyword key);
Boolean IACpushshortparam(int16_t value, AEKeyword key);
Boolean IACreturnshort(int16_t value);
Boolean IACgetshortitem(const AEDesc* source, AEKeyword key, int16_t* out);
Boolean IACgetshortparam(AEKeyword key, int16_t* out);

// ---- point: 'QDpt' ----
Boolean IACpushpointitem(AEDesc* target, Point value, AEKeyword key);
Boolean IACpushpointparam(Point value, AEKeyword key);
Boolean IACreturnpoint(Point value);
Boolean IACgetpointitem(const AEDesc* source, AEKeyword key, Point* out);
Boolean IACgetpointparam(AEKeyword key, Point* out);

// ---- string4: a four-character code, 'type' ----
Boolean IACpushstring4item(AEDesc* target, OSType value, AEKeyword key);
Boolean IACpushstring4param(OSType value, AEKeyword key);
Boolean IACreturnstring4(OSType value);
Boolean IACgetstring4item(const AEDesc* source, AEKeyword key, OSType* out);
Boolean IACgetstring4param(AEKeyword key, OSType* out);

// ---- string: a length-prefixed string's characters as 'TEXT'; a get keeps at most 255 bytes ----
Boolean IACpushstringitem(AEDesc* target, ConstStr255Param value, AEKeyword key);
Boolean IACpushstringparam(ConstStr255Param value, AEKeyword key);
Boolean IACreturnstring(ConstStr255Param value);
Boolean IACgetstringitem(const AEDesc* source, AEKeyword key, Str255 out);
Boolean IACgetstringparam(AEKeyword key, Str255 out);

// ---- text: a handle's bytes as 'TEXT'; a get hands back a new handle (the caller owns it), null on failure ----
Boolean IACpushtextitem(AEDesc* target, Handle text, AEKeyword key);
Boolean IACpushtextparam(Handle text, AEKeyword key);
Boolean IACreturntext(Handle text);
Boolean IACgettextitem(const AEDesc* source, AEKeyword key, Handle* text);
Boolean IACgettextparam(AEKeyword key, Handle* text);

// ---- errors ----
// The reply gets 'errs' (message as 'TEXT', when given and not empty) and then 'errn' (code as 'shor'); true
// when every put succeeded. IACglobals.event is as it was afterwards.
Boolean IACreturnerror(int16_t code, ConstStr255Param message);
// 'errn' -1708 alone.
Boolean IACnothandlederror();
// Sets nextparamoptional; answers false.
Boolean IACnextparamisoptional();
// With nextparamoptional set: clears it and does nothing more. Else the reply gets code and the text
// "The 'VERB' verb requires a TYPE parameter with a key of 'KEY'".
void IACparamerror(OSErr code, ConstStr255Param typeName, AEKeyword key);

// ---- attributes of the current event ----
OSType IACgetverbtoken();   // its id; 0 when it cannot be read
OSType IACgetverbclass();   // its class; 0 when it cannot be read
OSType IACgetsender();      // its address attribute as a signature; 0 when it has none
Boolean IACgetlongattr(const AppleEvent* event, AEKeyword attribute, DescType type, int32_t* out);

// ---- handlers, set-up ----
// An application handler with reference constant 0; status in errorcode.
Boolean IACinstallhandler(AEEventClass eventClass, AEEventID eventID, AEEventHandlerUPP handler);
Boolean IAChandlerinstalled(AEEventClass eventClass, AEEventID eventID, Boolean system);
Boolean IAChaveappleevents();   // Gestalt 'evnt' answers without error and non-zero
OSType IACgetprocesscreator();  // the main bundle's signature ('????' when it names none)
// Once: false when there are no Apple events (and then once more, until a call succeeds), else the
// creator stored, the wait routine and the optional flag cleared, true; later calls answer true at once.
Boolean IACinit();

// ---- asynchronous send ----
// Until the answer handler has once been installed: clears the reply slots and installs IAChandleanswer
// for 'aevt'/'ansr'. True once it is.
Boolean IACasynchinitcheck();
// Into the first free slot; false when all 10 are in use.
Boolean IACaddreplyhandler(IACReplyProcPtr callback, int32_t returnID);
// Sends event (disposed of in every case once sent) with its reply queued for callback: false when the
// answer handler cannot be installed, every slot is taken (nothing sent) or the send failed.
Boolean IACsendasynch(AppleEvent* event, IACReplyProcPtr callback);
// Frees every slot of the answer's return id and calls each one's callback with it; always -1708.
OSErr IAChandleanswer(const AppleEvent* answer, AppleEvent* reply, SRefCon refcon);
// Shift, Command and Option all held.
Boolean IACbreakembrace();
// True (stop waiting) while IACbreakembrace, else the wait routine's answer (false when none).
Boolean IACwaitroutine(void* eventRecord, int32_t* sleep, void* region);

// ---- length-prefixed strings ----
void IACcopystring(ConstStr255Param source, Str255 destination);
// Appends source's characters to destination (up to 255 in all).
void IACpushstring(ConstStr255Param source, Str255 destination);
