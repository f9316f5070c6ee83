// Pictograms.h - the pictogram store of a chart: the pictures its pictographs are drawn with, kept in the
// chart's format list under part -147, one item per pictogram number 1 to 255.
//
// A pictogram item is a 32-bit value followed by a stored element table (the 20-byte ElementTableRec
// header and its 128-byte slots, drawing/core/ElementTable.h), marked with the platform that made it.
// Items come from documents: a table of this platform is handed out or stored only when its slots fit the
// item and its display list can be walked (ForEachLinked); a table of the other platform only when it
// holds a header, since the readers convert it in a copy.
#pragma once

#include "toolbox/memory/Handles.h"

#include <cstdint>

constexpr int16_t kPictoFirst = 1;
constexpr int16_t kPictoLast = 255;
constexpr int32_t kPictoHeaderSize = 4;   // the 32-bit value before the table

// True when size bytes at bytes hold a pictogram record as described above.
bool IsPictogramRecord(const void* bytes, int32_t size);

// A new handle with a copy of pictogram number of the current chart; the caller owns it. Null when
// absent, when number is outside 1-255, or when the stored record is damaged.
Handle GetPictoHandle(int16_t number);
// Stores a copy of the pictogram record in picture under the first free number from 1 and answers that
// number; 0 when all 255 are taken, the record is not a pictogram record, or the store fails.
int16_t InstallPicto(Handle picture);
// Byte offset (from the start of the current format list) and *size of pictogram number; 0 when absent.
int32_t GetPictoOffset(int16_t number, int32_t* size);
// Does nothing: the pictograms go with the format list.
void EmptyPictos();
