// SpiderAxes.h - the per-category axis records of a spider chart (type 41), made before the axes are
// scaled so that every category's axis gets its tick list.
//
// | function              | status                                   | built by                 |
// |-----------------------|------------------------------------------|--------------------------|
// | MakeSpiderAxisFormats | least slice: makes no record, answers 0  | two-dimensional charts (spider) |
#pragma once

#include "toolbox/Types.h"

// For a spider chart: an axis record (part -2, keyed by category) in use for every category. Other types:
// 0 at once. 0 or the first positive format-list status.
OSErr MakeSpiderAxisFormats();
