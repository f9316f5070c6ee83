// UserFunctions.h - user functions: a formula may call a function by a name that is no keyword; the name is
// an executable file of the user's own folder "User Functions" (under the XDG data folder, corvantine/User
// Functions), run as a child process while the call waits.
//
// | function                                              | status |
// |-------------------------------------------------------|--------|
// | GetUserFunctionScript, ExecuteUserFunction,           | built  |
// | CopyDescToUFResult, hUserFunctionError, the four      |        |
// | 'QVUF' handlers, InstallUserFunctionHandlers          |        |
//
// Names: a ':' in the name is a subfolder; a name with '/', a ".." or "." step, a step that starts with '.',
// or that leads (through a link) out of the folder is no user function. The child is started with an
// argument vector (no shell), the folder as its working folder, and in its environment the session bus
// address the program serves scripts on (CORVANTINE_BUS_ADDRESS) and a one-use token
// (CORVANTINE_USER_FUNCTION_TOKEN). While it runs it asks for its parameters and stores its results with the
// 'QVUF' events 'PCNT', 'PROW', 'GETP' and 'SRET', each carrying the token as 'tokn': only the child and the
// processes it starts are answered (ScriptingBus.h), and only while it runs. What it writes on its
// standard output is its returned value: one number or text is the function's scalar result, several lines
// a column of them (at most 32,000); nothing leaves the rows stored with 'SRET' as the result.
//
// Failures: 2868 the name is no executable file of the folder; 2870 the child failed (a non-zero exit, a
// signal, or no end within gUserFunctionSeconds): hUserFunctionError holds why, in words, followed by the
// first line of what it wrote on its standard error; 2871 it could not be started.
#pragma once

#include "formula/FormulaStack.h"
#include "toolbox/Types.h"
#include "toolbox/appleevents/AppleEvents.h"
#include "toolbox/memory/Handles.h"

#include <string>

enum : OSErr {
    kUserFunctionNotFound = 2868,
    kUserFunctionNoScript = 2869,
    kUserFunctionScriptError = 2870,
    kUserFunctionFailed = 2871,
    kUserFunctionBadResult = 2872,
};

// Seconds a user function may run; one still running then is stopped (SIGKILL). 10 unless set.
extern double gUserFunctionSeconds;

extern Handle hUserFunctionError;           // the last run's error text; null when it had none
extern FormulaStackEntry* pFunctionDest;    // the destination of the running call; null outside one

// The folder user functions live in: $XDG_DATA_HOME/corvantine/User Functions.
std::string UserFunctionFolder();
// The function called name (NUL-terminated) into *script: a new handle holding its file's absolute path
// (the caller's); 2868 when there is none.
OSErr GetUserFunctionScript(const char* name, Handle* script);
// Runs the function of script with the running call's parameters into dest; its status.
OSErr ExecuteUserFunction(Handle script, FormulaStackEntry* dest);
// Stores a returned value (descriptor) into pFunctionDest: text and numbers at row 0 as a scalar; a list's
// items at rows 1 on (at most 32,000); other types store nothing. 0, or 2872.
OSErr CopyDescToUFResult(const AEDesc* result);

OSErr HandleGetUFParam(const AppleEvent* event, AppleEvent* reply, SRefCon refcon);
OSErr HandleGetUFParamCount(const AppleEvent* event, AppleEvent* reply, SRefCon refcon);
OSErr HandleGetUFParamRows(const AppleEvent* event, AppleEvent* reply, SRefCon refcon);
OSErr HandleUFReturnOne(const AppleEvent* event, AppleEvent* reply, SRefCon refcon);
// Installs the four for class 'QVUF' with reference constant 0; 0 or the first failure.
OSErr InstallUserFunctionHandlers();
