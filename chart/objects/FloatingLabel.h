// FloatingLabel.h - the text of a value label as an attributed string, for the floating label the drawing
// window shows over the value label under the mouse.
//
// | function                | status                                                        |
// |-------------------------|---------------------------------------------------------------|
// | LabelToAttributedString | built                                                         |
// | UpdateFloatingLabel,    | not built: the floating window waits for the drawing window's |
// | SetupFloater, ...       | mouse-moved handling                                          |
#pragma once

#include "drawing/core/ElementTable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A label text with the in-text codes removed, in the system font at 11 points, with its raised and lowered
// runs (positions in UTF-16 units of text).
struct AttributedLabelString {
    struct Run {
        uint32_t start;
        uint32_t length;
        int8_t superscript;   // 1 raised, -1 lowered
    };
    std::u16string text;
    int16_t font = 0;         // the system font
    double size = 11.0;
    std::vector<Run> runs;    // only the raised and lowered runs, in order
};

// The data of kMsgGetAttributedString: the label in, its string out (null when its text is empty).
struct AttributedStringRec {
    ElementRec* element;
    std::unique_ptr<AttributedLabelString> string;
};

// The label's text as an attributed string; null when the label has no text record or its text is empty.
std::unique_ptr<AttributedLabelString> LabelToAttributedString(const ElementRec* element);
