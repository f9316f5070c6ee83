// LabelClass.h - label elements: chart labels (type 17), whose text lives in their table's text list, and
// value labels (type 78), which hold the value text of a data point for the floating label and are never
// drawn or hit on the page.
//
// | function                                          | status                                     |
// |---------------------------------------------------|--------------------------------------------|
// | LabelClass, ValueLabelClass, CalcWidth,           | built                                      |
// | GetLabelAsAttributedString                        |                                            |
#pragma once

#include "core/DocList.h"
#include "drawing/core/ElementTable.h"

#include <cstdint>

struct AttributedStringRec;

int16_t LabelClass(int16_t message, DocWindow window, void* data);
int16_t ValueLabelClass(int16_t message, DocWindow window, void* data);

// The width of length bytes of text in the current port, in 1/256 pixel, the window zoom ignored:
// characters whose code byte marks a superscript or subscript count at percent of their width. A text
// whose positions cannot be measured takes the port's width of the whole string, also in 1/256 pixel.
int32_t CalcWidth(const char* text, int16_t length, int16_t percent, const uint8_t* codes);

// Puts the string of the record's label into the record (kMsgGetAttributedString). 1.
int16_t GetLabelAsAttributedString(AttributedStringRec* record);
