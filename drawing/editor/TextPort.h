// TextPort.h - the text state of the current port from an element's text attributes.
//
// | function       | status |
// |----------------|--------|
// | SetPortForText | built  |
#pragma once

#include "drawing/core/ElementTable.h"
#include "toolbox/quartz/CGContext.h"

// The current port's text font, size (a negative size counts as 0) and face from bytes 0-3 of the
// attributes; the text colour index (byte 5) becomes both the fore and the back colour, of the port and,
// when a context is given, of the context (its stroke and fill).
void SetPortForText(const TextElement* attributes, CGContextRef context);
