// RequiredEvents.h - the four required Apple events: open application, open documents, print documents and
// quit. Every handler refuses its event (-1708) while a modal loop of the application runs.
//
// | function                              | status                                                    |
// |---------------------------------------|-----------------------------------------------------------|
// | InitSystem7, InstallAppleEvents,      | built                                                     |
// | CheckRequiredParms, the handlers      | (then the scripting suite: InstallHandlers, ScriptingSuite.h)|
//
// A document item is a file reference ('fss '), or an absolute POSIX path as text (up to PATH_MAX
// bytes); a relative path or a colon path is refused (-43), as is a path that does not resolve (-1701).
#pragma once

#include "toolbox/appleevents/AppleEvents.h"

// True when the system has no Apple events, else the answer of InstallAppleEvents.
Boolean InitSystem7();
// Installs the four handlers for class 'aevt', then the scripting suite; false at the first step that fails.
Boolean InstallAppleEvents();
// 0 when every parameter of the event was read; -1708 when one was not; another error as it comes.
OSErr CheckRequiredParms(const AppleEvent* event);
OSErr HandleOpenApp(const AppleEvent* event, AppleEvent* reply, SRefCon refcon);
OSErr HandleOpenDoc(const AppleEvent* event, AppleEvent* reply, SRefCon refcon);
OSErr HandlePrintDoc(const AppleEvent* event, AppleEvent* reply, SRefCon refcon);
// Opens, or opens and prints, each document of the direct-parameter list. A file is accepted when its type
// is one the data window opens, or when its name ends in a full stop and three characters that equal
// (ASCII letters in either case) the first three of an extension of the document-type list; other files
// are skipped silently. The status of the last step.
OSErr DoOpenOrPrint(const AppleEvent* event, AppleEvent* reply, SRefCon refcon, Boolean print);
// Prints the first drawing page of the front document ('FNRP' with the print dialog when the request came
// from the desktop, else 'PTNO'); the preferences' print options are as they were afterwards. 1.
int16_t PrintFinderDocument(Boolean fromFinder);
// Runs the Quit command: -128 when the user cancelled, else the application loop ends and 0.
OSErr HandleQuit(const AppleEvent* event, AppleEvent* reply, SRefCon refcon);
