// CGPSConverter.h - PostScript to PDF conversion, done by Ghostscript in a child process.
//
// The PostScript comes from documents and files, so it never runs in the application: the converter
// writes it to a private temporary folder (mode 0700, files 0600), starts Ghostscript there with an
// argument vector (no shell) in its safe mode, kills it when it runs past its time limit, limits its
// memory, and removes every temporary file before it answers. The PDF reaches the consumer only after
// the child succeeded, so a failed conversion writes nothing.
#pragma once

#include "toolbox/quartz/CGImage.h"

#include <cstdint>

struct CGPSConverter;
using CGPSConverterRef = CGPSConverter*;

// Progress callbacks of the platform's converter; this converter calls none of them.
struct CGPSConverterCallbacks {
    uint32_t version;
};

// Limits of one conversion.
struct PSConverterLimitsRec {
    const char* program;       // Ghostscript: a path, or a name looked up in PATH
    int32_t timeLimitSeconds;  // wall-clock time before the child is killed
    uint64_t memoryBytes;      // address-space limit of the child
};
constexpr int32_t kPSConverterTimeLimit = 30;                        // seconds
constexpr uint64_t kPSConverterMemoryLimit = 1024ull * 1024 * 1024;  // 1 GiB

// A converter with the default limits ("gs", 30 s, 1 GiB); info, callbacks and options are not read.
CGPSConverterRef CGPSConverterCreate(void* info, const CGPSConverterCallbacks* callbacks, const void* options);
// A converter with the given limits (the program string is copied).
CGPSConverterRef CGPSConverterCreateWithLimits(const PSConverterLimitsRec* limits);
void CGPSConverterRelease(CGPSConverterRef converter);

// Converts the provider's PostScript (an EPS is cropped to its bounding box) and writes the PDF to the
// consumer. False when the program cannot be started, fails, runs out of time or memory, makes no PDF, or
// the consumer takes fewer bytes than given; options are not read.
bool CGPSConverterConvert(CGPSConverterRef converter, CGDataProviderRef provider, CGDataConsumerRef consumer,
                          const void* options);
