// ScriptingBus.h - Apple events from other programs of the same user over the D-Bus session bus.
//
// The service owns the name org.corvantine.Corvantine.Scripting and exports the object
// /org/corvantine/Corvantine/Scripting with the interface org.corvantine.Corvantine.Scripting:
//
//   Send(s eventClass, s eventID, a{s(sv)} parameters) -> (a{s(sv)} reply)
//
// Codes are strings of 1 to 4 bytes (shorter ones padded with blanks). Each parameter maps its keyword to
// (descriptor type, value): 'TEXT' and 'utf8' s, 'long' i, 'shor' n, 'bool' b, 'enum' and 'type' s (a
// code), 'file' s (an absolute path), 'doub' and 'exte' d, 'list' av of (sv) pairs, any other type ay (data
// such as 'PDF '). The reply maps the same way: '----' the result, 'errn' n, 'errs' s.
//
// Bus messages are outside data: every value is checked while converted (strings at most 64 KiB, but the
// direct parameter of 'DAZO'/'GDAT' at most 64 MB; lists at most 1,024 items and 4 levels deep; a value of
// another type than its descriptor type says is refused), and a call that fails is answered with the D-Bus
// error org.corvantine.Corvantine.Error.InvalidArgs and a message that says why. Every call's sender must be a
// process of this user (the bus daemon's GetConnectionUnixUser): any other is answered with
// org.corvantine.Corvantine.Error.AccessDenied before anything of it is read, as is a user function's event
// ('QVUF') from any sender but the running function's (ScriptingBusExpectUserFunction).
//
// The service runs on a thread of its own with its own main context and a private connection to the bus;
// converted events go to the application's loop through ExternalEvents.h, which answers them on the main
// thread. An event whose handler suspends it keeps its call until it is resumed; a call not answered in
// 120 seconds is answered with 'errn' -1712.
#pragma once

#include "toolbox/appleevents/ExternalEvents.h"

#include <sys/types.h>

#include <cstdint>
#include <string>

typedef struct _GVariant GVariant;

constexpr const char* kScriptingBusName = "org.corvantine.Corvantine.Scripting";
constexpr const char* kScriptingObjectPath = "/org/corvantine/Corvantine/Scripting";
constexpr const char* kScriptingInterface = "org.corvantine.Corvantine.Scripting";

constexpr size_t kScriptingMaxString = 64 * 1024;
constexpr size_t kScriptingMaxData = 64 * 1024 * 1024;
constexpr size_t kScriptingMaxListItems = 1024;
constexpr int kScriptingMaxDepth = 4;

// A code from its string: 1 to 4 bytes, padded with blanks; false for anything else.
bool ScriptingCodeFromString(const char* text, FourCharCode* code);
// The event of a call's three arguments (eventClass, eventID, parameters of type a{s(sv)}); false with the
// reason when a value is refused.
bool ScriptingEventFromVariant(const char* eventClass, const char* eventID, GVariant* parameters,
                               ExternalEventRec* event, std::string* reason);
// The reply as a new floating value of type a{s(sv)}.
GVariant* ScriptingReplyToVariant(const ExternalEventRec& reply);

enum class ScriptingBusStatus { kServing, kNameTaken, kNoBus };
// Connects to the session bus and serves the name: kServing, else kNameTaken (another program owns it) or
// kNoBus (no session bus), with the reason in words. Serving already: kServing at once.
ScriptingBusStatus ScriptingBusStart(std::string* reason);
// Stops serving (calls under way are answered with -1708 first); nothing when not serving.
void ScriptingBusStop();
bool ScriptingBusServing();
// Calls refused because their sender was another user's process, since the start of the run.
uint32_t ScriptingBusRefusedCalls();
// The session bus address of the service's connection ("" when not serving): what a child of the program
// is told in its environment.
std::string ScriptingBusAddress();
// The service's own unique name on the bus ("" when not serving).
std::string ScriptingBusUniqueName();
// While a user function runs: its events ('QVUF') are answered only when they carry token as 'tokn' and come
// from process (once known: 0 while it is being started) or a process it started; outside a run every
// 'QVUF' event is refused.
void ScriptingBusExpectUserFunction(const std::string& token, pid_t process);
void ScriptingBusEndUserFunction();
