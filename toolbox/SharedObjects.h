// SharedObjects.h - calls taken from a library loaded when it is first needed (dlopen).
#pragma once

#include <dlfcn.h>

// Sets *function to library's symbol name, typed as the call it stands for; false when the library lacks it.
template <typename Function>
bool ResolveSymbol(void* library, const char* name, Function* function)
{
    *function = reinterpret_cast<Function>(dlsym(library, name));
    return *function != nullptr;
}
