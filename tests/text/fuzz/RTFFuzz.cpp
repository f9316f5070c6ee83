// RTFFuzz.cpp - RTF from documents and the clipboard through the reader, our writer and the reader again:
// any bytes either fail with a message or read to a text whose runs ascend from 0, are none of them empty
// and lie inside the text; what we write of that text reads back to the same text and runs, and writing it
// again gives the same bytes.
//
// Input: the RTF as it stands.
#include "text/richtext/AttributedText.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

void Check(bool ok, int line = __builtin_LINE())
{
    if (!ok) {
        std::fprintf(stderr, "RTFFuzz: check at line %d failed\n", line);
        __builtin_trap();
    }
}

void CheckSound(const AttributedText& t)
{
    Check(t.text.empty() == t.runs.empty());
    for (size_t i = 0; i < t.runs.size(); i++) {
        Check(t.runs[i].start < t.text.size());
        Check(i == 0 ? t.runs[i].start == 0 : t.runs[i].start > t.runs[i - 1].start);
        Check(i == 0 || !(t.runs[i].attributes == t.runs[i - 1].attributes));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 16))
        return 0;
    AttributedText text;
    std::string error;
    if (!ReadRTF(data, size, &text, &error)) {
        Check(!error.empty() && text.text.empty() && text.runs.empty());
        return 0;
    }
    CheckSound(text);

    const std::string written = WriteRTF(text);
    AttributedText back;
    Check(ReadRTF(reinterpret_cast<const uint8_t*>(written.data()), written.size(), &back, &error));
    Check(back.text == text.text);
    Check(back.runs.size() == text.runs.size());
    for (size_t i = 0; i < text.runs.size(); i++)
        Check(back.runs[i] == text.runs[i]);
    Check(WriteRTF(back) == written);
    return 0;
}
