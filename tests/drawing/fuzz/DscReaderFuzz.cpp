// DscReaderFuzz.cpp - EPS comments as any file may hold them: the bounding-box reader (with the DOS EPS
// header and the line table) and the document-fonts reader stay inside the text, and an accepted box is
// never empty.
//
// Input: the EPS file as it stands.
#include "core/MemReserve.h"
#include "drawing/elements/placed/DscReader.h"

#include <cstdint>
#include <cstring>

namespace {

void Check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool booted = [] {
        MemBoot();
        return true;
    }();
    (void)booted;
    Handle eps = NewHandle(Size(size));
    Check(eps != nullptr);
    if (size > 0)
        std::memcpy(*eps, data, size);
    EPSAnalysisRec r;
    r.eps = eps;
    if (AnalyzeEPS(&r)) {
        Check(r.boundingBox.right > r.boundingBox.left && r.boundingBox.top > r.boundingBox.bottom);
        Check(r.placedRect.bottom > 0 && r.placedRect.right > 0);
    }
    Check(GetHandleSize(eps) <= Size(size));
    DisposeHandle(eps);

    char names[kEPSMaxDocumentFonts][kEPSFontNameSize];
    const int16_t n = ReadDocumentFonts(reinterpret_cast<const char*>(data), int32_t(size), names);
    Check(n >= 0 && n <= kEPSMaxDocumentFonts);
    for (int16_t i = 0; i < n; i++)
        Check(std::strlen(names[i]) < size_t(kEPSFontNameSize) && names[i][0] != 0);
    return 0;
}
