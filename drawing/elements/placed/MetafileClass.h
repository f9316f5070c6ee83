// MetafileClass.h - elements of foreign pictures that documents bring and this program keeps without
// rendering them: placed metafiles (type 76) and embedded-object pictures (type 52). Each shows the
// element's own rectangle (fill and frame) with a fixed placeholder picture drawn into it, 'PICT' 901 for a
// metafile and 'PICT' 902 for an object, unturned and opaque. Their data handles are kept as they came and
// never read here; graphic attribute changes are refused.
//
// | function                   | status |
// |----------------------------|--------|
// | MetaFileClass, OLEClass    | built  |
#pragma once

#include "core/DocList.h"

#include <cstdint>

constexpr int16_t kMetaFilePlaceholderPict = 901;
constexpr int16_t kOLEPlaceholderPict = 902;

int16_t MetaFileClass(int16_t message, DocWindow window, void* data);
int16_t OLEClass(int16_t message, DocWindow window, void* data);
