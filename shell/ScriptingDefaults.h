// ScriptingDefaults.h - the defaults a script sets for the commands that follow it: the document, the data
// sheet and the page they act on. The scripting suite's events set and clear them; opening documents reads
// them to pick the window a scripted selection goes to.
//
// | function                                   | status | built by |
// |--------------------------------------------|--------|----------|
// | DefaultDocument, DefaultSheet, DefaultPage | built  |          |
#pragma once

#include "toolbox/files/Files.h"

#include <cstdint>

// The default document (an FSSpec). With newValue it is stored; with out it is copied out.
// 0 when a value was stored or copied out, paramErr when neither was given.
OSErr DefaultDocument(const FSSpec* newValue, FSSpec* out);
// The default data sheet's name (length-prefixed UTF-8, up to 255 bytes). With newValue it is stored (cut
// to 255 bytes); with out and capacity above 0 a non-empty name is copied out, cut to capacity bytes. 0
// when a value was stored or copied out; paramErr otherwise, an empty default leaving out as it was.
OSErr DefaultSheet(ConstStringPtr newValue, StringPtr out, int16_t capacity);
// The default page's name: as DefaultSheet, except that out is filled even when the name is empty.
OSErr DefaultPage(ConstStringPtr newValue, StringPtr out, int16_t capacity);
