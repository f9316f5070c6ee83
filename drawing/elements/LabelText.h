// LabelText.h - the text records of chart labels and the measurement of label text.
//
// | function                                          | status                                              | built by                 |
// |---------------------------------------------------|-----------------------------------------------------|--------------------------|
// | CalcTextSize                                      | least slice: one line measured by QuickDraw in the  | drawing element classes  |
// |                                                   | text's font, size and face (no word wrapper); text  |                          |
// |                                                   | with no Mac Roman form is not measured              |                          |
// | LabelTextRec, StripUniCharCodes, GetLabelRecord,  | not built                                           | drawing element classes  |
// | OffsetLabel                                       |                                                     |                          |
#pragma once

#include "drawing/core/ElementTable.h"

#include <string_view>

// Sets the current port's text font, size and face from the attributes and measures the UTF-8 text as one
// line: its width and its height (ascent plus descent) in 1/256 point. Returns the font's descent in
// pixels. A text that cannot be made into a string leaves both outputs unset.
int16_t CalcTextSize(std::string_view text, const TextElement* attributes, int32_t* width, int32_t* height);
