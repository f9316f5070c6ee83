// FontTestSupport.h - font reference records, installed family numbers and a text element class procedure
// for the font list and font walk tests.
#pragma once

#include "drawing/core/FontRefs.h"
#include "framework/ClassMessages.h"

#include <cstring>
#include <string_view>
#include <vector>

namespace font_test {

// A reference record naming a family, as a stored document holds it.
inline FontRefRec Ref(std::string_view name, int16_t stored)
{
    FontRefRec r{};
    r.name[0] = static_cast<unsigned char>(name.size());
    std::memcpy(r.name + 1, name.data(), name.size());
    r.storedNumber = stored;
    return r;
}

// The installed family number of a family name (0 when it is not installed).
inline int16_t Installed(const char* name)
{
    unsigned char p[256] = {static_cast<unsigned char>(std::strlen(name))};
    std::memcpy(p + 1, name, p[0]);
    int16_t family = 0;
    GetFontNumber(p, &family);
    return family;
}

// The types of the elements the text class was asked to collect, in order.
inline std::vector<int16_t>& Collected()
{
    static std::vector<int16_t> types;
    return types;
}

// The element classes' part of the walks, as a class procedure: text elements rewrite their font through
// the list being applied, and report the font they use to the scan. The walk comes as the message data.
inline int16_t TextClass(int16_t message, DocWindow, void* data)
{
    if (message != kMsgSetFont && message != kMsgCollect)
        return 0;
    ElementLoopRec* loop = static_cast<ElementLoopRec*>(data);
    TextElement& text = loop->element->attr.text;
    if (message == kMsgSetFont) {
        if (const FontRefRec* ref = MatchFont(text.font, textFontHandle))
            text.font = ref->installedNumber;
    } else if (message == kMsgCollect) {
        Collected().push_back(loop->element->type);
        AddFontStyle(text.font, text.style, text.size);
    }
    return 1;
}

inline ProcPtr TextClassID() { return ProcedureID(&TextClass); }

}  // namespace font_test
