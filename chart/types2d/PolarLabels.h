// PolarLabels.h - the tick labels of a polar chart (type 22): radius values beside every radial axis the
// polar options select, and angle values (with a degree sign) around the outer circle.
//
// Label records: part -70 series 1 (angle labels) and series 3 (radius labels), the first 44 bytes of a
// ShowValuesRec (text attributes, shown word, distance at 32). Each label reads its own record with
// category = its label number, the series record answering when none is stored:
//   angle label of tick index i:                     i + 1
//   radius label of tick index i on the axis in slot k: i + k x n + 1 (n: entries of axis 3's tick list)
// Texts of 256 bytes or more are refused (4040); an angle label gets U+00B0 when the 255 usable bytes hold it.
#pragma once

#include "chart/types2d/PolarCharts.h"

#include <string>
#include <string_view>

constexpr int32_t kPolarLabelRecordSize = 44;   // bytes of a ShowValuesRec the labels read
constexpr size_t kPolarLabelMaxText = 255;      // bytes of label text, the terminating NUL aside

// Radius labels on every selected radial axis, then angle labels: 0, 4022, 4040, a positive format-list
// status, an AddChartLabel status or a non-zero Stop.
OSErr BuildPolarLabels(PolarBuildRec* state);

// The label text from a formatted number: 4040 when it has 256 bytes or more, else 0 with *out the number,
// followed for angle labels by the degree sign as far as 255 bytes hold it.
OSErr PolarLabelText(std::string_view number, bool angle, std::string* out);

// The shifts and alignment that put a label of the state's width and height beside its anchor, from the
// relation of a to c and of b to d (see the table in PolarLabels.cpp).
void DoRegionCase(PolarBuildRec* state, int32_t a, int32_t b, int32_t c, int32_t d);
