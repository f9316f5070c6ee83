// UserFunctions.cpp - until user functions can run, a call of one fails with its status.
#include "formula/UserFunctions.h"

Handle hUserFunctionError;

OSErr GetUserFunctionScript(const char*, Handle* script) {
    *script = nullptr;
    return kUserFunctionNotFound;
}

OSErr ExecuteUserFunction(Handle, FormulaStackEntry*) { return kUserFunctionFailed; }
