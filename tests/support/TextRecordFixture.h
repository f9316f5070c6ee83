// TextRecordFixture.h - styled-text records for tests: a record holding a text, laid out in a rectangle.
#pragma once

#include "text/TextEngine.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

// A new record (frame and destination rect both rect) holding text, laid out; null when it cannot be made.
inline TXHandle MakeTextRecord(const std::string& text, const LargeRectRec& rect, DocWindow window = 0,
                               const FmtRecord* format = nullptr)
{
    const LargeRectRec rects[2] = {rect, rect};
    TXHandle record = TXNew(window, rects, format, nullptr);
    if (record && !TXSet(record, text.data(), int32_t(text.size()))) {
        TXDispose(record);
        return TXHandle();
    }
    return record;
}

// The record's text without its closing space.
inline std::string TextOf(TXHandle record)
{
    const char* chars = nullptr;
    int32_t length = 0;
    return TXGetText(record, &chars, &length) ? std::string(chars, size_t(length)) : std::string("?");
}

// Each run's start and face, the closing run included.
using RunList = std::vector<std::pair<int32_t, int>>;
inline RunList RunsOf(TXHandle record)
{
    RunList out;
    for (int16_t i = 0; i < (**record).formatCount; ++i)
        out.emplace_back(TXFormatAt(record, i).start, TXFormatAt(record, i).face);
    return out;
}

}  // namespace test_support
