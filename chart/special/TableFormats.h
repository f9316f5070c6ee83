// TableFormats.h - the default records of table charts (chart type 40) and the upgrade of their older
// row and column size records.
//
// | function              | status                                          | built by                       |
// |-----------------------|-------------------------------------------------|--------------------------------|
// | UpdateOldTableFormats | least slice: converts nothing, answers 0        | special chart types (table     |
// |                       |                                                 | charts)                        |
#pragma once

#include "toolbox/Types.h"

// With the chart current: upgrades the row and column size records of a table chart (type 40) of an older
// revision to the current parts; 0 for every other chart type, or a positive format-list status.
OSErr UpdateOldTableFormats();
