// FloatingLabel.cpp - the text of a value label as an attributed string.
#include "chart/objects/FloatingLabel.h"

#include "drawing/elements/ChartLabels.h"
#include "drawing/elements/labels/LabelDraw.h"

std::unique_ptr<AttributedLabelString> LabelToAttributedString(const ElementRec* element)
{
    if (element == nullptr)
        return nullptr;
    Handle record = GetLabelRecord(element);
    if (!record)
        return nullptr;
    HLock(record);
    LabelWorkRec work{};
    work.font = element->attr.text.font;
    work.size = element->attr.text.size;
    SetupLabel(&work, reinterpret_cast<const LabelTextRec*>(*record), GetHandleSize(record));
    DisposeHandle(record);
    std::u16string text;
    if (work.text[0] == 0 || !DecodeLabelUTF8(work.text, &text) || text.empty())
        return nullptr;

    auto out = std::make_unique<AttributedLabelString>();
    out->text = std::move(text);
    // Runs of equal script bits; units past the code array are plain.
    const uint32_t coded = std::min<uint32_t>(uint32_t(out->text.size()), kLabelCodeCount);
    for (uint32_t start = 0; start < coded;) {
        const int kind = work.codes[start] & kCodeScriptMask;
        uint32_t end = start + 1;
        while (end < coded && (work.codes[end] & kCodeScriptMask) == kind)
            ++end;
        if (kind == kCodeSuperscript || kind == kCodeSubscript)
            out->runs.push_back({start, end - start, int8_t(kind == kCodeSuperscript ? 1 : -1)});
        start = end;
    }
    return out;
}
