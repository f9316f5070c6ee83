// RecentItems.h - menu commands of the Open Recent menu.
//
// | function                                   | status                                   | built by          |
// |--------------------------------------------|------------------------------------------|-------------------|
// | every function below                       | least slice: the check answers 0 (the    | application shell |
// |                                            | item is disabled); the command does      |                   |
// |                                            | nothing and answers 0                    |                   |
//
// Built by: application shell (Open Recent menu).
#pragma once

#include "toolbox/menus/Menus.h"

#include <cstdint>

int16_t ClearRecentItems(uint32_t command);
