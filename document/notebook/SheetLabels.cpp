// SheetLabels.cpp - column letters and row numbers.
#include "document/notebook/SheetLabels.h"

#include "core/ResourceStrings.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int16_t kSheetTexts = 1299;
constexpr int16_t kLabelText = 20;
constexpr int16_t kLastLetteredColumn = 26 * 27;   // "ZZ"

int16_t LabelText(char* text) {
    unsigned char label[256];
    QVGetIndString(label, kSheetTexts, kLabelText);
    // The fetched label is length-prefixed; 255 bytes at most plus the closing zero is why text
    // needs 256.
    std::memcpy(text, label + 1, label[0]);
    text[label[0]] = 0;
    return label[0];
}

}  // namespace

int16_t GetColumnLabel(int16_t column, char* text) {
    if (column == 0) return LabelText(text);
    int16_t n = 0;
    if (column > 0 && column <= kLastLetteredColumn) {
        // Counting from 0 keeps Z in the first 26: column 26 gives b = 25, "Z"; column 28 gives b
        // = 27, so 27 / 26 = 1 and 27 % 26 = 1, "AB".
        const int b = column - 1;
        if (b / 26 != 0) text[n++] = static_cast<char>('A' + b / 26 - 1);
        text[n++] = static_cast<char>('A' + b % 26);
    }
    text[n] = 0;
    return n;
}

int16_t GetRowLabel(int32_t row, char* text) {
    if (row == 0) {
        LabelText(text);
        return 1;
    }
    // Rows have no range check, unlike columns: -5 is written "-5".
    std::snprintf(text, 256, "%d", static_cast<int>(row));
    return 1;
}
