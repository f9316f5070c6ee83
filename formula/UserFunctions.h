// UserFunctions.h - user functions: formulas may call a function by a name that is no keyword; it runs as
// a script outside the formula engine.
//
// | function                                             | status                                  |
// |------------------------------------------------------|-----------------------------------------|
// | GetUserFunctionScript, ExecuteUserFunction,          | least slice: no user function can be    |
// | hUserFunctionError                                   | found (2868); running one answers 2871  |
#pragma once

#include "formula/FormulaStack.h"
#include "toolbox/Types.h"
#include "toolbox/memory/Handles.h"

enum : OSErr {
    kUserFunctionNotFound = 2868,
    kUserFunctionFailed = 2871,
};

extern Handle hUserFunctionError;   // the last user function's error text; null

// The script of the user function called name into *script; 2868 while no user function can be found.
OSErr GetUserFunctionScript(const char* name, Handle* script);
// Runs the script with the running call's parameters into dest; 2871 while user functions cannot run.
OSErr ExecuteUserFunction(Handle script, FormulaStackEntry* dest);
