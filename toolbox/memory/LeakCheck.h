// LeakCheck.h - the leak check of a build with AddressSanitizer, run while the process's records stand.
//
// LeakSanitizer checks on its own at exit, after the static objects' destructors have run: by then the
// window list, the live event targets and the print objects' table are gone, and every record that only
// they held (each window's port, controls and titles, the generic printer's papers) reads as lost though
// nothing lost it. A program checks instead as its main returns (LeakCheckOnReturn, made first in main)
// or once its last test has ended: whatever is lost by then is lost for good, whatever a live record still
// holds is not, and the check at exit then stands down. Without the sanitizer this is nothing.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define CORVANTINE_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define CORVANTINE_LEAK_CHECK 1
#endif
#endif

#if defined(CORVANTINE_LEAK_CHECK)
#include <sanitizer/lsan_interface.h>
#endif

namespace toolbox_memory {

// Reports every block nothing reaches (and ends the process, as a leak at exit would); once only.
inline void CheckLeaksNow()
{
#if defined(CORVANTINE_LEAK_CHECK)
    __lsan_do_leak_check();
#endif
}

// Checks as it goes out of scope: made first in main, it checks after main's own objects are gone and
// before the static ones are.
struct LeakCheckOnReturn {
    LeakCheckOnReturn() = default;
    LeakCheckOnReturn(const LeakCheckOnReturn&) = delete;
    LeakCheckOnReturn& operator=(const LeakCheckOnReturn&) = delete;
    ~LeakCheckOnReturn() { CheckLeaksNow(); }
};

}  // namespace toolbox_memory
