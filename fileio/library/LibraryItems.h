// LibraryItems.h - the parts of a chart-library item between the stored form a library keeps (chosen by
// the item's version code) and the application's memory form.
//
// | function                                                   | status                                    |
// |------------------------------------------------------------|-------------------------------------------|
// | MakeANativeChartHandle, MakeALibraryChartHandle (formats)  | built                                     |
// | MakeANativeDataHandle, MakeALibraryDataHandle (cells)      | built                                     |
// | MakeANativeFontHandle, MakeALibraryFontHandle (fonts)      | built                                     |
// | MakeANativeGatherHandle, MakeALibraryGatherHandle (gather) | built                                     |
// | MakeANativeObjectHandle, MakeALibraryObjectHandle (drawing | built (declared in LibraryObjects.h)      |
// | objects)                                                   |                                           |
//
// Version codes: 36 and below, old items (stored version 3); 38, the older resource-file libraries (6); 70
// and anything else, version-7 libraries (7). Native conversions read codes 70 and above as platform any,
// packing 8, and lower codes as Macintosh, packing 2; the byte order is big-endian when bigEndian is set.
// Library conversions write little-endian, extended reals, Macintosh file form: version 6 and packing 2 for
// code 38, else version 7 and packing 8.
//
// Ownership: a conversion that succeeds disposes of the handle it was given and answers a new one; one that
// fails answers null and leaves the given handle as it was. MakeALibraryDataHandle and
// MakeALibraryGatherHandle with code 38 answer the given handle itself.
#pragma once

#include "toolbox/memory/Handles.h"

Handle MakeANativeChartHandle(Handle stored, int versionCode, bool bigEndian);
Handle MakeANativeDataHandle(Handle stored, int versionCode, bool bigEndian);
// Gather records of code 38 are of the stored version 3; before code 70 their reals are doubles.
Handle MakeANativeGatherHandle(Handle stored, int versionCode, bool bigEndian);
// Fails when the stored size is not a whole number of font records.
Handle MakeANativeFontHandle(Handle stored, int versionCode, bool bigEndian);
Handle MakeALibraryChartHandle(Handle native, int versionCode);
Handle MakeALibraryDataHandle(Handle native, int versionCode);
Handle MakeALibraryGatherHandle(Handle native, int versionCode);
Handle MakeALibraryFontHandle(Handle native, int versionCode);
