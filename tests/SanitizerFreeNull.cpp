// SanitizerFreeNull.cpp - free(NULL) without the address sanitizer's stack unwinding.
//
// The address sanitizer's free() unwinds the caller's stack before it looks at the pointer, so a free of
// null, which does nothing, costs as much as a real one: a whole slow unwind (the fuzz runs use the slow
// unwinder for the suppressions to match). HarfBuzz frees null once for every glyph it shapes and GLib's
// g_free of null is everywhere, so under the sanitizers a chart that measures thousands of long labels
// spends most of its time unwinding for nothing. The sanitizer's free is a weak definition meant to be
// overridden in this way; every other pointer goes to it as before.
#include <cstddef>

extern "C" void __interceptor_free(void* block);

extern "C" void free(void* block)
{
    if (block != nullptr)
        __interceptor_free(block);
}
