// CurveTemplateFuzz.cpp - arbitrary bytes as a curve template file: the reader checks the whole structure
// before it uses an item, and a template it accepts applies its items, is written out again and read back
// to the same texts.
#include "chart/derived/CurveTemplates.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Handle list = NewHandle(Size(size));
    if (!list)
        return 0;
    if (size)
        std::memcpy(*list, data, size);
    if (SwapUserCurve(list, 1) == 0) {
        CurveDefinitionTexts texts, again;
        UnstuffCurveTemplateHandle(list, GetDefaultCurveLoadDoFlags(), &texts);
        if (SwapUserCurve(list, 0) != 0 || SwapUserCurve(list, 1) != 0)
            std::abort();
        UnstuffCurveTemplateHandle(list, GetDefaultCurveLoadDoFlags(), &again);
        if (texts.model != again.model || texts.dataName != again.dataName || texts.start != again.start ||
            texts.constants != again.constants || texts.report != again.report)
            std::abort();
    }
    DisposeHandle(list);
    return 0;
}
