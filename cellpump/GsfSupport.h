// GsfSupport.h - the little cellpump needs around libgsf: owning pointers, start-up, whole-stream reads.
#pragma once

#include <gsf/gsf.h>

#include <cstddef>
#include <memory>
#include <string>

namespace cellpump {

struct GObjectUnref {
    void operator()(void* object) const
    {
        if (object)
            g_object_unref(object);
    }
};
template <class T>
using GsfPtr = std::unique_ptr<T, GObjectUnref>;

// Registers libgsf's types once per process.
void EnsureGsf();

// Reads the whole of input into out; false with a reason when it is longer than maxBytes or a read fails.
bool ReadWhole(GsfInput* input, size_t maxBytes, std::string& out, std::string& error);

// The message of a libgsf error, or fallback when there is none; frees the error.
std::string TakeGsfError(GError* error, const char* fallback);

}  // namespace cellpump
