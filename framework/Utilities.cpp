// Utilities.cpp - zero-filled and validated memory blocks; the edition.
#include "framework/Utilities.h"

#include "toolbox/cf/CFBundle.h"
#include "toolbox/cf/CFString.h"

#include <sys/uio.h>
#include <unistd.h>

#include <cstdint>

void vClearMem(void* p, int32_t length)
{
    volatile char* bytes = static_cast<char*>(p);   // byte by byte, as callers clearing records expect
    for (int32_t i = 0; i < length; ++i)
        bytes[i] = 0;
}

Handle NewZeroHandle(int32_t size) { return NewHandleClear(size); }

Ptr NewZeroPtr(int32_t size) { return NewPtrClear(size); }

Handle CloneHandle(Handle h)
{
    if (!h)
        return nullptr;
    Handle copy = h;
    if (HandToHand(&copy) != noErr)
        return nullptr;
    return copy;
}

Boolean IsSafeAddress(const void* address)
{
    char buffer[4];
    struct iovec local = {buffer, sizeof buffer};
    struct iovec remote = {const_cast<void*>(address), sizeof buffer};
    ssize_t n = process_vm_readv(getpid(), &local, 1, &remote, 1, 0);
    return n == static_cast<ssize_t>(sizeof buffer);
}

// A live pointer block and a live handle's master pointer were both allocated by the memory manager, so
// they are readable by construction: asking the kernel again (IsSafeAddress) would add a system call to
// every validation, and these run on every window-state and coordinate lookup.
Boolean IsValidPtr(const void* p)
{
    if (!p || (reinterpret_cast<uintptr_t>(p) & 1))
        return false;
    return IsLivePtr(p);
}

// A handle's id is not an address, so the evenness test applies to its master pointer only.
Boolean IsValidHdl(Handle h)
{
    if (!h || !IsValidHandleId(h))
        return false;
    const char* master = *h;
    return master && reinterpret_cast<uintptr_t>(master) != UINTPTR_MAX && !(reinterpret_cast<uintptr_t>(master) & 1);
}

Boolean DeleteHandle(Handle h)
{
    Boolean valid = IsValidHdl(h);
    if (valid)
        DisposeHandle(h);
    return valid;
}

void DeletePtr(Ptr p)
{
    if (IsValidPtr(p))
        DisposePtr(p);
}

Boolean PtrGood(ProcPtr proc) { return proc != 0; }

Boolean HandleGood(ProcHandle h)
{
    if (!h || !IsValidHandleId(h) || !*h)
        return false;
    return **h != 0;
}

void CleanUpMemory() { CompactMem(8388608); }

Boolean IsKanjiVersion()
{
    CFStringRef language = CFCopyLocalizedString(CFSTR("Language"), nullptr);
    if (!language)
        return false;
    bool japanese = CFStringCompare(language, CFSTR("Japanese"), 0) == kCFCompareEqualTo;
    CFRelease(language);
    return japanese;
}
