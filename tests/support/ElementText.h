// ElementText.h - the text a drawing element holds, as UTF-8, for tests to compare.
#pragma once

#include "drawing/core/ElementTable.h"
#include "text/TextElementClass.h"
#include "text/TextEngine.h"
#include "text/richtext/AttributedText.h"
#include "toolbox/intl/UTF8.h"

#include <string>

namespace test_support {

// The element's text as UTF-8, rich text read from its RTF; "<none>" when it holds no text and
// "<unreadable>" when its text cannot be read.
inline std::string ElementText(DocWindow window, const ElementRec* e)
{
    TXHandle text = ExtractTX(window, e, 0);
    if (!text)
        return "<none>";
    const char* chars = nullptr;
    int32_t length = 0;
    std::string out = "<unreadable>";
    if (TXGetText(text, &chars, &length)) {
        out.assign(chars, size_t(length));
        AttributedText rich;
        std::string error;
        if (((**text).flags & kTXFlagRichText)
            && ReadRTF(reinterpret_cast<const uint8_t*>(chars), size_t(length), &rich, &error)) {
            out.clear();
            toolbox_intl::AppendUTF8FromUTF16(rich.text, out);
        }
    }
    TXDispose(text);
    return out;
}

}  // namespace test_support
